// The reader of one DWG object: its common data, then the parts of its kind;
// the entity kinds live in DwgEntityParser.cpp and DwgExplodedKinds.cpp, the
// tables and other objects in DwgObjectReader.cpp.
#pragma once

#include "formats/dwg/DwgObjects.h"
#include "formats/dwg/DwgStreams.h"

#include <optional>
#include <utility>

namespace dwg {

class ObjectParser {
public:
  ObjectParser(const Sections& sections, ObjectStore& store) : m_sections(sections), m_store(store) {}

  // Reads the object at its place; type and class name say what it is.
  void Read(Streams& s, qint64 objectStart, qint64 objectEnd, int type, const ClassRecord* cls);
  // Why the entity just read makes the file damaged ("Object 2A (TEXT): its
  // rotation is not a finite number."), as the DXF reader refuses such a
  // value; empty when it was sound. Such an entity is not kept.
  QString TakeFault() { return std::exchange(m_fault, QString()); }

private:
  using V = dxf::Version;
  [[nodiscard]] bool Since(V version) const { return m_sections.version >= version; }
  [[nodiscard]] bool R13R14() const { return m_sections.version <= V::kR14; }

  // Common data of every object up to its own fields; splits the streams.
  void ReadHandleAndExtendedData(Streams& s, qint64 objectStart, qint64 objectEnd);
  void ReadObjectCommon(Streams& s, qint64 objectStart, qint64 objectEnd);
  void ReadEntityCommon(Streams& s, qint64 objectStart, qint64 objectEnd, EntityObject& e);
  void ReadReactorsAndDictionary(Streams& s, Handle& xdic);
  void ReadExtendedItems(Streams& s, qint64 endBit, ExtendedData& data);

  // Entities (DwgEntityParser.cpp).
  void ReadEntity(Streams& s, int type, const ClassRecord* cls, EntityObject& e);
  // A text's spacing from the extended data just read, where an application
  // gave the two reals this program writes (its name is checked on assembly).
  void TakeOwnSpacing(EntityObject& e) const;
  void ReadText(Streams& s, EntityObject& e);
  void ReadAttributePart(Streams& s, EntityObject& e);
  void ReadInsert(Streams& s, EntityObject& e, bool array);
  void ReadVertex(Streams& s, int type, EntityObject& e);
  void ReadPolyline(Streams& s, int type, EntityObject& e);
  void ReadDimension(Streams& s, int type, EntityObject& e);
  // The data every dimension kind shares, up to its own points; returns its first flags byte.
  int ReadDimensionCommon(Streams& s, dxf::Entity& d);
  void ReadCorners(Streams& s, int type, EntityObject& e);
  void ReadViewport(Streams& s, EntityObject& e);
  void ReadSpline(Streams& s, EntityObject& e);
  void ReadMText(Streams& s, EntityObject& e);
  void ReadLeader(Streams& s, EntityObject& e);
  void ReadLwPolyline(Streams& s, EntityObject& e);
  void ReadHatch(Streams& s, EntityObject& e);
  void ReadImage(Streams& s, EntityObject& e);
  void ReadOleFrame(Streams& s, EntityObject& e);
  void ReadTable(Streams& s, EntityObject& e);

  // The kinds the import draws by their own explode (DwgExplodedKinds.cpp).
  void ReadConstructionLine(Streams& s, bool ray, EntityObject& e);
  void ReadTolerance(Streams& s, EntityObject& e);
  void ReadMultiLine(Streams& s, EntityObject& e);
  void ReadSubDMesh(Streams& s, EntityObject& e);
  void ReadMultiLeader(Streams& s, EntityObject& e);
  void ReadArcDimension(Streams& s, EntityObject& e);
  void ReadHelix(Streams& s, EntityObject& e);

  // Tables and other objects (DwgObjectReader.cpp).
  void ReadControl(Streams& s, int type);
  void ReadLayer(Streams& s);
  void ReadLinetype(Streams& s);
  void ReadStyle(Streams& s);
  void ReadDimStyle(Streams& s);
  void ReadBlockHeader(Streams& s);
  void ReadLayout(Streams& s);
  void ReadDictionary(Streams& s, bool withDefault);
  void ReadImageDefinition(Streams& s);
  void ReadSpatialFilter(Streams& s);
  // The name of a table record and its xref bits: the 64-flag and dependency in flags 64 and 16.
  QString ReadEntryName(Streams& s, int* flags = nullptr);

  const Sections& m_sections;
  ObjectStore& m_store;
  Handle m_handle = 0;
  QString m_fault;
  Handle m_owner = 0;
  Handle m_xdic = 0;
  std::vector<ExtendedData> m_extended;  // the object's extended data just read
};

// Degrees of a stored angle in radians.
double Degrees(double radians);

}  // namespace dwg
