// A file job's result shown as message boxes.
#include "util/ui/ShowFileResult.h"

#include "platform/MessageBoxService.h"

void ShowFileResult(const FileResult& result) {
  for (const QString& text : result.TextsToTell())
    tv::MessageBox(text);
}
