// CCommandProcessor, the one command runner: it owns the command table and the
// stack of running commands, creates commands from table rows by typed code or
// by id, hands the drawing view's events to the command on top, and ends,
// cancels and nests commands. Its QObject is the parent of every command window.
#pragma once

#include "commands/CommandTable.h"
#include "commands/ViewInputTarget.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CCommand;
class CDrawObject;
class CommandHost;
class PromptBarSink;
class QMenu;
class TimerClock;

class CCommandProcessor : public QObject, public ViewInputTarget {
public:
  // Answers of the start routines.
  static constexpr int kStarted = 0;            // on the stack
  static constexpr int kNotStarted = 1;         // refused, or done at once
  static constexpr int kNotCreated = 2;         // no drawing view, or no command class
  static constexpr int kNoSuchCommand = 3;      // no row under the id
  static constexpr int kRefusedInAutoSave = 4;  // an automatic save is being written

  // Owns the table; without one the program's table is built.
  explicit CCommandProcessor(std::unique_ptr<CCommandAlias> table = nullptr);
  ~CCommandProcessor() override;
  CCommandProcessor(const CCommandProcessor&) = delete;
  CCommandProcessor& operator=(const CCommandProcessor&) = delete;

  CCommandAlias& GetCommandTable() { return *m_table; }
  // Not owned; null puts the neutral host back.
  void SetHost(CommandHost* host);
  CommandHost& GetHost() const { return *m_host; }
  // Where command windows take their timer clocks from (Qt's timers unless set).
  using TimerClockFactory = std::function<std::unique_ptr<TimerClock>()>;
  void SetTimerClockFactory(TimerClockFactory factory) { m_clockFactory = std::move(factory); }
  std::unique_ptr<TimerClock> CreateTimerClock() const;

  // ---- The stack
  bool IsIdle() const override { return m_stack.empty(); }
  // The command on top, or null.
  CCommand* GetCurrentCommand() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
  quint32 GetCurrentCommandId() const;
  int GetStackCount() const { return static_cast<int>(m_stack.size()); }
  // 0 is the bottom of the stack.
  CCommand* GetCommandAt(int index) const;
  bool IsTopTransparent() const;
  // Set while a perpendicular or tangent snap runs over a command.
  bool IsPerpTangentActive() const { return m_perpTangent; }
  void SetPerpTangentActive(bool on) { m_perpTangent = on; }
  // The pending offset pick a snap leaves for the next left press, which
  // shows offset nodes at the locked point. Alt held keeps the nodes that
  // show as sticky points; they are cleared either way. Flag 0 keeps the point.
  void SetPendingOffsetPick(int flag, const CFPoint& point);
  int GetPendingOffsetPick() const { return m_offsetPick; }
  CFPoint GetPendingOffsetPoint() const { return m_offsetPickPoint; }
  // The code of the running command; false when none runs or the id has no row.
  bool GetCurrentCommandCode(QString& code) const;
  // The code the title row shows for the running command: the one it was
  // started under, else its id's code.
  bool GetShownCommandCode(QString& code) const;

  // ---- Starting
  // A menu, command-bar or accelerator id: the running command is asked
  // first, then the table for ids in the command ranges; true when taken.
  bool OnCmdMsg(quint32 commandId);
  // The ranges of ids a menu, command bar or accelerator may start a command by.
  [[nodiscard]] static bool IsCommandRangeId(quint32 commandId) {
    return (commandId >= 30000 && commandId <= 34999) || (commandId >= 36000 && commandId <= 36011);
  }
  bool IsKnownCommandId(quint32 commandId) const { return m_table->HasCommandId(commandId); }
  int RunCommandId(quint32 commandId);
  int RunCommand(const CCmdCreateContext& context);
  // Starts a created command (its id set): nested over the running one when
  // that may be, else after cancelling it, else refused.
  int StartCommand(std::unique_ptr<CCommand> command);
  // Whether the command may start now; cancels the running command where the
  // rules say so, and tells it of a nested start.
  bool CanStartCommand(CCommand& command);

  // The object a command is started for: the next command started takes it
  // instead of a pick. Not owned; dropped when it leaves the drawing (erased,
  // replaced, taken back by an undo), when that command ends or is refused,
  // and when the host changes. Null drops it.
  void SetCurrentObject(CDrawObject* object);
  // The held object while it is live in the current layout, else null.
  CDrawObject* GetCurrentObject() const;
  // The changed copy that replaced the held object takes its place, for the
  // same command.
  void ReplaceCurrentObject(CDrawObject* object);
  // Where the held object was double-clicked (set after SetCurrentObject).
  void SetCurrentObjectPickPoint(const CFPoint& point) { m_heldPickPoint = point; }
  [[nodiscard]] std::optional<CFPoint> GetCurrentObjectPickPoint() const {
    return m_heldObject ? m_heldPickPoint : std::nullopt;
  }

  // Tables asked to drop the rows of erased labels: "/EDITTABLE" takes them
  // one at a time, oldest first. A table that leaves the drawing meanwhile
  // is passed over.
  void QueueTableRemoval(CDrawObject* table, const QString& tags);
  [[nodiscard]] bool HasTableRemoval() const { return !m_tableRemovals.empty(); }
  // The next live table and its tags; false when none is left.
  bool TakeTableRemoval(CDrawObject*& table, QString& tags);

  // The layer a layer row's menu hands the change, move and copy data-on-layer
  // commands: the next of them to start takes it as its first answer, once.
  void SetLayerArgument(int layer) { m_layerArgument = layer; }
  [[nodiscard]] std::optional<int> TakeLayerArgument() { return std::exchange(m_layerArgument, std::nullopt); }

  // ---- The object the popup menus are about
  // The object under the cursor when a popup was asked for, or none; held
  // as the current object is, so a pointer that left the drawing is never followed.
  void SetMenuObject(CDrawObject* object);
  // The menu object while it is live in the current layout, else null.
  [[nodiscard]] CDrawObject* GetMenuObject() const;
  // Fills target with the object menu of the object under the view's cursor
  // (each action's data its command id), which becomes the menu object and
  // is highlighted for the menu's commands; null without an object or items.
  QMenu* BuildObjectMenu(QMenu& target);

  // ---- Ending
  // Pops from the top down to and including the command (all when null),
  // stopping below a batch load; each command below a popped one resumes.
  void EndCommands(CCommand* command = nullptr);
  // Pops the top command as cancelled; the next one resumes.
  void CancelCommand();
  // No command runs, or the running one may be cancelled.
  bool AllowsEscape() const;
  // Queued requests, carried out after the current handler returns; a
  // command deleted meanwhile is not ended again.
  void PostEndCommand(CCommand& command);
  void PostCancelCommand();
  // A running command asks for the command of the id to start once the
  // current handler has returned; keys typed meanwhile wait for it. The
  // poster's code names a follow-up that has only an internal code of its own.
  void PostCommandFor(quint32 commandId, const QString& postedBy = {});
  // A typed point for the running command, delivered once the current
  // handler has returned; keys typed meanwhile wait for it, as a user typing
  // ahead means them for the step after the point.
  void PostPointInput(const Point3D& point);

  // ---- The follow-up (persistent) command, posted to the main window each
  // time the stack empties after an end, until Escape.
  void SetPersistentCommand(quint32 commandId);
  void SetFollowUpCommand(quint32 commandId) { m_followUpCommandId = commandId; }
  quint32 GetFollowUpCommandId() const { return m_followUpCommandId; }
  // The selection for the command of the id is made: its next run starts
  // the command itself instead of the selection engine.
  void SetSelectionMadeFor(quint32 commandId) { m_selectionMadeFor = commandId; }

  // The command Enter on an empty line would repeat; a command of that id
  // clears it when it is destroyed.
  quint32 GetRepeatCommandId() const { return m_repeatCommandId; }
  void SetRepeatCommandId(quint32 commandId) { m_repeatCommandId = commandId; }
  // A command with an id is being destroyed.
  void OnCommandDestroyed(quint32 commandId);

  // ---- Typed input
  QString GetInputText() const { return m_inputText; }
  void SetInputText(const QString& text) { m_inputText = text; }
  // One typed character: printable characters collect on the command line,
  // Backspace removes one, Enter hands the line over (a command code starts
  // its command, other text goes to the running command) and Escape goes to
  // the running command and cancels it when the command leaves it.
  void CharInput(char16_t character, int repeat = 1, unsigned flags = 0);
  // Posted command starts or points not handled yet, or keys held for them.
  [[nodiscard]] bool HasPendingInput() const {
    return !m_postedStarts.empty() || m_postedPoints != 0 || !m_typeAhead.empty();
  }
  void HandleKey(int key, int repeat = 0, int flags = 0);
  // A typed word that is no command, and no input the running command took:
  // a beep and the unknown-command message on the prompt line.
  void ReportUnknownCommand(const QString& word);
  // Hands the text to the running command; false when none runs or it refused.
  bool PassText(const QString& text);

  // ---- The prompt bars' texts
  // Bar 1: the titles of the running commands, bottom first, each followed by
  // two spaces; "***" empties the bar and a title beginning with "!" stands alone.
  QString GetTitleText() const;
  // Bar 2: the top command's prompt (which shows the typed input), or the idle line.
  QString GetPromptText() const;
  // Bar 3: the top command's option line (the view adds its own text).
  QString GetOptionText() const;
  // "Command> " and the typed input.
  [[nodiscard]] QString GetIdleLine() const;
  // The local text of one of the program's own prompt texts; the text itself
  // without language files.
  [[nodiscard]] QString LocalText(const QString& english) const;

  // The prompt caret; -1 when none is shown. The reset hides it when forced
  // or when it stands above 0.
  void ResetPromptCaret(bool force);
  int GetPromptCaret() const { return m_promptCaret; }
  // Moves the caret without showing anything.
  void SetPromptCaret(int position) { m_promptCaret = position; }

  // The main frame's prompt bars (not owned); null shows nothing.
  // A new sink shows none of the texts the last one was given.
  void SetPromptBarSink(PromptBarSink* sink) {
    m_promptBars = sink;
    for (QString& shown : m_shownBars)
      shown.clear();
  }
  [[nodiscard]] PromptBarSink* GetPromptBarSink() const { return m_promptBars; }
  // Writes the three bars from the running commands' texts, each only when it
  // changed; PostPromptRefresh does it once after the current handler.
  void RefreshPromptBars();
  void PostPromptRefresh();
  // Writes bar 1, 2 or 3; any other kind is ignored.
  void WritePromptBar(int kind, const QString& text);
  // A message on the view's prompt line, which the frame shows on bar 2: it
  // stays there once the processor is idle, until a command prompt or a
  // clearing replaces it.
  void ShowPromptMessage(const QString& text);
  // A message on why typed input was refused: it stays on bar 2 over the
  // step's prompt until the next key or pick.
  void ShowRefusalMessage(const QString& text);
  void ClearPromptMessage();

  // ---- ViewInputTarget: the view's events for the running command
  void PointInput(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void OnLButtonUp(unsigned flags, const Point3D& point) override;
  void OnRButtonUp(unsigned flags, const Point3D& point) override;
  bool OnRButtonDown(unsigned flags, POINT position) override;
  bool OnRightClick(int kind) override;
  int OnDoubleClick(const CFPoint& point) override;
  int OnSetCursor() override;
  bool WantsWheel() override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  bool IsTransparent() const override { return IsTopTransparent(); }
  bool WantsButtonDown() const override;
  bool WantsCursorTracking() const override;
  bool AllowsSnap() const override;
  bool TestAndSetClick() override;
  bool DrawsDragBoxes() const override;
  bool IsBoxDrag() const override { return m_boxDrag; }
  bool OfferUndo(bool redo) override;
  void OnViewWillRepaint() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool HidesDrawingObjects() const override;
  // Quick select was cancelled for a command that takes its selection.
  bool UsesQuickSelectSetNext() const { return m_useQuickSelectSet; }
  // Shift held at the start of a drag.
  void SetBoxDrag(bool on) { m_boxDrag = on; }

private:
  // Removes the top command (already told it ends), deletes it and lets the
  // one below resume.
  void PopAndResume();
  void OnEnter(const QString& text);
  void OnEscape();
  QString CodeOf(quint32 commandId) const;
  // The code a command started by id shows in the title row.
  [[nodiscard]] QString StartCodeForId(quint32 commandId) const;
  void ReleaseCurrentObject();
  void ReplayTypeAhead();

  class HeldObject;
  // The held object while it is live in the current layout of its drawing.
  [[nodiscard]] CDrawObject* LiveObject(const HeldObject* held) const;

  std::unique_ptr<CCommandAlias> m_table;
  CommandHost* m_host;
  PromptBarSink* m_promptBars = nullptr;
  bool m_promptRefreshPosted = false;
  QString m_shownBars[3];
  QString m_promptMessage;  // still on bar 2
  bool m_refusalShown = false;  // m_promptMessage holds bar 2 until the next key or pick
  TimerClockFactory m_clockFactory;
  std::vector<std::unique_ptr<CCommand>> m_stack;
  QString m_inputText;
  // Starts commands, typed points and command ends posted that have not been
  // carried out yet (starts oldest first), and the keys typed meanwhile
  // (character and repeat).
  QList<quint32> m_postedStarts;
  QList<QString> m_postedStartCodes;  // the posters' codes, beside m_postedStarts
  int m_postedPoints = 0;
  int m_postedEnds = 0;
  QList<QPair<char16_t, int>> m_typeAhead;
  quint32 m_followUpCommandId = 0;
  quint32 m_selectionMadeFor = 0;
  quint32 m_repeatCommandId = 0;
  int m_promptCaret = -1;
  bool m_boxDrag = false;
  bool m_useQuickSelectSet = false;
  bool m_perpTangent = false;
  int m_offsetPick = 0;
  CFPoint m_offsetPickPoint;
  std::unique_ptr<HeldObject> m_heldObject;
  std::unique_ptr<HeldObject> m_menuObject;
  const CCommand* m_heldFor = nullptr;  // the command started while it was held
  quint64 m_heldSerial = 0;  // counts SetCurrentObject: a command that set a new one hands it on
  std::optional<CFPoint> m_heldPickPoint;
  struct TableRemoval {
    std::unique_ptr<HeldObject> table;
    QString tags;
  };
  std::vector<TableRemoval> m_tableRemovals;
  std::optional<int> m_layerArgument;
};

// The program's processor, created (with the program's table) on first use;
// the shell deletes it at exit while the application object still exists.
CCommandProcessor& GetCommandProcessor();
void DeleteCommandProcessor();
