// "Bearing Settings" ("BQ"): the bearing settings edited with radio buttons,
// boxes, lists and edits. Modeless and owned by the main window; every change
// goes to the live settings at once, so that a running label command sees it.
// Its three small buttons hand over to the on-screen picks and come back with
// the picked value.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <QString>

class CCommandProcessor;
class CConfiguration;
class QButtonGroup;
class QComboBox;
class QWidget;
struct Settings;

// Top and bottom list positions after a choice in one of the two lists: a
// bearing-distance or split top, or a bearing-distance on either side, leaves
// the other list at "None"; both "None" makes the top bearing-distance.
void ApplyTopLabelChoice(int& top, int& bottom);
void ApplyBottomLabelChoice(int& top, int& bottom);
// The base angle (radians) lies more than 0.0001 degrees from 0, 90, 180 and 270.
[[nodiscard]] bool IsCustomBaseAngle(double radians);

class CBearingSettingsDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 365;
  enum : int {
    kBase90 = 1379, kBase0 = 1378, kBase180 = 1380, kBase270 = 1381, kCustom = 1382, kCustomEdit = 1221,
    kShowBase = 1313, kUseRef = 1303, kRefEdit = 1223, kShowRef = 1314, kCw = 1383, kCcw = 1384,
    kTraverse = 1387, kSideshot = 1388, kAddLine = 1284, kAutoLabel = 1286, kDegrees = 1385, kGrads = 1386,
    kOnePick = 1392, kTwoPick = 1393, kTopList = 1291, kBottomList = 1292, kSpacing = 1293,
    kOffsetEdit = 1222, kShowOffset = 1316, kRuleEdit = 1226, kCurveSetup = 1290, kQuadrant = 1395,
    kAzimuth = 1399, kDegMinSec = 1305, kLeadingZero = 1285, kFactorEdit = 1224, kUseFactor = 1272,
    kStrip = 1425, kHelp = 7, kSaveEnv = 3, kApply = 1005, kUseAzRef = 1304, kAzRefEdit = 1231,
  };
  // Which on-screen pick the dialog waits for, hidden.
  enum class Pick { none, baseAngle, referenceAngle, labelOffset };

  explicit CBearingSettingsDialog(CCommandProcessor* processor, QWidget* parent = nullptr);
  ~CBearingSettingsDialog() override;

  // "BQ": closes the open dialog (its placement saved), else opens it.
  static void Toggle(CCommandProcessor* processor, QWidget* parent);
  // The label commands' "BQ": opens it, or brings the open one forward.
  static void Open(CCommandProcessor* processor, QWidget* parent);
  static CBearingSettingsDialog* Current();

  // Copies and controls from the live settings.
  void ReadSettings();
  // Every control into the live settings; false (with a message, nothing
  // changed) when an edit holds no valid value.
  bool Apply();
  // The same into another configuration (the default file for "Save Env").
  bool ApplyTo(CConfiguration& configuration);
  // The settings changed elsewhere (a pick): copies, controls, shown again.
  void RefreshFromSettings();
  // "Save Env": the default configuration file gets the values too; the
  // dialog closes only when the file was written.
  bool SaveEnv();
  // The 250 ms tick: back from a pick once its command has ended.
  void OnRefreshTick();
  // The picture strip: only the angle and option groups, or everything.
  void SetCollapsed(bool collapsed);

  [[nodiscard]] Pick WaitingPick() const { return m_pick; }
  [[nodiscard]] bool IsCollapsed() const { return m_collapsed; }
  [[nodiscard]] QComboBox* TopList() const { return m_top; }
  [[nodiscard]] QComboBox* BottomList() const { return m_bottom; }

protected:
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool GetToolTipText(int id, QString& text) override;
  void reject() override;

private:
  void Build();
  void UpdateControls();
  void FillLists();
  void OnBaseRadio(double radians);
  void OnTopChoice(int index);
  void OnBottomChoice(int index);
  void StartPick(Pick pick, int commandId);
  void OnOK();
  void Finish();
  // The edit fields into the copies; false with a message when one is not valid.
  bool ReadEdits();
  void StoreInto(Settings& settings);

  CCommandProcessor* m_processor = nullptr;
  // The copies of the values shown, in the settings' units.
  double m_customBase = 0.0;
  double m_radioBase = 0.0;
  double m_reference = 0.0;
  double m_azReference = 0.0;
  double m_rule = 0.0;
  double m_offset = 0.0;
  double m_factor = 1.0;
  bool m_custom = false;
  int m_mode = 0;
  int m_topPosition = 1;
  int m_bottomPosition = 0;
  int m_spacing = 0;
  bool m_collapsed = false;
  bool m_painted = false;
  bool m_loading = false;
  Pick m_pick = Pick::none;
  int m_pickCommand = 0;
  CConfiguration* m_target = nullptr;
  QComboBox* m_top = nullptr;
  QComboBox* m_bottom = nullptr;
  QComboBox* m_spaces = nullptr;
  QWidget* m_lower = nullptr;
  int m_tickTimer = 0;
};

// "BQ": opens the bearing settings dialog, or closes it when it is open.
class CBearingSettingsDialogCommand : public CCommand {
  DECLARE_SERIAL(CBearingSettingsDialogCommand)

public:
  bool Start() override;
};
