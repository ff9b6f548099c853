// Snap candidates of an entity answered from its vertices and parameter operations.
// The snap tracker and its mark list do not exist yet, so the base offers no tracker
// candidates and no measuring marks.
#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"

namespace {

constexpr int kLineCode = 2;
constexpr int kArcCode = 3;

}  // namespace

bool CDrawObject::AutoSnapPoint(CFPoint& p, double aperture, QString& kind) {
  kind.clear();
  const CConfiguration& config = *GetConfiguration();
  if (config.AutoSnapEndPoint != 0) {
    CFPoint end;
    int index = -1;
    NearestEndPointPoint(end, p, index);
    if (index >= 0 && PointDistance(end, p) < aperture) {
      p = end;
      kind = QStringLiteral("Point");
      return true;
    }
  }
  if (config.AutoSnapObject != 0) {
    CFPoint nearest;
    if (DistanceToPoint(p, nearest) < aperture) {
      p = nearest;
      kind = QStringLiteral("Object");
      return true;
    }
  }
  return false;
}

int CDrawObject::AddSnapCandidates(CSnapTracker& /*tracker*/) { return 0; }

int CDrawObject::AddEndPointTracking(CDrawObjectPtrArray& /*objects*/, const CFPoint& /*p*/,
                                     CSnapTracker& /*tracker*/) {
  return 0;
}

bool CDrawObject::ProjectPoint(const CFPoint& p, CFPoint& out) {
  double parameter = 0.0;
  return GetParameterAtPoint(parameter, p) && PointAtParameter(out, parameter);
}

int CDrawObject::AddPercentMarks(const CFPoint& /*p*/, CSnapMarkList& /*marks*/) { return 0; }

int CDrawObject::AddDistanceMarks(int /*option*/, const CFPoint& /*p*/, CSnapMarkList& /*marks*/,
                                  bool /*fromPoint*/) {
  return 0;
}

int CDrawObject::GetNearestEndOrMid(const CFPoint& p, CFPoint& out, int& which) {
  CFPoint start;
  CFPoint end;
  GetStartPoint(start);
  GetEndPoint(end);
  const double toStart = PointDistance(p, start);
  const double toEnd = PointDistance(p, end);
  CFPoint middle;
  bool hasMiddle = false;
  if (GetTypeCode() == kLineCode) {
    middle = MidPoint(start, end);
    hasMiddle = true;
  } else if (GetTypeCode() == kArcCode) {
    hasMiddle = PointAtParameter(middle, 0.5);
  }
  if (hasMiddle) {
    const double toMiddle = PointDistance(p, middle);
    if (toMiddle < toStart && toMiddle < toEnd) {
      out = middle;
      which = 2;
      return which;
    }
  }
  if (toEnd < toStart) {
    out = end;
    which = 3;
  } else {
    out = start;
    which = 1;
  }
  return which;
}
