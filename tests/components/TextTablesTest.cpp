// Bills of materials and text tables: counts merge spellings and count them
// all, groups and tables are never counted, the layout follows the column
// estimates and justification, the stored table and the CSV file read back
// equal, and the file readers recognise templates, width lines and delimiters.
#include "components/CAttribute.h"
#include "components/CComponentPlace.h"
#include "components/TextTableFiles.h"
#include "components/TextTables.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "platform/TextFile.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace text_tables_test {

// Expected rows are built with the same join the tables use, so the comparisons do not depend on
// how the fields are separated inside a row.
QString Row(std::initializer_list<const char*> fields) {
  QStringList list;
  for (const char* field : fields)
    list.append(QString::fromUtf8(field));
  return JoinTextTableRow(list);
}

// The placements go to the end of the array, which lets a test reach the one just added through
// GetSize() - 1.
void AddPlacements(CDrawObjectArray& objects, const char* name, int count) {
  for (int i = 0; i < count; ++i)
    objects.Add(std::make_unique<CComponentPlace>(QString::fromUtf8(name), 0, CFSize(1, 1), 0.0, CFPoint(i, 0)));
}

// Three "Valve" and two "VALVE" make one row of 5 under the spelling met first. The two group
// names, the line and the erased placement leave no row.
TEST(TextTablesTest, CountsMergeSpellingsAndCountEveryOne) {
  CDrawObjectArray objects;
  AddPlacements(objects, "Valve", 3);
  AddPlacements(objects, "VALVE", 2);
  AddPlacements(objects, "Pump", 1);
  AddPlacements(objects, "__GROUP1", 1);
  AddPlacements(objects, "__GROUP__TEXTTABLE__12", 1);
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)));
  AddPlacements(objects, "Erased", 1);
  objects.GetAt(objects.GetSize() - 1)->MarkErased(1);
  QStringList rows = {QStringLiteral("old")};
  // With true the rows start afresh, so "old" is gone. The rows come out sorted by name: Pump is
  // number 001 although it was added after the valves.
  BuildComponentCounts(objects, rows, true);
  EXPECT_EQ(rows, QStringList({ComponentCountTitleRow(), Row({"001", "Pump", "1"}), Row({"002", "Valve", "5"})}));

  // Counting again onto the rows updates the counts of listed names in place.
  AddPlacements(objects, "pump", 1);
  // With false the rows are kept and their counts set anew, not added up: Pump becomes 2 for
  // "Pump" and "pump", while Valve stays at 5 and does not grow to 10.
  BuildComponentCounts(objects, rows, false);
  EXPECT_EQ(rows, QStringList({ComponentCountTitleRow(), Row({"001", "Pump", "2"}), Row({"002", "Valve", "5"})}));
}

TEST(TextTablesTest, AttributeRowsMergeIdenticalPlacementsWithTheirQuantity) {
  CDrawObjectArray objects;
  // Two placements agree in both fields and one differs in Size, so they make two rows, with
  // quantities 2 and 1. The QTY column is put in after the first field.
  for (const char* size : {"2in", "2in", "4in"}) {
    auto placement = std::make_unique<CComponentPlace>(QStringLiteral("Valve"), 0, CFSize(1, 1), 0.0, CFPoint());
    CAttribute attribute;
    attribute.AddField(QStringLiteral("Size"), QString::fromUtf8(size));
    attribute.AddField(QStringLiteral("Maker"), QStringLiteral("Acme"));
    placement->AddAttribute(attribute);
    objects.Add(std::move(placement));
  }
  AddPlacements(objects, "Widget", 1);  // no attributes, after an attribute row: no count row
  QStringList rows;
  BuildAttributeRows(objects, rows);
  EXPECT_EQ(rows, QStringList({Row({"Size", "QTY", "Maker"}), Row({"2in", "2", "Acme"}),
                               Row({"4in", "1", "Acme"})}));

  // A name without attributes sorted first gives a count row, which the split
  // drops, and then no title row is made.
  AddPlacements(objects, "Pump", 1);
  // The list still holds the three rows of the call before; getting two back shows that it is
  // replaced.
  BuildAttributeRows(objects, rows);
  EXPECT_EQ(rows, QStringList({Row({"2in", "2", "Acme"}), Row({"4in", "1", "Acme"})}));

  // No attributes anywhere: the count rows stand.
  CDrawObjectArray plain;
  AddPlacements(plain, "Pump", 2);
  BuildAttributeRows(plain, rows);
  EXPECT_EQ(rows, QStringList({ComponentCountTitleRow(), Row({"001", "Pump", "2"})}));
}

TEST(TextTablesTest, LayoutFollowsEstimatesAndJustification) {
  TextTableData table;
  table.rows = {Row({"A", "B", "C"}), Row({"x", "y", "z"})};
  table.widths = {100, 200, 100};
  table.justify = {'L', 'C', 'R'};
  table.charSpacing = 0.2;
  table.lineSpacing = 1.5;
  // At text height 1 a column of 100 pixels gives 100 / 9.2 * 1.05 = 11.41, and one of 200 gives
  // twice that. The last argument is the client width that a column is compared with, here far
  // above all three.
  const std::vector<double> estimates = EstimateTextTableWidths(table, 1.0, 1000);
  ASSERT_EQ(estimates.size(), 3u);
  EXPECT_NEAR(estimates[0], 11.41, 0.005);
  EXPECT_NEAR(estimates[1], 22.83, 0.005);
  // Wider than the grid's client area: taken as 250 pixels.
  EXPECT_NEAR(EstimateTextTableWidths(table, 1.0, 150)[1], 250 / 9.2 * 1.05, 1e-9);

  CDrawObjectArray objects;
  std::vector<double> used;
  // The frame comes first in the array: indexes 0 to 2 are the horizontal lines, 3 to 6 the
  // vertical ones, and the texts start at 7, row by row. The checks below rely on this order.
  LayoutTextTable(table, 1.0, 1000, true, {}, objects, used);
  // Three horizontal and four vertical lines, then six texts.
  ASSERT_EQ(objects.GetSize(), 3 + 4 + 6);
  const double ls = 1.5;
  // The top line lies at 1.5 and the next one a row lower. A row of one text line is ls + ls = 3
  // high, which puts that line at -1.5.
  EXPECT_DOUBLE_EQ(objects.GetAt(0)->Vertex(0).y, ls);
  EXPECT_DOUBLE_EQ(objects.GetAt(1)->Vertex(0).y, ls - (ls + ls));
  auto* left = dynamic_cast<CTextLine*>(objects.GetAt(7));
  auto* centre = dynamic_cast<CTextLine*>(objects.GetAt(8));
  auto* right = dynamic_cast<CTextLine*>(objects.GetAt(9));
  ASSERT_TRUE(left && centre && right);
  EXPECT_DOUBLE_EQ(left->Vertex(0).x, 1.0);
  EXPECT_DOUBLE_EQ(left->Vertex(0).y, -0.5);
  // The insertion point depends on the justification: a left cell starts one unit into its column,
  // a centred one stands in the middle of what remains, and a right one ends a unit before the
  // column does. The widths come from what the layout reports in used.
  EXPECT_DOUBLE_EQ(centre->Vertex(0).x, 1.0 + used[0] + 1.0 + (used[1] - 1.0) / 2.0);
  EXPECT_DOUBLE_EQ(right->Vertex(0).x, 1.0 + used[0] + used[1] + 2.0 + used[2] - 1.0);
  auto* nextRow = dynamic_cast<CTextLine*>(objects.GetAt(10));
  ASSERT_NE(nextRow, nullptr);
  EXPECT_DOUBLE_EQ(nextRow->Vertex(0).y, -0.5 - (ls + ls));

  // A cell wrapped to three lines moves the next row down by 3 ls + ls.
  const TextTableWrap threeLines = [](const QString& text, int) {
    return text.size() > 3 ? QStringList{text.left(2), text.mid(2, 2), text.mid(4)} : QStringList{text};
  };
  table.rows = {Row({"abcdef", "B", "C"}), Row({"x", "y", "z"})};
  CDrawObjectArray wrapped;
  // With false no frame lines are made, so the six texts start at index 0 and the second row at
  // index 3.
  LayoutTextTable(table, 1.0, 1000, false, threeLines, wrapped, used);
  ASSERT_EQ(wrapped.GetSize(), 6);
  // A wrapped cell stays one text object, its lines joined by carriage returns.
  EXPECT_EQ(static_cast<CTextLine*>(wrapped.GetAt(0))->GetText(), QStringLiteral("ab\rcd\ref"));
  // The tallest cell sets the row's height: 3 * 1.5 + 1.5 = 6 puts the next row at -6.5, where
  // unwrapped cells gave -3.5.
  EXPECT_DOUBLE_EQ(wrapped.GetAt(3)->Vertex(0).y, -0.5 - (3 * ls + ls));
}

TEST(TextTablesTest, StoredTableReadsBackEqual) {
  TextTableData table;
  table.rows = {Row({"Item#", "Component", "Count"}), Row({"001", "Pump", "1"}), Row({"002", "Valve", "5"})};
  table.widths = {60, 120, 50};
  table.justify = {'L', 'C', 'R'};
  table.maxWidths = {6.5, 13.25, 5.0};
  table.fontName = QStringLiteral("ROMANS");
  table.height = 2.5;
  table.lineSpacing = 1.25;
  table.charSpacing = 0.3;
  table.textColor = 3;
  table.lineColor = 5;
  table.type = kComponentCountTable;
  table.hideUnchecked = true;
  CComponentPlace placement(QStringLiteral("__GROUP__TEXTTABLE__1"), 0, CFSize(1, 1), 0.0, CFPoint());
  WriteTextTableSettings(placement, table);
  // The count is 5 for a table of three columns, so the number kept under this key is not the
  // column count itself.
  EXPECT_EQ(placement.GetXDataMgr().GetInt(QStringLiteral("CSVCOLUMNWIDTHCOUNT"), 0), 5);
  TextTableData read;
  ASSERT_TRUE(ReadTextTableSettings(placement, read));
  EXPECT_EQ(read, table);

  // A count that claims more rows than are stored is no table.
  placement.GetXDataMgr().SetInt(QStringLiteral("CSVSTRINGCOUNT"), 0, 4000000);
  EXPECT_FALSE(ReadTextTableSettings(placement, read));
}

TEST(TextTablesTest, CsvFileWrittenAndReadBackIsEqual) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("table.csv"));
  const std::vector<int> widths = {120, 80, 200};
  const QStringList rows = {Row({"Item#", "Component", "Count"}), Row({"001", "Pipe \"2,5\"", "3"}),
                            Row({"002", "Tee", ""})};
  // The widths make the first line. A cell with a comma or quotes is put in quotes and its own
  // quotes are doubled, so Pipe "2,5" keeps its comma as text when it is read back.
  const QStringList lines = TextTableCsvLines(widths, rows, 3);
  EXPECT_EQ(lines, QStringList({"120,80,200", "Item#,Component,Count", "001,\"Pipe \"\"2,5\"\"\",3", "002,Tee"}));
  ASSERT_TRUE(WriteTextLines(path, lines));
  QStringList read;
  ASSERT_TRUE(ReadTextLines(path, read));
  const LoadedTextTable loaded = ParseTextTableLines(read, false, false);
  EXPECT_FALSE(loaded.isTemplate);
  EXPECT_EQ(loaded.widths, widths);
  ASSERT_EQ(loaded.rows.size(), 3);
  EXPECT_EQ(loaded.rows[0], rows[0]);
  EXPECT_EQ(loaded.rows[1], rows[1]);
  EXPECT_EQ(loaded.rows[2], Row({"002", "Tee"})) << "the empty last cell is not written";

  // A cell that begins and ends with quotes reads back whole (the general
  // reader's placeholder scan gives '""A" grade' for it).
  const QStringList quoted = {Row({"\"A\" grade", "\"B\""})};
  // This round trip goes without a file, so a failure here lies in the writing or splitting of the
  // cells.
  const LoadedTextTable back = ParseTextTableLines(TextTableCsvLines({10, 10}, quoted, 2), false, false);
  EXPECT_EQ(back.rows, quoted);

  // Kept widths: the width line is dropped and no widths are read.
  const LoadedTextTable kept = ParseTextTableLines(read, true, false);
  EXPECT_FALSE(kept.widthsRead);
  EXPECT_EQ(kept.rows.size(), 3);
  QString error;
  EXPECT_FALSE(ReadTextLines(folder.filePath(QStringLiteral("missing.csv")), read, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(TextTablesTest, FileKindsAreRecognised) {
  struct Case {
    const char* name;
    QStringList lines;
    bool isTemplate;
    int rows;
    int columns;
  };
  // A leading line of numbers is taken for the widths, so "100,50" followed by "10.5" leaves one
  // row of one column. Had the second line two numbers as well, the pair would be a template,
  // which gives no rows.
  const Case cases[] = {
      {"two number lines, equal counts: a template", {"100,50", "10.5,5"}, true, 0, 0},
      {"two number lines, unequal counts: data", {"100,50", "10.5"}, false, 1, 1},
      {"a one-line text file: one row", {"just,text"}, false, 1, 2},
      {"a one-line number file: a width line, no rows", {"1,2,3"}, false, 0, 0},
      {"tabs without commas split at tabs", {"a\tb\tc", "d\te\tf"}, false, 2, 3},
      {"blanks without commas split at blanks", {"a b c", "d e f"}, false, 2, 3},
      {"a lone carriage return stays out of the last field", {"a,b\r", "c,d\r"}, false, 2, 2},
      {"an empty file loads nothing", {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedTextTable loaded = ParseTextTableLines(c.lines, false, false);
    EXPECT_EQ(loaded.isTemplate, c.isTemplate);
    EXPECT_EQ(loaded.rows.size(), c.rows);
    EXPECT_EQ(loaded.columns, c.columns);
    for (const QString& row : loaded.rows)
      EXPECT_FALSE(row.contains(QLatin1Char('\r')));
  }
  // Blanks, commas, quotes, semicolons and colons do not count as content; a single letter does.
  EXPECT_TRUE(IsBlankTableLine(QStringLiteral(" ,\"\";: ")));
  EXPECT_FALSE(IsBlankTableLine(QStringLiteral(",a,")));
  // The last argument asks for blank lines to be dropped: the middle line has nothing but
  // delimiters, so two of three rows remain.
  const LoadedTextTable stripped = ParseTextTableLines({"a,b", ",,\"\"", "c,d"}, false, true);
  EXPECT_EQ(stripped.rows.size(), 2);

  // Both lists start with an entry to show that the parser replaces what it is given.
  std::vector<int> widths = {1};
  std::vector<double> maxWidths = {1.0};
  ParseTemplateLines(TextTableTemplateLines({120, 80}, {12.5, 8.25}), widths, maxWidths);
  EXPECT_EQ(widths, std::vector<int>({120, 80}));
  EXPECT_EQ(maxWidths, std::vector<double>({12.5, 8.25}));
  // The two lists are read independently. The bad field discards the 120 before it and the widths
  // from the last call, while the second line still gives its two values.
  ParseTemplateLines({"120,eighty", "1,2"}, widths, maxWidths);
  EXPECT_TRUE(widths.empty()) << "a field that is no number leaves that list empty";
  EXPECT_EQ(maxWidths.size(), 2u);
}

}  // namespace text_tables_test
