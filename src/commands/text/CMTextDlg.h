// CMTextDlg, the multi-line text toolbar: a modeless strip that shows the
// text settings in force and turns every change into a "key=value" setting
// text for the running multi-line text command (typed numbers half a second
// after the last key); it also carries the command's undo, redo, select all
// and clear selection. At most one is open.
#pragma once

#include "config/CTextSettings.h"
#include "controls/CDialogEx.h"

class CMTextCommand;
class QComboBox;
class QLineEdit;

class CMTextDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 2076;
  enum ItemId {
    kFont = 1331,
    kSize = 1332,
    kAspect = 1406,
    kSlant = 1407,
    kAngle = 1333,
    kColor = 1199,
    kColourPicker = 1232,
    kLineType = 1408,
    kLineTypePick = 1458,
    kLayer = 1344,
    kUseCurrentLayer = 1396,
    kCharSpace = 1334,
    kLineSpace = 1335,
    kLeft = 1337,
    kCenter = 1338,
    kRight = 1339,
    kFull = 1340,
    kBold = 1399,
    kUnderline = 1404,
    kBlotOut = 1400,
    kFilled = 1402,
    kProportional = 1401,
    kExplode = 1403,
    kUndo = 33362,
    kRedo = 33363,
    kSelectAll = 33364,
    kClearSelection = 33365,
    kOptions = 33164,
    kFinish = 1,
    kHelp = 7,
    kClose = 1511,
  };
  // No layer remembered while "Use Current Layer" is on.
  static constexpr int kNoLayer = -99999;
  // The timer that hands a typed value on.
  static constexpr int kApplyTimer = 3;
  static constexpr int kApplyDelayMs = 500;

  // Opens the toolbar for the command unless one is open.
  static void Open(CMTextCommand& command, const CTextSettings& settings);
  static CMTextDlg* GetOpen();
  // Shows the record (when open).
  static void RefreshFromSettings(const CTextSettings& settings);
  static void SetAngleShown(double angle);
  // The toolbar's record becomes the current text settings; false when none is open.
  static bool CopySettingsToConfig();
  // Saves the placement and closes the toolbar.
  static void CloseAndSave();

  CMTextDlg(CMTextCommand& command, const CTextSettings& settings, QWidget* parent = nullptr);
  ~CMTextDlg() override;

  // A non-empty text goes into the record and to the command; an empty one
  // takes the shown values into the record without sending anything.
  void ApplyText(const QString& text);
  // Hands on the value waiting for the timer at once.
  void ApplyPending();
  [[nodiscard]] const CTextSettings& GetSettings() const { return m_settings; }
  [[nodiscard]] const QString& GetPendingText() const { return m_pending; }
  // A linetype taken from the list under "...", as a pick there does.
  void ChooseLineType(int index);

protected:
  void OnInitDialog() override;
  void OnTimer(int id) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void ShowValues();
  // A typed value waits for the timer.
  void SetPending(const QString& text);
  void OnTypedNumber(int id);
  void OnToggle(int id);
  void OnLayerChosen();
  void OnUseCurrentLayer(bool on);
  void OnColourChosen(int number);
  // The linetype list under the "..." button; a pick is sent at once.
  void ShowLineTypes();
  void Close();

  CMTextCommand* m_command;
  CTextSettings m_settings;
  QString m_pending;
  bool m_useCurrentLayer = false;
  int m_rememberedLayer = kNoLayer;
  bool m_showing = false;
  bool m_closing = false;
};
