// The boundary set: loop chaining, outer loops and nesting, area, the region
// test and the shared stored record of fills and hatches.
#include "entities/FillBoundary.h"

#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/SnapCandidates.h"
#include "geometry/CFTransform.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The first version whose boundary records are a type code and a record.
constexpr int kFirstCodedBoundaryVersion = 4;
// Chained ends closer than this always join, whatever the gap tolerance.
constexpr double kBoundaryJoinTolerance = 1e-6;
// Start value for bounding boxes. Left and bottom begin at plus this value and right and top at
// minus it, so the first point met replaces all four sides.
constexpr double kBoundaryUnset = 3.4028234663852886e38;
// The snap kind of an area's centroid.
constexpr int kAreaCentroidSnap = 12;

// Appends to points without clearing them, so a loop's outline grows object by object. A line
// gives its two ends; the others go through GetPolyline with a finer division when closed.
void AppendOutline(const CDrawObject& object, std::vector<CFPoint>& points) {
  if (object.GetTypeCode() == EntityType::kLine) {
    points.push_back(object.Vertex(0));
    points.push_back(object.Vertex(1));
    return;
  }
  object.GetPolyline(points, object.IsClosed() ? 64 : 32);
}

// Even-odd crossing test of a closed outline, edges half-open.
bool PointInOutline(const std::vector<CFPoint>& outline, const CFPoint& p) {
  // An edge counts when exactly one of its ends lies above p, so a vertex shared by two edges is
  // not counted twice and a horizontal edge never reaches the division. In the square (0,0) to
  // (4,4), point (1,2) has only the side x = 4 to its right: one crossing, inside.
  bool inside = false;
  const size_t n = outline.size();
  // j trails i by one and starts at the last point, which closes the outline. With no points n - 1
  // wraps round, but the loop body never runs and the result is false.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const CFPoint& a = outline[i];
    const CFPoint& b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Sums trapezoids between each edge and the y axis, giving twice the area with a sign that depends
// on the direction of travel. The square (0,0), (4,0), (4,4), (0,4) sums to -32, so the area is
// 16.
double OutlineArea(const std::vector<CFPoint>& outline) {
  double twice = 0.0;
  const size_t n = outline.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    twice += (outline[j].x + outline[i].x) * (outline[j].y - outline[i].y);
  return std::abs(twice) / 2.0;
}

}  // namespace

// The sizes are taken as given: the objects must already stand loop after loop in that order,
// because AssembleLoops does nothing once the flag is set.
void CBoundarySet::SetBoundary(CDrawObjectArray objects, const IntArray& loopSizes) {
  m_objects = std::move(objects);
  m_loopSizes = loopSizes;
  m_loopsAssembled = 1;
}

CDrawObjectArray CBoundarySet::Detach() {
  CDrawObjectArray out = std::move(m_objects);
  // Puts a fresh array in place of the moved one, so the set is empty and can be filled again. The
  // gap tolerance stays.
  m_objects = CDrawObjectArray();
  m_loopSizes.clear();
  m_loopsAssembled = 0;
  return out;
}

void CBoundarySet::CopyFrom(const CBoundarySet& other) {
  // Without this test, copying a set onto itself would delete the objects before they could be
  // cloned.
  if (this == &other)
    return;
  m_objects.DeleteAll();
  for (const auto& object : other.m_objects)
    m_objects.Add(object->Clone());
  m_loopSizes = other.m_loopSizes;
  m_loopsAssembled = other.m_loopsAssembled;
  m_gapTolerance = other.m_gapTolerance;
}

// Greedy chaining: take the first remaining object, keep adding the nearest free end, and keep the
// chain if it returns to its start. Add clears only the flag and leaves the old sizes, so run this
// after the last Add and before any method that works by loop number.
void CBoundarySet::AssembleLoops() {
  if (m_loopsAssembled)
    return;
  const double tolerance = std::max(m_gapTolerance, kBoundaryJoinTolerance);
  std::vector<std::unique_ptr<CDrawObject>> rest;
  // Detaching from the back keeps the remaining indexes valid; the reversal afterwards restores
  // the original order, on which the loop order and the choice between equally near ends depend.
  for (qsizetype i = m_objects.GetSize() - 1; i >= 0; --i)
    rest.push_back(m_objects.Detach(i));
  std::reverse(rest.begin(), rest.end());
  CDrawObjectArray chained;
  IntArray sizes;
  while (!rest.empty()) {
    std::vector<std::unique_ptr<CDrawObject>> loop;
    loop.push_back(std::move(rest.front()));
    rest.erase(rest.begin());
    if (!loop[0]->IsClosed()) {
      // The first object is never turned, so its start point stays the fixed target that the chain
      // has to reach.
      const CFPoint start = loop[0]->StartPoint();
      for (;;) {
        const CFPoint end = loop.back()->EndPoint();
        // A lone open object looks for a neighbour first, even if its own ends lie within the
        // tolerance. If none is found, the check after the search can still accept it as a loop of
        // one.
        if (PointDistance(end, start) <= tolerance && loop.size() > 1)
          break;
        // The nearest free end within the tolerance continues the chain.
        size_t best = rest.size();
        // Example: A runs (0,0) to (4,0), B (4,4) to (4,0), C (4,4) to (0,0). From A's end, B
        // matches by its end and is turned; then C matches by its start and ends at (0,0), giving
        // one loop of size 3.
        bool reverse = false;
        double bestDistance = tolerance;
        for (size_t i = 0; i < rest.size(); ++i) {
          if (rest[i]->IsClosed())
            continue;
          const double toStart = PointDistance(rest[i]->StartPoint(), end);
          const double toEnd = PointDistance(rest[i]->EndPoint(), end);
          if (toStart <= bestDistance) {
            best = i;
            reverse = false;
            bestDistance = toStart;
          }
          // The strict comparison lets the start win when both ends are equally near, so an object
          // is not turned without need.
          if (toEnd < bestDistance) {
            best = i;
            reverse = true;
            bestDistance = toEnd;
          }
        }
        if (best == rest.size())
          break;
        // After turning, the object's start meets the chain and its EndPoint is the new free end
        // that the next round searches from.
        if (reverse)
          rest[best]->Reverse();
        loop.push_back(std::move(rest[best]));
        rest.erase(rest.begin() + qsizetype(best));
      }
      // The chain has run out of neighbours. Unless it ends near its start, its objects are
      // destroyed with the local vector here and do not return to the set.
      if (PointDistance(loop.back()->EndPoint(), start) > tolerance)
        continue;  // an open chain belongs to no loop
    }
    sizes.push_back(int(loop.size()));
    for (auto& object : loop)
      chained.Add(std::move(object));
  }
  // The objects now stand grouped by loop, each loop's members side by side. GetLoopObjects finds
  // a loop by its sizes alone and relies on this order.
  m_objects = std::move(chained);
  m_loopSizes = sizes;
  m_loopsAssembled = 1;
}

bool CBoundarySet::GetLoopObjects(int n, CDrawObjectPtrArray& out) const {
  if (n < 0 || n >= GetLoopCount())
    return false;
  // The loop's first index is the sum of the sizes before it: with sizes 4, 1, 3, loop 2 starts at
  // 5 and covers objects 5 to 7. The pointers put in out are borrowed; the set still owns the
  // objects.
  qsizetype first = 0;
  for (int i = 0; i < n; ++i)
    first += m_loopSizes[size_t(i)];
  for (qsizetype i = first; i < first + m_loopSizes[size_t(n)] && i < m_objects.GetSize(); ++i)
    out.Add(m_objects.GetAt(i));
  return true;
}

// Pass an empty points vector: the box is taken over everything in it, not just what this call
// adds. A loop without points leaves the box inside out, with left greater than right.
void CBoundarySet::GetLoopOutline(int n, std::vector<CFPoint>& points, CFRect& box) const {
  CDrawObjectPtrArray loop;
  GetLoopObjects(n, loop);
  for (CDrawObject* object : loop)
    AppendOutline(*object, points);
  box = CFRect(kBoundaryUnset, kBoundaryUnset, -kBoundaryUnset, -kBoundaryUnset);
  for (const CFPoint& p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
}

bool CBoundarySet::IsLoopInsideLoop(int inner, int outer) const {
  std::vector<CFPoint> innerOutline;
  std::vector<CFPoint> outerOutline;
  CFRect innerBox;
  CFRect outerBox;
  GetLoopOutline(inner, innerOutline, innerBox);
  GetLoopOutline(outer, outerOutline, outerBox);
  // An empty inner outline has to be refused here, because all_of over no points would be true. An
  // outer outline of fewer than three points encloses nothing.
  if (innerOutline.empty() || outerOutline.size() < 3 || !outerBox.ContainsRect(innerBox))
    return false;
  return std::all_of(innerOutline.begin(), innerOutline.end(),
                     [&](const CFPoint& p) { return PointInOutline(outerOutline, p); });
}

// Taken loops are ignored both as candidates and as containers. With loop 2 inside 1 and 1 inside
// 0, nothing taken yields 0, taken {0} yields 1, and taken {0, 1} yields 2.
void CBoundarySet::FindOuterLoops(IntArray& out, const IntArray& taken) const {
  const int count = GetLoopCount();
  const auto isTaken = [&](int i) { return std::find(taken.begin(), taken.end(), i) != taken.end(); };
  IntArray open;
  for (int i = 0; i < count; ++i) {
    if (!isTaken(i))
      open.push_back(i);
  }
  // A single remaining loop has nothing left to lie inside, so no outlines are needed.
  if (open.size() == 1) {
    out.push_back(open[0]);
    return;
  }
  // Sized for all loops so that the loop number is the index; the entries of taken loops stay
  // empty.
  std::vector<std::vector<CFPoint>> outlines(static_cast<size_t>(count));
  std::vector<CFRect> boxes(static_cast<size_t>(count));
  for (int i : open)
    GetLoopOutline(i, outlines[size_t(i)], boxes[size_t(i)]);
  for (int i : open) {
    const std::vector<CFPoint>& candidate = outlines[size_t(i)];
    bool inside = false;
    for (int j : open) {
      if (j == i || candidate.empty() || outlines[size_t(j)].size() < 3)
        continue;
      // A loop lies inside another when its box does and its points do.
      if (!boxes[size_t(j)].ContainsRect(boxes[size_t(i)]))
        continue;
      // Two copies of one outline both fail the point test, since a topmost point crosses no edge.
      // On equal boxes the index decides instead: the later loop counts as inside the earlier one.
      inside = std::all_of(candidate.begin(), candidate.end(),
                           [&](const CFPoint& p) { return PointInOutline(outlines[size_t(j)], p); }) ||
               (boxes[size_t(i)] == boxes[size_t(j)] && j < i);
      // inside is assigned afresh for each j, so the search must stop at the first container or a
      // later loop could reset it to false.
      if (inside)
        break;
    }
    if (!inside)
      out.push_back(i);
  }
}

// Each pass peels off one nesting level: the loops found are marked taken, which makes those
// directly inside them outermost in the next pass.
void CBoundarySet::OrderLoopsOuterFirst(IntArray& out) const {
  IntArray taken;
  for (int pass = 0; pass < GetLoopCount() && int(taken.size()) < GetLoopCount(); ++pass) {
    IntArray found;
    FindOuterLoops(found, taken);
    // With nothing new taken, a further pass would search the same loops and find nothing again.
    if (found.empty())
      break;
    out.insert(out.end(), found.begin(), found.end());
    taken.insert(taken.end(), found.begin(), found.end());
  }
}

// A loop at even depth adds its area and one at odd depth takes it away. A 10 by 10 square holding
// a 4 by 4 square that holds a 2 by 2 one gives 100 - 16 + 4 = 88.
double CBoundarySet::GetArea() const {
  const int count = GetLoopCount();
  std::vector<std::vector<CFPoint>> outlines(static_cast<size_t>(count));
  std::vector<CFRect> boxes(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    GetLoopOutline(i, outlines[size_t(i)], boxes[size_t(i)]);
  double area = 0.0;
  for (int i = 0; i < count; ++i) {
    if (outlines[size_t(i)].size() < 3)
      continue;
    int depth = 0;
    // One point stands for the whole loop, which is enough as long as loops do not cross each
    // other.
    const CFPoint probe = outlines[size_t(i)][0];
    for (int j = 0; j < count; ++j) {
      if (j != i && outlines[size_t(j)].size() >= 3 && boxes[size_t(j)].ContainsRect(boxes[size_t(i)]) &&
          PointInOutline(outlines[size_t(j)], probe))
        ++depth;
    }
    area += (depth % 2 == 0 ? 1.0 : -1.0) * OutlineArea(outlines[size_t(i)]);
  }
  return area;
}

// Weights each loop's centroid by its area, signed by nesting depth as in GetArea. A square from 0
// to 4 with an island of x 2 to 3 and y 1 to 3 gives x = (16 * 2 - 2 * 2.5) / 14, about 1.93, and
// y = 2.
bool CBoundarySet::GetCentroid(CFPoint& centroid) const {
  const int count = GetLoopCount();
  std::vector<std::vector<CFPoint>> outlines(static_cast<size_t>(count));
  std::vector<CFRect> boxes(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    GetLoopOutline(i, outlines[size_t(i)], boxes[size_t(i)]);
  double area = 0.0;
  double sx = 0.0;
  double sy = 0.0;
  for (int i = 0; i < count; ++i) {
    const std::vector<CFPoint>& outline = outlines[size_t(i)];
    if (outline.size() < 3)
      continue;
    int depth = 0;
    for (int j = 0; j < count; ++j) {
      if (j != i && outlines[size_t(j)].size() >= 3 && boxes[size_t(j)].ContainsRect(boxes[size_t(i)]) &&
          PointInOutline(outlines[size_t(j)], outline[0]))
        ++depth;
    }
    // Signed area and first moments of the polygon, made positive, then
    // added for a loop and taken away for an island.
    double a = 0.0;
    double mx = 0.0;
    double my = 0.0;
    for (size_t k = 0, m = outline.size() - 1; k < outline.size(); m = k++) {
      const double cross = outline[m].x * outline[k].y - outline[k].x * outline[m].y;
      a += cross;
      mx += (outline[m].x + outline[k].x) * cross;
      my += (outline[m].y + outline[k].y) * cross;
    }
    // The first factor cancels the direction of travel, the second applies the nesting. The same
    // sign must go to the area and both moments, or the quotients below would shift. The sum a is
    // twice the area and mx and my are six times the moments, hence the divisors.
    const double sign = (a < 0 ? -1.0 : 1.0) * (depth % 2 == 0 ? 1.0 : -1.0);
    area += sign * a / 2.0;
    sx += sign * mx / 6.0;
    sy += sign * my / 6.0;
  }
  // Avoids dividing by an area that is zero or nearly so; centroid is then left as the caller
  // passed it.
  if (std::abs(area) < 1e-12)
    return false;
  centroid = CFPoint(sx / area, sy / area);
  return true;
}

// Adds up every object, so the outlines of islands count as well as the outer ones.
double CBoundarySet::GetLength() const {
  double length = 0.0;
  for (const auto& object : m_objects)
    length += object->GetLength();
  return length;
}

// Works on the objects themselves, so it needs no assembled loops, and their order and direction
// do not matter. A point in an island has the island's edge and the outer edge to its right: two
// crossings, outside.
bool CBoundarySet::IsInsideRegion(const CFPoint& p) const {
  std::vector<BoundarySegment> segments;
  GetBoundarySegments(m_objects, segments);
  bool inside = false;
  for (const BoundarySegment& s : segments) {
    const CFPoint& a = s.first;
    const CFPoint& b = s.second;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

void CBoundarySet::Transform(const CFTransform& t) {
  for (const auto& object : m_objects)
    object->Transform(t);
}

CFRect CBoundarySet::GetExtents(const CFTransform& t) const {
  CFRect out;
  bool first = true;
  for (const auto& object : m_objects) {
    CFRect r;
    object->GetExtentsXf(r, t);
    // The union starts from the first object's box; starting from the default rectangle would draw
    // that into the result too.
    if (first) {
      out = r;
      first = false;
      continue;
    }
    out.left = std::min(out.left, r.left);
    out.bottom = std::min(out.bottom, r.bottom);
    out.right = std::max(out.right, r.right);
    out.top = std::max(out.top, r.top);
  }
  return out;
}

CFPoint CBoundarySet::NearestVertex(const CFPoint& p) const {
  CFPoint best;
  // A negative distance means nothing found yet. Without any vertices the default point is
  // returned, so the caller cannot tell that case from a real hit.
  double bestDistance = -1.0;
  for (const auto& object : m_objects) {
    for (const CFPoint& v : object->Vertices()) {
      const double d = PointDistance(v, p);
      if (bestDistance < 0 || d < bestDistance) {
        best = v;
        bestDistance = d;
      }
    }
  }
  return best;
}

void CBoundarySet::Serialize(CArchive& ar, int fileVersion) {
  if (ar.IsStoring()) {
    ar << qint32(m_loopsAssembled) << qint32(m_objects.GetSize());
    for (const auto& object : m_objects) {
      // The object writes itself in the version of the file being stored; its own version is put
      // back afterwards so that saving does not change it.
      const int ownVersion = object->GetFileVersion();
      object->SetFileVersion(fileVersion);
      if (fileVersion < kFirstCodedBoundaryVersion) {
        ar.WriteObject(object.get());
      } else {
        ar << qint32(object->GetTypeCode());
        object->Serialize(ar);
      }
      object->SetFileVersion(ownVersion);
    }
    ar << qint32(m_loopSizes.size());
    for (int size : m_loopSizes)
      ar << qint32(size);
    return;
  }
  qint32 assembled = 0;
  qint32 count = 0;
  ar >> assembled >> count;
  // Must come before the size check below, where a negative count cast to unsigned would become
  // huge.
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex);
  // A record holds at least its type code and a base record; an old one at
  // least the two bytes of a null tag.
  ar.CheckAvailable(quint64(count) * (fileVersion < kFirstCodedBoundaryVersion ? 2u : 8u));
  // The old objects go only after the count has passed its checks. Errors further on leave the set
  // partly filled.
  m_objects.DeleteAll();
  for (qint32 i = 0; i < count; ++i) {
    if (fileVersion < kFirstCodedBoundaryVersion) {
      // A null object is skipped, so fewer objects than count may be held; the comparison with the
      // loop sizes at the end then notices the difference.
      std::unique_ptr<CObject> object = ar.ReadObject(ClassCategory::entity, RUNTIME_CLASS(CDrawObject));
      if (object)
        m_objects.Add(std::unique_ptr<CDrawObject>(static_cast<CDrawObject*>(object.release())));
      continue;
    }
    qint32 typeCode = 0;
    ar >> typeCode;
    // An unknown code ends the load, because without its class there is no way to read past its
    // record.
    std::unique_ptr<CDrawObject> object = CreateDrawObject(typeCode);
    if (!object)
      throw CArchiveException(CArchiveException::badClass);
    // Set before Serialize so that the object reads its record by the file's version.
    object->SetFileVersion(fileVersion);
    object->Serialize(ar);
    m_objects.Add(std::move(object));
  }
  qint32 loops = 0;
  ar >> loops;
  if (loops < 0)
    throw CArchiveException(CArchiveException::badIndex);
  // Each size takes four bytes, so a count larger than the remaining data is caught before the
  // vector is allocated.
  ar.CheckAvailable(quint64(loops) * 4u);
  m_loopSizes.assign(size_t(loops), 0);
  // The sum is kept in 64 bits so that many large sizes cannot overflow it.
  qint64 total = 0;
  for (int& size : m_loopSizes) {
    qint32 value = 0;
    ar >> value;
    size = value;
    total += value;
    if (value < 1)
      throw CArchiveException(CArchiveException::badIndex);
  }
  m_loopsAssembled = assembled ? 1 : 0;
  // Loop sizes that do not add up to the objects cannot be trusted: chain again.
  if (m_loopsAssembled && total != m_objects.GetSize()) {
    // Example: sizes 4 and 2 for five objects total 6, so the sizes are dropped and the next
    // AssembleLoops builds the loops from the objects.
    m_loopsAssembled = 0;
    m_loopSizes.clear();
  }
}

// Each object gets its own point list, so no segment runs from one object's end to the next one's
// start. Writing i + 1 < size avoids the wrap that size - 1 would give on an empty list.
void GetBoundarySegments(const CDrawObjectArray& objects, std::vector<BoundarySegment>& segments) {
  for (const auto& object : objects) {
    std::vector<CFPoint> points;
    AppendOutline(*object, points);
    for (size_t i = 0; i + 1 < points.size(); ++i)
      segments.emplace_back(points[i], points[i + 1]);
  }
}

// --- The shared entity part

CBoundedAreaObject::CBoundedAreaObject(double gapTolerance) : m_boundary(gapTolerance) {}

void CBoundedAreaObject::AddBoundaryObject(const CDrawObject& object) {
  m_boundary.Add(object.Duplicate());
}

// Goes through the virtual AddBoundaryObject, so a derived class that overrides it decides here
// too how the copy is made.
void CBoundedAreaObject::AddBoundaryObjects(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    AddBoundaryObject(*object);
}

// The extents depend on the boundary, so they are invalidated whenever it is replaced.
void CBoundedAreaObject::SetBoundary(CDrawObjectArray objects, const IntArray& loopSizes) {
  m_boundary.SetBoundary(std::move(objects), loopSizes);
  InvalidateExtents();
}

CDrawObjectArray CBoundedAreaObject::DetachBoundary() {
  InvalidateExtents();
  return m_boundary.Detach();
}

// All loops go into a single FillPolygons call, since the alternate mode can leave islands open
// only when it sees them together with their outer loop.
void CBoundedAreaObject::PaintArea(CWorldDC& dc, const CFTransform& t, COLORREF color) const {
  std::vector<std::vector<CFPoint>> loops(static_cast<size_t>(m_boundary.GetLoopCount()));
  for (int n = 0; n < m_boundary.GetLoopCount(); ++n) {
    std::vector<CFPoint>& points = loops[size_t(n)];
    CFRect box;
    m_boundary.GetLoopOutline(n, points, box);
    if (!t.IsIdentity()) {
      for (CFPoint& p : points) {
        // A separate result keeps the source point unchanged while TransformPoint reads it.
        CFPoint mapped;
        TransformPoint(mapped, p, t);
        p = mapped;
      }
    }
  }
  dc.FillPolygons(loops, color, ALTERNATE);
}

void CBoundedAreaObject::GetLoopPolygons(std::vector<std::vector<CFPoint>>& out) const {
  IntArray order;
  m_boundary.OrderLoopsOuterFirst(order);
  for (int n : order) {
    CDrawObjectPtrArray loop;
    m_boundary.GetLoopObjects(n, loop);
    if (loop.IsEmpty())
      continue;
    // Closure is tested again with a fixed 0.001, which may be tighter than the gap tolerance used
    // in chaining. A loop whose last gap is 0.005 can therefore be assembled and still be left out
    // here.
    const bool closed = (loop.GetSize() == 1 && loop[0]->IsClosed()) ||
                        PointDistance(loop[0]->StartPoint(), loop[loop.GetSize() - 1]->EndPoint()) <= 0.001;
    if (!closed)
      continue;
    std::vector<CFPoint> points;
    for (CDrawObject* object : loop) {
      if (object->GetTypeCode() == EntityType::kLine) {
        points.push_back(object->Vertex(0));
        points.push_back(object->Vertex(1));
      } else {
        // Open curves are divided into 24 here and 32 in AppendOutline, so these points can differ
        // from those of GetLoopOutline.
        object->GetPolyline(points, object->IsClosed() ? 64 : 24);
      }
    }
    if (!points.empty())
      out.push_back(std::move(points));
  }
}

bool CBoundedAreaObject::HasSeveralOuterLoops() const {
  // One loop is necessarily the only outer one. With no loops the search below finds none and the
  // answer is also false.
  if (m_boundary.GetLoopCount() == 1)
    return false;
  IntArray outer;
  m_boundary.FindOuterLoops(outer, {});
  return outer.size() > 1;
}

// With outer loops 0 and 3, loop 1 inside 0 and loop 2 inside 1, the first part receives 0, 1 and
// 2 and the second receives 3: islands at any depth go with their outer loop.
void CBoundedAreaObject::SplitByOuterLoops(CDrawObjectArray& out) const {
  if (m_boundary.GetLoopCount() <= 1)
    return;
  IntArray outer;
  m_boundary.FindOuterLoops(outer, {});
  if (outer.size() <= 1)
    return;
  IntArray islands;
  for (int i = 0; i < m_boundary.GetLoopCount(); ++i) {
    if (std::find(outer.begin(), outer.end(), i) == outer.end())
      islands.push_back(i);
  }
  // Marks islands already handed out, so each is copied into one part only, the first whose outer
  // loop contains it.
  std::vector<bool> assigned(islands.size(), false);
  const auto copyLoop = [&](CBoundedAreaObject& part, int loop) {
    CDrawObjectPtrArray objects;
    m_boundary.GetLoopObjects(loop, objects);
    for (CDrawObject* object : objects)
      part.AddBoundaryObject(*object);
  };
  for (int loop : outer) {
    std::unique_ptr<CBoundedAreaObject> part = MakeEmptyPart();
    part->MatchProperties(const_cast<CBoundedAreaObject*>(this));
    copyLoop(*part, loop);
    for (size_t i = 0; i < islands.size(); ++i) {
      if (!assigned[i] && m_boundary.IsLoopInsideLoop(islands[i], loop)) {
        assigned[i] = true;
        copyLoop(*part, islands[i]);
      }
    }
    // Adding copies leaves the part's loops unassembled, so they are chained before the part is
    // handed over.
    part->AssembleLoops();
    out.Add(std::move(part));
  }
}

int CBoundedAreaObject::AddSnapCandidates(SnapTrackerServices& tracker) const {
  int offered = 0;
  // The result combines only what the boundary objects report; offering the centroid does not
  // change it.
  for (const auto& object : m_boundary.Objects())
    offered |= object->AddSnapCandidates(tracker);
  CFPoint centroid;
  if (m_boundary.GetCentroid(centroid))
    tracker.OfferSnapPoint(centroid, kAreaCentroidSnap);
  return offered;
}

void CBoundedAreaObject::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                         int& count) const {
  for (const auto& object : m_boundary.Objects())
    object->GetDevicePoints(dc, t, points, count);
}

bool CBoundedAreaObject::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  if (extents.IsEmpty())
    return false;
  CFPoint corners[4];
  r.GetCorners(corners);
  for (const CFPoint& c : corners) {
    if (extents.PtInside(c))
      return true;
  }
  // The second direction is needed when r surrounds the whole entity: none of r's corners lies in
  // the extents then, but the extents' corners lie in r.
  extents.GetCorners(corners);
  for (const CFPoint& c : corners) {
    if (r.PtInside(c))
      return true;
  }
  return false;
}

bool CBoundedAreaObject::AnyVertexInRect(const CFRect& r) const {
  for (const auto& object : m_boundary.Objects()) {
    for (const CFPoint& v : object->Vertices()) {
      if (r.PtInRect(v))
        return true;
    }
  }
  return false;
}

bool CBoundedAreaObject::ContainsPoint(const CFPoint& p) const {
  // Works on a local copy, so growing it leaves the entity's own extents as they are. The margin
  // also gives a flat boundary some height to be hit in.
  CFRect extents = Extents();
  extents.Inflate(0.1);
  return extents.PtInside(p);
}

int CBoundedAreaObject::GetPolyline(std::vector<CFPoint>& points, int option) const {
  return GetPolylineXf(points, GetIdentityMatrix(), option);
}

// Gives the objects' vertices only, without dividing curves, so the segment count has no effect.
// The size is noted first because points may already hold entries: the result is 1 only if this
// call added some.
int CBoundedAreaObject::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t,
                                      int /*segments*/) const {
  const size_t before = points.size();
  for (const auto& object : m_boundary.Objects()) {
    for (const CFPoint& v : object->Vertices()) {
      CFPoint out;
      TransformPoint(out, v, t);
      points.push_back(out);
    }
  }
  return points.size() > before ? 1 : 0;
}

// Compares the other entity with each boundary object singly, so one match is enough.
bool CBoundedAreaObject::IsDuplicateOf(CDrawObject* other) const {
  for (const auto& object : m_boundary.Objects()) {
    if (object->IsDuplicateOf(other))
      return true;
  }
  return false;
}

void CBoundedAreaObject::CopyBoundedArea(const CBoundedAreaObject& other) {
  // The base part comes first, then the boundary; the extents are dropped last because they belong
  // to the boundary held before.
  Assign(&other);
  m_boundary.CopyFrom(other.m_boundary);
  InvalidateExtents();
}

void CBoundedAreaObject::WriteBlock(CArchive& ar, const QByteArray& block) {
  ar << qint32(block.size());
  ar.Write(block.constData(), block.size());
}

// The caller sets the size of block beforehand, and it does not change here. The whole stored
// length is read even when it is longer, so the archive stands behind the block afterwards.
void CBoundedAreaObject::ReadBlock(CArchive& ar, QByteArray& block) {
  qint32 length = 0;
  ar >> length;
  if (length < 0)
    throw CArchiveException(CArchiveException::badIndex);
  // Checked before the buffer is allocated, so a damaged length cannot ask for more memory than
  // the data could fill.
  ar.CheckAvailable(quint64(length));
  QByteArray stored(length, '\0');
  if (ar.Read(stored.data(), length) != length)
    throw CArchiveException(CArchiveException::endOfFile);
  // With 100 stored bytes and a block of 128, the last 28 keep their values; with 200 stored, the
  // first 128 are kept and 72 dropped.
  std::memcpy(block.data(), stored.constData(), size_t(std::min(stored.size(), block.size())));
}
