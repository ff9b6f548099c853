// Layouts become layout tabs, viewports layout viewports, and the rectangular
// clip of a block reference the clip box of its placement.
#include "formats/DWGLayoutConversion.h"

#include "entities/DrawObjectArray.h"
#include "formats/DWGImportTables.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "layers/CViewport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kTwistTolerance = 0.00001;
constexpr int kNonRectangularClip = 0x10000;
constexpr size_t kMatrixValues = 12;

// A 3 x 4 transform stored column by column, applied to a point.
Point3D Applied(const std::vector<double>& m, const Point3D& p) {
  return {m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9], m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10],
          m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11]};
}

// The inverse of such a transform; false when it has none.
bool Inverted(const std::vector<double>& m, std::vector<double>& inverse) {
  const double a = m[0], b = m[3], c = m[6], d = m[1], e = m[4], f = m[7], g = m[2], h = m[5], k = m[8];
  const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
  if (!std::isfinite(det) || std::fabs(det) < 1e-300)
    return false;
  // Columns of the inverted 3 x 3 part, then the moved origin.
  inverse = {(e * k - f * h) / det, -(d * k - f * g) / det, (d * h - e * g) / det,
             -(b * k - c * h) / det, (a * k - c * g) / det, -(a * h - b * g) / det,
             (b * f - c * e) / det, -(a * f - c * d) / det, (a * e - b * d) / det,
             0.0, 0.0, 0.0};
  const Point3D origin = Applied(inverse, {m[9], m[10], m[11]});
  inverse[9] = -origin.x;
  inverse[10] = -origin.y;
  inverse[11] = -origin.z;
  return true;
}

}  // namespace

int CountDWGLayouts(const dxf::Database& database) {
  return int(database.layouts.size());
}

QString GetDWGLayoutByIndex(const dxf::Database& database, const dxf::LayoutRecord*& layout, int index) {
  layout = nullptr;
  if (index < 0 || index >= CountDWGLayouts(database))
    return QString();
  layout = &database.layouts[size_t(index)];
  return layout->name;
}

CFTransform GetViewportModelToPaper(const dxf::ViewportData& viewport) {
  const double paperPerModel = viewport.viewHeight != 0.0 ? viewport.height / viewport.viewHeight : 1.0;
  CFTransform t;
  t.TranslateXY(-viewport.viewTarget.x, -viewport.viewTarget.y);
  t.Rotate(ReducedDegToRad(viewport.twist));
  t.TranslateXY(-viewport.viewCenter.x, -viewport.viewCenter.y);
  t.Scale(paperPerModel, paperPerModel);
  t.TranslateXY(viewport.center.x, viewport.center.y);
  return t;
}

CFTransform GetViewportPaperToModel(const dxf::ViewportData& viewport) {
  return InverseTransform(GetViewportModelToPaper(viewport));
}

void ConvertDWGViewport(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  if (!entity.viewport)
    return;
  const dxf::ViewportData& v = *entity.viewport;
  // Viewport 1 is the layout's own view, the paper itself: no object.
  if (v.id < 2) {
    ++context.notObjects;
    return;
  }
  if (!v.IsOn()) {
    context.notConverted.Count(QStringLiteral("%1 (switched off)").arg(entity.type));
    return;
  }
  if (!(v.width > 0.0) || !(v.height > 0.0) || !(v.viewHeight > 0.0)) {
    context.invalidObjects.Count(QStringLiteral("%1 (its size or its view's is 0)").arg(entity.type));
    return;
  }
  const double twist = ReducedDegToRad(v.twist);
  if (std::fabs(twist) > kTwistTolerance)
    ++context.twistedViewports;
  else if ((v.flags & kNonRectangularClip) != 0)
    ++context.nonRectangularViewports;
  // The border on paper, in the file's units: the viewport's rectangle, or
  // the box of the vertices of a closed outline that clips it.
  const bool outlined = (v.flags & kNonRectangularClip) != 0 && v.clipOutline.size() >= 3;
  double left = v.center.x - v.width / 2.0, right = v.center.x + v.width / 2.0;
  double bottom = v.center.y - v.height / 2.0, top = v.center.y + v.height / 2.0;
  if (outlined) {
    left = right = v.clipOutline.front().point.x;
    bottom = top = v.clipOutline.front().point.y;
    for (const dxf::PolylineVertex& vertex : v.clipOutline) {
      left = std::min(left, vertex.point.x);
      right = std::max(right, vertex.point.x);
      bottom = std::min(bottom, vertex.point.y);
      top = std::max(top, vertex.point.y);
    }
  }
  auto viewport = std::make_unique<CViewport>();
  viewport->SetBorderRect(context.ToPointXY(left, bottom), context.ToPointXY(right, top));
  ApplyDWGCommonProperties(context, entity, viewport.get());
  viewport->SetScale(v.height / v.viewHeight);
  viewport->SetViewAngle(twist);
  // The model point at the border's centre, in the viewport's turned frame.
  CFPoint model;
  TransformPoint(model, CFPoint((left + right) / 2.0, (bottom + top) / 2.0), GetViewportPaperToModel(v));
  CFTransform turn;
  turn.Rotate(twist);
  CFPoint center;
  TransformPoint(center, context.ToPointXY(model.x, model.y), turn);
  viewport->SetViewCenter(center);
  for (const QString& name : v.frozenLayers) {
    dxf::Entity onLayer;
    onLayer.props.layer = name;
    QString layerName;
    viewport->AddLayerName(QString::number(GetDWGEntityLayer(context, onLayer, layerName)));
  }
  viewport->SetListShowsLayers(false);
  if (outlined) {
    std::vector<CPolylineVertex> border;
    border.reserve(v.clipOutline.size());
    for (const dxf::PolylineVertex& vertex : v.clipOutline)
      border.push_back({context.ToPointXY(vertex.point.x, vertex.point.y), vertex.bulge});
    viewport->SetPolylineBorder(std::move(border));
    viewport->SetBorderKind(CViewport::kPolylineBorder);
  }
  viewport->InvalidateExtents();
  output.Add(std::move(viewport));
}

void ConvertDWGLayouts(DWGImportContext& context, QStringList& names, std::vector<CDrawObjectArray>& objects) {
  const dxf::Database& database = context.db;
  for (int i = 0; i < CountDWGLayouts(database); ++i) {
    const dxf::LayoutRecord* layout = nullptr;
    const QString name = GetDWGLayoutByIndex(database, layout, i);
    if (name.isEmpty() || !layout)
      continue;
    CDrawObjectArray converted;
    for (const dxf::Entity& entity : layout->entities)
      ConvertDWGEntity(context, entity, converted);
    // A layout with nothing but its paper view is still a tab of the file.
    names.append(name);
    objects.push_back(std::move(converted));
  }
}

std::vector<CFPoint> GetDWGBlockClipBox(DWGImportContext& context, const dxf::Entity& reference) {
  const dxf::BlockClip* clip = reference.clip.get();
  if (!clip || !clip->enabled || clip->boundary.size() < 2 || clip->toClip.size() != kMatrixValues ||
      clip->inverseBlock.size() != kMatrixValues)
    return {};
  std::vector<double> fromClip;
  if (!Inverted(clip->toClip, fromClip))
    return {};
  std::vector<Point3D> outline;
  if (clip->boundary.size() == 2) {
    const Point3D& a = clip->boundary[0];
    const Point3D& b = clip->boundary[1];
    outline = {{a.x, a.y, 0.0}, {a.x, b.y, 0.0}, {b.x, b.y, 0.0}, {b.x, a.y, 0.0}};
  } else {
    outline.reserve(clip->boundary.size());
    for (const Point3D& p : clip->boundary)
      outline.push_back({p.x, p.y, 0.0});
  }
  // Into the block's coordinates, then the definition's, which start at the block's base point.
  Point3D base;
  if (const dxf::BlockRecord* block = context.db.FindBlock(reference.block))
    base = block->base;
  std::vector<CFPoint> corners;
  corners.reserve(outline.size());
  for (const Point3D& p : outline) {
    const Point3D q = Applied(clip->inverseBlock, Applied(fromClip, p));
    const CFPoint corner(q.x - base.x, q.y - base.y);
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
      return {};
    corners.push_back(corner);
  }
  double left = corners[0].x, bottom = corners[0].y, right = left, top = bottom;
  for (const CFPoint& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  // A polygon is held only when it is an upright rectangle in the block's
  // coordinates: each point a corner of its box, each side along an axis.
  if (clip->boundary.size() > 2) {
    const double tolerance = 1e-9 * std::max({1.0, right - left, top - bottom});
    const auto same = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
    if (corners.size() > 4 && same(corners.front().x, corners.back().x) &&
        same(corners.front().y, corners.back().y))
      corners.pop_back();
    bool upright = corners.size() == 4 && !same(left, right) && !same(bottom, top);
    int seen = 0;  // one bit per corner of the box
    for (size_t i = 0; upright && i < corners.size(); ++i) {
      const CFPoint& p = corners[i];
      const CFPoint& next = corners[(i + 1) % corners.size()];
      const bool atLeft = same(p.x, left), atBottom = same(p.y, bottom);
      upright = (atLeft || same(p.x, right)) && (atBottom || same(p.y, top)) &&
                (same(p.x, next.x) != same(p.y, next.y));
      seen |= 1 << ((atLeft ? 0 : 1) + (atBottom ? 0 : 2));
    }
    if (!upright || seen != 0xF) {
      ++context.polygonalClips;
      return {};
    }
  }
  return {context.ToPointXY(left, bottom), context.ToPointXY(right, top)};
}
