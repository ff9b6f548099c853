// The system half of the configuration text: the settings of the workstation
// and its user that are not saved with a drawing.
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"
#include "util/RegistryValues.h"

int CConfiguration::WriteSystemSettings(QString& out) {
  ConfigServices& services = GetConfigServices();
  WriteSettingSection(*this, out, SettingSection::AutoSaveAndPaths);

  // The all-settings dialog's read-back also hands the frequency to the updater.
  if (ReloadInProgress)
    WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), CheckForUpdatesFrequency);

  WriteSettingSection(*this, out, SettingSection::MiscellaneousEnd);
  if (IncludeFieldToFinishKeys)
    services.WriteFieldToFinishKeys(*this, out);

  if (services.DigitizerMenuListExists()) {
    WriteSettingSection(*this, out, SettingSection::DigitizerStart);
    // Computed for the line (2 while the context follows dialogs): not reachable by name.
    WriteIntValue(out, QStringLiteral("WintabMode"), DigitizerAutoMode ? 2 : DigitizerMode,
                  QStringLiteral("0=Off, 1=On, 2=Auto<Cmd:DM,W>"));
    WriteSettingSection(*this, out, SettingSection::DigitizerMiddle);
    const CFPoint low = ActiveArea.BottomLeft();
    const CFPoint high = ActiveArea.TopRight();
    out += QString::asprintf("ActiveAreaLL=%1.7f,%1.7f;<Cmd:AA>\n", low.x, low.y);
    out += QString::asprintf("ActiveAreaUR=%1.7f,%1.7f;<Cmd:AA>\n", high.x, high.y);
    WriteSettingSection(*this, out, SettingSection::DigitizerEnd);
    services.WriteDigitizerMenus(out);
  }

  WriteSettingSection(*this, out, SettingSection::LayersToLayoutTabs);
  if (GetShowSurveyCommands())
    WriteSettingSection(*this, out, SettingSection::SurveyPoints);
  WriteSettingSection(*this, out, SettingSection::FilterAndLastPrint);
  return 1;
}
