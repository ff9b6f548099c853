// The base of the program's dialogs: remembered placement, fading over the
// drawing, a ready notice, a list of its own timers, and helpers that derived
// dialogs call on their controls by control id.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <set>

class CButtonEx;
class QComboBox;
struct Settings;
class TimerClock;

class CDialogEx : public QDialog {
  Q_OBJECT
public:
  // Timer ids of the base; derived dialogs do not reuse them.
  static constexpr int kFadeInTimer = 9902;
  static constexpr int kFadeWatchTimer = 9903;
  static constexpr int kOverViewTimer = 9904;
  static constexpr int kFadeOutTimer = 99001;
  static constexpr int kReadyTimer = 9952440;

  explicit CDialogEx(int templateId = 0, QWidget* parent = nullptr);
  ~CDialogEx() override;

  [[nodiscard]] int TemplateId() const { return m_templateId; }

  // --- Placement, stored under the environment key + key as "%d,%d,%d,%d".
  // 0 without restoring while Shift is held without the secondary button.
  int RestorePlacement(const QString& key, int restoreSize);
  // 1 when the window was placed (Yes to the off-screen question gives 0).
  int RestorePlacementFromKey(const QString& key, int restoreSize);
  // An empty key means the key of the last restore; a minimised or rolled-up
  // dialog stores nothing.
  void SavePlacement(const QString& key = QString());
  // 1 when the rectangle is off screen, ask is set and the user answers Yes.
  int CheckOffScreen(int left, int top, int width, int height, int ask);
  [[nodiscard]] const QString& PlacementKey() const { return m_placementKey; }

  // --- Timers: ids of the system, kept in a list and all stopped at close-down.
  void StartTimer(int id, int milliseconds);
  int StopTimer(int id);
  void StopAllTimers();
  [[nodiscard]] bool IsTimerRunning(int id) const { return m_timers.count(id) != 0; }
  // Where dialogs made from now on take their timers' clock (Qt's timers when
  // empty); returns the factory it replaces. Tests hand in a manual clock so
  // no result depends on how fast the machine is.
  using TimerClockFactory = std::function<std::unique_ptr<TimerClock>()>;
  static TimerClockFactory SetTimerClockFactory(TimerClockFactory factory);

  // --- Translucency and fading (alpha 255 opaque).
  void ScheduleFadeOut();
  void FadeInOnHover();
  [[nodiscard]] bool IsOverView() const;
  [[nodiscard]] bool IsCursorOver() const;
  [[nodiscard]] int Alpha() const { return m_alpha; }
  [[nodiscard]] bool IsFading() const { return m_fading; }
  [[nodiscard]] bool IsLayered() const { return m_layered; }
  [[nodiscard]] bool IsReady() const { return m_ready; }
  [[nodiscard]] bool IsClosedDown() const { return m_closedDown; }

  // Runs once: OnCloseDown, digitizer back, timers stopped, layered look.
  void CloseDown();
  void EnableContextHelp(int helpId);
  [[nodiscard]] int HelpId() const { return m_helpId; }
  // The context-help request of the caption's help button or F1.
  void OnContextHelp() const;
  void SuspendDigitizer();

  // Tooltips of the controls from GetToolTipText.
  int InitToolTips();
  void SetItemToolTip(int id, const QString& text);

  // --- Controls by id. A control gets its id once with SetItemId.
  static void SetItemId(QWidget* control, int id);
  static int ItemId(const QWidget* control);
  [[nodiscard]] QWidget* Item(int id) const;

  void CheckButton(int id, int state);
  int GetButtonCheck(int id, int& out) const;
  void GetButtonCheckBool(int id, bool& out) const;
  [[nodiscard]] bool IsButtonChecked(int id) const;
  void GrayItem(int id);
  void DisableItem(int id, int disable);
  static void DisableControl(QWidget* control, int disable);
  void SetItemText(int id, const QString& text);
  [[nodiscard]] QString GetItemText(int id) const;
  void SetItemInt(int id, int value);
  [[nodiscard]] int GetItemInt(int id) const;
  [[nodiscard]] double GetItemDouble(int id) const;
  [[nodiscard]] bool IsItemHidden(int id) const;
  void UnhideItem(int id);
  void HideItem(int id);
  void ShowControl(QWidget* control, int hide);
  void ShowItem(int id, int hide);
  void ShowItemIf(int id, int show) { ShowItem(id, !show); }
  void MoveItemTo(int id, int x, int y);
  void MoveItem(int id, int x, int width, int y);
  void PlaceItemBelow(int id, int refId, int gap);
  void PlaceItemAbove(int id, int refId, int gap);
  void PlaceItemRightOf(int id, int refId, int gap);
  void StretchItemTo(int id, int refId, int gap);
  void FocusItemSelectAll(int id);
  [[nodiscard]] int GetDialogClientWidth() const { return width(); }
  [[nodiscard]] int GetDialogClientHeight() const { return height(); }
  static int GetClientWidth(const QWidget* control) { return control ? control->width() : 0; }
  static int GetClientHeight(const QWidget* control) { return control ? control->height() : 0; }
  // A control's rectangle in the dialog's client coordinates; empty when missing.
  [[nodiscard]] QRect GetItemRect(int id) const;
  QRect GetControlRect(const QWidget* control) const;
  [[nodiscard]] int ControlIdFromPoint(int x, int y) const;
  void FillDwgVersionCombo(QComboBox* combo) const;

  // --- The program's buttons (bitmaps with the transparent colour RGB(192, 192, 192)).
  // Text style 2 (centred), draw style 2 (hot-tracked).
  static void SubclassButton(CButtonEx& button);
  // The bitmap alone: draw style 8 when flat, else 2.
  static void SetupIconButton(CButtonEx& button, int bitmapId, bool flat);
  // A button meant to show its bitmap alone shows its caption, centred, while
  // the bitmap cannot be loaded: with neither it would be blank.
  static void ShowCaptionWithoutBitmap(CButtonEx& button);
  // The bitmap (when the id is not 0) before a left-aligned text; draw style 2.
  static void SetupBitmapTextButton(CButtonEx& button, int bitmapId);
  // The bitmap (when the id is not 0), centred text, draw style 8.
  static void SetupFlatBitmapButton(CButtonEx& button, int bitmapId);

  // Up-down stepping: delta is the control's step (-1 up, 1 down).
  void SpinDouble(int delta, double& value, double step, bool allowZero, bool allowNegative);
  void SpinInt(int delta, int& value, int step, bool allowZero, bool allowNegative);

  // Every direct child whose corners both lie inside the group frame (its right
  // and bottom edges count as outside).
  void MoveGroupBy(int groupId, int dx, int dy);
  void MoveGroupTo(int groupId, int x, int y);
  void ShowGroup(int groupId, int hide);
  void EnableGroup(int groupId, int disable);

  // The show and hide helpers act even when the control has the state already.
  void SetAlwaysShowHide(bool on) { m_alwaysShowHide = on; }

  // The data exchange from outside (an edit whose wheel stepped a value).
  bool UpdateControls(bool saveAndValidate) { return UpdateData(saveAndValidate); }

  // Stores the dialog's values into the configuration. The base has nothing
  // to store and says so: a dialog that applies values overrides it.
  virtual void OK(Settings* configuration);

protected:
  // Tooltip text of a control id; false when the control has none.
  virtual bool GetToolTipText(int /*id*/, QString& /*text*/) { return false; }
  virtual void AdjustToolTipText(int /*id*/, QString& /*text*/) {}
  // Whether the base may make the dialog translucent (alpha 254).
  virtual bool AllowTranslucency() { return true; }
  // Whether the dialog fades out while the user works in the drawing.
  virtual bool AutoFade() { return false; }
  virtual void OnCloseDown() {}
  // 100 ms after the dialog was first shown.
  virtual void OnReady() {}
  // Runs when the dialog is first shown; derived dialogs restore their
  // placement here.
  virtual void OnInitDialog();
  // Moves values between the controls and the members (true: controls to
  // members); the spin helpers call it around a step.
  virtual bool UpdateData(bool /*saveAndValidate*/) { return true; }
  // A timer of the list fired; the base handles its own ids.
  virtual void OnTimer(int id);
  void SetAlpha(int alpha);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The title bar's help button of a dialog with a help id asks for its topic.
  bool event(QEvent* event) override;

public:
  void done(int result) override;

private:
  void MakeLayered();
  void ResumeDigitizer();
  template <class Action>
  void ForEachGroupMember(int groupId, Action action);

  int m_templateId;
  int m_helpId = 0;
  bool m_alwaysShowHide = false;
  bool m_closedDown = false;
  bool m_firstFadePending = true;
  bool m_toolTipsOn = false;
  bool m_ready = false;
  bool m_layered = false;
  bool m_digitizerSuspended = false;
  bool m_fading = false;
  bool m_initialised = false;
  int m_alpha = 255;
  QString m_placementKey;
  std::unique_ptr<TimerClock> m_clock;
  std::set<int> m_timers;  // the armed system ids
};
