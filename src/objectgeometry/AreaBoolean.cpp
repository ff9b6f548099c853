// Fill and hatch booleans through the shape boolean of their loop outlines.
#include "objectgeometry/AreaBoolean.h"

#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/FillBoundary.h"
#include "geometry/ShapeBoolean.h"
#include "util/EntityTypeCodes.h"

#include <memory>
#include <vector>

namespace {

// Result boundaries are drawn red, so that a cut edge shows.
constexpr COLORREF kBooleanEdgeColor = 255;

const CBoundedAreaObject* AsFillOrHatch(const CDrawObject* object) {
  if (object == nullptr)
    return nullptr;
  const int type = object->GetTypeCode();
  if (type != EntityType::kFill && type != EntityType::kHatch)
    return nullptr;
  return object->AsBoundedArea();
}

// One shape per outer loop or island with the holes directly inside it: the engine takes
// one outer boundary per operand.
std::vector<ShapeLoops> AreaLoopOutlines(const CBoundedAreaObject& area) {
  std::vector<std::vector<CFPoint>> loops;
  area.GetLoopPolygons(loops);
  return ShapesByNesting(loops);
}

// The regions of each first shape inside the union of the second shapes (which do not
// overlap), or outside all of them (cut by one after the other). False when the engine
// fails on any.
bool AreaBooleanRegions(const std::vector<ShapeLoops>& first, const std::vector<ShapeLoops>& second,
                        int operation, std::vector<ShapeLoops>& regions) {
  if (first.empty() || second.empty())
    return false;
  for (const ShapeLoops& a : first) {
    if (operation == kShapeInside) {
      for (const ShapeLoops& b : second)
        if (!ShapeBooleanLoops(a, b, operation, regions))
          return false;
      continue;
    }
    std::vector<ShapeLoops> left = {a};
    for (const ShapeLoops& b : second) {
      std::vector<ShapeLoops> next;
      for (const ShapeLoops& piece : left)
        if (!ShapeBooleanLoops(piece, b, operation, next))
          return false;
      left = std::move(next);
    }
    regions.insert(regions.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
  }
  return true;
}

std::unique_ptr<CDrawObject> AreaOfBooleanRegion(const CDrawObject& first, const ShapeLoops& region) {
  std::unique_ptr<CDrawObject> shape = first.Clone();
  CBoundedAreaObject* area = shape->AsBoundedArea();
  if (area == nullptr)
    return nullptr;
  area->DetachBoundary();
  CDrawObjectArray lines;
  IntArray sizes;
  for (const std::vector<CFPoint>& loop : region) {
    const std::size_t n = loop.size();
    for (std::size_t j = 0; j < n; ++j) {
      auto line = std::make_unique<CLine>(loop[j], loop[(j + 1) % n]);
      line->SetColor(kBooleanEdgeColor);
      lines.Add(std::move(line));
    }
    sizes.push_back(int(n));
  }
  area->SetBoundary(std::move(lines), sizes);
  return shape;
}

}  // namespace

int ShapeBoolean(const CDrawObject* first, const CDrawObject* second, CDrawObjectArray& result, int operation) {
  const CBoundedAreaObject* a = AsFillOrHatch(first);
  const CBoundedAreaObject* b = AsFillOrHatch(second);
  if (a == nullptr || b == nullptr)
    return result.IsEmpty() ? 0 : 1;
  try {
    std::vector<ShapeLoops> regions;
    if (AreaBooleanRegions(AreaLoopOutlines(*a), AreaLoopOutlines(*b), operation, regions)) {
      // Built apart, so that a failure half way adds nothing.
      std::vector<std::unique_ptr<CDrawObject>> made;
      made.reserve(regions.size());
      for (const ShapeLoops& region : regions)
        if (std::unique_ptr<CDrawObject> shape = AreaOfBooleanRegion(*first, region))
          made.push_back(std::move(shape));
      for (std::unique_ptr<CDrawObject>& shape : made)
        result.Add(std::move(shape));
    }
  } catch (...) {
    // The operation adds nothing.
  }
  return result.IsEmpty() ? 0 : 1;
}
