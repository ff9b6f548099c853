// The assembly of a DWG file's objects into the drawing database, in the
// shape the DXF reader gives it: model space and the active paper space in
// the entity list, the other layouts' entities in their blocks until the
// layouts are filed.
#include "formats/dwg/DwgAssembly.h"

#include "formats/database/DxfDimVariables.h"
#include "formats/database/DxfPaperSpace.h"

#include <QSet>

#include <algorithm>
#include <unordered_set>

namespace dwg {

namespace {

using dxf::EntityKind;

QByteArray Hex(Handle handle) {
  return QByteArray::number(qulonglong(handle), 16).toUpper();
}

// Types that live inside another entity or mark a block's ends.
bool IsSubEntity(int type) {
  return type == 2 || (type >= 4 && type <= 6) || (type >= 10 && type <= 14);
}

// The items of the "ACAD" application's extended data, or null.
const std::vector<ExtendedItem>* AcadItems(const ObjectStore& store, const std::vector<ExtendedData>& extended) {
  for (const ExtendedData& data : extended) {
    const auto name = store.applications.find(data.application);
    if (name != store.applications.end() && name->second.compare(QLatin1String("ACAD"), Qt::CaseInsensitive) == 0)
      return &data.items;
  }
  return nullptr;
}

class Assembler {
public:
  Assembler(const HeaderValues& header, const std::vector<ClassRecord>& classes, ObjectStore& store,
            dxf::Database& db, dxf::ModelSpace modelSpace)
      : m_header(header), m_classes(classes), m_store(store), m_db(db), m_pack(modelSpace == dxf::ModelSpace::kPacked),
        m_walkBudget(4 * std::int64_t(store.entities.size()) + 1024) {
    m_used.reserve(store.entities.size());
    for (const ClassRecord& record : classes)
      m_classNames.insert(record.number, record.dxfName);
  }

  void Run();

private:
  template <typename Map>
  QString NameIn(const Map& map, Handle handle) const {
    const auto found = map.find(handle);
    return found == map.end() ? QString() : found->second.record.name;
  }
  QString BlockName(Handle handle) const;
  // The entities of a chain from first to last, or the owned list; falls
  // back to the entities whose owner matches when the chain breaks.
  std::vector<Handle> Chain(Handle first, Handle last, const std::vector<Handle>& owned, Handle owner, int mode,
                            bool subEntities) const;
  dxf::Entity Resolve(Handle handle, StoredEntity& object);
  // An R13 or R14 viewport's view: "MVIEW", then its values in braces.
  void ReadViewData(const std::vector<ExtendedItem>& items, dxf::ViewportData& viewport) const;
  // A dimension's own variables: "DSTYLE", then code and value pairs in braces.
  void ReadOverrides(const std::vector<ExtendedItem>& items, dxf::Entity& dimension) const;
  std::vector<dxf::Entity> ResolveAll(const std::vector<Handle>& handles);
  // Each entity of the handles, resolved, handed over as it is made.
  template <typename Take>
  void ResolveEach(const std::vector<Handle>& handles, Take take);
  template <typename Record, typename Map, typename Fill>
  void Table(Handle control, Map& map, std::vector<Record>& out, Fill fill);
  // A table's record handles in its order: its control's, then the others.
  template <typename Map>
  std::vector<Handle> TableOrder(Handle control, const Map& map) const;
  // Records of one name after the first become "NAME @ 1", "NAME @ 2", as
  // the writing program's DXF names them, so entities keep their own.
  template <typename Map>
  void RenameDuplicates(Handle control, Map& map);

  const HeaderValues& m_header;
  const std::vector<ClassRecord>& m_classes;
  ObjectStore& m_store;
  dxf::Database& m_db;
  bool m_pack = false;
  dxf::ObjectsSection m_objects;
  std::unordered_set<Handle> m_used;
  // The entities of each owner and of paper and model space, in the map's order.
  void IndexOwners() const;
  mutable std::unordered_map<Handle, std::vector<Handle>> m_byOwner;
  mutable std::vector<Handle> m_bySpace[2];
  mutable std::int64_t m_walkBudget = 0;
  QHash<int, QString> m_classNames;
};

void Assembler::ReadOverrides(const std::vector<ExtendedItem>& items, dxf::Entity& dimension) const {
  int depth = 0;
  bool dstyle = false;
  const dxf::DimVariable* variable = nullptr;
  bool value = false;
  for (const ExtendedItem& item : items) {
    if (item.code == 1002) {
      depth += item.text == QLatin1String("{") ? 1 : -1;
      if (depth <= 0)
        dstyle = false;
      value = false;
      continue;
    }
    if (depth == 0) {
      if (item.code == 1000)
        dstyle = item.text == QLatin1String("DSTYLE");
      continue;
    }
    if (!dstyle || depth != 1)
      continue;
    // Codes and values alternate; the value of a variable not kept is passed over.
    if (!value) {
      if (item.code == 1070) {
        value = true;
        variable = dxf::FindDimVariable(int(item.value));
      }
      continue;
    }
    value = false;
    if (!variable || variable->alias)
      continue;
    dxf::DimOverride override;
    override.code = variable->code;
    if ((item.code == 1040 || item.code == 1070 || item.code == 1071) && !variable->IsName()) {
      override.value = item.value;
    } else if (item.code == 1005 && variable->IsHandle()) {
      override.text = variable->kind == dxf::DimVariable::kStyleHandle ? NameIn(m_store.styles, item.handle)
                                                                        : BlockName(item.handle);
    } else if (item.code == 1000 && variable->IsName() && !variable->IsHandle()) {
      override.text = item.text;
    } else {
      continue;  // a value of the wrong kind for its variable sets nothing
    }
    dimension.dimOverrides.push_back(std::move(override));
  }
}

void Assembler::ReadViewData(const std::vector<ExtendedItem>& items, dxf::ViewportData& viewport) const {
  size_t at = 0;
  while (at + 1 < items.size() && !(items[at].code == 1000 && items[at].text == QLatin1String("MVIEW") &&
                                    items[at + 1].code == 1002 && items[at + 1].text == QLatin1String("{")))
    ++at;
  // The version, target, direction, twist in degrees, view height and view centre.
  constexpr int kCodes[] = {1070, 1010, 1010, 1040, 1040, 1040, 1040};
  if (at + 2 + std::size(kCodes) > items.size())
    return;
  const ExtendedItem* values = &items[at + 2];
  for (size_t i = 0; i < std::size(kCodes); ++i)
    if (values[i].code != kCodes[i])
      return;
  viewport.viewTarget = values[1].point;
  viewport.viewDirection = values[2].point;
  viewport.twist = values[3].value;
  viewport.viewHeight = values[4].value;
  viewport.viewCenter = {values[5].value, values[6].value, 0.0};
  // The frozen layers stand by handle in an inner pair of braces.
  int depth = 1;
  for (size_t i = at + 2; i < items.size() && depth > 0; ++i) {
    if (items[i].code == 1002)
      depth += items[i].text == QLatin1String("{") ? 1 : -1;
    else if (items[i].code == 1003 && depth == 2)
      if (const QString name = NameIn(m_store.layers, items[i].handle);
          !name.isEmpty() && !viewport.frozenLayers.contains(name, Qt::CaseInsensitive))
        viewport.frozenLayers.append(name);
  }
}

QString Assembler::BlockName(Handle handle) const {
  const auto found = m_store.blockHeaders.find(handle);
  if (found == m_store.blockHeaders.end())
    return QString();
  const BlockHeaderObject& block = found->second;
  // Anonymous blocks may keep only their kind's letter; the BLOCK entity has the whole name.
  if (block.name.size() <= 2 && block.name.startsWith(QLatin1Char('*'))) {
    const auto entity = m_store.blockNames.find(block.blockEntity);
    if (entity != m_store.blockNames.end() && !entity->second.isEmpty())
      return entity->second;
  }
  return block.name;
}

std::vector<Handle> Assembler::Chain(Handle first, Handle last, const std::vector<Handle>& owned, Handle owner,
                                     int mode, bool subEntities) const {
  std::vector<Handle> chain;
  const auto belongs = [&](Handle handle) {
    const auto found = m_store.entities.find(handle);
    return found != m_store.entities.end() && IsSubEntity(found->second.type) == subEntities;
  };
  if (!owned.empty()) {
    for (const Handle handle : owned)
      if (belongs(handle))
        chain.push_back(handle);
    return chain;
  }
  if (first == 0)
    return chain;
  std::unordered_set<Handle> seen;
  bool complete = false;
  // The walks together take at most a few steps per entity: hostile links
  // that send many chains down one long run end in the owner index.
  for (Handle at = first; at != 0 && m_walkBudget > 0 && seen.insert(at).second; --m_walkBudget) {
    const auto found = m_store.entities.find(at);
    if (found == m_store.entities.end() || (subEntities && !IsSubEntity(found->second.type)))
      break;
    if (IsSubEntity(found->second.type) == subEntities)
      chain.push_back(at);
    if (at == last) {
      complete = true;
      break;
    }
    if (!found->second.hasNext)
      break;
    at = found->second.next;
  }
  if (complete)
    return chain;
  // The links do not reach the last entity: take what names this owner, in the map's order.
  chain.clear();
  if (m_byOwner.empty() && m_bySpace[0].empty() && m_bySpace[1].empty())
    IndexOwners();
  const std::vector<Handle>* members = nullptr;
  if (mode == 0) {
    const auto found = m_byOwner.find(owner);
    members = found == m_byOwner.end() ? nullptr : &found->second;
  } else {
    members = &m_bySpace[mode == 1 ? 0 : 1];
  }
  if (members)
    for (const Handle handle : *members)
      if (IsSubEntity(m_store.entities.at(handle).type) == subEntities)
        chain.push_back(handle);
  return chain;
}

void Assembler::IndexOwners() const {
  // Built once, so that many broken chains cost no more than one walk of the map.
  for (const Handle handle : m_store.order) {
    const auto found = m_store.entities.find(handle);
    if (found == m_store.entities.end())
      continue;
    const StoredEntity& e = found->second;
    if (e.mode == 0)
      m_byOwner[e.owner].push_back(handle);
    else if (e.mode == 1 || e.mode == 2)
      m_bySpace[e.mode - 1].push_back(handle);
  }
}

template <typename Take>
void Assembler::ResolveEach(const std::vector<Handle>& handles, Take take) {
  for (const Handle handle : handles) {
    // An entity is filed once, whatever chains name it.
    if (!m_used.insert(handle).second)
      continue;
    auto found = m_store.entities.find(handle);
    if (found != m_store.entities.end())
      take(Resolve(handle, found->second));
  }
}

std::vector<dxf::Entity> Assembler::ResolveAll(const std::vector<Handle>& handles) {
  std::vector<dxf::Entity> entities;
  entities.reserve(handles.size());
  ResolveEach(handles, [&](dxf::Entity&& entity) { entities.push_back(std::move(entity)); });
  return entities;
}

dxf::Entity Assembler::Resolve(Handle handle, StoredEntity& object) {
  dxf::Entity e = m_store.Take(object);
  const EntityLinks& links = object.Others();
  const QString layer = NameIn(m_store.layers, object.layer);
  if (!layer.isEmpty())
    e.props.layer = layer;
  switch (object.linetypeFlags) {
  case 1: e.props.linetype = QStringLiteral("BYBLOCK"); break;
  case 2: e.props.linetype = QStringLiteral("CONTINUOUS"); break;
  case 3: {
    const QString name = NameIn(m_store.linetypes, object.linetype);
    if (!name.isEmpty())
      e.props.linetype = name;
    break;
  }
  default: break;
  }
  switch (e.kind) {
  case EntityKind::kText:
  case EntityKind::kMText:
  case EntityKind::kAttribute:
  case EntityKind::kAttributeDefinition: {
    const QString style = NameIn(m_store.styles, links.style);
    if (!style.isEmpty())
      e.style = style;
    // Spacing another application's data gave is none of this program's.
    const auto application = m_store.applications.find(links.spacingApplication);
    if (application == m_store.applications.end() ||
        application->second.compare(QLatin1String(dxf::kOwnApplication), Qt::CaseInsensitive) != 0)
      e.spacing = dxf::TextSpacing();
    break;
  }
  case EntityKind::kInsert: {
    e.block = BlockName(links.block);
    for (dxf::Entity& attribute : ResolveAll(Chain(links.first, links.last, links.owned, handle, 0, true)))
      if (attribute.kind == EntityKind::kAttribute)
        e.attributes.push_back(std::move(attribute));
    if (links.xdic != 0) {
      e.clip = std::make_shared<dxf::BlockClip>();
      e.clip->dictionary = Hex(links.xdic);
    }
    break;
  }
  case EntityKind::kPolyline: {
    constexpr int kFrameControlPoint = 16;
    constexpr int kFaceRecord = 128;
    for (const Handle vertex : Chain(links.first, links.last, links.owned, handle, 0, true)) {
      if (!m_used.insert(vertex).second)
        continue;
      const dxf::Entity v = m_store.Take(m_store.entities.at(vertex));
      if ((v.flags & (kFaceRecord | 64)) == kFaceRecord) {
        e.knots.insert(e.knots.end(), v.knots.begin(), v.knots.end());
        continue;
      }
      if (v.vertices.empty() || (v.flags & kFrameControlPoint) != 0)
        continue;
      e.vertices.push_back(v.vertices.front());
    }
    break;
  }
  case EntityKind::kDimension:
    e.style = NameIn(m_store.dimStyles, links.style);
    e.block = BlockName(links.block);
    if (const std::vector<ExtendedItem>* items = AcadItems(m_store, links.extended))
      ReadOverrides(*items, e);
    break;
  case EntityKind::kLeader: e.style = NameIn(m_store.dimStyles, links.style); break;
  case EntityKind::kViewport: {
    auto viewport = std::make_shared<dxf::ViewportData>(e.viewport ? *e.viewport : dxf::ViewportData());
    for (const Handle frozen : links.frozenLayers) {
      const QString name = NameIn(m_store.layers, frozen);
      if (!name.isEmpty() && !viewport->frozenLayers.contains(name, Qt::CaseInsensitive))
        viewport->frozenLayers.append(name);
    }
    if (links.clipOutline != 0)
      viewport->clipEntity = Hex(links.clipOutline);
    if (const std::vector<ExtendedItem>* items = AcadItems(m_store, links.extended))
      ReadViewData(*items, *viewport);
    e.viewport = std::move(viewport);
    break;
  }
  case EntityKind::kImage: {
    const auto file = m_store.imageFiles.find(links.imageDef);
    if (file != m_store.imageFiles.end())
      e.text = file->second;
    break;
  }
  case EntityKind::kProxy: e.tag = m_classNames.value(e.flags); break;
  case EntityKind::kOther:
    if (links.block != 0)
      e.block = BlockName(links.block);
    if (e.type == QLatin1String("TOLERANCE") && links.style != 0)
      e.style = NameIn(m_store.dimStyles, links.style);
    // R13 and R14 have no tables: their DXF places the table's block instead.
    if (e.type == QLatin1String("ACAD_TABLE") && m_header.header.version <= QLatin1String("AC1014")) {
      e.kind = EntityKind::kInsert;
      e.type = QStringLiteral("INSERT");
      e.p1 = Point3D{};
    }
    break;
  case EntityKind::kLwPolyline:
    // The entities of a later layout are owned by its block rather than marked as paper space.
    if ((e.props.paperSpace || (object.mode == 0 && BlockName(object.owner).startsWith(QLatin1String("*Paper_Space"),
                                                                                      Qt::CaseInsensitive))) &&
        e.closed)
      m_objects.paperOutlines.insert(Hex(handle), e.vertices);
    break;
  default: break;
  }
  return e;
}

template <typename Map>
std::vector<Handle> Assembler::TableOrder(Handle control, const Map& map) const {
  std::vector<Handle> handles;
  const auto found = m_store.controls.find(control);
  if (found != m_store.controls.end()) {
    handles = found->second.extra;
    handles.insert(handles.end(), found->second.entries.begin(), found->second.entries.end());
  }
  // Then the records its control does not list (all of them without a
  // control), in the map's order: entities may still name them, and the
  // writing program's DXF lists them too.
  std::unordered_set<Handle> listed(handles.begin(), handles.end());
  for (const Handle handle : m_store.order)
    if (map.count(handle) != 0 && listed.insert(handle).second)
      handles.push_back(handle);
  return handles;
}

template <typename Map>
void Assembler::RenameDuplicates(Handle control, Map& map) {
  QSet<QString> names;
  std::unordered_set<Handle> seen;
  for (const Handle handle : TableOrder(control, map)) {
    auto record = map.find(handle);
    if (record == map.end() || !seen.insert(handle).second || record->second.record.name.isEmpty())
      continue;
    QString& name = record->second.record.name;
    if (names.contains(name.toUpper())) {
      const QString base = name;
      for (int n = 1; names.contains(name.toUpper()); ++n)
        name = QStringLiteral("%1 @ %2").arg(base).arg(n);
    }
    names.insert(name.toUpper());
  }
}

template <typename Record, typename Map, typename Fill>
void Assembler::Table(Handle control, Map& map, std::vector<Record>& out, Fill fill) {
  const std::vector<Handle> handles = TableOrder(control, map);
  std::unordered_set<Handle> seen;
  for (const Handle handle : handles) {
    auto record = map.find(handle);
    if (record != map.end() && seen.insert(handle).second && !record->second.record.name.isEmpty())
      out.push_back(fill(record->second));
  }
}

void Assembler::Run() {
  RenameDuplicates(m_header.layerControl, m_store.layers);
  m_db.header = m_header.header;
  const QString current = NameIn(m_store.layers, m_header.currentLayer);
  if (!current.isEmpty())
    m_db.header.currentLayer = current;
  dxf::DimStyleRecord& variables = m_db.header.dimVariables;
  if (m_header.dimTextStyle != 0)
    variables.textStyle = NameIn(m_store.styles, m_header.dimTextStyle);
  if (m_header.dimArrows[0] != 0) {
    variables.arrowBlock = BlockName(m_header.dimArrows[0]);
    variables.arrowBlock1 = BlockName(m_header.dimArrows[1]);
    variables.arrowBlock2 = BlockName(m_header.dimArrows[2]);
  }
  if (m_header.dimLeaderArrow != 0)
    variables.leaderArrowBlock = BlockName(m_header.dimLeaderArrow);

  Table(m_header.layerControl, m_store.layers, m_db.layers, [this](const LayerObject& layer) {
    dxf::LayerRecord record = layer.record;
    const QString linetype = NameIn(m_store.linetypes, layer.linetype);
    if (!linetype.isEmpty())
      record.linetype = linetype;
    return record;
  });
  Table(m_header.linetypeControl, m_store.linetypes, m_db.linetypes,
        [](const LinetypeObject& linetype) { return linetype.record; });
  Table(m_header.styleControl, m_store.styles, m_db.textStyles, [this](const StyleObject& style) {
    dxf::TextStyleRecord record = style.record;
    // A TrueType style names its typeface in its "ACAD" data.
    if (const std::vector<ExtendedItem>* items = AcadItems(m_store, style.extended))
      for (const ExtendedItem& item : *items)
        if (item.code == 1000 && record.typeface.isEmpty())
          record.typeface = item.text;
    return record;
  });
  Table(m_header.dimStyleControl, m_store.dimStyles, m_db.dimStyles, [this](const DimStyleObject& style) {
    dxf::DimStyleRecord record = style.record;
    if (style.textStyle != 0)
      record.textStyle = NameIn(m_store.styles, style.textStyle);
    QString* arrows[3] = {&record.arrowBlock, &record.arrowBlock1, &record.arrowBlock2};
    for (int i = 0; i < 3; ++i)
      if (style.arrows[i] != 0)
        *arrows[i] = BlockName(style.arrows[i]);
    if (style.leaderArrow != 0)
      record.leaderArrowBlock = BlockName(style.leaderArrow);
    return record;
  });
  m_db.classCount = int(m_classes.size());

  // The blocks: model space, paper space, then the table's order.
  Handle modelSpace = 0;
  Handle paperSpace = 0;
  std::vector<Handle> blocks;
  if (const auto control = m_store.controls.find(m_header.blockControl); control != m_store.controls.end()) {
    if (control->second.extra.size() == 2) {
      modelSpace = control->second.extra[0];
      paperSpace = control->second.extra[1];
      blocks = control->second.extra;
    }
    blocks.insert(blocks.end(), control->second.entries.begin(), control->second.entries.end());
  }
  for (const Handle handle : m_store.order)
    if (m_store.blockHeaders.count(handle) != 0) {
      const QString& name = m_store.blockHeaders.at(handle).name;
      if (modelSpace == 0 && name.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0)
        modelSpace = handle;
      else if (paperSpace == 0 && name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
        paperSpace = handle;
      if (std::find(blocks.begin(), blocks.end(), handle) == blocks.end())
        blocks.push_back(handle);
    }
  // The layouts' own paper spaces are stored as "*Paper_Space" too; DXF numbers them from 0.
  QSet<QString> taken;
  for (const Handle handle : blocks)
    taken.insert(BlockName(handle).toUpper());
  int nextPaper = 0;
  const bool withLayouts = m_header.header.version > QLatin1String("AC1014");
  QHash<QByteArray, QString> blockRecordHandles;
  std::unordered_set<Handle> seen;
  for (const Handle handle : blocks) {
    const auto found = m_store.blockHeaders.find(handle);
    if (found == m_store.blockHeaders.end() || !seen.insert(handle).second)
      continue;
    const BlockHeaderObject& header = found->second;
    QString name = BlockName(handle);
    if (handle != paperSpace && name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0) {
      // R13 and R14 have one paper space: a layout's block a later program left is not drawn.
      if (!withLayouts)
        continue;
      while (taken.contains(QStringLiteral("*PAPER_SPACE%1").arg(nextPaper)))
        ++nextPaper;
      name = QStringLiteral("*Paper_Space%1").arg(nextPaper++);
    }
    dxf::BlockRecord& record = m_db.blocks.emplace_back();
    record.name = name;
    record.base = header.base;
    // DXF keeps the kind bits of a block, not whether it is referenced.
    record.flags = header.flags & 31;
    record.xrefPath = header.xrefPath;
    blockRecordHandles.insert(Hex(handle), record.name);
    const int mode = handle == modelSpace ? 2 : handle == paperSpace ? 1 : 0;
    const std::vector<Handle> chain = Chain(header.first, header.last, header.owned, handle, mode, false);
    if (mode == 0) {
      record.entities = ResolveAll(chain);
      continue;
    }
    // Straight into the list (or packed): a million lines are not held twice.
    m_db.entities.reserve(m_db.entities.size() + (m_pack && mode == 2 ? 0 : chain.size()));
    ResolveEach(chain, [&](dxf::Entity&& entity) {
      entity.props.paperSpace = mode == 1;
      if (m_pack && mode == 2) {
        if (dxf::PackedEntities::CanPack(entity)) {
          m_db.packed.Append(entity);
          return;
        }
        m_db.packed.AppendWholeMark();
      }
      m_db.entities.push_back(std::move(entity));
    });
  }
  for (const Handle handle : m_store.order) {
    const auto layout = m_store.layouts.find(handle);
    if (layout == m_store.layouts.end() || !withLayouts)
      continue;
    dxf::ObjectsSection::Layout& record = m_objects.layouts.emplace_back();
    record.name = layout->second.name;
    record.order = layout->second.order;
    record.blockRecord = Hex(layout->second.blockRecord);
  }
  for (const auto& [handle, dictionary] : m_store.dictionaries) {
    QHash<QString, QByteArray> entries;
    for (auto entry = dictionary.entries.cbegin(); entry != dictionary.entries.cend(); ++entry)
      entries.insert(entry.key(), Hex(entry.value()));
    m_objects.dictionaries.insert(Hex(handle), std::move(entries));
  }
  for (const auto& [handle, filter] : m_store.filters)
    m_objects.filters.insert(Hex(handle), filter);
  dxf::AssemblePaperSpace(m_db, m_objects, blockRecordHandles);
  // Each layout's first viewport is its paper-space view itself.
  for (dxf::LayoutRecord& layout : m_db.layouts) {
    int next = 1;
    for (dxf::Entity& entity : layout.entities)
      if (entity.kind == EntityKind::kViewport && entity.viewport) {
        auto numbered = std::make_shared<dxf::ViewportData>(*entity.viewport);
        numbered->id = next++;
        entity.viewport = std::move(numbered);
      }
  }
}

}  // namespace

void AssembleDatabase(const HeaderValues& header, const std::vector<ClassRecord>& classes, ObjectStore& store,
                      dxf::Database& database, dxf::ModelSpace modelSpace) {
  Assembler(header, classes, store, database, modelSpace).Run();
}

}  // namespace dwg
