// Group names, table kinds, the cells of a table and the next free label number.
#include "components/GroupTables.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ComponentCreation.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "objectgeometry/ObjectArrays.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Searched in this order: the first word found decides.
const char* const kTableWords[] = {"__GROUP__CURVETABLE", "__GROUP__LINETABLE", "__GROUP__TEXTTABLE",
                                   "__GROUP__COMPCNTTABLE"};
constexpr double kRowTolerance = 0.001;
constexpr int kRandomLimit = 32768;

}  // namespace

// The answer is the word's position plus one, so the order of kTableWords has to match the kind
// constants in the header.
int GroupTableKind(const QString& name) {
  for (int i = 0; i < int(std::size(kTableWords)); ++i)
    if (name.contains(QLatin1String(kTableWords[i])))
      return i + 1;
  return 0;
}

bool IsGroupTableName(const CDrawObject& object, int& kind) {
  const auto* placement = dynamic_cast<const CComponentPlace*>(&object);
  kind = placement ? GroupTableKind(placement->GetName()) : 0;
  return kind != 0;
}

bool IsCurveTable(const CDrawObject& object) {
  int kind = 0;
  return IsGroupTableName(object, kind) && kind == kCurveTable;
}

bool IsLineTable(const CDrawObject& object) {
  int kind = 0;
  return IsGroupTableName(object, kind) && kind == kLineTable;
}

bool IsTextTable(const CDrawObject& object) {
  int kind = 0;
  return IsGroupTableName(object, kind) && kind == kTextTable;
}

// Depends on the member order of the definition: the header is the leading run of texts on one
// line, and everything after the run is body. Texts at y 10, 10.0005, 9 and 10 give two header
// cells and two body cells.
int CComponentPlace::SplitTableTexts(QStringList& header, QStringList& body, int& kind) const {
  header.clear();
  body.clear();
  kind = 0;
  const CComponentDefinition* definition = GetDefinition(true);
  if (!definition)
    return 1;
  bool inHeader = true;
  double headerY = 0.0;
  for (const auto& member : definition->Members()) {
    const auto* cell = dynamic_cast<const CTextLine*>(member.get());
    if (!cell)
      continue;
    const double y = cell->Vertex(0).y;
    if (header.isEmpty() && inHeader)
      headerY = y;
    if (inHeader && std::abs(y - headerY) < kRowTolerance) {
      header.append(cell->GetText());
      continue;
    }
    // Once closed, the header never reopens, so a later text on the first line's height still goes
    // to the body.
    inHeader = false;
    body.append(cell->GetText());
  }
  if (!header.isEmpty()) {
    if (header.first() == QLatin1String("Curve"))
      kind = kCurveTable;
    else if (header.first() == QLatin1String("Line"))
      kind = kLineTable;
  }
  return 1;
}

// Walks from the end of the array, so the last usable table decides alone; older tables are not
// compared with it.
bool NextFreeGroupTableNumber(const CDrawObjectArray& objects, int kind, int& number) {
  number = 1;
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    const CDrawObject* object = objects.GetAt(i);
    int found = 0;
    if (!object || object->IsErased() || !IsGroupTableName(*object, found) || found != kind)
      continue;
    // Leaves before any cells are read, with number still 1.
    if (found == kComponentCountTable)
      return true;
    QStringList header;
    QStringList body;
    int split = 0;
    // The cast holds because IsGroupTableName answers true for placements only.
    static_cast<const CComponentPlace*>(object)->SplitTableTexts(header, body, split);
    // A table without a header or without one full body row is passed over, and the search goes on
    // to an older one. This also keeps the column count used below above zero.
    if (header.isEmpty() || body.size() < header.size())
      continue;
    // Starting at 1 makes the answer at least 2 once a table has decided, even when no label can
    // be read as a number.
    int highest = 1;
    // The header size serves as the column count, so row * header.size() is the first cell of a
    // row. With 3 columns and 6 body cells, cells 0 and 3 are read; mid(1) drops the leading
    // letter, so "L4" and "L7" give 7 and the answer 8.
    for (qsizetype row = 0; row * header.size() < body.size(); ++row)
      highest = std::max(highest, body[row * header.size()].mid(1).toInt());
    number = highest + 1;
    return true;
  }
  return false;
}

// The two numbers are joined without a separator, so 1 and 23 give the same digits as 12 and 3;
// only taken rules out duplicates. It must accept some name in the end, since the loop has no
// other exit. Without taken the first name drawn is used.
QString MakeGroupName(const QString& kindWord, const QString& prefix,
                      const std::function<bool(const QString&)>& taken, const std::function<int()>& random) {
  const auto draw = [&random] {
    return random ? random() : int(QRandomGenerator::global()->bounded(kRandomLimit));
  };
  for (;;) {
    const int first = draw();
    const int second = draw();
    const QString name = kindWord.isEmpty()
                             ? QStringLiteral("%1%2%3").arg(prefix).arg(first).arg(second)
                             : QStringLiteral("%1%2__%3%4").arg(prefix, kindWord).arg(first).arg(second);
    if (!taken || !taken(name))
      return name;
  }
}

// The members are copied into the definition, so the caller's objects stay as they are and remain
// the caller's. The caller also receives ownership of both parts of the result.
GroupPlacement MakeGroupPlacement(std::span<CDrawObject* const> objects, const QString& kindWord,
                                  const QString& prefix, const std::function<bool(const QString&)>& taken,
                                  int layer) {
  CDrawObjectPtrArray members;
  for (CDrawObject* object : objects) {
    if (object && CanBeComponentMember(*object))
      members.Add(object);
  }
  GroupPlacement group;
  // Both pointers are null here, which callers must test for.
  if (members.IsEmpty())
    return group;
  CFRect extents = GetArrayExtents(members);
  extents.NormalizeRect();
  const CFPoint corner(extents.left, extents.top);
  // The definition and the placement must get this same name, because the placement finds its
  // definition by name.
  const QString name = MakeGroupName(kindWord, prefix, taken);
  int dropped = 0;
  group.definition = MakeComponentDefinition(members.Objects(), name, corner, {}, dropped);
  group.placement = std::make_unique<CComponentPlace>(name, layer, CFSize(1.0, 1.0), 0.0, CFPoint(0.0, 0.0));
  return group;
}
