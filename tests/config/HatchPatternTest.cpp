// Hatch patterns: the family-line grammar, pattern and list files (damaged
// ones too), the stored form with counts checked against the input, the
// library's loading rules and the shipped list.
#include "config/CHatchPattern.h"

#include "entities/DrawObjectTestSupport.h"
#include "geometry/GeomConstants.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hatch_pattern_test {

// Uses EXPECT because ASSERT works only in functions that return nothing. If no family was made, a
// default one is returned, so a wrong count shows up as a failed test and not as a read past the
// end.
CHatchLineDef ParseOne(const QString& line) {
  CHatchPattern pattern;
  ParsePatLine(pattern, line);
  EXPECT_EQ(pattern.GetLines().size(), 1u);
  return pattern.GetLines().empty() ? CHatchLineDef() : pattern.GetLines()[0];
}

TEST(HatchPattern, FamilyLinesFieldByField) {
  struct Case {
    const char* line;
    double angleDegrees;
    CFPoint origin;
    CFPoint offset;
    std::vector<double> dashes;
  };
  // The angle comes first, then origin, offset and dashes. The origin needs a third comma, and the
  // offset needs both its numbers: in "45, 1,2, 3," the 3 is dropped together with the empty y. A
  // comma after the last dash opens one more of length 0, so "0.5, -0.25," gives three dashes.
  // Without dashes the family gets the single dash 10000.
  const Case cases[] = {
      {"45, 0,0", 45, {0, 0}, {0, 0}, {10000}},
      {"45, 1,2", 45, {0, 0}, {0, 0}, {10000}},  // two commas: the origin stays
      {"45, 1,2, 0,0.5", 45, {1, 2}, {0, 0.5}, {10000}},
      {"45, 1,2, 3,", 45, {1, 2}, {0, 0}, {10000}},  // empty offset y: no offset
      {"0, 0,0, 0,1, 0.5", 0, {0, 0}, {0, 1}, {0.5}},
      {"0, 0,0, 0,1, 0.5, -0.25,", 0, {0, 0}, {0, 1}, {0.5, -0.25, 0}},
      {"30, 0,0, 0.25,0.5, 0.5,-0.25, 0,-0.25 ", 30, {0, 0}, {0.25, 0.5}, {0.5, -0.25, 0, -0.25}},
      {"90", 0, {0, 0}, {0, 0}, {10000}},               // no comma: nothing is set
      {",45, 1,2, 3,4", 0, {0, 0}, {0, 0}, {10000}},    // a leading comma counts as none
      {"abc, x,2, 3,4", 0, {0, 2}, {3, 4}, {10000}},    // fields without a number read 0
      {"15;x, 1,2, 3,4", 15, {1, 2}, {3, 4}, {10000}},  // a field stops at its ';'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CHatchLineDef family = ParseOne(QString::fromLatin1(c.line));
    EXPECT_DOUBLE_EQ(family.angle, c.angleDegrees * kPi / 180.0);
    EXPECT_EQ(family.origin, c.origin);
    EXPECT_EQ(family.offset, c.offset);
    EXPECT_EQ(family.dashes, c.dashes);
  }
}

TEST(HatchPattern, PatternLinesSkipRemarksAndStopAtTheEnd) {
  // Covers the four kinds of line: a remark behind blanks, a family with two semicolons, an empty
  // line and a lone semicolon.
  const QStringList lines = {QStringLiteral("  ; a remark"), QStringLiteral("  0, 0,0, 0,1 ; note; more"),
                             QString(), QStringLiteral(";")};
  qsizetype index = 0;
  QString line;
  // One call may pass over several lines. The index belongs to the caller and moves past what was
  // read, here the remark and the family after it.
  ASSERT_TRUE(ReadPatternLine(lines, index, line));
  EXPECT_EQ(line, QStringLiteral("0, 0,0, 0,1 ; note"));  // cut at the last ';'
  ASSERT_TRUE(ReadPatternLine(lines, index, line));
  // An empty line is handed out as a line and does not end the reading, so callers have to expect
  // empty text together with true.
  EXPECT_EQ(line, QString());
  // The lone semicolon counts as a remark, so nothing is left. Asking again at the end gives false
  // again.
  EXPECT_FALSE(ReadPatternLine(lines, index, line));
  EXPECT_FALSE(ReadPatternLine(lines, index, line));
}

class HatchFilesTest : public ::testing::Test {
protected:
  [[nodiscard]] QString Folder() const { return m_dir.path() + QStringLiteral("/Hatch/"); }
  // QFile does not create folders, so the path is made first. A failed ASSERT leaves just this
  // function; the calling test goes on.
  void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(GetFileFolderOf(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Expects a path with a slash and returns the part before the last one, without the slash.
  static QString GetFileFolderOf(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')));
  }
  QTemporaryDir m_dir;
};

TEST_F(HatchFilesTest, PatternFileRoundTripAndHeader) {
  CHatchPattern source(QStringLiteral("Brick"));
  // The two blanks at the end test trimming: the written header reads "*Brick,Bricks".
  source.SetDescription(QStringLiteral("Bricks  "));
  CHatchLineDef family;
  // Angles are radians in memory and degrees in the file, which is why the reading below allows a
  // small difference for the angle.
  family.angle = 30 * kPi / 180.0;
  family.origin = CFPoint(1, -2);
  family.offset = CFPoint(0.25, 0.5);
  family.dashes = {0.5, -0.25, 0};
  source.AddLine(family);
  source.AddLine(ParseOne(QStringLiteral("45, 0,0, 0,0.125")));
  ASSERT_TRUE(source.WriteFile(Folder()));

  QStringList text;
  ASSERT_TRUE(ReadTextLines(Folder() + QStringLiteral("Brick.zqh"), text));
  ASSERT_EQ(text.size(), 3);
  EXPECT_EQ(text[0], QStringLiteral("*Brick,Bricks"));
  // The whole line is compared, including the blank before the last comma and the one at the end.
  // A solid family is written with its dash of 10000, and that same value is read back.
  EXPECT_EQ(text[2], QStringLiteral("45.000000, 0.000000, 0.000000, 0.000000, 0.125000 ,10000.000000 "));

  // The name differs in case from the written file. It is found all the same, and reading turns
  // the pattern's name into capitals.
  CHatchPattern read(QStringLiteral("brick"));
  ASSERT_TRUE(read.ReadFile(Folder()));
  EXPECT_EQ(read.GetName(), QStringLiteral("BRICK"));
  EXPECT_EQ(read.GetDescription(), QStringLiteral("Bricks"));
  ASSERT_EQ(read.GetLines().size(), 2u);
  EXPECT_NEAR(read.GetLines()[0].angle, family.angle, 1e-9);
  EXPECT_EQ(read.GetLines()[0].origin, family.origin);
  EXPECT_EQ(read.GetLines()[0].offset, family.offset);
  EXPECT_EQ(read.GetLines()[0].dashes, family.dashes);
  EXPECT_EQ(read.GetLines()[1].dashes, std::vector<double>{10000});
}

TEST_F(HatchFilesTest, DamagedAndForeignPatternFiles) {
  // The header's own name is not used; a remark after a family is dropped.
  WriteBytes(Folder() + QStringLiteral("brick.zqh"), "*WALL,Bricks\r\n0, 0,0, 0,1, 0.5 ; half\r\n");
  CHatchPattern brick(QStringLiteral("brick"));
  ASSERT_TRUE(brick.ReadFile(Folder()));
  EXPECT_EQ(brick.GetName(), QStringLiteral("BRICK"));
  EXPECT_EQ(brick.GetDescription(), QStringLiteral("Bricks"));
  ASSERT_EQ(brick.GetLines().size(), 1u);
  EXPECT_EQ(brick.GetLines()[0].dashes, std::vector<double>{0.5});

  // Binary junk, a cut-off last line and a huge line are read to their end.
  QByteArray junk("*JUNK\r\n");
  // The length is given because the first byte is zero; without it the text would end there and
  // the line would be empty.
  junk += QByteArray("\x00\xff\x01,,,\x7f", 7) + "\r\n";
  junk += QByteArray(100000, ',') + "\r\n";
  // No line break follows, so the last line ends with the file. Values such as nan and inf still
  // count as dashes, four in all, and each of the two junk lines before it makes a family of its
  // own.
  junk += "45, 0,0, 0,1, 1e308,-1e308, nan,inf";
  WriteBytes(Folder() + QStringLiteral("junk.zqh"), junk);
  CHatchPattern damaged(QStringLiteral("junk"));
  ASSERT_TRUE(damaged.ReadFile(Folder()));
  ASSERT_EQ(damaged.GetLines().size(), 3u);
  EXPECT_EQ(damaged.GetLines()[2].dashes.size(), 4u);

  CHatchPattern missing(QStringLiteral("none"));
  // The family added here must be gone afterwards: a failed read empties the pattern and does not
  // leave the old families in place.
  missing.AddLine(CHatchLineDef());
  EXPECT_FALSE(missing.ReadFile(Folder()));
  EXPECT_TRUE(missing.GetLines().empty());
}

TEST(HatchPattern, ListTextReplacesByNameAndDropsEmptyPatterns) {
  CHatchPatternArray patterns;
  // EMPTY has a header but no family before the next header, so it is dropped. Both asterisks of
  // "**B" are removed. "*a" replaces "*A" because names are compared without regard to case, and
  // it goes to the end with its new spelling, so B comes first.
  ParseListText(
      patterns,
      {QStringLiteral("*A,first"), QStringLiteral("0, 0,0, 0,1"), QStringLiteral("*EMPTY,no families"),
       QStringLiteral("  ; remark"), QStringLiteral("**B,second"), QStringLiteral("90, 0,0, 0,2"),
       QStringLiteral("*a,again"), QStringLiteral("45, 0,0, 0,3"), QStringLiteral("135, 0,0, 0,3")});
  ASSERT_EQ(patterns.GetSize(), 2);
  EXPECT_EQ(patterns.GetAt(0).GetName(), QStringLiteral("B"));
  EXPECT_EQ(patterns.GetAt(1).GetName(), QStringLiteral("a"));
  EXPECT_EQ(patterns.GetAt(1).GetDescription(), QStringLiteral("again"));
  EXPECT_EQ(patterns.GetAt(1).GetLines().size(), 2u);
  // Find also takes a full path: folder and extension are ignored, as is the case of the letters.
  EXPECT_EQ(patterns.Find(QStringLiteral("/some/where/A.zqh")), &patterns.GetAt(1));
  EXPECT_EQ(patterns.Find(QStringLiteral("EMPTY")), nullptr);
}

TEST(HatchPattern, StoredFormRoundTripAndDamagedCounts) {
  CHatchPatternArray source;
  ParseListText(source, {QStringLiteral("*ONE,first"), QStringLiteral("0, 1,2, 0.5,1, 0.5,-0.25,0"),
                         QStringLiteral("*TWO,second"), QStringLiteral("45, 0,0, 0,0.125")});
  // This one set of bytes serves the whole test: it is loaded intact first, and each damaged
  // version below is made from a copy of it.
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
  CHatchPatternArray read;
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read.GetAt(0).GetName(), QStringLiteral("ONE"));
  EXPECT_EQ(read.GetAt(0).GetDescription(), QStringLiteral("first"));
  EXPECT_EQ(read.GetAt(0).GetLines()[0].dashes, (std::vector<double>{0.5, -0.25, 0}));
  EXPECT_EQ(read.GetAt(0).GetLines()[0].origin, CFPoint(1, 2));

  // A count larger than what follows is refused before anything is made.
  const auto damagedAt = [&](qsizetype position, qint32 count) {
    QByteArray damaged = bytes;
    // Four bytes are replaced by four, so all that follows stays in its place and just the count
    // is wrong.
    damaged.replace(position, 4, QByteArray(reinterpret_cast<const char*>(&count), 4));
    CHatchPatternArray target;
    EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
  };
  damagedAt(0, 0x7fffffff);  // patterns
  damagedAt(0, -1);
  // A short text is stored as one length byte and its letters, so "ONE" takes 4 bytes and "first"
  // takes 6. The family count of the first pattern therefore starts at byte 18.
  const qsizetype familyCount = 4 + 4 + 4 + 6;  // library count, version, "ONE", "first"
  damagedAt(familyCount, 100000000);
  // Passes over the family count, four more bytes and the five eight-byte numbers for angle,
  // origin and offset, which leads from byte 18 to byte 66. These positions have to follow any
  // change in the stored layout.
  const qsizetype dashCount = familyCount + 4 + 4 + 5 * 8;
  damagedAt(dashCount, 1 << 30);
  CHatchPatternArray truncated;
  // All counts are right here, but the last three bytes are gone, so the loading has to fail at
  // the end of the data.
  EXPECT_THROW(LoadBytes(bytes.left(bytes.size() - 3), [&](CArchive& ar) { truncated.Serialize(ar); }),
               CArchiveException);
}

TEST_F(HatchFilesTest, LibraryLoadsFoldersMergesAndSeedsFromTheList) {
  // A missing list is made from the built-in one; every pattern gets its file.
  const QString list = m_dir.path() + QStringLiteral("/HATCHES.LST");
  CHatchPatternArray seeded;
  // With true as the second argument a missing list file is created, and the patterns are loaded
  // in the same call.
  ASSERT_TRUE(seeded.LoadListFile(list, true));
  EXPECT_TRUE(FileExists(list));
  EXPECT_EQ(seeded.GetSize(), 78);
  // This file has to be there before WriteMissingFiles runs. The call leaves it alone and writes
  // the other 77, which makes 78 files.
  WriteBytes(Folder() + QStringLiteral("ANSI31.zqh"), "*ANSI31,mine\r\n90, 0,0, 0,7\r\n");
  seeded.WriteMissingFiles(Folder());
  EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.zqh")}, QDir::Files).size(), 78);

  // The folder fills the library; the user's own file wins over the list.
  CHatchPatternArray library;
  library.LoadFolder(Folder());
  EXPECT_EQ(library.GetSize(), 78);
  ASSERT_NE(library.Find(QStringLiteral("ansi31")), nullptr);
  EXPECT_EQ(library.Find(QStringLiteral("ansi31"))->GetDescription(), QStringLiteral("mine"));
  library.LoadFolder(Folder());  // the same folder again changes nothing
  EXPECT_EQ(library.GetSize(), 78);

  // A drawing's patterns: new names are appended and get their file.
  CHatchPatternArray vault;
  // One name the library already has and one it does not. Merging keeps the library's own ANSI31
  // with the description "mine" and adds NEWONE, so 78 becomes 79.
  ParseListText(vault, {QStringLiteral("*ANSI31,theirs"), QStringLiteral("0, 0,0, 0,1"),
                        QStringLiteral("*NEWONE,new"), QStringLiteral("0, 0,0, 0,1")});
  library.MergePatterns(vault, Folder());
  EXPECT_EQ(library.GetSize(), 79);
  EXPECT_EQ(library.Find(QStringLiteral("ANSI31"))->GetDescription(), QStringLiteral("mine"));
  EXPECT_TRUE(FileExists(Folder() + QStringLiteral("NEWONE.zqh")));

  // One chosen file replaces its pattern and goes to the end.
  WriteBytes(Folder() + QStringLiteral("ANSI31.zqh"), "*ANSI31,edited\r\n0, 0,0, 0,2\r\n");
  // Unlike loading the folder again, loading one chosen file takes the version on disk. The old
  // ANSI31 is removed first, so the size stays at 79.
  EXPECT_TRUE(library.LoadPatternFile(Folder() + QStringLiteral("ANSI31.zqh")));
  EXPECT_EQ(library.GetAt(library.GetSize() - 1).GetDescription(), QStringLiteral("edited"));
  EXPECT_EQ(library.GetSize(), 79);
  EXPECT_FALSE(library.LoadPatternFile(Folder() + QStringLiteral("missing.zqh")));
}

TEST(HatchPattern, ShippedListHasTheStandardFamilies) {
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(BuiltInHatchListPath(), lines));
  CHatchPatternArray patterns;
  // The list is read straight from the program's own file, without a library folder, so these
  // checks depend on nothing but its text. The order counts too: index 0 and index 77 are the
  // first and the last of the 78 patterns.
  ParseListText(patterns, lines);
  ASSERT_EQ(patterns.GetSize(), 78);
  EXPECT_EQ(patterns.GetAt(0).GetName(), QStringLiteral("ANSI31"));
  EXPECT_EQ(patterns.GetAt(77).GetName(), QStringLiteral("ZIGZAG"));
  const CHatchPattern* iron = patterns.Find(QStringLiteral("ANSI31"));
  ASSERT_EQ(iron->GetLines().size(), 1u);
  EXPECT_DOUBLE_EQ(iron->GetLines()[0].angle, kPi / 4);
  EXPECT_EQ(iron->GetLines()[0].offset, CFPoint(0, 0.125));
  EXPECT_EQ(iron->GetLines()[0].dashes, std::vector<double>{10000});
  const CHatchPattern* lead = patterns.Find(QStringLiteral("ANSI37"));
  ASSERT_EQ(lead->GetLines().size(), 2u);
  // ANSI37 is a cross hatch: its second family runs at 135 degrees.
  EXPECT_DOUBLE_EQ(lead->GetLines()[1].angle, 3 * kPi / 4);
  for (const CHatchPattern& pattern : patterns.Patterns()) {
    SCOPED_TRACE(pattern.GetName().toStdString());
    // The offset is the step from one line of a family to the next. If both parts were about 0,
    // the repeated lines would fall on top of each other and never fill an area, so at least one
    // has to be larger than 0.00001 in size.
    for (const CHatchLineDef& family : pattern.GetLines())
      EXPECT_TRUE(std::abs(family.offset.y) > 1e-5 || std::abs(family.offset.x) > 1e-5);
  }
}

}  // namespace hatch_pattern_test
