// ASCII point files: the proposed delimiter and layout, normalising, every
// column layout and delimiter read into records, comments, blank and bad
// lines, unassigned elevations, and the export lines and file writing.
#include "survey/PointFiles.h"

#include "survey/PointAdjustment.h"

#include "config/CConfiguration.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Takes point files from raw lines to records and back to export lines and files. Most reading
// tests go through Load, which runs the proposal, numbering, normalising and reading in the order
// they depend on, and hand the result to ExpectRecords with a table of Expected rows. The
// remaining tests call single steps directly. Records hold x, y and z in inches whatever the
// file's unit, while layout 0 files write north before east, so the first coordinate column
// arrives as y. Elevation rules come from the shared configuration, which tests set before the
// calls that read it.
struct Expected {
  const char* number;
  double x, y, z;
  bool hasZ;
  const char* description;
  const char* cell = nullptr;  // the grid's description; null: the description
};

// Takes the lines by value because the steps rewrite them. storedLayout is a wish: the proposal
// may replace it when the sample line has too few fields. Numbering without a base must stay
// silent here, so a warning from it fails the calling test.
std::vector<PointFileRecord> Load(QStringList lines, int storedLayout, int unit,
                                  FileResult* resultOut = nullptr) {
  PointFileFormat format = ProposePointFileFormat(lines, storedLayout);
  format.unit = unit;
  AddLineNumbers(lines, format);
  NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
  EXPECT_TRUE(NumberPointLines(lines, std::nullopt).warnings.empty());
  std::vector<PointFileRecord> records;
  const FileResult result = ReadPointRecords(lines, format.layout, format.unit, 2, records);
  if (resultOut)
    *resultOut = result;
  return records;
}

// The size is checked first because the loop indexes records by the expected rows. Expected texts
// are read as Latin-1.
void ExpectRecords(const std::vector<PointFileRecord>& records, std::initializer_list<Expected> expected) {
  ASSERT_EQ(records.size(), expected.size());
  size_t i = 0;
  for (const Expected& e : expected) {
    SCOPED_TRACE(i);
    const PointFileRecord& r = records[i++];
    EXPECT_EQ(r.Number(), QString::fromLatin1(e.number));
    EXPECT_NEAR(r.x, e.x, 1e-9);
    EXPECT_NEAR(r.y, e.y, 1e-9);
    EXPECT_NEAR(r.z, e.z, 1e-9);
    EXPECT_EQ(r.hasElevation, e.hasZ);
    EXPECT_EQ(r.description, QString::fromLatin1(e.description));
    EXPECT_EQ(r.DescriptionCell(), QString::fromLatin1(e.cell ? e.cell : e.description));
  }
}

// Tests in this fixture write to the one shared configuration, so each holds a snapshot of the
// settings for its whole length.
class PointFilesTest : public testing::Test {
protected:
  SettingsSnapshot m_snapshot;
};

TEST_F(PointFilesTest, ProposesDelimiterAndLayoutFromTheSampleLine) {
  // The second line is the sample, or the first if it is alone: "x" above a five-field line does
  // no harm. Five or more fields keep the stored layout. Four give 3 if the last is a number and 2
  // if it is text; three give 4 or 5, depending on whether the first can be a point number; two
  // give 6. Delimiters are 0 comma, 1 tab and 2 blanks, where a run of blanks counts as one. No
  // lines at all turn a stored 9 into 0.
  const struct {
    QStringList lines;
    int stored;
    int delimiter;
    int layout;
  } cases[] = {
      {{"1,2,3,4,5", "2,5000,2000,100.25,IP"}, 0, 0, 0},
      {{"x", "2,5000,2000,100.25,IP"}, 1, 0, 1},
      {{"2\t10\t20\t3.5"}, 0, 1, 3},
      {{"a", "2   10   20   FENCE"}, 0, 2, 2},
      {{"12,10,20"}, 0, 0, 4},
      {{"A12,10,20"}, 0, 0, 4},  // a letter in the first field keeps the number column
      {{"10.5,10,20"}, 0, 0, 5},
      {{"10.5 20.25"}, 0, 2, 6},
      {{"1,2,3,4,5,6,7"}, 3, 0, 3},
      {{}, 9, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    const PointFileFormat format = ProposePointFileFormat(c.lines, c.stored);
    EXPECT_EQ(format.delimiterIndex, c.delimiter);
    EXPECT_EQ(format.layout, c.layout);
  }
}

TEST_F(PointFilesTest, EveryLayoutAndDelimiterReadsItsColumns) {
  // Feet: every coordinate and elevation times 12.
  ExpectRecords(Load({"101,5000.00,2000.00,100.25,IP", "102,5010,2020,99,IRON PIN"}, 0, 1),
                {{"101", 24000, 60000, 1203, true, "IP"}, {"102", 24240, 60120, 1188, true, "IRON PIN"}});
  // Stored layout 1 keeps the column order, so 1 becomes x and 2 becomes y, unlike the swapped
  // case above.
  ExpectRecords(Load({"7\t1\t2\t3\tCP", "8\t4\t5\t6\tCP 2"}, 1, 0),
                {{"7", 1, 2, 3, true, "CP"}, {"8", 4, 5, 6, true, "CP 2"}});
  // Four fields ending in text override the stored layout 0: there is no elevation, so z is 0 and
  // hasElevation false.
  ExpectRecords(Load({"7   1  2   TREE", "A12 4 5 FENCE"}, 0, 0),
                {{"7", 1, 2, 0, false, "TREE"}, {"A12", 4, 5, 0, false, "FENCE"}});
  ExpectRecords(Load({"7,1,2,3", "8,4,5,6"}, 0, 0), {{"7", 1, 2, 3, true, ""}, {"8", 4, 5, 6, true, ""}});
  ExpectRecords(Load({"A12,1,2", "B7,4,5"}, 0, 0), {{"A12", 1, 2, 0, false, ""}, {"B7", 4, 5, 0, false, ""}});
  // Files proposed as having no number column are numbered from 0 here, before NumberPointLines
  // runs. That step, called by itself on such lines, starts at 1.
  ExpectRecords(Load({"1.5,2,3", "4.5,5,6", "7.5,8,9"}, 0, 0),
                {{"0", 1.5, 2, 3, true, ""}, {"1", 4.5, 5, 6, true, ""}, {"2", 7.5, 8, 9, true, ""}});
  // Unit 5 is metres: 1.5 becomes 1.5 * 39.37... inches.
  ExpectRecords(Load({"1.5\t2", "4\t5"}, 0, 5),
                {{"0", 1.5 * 39.37007874015748, 2 * 39.37007874015748, 0, false, ""},
                 {"1", 4 * 39.37007874015748, 5 * 39.37007874015748, 0, false, ""}});
  // A description that held the delimiter comes back joined by blanks in the
  // grid; the point's description is its own field.
  ExpectRecords(Load({"1,2,3,4,OAK,24IN"}, 0, 0), {{"1", 3, 2, 4, true, "OAK", "OAK 24IN"}});
  // The sample is the second line with its five fields, so the six fields of the first do not
  // affect the proposal.
  ExpectRecords(Load({"1 2 3 4 OAK 24IN", "2 5 6 7 ELM"}, 1, 0),
                {{"1", 2, 3, 4, true, "OAK", "OAK 24IN"}, {"2", 5, 6, 7, true, "ELM"}});
}

TEST_F(PointFilesTest, LinesWithoutPointNumbersGetThemAndABaseShiftsThem) {
  // NumberPointLines is called here without the other steps, so the lines show exactly what it
  // changes. A null base leaves numbered lines untouched, zeros included, while a given base
  // rewrites each number as an integer: 500 + "0002" gives 502.
  const struct {
    const char* note;
    QStringList lines;
    std::optional<QString> base;
    QStringList numbered;
    bool negative;
  } cases[] = {
      {"coordinates first: numbered from 1",
       {"5000.5,2000.5,10,IP", "5010.5,2010.5,11,CP"},
       std::nullopt,
       {"1,5000.5,2000.5,10,IP", "2,5010.5,2010.5,11,CP"},
       false},
      {"one line", {"1.5,2,3"}, std::nullopt, {"1,1.5,2,3"}, false},
      {"numbered, no base: as they are",
       {"101,1,2", "0102,3,4"},
       std::nullopt,
       {"101,1,2", "0102,3,4"},
       false},
      {"the last line decides when the second does not",
       {"-1.5,1,2", "2.5,3,4", "7,5,6"},
       std::nullopt,
       {"-1.5,1,2", "2.5,3,4", "7,5,6"},
       false},
      {"letters name points as the proposal reads them",
       {"A12,1,2", "B7,4,5"},
       std::nullopt,
       {"A12,1,2", "B7,4,5"},
       false},
      {"comments and blank lines keep their text and their count",
       {"1.5,2,3", "", "# note", "4.5,5,6"},
       std::nullopt,
       {"1,1.5,2,3", "", "# note", "4,4.5,5,6"},
       false},
      {"a base numbers from base + 1",
       {"1.5,2,3", "4.5,5,6"},
       QStringLiteral("1000"),
       {"1001,1.5,2,3", "1002,4.5,5,6"},
       false},
      {"a base moves each number by its integer value",
       {"1,1,2", "0002,3,4"},
       QStringLiteral("500"),
       {"501,1,2", "502,3,4"},
       false},
      {"an empty base counts as 0", {"0101,1,2", "7,3,4"}, QString(), {"101,1,2", "7,3,4"}, false},
      {"a negative result is named",
       {"1,1,2", "2,3,4", "9,5,6"},
       QStringLiteral("-3"),
       {"-2,1,2", "-1,3,4", "6,5,6"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    QStringList lines = c.lines;
    const FileResult result = NumberPointLines(lines, c.base);
    EXPECT_EQ(lines, c.numbered);
    // One warning covers the whole file: with base -3 the numbers 1 and 2 become -2 and -1, yet a
    // single message is expected.
    ASSERT_EQ(result.warnings.size(), c.negative ? 1u : 0u);
    if (c.negative) {
      EXPECT_EQ(result.warnings[0].text, QStringLiteral("Warning : negative Point Numbers detected."));
    }
  }
  // Read on: the generated number leads and the columns follow it.
  ExpectRecords(
      Load({"5000.5,2000.5,10,IP,24IN", "5010.5,2010.5,11,CP,S"}, 1, 0),
      {{"1", 5000.5, 2000.5, 10, true, "IP", "IP 24IN"}, {"2", 5010.5, 2010.5, 11, true, "CP", "CP S"}});
}

TEST_F(PointFilesTest, CommentsBlankAndBadLinesLoseNothingElse) {
  FileResult result;
  // The second line is a real row with five fields and serves as the sample; a comment there would
  // change what the proposal sees.
  const auto records = Load({"# field book 12", "1,100,200,10,A", "", "2,abc,200,10,B", "  ",
                             "; end of day 1", "3,110,210,11,C", "4,120,,12,D", "5,130,230,13,E"},
                            0, 0, &result);
  ExpectRecords(
      records,
      {{"1", 200, 100, 10, true, "A"}, {"3", 210, 110, 11, true, "C"}, {"5", 230, 130, 13, true, "E"}});
  EXPECT_EQ(records[1].line, 7);
  ASSERT_EQ(result.warnings.size(), 2u);
  EXPECT_TRUE(result.warnings[0].text.startsWith(QStringLiteral("Line 4:")));
  EXPECT_TRUE(result.warnings[1].text.startsWith(QStringLiteral("Line 8:")));
  // Bad rows are warnings; they do not make the read fail.
  EXPECT_TRUE(result.ok);
}

TEST_F(PointFilesTest, CoordinatesReadAsTheNumberConversionReadsThem) {
  // Plain numbers take a quick road; anything else the general conversion.
  // Coordinates that are no finite number are bad rows.
  const char* const texts[] = {"100", "-0.25", ".5",   "5.",  "1e3",  "2.5E-2", "+7", "1e",       "--1",
                               "1-2", "12a",   "0x10", "inf", "-inf", "nan",    "",   "00012.500"};
  for (const char* text : texts) {
    bool ok = false;
    const double expected = QString::fromLatin1(text).toDouble(&ok);
    ok = ok && std::isfinite(expected);  // "inf" is a bad row like any other
    // The text stands in the first coordinate column, which layout 0 reads as y. The other four
    // fields keep the count at five even when the text is empty.
    const auto records = Load({QStringLiteral("1,%1,50,10,A").arg(QString::fromLatin1(text))}, 0, 0);
    ASSERT_EQ(records.size(), ok ? 1U : 0U) << text;
    if (ok) {
      EXPECT_EQ(records[0].y, expected) << text;
    }
  }
}

// A point number is no key: both rows survive, in file order.
TEST_F(PointFilesTest, RepeatedNumbersKeepTheirOwnRows) {
  ExpectRecords(Load({"5,1,2,3,A", "5,7,8,9,B"}, 1, 0),
                {{"5", 1, 2, 3, true, "A"}, {"5", 7, 8, 9, true, "B"}});
}

TEST_F(PointFilesTest, UnassignedElevations) {
  // With this rule on, negative elevations count as unassigned too, not just 0. It is switched off
  // again below so that the code rule is tested by itself.
  GetConfiguration()->ZeroZisUnAssigned = 1;
  EXPECT_FALSE(IsAssignedElevation(QStringLiteral("0")));
  EXPECT_FALSE(IsAssignedElevation(QStringLiteral("-3.5")));
  EXPECT_TRUE(IsAssignedElevation(QStringLiteral("0.0001")));
  GetConfiguration()->ZeroZisUnAssigned = 0;
  EXPECT_TRUE(IsAssignedElevation(QStringLiteral("-3.5")));
  GetConfiguration()->UseUnAssignedZValue = 1;
  GetConfiguration()->UnAssignedZValue = QStringLiteral("-99999");
  // The code is compared by value, so -99999.000 matches -99999. A text marked with !!! is
  // unassigned whatever number follows it.
  EXPECT_FALSE(IsAssignedElevation(QStringLiteral("-99999.000")));
  EXPECT_FALSE(IsAssignedElevation(QStringLiteral("!!! 12")));
  EXPECT_TRUE(IsAssignedElevation(QStringLiteral("12.5")));
  ExpectRecords(Load({"1,10,20,-99999.000,X", "2,10,20,12.5,Y"}, 0, 0),
                {{"1", 20, 10, 0, false, "X"}, {"2", 20, 10, 12.5, true, "Y"}});
}

TEST_F(PointFilesTest, ExportLines) {
  // The point is 12, 24, 36 inches and the divisor is 12, giving 1, 2, 3. The second argument puts
  // north first, hence 2.000 before 1.000 in the first line.
  ExportPoint p{QStringLiteral("4"), 12.0, 24.0, 36.0, true, QStringLiteral("IP")};
  EXPECT_EQ(ExportPointLine(p, true, 3, 12.0, false), QStringLiteral("4,2.000,1.000,3.000,IP"));
  EXPECT_EQ(ExportPointLine(p, false, 2, 12.0, false), QStringLiteral("4,1.00,2.00,3.00,IP"));
  // No elevation: an empty field, not 0.00; with a description after it the comma stays.
  p.hasElevation = false;
  EXPECT_EQ(ExportPointLine(p, false, 2, 12.0, false), QStringLiteral("4,1.00,2.00,,IP"));
  p.description.clear();
  EXPECT_EQ(ExportPointLine(p, false, 2, 12.0, false), QStringLiteral("4,1.00,2.00"));
  GetConfiguration()->UseUnAssignedZValue = 1;
  GetConfiguration()->UnAssignedZValue = QStringLiteral("-99999");
  // With the last argument true the configured code fills the elevation field, and the comma after
  // it stays although the description is empty.
  EXPECT_EQ(ExportPointLine(p, false, 2, 12.0, true), QStringLiteral("4,1.00,2.00,-99999,"));
  // One metre east of the origin in metres with three decimals.
  const ExportPoint m{QStringLiteral("1"), 39.37007874015748, 0.0, 0.0, true, {}};
  EXPECT_EQ(ExportPointLine(m, false, 3, 39.37007874015748, false), QStringLiteral("1,1.000,0.000,0.000"));

  // Numbers sort by value, where text order would put 10 before 2. The two lines numbered 2 keep
  // their order, so the sort must be stable.
  QStringList lines{QStringLiteral("10,a"), QStringLiteral("2,b"), QStringLiteral("1,c"),
                    QStringLiteral("2,d")};
  SortLinesByNumber(lines);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1,c"), QStringLiteral("2,b"), QStringLiteral("2,d"),
                                QStringLiteral("10,a")}));
}

TEST_F(PointFilesTest, FilesThatCannotBeReadOrWrittenAreReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList lines;
  const FileResult missing = ReadPointFileLines(dir.filePath(QStringLiteral("none.txt")), lines);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.ErrorText().contains(QStringLiteral("none.txt")));
  // Missing folders are not created; the write fails instead.
  const FileResult unwritable = WritePointFile(dir.filePath(QStringLiteral("no/such/folder/out.txt")),
                                               {QStringLiteral("1,2,3")}, false);
  EXPECT_FALSE(unwritable.ok);

  const QString path = dir.filePath(QStringLiteral("points.txt"));
  ASSERT_TRUE(WritePointFile(path, {QStringLiteral("1,1,1"), QStringLiteral("2,2,2")}, false).ok);
  // The last argument appends. The new line must start after a line end, or it would run into
  // 2,2,2.
  ASSERT_TRUE(WritePointFile(path, {QStringLiteral("3,3,3")}, true).ok);
  ASSERT_TRUE(ReadPointFileLines(path, lines).ok);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1,1,1"), QStringLiteral("2,2,2"), QStringLiteral("3,3,3")}));
}

}  // namespace

namespace {
TEST(PointFileFilterTest, EmptySlotsLeaveTheFilter) {
  // The same extensions appear twice: joined by commas in the label and by semicolons in the
  // pattern.
  EXPECT_EQ(AsciiOpenFilter(QStringLiteral("ASC,TXT")),
            QStringLiteral("ASCII Files (*.ASC,*.TXT)|*.ASC;*.TXT|All Files (*.*)|*.*||"));
}
TEST_F(PointFilesTest, AdjustsRowsInTheirLayoutAndUnit) {
  // Needed for the -99999 row below: without this code it would be an ordinary elevation and be
  // shifted.
  GetConfiguration()->UseUnAssignedZValue = 1;
  GetConfiguration()->UnAssignedZValue = QStringLiteral("-99999");
  const double quarter = std::numbers::pi / 2;
  // Feet files (12 inches a unit): a shift of 1 ft east, 2 ft south, 1.5 ft up.
  const PointAdjustment shift{false, 0.0, 12.0, -24.0, 18.0};
  // In the first row north comes first, so 200 - 2 gives 198 and 100 + 1 gives 101. For the
  // quarter turn, (24, 0) inches less the centre (12, 0) is (12, 0), turned to (0, 12), and adding
  // the centre gives (12, 12), or 1, 1 in feet. The layout decides which field is an elevation, so
  // FENCE is left alone, and unassigned elevations keep their text.
  const struct {
    const char* row;
    int layout;
    PointAdjustment adjustment;
    const char* expected;
  } cases[] = {
      {"7,200,100,10,IP", kLayoutNorthEast, shift, "7,198.0000,101.0000,11.5000,IP"},
      {"7,100,200,10,IP", kLayoutXYZDesc, shift, "7,101.0000,198.0000,11.5000,IP"},
      {"7,100,200,!!!,IP", kLayoutXYZDesc, shift, "7,101.0000,198.0000,!!!,IP"},
      {"7,100,200,-99999,IP", kLayoutXYZDesc, shift, "7,101.0000,198.0000,-99999,IP"},
      {"3,1,1,FENCE,POST 2", kLayoutXYDesc, shift, "3,2.0000,-1.0000,FENCE,POST 2"},
      {"A12,0,0", kLayoutXY, shift, "A12,1.0000,-2.0000"},
      // A quarter turn counter-clockwise about (1 ft, 0): (2, 0) goes to (1, 1).
      {"5,2,0,4", kLayoutXYZ, {true, quarter, 12.0, 0.0, 0.0}, "5,1.0000,1.0000,4.0000"},
      {"5,2,0,4", kLayoutXYZ, {true, -quarter, 12.0, 0.0, 12.0}, "5,1.0000,-1.0000,5.0000"},
      // Rows whose coordinates are not numbers stay as they are.
      {"9,east,0,4", kLayoutXYZ, shift, "9,east,0,4"},
      {"9", kLayoutXYZ, shift, "9"},
  };
  for (const auto& c : cases) {
    QStringList rows{QString::fromLatin1(c.row)};
    // An empty selection means all rows, not none; a caller with nothing selected must not pass it
    // on unawares.
    ApplyPointAdjustment(rows, c.layout, 1, c.adjustment, {}, 4);
    EXPECT_EQ(rows.front(), QString::fromLatin1(c.expected)) << c.row;
  }

  // Only the selected rows move; indexes outside the list are passed over.
  QStringList rows{QStringLiteral("1,0,0,1"), QStringLiteral("2,0,0,1"), QStringLiteral("3,0,0,1")};
  ApplyPointAdjustment(rows, kLayoutXYZ, 5, {false, 0.0, 39.37007874015748, 0.0, 0.0}, {0, 2, 7, -1}, 3);
  // The row that was not selected keeps its text as written, without the three decimals that moved
  // rows get.
  EXPECT_EQ(rows, QStringList({"1,1.000,0.000,1.000", "2,0,0,1", "3,1.000,0.000,1.000"}));
}

}  // namespace
