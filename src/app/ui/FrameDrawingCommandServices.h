// The drawing commands' services as the main frame answers them: a cleared
// drawing shows at once in the tab bar and in the view.
#pragma once

#include "commands/DrawingCommandServices.h"

class CMainFrame;

class FrameDrawingCommandServices : public DrawingCommandServices {
public:
  // The frame outlives the services.
  explicit FrameDrawingCommandServices(CMainFrame& frame) : m_frame(frame) {}

  // Clears as the headless defaults do, then refreshes the tab bar and zooms
  // the view to everything, so that nothing of the old drawing stays on screen.
  void ClearDrawings(CVantroDoc& document, bool all) override;
  void RefreshDrawingTabs() override;
  // The view's snap preview forgets the objects it holds.
  void RestartSnapPreview() override;
  // The frame's save of a tab, which asks for a name when the drawing has none.
  bool SaveDrawing(CVantroDoc& document, int tabIndex) override;

private:
  CMainFrame& m_frame;
};
