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

// Gives layers, linetypes, colours and lineweights of the file their counterparts in the program.
// ConvertDWGLayerTable names the program layers, and the entity lookups then search those names,
// so it belongs before the entities. For each entity, ResolveDWGCommonProperties gathers plain
// values and ApplyDWGCommonProperties puts them on an object. Answers are kept in the context, by
// linetype name and by layer name, so repeated names cost one conversion. The convertByLayer
// option decides whether objects refer to their layer's values or carry them as their own.
bool IsLayerHidden(const dxf::LayerRecord& layer) {
  return layer.off || layer.frozen;
}

// FindLayer, else the number of a digit name, else 0; above the limit 0.
int LayerNumberOf(const CLayerTable& table, const QString& name) {
  int number = table.FindLayer(name);
  // ParseLayerNumber writes a number even when it refuses the name, so the result has to be reset:
  // "00000" or a number beyond the limit ends on layer 0.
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
  // The current layer is looked up only after both naming passes, as it may have got its number in
  // either. If it comes out as 0, the table's current layer is left as it was.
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
      // Only indexes 1 to 255 are kept as colours; others become 0. A missing true colour is
      // stored as -1, since 0 is a valid one (black), and a negative lineweight becomes 0.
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
    // The true colour is kept beside the palette index only when the index does not give the same
    // colour back, or when no settings allowed an index to be chosen.
    if (trueColor && (!settings || ColorIndexToRGB(color) != rgb)) {
      kept.color = layer.color >= 1 && layer.color <= 255 ? layer.color : 0;
      kept.trueColor = layer.trueColor;
    }
    if (layer.lineweight > 0) {
      const int width = DWGLineWeightToWidth(layer.lineweight);
      table.SetByLayerWidth(number, width);
      // The width is turned back to see whether anything was lost. Lineweight 18 becomes width 1
      // (18 / 211 * 16 = 1.36), so 18 is kept unless width 1 reads back as 18.
      if (WidthToLineweight(width) != layer.lineweight)
        kept.lineweight = layer.lineweight;
    }
    // The colour index needs no test of its own, because it is set only together with the true
    // colour.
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
  // The key keeps the reference prefix, because the record is looked up by the full name:
  // "A|DASHED" and "B|DASHED" may be different records.
  const QString key = recordName.toUpper();
  if (const auto known = context.linetypeNumbers.constFind(key); known != context.linetypeNumbers.constEnd())
    return known.value();
  int number = 0;
  // A linetype the file names but does not define is drawn continuous.
  if (const dxf::LinetypeRecord* record = context.db.FindLinetype(recordName)) {
    constexpr int kPatternEntries = 16;
    std::array<double, kPatternEntries> pattern{};
    const int count = int(record->dashes.size());
    // Dashes are scaled before the comparison, since the program's patterns are in its own unit: a
    // 12.7 mm dash is compared as 0.5.
    for (int i = 0; i < std::min(count, kPatternEntries); ++i)
      pattern[size_t(i)] = record->dashes[size_t(i)] * context.unitFactor;
    CLinetypeMgr& linetypes = context.linetypeMgr;
    const QString ownName = QStringLiteral("AC-") + name;
    // An existing linetype of the same pattern is preferred, then one already added under the
    // "AC-" name; only when both searches fail is one appended. More than 16 dashes skip the
    // pattern search, as the array would hold only the first 16 and could match a different
    // linetype.
    if (!(count <= kPatternEntries && linetypes.FindPlainByPattern(number, pattern.data(), count, 0)) &&
        !linetypes.FindLinetype(ownName, 0, number)) {
      LinetypeFileLine line;
      line.Name = ownName;
      line.Description = QStringLiteral(" ");
      for (int i = 0; i < std::min(count, 15); ++i)
        line.Dashes.emplace_back(record->dashes[size_t(i)] * context.unitFactor);
      linetypes.AppendDrawingLinetype(std::move(line));
      // The appended linetype's number is learned by looking its name up again.
      linetypes.FindLinetype(ownName, 0, number);
    }
  }
  // Names without a record are stored too, with 0, so they are not searched for again.
  context.linetypeNumbers.insert(key, number);
  return number;
}

namespace {

// A true colour goes before the index. The by-layer mark is set only for the by-layer index, so an
// entity with its own true colour is not marked even if its index says by layer. Without a layer
// record, index 7 stands in.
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

// The program layer of a name: its number, else a digit name's, else a free
// layer named after it when the file's table lacks it.
int ConvertDWGLayerName(DWGImportContext& context, const QString& layerName) {
  int number = LayerNumberOf(context.layerTable, layerName);
  // A layer the file's LAYER table lacks keeps its name on a layer of its own.
  int digits = 0;
  // Number 0 may mean layer 0 itself or a name that was not found, so the name is tested again
  // before a layer is taken for it. Names made of digits alone take no free layer: one beyond the
  // limit stays on layer 0.
  if (number == 0 && !layerName.isEmpty() && context.layerTable.FindLayer(layerName) < 0 &&
      !ParseLayerNumber(layerName, digits) && !std::all_of(layerName.begin(), layerName.end(), [](QChar c) {
        return c.isDigit();
      })) {
    // When no free layer is left, the objects go to layer 0 and the name is not kept.
    if (const int free = context.layerTable.FirstUnnamedLayer(); free > 0) {
      context.layerTable.SetLayerName(free, layerName);
      number = free;
    }
  }
  return number;
}

// The facts of a layer name: the reference holds until another name is added.
DWGImportContext::LayerFacts& LayerFactsOf(DWGImportContext& context, const QString& name) {
  if (const auto known = context.layerFacts.find(name); known != context.layerFacts.end())
    return known.value();
  DWGImportContext::LayerFacts facts;
  // A null record is stored as well, so a layer the file lacks is searched for once per spelling.
  facts.record = context.db.FindLayer(name);
  return context.layerFacts.insert(name, facts).value();
}

// The program layer of the facts' name, shown as the file's record of it says.
int LayerOf(DWGImportContext& context, const QString& name, DWGImportContext::LayerFacts& facts) {
  if (facts.number < 0)
    facts.number = ConvertDWGLayerName(context, name);
  // Without a record, the layer's visibility is left as it is.
  if (facts.record)
    context.layerTable.SetDisplayed(facts.number, !IsLayerHidden(*facts.record));
  return facts.number;
}

}  // namespace

unsigned GetDWGEntityColor(const dxf::Database& database, const dxf::Entity& entity, bool& byLayer) {
  return EntityColor(database.FindLayer(entity.props.layer), entity, byLayer);
}

// Reads nothing of the entity but its layer name, which lets ConvertDWGViewport pass a blank
// entity to number a frozen layer. A name not met before may take up a free program layer.
int GetDWGEntityLayer(DWGImportContext& context, const dxf::Entity& entity, QString& layerName) {
  layerName = entity.props.layer;
  return LayerOf(context, layerName, LayerFactsOf(context, layerName));
}

DWGCommonProperties ResolveDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity) {
  const bool byLayerRule = context.options.convertByLayer;
  const dxf::EntityProperties& props = entity.props;
  // This reference is used down to the end, so nothing called in between may add to layerFacts: an
  // insertion can move the entries.
  DWGImportContext::LayerFacts& facts = LayerFactsOf(context, props.layer);
  const dxf::LayerRecord* layer = facts.record;
  DWGCommonProperties resolved;
  bool byLayer = false;
  resolved.color = EntityColor(layer, entity, byLayer);
  resolved.colorByLayer = byLayerRule && byLayer;
  if (props.linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
    // The layer's linetype is converted at the first entity that needs it; -1 marks it as still
    // open, since 0 is a real answer.
    if (facts.linetype < 0)
      facts.linetype = layer ? ConvertDWGLinetypes(context, layer->linetype) : 0;
    resolved.linetype = facts.linetype;
    resolved.linetypeByLayer = byLayerRule;
  } else {
    resolved.linetype = ConvertDWGLinetypes(context, props.linetype);
  }
  int weight = props.lineweight;
  if (weight == dxf::kLineweightByLayer) {
    byLayer = true;
    // The layer's weight replaces the by-layer marker, so the check for a kept lineweight below
    // works on a real value.
    weight = layer ? layer->lineweight : 0;
    resolved.width = !layer || weight == dxf::kLineweightDefault ? 0 : DWGLineWeightToWidth(weight);
  } else {
    byLayer = false;
    resolved.width =
        weight == dxf::kLineweightByBlock || weight == dxf::kLineweightDefault ? 0 : DWGLineWeightToWidth(weight);
  }
  resolved.widthByLayer = byLayerRule && byLayer;
  // An object whose width stays by layer keeps no lineweight of its own, as ConvertDWGLayerTable
  // stored it with the layer. With convertByLayer off, a by-layer weight of 18 is kept on the
  // object itself when its width does not read back as 18.
  if (!resolved.widthByLayer && weight > 0 && WidthToLineweight(resolved.width) != weight)
    resolved.keptLineweight = weight;
  resolved.layer = LayerOf(context, props.layer, facts);
  return resolved;
}

// Needs no context, so one resolved set can serve all the objects an entity becomes without
// another look at its layer.
void ApplyDWGCommonProperties(const DWGCommonProperties& properties, CDrawObject& object) {
  object.SetColor(properties.color);
  if (properties.colorByLayer)
    object.SetColorByLayer(true);
  object.SetLineType(properties.linetype);
  if (properties.linetypeByLayer)
    object.SetLineTypeByLayer(true);
  object.SetWidth(properties.width);
  if (properties.widthByLayer)
    object.SetWidthByLayer(true);
  else if (properties.keptLineweight > 0)
    object.SetXDataInt(kDWGLineweightXData, 0, properties.keptLineweight);
  object.SetLayer(properties.layer);
}

// With a null object nothing is resolved either, so no layer or linetype is created for it.
void ApplyDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity, CDrawObject* object) {
  if (object)
    ApplyDWGCommonProperties(ResolveDWGCommonProperties(context, entity), *object);
}
