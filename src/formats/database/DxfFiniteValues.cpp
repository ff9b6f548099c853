// The walk over every number an entity stores, for the first that is not finite.
#include "formats/database/DxfFiniteValues.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace dxf {

namespace {

bool Finite(double value) {
  return std::isfinite(value);
}
bool Finite(const Point3D& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool Finite(const PolylineVertex& v) {
  return Finite(v.point) && Finite(v.bulge) && Finite(v.startWidth) && Finite(v.endWidth);
}

// Declared ahead of the template below, which calls Finite on elements of these types.
// Argument-dependent lookup does not search an unnamed namespace, so an overload declared only
// after the template would not be found.
bool Finite(const HatchEdge& e);
bool Finite(const HatchLoop& loop);
bool Finite(const HatchPatternLine& line);
bool Finite(const DimOverride& override);

template <typename T>
bool Finite(const std::vector<T>& values) {
  for (const T& value : values)
    if (!Finite(value))
      return false;
  // An empty list counts as finite, so lists an entity does not use raise no report.
  return true;
}

bool Finite(const HatchEdge& e) {
  // Every field is tested, whatever the shape of the edge, so a stray NaN in a field the edge does
  // not use also counts.
  return Finite(e.p0) && Finite(e.p1) && Finite(e.radius) && Finite(e.startAngle) && Finite(e.endAngle) &&
         Finite(e.knots) && Finite(e.weights) && Finite(e.controlPoints) && Finite(e.fitPoints);
}
bool Finite(const HatchLoop& loop) {
  return Finite(loop.vertices) && Finite(loop.bulges) && Finite(loop.edges);
}
bool Finite(const HatchPatternLine& line) {
  return Finite(line.angle) && Finite(line.base) && Finite(line.offset) && Finite(line.dashes);
}
bool Finite(const ViewportData& v) {
  return Finite(v.center) && Finite(v.width) && Finite(v.height) && Finite(v.viewCenter) &&
         Finite(v.viewTarget) && Finite(v.viewDirection) && Finite(v.viewHeight) && Finite(v.twist) &&
         Finite(v.clipOutline);
}
bool Finite(const BlockClip& clip) {
  return Finite(clip.boundary) && Finite(clip.inverseBlock) && Finite(clip.toClip);
}
// Only the number is tested; an override's text cannot be non-finite.
bool Finite(const DimOverride& override) {
  return Finite(override.value);
}

}  // namespace

// No test depends on the entity's kind. All the tests run while the table is built, and the order
// of its rows then decides which words are returned: with both radius and rotation NaN, the answer
// is "its radius". A missing viewport or clip counts as finite, and the null test must stand first
// because the right side dereferences it.
QString FindNonFiniteValue(const Entity& e) {
  const struct {
    bool finite;
    const char* words;
  } values[] = {
      {Finite(e.p0), "its first point"},
      {Finite(e.p1), "its second point"},
      {Finite(e.majorAxis), "its axis"},
      {Finite(e.radius), "its radius"},
      {Finite(e.startAngle), "its start angle"},
      {Finite(e.endAngle), "its end angle"},
      {Finite(e.ratio), "its axis ratio"},
      {Finite(e.vertices), "a vertex"},
      {Finite(e.elevation), "its elevation"},
      {Finite(e.constantWidth), "its width"},
      {Finite(e.knots), "a knot"},
      {Finite(e.weights), "a weight"},
      {Finite(e.controlPoints), "a control point"},
      {Finite(e.fitPoints), "a fit point"},
      {Finite(e.scale), "its scale"},
      {Finite(e.rotation), "its rotation"},
      {Finite(e.columnSpacing) && Finite(e.rowSpacing), "its array spacing"},
      {Finite(e.height), "its height"},
      {Finite(e.widthFactor), "its width factor"},
      {Finite(e.oblique), "its oblique angle"},
      {Finite(e.lineSpacing), "its line spacing"},
      {Finite(e.boxWidth), "its box width"},
      {Finite(e.patternAngle), "its pattern angle"},
      {Finite(e.patternScale), "its pattern scale"},
      {Finite(e.loops), "a boundary path"},
      {Finite(e.patternLines), "a pattern line"},
      {Finite(e.point13) && Finite(e.point14) && Finite(e.point15) && Finite(e.point16),
       "a definition point"},
      {!e.viewport || Finite(*e.viewport), "its view"},
      {!e.clip || Finite(*e.clip), "its clip"},
      {Finite(e.dimOverrides), "a dimension variable"},
      {Finite(e.props.linetypeScale), "its linetype scale"},
      {Finite(e.props.extrusion), "its extrusion direction"},
  };
  for (const auto& value : values)
    if (!value.finite)
      return QLatin1String(value.words);
  // Attributes are entities too, so the same walk runs on each, but only once the entity's own
  // values have passed. The answer is reworded for the owner: "its rotation" loses its first four
  // characters and becomes "an attribute's rotation", while words without "its ", such as "a
  // vertex", become "an attribute's value".
  for (const Entity& attribute : e.attributes)
    if (const QString words = FindNonFiniteValue(attribute); !words.isEmpty())
      return QStringLiteral("an attribute's ") +
             (words.startsWith(QLatin1String("its ")) ? words.mid(4) : QStringLiteral("value"));
  return {};
}

QString NonFiniteEntityName(const Entity& entity, const QString& value) {
  // An entity built for a file may carry its kind only: the name the writers give the kind.
  static constexpr const char* kKindNames[] = {
      "LINE",     "ARC",       "CIRCLE", "POINT",    "ELLIPSE", "LWPOLYLINE", "POLYLINE",
      "SPLINE",   "INSERT",    "TEXT",   "MTEXT",    "ATTDEF",  "ATTRIB",     "HATCH",
      "ENTITY",   "DIMENSION", "LEADER", "VIEWPORT", "SOLID",   "IMAGE",      "ACAD_PROXY_ENTITY",
      "OLE2FRAME"};
  // The names are indexed by the kind's number, so they must follow the order of EntityKind. This
  // checks their count only, with kOle taken as the last kind; two names swapped would still
  // compile.
  static_assert(std::size(kKindNames) == size_t(EntityKind::kOle) + 1, "a name for every kind");
  const QString type = entity.type.isEmpty() ? QLatin1String(kKindNames[size_t(entity.kind)]) : entity.type;
  // Both texts go into one arg call, which replaces the markers in a single pass, so a "%2" inside
  // the type name is left as it is.
  return QStringLiteral("%1 (%2 is not a finite number)").arg(type, value);
}

}  // namespace dxf
