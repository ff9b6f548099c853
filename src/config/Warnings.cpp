// Warnings by style and the tablet pause around dialogs.
#include "config/Warnings.h"

#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/ValueText.h"
#include "platform/LocalText.h"
#include "util/TextHelpers.h"
#include "util/UtilServices.h"

void ShowWarning(const QString& englishText, int* style) {
  ConfigServices& services = GetConfigServices();
  CConfiguration* configuration = GetConfiguration();
  if (!services.MainWindowExists() || configuration->WarningsSuppressed || services.BatchConversionActive())
    return;
  if (configuration->WarningBeep)
    BeepUnlessExpert(0);
  const int current = style ? *style : kWarningNone;
  const QString text = tv::LocalText(englishText);
  QString oneLine = text;
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  switch (current) {
    case kWarningPromptLine:
      ShowOnPromptLine(QStringLiteral("[%1]").arg(oneLine));
      services.SetVideoMenuPreviewSuspended(1);
      break;
    case kWarningTitleBar:
      services.ShowTitleBarMessage(oneLine);
      break;
    case kWarningPopup: {
      int chosen = current;
      if (services.ShowWarningDialog(text, chosen) && style)
        *style = chosen;
      services.RepaintView();
      break;
    }
    default:
      break;
  }
}

void ShowNotFoundWarning(const QString& text) { ShowWarning(text, &GetConfiguration()->WarningObjectNotFound); }

void ShowObjectNotFoundWarning() { ShowNotFoundWarning(QStringLiteral("Object not found, please try again.")); }

int SuspendDigitizer() {
  CConfiguration* configuration = GetConfiguration();
  return configuration->DigitizerAutoMode ? configuration->SetWintabEnabled(0) : 0;
}

void ResumeDigitizer(int flag) {
  CConfiguration* configuration = GetConfiguration();
  if (configuration->DigitizerAutoMode)
    configuration->RestoreDigitizerMode(flag);
}

int CConfiguration::SetWintabEnabled(int mode) {
  ConfigServices& services = GetConfigServices();
  if (!services.MainWindowExists() || !services.TabletPresent())
    return 0;
  SavedDigitizerMode = DigitizerMode;
  if (mode == DigitizerMode)
    return 0;
  DigitizerMode = mode;
  services.SetTabletContext(mode != 0);
  return SavedDigitizerMode;
}

void CConfiguration::RestoreDigitizerMode(int flag) {
  ConfigServices& services = GetConfigServices();
  if (!services.MainWindowExists() || !flag || !services.TabletPresent())
    return;
  if (SavedDigitizerMode != DigitizerMode) {
    DigitizerMode = SavedDigitizerMode;
    services.SetTabletContext(DigitizerMode != 0);
  }
}
