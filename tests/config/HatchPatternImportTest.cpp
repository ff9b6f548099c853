// Other products' hatch files: the older one-number-a-line files (damaged
// counts refused), the several-pattern files and the conversion of a list.
#include "config/CHatchPattern.h"

#include "geometry/GeomConstants.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/FileResult.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hatch_pattern_import_test {

// Input files go straight into the temporary folder and the pattern library into its Hatch
// subfolder, so converted files do not mix with their sources. QTemporaryDir removes both after
// each test.
class HatchImportTest : public ::testing::Test {
protected:
  // Builds the path without making a file, which is how the tests name files that are missing.
  QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QString::fromLatin1(name); }
  // Opening for writing empties an existing file, so the loops can use one name again and again.
  // The file object closes on return, which puts the bytes on disk before the reader opens the
  // path.
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The slash at the end is needed, since file names are appended to this text directly.
  [[nodiscard]] QString Library() const { return m_dir.path() + QStringLiteral("/Hatch/"); }
  QTemporaryDir m_dir;
};

// Nine lines a family: unused, dash, gap, style, angle, spacing, cross shift,
// divisor, along shift.
QByteArray KestrinText(const std::vector<std::vector<double>>& families, double statedCount = -1) {
  // The first line states the number of families. A negative statedCount means the true number, so
  // a file that states -1 has to be written out by hand, as one of the damaged cases does.
  QByteArray text = QByteArray::number(statedCount < 0 ? double(families.size()) : statedCount) + "\r\n";
  for (const auto& family : families)
    for (double value : family)
      text += QByteArray::number(value, 'g', 12) + "\r\n";
  return text;
}

TEST_F(HatchImportTest, OlderProductFamiliesTurnIntoPatternFamilies) {
  struct Case {
    const char* what;
    std::vector<double> lines;
    double angleDegrees;
    CFPoint origin;
    CFPoint offset;
    std::vector<double> dashes;
  };
  const double s = std::sqrt(0.5);
  // The angle changes its sign and the spacing becomes a negative y offset, so 90 and 1 give -90
  // and {0, -1}. A positive gap turns negative. Divisor 2 halves dash 0.5, gap 0.25 and spacing 1
  // to 0.25, -0.125 and -0.5, while 0 and 0.000001 leave the lengths as they are. In the last case
  // the two shifts add up to {0, 1.414}: their x parts cancel at 45 degrees.
  const Case cases[] = {
      {"dashed, vertical", {0, 0.5, 0.25, 2, 90, 1, 0, 1, 0}, -90, {0, 0}, {0, -1}, {0.5, -0.25}},
      {"divisor 2 halves the lengths",
       {0, 0.5, 0.25, 2, 90, 1, 0, 2, 0},
       -90,
       {0, 0},
       {0, -0.5},
       {0.25, -0.125}},
      {"a negative gap stays a gap", {0, 1, -3, 0, 0, 2, 0, 0, 0}, 0, {0, 0}, {0, -2}, {1, -3}},
      {"style 1 is solid: no dash", {0, 1, 3, 1, 0, 2, 0, 0, 0}, 0, {0, 0}, {0, -2}, {}},
      {"shifts along and across at 45 degrees",
       {7, 1, 1, 0, 45, 1, 1, 0.000001, 1},
       -45,
       {0, 2 * s},
       {0, -1},
       {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("Mixed.hch", KestrinText({c.lines}));
    CHatchPattern pattern;
    ASSERT_TRUE(pattern.ReadKestrinFile(path));
    // The file holds no name: the pattern is called after the file without its extension, and the
    // description is a fixed text.
    EXPECT_EQ(pattern.GetName(), QStringLiteral("Mixed"));
    EXPECT_EQ(pattern.GetDescription(), QStringLiteral("Kestrin Hatch"));
    ASSERT_EQ(pattern.GetLines().size(), 1u);
    const CHatchLineDef& family = pattern.GetLines()[0];
    EXPECT_NEAR(family.angle, c.angleDegrees * kPi / 180.0, 1e-12);
    EXPECT_NEAR(family.origin.x, c.origin.x, 1e-12);
    EXPECT_NEAR(family.origin.y, c.origin.y, 1e-12);
    EXPECT_EQ(family.offset, c.offset);
    EXPECT_EQ(family.dashes, c.dashes);
  }
}

TEST_F(HatchImportTest, OlderProductFilesWithCountsTheyCannotHoldAreRefused) {
  const std::vector<double> family = {0, 0.5, 0.25, 2, 90, 1, 0, 1, 0};
  struct Case {
    const char* what;
    QByteArray text;
    int families;  // -1: refused
  };
  QByteArray cut = KestrinText({family, family});
  // The last line "0\r\n" takes three bytes; the fourth is the line feed before it, so no line
  // break is left at the end that could pass for one more, empty line.
  cut.chop(4);  // the last line of the second family is gone
  // The count is cut to a whole number, not rounded, and has to fit the lines that follow: 3
  // families need 27 lines where one family gives 9. Values such as 1e300, -1 and nan are refused
  // like a count that is merely too large. An empty file is accepted as a pattern without
  // families.
  const Case cases[] = {
      {"two whole families", KestrinText({family, family}), 2},
      {"count 2.9 reads as 2", KestrinText({family, family}, 2.9), 2},
      {"empty file: no families", QByteArray(), 0},
      {"count above the lines", KestrinText({family}, 3), -1},
      {"a family cut short", cut, -1},
      {"huge count", KestrinText({family}, 1e300), -1},
      {"negative count", "-1\r\n", -1},
      {"count not a number", "nan\r\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("damaged.hch", c.text);
    CHatchPattern pattern;
    QString error;
    EXPECT_EQ(pattern.ReadKestrinFile(path, &error), c.families >= 0);
    if (c.families >= 0) {
      EXPECT_EQ(int(pattern.GetLines().size()), c.families);
      EXPECT_TRUE(error.isEmpty());
    } else {
      EXPECT_EQ(error, QStringLiteral("Error Converting Hatch Files ") + path);
    }
    CHatchPatternArray library;
    FileResult result;
    // The same file goes through the library as well. A refused one adds no pattern and exactly
    // one warning; an accepted one is added even if it has no families.
    EXPECT_EQ(library.ImportKestrinFile(path, result), c.families >= 0);
    EXPECT_EQ(library.GetSize(), c.families >= 0 ? 1 : 0);
    EXPECT_EQ(result.warnings.size(), c.families >= 0 ? 0u : 1u);
  }
  CHatchPattern missing;
  QString error;
  EXPECT_FALSE(missing.ReadKestrinFile(Path("none.hch"), &error));
  EXPECT_TRUE(error.isEmpty()) << "a file that cannot be opened raises no message";
}

TEST(HatchImport, OtherProductFamilyLinesFieldByField) {
  struct Case {
    const char* line;
    double angleDegrees;
    CFPoint origin;
    CFPoint offset;
    std::vector<double> dashes;
  };
  // Here the origin comes first and the angle third, and the angle keeps its sign. The angle
  // counts only when a comma follows it: "0,0,45" gives 0 but "1,2,45," gives 45. A line without
  // dashes gets the single dash 10000, which stands for a solid line.
  const Case cases[] = {
      {"0,0,45", 0, {0, 0}, {0, 0}, {10000}},  // two commas: the angle stays 0
      {"1,2,45,", 45, {1, 2}, {0, 0}, {10000}},
      {"1,2,45,0,0.5", 45, {1, 2}, {0, 0.5}, {10000}},
      {"0,0,90,0.25,1,0.5,-0.25", 90, {0, 0}, {0.25, 1}, {0.5, -0.25}},
      {"5", 0, {0, 0}, {0, 0}, {10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CHatchPattern pattern;
    ParseMorvaneLine(pattern, QString::fromLatin1(c.line));
    ASSERT_EQ(pattern.GetLines().size(), 1u);
    const CHatchLineDef& family = pattern.GetLines()[0];
    EXPECT_DOUBLE_EQ(family.angle, c.angleDegrees * kPi / 180.0);
    EXPECT_EQ(family.origin, c.origin);
    EXPECT_EQ(family.offset, c.offset);
    EXPECT_EQ(family.dashes, c.dashes);
  }
}

TEST_F(HatchImportTest, SeveralPatternFilesSplitAtTheirHeaders) {
  const QString path = Write("walls.hat",
                             "Brick wall.old, Bricks, stacked\r\n"
                             "0,0,0,0,1\r\n"
                             "\r\n"
                             "   0,0,90,0.5,1,1,-1   \r\n"
                             "First\r\n"
                             "Second,Not used\r\n"
                             "0,0,45,0,1\r\n"
                             "xy\r\n"  // a header: the next pattern starts
                             "12\r\n"  // too short for a family
                             "Lone header\r\n");
  CHatchPatternArray library;
  FileResult result;
  ASSERT_TRUE(library.ImportMorvaneFile(path, result));
  EXPECT_TRUE(result.warnings.empty());
  ASSERT_EQ(library.GetSize(), 3);
  const CHatchPattern& brick = library.GetAt(0);
  // The name ends at the first comma, with the blank and the dot turned into underscores. The
  // description is what follows the last comma, leading blank included, so "Bricks" is lost.
  EXPECT_EQ(brick.GetName(), QStringLiteral("Brick_wall_old"));
  EXPECT_EQ(brick.GetDescription(), QStringLiteral(" stacked"));
  // The blank line between the two families is skipped and the spaces around the second one do no
  // harm.
  ASSERT_EQ(brick.GetLines().size(), 2u);
  EXPECT_EQ(brick.GetLines()[1].dashes, (std::vector<double>{1, -1}));
  // Two headers in a row: one pattern, named after the first.
  const CHatchPattern& first = library.GetAt(1);
  EXPECT_EQ(first.GetName(), QStringLiteral("First"));
  ASSERT_EQ(first.GetLines().size(), 1u);
  EXPECT_DOUBLE_EQ(first.GetLines()[0].angle, kPi / 4.0);
  // Added even without a family; the lone header at the end makes none.
  EXPECT_EQ(library.GetAt(2).GetName(), QStringLiteral("xy"));
  EXPECT_TRUE(library.GetAt(2).GetLines().empty());

  FileResult missing;
  // In contrast to ReadKestrinFile, a file that cannot be opened is reported here, with its path.
  EXPECT_FALSE(library.ImportMorvaneFile(Path("none.hat"), missing));
  ASSERT_EQ(missing.warnings.size(), 1u);
  EXPECT_EQ(missing.warnings[0].text, QStringLiteral("Error: Hatch File Not Found ") + Path("none.hat"));
}

TEST_F(HatchImportTest, ConversionReplacesPatternsAndWritesTheirFiles) {
  CHatchPatternArray library;
  // ConvertFiles is not given a folder, yet its files land in Library(), so this call has to come
  // first to tie the library to that folder. Nothing is in it yet, and the load adds no patterns.
  library.LoadFolder(Library());
  CHatchPattern old(QStringLiteral("ANSI31"));
  old.SetDescription(QStringLiteral("old"));
  // ANSI31 is added before KEEP on purpose: in the names checked below it stands after KEEP, since
  // a replaced pattern is taken out and the new one added at the end.
  library.Add(old);
  library.Add(CHatchPattern(QStringLiteral("KEEP")));
  ASSERT_TRUE(old.WriteFile(Library()));

  const QString pat =
      Write("new.pat", "*ANSI31,Iron\r\n45, 0,0, 0,0.125\r\n*NET,Grid\r\n0, 0,0, 0,1\r\n90, 0,0, 0,1\r\n");
  // The extension is in capitals to show that its case does not matter. The fourth number, style
  // 1, makes the family solid.
  const QString hch = Write("Dots.HCH", KestrinText({{0, 0, 0.5, 1, 0, 1, 0, 0, 0}}));
  const QString hat = Write("earth.hat", "Earth,Soil\r\n0,0,0,0,1\r\n");
  // States four families but has a single number after the count.
  const QString damaged = Write("bad.hch", "4\r\n1\r\n");
  const QString ignored = Write("notes.txt", "*X\r\n0, 0,0, 0,1\r\n");
  const FileResult result =
      library.ConvertFiles(library, {pat, hch, damaged, Path("gone.hat"), hat, ignored, Path("gone.pat")});

  QStringList names;
  for (const CHatchPattern& pattern : library.Patterns())
    names << pattern.GetName();
  EXPECT_EQ(names, (QStringList{"KEEP", "ANSI31", "NET", "Dots", "Earth"}));
  // Patterns are counted, not files: two from new.pat and one each from Dots.HCH and earth.hat.
  // The text file adds neither a pattern nor a warning.
  EXPECT_EQ(result.objects, 4);
  ASSERT_EQ(result.warnings.size(), 3u);
  EXPECT_EQ(result.warnings[0].text, QStringLiteral("Error Converting Hatch Files ") + damaged);
  EXPECT_EQ(result.warnings[1].text, QStringLiteral("Error: Hatch File Not Found ") + Path("gone.hat"));
  EXPECT_EQ(result.warnings[2].text, QStringLiteral("Error: Hatch File Not Found ") + Path("gone.pat"));

  // Every converted pattern has its file, the replaced one rewritten.
  for (const char* name : {"ANSI31", "NET", "Dots", "Earth"}) {
    SCOPED_TRACE(name);
    // A new pattern is read from disk each time, so the check covers the written file and not the
    // copy in the library.
    CHatchPattern read{QString::fromLatin1(name)};
    ASSERT_TRUE(read.ReadFile(Library()));
    EXPECT_FALSE(read.GetLines().empty());
  }
  CHatchPattern iron(QStringLiteral("ANSI31"));
  ASSERT_TRUE(iron.ReadFile(Library()));
  EXPECT_EQ(iron.GetDescription(), QStringLiteral("Iron"));
  // A solid family of the older product draws once read back from its file.
  CHatchPattern dots(QStringLiteral("Dots"));
  ASSERT_TRUE(dots.ReadFile(Library()));
  // Straight after the import a solid family has no dashes at all; writing the file and reading it
  // back turns that into the single dash 10000.
  EXPECT_EQ(dots.GetLines()[0].dashes, std::vector<double>{10000});
  EXPECT_FALSE(FileExists(Library() + QStringLiteral("X.zqh")));
}

TEST_F(HatchImportTest, ConvertingANativePatternFileReplacesTheOneOfItsName) {
  CHatchPatternArray library;
  library.LoadFolder(Library());
  // The old pattern is named after the file, not after the header inside it. Converting tile.zqh
  // removes TILE, whatever the case of the letters, and adds SQUARES, so the library still holds
  // one pattern and the new file is called SQUARES.zqh.
  CHatchPattern stale(QStringLiteral("TILE"));
  stale.AddLine(CHatchLineDef());
  library.Add(stale);
  const QString zqh = Write("tile.zqh", "*SQUARES,Tiles\r\n0, 0,0, 0,1\r\n90, 0,0, 0,1\r\n");
  const FileResult result = library.ConvertFiles(library, {zqh});
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(result.objects, 1);
  ASSERT_EQ(library.GetSize(), 1);
  EXPECT_EQ(library.GetAt(0).GetName(), QStringLiteral("SQUARES"));
  EXPECT_TRUE(FileExists(Library() + QStringLiteral("SQUARES.zqh")));
}

}  // namespace hatch_pattern_import_test
