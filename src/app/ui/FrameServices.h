// What the main frame asks of the drawing view, the document, the command
// processor and the macro processor. The frame answers with its own view,
// document and tabs (ViewFrameServices); tests put fakes in its place. The
// neutral answers below are what a part not yet joined gives: no command
// runs, no macro runs, the drawing is empty and unchanged.
#pragma once

#include <QString>

class DrawingTabsAccess;

class FrameServices {
public:
  virtual ~FrameServices() = default;

  // --- Command processor
  // Offers a command id to the running command and then to the command table;
  // true when one of them took it.
  virtual bool OfferToCommandProcessor(int /*id*/) { return false; }
  // The framework's own routing of a command the processor did not take (the
  // view, the document, the application); true when someone handled it.
  virtual bool RouteCommand(int /*id*/) { return false; }
  // No current command and an empty command stack.
  virtual bool IsCommandProcessorIdle() { return true; }
  // The id of the command on top of the stack, 0 when none.
  virtual int CurrentCommandId() { return 0; }

  // --- Macro processor
  virtual bool IsMacroActive() { return false; }
  // Runs the next step of the running macro; true when the macro asked the
  // program to end.
  virtual bool RunMacroStep() { return false; }
  // The program is closing.
  virtual void NotifyMacroProcessorClosing() {}

  // --- Drawing view
  virtual void SetPrompt(const QString& /*text*/) {}
  virtual void ClearPrompt() {}
  // The view takes the keyboard focus and re-sends the cursor position to its
  // mouse handling.
  virtual void FocusViewAndRefreshCursor() {}
  // Allows (or suppresses) the cursor marker of the active view.
  virtual void AllowCursorMarker(bool /*allow*/) {}
  virtual void RequestZoomAll() {}
  // One step of the view's automatic save: the copy of the next changed
  // drawing, the current one first; true when another changed drawing waits.
  virtual bool AutoSaveNextDrawing() { return false; }

  // --- Document
  virtual bool CurrentDrawingHasObjects() { return false; }
  // Some drawing open, current or not, changed since its last auto-save copy.
  virtual bool AnyDrawingChangedSinceAutoSave() { return false; }
  // The drawing tabs for the questions at close; null while no document exists.
  virtual DrawingTabsAccess* DrawingTabs() { return nullptr; }

  // --- Update notice (the update subsystem)
  // The version of the downloaded update information, empty when none.
  virtual QString ReadUpdateVersion() { return {}; }
  // The tray window that offers a newer version; called again it stays one.
  virtual void ShowUpdateTray() {}
  // The pop-up notice window with the text, for the given time.
  virtual void ShowUpdatePopup(const QString& /*text*/, int /*milliseconds*/) {}
};

// Neutral services that answer as above.
FrameServices& NeutralFrameServices();
