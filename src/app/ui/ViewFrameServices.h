// What the main frame asks of others, answered by the frame's own view,
// document and drawing tabs and by the macro processor of the run.
#pragma once

#include "app/ui/FrameServices.h"

class CMainFrame;

class ViewFrameServices : public FrameServices {
public:
  // The frame owns the services; its view, document and tab access live as
  // long as they do.
  explicit ViewFrameServices(CMainFrame& frame) : m_frame(frame) {}

  // The ids the frame itself answers when no command took them.
  bool RouteCommand(int id) override;

  // The command processor of the run: the running command, then the table.
  bool OfferToCommandProcessor(int id) override;
  bool IsCommandProcessorIdle() override;
  int CurrentCommandId() override;

  bool IsMacroActive() override;
  // The macro processor's request to end the program, taken once.
  bool RunMacroStep() override;

  void SetPrompt(const QString& text) override;
  void ClearPrompt() override;
  void FocusViewAndRefreshCursor() override;
  // The view's cursor marker, held back during the start-up.
  void AllowCursorMarker(bool allow) override;
  void RequestZoomAll() override;
  bool AutoSaveNextDrawing() override;

  bool CurrentDrawingHasObjects() override;
  bool AnyDrawingChangedSinceAutoSave() override;
  DrawingTabsAccess* DrawingTabs() override;

  // The update notice: the kept update information, the frame's tray icon
  // and the pop-up notice window.
  QString ReadUpdateVersion() override;
  void ShowUpdateTray() override;
  void ShowUpdatePopup(const QString& text, int milliseconds) override;

private:
  // The drawings named on the command line, the first in the empty first
  // tab, each other in a tab of its own; true when one was loaded.
  bool LoadStartupDrawings();
  // A recent-file pick: the drawing loads through ".LOADDR" 100 ms later; a
  // file that is gone is reported and leaves the list.
  bool OpenRecentFile(int index);
  // File > Save: a native drawing on disk is written under its own name
  // while no command runs; any other goes through "DS", which asks a name.
  void SaveCurrentDrawing();
  static constexpr int kRecentFileLoadDelayMs = 100;

  CMainFrame& m_frame;
};
