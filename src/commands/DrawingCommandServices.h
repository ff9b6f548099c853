// What the drawing remove, new and close commands ask of the view and of the
// save and new-drawing commands. The shell installs its implementation; until
// then the headless defaults below work on the document alone.
#pragma once

class CVantroDoc;

class DrawingCommandServices {
public:
  virtual ~DrawingCommandServices() = default;

  // The view's message 33293: all clear clears the current drawing tab to an
  // empty "Untitled" drawing; all set removes every drawing and tab and
  // leaves one empty "Untitled" drawing.
  virtual void ClearDrawings(CVantroDoc& document, bool all);
  // The save command on the drawing of the tab (-1: the current tab). False
  // when the save was cancelled or failed; the saver has told the user why.
  // Headless: a drawing with a path is written natively in place; an
  // untitled drawing has no name to go to, which counts as cancelled.
  virtual bool SaveDrawing(CVantroDoc& document, int tabIndex);
  // The new-drawing command: the current drawing becomes a new empty one.
  virtual void StartNewDrawing(CVantroDoc& document);
  // The main frame refreshes its drawing-tab bar after every tab was removed.
  virtual void RefreshDrawingTabs() {}
  // The program-wide lists of external-reference names are emptied.
  virtual void ClearXRefNames() {}
  // The auto-snap preview tracker starts again.
  virtual void RestartSnapPreview() {}
};

// The services in use: the ones installed last, else the headless defaults.
DrawingCommandServices& GetDrawingCommandServices();
// Installs services (nullptr goes back to the defaults) and returns the ones
// replaced. The caller keeps ownership and keeps them alive while installed.
DrawingCommandServices* InstallDrawingCommandServices(DrawingCommandServices* services);
