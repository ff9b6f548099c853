// The layout print options panel's model: see the header.
#include "entities/CDrawObject.h"
#include "print/BatchLayoutOptions.h"

#include "app/CDrawingTabs.h"
#include "config/Settings.h"
#include "platform/TextFile.h"
#include "print/PrintSettingsFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The remembered scale of "Scale:" for the whole run.
double g_lastLayoutScale = 1.0;

// Answers a reference, so one mapping serves both reading and writing. Fit and Scale share the Fit
// key with opposite meanings, so callers must handle kScale themselves: through this function a
// set Fit would read as Scale on.
int& ConfigurationFlag(Settings& c, LayoutKey key) {
  switch (key) {
    case LayoutKey::kRotate90:
      return c.Rotate90;
    case LayoutKey::kAlwaysCenter:
      return c.AlwaysCenter;
    case LayoutKey::kAllToBlack:
      return c.AllToBlack;
    case LayoutKey::kStamp:
      return c.StampEnable;
    case LayoutKey::kUsePrinterSettings:
      return c.UsePrinterSettings;
    case LayoutKey::kUseColorMap:
      return c.UsePenTable;
    case LayoutKey::kOverridePrinter:
      return c.OverridePrintDevice;
    case LayoutKey::kFit:
    case LayoutKey::kScale:
    case LayoutKey::kCount:
      break;
  }
  return c.Fit;
}

// The keys WriteTab copies straight from their box. Fit and Scale depend on each other, and the
// remaining three carry a name, so those are written separately.
constexpr LayoutKey kPlainLayoutKeys[] = {LayoutKey::kRotate90, LayoutKey::kAlwaysCenter, LayoutKey::kAllToBlack,
                                          LayoutKey::kStamp};

// The number a preset line gives: after its colon, else before its first comma.
double PresetScale(const QString& line) {
  // "24, 1 : 24" gives the 24 after the colon, and a plain "48" gives 48. Text that is no number
  // gives 0, which stands for no scale.
  const int colon = int(line.indexOf(QLatin1Char(':')));
  const QString number = colon >= 0 ? line.mid(colon + 1) : line.section(QLatin1Char(','), 0, 0);
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  return ok ? value : 0.0;
}

}  // namespace

// Both are kept as references and must outlive this object.
CBatchLayoutOptions::CBatchLayoutOptions(CDrawingTabs& tabs, Settings& configuration)
    : m_tabs(tabs), m_configuration(configuration) {}

bool CBatchLayoutOptions::IsDisabledLayout(int tab) const {
  auto& tabs = const_cast<CDrawingTabs&>(m_tabs);
  // The range is tested first, so the tabs are never asked about an index they do not have; such
  // an index counts as not disabled.
  return tab >= 0 && tab < tabs.GetCount() && tabs.IsLayoutTab(tab) && tabs.GetLayoutDisabled(tab) != 0;
}

// Keeps the given order and drops unknown indexes and repeats: {3, 1, 3} becomes {3, 1} when both
// tabs qualify. The order matters because LoadSelection shows the values of the first one.
void CBatchLayoutOptions::SetSelection(const std::vector<int>& tabs, bool keepDisabled) {
  m_selection.clear();
  for (const int tab : tabs) {
    if (tab >= 0 && tab < m_tabs.GetCount() && (keepDisabled || !IsDisabledLayout(tab)) &&
        std::find(m_selection.begin(), m_selection.end(), tab) == m_selection.end())
      m_selection.push_back(tab);
  }
}

template <typename Fn>
void CBatchLayoutOptions::ForEachTab(const std::vector<int>& tabs, bool store, Fn&& fn) {
  CTabSettings& current = m_tabs.GetCurrentTab();
  // Must come before the loop, whose first LoadSettings replaces the live configuration and with
  // it any unsaved keys of the current tab.
  current.SaveSettings();
  for (const int tab : tabs) {
    CTabSettings& record = m_tabs.GetTabRecord(tab, true);
    record.LoadSettings();
    // fn works on the live configuration, which holds this tab's keys now; the index is passed
    // only for callers that want it. With store false, what fn changes there is not saved to the
    // record.
    fn(tab);
    if (store)
      record.SaveSettings();
  }
  current.LoadSettings();
}

// One table drives both ReadGlobals and WriteGlobals, so a box added here is read and written
// alike. The array size in the header must grow with it.
const std::array<CBatchLayoutOptions::GlobalBox, 5> CBatchLayoutOptions::kGlobalBoxes{{
    {&CBatchLayoutOptions::reverseOrder, &Settings::ReversePrintOrder},
    {&CBatchLayoutOptions::printToFile, &Settings::PrintToFile},
    {&CBatchLayoutOptions::collate, &Settings::Collate},
    {&CBatchLayoutOptions::pdfMultiPage, &Settings::PDFMultiPage},
    {&CBatchLayoutOptions::pdfSaveAsDialog, &Settings::PDF_SaveAsDialog},
}};

void CBatchLayoutOptions::ReadGlobals() {
  for (const GlobalBox& box : kGlobalBoxes)
    this->*box.option = m_configuration.*box.key != 0;
  // Read only: it is not in the table, so WriteGlobals leaves its key alone.
  whiteBackground = m_configuration.PreviewWhiteBackground != 0;
}

void CBatchLayoutOptions::WriteGlobals(Settings& configuration) const {
  for (const GlobalBox& box : kGlobalBoxes)
    configuration.*box.key = this->*box.option ? 1 : 0;
}

// Expects the wanted tab's keys in the live configuration, so it runs inside ForEachTab. It
// describes one tab, hence every mixed mark is cleared.
void CBatchLayoutOptions::ReadTab() {
  Settings& c = m_configuration;
  for (int k = 0; k < int(LayoutKey::kCount); ++k) {
    const auto key = LayoutKey(k);
    if (key == LayoutKey::kFit || key == LayoutKey::kScale)
      continue;
    m_values[size_t(k)] = {ConfigurationFlag(c, key) != 0, false};
  }
  m_values[size_t(LayoutKey::kFit)] = {c.Fit != 0, false};
  // Fit and Scale are two views of one key: a stored Fit of 0 shows Fit off and Scale on.
  m_values[size_t(LayoutKey::kScale)] = {c.Fit == 0, false};
  m_scale = c.PrintScale;
  m_scaleMixed = false;
  m_lwm = c.LineWidthMultiplier;
  m_lwmMixed = false;
  printerSetting = c.PrinterSettingsName;
  // The chosen printer setting's colour map is the one shown.
  const QString map = CPrintSettingsFiles().GetPrintSettingsColorMap(c.PrinterSettingsName);
  // Without a colour map in the printer setting, the tab's own pen table name is shown.
  if (!map.isEmpty())
    c.PenTableName = map;
  colorMap = c.PenTableName;
  printer = c.PrinterDevice;
}

void CBatchLayoutOptions::LoadSelection() {
  // With nothing selected the values shown before stay as they are.
  if (m_selection.empty())
    return;
  const std::vector<int> first{m_selection.front()};
  // The first pass fills the fields from the first tab; the second compares every selected tab
  // with them and only collects differences.
  ForEachTab(first, false, [this](int) { ReadTab(); });
  const auto firstValues = m_values;
  const double firstScale = m_scale;
  const double firstLwm = m_lwm;
  std::array<bool, size_t(LayoutKey::kCount)> mixed{};
  bool scaleMixed = false;
  bool lwmMixed = false;
  ForEachTab(m_selection, false, [&](int) {
    const Settings& c = m_configuration;
    for (int k = 0; k < int(LayoutKey::kCount); ++k) {
      const auto key = LayoutKey(k);
      bool on = false;
      if (key == LayoutKey::kFit)
        on = c.Fit != 0;
      else if (key == LayoutKey::kScale)
        on = c.Fit == 0;
      else
        on = ConfigurationFlag(m_configuration, key) != 0;
      // A mark once set stays set. With Rotate90 on in the first tab and off in another, the box
      // shows on and mixed.
      if (on != firstValues[size_t(k)].on)
        mixed[size_t(k)] = true;
    }
    // A tab that fits does not use its scale, so it cannot make the scale mixed: a first tab at 48
    // and a fitted one storing 96 leave 48 unmixed, while the Fit and Scale boxes become mixed.
    if (c.Fit == 0 && c.PrintScale != firstScale)
      scaleMixed = true;
    if (c.LineWidthMultiplier != firstLwm)
      lwmMixed = true;
  });
  m_values = firstValues;
  for (size_t k = 0; k < mixed.size(); ++k)
    m_values[k].mixed = mixed[k];
  m_scale = firstScale;
  m_scaleMixed = scaleMixed;
  m_lwm = firstLwm;
  m_lwmMixed = lwmMixed;
  // Scale on without a usable number shows the last scale of the run: a stored 0 after an earlier
  // 48 shows 48.
  if (m_values[size_t(LayoutKey::kScale)].on && m_scale <= 0.0)
    m_scale = g_lastLayoutScale;
  if (m_scale > 0.0)
    g_lastLayoutScale = m_scale;
}

bool CBatchLayoutOptions::SetValue(LayoutKey key, bool on) {
  auto& value = m_values[size_t(key)];
  // A click settles the box for all selected tabs, so its mixed mark goes; set does the same for
  // the box tied to it.
  value = {on, false};
  auto set = [this](LayoutKey other, bool state) { m_values[size_t(other)] = {state, false}; };
  switch (key) {
    case LayoutKey::kFit:
      set(LayoutKey::kScale, !on);
      // Only the clicked box is marked as touched, although its partner changes too.
      Touch(ApplyItem::kFit);
      break;
    case LayoutKey::kScale:
      set(LayoutKey::kFit, !on);
      Touch(ApplyItem::kScale);
      // Ticking Scale needs a positive number, or WriteTab would switch Fit off without writing a
      // scale.
      if (on && m_scale <= 0.0)
        m_scale = g_lastLayoutScale;
      break;
    case LayoutKey::kAllToBlack:
      // All to Black and the colour map exclude each other only when one is turned on; both may be
      // off.
      if (on)
        set(LayoutKey::kUseColorMap, false);
      break;
    case LayoutKey::kUseColorMap:
      if (on)
        set(LayoutKey::kAllToBlack, false);
      break;
    case LayoutKey::kOverridePrinter:
      set(LayoutKey::kUsePrinterSettings, false);
      // Either click, on or off, clears the other printer box, but only the override waits to be
      // applied.
      return false;
    case LayoutKey::kUsePrinterSettings:
      set(LayoutKey::kOverridePrinter, false);
      break;
    case LayoutKey::kRotate90:
      Touch(ApplyItem::kRotate90);
      break;
    case LayoutKey::kAlwaysCenter:
      Touch(ApplyItem::kAlwaysCenter);
      break;
    case LayoutKey::kStamp:
      Touch(ApplyItem::kStamp);
      return false;
    case LayoutKey::kCount:
      break;
  }
  return true;
}

void CBatchLayoutOptions::SetScale(double scale) {
  m_scale = scale;
  m_scaleMixed = false;
  // Zero or a negative number is kept as the shown value but not remembered; neither WriteTab nor
  // ApplyChosen writes it to a tab.
  if (scale > 0.0)
    g_lastLayoutScale = scale;
  Touch(ApplyItem::kScale);
}

void CBatchLayoutOptions::SetLineWidthMultiplier(double lwm) {
  m_lwm = lwm;
  m_lwmMixed = false;
  Touch(ApplyItem::kLWM);
}

double CBatchLayoutOptions::LastScale() {
  return g_lastLayoutScale;
}

void CBatchLayoutOptions::WriteTab() {
  Settings& c = m_configuration;
  for (const LayoutKey key : kPlainLayoutKeys) {
    // A mixed box leaves each tab its own value.
    if (!Value(key).mixed)
      ConfigurationFlag(c, key) = Value(key).on ? 1 : 0;
  }
  // When neither box is both on and unmixed, Fit and the scale stay as the tab has them.
  if (!Value(LayoutKey::kFit).mixed && Value(LayoutKey::kFit).on) {
    c.Fit = 1;
  } else if (!Value(LayoutKey::kScale).mixed && Value(LayoutKey::kScale).on) {
    c.Fit = 0;
    // With Scale on but the numbers mixed, the tab leaves Fit and keeps its own scale.
    if (!m_scaleMixed && m_scale > 0.0)
      c.PrintScale = m_scale;
  }
  // Ties each box to the configuration name it controls and to the name chosen in the panel.
  const struct {
    LayoutKey key;
    QString* name;
    const QString& chosen;
  } named[] = {{LayoutKey::kUsePrinterSettings, &c.PrinterSettingsName, printerSetting},
               {LayoutKey::kUseColorMap, &c.PenTableName, colorMap},
               {LayoutKey::kOverridePrinter, &c.PrinterDevice, printer}};
  for (const auto& item : named) {
    if (Value(item.key).mixed)
      continue;
    ConfigurationFlag(c, item.key) = Value(item.key).on ? 1 : 0;
    // The flag is written either way, but the name only for a ticked box with a choice. Unticking
    // a box therefore keeps the name the tab had.
    if (Value(item.key).on && !item.chosen.trimmed().isEmpty())
      *item.name = item.chosen;
  }
  if (!m_lwmMixed)
    c.LineWidthMultiplier = m_lwm;
  WriteGlobals(c);
}

void CBatchLayoutOptions::Apply() {
  // WriteTab also puts the global options into each tab's keys before they are stored. With an
  // empty selection only the write below takes effect.
  ForEachTab(m_selection, true, [this](int) { WriteTab(); });
  // The live configuration is the current tab's again: the globals go there too.
  WriteGlobals(m_configuration);
}

void CBatchLayoutOptions::ApplyChosen(const ApplyTabChoice& choice) {
  std::vector<int> tabs;
  if (choice.toAll) {
    // All tabs means the disabled layouts too, whatever the selection is.
    for (int i = 0; i < m_tabs.GetCount(); ++i)
      tabs.push_back(i);
  } else {
    for (const int tab : m_selection) {
      // Tested again because SetSelection can be told to keep disabled layouts.
      if (!IsDisabledLayout(tab))
        tabs.push_back(tab);
    }
  }
  auto ticked = [&choice](ApplyItem item) { return choice.items[size_t(item)]; };
  // Unlike WriteTab, this does not look at the mixed marks: a ticked item puts the shown value
  // into every target tab.
  ForEachTab(tabs, true, [&](int) {
    Settings& c = m_configuration;
    if (ticked(ApplyItem::kFit) && Value(LayoutKey::kFit).on)
      c.Fit = 1;
    // Fit and Scale are never both on, so with both items ticked just one of the two blocks can
    // act. Ticking the item of a box that is off changes nothing.
    if (ticked(ApplyItem::kScale) && Value(LayoutKey::kScale).on && m_scale > 0.0) {
      c.PrintScale = m_scale;
      c.Fit = 0;
    }
    if (ticked(ApplyItem::kLWM))
      c.LineWidthMultiplier = m_lwm;
    if (ticked(ApplyItem::kRotate90))
      c.Rotate90 = Value(LayoutKey::kRotate90).on ? 1 : 0;
    if (ticked(ApplyItem::kAlwaysCenter))
      c.AlwaysCenter = Value(LayoutKey::kAlwaysCenter).on ? 1 : 0;
    if (ticked(ApplyItem::kStamp))
      c.StampEnable = Value(LayoutKey::kStamp).on ? 1 : 0;
  });
}

QString CBatchLayoutOptions::PrintScalesPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("PrintScales.txt"));
}

std::vector<PrintScalePreset> CBatchLayoutOptions::ReadPrintScaleList(const QString& folder) {
  const QString path = PrintScalesPath(folder);
  QStringList lines;
  const bool read = ReadTextLines(path, lines);
  // Also true for a list without lines, so an empty file and one of blank lines are treated alike.
  const bool empty = std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); });
  if (!read || empty) {
    lines.clear();
    // The number fills both places: 24 gives the line "24, 1 : 24".
    for (const int scale : {24, 48, 96, 120, 192, 240, 360, 480})
      lines.append(QStringLiteral("%1, 1 : %1").arg(scale));
    // The folder may not exist yet, and the file cannot be created without it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteTextLines(path, lines);  // the presets stand even where the file cannot be written
  }
  std::vector<PrintScalePreset> presets;
  for (const QString& line : std::as_const(lines)) {
    if (line.trimmed().isEmpty())
      continue;
    // The menu text is what follows the first comma, "1 : 24" in "24, 1 : 24". A line without a
    // comma is its own text, and "12," falls back to "12".
    const int comma = int(line.indexOf(QLatin1Char(',')));
    QString text = comma >= 0 ? line.mid(comma + 1).trimmed() : line.trimmed();
    if (text.isEmpty())
      text = line.section(QLatin1Char(','), 0, 0).trimmed();
    // A line whose number cannot be read still becomes an entry, with scale 0.
    presets.push_back({text, PresetScale(line)});
  }
  return presets;
}

bool CBatchLayoutOptions::ShowsPdfMultiPage(const QString& printer) {
  // Upper case first, so the name matches in any spelling of its letters.
  return printer.toUpper().contains(QLatin1String("PDF"));
}

bool CBatchLayoutOptions::ShowsPdfSaveAsDialog(const QString& printer) {
  const QString upper = printer.toUpper();
  // Both names contain "PDF", so a printer that shows this box also shows the multi-page one.
  return upper.contains(QLatin1String("ZNW PDF")) || upper.contains(QLatin1String("CUTEPDF"));
}
