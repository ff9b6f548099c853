// Tests of field splitting, field editing, quoted lines and number lists.
#include "util/DelimitedFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// Checks how delimited text is cut into fields, edited and joined again, and how numbers are read
// from it. The helper returns SplitText's output as a value, so the simple cases fit on one line.
// Many tests start from outputs that already hold something, because some functions replace their
// output while others append to it. The editing tests also pin down that joining drops empty
// fields at the end, which shortens lines after an edit.
QStringList Split(const QString& text, const QString& separator) {
  QStringList pieces;
  SplitText(text, separator, pieces);
  return pieces;
}

using Numbers = std::vector<uint32_t>;
}  // namespace

// Only blanks at the end of a piece are trimmed, so " b" keeps its leading one, and the last piece
// is left as it is. A separator at the end yields one more, empty piece.
TEST(DelimitedFieldsTest, SplitTextTrimsAllButTheLastPiece) {
  EXPECT_EQ(Split("a, b,", ","), QStringList({"a", " b", ""}));
  EXPECT_EQ(Split("a ,b ", ","), QStringList({"a", "b "}));
  EXPECT_EQ(Split("a,,b", ","), QStringList({"a", "", "b"}));
  EXPECT_EQ(Split("a\r\nb", "\r\n"), QStringList({"a", "b"}));
  EXPECT_TRUE(Split("", ",").isEmpty());
  // An empty separator cannot cut anything.
  EXPECT_EQ(Split("abc", ""), QStringList({"abc"}));

  // SplitText clears its output even for empty text, unlike SplitString, which appends.
  QStringList stale = {"old"};
  SplitText(QString(), QStringLiteral(","), stale);
  EXPECT_TRUE(stale.isEmpty());
}

// Empty pieces are dropped before trimming. In "a, ,b" the middle piece is a blank at that point,
// so it stays and then becomes an empty string.
TEST(DelimitedFieldsTest, SplitStringDropsEmptyPiecesAndAppends) {
  const struct {
    const char* text;
    const char* separator;
    bool trim;
    QStringList pieces;
  } cases[] = {
      {",a,,b,", ",", false, {"a", "b"}},
      {" a , b ", ",", true, {"a", "b"}},
      {" a , b ", ",", false, {" a ", " b "}},
      // A piece of blanks is not empty until it is trimmed.
      {"a, ,b", ",", true, {"a", "", "b"}},
      {"a b", ",", false, {"a b"}},
      {"", ",", true, {}},
      // Only the whole separator cuts.
      {"a:b::c", "::", false, {"a:b", "c"}},
      {"A,b", "A,", false, {"b"}},
      {"a,b", "", false, {"a,b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The entry already in the list must survive, which shows that the pieces are appended.
    QStringList pieces{"kept"};
    SplitString(QString::fromLatin1(c.text), QString::fromLatin1(c.separator), pieces, c.trim);
    EXPECT_EQ(pieces, QStringList{"kept"} + c.pieces);
  }
}

TEST(DelimitedFieldsTest, FieldAccess) {
  // Fields count from 0 and come back trimmed on both sides; an index outside the line, negative
  // or too large, gives an empty text.
  EXPECT_EQ(GetCommaField("x, y ,z", 1), "y");
  EXPECT_EQ(GetCommaField("x, y ,z", 3), "");
  EXPECT_EQ(GetCommaField("x, y ,z", -1), "");
  EXPECT_EQ(CountFields("", ","), 0);
  // The separator at the end opens a third, empty field, whereas empty text has no fields at all.
  EXPECT_EQ(CountFields("a,b,", ","), 3);
  QString first = "stale";
  QString second = "stale";
  // Without a separator the whole text becomes the first part, and the second is emptied rather
  // than left stale.
  SplitKeyValue("only", "=", first, second);
  EXPECT_EQ(first, "only");
  EXPECT_EQ(second, "");
}

// The flag picks the line end: "\r\n" for true, a lone "\r" for false. SplitLines trims line ends,
// the last line's too, and JoinLines replaces its output and ends every line, also the last.
TEST(DelimitedFieldsTest, LinesAndJoins) {
  QStringList lines;
  SplitLines("a \r\nb\t\r\n", lines, true);
  EXPECT_EQ(lines, QStringList({"a", "b", ""}));
  SplitLines("a\rb ", lines, false);
  EXPECT_EQ(lines, QStringList({"a", "b"}));

  QString text = "stale";
  JoinLines({"a", "b"}, text, true);
  EXPECT_EQ(text, "a\r\nb\r\n");
  JoinLines({"a"}, text, false);
  EXPECT_EQ(text, "a\r");
  EXPECT_EQ(JoinLinesLf({"a", "b"}), "a\nb\n");

  EXPECT_EQ(JoinFields({"a", "b"}, ","), "a,b");
  // Empty fields at the end are lost in joining, so a line split and joined again may have fewer
  // fields than before.
  EXPECT_EQ(JoinFields({"a", "", ""}, ","), "a");
  // Every trailing character of the separator goes, blanks of the last field too.
  EXPECT_EQ(JoinFields({"a", "b "}, ", "), "a, b");

  QString joined = "x:";
  // Appends to the text already there, unlike JoinLines.
  JoinWithSeparator({"a", "b"}, joined, ";");
  EXPECT_EQ(joined, "x:a;b");

  QStringList names = {"a", "b"};
  AppendToEach(names, ".txt");
  EXPECT_EQ(names, QStringList({"a.txt", "b.txt"}));
}

// ReplaceField joins the fields again even when the index is outside, so "a,b,," shrinks to "a,b".
// RemoveField leaves the text untouched in that case.
TEST(DelimitedFieldsTest, FieldEditing) {
  struct Case {
    const char* name;
    QString text;
    std::function<void(QString&)> edit;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"replace", "a,b,c", [](QString& t) { ReplaceField(t, ",", 1, "x"); }, "a,x,c"},
      {"replace outside rebuilds only", "a,b,,", [](QString& t) { ReplaceField(t, ",", 9, "x"); }, "a,b"},
      {"replace last with empty drops it", "a,b,c", [](QString& t) { ReplaceField(t, ",", 2, ""); }, "a,b"},
      {"remove", "a,b,c", [](QString& t) { RemoveField(t, ",", 2); }, "a,b"},
      {"remove first", "a,b,c", [](QString& t) { RemoveField(t, ",", 0); }, "b,c"},
      {"remove outside changes nothing", "a,b,,", [](QString& t) { RemoveField(t, ",", 5); }, "a,b,,"},
  };
  for (const Case& c : cases) {
    QString text = c.text;
    c.edit(text);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(DelimitedFieldsTest, ColumnsOfAFewLinesKeepTheirPlace) {
  // One line: the empty column still goes in at column 2, not at column 0.
  QStringList one = {"1,2,3,4"};
  InsertEmptyColumn(one, ",", 2);
  EXPECT_EQ(one, QStringList({"1,2,,3,4"}));

  QStringList lines = {"1,2,3", "4,5", "6"};
  // "6" has no second field; the empty one added after it is dropped again in joining, so the line
  // stays "6".
  InsertEmptyColumn(lines, ",", 1);
  EXPECT_EQ(lines, QStringList({"1,,2,3", "4,,5", "6"}));
  // A negative column counts as 0, so the empty field goes to the front, where joining keeps it.
  // The calls below work on this result in turn.
  InsertEmptyColumn(lines, ",", -3);
  EXPECT_EQ(lines, QStringList({",1,,2,3", ",4,,5", ",6"}));

  RemoveColumn(lines, ",", 0);
  EXPECT_EQ(lines, QStringList({"1,,2,3", "4,,5", "6"}));
  // "4,,5" loses its 5 and then the empty field left at the end, giving "4". "6" has no column 2
  // and stays as it is.
  RemoveColumn(lines, ",", 2);
  EXPECT_EQ(lines, QStringList({"1,,3", "4", "6"}));
}

// The comment after ';' is cut off before the line is split at '=', and the value ends at a second
// '='. An empty key makes the call fail, yet the value is still filled in, as "=5" shows.
TEST(DelimitedFieldsTest, KeyValueLines) {
  struct Case {
    QString line;
    bool lower;
    bool ok;
    QString key;
    QString value;
  };
  const std::vector<Case> cases = {
      {" Width = 5 ; pen", true, true, "width", "5"},
      {" Width = 5 ; pen", false, true, "Width", "5"},
      {"=5", true, false, "", "5"},
      {"a=b=c", true, true, "a", "b"},
      {"; all comment", true, false, "", ""},
      {"Path = a;b", true, true, "path", "a"},
  };
  for (const Case& c : cases) {
    QString key;
    QString value;
    EXPECT_EQ(ParseKeyValueLine(c.line, key, value, c.lower), c.ok) << c.line.toStdString();
    EXPECT_EQ(key, c.key) << c.line.toStdString();
    EXPECT_EQ(value, c.value) << c.line.toStdString();
  }
}

// Separators inside quotes belong to the field, and in SplitCsvLine a doubled quote stands for
// one: "say ""hi""" becomes say "hi". An empty line clears the list and gives no fields.
TEST(DelimitedFieldsTest, QuotedLines) {
  QStringList fields;
  SplitCsvLine("\"a\",\"b,c\",d", ",", fields);
  EXPECT_EQ(fields, QStringList({"a", "b,c", "d"}));
  SplitCsvLine("1,\"say \"\"hi\"\"\",3", ",", fields);
  EXPECT_EQ(fields, QStringList({"1", "say \"hi\"", "3"}));
  SplitCsvLine("x\ty \t\"p\tq\"", "\t", fields);
  EXPECT_EQ(fields, QStringList({"x", "y", "p\tq"}));
  SplitCsvLine("", ",", fields);
  EXPECT_TRUE(fields.isEmpty());

  SplitQuotedLine("1,2,\"x,y\"", ",", fields);
  EXPECT_EQ(fields, QStringList({"1", "2", "x,y "}));
  SplitQuotedLine("1 2 3", " ", fields);
  EXPECT_EQ(fields, QStringList({"1", "2", "3"}));
  // A quote that follows no comma is an ordinary character.
  SplitQuotedLine("a\"b,c", ",", fields);
  EXPECT_EQ(fields, QStringList({"a\"b", "c"}));
}

TEST(DelimitedFieldsTest, GuessSeparator) {
  EXPECT_EQ(GuessSeparator("1\t2\t3"), QChar(u'\t'));
  EXPECT_EQ(GuessSeparator("a b"), QChar(u' '));
  EXPECT_EQ(GuessSeparator("a"), QChar(u','));
  EXPECT_EQ(GuessSeparator(""), QChar(u','));
  // Two commas against two blanks, a tie that goes to the comma.
  EXPECT_EQ(GuessSeparator("1,2 3 4,5"), QChar(u','));
  EXPECT_EQ(GuessSeparator("a b\tc"), QChar(u','));  // a tie keeps the comma
}

// Empty fields are skipped, so "1,2,,3,4" counts as four numbers, and "30x" is read as 30. With
// three or five numbers the call fails and the outputs keep their values from the last success.
TEST(DelimitedFieldsTest, ParseFourInts) {
  int a = -1, b = -1, c = -1, d = -1;
  EXPECT_TRUE(ParseFourInts("1,2,,3,4", a, b, c, d));
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(ParseFourInts(" 10, -20,30x,40", a, b, c, d));
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{10, -20, 30, 40}));
  EXPECT_FALSE(ParseFourInts("5,6,7", a, b, c, d));
  EXPECT_FALSE(ParseFourInts("5,6,7,8,9", a, b, c, d));
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{10, -20, 30, 40}));
}

// Numbers read before a bad entry stay in the list, so a caller must look at the result and not at
// the list: "1,x" fails but leaves 1. Ranges may run downwards, and a missing end counts as 0, so
// "3-" gives 3, 2, 1, 0. Runs of blanks and commas separate like a single one.
TEST(DelimitedFieldsTest, NumberLists) {
  struct Case {
    QString text;
    bool ok;
    Numbers numbers;
  };
  const std::vector<Case> cases = {
      {"1,3,5-7", true, {1, 3, 5, 6, 7}},
      {"9-7", true, {9, 8, 7}},
      {"1,x", false, {1}},
      {"5", false, {}},
      {"5,", false, {5}},
      {"", false, {}},
      {"a-3", false, {}},
      {"3-", true, {3, 2, 1, 0}},
      {"1  2,,3", true, {1, 2, 3}},
      {"4-4", false, {4}},
      {"7,8.5", false, {7}},
  };
  for (const Case& c : cases) {
    Numbers list;
    EXPECT_EQ(ParseNumberList(list, c.text), c.ok) << c.text.toStdString();
    EXPECT_EQ(list, c.numbers) << c.text.toStdString();
  }
}

TEST(DelimitedFieldsTest, NumberListsRefuseHugeRangesAndNumbers) {
  Numbers list;
  // The range is refused before anything is added; four billion entries of four bytes each would
  // take some 16 GB.
  EXPECT_FALSE(ParseNumberList(list, "1-4000000000"));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(ParseNumberList(list, "1,99999999999"));
  EXPECT_EQ(list, Numbers({1}));

  // Cleared because the 1 left by the failed call would count towards the bound, and the range of
  // exactly 1,000,000 numbers below would no longer fit.
  list.clear();
  EXPECT_FALSE(ParseNumberList(list, "0-1000000"));  // 1,000,001 numbers
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(ParseNumberList(list, "1000000-1"));
  EXPECT_EQ(list.size(), kMaxNumberListSize);
  EXPECT_EQ(list.front(), 1000000u);
  EXPECT_EQ(list.back(), 1u);

  // The bound holds for the whole list, not just one range.
  EXPECT_FALSE(AppendNumberOrRange(list, "5", "", false));
  EXPECT_EQ(list.size(), kMaxNumberListSize);
}

// The flag decides whether the two texts form a range. An empty single number is refused, while a
// range with both ends empty runs from 0 to 0 and adds one 0.
TEST(DelimitedFieldsTest, AppendNumberOrRange) {
  Numbers list;
  EXPECT_FALSE(AppendNumberOrRange(list, "", "", false));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(AppendNumberOrRange(list, "12", "", false));
  EXPECT_TRUE(AppendNumberOrRange(list, "2", "4", true));
  EXPECT_TRUE(AppendNumberOrRange(list, "", "", true));
  EXPECT_EQ(list, Numbers({12, 2, 3, 4, 0}));
  EXPECT_FALSE(AppendNumberOrRange(list, "-3", "", false));
  // One above the largest signed 32-bit value is refused, although the list's unsigned elements
  // could hold it.
  EXPECT_FALSE(AppendNumberOrRange(list, "2147483648", "", false));
  EXPECT_TRUE(AppendNumberOrRange(list, "2147483647", "", false));
  EXPECT_EQ(list.back(), 2147483647u);
  // Five numbers from before plus the one just accepted; the refused calls added nothing.
  EXPECT_EQ(list.size(), 6u);
}
