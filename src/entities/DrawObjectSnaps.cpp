// Snap candidates of an entity answered from its vertices and parameter operations.
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityTypeCodes.h"
#include "entities/EntityUnitText.h"
#include "entities/SnapCandidates.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr size_t kMostTrackingPoints = 25;
constexpr double kLastMarkFraction = 0.999;
constexpr double kMarkTolerance = 0.1;

// What the measuring marks walk along: the nearest segment of a bulge
// polyline, else a clone of the whole object.
std::unique_ptr<CDrawObject> MeasuringCopy(const CDrawObject& object, const CFPoint& p) {
  if (object.IsBulgePolyline() && object.HasSegments())
    return object.GetSegmentAt(p);
  return object.Clone();
}

}  // namespace

bool CDrawObject::AutoSnapPoint(CFPoint& p, double aperture, QString& kind) const {
  kind.clear();
  const Settings& config = *GetSettingValues();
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

int CDrawObject::AddSnapCandidates(SnapTrackerServices& tracker) const {
  if (GetSettingValues()->AutoSnapEndPoint != 0) {
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i) {
      CFPoint vertex = Vertex(i);
      tracker.OfferSnapPoint(vertex, kSnapEndPoint);
    }
  }
  return 1;
}

int CDrawObject::AddEndPointTracking(CDrawObjectPtrArray& objects, const CFPoint& p,
                                     SnapTrackerServices& tracker) const {
  std::vector<CFPoint> ends;
  ends.reserve(size_t(objects.GetSize()) * 2);
  CDrawObject* nearest = nullptr;
  double nearestDistance = 0.0;
  for (CDrawObject* object : objects) {
    CFPoint start;
    CFPoint end;
    object->GetStartPoint(start);
    object->GetEndPoint(end);
    ends.push_back(start);
    ends.push_back(end);
    CFPoint onObject;
    const double distance = object->DistanceToPoint(p, onObject);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = object;
      nearestDistance = distance;
    }
  }
  if (nearest != nullptr && nearestDistance < GetDrawObjectContext().GetPickTolerance()) {
    tracker.OfferSnapPoint(p, kSnapObject);
    return 1;
  }
  std::stable_sort(ends.begin(), ends.end(), [&p](const CFPoint& a, const CFPoint& b) {
    return PointDistance(a, p) < PointDistance(b, p);
  });
  const size_t offered = std::min<size_t>(ends.size(), kMostTrackingPoints);
  for (size_t i = 0; i < offered; ++i)
    tracker.OfferSnapPoint(ends[i], kSnapTracking);
  return 1;
}

bool CDrawObject::ProjectPoint(const CFPoint& p, CFPoint& out) const {
  double parameter = 0.0;
  return GetParameterAtPoint(parameter, p) && PointAtParameter(out, parameter);
}

int CDrawObject::AddPercentMarks(const CFPoint& p, CSnapMarkList& marks) const {
  if (!UsesLineType())
    return 0;
  try {
    std::unique_ptr<CDrawObject> copy = MeasuringCopy(*this, p);
    if (copy == nullptr)
      return 0;
    CFPoint start;
    CFPoint end;
    copy->GetStartPoint(start);
    copy->GetEndPoint(end);
    if (PointDistance(end, p) < PointDistance(start, p))
      copy->Reverse();
    const Settings& config = *GetSettingValues();
    const double step = config.SnapPercentage / 100.0;
    if (!(step > 0.0) || step == 0.5 || !(step < kLastMarkFraction))
      return 1;
    const double length = copy->GetLength();
    for (double t = step; t < kLastMarkFraction; t += step) {
      if (t == 0.5 && config.AutoSnapMidpoint != 0)
        continue;
      double parameter = 0.0;
      CFPoint at;
      if (!copy->ParameterAtDistance(parameter, t * length, kMarkTolerance) ||
          !copy->PointAtParameter(at, parameter))
        continue;
      marks.Add(at, kSnapPercent,
                QString::asprintf("Percent: %1.1lf%%| (%1.1lf%%)", t * 100.0, config.SnapPercentage));
    }
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int CDrawObject::AddDistanceMarks(int /*option*/, const CFPoint& p, CSnapMarkList& marks,
                                  bool fromPoint) const {
  if (!UsesLineType())
    return 0;
  try {
    std::unique_ptr<CDrawObject> copy = MeasuringCopy(*this, p);
    if (copy == nullptr)
      return 0;
    CFPoint startPoint = p;
    bool project = fromPoint;
    if (!fromPoint) {
      int which = 0;
      copy->GetNearestEndOrMid(p, startPoint, which);
      if (which == 2)
        project = true;
      else if (which == 3)
        copy->Reverse();
    }
    double startParameter = 0.0;
    if (project) {
      if (!copy->GetParameterAtPoint(startParameter, startPoint))
        return 0;
    } else {
      copy->GetStartPoint(startPoint);
    }
    marks.AddReplacing(startPoint, kSnapMidPoint, QStringLiteral("Dist Start Pt"));

    const double step = GetSettingValues()->SnapDistanceValue;
    if (!(step > 0.0))
      return 1;
    const double length = copy->GetLength();
    // A closed object is measured one way round only.
    const int directions[] = {1, -1};
    const bool closed = copy->IsClosed();
    // A closed curve answers parameters beyond one turn: its run stops after
    // one turn, so no mark is labelled with a distance it does not lie at.
    const double runLimit = closed ? length : length + step;
    for (const int direction : directions) {
      if (direction == 1 && closed)
        continue;
      for (double g = step; g < runLimit; g += step) {
        double parameter = 0.0;
        CFPoint at;
        if (!copy->ParameterAtDistanceFrom(parameter, startParameter, direction * g, kMarkTolerance) ||
            !copy->PointAtParameter(at, parameter))
          break;
        marks.Add(at, kSnapDistance, QStringLiteral("Distance: %1").arg(DistanceToText(g)));
      }
    }
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int CDrawObject::GetNearestEndOrMid(const CFPoint& p, CFPoint& out, int& which) const {
  CFPoint start;
  CFPoint end;
  GetStartPoint(start);
  GetEndPoint(end);
  const double toStart = PointDistance(p, start);
  const double toEnd = PointDistance(p, end);
  CFPoint middle;
  bool hasMiddle = false;
  if (GetTypeCode() == EntityType::kLine) {
    middle = MidPoint(start, end);
    hasMiddle = true;
  } else if (GetTypeCode() == EntityType::kArc) {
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
