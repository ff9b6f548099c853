// The COGO window: a mode list, ten captioned entry boxes that change with
// the mode, the drawing's COGO report in a grid and a help pane. Enter walks
// through the boxes, proposes point numbers and, at a mode's last box, runs
// the mode's computation through the window command.
#pragma once

#include "controls/CDialogEx.h"
#include "survey/CogoReport.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class CCogoWindowCommand;
class CCommandProcessor;
class DrawingDocument;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

class CCogoDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 489;
  static constexpr int kModeListId = 1292;
  static constexpr int kFirstBoxId = 1221;
  static constexpr int kFirstLabelId = 1540;
  static constexpr int kGridId = 1300;
  static constexpr int kHelpPaneId = 1418;
  static constexpr int kApplyId = 1552;
  static constexpr int kOptionsId = 1555;
  static constexpr int kClearReportId = 1313;
  static constexpr int kSaveReportId = 1314;
  static constexpr int kHelpId = 37005;
  static constexpr int kCloseId = 1511;
  static constexpr int kHelpToggleId = 7;
  static constexpr int kBoxCount = 10;
  static constexpr int kFocusMilliseconds = 50;

  enum Mode { RM, TR, SS, IN, PT, BB, DD, BD, SO, ST, CT, CR, kModeCount };

  CCogoDialog(CCommandProcessor& processor, QWidget* parent = nullptr);
  ~CCogoDialog() override;

  // ---- Modes
  [[nodiscard]] Mode GetMode() const { return m_mode; }
  [[nodiscard]] const QString& GetModeName() const { return m_modeName; }
  // The mode-list texts, headings and codes, in list order.
  static QString ModeListText(Mode mode);
  static QString ModeHeading(Mode mode);
  static QString ModeCode(Mode mode);
  void SelectMode(Mode mode);
  // 34854 Traverse, 34802 Inverse, -1 nothing; later by a 250 ms timer unless now.
  void SelectModeForCommand(int commandId, bool now);
  void OnModeChange();
  void LayoutForMode();
  // The index the next window opens with, for the whole run.
  static int& RememberedModeIndex();

  // ---- Boxes (1 to 10)
  [[nodiscard]] QString BoxText(int box) const;
  void SetBoxText(int box, const QString& text);
  [[nodiscard]] QString LabelText(int box) const;
  [[nodiscard]] bool IsBoxShown(int box) const;
  [[nodiscard]] QLineEdit* Box(int box) const;
  // Enter or Tab in a box; shift goes back instead of on.
  void OnBoxEnter(int box, bool shift = false);
  // Typed text in boxes 1 to 6.
  void OnBoxChange(int box);
  void OnChoiceChange();
  void OnLabelClick(int box, bool shift = false);
  // F1 to F7 (1 to 7) in a box.
  void OnQuadrantKey(int box, int key);
  // The box the last focus request named (after Shift), 0 for none.
  [[nodiscard]] int RequestedFocusBox() const { return m_requestedFocus; }
  void FocusBox(int box, bool shift = false);

  // ---- Entry switches and the window's memory
  bool m_reverseNorthingEasting = false;
  bool m_hideDesc = false;
  bool m_hideElev = false;
  [[nodiscard]] const QString& LastStation() const { return m_lastStation; }
  [[nodiscard]] const QString& LastBacksight() const { return m_lastBacksight; }
  [[nodiscard]] bool IsReportOnly() const { return m_reportOnly; }
  // Opened to show the report only: label clicks do nothing, and two
  // seconds later the boxes go and the list holds "COGO Report Mode".
  void SetReportOnly();
  void ShowReportOnly();

  // ---- Applies (CogoDialogApplies.cpp)
  void ApplyMode();
  // The choice letter of a waiting intersection; Escape drops it.
  void FinishPendingChoice(QChar letter);
  [[nodiscard]] bool HasPendingCommand() const { return m_pending != nullptr; }
  void DropPendingCommand();

  // ---- The report (CogoReportGrid.cpp)
  void FillReportGrid();
  [[nodiscard]] const std::vector<CCogoData>& ShownRecords() const { return m_rows; }
  [[nodiscard]] QTableWidget* Grid() const { return m_grid; }
  void ClearReport();
  // An empty path asks for one; false when nothing was written.
  bool SaveReport(const QString& path);

  // ---- Help
  [[nodiscard]] bool IsHelpShown() const { return m_helpShown; }
  void ShowHelpPane(bool shown);
  [[nodiscard]] QString HelpText() const;

  // The switches go back to the configuration (the Close button and the close box).
  void WriteSwitches() const;

  // ---- Docked in the frame's pane, or floating over the frame
  void SetDocked(bool docked);
  [[nodiscard]] bool IsDocked() const { return m_docked; }
  // A double click on the window's background.
  void ToggleDocked();
  // A docked window gets out of the way while a command asks for picks; a
  // floating one stays. Restoring shows only what the hide took away.
  void HideForPick();
  void RestoreAfterPick();
  static constexpr const char* kPlacementKey = "Dialog\\COGOWindow";

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool GetToolTipText(int id, QString& text) override;

private:
  void BuildControls();
  [[nodiscard]] DrawingDocument* Document() const;
  [[nodiscard]] QString NextFreeNumber() const;
  [[nodiscard]] bool PointExists(const QString& number) const;
  void SetLabel(int box, const QString& text);
  void ShowBox(int box, bool shown);
  void RelayoutToggles();
  void CleanBearingBox(int box);
  // The A+B shortcut: false unless second names a survey point.
  bool SplitPointPair(const QString& text, QString& first, QString& second) const;
  // False when the user chose to create the point (the mode is then PT).
  bool CheckOrCreatePoint(const QString& number);
  bool RunTypedCommand(const QString& text);
  void BackSightPrefill();
  bool BearingRecall(int box);
  [[nodiscard]] bool IsModeIn(std::initializer_list<Mode> modes) const;
  void UpdateSwitchTooltips();
  static QString NextCurveLabel(const QString& label, bool shift);

  void ApplyShot(bool sideshot);
  void ApplyInverse();
  void ApplySurveyPoint();
  void ApplyBearingBearing();
  void ApplyDistDist(bool bearing);
  void ApplyStakeOutOrOffset(bool stakeOut);
  void ApplyTangentCurve();
  void ApplyRadiusCurve();
  void FocusAfterApply();
  [[nodiscard]] std::unique_ptr<CCogoWindowCommand> MakeWindowCommand() const;
  [[nodiscard]] QString BoxOrZero(int box) const;

  CCommandProcessor& m_processor;
  QComboBox* m_modeList = nullptr;
  std::array<QLabel*, kBoxCount> m_labels{};
  std::array<QLineEdit*, kBoxCount> m_boxes{};
  QTableWidget* m_grid = nullptr;
  QTextEdit* m_helpPane = nullptr;  // a read-only QTextBrowser
  std::vector<CCogoData> m_rows;
  std::vector<qsizetype> m_rowIndices;  // each shown row's index in the drawing's report

  Mode m_mode = RM;
  QString m_modeName;
  QString m_lastStation;
  QString m_lastBacksight;
  QString m_radialRadiusPoint;
  QString m_radialStartPoint;
  int m_descBox = -1;
  int m_elevBox = -1;
  int m_requestedFocus = 0;
  bool m_helpShown = false;
  bool m_reportOnly = false;
  bool m_docked = false;
  bool m_hiddenForPick = false;
  bool m_created = false;
  bool m_focusSuppressed = false;
  bool m_choiceBusy = false;
  std::unique_ptr<CCogoWindowCommand> m_pending;
};
