// Layers, linetypes, colours and lineweights of a foreign drawing in the
// program's terms.
#include "formats/DWGImportTables.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/database/DxfColors.h"

#include <algorithm>
#include <array>

namespace {

bool IsLayerHidden(const dxf::LayerRecord& layer) {
  return layer.off || layer.frozen;
}

// FindLayer, else the number of a digit name, else 0; above the limit 0.
int LayerNumberOf(const CLayerTable& table, const QString& name) {
  int number = table.FindLayer(name);
  if (number < 0 && !ParseLayerNumber(name, number))
    number = 0;
  return number > GetLayerLimit() || number < 0 ? 0 : number;
}

}  // namespace

void ConvertDWGLayerTable(DWGImportContext& context) {
  CLayerTable& table = context.layerTable;
  const auto& layers = context.db.layers;
  // Numbered names first, so that other names do not take their numbers.
  for (const dxf::LayerRecord& layer : layers) {
    int number = 0;
    if (ParseLayerNumber(layer.name, number))
      table.SetLayerName(number, layer.name);
  }
  for (const dxf::LayerRecord& layer : layers) {
    int number = 0;
    if (ParseLayerNumber(layer.name, number))
      continue;
    number = IsLayerHidden(layer) ? table.FirstUnnamedOtherLayer() : table.FirstUnnamedLayer();
    table.SetLayerName(number, layer.name);
  }
  int current = table.FindLayer(context.db.header.currentLayer);
  if (current < 0 && !ParseLayerNumber(context.db.header.currentLayer, current))
    current = 0;
  if (current > 0)
    table.SetCurrentLayer(current);
  const Settings* settings = GetSettingValues();
  for (const dxf::LayerRecord& layer : layers) {
    const int number = LayerNumberOf(table, layer.name);
    table.SetDisplayed(number, !IsLayerHidden(layer));
    const bool trueColor = layer.trueColor != dxf::kNoTrueColor;
    if (!context.options.convertByLayer) {
      // The objects take the layer's values as their own; the layer keeps them for the export.
      LayerExchangeStyle kept;
      kept.color = layer.color >= 1 && layer.color <= 255 ? layer.color : 0;
      kept.trueColor = trueColor ? layer.trueColor : -1;
      kept.lineweight = std::max(layer.lineweight, 0);
      table.SetExchangeStyle(number, kept);
      continue;
    }
    // A true colour wins over its index, as on entities.
    const COLORREF rgb =
        dxf::RgbToColorRef(trueColor ? std::uint32_t(layer.trueColor) : dxf::ColorIndexToRgb(layer.color));
    const int color = settings ? RGBToColorIndex(rgb) : 0;
    table.SetByLayerColor(number, color);
    table.SetByLayerLineType(number, ConvertDWGLinetypes(context, layer.linetype));
    LayerExchangeStyle kept;
    if (trueColor && (!settings || ColorIndexToRGB(color) != rgb)) {
      kept.color = layer.color >= 1 && layer.color <= 255 ? layer.color : 0;
      kept.trueColor = layer.trueColor;
    }
    if (layer.lineweight > 0) {
      const int width = DWGLineWeightToWidth(layer.lineweight);
      table.SetByLayerWidth(number, width);
      if (WidthToLineweight(width) != layer.lineweight)
        kept.lineweight = layer.lineweight;
    }
    if (kept.lineweight != 0 || kept.trueColor >= 0)
      table.SetExchangeStyle(number, kept);
  }
}

int ConvertDWGLinetypes(DWGImportContext& context, const QString& recordName) {
  if (recordName.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0 ||
      recordName.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    return 0;
  const QString name = StripXRefPrefix(recordName);
  if (name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0)
    return 0;
  const QString key = recordName.toUpper();
  if (const auto known = context.linetypeNumbers.constFind(key); known != context.linetypeNumbers.constEnd())
    return known.value();
  int number = 0;
  // A linetype the file names but does not define is drawn continuous.
  if (const dxf::LinetypeRecord* record = context.db.FindLinetype(recordName)) {
    constexpr int kPatternEntries = 16;
    std::array<double, kPatternEntries> pattern{};
    const int count = int(record->dashes.size());
    for (int i = 0; i < std::min(count, kPatternEntries); ++i)
      pattern[size_t(i)] = record->dashes[size_t(i)] * context.unitFactor;
    CLinetypeMgr& linetypes = context.linetypeMgr;
    const QString ownName = QStringLiteral("AC-") + name;
    if (!(count <= kPatternEntries && linetypes.FindPlainByPattern(number, pattern.data(), count, 0)) &&
        !linetypes.FindLinetype(ownName, 0, number)) {
      LinetypeFileLine line;
      line.Name = ownName;
      line.Description = QStringLiteral(" ");
      for (int i = 0; i < std::min(count, 15); ++i)
        line.Dashes.emplace_back(record->dashes[size_t(i)] * context.unitFactor);
      linetypes.AppendDrawingLinetype(std::move(line));
      linetypes.FindLinetype(ownName, 0, number);
    }
  }
  context.linetypeNumbers.insert(key, number);
  return number;
}

int GetDWGEntityLinetype(DWGImportContext& context, const dxf::Entity& entity, bool& byLayer) {
  byLayer = false;
  const QString& name = entity.props.linetype;
  if (name.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
    byLayer = true;
    const dxf::LayerRecord* layer = context.FindLayer(entity.props.layer);
    return layer ? ConvertDWGLinetypes(context, layer->linetype) : 0;
  }
  return ConvertDWGLinetypes(context, name);
}

namespace {

unsigned EntityColor(const dxf::LayerRecord* layer, const dxf::Entity& entity, bool& byLayer) {
  byLayer = false;
  const dxf::EntityProperties& props = entity.props;
  if (props.trueColor != dxf::kNoTrueColor)
    return dxf::RgbToColorRef(std::uint32_t(props.trueColor));
  if (props.color >= 1 && props.color <= 255)
    return dxf::RgbToColorRef(dxf::ColorIndexToRgb(props.color));
  if (props.color == dxf::kColorByLayer) {
    byLayer = true;
    return dxf::RgbToColorRef(dxf::ColorIndexToRgb(layer ? layer->color : 7));
  }
  if (props.color == dxf::kColorByBlock)
    return dxf::RgbToColorRef(dxf::ColorIndexToRgb(7));
  return 0x0000FFu;  // pure red
}

}  // namespace

unsigned GetDWGEntityColor(const dxf::Database& database, const dxf::Entity& entity, bool& byLayer) {
  return EntityColor(database.FindLayer(entity.props.layer), entity, byLayer);
}

int GetDWGEntityWidth(DWGImportContext& context, const dxf::Entity& entity, bool& byLayer) {
  byLayer = false;
  const int weight = entity.props.lineweight;
  if (weight == dxf::kLineweightByLayer) {
    byLayer = true;
    const dxf::LayerRecord* layer = context.FindLayer(entity.props.layer);
    return !layer || layer->lineweight == dxf::kLineweightDefault ? 0 : DWGLineWeightToWidth(layer->lineweight);
  }
  if (weight == dxf::kLineweightByBlock || weight == dxf::kLineweightDefault)
    return 0;
  return DWGLineWeightToWidth(weight);
}

int GetDWGEntityLayer(DWGImportContext& context, const dxf::Entity& entity, QString& layerName) {
  layerName = entity.props.layer;
  int number = 0;
  if (const auto known = context.layerNumbers.constFind(layerName); known != context.layerNumbers.constEnd()) {
    number = known.value();
  } else {
    number = LayerNumberOf(context.layerTable, layerName);
    // A layer the file's LAYER table lacks keeps its name on a layer of its own.
    int digits = 0;
    if (number == 0 && !layerName.isEmpty() && context.layerTable.FindLayer(layerName) < 0 &&
        !ParseLayerNumber(layerName, digits) && !std::all_of(layerName.begin(), layerName.end(), [](QChar c) {
          return c.isDigit();
        })) {
      if (const int free = context.layerTable.FirstUnnamedLayer(); free > 0) {
        context.layerTable.SetLayerName(free, layerName);
        number = free;
      }
    }
    context.layerNumbers.insert(layerName, number);
  }
  if (const dxf::LayerRecord* layer = context.FindLayer(layerName))
    context.layerTable.SetDisplayed(number, !IsLayerHidden(*layer));
  return number;
}

void ApplyDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity, CDrawObject* object) {
  if (!object)
    return;
  const bool byLayerRule = context.options.convertByLayer;
  bool byLayer = false;
  object->SetColor(EntityColor(context.FindLayer(entity.props.layer), entity, byLayer));
  if (byLayerRule && byLayer)
    object->SetColorByLayer(true);
  object->SetLineType(GetDWGEntityLinetype(context, entity, byLayer));
  if (byLayerRule && byLayer)
    object->SetLineTypeByLayer(true);
  const int width = GetDWGEntityWidth(context, entity, byLayer);
  object->SetWidth(width);
  if (byLayerRule && byLayer) {
    object->SetWidthByLayer(true);
  } else {
    const dxf::LayerRecord* layer = byLayer ? context.FindLayer(entity.props.layer) : nullptr;
    const int weight = byLayer ? (layer ? layer->lineweight : 0) : entity.props.lineweight;
    if (weight > 0 && WidthToLineweight(width) != weight)
      object->SetXDataInt(kDWGLineweightXData, 0, weight);
  }
  QString layerName;
  object->SetLayer(GetDWGEntityLayer(context, entity, layerName));
}
