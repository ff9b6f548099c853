// The group codes of the entity kinds: one row a code, with the member it
// fills, how its value is stored, when the writer writes it (the default is a
// new entity's value) and, by the order of the rows, where. The reader fills
// members by these rows and the writer writes by them; the repeating groups
// (vertices, control points, paths) and counts are the kind's own code, at
// the place of their row.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <optional>
#include <span>
#include <string_view>

namespace dxf {

struct GroupCodeRow {
  enum Value {
    kCoordinate,        // one coordinate of a point member
    kReal,              // a real member
    kInteger,           // an integer member
    kName,              // a name member
    kSubclass,          // the subclass marker (100) of R2000 and later; nothing is read
    kExtrusion,         // the extrusion (210, 220, 230) when it is not the z axis; read as a property
    kExtrusionAlways,   // the extrusion, always written
    kAttributesFollow,  // 66: attributes and their end follow the record
    kVertexCoordinate,  // one coordinate of the vertex of the index
    kText,              // a text member, read as stored
    kContents,          // the text (1), cut at the longest text taken
    kTextStyle,         // the text style (7), written as the style table names it
    kOwnCode,           // read and written by the kind's own code, here in the record
    kFlag,              // a yes-or-no member, stored 1 or 0
    kSwitch,            // an integer member read as stored, written 1 when it is not 0
    kClosingFlags,      // the flags (70) of a polyline, whose bit 1 closes it
    kPercent,           // a real member stored as a whole number from 0 to 100
    kDimensionStyle,    // the dimension style (3), written as the style table names it
    kFixedReal,         // the number, always the same; nothing is read
    kFixedInteger,      // the number as an integer, always the same; nothing is read
    kFixedText,         // the fixed text, always the same; nothing is read
    kVertexPoint,       // one coordinate of a VERTEX record's point
    kVertexReal,        // a real of a VERTEX record
    kViewCoordinate,    // one coordinate of a point of a viewport's data
    kViewReal,          // a real of a viewport's data
    kViewInteger,       // an integer of a viewport's data
    kViewBits,          // an integer of bits of a viewport's data, kept in 32 bits
    kPropertyName,      // a name of the properties every entity has
    kPropertyInteger,   // an integer of those properties
    kPropertyReal,      // a real of those properties
    kPropertyFlag,      // a yes-or-no of those properties, stored 1 or 0
    kPropertyPoint,     // one coordinate of a point of those properties
    kColorNumber,       // the colour number (62), read without the sign of a layer turned off
    kTrueColor,         // the true colour (420), read as its low 24 bits
  };
  // kWhen: when the row's condition holds. A condition on a row of another
  // kind must hold too.
  enum Written { kAlways, kUnlessDefault, kNever, kWhen };
  int code = 0;
  Value value = kReal;
  Written written = kAlways;
  Point3D Entity::*point = nullptr;
  int axis = 0;  // of the coordinate: 0 x, 1 y, 2 z
  double Entity::*real = nullptr;
  int Entity::*integer = nullptr;
  QString Entity::*name = nullptr;
  const char* subclass = nullptr;  // also the fixed text
  int index = 0;  // of the vertex
  bool (*when)(const Entity&) = nullptr;
  bool Entity::*flag = nullptr;
  double number = 0.0;  // the fixed number
  double PolylineVertex::*vertexReal = nullptr;
  Point3D ViewportData::*viewPoint = nullptr;
  double ViewportData::*viewReal = nullptr;
  int ViewportData::*viewInteger = nullptr;
  QString EntityProperties::*propertyName = nullptr;
  int EntityProperties::*propertyInteger = nullptr;
  double EntityProperties::*propertyReal = nullptr;
  bool EntityProperties::*propertyFlag = nullptr;
  Point3D EntityProperties::*propertyPoint = nullptr;
  bool read = true;         // false: only written, the reader passes the code over
  bool sinceR2000 = false;  // written from R2000 on only

  // Whether the row's member is of a VERTEX record, or of a viewport's data.
  [[nodiscard]] bool OfVertex() const { return value == kVertexPoint || value == kVertexReal; }
  [[nodiscard]] bool OfViewport() const {
    return value == kViewCoordinate || value == kViewReal || value == kViewInteger || value == kViewBits;
  }
};

// The kind's rows in the order they are written; empty for the kinds read
// and written by code of their own.
std::span<const GroupCodeRow> EntityCodeRows(EntityKind kind);
// The row of a code (below 500) the reader fills a member from; null when
// none, and for the kind's own codes.
const GroupCodeRow* FindEntityCodeRow(EntityKind kind, int code);

// The rows of records that are no kind of their own: an old-style
// polyline's VERTEX (its rows' conditions are on the polyline), the
// properties every entity has (read before a kind's rows; a kind writes its
// own extrusion), and the types read by rows of their own (a multi-polygon,
// and kinds kept as other).
enum class CodeRowSet { kVertex, kProperties, kMPolygon, kRay, kTolerance, kMLine };
std::span<const GroupCodeRow> CodeRows(CodeRowSet set);
const GroupCodeRow* FindCodeRow(CodeRowSet set, int code);
// The set an entity type is read by instead of its kind's; none for most.
std::optional<CodeRowSet> TypeCodeRowSet(std::string_view type);

// Whether the writer writes the row's value for the entity (for a VERTEX
// row, the vertex of the polyline entity).
bool IsRowWritten(const GroupCodeRow& row, const Entity& entity, const PolylineVertex* vertex = nullptr);

}  // namespace dxf
