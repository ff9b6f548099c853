// Traces, solids, 3D faces, wipeouts, construction lines, rays, multi-lines,
// meshes, feature control frames, multi-leaders and proxy objects of a
// foreign drawing.
#include "formats/DWGOtherConversion.h"

#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGTextConversion.h"
#include "formats/database/DxfCurves.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kCornerTolerance = 1e-5;
constexpr double kElevationTolerance = 1e-5;

double Distance3D(const Point3D& a, const Point3D& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void Append(DWGImportContext& context, const dxf::Entity& entity, std::unique_ptr<CDrawObject> object,
            CDrawObjectArray& output) {
  ApplyDWGCommonProperties(context, entity, object.get());
  output.Add(std::move(object));
}

void ConvertFace(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  Point3D v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = context.ToPoint3D(entity.vertices[size_t(i)].point);
  if (Distance3D(v[3], v[0]) <= kCornerTolerance) {
    // A triangle of a surface, kept with its elevations.
    auto curve = std::make_unique<CComplexCurve>();
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    for (int i : {0, 1, 2, 0})
      curve->Add3DVertex(v[i].x, v[i].y, v[i].z);
    curve->SetXDataInt(QStringLiteral("SURFTRI"), 0, 1);
    Append(context, entity, std::move(curve), output);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const Point3D& a = v[i];
    const Point3D& b = v[(i + 1) % 4];
    if (Distance3D(a, b) > kCornerTolerance)
      Append(context, entity, std::make_unique<CLine>(CFPoint(a.x, a.y), CFPoint(b.x, b.y), 0, 0, 0, 0), output);
  }
}

// A polygon's points as a curve, closed, with elevations above the tolerance.
std::unique_ptr<CComplexCurve> ClosedOutline(const std::vector<Point3D>& points) {
  auto curve = std::make_unique<CComplexCurve>();
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  const auto add = [&](const Point3D& p) {
    if (std::fabs(p.z) > kElevationTolerance)
      curve->Add3DVertex(p.x, p.y, p.z);
    else
      curve->AddVertex(CFPoint(p.x, p.y));
  };
  for (const Point3D& p : points)
    add(p);
  if (points.front().x != points.back().x || points.front().y != points.back().y)
    add(points.front());
  return curve;
}

}  // namespace

void ConvertDWGCorners(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  if (entity.vertices.size() != 4)
    return;
  if (entity.type == QLatin1String("3DFACE")) {
    ConvertFace(context, entity, output);
    return;
  }
  // The corners lie in the object frame, in the order 0, 1, 3, 2 round the edge.
  const dxf::ObjectFrame frame(entity.props.extrusion);
  CFPoint p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = context.ToPoint(frame.ToWorld(entity.vertices[size_t(i)].point));
  CDrawObjectArray edges;
  std::vector<int> loopSizes(1, 0);
  for (const auto& [a, b] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}}) {
    if (p[a] == p[b])
      continue;  // a triangle repeats a corner
    edges.Add(std::make_unique<CLine>(p[a], p[b], 0, 0, 0, 0));
    ++loopSizes[0];
  }
  if (loopSizes[0] < 3)
    return;
  auto fill = std::make_unique<CFill>();
  fill->SetBoundary(std::move(edges), loopSizes);
  Append(context, entity, std::move(fill), output);
}

void ConvertDWGWipeout(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  // Pixel coordinates run right and down from the upper-left pixel's centre.
  std::vector<Point3D> pixels;
  for (const dxf::PolylineVertex& v : entity.vertices)
    pixels.push_back(v.point);
  if (pixels.size() == 2) {
    const Point3D a = pixels[0];
    const Point3D b = pixels[1];
    pixels = {a, {b.x, a.y, 0.0}, b, {a.x, b.y, 0.0}};
  } else if (pixels.empty()) {
    const double right = entity.scale.x - 0.5;
    const double bottom = entity.scale.y - 0.5;
    pixels = {{-0.5, -0.5, 0.0}, {right, -0.5, 0.0}, {right, bottom, 0.0}, {-0.5, bottom, 0.0}};
  }
  if (pixels.size() < 3)
    return;
  std::vector<Point3D> points;
  points.reserve(pixels.size());
  for (const Point3D& q : pixels) {
    const double along = q.x + 0.5;
    const double up = entity.scale.y - 0.5 - q.y;
    const Point3D world{entity.p0.x + entity.p1.x * along + entity.majorAxis.x * up,
                        entity.p0.y + entity.p1.y * along + entity.majorAxis.y * up,
                        entity.p0.z + entity.p1.z * along + entity.majorAxis.z * up};
    points.push_back(context.ToPoint3D(world));
  }
  const qsizetype before = output.GetSize();
  Append(context, entity, ClosedOutline(points), output);
  if (output.GetSize() > before)
    context.drawnAsOthers.Count(
        QStringLiteral("%1 (as its outline, without hiding what lies under it)").arg(entity.type));
}

namespace {

// The box construction lines are cut to, in file units: the stored extents,
// else those of the model space's points; the line's own base point always
// inside, and a margin around, so that a lone ray still shows.
void ExtendedBox(const DWGImportContext& context, const Point3D& base, double& x0, double& y0, double& x1,
                 double& y1) {
  const dxf::Header& header = context.db.header;
  constexpr double kUnset = 1e19;
  x0 = header.extentsMin.x;
  y0 = header.extentsMin.y;
  x1 = header.extentsMax.x;
  y1 = header.extentsMax.y;
  const auto add = [&](const Point3D& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kUnset || std::fabs(p.y) > kUnset)
      return;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  };
  if (!(x0 < x1 && y0 < y1 && std::fabs(x0) < kUnset && std::fabs(x1) < kUnset)) {
    x0 = y0 = std::numeric_limits<double>::infinity();
    x1 = y1 = -std::numeric_limits<double>::infinity();
    dxf::VisitModelEntities(context.db, [&](const dxf::Entity& other) {
      if (other.kind == dxf::EntityKind::kOther || other.props.paperSpace)
        return;
      add(other.p0);
      if (other.kind == dxf::EntityKind::kLine)
        add(other.p1);
      for (const dxf::PolylineVertex& v : other.vertices)
        add(v.point);
    });
  }
  add(base);
  constexpr double kMinMargin = 50.0;
  const double margin = std::max(kMinMargin, 0.1 * std::hypot(x1 - x0, y1 - y0));
  x0 -= margin;
  y0 -= margin;
  x1 += margin;
  y1 += margin;
}

// An endless construction line (both ways) or ray (one way) as the line of
// it inside the drawing's box; one standing straight up shows as nothing.
void ConvertConstructionLine(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const Point3D& base = entity.p0;
  const Point3D& d = entity.p1;
  if (!(std::hypot(d.x, d.y) > 1e-12))
    return;
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
  ExtendedBox(context, base, x0, y0, x1, y1);
  double t0 = entity.type == QLatin1String("RAY") ? 0.0 : -std::numeric_limits<double>::infinity();
  double t1 = std::numeric_limits<double>::infinity();
  // The parameters where the line is inside the box, one axis after the other.
  const auto clip = [&](double from, double along, double low, double high) {
    if (along == 0.0)
      return from >= low && from <= high;
    double a = (low - from) / along;
    double b = (high - from) / along;
    if (a > b)
      std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 < t1;
  };
  if (!clip(base.x, d.x, x0, x1) || !clip(base.y, d.y, y0, y1))
    return;
  const CFPoint start = context.ToPointXY(base.x + t0 * d.x, base.y + t0 * d.y);
  const CFPoint end = context.ToPointXY(base.x + t1 * d.x, base.y + t1 * d.y);
  Append(context, entity, std::make_unique<CLine>(start, end, 0, 0, 0, 0), output);
}

// A multi-line as the lines of its elements, each at its offset along the
// miter at every vertex, as its explode draws them (without dashes or fills).
void ConvertMultiLine(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const size_t vertices = entity.vertices.size();
  const size_t elements = entity.columns > 0 ? size_t(entity.columns) : 0;
  if (vertices < 2) {
    context.invalidObjects.Count(QStringLiteral("%1 (it has fewer than two vertices)").arg(entity.type));
    return;
  }
  if (elements == 0 || entity.fitPoints.size() != vertices || entity.knots.size() != vertices * elements) {
    context.invalidObjects.Count(QStringLiteral("%1 (its elements do not match its vertices)").arg(entity.type));
    return;
  }
  const size_t segments = entity.closed && vertices > 2 ? vertices : vertices - 1;
  for (size_t e = 0; e < elements; ++e) {
    const auto at = [&](size_t v) {
      const Point3D& p = entity.vertices[v].point;
      const Point3D& miter = entity.fitPoints[v];
      const double offset = entity.knots[v * elements + e];
      return context.ToPointXY(p.x + miter.x * offset, p.y + miter.y * offset);
    };
    for (size_t i = 0; i < segments; ++i)
      Append(context, entity, std::make_unique<CLine>(at(i), at((i + 1) % vertices), 0, 0, 0, 0), output);
  }
}

// A subdivision mesh as the edges of its faces, each once, with their heights.
void ConvertSubDMesh(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const std::vector<double>& list = entity.knots;
  const qint64 vertices = qint64(entity.vertices.size());
  QSet<quint64> drawn;
  const auto edge = [&](qint64 a, qint64 b) {
    const quint64 key = (quint64(std::min(a, b)) << 32) | quint64(std::max(a, b));
    if (a == b || drawn.contains(key))
      return;
    drawn.insert(key);
    const Point3D p = context.ToPoint3D(entity.vertices[size_t(a)].point);
    const Point3D q = context.ToPoint3D(entity.vertices[size_t(b)].point);
    auto line = std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(q.x, q.y), 0, 0, 0, 0);
    if (std::fabs(p.z) > kElevationTolerance || std::fabs(q.z) > kElevationTolerance) {
      line->Set3DVertex(0, p.x, p.y, p.z);
      line->Set3DVertex(1, q.x, q.y, q.z);
    }
    Append(context, entity, std::move(line), output);
  };
  size_t at = 0;
  while (at < list.size()) {
    // Compared as read before any cast: a damaged count may be any number.
    if (!(list[at] >= 1.0 && list[at] < double(list.size() - at))) {
      context.invalidObjects.Count(QStringLiteral("%1 (its face list is damaged)").arg(entity.type));
      return;
    }
    const qint64 count = qint64(list[at]);
    for (qint64 k = 0; k < count; ++k) {
      const double a = list[at + 1 + size_t(k)];
      const double b = list[at + 1 + size_t((k + 1) % count)];
      if (!(a >= 0.0 && b >= 0.0 && a < double(vertices) && b < double(vertices))) {
        context.invalidObjects.Count(QStringLiteral("%1 (a face names a vertex it lacks)").arg(entity.type));
        return;
      }
      edge(qint64(a), qint64(b));
    }
    at += 1 + size_t(count);
  }
}

// A feature control frame as its text, compartments parted by " | " and its
// rows one below the other, at the height of its dimension style; the frames
// themselves are not drawn.
void ConvertTolerance(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const dxf::DimStyleRecord* style = context.db.FindDimStyle(entity.style);
  const dxf::DimStyleRecord& record = style ? *style : context.db.header.dimVariables;
  dxf::Entity text = entity;
  text.kind = dxf::EntityKind::kMText;
  text.text = QString(entity.text).replace(QLatin1String("%%v"), QLatin1String(" | ")).replace(QLatin1String("^J"),
                                                                                                 QLatin1String("\\P"));
  text.height = record.textHeight * (record.scale > 0.0 ? record.scale : 1.0);
  text.style = record.textStyle.isEmpty() ? QStringLiteral("STANDARD") : record.textStyle;
  text.attachment = 4;  // the middle of its left side
  ConvertDWGMText(context, text, output);
}

// A multi-leader as its leader lines and its text (the arrowheads are not drawn).
void ConvertMultiLeader(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  size_t at = 0;
  for (const double count : entity.knots) {
    if (!(count >= 0.0 && count <= double(entity.controlPoints.size() - at)))
      break;
    const size_t points = size_t(count);
    for (size_t i = at; i + 1 < at + points; ++i)
      Append(context, entity,
             std::make_unique<CLine>(context.ToPoint(entity.controlPoints[i]), context.ToPoint(entity.controlPoints[i + 1]),
                                     0, 0, 0, 0),
             output);
    at += points;
  }
  if (entity.text.isEmpty() || !(entity.height > 0.0))
    return;
  dxf::Entity text = entity;
  text.kind = dxf::EntityKind::kMText;
  text.attachment = 1;
  ConvertDWGMText(context, text, output);
}

}  // namespace

void ConvertDWGOtherEntity(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  if (entity.type == QLatin1String("MULTILEADER")) {
    const qsizetype before = output.GetSize();
    ConvertMultiLeader(context, entity, output);
    if (output.GetSize() > before)
      context.drawnAsOthers.Count(
          QStringLiteral("%1 (as its text and its leader's lines, without arrowheads)").arg(entity.type));
    return;
  }
  if (entity.type == QLatin1String("TOLERANCE")) {
    ConvertTolerance(context, entity, output);
    return;
  }
  if (entity.type == QLatin1String("MESH")) {
    ConvertSubDMesh(context, entity, output);
    return;
  }
  if (entity.type == QLatin1String("XLINE") || entity.type == QLatin1String("RAY")) {
    ConvertConstructionLine(context, entity, output);
    return;
  }
  if (entity.type == QLatin1String("MLINE")) {
    ConvertMultiLine(context, entity, output);
    return;
  }
  const dxf::BlockRecord* block =
      entity.type == QLatin1String("ACAD_TABLE") ? context.db.FindBlock(entity.block) : nullptr;
  // Pictures opened inside each other share one bound: a damaged file may nest them without end.
  if (!block || context.dimensionPictureDepth >= dxf::kMaxBlockNesting) {
    context.notConverted.Count(entity.type);
    return;
  }
  CFTransform placed;
  if (entity.p1.x != 0.0 || entity.p1.y != 0.0)
    placed.Rotate(std::atan2(entity.p1.y, entity.p1.x));
  placed.Translate(context.ToPoint(entity.p0));
  const qsizetype first = output.GetSize();
  ++context.dimensionPictureDepth;
  for (const dxf::Entity& piece : block->entities)
    ConvertDWGEntity(context, piece, output);
  --context.dimensionPictureDepth;
  for (qsizetype i = first; i < output.GetSize(); ++i)
    output[i]->Transform(placed);
}

void ConvertDWGProxy(DWGImportContext& context, const dxf::Entity& entity) {
  // The stored graphics are not drawn: nothing of a proxy is run or decoded.
  context.proxyObjects.Count(entity.tag.isEmpty() ? entity.type : entity.tag);
}
