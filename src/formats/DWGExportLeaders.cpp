// Leaders of an export: the path as a LEADER whose dimension style carries
// the arrowhead, so that other programs draw the arrow themselves.
#include "formats/DWGExportLeaders.h"

#include "config/DimSettings.h"
#include "entities/CLeader.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGExportDimensions.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

namespace {

constexpr double kSamePoint = 1e-9;
// The LEADER's own codes: with an arrowhead, straight segments, no annotation object.
constexpr int kWithArrowhead = 1;

}  // namespace

bool ExportDWGLeader(DWGExportContext& context, const CLeader& leader, std::vector<dxf::Entity>& output, int depth) {
  const int n = leader.GetVertexCount();
  if (n < 2 || leader.GetDimSettings().LeaderEntityOption == LeaderPath::kCurve ||
      context.WritesR12())
    return false;
  const LeaderPoints points = leader.GetLeaderPoints();
  dxf::Entity entity;
  entity.kind = dxf::EntityKind::kLeader;
  entity.type = QStringLiteral("LEADER");
  context.SetEntityProperties(entity, leader);
  for (int i = 0; i < n - 1; ++i) {
    const CFPoint p = leader.Vertex(i);
    entity.vertices.push_back({context.ToDWGPointFlat(p.x, p.y)});
  }
  if (n == 2 || PointDistance(points.shoulderEnd, points.shoulderStart) > kSamePoint) {
    const CFPoint& end = n == 2 ? leader.Vertex(1) : points.shoulderEnd;
    entity.vertices.push_back({context.ToDWGPointFlat(end.x, end.y)});
  }
  if (entity.vertices.size() < 2)
    return false;
  // The arrow the leader draws: its own when it has one, else the dimension arrow.
  DimSettings settings = leader.GetDimSettings();
  if (settings.UseLeaderArrows != 0) {
    settings.ArrowType = settings.LeaderArrowType;
    settings.ArrowLength = settings.LeaderArrowLength;
  }
  entity.style = ExportDWGDimensionStyles(context, settings);
  entity.flags = kWithArrowhead;
  entity.height = context.ToDWGLength(settings.DimTextSize);
  output.push_back(std::move(entity));
  // The text goes out as the text lines the leader shows.
  CDrawObjectArray pieces;
  leader.Layout(pieces);
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    if (pieces[i]->GetTypeCode() == EntityType::kTextLine)
      context.WriteEntity(*pieces[i], output, depth + 1);
  return true;
}
