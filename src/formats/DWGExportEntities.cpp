// The export entity writer for geometry: points, lines, arcs, circles,
// ellipses and elliptical arcs, polylines and fitted curves. Kinds without a
// form of their own are exploded and their pieces written.
#include "formats/DWGExport.h"
#include "formats/DWGExportDimensions.h"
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
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "layers/CViewport.h"
#include "util/EntityTypeCodes.h"
#include "util/ObjectTypeNames.h"

#include <cmath>

namespace {

// Explode of explode of ... stops here; a piece that explodes into itself
// cannot loop.
constexpr int kMaxExportExplodeDepth = 6;
constexpr double kExportMinLength = 1e-5;

double NormalizedAngle(double angle) {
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
    if (std::fabs(p.z - elevation) > 0.0001) {
      elevation = 0.0;
      return false;
    }
  }
  return true;
}

// The parameter of a point on the ellipse entity, from its own frame.
double EllipseParameterOf(const dxf::Entity& ellipse, const Point3D& p) {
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
  if (depth >= kMaxExportExplodeDepth) {
    NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  std::unique_ptr<CDrawObject> copy = object.Clone();
  CDrawObjectArray pieces;
  copy->Explode(pieces);
  if (pieces.IsEmpty()) {
    NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    WriteEntity(*pieces[i], output, depth + 1);
}

void DWGExportContext::WriteEntity(const CDrawObject& object, std::vector<dxf::Entity>& output, int depth) {
  dxf::Entity entity;
  const auto add = [&](dxf::EntityKind kind) {
    entity.kind = kind;
    SetEntityProperties(entity, object);
    output.push_back(std::move(entity));
  };
  Point3D a;
  Point3D b;
  switch (object.GetTypeCode()) {
  case EntityType::kPoint:
    object.Get3DVertex(a, 0);
    entity.p0 = ToDWGPoint3d(a.x, a.y, a.z);
    add(dxf::EntityKind::kPoint);
    return;
  case EntityType::kLine:
    object.Get3DVertex(a, 0);
    object.Get3DVertex(b, 1);
    entity.p0 = ToDWGPoint3d(a.x, a.y, a.z);
    entity.p1 = ToDWGPoint3d(b.x, b.y, b.z);
    add(dxf::EntityKind::kLine);
    return;
  case EntityType::kArc: {
    const CFPoint s = object.Vertex(0);
    const CFPoint m = object.Vertex(1);
    const CFPoint e = object.Vertex(2);
    CFPoint centre;
    if (!CircleCenter3Points(centre, s, m, e))
      return;
    double start = 0.0;
    double sweep = 0.0;
    ArcStartAndSweep(start, sweep, centre, s, m, e);
    object.Get3DVertex(a, 0);
    entity.p0 = ToDWGPoint3d(centre.x, centre.y, a.z);
    entity.radius = ToDWGLength(std::hypot(s.x - centre.x, s.y - centre.y));
    entity.startAngle = NormalizedAngle(start) * 180.0 / kPi;
    entity.endAngle = NormalizedAngle(start + sweep) * 180.0 / kPi;
    add(dxf::EntityKind::kArc);
    return;
  }
  case EntityType::kCircle: {
    const CFPoint c = object.Vertex(0);
    const CFPoint p = object.Vertex(1);
    entity.p0 = ToDWGPointFlat(c.x, c.y);
    entity.radius = ToDWGLength(std::hypot(p.x - c.x, p.y - c.y));
    add(dxf::EntityKind::kCircle);
    return;
  }
  case EntityType::kEllipse:
  case EntityType::kEllipticalArc: {
    if (object.GetLength() <= kExportMinLength)
      return;
    const bool isArc = object.GetTypeCode() == EntityType::kEllipticalArc;
    CFPoint centre;
    double semiA = 0.0;
    double semiB = 0.0;
    double rotation = 0.0;
    if (isArc)
      static_cast<const CEllArc&>(object).GetEllipseData(centre, semiA, semiB, rotation);
    else
      static_cast<const CEllipse&>(object).GetEllipseData(centre, semiA, semiB, rotation);
    if (semiA <= kExportMinLength || semiB <= kExportMinLength)
      return;
    CFPoint end = object.Vertex(1);
    if (semiB > semiA) {
      std::swap(semiA, semiB);
      end = object.Vertex(3);
    }
    const CFPoint axis(end.x - centre.x, end.y - centre.y);
    if (std::hypot(axis.x, axis.y) < kExportMinLength)
      return;
    entity.p0 = ToDWGPointFlat(centre.x, centre.y);
    entity.majorAxis = ToDWGPointFlat(axis.x, axis.y);
    entity.ratio = semiB / semiA;
    entity.startAngle = 0.0;
    entity.endAngle = kTwoPi;
    if (isArc) {
      CFPoint ps;
      CFPoint pm;
      CFPoint pe;
      if (object.PointAtParameter(ps, 0.0) && object.PointAtParameter(pm, 0.5) && object.PointAtParameter(pe, 1.0)) {
        double s = EllipseParameterOf(entity, ToDWGPointFlat(ps.x, ps.y));
        const double mid = EllipseParameterOf(entity, ToDWGPointFlat(pm.x, pm.y));
        double e = EllipseParameterOf(entity, ToDWGPointFlat(pe.x, pe.y));
        if (std::fabs(s - e) > kExportMinLength) {
          if (s > e)
            std::swap(s, e);
          if (mid == s || mid == e)
            return;
          const bool inside = s < mid && mid < e;
          entity.startAngle = inside ? s : e;
          entity.endAngle = inside ? e : s;
        }
      }
    }
    add(dxf::EntityKind::kEllipse);
    return;
  }
  case EntityType::kComplexCurve: {
    const auto& curve = static_cast<const CComplexCurve&>(object);
    if (curve.GetLength() <= 0.0001)
      return;
    const int count = curve.GetVertexCount();
    if (curve.IsBulgePolyline()) {
      double elevation = 0.0;
      if (curve.IsSurfaceTriangle() || (curve.HasAny3DPoint() && !HasCommonElevation(curve, elevation))) {
        WriteExploded(object, output, depth);
        return;
      }
      entity.elevation = ToDWGLength(elevation);
      entity.vertices.reserve(size_t(count));
      for (int i = 0; i < count; ++i) {
        const CFPoint p = curve.Vertex(i);
        entity.vertices.push_back({ToDWGPointFlat(p.x, p.y), curve.GetBulge(i)});
      }
      add(dxf::EntityKind::kLwPolyline);
      return;
    }
    // Fitted and tensioned curves: the vertices are the fit points, and the
    // curve's own Bezier spans give the control points of the same shape.
    for (int i = 0; i < count; ++i) {
      curve.Get3DVertex(a, i);
      const Point3D p = ToDWGPoint3d(a.x, a.y, a.z);
      if (!entity.fitPoints.empty()) {
        const Point3D& last = entity.fitPoints.back();
        if (std::hypot(p.x - last.x, p.y - last.y) < ToDWGLength(0.0001))
          continue;
      }
      entity.fitPoints.push_back(p);
    }
    if (entity.fitPoints.size() <= 3)
      return;
    curve.GetSegmentCount();
    const CDrawObjectArray& spans = curve.Segments();
    bool bezier = !spans.IsEmpty();
    for (qsizetype i = 0; i < spans.GetSize() && bezier; ++i)
      bezier = spans[i]->GetTypeCode() == EntityType::kBezier && spans[i]->GetVertexCount() == 4;
    if (bezier) {
      entity.knots = {0.0, 0.0, 0.0, 0.0};
      for (qsizetype i = 0; i < spans.GetSize(); ++i) {
        for (int v = i == 0 ? 0 : 1; v < 4; ++v) {
          spans[i]->Get3DVertex(a, v);
          entity.controlPoints.push_back(ToDWGPoint3d(a.x, a.y, a.z));
        }
        const double knot = double(i + 1);
        const int repeat = i + 1 == spans.GetSize() ? 4 : 3;
        for (int r = 0; r < repeat; ++r)
          entity.knots.push_back(knot);
      }
    }
    entity.degree = 3;
    add(dxf::EntityKind::kSpline);
    return;
  }
  case EntityType::kBezier:
  case EntityType::kParabola: {
    // One cubic span; a parabola's quadratic control points raised to the cubic's.
    const bool cubic = object.GetTypeCode() == EntityType::kBezier;
    if (object.GetVertexCount() < (cubic ? 4 : 3)) {
      WriteExploded(object, output, depth);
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
      c[0] = q[0];
      c[1] = toward(q[0], q[1]);
      c[2] = toward(q[2], q[1]);
      c[3] = q[2];
    }
    for (const Point3D& p : c)
      entity.controlPoints.push_back(ToDWGPoint3d(p.x, p.y, p.z));
    entity.knots = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0};
    entity.degree = 3;
    add(dxf::EntityKind::kSpline);
    return;
  }
  case EntityType::kTextLine:
    if (const auto* text = dynamic_cast<const CTextLine*>(&object)) {
      ExportDWGTextLine(*text, output);
      return;
    }
    WriteExploded(object, output, depth);
    return;
  case EntityType::kComponentPlacement:
    if (const auto* placement = dynamic_cast<const CComponentPlace*>(&object)) {
      WritePlacement(*placement, output, depth);
      return;
    }
    WriteExploded(object, output, depth);
    return;
  case EntityType::kFill:
  case EntityType::kHatch:
    if (WriteHatch(object, entity)) {
      add(dxf::EntityKind::kHatch);
      return;
    }
    WriteExploded(object, output, depth);
    return;
  case EntityType::kLinearDimension:
  case EntityType::kAngularDimension:
  case EntityType::kRadialDimension:
  case EntityType::kDiameterDimension:
    if (const auto* dimension = dynamic_cast<const CDimensionBase*>(&object);
        dimension && !options.explodeDimensions) {
      ExportDWGDimension(*this, *dimension, output, depth);
      return;
    }
    WriteExploded(object, output, depth);
    return;
  case EntityType::kViewport:
    if (const auto* viewport = dynamic_cast<const CViewport*>(&object))
      ExportDWGViewport(*this, *viewport, output);
    return;
  case EntityType::kLeader:
    if (const auto* leader = dynamic_cast<const CLeader*>(&object);
        leader && !options.explodeDimensions && ExportDWGLeader(*this, *leader, output, depth))
      return;
    WriteExploded(object, output, depth);
    return;
  default:
    WriteExploded(object, output, depth);
    return;
  }
}

bool DWGExportContext::WriteHatch(const CDrawObject& object, dxf::Entity& entity) {
  if (ExportVersionOf(options.version) == dxf::Version::kR12)
    return false;
  const CBoundedAreaObject* area = object.AsBoundedArea();
  if (!area)
    return false;
  entity.solid = object.GetTypeCode() == EntityType::kFill;
  if (!entity.solid) {
    const auto& hatch = static_cast<const CHatch&>(object);
    const CHatchPattern* pattern = FindHatchPattern(hatch.GetPatternName());
    if (!pattern)
      return false;
    entity.pattern = MakeDWGName(hatch.GetPatternName());
    entity.patternAngle = hatch.GetAngle() * 180.0 / kPi;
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
      line.base = {scale * (family.origin.x * std::cos(turn) - family.origin.y * std::sin(turn)),
                   scale * (family.origin.x * std::sin(turn) + family.origin.y * std::cos(turn)), 0.0};
      line.offset = {scale * (family.offset.x * c - family.offset.y * s),
                     scale * (family.offset.x * s + family.offset.y * c), 0.0};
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
    if (points.size() > 1 && points.front() == points.back())
      points.pop_back();
    if (points.size() < 3)
      continue;
    dxf::HatchLoop& loop = entity.loops.emplace_back();
    loop.flags = n == 0 ? 1 : 0;  // the first loop the outer one
    for (const CFPoint& p : points)
      loop.vertices.push_back(ToDWGPointFlat(p.x, p.y));
  }
  return !entity.loops.empty();
}
