// Going to a named view or a survey point of the drawing.
#include "app/CVantroDoc.h"

#include "app/DrawParams.h"
#include "config/Settings.h"
#include "drawing/NamedViews.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "layers/CViewport.h"
#include "survey/PointNumbers.h"
#include "util/EntityTypeCodes.h"

void DrawingLoopHost::FlashTemporaryObject(std::unique_ptr<CDrawObject> /*object*/) {}

void CVantroDoc::GoToViewOrPoint(const QString& text) {
  DrawingLoopHost& view = GetDrawingLoopHost();
  NamedView named;
  if (GetNamedViewByName(GetNamedViews(true), text, named)) {
    const int edited = GetDrawingTabs().GetActiveViewport();
    const CDrawObjectArray& objects = GetCurrentObjectArray();
    CDrawObject* object = edited >= 0 && edited < objects.GetSize() ? objects[edited] : nullptr;
    if (GetSettingValues()->ViewportEditActive != 0 && object && object->GetTypeCode() == EntityType::kViewport) {
      // A viewport edited in place shows the view in its border.
      static_cast<CViewport*>(object)->ZoomToModelRect(named.rect);
      SetModifiedFlag(true);
      view.RedrawView();
    } else {
      view.ShowWorldWindow(named.rect, 0);
    }
    return;
  }
  if (!GetShowSurveyCommands())
    return;
  const QString number = text.toUpper();
  if (number.isEmpty())
    return;
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  CPointObject* point = GetSurveyPointIndex().Find(objects, number);
  if (!point) {
    view.ShowPromptText(QStringLiteral("Pt Num %1 not found").arg(number));
    return;
  }
  CFRect window;
  if (!view.GetShownWorldWindow(window))
    return;
  window.NormalizeRect();
  CFRect extents = GetExtents();
  extents.NormalizeRect();
  // Narrower than half the drawing: the zoom stays; else a twentieth of the drawing.
  const bool keepZoom = extents.Width() / 2.0 > window.Width();
  const CFRect& reference = keepZoom ? window : extents;
  const double factor = keepZoom ? 0.5 : 0.025;
  const CFPoint at = point->Vertex(0);
  const double halfWidth = reference.Width() * factor;
  const double halfHeight = reference.Height() * factor;
  view.ShowWorldWindow(CFRect(at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight), 0);
  // The window the view took (it keeps its own proportions).
  CFRect shown;
  if (!view.GetShownWorldWindow(shown))
    return;
  shown.NormalizeRect();
  const double radius = shown.Width() / 50.0;
  view.FlashTemporaryObject(std::make_unique<CCircle>(at, CFPoint(at.x + radius, at.y),
                                                 GetLayerTable().FirstDisplayedLayer(), COLORREF(0), 2, 0));
}
