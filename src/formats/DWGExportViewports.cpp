// Layout viewports of an export. The view goes out as target, view centre,
// view height and twist, so that a plan view reads back the same; the layers
// a viewport hides are frozen in it. A turned view keeps its upright border,
// as the program draws it: only circle and polyline borders need an outline.
#include "formats/DWGExportViewports.h"

#include "entities/CLayerTable.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "layers/CViewport.h"
#include "util/ObjectTypeNames.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kNonRectangularClip = 0x10000;
constexpr int kCircleChords = 64;

// The outline that clips the viewport, in paper coordinates; empty when its
// border rectangle does.
std::vector<dxf::PolylineVertex> ClipOutline(DWGExportContext& context, const CViewport& viewport) {
  std::vector<dxf::PolylineVertex> outline;
  const auto add = [&](const CFPoint& p, double bulge) {
    outline.push_back({context.ToDWGPointFlat(p.x, p.y), bulge, 0.0, 0.0});
  };
  const CFRect border = viewport.GetBorderRect();
  if (viewport.GetBorderKind() == CViewport::kCircleBorder) {
    const double r = std::min(border.Width(), border.Height()) / 2.0;
    const CFPoint c = border.CenterPoint();
    for (int i = 0; i < kCircleChords; ++i)
      add({c.x + r * std::cos(kTwoPi * i / kCircleChords), c.y + r * std::sin(kTwoPi * i / kCircleChords)}, 0.0);
  } else if (viewport.GetBorderKind() == CViewport::kPolylineBorder &&
             viewport.GetPolylineBorder().size() >= 3) {
    for (const CPolylineVertex& v : viewport.GetPolylineBorder())
      add(v.point, v.bulge);
  }
  return outline;
}

}  // namespace

void ExportDWGViewport(DWGExportContext& context, const CViewport& viewport, std::vector<dxf::Entity>& output) {
  // A viewport without a scale or a size of its own is named in the report.
  const double scale = std::fabs(viewport.GetScale());
  const CFRect extents = viewport.Extents();
  if (!(scale > 0.0) || !std::isfinite(scale) || !(extents.Width() > 0.0) || !(extents.Height() > 0.0)) {
    context.NoteNotWritten(GetObjectTypeName(&viewport));
    return;
  }
  const double angle = viewport.GetViewAngle();
  auto data = std::make_shared<dxf::ViewportData>();
  const CFPoint centre = extents.CenterPoint();
  data->center = context.ToDWGPointFlat(centre.x, centre.y);
  data->width = context.ToDWGLength(extents.Width());
  data->height = context.ToDWGLength(extents.Height());
  data->id = context.nextViewportId++;
  data->status = data->id;
  const CFPoint target = viewport.GetModelCenter();
  data->viewTarget = context.ToDWGPointFlat(target.x, target.y);
  // A border whose rectangle is not centred on its extents shows the view off centre.
  const CFPoint offset = viewport.GetBorderRect().CenterPoint() - centre;
  data->viewCenter = context.ToDWGPointFlat(0.0 - offset.x / scale, 0.0 - offset.y / scale);
  data->viewHeight = data->height / scale;
  data->twist = ReducedRadToDeg(angle);
  // The layers the viewport does not show are frozen in it.
  const CLayerTable& layers = context.layerTable;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (viewport.ShowsLayer(layer))
      continue;
    QString name;
    const bool named = layers.GetLayerName(layer, name);
    if (name.isEmpty())
      name = QString::number(layer);
    if (!named && !layers.IsInUse(layer) && !context.db.FindLayer(name) && layer != 0)
      continue;
    data->frozenLayers.append(name == QLatin1String("0") ? name : context.GetOrCreateLayer(name, layer));
  }
  const std::vector<dxf::PolylineVertex> outline = ClipOutline(context, viewport);
  if (!outline.empty()) {
    dxf::Entity& polyline = output.emplace_back();
    polyline.kind = dxf::EntityKind::kLwPolyline;
    polyline.type = QStringLiteral("LWPOLYLINE");
    polyline.vertices = outline;
    polyline.closed = true;
    const bool shown = viewport.IsBorderShown();
    const QString layer = shown ? QStringLiteral("_VPBorderON") : QStringLiteral("_VPBorderOFF");
    if (!context.db.FindLayer(layer)) {
      dxf::LayerRecord record;
      record.name = layer;
      record.off = !shown;
      context.db.layers.push_back(record);
    }
    polyline.props.layer = layer;
    data->flags |= kNonRectangularClip;
    data->clipOutlineBefore = true;
  }
  dxf::Entity& entity = output.emplace_back();
  entity.kind = dxf::EntityKind::kViewport;
  entity.type = QStringLiteral("VIEWPORT");
  context.SetEntityProperties(entity, viewport);
  entity.viewport = std::move(data);
}
