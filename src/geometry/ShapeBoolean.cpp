// Shape booleans in drawing units on the integer polygon engine.
#include "geometry/ShapeBoolean.h"

#include "geometry/CFRect.h"
#include "geometry/PolygonTests.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The centred grid holds at most this many cells across.
constexpr double kShapeGridSpan = 1000000.0;
constexpr double kShapeFinestScale = 10000.0;

// The box of every point, false when a coordinate is not finite or there is no point.
bool ShapeBox(const ShapeLoops& a, const ShapeLoops& b, CFRect& box) {
  bool any = false;
  for (const ShapeLoops* shape : {&a, &b})
    for (const std::vector<CFPoint>& loop : *shape)
      for (const CFPoint& p : loop) {
        // Checked before the point enters the box, since centre and scale are derived from that
        // box.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
          return false;
        if (!any) {
          // The first point seeds the box, so the origin is not drawn into it by a default value.
          box = CFRect(p.x, p.y, p.x, p.y);
          any = true;
        } else {
          box.left = std::min(box.left, p.x);
          box.right = std::max(box.right, p.x);
          box.bottom = std::min(box.bottom, p.y);
          box.top = std::max(box.top, p.y);
        }
      }
  return any;
}

// Moves the loops so that the common box centre becomes the origin. This halves the largest
// coordinate the grid must hold and makes it independent of where the drawing lies; loop and point
// order stay as they were.
ShapeLoops Centred(const ShapeLoops& loops, const CFPoint& centre) {
  ShapeLoops out;
  out.reserve(loops.size());
  for (const std::vector<CFPoint>& loop : loops) {
    std::vector<CFPoint>& moved = out.emplace_back();
    moved.reserve(loop.size());
    for (const CFPoint& p : loop)
      moved.emplace_back(p.x - centre.x, p.y - centre.y);
  }
  return out;
}

}  // namespace

double ShapeBooleanScale(double extent) {
  if (!std::isfinite(extent) || extent <= 0.0)
    return 0.0;
  double scale = kShapeFinestScale;
  // An extent of 250 gives 2,500,000 cells at 10000, so the scale drops to 1000 (250,000 cells).
  // An extent of 100 gives exactly 1,000,000 and keeps 10000.
  while (extent * scale > kShapeGridSpan)
    scale /= 10.0;
  return scale;
}

std::vector<ShapeLoops> ShapesByNesting(const std::vector<std::vector<CFPoint>>& loops) {
  // Positions in usable, not in loops, index boxes, inside and depth below; go through usable[] to
  // reach a loop's points.
  std::vector<std::size_t> usable;
  for (std::size_t i = 0; i < loops.size(); ++i)
    if (loops[i].size() >= 3)
      usable.push_back(i);
  const std::size_t n = usable.size();
  // inside[i * n + j]: loop i lies inside loop j (loops do not cross: one vertex tells).
  // Boxes first: a fill with many islands tests few pairs point by point.
  std::vector<CFRect> boxes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::vector<CFPoint>& loop = loops[usable[i]];
    CFRect box(loop.front().x, loop.front().y, loop.front().x, loop.front().y);
    for (const CFPoint& p : loop)
      box.ExtendTo(p);
    boxes[i] = box;
  }
  // Limits are inclusive, so a loop touching the other's box from within still goes on to the
  // angle test.
  const auto boxWithin = [&boxes](std::size_t i, std::size_t j) {
    return boxes[i].left >= boxes[j].left && boxes[i].right <= boxes[j].right &&
           boxes[i].bottom >= boxes[j].bottom && boxes[i].top <= boxes[j].top;
  };
  std::vector<char> inside(n * n, 0);
  std::vector<int> depth(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && boxWithin(i, j) && PointInPolygonByAngles(loops[usable[j]], loops[usable[i]].front())) {
        inside[i * n + j] = 1;
        // Depth counts all loops around loop i, not just the nearest one.
        ++depth[i];
      }
  std::vector<ShapeLoops> shapes;
  for (std::size_t o = 0; o < n; ++o) {
    // Odd depth means a hole, which is added with its outer loop below. For A containing B
    // containing C the depths are 0, 1, 2, which gives the shapes {A, B} and {C}.
    if (depth[o] % 2 != 0)
      continue;
    ShapeLoops& shape = shapes.emplace_back();
    shape.push_back(loops[usable[o]]);
    // Both conditions are needed: depth alone would also take holes of other outer loops, and
    // inside alone would take loops nested deeper.
    for (std::size_t h = 0; h < n; ++h)
      if (depth[h] == depth[o] + 1 && inside[h * n + o] != 0)
        shape.push_back(loops[usable[h]]);
  }
  return shapes;
}

void ShapeToIntContours(std::vector<PolyPointArray>& out, const ShapeLoops& loops, double scale) {
  out.reserve(out.size() + loops.size());
  for (const std::vector<CFPoint>& loop : loops) {
    PolyPointArray& contour = out.emplace_back();
    contour.reserve(loop.size());
    for (const CFPoint& p : loop)
      contour.push_back({std::int32_t(std::trunc(p.x * scale)), std::int32_t(std::trunc(p.y * scale))});
  }
}

bool ShapeBooleanLoops(const ShapeLoops& first, const ShapeLoops& second, int operation,
                       std::vector<ShapeLoops>& regions) {
  if (first.empty() || second.empty())
    return false;
  CFRect box;
  if (!ShapeBox(first, second, box))
    return false;
  // One box, and so one scale and centre, serves both shapes; separate ones would shift or stretch
  // them against each other on the grid.
  const double scale = ShapeBooleanScale(std::max(box.Width(), box.Height()));
  if (scale == 0.0)
    return false;
  const CFPoint centre = box.CenterPoint();

  std::vector<PolyPointArray> a;
  std::vector<PolyPointArray> b;
  ShapeToIntContours(a, Centred(first, centre), scale);
  ShapeToIntContours(b, Centred(second, centre), scale);

  CPolyEngine engine;
  try {
    if (engine.PolyBooleanOp(a, b, operation) == 0)
      return false;
    // Results are gathered here first, so a memory failure during the conversion leaves regions as
    // it was.
    std::vector<ShapeLoops> found;
    std::vector<PolyPointArray> region;
    for (int more = engine.PolyResultFirst(region); more != 0; more = engine.PolyResultNext(region)) {
      ShapeLoops& loops = found.emplace_back();
      // Undoes scaling and centring: with centre x 100 and scale 1000, x = 100.25 went in as 250
      // and comes back as 250 / 1000 + 100.
      for (const PolyPointArray& contour : region) {
        std::vector<CFPoint>& loop = loops.emplace_back();
        loop.reserve(contour.size());
        for (const PolyPoint& q : contour)
          loop.emplace_back(q.x / scale + centre.x, q.y / scale + centre.y);
      }
    }
    // Released only now that the regions have been converted into found.
    engine.PolyResultFree();
    regions.insert(regions.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
