// Plans the handles of a DWG drawing and writes its header variables, classes,
// tables, block records, layouts and dictionaries; the entities are written
// in DwgEntityWriter.cpp.
#include "formats/dwg/DwgObjectWriter.h"

#include "formats/database/DxfWriter.h"
#include "geometry/AnglesOrientation.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dwg {

namespace {

// Type numbers written at the head of each record by BeginRecord. They are fixed by the DWG format
// and need no entry in WriteClasses, unlike image definitions, reactors and images, which go by
// class numbers from 501 terms of their own constants.
enum WrittenType {
  kTypeBlock = 4,
  kTypeEndBlock = 5,
  kTypeDictionary = 42,
  kTypeBlockControl = 48,
  kTypeBlockHeader = 49,
  kTypeLayerControl = 50,
  kTypeLayer = 51,
  kTypeStyleControl = 52,
  kTypeStyle = 53,
  kTypeLinetypeControl = 56,
  kTypeLinetype = 57,
  kTypeViewControl = 60,
  kTypeUcsControl = 62,
  kTypeVportControl = 64,
  kTypeAppidControl = 66,
  kTypeAppid = 67,
  kTypeDimStyleControl = 68,
  kTypeDimStyle = 69,
  kTypeVpEntityControl = 70,
  kTypeLayout = 82,
};

// Opens the header section. The same bytes, each inverted, close it: the first, 0xCF, comes back
// as 0x30 at the end.
constexpr std::uint8_t kHeaderStart[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                           0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
// Opens the classes section, and closes it inverted in the same way: 0x8D becomes 0x72.
constexpr std::uint8_t kClassesStart[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                            0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};

// A section between its sentinel and the sentinel's complement.
QByteArray Sentinelled(const std::uint8_t (&start)[16], const QByteArray& body) {
  // The length is given outright because the array is raw bytes with no terminating zero.
  QByteArray out(reinterpret_cast<const char*>(start), 16);
  out.append(body);
  // Inverting promotes the byte to int, so the cast back to char is what keeps just its low eight
  // bits.
  for (const std::uint8_t byte : start)
    out.append(char(~byte));
  return out;
}

// The comparison ignores case, as block names do in the handle tables, whose keys are upper-cased.
// The second argument has to be Latin-1 text.
bool IsNamed(const QString& name, const char* what) {
  return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Turns a lineweight into its place in the format's list, so 25 gives 7. By layer is 29 and by
// block is 30; a weight that is not in the list, such as 22, is not rounded to a neighbour but
// gives 31. The result therefore fits in five bits, which the layer flags in WriteTables depend
// on.
int LineweightIndex(int lineweight) {
  static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                     53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (lineweight == dxf::kLineweightByLayer)
    return 29;
  if (lineweight == dxf::kLineweightByBlock)
    return 30;
  for (int i = 0; i < int(std::size(kWeights)); ++i)
    if (kWeights[i] == lineweight)
      return i;
  return 31;
}

double Radians(double degrees) {
  return ReducedDegToRad(degrees);
}

// Writes the table that leads from a handle to the place of its object. Each pair holds the steps
// from the pair before: handles 5 and 7 at offsets 10 and 40 with a base of 100 become (5, 110)
// and (2, 30). The places are taken by value, so sorting them leaves the caller's list alone.
QByteArray BuildObjectMap(std::vector<ObjectPlace> places, qint64 base) {
  // By handle, in the order written among equal ones (whose offsets rise), sorted
  // where they are: a stable sort would hold half as many places again.
  std::sort(places.begin(), places.end(), [](const ObjectPlace& a, const ObjectPlace& b) {
    // Handles have to rise, since their steps are written unsigned. Offsets need not, because
    // objects are not written in the order of their handles; that is why their steps are signed.
    return a.handle != b.handle ? a.handle < b.handle : a.offset < b.offset;
  });
  QByteArray map;
  // Completes a page: the size goes into the two bytes kept free at its start, high byte first,
  // and counts those two bytes but not the checksum. The size must be in place before the checksum
  // is taken, as the checksum covers it.
  const auto close = [&map](qsizetype start) {
    const qsizetype size = map.size() - start;
    map[start] = char((size >> 8) & 0xFF);
    map[start + 1] = char(size & 0xFF);
    const std::uint16_t crc = Crc8(QByteArrayView(map.constData() + start, size), 0xC0C1);
    map.append(char(crc >> 8));
    map.append(char(crc & 0xFF));
  };
  qsizetype start = map.size();
  map.append(QByteArray(2, '\0'));
  std::uint64_t lastHandle = 0;
  qint64 lastOffset = 0;
  for (const ObjectPlace& place : places) {
    // The pair is encoded on its own first, because its length is not known until then and decides
    // whether it still fits on the page.
    BitWriter pair;
    pair.MC(place.handle - lastHandle);
    pair.MCSigned(place.offset + base - lastOffset);
    // The limit counts the two size bytes and the pairs, not the checksum. A pair that would pass
    // it starts a new page.
    if (map.size() - start + pair.Bytes().size() > 2032) {
      close(start);
      start = map.size();
      map.append(QByteArray(2, '\0'));
      // A page can be read without the one before it, so the steps start again from zero and the
      // pair already encoded as a step is replaced by one with the full handle and offset.
      lastHandle = 0;
      lastOffset = 0;
      pair = BitWriter();
      pair.MC(place.handle);
      pair.MCSigned(place.offset + base);
    }
    map.append(pair.Bytes());
    lastHandle = place.handle;
    lastOffset = place.offset + base;
  }
  close(start);
  // A page with no pairs, whose size is just its own two bytes, marks the end of the map. It is
  // written even when there are no places at all.
  start = map.size();
  map.append(QByteArray(2, '\0'));
  close(start);
  return map;
}

// Builds a block of fixed layout from little more than the version and the next free handle. The
// values have no names or tags in the output, so their order and widths are the format and none
// can be left out or moved.
QByteArray BuildAuxHeader(dxf::Version version, int maintenanceVersion, std::uint64_t handleSeed) {
  BitWriter w;
  const bool r2018 = version >= dxf::Version::kR2018;
  const std::int16_t versionCode = r2018 ? 33 : 23;  // AC1032, AC1015
  const auto maintenance = std::int16_t(maintenanceVersion);
  w.RC(0xFF);
  w.RC(0x77);
  w.RC(0x01);
  w.RS(versionCode);
  w.RS(maintenance);
  w.RL(1);   // saves
  w.RL(-1);
  w.RS(1);
  w.RS(0);
  w.RL(0);
  for (int i = 0; i < 2; ++i) {
    w.RS(versionCode);
    w.RS(maintenance);
  }
  for (const int value : {5, 0x893, 5, 0x893, 0, 1})
    w.RS(std::int16_t(value));
  for (int i = 0; i < 5; ++i)
    w.RL(0);
  // The same fixed day goes into TDCREATE and TDUPDATE in WriteHeader, so the result does not
  // depend on the clock.
  for (int i = 0; i < 2; ++i) {  // the creation and update dates
    w.RL(2451545);
    w.RL(0);
  }
  // The field has 32 bits while handles have 64. A seed up to 0x7FFFFFFF is written as it is; from
  // 0x80000000 on, -1 is written in its place.
  w.RL(handleSeed <= 0x7FFFFFFF ? std::int32_t(handleSeed) : -1);
  w.RL(0);
  w.RS(0);
  w.RS(1);
  for (int i = 0; i < 3; ++i)
    w.RL(0);
  w.RL(1);
  for (int i = 0; i < 4; ++i)
    w.RL(0);
  if (r2018)
    for (int i = 0; i < 3; ++i)
      w.RS(0);
  return w.Take();
}

ObjectWriter::ObjectWriter(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped)
    : m_db(database), m_version(version), m_skipped(skipped) {
  // This record stands in when the drawing has no layer "0", and its name is the layer of entities
  // that give none.
  m_layerZero.name = QStringLiteral("0");
}

// Needs Plan to have run: the first layer is read on each lookup as the fallback, so the list must
// not be empty. An unknown name gives that first layer, which Plan makes "0". A stored handle of 0
// means that nothing has been looked up yet.
ObjectWriter::Handle ObjectWriter::LayerOf(const QString& name) const {
  // Entities come in runs on one layer: the last answer saves the lookup.
  if (name == m_lastLayerName && m_lastLayer != 0)
    return m_lastLayer;
  m_lastLayerName = name;
  m_lastLayer = m_layerHandles.value(name.toUpper(), m_layers.front().first);
  return m_lastLayer;
}

// An empty or unknown name gives the standard style, so the result can be written as a reference
// without a test.
ObjectWriter::Handle ObjectWriter::StyleOf(const QString& name) const {
  return m_styleHandles.value(name.toUpper(), m_standardStyle);
}

// Falls back to the standard dimension style, just as StyleOf does for text styles.
ObjectWriter::Handle ObjectWriter::DimStyleOf(const QString& name) const {
  return m_dimStyleHandles.value(name.toUpper(), m_standardDimStyle);
}

// Unlike the lookups above, this has no fallback: an empty or unknown name gives 0, which is
// written as a null reference. Arrow blocks of dimension styles rely on that to say that no block
// is named.
ObjectWriter::Handle ObjectWriter::BlockOf(const QString& name) const {
  return name.isEmpty() ? 0 : m_blockHandles.value(name.toUpper(), 0);
}

// Gives out the handles before anything is written, so that records can refer to one another in
// either direction. Handles are handed out in rising order, so moving a step here renumbers all
// that follows it. The steps also build on one another: layers before PlanNamedRecords, blocks
// before layouts are tied to them, and the block contents before entities are counted.
void ObjectWriter::Plan() {
  // The fixed objects take the first twenty handles, in this order and in each version, even where
  // one of them is not written, as with the viewport entity control from R2004 on.
  for (Handle* fixed : {&m_blockControl, &m_layerControl, &m_styleControl, &m_linetypeControl, &m_viewControl,
                        &m_ucsControl, &m_vportControl, &m_appidControl, &m_dimstyleControl, &m_vpEntityControl,
                        &m_namedObjects, &m_groups, &m_mlineStyles, &m_layoutDictionary, &m_byBlock, &m_byLayer,
                        &m_continuous, &m_acad, &m_standardStyle, &m_standardDimStyle})
    *fixed = New();
  if (!m_db.FindLayer(QStringLiteral("0")))
    m_layers.emplace_back(New(), &m_layerZero);
  for (const dxf::LayerRecord& layer : m_db.layers)
    if (!m_layerHandles.contains(layer.name.toUpper()))
      m_layers.emplace_back(New(), &layer);
  // PlanNamedRecords tests names against this table, so the drawing's own layers have to be in it
  // by then.
  for (const auto& [handle, layer] : m_layers)
    m_layerHandles.insert(layer->name.toUpper(), handle);
  PlanNamedRecords();
  // PlanNamedRecords entered these names with a handle of 0 to mark them as met; here they get
  // their real handles.
  for (const dxf::LayerRecord& layer : m_extraLayers) {
    m_layers.emplace_back(New(), &layer);
    m_layerHandles.insert(layer.name.toUpper(), m_layers.back().first);
  }
  // The first layer is "0" whichever place the database gives it.
  std::stable_partition(m_layers.begin(), m_layers.end(), [](const auto& l) { return l.second->name == QLatin1String("0"); });
  // The three built-in linetypes are entered first, so that a record of the drawing named
  // "Continuous", in whatever case, is passed over below and not written a second time.
  m_linetypeHandles.insert(QStringLiteral("BYBLOCK"), m_byBlock);
  m_linetypeHandles.insert(QStringLiteral("BYLAYER"), m_byLayer);
  m_linetypeHandles.insert(QStringLiteral("CONTINUOUS"), m_continuous);
  // The drawing's records come before those made up by PlanNamedRecords. The cast gives both list
  // entries the same const pointer type, which the braces need.
  for (const std::vector<dxf::LinetypeRecord>* list :
       {&m_db.linetypes, static_cast<const std::vector<dxf::LinetypeRecord>*>(&m_extraLinetypes)})
    for (const dxf::LinetypeRecord& linetype : *list)
      if (!m_linetypeHandles.contains(linetype.name.toUpper())) {
        // The pointer reaches into the vector the record lives in, so neither list may grow after
        // this. Entering the name at once makes the first of two records with the same name win.
        m_linetypes.emplace_back(New(), &linetype);
        m_linetypeHandles.insert(linetype.name.toUpper(), m_linetypes.back().first);
      }
  // The drawing's own "Standard" is kept out of m_styles by this entry; WriteTables looks it up
  // separately and writes it under this handle.
  m_styleHandles.insert(QStringLiteral("STANDARD"), m_standardStyle);
  for (const dxf::TextStyleRecord& style : m_db.textStyles)
    if (!m_styleHandles.contains(style.name.toUpper())) {
      m_styles.emplace_back(New(), &style);
      m_styleHandles.insert(style.name.toUpper(), m_styles.back().first);
    }
  // The same holds for the standard dimension style.
  m_dimStyleHandles.insert(QStringLiteral("STANDARD"), m_standardDimStyle);
  for (const dxf::DimStyleRecord& style : m_db.dimStyles)
    if (!m_dimStyleHandles.contains(style.name.toUpper())) {
      m_dimStyles.emplace_back(New(), &style);
      m_dimStyleHandles.insert(style.name.toUpper(), m_dimStyles.back().first);
    }

  // Model space, the first layout's paper space, the other layouts' and the blocks.
  const auto block = [this](const QString& name, int mode, bool paper) -> BlockPlan& {
    // Each block takes three handles in a row: its record, its BLOCK and its ENDBLK. The mode is
    // not used here but handed on to the entities through their links in WriteBlock.
    BlockPlan& plan = m_blocks.emplace_back();
    plan.name = name;
    plan.mode = mode;
    plan.paper = paper;
    plan.record = New();
    plan.begin = New();
    plan.end = New();
    m_blockHandles.insert(name.toUpper(), plan.record);
    return plan;
  };
  // Model space has to be block 0 and the first paper space block 1: the lines below fill them by
  // index, and WriteTables lists the other blocks from index 2.
  m_modelRecord = block(QStringLiteral("*Model_Space"), 2, false).record;
  m_paperRecord = block(QStringLiteral("*Paper_Space"), 1, true).record;
  // With this set, VisitPlanned walks the database and not the plan's own list, so the entities of
  // model space are never gathered as pointers.
  m_blocks[0].modelSpace = true;
  // The first paper space draws on two sources: entities of the main list marked as paper space,
  // then those of the first layout.
  for (const dxf::Entity& entity : m_db.entities)
    if (entity.props.paperSpace)
      m_blocks[1].entities.push_back(&entity);
  if (!m_db.layouts.empty())
    for (const dxf::Entity& entity : m_db.layouts.front().entities)
      m_blocks[1].entities.push_back(&entity);
  LayoutPlan& modelLayout = m_layouts.emplace_back();
  modelLayout.name = QStringLiteral("Model");
  modelLayout.record = m_modelRecord;
  LayoutPlan& firstLayout = m_layouts.emplace_back();
  // A drawing without layouts still gets one paper layout, since its block record exists in any
  // case.
  firstLayout.name = m_db.layouts.empty() ? QStringLiteral("Layout1") : m_db.layouts.front().name;
  firstLayout.order = 1;
  firstLayout.record = m_paperRecord;
  for (size_t i = 1; i < m_db.layouts.size(); ++i) {
    // The second layout of the drawing (i = 1) gets "*Paper_Space0" and tab order 2, as order 0 is
    // the model and order 1 the first layout.
    BlockPlan& plan = block(QStringLiteral("*Paper_Space%1").arg(i - 1), 0, true);
    for (const dxf::Entity& entity : m_db.layouts[i].entities)
      plan.entities.push_back(&entity);
    LayoutPlan& layout = m_layouts.emplace_back();
    layout.name = m_db.layouts[i].name;
    layout.order = int(i) + 1;
    layout.record = plan.record;
  }
  // Block and layout refer to each other, so this waits until the records of all layouts exist.
  // The drawing's own blocks are added after it and belong to no layout.
  for (LayoutPlan& layout : m_layouts) {
    layout.object = New();
    for (BlockPlan& plan : m_blocks)
      if (plan.record == layout.record)
        plan.layout = layout.object;
  }
  for (const dxf::BlockRecord& record : m_db.blocks) {
    // A name already planned is passed over, so the first of two blocks with the same name wins
    // and a block cannot take the place of model or paper space.
    if (m_blockHandles.contains(record.name.toUpper()) || IsNamed(record.name, "*Model_Space") ||
        IsNamed(record.name, "*Paper_Space"))
      continue;
    BlockPlan& plan = block(record.name, 0, false);
    plan.base = record.base;
    plan.flags = record.flags;
    plan.xrefPath = record.xrefPath;
    for (const dxf::Entity& entity : record.entities)
      plan.entities.push_back(&entity);
  }
  // A layout's first viewport is its paper view: readers take the first one as that.
  for (BlockPlan& plan : m_blocks) {
    if (!plan.paper)
      continue;
    bool hasViewport = false;
    bool hasPaperView = false;
    for (const dxf::Entity* entity : plan.entities)
      if (entity->kind == dxf::EntityKind::kViewport && entity->viewport) {
        hasViewport = true;
        hasPaperView = hasPaperView || entity->viewport->id == 1;
      }
    // A layout with no viewport at all is left without one; the view is added just where another
    // viewport would otherwise come first and be taken for it.
    if (!hasViewport || hasPaperView)
      continue;
    auto view = std::make_shared<dxf::ViewportData>();
    view->id = 1;
    // The view shows a sheet of 12 by 9, the limits WriteLayout gives, from its centre at (6,
    // 4.5). The view height equals the viewport's height, so paper shows at full size.
    view->center = {6.0, 4.5, 0.0};
    view->width = 12.0;
    view->height = 9.0;
    view->viewCenter = view->center;
    view->viewHeight = 9.0;
    // The plan keeps a pointer to this entity, so m_paperViews must leave its earlier elements
    // where they are as it grows.
    dxf::Entity& entity = m_paperViews.emplace_back();
    entity.kind = dxf::EntityKind::kViewport;
    entity.type = QStringLiteral("VIEWPORT");
    entity.props.paperSpace = true;
    entity.viewport = std::move(view);
    plan.entities.insert(plan.entities.begin(), &entity);
  }
  // The entities' own handles, so that each can name the next before it is written.
  for (BlockPlan& plan : m_blocks) {
    // Model space is only counted, since it has no list to filter. This pass hands over m_skipped;
    // the later ones pass null, so that an entity left out is not reported twice.
    if (plan.modelSpace) {
      VisitPlanned(plan, [&](const dxf::Entity& entity) {
        if (!Writable(entity, &m_skipped))
          return;
        ++plan.count;
        plan.hasImages = plan.hasImages || entity.kind == dxf::EntityKind::kImage;
      });
    } else {
      std::vector<const dxf::Entity*> writable;
      for (const dxf::Entity* entity : plan.entities)
        if (Writable(*entity, &m_skipped)) {
          writable.push_back(entity);
          plan.hasImages = plan.hasImages || entity->kind == dxf::EntityKind::kImage;
        }
      // From here on the list holds just what will be written, so WriteBlock need not test these
      // entities again.
      plan.entities = std::move(writable);
      plan.count = plan.entities.size();
    }
    // The entities of a block get one unbroken run of handles, taken without calling New. With 100
    // next and three entities they are 100 to 102, and the following block starts at 103. An empty
    // block takes none, so its first handle is not its own.
    plan.first = m_next;
    m_next += plan.count;
  }
  // Images are planned after all entity handles are fixed, so the runs above have no gaps. The
  // flag spares a second walk through blocks without images.
  for (const BlockPlan& plan : m_blocks) {
    if (!plan.hasImages)
      continue;
    VisitPlanned(plan, [&](const dxf::Entity& entity) {
      // The test is still needed for model space, where the walk meets entities that are left out.
      if (entity.kind != dxf::EntityKind::kImage || !Writable(entity, nullptr))
        return;
      if (m_imageDictionary == 0)
        m_imageDictionary = New();
      // The file name is compared without regard to case, so images of one file share a
      // definition. The first of them gives the definition its spelling and its size.
      const QString key = entity.text.toUpper();
      auto found = m_imageDefinitionIndex.constFind(key);
      if (found == m_imageDefinitionIndex.constEnd()) {
        found = m_imageDefinitionIndex.insert(key, m_imageDefinitions.size());
        m_imageDefinitions.push_back({entity.text, entity.scale, New(), {}});
      }
      // Each use of an image has a reactor of its own, even where the definition is shared. The
      // uses are stored in the order of this walk, which WriteBlock follows again when it writes
      // the entities.
      const Handle reactor = New();
      m_imageDefinitions[found.value()].reactors.push_back(reactor);
      m_imageUses.push_back({found.value(), reactor});
    });
  }
  // Last, so that the handles of everything else stay as they were.
  m_ownApplication = New();
}

// Visits what Plan assigned to a block, in the same order each time, which the numbering of
// entities and images depends on. For model space it drops the paper space entities but not those
// that cannot be written: the callers have to test for these.
template <typename Visit>
void ObjectWriter::VisitPlanned(const BlockPlan& block, Visit&& visit) const {
  if (!block.modelSpace) {
    for (const dxf::Entity* entity : block.entities)
      visit(*entity);
    return;
  }
  dxf::VisitModelEntities(m_db, [&](const dxf::Entity& entity) {
    if (!entity.props.paperSpace)
      visit(entity);
  });
}

// Finds the layers and linetypes that entities name but the drawing has no record for, and makes
// records for them, so that those names do not fall back to layer "0" or lose their linetype. It
// looks at all entities, including ones that will not be written.
void ObjectWriter::PlanNamedRecords() {
  QSet<QString> linetypes;
  for (const dxf::LinetypeRecord& linetype : m_db.linetypes)
    linetypes.insert(linetype.name.toUpper());
  // Each name by its upper-cased key: the place of its last use and its spelling there.
  struct LastUse {
    std::uint64_t at = 0;
    QString name;
  };
  QHash<QString, LastUse> layers;
  QHash<QString, LastUse> newLinetypes;
  std::uint64_t at = 0;
  // The last names met, which most entities share.
  QString lastLayer, lastLayerKey, lastLinetype, lastLinetypeKey;
  bool lastLayerNew = false;
  bool lastLinetypeNew = false;
  bool first = true;
  const auto use = [&](const dxf::Entity& entity) {
    // An entity that names no layer counts as being on "0".
    const QString& layer = entity.props.layer.isEmpty() ? m_layerZero.name : entity.props.layer;
    // The upper-cased key and the lookup are worked out again only when the name changes. The
    // first flag forces this for the first entity, whose name could equal the empty starting
    // value.
    if (first || layer != lastLayer) {
      lastLayer = layer;
      lastLayerKey = layer.toUpper();
      lastLayerNew = !m_layerHandles.contains(lastLayerKey);
    }
    // Later uses overwrite earlier ones, so "Walls" at place 3 and "WALLS" at place 9 leave one
    // entry, spelled "WALLS", at 9.
    if (lastLayerNew)
      layers[lastLayerKey] = {at, layer};
    if (first || entity.props.linetype != lastLinetype) {
      lastLinetype = entity.props.linetype;
      lastLinetypeKey = lastLinetype.toUpper();
      lastLinetypeNew = !linetypes.contains(lastLinetypeKey) && lastLinetypeKey != QLatin1String("BYLAYER") &&
                        lastLinetypeKey != QLatin1String("BYBLOCK") && lastLinetypeKey != QLatin1String("CONTINUOUS");
    }
    if (lastLinetypeNew)
      newLinetypes[lastLinetypeKey] = {at, entity.props.linetype};
    first = false;
    ++at;
  };
  // An entity's attributes count as used before it, as a stack of them
  // taken from the last entity back has always met them.
  std::vector<const dxf::Entity*> stack;
  std::vector<const dxf::Entity*> met;
  // For an entity E with attributes A and B the stack yields E, B, A; read backwards that is A, B,
  // E. Attributes nested in attributes are handled in the same way. An entity without attributes
  // skips all this, with the same result.
  const auto visit = [&](const dxf::Entity& entity) {
    if (entity.attributes.empty()) {
      use(entity);
      return;
    }
    stack.assign(1, &entity);
    met.clear();
    while (!stack.empty()) {
      const dxf::Entity* next = stack.back();
      stack.pop_back();
      met.push_back(next);
      for (const dxf::Entity& attribute : next->attributes)
        stack.push_back(&attribute);
    }
    for (auto e = met.rbegin(); e != met.rend(); ++e)
      use(**e);
  };
  // The order of these three walks decides which use is the last one, and through it the handles
  // of the added records.
  dxf::VisitModelEntities(m_db, visit);
  for (const dxf::BlockRecord& block : m_db.blocks)
    for (const dxf::Entity& entity : block.entities)
      visit(entity);
  for (const dxf::LayoutRecord& layout : m_db.layouts)
    for (const dxf::Entity& entity : layout.entities)
      visit(entity);
  // Met from the last use back.
  const auto byLastUse = [](const QHash<QString, LastUse>& uses) {
    std::vector<const LastUse*> list;
    list.reserve(size_t(uses.size()));
    for (const LastUse& use : uses)
      list.push_back(&use);
    std::sort(list.begin(), list.end(), [](const LastUse* a, const LastUse* b) { return a->at > b->at; });
    return list;
  };
  for (const LastUse* layer : byLastUse(layers)) {
    dxf::LayerRecord& record = m_extraLayers.emplace_back();
    record.name = layer->name;
    // The 0 just marks the name as known; Plan replaces it once the layer has its handle.
    m_layerHandles.insert(layer->name.toUpper(), 0);
  }
  // Only the name is known, so the linetype has no dashes and is written with a pattern length of
  // 0.
  for (const LastUse* linetype : byLastUse(newLinetypes))
    m_extraLinetypes.push_back({linetype->name, QString(), {}});
}

// Notes where the record starts and then appends it; the position must be read before the append.
// Records may come in any order, as BuildObjectMap sorts the places by handle.
void ObjectWriter::Place(Handle handle, const QByteArray& record) {
  if (Since(V::kR2004)) {
    m_places.push_back({handle, m_pagedObjects.Size()});
    m_pagedObjects.Append(record);
    return;
  }
  m_places.push_back({handle, qint64(m_objects.size())});
  m_objects.append(record);
}

// Starts a record: type, size, handle and extended data. Before R2010 the size is not yet known
// here, so room is kept for it and its position is returned for FinishObject to use; from R2010 on
// there is no such field and -1 is returned.
qint64 ObjectWriter::BeginRecord(RecordWriter& w, int type, Handle handle, const std::vector<Extended>& extended) {
  BitWriter& d = w.Data();
  d.OT(std::int16_t(type), m_version);
  qint64 sizeAt = -1;
  if (!Since(V::kR2010)) {
    sizeAt = d.Position();
    d.RL(0);
  }
  d.H(0, handle);
  for (const Extended& data : extended) {
    // Each block of extended data starts with its length in bytes, so it must not be empty: a
    // length of 0 is what ends the list below.
    d.BS(std::int16_t(data.items.size()));
    d.H(kHardPointer, data.application);
    d.Append(data.items);
  }
  d.BS(0);
  return sizeAt;
}

// Has to follow the owner's handle, since the handles of a record are read by position: owner,
// reactors, then the extension dictionary. The count goes into the data and the reactors among the
// handles.
void ObjectWriter::Reactors(RecordWriter& w, const std::vector<Handle>& reactors) {
  BitWriter& d = w.Data();
  d.BL(std::int32_t(reactors.size()));
  for (const Handle reactor : reactors)
    w.Handle(kSoftPointer, reactor);
  // From R2004 a flag can say that there is no extension dictionary; earlier versions have no flag
  // and need a null handle in its place.
  if (Since(V::kR2004))
    d.B(true);  // no extension dictionary
  else
    w.Handle(kHardOwner, 0);
  if (Since(V::kR2013))
    d.B(false);
}

// Starts the usual object, with an owner and no reactors. A caller with reactors has to use
// BeginRecord and write the owner itself, as WriteImageObjects does.
qint64 ObjectWriter::BeginObject(RecordWriter& w, int type, Handle handle, Handle owner,
                                 const std::vector<Extended>& extended) {
  const qint64 sizeAt = BeginRecord(w, type, handle, extended);
  w.Handle(kSoftPointer, owner);
  NoReactors(w);
  return sizeAt;
}

// The name is followed by the fields for external references, all empty. R2007 folds them into a
// single value, so writing the older three there would shift all that follows.
void ObjectWriter::EntryName(RecordWriter& w, const QString& name) {
  w.Text(name);
  BitWriter& d = w.Data();
  if (Since(V::kR2007)) {
    d.BS(0);
  } else {
    d.B(false);
    d.BS(0);
    d.B(false);
  }
}

// Writes the object that lists a table's entries. The count covers the entries alone; the extra
// handles follow uncounted, as readers expect them by position. A drawing with three blocks has a
// count of 3 and then five handles, the last two being model and paper space.
void ObjectWriter::WriteControl(int type, Handle handle, const std::vector<Handle>& entries,
                                const std::vector<Handle>& extra) {
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 sizeAt = BeginObject(w, type, handle, 0);
  w.Data().BL(std::int32_t(entries.size()));
  for (const Handle entry : entries)
    w.Handle(kSoftOwner, entry);
  for (const Handle entry : extra)
    w.Handle(kHardOwner, entry);
  Place(handle, w.FinishObject(sizeAt));
}

// Names go into the data and handles among the handles, and the two are matched by order alone. An
// owner of 0 is for the root dictionary.
void ObjectWriter::WriteDictionary(Handle handle, Handle owner, const std::vector<std::pair<QString, Handle>>& entries) {
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 sizeAt = BeginObject(w, kTypeDictionary, handle, owner);
  BitWriter& d = w.Data();
  d.BL(std::int32_t(entries.size()));
  d.BS(1);  // cloning: keep existing
  d.RC(1);  // hard owner
  for (const auto& [name, entry] : entries) {
    w.Text(name);
    w.Handle(kSoftOwner, entry);
  }
  Place(handle, w.FinishObject(sizeAt));
}

// Shared by the dimension styles and the header variables, which hold these values in the same
// order. The references and the two lineweights are left to the callers: a style writes the
// lineweights before the references, the header after them.
void ObjectWriter::DimValues(RecordWriter& w, const dxf::DimStyleRecord& s) {
  BitWriter& d = w.Data();
  w.Text(s.post);
  w.Text(QString());  // DIMAPOST
  d.BD(s.scale);
  d.BD(s.arrowSize);
  d.BD(s.extOffset);
  d.BD(0.38);  // DIMDLI
  d.BD(s.extExtension);
  d.BD(0.0);  // DIMRND
  d.BD(0.0);  // DIMDLE
  d.BD(s.tolPlus);
  d.BD(s.tolMinus);
  // These and the later version tests add fields in the middle of the run, so a field placed
  // outside its test would shift the rest for older versions.
  if (Since(V::kR2007)) {
    d.BD(1.0);  // DIMFXL
    d.BD(std::numbers::pi / 4.0);  // DIMJOGANG
    d.BS(0);  // DIMTFILL
    w.Color(0);
  }
  d.B(s.tolerances != 0);
  d.B(s.limits != 0);
  d.B(s.textInsideHorizontal != 0);
  d.B(s.textOutsideHorizontal != 0);
  d.B(s.suppressExt1 != 0);
  d.B(s.suppressExt2 != 0);
  d.BS(std::int16_t(s.textAbove));
  d.BS(std::int16_t(s.zeroSuppression));
  d.BS(std::int16_t(s.angularZeroSuppression));
  if (Since(V::kR2007))
    d.BS(0);  // DIMARCSYM
  d.BD(s.textHeight);
  d.BD(0.09);  // DIMCEN
  d.BD(s.tickSize);
  d.BD(25.4);  // DIMALTF
  d.BD(s.linearFactor);
  d.BD(0.0);  // DIMTVP
  d.BD(1.0);  // DIMTFAC
  d.BD(s.gap);
  d.BD(0.0);     // DIMALTRND
  d.B(false);    // DIMALT
  d.BS(2);       // DIMALTD
  d.B(false);    // DIMTOFL
  d.B(false);    // DIMSAH
  d.B(false);    // DIMTIX
  d.B(s.suppressOutsideLine != 0);
  // One colour of the record serves the dimension line, the extension lines and the text.
  for (int i = 0; i < 3; ++i)
    w.Color(s.color);  // DIMCLRD, DIMCLRE, DIMCLRT
  d.BS(std::int16_t(s.angularDecimals));
  d.BS(std::int16_t(s.decimals));
  // Tolerances get the same number of decimals as the dimension itself.
  d.BS(std::int16_t(s.decimals));  // DIMTDEC
  d.BS(2);                         // DIMALTU
  d.BS(2);                         // DIMALTTD
  d.BS(0);                         // DIMAUNIT
  d.BS(0);                         // DIMFRAC
  d.BS(std::int16_t(s.linearUnit));
  d.BS(std::int16_t(s.decimalSeparator));  // DIMDSEP
  d.BS(0);   // DIMTMOVE
  d.BS(0);   // DIMJUST
  d.B(s.suppressDimLine1 != 0);
  d.B(s.suppressDimLine2 != 0);
  d.BS(1);  // DIMTOLJ
  d.BS(0);  // DIMTZIN
  d.BS(0);  // DIMALTZ
  d.BS(0);  // DIMALTTZ
  d.B(false);  // DIMUPT
  d.BS(3);     // DIMATFIT
  if (Since(V::kR2007))
    d.B(false);  // DIMFXLON
  if (Since(V::kR2010)) {
    d.B(false);  // DIMTXTDIRECTION
    d.BD(100.0);
    w.Text(QString());
    d.BD(100.0);
    w.Text(QString());
  }
}

void ObjectWriter::WriteDimStyle(Handle handle, const dxf::DimStyleRecord& s) {
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 sizeAt = BeginObject(w, kTypeDimStyle, handle, m_dimstyleControl);
  // The record made up by WriteTables when the drawing has no "Standard" carries no name, so it is
  // given one here.
  EntryName(w, handle == m_standardDimStyle && s.name.isEmpty() ? QStringLiteral("Standard") : s.name);
  BitWriter& d = w.Data();
  DimValues(w, s);
  d.BS(-2);  // DIMLWD
  d.BS(-2);  // DIMLWE
  d.B(false);
  w.Handle(kHardPointer, 0);  // the external reference block
  // A style with no text style, or an unknown one, refers to the standard one, while an arrow
  // block that is not found becomes a null handle.
  w.Handle(kHardPointer, StyleOf(s.textStyle));
  w.Handle(kHardPointer, BlockOf(s.leaderArrowBlock));
  w.Handle(kHardPointer, BlockOf(s.arrowBlock));
  w.Handle(kHardPointer, BlockOf(s.arrowBlock1));
  w.Handle(kHardPointer, BlockOf(s.arrowBlock2));
  if (Since(V::kR2007))
    for (int i = 0; i < 3; ++i)
      w.Handle(kHardPointer, 0);  // DIMLTYPE, DIMLTEX1, DIMLTEX2
  Place(handle, w.FinishObject(sizeAt));
}

// Writes the tables and dictionaries from the handles that Plan gave out. Since those are known, a
// layer can name a linetype that is written after it. Within a table the list of entries is built
// up alongside the records and passed to its control object at the end.
void ObjectWriter::WriteTables() {
  std::vector<Handle> entries;
  // Layers.
  for (const auto& [handle, layer] : m_layers) {
    entries.push_back(handle);
    RecordWriter w(m_version, &m_nonFinite);
    const qint64 sizeAt = BeginObject(w, kTypeLayer, handle, m_layerControl);
    EntryName(w, layer->name);
    // Brings the colour into the range the index can have: 0 becomes 1 and 256 becomes 255. The
    // sign carries the off state below, so it must not come from the record.
    const int color = std::clamp(layer->color, 1, 255);
    // Packs the state into one value, with the lineweight index from bit 5 up. A plotted layer of
    // weight 25, whose index is 7, gives 16 + 224 = 240. The largest index, 31, still fits easily
    // in 16 bits.
    const int values = (layer->frozen ? 1 : 0) | (layer->off ? 2 : 0) | (layer->locked ? 8 : 0) |
                       (layer->plot ? 16 : 0) | (LineweightIndex(layer->lineweight) << 5);
    w.Data().BS(std::int16_t(values));
    // Before R2004 a layer that is off also shows it by a negative colour.
    w.Color(layer->off && !Since(V::kR2004) ? -color : color, layer->trueColor);
    w.Handle(kHardPointer, 0);  // the external reference block
    w.Handle(kHardPointer, 0);  // plot style
    if (Since(V::kR2007))
      w.Handle(kHardPointer, 0);  // material
    // A linetype name without a handle gives a continuous line.
    w.Handle(kHardPointer, m_linetypeHandles.value(layer->linetype.toUpper(), m_continuous));
    Place(handle, w.FinishObject(sizeAt));
  }
  WriteControl(kTypeLayerControl, m_layerControl, entries, {});

  // Linetypes: by block, by layer, continuous, then the drawing's.
  entries.clear();
  const auto linetype = [&](Handle handle, const QString& name, const QString& description,
                            const std::vector<double>& dashes) {
    RecordWriter w(m_version, &m_nonFinite);
    const qint64 sizeAt = BeginObject(w, kTypeLinetype, handle, m_linetypeControl);
    EntryName(w, name);
    w.Text(description);
    BitWriter& d = w.Data();
    // Gaps are negative lengths, so the pattern's length is the sum without signs: 0.5, -0.25, 0,
    // -0.25 adds up to 1.0.
    double total = 0.0;
    for (const double dash : dashes)
      total += std::fabs(dash);
    d.BD(total);
    d.RC('A');
    // The count is a single byte. The loop over the shape file handles below uses the same count,
    // since a reader expects one handle for each dash.
    const size_t count = std::min<size_t>(dashes.size(), 255);
    d.RC(std::uint8_t(count));
    for (size_t i = 0; i < count; ++i) {
      d.BD(dashes[i]);
      d.BS(0);  // shape number
      d.RD(0.0);
      d.RD(0.0);
      d.BD(1.0);
      d.BD(0.0);
      d.BS(0);  // shape flags
    }
    if (!Since(V::kR2007))
      d.Append(QByteArray(256, '\0'));  // the text area
    w.Handle(kHardPointer, 0);  // the external reference block
    for (size_t i = 0; i < count; ++i)
      w.Handle(kHardPointer, 0);  // each dash's shape file
    Place(handle, w.FinishObject(sizeAt));
  };
  linetype(m_byBlock, QStringLiteral("ByBlock"), QString(), {});
  linetype(m_byLayer, QStringLiteral("ByLayer"), QString(), {});
  linetype(m_continuous, QStringLiteral("Continuous"), QStringLiteral("Solid line"), {});
  entries.push_back(m_continuous);
  for (const auto& [handle, record] : m_linetypes) {
    linetype(handle, record->name, record->description, record->dashes);
    entries.push_back(handle);
  }
  // By block and by layer are not counted as entries but passed as the extra handles, which is why
  // they were not added to the list above.
  WriteControl(kTypeLinetypeControl, m_linetypeControl, entries, {m_byBlock, m_byLayer});

  // Text styles.
  entries.clear();
  const auto style = [&](Handle handle, const QString& name, const QString& file, const QString& typeface) {
    std::vector<Extended> extended;
    if (!typeface.isEmpty()) {
      // The typeface of a TrueType font in the "ACAD" data, with its pitch and family.
      BitWriter items;
      const bool utf16 = Since(V::kR2007);
      std::optional<TextCut> cut;
      // The name is cut to the units allowed, and the cut is reported with the style's name.
      // Before R2007 the length is written as one byte, so the limit must stay within 255.
      const QByteArray bytes = EncodeFittingText(typeface, utf16, kMaxExtendedTextUnits, cut);
      if (cut)
        m_skipped.AddChanged(QStringLiteral("Text style %1 (its typeface's name was cut to %2 of %3 characters)")
                                 .arg(name)
                                 .arg(cut->kept)
                                 .arg(cut->length));
      items.RC(0);
      // From R2007 the length counts 16-bit units, so "Arial" takes 10 bytes and a length of 5.
      // Earlier it counts bytes, and the code page follows, the same 30 that Run sets for the
      // drawing.
      if (utf16) {
        items.RS(std::int16_t(bytes.size() / 2));
      } else {
        items.RC(std::uint8_t(bytes.size()));
        items.RS(30);
      }
      items.Append(bytes);
      items.RC(71);
      items.RL(34);
      extended.push_back({m_acad, items.Take()});
    }
    RecordWriter w(m_version, &m_nonFinite);
    const qint64 sizeAt = BeginObject(w, kTypeStyle, handle, m_styleControl, extended);
    EntryName(w, name);
    BitWriter& d = w.Data();
    d.B(false);  // shape file
    d.B(false);  // vertical
    d.BD(0.0);   // fixed height
    d.BD(1.0);   // width factor
    d.BD(0.0);   // oblique
    d.RC(0);     // generation
    d.BD(0.2);   // last height
    w.Text(file);
    w.Text(QString());  // big font
    w.Handle(kHardPointer, 0);  // the external reference block
    Place(handle, w.FinishObject(sizeAt));
    // The standard style is written first, so it also comes first in the list.
    entries.push_back(handle);
  };
  // The drawing's own standard style when it has one.
  if (const dxf::TextStyleRecord* standard = m_db.FindTextStyle(QStringLiteral("Standard")))
    style(m_standardStyle, standard->name, standard->fontFile, standard->typeface);
  else
    style(m_standardStyle, QStringLiteral("Standard"), QStringLiteral("txt"), QString());
  for (const auto& [handle, record] : m_styles)
    style(handle, record->name, record->fontFile, record->typeface);
  WriteControl(kTypeStyleControl, m_styleControl, entries, {});

  // Application names: the one the extended data of styles and dimensions
  // names, and this program's own, which its texts' spacing names.
  for (const auto& [handle, name] :
       {std::pair{m_acad, QStringLiteral("ACAD")},
        std::pair{m_ownApplication, QString::fromLatin1(dxf::kOwnApplication)}}) {
    RecordWriter w(m_version, &m_nonFinite);
    const qint64 sizeAt = BeginObject(w, kTypeAppid, handle, m_appidControl);
    EntryName(w, name);
    w.Data().RC(0);
    w.Handle(kHardPointer, 0);
    Place(handle, w.FinishObject(sizeAt));
  }
  WriteControl(kTypeAppidControl, m_appidControl, {m_acad, m_ownApplication}, {});

  // Dimension styles: the drawing's own "Standard" values when it has them.
  entries.clear();
  const dxf::DimStyleRecord* standard = m_db.FindDimStyle(QStringLiteral("Standard"));
  WriteDimStyle(m_standardDimStyle, standard ? *standard : dxf::DimStyleRecord());
  entries.push_back(m_standardDimStyle);
  for (const auto& [handle, record] : m_dimStyles) {
    WriteDimStyle(handle, *record);
    entries.push_back(handle);
  }
  WriteControl(kTypeDimStyleControl, m_dimstyleControl, entries, {});

  // These tables are empty, but the header refers to their control objects, so the objects have to
  // exist.
  WriteControl(kTypeViewControl, m_viewControl, {}, {});
  WriteControl(kTypeUcsControl, m_ucsControl, {}, {});
  WriteControl(kTypeVportControl, m_vportControl, {}, {});
  // The header names this control under the same test; the two have to agree.
  if (!Since(V::kR2004))
    WriteControl(kTypeVpEntityControl, m_vpEntityControl, {}, {});

  // Block records, with model and paper space apart.
  entries.clear();
  // Starts at 2 because model and paper space are passed below as the extra handles.
  for (size_t i = 2; i < m_blocks.size(); ++i)
    entries.push_back(m_blocks[i].record);
  WriteControl(kTypeBlockControl, m_blockControl, entries, {m_modelRecord, m_paperRecord});

  std::vector<std::pair<QString, Handle>> layouts;
  for (const LayoutPlan& layout : m_layouts)
    layouts.emplace_back(layout.name, layout.object);
  std::vector<std::pair<QString, Handle>> named = {{QStringLiteral("ACAD_GROUP"), m_groups},
                                                   {QStringLiteral("ACAD_LAYOUT"), m_layoutDictionary},
                                                   {QStringLiteral("ACAD_MLINESTYLE"), m_mlineStyles}};
  // Inserted second to keep the names in alphabetical order: group, image, layout, multiline
  // style.
  if (m_imageDictionary != 0)
    named.insert(named.begin() + 1, {QStringLiteral("ACAD_IMAGE_DICT"), m_imageDictionary});
  WriteDictionary(m_namedObjects, 0, named);
  WriteDictionary(m_groups, m_namedObjects, {});
  WriteDictionary(m_mlineStyles, m_namedObjects, {});
  WriteDictionary(m_layoutDictionary, m_namedObjects, layouts);
  for (const LayoutPlan& layout : m_layouts)
    WriteLayout(layout);
  WriteImageObjects();
}

// Writes the dictionary of image files and one definition for each file. The names returned are
// matched to the definitions by index, so both lists have to stay in the same order.
void ObjectWriter::WriteImageObjects() {
  if (m_imageDictionary == 0)
    return;
  QStringList files;
  for (const ImageDefinitionPlan& definition : m_imageDefinitions)
    files.append(definition.file);
  const QStringList names = dxf::ImageDictionaryNames(files);
  std::vector<std::pair<QString, Handle>> entries;
  for (size_t i = 0; i < m_imageDefinitions.size(); ++i)
    entries.emplace_back(names[qsizetype(i)], m_imageDefinitions[i].handle);
  WriteDictionary(m_imageDictionary, m_namedObjects, entries);
  for (const ImageDefinitionPlan& definition : m_imageDefinitions) {
    RecordWriter w(m_version, &m_nonFinite);
    // Definitions have reactors, so the record is built up step by step: owner first, then the
    // reactors.
    const qint64 sizeAt = BeginRecord(w, kClassImageDef, definition.handle, {});
    w.Handle(kSoftPointer, m_imageDictionary);
    // The dictionary and every image's reactor watch the definition.
    std::vector<Handle> reactors{m_imageDictionary};
    reactors.insert(reactors.end(), definition.reactors.begin(), definition.reactors.end());
    Reactors(w, reactors);
    BitWriter& d = w.Data();
    d.BL(0);  // class version
    d.RD2(definition.pixels);
    w.Text(definition.file);
    d.B(true);            // loaded
    d.RC(0);              // no resolution unit
    d.RD2({1.0, 1.0, 0.0});  // one pixel's default size
    Place(definition.handle, w.FinishObject(sizeAt));
  }
}

// Writes the plot settings and then the layout proper, all by position. Apart from name, order,
// block record and the plot flags below, the values are the same for each layout.
void ObjectWriter::WriteLayout(const LayoutPlan& layout) {
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 sizeAt = BeginObject(w, kTypeLayout, layout.object, m_layoutDictionary);
  BitWriter& d = w.Data();
  // The plot settings.
  w.Text(QString());                     // page setup name
  w.Text(QStringLiteral("none_device"));  // printer
  // The two flag values differ by 1024, which the model layout alone has; its order of 0 is what
  // tells it apart.
  d.BS(std::int16_t(layout.order == 0 ? 1712 : 688));
  for (int i = 0; i < 4; ++i)
    d.BD(0.0);  // margins
  d.BD(279.4);  // paper width and height
  d.BD(215.9);
  w.Text(QString());  // paper size
  d.BD2({});          // plot origin
  d.BS(0);            // paper units
  d.BS(0);            // rotation
  d.BS(5);            // plot type: layout
  d.BD2({});          // window
  d.BD2({});
  if (!Since(V::kR2004))
    w.Text(QString());  // plot view name
  d.BD(1.0);            // real world units
  d.BD(1.0);            // drawing units
  w.Text(QString());    // style sheet
  d.BS(16);             // scale type
  d.BD(1.0);            // scale factor
  d.BD2({});            // paper image origin
  if (Since(V::kR2004)) {
    d.BS(0);
    d.BS(2);
    d.BS(300);
  }
  w.Text(layout.name);
  d.BL(layout.order);
  d.BS(1);          // flags
  d.BD3({});        // UCS origin
  d.RD2({});        // limits
  // The same 12 by 9 sheet that Plan uses for an added paper view.
  d.RD2({12.0, 9.0, 0.0});
  d.BD3({});        // insertion base
  d.BD3({1.0, 0.0, 0.0});
  d.BD3({0.0, 1.0, 0.0});
  d.BD(0.0);        // elevation
  d.BS(0);          // orthographic view type
  d.BD3({});        // extents
  d.BD3({});
  // With a count of 0, no viewport handles may follow among the references.
  if (Since(V::kR2004))
    d.BL(0);  // viewports
  if (Since(V::kR2004))
    w.Handle(kHardPointer, 0);  // plot view
  if (Since(V::kR2007))
    w.Handle(kHardPointer, 0);  // visual style
  w.Handle(kSoftPointer, layout.record);
  w.Handle(kSoftPointer, 0);   // last active viewport
  w.Handle(kHardPointer, 0);   // base UCS
  w.Handle(kHardPointer, 0);   // named UCS
  Place(layout.object, w.FinishObject(sizeAt));
}

// Writes the block's record, its BLOCK and ENDBLK and then its entities. The handles and counts
// come from Plan, so the record can list entities that are written after it.
void ObjectWriter::WriteBlock(const BlockPlan& block) {
  const bool xref = (block.flags & 4) != 0;
  const bool overlay = (block.flags & 8) != 0;
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 sizeAt = BeginObject(w, kTypeBlockHeader, block.record, m_blockControl);
  EntryName(w, block.name);
  BitWriter& d = w.Data();
  d.B((block.flags & 1) != 0);
  d.B((block.flags & 2) != 0);
  d.B(xref);
  d.B(overlay);
  d.B(false);  // loaded
  // A block that is an external reference lists no entities. The same test guards the count here
  // and the handles below, and all three have to agree.
  if (Since(V::kR2004) && !xref && !overlay)
    d.BL(std::int32_t(block.count));
  d.BD3(block.base);
  w.Text(block.xrefPath);
  d.RC(0);  // no placements listed
  w.Text(QString());  // description
  d.BL(0);  // preview
  if (Since(V::kR2007)) {
    d.BS(0);  // units
    d.B(true);  // explodable
    d.RC(0);  // scaling
  }
  w.Handle(kHardPointer, 0);
  w.Handle(kHardOwner, block.begin);
  // Before R2004 only the first and last entity are named, and the links between the entities lead
  // through the rest: a run of three from 100 names 100 and 102. An empty block must give 0 for
  // both, as its first handle belongs to something else. Later versions list each handle.
  if (!Since(V::kR2004) && !xref && !overlay) {
    w.Handle(kSoftPointer, block.count == 0 ? 0 : block.first);
    w.Handle(kSoftPointer, block.count == 0 ? 0 : block.first + block.count - 1);
  }
  if (Since(V::kR2004) && !xref && !overlay)
    for (size_t i = 0; i < block.count; ++i)
      w.Handle(kHardOwner, block.first + i);
  w.Handle(kHardOwner, block.end);
  w.Handle(kHardPointer, block.layout);
  Place(block.record, w.FinishObject(sizeAt));

  // BLOCK and ENDBLK: entities on layer 0 owned by the record.
  dxf::EntityProperties props;
  props.paperSpace = block.paper;
  for (const int type : {int(kTypeBlock), int(kTypeEndBlock)}) {
    RecordWriter e(m_version, &m_nonFinite);
    const Handle handle = type == kTypeBlock ? block.begin : block.end;
    // BLOCK and ENDBLK stand outside the chain of entities, so they have no neighbours.
    const qint64 at = BeginEntity(e, type, handle, props, Links{0, block.record, 0, 0});
    if (type == kTypeBlock)
      e.Text(block.name);
    Place(handle, e.FinishObject(at));
  }
  // Counts just the entities written, so that each gets the handle Plan meant for it. This holds
  // as long as the walk and the test give the same answers as they did in Plan.
  size_t i = 0;
  VisitPlanned(block, [&](const dxf::Entity& entity) {
    // Model space is not listed when planned: the same test leaves the same entities out.
    if (block.modelSpace && !Writable(entity, nullptr))
      return;
    const Handle handle = block.first + i;
    Links links;
    links.mode = block.mode;
    links.owner = block.record;
    // The ends of the chain are marked by 0. With three entities from 100, the middle one, 101,
    // has 100 before it and 102 after it, and 102 has nothing after it.
    links.prev = i == 0 ? 0 : handle - 1;
    links.next = i + 1 < block.count ? handle + 1 : 0;
    WriteEntity(entity, handle, links);
    ++i;
  });
}

// Writes the drawing's variables as one long run with no names or tags. A reader finds each by its
// position, so adding, dropping or moving a value, or getting a version test wrong, spoils
// everything behind it.
void ObjectWriter::WriteHeader() {
  RecordWriter w(m_version, &m_nonFinite);
  BitWriter& d = w.Data();
  const dxf::Header& h = m_db.header;
  const bool handlesApart = Since(V::kR2007);
  // From R2007 the references are gathered apart from the data; before that they stand among the
  // values, at the very place where they are called for. Using this for them keeps one sequence of
  // calls right for both.
  const auto handle = [&](int code, Handle value) {
    if (handlesApart)
      w.Handle(code, value);
    else
      d.H(code, value);
  };
  if (Since(V::kR2013))
    d.BLL(0);
  d.BD(412148564080.0);
  d.BD(1.0);
  d.BD(1.0);
  d.BD(1.0);
  w.Text(QStringLiteral("m"));
  for (int i = 0; i < 3; ++i)
    w.Text(QString());
  d.BL(24);
  d.BL(0);
  if (!Since(V::kR2004))
    handle(kSoftPointer, 0);  // the current viewport's entity header
  d.B(true);   // DIMASO
  d.B(true);   // DIMSHO
  for (const bool value : {false, false, true, true, false, true, false})  // PLINEGEN to LIMCHECK
    d.B(value);
  if (Since(V::kR2004))
    d.B(false);
  for (const bool value : {true, false, false, false})  // USRTIMER, SKPOLY, ANGDIR, SPLFRAME
    d.B(value);
  d.B(false);  // MIRRTEXT
  d.B(true);   // WORLDVIEW
  d.B(true);   // TILEMODE
  d.B(false);  // PLIMCHECK
  d.B(true);   // VISRETAIN
  d.B(false);  // DISPSILH
  d.B(false);  // PELLIPSE
  d.BS(1);     // PROXYGRAPHICS
  d.BS(3020);  // TREEDEPTH
  d.BS(std::int16_t(h.lengthUnits));
  d.BS(std::int16_t(h.lengthPrecision));
  d.BS(0);  // AUNITS
  d.BS(0);  // AUPREC
  d.BS(1);  // ATTMODE
  d.BS(std::int16_t(h.pointMode));
  if (Since(V::kR2004))
    for (int i = 0; i < 3; ++i)
      d.BL(0);
  for (int i = 0; i < 5; ++i)
    d.BS(0);  // USERI1-5
  for (const int value : {8, 6, 6, 6, 6, 6, 6, 3, 70, 0, 64, 4, 0, 50})  // SPLINESEGS to TEXTQLTY
    d.BS(std::int16_t(value));
  d.BD(h.linetypeScale);
  for (const double value : {0.2, 0.05, 0.1, 0.0, 0.0, 0.0})  // TEXTSIZE to ANGBASE
    d.BD(value);
  d.BD(h.pointSize);
  for (int i = 0; i < 1 + 5 + 4; ++i)
    d.BD(0.0);  // PLINEWID, USERR1-5, CHAMFERA-D
  d.BD(0.5);    // FACETRES
  d.BD(1.0);    // CMLSCALE
  d.BD(1.0);    // CELTSCALE
  w.Text(QStringLiteral("acad"));
  for (const int value : {2451545, 0, 2451545, 0})  // TDCREATE, TDUPDATE
    d.BL(value);
  if (Since(V::kR2004))
    for (int i = 0; i < 3; ++i)
      d.BL(0);
  for (int i = 0; i < 4; ++i)
    d.BL(0);  // TDINDWG, TDUSRTIMER
  w.Color(256);  // CECOLOR
  // Written straight into the data in all versions, as it is a value and not a reference to an
  // object. Run writes the header last, so that any handle given out before then lies below it.
  d.H(0, m_next);  // HANDSEED: the first handle not given
  handle(kHardPointer, LayerOf(h.currentLayer));
  handle(kHardPointer, m_standardStyle);
  handle(kHardPointer, m_byLayer);
  if (Since(V::kR2007))
    handle(kHardPointer, 0);
  handle(kHardPointer, m_standardDimStyle);
  handle(kHardPointer, 0);  // CMLSTYLE
  d.BD(0.0);  // PSVPSCALE
  // Paper space, then model space: the insertion base, extents, limits, elevation and UCS.
  for (int space = 0; space < 2; ++space) {
    const bool model = space == 1;
    d.BD3(model ? h.insertionBase : Point3D{});
    // The paper extents are turned inside out, with the least point above the greatest, which
    // marks them as empty.
    d.BD3(model ? h.extentsMin : Point3D{1e20, 1e20, 1e20});
    d.BD3(model ? h.extentsMax : Point3D{-1e20, -1e20, -1e20});
    d.RD2({});
    d.RD2({12.0, 9.0, 0.0});
    d.BD(0.0);
    d.BD3({});
    d.BD3({1.0, 0.0, 0.0});
    d.BD3({0.0, 1.0, 0.0});
    handle(kHardPointer, 0);
    handle(kHardPointer, 0);
    d.BS(0);
    handle(kHardPointer, 0);
    for (int i = 0; i < 6; ++i)
      d.BD3({});
  }
  const dxf::DimStyleRecord& v = h.dimVariables;
  DimValues(w, v);
  // An empty name stays a null reference here, whereas WriteDimStyle would refer to the standard
  // style. An unknown name still gives the standard style.
  handle(kHardPointer, v.textStyle.isEmpty() ? 0 : StyleOf(v.textStyle));
  handle(kHardPointer, BlockOf(v.leaderArrowBlock));
  handle(kHardPointer, BlockOf(v.arrowBlock));
  handle(kHardPointer, BlockOf(v.arrowBlock1));
  handle(kHardPointer, BlockOf(v.arrowBlock2));
  if (Since(V::kR2007))
    for (int i = 0; i < 3; ++i)
      handle(kHardPointer, 0);
  d.BS(-2);  // DIMLWD
  d.BS(-2);  // DIMLWE
  // The order of the control objects is fixed, and a reader tells them apart by it alone.
  for (const Handle control : {m_blockControl, m_layerControl, m_styleControl, m_linetypeControl, m_viewControl,
                               m_ucsControl, m_vportControl, m_appidControl, m_dimstyleControl})
    handle(kHardOwner, control);
  if (!Since(V::kR2004))
    handle(kHardOwner, m_vpEntityControl);
  handle(kHardPointer, m_groups);
  handle(kHardPointer, m_mlineStyles);
  handle(kHardOwner, m_namedObjects);
  d.BS(1);   // TSTACKALIGN
  d.BS(70);  // TSTACKSIZE
  w.Text(QString());  // HYPERLINKBASE
  w.Text(QString());  // STYLESHEET
  handle(kHardPointer, m_layoutDictionary);
  handle(kHardPointer, 0);  // plot settings
  handle(kHardPointer, 0);  // plot styles
  if (Since(V::kR2004)) {
    handle(kHardPointer, 0);  // materials
    handle(kHardPointer, 0);  // colours
  }
  if (Since(V::kR2007)) {
    handle(kHardPointer, 0);
    if (Since(V::kR2013))
      handle(kHardPointer, 0);
  }
  // 29 is the by-layer index that LineweightIndex uses; with 0x800 the value comes to 2077.
  d.BL(29 | 0x800);  // by-layer weight, lineweights shown, long names
  d.BS(std::int16_t(h.insertionUnits));
  d.BS(0);  // CEPSNTYPE: by layer
  w.Text(QStringLiteral("{8A4C2F1E-0B7D-4E6A-9C35-2D1F0E6B7A90}"));
  w.Text(QStringLiteral("{5E1B9D3C-7A2F-4C8E-B061-3F4D2A9C8E17}"));
  if (Since(V::kR2004)) {
    for (const int value : {127, 0, 1, 0, 2, 0})  // SORTENTS to HALOGAP
      d.RC(std::uint8_t(value));
    d.BS(257);  // OBSCUREDCOLOR
    d.BS(1);    // INTERSECTIONCOLOR
    d.RC(0);
    d.RC(0);
    w.Text(QString());  // PROJECTNAME
  }
  handle(kHardPointer, m_paperRecord);
  handle(kHardPointer, m_modelRecord);
  handle(kHardPointer, m_byLayer);
  handle(kHardPointer, m_byBlock);
  handle(kHardPointer, m_continuous);
  if (Since(V::kR2007)) {
    d.B(false);  // CAMERADISPLAY
    d.BL(0);
    d.BL(0);
    d.BD(0.0);
    for (const double value : {2.0, 6.0, 2.0, 50.0, 0.0})  // STEPSPERSEC to CAMERAHEIGHT
      d.BD(value);
    d.RC(1);  // SOLIDHIST
    d.RC(0);  // SHOWHIST
    for (const double value : {0.25, 4.0, std::numbers::pi / 2.0, std::numbers::pi / 2.0, 0.0, 0.0})
      d.BD(value);  // PSOLWIDTH to LOFTMAG2
    d.BS(7);   // LOFTPARAM
    d.RC(1);   // LOFTNORMALS
    d.BD(37.795);  // LATITUDE
    d.BD(-122.394);  // LONGITUDE
    d.BD(0.0);  // NORTHDIRECTION
    d.BL(-8000);  // TIMEZONE
    d.RC(1);
    d.RC('0');
    d.RC(1);
    d.RC(1);
    d.B(false);
    w.Color(1);  // INTERFERECOLOR
    handle(kHardPointer, 0);
    handle(kHardPointer, 0);
    handle(kHardPointer, 0);
    d.RC(0);    // CSHADOW
    d.BD(0.0);
  }
  for (int i = 0; i < 4; ++i)
    d.BS(-1);
  if (Since(V::kR2004)) {
    d.BL(0);
    d.BL(0);
    d.B(false);
  }
  // The section has to be complete before it is enclosed, since the sentinels stand outside it.
  m_sections.header = Sentinelled(kHeaderStart, w.FinishSection(m_sections.maintenanceVersion));
}

void ObjectWriter::WriteClasses() {
  // The kinds of the fixed numbering need no class. The one class every
  // drawing of other programs lists is listed all the same, with no object
  // of it: their readers take an empty list (highest number 499) for a
  // damaged section. Images and their definitions and reactors follow.
  struct ClassEntry {
    int number;
    int proxyFlags;
    const char* application;
    const char* cppName;
    const char* dxfName;
    bool entity;
    // How many objects of the class the drawing holds, written from R2004 on.
    size_t count;
  };
  std::vector<ClassEntry> classes{
      {500, 0, "ObjectDBX Classes", "AcDbDictionaryWithDefault", "ACDBDICTIONARYWDFLT", false, 0}};
  // Plan creates the dictionary with the first image that can be written, so the classes appear
  // exactly when there are objects of them. Three images of two files give 2 definitions, 3
  // reactors and 3 images.
  if (m_imageDictionary != 0)
    classes.insert(classes.end(),
                   {{kClassImageDef, 0, "ISM", "AcDbRasterImageDef", "IMAGEDEF", false, m_imageDefinitions.size()},
                    {kClassImageReactor, 1, "ISM", "AcDbRasterImageDefReactor", "IMAGEDEF_REACTOR", false,
                     m_imageUses.size()},
                    {kClassImage, 127, "ISM", "AcDbRasterImage", "IMAGE", true, m_imageUses.size()}});
  RecordWriter w(m_version, &m_nonFinite);
  BitWriter& d = w.Data();
  if (Since(V::kR2004)) {
    // The last entry is taken for the highest, so the list has to stay in rising order of number.
    d.BS(std::int16_t(classes.back().number));  // the highest class number
    d.RC(0);
    d.RC(0);
    d.B(true);
  }
  for (const ClassEntry& entry : classes) {
    d.BS(std::int16_t(entry.number));
    d.BS(std::int16_t(entry.proxyFlags));
    w.Text(QLatin1String(entry.application));
    w.Text(QLatin1String(entry.cppName));
    w.Text(QLatin1String(entry.dxfName));
    d.B(false);                                // was a proxy
    d.BS(entry.entity ? 0x1F2 : 0x1F3);  // makes entities or objects
    if (Since(V::kR2004)) {
      d.BL(std::int32_t(entry.count));  // objects of the class
      d.BS(0);  // the release and maintenance release that made it
      d.BS(0);
      d.BL(0);
      d.BL(0);
    }
  }
  m_sections.classes = Sentinelled(kClassesStart, w.FinishSection(m_sections.maintenanceVersion));
}

// Plans, writes and hands over the results. It can be called just once for a writer, since Plan
// adds to the lists and the results are moved out at the end.
WrittenObjects ObjectWriter::Run() {
  m_sections.version = m_version;
  m_sections.versionText = dxf::VersionText(m_version);
  m_sections.maintenanceVersion = 0;
  m_sections.codePage = 30;  // ANSI_1252
  // These four bytes have to go in before the first object, whose offset is then 4. The length is
  // given because the text contains zeros.
  if (Since(V::kR2004))
    m_pagedObjects.Append(QByteArray("\xCA\x0D\x00\x00", 4));
  Plan();
  // About 60 bytes an entity: the section grows without copies, which would
  // leave the buffers they grew from in the heap.
  size_t entities = 0;
  for (const BlockPlan& block : m_blocks)
    entities += block.count;
  // A thousand entities reserve 64000 + 65536 = 129536 bytes. The cap of 1 GiB limits only what is
  // reserved at the start, not how large the section may become.
  const auto room = qint64(std::min<size_t>(entities * 64 + 65536, size_t(1) << 30));
  if (Since(V::kR2004))
    m_pagedObjects.Reserve(room);
  else
    m_objects.reserve(qsizetype(room));
  // The 64 is a rough allowance for the objects that are not entities; more of them just make the
  // list grow.
  m_places.reserve(entities + 64);
  WriteTables();
  for (const BlockPlan& block : m_blocks)
    WriteBlock(block);
  WriteClasses();
  WriteHeader();
  // A value of the header or the tables no file holds: the entities holding one were left out.
  for (int i = 0; i < m_nonFinite; ++i)
    m_skipped.AddChanged(QStringLiteral("A value that is not a finite number (written as 0)"));
  m_sections.objects = std::move(m_objects);
  // From R2004 the objects are in the pages and the plain buffer moved above is empty; before that
  // it is the other way round. The next free handle is returned as the seed, the same one the
  // header holds.
  return {std::move(m_sections), Since(V::kR2004) ? m_pagedObjects.Finish() : CompressedPages(), std::move(m_places),
          m_next};
}

// Uses a new writer for each call, so nothing planned for one drawing carries over to the next.
WrittenObjects WriteObjects(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped) {
  return ObjectWriter(database, version, skipped).Run();
}

}  // namespace dwg
