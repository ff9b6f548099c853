/*
 * Answers plan questions about surface faces: their distinct corners, which lines touch them,
 * which objects hang together, and the elevations along a line. Touch tests compare extents first
 * and then segments by exact orientation signs. A profile starts in SampleProfile, which has
 * WalkProfileFaces read the faces, adds the crossings with other objects, and resamples the
 * records at whole steps. The connected surface is found through a vertex grid, and its result
 * lives in the objects' highlight flags, so those flags must be cleared before a search that
 * should start fresh.
 */
#include "objectgeometry/SurfaceTriangles.h"

#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/ContourCapable.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/ExactPredicates.h"
#include "geometry/LinesArcs.h"
#include "geometry/PlanPointIndex.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/ObjectIntersections.h"

#include <algorithm>
#include <cmath>

namespace {
namespace surface_triangles_detail {

constexpr double kApartXY = 0.0001;
constexpr double kOnOutline = 0.01;
constexpr double kNoElevation = 3.4028234663852886e38;

std::vector<CFPoint> Outline(const CDrawObject& object) {
  std::vector<CFPoint> points;
  for (int i = 0; i < object.GetVertexCount(); ++i)
    points.push_back(object.Vertex(i));
  return points;
}

// Compares coordinate ranges only, so it answers correctly just for a point already known to lie
// on the line through a and b.
bool OnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments meet (touching ends count), decided by exact signs.
bool SegmentsMeet(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  // The segments cross when each has its ends on different sides of the other: (0, 0)-(4, 0) and
  // (2, -1)-(2, 1) differ in both pairs. Overlapping segments on one line have four zero signs and
  // are decided by the range tests below.
  const int o1 = ExactOrientation(a, b, c), o2 = ExactOrientation(a, b, d);
  const int o3 = ExactOrientation(c, d, a), o4 = ExactOrientation(c, d, b);
  if (o1 != o2 && o3 != o4)
    return true;
  return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
         (o4 == 0 && OnSegment(c, d, b));
}

// Touching borders count as meeting, so contact along an edge is not lost before the exact test.
bool ExtentsMeet(const CDrawObject& a, const CDrawObject& b) {
  CFRect ra, rb;
  a.GetExtents(ra);
  b.GetExtents(rb);
  return ra.left <= rb.right && rb.left <= ra.right && ra.bottom <= rb.top && rb.bottom <= ra.top;
}

// An object with fewer than two vertices has no segment and gives false.
bool AnySegmentTouches(const CDrawObject& object, const CDrawObject& triangle) {
  for (int i = 0; i + 1 < object.GetVertexCount(); ++i) {
    if (SegmentTouchesTriangle(triangle, object.Vertex(i), object.Vertex(i + 1)))
      return true;
  }
  return false;
}

// The first k of [lo, hi) where the predicate holds, hi when none; the predicate
// must turn from false to true once along k.
template <class Pred>
long FirstIndex(long lo, long hi, Pred holds) {
  while (lo < hi) {
    const long mid = lo + (hi - lo) / 2;
    if (holds(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// The samples k of [lo, hi) whose coordinate c(k) lies strictly between low and high;
// c(k) is monotone in k (rising when rising), being a rounded monotone sum.
template <class Coordinate>
std::pair<long, long> SamplesBetween(long lo, long hi, bool rising, double low, double high, Coordinate c) {
  // For coordinates 0, 1, 2, 3, 4 with low 1 and high 3 this gives [2, 3), sample 2 alone, as the
  // bounds are strict. A constant coordinate counts as rising and gives all samples or none. The
  // second search starts at from, so the range is never reversed.
  if (rising) {
    const long from = FirstIndex(lo, hi, [&](long k) { return c(k) > low; });
    return {from, FirstIndex(from, hi, [&](long k) { return c(k) >= high; })};
  }
  const long from = FirstIndex(lo, hi, [&](long k) { return c(k) < high; });
  return {from, FirstIndex(from, hi, [&](long k) { return c(k) <= low; })};
}

}  // namespace surface_triangles_detail
}  // namespace

void AddUniquePointXY(std::vector<Point3D>& points, const Point3D& p) {
  using surface_triangles_detail::kApartXY;
  // Elevation is ignored: of two points at the same place in plan the first one stays.
  for (const Point3D& q : points) {
    if (std::fabs(q.x - p.x) < kApartXY && std::fabs(q.y - p.y) < kApartXY)
      return;
  }
  points.push_back(p);
}

CFRect CollectSurfacePoints(CFRect& rect, std::vector<Point3D>& points, const CDrawObjectPtrArray& objects) {
  using surface_triangles_detail::kApartXY;
  points.clear();
  rect = CFRect();
  // The same rule as AddUniquePointXY, found through plan cells.
  PlanPointIndex index(kApartXY);
  std::vector<int> near;
  for (CDrawObject* object : objects.Objects()) {
    if (object == nullptr)
      continue;
    const SurfaceFaceView face = object->AsSurfaceFace();
    if (!face)
      continue;
    for (int i = 0; i < face.CornerCount(); ++i) {
      const Point3D p = face.Corner(i);
      // The index is asked for twice the tolerance so that it only proposes candidates; the test
      // below decides by the exact rule.
      index.FindAll(points, p, 2.0 * kApartXY, near);
      const bool taken = std::any_of(near.begin(), near.end(), [&](int k) {
        return std::fabs(points[size_t(k)].x - p.x) < kApartXY && std::fabs(points[size_t(k)].y - p.y) < kApartXY;
      });
      if (!taken) {
        // Takes the size before push_back, which is the position the point is about to get.
        index.Add(p, int(points.size()));
        points.push_back(p);
      }
      // Skipped duplicates widen the rectangle too, so it covers all corners read.
      rect.AddPoint({p.x, p.y});
    }
  }
  return rect;
}

bool SegmentTouchesTriangle(const CDrawObject& triangle, const CFPoint& a, const CFPoint& b) {
  if (!IsSurfaceFace(triangle))
    return false;
  const std::vector<CFPoint> polygon = surface_triangles_detail::Outline(triangle);
  // A segment wholly inside the face crosses no edge, so its ends are tested first.
  if (PointInPolygon(polygon, a) || PointInPolygon(polygon, b))
    return true;
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    if (surface_triangles_detail::SegmentsMeet(a, b, polygon[i], polygon[i + 1]))
      return true;
  }
  return false;
}

bool BreaklineCrossesTriangle(const CDrawObject& object, const CDrawObject& triangle) {
  // The extents test comes first because it rejects distant pairs without running through their
  // segments.
  return surface_triangles_detail::ExtentsMeet(object, triangle) && object.IsBreakline() &&
         surface_triangles_detail::AnySegmentTouches(object, triangle);
}

bool ContourCrossesTriangle(CDrawObject& object, const CDrawObject& triangle) {
  // Objects without a contour interface, or whose interface says that they are no contour, never
  // count.
  const IContourObject* contour = object.AsContour();
  if (contour == nullptr || !contour->IsContour())
    return false;
  return surface_triangles_detail::ExtentsMeet(object, triangle) &&
         surface_triangles_detail::AnySegmentTouches(object, triangle);
}

bool ContourCrossesAnyTriangle(CDrawObject& object, const CDrawObjectPtrArray& triangles) {
  for (CDrawObject* triangle : triangles.Objects()) {
    if (triangle != nullptr && ContourCrossesTriangle(object, *triangle))
      return true;
  }
  return false;
}

bool AllVerticesInsideCurve(const CDrawObject* object, const CDrawObject* curve) {
  if (object == nullptr || curve == nullptr)
    return false;
  const std::vector<CFPoint> polygon = surface_triangles_detail::Outline(*curve);
  for (int i = 0; i < object->GetVertexCount(); ++i) {
    // Vertices up to 0.01 off the outline still count as inside. An object without vertices
    // passes, as no vertex fails.
    if (!PointInOrOnPolygon(polygon, object->Vertex(i), surface_triangles_detail::kOnOutline))
      return false;
  }
  return true;
}

void ConvexHullOfPoints(const std::vector<Point3D>& points, std::vector<Point3D>& result) {
  // Fewer than three points leave result as it is; otherwise the hull is appended to what result
  // already holds.
  if (points.size() < 3)
    return;
  std::vector<Point3D> sorted = points;
  std::sort(sorted.begin(), sorted.end(),
            [](const Point3D& a, const Point3D& b) { return ComparePointsXThenY(&a, &b) < 0; });
  std::vector<Point3D> hull(sorted.size() + 1);
  const int count = ConvexHull(sorted, hull);
  result.insert(result.end(), hull.begin(), hull.begin() + count);
}

// Floods from the start object over shared vertices and highlights what it reaches. Objects that
// are highlighted beforehand count as visited and block the way. result is simply a copy of the
// list, set even when start is null.
void MarkConnectedObjects(CDrawObjectPtrArray& result, CDrawObject* start, const CDrawObjectPtrArray& objects) {
  using surface_triangles_detail::kApartXY;
  result = objects;
  if (start == nullptr)
    return;
  // Highlighted before the marks are collected, so a start that is itself in the list is not
  // visited a second time.
  start->SetHighlighted(true);
  // The list's vertices in list order, and once more sorted into the cells of a dense
  // grid of about one vertex a cell; objects by their place in the list, so that the
  // search over a surface's millions of vertices touches the objects only to mark them.
  std::vector<CDrawObject*> listed;
  std::vector<char> marked;
  // The vertices of object o are plan[firstVertex[o]] up to, but not including, plan[firstVertex[o
  // + 1]]. Two faces of 4 vertices each give 0, 4, 8.
  std::vector<int> firstVertex{0};
  std::vector<CFPoint> plan;
  CFRect box;
  for (CDrawObject* object : objects.Objects()) {
    if (object == nullptr)
      continue;
    listed.push_back(object);
    marked.push_back(object->IsHighlighted() ? 1 : 0);
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      plan.push_back(object->Vertex(i));
      // A vertex that is not finite stays in plan to keep the offsets right, but must not stretch
      // the box.
      if (std::isfinite(plan.back().x) && std::isfinite(plan.back().y))
        box.AddPoint(plan.back());
    }
    firstVertex.push_back(int(plan.size()));
  }
  const double n = double(std::max<size_t>(plan.size(), 1));
  const double width = box.right - box.left, height = box.top - box.bottom;
  // A range of 100 by 50 with 5000 vertices gives a cell of 1, hence 101 columns and 51 rows. The
  // lower limit of four tolerances equals the width of the square searched in reach, which
  // therefore spans about two cells each way at most.
  const double cell = std::max({4.0 * kApartXY, std::sqrt(width * height / n), std::max(width, height) / n});
  // At most about 3 n cells; a garbage range falls into one.
  const long columns = width / cell < n ? long(width / cell) + 1 : 1;
  const long rows = height / cell < n ? long(height / cell) + 1 : 1;
  // Values outside the grid are clamped to the border cells, so points just beyond the box can be
  // looked up too.
  const auto cellOf = [cell](double v, double from, long count) {
    const double c = std::floor((v - from) / cell);
    return c >= 0.0 ? (c < double(count - 1) ? long(c) : count - 1) : 0L;
  };
  const auto cellIndex = [&](const CFPoint& p) {
    return size_t(cellOf(p.y, box.bottom, rows) * columns + cellOf(p.x, box.left, columns));
  };
  const auto finite = [](const CFPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  // A counting sort: counts go one place higher, and the running sum turns them into starts. Cells
  // with 2, 0 and 3 vertices give 0, 2, 2, 5, so cell 2 holds the entries 2 to 4 and the last
  // value is the total.
  std::vector<int> firstInCell(size_t(columns * rows + 1), 0);
  for (const CFPoint& p : plan)
    if (finite(p))
      ++firstInCell[cellIndex(p) + 1];
  for (size_t c = 1; c < firstInCell.size(); ++c)
    firstInCell[c] += firstInCell[c - 1];
  struct Corner {
    CFPoint at;
    int owner;
  };
  std::vector<Corner> sorted(size_t(firstInCell.back()));
  {
    // Next free place in each cell. It is a copy because firstInCell is still needed for the
    // lookups.
    std::vector<int> filled(firstInCell.begin(), firstInCell.end() - 1);
    for (size_t o = 0; o < listed.size(); ++o)
      for (int k = firstVertex[o]; k < firstVertex[o + 1]; ++k)
        if (finite(plan[size_t(k)]))
          sorted[size_t(filled[cellIndex(plan[size_t(k)])]++)] = {plan[size_t(k)], int(o)};
  }
  std::vector<int> stack;
  // Marks and stacks the owners of the vertices that lie within the tolerance of v.
  const auto reach = [&](const CFPoint& v) {
    if (!finite(v))
      return;
    // Cells of the tolerance square and a margin as wide again.
    const long x0 = cellOf(v.x - 2.0 * kApartXY, box.left, columns);
    const long x1 = cellOf(v.x + 2.0 * kApartXY, box.left, columns);
    const long y0 = cellOf(v.y - 2.0 * kApartXY, box.bottom, rows);
    const long y1 = cellOf(v.y + 2.0 * kApartXY, box.bottom, rows);
    for (long cy = y0; cy <= y1; ++cy) {
      for (long cx = x0; cx <= x1; ++cx) {
        const size_t c = size_t(cy * columns + cx);
        for (int at = firstInCell[c]; at < firstInCell[c + 1]; ++at) {
          const Corner& q = sorted[size_t(at)];
          // An object is marked when it is stacked, so it is stacked at most once and the flood
          // ends.
          if (marked[size_t(q.owner)] != 0)
            continue;
          // Most neighbours are the same corner of the next face.
          const double dx = v.x - q.at.x, dy = v.y - q.at.y;
          if ((dx == 0.0 && dy == 0.0) ||
              (std::fabs(dx) < kApartXY && std::fabs(dy) < kApartXY && std::hypot(dx, dy) < kApartXY)) {
            marked[size_t(q.owner)] = 1;
            listed[size_t(q.owner)]->SetHighlighted(true);
            stack.push_back(q.owner);
          }
        }
      }
    }
  };
  // Reads the start's vertices from the object, so the start need not be in the list.
  for (int i = 0; i < start->GetVertexCount(); ++i)
    reach(start->Vertex(i));
  while (!stack.empty()) {
    const size_t o = size_t(stack.back());
    stack.pop_back();
    for (int k = firstVertex[o]; k < firstVertex[o + 1]; ++k)
      reach(plan[size_t(k)]);
  }
}

// Finds the samples inside a face's extents by binary search instead of testing all samples
// against all faces, then asks the candidates for the elevation sample by sample. Gives at most
// one record per sample, in order of distance.
void WalkProfileFaces(std::vector<ProfileRecord>& records, CDrawObject*& first,
                      const std::vector<CDrawObject*>& faces, const CFPoint& start, const CFPoint& end, double step) {
  using surface_triangles_detail::SamplesBetween;
  records.clear();
  first = nullptr;
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  // Written as negated comparisons so that a step or length that is not a number is rejected too.
  if (faces.empty() || !(step > 0.0) || !(length > 0.0) || !std::isfinite(length))
    return;
  const CFPoint u((end.x - start.x) / length, (end.y - start.y) / length);
  // Samples by index, so no drift accumulates along a long line.
  const auto distance = [step](long k) { return double(k) * step; };
  const auto sampleX = [&](long k) { return start.x + u.x * distance(k); };
  const auto sampleY = [&](long k) { return start.y + u.y * distance(k); };
  // count: the first k beyond the length (and 0.0001); the distances rise with k.
  const double limit = length + 0.0001;
  // The division can be off by rounding, so the two loops below settle the count. Length 10 and
  // step 2.5 start at 4; distance(4) = 10 is within 10.0001, so the count becomes 5, for samples 0
  // to 4. It is at least 1, as distance 0 lies within the limit.
  long count = long(std::min(limit / step, 1e15));
  while (count > 0 && distance(count - 1) > limit)
    --count;
  while (!(distance(count) > limit))
    ++count;
  const double lowX = std::min(sampleX(0), sampleX(count - 1)), highX = std::max(sampleX(0), sampleX(count - 1));
  const double lowY = std::min(sampleY(0), sampleY(count - 1)), highY = std::max(sampleY(0), sampleY(count - 1));
  // (sample, face) for every sample that a face's grown extents hold strictly.
  std::vector<std::pair<long, int>> held;
  for (size_t t = 0; t < faces.size(); ++t) {
    CFRect r;
    faces[t]->GetExtents(r);
    // Growing the extents keeps samples on a face's border, which the strict comparisons would
    // otherwise drop. It also gives width to the range of a face that has some extent.
    r.InflateByFraction(0.05);
    if (!(r.right > lowX && r.left < highX && r.top > lowY && r.bottom < highY))
      continue;
    const auto [fromX, toX] = SamplesBetween(0, count, !(u.x < 0.0), r.left, r.right, sampleX);
    if (fromX == toX)
      continue;
    // Searches only the samples that the x range left over, so the result satisfies both ranges.
    const auto [from, to] = SamplesBetween(fromX, toX, !(u.y < 0.0), r.bottom, r.top, sampleY);
    for (long k = from; k < to; ++k)
      held.emplace_back(k, int(t));
  }
  // Orders by sample and then by the face's place in the list, so where faces overlap the earlier
  // one gets the first try.
  std::sort(held.begin(), held.end());
  for (size_t i = 0; i < held.size();) {
    const long k = held[i].first;
    const CFPoint q(sampleX(k), sampleY(k));
    for (; i < held.size() && held[i].first == k; ++i) {
      Point3D on;
      if (ElevationOnFace(*faces[size_t(held[i].second)], q, on)) {
        records.push_back({distance(k), on.z});
        // first is the face of the first record along the line, not the first in the list.
        if (first == nullptr)
          first = faces[size_t(held[i].second)];
        break;
      }
    }
    // Passes over the remaining faces of a sample that already has its elevation.
    while (i < held.size() && held[i].first == k)
      ++i;
  }
}

void SampleProfile(std::vector<ProfileRecord>& profile, double& lowSurface, double& highSurface, double& lowProfile,
                   double& highProfile, const CDrawObjectPtrArray& objects, const CFPoint& start, const CFPoint& end,
                   double step) {
  using surface_triangles_detail::kNoElevation;
  profile.clear();
  // The bounds start reversed, so a profile without records returns low above high.
  lowProfile = kNoElevation;
  highProfile = -kNoElevation;
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  // An end at infinity would sample for ever.
  if (objects.IsEmpty() || !(step > 0.0) || !(length > 0.0) || !std::isfinite(length))
    return;
  const auto record = [&](double d, double z) {
    profile.push_back({d, z});
    lowProfile = std::min(lowProfile, z);
    highProfile = std::max(highProfile, z);
  };
  std::vector<CDrawObject*> triangles, others;
  for (CDrawObject* object : objects.Objects()) {
    // Faces are sampled by the walk, while other objects contribute just the points where the line
    // meets them.
    if (object != nullptr)
      (IsSurfaceFace(*object) ? triangles : others).push_back(object);
  }
  CDrawObject* first = nullptr;
  WalkProfileFaces(profile, first, triangles, start, end, step);
  // The walk writes its records without the lambda above, so the bounds are brought up to date
  // here.
  for (const ProfileRecord& r : profile) {
    lowProfile = std::min(lowProfile, r.elevation);
    highProfile = std::max(highProfile, r.elevation);
  }
  Box3D box;
  CLine line(start, end, 0, 0, 0, 0);
  CFRect lineBox;
  line.GetExtents(lineBox);
  bool crossed = false;
  for (CDrawObject* object : others) {
    CFRect r;
    object->GetExtents(r);
    // Objects whose extents miss the line's are left out of both the crossings and the surface
    // range.
    if (r.left > lineBox.right || lineBox.left > r.right || r.bottom > lineBox.top || lineBox.bottom > r.top)
      continue;
    std::vector<double> onLine, onObject;
    IntersectObjects(line, *object, onLine, onObject);
    // The parameters on the object are used, not those on the line, because the elevation comes
    // from the object.
    for (double parameter : onObject) {
      Point3D p;
      if (!object->Point3DAtParameter(p, parameter))
        continue;
      record(std::hypot(p.x - start.x, p.y - start.y), p.z);
      crossed = true;
    }
    Box3D own;
    // The whole object enters the range, not just its crossing, so the surface bounds can be wider
    // than the profile's.
    object->Get3DVertices(own);
    if (own.IsValid())
      box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
  }
  // The walk's records are already in order; only crossings appended behind them make a sort
  // necessary.
  if (crossed)
    std::stable_sort(profile.begin(), profile.end(),
                     [](const ProfileRecord& a, const ProfileRecord& b) { return a.distance < b.distance; });
  if (first != nullptr) {
    // Old highlights would block the flood, so they are cleared first. Afterwards the surface
    // under the line is left highlighted.
    for (CDrawObject* object : objects.Objects())
      object->SetHighlighted(false);
    CDrawObjectPtrArray marked;
    MarkConnectedObjects(marked, first, objects);
    for (CDrawObject* object : objects.Objects()) {
      if (!object->IsHighlighted())
        continue;
      Box3D own;
      object->Get3DVertices(own);
      if (own.IsValid())
        box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
    }
  }
  // Without a valid box lowSurface and highSurface keep the caller's values.
  if (box.IsValid()) {
    lowSurface = box.GetMin().z;
    highSurface = box.GetMax().z;
  }
  // Resampled at whole steps, by linear interpolation inside the records' span.
  std::vector<ProfileRecord> resampled;
  if (!profile.empty()) {
    size_t j = 0;
    for (long k = 0;; ++k) {
      const double d = double(k) * step;
      if (!(d < length))
        break;
      // Steps before the first or after the last record are left out, not extrapolated. A gap
      // between records is bridged by a straight line.
      if (d < profile.front().distance || d > profile.back().distance)
        continue;
      // j only moves forward because d rises, so the records are passed through once.
      while (j + 1 < profile.size() && profile[j + 1].distance < d)
        ++j;
      const ProfileRecord& a = profile[j];
      const ProfileRecord& b = j + 1 < profile.size() ? profile[j + 1] : a;
      const double span = b.distance - a.distance;
      const double t = span > 0.0 ? (d - a.distance) / span : 0.0;
      // Records (2, 10) and (4, 20) give t = 0.5 and elevation 15 at d = 3. Two records at the
      // same distance have span 0 and yield the first one's elevation.
      resampled.push_back({d, a.elevation + (b.elevation - a.elevation) * std::clamp(t, 0.0, 1.0)});
    }
  }
  // The profile bounds still come from the raw records, so they can exceed what the resampled
  // points show.
  profile = std::move(resampled);
}
