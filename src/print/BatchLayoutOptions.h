// The layout print options panel's model: the print keys each tab stores
// with its drawing, read for the selected tabs (a key that differs between
// them is "mixed" and left alone) and written back to each of them; the
// settings global to the run; and the scale presets of "PrintScales.txt".
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct Settings;
class CDrawingTabs;

// The per-tab check values, in the order of the panel's boxes.
enum class LayoutKey {
  kRotate90,
  kAlwaysCenter,
  kAllToBlack,
  kStamp,
  kFit,
  kScale,  // ticked when "Fit" is off
  kUsePrinterSettings,
  kUseColorMap,
  kOverridePrinter,
  kCount
};

struct LayoutValue {
  bool on = false;
  bool mixed = false;
};

// Which settings "Apply Tab Settings" copies, in its box order.
enum class ApplyItem { kFit, kScale, kLWM, kRotate90, kAlwaysCenter, kStamp, kCount };
struct ApplyTabChoice {
  std::array<bool, size_t(ApplyItem::kCount)> items{};
  bool toAll = false;
};

// One entry of the scale presets: its menu text and the scale it gives (0: none).
struct PrintScalePreset {
  QString text;
  double scale = 0.0;
};

class CBatchLayoutOptions {
public:
  CBatchLayoutOptions(CDrawingTabs& tabs, Settings& configuration);

  // ---- The selection (tab indexes)
  // The disabled layouts are left out unless kept ("Apply to All" takes every tab).
  void SetSelection(const std::vector<int>& tabs, bool keepDisabled = false);
  [[nodiscard]] const std::vector<int>& Selection() const { return m_selection; }
  // The one selected tab, else -1.
  [[nodiscard]] int CurrentIndex() const { return m_selection.size() == 1 ? m_selection.front() : -1; }
  [[nodiscard]] bool IsDisabledLayout(int tab) const;

  // ---- Reading and writing the tabs' stored keys
  // The first selected tab's values, each marked mixed where another selected tab differs.
  void LoadSelection();
  // Writes every value that is not mixed, and the global ones, into each
  // selected tab; "White Background" is the caller's to show.
  void Apply();
  // "Apply Tab Settings": the ticked items into all tabs or the selected ones.
  void ApplyChosen(const ApplyTabChoice& choice);

  // ---- The values (what the panel's fields show)
  [[nodiscard]] const LayoutValue& Value(LayoutKey key) const { return m_values[size_t(key)]; }
  // A click on a box: takes it, clears its mixed mark and follows the rules
  // that tie the boxes together; false for a box that is not applied at once.
  bool SetValue(LayoutKey key, bool on);
  void SetScale(double scale);
  [[nodiscard]] double Scale() const { return m_scale; }
  void SetLineWidthMultiplier(double lwm);
  [[nodiscard]] double LineWidthMultiplier() const { return m_lwm; }
  [[nodiscard]] bool IsLineWidthMixed() const { return m_lwmMixed; }
  void ClearLineWidthMixed() { m_lwmMixed = false; }
  [[nodiscard]] bool IsScaleMixed() const { return m_scaleMixed; }
  // The names chosen in the three lists.
  QString printerSetting;
  QString colorMap;
  QString printer;
  // The settings "Apply Tab Settings" ticks in advance.
  [[nodiscard]] const std::array<bool, size_t(ApplyItem::kCount)>& Touched() const { return m_touched; }

  // ---- Global to all tabs
  bool reverseOrder = false;
  bool whiteBackground = false;
  bool printToFile = false;
  bool collate = false;
  bool pdfMultiPage = false;
  bool pdfSaveAsDialog = false;
  int copies = 1;
  void ReadGlobals();
  // The global boxes that write their configuration key at once, with that key.
  struct GlobalBox {
    bool CBatchLayoutOptions::*option;
    int Settings::*key;
  };
  static const std::array<GlobalBox, 5> kGlobalBoxes;
  void WriteGlobals(Settings& configuration) const;

  // The last positive scale of the run (1 at the start).
  [[nodiscard]] static double LastScale();

  // ---- Scale presets
  // The presets of "PrintScales.txt" in the folder; a missing or empty
  // file is first written with the eight standard scales.
  [[nodiscard]] static std::vector<PrintScalePreset> ReadPrintScaleList(const QString& folder);
  [[nodiscard]] static QString PrintScalesPath(const QString& folder);

  // ---- Which PDF boxes the printer shows
  [[nodiscard]] static bool ShowsPdfMultiPage(const QString& printer);
  [[nodiscard]] static bool ShowsPdfSaveAsDialog(const QString& printer);

private:
  // Runs with the tab's stored keys in the live configuration; the current
  // tab's keys are stored first and read back after, so that the live
  // configuration holds the current tab's own keys afterwards.
  template <typename Fn>
  void ForEachTab(const std::vector<int>& tabs, bool store, Fn&& fn);
  void ReadTab();
  void WriteTab();
  void Touch(ApplyItem item) { m_touched[size_t(item)] = true; }

  CDrawingTabs& m_tabs;
  Settings& m_configuration;
  std::vector<int> m_selection;
  std::array<LayoutValue, size_t(LayoutKey::kCount)> m_values{};
  double m_scale = 1.0;
  bool m_scaleMixed = false;
  double m_lwm = 1.0;
  bool m_lwmMixed = false;
  std::array<bool, size_t(ApplyItem::kCount)> m_touched{};
};
