// The group codes of the entity kinds: one row a code, with the member it
// fills, how its value is stored, when the writer writes it (the default is a
// new entity's value) and, by the order of the rows, where. The reader fills
// members by these rows and the writer writes by them; the repeating groups
// (vertices, control points, paths) and counts are the kind's own code, at
// the place of their row.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <span>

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
  };
  // kWhen: when the row's condition holds.
  enum Written { kAlways, kUnlessDefault, kNever, kWhen };
  int code = 0;
  Value value = kReal;
  Written written = kAlways;
  Point3D Entity::*point = nullptr;
  int axis = 0;  // of the coordinate: 0 x, 1 y, 2 z
  double Entity::*real = nullptr;
  int Entity::*integer = nullptr;
  QString Entity::*name = nullptr;
  const char* subclass = nullptr;
  int index = 0;  // of the vertex
  bool (*when)(const Entity&) = nullptr;
};

// The kind's rows in the order they are written; empty for the kinds read
// and written by code of their own.
std::span<const GroupCodeRow> EntityCodeRows(EntityKind kind);
// The row of a code (below 100) the reader fills a member from; null when
// none, and for the kind's own codes.
const GroupCodeRow* FindEntityCodeRow(EntityKind kind, int code);
// Whether the writer writes the row's value for the entity.
bool IsRowWritten(const GroupCodeRow& row, const Entity& entity);

}  // namespace dxf
