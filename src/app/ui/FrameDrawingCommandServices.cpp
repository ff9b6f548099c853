// The main frame's side of the drawing commands' services.
#include "app/ui/FrameDrawingCommandServices.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameServices.h"

void FrameDrawingCommandServices::ClearDrawings(CVantroDoc& document, bool all) {
  DrawingCommandServices::ClearDrawings(document, all);
  m_frame.RefreshDrawingTabBar();
  m_frame.Services().RequestZoomAll();
}

void FrameDrawingCommandServices::RefreshDrawingTabs() {
  m_frame.RefreshDrawingTabBar();
}
