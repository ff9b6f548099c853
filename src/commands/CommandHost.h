// What the command processor and the commands ask of the main frame, the
// drawing view and the macro engine. The shell installs its implementation on
// the processor; until then, and in tests, the neutral answers below hold: the
// drawing view is active, nothing is shown and nothing is posted. This is the
// commands' only door to the frame and the view: no command includes either.
#pragma once

#include <QString>

class CTranslationTable;
class DrawingDocument;
class CommandView;
class QMenu;
class QRect;
class QWidget;
class SideMenuTarget;
class TabOperations;

class CommandHost {
public:
  virtual ~CommandHost() = default;

  // --- Main window
  // WM_COMMAND with the id, handled before the call returns.
  virtual void SendCommand(int /*id*/) {}
  // WM_COMMAND with the id, handled after the current handler returns.
  virtual void PostCommand(int /*id*/) {}
  // WM_COMMAND with the id once the delay has passed (one such command at a time).
  virtual void PostCommandLater(int /*id*/, int /*milliseconds*/) {}
  // Checks and enables a popup's items (and its submenus'), found by their
  // command ids (QAction::data), as the frame does its own menus'.
  virtual void UpdatePopupItems(QMenu& /*popup*/) {}
  // Arms one of the main frame's numbered timers.
  virtual void StartFrameTimer(int /*id*/, int /*milliseconds*/) {}
  virtual void StopFrameTimer(int /*id*/) {}
  // The frame's tray icon that offers a newer version goes.
  virtual void RemoveUpdateTrayIcon() {}
  // The program's translation table, made on first use; null without one.
  virtual CTranslationTable* GetTranslationTable() { return nullptr; }
  // The frame's print mode: 0 normal, 1 print preview, 2 a blank screen.
  virtual void SetPrintMode(int /*mode*/) {}
  // The frame's drawing-tab bar painted now, with the paints waiting.
  virtual void RepaintTabBar() {}
  // The command-bar state of a command that ended.
  virtual void OnCommandEnded(int /*id*/) {}
  // An automatic save is being written; no command may start meanwhile.
  virtual bool IsAutoSaving() { return false; }
  // Shift is held down now.
  virtual bool IsShiftDown() { return false; }
  // Offers to save every modified drawing tab under its own name; false when
  // the user cancelled or a save failed.
  bool SaveModifiedTabs() { return SaveModifiedTabsTo(QString()); }
  // As SaveModifiedTabs; with a folder each drawing goes there under its own
  // file name and takes that name.
  virtual bool SaveModifiedTabsTo(const QString& /*folder*/) { return true; }
  // Runs the drawing save command ("DS") now; false when the save was
  // cancelled or failed and the drawing is still modified.
  virtual bool SaveCurrentDrawing() { return false; }
  // Closes the main window after the current handler returns; the close asks
  // about every modified drawing unless the single drawing was asked already.
  virtual void PostCloseMainWindow(bool /*drawingAsked*/) {}
  // After the current handler: runs "DS" and closes the main window only
  // when that save worked.
  virtual void PostSaveThenClose() {}
  // A macro ends the program: the main window closes after the macro's
  // current step (and asks about modified drawings then).
  virtual void EndProgramAfterMacroStep() {}
  // The frame's drawing tabs; null without a frame.
  virtual TabOperations* GetTabOperations() { return nullptr; }

  // --- Drawing view
  // The drawing view is the active view (not a print preview or another window).
  virtual bool IsDrawingViewActive() { return true; }
  virtual DrawingDocument* GetDocument() { return nullptr; }
  // The view commands draw on; null without one (the drawing helpers then do nothing).
  virtual CommandView* GetView() { return nullptr; }
  virtual void SetPrompt(const QString& /*text*/) {}
  // What the option line shows while no command runs: the state of the settings.
  virtual QString GetStatusInfo() { return {}; }
  // Clears the view's prompt message line.
  virtual void ClearPromptMessage() {}
  // Prompt bar 2 shows its text plainly (brackets are no option marks).
  virtual void SetPromptPlainText(bool /*plain*/) {}
  // While held, the side video menu puts no row notes into the status text:
  // a command's message is on the prompt line.
  virtual void HoldMenuTips(bool /*hold*/) {}
  // A left-button press at the cursor, posted to the view (a value pick
  // started from a point step takes it as its pick).
  virtual void PostLButtonDown() {}
  // The view's records of transformed entities of the last command.
  virtual void ClearTransformedEntities() {}
  // The move a command start causes is not tracked.
  virtual void SetSkipNextMove() {}
  // The mouse information goes back to its state between commands.
  virtual void ResetMouseInfo() {}
  // Sends the current mouse position to the view's mouse handling again.
  virtual void ReplayMouseMove() {}
  // The mouse pointer is over the drawing view now.
  virtual bool IsPointerOverView() { return false; }
  // The drawing view takes the keyboard focus and the key's character (a Qt
  // key and its text) as if typed into it: tool windows hand keys on this way.
  virtual void TypeIntoView(int /*key*/, const QString& /*text*/) {}
  // The view takes the focus and gets the key (press and release) posted, as
  // if typed there: a side menu hands on what is typed while it has the focus.
  virtual void ReplayKeyToView(int /*key*/, int /*modifiers*/, const QString& /*text*/) {}
  // The view's rectangle on the screen; empty without a view.
  virtual QRect GetViewScreenRect();
  // The window a side menu stays above (owning nothing); null without one.
  virtual QWidget* GetViewWindow() { return nullptr; }
  // The side menu the view hands its pointer, clicks and paging keys to; one
  // at a time, a later one replacing it. Unregistering another does nothing.
  virtual void RegisterSideMenu(SideMenuTarget* /*menu*/) {}
  virtual void UnregisterSideMenu(SideMenuTarget* /*menu*/) {}

  // --- Macro engine and run log
  // Stops every running macro: nothing more of it is typed.
  virtual void AbortAllMacros();
  // One line of the run log ("!LI Start").
  virtual void WriteLog(const QString& /*line*/) {}
};

// Neutral services that answer as above.
CommandHost& NeutralCommandHost();
