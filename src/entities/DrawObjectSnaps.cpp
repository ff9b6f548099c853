// Snap candidates and measuring marks of an entity. The snap tracker and its
// mark list do not exist yet, so the base offers no candidates and no marks.
#include "entities/CDrawObject.h"

bool CDrawObject::AutoSnapPoint(CFPoint& /*p*/, double /*aperture*/, QString& kind) {
  kind.clear();
  return false;
}

int CDrawObject::AddSnapCandidates(CSnapTracker& /*tracker*/) { return 0; }

int CDrawObject::AddEndPointTracking(CDrawObjectPtrArray& /*objects*/, const CFPoint& /*p*/,
                                     CSnapTracker& /*tracker*/) {
  return 0;
}

bool CDrawObject::ProjectPoint(const CFPoint& /*p*/, CFPoint& /*out*/) { return false; }

int CDrawObject::AddPercentMarks(const CFPoint& /*p*/, CSnapMarkList& /*marks*/) { return 0; }

int CDrawObject::AddDistanceMarks(int /*option*/, const CFPoint& /*p*/, CSnapMarkList& /*marks*/,
                                  bool /*fromPoint*/) {
  return 0;
}

int CDrawObject::GetNearestEndOrMid(const CFPoint& /*p*/, CFPoint& out, int& which) {
  out = CFPoint();
  which = 0;
  return 0;
}
