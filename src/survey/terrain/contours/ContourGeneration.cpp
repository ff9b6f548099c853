// Contour generation. Every face is visited once and cut at each level it
// spans; the segments of a level are merged into points through a hash grid,
// so dropping repeats and chaining take time in proportion to the segments.
#include "survey/terrain/contours/ContourGeneration.h"

#include "entities/CComplexCurve.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectArray.h"
#include "entities/SurfaceFaceView.h"
#include "geometry/CFRect.h"
#include "geometry/PolygonTests.h"
#include "geometry/TriangleLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Segment ends this close (in x and in y) are one point.
constexpr double kContourMergeTolerance = 0.0001;
// Shorter segments are dropped.
constexpr double kMinContourSegment = 0.0001;
// Faces between polls of Escape.
constexpr size_t kFacesPerEscapePoll = 1 << 16;

bool OnLevel(double z, double level) {
  return std::fabs(level - z) < kContourLevelTolerance;
}

// A multiple of the skip interval, within the tolerance on either side of it.
bool IsSkippedLevel(double level, double skipInterval) {
  // An interval of about 0 means that no level is skipped, and it must not reach the division.
  if (std::fabs(skipInterval) < kContourLevelTolerance)
    return false;
  const double r = level / skipInterval;
  return std::fabs(r - std::round(r)) <= kContourLevelTolerance;
}

// Merges points within the tolerance into numbered points.
class ContourPointGrid {
public:
  // Returns the number of a stored point within the tolerance, or stores p under the next number.
  // Cells are as wide as the tolerance, so a match lies at most one cell away, and the nine cells
  // around p suffice. The first point stored keeps its coordinates; later ones are not averaged
  // in. z is not compared, so one grid must serve a single level.
  int Find(const Point3D& p) {
    const std::int64_t cx = std::int64_t(std::floor(p.x / kContourMergeTolerance));
    const std::int64_t cy = std::int64_t(std::floor(p.y / kContourMergeTolerance));
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto range = m_cells.equal_range(Key(cx + dx, cy + dy));
        for (auto it = range.first; it != range.second; ++it) {
          const Point3D& q = m_points[size_t(it->second)];
          if (std::fabs(q.x - p.x) < kContourMergeTolerance && std::fabs(q.y - p.y) < kContourMergeTolerance)
            return it->second;
        }
      }
    }
    const int id = int(m_points.size());
    m_points.push_back(p);
    m_cells.emplace(Key(cx, cy), id);
    return id;
  }
  const Point3D& At(int id) const { return m_points[size_t(id)]; }
  size_t Size() const { return m_points.size(); }

private:
  // Different cells may share a key; that only adds entries to look through, as Find compares the
  // coordinates themselves.
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y);
  }
  std::vector<Point3D> m_points;
  std::unordered_multimap<std::uint64_t, int> m_cells;
};

// Ownership of the finished curve passes to output. Fewer than two points make no curve.
void AddContourCurve(CDrawObjectArray& output, std::vector<Point3D> points, double level, double interval,
                     const ContourPassStyle& style, const ContourAttributes& labels) {
  if (points.size() < 2)
    return;
  // A curve needs three vertices: a lone segment gets its midpoint.
  if (points.size() == 2) {
    Point3D middle = MidPoint3D(points[0], points[1]);
    middle.z = level;
    points.insert(points.begin() + 1, middle);
  }
  auto curve = std::make_unique<CComplexCurve>(points, style.layer, style.color, style.width, style.lineType);
  curve->SetCurveFit(1, level, style.curve, style.tension, &labels);
  SetContourInterval(*curve, interval);
  SetMajorContour(*curve, style.major);
  output.Add(std::move(curve));
}

}  // namespace

// Truncation goes towards zero, so one more step down is needed to start at or below a negative
// minimum: for -3 and interval 2, trunc(-1.5) = -1, and -2 * 2 = -4. The interval must not be 0.
double FirstContourLevel(const Box3D& box, double interval) {
  const double t = std::trunc(box.GetMin().z / interval);
  return (t - 1.0) * interval;
}

// For heights 5 to 13, interval 2 and skip interval 10, k starts at 1 and the levels tried are 2
// to 14; 6, 8 and 12 remain, as 10 is skipped and the others lie outside the box. An invalid box
// or too small an interval gives an empty list.
std::vector<double> ContourLevels(const Box3D& box, double interval, double skipInterval) {
  std::vector<double> levels;
  // A negative interval steps the same levels (adding it would never end).
  interval = std::fabs(interval);
  if (!(interval > kMinContourInterval) || !box.IsValid())
    return levels;
  const double zmin = box.GetMin().z;
  const double zmax = box.GetMax().z;
  const double first = std::trunc(zmin / interval) - 1.0;
  const double end = zmax + interval;
  for (double k = first;; k += 1.0) {
    // Multiplied out for each k instead of added up, so rounding errors do not grow with the
    // number of levels.
    const double level = k * interval;
    if (!(level < end))
      break;
    if (zmin <= level && level <= zmax && !IsSkippedLevel(level, skipInterval))
      levels.push_back(level);
  }
  return levels;
}

// An edge with both corners on the level is itself the segment; only without one are crossings
// computed. Testing the edges first keeps a face that merely borders the level from depending on
// rounding in the crossings.
bool CutFaceAtLevel(const Point3D& p, const Point3D& q, const Point3D& r, double level, ContourSegment& out) {
  const bool onP = OnLevel(p.z, level);
  const bool onQ = OnLevel(q.z, level);
  const bool onR = OnLevel(r.z, level);
  if (onP && onQ) {
    out = {p, q};
  } else if (onP && onR) {
    out = {p, r};
  } else if (!onP && onQ && onR) {
    out = {q, r};
  } else {
    std::vector<Point3D> crossings;
    // A segment needs exactly two crossings; any other count leaves out untouched.
    if (TriangleLevelCrossings(crossings, p, q, r, level) != 2)
      return false;
    out = {crossings[0], crossings[1]};
  }
  // Corners are accepted within a tolerance, so their heights are set to the exact level; all
  // segments of a level then agree in z.
  out.a.z = level;
  out.b.z = level;
  return true;
}

// Numbers the segments' ends through the grid, so segments become edges between integers, then
// walks the edges into chains. Each kept edge ends up in exactly one chain. The segments must all
// belong to one level.
std::vector<std::vector<Point3D>> ChainContourSegments(const std::vector<ContourSegment>& segments) {
  ContourPointGrid grid;
  std::vector<std::pair<int, int>> edges;
  edges.reserve(segments.size());
  std::unordered_set<std::uint64_t> seen;
  for (const ContourSegment& s : segments) {
    if (PointDistance3D(s.a.x, s.a.y, s.a.z, s.b.x, s.b.y, s.b.z) < kMinContourSegment)
      continue;
    const int a = grid.Find(s.a);
    const int b = grid.Find(s.b);
    // Longer than the minimum, yet both ends merged into one point: such an edge would be a loop
    // at that point.
    if (a == b)
      continue;
    // The same segment from two faces (an edge on the level) is drawn once.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
    if (!seen.insert(key).second)
      continue;
    edges.emplace_back(a, b);
  }

  // Segments at each point, in compressed rows.
  const size_t pointCount = grid.Size();
  // Counts go one place to the right, so that summing them turns start[p] into the first entry of
  // point p. Edges 0-1 and 1-2 give counts {0, 1, 2, 1}, then start {0, 1, 3, 4} and incident {0,
  // 0, 1, 1}: point 1 owns entries 1 and 2.
  std::vector<int> start(pointCount + 1, 0);
  for (const auto& [a, b] : edges) {
    ++start[size_t(a) + 1];
    ++start[size_t(b) + 1];
  }
  for (size_t i = 0; i < pointCount; ++i)
    start[i + 1] += start[i];
  std::vector<int> incident(static_cast<size_t>(start[pointCount]));
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t e = 0; e < edges.size(); ++e) {
    incident[size_t(fill[size_t(edges[e].first)]++)] = int(e);
    incident[size_t(fill[size_t(edges[e].second)]++)] = int(e);
  }
  std::vector<int> nextAt(start.begin(), start.end() - 1);
  std::vector<bool> used(edges.size(), false);
  // Finds an unused edge at the point without marking it; walk does that. The cursor in nextAt is
  // held by reference and only moves past used edges, so no entry is skipped over twice and the
  // total work stays linear.
  auto takeSegment = [&](int point) {
    for (int& i = nextAt[size_t(point)]; i < start[size_t(point) + 1]; ++i) {
      const int e = incident[size_t(i)];
      if (!used[size_t(e)])
        return e;
    }
    return -1;
  };

  std::vector<std::vector<Point3D>> chains;
  // Follows unused edges until the current point has none left. Where several contours meet in a
  // point, the next unused edge in its row is taken.
  auto walk = [&](int from) {
    std::vector<Point3D> chain{grid.At(from)};
    int at = from;
    for (int e = takeSegment(at); e >= 0; e = takeSegment(at)) {
      used[size_t(e)] = true;
      at = edges[size_t(e)].first == at ? edges[size_t(e)].second : edges[size_t(e)].first;
      chain.push_back(grid.At(at));
    }
    if (chain.size() >= 2)
      chains.push_back(std::move(chain));
  };
  // Open chains from their ends first, so none is cut in the middle; then the rings.
  for (size_t p = 0; p < pointCount; ++p) {
    // A point with an odd number of edges must be the end of some chain. For 0-1-2 the walk from 0
    // takes both edges, and point 2, odd as well, then has nothing left to start from.
    if ((start[p + 1] - start[p]) % 2 == 1 && takeSegment(int(p)) >= 0)
      walk(int(p));
  }
  // What is left has an even number of unused edges at every point, so each walk returns to its
  // start and the ring's first point is repeated at its end.
  for (size_t e = 0; e < edges.size(); ++e) {
    if (!used[e])
      walk(edges[e].first);
  }
  return chains;
}

// Null entries and objects that give no triangle are left out, so the result can be shorter than
// faces and its indices do not match.
ContourTriangles CollectContourTriangles(const std::vector<CDrawObject*>& faces) {
  ContourTriangles triangles;
  triangles.reserve(faces.size());
  for (CDrawObject* face : faces) {
    if (face == nullptr)
      continue;
    const SurfaceFaceView view = face->AsSurfaceFace();
    if (view && view.HasTriangle())
      triangles.push_back(view.corners);
  }
  return triangles;
}

void GenerateContours(int& cancel, CDrawObjectArray& output, double interval,
                      const std::vector<CDrawObject*>& faces, const Box3D& box, const ContourPassStyle& style,
                      double skipInterval, const std::function<void(int&)>& cancelCheck) {
  GenerateContours(cancel, output, interval, CollectContourTriangles(faces), box, style, skipInterval,
                   cancelCheck);
}

// First cuts all faces, collecting segments by level, then chains one level at a time and frees
// its segments. That way each face is visited once, whatever the number of levels.
void GenerateContours(int& cancel, CDrawObjectArray& output, double interval, const ContourTriangles& triangles,
                      const Box3D& box, const ContourPassStyle& style, double skipInterval,
                      const std::function<void(int&)>& cancelCheck) {
  cancel = 0;
  const std::vector<double> levels = ContourLevels(box, interval, skipInterval);
  if (levels.empty())
    return;
  const double step = std::fabs(interval);
  const double firstIndex = std::round(levels.front() / step);
  // Level number (index - firstIndex) to its place in the list, -1 when skipped.
  const double lastIndex = std::round(levels.back() / step);
  // Turns a level number into a list place without a search. Levels 6, 8 and 12 at step 2 have
  // numbers 3, 4 and 6, so firstIndex is 3 and slot is {0, 1, -1, 2}; the -1 stands for the
  // skipped 10.
  std::vector<int> slot(size_t(lastIndex - firstIndex) + 1, -1);
  for (size_t i = 0; i < levels.size(); ++i)
    slot[size_t(std::round(levels[i] / step) - firstIndex)] = int(i);

  std::vector<std::vector<ContourSegment>> cuts(levels.size());
  for (size_t f = 0; f < triangles.size(); ++f) {
    // The first poll comes at face 65,535, so smaller surfaces are only polled between levels
    // below.
    if (cancelCheck && f % kFacesPerEscapePoll == kFacesPerEscapePoll - 1) {
      cancelCheck(cancel);
      if (cancel != 0)
        break;
    }
    const auto& [p, q, r] = triangles[f];
    // Widened by the tolerance, so a level that just touches the highest or lowest corner is still
    // tried, as CutFaceAtLevel accepts corners that close.
    const double low = std::min({p.z, q.z, r.z}) - kContourLevelTolerance;
    const double high = std::max({p.z, q.z, r.z}) + kContourLevelTolerance;
    // Clamped to the listed numbers, which keeps k - firstIndex inside slot. A face from 7 to 12.5
    // at step 2 tries the numbers 4 to 6.
    const double from = std::max(std::ceil(low / step), firstIndex);
    const double to = std::min(std::floor(high / step), lastIndex);
    for (double k = from; k <= to; k += 1.0) {
      const int at = slot[size_t(k - firstIndex)];
      if (at < 0)
        continue;
      ContourSegment segment;
      if (CutFaceAtLevel(p, q, r, levels[size_t(at)], segment))
        cuts[size_t(at)].push_back(segment);
    }
  }

  const ContourAttributes labels;
  for (size_t i = 0; i < levels.size() && cancel == 0; ++i) {
    for (std::vector<Point3D>& chain : ChainContourSegments(cuts[i]))
      AddContourCurve(output, std::move(chain), levels[i], interval, style, labels);
    cuts[i].clear();
    cuts[i].shrink_to_fit();
    if (cancelCheck)
      cancelCheck(cancel);
  }
  // A cancelled run leaves no partial set of contours; output is emptied as a whole, not just of
  // the curves added here.
  if (cancel != 0)
    output.DeleteAll();
}

// The same cutting and chaining for one given level, with no skip interval and no cancelling.
// interval is only recorded on the curves; it does not affect where they run.
void TraceContourLevel(CDrawObjectArray& output, double level, double interval, const ContourTriangles& triangles,
                       const ContourPassStyle& style) {
  std::vector<ContourSegment> cuts;
  for (const auto& [p, q, r] : triangles) {
    if (level < std::min({p.z, q.z, r.z}) - kContourLevelTolerance ||
        level > std::max({p.z, q.z, r.z}) + kContourLevelTolerance)
      continue;
    ContourSegment segment;
    if (CutFaceAtLevel(p, q, r, level, segment))
      cuts.push_back(segment);
  }
  const ContourAttributes labels;
  for (std::vector<Point3D>& chain : ChainContourSegments(cuts))
    AddContourCurve(output, std::move(chain), level, interval, style, labels);
}

ContourPassStyle ContourStyleOf(const CDrawObject& contour) {
  ContourPassStyle style;
  style.color = contour.GetColor();
  style.layer = contour.GetLayer();
  style.width = contour.GetWidth();
  style.lineType = contour.GetLineType();
  const auto* curve = dynamic_cast<const CComplexCurve*>(&contour);
  // An object that is not a CComplexCurve counts as curved; only a bulge polyline turns curve
  // fitting off.
  style.curve = curve == nullptr || curve->GetCurveType() != CComplexCurve::kBulgePolyline;
  const double tension = contour.GetXDataDouble(QStringLiteral("TENSION"), 0);
  // A stored tension outside 1 to 10 is replaced by 5.
  style.tension = tension >= 1.0 && tension <= 10.0 ? tension : 5.0;
  style.major = IsMajorContour(contour);
  return style;
}

namespace {

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b. For (0,0),
// (4,0), (0,3) it is 12.
double ContourOrientation(CFPoint a, CFPoint b, CFPoint c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Either all three signs are accepted, so the corners may run clockwise or counter-clockwise; a
// point on an edge gives 0 and counts as inside.
bool InsideContourFace(CFPoint p, const CFPoint (&t)[3]) {
  const double d0 = ContourOrientation(t[0], t[1], p);
  const double d1 = ContourOrientation(t[1], t[2], p);
  const double d2 = ContourOrientation(t[2], t[0], p);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// True only for a proper crossing, with the ends of each segment strictly on opposite sides of the
// other. A contour vertex lying on an edge gives 0 here and is caught by InsideContourFace
// instead.
bool ContourSegmentsCross(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
  const double d1 = ContourOrientation(c, d, a);
  const double d2 = ContourOrientation(c, d, b);
  const double d3 = ContourOrientation(a, b, c);
  const double d4 = ContourOrientation(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

// Works in plan on the face's first three vertices. The cheap extents test comes first, then each
// contour vertex is tested for lying inside, and each segment against the three edges, which finds
// a contour passing through with no vertex in the face.
bool ContourTouchesFace(const CDrawObject& contour, const CDrawObject& face) {
  if (face.GetVertexCount() < 3 || contour.GetVertexCount() < 1)
    return false;
  if (!contour.Extents().Intersects(face.Extents()))
    return false;
  CFPoint t[3];
  for (int i = 0; i < 3; ++i)
    t[i] = face.Vertex(i);
  const int count = contour.GetVertexCount();
  CFPoint previous = contour.Vertex(0);
  if (InsideContourFace(previous, t))
    return true;
  for (int i = 1; i < count; ++i) {
    CFPoint p = contour.Vertex(i);
    if (InsideContourFace(p, t))
      return true;
    for (int e = 0; e < 3; ++e) {
      if (ContourSegmentsCross(previous, p, t[e], t[(e + 1) % 3]))
        return true;
    }
    previous = p;
  }
  return false;
}

// The union of the faces' extents rejects distant contours with one test instead of one per face.
// A contour is listed once, in input order, however many faces it touches. Neither list may hold
// null pointers.
std::vector<CDrawObject*> ContoursTouchingFaces(const std::vector<CDrawObject*>& contours,
                                                const std::vector<CDrawObject*>& faces) {
  std::vector<CDrawObject*> touching;
  CFRect all;
  for (const CDrawObject* face : faces)
    all.UnionRect(face->Extents());
  for (CDrawObject* contour : contours) {
    if (!contour->Extents().Intersects(all))
      continue;
    for (const CDrawObject* face : faces) {
      if (ContourTouchesFace(*contour, *face)) {
        touching.push_back(contour);
        break;
      }
    }
  }
  return touching;
}

// Judged by the contour's vertices, with those up to 0.01 from the border accepted by the polygon
// test; a contour without vertices counts as inside.
bool ContourInsideBorder(const CDrawObject& contour, std::span<const CFPoint> border) {
  constexpr double kBorderTolerance = 0.01;
  for (int i = 0; i < contour.GetVertexCount(); ++i) {
    if (!PointInOrOnPolygon(border, contour.Vertex(i), kBorderTolerance))
      return false;
  }
  return true;
}
