// The print settings of the other tabs: the current tab's copied into them.
#include "config/Warnings.h"
#include "print/Print3Command.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

#include <QHash>

#include <array>

namespace {
// The settings that make a tab print as the current one does.
constexpr std::array kTabPrintKeys{
    "StampEnable",
    "StampFilename",
    "StampDateMDY",
    "StampDateDMY",
    "StampTime",
    "StampScale",
    "StampLocation",
    "LineWidthMultiplier",
    "Fit",
    "PrintScale",
    "Rotate90",
    "RotateAng",
    "AllToBlack",
    "AlwaysCenter",
    "PreviewWhiteBackground",
    "PrintedLineWidth",
    "PrintToFile",
    "Collate",
    "ReversePrintOrder",
    "PrintMessage",
    "PDFMultiPage",
    "PDF_SaveAsDialog",
    "ViewPDFMessage",
    "PrinterSettingsName",
    "UsePrinterSettings",
    "UsePenTable",
    "PenTableName",
};
}  // namespace

bool CPrint3Command::ApplyPrinterSettingsToAllTabs() {
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  if (ShowMessageBox(
          QStringLiteral("Apply the Printer Settings for < %1 > to All tabs?").arg(tabs.GetTabLabel()),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  CConfiguration& configuration = *GetConfiguration();
  if (!configuration.PrinterSettingsName.trimmed().isEmpty())
    SavePrinterSettings(true);
  // The values as a tab's settings file writes them.
  QString text;
  configuration.GetDrawingSettingsString(text);
  QHash<QString, QString> values;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0)
      values.insert(line.left(equals).trimmed().toLower(),
                    line.mid(equals + 1).section(QLatin1Char(';'), 0, 0).trimmed());
  }
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (i == tabs.GetCurrentIndex())
      continue;
    // Only the lines of these keys change; the rest of the tab's settings stay as they are.
    for (const char* key : kTabPrintKeys) {
      const QString name = QString::fromLatin1(key);
      if (const auto found = values.constFind(name.toLower()); found != values.constEnd())
        tabs.WriteTabSetting(i, name, *found);
    }
  }
  return true;
}
