// The export driver, its context and report, and the layers, colours,
// linetypes and lineweights of the export.
#include "formats/DWGExport.h"

#include "components/CComponentPlace.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImportContext.h"
#include "formats/ImportProgress.h"
#include "formats/database/DxfColors.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgWriter.h"
#include "util/EntityTypeCodes.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// The sum of the differences of the three channels, from 0 to 765. Both colours must have the same
// byte order; 0xFF0000 and 0xF00010 are 15 + 16 = 31 apart.
int ColorDistance(std::uint32_t a, std::uint32_t b) {
  return std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
         std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
}

// The characters no symbol or layout name of R2000 and later may hold.
const QString& RefusedInNames() {
  static const QString kRefused = QStringLiteral("<>/\\\":;?*|,=`");
  return kRefused;
}

}  // namespace

// Without settings the defaults of the structure stand. The binary form and the received text
// styles are not taken from the settings, so a caller that wants them sets them afterwards.
DWGExportOptions DWGExportOptions::FromSettings() {
  DWGExportOptions options;
  if (const Settings* settings = GetSettingValues()) {
    options.version = settings->ACADVersion;
    options.stripZ = settings->DWGSaveStripZ != 0;
    options.explodeDimensions = settings->DWGSAVE_ExplodeDimensions != 0;
    options.toMText = settings->DWGSAVE_ToMTEXT != 0;
    options.explodeHiddenMembers = settings->DWGSAVE_ExplodeComponentHiddenLayers != 0;
    options.unit = settings->Unit;
    options.linetypeScale = settings->LineTypeScale;
    options.decimals = settings->DecimalValue;
    // The file units that one inch makes; ToDWGLength multiplies by it. A factor of 25.4 would
    // write a length of 2 as 50.8.
    options.unitFactor = InchesToUnits(1.0);
  }
  return options;
}

// Maps a release name to the file format it shares with its neighbours: " r2008 " gives kR2007.
// Blanks around it and letter case do not matter, and a name not listed, an empty one too, gives
// kR2000.
dxf::Version ExportVersionOf(const QString& setting) {
  const QString text = setting.trimmed().toUpper();
  using dxf::Version;
  if (text == QLatin1String("R9") || text == QLatin1String("R10") || text == QLatin1String("R11") ||
      text == QLatin1String("R12"))
    return Version::kR12;
  if (text == QLatin1String("R13"))
    return Version::kR13;
  if (text == QLatin1String("R14"))
    return Version::kR14;
  if (text == QLatin1String("R2004") || text == QLatin1String("R2006"))
    return Version::kR2004;
  if (text == QLatin1String("R2007") || text == QLatin1String("R2008") || text == QLatin1String("R2009"))
    return Version::kR2007;
  if (text == QLatin1String("R2010") || text == QLatin1String("R2011") || text == QLatin1String("R2012"))
    return Version::kR2010;
  if (text == QLatin1String("R2013"))
    return Version::kR2013;
  if (text == QLatin1String("R2018"))
    return Version::kR2018;
  return Version::kR2000;
}

// The writers may not have every format, so the requested version is passed through the one that
// the path's extension selects, and the answer names what really gets written.
QString WrittenReleaseName(const QString& path, const QString& setting) {
  const dxf::Version requested = ExportVersionOf(setting);
  return ReleaseName(IsDXFExportPath(path) ? dxf::WrittenVersion(requested)
                                           : dwg::WrittenDwgVersion(requested));
}

QString ReleaseName(dxf::Version written) {
  switch (written) {
    case dxf::Version::kR12: return QStringLiteral("R12");
    case dxf::Version::kR13: return QStringLiteral("R13");
    case dxf::Version::kR14: return QStringLiteral("R14");
    case dxf::Version::kR2000: return QStringLiteral("R2000");
    case dxf::Version::kR2004: return QStringLiteral("R2004");
    case dxf::Version::kR2007: return QStringLiteral("R2007");
    case dxf::Version::kR2010: return QStringLiteral("R2010");
    case dxf::Version::kR2013: return QStringLiteral("R2013");
    case dxf::Version::kR2018: return QStringLiteral("R2018");
  }
  // Reached only by a value outside the list above.
  return QStringLiteral("R2000");
}

// Puts the chosen release beside what each writer makes of it, and adds a remark only where they
// differ.
QString VersionChoiceText(const QString& setting) {
  // Only the extension of the path counts, so a bare one is enough to ask for either writer.
  const QString dwg = WrittenReleaseName(QStringLiteral(".dwg"), setting);
  const QString dxf = WrittenReleaseName(QStringLiteral(".dxf"), setting);
  const bool dwgAsChosen = dwg.compare(setting.trimmed(), Qt::CaseInsensitive) == 0;
  const bool dxfAsChosen = dxf.compare(setting.trimmed(), Qt::CaseInsensitive) == 0;
  if (dwgAsChosen && dxfAsChosen)
    return setting;
  // Both writers agree with each other but not with the choice: if both write R2007 for a chosen
  // R2008, the text is "R2008 (written as R2007)".
  if (dwg == dxf)
    return QStringLiteral("%1 (written as %2)").arg(setting, dwg);
  if (dxfAsChosen)
    return QStringLiteral("%1 (DWG written as %2)").arg(setting, dwg);
  if (dwgAsChosen)
    return QStringLiteral("%1 (DXF written as %2)").arg(setting, dxf);
  return QStringLiteral("%1 (written as %2 in DXF, %3 in DWG)").arg(setting, dxf, dwg);
}

// Width numbers 0 to 15 index the table, so 3 gives 53. A negative width gives 0, and anything
// past the table gives 200.
int WidthToLineweight(int width) {
  constexpr std::array<int, 16> kLineweights{0, 30, 40, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, 211};
  if (width < 0)
    return 0;
  return width < int(kLineweights.size()) ? kLineweights[size_t(width)] : 200;
}

// Whatever does not end in ".dxf", in any letter case, counts as DWG, an empty path included; the
// context's constructor handles the empty path before it asks.
bool IsDXFExportPath(const QString& path) {
  return path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive);
}

// Replaces characters one for one, so the length stays: "PIPE #2" becomes "PIPE__2". Different
// names can come out alike, and nothing here prevents that.
QString MakeDWGName(const QString& name) {
  // Besides ",", "*", "#" and blanks, the characters other programs refuse
  // in a symbol name: a block named "A/B" would make the whole file unreadable there.
  static const QString kUnsafe = QStringLiteral(",*# <>/\\\":;?|=`");
  QString result = name;
  for (QChar& c : result)
    if (kUnsafe.contains(c))
      c = QLatin1Char('_');
  return result;
}

QString MakeDWGBlockName(const QString& name, dxf::Version version) {
  // From R2000 on a name may hold blanks and any other character but those
  // refused and control characters; before, only letters, digits, "$", "-"
  // and "_". The letters of other alphabets stay, as the writers have always
  // kept them (in the file's code page, or escaped where it has none).
  const QString& refused = RefusedInNames();
  const bool extended = version >= dxf::Version::kR2000;
  // The name is cut to the version's limit before its characters are replaced; as each is replaced
  // by one other, it cannot grow beyond the limit again.
  QString result = name.left(extended ? kMaxDWGBlockName : kMaxR12BlockName);
  for (QChar& c : result) {
    const char16_t u = c.unicode();
    // "Valve 3/4", if short enough to be left whole, becomes "Valve 3_4" from R2000 on and
    // "Valve_3_4" before.
    const bool allowed = extended
                             ? u >= 0x20 && u != 0x7F && !refused.contains(c)
                             : c.isLetter() || (u >= '0' && u <= '9') || u == '$' || u == '-' || u == '_';
    if (!allowed)
      c = QLatin1Char('_');
  }
  return result;
}

// Cleans the name and makes it unique among those in used, to which it is then added; the same
// list must therefore be passed for all layouts of a file.
QString MakeDWGLayoutName(const QString& name, QStringList& used) {
  const QString& refused = RefusedInNames();
  QString clean = name.trimmed();
  for (QChar& c : clean)
    if (refused.contains(c))
      c = QLatin1Char('_');
  if (clean.isEmpty())
    clean = QStringLiteral("Layout");
  QString unique = clean;
  // Names are compared without regard to case. A second "Plan" becomes "Plan (2)", a third "Plan
  // (3)".
  for (int n = 2; used.contains(unique, Qt::CaseInsensitive); ++n)
    unique = QStringLiteral("%1 (%2)").arg(clean).arg(n);
  used.append(unique);
  return unique;
}

// Gives the unit codes of the file header: 1 for inches, 2 for feet, 4 for millimetres, 5 for
// centimetres, 6 for metres, and 0, no unit, for any other setting.
int InsUnitsOfUnitSetting(int unit) {
  switch (unit) {
    case 1:
    case 6:
      return 1;  // feet and inches are written as inches
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 5;
    case 5:
      return 6;
    default:
      return 0;
  }
}

QString GetExportUnitName(int unit) {
  switch (unit) {
  case 2:
  case 6: return QStringLiteral("FEET");
  case 3: return QStringLiteral("MM");
  case 4: return QStringLiteral("CM");
  case 5: return QStringLiteral("METER");
  default: return QStringLiteral("INCH");
  }
}

// Fixes the version that will really be written once and for all, so that names, texts and the
// report agree on it. An empty path counts as DXF.
DWGExportContext::DWGExportContext(dxf::Database& database, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                                   const DWGExportOptions& exportOptions, const QString& filePath)
    : db(database), layerTable(layers), linetypeMgr(linetypes), options(exportOptions), path(filePath),
      written(filePath.isEmpty() || IsDXFExportPath(filePath)
                  ? dxf::WrittenVersion(ExportVersionOf(exportOptions.version))
                  : dwg::WrittenDwgVersion(ExportVersionOf(exportOptions.version))),
      stripZ(exportOptions.stripZ) {}

double DWGExportContext::ToDWGLength(double length) const {
  return length * options.unitFactor;
}

// When heights are stripped, z becomes 0 whatever was passed, so callers need not test for it
// themselves.
Point3D DWGExportContext::ToDWGPoint3d(double x, double y, double z) const {
  return {ToDWGLength(x), ToDWGLength(y), stripZ ? 0.0 : ToDWGLength(z)};
}

// Finds the palette number for a colour and remembers it under the program's colour number. An
// index from 2 up that another colour number already holds is passed over, so near shades can stay
// apart and the result depends on which colour is asked for first.
int DWGExportContext::MatchColorIndex(unsigned colorRef, int colorNumber) {
  const std::uint32_t rgb = dxf::ColorRefToRgb(colorRef);
  // Number 7 is shown black or white to suit the background, so both colours go out as it. They
  // are not remembered, and so do not take 7 from other colours.
  if (rgb == 0 || rgb == 0xFFFFFFu)
    return 7;
  // The two lists run side by side: a key and its value have the same position. The key alone
  // decides, so a known colour number gives its first answer even with another RGB value.
  for (size_t i = 0; i < m_colorKeys.size(); ++i)
    if (m_colorKeys[i] == colorNumber)
      return m_colorValues[i];
  int best = 1;
  int bestDistance = ColorDistance(rgb, dxf::ExportPaletteEntry(1));
  for (int index = 2; index <= 255; ++index) {
    if (std::find(m_colorValues.begin(), m_colorValues.end(), index) != m_colorValues.end())
      continue;
    const int distance = ColorDistance(rgb, dxf::ExportPaletteEntry(index));
    // Strictly less, so among equally near entries the lowest number wins.
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  m_colorKeys.push_back(colorNumber);
  m_colorValues.push_back(best);
  return best;
}

// Answers the name under which a linetype stands in the file, creating its record at the first
// request. The answer is remembered in capitals, so later requests in any letter case find it.
QString DWGExportContext::ExportDWGLinetypes(const QString& programName) {
  const QString key = programName.toUpper();
  if (const auto known = m_linetypeRecords.constFind(key); known != m_linetypeRecords.constEnd())
    return known.value();
  int index = 0;
  // An unknown linetype, or one with fewer than two dashes, has no pattern to write and goes out
  // as a continuous line. This answer is remembered as well.
  if (!linetypeMgr.FindLinetype(programName, 0, index) || linetypeMgr.GetDashCount(index) <= 1)
    return *m_linetypeRecords.insert(key, QStringLiteral("CONTINUOUS"));
  // The import names a file's linetype "AC-" and its name; it goes back out
  // under the file's name. A name another linetype of the drawing took
  // first is made unique, so that no two linetypes share a record.
  QString name = programName;
  // "AC-DASHED" goes out as "DASHED" if that name is free. If not, it keeps its full name, and if
  // that is taken too it becomes "AC-DASHED_2". More than three characters are needed, or nothing
  // would be left of the name.
  if (name.startsWith(QLatin1String("AC-"), Qt::CaseInsensitive) && name.size() > 3 &&
      !db.FindLinetype(name.mid(3)))
    name = name.mid(3);
  for (int n = 2; db.FindLinetype(name); ++n)
    name = programName + QStringLiteral("_%1").arg(n);
  // Longer patterns are cut after their twelfth dash.
  constexpr int kMaxExportDashes = 12;
  dxf::LinetypeRecord record;
  record.name = name;
  record.description = linetypeMgr.GetLinetypeLabel(index);
  // Dash lengths are scaled by the same factor as the geometry, so that the pattern keeps its
  // proportion to the lines.
  for (int i = 0; i < std::min(linetypeMgr.GetDashCount(index), kMaxExportDashes); ++i)
    record.dashes.push_back(linetypeMgr.GetDashLength(index, i) * options.unitFactor);
  db.linetypes.push_back(std::move(record));
  return *m_linetypeRecords.insert(key, name);
}

// The first call for a name settles the record; a later one finds it and changes nothing, even if
// it passes another layer number. Colour, lineweight and linetype come from the layer's own
// settings, with what was read from a file used where it still fits.
QString DWGExportContext::GetOrCreateLayer(const QString& name, int layer) {
  if (db.FindLayer(name))
    return name;
  dxf::LayerRecord record;
  record.name = name;
  // What the layer held in the file it was read from; the values greater than zero, or from zero
  // up for the true colour, are those that were set.
  const LayerExchangeStyle kept = layerTable.GetExchangeStyle(layer);
  const int color = layerTable.GetByLayerColor(layer);
  if (const Settings* settings = GetSettingValues(); color >= 0 && settings) {
    const COLORREF rgb = ColorIndexToRGB(color);
    record.color = MatchColorIndex(rgb, color);
    // The file's true colour while the layer still has the colour it was read as.
    if (kept.trueColor >= 0 &&
        RGBToColorIndex(dxf::RgbToColorRef(std::uint32_t(kept.trueColor))) == color) {
      // The user has not changed the colour since the import, as it still maps to the same colour
      // number. The exact values of the file are then written instead of the nearest match.
      record.trueColor = kept.trueColor;
      if (kept.color > 0)
        record.color = kept.color;
    } else if (dxf::RgbToColorRef(dxf::ExportPaletteEntry(record.color)) != rgb && rgb != 0 &&
               rgb != 0xFFFFFFu)
      record.trueColor = std::int32_t(dxf::ColorRefToRgb(rgb));
  } else if (color < 0 && kept.color > 0) {
    // The layer imposes no colour of its own here, so the file's colour is passed through
    // unchanged.
    record.color = kept.color;
    record.trueColor = kept.trueColor;
  }
  // The lineweight read from the file is kept while it still stands for the layer's present width;
  // after a change of width the table of WidthToLineweight decides. With no width set, a kept
  // lineweight is used as it is.
  const int width = layerTable.GetByLayerWidth(layer);
  if (width >= 0)
    record.lineweight = kept.lineweight > 0 && DWGLineWeightToWidth(kept.lineweight) == width
                            ? kept.lineweight
                            : WidthToLineweight(width);
  else if (kept.lineweight > 0)
    record.lineweight = kept.lineweight;
  // Number 0 is the continuous line and needs no record; a negative number means that the layer
  // sets none, and the record keeps its default.
  const int linetype = layerTable.GetByLayerLineType(layer);
  if (linetype >= 0)
    record.linetype = linetype == 0 ? QStringLiteral("CONTINUOUS") : ExportDWGLinetypes(linetypeMgr.GetLinetypeName(linetype));
  record.off = !layerTable.IsDisplayed(layer);
  db.layers.push_back(std::move(record));
  return name;
}

void ExportDWGLayers(DWGExportContext& context) {
  const CLayerTable& table = context.layerTable;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    QString name;
    const bool named = table.GetLayerName(layer, name);
    // A layer in use but without a name is written under its number, so layer 12 becomes "12".
    if (name.isEmpty())
      name = QString::number(layer);
    // Layer "0" gets no record from this walk, and SetEntityProperties asks for none either.
    if (name == QLatin1String("0"))
      continue;
    if (named || table.IsInUse(layer))
      context.GetOrCreateLayer(name, layer);
  }
}

// Fills in colour, layer, linetype, linetype scale and lineweight. It may add layer and linetype
// records to the database on the way, the first time an object uses them.
void DWGExportContext::SetEntityProperties(dxf::Entity& entity, const CDrawObject& object) {
  dxf::EntityProperties& props = entity.props;
  if (object.IsColorByLayer()) {
    props.color = dxf::kColorByLayer;
  } else {
    const unsigned colorRef = object.GetColor();
    props.color = MatchColorIndex(colorRef, object.GetColorIndex());
    // A true colour is added only when the palette number does not give the exact colour. Black
    // and white as number 7 are left without one, as it would fix a colour that is meant to follow
    // the background.
    if (dxf::RgbToColorRef(dxf::ExportPaletteEntry(props.color)) != colorRef &&
        !(props.color == 7 && (colorRef == 0 || colorRef == 0xFFFFFFu)))
      props.trueColor = std::int32_t(dxf::ColorRefToRgb(colorRef));
  }
  const int layer = object.GetLayer();
  // Remembered by layer number, so the name is looked up and the record made only for the first
  // object on each layer.
  auto known = m_layerNames.constFind(layer);
  if (known == m_layerNames.constEnd()) {
    QString name;
    layerTable.GetLayerName(layer, name);
    if (name.isEmpty())
      name = QStringLiteral("0");
    known = m_layerNames.insert(layer, name == QLatin1String("0") ? name : GetOrCreateLayer(name, layer));
  }
  props.layer = known.value();
  // Read even when the linetype comes from the layer, since the choice of linetype scale below
  // needs the number in both cases.
  const int linetype = object.GetDrawLineType();
  if (object.IsLineTypeByLayer()) {
    props.linetype = QStringLiteral("BYLAYER");
  } else {
    auto name = m_linetypeNames.constFind(linetype);
    if (name == m_linetypeNames.constEnd())
      name = m_linetypeNames.insert(linetype, linetype == 0 ? QStringLiteral("CONTINUOUS")
                                                            : ExportDWGLinetypes(linetypeMgr.GetLinetypeName(linetype)));
    props.linetype = name.value();
  }
  const int type = object.GetTypeCode();
  // Placements, fills, hatches, texts, images, leaders and dimensions keep the default scale, as
  // the pattern is fitted to the length only of the remaining kinds.
  const bool scaled = type != EntityType::kComponentPlacement && type != EntityType::kFill &&
                      type != EntityType::kHatch && type != EntityType::kTextLine &&
                      type != EntityType::kRasterImage && type != EntityType::kLeader &&
                      !(type >= EntityType::kLinearDimension && type <= EntityType::kDiameterDimension);
  if (linetype > 0 && linetype <= 19 && scaled && options.linetypeScale > 0.0) {
    // The pattern is scaled to a quarter of the object's length. The drawing's linetype scale is
    // divided out because a reader multiplies by it again: a length of 2 in file units with a
    // drawing scale of 0.5 gives 0.5 / 0.5 = 1.
    const double value = ToDWGLength(object.GetLength()) * 0.25;
    if (value > 0.00001)
      props.linetypeScale = value / options.linetypeScale;
  }
  props.lineweight = object.IsWidthByLayer() ? dxf::kLineweightByLayer : WidthToLineweight(object.GetWidth());
  // A lineweight of the file that no width number stands for (0.18 mm) goes
  // back out as read, while the width is still the one it was read as.
  if (!object.IsWidthByLayer())
    if (const int read = object.GetXDataInt(kDWGLineweightXData, 0, true);
        read > 0 && DWGLineWeightToWidth(read) == object.GetWidth())
      props.lineweight = read;
}

qint64 DWGExportContext::NotWrittenCount() const {
  qint64 total = 0;
  for (const int count : notWrittenCounts)
    total += count;
  return total;
}

// Writes one object into the given list and sees to it that it leaves a trace: either entities or
// a note. Converters add to the end of the list and must not remove what was there.
void DWGExportContext::WriteListed(const CDrawObject& object, std::vector<dxf::Entity>& output, List list,
                                   const QString& name) {
  const size_t first = output.size();
  const qint64 noted = NotWrittenCount();
  WriteEntity(object, output);
  // Neither the list nor the count of notes has grown, so the converter passed over the object
  // silently and it is named here by its kind.
  if (output.size() == first && NotWrittenCount() == noted)
    NoteNotWritten(GetObjectTypeName(&object) + QStringLiteral(" (nothing of it could be written)"));
  // In packed form the list is a buffer emptied for each object, in which first is 0. The callback
  // then gets the number of model entities written before this object, which is its place in the
  // drawing.
  const bool packed = list == List::kModel && modelSpace == dxf::ModelSpace::kPacked;
  if (objectWritten)
    objectWritten(object, list, name, packed ? m_modelEntities : first, output.size() - first);
}

// Either writes straight into the database's list, or builds the entities in a buffer and packs
// those that can be packed.
void DWGExportContext::WriteModelObject(const CDrawObject& object) {
  if (modelSpace == dxf::ModelSpace::kWhole) {
    WriteListed(object, db.entities, List::kModel, QString());
    return;
  }
  // Emptied rather than made anew, so its memory is used again for the next object.
  m_built.clear();
  WriteListed(object, m_built, List::kModel, QString());
  for (dxf::Entity& entity : m_built) {
    if (dxf::PackedEntities::CanPack(entity)) {
      db.packed.Append(entity);
    } else {
      // The mark holds the entity's place in the packed sequence while the entity itself goes to
      // the whole list. Both must be added together, or the marks would no longer match the list.
      db.packed.AppendWholeMark();
      db.entities.push_back(std::move(entity));
    }
  }
  // Raised only after the callback has run, so that the callback saw the count without this
  // object. The size is unaffected by entities having been moved out.
  m_modelEntities += m_built.size();
}

// Names and counts are two lists in step: a new kind must be added to both, and a known one only
// raises its count. The report and the warnings read them by the same index.
void DWGExportContext::NoteNotWritten(const QString& kind) {
  const qsizetype at = notWritten.indexOf(kind);
  if (at >= 0) {
    ++notWrittenCounts[size_t(at)];
    return;
  }
  notWritten.append(kind);
  notWrittenCounts.push_back(1);
}

// Puts the report together from what the context gathered, so it must run after the file writer's
// skipped entities have been added. Apart from the opening lines and options, a section appears
// only if it has something to say.
QString BuildDWGExportReport(const DWGExportContext& context) {
  // The version really written, which may differ from the one chosen in the options.
  const dxf::Version written = context.written;
  QString report = QStringLiteral("Exported AutoCAD File %1 is Version: %2\r\n\r\n")
                       .arg(context.path, QLatin1String(dxf::VersionText(written)));
  if (context.betweenSpace)
    report += QStringLiteral("Text was converted with a between space value not equal to AutoCAD's default.\r\n"
                             "For equivalent spacing in AutoCAD, use %1 percent for the between space value "
                             "(TS,P,C).\r\n\n")
                  .arg(QStringLiteral("18"));
  report += QStringLiteral("Unit of exported file: %1\r\n").arg(GetExportUnitName(context.options.unit));
  report += FormatOptionLine(QStringLiteral("Explode dimensions"), context.options.explodeDimensions);
  report += FormatOptionLine(QStringLiteral("Save text to MTEXT"), context.options.toMText);
  report += FormatOptionLine(QStringLiteral("Z (elevation) stripped"), context.options.stripZ);
  report += QStringLiteral("\r\n");
  if (!context.notWritten.isEmpty()) {
    report += QStringLiteral("The following objects were not written:\r\n");
    for (qsizetype i = 0; i < context.notWritten.size(); ++i)
      report += QStringLiteral("%1: Instances - %2\r\n").arg(context.notWritten[i]).arg(context.notWrittenCounts[size_t(i)]);
    report += QStringLiteral("\r\n");
  }
  if (!context.writtenChanged.isEmpty()) {
    report += QStringLiteral("The following objects were written changed:\r\n");
    for (qsizetype i = 0; i < context.writtenChanged.size(); ++i)
      report += QStringLiteral("%1: Instances - %2\r\n")
                    .arg(context.writtenChanged[i])
                    .arg(context.writtenChangedCounts[size_t(i)]);
    report += QStringLiteral("\r\n");
  }
  const bool dwgPath = !IsDXFExportPath(context.path);
  if (!context.blocksRenamed.isEmpty()) {
    report +=
        QStringLiteral("The following blocks were renamed, since %1 %2 does not allow their names:\r\n")
            .arg(ReleaseName(written), QLatin1String(context.path.isEmpty() || !dwgPath ? "DXF" : "DWG"));
    for (const QString& renamed : context.blocksRenamed)
      report += renamed + QStringLiteral("\r\n");
    report += QStringLiteral("\r\n");
  }
  // Before R2004 a DWG has colour numbers only, and R12 DXF too.
  if (written == dxf::Version::kR12 || (dwgPath && written < dxf::Version::kR2004)) {
    qsizetype layers = 0;
    for (const dxf::LayerRecord& layer : context.db.layers)
      layers += layer.trueColor >= 0;
    qsizetype objects = 0;
    // Counts entities with a true colour; the same function is used for model space, layouts and
    // blocks, so the number covers all entities of the file.
    const auto count = [&objects](const dxf::Entity& entity) { objects += entity.props.trueColor != dxf::kNoTrueColor; };
    dxf::VisitModelEntities(context.db, count);
    for (const dxf::LayoutRecord& layout : context.db.layouts)
      std::for_each(layout.entities.begin(), layout.entities.end(), count);
    for (const dxf::BlockRecord& block : context.db.blocks)
      std::for_each(block.entities.begin(), block.entities.end(), count);
    if (layers + objects > 0)
      report += QStringLiteral("True colours were written as the nearest colour number (%1 has none):\r\n"
                               "Layers - %2\r\nObjects - %3\r\n\r\n")
                    .arg(QLatin1String(written == dxf::Version::kR12 ? "R12 DXF" : "R2000 DWG"))
                    .arg(layers)
                    .arg(objects);
  }
  // Named as the true colours are: the texts arrive, only their codes do not.
  if (context.textsWithoutCodes > 0)
    report += QStringLiteral("Multi-line texts were written as single-line texts without their codes "
                             "(colour runs and the like%1):\r\nTexts - %2\r\n\r\n")
                  .arg(written == dxf::Version::kR12 ? QStringLiteral("; R12 DXF has no multi-line text") : QString())
                  .arg(context.textsWithoutCodes);
  if (context.placementsNotExploded > 0)
    report += QStringLiteral(
                  "Component placements whose hidden members nest more pieces than are exploded "
                  "(%1) were written as block references, hidden members included:\r\n"
                  "Placements - %2\r\n\r\n")
                  .arg(CComponentPlace::kMaxNestedMembersWalked)
                  .arg(context.placementsNotExploded);
  if (!context.stylesNotKept.isEmpty()) {
    report += QStringLiteral("The following text styles were written under their fonts' names, since a style "
                             "of the same name holds another font:\r\n");
    for (const QString& style : context.stylesNotKept)
      report += style + QStringLiteral("\r\n");
    report += QStringLiteral("\r\n");
  }
  if (!context.fontsNotFound.isEmpty()) {
    report += QStringLiteral("The following fonts were not found:\r\n");
    for (const QString& font : context.fontsNotFound)
      report += font + QStringLiteral("\r\n");
    report += QStringLiteral("\r\n");
  }
  return report;
}

namespace {

// The pointers do not own the objects and are good only as long as the array lives. Empty places
// are copied too, so users of the list must test for null.
std::vector<const CDrawObject*> ObjectPointers(const CDrawObjectArray& objects) {
  std::vector<const CDrawObject*> pointers;
  pointers.reserve(size_t(objects.GetSize()));
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    pointers.push_back(objects[i]);
  return pointers;
}

}  // namespace

void BuildDWGDatabase(DWGExportContext& context, const CDrawObjectArray& objects,
                      const ComponentDefList* definitions) {
  // This form has no layouts to pass, so only the model and the definitions are built.
  BuildDWGDatabase(context, ObjectPointers(objects), definitions);
}

FileResult WriteDWGFile(const QString& path, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                        const CDrawObjectArray& objects, const DWGExportOptions& options, QString& report,
                        const ComponentDefList* definitions) {
  return WriteDWGFile(path, layers, linetypes, ObjectPointers(objects), options, report, definitions);
}

// Fills the database in a fixed order: header, text styles, layers, blocks, model objects, layouts
// and last the extents. Layers come before the objects so that a record is made from the layer
// table, not at an object's first use.
void BuildDWGDatabase(DWGExportContext& context, const std::vector<const CDrawObject*>& objects,
                      const ComponentDefList* definitions, const std::vector<DWGExportLayout>* layouts) {
  dxf::Database& db = context.db;
  // The header names the version that will be written, not the one asked for.
  db.header.version = QLatin1String(dxf::VersionText(context.written));
  // Mode 2 shows points as a plus sign, and the negative size means 2 percent of the view rather
  // than a length.
  db.header.pointMode = 2;
  db.header.pointSize = -2.0;
  db.header.linetypeScale = context.options.linetypeScale;
  db.header.lengthUnits = 2;
  db.header.lengthPrecision = context.options.decimals;
  db.header.insertionUnits = InsUnitsOfUnitSetting(context.options.unit);
  // Before any text names its style: a text in a received style finds the record as the file had it.
  for (const dxf::TextStyleRecord& record : context.options.textStyles)
    if (!record.name.isEmpty() && !db.FindTextStyle(record.name))
      db.textStyles.push_back(record);
  // The current layer may have no name of its own; the header must name one, and falls back to
  // "0".
  QString current;
  context.layerTable.GetLayerName(context.layerTable.GetCurrentLayer(), current);
  ExportDWGLayers(context);
  db.header.currentLayer = current.isEmpty() ? QStringLiteral("0") : current;
  context.definitions = definitions;
  // Only the address of the caller's list is kept, so the list must outlive every use of it
  // through the context.
  context.objects = &objects;
  if (definitions)
    ExportDWGBlocks(context, *definitions);
  // Room is set aside only when the entities go into this list; in packed form it receives just
  // those that cannot be packed.
  if (context.modelSpace == dxf::ModelSpace::kWhole)
    db.entities.reserve(objects.size());
  ImportProgress progress(QStringLiteral("%1: ").arg(context.path), int(objects.size()));
  for (const CDrawObject* object : objects) {
    progress.Step();
    // Null and erased objects are passed over, but have already moved the progress on.
    if (object && !object->IsErased())
      context.WriteModelObject(*object);
  }
  progress.Finish();
  if (layouts) {
    // The model's own name is taken from the start, so a layout called "model" is written as
    // "model (2)".
    QStringList used{QStringLiteral("Model")};
    // R12 has one paper space: the first layout is written as it, each other
    // layout is named with what it held.
    const bool onePaperSpace = context.WritesR12();
    for (const DWGExportLayout& layout : *layouts) {
      if (onePaperSpace && !db.layouts.empty()) {
        // The name is made in the same way as for a written layout, so that the report tells
        // layouts of equal names apart.
        const QString name = MakeDWGLayoutName(layout.name, used);
        context.NoteNotWritten(QStringLiteral("Layout \"%1\" (R12 has one paper space)").arg(name));
        for (const CDrawObject* object : layout.objects)
          if (object && !object->IsErased())
            context.NoteNotWritten(
                QStringLiteral("%1 of layout \"%2\"").arg(GetObjectTypeName(object), name));
        continue;
      }
      // The reference holds only until the next layout is added, as the list may move its records
      // when it grows.
      dxf::LayoutRecord& record = db.layouts.emplace_back();
      record.name = MakeDWGLayoutName(layout.name, used);
      // Taken after the record was added, so the first layout has order 1.
      record.order = int(db.layouts.size());
      // Numbering starts afresh for each layout; number 1 belongs to the paper space itself.
      context.nextViewportId = 2;
      for (const CDrawObject* object : layout.objects)
        if (object && !object->IsErased())
          context.WriteListed(*object, record.entities, DWGExportContext::List::kLayout, record.name);
      // Set on all entities at once when the layout is complete, which also covers objects that
      // made several entities.
      for (dxf::Entity& entity : record.entities)
        entity.props.paperSpace = true;
    }
  }
  // The extents of what was written.
  Point3D& lo = db.header.extentsMin;
  Point3D& hi = db.header.extentsMax;
  // Walks the model objects alone; layouts do not count towards these extents. The boxes are those
  // of the program's objects, converted to file units.
  for (const CDrawObject* object : objects) {
    if (!object || object->IsErased())
      continue;
    const CFRect box = object->Extents();
    // An object without a usable box, its sides crossed or not finite, would spoil the extents of
    // the whole drawing and is left out.
    if (box.right < box.left || box.top < box.bottom || !std::isfinite(box.left) || !std::isfinite(box.top))
      continue;
    lo.x = std::min(lo.x, context.ToDWGLength(box.left));
    lo.y = std::min(lo.y, context.ToDWGLength(box.bottom));
    hi.x = std::max(hi.x, context.ToDWGLength(box.right));
    hi.y = std::max(hi.y, context.ToDWGLength(box.top));
    lo.z = hi.z = 0.0;
  }
}

FileResult WriteDWGFile(const QString& path, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                        const std::vector<const CDrawObject*>& objects, const DWGExportOptions& options,
                        QString& report, const ComponentDefList* definitions,
                        const std::vector<DWGExportLayout>* layouts) {
  dxf::Database db;
  DWGExportContext context(db, layers, linetypes, options, path);
  // Must be set before the database is built, since the mode decides where each model object's
  // entities go.
  context.modelSpace = dxf::ModelSpace::kPacked;
  return WriteDWGDatabase(context, objects, definitions, layouts, report);
}

// Builds the database, writes the file, then gathers what was left out into report and warnings.
// The report is made even when the writing failed, and the caller learns of that from the result.
FileResult WriteDWGDatabase(DWGExportContext& context, const std::vector<const CDrawObject*>& objects,
                            const ComponentDefList* definitions, const std::vector<DWGExportLayout>* layouts,
                            QString& report) {
  const QString& path = context.path;
  const DWGExportOptions& options = context.options;
  dxf::Database& db = context.db;
  BuildDWGDatabase(context, objects, definitions, layouts);
  FileResult result;
  // What the file writer has no form for, or cannot write whole, is named in the report.
  dxf::SkippedKinds skipped;
  if (IsDXFExportPath(path)) {
    dxf::WriteOptions writeOptions;
    // The writer gets the requested version and maps it itself; the context used the same mapping
    // for its written version, and so the two agree.
    writeOptions.version = ExportVersionOf(options.version);
    writeOptions.binary = options.binary;
    result = dxf::WriteDxfFile(path, db, writeOptions, &skipped);
  } else {
    result = dwg::WriteDwgFile(path, db, ExportVersionOf(options.version), skipped);
  }
  // Added one at a time so that a kind already noted while building is not listed twice: 2 noted
  // and 3 skipped by the writer make one line with 5.
  for (qsizetype i = 0; i < skipped.kinds.size(); ++i)
    for (int n = 0; n < skipped.counts[size_t(i)]; ++n)
      context.NoteNotWritten(skipped.kinds[i]);
  // Replaces the lists rather than adding to them; entities written changed are known from the
  // file writer alone.
  context.writtenChanged = skipped.changed;
  context.writtenChangedCounts = skipped.changedCounts;
  report = BuildDWGExportReport(context);
  // The same kinds as in the report, given once more as warnings for callers that look only at the
  // result.
  for (qsizetype i = 0; i < context.notWritten.size(); ++i)
    result.Warn(QStringLiteral("%1 %2 objects were not written.").arg(context.notWrittenCounts[size_t(i)]).arg(context.notWritten[i]));
  for (qsizetype i = 0; i < context.writtenChanged.size(); ++i)
    result.Warn(QStringLiteral("%1 %2 objects were written changed.")
                    .arg(context.writtenChangedCounts[size_t(i)])
                    .arg(context.writtenChanged[i]));
  return result;
}
