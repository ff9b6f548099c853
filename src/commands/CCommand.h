// CCommand, the base class of every command: its state, its hidden window with
// one-shot timers, its place on the command processor's stack and the virtual
// protocol through which the processor hands it the drawing view's events.
// The protocol is grouped by what a command takes (a point, a value or an
// option letter, a selection); hooks of one subsystem (survey, text placement,
// viewports, dimensions, list dialogs) are not slots here but small capability
// interfaces a command also derives from once that subsystem exists. The
// frame and the view are reached only through the host (CommandHost.h).
#pragma once

#include "commands/CCommandResult.h"
#include "commands/WheelInput.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "platform/RuntimeClass.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CCommand;
class CCommandProcessor;
class CommandListDialogs;
class CommandHost;
class CommandView;
class CDrawObject;
class CDrawObjectPtrArray;
class CUndoManager;
class DrawingDocument;
class DrawingTransaction;
enum UndoStepKind : int;
class CWorldDC;
class TimerClock;

// The command's window: never shown, it owns the command's timers, and a
// command nested over another has its window under the other's window.
class CCommandWindow : public QObject {
public:
  explicit CCommandWindow(CCommand& command);
  ~CCommandWindow() override;
  CCommandWindow(const CCommandWindow&) = delete;
  CCommandWindow& operator=(const CCommandWindow&) = delete;

  CCommand& GetCommand() const { return m_command; }
  // The command whose window is the parent of this one, or null.
  CCommand* GetParentCommand() const;

  // Window timers: a timer fires every period until killed.
  void SetTimer(unsigned id, int milliseconds);
  void KillTimer(unsigned id);

private:
  CCommand& m_command;
  std::unique_ptr<TimerClock> m_clock;  // made on the first timer
};

class CCommand : public CObject {
  DECLARE_SERIAL(CCommand)

public:
  // Ids of the two timers the base gives a meaning.
  static constexpr unsigned kEndTimer = 0;
  static constexpr unsigned kTickTimer = 1;

  CCommand();
  ~CCommand() override;
  CCommand(const CCommand&) = delete;
  CCommand& operator=(const CCommand&) = delete;

  // The processor, right after creating the command: the processor's window
  // becomes the parent of the command's window.
  void AttachToProcessor(CCommandProcessor& processor);
  CCommandProcessor* GetProcessor() const;
  CCommandWindow& GetWindow() { return m_window; }

  // ---- The protocol a command overrides, by what the command takes. Every
  // hook has a base answer, so a command overrides only what it needs.

  // -- Starting and ending
  // False: the command is refused before it starts.
  [[nodiscard]] virtual bool PreStart() { return true; }
  // True: the command is done at once and never enters the stack.
  [[nodiscard]] virtual bool Start() { return false; }
  // Escape or a posted cancel: sets the cancelled flag.
  virtual void OnCancel();
  // The command ends normally: lets a running macro go on.
  virtual void OnFinish();
  // The pen-up command "PU" ran over this one; the base ends it normally (OnFinish).
  virtual void OnPenUp();
  // The top command is cancelled (Escape, a posted cancel) only when true.
  [[nodiscard]] virtual bool CanCancel() const { return true; }
  // A menu or command-bar id, asked before the command table; true when taken.
  virtual bool OnCmdMsg(quint32 /*commandId*/) { return false; }
  // Every timer but the end timer (StartTimer).
  virtual void OnCommandTimer(unsigned /*id*/) {}

  // -- Prompt bars: title, prompt of the step, option line
  virtual QString GetTitle() const { return {}; }
  virtual QString GetPrompt() const { return {}; }
  // The base shows the value-pick hint of the step, else nothing.
  virtual QString GetOptionLine() const;

  // -- "My command takes a point": say so, take it, follow the cursor.
  // The step expects a point (typed coordinates and Enter become points).
  [[nodiscard]] virtual bool IsPointStep() const { return false; }
  // A picked, snapped or typed point; on a value step the base starts a pick.
  virtual CCommandResult OnPointInput(const CFPoint& point);
  // The same point with its elevation (a snapped survey point, a typed
  // "x,y,z"); commands that keep elevations take it, the rest the plan point.
  virtual CCommandResult OnPointInputXY(const Point3D& point) { return OnPointInput(CFPoint(point.x, point.y)); }
  // The cursor moved (world point): redraw the rubber band or drag image.
  virtual void OnMouseMove(unsigned /*flags*/, const CFPoint& /*point*/) {}
  // Moves reach the command only while true (the base: past step 0).
  [[nodiscard]] virtual bool WantsCursorTracking() const { return m_step > 0; }
  // Takes the rubber band off the view (repaints and snaps call it).
  virtual void EraseRubberBand() {}
  // Appends the objects the command shows but has not handed over yet (drag image, snaps).
  virtual void GetPreviewObjects(CDrawObjectPtrArray& /*objects*/) {}
  // A bare distance typed at a point step: the command may place the point itself.
  virtual bool PointForDistance(double /*distance*/, CFPoint& /*point*/) { return false; }

  // -- "My command takes a value, typed text or an option letter"
  // Typed text, option letters and Escape; true when taken. The base takes
  // typed coordinates at a point step and a macro's text as a point.
  virtual bool OnTextInput(const QString& text);
  // Enter: ends the command, or with pending option letters passes a carriage return on.
  virtual bool OnEnterKey();
  // The step waits for a value: a typed word goes to OnTextInput, not the command table.
  [[nodiscard]] virtual bool IsWaitingForValue() const { return false; }
  // A single letter (or a digit where digits are options) is offered to the command first.
  [[nodiscard]] virtual bool IsOptionText(const QString& text) const;
  // A character before the command line takes it; true when taken.
  virtual bool OnChar(unsigned /*character*/) { return false; }
  // Space on an empty command line; true when taken.
  virtual bool OnSpace() { return false; }
  // The base claims End, Home and the arrow keys.
  virtual bool OnKeyDown(unsigned key);
  // Every key press on the view, with Shift and Ctrl, before the view's own
  // keys; true when taken (an editor on the drawing takes them all).
  virtual bool OnKeyPress(unsigned /*key*/, bool /*shift*/, bool /*ctrl*/) { return false; }
  // 0: the configured angle mode applies to typed angles.
  [[nodiscard]] virtual int GetAngleMode() const { return 0; }

  // -- "My command needs a selection"
  // True: the selection engine runs first and the command starts on its result.
  [[nodiscard]] virtual bool NeedsSelection() const { return false; }
  // The command works on the quick selection set (it is then never persistent).
  [[nodiscard]] virtual bool UsesQuickSelectSet() const { return false; }
  // The object kinds the command accepts (EntityType codes); none added: all.
  virtual void GetKindFilter(std::vector<int>& /*kinds*/) const {}
  // The command's own filter in selections and chain selection.
  [[nodiscard]] virtual bool AcceptsObject(const CDrawObject* /*object*/) const { return true; }
  // One object picked for the command.
  virtual CCommandResult OnObjectPicked(CDrawObject* /*object*/, const CFPoint& /*point*/) { return {}; }
  // Changes a working copy for ModifyObjects.
  virtual void ApplyToObject(CDrawObject* /*object*/) {}

  // -- Nesting: snaps and transparent commands over this one
  // A command that starts over another without ending it.
  [[nodiscard]] virtual bool IsTransparent() const { return false; }
  // Shift at the start makes the command persistent where this allows it.
  [[nodiscard]] virtual bool CanBePersistent() const { return !UsesQuickSelectSet(); }
  // Auto-snap may place the cursor for this command.
  [[nodiscard]] virtual bool AllowsSnap() const { return true; }
  // True: the command of that id may start over this one.
  [[nodiscard]] virtual bool AcceptsNestedCommand(quint32 /*commandId*/) const { return false; }
  // A command of that id starts over this one, which keeps its state.
  virtual void OnNestedStart(quint32 /*commandId*/) {}
  // The command above this one ended.
  virtual void OnResume(quint32 /*endedCommandId*/) {}
  // The point result of the command nested over this one.
  virtual void OnChildResult(const CCommandResult& /*result*/) {}
  // A snap moves the start point (index 0) or the end point (1) of the command.
  virtual void SetTrackingPoint(int /*index*/, const CFPoint& /*point*/) {}
  // The parallel snap's typed distance: the command may move the point to that
  // distance from its own start point.
  virtual void ApplySnapDistance(double /*distance*/, CFPoint& /*point*/) {}
  // How many points the command has taken, for the snaps that depend on it.
  [[nodiscard]] virtual int GetPointCount() const { return m_step; }
  // "OO" and "UU" over the command: true when the command took the undo itself.
  virtual bool OnUndoInCommand() { return false; }
  virtual bool OnRedoInCommand() { return false; }

  // -- Mouse buttons, wheel and cursor (the view's events)
  // True: button presses go to the command as points at once.
  [[nodiscard]] virtual bool WantsButtonDown() const { return false; }
  virtual void OnLButtonUp(unsigned /*flags*/, const CFPoint& /*point*/) {}
  virtual void OnRButtonUp(unsigned /*flags*/, const CFPoint& /*point*/) {}
  // True: the command took the right press.
  virtual bool OnRButtonDown(unsigned /*flags*/, POINT /*position*/) { return false; }
  // The right button as Enter where the step expects no point (kind 2).
  virtual bool OnRightClick(int kind);
  virtual bool OnDoubleClick(const CFPoint& /*point*/) { return false; }
  // A word clicked on the prompt bars' option line that no command took, and
  // the word under the mouse on prompt line `area` (1 to 3; empty off a word).
  virtual void OnFrameClick(const QString& /*word*/) {}
  virtual void OnFrameMouseMove(const QString& /*word*/, int /*area*/) {}
  // The option under a right click on the prompt bars in print preview (its
  // key code, 0 off an option).
  virtual void OnOptionRightClick(int /*keyCode*/) {}
  // The parallel snap "SL" offers the line it picked; true when the command
  // used it (the window mirror takes it as its axis).
  virtual bool OnParallelLine(const CDrawObject* /*line*/) { return false; }
  // Asked with zeros before a plain wheel turn zooms: true hands the turn to
  // OnWheelModifier instead.
  virtual bool OnMouseWheel(unsigned /*flags*/, int /*delta*/, POINT /*position*/) { return false; }
  // A wheel turn with Shift, Ctrl or Alt (or one the command wants); true
  // when taken, else the view steps the snap-offset nodes or pans. The base
  // inverts the command's free-cursor setting on Ctrl.
  virtual bool OnWheelModifier(const WheelInput& wheel);
  // True: the command has set the cursor.
  virtual bool OnSetCursor() { return false; }

  // -- Repaints of the view
  // The view is about to paint over the picture: the exclusive-or images go
  // first, so that none is left behind or erased twice; moves draw them again.
  virtual void OnViewWillRepaint();
  // The view painted: the base sets the repainted flag.
  virtual void OnViewPaint(CWorldDC& dc);
  // While true the view leaves the drawing's objects out of its paints.
  [[nodiscard]] virtual bool HidesDrawingObjects() const { return false; }

  // ---- Identity and state
  quint32 GetCommandId() const { return m_commandId; }
  void SetCommandId(quint32 id) { m_commandId = id; }
  // The code the title row names the command by: the one the user typed, or
  // for a follow-up the code of the command that posted it.
  [[nodiscard]] const QString& GetStartCode() const { return m_startCode; }
  void SetStartCode(const QString& code) { m_startCode = code; }
  int GetStep() const { return m_step; }
  // Moves to the next step (also the input step); answers the step left.
  int NextStep();
  // A new step ends the edit scope of the step before.
  void SetStep(int step);
  // The command this one was started over, or null.
  CCommand* GetParentCommand() const { return m_window.GetParentCommand(); }
  // The parent has the id and, for a step of 0 or more, is at that step. A
  // negative step beeps (outside expert mode) and answers true when the parent
  // has the id.
  bool IsParentCommand(quint32 id, int step) const;
  // The command was started over an instance of itself.
  bool IsRepeatOfParent() const { return IsParentCommand(m_commandId, -1); }
  // The drawing the command works on (the host's document); null headless.
  DrawingDocument* GetDocument() const;
  CUndoManager* GetUndoManager() const;
  // The pick lists beside the prompt, closed when the command goes (PickListDialogs.h).
  CommandListDialogs& ListDialogs();
  int ShowListDialog(int kind, int value = 0);
  // Tab while a side menu is open: the linetype list's symbolic-only mode, or
  // with an empty command line the colour list's palette mode, flips;
  // answers whether one did.
  bool OnTabInListDialog();
  // The hatch pattern file chooser, for "<Browse...>" or when forced: the
  // chosen file's base name becomes the name; 0 when cancelled.
  int BrowseHatchPattern(QString& name, bool forced);
  // For "<Browse...>": a font file chosen, loaded into the drawing and its
  // base name typed to the command (OnTextInput); 0 when cancelled or not loaded.
  int BrowseFont(QString& name);
  // BrowseFont without the typing: the chosen font's base name comes back in name.
  int BrowseFontFile(QString& name);
  // Colour, width, linetype and layer from the configuration.
  void LoadCurrentProperties();
  bool IsMacroStarted() const { return m_macroFed; }
  void SetMacroStarted(bool on) { m_macroFed = on; }
  bool IsCancelled() const { return m_cancelled; }
  bool IsEnded() const { return m_ended; }
  bool WasRepainted() const { return m_repainted; }
  COLORREF GetColor() const { return m_color; }
  int GetWidth() const { return m_width; }
  int GetLinetype() const { return m_linetype; }
  int GetLayer() const { return m_layer; }
  // Before Start: saves or resets the macro engine's entry state.
  void PrepareStart();
  // The first-click flag before it is set (the view asks on a press).
  bool TestAndSetClick();

  // ---- Ending: both are posted, so the asking handler returns first.
  void EndCommand();
  void PostCancelCommand();
  // Ends the command after its final input, once.
  void EndAfterInput(const QString& text, int continueFlag);
  // After OnFinish: lets a running macro go on.
  void OnEndResumeMacro();

  // ---- Messages to the main window
  void SendCommand(quint32 id);
  void PostCommand(quint32 id);

  // ---- Timers (one-shot, on the command's window)
  // False when the id already runs (nothing changes).
  bool StartTimer(unsigned id, int milliseconds);
  void StopTimer(unsigned id);
  void KillTimers();
  bool IsTimerRunning(unsigned id) const;
  // The tick timer (1) and the end timer (0).
  void SetCommandTimer(int milliseconds);
  void StartEndTimer(int milliseconds);
  // The window's timer handler: stops the timer, then the end timer ends the
  // command and any other goes to OnCommandTimer.
  void OnTimer(unsigned id);

  // ---- Value picks by letter (their texts come with the prompts)
  void SetAnglePickAllowed(bool on) { m_anglePickAllowed = m_pickLettersAllowed = on; }
  void SetDistancePickAllowed(bool on) { m_distancePickAllowed = m_pickLettersAllowed = on; }
  void SetDigitsAreOptions(bool on) { m_digitsAreOptions = on; }
  QString GetPendingOptionLetters() const { return m_optionLetters; }
  void SetPendingOptionLetters(const QString& letters) { m_optionLetters = letters; }
  // "=" always; "A", "V" and "D" where the step allows a value pick.
  bool IsValuePickLetter(const QString& text) const;
  // A distance or angle pick started for this step ended without a value:
  // the step waits with nothing pending.
  void ClearValuePickPending() { m_distancePickPending = m_anglePickPending = false; }

  // ---- Prompts and option lines (CommandPrompts.cpp)
  // Prompt bar kinds.
  static constexpr int kTitleBar = 1;
  static constexpr int kPromptBar = 2;
  static constexpr int kOptionBar = 3;
  // Writes the text into prompt bar 1, 2 or 3; an empty text shows the
  // command's own title, prompt or option line. Any other kind does nothing.
  void UpdatePromptBar(int kind, const QString& text);
  // The drawing view's prompt message line.
  void ShowPromptMessage(const QString& text);
  // Forced, or where the command allows it: the processor hides its caret.
  void ResetPromptCaret(bool force);
  void SetCaretResetAllowed(bool on) { m_caretResetAllowed = on; }
  // The command line's typed text; with reset the caret goes first, unshown.
  QString GetInputText() const;
  void SetInputText(const QString& text, bool reset);
  // The active item of an option line: "{_item_}".
  static QString HighlightOption(const QString& item);
  // (end of prompts)

  // ---- Typed text (CommandTextInput.cpp)
  // The text is one character, equal to c.
  static bool IsSingleCharText(const QString& text, QChar c);
  // The upper-cased letter occurs in the upper-cased set.
  static bool IsLetterInSet(QChar letter, const QString& set);
  // Opens every text handler: classifies Enter and Escape, clears the picks of
  // the last step and strips leading TAB, CR and ESC characters from the text.
  // 0 when the text is or becomes empty (an Enter, or the Escape flag is set).
  int BeginTextInput(QString& text);
  // Closes a text handler: the macro pauses on "~", "@" and "@@", else goes
  // on with continueFlag.
  void EndTextInput(const QString& text, int continueFlag);
  // A typed value was taken: the input step moves on unless a pick is pending.
  void AcceptInput(int continueFlag);
  void ResumeMacro();
  bool IsEnterTyped() const { return m_enterTyped; }
  bool IsEscapeTyped() const { return m_escapeTyped; }
  bool IsLikePickPending() const { return m_likePickPending; }
  // A like, distance or angle pick was started for the text just read: its
  // answer comes back as typed text for the same value.
  [[nodiscard]] bool IsValuePickPending() const {
    return m_likePickPending || m_distancePickPending || m_anglePickPending;
  }
  int GetInputStep() const { return m_inputStep; }
  // 0 for an empty text or "~"; else the upper-cased first character, which
  // joins the letters unless the text was an Enter.
  QChar GetOptionChar(QString& optionLetters, const QString& text);
  // Drops the last pending option letter (all of them after
  // SetResetOptionLetters); with reset the pending picks are cleared first.
  void BackOutOption(const QString& text, bool reset);
  void ClearOptionString();
  void SetResetOptionLetters(bool on) { m_resetOptionLetters = on; }
  // The first letter asks for a value pick the step allows ("A", "V", "D").
  bool IsPickLetterText(const QString& text);
  // A pick letter typed on the command line goes to OnTextInput at once, in
  // upper case as the value readers know it; 1 when it did.
  int OnPickLetterKey(QChar character);
  // Enter and Escape routines: each acts only on a set flag and answers whether it did.
  int CancelIfEscape(bool escape);
  int EndIfEnter(bool enter);
  int EscapeEndsOrBacksOut(bool escape);
  int EscapeCancelsOrBacksOut(bool escape);
  int EnterEndsOrBacksOut(bool enter);
  int EscapeOrEnterEnds(bool escape, bool enter);
  // Outside a macro the toggle is inverted; answers 1 when it changed.
  int ToggleFlag(bool& flag);
  int ToggleFlagValue(int& value);
  // 1 is on, any other value off; the result (0 or 1) is written back.
  int ToggleFlagInt(int& value);
  // 1 when the macro was not waiting; clears the wait.
  int TestAndClearMacroWait();
  bool IsMacroWaiting() const { return m_macroWaiting; }
  // (end of typed text)

  // ---- Value entry (CommandValueEntry.cpp)
  // Every reader answers 1 when it took a value and 0 when the step stays; a
  // refused text leaves the value as it was. An accepted number goes to $VAL.
  // Starts the like-pick command of kind 1 to 10; other kinds do nothing.
  void PickValueLike(int kind);
  // A typed text the step cannot take: a beep and "[message]" on the prompt
  // message line, which the step's prompt replaces once the user types again.
  void RefuseTypedInput(const QString& message);
  // The same for a number the step's range does not hold.
  void RefuseOutOfRange(const QString& text, int low, int high);
  void RefuseNotPositive(const QString& text);
  // "Layer: %d is out of range. (0 - limit - 1)" for a typed layer number
  // (also "-1" where it names no layer).
  void RefuseLayerOutOfRange(const QString& text);
  // The zero test; a refused zero sets $DERR to 1.
  bool CheckValueText(const QString& text, double value);
  int GetRealInput(QString text, double& value);
  int GetNonZeroInput(QString text, double& value);
  // Inches; "D" picks a distance, "=" an object's size.
  int GetDistanceInput(QString text, double& value);
  // The integer part (toward zero); likeKind 0 writes no $VAL for an empty text.
  int GetIntInput(QString text, int& value, int likeKind = 0);
  int GetColorInput(const QString& text, int& value) { return GetIntInput(text, value, 1); }
  int GetIntKind2Input(const QString& text, int& value) { return GetIntInput(text, value, 2); }
  int GetLinetypeInput(const QString& text, int& value) { return GetIntInput(text, value, 3); }
  int GetWidthInput(const QString& text, int& value) { return GetIntInput(text, value, 4); }
  // A layer name, a number, "C" (the current layer) or "12 Walls" (12); an
  // empty text keeps the layer and answers 1; "-1" gives -1. A name that is
  // no layer, or a number at or above the layer limit, is refused with its
  // message and keeps the layer.
  int GetLayerInput(QString text, int& layer);
  // Degrees; an empty text keeps the angle and answers 1.
  int GetAngleInput(QString text, double& degrees);
  // A bearing ("N45E", "45-1") or a turned angle as its direction, else an angle (BearingText.cpp).
  int GetBearingOrAngleInput(const QString& text, double& degrees);
  // Only texts ending in "-6" or "-7" (counterClockwise set for "-7"); the rest as above.
  int GetAngleWithTurnSuffix(const QString& text, double& degrees, bool& counterClockwise);
  // ddd.mmss and degree-minute-second texts; 0 leaves the decimal reading to
  // the caller (after the ddd.mmss warning for two or three digits).
  int ParseDmsAngle(QString text, double& degrees);
  static void EvaluateAngleExpression(QString& text);
  static double ConvertQuadrantAngle(const QString& quadrant, double degrees);
  int GetCharInput(QString text, QChar& value, bool upper);
  int GetCharOrLikeFont(QString text, QChar& value);
  // Texts: quotes, "!" (keep), "#" (keep a name), "%%65%%" character codes,
  // macro string variables and numeric macro expressions.
  int GetStringValue(QString text, QString& out, int likeKind, bool evaluate, bool& substituted);
  int GetStringInput(const QString& text, QString& out);
  int GetNameInput(const QString& text, QString& out);
  int ExpandTextInput(QString& text);
  // A folder or file name; macro "~" parameters are read by the macro engine.
  int GetPathInput(const QString& text, QString& out);
  // The first character, of the text's value when it starts with "$".
  QChar GetNameFirstChar(const QString& text);
  // Layer lists such as "1,3-5" (a comma or a dash is required).
  bool ParseLayerList(std::vector<uint32_t>& layers, const QString& text);
  // A list adds each number as text; any other text adds itself, trimmed.
  bool ParseLayerListToStrings(QStringList& layers, const QString& text);
  // Each number handed to OnTextInput as if typed.
  void FeedNumbersAsText(const std::vector<uint32_t>& numbers);
  // (end of value entry)

  // ---- Point entry and parsing (CommandPointEntry.cpp)
  // A typed or macro point text, delivered to the view's point input as if
  // picked; 1 when a point (or a nested command) was taken.
  int ParsePoint(const QString& text);
  // A running macro whose next token is "@@" hands the coming picks to the
  // user: the token is taken and the macro waits; false when it was not "@@".
  bool ConsumeMacroPause();
  // A macro's polar parameter waiting for its distance ("<a" or a grave
  // accent and a): the macro's next parameter decides. "@" is taken and the
  // user gives the distance (continue 0); "SO" stays and snaps it (continue
  // 1); digits or a "$" value are taken as the distance. False, continue
  // untouched, when the text is no such parameter or the next one is none of these.
  bool ParseMacroPointParam(const QString& text, int& continueFlag);
  // The keyboard point grammar: "!", polar, "@dx,dy", x,y,z, x,y and a direct
  // distance. A text whose numbers fail the zero test delivers nothing.
  int ParsePointText(const QString& text);
  bool CheckPointText(const QString& text, const CFPoint& point);
  // x = distance, y = degrees: 0 no polar text, 2 the base point, 1 read.
  int ParseDistanceAngle(QString& text, CFPoint& out);
  // The point at distance and the angle after the text's first character, from (0,0).
  bool ParsePolarText(double distance, const QString& text, CFPoint& out);
  static int SplitPolarText(const QString& text, QString& distance, QString& angle);
  bool ParseRelativeCoordinates(QString& text, CFPoint& out);
  // 1 with complete pairs; 0 for a final x without y (kept with y 0).
  int ParseCoordinateList(QString& text, std::vector<CFPoint>& points);
  // x,y,z; z goes to elevation.
  bool ParsePoint3D(QString& text, CFPoint& out, double& elevation);
  // The point as the typed point, recorded in the macro engine, posted to
  // the command processor's point input.
  void PostPointInput(double x, double y, bool record, double z = 0.0);
  // The ids a typed command name may run nested over a command.
  static bool IsNestableCommandId(quint32 commandId);
  // The cursor's world point, and the last point of the mouse information.
  CFPoint GetEntryCursorPoint() const;
  CFPoint GetEntryLastPoint() const;
  // The point by "ManualEntryMode": relative to the last point (0), to the
  // reference point (2), else absolute.
  CFPoint ConvertManualEntryPoint(const CFPoint& point) const;
  // The mouse information's cursor point, on the grid when snapping to it.
  void SetCursorPointTo(const CFPoint& point);
  // First call: point becomes the mirror of the rectangle's centre across the
  // line through point and other (the far side of a perpendicular offset);
  // second call: point gets its old value back.
  void TogglePerpendicularPoint(CFPoint& point, const CFPoint& other, const class CFRect& rectangle);
  // (end of point entry)

  // ---- Undo and edit records (CommandUndo.cpp)
  // A change of the current drawing tab in the command's edit scope: stage
  // new, erased and changed objects on it, then Commit with its kind
  // (app/DrawingTransaction.h). Without a drawing nothing changes.
  DrawingTransaction BeginChange(UndoStepKind kind);
  // Ends the edit scope; the next BeginChange opens a new one.
  void CloseEditScope();
  bool HasEditScope() const { return m_editScope != nullptr; }
  const struct UndoEditScope* GetEditScope() const { return m_editScope.get(); }
  int GetUndoKind() const { return m_undoKind; }
  // The working copy becomes a clone of the object (not erased; not
  // highlighted when asked).
  void CloneObject(const CDrawObject& object, bool unhighlight);
  // The working copies become clones of the objects; earlier copies are deleted.
  void CloneObjects(const CDrawObjectPtrArray& objects, bool unhighlight);
  CDrawObject* GetWorkingCopy() const { return m_workingCopy.get(); }
  // The working copy for handing it over; the command keeps none.
  std::unique_ptr<CDrawObject> TakeWorkingCopy();
  const std::vector<std::unique_ptr<CDrawObject>>& GetWorkingCopies() const { return m_workingCopies; }
  // The layer table of the current document; null without a drawing.
  class CLayerTable* GetLayerTable() const;
  // Marks the layer in use in the current drawing.
  void SetCurrentLayer(int layer);
  bool IsLayerHidden(int layer) const;
  // Displayed and not protected, and the current layer unless all layers may be edited.
  bool IsLayerEditable(int layer) const;
  static bool IsLiveObject(const CDrawObject* object);
  // (end of undo)

  // ---- Drawing, highlight and selection helpers (CommandDrawing.cpp)
  // The view the command draws on, from the host; null when there is none.
  CommandView* GetCommandView() const;
  // An exclusive-or line, remembered as the rubber line; the same line drawn
  // again removes it.
  void DrawRubberLine(const CFPoint& a, const CFPoint& b);
  void RememberRubberLine(const CFPoint& a, const CFPoint& b);
  // The remembered ends; true while a rubber line is drawn.
  bool GetRubberLine(CFPoint& a, CFPoint& b) const;
  // Exclusive-or shapes in the drag colour (also remembered as the rubber line).
  void DrawRubberSegment(const CFPoint& a, const CFPoint& b);
  void DrawRubberSegmentWide(const CFPoint& a, const CFPoint& b, bool wide);
  // The circle around a through b.
  void DrawRubberCircle(const CFPoint& a, const CFPoint& b);
  // The rectangle between two corners in the rubber-window colour.
  void DrawRubberRect(const CFPoint& a, const CFPoint& b);
  // The box from the corner with the sides of the two points' x and y
  // distances, turned by the angle (radians).
  void DrawRubberBox(const CFPoint& corner, const CFPoint& farCorner, double angle);
  void DrawRubberPolyline(const std::vector<CFPoint>& points);
  // The view hides its cursor marks before a rubber band is drawn anew.
  void RefreshRubberBand();
  void ReplayMouseMove();
  // The objects in exclusive-or under the transform; after two draws slower
  // than 250 ms the command drags boxes for the rest of its life.
  void XorDrawObjects(const CDrawObjectPtrArray& objects, const class CFTransform& transform);
  int GetSlowXorCount() const { return m_slowXorCount; }
  // The view repaints the world rectangle grown by one unit on every side.
  void InvalidateWorldRect(const class CFRect& rect);
  // High-detail drag follows "HDDrag" and "ShowDragImage".
  void RefreshDragMode();
  // A positive direction lowers "HDDragDensity", else raises it, within 1 to 10.
  void AdjustHDDragDensity(int direction);
  bool IsHDDrag() const { return m_hdDrag; }
  // "F" of the dragging commands: the origin's place across the extents, seen
  // along the drag from the origin to the offset point, mirrored about their
  // middle. False (origin unchanged) without a drag direction or extents.
  static bool FlipOriginPoint(CFPoint& origin, const CFPoint& offset, const class CFRect& extents);
  // The high-definition drag image of the objects, shifted from base to cursor.
  void DrawHDDragImage(class HDDragImage& image, const CDrawObjectPtrArray& objects, const CFPoint& base,
                       const CFPoint& cursor);
  void EraseHDDragImage(class HDDragImage& image);
  bool IsDragImageStale() const { return m_dragImageStale; }
  // Marks the drag image stale when the view's zoom differs from the one it was built at.
  void CheckZoomChanged();
  bool IsDragImageShown() const { return m_dragImageShown; }
  // With "ShowDragImage" on: the view's device points of the preview objects,
  // placed as they are with the point as the base.
  void BuildDragImage(const CFPoint& point);
  // Rebuilds the drag image with the point as its base when the zoom changed.
  void RefreshDragImage(const CFPoint& point);
  // MoveDragImage without a rubber line.
  void ShowDragImageAt(const CFPoint& point);
  // Erases the image (and the rubber line from the start to the previous end)
  // and draws it (and the line from the start to the point) shifted to the point.
  void MoveDragImage(const CFPoint& point, const CFPoint& rubberStart, const CFPoint& rubberEnd,
                     bool withRubberLine);
  // Erases the image if it is shown.
  void OnHideDragImage();
  const std::vector<POINT>& GetDragImagePixels() const { return m_dragImagePixels; }

  // Objects on the view.
  void DrawObject(CDrawObject* object);
  void DrawObjectHighlighted(CDrawObject* object);
  // With all set every object, else the live ones on displayed layers.
  void RedrawObjects(const CDrawObjectPtrArray& objects, bool all);
  // "Highlight" is on, the object is live and its layer is displayed.
  bool IsHighlightDrawable(CDrawObject* object) const;
  // Marks the object (drawn in "HighlightColor" while "Highlight" is on) and
  // makes it the macro engine's entity list.
  void HighlightObject(CDrawObject* object);
  void HighlightObjects(const CDrawObjectPtrArray& objects);
  void UnhighlightObject(CDrawObject* object);
  void UnhighlightObjects(const CDrawObjectPtrArray& objects);
  // Every highlighted object of the current layout.
  void UnhighlightAllObjects();
  void SetMacroEntityList(const CDrawObjectPtrArray& objects);
  void ClearMacroEntityLists();
  // Live objects of the current layout on the listed layers that are neither
  // locked nor protected.
  void CollectObjectsOnLayers(CDrawObjectPtrArray& objects, const std::vector<int>& layers);

  // ---- Selection (CommandSelection.cpp)
  // The current selection this command may take, in array order: the live
  // highlighted objects of the current layout on displayed layers that are
  // neither locked nor protected for it and that it accepts. They become the
  // previous selection. None: "No Objects are Selected - Command aborted",
  // unless an empty one is allowed while a macro runs; answers whether any.
  bool GetSelectedObjects(CDrawObjectPtrArray& objects, bool allowEmptyInMacro = false);
  // Any live object of the current layout is highlighted.
  [[nodiscard]] bool AnyObjectHighlighted() const;

  // Chain selection: from the object along touching ends, highlighting each
  // object the command accepts (or, while removing, unhighlighting).
  void StartChainSelect(CDrawObject* object);
  void ChainSelect(CDrawObject* object);
  bool ObjectsTouch(CDrawObject* object, CDrawObject* candidate);
  bool IsChainCandidate(CDrawObject* object, CDrawObject* candidate) const;
  void SetChainRemoving(bool removing) { m_chainRemoving = removing; }

  // Changes the objects through ApplyToObject inside one change level: the
  // objects are recorded and their changed copies handed over. 0 when empty.
  int ModifyObjects(const CDrawObjectPtrArray& objects);

  // Two equal points are refused with a warning (and the step goes back by
  // one when asked); answers 1 when refused.
  int RefuseEqualPoints(const CFPoint& a, const CFPoint& b, bool stepBack);
  // (end of drawing helpers)

  // The frame and view services the command reaches (its side menus too).
  [[nodiscard]] CommandHost& Host() const;

protected:
  // The macro engine's continue flag (1: it feeds its next token at once).
  void SetMacroContinue(int value) const;

  int m_undoKind = 0;
  int m_delayedTimerKind = 0;  // 0 end timer, 1 tick timer
  std::vector<unsigned> m_runningTimers;
  bool m_rubberLineDrawn = false;
  CFPoint m_rubberStart;
  CFPoint m_rubberEnd;
  QString m_optionLetters;
  bool m_macroFed = false;
  int m_step = 0;
  bool m_dragImageShown = false;
  quint32 m_commandId = 0;
  QString m_startCode;
  CFPoint m_typedPoint;
  COLORREF m_color = 0;
  int m_width = 0;
  int m_linetype = 0;
  int m_layer = 0;
  int m_inputStep = 0;
  bool m_pickLettersAllowed = false;
  bool m_digitsAreOptions = false;
  bool m_anglePickAllowed = false;
  bool m_distancePickAllowed = false;
  bool m_enterTyped = false;
  bool m_escapeTyped = false;
  bool m_distancePickPending = false;
  bool m_anglePickPending = false;
  bool m_likePickPending = false;
  int m_savedMacroState = 1;
  int m_cursorFree = 0;
  bool m_cursorFreeChanged = false;
  int m_savedCursorFree = 0;
  bool m_ended = false;
  bool m_caretResetAllowed = true;
  bool m_repainted = false;
  bool m_cancelled = false;
  bool m_firstClick = true;
  bool m_equalPointsRefused = false;

  // ---- State of typed text
  bool m_resetOptionLetters = false;  // the next back-out empties the letters
  bool m_waitingForUser = false;      // "@@": the user picks until the command ends
  bool m_tildePause = false;          // "~": the user answers this step
  bool m_cursorPointTaken = false;
  bool m_macroWaiting = false;
  unsigned m_postedPoints = 0;  // tells a refused point text from a delivered one
  bool m_xTyped = false;  // an x coordinate came without its y
  bool m_yTyped = false;
  bool m_perpendicularToggled = false;
  CFPoint m_perpendicularPoint;  // the point before the toggle
  // (end of typed text state)

  // ---- State of value entry
  // "~": the macro waits for the user at this step (true: taken).
  bool TakeMacroPause(const QString& text);
  // "=": the value is picked like an object's of that kind (true: taken).
  bool TakeLikePick(const QString& text, int likeKind);
  // "D": the distance is picked from two points (true: taken).
  bool TakeDistancePick(const QString& text);
  // (end of value entry state)

  // ---- State of point entry
  double m_typedX = 0.0;
  double m_typedY = 0.0;
  // (x typed, y typed, "@@" and "!" are typed text's state above)
  // (end of point entry state)

  // ---- State of undo
  std::unique_ptr<struct UndoEditScope> m_editScope;
  std::unique_ptr<CDrawObject> m_workingCopy;
  std::vector<std::unique_ptr<CDrawObject>> m_workingCopies;
  // (end of undo state)

  // ---- State of the drawing helpers
  bool m_hdDrag = false;
  int m_slowXorCount = 0;
  bool m_dragImageStale = true;
  POINT m_dragImagePosition{0, 0};       // device position the image was last drawn at
  std::vector<POINT> m_dragImagePixels;  // the image as device points, built by the view
  double m_dragImageZoom = 0.0;          // the view's zoom scale at the build
  bool m_chainRemoving = false;
  bool m_chainEscape = false;
  int m_chainDepth = 0;
  std::vector<CDrawObject*> m_chainCandidates;
  // (end of drawing helpers state)

private:
  std::unique_ptr<CommandListDialogs> m_listDialogs;
  QPointer<CCommandProcessor> m_processor;  // null again should the processor go first
  CCommandWindow m_window;
};
