// The export of placed objects: component definitions as blocks, placements
// as block references with their attributes.
#include "formats/DWGExport.h"

#include "entities/XDataMgr.h"

#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "formats/DWGExportKinds.h"
#include "formats/DWGImportContext.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"
#include "util/ObjectTypeNames.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kExportMinScale = 1e-5;

// The tags a received definition kept for its records (kDWGAttributeTagXData),
// by the records' names in upper case, each with the prompt it came with.
QHash<QString, std::pair<QString, QString>> KeptAttributeTags(const XDataMgr& kept) {
  QHash<QString, std::pair<QString, QString>> tags;
  const int count = kept.Count(kDWGAttributeTagXData, XData::kindString);
  for (int k = 0; k < count; ++k)
    tags.insert(kept.GetString(kDWGAttributeNameXData, k).toUpper(),
                {kept.GetString(kDWGAttributeTagXData, k), kept.GetString(kDWGAttributePromptXData, k)});
  return tags;
}

// A definition's attribute definitions as the block's ATTDEF entities, one
// per field below each other: the label its prompt and (without blanks) its
// tag, the value its default text. A record of a received definition that
// still has the name and the one prompt it came with keeps the file's tag.
// The references' own values go with them.
void WriteAttributeDefinitions(DWGExportContext& context, const CComponentDefinition& definition,
                               std::vector<dxf::Entity>& entities) {
  const Settings* settings = GetSettingValues();
  const CAttributeArray& records = definition.GetAttributeDefinitions();
  const QHash<QString, std::pair<QString, QString>> kept = records.empty()
                                                               ? QHash<QString, std::pair<QString, QString>>()
                                                               : KeptAttributeTags(definition.GetXDataMgr());
  for (size_t index = 0; index < records.size(); ++index) {
    const CAttribute& record = records[index];
    QString keptTag;
    if (const auto found = kept.constFind(record.GetName().toUpper());
        found != kept.constEnd() && record.GetFieldCount() == 1 && record.GetLabel(0) == found->second)
      keptTag = found->first;
    // The style the definition came in with, written with its font.
    const QString style = context.ExportDWGAttributeStyle(definition.GetXDataMgr(), int(index));
    for (int i = 0; i < record.GetFieldCount(); ++i) {
      dxf::Entity attdef;
      attdef.kind = dxf::EntityKind::kAttributeDefinition;
      attdef.type = QStringLiteral("ATTDEF");
      const QString label = record.GetLabel(i).trimmed();
      // A definition's fields have no font of their own: the substitute draws them.
      attdef.prompt = context.ExportText(label);
      attdef.tag = keptTag;
      if (attdef.tag.isEmpty())
        attdef.tag = context.ExportText(MakeDWGName(label.isEmpty() ? record.GetName() : label).toUpper());
      if (attdef.tag.isEmpty())
        attdef.tag = QStringLiteral("TAG");
      attdef.text = context.ExportText(record.GetValue(i));
      const CFPoint at(record.GetOffset().x, record.GetOffset().y - 1.5 * record.GetSize() * i);
      attdef.p0 = context.ToDWGPointFlat(at.x, at.y);
      attdef.p1 = attdef.p0;
      attdef.height = context.ToDWGLength(record.GetSize());
      attdef.style = style;
      attdef.flags = record.GetDisplayFlag() == 0 ? dxf::kAttributeInvisible : 0;
      attdef.props.layer = QStringLiteral("0");
      const int color = record.GetColorIndex();
      attdef.props.color = color > 0 && settings
                               ? context.MatchColorIndex(ColorIndexToRGB(color), color)
                               : dxf::kColorByBlock;
      entities.push_back(std::move(attdef));
    }
  }
}

}  // namespace

void ExportDWGBlocks(DWGExportContext& context, const ComponentDefList& definitions) {
  // Definitions that place none first, then the others, each in list order.
  std::vector<const CComponentDefinition*> order;
  for (const bool nested : {false, true})
    for (const auto& definition : definitions)
      if (definition && definition->PlacedNames().isEmpty() != nested)
        order.push_back(definition.get());
  // The names the version allows as they are first, so that a name changed
  // (a number added where it meets another) never takes one of them.
  QSet<QString> taken;
  for (const dxf::BlockRecord& block : context.db.blocks)
    taken.insert(block.name.toUpper());
  std::vector<QString> names(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const QString& own = order[i]->GetName();
    if (!own.isEmpty() && MakeDWGBlockName(own, context.written) == own && !taken.contains(own.toUpper())) {
      names[i] = own;
      taken.insert(own.toUpper());
    }
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const QString& own = order[i]->GetName();
    if (own.isEmpty() || !names[i].isEmpty())
      continue;
    const QString allowed = MakeDWGBlockName(own, context.written);
    const qsizetype most = context.written >= dxf::Version::kR2000 ? kMaxDWGBlockName : kMaxR12BlockName;
    QString name = allowed;
    for (int n = 1; taken.contains(name.toUpper()); ++n) {
      const QString number = QString::number(n);
      name = allowed.left(most - number.size()) + number;
    }
    taken.insert(name.toUpper());
    names[i] = name;
    context.blocksRenamed.append(QStringLiteral("%1 -> %2").arg(own, name));
  }
  std::vector<std::pair<const CComponentDefinition*, size_t>> written;
  for (size_t i = 0; i < order.size(); ++i) {
    if (names[i].isEmpty())
      continue;
    dxf::BlockRecord& block = context.db.blocks.emplace_back();
    block.name = names[i];
    context.blockOfDefinition.insert(order[i]->GetName().toUpper(), context.db.blocks.size() - 1);
    written.emplace_back(order[i], context.db.blocks.size() - 1);
  }
  // Blocks are drawn flat whatever the drawing keeps.
  const bool stripZ = context.stripZ;
  context.stripZ = true;
  for (const auto& [definition, index] : written) {
    std::vector<dxf::Entity> entities;
    const QString name = context.db.blocks[index].name;
    for (const auto& member : definition->Members())
      if (!member->IsErased())
        context.WriteListed(*member, entities, DWGExportContext::List::kBlock, name);
    WriteAttributeDefinitions(context, *definition, entities);
    context.db.blocks[index].entities = std::move(entities);
  }
  context.stripZ = stripZ;
}

const dxf::BlockRecord* DWGExportContext::BlockOfDefinition(const QString& name) const {
  const auto found = blockOfDefinition.constFind(name.toUpper());
  return found == blockOfDefinition.constEnd() ? nullptr : &db.blocks[found.value()];
}

bool DWGExportContext::HasHiddenMember(const CComponentPlace& placement) const {
  const CComponentDefinition* definition = definitions ? definitions->Find(placement.GetName()) : nullptr;
  if (!definition)
    return false;
  return std::any_of(definition->Members().begin(), definition->Members().end(),
                     [&](const auto& member) { return !layerTable.IsDisplayed(member->GetLayer()); });
}

void DWGExportContext::WritePlacement(const CComponentPlace& placement, std::vector<dxf::Entity>& output, int depth) {
  if (depth == 0)
    explodedPieces = 0;
  const CComponentDefinition* exploded = options.explodeHiddenMembers && HasHiddenMember(placement)
                                             ? definitions->Find(placement.GetName())
                                             : nullptr;
  if (exploded && explodedPieces + exploded->GetObjectCount() > CComponentPlace::kMaxNestedMembersWalked) {
    ++placementsNotExploded;
    exploded = nullptr;
  }
  if (exploded) {
    if (depth >= dxf::kMaxBlockNesting) {
      NoteNotWritten(GetObjectTypeName(&placement));
      return;
    }
    explodedPieces += exploded->GetObjectCount();
    // Other programs cannot hide part of a block: its pieces are written,
    // on the placement's layer, and nothing else; the drawing's explode
    // leaves out the hidden ones when the definition's layers count.
    const CComponentDefinition& definition = *exploded;
    const CFTransform placed = placement.ComposePlacement(GetIdentityMatrix());
    const bool ownLayers = placement.UsesDefinitionLayers();
    for (const auto& member : definition.Members()) {
      if (ownLayers && !layerTable.IsDisplayed(member->GetLayer()))
        continue;
      std::unique_ptr<CDrawObject> piece = member->CloneTransformed(placed);
      if (!piece)
        continue;
      piece->SetLayer(placement.GetLayer());
      if (placement.HasOwnColor())
        piece->SetColor(placement.GetColor());
      WriteEntity(*piece, output, depth + 1);
    }
    return;
  }
  const CFSize scale = placement.GetScale();
  const dxf::BlockRecord* block = BlockOfDefinition(placement.GetName());
  if (!block || std::fabs(scale.cx) < kExportMinScale || std::fabs(scale.cy) < kExportMinScale) {
    NoteNotWritten(GetObjectTypeName(&placement));
    return;
  }
  dxf::Entity insert;
  insert.kind = dxf::EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = block->name;
  Point3D at;
  placement.Get3DVertex(at, 0);
  insert.p0 = ToDWGPoint3d(at.x, at.y, at.z);
  insert.scale = {scale.cx, scale.cy, 1.0};
  insert.rotation = ReducedRadToDeg(placement.GetAngle());
  SetEntityProperties(insert, placement);
  if (!placement.HasOwnColor()) {
    // Members show their own colours; by-block members take the layer's.
    insert.props.color = dxf::kColorByLayer;
    insert.props.trueColor = dxf::kNoTrueColor;
  }
  const Settings* settings = GetSettingValues();
  const bool displayed = !settings || settings->AtbDisplay != 0;
  const CAttributeArray& records = placement.GetAttributes();
  const XDataMgr* kept = placement.FindXDataMgr();
  for (size_t index = 0; index < records.size(); ++index) {
    const CAttribute& record = records[index];
    const QString style = kept ? ExportDWGAttributeStyle(*kept, int(index)) : QString();
    const double angle = record.GetKeepHorizontal() ? 0.0 : placement.GetAngle();
    const bool invisible = !(displayed && record.GetDisplayFlag() != 0);
    // Built with labels at the origin: each line reads "label : value" where
    // the attribute shows in the drawing.
    CAttribute shown = record;
    shown.SetDisplayFlag(1);
    shown.SetLabelFlag(1);
    CDrawObjectArray texts;
    shown.BuildTextObjects(texts, CFPoint(), 0.0, 1, 1);
    for (qsizetype t = 0; t < texts.GetSize(); ++t) {
      CDrawObject* object = texts[t];
      if (object->GetTypeCode() != EntityType::kTextLine)
        continue;
      auto& text = static_cast<CTextLine&>(*object);
      QStringList lines;
      std::vector<CFPoint> points;
      text.GetLinesInWorld(lines, points);
      // The first line stands at the attribute's own place, where the
      // import puts an attribute back; the others keep their distance to it.
      const CFPoint shift = points.empty() ? CFPoint() : record.GetOffset() - points.front();
      for (qsizetype i = 0; i < lines.size() && size_t(i) < points.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
          continue;
        dxf::Entity attribute;
        attribute.kind = dxf::EntityKind::kAttribute;
        attribute.type = QStringLiteral("ATTRIB");
        // A line without a label keeps the record's name as its tag: a tag is never empty.
        attribute.tag = record.GetName();
        attribute.text = line;
        if (const qsizetype colon = line.indexOf(QLatin1Char(':'), 1); colon > 0) {
          attribute.tag = line.left(colon).trimmed();
          attribute.text = line.mid(colon + 1).trimmed();
        }
        attribute.tag = ExportText(attribute.tag);
        attribute.text = ExportText(attribute.text);
        const CFPoint at = points[size_t(i)] + shift;
        attribute.p0 = ToDWGPointFlat(at.x, at.y);
        attribute.height = ToDWGLength(text.GetTextSize().cy);
        attribute.style = style.isEmpty() ? ExportDWGTextStyles(text) : style;
        attribute.rotation = ReducedRadToDeg(angle);
        attribute.flags = invisible ? dxf::kAttributeInvisible : 0;
        SetEntityProperties(attribute, text);
        attribute.props.layer = insert.props.layer;
        insert.attributes.push_back(std::move(attribute));
      }
    }
  }
  output.push_back(std::move(insert));
}

namespace {

// The XREF block of the path: the one written for it already, else a new one
// named after the file (a number added when a block has the name).
const dxf::BlockRecord* XRefBlockOf(DWGExportContext& context, const QString& path) {
  for (const dxf::BlockRecord& block : context.db.blocks)
    if (block.IsExternalReference() && block.xrefPath.compare(path, Qt::CaseInsensitive) == 0)
      return &block;
  QString own = MakeDWGName(QFileInfo(path).completeBaseName());
  if (own.isEmpty())
    own = QStringLiteral("XREF");
  QString name = own;
  for (int n = 1; context.db.FindBlock(name); ++n)
    name = QStringLiteral("%1%2").arg(own).arg(n);
  dxf::BlockRecord& block = context.db.blocks.emplace_back();
  block.name = name;
  block.flags = 4;
  block.xrefPath = path;
  return &block;
}

}  // namespace

void DWGExportKinds::ExportXRef(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                                int depth) {
  const auto* xref = dynamic_cast<const CXRef*>(&object);
  const CFSize scale = xref ? xref->GetScale() : CFSize();
  if (!xref || xref->GetPath().isEmpty() || std::fabs(scale.cx) < kExportMinScale ||
      std::fabs(scale.cy) < kExportMinScale) {
    context.WriteExploded(object, output, depth);
    return;
  }
  // The path as the drawing stored it; a relative one stays relative,
  // re-based on the folder of the file written.
  const QString path = xref->PathWrittenTo(context.path);
  const dxf::BlockRecord* block = XRefBlockOf(context, path);
  dxf::Entity insert;
  insert.kind = dxf::EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = block->name;
  const CFPoint at = xref->GetInsertionPoint();
  insert.p0 = context.ToDWGPoint3d(at.x, at.y, 0.0);
  insert.scale = {scale.cx, scale.cy, 1.0};
  insert.rotation = ReducedRadToDeg(xref->GetAngle());
  context.SetEntityProperties(insert, *xref);
  output.push_back(std::move(insert));
}
