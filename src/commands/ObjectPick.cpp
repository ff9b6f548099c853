// Picking one object for the picking edit commands.
#include "commands/ObjectPick.h"

#include "app/DrawingDocument.h"
#include "commands/CCommand.h"
#include "commands/ActiveSnapView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest pick aperture, in inches on the screen.
constexpr double kLeastEditPickInches = 0.05;

// Reads the aperture from the settings at each pick, so a changed Tolerance counts from the next
// pick on.
double PickTolerance() {
  return PickToleranceFor(GetSettingValues()->Tolerance);
}

// The one scan behind both picks: from the top of the drawing down, the nearest
// within the tolerance; a tie goes to the object drawn first.
CDrawObject* PickNearestObject(const CCommand& command, const CFPoint& point, bool editableLayersOnly,
                               const std::vector<int>& types, bool (*accepts)(const CDrawObject&)) {
  DrawingDocument* document = command.GetDocument();
  if (!document || !std::isfinite(point.x) || !std::isfinite(point.y))
    return nullptr;
  // Starts as the tolerance and shrinks to the distance of each hit, so one comparison serves as
  // range limit and as nearest test.
  double best = PickTolerance();
  CDrawObject* found = nullptr;
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (!object || object->IsErased())
      continue;
    // The filters run before the distance is measured, so a refused object cannot hide an
    // acceptable one that lies farther away.
    if (editableLayersOnly && !command.IsLayerEditable(object->GetLayer()))
      continue;
    if (!types.empty() && std::find(types.begin(), types.end(), object->GetTypeCode()) == types.end())
      continue;
    if (accepts != nullptr && !accepts(*object))
      continue;
    CFPoint on;
    const double d = object->DistanceToPoint(point, on);
    // Equality lets a later hit replace an equally near one, and the index is falling, so the
    // lower index wins. A hit exactly at the tolerance counts too.
    if (d <= best) {
      best = d;
      found = object;
    }
  }
  return found;
}

}  // namespace

double PickToleranceFor(double apertureInches) {
  const CViewWorld* world = GetActiveViewWorld();
  // The negated comparison also catches a NaN scale, which a test for zero or less would let
  // through to the division.
  if (!world || !(world->GetPixelsPerUnitX() > 0.0))
    return 1.0;
  const Settings& settings = *GetSettingValues();
  const double dpi = settings.ScreenDPI > 0.0 ? settings.ScreenDPI : 96.0;
  // Inches times dots per inch give pixels, and pixels over pixels per unit give drawing units:
  // 0.1 inch at 96 dpi is 9.6 pixels, or 0.96 units at 10 pixels per unit.
  return std::max(apertureInches, kLeastEditPickInches) * dpi / world->GetPixelsPerUnitX();
}

CDrawObject* PickObjectAt(const CCommand& command, const CFPoint& point, const std::vector<int>& types,
                          bool (*accepts)(const CDrawObject&)) {
  return PickNearestObject(command, point, false, types, accepts);
}

CDrawObject* PickEditObjectAt(const CCommand& command, const CFPoint& point) {
  return PickNearestObject(command, point, true, {}, nullptr);
}
