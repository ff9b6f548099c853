// The group codes of the entity kinds whose records are values only (lines,
// points, circles, arcs, ellipses, block references): one row a code, with
// the member it fills, how its value is stored, when the writer writes it
// (the default is a new entity's value) and, by the order of the rows, where.
// The reader fills members by these rows and the writer writes by them.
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
  };
  enum Written { kAlways, kUnlessDefault, kNever };
  int code = 0;
  Value value = kReal;
  Written written = kAlways;
  Point3D Entity::*point = nullptr;
  int axis = 0;  // of the coordinate: 0 x, 1 y, 2 z
  double Entity::*real = nullptr;
  int Entity::*integer = nullptr;
  QString Entity::*name = nullptr;
  const char* subclass = nullptr;
};

// The kind's rows in the order they are written; empty for the kinds read
// and written by code of their own.
std::span<const GroupCodeRow> EntityCodeRows(EntityKind kind);
// The row of a code (below 100) the reader fills a member from; null when none.
const GroupCodeRow* FindEntityCodeRow(EntityKind kind, int code);
// Whether the writer writes the row's value for the entity.
bool IsRowWritten(const GroupCodeRow& row, const Entity& entity);

}  // namespace dxf
