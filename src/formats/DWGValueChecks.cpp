// The value check of foreign entities: every number finite, lengths and
// coordinates within the drawing's range, and the few values each kind
// divides by or steps with inside theirs.
#include "formats/DWGValueChecks.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsLength(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxDWGCoordinate; }
bool IsPoint(const Point3D& p) { return IsLength(p.x) && IsLength(p.y) && IsLength(p.z); }

template <typename Range, typename Test>
bool All(const Range& range, Test test) {
  for (const auto& item : range)
    if (!test(item))
      return false;
  return true;
}

bool IsFinite(double value) { return std::isfinite(value); }

bool IsSoundEdge(const dxf::HatchEdge& edge) {
  return IsPoint(edge.p0) && IsPoint(edge.p1) && IsLength(edge.radius) && IsFinite(edge.startAngle) &&
         IsFinite(edge.endAngle) && All(edge.knots, IsFinite) && All(edge.weights, IsFinite) &&
         All(edge.controlPoints, IsPoint) && All(edge.fitPoints, IsPoint);
}

// A bulge's arc rises its sagitta (half the bulge times the chord) off the
// chord: past the drawing's range, the arc is no figure the program can hold.
bool IsSoundArc(const Point3D& from, const Point3D& to, double bulge) {
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  return IsLength(std::fabs(bulge) * chord / 2.0);
}

bool IsSoundLoop(const dxf::HatchLoop& loop) {
  if (!All(loop.vertices, IsPoint) || !All(loop.bulges, IsFinite) || !All(loop.edges, IsSoundEdge))
    return false;
  const size_t count = std::min(loop.vertices.size(), loop.bulges.size());
  for (size_t i = 0; i < count; ++i)
    if (!IsSoundArc(loop.vertices[i], loop.vertices[(i + 1) % loop.vertices.size()], loop.bulges[i]))
      return false;
  return true;
}

bool IsSoundVertex(const dxf::PolylineVertex& v) {
  return IsPoint(v.point) && IsFinite(v.bulge) && IsLength(v.startWidth) && IsLength(v.endWidth);
}

// Every segment a polyline draws is a figure within the range; a 3D
// polyline has no bulges.
bool HasSoundArcs(const dxf::Entity& entity) {
  if (entity.kind != dxf::EntityKind::kLwPolyline &&
      !(entity.kind == dxf::EntityKind::kPolyline && (entity.flags & (8 | 16 | 64)) == 0))
    return true;
  const std::vector<dxf::PolylineVertex>& v = entity.vertices;
  const size_t segments = entity.closed ? v.size() : (v.empty() ? 0 : v.size() - 1);
  for (size_t i = 0; i < segments; ++i)
    if (!IsSoundArc(v[i].point, v[(i + 1) % v.size()].point, v[i].bulge))
      return false;
  return true;
}

// The positive size a kind divides by: within the range and above zero.
bool IsSize(double value) { return IsLength(value) && value > 0.0; }

}  // namespace

QString FindDWGValueFault(const dxf::Entity& entity) {
  const Point3D& extrusion = entity.props.extrusion;
  if (!std::isfinite(extrusion.x) || !std::isfinite(extrusion.y) || !std::isfinite(extrusion.z) ||
      !std::isfinite(std::hypot(extrusion.x, extrusion.y, extrusion.z)) ||
      std::hypot(extrusion.x, extrusion.y, extrusion.z) > kMaxDWGCoordinate)
    return QStringLiteral("its extrusion direction is out of range");
  if (!IsFinite(entity.props.linetypeScale))
    return QStringLiteral("its linetype scale is not a number");
  if (!IsPoint(entity.p0) || !IsPoint(entity.p1) || !IsPoint(entity.majorAxis) || !IsPoint(entity.point13) ||
      !IsPoint(entity.point14) || !IsPoint(entity.point15) || !IsPoint(entity.point16) ||
      !All(entity.vertices, IsSoundVertex) || !All(entity.controlPoints, IsPoint) ||
      !All(entity.fitPoints, IsPoint) || !IsLength(entity.elevation) || !IsLength(entity.constantWidth) ||
      !IsLength(entity.radius) || !IsLength(entity.columnSpacing) || !IsLength(entity.rowSpacing) ||
      !IsLength(entity.boxWidth) || !IsPoint(entity.scale))
    return QStringLiteral("its coordinates or lengths are out of range");
  if (!IsFinite(entity.startAngle) || !IsFinite(entity.endAngle) || !IsFinite(entity.rotation) ||
      !IsFinite(entity.oblique) || !IsFinite(entity.patternAngle) || !IsFinite(entity.lineSpacing) ||
      !All(entity.knots, IsFinite) || !All(entity.weights, IsFinite))
    return QStringLiteral("a value is not a number");
  if (!HasSoundArcs(entity))
    return QStringLiteral("its bulges are out of range");
  switch (entity.kind) {
  case dxf::EntityKind::kEllipse:
    // The minor axis over the major one: above 0; above 1 the converter
    // swaps the axes, so the minor one must be a length too.
    if (!(entity.ratio > 0.0) ||
        !IsLength(entity.ratio * std::hypot(entity.majorAxis.x, entity.majorAxis.y, entity.majorAxis.z)))
      return QStringLiteral("its axis ratio is out of range");
    break;
  case dxf::EntityKind::kText:
  case dxf::EntityKind::kAttributeDefinition:
  case dxf::EntityKind::kAttribute:
    if (!IsSize(entity.height))
      return QStringLiteral("its text height is out of range");
    if (!IsLength(entity.widthFactor))
      return QStringLiteral("its width factor is out of range");
    break;
  case dxf::EntityKind::kMText:
    if (!IsSize(entity.height))
      return QStringLiteral("its text height is out of range");
    break;
  case dxf::EntityKind::kHatch:
    if (!All(entity.loops, IsSoundLoop))
      return QStringLiteral("its coordinates or lengths are out of range");
    if (!entity.solid && !entity.gradient &&
        !(entity.patternScale >= kMinDWGPatternScale && entity.patternScale <= kMaxDWGPatternScale))
      return QStringLiteral("its pattern scale is out of range");
    break;
  case dxf::EntityKind::kOther:
    if ((entity.type == QLatin1String("XLINE") || entity.type == QLatin1String("RAY")) &&
        entity.p1.x == 0.0 && entity.p1.y == 0.0 && entity.p1.z == 0.0)
      return QStringLiteral("its direction is zero");
    break;
  default:
    break;
  }
  return {};
}
