// Blocks of a foreign drawing as component definitions, block references as
// placements with their attribute values.
#include "formats/DWGBlockConversion.h"

#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "formats/DWGDimensionConversion.h"
#include "formats/DWGImport.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGTextConversion.h"
#include "formats/DWGLayoutConversion.h"
#include "formats/ImportProgress.h"
#include "formats/database/DxfCurves.h"
#include "formats/database/DxfReader.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"
#include "util/SortArrays.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr int kMaxBlockAttributes = 128;
// External references bound inside each other: deeper ones stay unread.
constexpr qsizetype kMaxXRefDepth = 8;
constexpr double kRotatedAttributeTolerance = 0.00001;

bool IsSpaceBlock(const QString& name) {
  return name.compare(QLatin1String("*MODEL_SPACE"), Qt::CaseInsensitive) == 0 ||
         name.startsWith(QLatin1String("*PAPER_SPACE"), Qt::CaseInsensitive);
}

// The anonymous blocks that draw a dimension (*D), a hatch (*X) or a table
// (*T). From R2000 on the dimension, hatch or table entity is drawn from its
// own data (a table exploded where it stands) and its block is no definition;
// up to R14 a hatch or a table is a block reference to its picture, which
// becomes a definition when a reference first places it.
bool IsPictureName(const QString& name) {
  return name.size() >= 2 && (name.startsWith(QLatin1String("*D")) || name.startsWith(QLatin1String("*X")) ||
                              name.startsWith(QLatin1String("*T")));
}

int ColorIndexOf(COLORREF color) {
  const Settings* settings = GetSettingValues();
  return settings ? RGBToColorIndex(color) : 0;
}

QString FreeAttributeName(const CAttributeArray& list) {
  const auto taken = [&](const QString& name) {
    return std::any_of(list.begin(), list.end(), [&](const CAttribute& attribute) {
      return attribute.GetName().compare(name, Qt::CaseInsensitive) == 0;
    });
  };
  QString name = QStringLiteral("DWG");
  for (int n = 1; taken(name); ++n)
    name = QStringLiteral("DWG%1").arg(n);
  return name;
}

// An attribute definition of a block: its prompt as label, its default as
// the value new placements start from, its place relative to the block's
// base point.
CAttribute AttributeDefinitionOf(DWGImportContext& context, const dxf::Entity& attdef, const CFPoint& base,
                                 const CAttributeArray& list) {
  CAttribute attribute;
  attribute.SetName(FreeAttributeName(list));
  attribute.AddField(attdef.prompt, ReplaceDWGSpecialCodes(attdef.text));
  attribute.SetSize(context.ToLength(attdef.height));
  const CFPoint at = context.ToPoint(dxf::ObjectFrame(attdef.props.extrusion).ToWorld(attdef.p0));
  attribute.SetOffset(CFPoint(at.x - base.x, at.y - base.y));
  bool byLayer = false;
  attribute.SetColorIndex(ColorIndexOf(GetDWGEntityColor(context.db, attdef, byLayer)));
  attribute.SetDisplayFlag((attdef.flags & dxf::kAttributeInvisible) != 0 ? 0 : 1);
  attribute.SetLabelFlag(0);
  attribute.SetKeepHorizontal(1);
  return attribute;
}

// The attribute definition's tag, which the record has no room for, kept
// with its definition under the record's name and prompt.
void KeepAttributeTag(const dxf::Entity& attdef, const CAttribute& record, XDataMgr& owner) {
  if (attdef.tag.isEmpty())
    return;
  const int index = owner.Count(kDWGAttributeTagXData, XData::kindString);
  owner.SetString(kDWGAttributeTagXData, index, attdef.tag);
  owner.SetString(kDWGAttributeNameXData, index, record.GetName());
  owner.SetString(kDWGAttributePromptXData, index, record.GetLabel(0));
}

// The definition name a reference places: the name its block was given.
QString DefinitionNameOf(const DWGImportContext& context, const QString& block,
                         const dxf::BlockRecord* record) {
  if (const auto exact = context.definitionNames.constFind(block); exact != context.definitionNames.constEnd())
    return exact.value();
  if (record)
    if (const auto named = context.definitionNames.constFind(record->name); named != context.definitionNames.constEnd())
      return named.value();
  return block;
}

void ConvertBlockMembers(DWGImportContext& context, const dxf::BlockRecord& block,
                         CComponentDefinition& definition);

// A picture block (*X, *T, *D) that a block reference places, made into a
// definition of its name (a number added when the name is taken) the first
// time one does; its entities convert as those of any block.
void ConvertPlacedPicture(DWGImportContext& context, const dxf::BlockRecord& block) {
  if (!context.definitions || context.definitionNames.contains(block.name) || IsSpaceBlock(block.name) ||
      !(IsPictureName(block.name) || context.pictureBlocks.contains(block.name)))
    return;
  const auto taken = [&](const QString& name) {
    if (context.definitions->Find(name))
      return true;
    for (const QString& given : context.definitionNames)
      if (given.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  const QString own =
      context.namePrefix.isEmpty() ? block.name : context.namePrefix + QLatin1Char('|') + block.name;
  QString name = own;
  for (int n = 1; taken(name); ++n)
    name = QStringLiteral("%1%2").arg(own).arg(n);
  context.definitionNames.insert(block.name, name);
  auto definition = std::make_unique<CComponentDefinition>(name);
  // Its entities are the block's own, each followed as any block's is.
  const int depth = std::exchange(context.entityDepth, 0);
  ConvertBlockMembers(context, block, *definition);
  context.entityDepth = depth;
  context.definitions->Add(std::move(definition));
}

const DWGImportContext::BlockFacts& FactsOf(DWGImportContext& context, const QString& block) {
  if (const auto known = context.blockFacts.constFind(block); known != context.blockFacts.constEnd())
    return known.value();
  DWGImportContext::BlockFacts facts;
  facts.record = context.db.FindBlock(block);
  if (facts.record && !context.definitionNames.contains(facts.record->name))
    ConvertPlacedPicture(context, *facts.record);
  facts.definitionName = DefinitionNameOf(context, block, facts.record);
  facts.byBlock = IsDWGBlockByBlock(context.db, block);
  if (facts.record && facts.record->IsExternalReference() && !context.options.bindXRefs) {
    facts.xrefPath = facts.record->xrefPath.isEmpty() ? facts.record->name : facts.record->xrefPath;
    QString found;
    facts.xrefFound = ResolveXRefPath(context.path, facts.xrefPath, found);
    facts.xrefFoundPath = found;
  }
  return context.blockFacts.insert(block, facts).value();
}

// Attribute values as records of the placement, or, for a block of tags only
// and for turned ones when so chosen, as texts on the placement's layer.
void AttachAttributes(DWGImportContext& context, const dxf::Entity& entity, bool asText, CComponentPlace& placement,
                      CDrawObjectArray& texts) {
  for (const dxf::Entity& attribute : entity.attributes) {
    const double angle = ReducedDegToRad(attribute.rotation);
    if (asText || (std::fabs(angle) > kRotatedAttributeTolerance && context.options.explodeRotatedAttributes)) {
      if ((attribute.flags & dxf::kAttributeInvisible) != 0)
        continue;
      const qsizetype before = texts.GetSize();
      ConvertDWGText(context, attribute, texts);
      for (qsizetype i = before; i < texts.GetSize(); ++i)
        texts[i]->SetLayer(placement.GetLayer());
      continue;
    }
    const QString tag = ReplaceDWGSpecialCodes(attribute.tag);
    const QString text = ReplaceDWGSpecialCodes(attribute.text);
    if (tag.isEmpty() || text.isEmpty())
      continue;
    CAttribute record;
    bool byLayer = false;
    record.SetColorIndex(ColorIndexOf(GetDWGEntityColor(context.db, attribute, byLayer)));
    record.SetOffset(context.ToPoint(dxf::ObjectFrame(attribute.props.extrusion).ToWorld(attribute.p0)));
    record.AddField(tag, text);
    record.SetSize(context.ToLength(attribute.height));
    record.SetDisplayFlag((attribute.flags & dxf::kAttributeInvisible) != 0 ? 0 : 1);
    record.SetLabelFlag(0);
    record.SetKeepHorizontal(1);
    placement.AddAttribute(record);
    KeepDWGAttributeStyle(context, attribute, placement.GetXDataMgr());
  }
}

// Whether the block is named like a reference it is read for: "PLAN|PLAN"
// would place itself.
bool NamedLikeItsPrefix(const QString& prefix, const QString& name) {
  if (prefix.isEmpty())
    return false;
  const QStringList parts = prefix.split(QLatin1Char('|'));
  return std::any_of(parts.begin(), parts.end(),
                     [&](const QString& part) { return part.compare(name, Qt::CaseInsensitive) == 0; });
}

void AppendUnique(QStringList& into, const QStringList& from) {
  for (const QString& text : from)
    AddUniqueString(into, text);
}

void AppendCounts(CountedNames& into, const CountedNames& from, bool anyCase = false) {
  for (qsizetype i = 0; i < from.names.size(); ++i)
    into.Count(anyCase ? into.Spelling(from.names[i]) : from.names[i], from.counts[size_t(i)]);
}

// The report lists of a bound reference's drawing join the drawing's.
void MergeReportLists(DWGImportContext& into, const DWGImportContext& from) {
  AppendCounts(into.tiltedObjects, from.tiltedObjects);
  AppendCounts(into.proxyObjects, from.proxyObjects);
  AppendCounts(into.notConverted, from.notConverted);
  AppendCounts(into.invalidObjects, from.invalidObjects);
  AppendCounts(into.gradientFills, from.gradientFills);
  AppendCounts(into.drawnAsOthers, from.drawnAsOthers);
  AppendCounts(into.stylesWithoutRecord, from.stylesWithoutRecord);
  AppendCounts(into.stylesGivenByContents, from.stylesGivenByContents);
  AppendCounts(into.hatchPatternsNotFound, from.hatchPatternsNotFound, true);
  into.xrefReferencesNotFound += from.xrefReferencesNotFound;
  AppendUnique(into.hatchPatternsFromFile, from.hatchPatternsFromFile);
  AppendUnique(into.xrefsNotFound, from.xrefsNotFound);
  AppendUnique(into.imagesNotFound, from.imagesNotFound);
  AppendFontNames(into.xrefShapeFonts, from.xrefShapeFonts);
  AppendFontNames(into.xrefTrueTypeFaces, from.xrefTrueTypeFaces);
  into.fontsUsed.unite(from.fontsUsed);
  into.polygonalClips += from.polygonalClips;
}

// Binds an external reference: the drawing it names is read, its blocks
// become definitions named after the reference, its model space the
// reference's definition, moved by its base point. False when the drawing
// cannot be found or read (a DWG file, a damaged file, a cycle).
bool BindDWGXRef(DWGImportContext& context, const dxf::BlockRecord& block, CComponentDefinition& definition,
                 ComponentDefList& definitions) {
  QString found;
  if (!ResolveXRefPath(context.path, block.xrefPath, found))
    return false;
  found = QFileInfo(found).absoluteFilePath();
  QStringList open = context.openFiles;
  if (open.isEmpty())
    open.append(QFileInfo(context.path).absoluteFilePath());
  if (open.size() >= kMaxXRefDepth || open.contains(found, Qt::CaseInsensitive) ||
      !found.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive))
    return false;
  dxf::Database database;
  if (!ReadDxfForImport(found, database))
    return false;
  CollectDWGFonts(database, context.xrefShapeFonts, context.xrefTrueTypeFaces);
  DWGImportContext inner(database, context.layerTable, context.linetypeMgr, context.options, found);
  inner.namePrefix = definition.GetName();
  inner.openFiles = open;
  inner.openFiles.append(found);
  inner.arrayPlacementsLeft = context.arrayPlacementsLeft;
  ConvertDWGBlockSection(inner, definitions);
  CDrawObjectArray& members = definition.Members();
  ConvertDWGEntitySection(inner, members);
  context.arrayPlacementsLeft = inner.arrayPlacementsLeft;
  const CFPoint base = inner.ToPoint(database.header.insertionBase);
  if (std::hypot(base.x, base.y) > 0.00001) {
    CFTransform shift;
    shift.TranslateXY(-base.x, -base.y);
    for (qsizetype i = 0; i < members.GetSize(); ++i)
      members[i]->Transform(shift);
  }
  MergeReportLists(context, inner);
  return true;
}

// An unbound external reference whose drawing is found: a reference object
// to the stored path (or to the native copy beside the found file), placed,
// scaled and clipped as the block reference; a missing drawing is listed once.
void ConvertDWGXRefReference(DWGImportContext& context, const dxf::Entity& entity,
                             const DWGImportContext::BlockFacts& facts, CDrawObjectArray& output) {
  if (!facts.xrefFound) {
    AddUniqueString(context.xrefsNotFound, facts.xrefPath);
    ++context.xrefReferencesNotFound;
    return;
  }
  QString file = facts.xrefPath;
  if (context.options.convertXRefsToZqd) {
    // The native copy beside the found file, once it is there; until the
    // loader has written it the reference reads the foreign file itself
    // rather than name a drawing that does not exist.
    const QFileInfo found(facts.xrefFoundPath);
    const QString native = found.dir().filePath(found.completeBaseName() + QStringLiteral(".ZQD"));
    if (QFileInfo(native).isFile())
      file = native;
    AddUniqueString(context.xrefNativeSources, found.absoluteFilePath());
  }
  const dxf::ObjectFrame frame(entity.props.extrusion);
  const bool mirrored = dxf::IsDownward(entity.props.extrusion);
  const double rotation = ReducedDegToRad(entity.rotation);
  const CFSize scale(mirrored ? -entity.scale.x : entity.scale.x, entity.scale.y);
  auto xref = std::make_unique<CXRef>(file, 0, scale, mirrored ? -rotation : rotation,
                                      context.ToPoint(frame.ToWorld(entity.p0)));
  // A relative path leads from the drawing read, as it was found above.
  xref->AnchorTo(context.path);
  // The insertion point holds the referenced drawing's base point, which the
  // reader of a foreign reference puts at its origin: no move of its own.
  xref->SetPlacementMode(0);
  ApplyDWGCommonProperties(context, entity, xref.get());
  const std::vector<CFPoint> clipBox = GetDWGBlockClipBox(context, entity);
  for (const CFPoint& corner : clipBox)
    xref->AddClipPoint(corner);
  output.Add(std::move(xref));
}

}  // namespace

bool IsDWGBlockByBlock(const dxf::Database& database, const QString& name) {
  const dxf::BlockRecord* block = database.FindBlock(name);
  if (!block)
    return false;
  return std::all_of(block->entities.begin(), block->entities.end(), [](const dxf::Entity& entity) {
    return entity.kind == dxf::EntityKind::kAttributeDefinition || entity.props.color == dxf::kColorByBlock;
  });
}

void ConvertDWGBlockSection(DWGImportContext& context, ComponentDefList& definitions) {
  context.definitions = &definitions;
  QSet<QString> taken;
  context.pictureBlocks = DWGDimensionPictureBlocks(context.db);
  const QSet<QString>& pictures = context.pictureBlocks;
  for (const auto& definition : definitions)
    taken.insert(definition->GetName().toUpper());
  // Every name first, so that a reference to a block further on finds the
  // name its block will get. Names differing only in case stay apart: DOOR
  // and Door become DOOR and Door1.
  for (const dxf::BlockRecord& block : context.db.blocks) {
    if (IsSpaceBlock(block.name) || IsPictureName(block.name) || pictures.contains(block.name) ||
        context.definitionNames.contains(block.name) || NamedLikeItsPrefix(context.namePrefix, block.name))
      continue;
    const QString own =
        context.namePrefix.isEmpty() ? block.name : context.namePrefix + QLatin1Char('|') + block.name;
    QString name = own;
    for (int n = 1; taken.contains(name.toUpper()); ++n)
      name = QStringLiteral("%1%2").arg(own).arg(n);
    taken.insert(name.toUpper());
    context.definitionNames.insert(block.name, name);
  }
  QSet<QString> converted;
  ImportProgress progress(QStringLiteral("%1: Block Section - Currently Converting ").arg(context.path),
                          int(std::min<size_t>(context.db.blocks.size(), INT_MAX)));
  for (const dxf::BlockRecord& block : context.db.blocks) {
    progress.StepItem(block.name.toUpper());
    if (IsSpaceBlock(block.name) || IsPictureName(block.name) || pictures.contains(block.name) ||
        converted.contains(block.name) || !context.definitionNames.contains(block.name))
      continue;
    converted.insert(block.name);
    const QString name = context.definitionNames.value(block.name);
    auto definition = std::make_unique<CComponentDefinition>(name);
    if (block.IsExternalReference()) {
      // Unbound, or not read, the definition stays empty and is dropped with
      // its placements; unbound references are listed where they stand.
      if (context.options.bindXRefs && !BindDWGXRef(context, block, *definition, definitions))
        AddUniqueString(context.xrefsNotFound, block.xrefPath.isEmpty() ? block.name : block.xrefPath);
      context.definitionMembers.insert(name, definition->GetObjectCount());
      definitions.Add(std::move(definition));
      continue;
    }
    ConvertBlockMembers(context, block, *definition);
    definitions.Add(std::move(definition));
  }
  progress.Finish();
}

namespace {

void ConvertBlockMembers(DWGImportContext& context, const dxf::BlockRecord& block,
                         CComponentDefinition& definition) {
  const CFPoint base = context.ToPoint(block.base);
  CDrawObjectArray& members = definition.Members();
  for (const dxf::Entity& entity : block.entities)
    if (entity.kind != dxf::EntityKind::kAttributeDefinition)
      ConvertDWGEntity(context, entity, members);
  if (base.x != 0.0 || base.y != 0.0) {
    CFTransform shift;
    shift.TranslateXY(-base.x, -base.y);
    for (qsizetype i = 0; i < members.GetSize(); ++i)
      members[i]->Transform(shift);
  }
  context.definitionMembers.insert(definition.GetName(), members.GetSize());
  if (!members.IsEmpty()) {
    CAttributeArray& attributes = definition.GetAttributeDefinitions();
    for (const dxf::Entity& entity : block.entities) {
      if (entity.kind != dxf::EntityKind::kAttributeDefinition)
        continue;
      if (int(attributes.size()) >= kMaxBlockAttributes) {
        context.notConverted.Count(
            QStringLiteral("ATTDEF (a definition holds %1 attribute definitions at most)").arg(kMaxBlockAttributes));
        continue;
      }
      attributes.push_back(AttributeDefinitionOf(context, entity, base, attributes));
      KeepDWGAttributeStyle(context, entity, definition.GetXDataMgr());
      KeepAttributeTag(entity, attributes.back(), definition.GetXDataMgr());
    }
  }
}

}  // namespace

void ConvertDWGBlockReference(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const DWGImportContext::BlockFacts& facts = FactsOf(context, entity.block);
  if (!facts.xrefPath.isEmpty()) {
    ConvertDWGXRefReference(context, entity, facts, output);
    return;
  }
  const QString& name = facts.definitionName;
  if (!facts.record)
    context.undefinedBlocks.Count(QStringLiteral("INSERT of block %1").arg(entity.block));
  if (entity.scale.x == 0.0 || entity.scale.y == 0.0)
    context.zeroScaleInserts.Count(QStringLiteral("INSERT of block %1").arg(entity.block));
  const bool attributesAsText = context.definitionMembers.value(name, -1) == 0;
  const qint64 columns = std::max(1, entity.columns);
  const qint64 rows = std::max(1, entity.rows);
  const qint64 cells = columns * rows;
  if (cells > 1) {
    if (cells > context.arrayPlacementsLeft) {
      context.notConverted.Count(entity.type);
      return;
    }
    context.arrayPlacementsLeft -= cells;
  }
  // A reference facing down mirrors its block in x: the placement turns the
  // other way with its x scale negated.
  const dxf::ObjectFrame frame(entity.props.extrusion);
  const bool mirrored = dxf::IsDownward(entity.props.extrusion);
  const double rotation = ReducedDegToRad(entity.rotation);
  const CFSize scale(mirrored ? -entity.scale.x : entity.scale.x, entity.scale.y);
  const double angle = mirrored ? -rotation : rotation;
  const bool byBlock = facts.byBlock;
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  const std::vector<CFPoint> clipBox = GetDWGBlockClipBox(context, entity);
  for (qint64 row = 0; row < rows; ++row) {
    for (qint64 column = 0; column < columns; ++column) {
      // Array cells lie along the reference's own turned axes.
      const double dx = double(column) * entity.columnSpacing;
      const double dy = double(row) * entity.rowSpacing;
      const Point3D cell{entity.p0.x + dx * c - dy * s, entity.p0.y + dx * s + dy * c, entity.p0.z};
      auto placement = std::make_unique<CComponentPlace>(name, 0, scale, angle, context.ToPoint(frame.ToWorld(cell)));
      placement->SetAngle(angle);  // kept within 0 to 2 pi, as the program keeps it
      ApplyDWGCommonProperties(context, entity, placement.get());
      if (!byBlock)
        placement->SetColor(kColorByLayer);
      for (size_t corner = 0; corner < clipBox.size(); ++corner)
        placement->InsertClipBoxPoint(int(corner), clipBox[corner]);
      CDrawObjectArray texts;
      if (row == 0 && column == 0)
        AttachAttributes(context, entity, attributesAsText, *placement, texts);
      output.Add(std::move(placement));
      while (!texts.IsEmpty())
        output.Add(texts.Detach(0));
    }
  }
}

namespace {

// The members of nested definitions a walk of a placement of the definition
// visits, as the placement counts them; memo holds each definition's once.
double NestedMembers(const ComponentDefList& definitions, const CComponentDefinition& definition,
                     QHash<const CComponentDefinition*, double>& memo, int depth) {
  if (const auto known = memo.constFind(&definition); known != memo.constEnd())
    return known.value();
  double total = 0.0;
  if (depth < dxf::kMaxBlockNesting)
    for (const auto& member : definition.Members())
      if (member && member->GetTypeCode() == EntityType::kComponentPlacement)
        if (const CComponentDefinition* nested =
                definitions.Find(static_cast<const CComponentPlace*>(member.get())->GetName()))
          total += double(nested->GetObjectCount()) + NestedMembers(definitions, *nested, memo, depth + 1);
  memo.insert(&definition, total);
  return total;
}

}  // namespace

void NoteOverNestedPlacements(DWGImportContext& context, const ComponentDefList& definitions,
                              const CDrawObjectArray& objects, const std::vector<CDrawObjectArray>& layouts) {
  QHash<const CComponentDefinition*, double> memo;
  const auto note = [&](const CDrawObjectArray& list) {
    for (const auto& object : list) {
      if (object->GetTypeCode() != EntityType::kComponentPlacement)
        continue;
      const QString name = static_cast<const CComponentPlace*>(object.get())->GetName();
      const CComponentDefinition* definition = definitions.Find(name);
      if (!definition)
        continue;
      const double nested = NestedMembers(definitions, *definition, memo, 0);
      if (nested > double(CComponentPlace::kMaxNestedMembersWalked))
        context.overNestedInserts.Count(QStringLiteral("INSERT of block %1 (%2 nested objects)")
                                            .arg(name, QString::number(nested, 'g', 3)));
    }
  };
  note(objects);
  for (const CDrawObjectArray& layout : layouts)
    note(layout);
}

qsizetype RemovePlacementsOf(const QStringList& names, CDrawObjectArray& objects) {
  if (names.isEmpty())
    return 0;
  QSet<QString> dropped;
  for (const QString& name : names)
    dropped.insert(name.toUpper());
  qsizetype removed = 0;
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    const CDrawObject* object = objects[i];
    if (object->GetTypeCode() == EntityType::kComponentPlacement &&
        dropped.contains(static_cast<const CComponentPlace*>(object)->GetName().toUpper())) {
      objects.DeleteAt(i);
      ++removed;
    }
  }
  return removed;
}

qsizetype DropUnusableDefinitions(ComponentDefList& definitions, CDrawObjectArray& objects,
                                  std::vector<CDrawObjectArray>& layouts) {
  QStringList dropped;
  for (const auto& definition : definitions)
    if (definition->GetObjectCount() == 0 ||
        definition->GetName().compare(QLatin1String("AVE_RENDER"), Qt::CaseInsensitive) == 0)
      dropped.append(definition->GetName());
  for (const QString& name : dropped) {
    qsizetype index = 0;
    definitions.Take(name, index);
  }
  qsizetype removed = 0;
  for (const auto& definition : definitions)
    removed += RemovePlacementsOf(dropped, definition->Members());
  removed += RemovePlacementsOf(dropped, objects);
  for (CDrawObjectArray& layout : layouts)
    removed += RemovePlacementsOf(dropped, layout);
  return removed;
}
