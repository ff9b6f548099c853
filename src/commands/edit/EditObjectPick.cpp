/*
 * Finds the one object a click means by measuring the distance from the click to each live object
 * on an editable layer. The reach is a screen distance turned into drawing units at the current
 * zoom, and it shrinks to the distance of the best object so far.
 */
#include "commands/edit/EditObjectPick.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/snaps/ActiveSnapView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest pick aperture, in inches on the screen.
constexpr double kLeastEditPickInchesForPick = 0.05;

double EditPickTolerance() {
  const CViewWorld* world = GetActiveViewWorld();
  if (!world || !(world->GetPixelsPerUnitX() > 0.0))
    return 1.0;
  const Settings& settings = *GetSettingValues();
  const double dpi = settings.ScreenDPI > 0.0 ? settings.ScreenDPI : 96.0;
  // With a Tolerance of 0.05 or less, 96 dpi and 10 pixels per unit, the reach is 0.05 * 96 / 10 =
  // 0.48 units.
  return std::max(settings.Tolerance, kLeastEditPickInchesForPick) * dpi / world->GetPixelsPerUnitX();
}

}  // namespace

CDrawObject* PickEditObjectAt(const CCommand& command, const CFPoint& point) {
  CVantroDoc* document = command.GetDocument();
  if (!document || !std::isfinite(point.x) || !std::isfinite(point.y))
    return nullptr;
  double best = EditPickTolerance();
  CDrawObject* found = nullptr;
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (!object || object->IsErased() || !command.IsLayerEditable(object->GetLayer()))
      continue;
    CFPoint on;
    const double d = object->DistanceToPoint(point, on);
    // Equal distances count too, so of equally near objects the one earliest in the array wins.
    if (d <= best) {
      best = d;
      found = object;
    }
  }
  return found;
}
