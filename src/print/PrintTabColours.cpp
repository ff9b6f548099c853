/*
 * Works out a colour for each drawing tab from the printer settings it prints with and passes the
 * list to the tab bar. For each tab the settings name is found first, then the "TabColor" number
 * in that pair's ".pra", then its RGB value. The list keeps one entry per tab, in tab order, so a
 * tab without a colour holds an empty entry.
 */
#include "print/PrintTabColours.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingTabColours.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CDrawObject.h"
#include "print/PrintSettingsFiles.h"

QString TabPrinterSettingsName(CDrawingTabs& tabs, int index, const Settings& configuration) {
  if (index == tabs.GetCurrentIndex())
    return configuration.UsePrinterSettings != 0 ? configuration.PrinterSettingsName.trimmed() : QString();
  QString use;
  QString name;
  // The stored switch is text and goes through the reader of the ".pra" files, so "2" counts as on
  // too.
  if (!tabs.ReadTabSetting(index, QStringLiteral("UsePrinterSettings"), use) ||
      ReadPrintSettingsBool(use) == 0 ||
      !tabs.ReadTabSetting(index, QStringLiteral("PrinterSettingsName"), name))
    return {};
  return name.trimmed();
}

std::vector<std::optional<COLORREF>> PrintTabColours(CDrawingTabs& tabs, const Settings& configuration,
                                                     const CPrintSettingsFiles& files) {
  std::vector<std::optional<COLORREF>> colours(size_t(tabs.GetCount()));
  for (int i = 0; i < tabs.GetCount(); ++i) {
    const QString name = TabPrinterSettingsName(tabs, i, configuration);
    if (name.isEmpty())
      continue;
    // Colour 0 is what a pair without a "TabColor" line reads as.
    if (const int number = files.GetPrintSettingsTabColor(name); number > 0)
      colours[size_t(i)] = ColorIndexToRGB(number);
  }
  return colours;
}

// Without an installed sink nothing is computed and no settings file is read.
void RefreshPrintTabColours(CDrawingTabs& tabs, const Settings& configuration,
                            const CPrintSettingsFiles& files) {
  if (DrawingTabColourSink* sink = DrawingTabColourSinkSlot())
    sink->ShowDrawingTabColours(PrintTabColours(tabs, configuration, files));
}
