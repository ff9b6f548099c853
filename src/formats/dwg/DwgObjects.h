// The objects of a DWG file as the object reader leaves them: each entity's
// record with the handles it names still unresolved, and the table records,
// block headers, layouts and dictionaries the database is assembled from.
#pragma once

#include "formats/dwg/DwgSectionReaders.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dwg {

using Handle = std::uint64_t;

// One item of an object's extended data, by its DXF code (1000 to 1071).
struct ExtendedItem {
  int code = 0;
  double value = 0.0;
  Point3D point;
  QString text;
  Handle handle = 0;
};

// The extended data of one application, named by its APPID's handle.
struct ExtendedData {
  Handle application = 0;
  std::vector<ExtendedItem> items;
};

// What an entity's record names besides its values.
struct EntityLinks {
  int type = 0;  // the stored object type
  int mode = 2;  // 0 owned by the handle below, 1 paper space, 2 model space
  Handle owner = 0;
  Handle xdic = 0;
  Handle layer = 0;
  Handle linetype = 0;
  int linetypeFlags = 0;  // 0 by layer, 1 by block, 2 continuous, 3 the handle above
  // R13 to R2000 chain a block's entities; without links the next is the handle after.
  bool hasNext = false;
  Handle next = 0;
  Handle style = 0;     // text style; dimension and leader: dimension style
  Handle block = 0;     // insert: block header; dimension: its picture
  Handle imageDef = 0;  // image: its definition
  Handle clipOutline = 0;  // viewport: its clip outline
  // Text: the application whose extended data gave the entity's spacing,
  // kept when that application is this program's own.
  Handle spacingApplication = 0;
  // Vertices or attributes: R13 to R2000 name the first and last, later ones all.
  Handle first = 0;
  Handle last = 0;
  std::vector<Handle> owned;
  std::vector<Handle> frozenLayers;
  // Dimensions: where their own variables are set; R13 and R14 viewports: their view.
  std::vector<ExtendedData> extended;
};

// An entity as the object reader reads it.
struct EntityObject : EntityLinks {
  dxf::Entity entity;
};

// An entity as the store keeps it: the links every entity names inline, the
// others (which few entities name) apart, and its values packed in the
// store's list where they can be, else whole. A million lines then take
// about a hundred bytes each here instead of two hundred.
struct StoredEntity {
  static constexpr std::uint64_t kNotPacked = ~std::uint64_t(0);
  int type = 0;
  int mode = 2;
  int linetypeFlags = 0;
  bool hasNext = false;
  Handle owner = 0;
  Handle layer = 0;
  Handle linetype = 0;
  Handle next = 0;
  std::uint64_t packedAt = kNotPacked;
  std::unique_ptr<dxf::Entity> whole;
  // The other links (their inline members unused); none named when null.
  std::unique_ptr<EntityLinks> others;

  [[nodiscard]] const EntityLinks& Others() const {
    static const EntityLinks kNone;
    return others ? *others : kNone;
  }
  EntityLinks& MutableOthers() {
    if (!others)
      others = std::make_unique<EntityLinks>();
    return *others;
  }
  // Takes the links a record named.
  void TakeLinks(EntityLinks&& links) {
    type = links.type;
    mode = links.mode;
    linetypeFlags = links.linetypeFlags;
    hasNext = links.hasNext;
    owner = links.owner;
    layer = links.layer;
    linetype = links.linetype;
    next = links.next;
    const bool named = links.xdic != 0 || links.style != 0 || links.block != 0 || links.imageDef != 0 ||
                       links.clipOutline != 0 || links.spacingApplication != 0 || links.first != 0 ||
                       links.last != 0 || !links.owned.empty() ||
                       !links.frozenLayers.empty() || !links.extended.empty();
    others = named ? std::make_unique<EntityLinks>(std::move(links)) : nullptr;
  }
};

struct LayerObject {
  dxf::LayerRecord record;
  Handle linetype = 0;
};

struct LinetypeObject {
  dxf::LinetypeRecord record;
};

struct StyleObject {
  dxf::TextStyleRecord record;
  std::vector<ExtendedData> extended;  // the TrueType typeface, in "ACAD" data
};

struct DimStyleObject {
  dxf::DimStyleRecord record;
  Handle textStyle = 0;
  Handle arrows[3] = {};
  Handle leaderArrow = 0;
};

struct BlockHeaderObject {
  QString name;
  int flags = 0;
  Point3D base;
  QString xrefPath;
  Handle blockEntity = 0;
  Handle first = 0;
  Handle last = 0;
  std::vector<Handle> owned;
  Handle layout = 0;
};

struct ControlObject {
  int type = 0;
  std::vector<Handle> entries;
  std::vector<Handle> extra;  // block control: model and paper space; linetypes: by layer and by block
};

struct LayoutObject {
  QString name;
  int order = 0;
  Handle blockRecord = 0;
};

struct DictionaryObject {
  QHash<QString, Handle> entries;  // names upper-cased
};

// Everything read, by handle.
struct ObjectStore {
  std::unordered_map<Handle, StoredEntity> entities;
  dxf::PackedEntities packedEntities;  // the values of the entities packed
  std::unordered_map<Handle, LayerObject> layers;
  std::unordered_map<Handle, LinetypeObject> linetypes;
  std::unordered_map<Handle, StyleObject> styles;
  std::unordered_map<Handle, DimStyleObject> dimStyles;
  std::unordered_map<Handle, BlockHeaderObject> blockHeaders;
  std::unordered_map<Handle, ControlObject> controls;
  std::unordered_map<Handle, LayoutObject> layouts;
  std::unordered_map<Handle, DictionaryObject> dictionaries;
  std::unordered_map<Handle, QString> blockNames;  // BLOCK entities: the name they carry
  std::unordered_map<Handle, QString> imageFiles;
  std::unordered_map<Handle, QString> applications;  // APPID names
  std::unordered_map<Handle, dxf::BlockClip> filters;
  std::vector<Handle> order;  // handles in the object map's order
  // Objects that could not be read: their kind (or type number) and count.
  QStringList unreadKinds;
  std::vector<int> unreadCounts;

  // Files an entity under its handle, in the place of one read before.
  void Keep(Handle handle, EntityObject&& object) {
    StoredEntity stored;
    if (dxf::PackedEntities::CanPack(object.entity))
      stored.packedAt = packedEntities.Keep(object.entity);
    else
      stored.whole = std::make_unique<dxf::Entity>(std::move(object.entity));
    stored.TakeLinks(std::move(static_cast<EntityLinks&>(object)));
    entities.insert_or_assign(handle, std::move(stored));
  }
  // The entity's values, taken from it (each entity is filed once): the
  // packed bytes go as the assembly takes them.
  dxf::Entity Take(StoredEntity& stored) {
    dxf::Entity entity;
    if (stored.whole)
      entity = std::move(*stored.whole);
    else if (stored.packedAt != StoredEntity::kNotPacked)
      packedEntities.Take(std::exchange(stored.packedAt, StoredEntity::kNotPacked), entity);
    return entity;
  }
};

// Reads every object of the map that the database needs. An object whose
// bytes fail its CRC or lie outside the section throws; one whose contents
// cannot be read is skipped and counted in the store.
// texts: the drawing's decoder, for the texts before R2007; null: one made from the sections.
void ReadObjects(const Sections& sections, const std::vector<ClassRecord>& classes,
                 const std::vector<ObjectPlace>& places, ObjectStore& store, dxf::CodePageTexts* texts = nullptr);

}  // namespace dwg
