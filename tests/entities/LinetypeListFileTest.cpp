// Reading plain and symbolic linetype list files, and the built-in list that
// ships as the default list file.
#include "entities/LinetypeListFile.h"

#include "entities/BuiltInLinetypes.h"
#include "platform/Folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// Lines as the list reader hands them over: each with its line end.
QStringList LinesWithEnds(std::initializer_list<const char*> lines) {
  QStringList pieces;
  for (const char* line : lines)
    pieces << QString::fromLatin1(line) + QLatin1Char('\n');
  return pieces;
}

// Reduces a record to its dash lengths so that a whole pattern can be compared in one check. The
// comparison is exact, which works because the expected literals and the parsed text denote the
// same decimal numbers.
std::vector<double> Lengths(const LinetypeFileLine& record) {
  std::vector<double> lengths;
  for (const DashStruct& dash : record.Dashes)
    lengths.push_back(dash.Length);
  return lengths;
}

// Parses one pattern line under a fixed definition line, starting from a default record. The line
// end is added because the parser is given lines as the reader delivers them.
LinetypeFileLine Symbolic(const char* pattern) {
  LinetypeFileLine record;
  ParseSymbolicDefinition(record, QStringLiteral("*SYM,desc\n"), QString::fromLatin1(pattern) + QLatin1Char('\n'));
  return record;
}

}  // namespace

TEST(LinetypeListFile, PlainDefinitionsAndPatterns) {
  struct Case {
    const char* label;
    std::initializer_list<const char*> lines;
    const char* name;
    const char* description;
    std::vector<double> lengths;
  };
  // The first character of a definition line is blanked and blanks around the name are dropped,
  // whatever that character is: "*DASHDOT" loses its asterisk, while "x*NAME ,d" loses the x and
  // keeps its asterisk. Numbers are read as far as they go, so "0.25mm" is 0.25 and "abc" is 0.
  const Case cases[] = {
      {"basic", {"*DASHDOT,__ . __ . ", "A,0.600,-0.200,0,-0.200"}, "DASHDOT", "__ . __ .", {0.6, -0.2, 0, -0.2}},
      {"comment lines around", {"; a comment", "*A1,x", "A,1,-1", "trailing words"}, "A1", "x", {1, -1}},
      {"consecutive commas count as one", {"*C,,desc", "A,0.5,,-0.2"}, "C", "desc", {0.5, -0.2}},
      {"trailing comma reads a zero", {"*DOT,....", "A,0,-0.05,"}, "DOT", "....", {0, -0.05, 0}},
      {"text after a number and no number", {"*T,d", "A,0.25mm,abc,-0.5"}, "T", "d", {0.25, 0, -0.5}},
      {"asterisk anywhere; first character blanked", {"x*NAME ,d", "A,1,-1"}, "*NAME", "d", {1, -1}},
      {"line without comma is no definition", {"*BAD", "*GOOD,g", "A,2,-1"}, "GOOD", "g", {2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<LinetypeFileLine> records = ParsePlainLinetypeList(LinesWithEnds(c.lines));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name, QString::fromLatin1(c.name));
    EXPECT_EQ(records[0].Description, QString::fromLatin1(c.description));
    EXPECT_EQ(Lengths(records[0]), c.lengths);
    // Plain records carry fixed flags: they are not symbolic and count as centred.
    EXPECT_EQ(records[0].Symbolic, 0);
    EXPECT_EQ(records[0].Centred, 1);
  }
}

TEST(LinetypeListFile, PlainPatternKeepsThirtyTwoElementsAndRawLines) {
  QString pattern = QStringLiteral("A");
  // Element i has the length i, so the last length kept also tells which element it was: 32 means
  // that the first 32 were taken and the other 8 dropped.
  for (int i = 1; i <= 40; ++i)
    pattern += QStringLiteral(",%1").arg(i);
  const std::vector<LinetypeFileLine> records =
      ParsePlainLinetypeList({QStringLiteral("*LONG,desc  \n"), pattern + QStringLiteral("  \n")});
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].Dashes.size(), 32u);
  EXPECT_EQ(records[0].Dashes.back().Length, 32.0);
  // Plain records store both lines without trailing blanks and line end, whereas symbolic ones
  // keep the line end. The pattern line still holds all 40 elements, including those the dashes
  // leave out.
  EXPECT_EQ(records[0].DefinitionLine, QStringLiteral("*LONG,desc"));
  EXPECT_EQ(records[0].PatternLine, pattern);
}

TEST(LinetypeListFile, LongLinesAreReadInPieces) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("long.lst"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Written in binary mode, so the "\r\n" pairs reach the reader unchanged; it returns each as a
  // single "\n". The 300 x's exceed one piece and the 254 y's fill one exactly.
  file.write(QByteArray(300, 'x') + "\r\nshort\r\n" + QByteArray(254, 'y') + "\r\n");
  file.close();

  QStringList pieces;
  ASSERT_TRUE(ReadLinetypeListLines(path, kPlainListLineLimit, pieces));
  // A piece holds at most 254 characters: 300 x's give 254, then 46 with the line end. After
  // exactly 254 y's there is no room for the line end, so it follows as a piece of its own. Code
  // that walks the pieces must not take each one for a whole line.
  const QStringList expected = {QString(254, QLatin1Char('x')), QString(46, QLatin1Char('x')) + "\n",
                                QStringLiteral("short\n"), QString(254, QLatin1Char('y')), QStringLiteral("\n")};
  EXPECT_EQ(pieces, expected);
  EXPECT_FALSE(ReadLinetypeListLines(folder.filePath(QStringLiteral("missing.lst")), 254, pieces));
}

TEST(LinetypeListFile, SymbolicUnitsAndCentring) {
  struct Case {
    const char* first;
    int deviceUnits;
    int centred;
  };
  // The first word sets units and centring, whatever its case and with blanks around it ignored.
  // Without a suffix DEVICE is centred and WORLD is not; -C and -U set it explicitly. Unknown
  // words such as "A" or "WORLDS" are treated like DEVICE.
  const Case cases[] = {{"DEVICE", 1, 1}, {"device-c", 1, 1}, {"DEVICE-U", 1, 0}, {" WORLD ", 0, 0},
                        {"WORLD-C", 0, 1}, {"WORLD-U", 0, 0}, {"A", 1, 1},         {"WORLDS", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // The temporary string lives until the end of this statement, long enough for the parser to
    // read the pointer.
    const LinetypeFileLine record = Symbolic((std::string(c.first) + ",1,-1").c_str());
    EXPECT_EQ(record.DeviceUnits, c.deviceUnits);
    EXPECT_EQ(record.Centred, c.centred);
    EXPECT_EQ(record.Symbolic, 1);
  }
}

TEST(LinetypeListFile, SymbolicElementsAndCompaction) {
  struct Case {
    const char* pattern;
    std::vector<double> lengths;
    std::vector<const char*> names;
  };
  // A symbol's S setting becomes its length, so [C=POST, S=0.2, D=SPACE] counts as 0.2. An empty
  // element reads as 0 here, whereas the plain parser skips it. Compaction then removes some
  // zeros: 0.5, 0, 0, -0.2 becomes 0.5, -0.2, but a single 0 between 0.5 and -0.2 stays, as do
  // zeros at the start and end.
  const Case cases[] = {
      {"WORLD-C, 0.5, -0.1, [C=POST, S=0.2, D=SPACE], -0.1", {0.5, -0.1, 0.2, -0.1}, {"", "", "POST", ""}},
      {"WORLD,0.5,,-0.2", {0.5, 0, -0.2}, {"", "", ""}},
      {"WORLD,0.5,0,0,-0.2", {0.5, -0.2}, {"", ""}},
      {"WORLD,0,0.5,-0.2,0", {0, 0.5, -0.2, 0}, {"", "", "", ""}},
      {"WORLD,0.5,0,[C=A, S=0.1]", {0.5, 0.1}, {"", "A"}},
      // A one-piece symbol opens but does not close: the bracket stays in the name.
      {"WORLD,[C=POST],S=0.3],-0.1", {0.3, -0.1}, {"POST]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const LinetypeFileLine record = Symbolic(c.pattern);
    EXPECT_EQ(Lengths(record), c.lengths);
    // Has to stop the test on a mismatch, since the loop below indexes the dashes by the number of
    // names.
    ASSERT_EQ(record.Dashes.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(record.Dashes[i].Name, QString::fromLatin1(c.names[i])) << i;
  }
  const LinetypeFileLine post = Symbolic("WORLD-C, 0.5, -0.1, [C=POST, S=0.2, D=SPACE], -0.1");
  EXPECT_EQ(post.Dashes[2].HasSize, 1);
  EXPECT_EQ(post.Dashes[2].DrawLine, 0);
  EXPECT_EQ(post.Dashes[2].IsText, 0);
  EXPECT_EQ(post.PatternLine, QStringLiteral("WORLD-C, 0.5, -0.1, [C=POST, S=0.2, D=SPACE], -0.1\n"));
}

TEST(LinetypeListFile, SymbolSettings) {
  // Covers each setting once, with a lower-case key among them. X=1 and Q are not known settings;
  // they are passed over, and neither ends the symbol early nor disturbs the others.
  const LinetypeFileLine record = Symbolic(
      "DEVICE,[T=12.5, f=Simplex, H=0.1, R=90, K=5, W=3, P=ref, D=line, DV=2, TGP=0.25, X=1, S=1=2, Q],-0.2");
  ASSERT_EQ(record.Dashes.size(), 2u);
  const DashStruct& text = record.Dashes[0];
  // The value of T stays text, even when it looks like a number.
  EXPECT_EQ(text.Name, QStringLiteral("12.5"));
  EXPECT_EQ(text.IsText, 1);
  EXPECT_EQ(text.Font, QStringLiteral("Simplex"));
  EXPECT_EQ(text.HasHeight, 1);
  EXPECT_DOUBLE_EQ(text.Height, 0.1);
  EXPECT_EQ(text.HasRotation, 1);
  // The file gives rotations in degrees, the record holds radians: 90 becomes pi / 2.
  EXPECT_DOUBLE_EQ(text.Rotation, M_PI / 2);
  EXPECT_EQ(text.HasColor, 1);
  EXPECT_EQ(text.ColorIndex, 5);
  EXPECT_EQ(text.HasWidth, 1);
  EXPECT_EQ(text.Width, 3);
  EXPECT_EQ(text.AnchorCentre, 0);
  EXPECT_EQ(text.DrawLine, 1);
  EXPECT_EQ(text.Decimals, 2);
  EXPECT_DOUBLE_EQ(text.TextGap, 0.25);
  EXPECT_EQ(text.HasSize, 0) << "a setting with two equals signs changes nothing";
  // No valid size was read, so the symbol's length is 0, yet the element is kept.
  EXPECT_EQ(text.Length, 0.0);
}

TEST(LinetypeListFile, SymbolicListKeepsOnlyDefinitionsWithElements) {
  // Three of the four definitions drop out. EMPTY has no elements, the two zeros of DOTS are
  // removed by compaction, and NODESC has no comma, so it is no definition although its pattern
  // would be valid.
  const std::vector<LinetypeFileLine> records = ParseSymbolicLinetypeList(
      LinesWithEnds({"*EMPTY,desc", "WORLD", "*DOTS,desc", "WORLD,0,0", "*NODESC", "WORLD,1,-1", "*FENCE,x x x",
              "WORLD-C,0.5,[C=X,S=0.1],-0.2"}));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Name, QStringLiteral("FENCE"));
  EXPECT_EQ(records[0].Description, QStringLiteral("x x x"));
  EXPECT_EQ(records[0].DefinitionLine, QStringLiteral("*FENCE,x x x\n"));
}

TEST(LinetypeListFile, BuiltInListShipsAsTheDefaultFileAndHoldsEightyDefinitions) {
  // Both shipped files must match the built-in list byte for byte, line ends included. A change to
  // the built-in list therefore has to be made in both files as well.
  for (const char* name : {"Linetypes.lst", "ks6linetypes.lst"}) {
    QFile shipped(tv::ProgramFolder() + QStringLiteral("Linetypes/") + QString::fromLatin1(name));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(shipped.readAll(), BuiltInLinetypeList()) << name;
  }

  QTemporaryDir folder;
  // Sends the built-in list through a real file, so that reading in pieces and parsing are tested
  // together as they are used. A line too long for one piece would show up as a wrong count or a
  // broken record.
  const QString path = folder.filePath(QStringLiteral("builtin.lst"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BuiltInLinetypeList());
  file.close();
  QStringList pieces;
  ASSERT_TRUE(ReadLinetypeListLines(path, kPlainListLineLimit, pieces));
  const std::vector<LinetypeFileLine> records = ParsePlainLinetypeList(pieces);
  // The position of a definition matters as well as its name, because table indexes count from 1
  // in list order. Inserting an entry in the middle would shift the ones after it.
  ASSERT_EQ(records.size(), 80u);
  // Table index n is list position n - 1.
  EXPECT_EQ(records[9 - 1].Name, QStringLiteral("DOTD"));
  EXPECT_EQ(Lengths(records[9 - 1]), (std::vector<double>{0, -0.05}));
  EXPECT_EQ(records[20 - 1].Description, QStringLiteral("(Dot at endpoints only)"));
  EXPECT_EQ(Lengths(records[20 - 1]), (std::vector<double>{0, -1000}));
  EXPECT_EQ(Lengths(records[45 - 1]), (std::vector<double>{0.6, -0.2, 0, -0.2}));
  ASSERT_EQ(records[49 - 1].Dashes.size(), 16u);
  // The plain parser does no compaction, so the two zeros at the end remain and count towards the
  // 16 elements.
  EXPECT_EQ(records[49 - 1].Dashes[14].Length, 0.0);
  EXPECT_EQ(records[49 - 1].Dashes[15].Length, 0.0);
  EXPECT_EQ(Lengths(records[66 - 1]), (std::vector<double>{1.787, -0.071, 0.171, -0.071}));
  EXPECT_EQ(records[80 - 1].Name, QStringLiteral("DITSX2"));
  for (const LinetypeFileLine& record : records) {
    EXPECT_TRUE(record.PatternLine.startsWith(QLatin1String("A,"))) << record.Name.toStdString();
    EXPECT_FALSE(record.Description.isEmpty()) << record.Name.toStdString();
  }
}
