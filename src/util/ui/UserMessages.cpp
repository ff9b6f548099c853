// Plain message boxes.
#include "util/ui/UserMessages.h"

#include "platform/MessageBoxService.h"
#include "util/DelimitedFields.h"

bool AskYesNo(const QString& text) {
  return tv::MessageBox(text, MB_YESNO) == IDYES;
}

void ShowMessage(const QString& text) {
  tv::MessageBox(text, MB_OK);
}

void ShowMessageWithLines(const QString& text, const QStringList& lines) {
  ShowMessage(text + JoinLinesLf(lines));
}
