// The export entity writer for geometry: points, lines, arcs, circles,
// ellipses and elliptical arcs, polylines and fitted curves. Kinds without a
// form of their own are exploded and their pieces written.
#include "formats/DWGExport.h"
#include "formats/DWGExportDimensions.h"
#include "formats/DWGExportKinds.h"
#include "formats/DWGExportLeaders.h"
#include "formats/DWGExportViewports.h"

#include "components/CComponentPlace.h"
#include "config/CHatchPattern.h"
#include "entities/CComplexCurve.h"
#include "entities/CDimensionBase.h"
#include "entities/CDrawObject.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "layers/CViewport.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Explode of explode of ... stops here; a piece that explodes into itself
// cannot loop.
constexpr int kMaxExportExplodeDepth = 6;
// Serves two measures: a length in drawing units for the ellipse and its half axes, and a
// difference in radians between the two ends of an elliptical arc.
constexpr double kExportMinLength = 1e-5;

double NormalizedAngle(double angle) {
  // fmod keeps the sign of its input, so negative remainders get a full turn added: -90 degrees
  // becomes 270, and a full turn becomes 0.
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// The common elevation of the vertices, when they share one within 0.0001.
bool HasCommonElevation(const CDrawObject& object, double& elevation) {
  elevation = 0.0;
  const int count = object.GetVertexCount();
  if (count == 0)
    return false;
  Point3D p;
  object.Get3DVertex(p, 0);
  elevation = p.z;
  for (int i = 1; i < count; ++i) {
    object.Get3DVertex(p, i);
    // Each vertex is compared with the first, not with its neighbour, so a slow climb is caught:
    // heights 0, 0.00008 and 0.00016 fail at the third. On failure the elevation goes back to 0.
    if (std::fabs(p.z - elevation) > 0.0001) {
      elevation = 0.0;
      return false;
    }
  }
  return true;
}

// The parameter of a point on the ellipse entity, from its own frame.
double EllipseParameterOf(const dxf::Entity& ellipse, const Point3D& p) {
  // Projects the point on the two axes and divides by their half lengths, which turns the ellipse
  // into a unit circle. With major axis (10, 0), ratio 0.5 and the centre at the origin, the point
  // (0, 5) gives u = 0 and v = 1, a quarter turn. The major axis and the ratio must not be zero,
  // and p must be in the entity's converted units.
  const Point3D& m = ellipse.majorAxis;
  const double a = std::hypot(m.x, m.y);
  const double ux = m.x / a;
  const double uy = m.y / a;
  const double dx = p.x - ellipse.p0.x;
  const double dy = p.y - ellipse.p0.y;
  const double u = (dx * ux + dy * uy) / a;
  const double v = (-dx * uy + dy * ux) / (a * ellipse.ratio);
  return NormalizedAngle(std::atan2(v, u));
}

}  // namespace

void DWGExportContext::WriteExploded(const CDrawObject& object, std::vector<dxf::Entity>& output, int depth) {
  // Pieces come back here through WriteEntity one level deeper. An object that keeps yielding
  // itself is passed on at depths 0 to 5 and is noted by its type name at 6 instead of being
  // written.
  if (depth >= kMaxExportExplodeDepth) {
    NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  std::unique_ptr<CDrawObject> copy = object.Clone();
  CDrawObjectArray pieces;
  copy->Explode(pieces);
  // An object without pieces would vanish silently, so it is noted as well.
  if (pieces.IsEmpty()) {
    NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    WriteEntity(*pieces[i], output, depth + 1);
}

namespace DWGExportKinds {

namespace {

// The common last step of the geometry writers: sets the kind, copies the object's properties and
// moves the entity into the output. The caller's entity is moved from afterwards and must not be
// read again.
void AddExported(DWGExportContext& context, dxf::Entity& entity, dxf::EntityKind kind, const CDrawObject& object,
                 std::vector<dxf::Entity>& output) {
  entity.kind = kind;
  context.SetEntityProperties(entity, object);
  output.push_back(std::move(entity));
}

}  // namespace

void ExportPoint(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                 int /*depth*/) {
  dxf::Entity entity;
  Point3D a;
  object.Get3DVertex(a, 0);
  entity.p0 = context.ToDWGPoint3d(a.x, a.y, a.z);
  AddExported(context, entity, dxf::EntityKind::kPoint, object, output);
}

void ExportLine(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                int /*depth*/) {
  dxf::Entity entity;
  Point3D a;
  Point3D b;
  object.Get3DVertex(a, 0);
  object.Get3DVertex(b, 1);
  entity.p0 = context.ToDWGPoint3d(a.x, a.y, a.z);
  entity.p1 = context.ToDWGPoint3d(b.x, b.y, b.z);
  AddExported(context, entity, dxf::EntityKind::kLine, object, output);
}

void ExportArc(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
               int /*depth*/) {
  const CFPoint s = object.Vertex(0);
  const CFPoint m = object.Vertex(1);
  const CFPoint e = object.Vertex(2);
  CFPoint centre;
  // Three points in a line have no centre, so such an arc is noted and not written.
  if (!CircleCenter3Points(centre, s, m, e)) {
    context.NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, centre, s, m, e);
  dxf::Entity entity;
  Point3D a;
  object.Get3DVertex(a, 0);
  // The centre is worked out in the plane; the height of the start vertex stands for the whole
  // arc.
  entity.p0 = context.ToDWGPoint3d(centre.x, centre.y, a.z);
  entity.radius = context.ToDWGLength(std::hypot(s.x - centre.x, s.y - centre.y));
  // Angles are stored in degrees and each is brought into one turn by itself, so the end may be
  // smaller than the start. A start of 270 degrees with a sweep of 180 is written as 270 and 90.
  entity.startAngle = NormalizedAngle(start) * 180.0 / kPi;
  entity.endAngle = NormalizedAngle(start + sweep) * 180.0 / kPi;
  AddExported(context, entity, dxf::EntityKind::kArc, object, output);
}

void ExportCircle(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                  int /*depth*/) {
  const CFPoint c = object.Vertex(0);
  const CFPoint p = object.Vertex(1);
  dxf::Entity entity;
  Point3D a;
  object.Get3DVertex(a, 0);
  entity.p0 = context.ToDWGPoint3d(c.x, c.y, a.z);
  // The second vertex is a point on the circle: centre (0, 0) and point (3, 4) give a radius of 5
  // before conversion.
  entity.radius = context.ToDWGLength(std::hypot(p.x - c.x, p.y - c.y));
  AddExported(context, entity, dxf::EntityKind::kCircle, object, output);
}

void ExportEllipse(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                   int /*depth*/) {
  // A degenerate ellipse has no form in the file: named in the report.
  const auto skip = [&] { context.NoteNotWritten(GetObjectTypeName(&object)); };
  if (object.GetLength() <= kExportMinLength)
    return skip();
  const bool isArc = object.GetTypeCode() == EntityType::kEllipticalArc;
  CFPoint centre;
  double semiA = 0.0;
  double semiB = 0.0;
  double rotation = 0.0;
  if (isArc)
    static_cast<const CEllArc&>(object).GetEllipseData(centre, semiA, semiB, rotation);
  else
    static_cast<const CEllipse&>(object).GetEllipseData(centre, semiA, semiB, rotation);
  // Both half axes must have a real length, since the ratio divides by one and EllipseParameterOf
  // divides by the ratio.
  if (semiA <= kExportMinLength || semiB <= kExportMinLength)
    return skip();
  CFPoint end = object.Vertex(1);
  // The entity stores the longer half axis and a ratio of at most 1. When the second half axis is
  // longer, the lengths are swapped and the axis end is taken from vertex 3 instead of 1: lengths
  // 2 and 5 become 5 and 2 with ratio 0.4.
  if (semiB > semiA) {
    std::swap(semiA, semiB);
    end = object.Vertex(3);
  }
  const CFPoint axis(end.x - centre.x, end.y - centre.y);
  if (std::hypot(axis.x, axis.y) < kExportMinLength)
    return skip();
  dxf::Entity entity;
  // The centre, the axis and the ratio must be set before the arc part below, because
  // EllipseParameterOf reads them from the entity.
  entity.p0 = context.ToDWGPointFlat(centre.x, centre.y);
  entity.majorAxis = context.ToDWGPointFlat(axis.x, axis.y);
  entity.ratio = semiB / semiA;
  // The full turn is the default. It stays for a whole ellipse, for an arc whose ends nearly meet,
  // and when a point of the arc cannot be found.
  entity.startAngle = 0.0;
  entity.endAngle = kTwoPi;
  if (isArc) {
    CFPoint ps;
    CFPoint pm;
    CFPoint pe;
    if (object.PointAtParameter(ps, 0.0) && object.PointAtParameter(pm, 0.5) && object.PointAtParameter(pe, 1.0)) {
      double s = EllipseParameterOf(entity, context.ToDWGPointFlat(ps.x, ps.y));
      const double mid = EllipseParameterOf(entity, context.ToDWGPointFlat(pm.x, pm.y));
      double e = EllipseParameterOf(entity, context.ToDWGPointFlat(pe.x, pe.y));
      if (std::fabs(s - e) > kExportMinLength) {
        // The ends are sorted first, and the middle point then tells which of the two arcs between
        // them is meant. For ends 6.0 and 1.0 with middle 0.3, sorting gives 1.0 and 6.0; the
        // middle lies outside, so the arc runs from 6.0 through 0 to 1.0.
        if (s > e)
          std::swap(s, e);
        // A middle that falls on an end cannot decide between the two arcs, so the object is noted
        // instead.
        if (mid == s || mid == e)
          return skip();
        const bool inside = s < mid && mid < e;
        entity.startAngle = inside ? s : e;
        entity.endAngle = inside ? e : s;
      }
    }
  }
  AddExported(context, entity, dxf::EntityKind::kEllipse, object, output);
}

void ExportComplexCurve(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                        int depth) {
  const auto& curve = static_cast<const CComplexCurve&>(object);
  if (curve.GetLength() <= 0.0001) {
    context.NoteNotWritten(GetObjectTypeName(&object) + QStringLiteral(" (its length is 0)"));
    return;
  }
  dxf::Entity entity;
  Point3D a;
  const int count = curve.GetVertexCount();
  // Bulge polylines end in this branch, as a lightweight polyline, a 3D polyline or pieces; other
  // curves go on to the spline below.
  if (curve.IsBulgePolyline()) {
    double elevation = 0.0;
    if (curve.IsSurfaceTriangle()) {
      context.WriteExploded(object, output, depth);
      return;
    }
    // The elevation is read just for curves with 3D points and stays 0 for the others. A common
    // height keeps the polyline flat, arcs included.
    if (curve.HasAny3DPoint() && !HasCommonElevation(curve, elevation)) {
      bool straight = true;
      for (int i = 0; i < count && straight; ++i)
        straight = curve.GetBulge(i) == 0.0;
      // Straight segments at their own heights are a 3D polyline; arcs out
      // of one plane have no form but their pieces.
      if (!straight) {
        context.WriteExploded(object, output, depth);
        return;
      }
      constexpr int k3DPolyline = 8;
      entity.flags = k3DPolyline;
      entity.vertices.reserve(size_t(count));
      for (int i = 0; i < count; ++i) {
        curve.Get3DVertex(a, i);
        entity.vertices.push_back({context.ToDWGPoint3d(a.x, a.y, a.z)});
      }
      AddExported(context, entity, dxf::EntityKind::kPolyline, object, output);
      return;
    }
    entity.elevation = context.ToDWGLength(elevation);
    entity.vertices.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      const CFPoint p = curve.Vertex(i);
      // The bulge is passed on unconverted: it describes the shape of an arc and not its size, so
      // the drawing scale does not touch it.
      entity.vertices.push_back({context.ToDWGPointFlat(p.x, p.y), curve.GetBulge(i)});
    }
    AddExported(context, entity, dxf::EntityKind::kLwPolyline, object, output);
    return;
  }
  // Fitted and tensioned curves: the vertices are the fit points, and the
  // curve's own Bezier spans give the control points of the same shape.
  for (int i = 0; i < count; ++i) {
    curve.Get3DVertex(a, i);
    const Point3D p = context.ToDWGPoint3d(a.x, a.y, a.z);
    if (!entity.fitPoints.empty()) {
      const Point3D& last = entity.fitPoints.back();
      // Repeated vertices are dropped by their distance in the plane; the height is not counted.
      // The point is already converted, so the limit is converted as well.
      if (std::hypot(p.x - last.x, p.y - last.y) < context.ToDWGLength(0.0001))
        continue;
    }
    entity.fitPoints.push_back(p);
  }
  // Two fit points are a straight spline, three a curve: both are kept.
  if (entity.fitPoints.size() < 2) {
    context.NoteNotWritten(GetObjectTypeName(&object) + QStringLiteral(" (its length is 0)"));
    return;
  }
  // The returned count is not used here; keep the call ahead of reading the segments.
  curve.GetSegmentCount();
  const CDrawObjectArray& spans = curve.Segments();
  // The spline gets knots and control points just when every span is a Bezier of four vertices.
  // Otherwise it goes out with its fit points alone.
  bool bezier = !spans.IsEmpty();
  for (qsizetype i = 0; i < spans.GetSize() && bezier; ++i)
    bezier = spans[i]->GetTypeCode() == EntityType::kBezier && spans[i]->GetVertexCount() == 4;
  if (bezier) {
    // Builds one cubic spline from the joined spans. A span after the first skips its vertex 0,
    // which is the end of the one before. Inner knots are repeated three times, so each span keeps
    // its own Bezier shape, and the outer ones four times. Two spans give 7 control points and 4 +
    // 3 + 4 = 11 knots, which is the points plus the degree plus 1.
    entity.knots = {0.0, 0.0, 0.0, 0.0};
    for (qsizetype i = 0; i < spans.GetSize(); ++i) {
      for (int v = i == 0 ? 0 : 1; v < 4; ++v) {
        spans[i]->Get3DVertex(a, v);
        entity.controlPoints.push_back(context.ToDWGPoint3d(a.x, a.y, a.z));
      }
      const double knot = double(i + 1);
      const int repeat = i + 1 == spans.GetSize() ? 4 : 3;
      for (int r = 0; r < repeat; ++r)
        entity.knots.push_back(knot);
    }
  }
  entity.degree = 3;
  AddExported(context, entity, dxf::EntityKind::kSpline, object, output);
}

void ExportSplineSpan(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                      int depth) {
  // One cubic span; a parabola's quadratic control points raised to the cubic's.
  const bool cubic = object.GetTypeCode() == EntityType::kBezier;
  // With fewer vertices than the span needs, the reads below would go past its end, so it is
  // exploded instead.
  if (object.GetVertexCount() < (cubic ? 4 : 3)) {
    context.WriteExploded(object, output, depth);
    return;
  }
  Point3D c[4];
  if (cubic) {
    for (int i = 0; i < 4; ++i)
      object.Get3DVertex(c[i], i);
  } else {
    Point3D q[3];
    for (int i = 0; i < 3; ++i)
      object.Get3DVertex(q[i], i);
    const auto toward = [](const Point3D& from, const Point3D& to) {
      return Point3D{from.x + (to.x - from.x) * 2.0 / 3.0, from.y + (to.y - from.y) * 2.0 / 3.0,
                     from.z + (to.z - from.z) * 2.0 / 3.0};
    };
    // The ends stay, and the inner two lie two thirds of the way from each end to the quadratic's
    // middle point. This is exact, not a fit: x values 0, 3, 6 become 0, 2, 4, 6.
    c[0] = q[0];
    c[1] = toward(q[0], q[1]);
    c[2] = toward(q[2], q[1]);
    c[3] = q[2];
  }
  dxf::Entity entity;
  for (const Point3D& p : c)
    entity.controlPoints.push_back(context.ToDWGPoint3d(p.x, p.y, p.z));
  // A single span: four control points and degree 3 need eight knots, four at each end.
  entity.knots = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0};
  entity.degree = 3;
  AddExported(context, entity, dxf::EntityKind::kSpline, object, output);
}

void ExportText(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                int depth) {
  if (const auto* text = dynamic_cast<const CTextLine*>(&object)) {
    context.ExportDWGTextLine(*text, output);
    return;
  }
  context.WriteExploded(object, output, depth);
}

void ExportPlacement(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                     int depth) {
  if (const auto* placement = dynamic_cast<const CComponentPlace*>(&object)) {
    // The depth is handed on unchanged, as a placement is not itself a step of exploding.
    context.WritePlacement(*placement, output, depth);
    return;
  }
  context.WriteExploded(object, output, depth);
}

// R12 has no hatch: a fill goes out as the four-cornered solids that cover
// it, one per pair of edges in each band between the heights of its corners
// (the loops taken even-odd, so islands stay open). False when the fill is
// too large for that; it is then written as its pieces.
bool WriteFillAsSolids(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output) {
  const CBoundedAreaObject* area = object.AsBoundedArea();
  if (!area)
    return false;
  constexpr size_t kMaxFillEdges = 20000;
  constexpr size_t kMaxSolids = 100000;
  // An edge runs from its lower to its higher end. The two heights must differ, since XAt divides
  // by their difference.
  struct Edge {
    CFPoint low;
    CFPoint high;
    [[nodiscard]] double XAt(double y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
  };
  std::vector<Edge> edges;
  std::vector<double> heights;
  const CBoundarySet& boundary = area->Boundary();
  for (int n = 0; n < boundary.GetLoopCount(); ++n) {
    std::vector<CFPoint> points;
    CFRect box;
    boundary.GetLoopOutline(n, points, box);
    for (size_t i = 0; i < points.size(); ++i) {
      const CFPoint& p = points[i];
      // The last point is joined to the first, which closes the loop.
      const CFPoint& q = points[(i + 1) % points.size()];
      // Horizontal edges are left out of the list, but their heights still count as limits of the
      // bands.
      heights.push_back(p.y);
      if (p.y != q.y)
        edges.push_back(p.y < q.y ? Edge{p, q} : Edge{q, p});
    }
  }
  if (edges.size() < 2 || edges.size() > kMaxFillEdges)
    return false;
  std::sort(heights.begin(), heights.end());
  // Equal heights are merged so that no band has a height of zero. No corner lies inside a band,
  // so an edge either crosses the whole of it or stays out.
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  std::vector<dxf::Entity> solids;
  std::vector<const Edge*> crossing;
  for (size_t k = 0; k + 1 < heights.size(); ++k) {
    const double y0 = heights[k];
    const double y1 = heights[k + 1];
    const double middle = (y0 + y1) / 2.0;
    crossing.clear();
    for (const Edge& edge : edges)
      if (edge.low.y <= y0 && edge.high.y >= y1)
        crossing.push_back(&edge);
    // Edges are ordered at half height because two of them may meet in a corner at the band's
    // limit, where their x values are equal.
    std::sort(crossing.begin(), crossing.end(),
              [middle](const Edge* a, const Edge* b) { return a->XAt(middle) < b->XAt(middle); });
    // Edges are taken in pairs, with the fill between the first and second and a gap up to the
    // third. A square from 0 to 10 with a square hole from 3 to 7 has four edges in its middle
    // band, giving solids from 0 to 3 and from 7 to 10.
    for (size_t j = 0; j + 1 < crossing.size(); j += 2) {
      // The solids are still in a local list, so giving up here leaves the output as it was and
      // the caller can explode the fill without doubling parts of it.
      if (solids.size() >= kMaxSolids)
        return false;
      const Edge& left = *crossing[j];
      const Edge& right = *crossing[j + 1];
      dxf::Entity& solid = solids.emplace_back();
      solid.type = QStringLiteral("SOLID");
      // Corners in the stored order: the fourth is drawn before the third.
      solid.vertices = {{context.ToDWGPointFlat(left.XAt(y0), y0)}, {context.ToDWGPointFlat(right.XAt(y0), y0)},
                        {context.ToDWGPointFlat(left.XAt(y1), y1)}, {context.ToDWGPointFlat(right.XAt(y1), y1)}};
    }
  }
  if (solids.empty())
    return false;
  for (dxf::Entity& solid : solids)
    AddExported(context, solid, dxf::EntityKind::kCorners, object, output);
  return true;
}

void ExportHatch(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                 int depth) {
  dxf::Entity entity;
  // When this fails the entity may be partly filled; it is dropped and one of the ways below
  // writes the object. For R12 it fails at once, so fills become solids there and pattern hatches
  // go out as pieces.
  if (context.WriteHatch(object, entity)) {
    AddExported(context, entity, dxf::EntityKind::kHatch, object, output);
    return;
  }
  if (object.GetTypeCode() == EntityType::kFill && context.WritesR12() &&
      WriteFillAsSolids(context, object, output))
    return;
  context.WriteExploded(object, output, depth);
}

void ExportViewport(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                    int /*depth*/) {
  if (const auto* viewport = dynamic_cast<const CViewport*>(&object))
    ExportDWGViewport(context, *viewport, output);
}

void ExportLeader(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                  int depth) {
  // The leader is tried last in this condition, after the cast and the option have passed. If its
  // writer returns false, the leader is exploded; the option for dimensions covers leaders too.
  if (const auto* leader = dynamic_cast<const CLeader*>(&object);
      leader && !context.options.explodeDimensions && ExportDWGLeader(context, *leader, output, depth))
    return;
  context.WriteExploded(object, output, depth);
}

void ExportExploded(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                    int depth) {
  context.WriteExploded(object, output, depth);
}

void NotExported(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& /*output*/,
                 int /*depth*/) {
  context.NoteNotWritten(GetObjectTypeName(&object));
}

}  // namespace DWGExportKinds

namespace {

// The writer of each kind by type code, from the kind table.
constexpr std::array<DWGExportKinds::ExportFunction, kLastKindCode + 1> kExporters = [] {
  // The table starts with null entries and is filled at compile time by including the kind list
  // with TV_KIND defined. The type code is the index, and a code that is not in the list stays
  // null. A kind's Export column must name a function of DWGExportKinds, or this does not compile.
  std::array<DWGExportKinds::ExportFunction, kLastKindCode + 1> exporters{};
#define TV_KIND(Code, Class, Maker, Name, Draw, Export, ...) exporters[EntityType::Code] = &DWGExportKinds::Export;
#include "entities/EntityKinds.def"
#undef TV_KIND
  return exporters;
}();

}  // namespace

// Codes outside the table and codes without a writer get ExportExploded, so callers receive a
// pointer they can call without a test.
DWGExportKinds::ExportFunction DWGExportKinds::ExporterOf(int typeCode) {
  if (typeCode < 1 || typeCode > kLastKindCode || !kExporters[size_t(typeCode)])
    return &ExportExploded;
  return kExporters[size_t(typeCode)];
}

// The entry to the writers for whole objects and for pieces alike. WriteExploded calls it again
// for each piece with a greater depth, so a piece with a form of its own is written in that form
// and others are exploded further.
void DWGExportContext::WriteEntity(const CDrawObject& object, std::vector<dxf::Entity>& output, int depth) {
  DWGExportKinds::ExporterOf(object.GetTypeCode())(*this, object, output, depth);
}

bool DWGExportContext::WriteHatch(const CDrawObject& object, dxf::Entity& entity) {
  if (WritesR12())
    return false;
  const CBoundedAreaObject* area = object.AsBoundedArea();
  if (!area)
    return false;
  entity.solid = object.GetTypeCode() == EntityType::kFill;
  if (!entity.solid) {
    // A bounded area that is not a fill is taken to be a CHatch without a check; a new bounded
    // kind sent through here would need its own case.
    const auto& hatch = static_cast<const CHatch&>(object);
    const CHatchPattern* pattern = FindHatchPattern(hatch.GetPatternName());
    // Without the pattern there are no line families to store, and the caller falls back on
    // pieces.
    if (!pattern)
      return false;
    entity.pattern = MakeDWGName(hatch.GetPatternName());
    entity.patternAngle = ReducedRadToDeg(hatch.GetAngle());
    entity.patternScale = hatch.GetScaleX();
    // Other programs draw the families as stored: turned and scaled here.
    const double scale = ToDWGLength(hatch.GetScaleX());
    for (const CHatchLineDef& family : pattern->GetLines()) {
      const double angle = family.angle + hatch.GetAngle();
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      const double turn = hatch.GetAngle();
      dxf::HatchPatternLine& line = entity.patternLines.emplace_back();
      line.angle = NormalizedAngle(angle) * 180.0 / kPi;
      // The base point is turned by the hatch angle alone, because it lies in the frame of the
      // whole pattern. With a hatch angle of 90 degrees and scale 1, the origin (1, 0) becomes (0,
      // 1).
      line.base = {scale * (family.origin.x * std::cos(turn) - family.origin.y * std::sin(turn)),
                   scale * (family.origin.x * std::sin(turn) + family.origin.y * std::cos(turn)), 0.0};
      // The offset is measured along and across the family's own lines, so it is turned by the
      // family angle plus the hatch angle. For a family at 45 degrees in a hatch turned by 45, the
      // offset (0, 5) becomes (-5, 0).
      line.offset = {scale * (family.offset.x * c - family.offset.y * s),
                     scale * (family.offset.x * s + family.offset.y * c), 0.0};
      // Dashes are lengths and just scaled; their signs are kept.
      for (double dash : family.dashes)
        line.dashes.push_back(dash * scale);
    }
  }
  // Each loop as its outline, whatever the order and direction its objects were picked in.
  const CBoundarySet& boundary = area->Boundary();
  for (int n = 0; n < boundary.GetLoopCount(); ++n) {
    std::vector<CFPoint> points;
    CFRect box;
    boundary.GetLoopOutline(n, points, box);
    // Each object's ends once: where one ends the next begins.
    points.erase(std::unique(points.begin(), points.end(),
                             [](const CFPoint& a, const CFPoint& b) { return PointDistance(a, b) <= 1e-12; }),
                 points.end());
    // The pass above compares neighbours and so misses a last point that repeats the first. A
    // square listed with five points is stored with four.
    if (points.size() > 1 && PointDistance(points.front(), points.back()) <= 1e-12)
      points.pop_back();
    // Fewer than three different points enclose no area, so such a loop is left out.
    if (points.size() < 3)
      continue;
    dxf::HatchLoop& loop = entity.loops.emplace_back();
    // A polyline path (2), the first one the outer one (1): DWG keeps the
    // vertices of polyline paths only, an edge path its edges.
    loop.flags = (n == 0 ? 1 : 0) | 2;
    for (const CFPoint& p : points)
      loop.vertices.push_back(ToDWGPointFlat(p.x, p.y));
  }
  // With no usable loop the result is false, and the caller does not store an empty hatch.
  return !entity.loops.empty();
}
