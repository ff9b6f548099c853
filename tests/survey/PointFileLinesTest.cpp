// The load road's lines kept as the file's bytes: they split as the text
// reader splits, and proposing, numbering, normalising and reading records
// from them gives what the same steps give on the lines as texts, value for
// value, on a table of awkward files.
#include "survey/PointFiles.h"

#include "platform/TextFile.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

namespace {

// Checks PointFileLines, which keeps lines as file bytes, against the same work done on a
// QStringList. The first two tests cover splitting and changing single lines. The last one writes
// files built by FileOf to disk, reads each as texts and as bytes, sends both through RunRoad and
// compares the two Road results with ExpectSameRoad. The text run is the reference throughout, so
// these tests show that both kinds agree, not that a value is right in itself.
TEST(PointFileLinesTest, SplitsAsTheTextReaderDoes) {
  QByteArray many;
  // Every seventh line is blank; of the others, multiples of 3 end in LF and the rest in CRLF. So
  // 0 gives a blank line, 1 gives "1" with CRLF and 3 gives "3" with LF, and a cut between parts
  // can meet any of these ends.
  for (int i = 0; i < 300000; ++i)
    many += (i % 7 == 0 ? QByteArray("\r\n") : QByteArray::number(i) + (i % 3 ? "\r\n" : "\n"));
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", ""},
      {"one line without an end", "a,b"},
      {"a LF end", "a\n"},
      {"a CRLF end", "a\r\n"},
      {"a CR alone stays", "a\rb\r"},
      {"two CRs before a LF", "a\r\r\nb"},
      {"blank lines", "\n\r\n\n"},
      {"Windows-1252 bytes", "caf\xE9\r\n\x80\xA0\x81\r\n"},
      {"many lines split in parts", many},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList expected;
    AppendTextLines(c.bytes, 0, c.bytes.size(), expected);
    const PointFileLines lines(c.bytes);
    ASSERT_EQ(lines.Size(), expected.size());
    EXPECT_EQ(lines.ToStringList(), expected);
    // mid() clips at the end of the list, so First(3) must also cope with files of fewer than
    // three lines.
    EXPECT_EQ(lines.First(3), expected.mid(0, 3));
  }
}

TEST(PointFileLinesTest, ChangedLinesKeepTheirTextAndTheOthersTheirBytes) {
  // The third line has no line end and is never changed below, so it shows what happens to an
  // untouched neighbour.
  PointFileLines lines(QByteArray("1,a\r\n2,\xE9\r\n3,c"));
  lines.SetLineBytes(0, "10,a");
  // A line changed again from its own changed bytes.
  lines.SetLineBytes(0, lines.Bytes(0).sliced(1));
  lines.SetLine(1, QStringLiteral("2,\u00E9\u20AC"));
  EXPECT_EQ(lines.ToStringList(),
            (QStringList{QStringLiteral("0,a"), QStringLiteral("2,\u00E9\u20AC"), QStringLiteral("3,c")}));
  EXPECT_TRUE(lines.IsAsciiBytes(0));
  EXPECT_FALSE(lines.IsAsciiBytes(1));
  EXPECT_TRUE(lines.IsAsciiBytes(2));
  EXPECT_EQ(lines.PieceOf(2).store, PointFileLines::Store::kFile);
  const PointFileLines texts(QStringList{QStringLiteral("x"), QStringLiteral("y")});
  // Lines built from texts have no file bytes, so the answer is false even for a plain "x".
  EXPECT_FALSE(texts.IsAsciiBytes(0));
  EXPECT_EQ(texts.Line(1), QStringLiteral("y"));
}

// What one run leaves behind: the format as it stands after AddLineNumbers, the lines after all
// changes, the messages of numbering and of reading, and the records.
struct Road {
  PointFileFormat format;
  QStringList lines;
  FileResult numbered;
  FileResult read;
  std::vector<PointFileRecord> records;
};

// The steps of the load road on lines of either kind.
template <class Lines>
Road RunRoad(Lines lines, const std::optional<QString>& base) {
  // The order matters: the proposal reads the raw lines, the two steps after it need its format,
  // and the records are read last, from normalised and numbered lines. The lines come in by value,
  // so the caller's copy stays fresh for the next run.
  Road road;
  road.format = ProposePointFileFormat(lines, 0);
  AddLineNumbers(lines, road.format);
  NormalizePointLines(lines, DelimiterOfIndex(road.format.delimiterIndex));
  road.numbered = NumberPointLines(lines, base);
  road.read = ReadPointRecords(lines, road.format.layout, 0, 3, road.records);
  // QStringList has no ToStringList, so the other branch must be dropped at compile time; a plain
  // if would not build.
  if constexpr (std::is_same_v<Lines, QStringList>)
    road.lines = lines;
  else
    road.lines = lines.ToStringList();
  return road;
}

// The size check guards the indexing below. A failed ASSERT leaves this helper alone; the caller
// carries on.
void ExpectSameMessages(const FileResult& a, const FileResult& b) {
  ASSERT_EQ(a.warnings.size(), b.warnings.size());
  for (size_t i = 0; i < a.warnings.size(); ++i)
    EXPECT_EQ(a.warnings[i].text, b.warnings[i].text);
}

// Coordinates are compared as bit patterns, which tells -0.0 from 0.0 and lets a NaN equal itself,
// as == would not.
void ExpectSameRoad(const Road& texts, const Road& bytes) {
  EXPECT_EQ(bytes.format.delimiterIndex, texts.format.delimiterIndex);
  EXPECT_EQ(bytes.format.layout, texts.format.layout);
  EXPECT_EQ(bytes.lines, texts.lines);
  ExpectSameMessages(texts.numbered, bytes.numbered);
  ExpectSameMessages(texts.read, bytes.read);
  ASSERT_EQ(bytes.records.size(), texts.records.size());
  for (size_t i = 0; i < texts.records.size(); ++i) {
    const PointFileRecord& t = texts.records[i];
    const PointFileRecord& b = bytes.records[i];
    SCOPED_TRACE(t.source.ToString().toStdString());
    // Bit for bit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b.x), std::bit_cast<std::uint64_t>(t.x));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b.y), std::bit_cast<std::uint64_t>(t.y));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b.z), std::bit_cast<std::uint64_t>(t.z));
    EXPECT_EQ(b.hasElevation, t.hasElevation);
    EXPECT_EQ(b.line, t.line);
    EXPECT_EQ(b.Number(), t.Number());
    EXPECT_EQ(b.description, t.description);
    EXPECT_EQ(b.source.ToString(), t.source.ToString());
    EXPECT_EQ(b.ElevationText(), t.ElevationText());
    EXPECT_EQ(b.CoordinateText(), t.CoordinateText());
    EXPECT_EQ(b.DescriptionCell(), t.DescriptionCell());
  }
}

// Awkward lines of a comma file, in Windows-1252 bytes.
const char* const kAwkwardLines[] = {
    "  2 , 5001 , 2001 , 101 , CP  ",
    "1,5000.5,2000.25,100.5,IP",
    "3,+5002,2002,1e2,CODE WITH, COMMA",
    "A12,5003,2003,-0.00005,X",
    "# a comment",
    "; a comment",
    "",
    "   ",
    "\t",
    "5,abc,2005,1,BAD",
    "6,5006,2006,5'6\",TREE",
    "7,5007,2007,!!!,UNASSIGNED",
    "8,5008,2008,-99999,CODE",
    "9,\2405009,2009,1,NBSP",  // octal: a hex escape would swallow the digits
    "10,5010,2010,1,CAF\xC9 \x80",
    "11,inf,2011,1,INF",
    "12,5012,nan,1,NAN",
    "13,1.5e308,-.5,.,HUGE",
    "14,0x10,2014,1,HEX",
    "15,1,2,3,4,5,6",
    ",5016,2016,1,NO NUMBER",
    "-17,5017,2017,0,NEG",
    "18,5018,2018",
    "19,5019,2019,0.0001,TINY",
    "020,5020,2020,00012.500,ZEROS",
    "99999999999,5021,2021,1,BIG NUMBER",
    "22,5022.123456789012345678,2022,1,LONG DIGITS",
    "23,5023,2023,12.5m,METRES",
    "24,5024,2024,1,same",
    "25,5025,2025,1,same",
};

// The lines with the delimiter; without their numbers, or bare: X, Y and Z alone.
enum class Fields { kAll, kNoNumbers, kBare };
// Builds one file from the awkward lines, changing their fields while they are still separated by
// commas and swapping the delimiter last.
QByteArray FileOf(char delimiter, bool doubled, Fields fields) {
  QByteArray file;
  for (const char* line : kAwkwardLines) {
    QByteArray bytes(line);
    if (fields != Fields::kAll) {
      // Cuts up to the first comma. A line without one, such as a comment, stays whole, and
      // ",5016,2016,1,NO NUMBER" loses just its empty first field.
      const qsizetype comma = bytes.indexOf(',');
      bytes = comma < 0 ? bytes : bytes.mid(comma + 1);
    }
    if (fields == Fields::kBare) {
      // The number is gone by now, so "1,5000.5,2000.25,100.5,IP" ends as "5000.5,2000.25,100.5".
      // Shorter lines keep what they have.
      const QList<QByteArray> parts = bytes.split(',');
      bytes = parts.mid(0, 3).join(',');
    }
    if (delimiter != ',')
      bytes.replace(',', doubled ? QByteArray(2, delimiter) : QByteArray(1, delimiter));
    file += bytes + "\r\n";
  }
  return file;
}

TEST(PointFileLinesTest, TheRoadOnTheFilesBytesGivesWhatItsTextsGive) {
  SettingsSnapshot snapshot;
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"comma", FileOf(',', false, Fields::kAll)},
      {"tab", FileOf('\t', false, Fields::kAll)},
      {"tabs doubled", FileOf('\t', true, Fields::kAll)},
      {"blanks doubled", FileOf(' ', true, Fields::kAll)},
      {"comma, no numbers", FileOf(',', false, Fields::kNoNumbers)},
      {"blanks, no numbers", FileOf(' ', true, Fields::kNoNumbers)},
      {"comma, bare", FileOf(',', false, Fields::kBare)},
      {"tab, bare", FileOf('\t', false, Fields::kBare)},
      {"one line", "5000,2000,100"},
      {"no line end", "1,5000,2000,100,IP\r\n2,5001,2001,101,CP"},
  };
  // No base and an empty base are different cases: the first leaves existing numbers alone, the
  // second counts as 0 and rewrites them. The negative base drives small numbers below zero, so
  // the warning is compared too.
  const std::optional<QString> bases[] = {std::nullopt, QStringLiteral("100"), QString(),
                                          QStringLiteral("-50")};
  const struct {
    const char* name;
    int useCode;
    const char* code;
    int zeroUnassigned;
  } rules[] = {{"plain", 0, "", 0}, {"code", 1, "-99999", 0}, {"zero", 0, "", 1}, {"empty code", 1, "", 0}};
  for (const auto& file : files) {
    const QString path = dir.filePath(QString::fromLatin1(file.name) + QStringLiteral(".txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.bytes);
    // Closing flushes the buffered bytes; reading earlier could see a short file.
    out.close();
    QStringList texts;
    ASSERT_TRUE(ReadPointFileLines(path, texts).ok);
    PointFileLines bytes;
    // The type of the second argument picks the overload, here the one that keeps bytes.
    ASSERT_TRUE(ReadPointFileLines(path, bytes).ok);
    for (const auto& base : bases) {
      for (const auto& rule : rules) {
        SCOPED_TRACE(std::string(file.name) + ", base " + (base ? base->toStdString() : "none") + ", " +
                     rule.name);
        // The configuration is shared, so it is set before both runs and must not change between
        // them.
        GetConfiguration()->UseUnAssignedZValue = rule.useCode;
        GetConfiguration()->UnAssignedZValue = QString::fromLatin1(rule.code);
        GetConfiguration()->ZeroZisUnAssigned = rule.zeroUnassigned;
        const Road fromTexts = RunRoad(texts, base);
        const Road fromBytes = RunRoad(bytes, base);
        // Two empty results would compare as equal and prove nothing.
        ASSERT_FALSE(fromTexts.records.empty());
        ExpectSameRoad(fromTexts, fromBytes);
      }
    }
  }
}

}  // namespace
