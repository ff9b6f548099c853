// Dimension styles and dimensions of an export.
#include "formats/DWGExportDimensions.h"
#include "formats/DWGExportKinds.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "config/DimSettings.h"
#include "entities/CLinDim.h"
#include "entities/CRadDiaDim.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

namespace {

// Turns a dimension into a DIMENSION entity plus a block holding its drawn picture, and dimension
// settings into shared style records. The four kinds enter through the DWGExportKinds functions,
// which differ just in the geometry function they hand to ExportDimension; that either explodes
// the object or passes it to WriteDimension. There the geometry function fills the points and
// type, the style is looked up or added, and the exploded pieces are written into the block. The
// context carries the shared state: the database of styles and blocks, the name counters and the
// stripZ switch.
constexpr int kDimensionTypeDiameter = 3;
constexpr int kDimensionTypeRadius = 4;
constexpr int kDimensionTypeAngular3Point = 5;
// The picture block belongs to this dimension only.
constexpr int kDimensionOwnBlock = 32;

// The centre of the text pieces' extents; false without a text.
bool TextCentre(const CDrawObjectArray& pieces, CFPoint& centre) {
  CFRect box;
  bool any = false;
  for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
    if (pieces[i]->GetTypeCode() != EntityType::kTextLine)
      continue;
    CFRect r;
    pieces[i]->GetExtents(r);
    // The first text replaces the default box instead of being united with it, so the default's
    // own corners cannot stretch the result.
    if (!any)
      box = r;
    else
      box.UnionRect(r);
    any = true;
  }
  // Without a text the centre is left untouched, and the caller falls back on another point.
  if (any)
    centre = CFPoint((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
  return any;
}

}  // namespace

void FillDWGDimStyle(DWGExportContext& context, dxf::DimStyleRecord& record, const DimSettings& settings) {
  const Settings* configuration = GetSettingValues();
  // The style's index is matched through the context from the setting's RGB value; with no
  // configuration loaded the match is skipped and 7 is stored.
  record.color = configuration ? context.MatchColorIndex(ColorIndexToRGB(settings.DimColor),
                                                         settings.DimColor)
                               : 7;
  record.textStyle = context.ExportDWGTextStyles(settings.GetFontName());
  record.textHeight = context.ToDWGLength(settings.DimTextSize);
  record.arrowSize = context.ToDWGLength(settings.ArrowLength);
  record.tickSize = settings.ArrowType == 4 ? 1.0 : 0.0;
  record.linearUnit = 2;
  if (settings.DimDecimalMode == 0)
    record.linearUnit = 5;
  record.decimals = std::int16_t(settings.DimDecimalValue);
  record.angularDecimals = std::int16_t(settings.DimDecimalValue);
  // One setting drives both zero fields, with opposite sense: DimLeadingZeros 0 gives angular 1
  // and linear 4, a nonzero value gives angular 0 and linear 1.
  record.angularZeroSuppression = settings.DimLeadingZeros == 0 ? 1 : 0;
  record.zeroSuppression = settings.DimLeadingZeros != 0 ? 1 : 4;
  record.extExtension = context.ToDWGLength(settings.ExtAbove);
  record.extOffset = context.ToDWGLength(settings.ExtOffset);
  record.gap = context.ToDWGLength(settings.TextInlineOffset);
  // The inline offset set above is the default; placement 1 overwrites it, so this test has to
  // come second.
  if (settings.TextPlacement == 1)
    record.gap = context.ToDWGLength(settings.TextAboveOffset);
  record.linearFactor = settings.TextTolMult;
  // The settings say what is shown and the record says what is suppressed, so the display flags
  // are inverted here and for the dimension line below.
  record.suppressExt1 = settings.ExtDisplay1 == 0 ? 1 : 0;
  record.suppressExt2 = settings.ExtDisplay2 == 0 ? 1 : 0;
  record.textInsideHorizontal = settings.TextDirection == 0 ? 1 : 0;
  record.textOutsideHorizontal = record.textInsideHorizontal;
  record.tolMinus = context.ToDWGLength(settings.TextTolLower);
  record.tolPlus = context.ToDWGLength(settings.TextTolUpper);
  record.suppressOutsideLine = settings.DimLineDisplay == 0 ? 1 : 0;
  record.textAbove = settings.TextPlacement != 0 ? 1 : 0;
  record.tolerances = settings.TextTol == 3 ? 1 : 0;
}

bool SameDWGDimStyle(const dxf::DimStyleRecord& a, const dxf::DimStyleRecord& b) {
  // Lengths and factors are compared exactly, with no tolerance: equal settings exported through
  // the same context give equal numbers. A variable newly filled in FillDWGDimStyle must be added
  // here too, or dimensions differing in it alone would share one style.
  return a.textHeight == b.textHeight && a.arrowSize == b.arrowSize && a.tickSize == b.tickSize &&
         a.decimals == b.decimals && a.angularDecimals == b.angularDecimals &&
         a.angularZeroSuppression == b.angularZeroSuppression && a.color == b.color &&
         a.extExtension == b.extExtension &&
         a.extOffset == b.extOffset && a.gap == b.gap && a.linearFactor == b.linearFactor &&
         a.suppressExt1 == b.suppressExt1 && a.suppressExt2 == b.suppressExt2 &&
         a.textInsideHorizontal == b.textInsideHorizontal && a.textOutsideHorizontal == b.textOutsideHorizontal &&
         a.tolMinus == b.tolMinus && a.tolPlus == b.tolPlus && a.suppressOutsideLine == b.suppressOutsideLine &&
         a.textAbove == b.textAbove && a.tolerances == b.tolerances && a.zeroSuppression == b.zeroSuppression &&
         a.post == b.post;
}

// Fills an unnamed candidate and searches the styles already in the database, the first equal one
// winning. The counter advances just when a record is added, so a reused style leaves no gap in
// the numbering.
QString ExportDWGDimensionStyles(DWGExportContext& context, const DimSettings& settings) {
  dxf::DimStyleRecord record;
  FillDWGDimStyle(context, record, settings);
  for (const dxf::DimStyleRecord& existing : context.db.dimStyles)
    if (SameDWGDimStyle(record, existing))
      return existing.name;
  record.name = QStringLiteral("DimStyle%1").arg(context.dimStyleCounter++);
  context.db.dimStyles.push_back(record);
  return context.db.dimStyles.back().name;
}

namespace {

// The stored points of each kind of dimension in the entity.
using DimensionGeometry = void (*)(DWGExportContext& context, const CDimensionBase& dimension,
                                   const DimSettings& settings, dxf::Entity& entity);

Point3D DimensionPoint(DWGExportContext& context, const CDimensionBase& dimension, int index) {
  const CFPoint p = dimension.Vertex(index);
  return context.ToDWGPointFlat(p.x, p.y);
}

void LinearGeometry(DWGExportContext& context, const CDimensionBase& dimension, const DimSettings& settings,
                    dxf::Entity& entity) {
  entity.point13 = DimensionPoint(context, dimension, 0);
  entity.point14 = DimensionPoint(context, dimension, 1);
  entity.p0 = DimensionPoint(context, dimension, 2);
  // The rotation is in degrees and is set for vertical and angled lines; a horizontal one keeps
  // the entity's default. Any other direction becomes an aligned dimension, which gets no rotation
  // here.
  switch (settings.DimDirection) {
  case LinearAlignment::kHorizontal: entity.flags = dxf::kDimensionRotated; break;
  case LinearAlignment::kVertical:
    entity.flags = dxf::kDimensionRotated;
    entity.rotation = 90.0;
    break;
  case LinearAlignment::kAtAnAngle:
    entity.flags = dxf::kDimensionRotated;
    entity.rotation = ReducedRadToDeg(settings.DimLineAngle);
    break;
  default: entity.flags = dxf::kDimensionAligned; break;
  }
}

void AngularGeometry(DWGExportContext& context, const CDimensionBase& dimension, const DimSettings& /*settings*/,
                     dxf::Entity& entity) {
  entity.flags = kDimensionTypeAngular3Point;
  // Vertex 0 goes to point15 here, not to point13 as in a linear dimension; the remaining three
  // follow in order, ending in p0.
  entity.point15 = DimensionPoint(context, dimension, 0);
  entity.point13 = DimensionPoint(context, dimension, 1);
  entity.point14 = DimensionPoint(context, dimension, 2);
  entity.p0 = DimensionPoint(context, dimension, 3);
}

void RadialGeometry(DWGExportContext& context, const CDimensionBase& dimension, const DimSettings& /*settings*/,
                    dxf::Entity& entity) {
  entity.flags = kDimensionTypeRadius;
  entity.p0 = DimensionPoint(context, dimension, 0);
  entity.point15 = DimensionPoint(context, dimension, 1);
}

void DiameterGeometry(DWGExportContext& context, const CDimensionBase& dimension, const DimSettings& /*settings*/,
                      dxf::Entity& entity) {
  entity.flags = kDimensionTypeDiameter;
  const CFPoint centre = dimension.Vertex(0);
  const CFPoint chord = dimension.Vertex(1);
  // A diameter needs both ends, but the entity holds the centre and one end, so the other end is
  // mirrored through the centre. With centre (10, 5) and end (13, 9) it becomes (7, 1).
  entity.point15 = context.ToDWGPointFlat(2.0 * centre.x - chord.x, 2.0 * centre.y - chord.y);
  entity.p0 = DimensionPoint(context, dimension, 1);
}

// The DIMENSION with its style and its picture block "__D%d".
void WriteDimension(DWGExportContext& context, const CDimensionBase& dimension, std::vector<dxf::Entity>& output,
                    int depth, DimensionGeometry geometry) {
  dxf::Entity entity;
  entity.kind = dxf::EntityKind::kDimension;
  entity.type = QStringLiteral("DIMENSION");
  context.SetEntityProperties(entity, dimension);
  const DimSettings& settings = dimension.GetDimSettings();
  // This must run before the flag below is added, since the geometry functions assign the flags
  // outright, and before p0 serves as the fallback text position. A radius dimension ends up with
  // flags 4 | 32 = 36.
  geometry(context, dimension, settings, entity);
  entity.flags |= kDimensionOwnBlock;
  entity.style = ExportDWGDimensionStyles(context, settings);
  // The shown text: a replacement as it stands, else the measurement with its prefix and suffix.
  if (!dimension.GetOverride().isEmpty())
    entity.text = context.ExportText(dimension.GetOverride());
  else if (!dimension.GetPrefix().isEmpty() || !dimension.GetSuffix().isEmpty())
    entity.text = context.ExportText(dimension.GetPrefix()) + QStringLiteral("<>") +
                  context.ExportText(dimension.GetSuffix());

  // The dimension is const here, so a clone is exploded. Its pieces give both the text position
  // and the picture of the block.
  std::unique_ptr<CDrawObject> copy = dimension.Clone();
  CDrawObjectArray pieces;
  copy->Explode(pieces);
  CFPoint centre;
  entity.p1 = TextCentre(pieces, centre) ? context.ToDWGPointFlat(centre.x, centre.y) : entity.p0;
  // Blocks are drawn flat whatever the drawing keeps.
  std::vector<dxf::Entity> picture;
  // The caller's value is kept and put back after the pieces, because this dimension may itself be
  // a piece written while the switch is already on.
  const bool stripZ = context.stripZ;
  context.stripZ = true;
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    context.WriteEntity(*pieces[i], picture, depth + 1);
  context.stripZ = stripZ;
  entity.block = QStringLiteral("__D%1").arg(context.dimBlockCounter++);
  // The block is added after its pieces are written: a piece may add blocks of its own to the same
  // list, which could leave an earlier reference dangling.
  dxf::BlockRecord& block = context.db.blocks.emplace_back();
  block.name = entity.block;
  block.entities = std::move(picture);
  output.push_back(std::move(entity));
}

// A dimension goes out as a DIMENSION unless dimensions are exploded.
void ExportDimension(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                     int depth, DimensionGeometry geometry) {
  // The cast also guards the geometry functions, which need a CDimensionBase; an object that is
  // none goes out as its pieces.
  if (const auto* dimension = dynamic_cast<const CDimensionBase*>(&object);
      dimension && !context.options.explodeDimensions) {
    WriteDimension(context, *dimension, output, depth, geometry);
    return;
  }
  context.WriteExploded(object, output, depth);
}

}  // namespace

void DWGExportKinds::ExportLinearDimension(DWGExportContext& context, const CDrawObject& object,
                                           std::vector<dxf::Entity>& output, int depth) {
  ExportDimension(context, object, output, depth, &LinearGeometry);
}

void DWGExportKinds::ExportAngularDimension(DWGExportContext& context, const CDrawObject& object,
                                            std::vector<dxf::Entity>& output, int depth) {
  ExportDimension(context, object, output, depth, &AngularGeometry);
}

void DWGExportKinds::ExportRadialDimension(DWGExportContext& context, const CDrawObject& object,
                                           std::vector<dxf::Entity>& output, int depth) {
  ExportDimension(context, object, output, depth, &RadialGeometry);
}

void DWGExportKinds::ExportDiameterDimension(DWGExportContext& context, const CDrawObject& object,
                                             std::vector<dxf::Entity>& output, int depth) {
  ExportDimension(context, object, output, depth, &DiameterGeometry);
}
