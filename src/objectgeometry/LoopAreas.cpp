// Areas and perimeters of boundary loops.
#include "objectgeometry/LoopAreas.h"

#include "entities/CDrawObject.h"
#include "geometry/CFTransform.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/ObjectArrays.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {


// Curves are sampled at 128 points per working unit of length, within these bounds.
constexpr int kSamplesPerUnit = 128;
constexpr int kMaxSamples = 4096;

// The working scale brings the loop's smaller side to one unit, but never below 0.01
// reached in at most nine steps of ten.
constexpr double kSideTolerance = 0.0001;
constexpr double kMinWorkingScale = 0.01;
constexpr int kMaxScaleSteps = 9;

double WorkingScale(const CFRect& extents) {
  const double w = extents.Width();
  const double h = extents.Height();
  double s = 1.0;
  if (h > w && w > kSideTolerance)
    s = 1.0 / w;
  else if (h < w && h > kSideTolerance)
    s = 1.0 / h;
  if (s < kMinWorkingScale) {
    int steps = 0;
    while (s < kMinWorkingScale && steps < kMaxScaleSteps) {
      s *= 10.0;
      ++steps;
    }
    if (s < kMinWorkingScale)
      s = 1.0;
  }
  return s;
}

// The loops of a loop list with their extents; sizes past the list's end are cut short.
void SplitLoops(const CDrawObjectPtrArray& list, const IntArray& sizes,
                std::vector<CDrawObjectPtrArray>& loops, std::vector<CFRect>& rects) {
  qsizetype next = 0;
  for (int size : sizes) {
    CDrawObjectPtrArray loop;
    for (int k = 0; k < size && next < list.GetSize(); ++k)
      loop.Add(list[next++]);
    rects.push_back(GetArrayExtents(loop));
    loops.push_back(std::move(loop));
  }
}

}  // namespace

double LoopArea(const CDrawObjectPtrArray& loop) {
  if (loop.IsEmpty())
    return 0.0;
  const CFRect extents = GetArrayExtents(loop);
  const double s = WorkingScale(extents);
  CFTransform t;
  t.Translate(CFPoint(-extents.CenterPoint().x, -extents.CenterPoint().y));
  t.Scale(s, s);

  CDrawObjectArray clones;
  for (CDrawObject* object : loop)
    clones.Add(object->CloneTransformed(t));

  double area = 0.0;
  if (clones.GetSize() == 1 && clones[0]->GetArea() != 0.0) {
    area = std::abs(clones[0]->GetArea());
  } else {
    std::vector<CFPoint> polygon;
    for (qsizetype i = 0; i < clones.GetSize(); ++i) {
      CDrawObject* clone = clones[i];
      if (clone->GetTypeCode() == EntityType::kLine) {
        CFPoint v = clone->Vertex(0);
        polygon.push_back(v);
        continue;
      }
      const int n = std::clamp(int(clone->GetLength() * kSamplesPerUnit), kSamplesPerUnit, kMaxSamples);
      std::vector<CFPoint> points;
      clone->GetPolyline(points, n);
      if (!points.empty())
        polygon.insert(polygon.end(), points.begin(), points.end() - 1);
    }
    area = PolygonArea(polygon);
  }
  return area / (s * s);
}

double NetLoopArea(const CDrawObjectPtrArray& list, const IntArray& sizes) {
  std::vector<CDrawObjectPtrArray> loops;
  std::vector<CFRect> rects;
  SplitLoops(list, sizes, loops, rects);
  const int count = int(loops.size());
  double area = 0.0;
  for (int i = 0; i < count; ++i) {
    const double a = LoopArea(loops[size_t(i)]);
    area += CountContainingLoops(loops, rects, count, i) % 2 == 0 ? a : -a;
  }
  return area;
}

double ObjectsArea(const CDrawObjectPtrArray& list) {
  CDrawObjectPtrArray chains;
  IntArray sizes;
  SplitIntoClosedChains(list, chains, sizes, kEndPointTolerance);
  if (sizes.empty())
    return 0.0;
  return NetLoopArea(chains, sizes);
}

double OuterLoopsPerimeter(const CDrawObjectPtrArray& list, const IntArray& sizes) {
  std::vector<CDrawObjectPtrArray> loops;
  std::vector<CFRect> rects;
  SplitLoops(list, sizes, loops, rects);
  const int count = int(loops.size());
  double length = 0.0;
  for (int i = 0; i < count; ++i) {
    if (CountContainingLoops(loops, rects, count, i) != 0)
      continue;
    for (CDrawObject* object : loops[size_t(i)])
      length += object->GetLength();
  }
  return length;
}
