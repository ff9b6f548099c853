#include "app/ShowFileResult.h"

#include "platform/MessageBoxService.h"

void ShowFileResult(const FileResult& result) {
  const auto show = [](const FileMessage& message) {
    if (!message.text.isEmpty())
      tv::MessageBox(message.text);
  };
  for (const FileMessage& warning : result.warnings)
    show(warning);
  if (!result.errors.empty())
    show(result.errors.front());
  else if (result.ok)
    for (const FileMessage& note : result.notes)
      show(note);
}
