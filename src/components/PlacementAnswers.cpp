// The snap, nearness and make-current answers of placements and references.
#include "components/PlacementAnswers.h"

#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "entities/SnapCandidates.h"

#include <array>
#include <cmath>

// Serves any object that has an insertion point: offers the nine tracking snaps of its box, tests
// whether vertex 0 beats the nearest distance so far, and passes its layer, angle and scale on to
// the document and the settings.
int OfferPlacementBoxSnaps(const CFRect& box, SnapTrackerServices& tracker) {
  std::array<CFPoint, 4> corners;
  box.GetCorners(corners);
  for (size_t i = 0; i < 4; ++i)
    tracker.OfferSnapPoint(corners[i], kSnapTracking);
  // The corners have to run round the box: i and (i + 1) % 4 are neighbours, 3 pairing with 0,
  // while 0 and 2 are opposite.
  for (size_t i = 0; i < 4; ++i)
    tracker.OfferSnapPoint(MidPoint(corners[i], corners[(i + 1) % 4]), kSnapTracking);
  tracker.OfferSnapPoint(MidPoint(corners[0], corners[2]), kSnapTracking);
  return 1;
}

bool IsInsertionNearerThan(const CDrawObject& object, const CFPoint& p, double& best) {
  if (object.IsErased())
    return false;
  const CFPoint q = object.Vertex(0);
  const double distance = std::hypot(q.x - p.x, q.y - p.y);
  // An equal distance passes, so of two objects tested with the same best the later one wins.
  if (distance > best)
    return false;
  best = distance;
  return true;
}

void MakePlacementCurrent(CDrawObject& object, double angle, const CFSize& scale) {
  if (DrawObjectDocument* document = object.GetDocument())
    document->SetCurrentLayerNumber(object.GetLayer());
  if (Settings* settings = GetSettingValues()) {
    settings->ComponentRotate = angle;
    settings->ComponentScaleX = scale.cx;
    settings->ComponentScaleY = scale.cy;
  }
}
