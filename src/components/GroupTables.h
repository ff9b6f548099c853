// Groups and tables: placements of definitions the program made itself under
// names that begin "__GROUP__". The kind of a table comes from a word in the
// name; the text line members are its cells, the first row the header.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

class CComponentDefinition;
class CComponentPlace;
class CDrawObject;
class CDrawObjectArray;

// Table kinds: 0 none, 1 curve, 2 line, 3 text, 4 component count table.
inline constexpr int kCurveTable = 1;
inline constexpr int kLineTable = 2;
inline constexpr int kTextTable = 3;
inline constexpr int kComponentCountTable = 4;

// The kind a name gives: the first of the table words found in it (with case).
int GroupTableKind(const QString& name);
// The kind of a placement's name; true when it is a table. Other objects are no table.
bool IsGroupTableName(const CDrawObject& object, int& kind);
bool IsCurveTable(const CDrawObject& object);
bool IsLineTable(const CDrawObject& object);
bool IsTextTable(const CDrawObject& object);

// The number after the highest label of the newest table of the kind among
// the objects (scanned newest first, erased ones passed over); true when such
// a table decided, else number stays 1. A component count table decides only
// for its own kind (number 1).
bool NextFreeGroupTableNumber(const CDrawObjectArray& objects, int kind, int& number);

// A new group name: prefix and two numbers from random (0 to 32767 each), or
// prefix, kind word, "__" and the numbers; drawn again while taken(name).
QString MakeGroupName(const QString& kindWord, const QString& prefix,
                      const std::function<bool(const QString&)>& taken,
                      const std::function<int()>& random = {});

// A group of the objects with its definition: the objects' upper-left corner
// (least x, greatest y) is the definition's origin, the placement stands
// there with scale 1 and angle 0 on the layer. Nothing when no object may be
// a member.
struct GroupPlacement {
  std::unique_ptr<CComponentDefinition> definition;
  std::unique_ptr<CComponentPlace> placement;
};
GroupPlacement MakeGroupPlacement(std::span<CDrawObject* const> objects, const QString& kindWord,
                                  const QString& prefix, const std::function<bool(const QString&)>& taken,
                                  int layer);
