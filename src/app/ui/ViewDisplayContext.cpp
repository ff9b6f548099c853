// The current view's world device context for drawing code.
#include "app/ui/ViewDisplayContext.h"

#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "display/CWorldDC.h"

std::unique_ptr<CWorldDC> ViewDisplayContext::CreateViewWorldDC() {
  CVantroView* view = GetCurrentView();
  return view ? view->CreateWorldDC() : nullptr;
}
