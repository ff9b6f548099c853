// The message of a bad index into a value vector.
#include "commands/edit/AAV.h"

#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

void ShowIndexExceptionError() { ShowMessageBox(QStringLiteral("Index Exception Error"), MB_OK); }
