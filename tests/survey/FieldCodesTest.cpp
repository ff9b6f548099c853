// The field code table and the code grammar: code strings and what they
// parse to, the expansion of shared rows, the lookup, the table written and
// read back, damaged and unwritable files, and the line-work shortcut list.
#include "survey/FieldCodes.h"

#include "survey/FieldToFinishBuild.h"
#include "survey/PointFiles.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the field code functions with small tables whose rows hold code, label field, type,
// layer, color, linetype and width, separated by commas. A point description is cut to its code
// and group code, and that code finds the row that gives kind and properties. Further tests expand
// rows shared by several codes, send a table through files in a temporary folder, and merge edited
// rows back into it. The last one splits descriptions with several codes into records and reads
// line-work shortcuts piece by piece from a text.
TEST(FieldCodes, DescriptionsParseToCodesSuffixesAndKinds) {
  // The rows mix the forms the lookup has to accept: a second word after the code, a quoted code,
  // lower-case code and type, empty trailing fields, and a bare code with no fields at all.
  const QStringList rows = {
      QStringLiteral("EP,OFF^^,Lines,1,2,3,4"),
      QStringLiteral("TREE OAK,ON^^Oak,TREE A:30\u00b0,5,,,"),
      QStringLiteral("\"FH\",OFF^^,Points,2,1,0,0"),
      QStringLiteral("PL,OFF^^,Polyline,6,0,0,0"),
      QStringLiteral("PLE,OFF^^,Polyline End,6,0,0,0"),
      QStringLiteral("pl2,OFF^^,polyline,6,0,0,0"),
      QStringLiteral("CR,OFF^^,Curve-Right-CW,6,0,0,0"),
      QStringLiteral("CCL,OFF^^,Curve-Left-CCW,6,0,0,0"),
      QStringLiteral("CV,OFF^^,CV Curve,6,0,0,0"),
      QStringLiteral("CVE,OFF^^,CV Curve End,6,0,0,0"),
      QStringLiteral("BL,OFF^^,Breakline,6,0,0,0"),
      QStringLiteral("BLE,OFF^^,Breakline End,6,0,0,0"),
      QStringLiteral("BO,OFF^^,Border,6,0,0,0"),
      QStringLiteral("BOE,OFF^^,Border End,6,0,0,0"),
      QStringLiteral("EX"),
  };
  struct Case {
    const char* description;
    const char* code;      // the group code
    const char* suffix;
    int kind;
  };
  // The suffix is the second word whatever it says: "12in" after tree, "3" in "MH 3 AB". A star
  // ends the group code but not the search for the suffix, so "TREE*EP X" gives TREE and X. A code
  // without a row falls back to plain points.
  const Case cases[] = {
      {"EP", "EP", "", kF2FLines},
      {"ep", "ep", "", kF2FLines},  // the lookup ignores case
      {"EP AB", "EP", "AB", kF2FLines},
      {"EP  AR  12", "EP", "AR", kF2FLines},
      {"EP ARL", "EP", "ARL", kF2FLines},
      {"EP CL", "EP", "CL", kF2FLines},
      {"EP*TREE", "EP", "", kF2FLines},
      {"*EP", "*EP", "", kF2FPlainPoints},  // a leading "*" stays in the code
      {"TREE", "TREE", "", kF2FComponent},
      {"tree 12in", "tree", "12in", kF2FComponent},
      {"FH", "FH", "", kF2FPoints},
      {"\"FH\"", "\"FH\"", "", kF2FPoints},
      {"PL", "PL", "", kF2FPolyline},
      {"PLE", "PLE", "", kF2FPolylineEnd},
      {"PL2", "PL2", "", kF2FPlainPoints},  // a line-work type of no exact name
      {"CR", "CR", "", kF2FCurveRight},
      {"CCL", "CCL", "", kF2FCurveLeft},
      {"CV", "CV", "", kF2FFittedCurve},
      {"CVE", "CVE", "", kF2FFittedCurveEnd},
      {"BL", "BL", "", kF2FBreakline},
      {"BLE", "BLE", "", kF2FBreaklineEnd},
      {"BO", "BO", "", kF2FBorder},
      {"BOE", "BOE", "", kF2FBorderEnd},
      {"EX", "EX", "", kF2FPlainPoints},
      {"NOPE", "NOPE", "", kF2FPlainPoints},
      {" EP", "EP", "", kF2FLines},  // a blank at the start: the whole text, trimmed
      {"", "", "", kF2FPlainPoints},
      {"MH 3 AB", "MH", "3", kF2FPlainPoints},
      {"ep ab", "ep", "ab", kF2FLines},  // suffix words count only in capitals
      {"TREE*EP X", "TREE", "X", kF2FComponent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const QString description = QString::fromUtf8(c.description);
    // The code keeps the case it was typed in, so "ep" is compared with "ep" here although it
    // finds the EP row.
    const QString code = GroupCodeOf(CodeOfDescription(description));
    EXPECT_EQ(code, QString::fromUtf8(c.code));
    EXPECT_EQ(LineWorkSuffixOf(description), QString::fromUtf8(c.suffix));
    EXPECT_EQ(GetCodeProperties(rows, code, LayerNumberOfText).kind, c.kind);
  }
  const FieldCodeProperties ep = GetCodeProperties(rows, QStringLiteral("EP"), LayerNumberOfText);
  EXPECT_EQ(ep.layer, 1);
  EXPECT_EQ(ep.color, 2);
  EXPECT_EQ(ep.linetype, 3);
  EXPECT_EQ(ep.width, 4);
  // The row is found by its first word, TREE. Its type is none of the named kinds, so the whole
  // text, angle included, is kept as the component, and the part after ON^^ is the label.
  const FieldCodeProperties tree = GetCodeProperties(rows, QStringLiteral("tree"), LayerNumberOfText);
  EXPECT_EQ(tree.label, u"Oak");
  EXPECT_EQ(tree.component, u"TREE A:30\u00b0");
  EXPECT_EQ(tree.layer, 5);
}

TEST(FieldCodes, SharedRowsExpandWithoutRedefiningCodes) {
  // Rows without a star come first and win: B stays Points on layer 2, so "A*B" adds only A. D and
  // d count as one code; the later shared row supplies it, as Border on layer 4, and "C * D" adds
  // only C, with its blanks trimmed.
  QStringList rows = {QStringLiteral("A*B,ON^^x,Lines,1,0,0,0"), QStringLiteral("B,OFF^^,Points,2,0,0,0"),
                      QStringLiteral("C * D ,OFF^^,Lines,3,0,0,0"), QStringLiteral("d*E,OFF^^,Border,4,0,0,0")};
  ExpandFieldCodes(rows);
  EXPECT_EQ(rows, (QStringList{QStringLiteral("B,OFF^^,Points,2,0,0,0"), QStringLiteral("A,ON^^x,Lines,1,0,0,0"),
                               QStringLiteral("C,OFF^^,Lines,3,0,0,0"), QStringLiteral("d,OFF^^,Border,4,0,0,0"),
                               QStringLiteral("E,OFF^^,Border,4,0,0,0")}));
  // Starts as true so that the first call has to write false: a field without the ^^ mark gives no
  // label and switches it off.
  bool on = true;
  EXPECT_EQ(ReadLabelField(QStringLiteral("X,plain text,Lines"), on), QString());
  EXPECT_FALSE(on);
  EXPECT_EQ(ReadLabelField(QStringLiteral("X,ON^^ Fence ,Lines"), on), u"Fence");
  EXPECT_TRUE(on);
  EXPECT_EQ(FindCodeRow({QStringLiteral("TREE OAK,OFF^^,Points")}, QStringLiteral("tree")),
            u"TREE OAK,OFF^^,Points");
  // Quotes are removed and the text from the star on is ignored, so the search is for EP.
  EXPECT_EQ(FindCodeRow({QStringLiteral("EP,OFF^^,Lines")}, QStringLiteral("\"EP\"*TC")), u"EP,OFF^^,Lines");
  EXPECT_EQ(FindCodeRow({QStringLiteral("EP,OFF^^,Lines")}, QStringLiteral("TC")), QString());
}

TEST(FieldCodes, TableRoundTripsThroughItsFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("FieldCodes.txt"));
  // The rows cover a layer with a name, a label with a blank, a degree sign, a bare code and a row
  // of empty fields. Each must come back character for character, so neither EX nor MH may be
  // padded or shortened.
  const QStringList rows = {
      MakeCodeRow(QStringLiteral("EP"), false, QString(), QStringLiteral("Lines"), QStringLiteral("12 WALLS"), 3, 2,
                  1),
      MakeCodeRow(QStringLiteral("TREE"), true, QStringLiteral("Oak tree"), QStringLiteral("TREE A:45\u00b0"),
                  QStringLiteral("5"), 0, 0, 0),
      QStringLiteral("EX"),
      QStringLiteral("MH,,,,,,"),
  };
  ASSERT_TRUE(WriteFieldCodes(path, rows, false).ok);
  QStringList read;
  const FileResult result = ReadFieldCodes(path, read);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(read, rows);
  // Written again with a backup: the old file becomes FieldCodes.bak whole.
  QStringList changed = read;
  // Only the first row changes, so a backup mixed up with the new table would show in the
  // comparisons below.
  changed[0] = MakeCodeRow(QStringLiteral("EP"), true, QStringLiteral("Edge"), QStringLiteral("Lines"),
                           QStringLiteral("6"), 1, 0, 0);
  ASSERT_TRUE(WriteFieldCodes(path, changed, true).ok);
  QStringList backup;
  ASSERT_TRUE(ReadFieldCodes(dir.filePath(QStringLiteral("FieldCodes.bak")), backup).ok);
  EXPECT_EQ(backup, rows);
  ASSERT_TRUE(ReadFieldCodes(path, read).ok);
  EXPECT_EQ(read, changed);
}

TEST(FieldCodes, DamagedMissingAndUnwritableFilesLoseNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList rows = {QStringLiteral("keep")};
  // A missing file counts as an empty table: the call succeeds and the row already in the list is
  // cleared.
  EXPECT_TRUE(ReadFieldCodes(dir.filePath(QStringLiteral("none.txt")), rows).ok);
  EXPECT_TRUE(rows.isEmpty());

  const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
  {
    // The inner block closes the file, which writes its buffer out before the table is read.
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("EP,OFF^^,Lines,1,red,0,0\r\nTC,OFF^^,Lines,1,2,3,4,5,6\r\n\r\nXX,OFF^^,Points,1,2,3,4\r\n");
  }
  const FileResult result = ReadFieldCodes(damaged, rows);
  EXPECT_TRUE(result.ok);
  ASSERT_EQ(result.warnings.size(), 2u);
  EXPECT_EQ(result.warnings[0].text, u"damaged.txt, line 1: Color, LType or Width is not a whole number; 0 is used.");
  EXPECT_EQ(result.warnings[1].text, u"damaged.txt, line 2: more than seven fields; the fields after Width are not used.");
  EXPECT_EQ(rows.size(), 3);  // every row kept as it stands
  EXPECT_EQ(GetCodeProperties(rows, QStringLiteral("EP"), LayerNumberOfText).color, 0);

  // A folder where the file should be: the write fails with the reason and the table stays.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  const FileResult write = WriteFieldCodes(blocked, rows, false);
  EXPECT_FALSE(write.ok);
  EXPECT_TRUE(write.ErrorText().startsWith(QStringLiteral("Cannot write the field codes file"))) << write.ErrorText().toStdString();
  EXPECT_EQ(rows.size(), 3);
  const QString unreadable = dir.filePath(QStringLiteral("folder.txt"));
  ASSERT_TRUE(QDir().mkpath(unreadable));
  // A folder at the path is an error when reading, unlike a path where nothing exists.
  EXPECT_FALSE(ReadFieldCodes(unreadable, rows).ok);
}

TEST(FieldCodes, ExtractRelevantAndMerge) {
  QStringList rows = {QStringLiteral("tree")};
  // The result counts the codes added. Both forms of tree match the row already present, the
  // quoted "EP" adds EP without its suffix, and the last EP is a repeat, which leaves 1.
  EXPECT_EQ(ExtractCodes(rows, {QStringLiteral("TREE 12"), QStringLiteral("tree"), QStringLiteral("\"EP\" AB"),
                                QStringLiteral("EP")}),
            1);
  EXPECT_EQ(rows, (QStringList{QStringLiteral("tree"), QStringLiteral("EP")}));

  const QStringList table = {QStringLiteral("EP,OFF^^,Lines,1,0,0,0"), QStringLiteral("TC,OFF^^,Lines,2,0,0,0")};
  // Rows follow the order of the codes asked for, and the second TC is dropped as a repeat. MH has
  // no row in the table and gets one with seven fields, six of them empty.
  EXPECT_EQ(RelevantCodeRows(table, {QStringLiteral("tc"), QStringLiteral("MH"), QStringLiteral("TC")}),
            (QStringList{QStringLiteral("TC,OFF^^,Lines,2,0,0,0"), QStringLiteral("MH,,,,,,")}));
  // Only the relevant rows were shown: the hidden EP row stays.
  const QStringList grid = {QStringLiteral("TC,ON^^Curb,Lines,3,0,0,0"), QStringLiteral("MH,OFF^^,Points,4,0,0,0")};
  // An edited row replaces its old one in place, and a new code goes to the end. With the flag
  // true in the call below, the grid replaces the table whole and EP is gone.
  EXPECT_EQ(MergeCodeRows(table, grid, false),
            (QStringList{QStringLiteral("EP,OFF^^,Lines,1,0,0,0"), QStringLiteral("TC,ON^^Curb,Lines,3,0,0,0"),
                         QStringLiteral("MH,OFF^^,Points,4,0,0,0")}));
  EXPECT_EQ(MergeCodeRows(table, grid, true), grid);
}

TEST(FieldCodes, MultiCodeLinesAndShortcutLists) {
  std::vector<PointFileRecord> records(2);
  records[0].SetNumber(QStringLiteral("7"));
  records[0].description = QStringLiteral("FENCE*TREE 12*");
  records[1].SetNumber(QStringLiteral("8"));
  records[1].description = QStringLiteral("EP");
  std::vector<bool> copies;
  // The second code becomes a record right behind its source, numbered with a minus sign and
  // without the word 12. The star at the end adds nothing. The flags run parallel to the records,
  // which lets a caller tell a copy from a measured point.
  ExpandMultiCodeRecords(records, &copies);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].Number(), u"-7");
  EXPECT_EQ(records[1].description, u"TREE");
  EXPECT_EQ(records[0].description, u"FENCE*TREE 12*");
  EXPECT_EQ(copies, (std::vector<bool>{false, true, false}));

  // Each call takes one group off the front of the text: numbers up to a shortcut, then the kind
  // for it. The first call leaves "67,68,44,CR" for the second, and the third finds nothing and
  // returns false.
  QString text = QStringLiteral("43,44,LI,67,68,44,CR");
  QString numbers, kind = QStringLiteral("Points"), unknown;
  EXPECT_TRUE(ParseLineWorkCode(text, numbers, kind, &unknown));
  EXPECT_EQ(numbers, u"43,44");
  EXPECT_EQ(kind, u"Lines");
  EXPECT_TRUE(ParseLineWorkCode(text, numbers, kind, &unknown));
  EXPECT_EQ(numbers, u"67,68,44");
  EXPECT_EQ(kind, u"Curve-Right-CW");
  EXPECT_FALSE(ParseLineWorkCode(text, numbers, kind, &unknown));
  EXPECT_TRUE(unknown.isEmpty());

  // A shortcut with no numbers before it and a number run together with letters both fail, and the
  // numbers of the previous call are cleared.
  for (const char* nothing : {"LI,43,44", "5LI"}) {
    text = QString::fromLatin1(nothing);
    EXPECT_FALSE(ParseLineWorkCode(text, numbers, kind, &unknown)) << nothing;
    EXPECT_TRUE(numbers.isEmpty()) << nothing;
  }
  text = QStringLiteral("43,44,XX");
  kind = QStringLiteral("Border");
  // An unknown shortcut is not a failure: the numbers are returned, the kind passed in stays
  // Border, and only the message tells the caller.
  EXPECT_TRUE(ParseLineWorkCode(text, numbers, kind, &unknown));
  EXPECT_EQ(numbers, u"43,44");
  EXPECT_EQ(kind, u"Border");
  EXPECT_EQ(unknown, UnknownShortcutMessage());
}

}  // namespace
