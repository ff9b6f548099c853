// The current view's world device context for drawing code, and the program's
// draw-object context that answers the active view's auto-snap tracker.
#include "app/ui/ViewDisplayContext.h"

#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectContext.h"
#include "survey/BearingLabelObjects.h"

// The default context's answers, the current view's document (objects kept
// in definitions have no document of their own and find their nested
// definitions through it), and the tracker of the view the snaps deliver to.
class ViewDisplayContext::ObjectContext : public DefaultDrawObjectContext {
public:
  DrawObjectDocument* GetCurrentDocument() override { return ::GetCurrentDocument(); }
  SnapTrackerServices* GetSnapPreviewTracker() override { return GetActiveSnapTracker(); }
  quint32 GetRunningCommandId() const override { return GetCommandProcessor().GetCurrentCommandId(); }
  double GetViewZoomScale() override {
    CVantroView* view = GetCurrentView();
    return view ? view->GetViewWorld().GetZoomScale() : 1.0;
  }
  // A line's own bearing label record draws its texts.
  void PlaceCurveLabels(const CFTransform& t, CDrawObjectArray& pieces, CDrawObject& object,
                        const BearingLabel& label) override {
    PlaceLineBearingLabel(t, object, label, pieces);
  }
};

ViewDisplayContext::ViewDisplayContext() : m_objectContext(std::make_unique<ObjectContext>()) {
  m_previousObjectContext = SetDrawObjectContext(m_objectContext.get());
}

ViewDisplayContext::~ViewDisplayContext() {
  if (&GetDrawObjectContext() == m_objectContext.get())
    SetDrawObjectContext(m_previousObjectContext);
}

std::unique_ptr<CWorldDC> ViewDisplayContext::CreateViewWorldDC() {
  CVantroView* view = GetCurrentView();
  return view ? view->CreateWorldDC() : nullptr;
}
