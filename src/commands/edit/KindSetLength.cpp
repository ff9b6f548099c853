// The set-length copies of lines, arcs and circles, one row per kind. A kind
// without a row, or an object that is not of its row's class, has none.
#include "commands/edit/KindSetLength.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The far end stays.
std::unique_ptr<CDrawObject> LineWithLength(const CLine& line, double length, const CFPoint& near,
                                            std::optional<double> angle) {
  CFPoint moving;
  int index = 0;
  // The call fills in both the nearest vertex and its index; the index then decides which end is
  // fixed.
  line.NearestVertexPoint(moving, near, index);
  const CFPoint fixed = line.Vertex(index == 0 ? 1 : 0);
  // The direction runs from the fixed end to the moving one, so without a given angle the line
  // keeps its slope. With the fixed end at (0, 0), the moving end at (10, 0) and length 4, the new
  // end is (4, 0).
  const double direction = angle ? *angle : PointAngle(fixed, moving);
  std::unique_ptr<CDrawObject> copy = line.Clone();
  // The fixed end becomes vertex 0 of the copy. If the end near the pick was vertex 0, the copy
  // therefore runs the opposite way to the original.
  copy->SetVertex(0, fixed);
  copy->SetVertex(1, CFPoint(fixed.x + length * std::cos(direction), fixed.y + length * std::sin(direction)));
  return copy;
}

std::unique_ptr<CDrawObject> ArcWithLength(const CArc& arc, double length, const CFPoint& near,
                                           std::optional<double> /*angle*/) {
  CFPoint end;
  int index = 0;
  arc.NearestEndPointPoint(end, near, index);
  std::unique_ptr<CDrawObject> copy = arc.Clone();
  auto& copied = static_cast<CArc&>(*copy);
  if (index == 0) {
    // The moving end goes last; the middle point stays.
    const CFPoint first = copied.Vertex(0);
    const CFPoint last = copied.Vertex(2);
    copied.SetVertex(0, last);
    copied.SetVertex(2, first);
  }
  // This has to follow the swap, so that the moving end is already in slot 2 when the length
  // changes.
  copied.SetArcLength(length);
  return copy;
}

// The centre stays; the length is the radius.
std::unique_ptr<CDrawObject> CircleWithLength(const CCircle& circle, double length, const CFPoint& /*near*/,
                                              std::optional<double> /*angle*/) {
  // Vertex 1 is a point on the rim. Keeping its direction changes only the radius: centre (2, 1),
  // rim point straight to the right and length 5 give (7, 1).
  const CFPoint centre = circle.Vertex(0);
  const double direction = PointAngle(centre, circle.Vertex(1));
  std::unique_ptr<CDrawObject> copy = circle.Clone();
  copy->SetVertex(1, CFPoint(centre.x + length * std::cos(direction), centre.y + length * std::sin(direction)));
  return copy;
}

using CopyOf = std::unique_ptr<CDrawObject> (*)(const CDrawObject&, double, const CFPoint&, std::optional<double>);

// Wraps a function that takes a concrete class so that it fits the common CopyOf signature. The
// cast comes first, so Copy only ever sees an object of its own class.
template <class Kind, auto Copy>
std::unique_ptr<CDrawObject> CopyAs(const CDrawObject& object, double length, const CFPoint& near,
                                    std::optional<double> angle) {
  const auto* kind = dynamic_cast<const Kind*>(&object);
  return kind != nullptr ? Copy(*kind, length, near, angle) : nullptr;
}

struct KindLength {
  int code;
  CopyOf copy;
};

constexpr KindLength kKindLengths[] = {
    {EntityType::kLine, &CopyAs<CLine, LineWithLength>},
    {EntityType::kArc, &CopyAs<CArc, ArcWithLength>},
    {EntityType::kCircle, &CopyAs<CCircle, CircleWithLength>},
};

}  // namespace

// The caller owns the copy, and the object passed in is not changed. A null result must be
// handled, as it is the normal answer for a kind without a row.
std::unique_ptr<CDrawObject> KindCopyWithLength(const CDrawObject& object, double length, const CFPoint& near,
                                                std::optional<double> angle) {
  const int code = object.GetTypeCode();
  const auto* row = std::find_if(std::begin(kKindLengths), std::end(kKindLengths),
                                 [code](const KindLength& kind) { return kind.code == code; });
  return row != std::end(kKindLengths) ? row->copy(object, length, near, angle) : nullptr;
}
