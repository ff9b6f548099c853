// The snaps' object pick: the aperture from the settings and the view's
// scale, and the nearest object by the snap's rule.
#include "commands/snaps/SnapObjectPick.h"

#include "app/DrawingDocument.h"
#include "commands/ActiveSnapView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <algorithm>
#include <cmath>

// Scans the document's objects from the last to the first and keeps the closest one that the rule
// admits. The running best distance starts as the pick aperture, so one comparison serves both as
// range check and as contest. The output point is written only when an object is taken, so it
// keeps the caller's value when the result is null.
CDrawObject* FindSnapObjectNear(DrawingDocument* doc, const CFPoint& p, const SnapPickRule& rule,
                                CFPoint& nearest) {
  const CViewWorld* world = GetActiveViewWorld();
  if (doc == nullptr || world == nullptr || !(world->GetPixelsPerUnitX() > 0.0) || !std::isfinite(p.x) ||
      !std::isfinite(p.y))
    return nullptr;
  const Settings& c = *GetSettingValues();
  const double dpi = c.ScreenDPI > 0.0 ? c.ScreenDPI : 96.0;
  // Inches become pixels, then drawing units: 0.05 inches at 96 dpi is 4.8 pixels, or 0.48 units
  // at 10 pixels per unit.
  double best = std::max(c.Tolerance, rule.leastInches) * dpi / world->GetPixelsPerUnitX();
  CDrawObject* found = nullptr;
  const CDrawObjectArray& objects = doc->GetObjects();
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object == nullptr || object->IsErased() || (rule.isKind && !rule.isKind(object->GetTypeCode())))
      continue;
    CFPoint on;
    const double d = object->DistanceToPoint(p, on);
    // The comparison is negated as a whole so that a NaN distance fails it and the object is
    // passed over.
    if (!(rule.firstDrawnOnTie ? d <= best : d < best))
      continue;
    if (rule.finiteNearestOnly && !(std::isfinite(on.x) && std::isfinite(on.y)))
      continue;
    best = d;
    found = object;
    nearest = on;
  }
  return found;
}
