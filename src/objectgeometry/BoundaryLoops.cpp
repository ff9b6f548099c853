// Closed loops from loose object lists, their nesting, islands, label points and the
// inside tests against loops and boundary segments.
#include "objectgeometry/BoundaryLoops.h"

#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/ObjectArrays.h"
#include "objectgeometry/ObjectChains.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

namespace {


// Polyline resolutions: a loop of one object is drawn finer than each member of a chain.
constexpr int kSingleOuterResolution = 256;
constexpr int kMemberResolution = 12;
constexpr int kSingleInsideResolution = 512;
constexpr int kMemberInsideResolution = 8;

// Label polygons sample curves at 36 points per unit of length, within these bounds.
constexpr int kLabelSamplesPerUnit = 36;
constexpr int kMaxLabelSamples = 4096;

// The point at which an object is tested against a boundary: off the middle, so that a
// symmetric object does not test a vertex of the boundary.
constexpr double kInsideTestParameter = 0.50505;

// The objects [first, first + count) of a list.
CDrawObjectPtrArray Slice(const CDrawObjectPtrArray& list, qsizetype first, qsizetype count) {
  CDrawObjectPtrArray part;
  part.Reserve(count);
  for (qsizetype i = first; i < first + count; ++i)
    part.Add(list[i]);
  return part;
}

// A chain closes when its ends are nearer than the largest chain gap, or when it is one
// closed object.
bool ChainIsClosed(const CDrawObjectPtrArray& list, qsizetype first, qsizetype last) {
  if (first == last && list[first]->IsClosed())
    return true;
  return PointDistance(list[first]->StartPoint(), list[last]->EndPoint()) < kChainGapTolerance;
}

// One polygon for a loop: a single object at its own resolution, a chain of objects
// concatenated at the member resolution.
std::vector<CFPoint> LoopPolygon(const CDrawObjectPtrArray& loop, int single, int member) {
  std::vector<CFPoint> polygon;
  const int resolution = loop.GetSize() == 1 ? single : member;
  for (CDrawObject* object : loop)
    object->GetPolyline(polygon, resolution);
  return polygon;
}

// Grows rect by the corners of every object's extents; an empty rectangle starts at the
// first object's vertex 0.
void GrowByExtents(CFRect& rect, const CDrawObjectPtrArray& chain) {
  if (!rect.hasPoints && !chain.IsEmpty()) {
    CFPoint v = chain[0]->Vertex(0);
    rect.SetFirstPoint(v);
  }
  for (CDrawObject* object : chain) {
    CFRect r = object->Extents();
    rect.ExtendTo(r.GetMin());
    rect.ExtendTo(r.GetMax());
  }
}

// The first closed chain of the input; false when there is none.
bool TakeFirstClosedChain(const CDrawObjectPtrArray& input, CDrawObjectPtrArray& chain, double gapTolerance) {
  CDrawObjectPtrArray all;
  IntArray sizes;
  SplitIntoClosedChains(input, all, sizes, gapTolerance);
  if (sizes.empty())
    return false;
  chain = Slice(all, 0, sizes.front());
  return true;
}

}  // namespace

void SplitIntoClosedChains(const CDrawObjectPtrArray& input, CDrawObjectPtrArray& output, IntArray& sizes,
                           double /*gapTolerance*/) {
  sizes.clear();
  CDrawObjectPtrArray working;
  CopyPointerArray(working, input);
  for (int start = 0; start < working.GetSize();) {
    const int end = ChainWithGrowingTolerance(start, working);
    if (ChainIsClosed(working, start, end)) {
      for (int i = start; i <= end; ++i)
        output.Add(working[i]);
      sizes.push_back(end - start + 1);
    }
    start = end + 1;
  }
}

void FirstClosedChain(CFRect& rect, CDrawObjectPtrArray& result, const CDrawObjectPtrArray& input,
                      double gapTolerance) {
  CDrawObjectPtrArray chain;
  if (!TakeFirstClosedChain(input, chain, gapTolerance))
    return;
  CopyPointerArray(result, chain);
  GrowByExtents(rect, chain);
}

void AppendFirstClosedChain(int& index, std::vector<CFRect>& rects, std::vector<CDrawObjectPtrArray>& loops,
                            const CDrawObjectPtrArray& input, double gapTolerance) {
  if (index < 0 || index + 1 >= kMaxLoops)
    return;
  CDrawObjectPtrArray chain;
  if (!TakeFirstClosedChain(input, chain, gapTolerance))
    return;
  if (rects.size() <= size_t(index))
    rects.resize(size_t(index) + 1);
  if (loops.size() <= size_t(index))
    loops.resize(size_t(index) + 1);
  CopyPointerArray(loops[size_t(index)], chain);
  GrowByExtents(rects[size_t(index)], chain);
  ++index;
}

bool IsClosedLoop(CDrawObjectPtrArray& list, double gapTolerance) {
  CDrawObjectPtrArray chain;
  const bool found = TakeFirstClosedChain(list, chain, gapTolerance);
  list.RemoveAll();
  if (!found)
    return false;
  CopyPointerArray(list, chain);
  if (chain.GetSize() == 1) {
    const int code = chain[0]->GetTypeCode();
    if (code == EntityType::kCircle || code == EntityType::kEllipse)
      return true;
  }
  return PointDistance(chain[0]->StartPoint(), chain[chain.GetSize() - 1]->EndPoint()) < gapTolerance;
}

bool PointInsideObjects(CDrawObjectPtrArray& list, CFPoint p, double gapTolerance) {
  if (list.IsEmpty() || !IsClosedLoop(list, gapTolerance))
    return false;
  return PointInPolygon(LoopPolygon(list, kSingleInsideResolution, kMemberInsideResolution), p);
}

bool IsLoopInsideLoop(const CDrawObjectPtrArray& outer, const CFRect& outerRect,
                      const CDrawObjectPtrArray& inner, const CFRect& /*innerRect*/) {
  // Lines and arcs are fixed by their vertices; other curves need a few samples.
  std::vector<CFPoint> points;
  for (CDrawObject* object : inner) {
    const int code = object->GetTypeCode();
    if (code == EntityType::kLine || code == EntityType::kArc) {
      for (int i = 0, n = object->GetVertexCount(); i < n; ++i) {
        CFPoint v = object->Vertex(i);
        if (!PointArrayContains(points, v))
          points.push_back(v);
      }
    } else {
      object->GetPolyline(points, kMemberResolution);
    }
  }
  if (!std::ranges::all_of(points, [&outerRect](CFPoint v) { return outerRect.PtInRect(v); }))
    return false;
  const std::vector<CFPoint> polygon = LoopPolygon(outer, kSingleOuterResolution, kMemberResolution);
  if (polygon.empty() || points.empty())
    return true;
  return std::ranges::all_of(points, [&polygon](CFPoint v) { return PointInPolygon(polygon, v); });
}

int CountContainingLoops(const std::vector<CDrawObjectPtrArray>& loops, const std::vector<CFRect>& rects,
                         int loopCount, int index) {
  int count = 0;
  for (int j = 0; j < loopCount; ++j) {
    if (j != index &&
        IsLoopInsideLoop(loops[size_t(j)], rects[size_t(j)], loops[size_t(index)], rects[size_t(index)]))
      ++count;
  }
  return count;
}

int SelectIslands(CDrawObjectArray& result, IntArray& resultSizes, const CFRect& outerRect,
                  const CDrawObjectPtrArray& outer, int loopCount, const std::vector<CFRect>& rects,
                  const std::vector<CDrawObjectPtrArray>& loops) {
  std::vector<bool> flagged(size_t(loopCount), true);
  for (int i = 0; i < loopCount; ++i) {
    const CDrawObjectPtrArray& loop = loops[size_t(i)];
    if (!IsLoopInsideLoop(outer, outerRect, loop, rects[size_t(i)])) {
      flagged[size_t(i)] = false;
      continue;
    }
    for (int j = 0; j < loopCount && flagged[size_t(i)]; ++j) {
      if (j != i && flagged[size_t(j)] &&
          IsLoopInsideLoop(loop, rects[size_t(i)], loops[size_t(j)], rects[size_t(j)]))
        flagged[size_t(j)] = false;
    }
  }
  result.DeleteAll();
  resultSizes.clear();
  AppendClones(result, outer);
  resultSizes.push_back(int(outer.GetSize()));
  for (int i = 0; i < loopCount; ++i) {
    if (!flagged[size_t(i)])
      continue;
    AppendClones(result, loops[size_t(i)]);
    resultSizes.push_back(int(loops[size_t(i)].GetSize()));
  }
  return 1;
}

CFPoint LoopLabelPoint(const CDrawObjectPtrArray& loop) {
  if (loop.IsEmpty())
    return {0.0, 0.0};
  if (loop.GetSize() == 1 && loop[0]->GetTypeCode() == EntityType::kCircle) {
    CFPoint centre = loop[0]->Vertex(0);
    return centre;
  }
  std::vector<CFPoint> polygon;
  for (CDrawObject* object : loop) {
    if (object->GetTypeCode() == EntityType::kLine) {
      CFPoint v = object->Vertex(0);
      polygon.push_back(v);
      continue;
    }
    const int n =
        std::clamp(int(object->GetLength() * kLabelSamplesPerUnit), kLabelSamplesPerUnit, kMaxLabelSamples);
    std::vector<CFPoint> samples;
    object->SamplePointsAtParameters(samples, 0.0, 1.0, 1.0 / n);
    if (!samples.empty())
      polygon.insert(polygon.end(), samples.begin(), samples.end() - 1);
  }
  polygon.push_back(loop[0]->StartPoint());
  return PolygonCentroid(polygon);
}

CFPoint FirstLoopLabelPoint(const CDrawObjectPtrArray& list, const IntArray& sizes) {
  if (sizes.empty())
    return {0.0, 0.0};
  const qsizetype count = std::clamp<qsizetype>(sizes.front(), 0, list.GetSize());
  return LoopLabelPoint(Slice(list, 0, count));
}

bool PointInSegmentBoundary(const std::vector<BoundarySegment>& segments, CFPoint p) {
  if (segments.size() < 3)
    return false;
  // Each edge holds its lower end and not its upper one, so a vertex level with p counts
  // once for the two edges that meet there and a horizontal edge not at all.
  bool inside = false;
  for (const auto& [a, b] : segments) {
    if ((a.y > p.y) == (b.y > p.y))
      continue;
    const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < x)
      inside = !inside;
  }
  return inside;
}

bool IsObjectInsideSegments(const std::vector<BoundarySegment>& segments, CDrawObject* object) {
  CFPoint p;
  if (!object->PointAtParameter(p, kInsideTestParameter))
    return false;
  return PointInSegmentBoundary(segments, p);
}
