// The writer of a DWG drawing's objects from the drawing database: the
// handles planned first, then each table, block, layout and entity as one
// record of the objects section; the entity kinds live in DwgEntityWriter.cpp.
#pragma once

#include "formats/dwg/DwgRecordWriter.h"
#include "formats/dwg/DwgSectionReaders.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/dwg/container/PagedContainer.h"

#include <QHash>

#include <deque>
#include <unordered_map>
#include <vector>

namespace dwg {

// What the object writer leaves for the container: the sections without the
// object map, and each object's place in the objects section.
struct WrittenObjects {
  Sections sections;
  // From R2004 on the objects section is here, compressed page by page as it
  // was written, and sections.objects is empty.
  CompressedPages objectPages;
  std::vector<ObjectPlace> places;
  std::uint64_t handleSeed = 0;  // the first handle not given
};

// The object map of the places (in the order written: offsets rising), each
// offset moved by base, in parts of at most 2032 bytes, each with its check.
// Places the caller needs no more are best moved in: they are sorted where they are.
QByteArray BuildObjectMap(std::vector<ObjectPlace> places, qint64 base);

// The auxiliary header other readers look for (R2000 and R2018): the version
// codes, the save counts, the dates and the handle seed.
QByteArray BuildAuxHeader(dxf::Version version, int maintenanceVersion, std::uint64_t handleSeed);

WrittenObjects WriteObjects(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped);

class ObjectWriter {
public:
  ObjectWriter(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped);
  WrittenObjects Run();

private:
  using Handle = std::uint64_t;
  using V = dxf::Version;
  [[nodiscard]] bool Since(V version) const { return m_version >= version; }
  Handle New() { return m_next++; }

  // A block record's contents: its entities with their planned handles.
  struct BlockPlan {
    QString name;
    Point3D base;
    int flags = 0;
    QString xrefPath;
    Handle record = 0;
    Handle begin = 0;  // the BLOCK entity
    Handle end = 0;    // the ENDBLK entity
    Handle layout = 0;
    int mode = 0;  // 0 owned by the record, 1 paper space, 2 model space
    bool paper = false;
    // Model space is the database's, visited in order (packed or whole) and
    // without its paper-space entities; the other blocks list theirs.
    bool modelSpace = false;
    bool hasImages = false;
    std::vector<const dxf::Entity*> entities;
    // The entities written take the handles from first on, one each.
    Handle first = 0;
    size_t count = 0;
  };
  struct LayoutPlan {
    QString name;
    int order = 0;
    Handle object = 0;
    Handle record = 0;
  };
  // Extended data of one application, as the items' bytes.
  struct Extended {
    Handle application = 0;
    QByteArray items;
  };

  void Plan();
  // The entities of the block in order; model space's include those with no form here.
  template <typename Visit>
  void VisitPlanned(const BlockPlan& block, Visit&& visit) const;
  // The records for layer and linetype names the entities use and the tables
  // lack, in the order the writer has always given them: by each name's last use.
  void PlanNamedRecords();
  void Place(Handle handle, const QByteArray& record);
  // The entity's record placed; a text of it its length could not hold whole is named in the report.
  void PlaceEntity(Handle handle, RecordWriter& w, qint64 sizeAt, const dxf::Entity& entity);
  // The common part of an object that is not an entity; answers the RL's place.
  // What every object and entity opens with: type, size (before R2010),
  // handle and extended data; answers where the size goes.
  qint64 BeginRecord(RecordWriter& w, int type, Handle handle, const std::vector<Extended>& extended);
  // The reactors and extension dictionary every record lists after its owner.
  void Reactors(RecordWriter& w, const std::vector<Handle>& reactors);
  void NoReactors(RecordWriter& w) { Reactors(w, {}); }
  qint64 BeginObject(RecordWriter& w, int type, Handle handle, Handle owner, const std::vector<Extended>& extended = {});
  void EntryName(RecordWriter& w, const QString& name);
  void WriteHeader();
  void WriteClasses();
  void WriteControl(int type, Handle handle, const std::vector<Handle>& entries, const std::vector<Handle>& extra);
  void WriteTables();
  void WriteDimStyle(Handle handle, const dxf::DimStyleRecord& style);
  void WriteDictionary(Handle handle, Handle owner, const std::vector<std::pair<QString, Handle>>& entries);
  void WriteLayout(const LayoutPlan& layout);
  void WriteBlock(const BlockPlan& block);
  // The image dictionary and its definitions, each listing its images' reactors.
  void WriteImageObjects();
  // The dimension variables both the header and a style record carry, DIMPOST up to the lineweights.
  void DimValues(RecordWriter& w, const dxf::DimStyleRecord& d);

  // Entities (DwgEntityWriter.cpp). prev and next link the entities of one
  // list before R2004; mode and owner as the entity common data has them.
  struct Links {
    int mode = 0;
    Handle owner = 0;
    Handle prev = 0;
    Handle next = 0;
  };
  void WriteEntity(const dxf::Entity& entity, Handle handle, const Links& links);
  qint64 BeginEntity(RecordWriter& w, int type, Handle handle, const dxf::EntityProperties& props, const Links& links,
                     const std::vector<Extended>& extended = {});
  // Sub-entities (vertices, attributes) and their SEQEND: handles, written.
  std::vector<Handle> WriteSubEntities(const std::vector<dxf::Entity>& subs, Handle owner, Handle& seqend,
                                       const dxf::EntityProperties& props);
  void WriteTextEntity(RecordWriter& w, const dxf::Entity& e);
  // A text's spacing, as the extended data of this program's application.
  [[nodiscard]] std::vector<Extended> OwnData(const dxf::Entity& e) const;
  void WriteInsert(const dxf::Entity& e, Handle handle, const Links& links);
  void WritePolyline(const dxf::Entity& e, Handle handle, const Links& links);
  void WriteDimension(const dxf::Entity& e, Handle handle, const Links& links);
  void WriteViewport(const dxf::Entity& e, Handle handle, const Links& links);
  void WriteSpline(RecordWriter& w, const dxf::Entity& e);
  void WriteMText(RecordWriter& w, const dxf::Entity& e);
  void WriteLeader(RecordWriter& w, const dxf::Entity& e);
  void WriteLwPolyline(RecordWriter& w, const dxf::Entity& e);
  void WriteHatch(RecordWriter& w, const dxf::Entity& e);
  // The image and its reactor, which tells the definition the image uses it.
  void WriteImage(const dxf::Entity& e, Handle handle, const Links& links);
  std::vector<Extended> DimOverrides(const dxf::Entity& e) const;
  // Whether the writer has a form for the entity; what it has none for is counted in skipped when given.
  static bool Writable(const dxf::Entity& entity, SkippedKinds* skipped);

  Handle LayerOf(const QString& name) const;
  Handle StyleOf(const QString& name) const;
  Handle DimStyleOf(const QString& name) const;
  Handle BlockOf(const QString& name) const;

  const dxf::Database& m_db;
  V m_version;
  SkippedKinds& m_skipped;
  // Doubles of the records that were not finite numbers, written as 0.
  int m_nonFinite = 0;
  Handle m_next = 1;
  // The objects section: whole before R2004, compressed as it is written after.
  QByteArray m_objects;
  PagedSectionWriter m_pagedObjects;
  std::vector<ObjectPlace> m_places;
  Sections m_sections;
  Handle m_lastEntity = 0;
  mutable QString m_lastLayerName;
  mutable Handle m_lastLayer = 0;

  // Fixed objects.
  Handle m_blockControl = 0, m_layerControl = 0, m_styleControl = 0, m_linetypeControl = 0, m_viewControl = 0,
         m_ucsControl = 0, m_vportControl = 0, m_appidControl = 0, m_dimstyleControl = 0, m_vpEntityControl = 0;
  Handle m_namedObjects = 0, m_groups = 0, m_mlineStyles = 0, m_layoutDictionary = 0;
  Handle m_byBlock = 0, m_byLayer = 0, m_continuous = 0, m_acad = 0, m_standardStyle = 0, m_standardDimStyle = 0;
  Handle m_ownApplication = 0;
  Handle m_modelRecord = 0, m_paperRecord = 0;
  // Records by upper-cased name, in table order.
  std::vector<std::pair<Handle, const dxf::LayerRecord*>> m_layers;
  std::vector<std::pair<Handle, const dxf::LinetypeRecord*>> m_linetypes;
  std::vector<std::pair<Handle, const dxf::TextStyleRecord*>> m_styles;
  std::vector<std::pair<Handle, const dxf::DimStyleRecord*>> m_dimStyles;
  QHash<QString, Handle> m_layerHandles, m_linetypeHandles, m_styleHandles, m_dimStyleHandles, m_blockHandles;
  dxf::LayerRecord m_layerZero;
  // Records for names the entities use and the tables lack (deque: the tables point into them).
  std::deque<dxf::LayerRecord> m_extraLayers;
  std::vector<dxf::LinetypeRecord> m_extraLinetypes;
  std::deque<dxf::Entity> m_paperViews;  // the layouts' paper views the database leaves out
  std::vector<BlockPlan> m_blocks;
  std::vector<LayoutPlan> m_layouts;

  // Images: the classes they are stored under, one definition a file (by
  // upper-cased name, in the order first met) and each image's definition
  // and reactor.
  static constexpr int kClassImageDef = 501;
  static constexpr int kClassImageReactor = 502;
  static constexpr int kClassImage = 503;
  struct ImageDefinitionPlan {
    QString file;
    Point3D pixels;
    Handle handle = 0;
    std::vector<Handle> reactors;
  };
  struct ImageUse {
    size_t definition = 0;
    Handle reactor = 0;
  };
  Handle m_imageDictionary = 0;
  std::vector<ImageDefinitionPlan> m_imageDefinitions;
  QHash<QString, size_t> m_imageDefinitionIndex;
  // In the order the images are written.
  std::vector<ImageUse> m_imageUses;
  size_t m_imagesWritten = 0;
};

// The lineweight index DWG stores for hundredths of a millimetre.
int LineweightIndex(int lineweight);
double Radians(double degrees);

}  // namespace dwg
