/*
 * Orders loose line work greedily into one chain by matching end points, turning objects round
 * where they join by their end.
 */
#include "survey/BearingLabelChain.h"

#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

void ChainFromPick(CDrawObjectArray& list, CDrawObject& picked, const CFPoint& pick, double tolerance) {
  const double toStart = PointDistance(pick, picked.StartPoint());
  const double toEnd = PointDistance(pick, picked.EndPoint());
  if (picked.GetTypeCode() == EntityType::kComplexCurve) {
    // A polyline is labelled piece by piece; the list stays as it is.
    if (toEnd < toStart)
      picked.Reverse();
    return;
  }
  if (toEnd > toStart)
    picked.Reverse();
  CFPoint end = picked.EndPoint();
  CDrawObjectArray chain;
  for (bool found = true; found && !list.IsEmpty();) {
    found = false;
    // The scan restarts at the front after each join, so the first object in list order within
    // tolerance wins, not the nearest. An object whose both ends meet is taken by its start and
    // not reversed.
    for (qsizetype i = 0; i < list.GetSize(); ++i) {
      CDrawObject& object = *list.GetAt(i);
      const bool startMeets = PointDistance(object.StartPoint(), end) <= tolerance;
      const bool endMeets = !startMeets && PointDistance(object.EndPoint(), end) <= tolerance;
      if (!startMeets && !endMeets)
        continue;
      std::unique_ptr<CDrawObject> next = list.Detach(i);
      if (endMeets)
        next->Reverse();
      end = next->EndPoint();
      chain.Add(std::move(next));
      found = true;
      // Detach changed the list and end has moved, so this pass cannot go on.
      break;
    }
  }
  list = std::move(chain);
}
