// Line and curve tables of survey plats: the rows the bearing labels collect
// ("LINE=L3,BEARING=...,DISTANCE=..." and "CURVE=C2,Arc=...,..."), their
// numbering against the tables in the drawing, the rows of a placed table,
// the removal of rows by tag, and the table's text and grid-line objects
// gathered into one group placement. Headless; the command places it.
#pragma once

#include "components/GroupTables.h"
#include "config/CTextSettings.h"
#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CComponentPlace;
class CDrawObjectArray;
struct CurveLabelValues;

// The word after "__GROUP__" in a table's name: "CURVETABLE" or "LINETABLE".
[[nodiscard]] QString LineCurveTableKindName(int kind);

// A line row from its parts: "LINE=L<n>,BEARING=<bearing>,DISTANCE=<distance>".
[[nodiscard]] QString MakeLineTableRow(int number, const QString& bearing, const QString& distance);
// The line row of the segment read from p1 to p2: the quadrant bearing and
// the distance as the bearing label shows them.
[[nodiscard]] QString BuildLineTableRow(const CFPoint& p1, const CFPoint& p2, int number);
// The curve row of an arc: the curve label's lines as caption=value fields.
[[nodiscard]] QString BuildCurveTableRow(const CurveLabelValues& arc, int number);

// The next line number: 1 past the highest tag of the newest line table (1
// without one), plus the rows collected so far when the label runs
// automatically.
[[nodiscard]] int NextLineTableNumber(const CDrawObjectArray& objects, const QStringList& collected,
                                      bool automatic);
// The next curve number: as for lines, raised past every number already
// handed out; the number is then recorded there.
int NextCurveTableNumber(const CDrawObjectArray& objects, std::vector<int>& handedOut);

// A row's fields: split at commas, each key the text before its first "="
// and the value the text after it, both trimmed (a field without "=" is a key
// with an empty value).
struct TableRowField {
  QString key;
  QString value;
};
[[nodiscard]] std::vector<TableRowField> SplitTableRow(const QString& row);

// The rows of a placed table: each row its head=cell pairs joined by commas.
[[nodiscard]] QStringList ReadTableRows(const CComponentPlace& table);

// Removes every row whose tag (its first value) equals, ignoring case, one
// of the comma-separated pieces of tags (a piece "KEY=L2" counts by "L2").
// Answers how many rows went.
int RemoveTableRows(QStringList& rows, const QString& tags);

// How the table's objects look: the cell texts from the text settings on
// their layer (size h by h, aspect 1, angle 0), the grid lines on the line
// layer in the line colour.
struct LineCurveTableLook {
  CTextSettings text;
  int textLayer = 0;
  int lineLayer = 0;
  COLORREF lineColor = 0;
};

// The grid lines and the cell texts of the rows (the first row's keys are the
// heads), laid out with the table's top-left corner at (0, 2 h): lines first,
// then the texts row by row, the head row first.
void LayoutLineCurveTable(const QStringList& rows, const LineCurveTableLook& look, CDrawObjectArray& out);

// The table as one group placement of a new definition named
// "__GROUP__<kind name>__<numbers>", its insertion point the table's
// top-left corner at the origin; empty when no object could be a member.
[[nodiscard]] GroupPlacement MakeLineCurveTable(const QStringList& rows, int kind, const LineCurveTableLook& look,
                                                const std::function<bool(const QString&)>& taken, int layer);

// The newest table of the kind among the objects (erased ones passed over);
// null when there is none.
[[nodiscard]] CComponentPlace* FindLastGroupTable(const CDrawObjectArray& objects, int kind);
