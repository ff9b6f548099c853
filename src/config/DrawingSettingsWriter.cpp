// The drawing half of the configuration text: the settings that travel with
// every drawing (in the configuration file, a drawing's stored settings, the
// tab settings files and the temporary configuration).
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"

namespace {

// The program's own tab files also name the drawing folder and whether drawings
// are saved to it (the system half's settings; never taken from a drawing).
void WriteTabFolderLines(CConfiguration& configuration, QString& out) {
  configuration.WriteStringSetting(out, QStringLiteral("DrawingPath"), &configuration.DrawingPath,
                                   QStringLiteral("Drawing (ZQD) <ListBrowsePath><Cmd:FP,D>"));
  configuration.WriteBoolSetting(out, QStringLiteral("SaveToOriginalFolder"),
                                 &configuration.SaveToOriginalFolder, QString());
}

}  // namespace

int CConfiguration::WriteDrawingSettings(QString& out) {
  ConfigServices& services = GetConfigServices();
  const bool survey = GetShowSurveyCommands() != 0;
  WriteSettingSection(*this, out, SettingSection::DrawingHeading);
  if (survey)
    WriteSettingSection(*this, out, SettingSection::Survey);

  WriteSettingSection(*this, out, SettingSection::AttributesToComponents);
  WriteDimensionSettings(out, 1);

  WriteSettingSection(*this, out, SettingSection::DisplayToDraw);
  if (survey)
    WriteSettingSection(*this, out, SettingSection::NorthingEasting);
  WriteSettingSection(*this, out, SettingSection::CoordinatesRest);

  if (!WriteDescriptions) {
    double x = 0.0;
    double y = 0.0;
    for (int slot = 0; slot < services.UniversalPointCount(); ++slot) {
      if (services.GetUniversalPoint(slot, x, y))
        out += QString::asprintf("UP%d=%1.7f,%1.7f<Cmd:UP / SU>\n", slot, x, y);
    }
  }

  WriteSettingSection(*this, out, SettingSection::DoubleLineToZoom);
  WriteHatchSettings(out, 1);
  WriteSettingSection(*this, out, SettingSection::MultiLine);
  WriteTextSettings(out, 1);
  // The text just written keeps the value; the setting itself goes back to off.
  TextIndexerMultiCopy = 0;

  WriteSettingSection(*this, out, SettingSection::TrimAndPrint);
  if (m_tabSettingsMode) {
    WriteGlobalDoubles(out);
    WriteGlobalPoints(out);
    WriteGlobalStrings(out);
  } else if (!WriteDescriptions) {
    WriteLayerStatus(out);
  }

  WriteSettingSection(*this, out, SettingSection::UnitsAndReSort);
  if (!WriteDescriptions && !m_noPenTable) {
    for (std::size_t i = 0; i < PenTable.size(); ++i) {
      const PenTableItem& pen = PenTable[i];
      // Widths are held in inches and written in millimetres.
      const QString value =
          QString::asprintf("%d,%1.7f,%d", static_cast<int>(i), pen.Width * 25.4, pen.OutputColor);
      WriteStringValue(out, QStringLiteral("PenTable%1").arg(i), value, QString());
    }
  }

  WriteSettingSection(*this, out, SettingSection::IncrementalCount);
  if (m_tabSettingsMode)
    WriteTabFolderLines(*this, out);
  return 1;
}
