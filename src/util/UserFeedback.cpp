// Plain message boxes and short sounds.
#include "util/UserFeedback.h"

#include "platform/MessageBoxService.h"
#include "util/DelimitedFields.h"
#include "util/UtilServices.h"

bool AskYesNo(const QString& text) {
  return tv::MessageBox(text, MB_YESNO) == IDYES;
}

void ShowMessage(const QString& text) {
  tv::MessageBox(text, MB_OK);
}

void ShowMessageWithLines(const QString& text, const QStringList& lines) {
  ShowMessage(text + JoinLinesLf(lines));
}

int PlayWaveResource(int resource) {
  if (resource != kConfirmSound && resource != kSnapSound && resource != kTerrainSound)
    return 0;
  PlaySoundResource(resource);
  return 1;
}

void PlayConfirmSound() {
  PlayWaveResource(kConfirmSound);
}

void PlaySnapSound() {
  PlayWaveResource(kSnapSound);
}
