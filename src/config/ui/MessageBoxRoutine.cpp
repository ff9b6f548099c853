// The message-box routine of the program.
#include "config/ui/MessageBoxRoutine.h"

#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "platform/MessageBoxService.h"
#include "config/ValueText.h"
#include "util/FileResult.h"
#include "util/TextHelpers.h"
#include "util/UtilServices.h"

int ShowMessageBox(const QString& text, unsigned type) {
  if (GetConfigServices().BatchConversionActive())
    return IDOK;
  if (IsMacroExpertMode()) {
    const unsigned low = type & 0xFFu;
    if (low & 1u)
      return IDOK;
    if (low & 6u)
      return IDYES;
    return IDOK;
  }
  CConfiguration* configuration = GetConfiguration();
  configuration->SetWintabEnabled(0);
  const int answer = tv::MessageBox(text, type);
  configuration->RestoreDigitizerMode(1);
  return answer;
}

int ShowResourceMessage(int stringId, unsigned type) { return ShowMessageBox(LoadResourceString(stringId), type); }

void ShowResultMessages(const FileResult& result) {
  for (const FileMessage& warning : result.warnings)
    if (!warning.text.isEmpty())
      ShowMessageBox(warning.text, MB_OK);
  if (!result.errors.empty() && !result.errors.front().text.isEmpty())
    ShowMessageBox(result.errors.front().text, MB_OK);
}
