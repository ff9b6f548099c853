// The main frame's side of the drawing commands' services.
#include "app/ui/FrameDrawingCommandServices.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameServices.h"

void FrameDrawingCommandServices::ClearDrawings(CVantroDoc& document, bool all) {
  // The snap preview holds objects of the drawing that goes: forgotten first.
  RestartSnapPreview();
  DrawingCommandServices::ClearDrawings(document, all);
  m_frame.RefreshDrawingTabBar();
  m_frame.Services().RequestZoomAll();
}

void FrameDrawingCommandServices::RestartSnapPreview() {
  m_frame.View().GetSnapTracker().ClearAll();
}

void FrameDrawingCommandServices::RefreshDrawingTabs() {
  m_frame.RefreshDrawingTabBar();
}

bool FrameDrawingCommandServices::SaveDrawing(CVantroDoc& /*document*/, int tabIndex) {
  DrawingTabsAccess& tabs = m_frame.TabsAccess();
  const int current = tabs.CurrentTab();
  const int index = tabIndex < 0 ? current : tabIndex;
  const bool saved = tabs.SaveDrawing(index);
  if (index != current)
    tabs.SelectTab(current);
  return saved;
}
