// Text tables and bills of materials: the row strings (fields joined by the
// byte 0xFF), the component counts of a layout, the table's cells and grid
// lines laid out at unit size and gathered into one group placement that
// carries the whole table as extended data, and that stored form read back.
// Headless; the dialog (components/ui/CBOMDlg) edits and places it.
#pragma once

#include "components/GroupTables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CComponentPlace;
class CDrawObjectArray;

// The field separator of a row string.
inline constexpr char16_t kTextTableFieldSeparator = 0xFF;
[[nodiscard]] QStringList SplitTextTableRow(const QString& row);
[[nodiscard]] QString JoinTextTableRow(const QStringList& fields);

// The count mode's title row: "Item#", "Component", "Count".
[[nodiscard]] QString ComponentCountTitleRow();

// The count rows of the layout's live component placements, groups and
// tables left out: the names merged without regard to case (the first
// spelling kept), sorted so, each counted over every spelling that merged
// into it. With emptyFirst the rows start afresh; a title row leads when
// they start empty. A name that is already a field of a row only updates
// the count after it in the first such row from the second on.
void BuildComponentCounts(const CDrawObjectArray& objects, QStringList& rows, bool emptyFirst);

// The attribute mode's rows: one per placement that carries attributes
// (label "^^" value fields, a "QTY^^0" field after each attribute's first),
// a count row for a name without attributes while no attribute row was made,
// identical rows merged with their number as the quantity; then the label
// parts of the first row become a title row and every row keeps its values.
void BuildAttributeRows(const CDrawObjectArray& objects, QStringList& rows);
// The label/value split of attribute rows (rows without "^^" are dropped).
void SplitLabelValueRows(QStringList& rows);

// The whole of a text table as the dialog holds it and the placement stores it.
struct TextTableData {
  QStringList rows;               // checked row strings
  std::vector<int> widths;        // per data column, pixels
  std::vector<char> justify;      // per data column, 'L', 'C' or 'R'
  std::vector<double> maxWidths;  // per data column, drawing units at unit size; empty: none set
  QString fontName;               // empty: the current text font
  double height = 0.0;            // H; 0 or less: the current text size
  double lineSpacing = 1.5;       // ls
  double charSpacing = 0.2;       // cs
  int textColor = 0;              // palette indices
  int lineColor = 0;
  int type = kTextTable;          // 3 general, 4 component count
  bool hideUnchecked = false;

  friend bool operator==(const TextTableData&, const TextTableData&) = default;
};

// The lines of a cell text as a multi-line edit box of the pixel width
// breaks them; none given: the text stays one line.
using TextTableWrap = std::function<QStringList(const QString& text, int pixelWidth)>;

// The column width estimates in drawing units at unit size: d = p / 9.2 x
// aspect, p taken as 250 past the client width or below 0, then d + d (cs - 0.15).
[[nodiscard]] std::vector<double> EstimateTextTableWidths(const TextTableData& table, double aspect,
                                                          int clientWidth);

// The texts (and, with grid lines, the lines first) of the table at unit
// size, its top-left near the origin; the widths used come back in
// usedWidths (the maximum widths when set, else the estimates raised to fit).
void LayoutTextTable(const TextTableData& table, double aspect, int clientWidth, bool gridLines,
                     const TextTableWrap& wrap, CDrawObjectArray& out, std::vector<double>& usedWidths);

// The table as one group placement ("__GROUP__TEXTTABLE"), scaled by the
// height, its extended data written; empty when nothing could be a member.
[[nodiscard]] GroupPlacement MakeTextTable(const TextTableData& table, double aspect, int clientWidth,
                                           bool gridLines, const TextTableWrap& wrap,
                                           const std::function<bool(const QString&)>& taken, int layer);

// The extended data of a placed table. Widths and justifications hold the
// two leading grid columns (24 pixels, 'L') before the data columns.
void WriteTextTableSettings(CComponentPlace& placement, const TextTableData& table);
// The stored table, the two leading grid columns dropped; false when the
// placement holds no table rows.
bool ReadTextTableSettings(const CComponentPlace& placement, TextTableData& table);
