// The entity walk of a foreign drawing and the converters of its curves:
// lines, arcs, circles, points, ellipses, splines and polylines.
#include "formats/DWGImportContext.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGBlockConversion.h"
#include "formats/DWGHatchConversion.h"
#include "formats/DWGDimensionConversion.h"
#include "formats/DWGImageConversion.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGLayoutConversion.h"
#include "formats/DWGOtherConversion.h"
#include "formats/ImportProgress.h"
#include "formats/DWGTextConversion.h"
#include "formats/DWGValueChecks.h"
#include "formats/database/DxfCurves.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/Exceptions.h"

#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Heights within this distance of zero, measured after conversion from the file's units, count as
// flat: lines, arcs, circles and polylines then get no 3D vertices.
constexpr double kImportElevationTolerance = 0.00001;
// A bulge is the tangent of a quarter of the arc's angle, so 0.01 stands for about 2.3 degrees; a
// segment at or below it is drawn straight.
constexpr double kImportBulgeThreshold = 0.01;
// The least number of steps a spline is sampled in: 4 control points still give 12 steps, while 30
// control points give 30.
constexpr int kMinSplineSteps = 12;

double Distance3D(const Point3D& a, const Point3D& b) {
  return PointDistance3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

// The way by which the curve converters hand over what they made. The properties are set first,
// because the move leaves the pointer empty.
void Append(DWGImportContext& context, const dxf::Entity& entity, std::unique_ptr<CDrawObject> object,
            CDrawObjectArray& output) {
  ApplyDWGCommonProperties(context, entity, object.get());
  output.Add(std::move(object));
}

// The arc from three points on it; null when they define no circle.
std::unique_ptr<CDrawObject> MakeArc(const CFPoint& start, const CFPoint& middle, const CFPoint& end) {
  CFPoint centre;
  // The centre serves only as the test; the arc itself is built from the three points. Points on
  // one line, or points that coincide, have no such circle, so callers must expect null.
  if (!CircleCenter3Points(centre, start, middle, end))
    return nullptr;
  return std::make_unique<CArc>(start, middle, end, 0, 0, 0, 0);
}

void ConvertLine(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const Point3D a = context.ToPoint3D(entity.p0);
  const Point3D b = context.ToPoint3D(entity.p1);
  auto line = std::make_unique<CLine>(CFPoint(a.x, a.y), CFPoint(b.x, b.y), 0, 0, 0, 0);
  // Height at one end is enough to set both vertices, so a line rising from 0 to 5 keeps its
  // sloping course.
  if (std::fabs(a.z) > kImportElevationTolerance || std::fabs(b.z) > kImportElevationTolerance) {
    line->Set3DVertex(0, a.x, a.y, a.z);
    line->Set3DVertex(1, b.x, b.y, b.z);
  }
  Append(context, entity, std::move(line), output);
}

// Arcs and circles lie in their object frame; only frames facing up or down reach here.
CFPoint ArcPoint(const DWGImportContext& context, const dxf::Entity& entity, double angle) {
  const dxf::ObjectFrame frame(entity.props.extrusion);
  // The point is found in the entity's own frame, in file units, and only then turned to the world
  // and converted. A frame facing down thereby mirrors the arc without any special handling of its
  // direction.
  const Point3D local{entity.p0.x + entity.radius * std::cos(angle), entity.p0.y + entity.radius * std::sin(angle),
                      entity.p0.z};
  return context.ToPoint(frame.ToWorld(local));
}

// The height of an arc's or circle's plane, on every vertex: the plane faces
// up or down here, so its height is the world z of the centre.
void SetPlaneElevation(const DWGImportContext& context, const dxf::Entity& entity, CDrawObject& object) {
  const double z = context.ToPoint3D(dxf::ObjectFrame(entity.props.extrusion).ToWorld(entity.p0)).z;
  // Written as a negated comparison so that a height that is not a number also leaves the object
  // flat.
  if (!(std::fabs(z) > kImportElevationTolerance))
    return;
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    // Each vertex keeps the x and y the object already has; only the height is added.
    const CFPoint p = object.Vertex(i);
    object.Set3DVertex(i, p.x, p.y, z);
  }
}

// Turns the two angles into three points, start, middle and end, and lets those define the arc.
// The sweep must lie between nothing and one turn before it is halved, or the middle would fall on
// the wrong side.
void ConvertArc(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const double a = ReducedDegToRad(entity.startAngle);
  double sweep =
      ReducedDegToRad(WithoutManyTurns(entity.endAngle, 360.0) - WithoutManyTurns(entity.startAngle, 360.0));
  // Angles of many turns leave remainders up to two turns apart: the sweep is taken into one.
  if (sweep > kTwoPi)
    sweep = std::fmod(sweep, kTwoPi);
  // An arc across the zero direction comes out negative: from 350 to 10 degrees the difference is
  // -340, and one turn more makes the true sweep of 20.
  while (sweep < 0.0)
    sweep += kTwoPi;
  // The middle point, at half the sweep, is what tells this arc from the one that completes the
  // circle between the same ends.
  auto arc = MakeArc(ArcPoint(context, entity, a), ArcPoint(context, entity, a + sweep / 2.0),
                     ArcPoint(context, entity, a + sweep));
  if (arc) {
    SetPlaneElevation(context, entity, *arc);
    Append(context, entity, std::move(arc), output);
    return;
  }
  // Three points that span no circle: an arc of no radius or of no angle, a point at most.
  context.invalidObjects.Count(QStringLiteral("%1 (%2)").arg(
      entity.type, std::fabs(entity.radius) < 1e-9 ? QStringLiteral("its radius is 0")
                                                   : QStringLiteral("its angle is 0")));
}

void ConvertCircle(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const dxf::ObjectFrame frame(entity.props.extrusion);
  const CFPoint centre = context.ToPoint(frame.ToWorld(entity.p0));
  // The second point only has to lie on the circle, so it is taken one radius to the right of the
  // centre; the centre is already converted, and the radius is converted here.
  const CFPoint onCircle(centre.x + context.ToLength(entity.radius), centre.y);
  auto circle = std::make_unique<CCircle>(centre, onCircle, 0, 0, 0, 0);
  SetPlaneElevation(context, entity, *circle);
  Append(context, entity, std::move(circle), output);
}

void ConvertPoint(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  // The mode belongs to the whole drawing, so with it no point entity becomes an object; each is
  // counted in the report instead.
  if (context.db.header.pointMode == 1) {
    context.notConverted.Count(
        QStringLiteral("%1 (the drawing's point style shows points as nothing)").arg(entity.type));
    return;
  }
  const Point3D p = context.ToPoint3D(entity.p0);
  auto point = std::make_unique<CPointObject>(CFPoint(p.x, p.y), 0, 0, 0);
  // Points have a coarser limit than the other curves: a height of 0.00005 is dropped here but
  // kept on a line.
  if (std::fabs(p.z) > 0.0001)
    point->Set3DVertex(0, p.x, p.y, p.z);
  Append(context, entity, std::move(point), output);
}

// Builds the ends of both diameters, then chooses among a whole ellipse, a circular arc when both
// radii agree, and an elliptical arc cut out by three points.
void ConvertEllipse(DWGImportContext& context, const dxf::Entity& given, CDrawObjectArray& output) {
  // Other programs write the longer axis as the minor one with a ratio above 1.
  std::optional<dxf::Entity> swapped;
  if (given.ratio > 1.0) {
    // The swap works on a copy, since the given entity is constant and its own parameters are
    // still needed for the test of a whole ellipse.
    swapped = given;
    dxf::SwapLongerMinorAxis(*swapped);
  }
  const dxf::Entity& entity = swapped ? *swapped : given;
  const CFPoint o = context.ToPoint(entity.p0);
  // The axis is stored as a vector from the centre, not as a position, and is therefore added to
  // the centre below.
  const CFPoint major = context.ToPoint(entity.majorAxis);
  const double bigR = std::hypot(major.x, major.y);
  const double smallR = bigR * entity.ratio;
  // The negated tests also refuse radii that are not numbers. Nothing is noted here; for an entity
  // of the drawing itself, ConvertDWGEntity reports that nothing was drawn.
  if (!(bigR > 0.0) || !(smallR > 0.0))
    return;
  const double angle = std::atan2(major.y, major.x);
  const CFPoint m(o.x + major.x, o.y + major.y);
  const CFPoint opposite(o.x - major.x, o.y - major.y);
  // The second diameter, its first end 90 degrees after the major-axis end.
  const CFPoint n1(o.x + smallR * std::cos(angle + kPi / 2.0), o.y + smallR * std::sin(angle + kPi / 2.0));
  const CFPoint n2(o.x - smallR * std::cos(angle + kPi / 2.0), o.y - smallR * std::sin(angle + kPi / 2.0));
  constexpr double kFullTolerance = 1e-5;
  // Whole as the file gives it: a swap moved its parameters a quarter turn.
  const bool whole = std::fabs(WithoutManyTurns(given.startAngle, kTwoPi)) <= kFullTolerance &&
                     std::fabs(WithoutManyTurns(given.endAngle, kTwoPi) - kTwoPi) <= kFullTolerance;
  const double p0 = WithoutManyTurns(entity.startAngle, kTwoPi);
  double p1 = WithoutManyTurns(entity.endAngle, kTwoPi);
  if (whole) {
    Append(context, entity, std::make_unique<CEllipse>(opposite, m, n1, n2, 0, 0, 0, 0), output);
    return;
  }
  // The end must come after the start for the middle to lie on the piece. From 270 to 90 degrees
  // the end becomes 450, and the middle falls at 360, the end of the major axis; equal parameters
  // become a full turn.
  while (p1 <= p0)
    p1 += kTwoPi;
  const CFPoint start = context.ToPoint(dxf::EllipsePoint(entity, p0));
  const CFPoint middle = context.ToPoint(dxf::EllipsePoint(entity, (p0 + p1) / 2.0));
  const CFPoint end = context.ToPoint(dxf::EllipsePoint(entity, p1));
  // With equal radii the piece is an ordinary arc. The difference is compared in converted units,
  // not in proportion to the size of the ellipse.
  if (std::fabs(bigR - smallR) < kFullTolerance) {
    if (auto arc = MakeArc(start, middle, end))
      Append(context, entity, std::move(arc), output);
    return;
  }
  // The four diameter ends give the ellipse, and the three points say which piece of it is drawn.
  Append(context, entity, std::make_unique<CEllArc>(opposite, m, n1, n2, start, middle, end, 0, 0, 0, 0), output);
}

// Takes the fit points as the curve's vertices when there are enough of them, and otherwise
// samples the spline from its control points and knots. Either way the result is a fitted curve
// through the points it is given.
void ConvertSpline(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  auto curve = std::make_unique<CComplexCurve>();
  curve->SetCurveType(CComplexCurve::kFitted);
  // Two fit points or fewer say too little about the shape, so the control points decide then.
  if (entity.fitPoints.size() > 2) {
    for (const Point3D& fit : entity.fitPoints) {
      const Point3D p = context.ToPoint3D(fit);
      curve->Add3DVertex(p.x, p.y, p.z);
    }
    Append(context, entity, std::move(curve), output);
    return;
  }
  if (!dxf::IsValidSpline(entity))
    return;
  const int steps = std::max(int(entity.controlPoints.size()), kMinSplineSteps);
  double t0 = 0.0;
  double t1 = 0.0;
  dxf::SplineRange(entity, t0, t1);
  const double step = (t1 - t0) / steps;
  Point3D last;
  // The loop stops one step short of the end, which is evaluated separately at exactly t1, so that
  // rounding in the sum of steps cannot carry it past the range. Four control points thus give 12
  // samples and the end, 13 vertices.
  for (int i = 0; i < steps; ++i) {
    Point3D p;
    // A single failed sample gives up the whole spline; the unfinished curve is freed on return
    // and nothing reaches the output.
    if (!dxf::SplinePoint(entity, t0 + i * step, p))
      return;
    last = context.ToPoint3D(p);
    curve->Add3DVertex(last.x, last.y, last.z);
  }
  Point3D end;
  if (!dxf::SplinePoint(entity, t1, end))
    return;
  end = context.ToPoint3D(end);
  // An end that falls on the last sample is left out, so the curve does not finish with a doubled
  // vertex.
  if (curve->GetVertexCount() > 0 && Distance3D(end, last) > 1e-5)
    curve->Add3DVertex(end.x, end.y, end.z);
  if (curve->GetVertexCount() > 2)
    Append(context, entity, std::move(curve), output);
}

// World vertices of a polyline; a frame facing down reverses the bulges.
struct WorldVertex {
  Point3D point;
  // Belongs to the segment that starts at this vertex and runs to the next one; 0 is a straight
  // segment.
  double bulge = 0.0;
};

std::vector<WorldVertex> PolylineWorldVertices(const DWGImportContext& context, const dxf::Entity& entity) {
  // Flag 8 marks a 3D polyline only on the older polyline kind; on a lightweight polyline it is
  // not read this way.
  const bool threeD = entity.kind == dxf::EntityKind::kPolyline && (entity.flags & 8) != 0;
  const dxf::ObjectFrame frame(entity.props.extrusion);
  const double bulgeSign = threeD || dxf::IsUpward(entity.props.extrusion) ? 1.0 : -1.0;
  std::vector<WorldVertex> vertices;
  vertices.reserve(entity.vertices.size());
  for (const dxf::PolylineVertex& v : entity.vertices) {
    Point3D p = v.point;
    if (!threeD) {
      // A flat polyline has one height for all its vertices, given in its own frame, so it must be
      // put in before the turn to the world. 3D polylines already hold world points and skip both
      // steps.
      p.z = entity.elevation;
      p = frame.ToWorld(p);
    }
    vertices.push_back({context.ToPoint3D(p), threeD ? 0.0 : v.bulge * bulgeSign});
  }
  return vertices;
}

// The segments of a polyline as lines and arcs.
void ExplodePolyline(DWGImportContext& context, const dxf::Entity& entity, const std::vector<WorldVertex>& vertices,
                     CDrawObjectArray& output) {
  const size_t count = vertices.size();
  // A closed polyline has one segment more, from the last vertex back to the first. Without
  // vertices the subtraction wraps round to a huge number, and the test of count in the loop is
  // what keeps it from running.
  const size_t segments = entity.closed ? count : count - 1;
  for (size_t i = 0; i < segments && count > 1; ++i) {
    const WorldVertex& a = vertices[i];
    const WorldVertex& b = vertices[(i + 1) % count];
    const CFPoint p(a.point.x, a.point.y);
    const CFPoint q(b.point.x, b.point.y);
    if (std::fabs(a.bulge) <= kImportBulgeThreshold) {
      Append(context, entity, std::make_unique<CLine>(p, q, 0, 0, 0, 0), output);
      continue;
    }
    // The arc's middle lies the sagitta off the chord's middle, right of the
    // chord for a positive (counter-clockwise) bulge.
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    // The vector (dy, -dx) is as long as the chord, so half the bulge times it is the full offset.
    // From (0,0) to (2,0) with bulge 1 the middle is (1,-1), the lowest point of a half circle of
    // radius 1.
    const double sagitta = a.bulge / 2.0;
    const CFPoint middle((p.x + q.x) / 2.0 + sagitta * dy, (p.y + q.y) / 2.0 - sagitta * dx);
    if (auto arc = MakeArc(p, middle, q))
      Append(context, entity, std::move(arc), output);
  }
}

// One edge of a mesh, its ends in world coordinates, keeping their heights.
void AppendEdge(DWGImportContext& context, const dxf::Entity& entity, const Point3D& from, const Point3D& to,
                CDrawObjectArray& output) {
  // A stand-alone line entity carrying the mesh's layer, colour and other properties. ConvertLine
  // converts its ends, so they must come in file units, not converted already.
  dxf::Entity edge;
  edge.props = entity.props;
  edge.p0 = from;
  edge.p1 = to;
  ConvertLine(context, edge, output);
}

// A polygon mesh as the lines of its grid, a polyface mesh as the shown
// edges of its faces, as their explode draws them.
void ConvertPolylineMesh(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  constexpr int kPolygonMesh = 16;
  const std::vector<dxf::PolylineVertex>& v = entity.vertices;
  if ((entity.flags & kPolygonMesh) != 0) {
    // Held in 64 bits so that the product of two large counts is compared without overflowing.
    const qint64 rows = entity.rows;
    const qint64 columns = entity.columns;
    if (rows < 1 || columns < 1 || rows * columns != qint64(v.size())) {
      context.invalidObjects.Count(QStringLiteral("%1 (its mesh counts do not match its vertices)").arg(entity.type));
      return;
    }
    const bool closedRows = (entity.flags & 1) != 0;  // closed in the first direction
    const bool closedColumns = (entity.flags & 32) != 0;
    // Vertices are stored row after row: with 4 columns, row 2 and column 1 is vertex 9, counting
    // from 0. The check of the counts above keeps this index in range.
    const auto at = [&](qint64 i, qint64 j) { return v[size_t(i * columns + j)].point; };
    for (qint64 i = 0; i < rows; ++i)
      for (qint64 j = 0; j < columns; ++j) {
        // Each vertex draws the edge to its right and the one to the next row, so no edge comes
        // twice. The closing edge needs more than two columns, since with two it would repeat the
        // edge between them.
        if (j + 1 < columns || (closedColumns && columns > 2))
          AppendEdge(context, entity, at(i, j), at(i, (j + 1) % columns), output);
        if (i + 1 < rows || (closedRows && rows > 2))
          AppendEdge(context, entity, at(i, j), at((i + 1) % rows, j), output);
      }
    return;
  }
  bool damaged = false;
  // A polyface mesh keeps its faces in the knots, four numbers to a face, each a vertex number
  // counted from 1. An incomplete group at the end is not read.
  for (size_t face = 0; face + 4 <= entity.knots.size(); face += 4) {
    int corners[4];
    int count = 0;
    // Zeros fill the unused places of a face with fewer corners and are squeezed out, so that 1,
    // 2, 3, 0 closes from 3 back to 1.
    for (size_t k = 0; k < 4; ++k)
      if (const int corner = int(entity.knots[face + k]); corner != 0)
        corners[count++] = corner;
    for (int k = 0; k < count; ++k) {
      const int from = corners[k];
      // The sign of the next corner concerns only the edge that starts there, so it is dropped
      // here. The face 1, -2, 3, 0 draws 1 to 2 and 3 to 1, but not 2 to 3.
      const int to = std::abs(corners[(k + 1) % count]);
      if (std::abs(from) > int(v.size()) || to > int(v.size())) {
        // Only the rest of this face is given up: its earlier edges and the other faces stay, and
        // the mesh is counted once however many faces are damaged.
        damaged = true;
        break;
      }
      // A negative number hides the edge that starts at it.
      if (from > 0 && count > 1)
        AppendEdge(context, entity, v[size_t(from - 1)].point, v[size_t(to - 1)].point, output);
    }
  }
  if (damaged)
    context.invalidObjects.Count(QStringLiteral("%1 (a face names a vertex it lacks)").arg(entity.type));
}

void ConvertPolyline(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  constexpr int kPolygonMesh = 16;
  constexpr int kPolyfaceMesh = 64;
  // These flags are looked at only on the older polyline kind, as meshes must leave before their
  // vertices are read as one run.
  if (entity.kind == dxf::EntityKind::kPolyline && (entity.flags & (kPolygonMesh | kPolyfaceMesh)) != 0) {
    ConvertPolylineMesh(context, entity, output);
    return;
  }
  const std::vector<WorldVertex> vertices = PolylineWorldVertices(context, entity);
  // Two vertices make a plain line or arc rather than a polyline object, whatever the option says.
  if (vertices.size() < 3 || context.options.explodePolylines) {
    ExplodePolyline(context, entity, vertices, output);
    return;
  }
  auto curve = std::make_unique<CComplexCurve>();
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  const auto add = [&](const Point3D& p) {
    if (std::fabs(p.z) > kImportElevationTolerance)
      curve->Add3DVertex(p.x, p.y, p.z);
    else
      curve->AddVertex(CFPoint(p.x, p.y));
  };
  for (size_t i = 0; i < vertices.size(); ++i) {
    add(vertices[i].point);
    // Each vertex adds exactly one to the curve, so the index here is also the curve's index.
    if (std::fabs(vertices[i].bulge) > kImportBulgeThreshold)
      curve->SetBulge(int(i), vertices[i].bulge);
  }
  const Point3D& first = vertices.front().point;
  const Point3D& last = vertices.back().point;
  // Closing is done by repeating the first vertex, and the bulge of the last one then shapes the
  // closing segment. A file that already repeats the first point gets no second copy.
  if (entity.closed && !(first.x == last.x && first.y == last.y))
    add(first);
  Append(context, entity, std::move(curve), output);
}

// Kinds whose extrusion direction the walk checks: the others are stored in
// world coordinates or handled by their converter.
bool ChecksExtrusion(const dxf::Entity& entity) {
  switch (entity.kind) {
  case dxf::EntityKind::kLine:
  case dxf::EntityKind::kPoint:
  case dxf::EntityKind::kEllipse:
  case dxf::EntityKind::kImage:  // stored in world coordinates
  case dxf::EntityKind::kOle:
    return false;
  case dxf::EntityKind::kCorners:
    // The corners of a 3DFACE are world points, while the other entities of this kind lie in the
    // frame of their extrusion.
    return entity.type != QLatin1String("3DFACE");
  case dxf::EntityKind::kPolyline:
    return (entity.flags & (8 | 16 | 64)) == 0;  // 3D polylines and meshes are in world coordinates
  default:
    return true;
  }
}

}  // namespace

namespace {

bool IsBlankText(const dxf::Entity& entity) {
  switch (entity.kind) {
    case dxf::EntityKind::kText:
    case dxf::EntityKind::kAttributeDefinition:
    case dxf::EntityKind::kAttribute:
      return entity.text.trimmed().isEmpty();
    case dxf::EntityKind::kMText:
      // Formatting codes are taken out first, so a text made of nothing but codes and blanks
      // counts as blank too.
      return PlainDWGMTextContents(entity.text).trimmed().isEmpty();
    default:
      return false;
  }
}

// Sorts out what cannot be drawn, then passes the rest to the converter of its kind. Invisible and
// blank entities are counted only at depth 1, the drawing's own entities; faulty values and tilted
// frames are counted at every depth.
void ConvertOneEntity(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  if (entity.props.invisible) {
    // An invisible piece of a picture is no object of its own.
    if (context.entityDepth == 1)
      context.notConverted.Count(QStringLiteral("%1 (invisible)").arg(entity.type));
    return;
  }
  // A text of blanks only draws nothing; a blank piece of a picture is no object either.
  if (IsBlankText(entity)) {
    if (context.entityDepth == 1)
      context.notConverted.Count(QStringLiteral("%1 (its text is blank)").arg(entity.type));
    return;
  }
  // Comes before the extrusion test and the converters, so that both see only entities in which it
  // found no fault.
  if (const QString fault = FindDWGValueFault(entity); !fault.isEmpty()) {
    context.invalidObjects.Count(QStringLiteral("%1 (%2)").arg(entity.type, fault));
    return;
  }
  // A frame may face straight up or straight down; a spline may only face up. Every other tilt is
  // counted and not drawn.
  if (ChecksExtrusion(entity) && !dxf::IsUpward(entity.props.extrusion) &&
      !(dxf::IsDownward(entity.props.extrusion) && entity.kind != dxf::EntityKind::kSpline)) {
    context.tiltedObjects.Count(entity.type);
    return;
  }
  try {
    switch (entity.kind) {
    case dxf::EntityKind::kLine: ConvertLine(context, entity, output); break;
    case dxf::EntityKind::kArc: ConvertArc(context, entity, output); break;
    case dxf::EntityKind::kCircle: ConvertCircle(context, entity, output); break;
    case dxf::EntityKind::kPoint: ConvertPoint(context, entity, output); break;
    case dxf::EntityKind::kEllipse: ConvertEllipse(context, entity, output); break;
    case dxf::EntityKind::kSpline: ConvertSpline(context, entity, output); break;
    case dxf::EntityKind::kLwPolyline:
    case dxf::EntityKind::kPolyline: ConvertPolyline(context, entity, output); break;
    case dxf::EntityKind::kInsert: ConvertDWGBlockReference(context, entity, output); break;
    case dxf::EntityKind::kText:
    case dxf::EntityKind::kAttributeDefinition:  // one met outside a block shows its default text
    case dxf::EntityKind::kAttribute: ConvertDWGText(context, entity, output); break;
    case dxf::EntityKind::kMText: ConvertDWGMText(context, entity, output); break;
    case dxf::EntityKind::kHatch: ConvertDWGHatch(context, entity, output); break;
    case dxf::EntityKind::kOther: ConvertDWGOtherEntity(context, entity, output); break;
    case dxf::EntityKind::kDimension: ConvertDWGDimension(context, entity, output); break;
    case dxf::EntityKind::kLeader: ConvertDWGLeader(context, entity, output); break;
    case dxf::EntityKind::kViewport: ConvertDWGViewport(context, entity, output); break;
    case dxf::EntityKind::kCorners: ConvertDWGCorners(context, entity, output); break;
    case dxf::EntityKind::kImage:
      // Wipeouts share the image kind and are told apart by the type name alone.
      if (entity.type == QLatin1String("WIPEOUT"))
        ConvertDWGWipeout(context, entity, output);
      else
        ConvertDWGImage(context, entity, output);
      break;
    case dxf::EntityKind::kOle: ConvertDWGOle2Frame(context, entity, output); break;
    case dxf::EntityKind::kProxy: ConvertDWGProxy(context, entity); break;
    }
  } catch (const CException&) {
    // One entity that does not convert costs only itself.
  }
}

}  // namespace

// Entry for one entity, also when a converter comes back for the pieces of a block or picture.
// Only the outermost call compares output and report before and after, and only it tells the
// callback.
void ConvertDWGEntity(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const qsizetype first = output.GetSize();
  const qint64 reported = context.entityDepth == 0 ? context.ReportedCount() + context.notObjects : 0;
  ++context.entityDepth;
  {
    // The depth is lowered even when an exception passes through, or later entities would be taken
    // for pieces of a picture.
    const auto leave = qScopeGuard([&context] { --context.entityDepth; });
    ConvertOneEntity(context, entity, output);
  }
  if (context.entityDepth > 0)
    return;
  // Every entity becomes an object or a line of the report: one that made
  // neither without a word of its converter is named for what it is.
  if (output.GetSize() == first && context.ReportedCount() + context.notObjects == reported)
    context.notConverted.Count(QStringLiteral("%1 (nothing of it could be drawn)")
                                   .arg(entity.type.isEmpty() ? QStringLiteral("ENTITY") : entity.type));
  // Called last and also for entities that made no object; what was made starts at index first in
  // the output.
  if (context.entityConverted)
    context.entityConverted(entity, output, first);
}

void ConvertDWGEntitySection(DWGImportContext& context, CDrawObjectArray& output) {
  ImportProgress progress(QStringLiteral("%1: Converting Entity Section").arg(context.path),
                          int(std::min<size_t>(context.db.ModelEntityCount(), INT_MAX)));
  dxf::VisitModelEntities(context.db, [&](const dxf::Entity& entity) {
    // Counted before the paper space test, so entities that are passed over also move the progress
    // on.
    progress.Step();
    if (!entity.props.paperSpace)
      ConvertDWGEntity(context, entity, output);
  });
  progress.Finish();
}
