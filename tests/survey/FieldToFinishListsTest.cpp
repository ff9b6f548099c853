// The component list and layer defaults files of field-to-finish: names
// added once in any case, the eight layer rows read, written and applied to
// the layer table without renaming named layers, and damaged lines reported.
#include "survey/FieldToFinishLists.h"

#include "entities/CLayerTable.h"
#include "platform/TextFile.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two tests drive the component list and the layer defaults through real files in a temporary
// folder. The list functions take a path and, for reading, a caller's QStringList; the layer
// functions take a path and a caller's FieldLayerRows. The rows are filled with defaults before a
// read, because a missing or short file leaves the rows it does not cover as they were.
// ApplyLayerDefaults then carries such rows into a CLayerTable and returns how many layers it
// named.
TEST(FieldToFinishLists, ComponentNamesAreKeptOnceInAnyCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("CompList.txt"));
  QStringList names;
  // A missing file adds no names; the first AddToComponentList creates it.
  ReadComponentList(path, names);
  EXPECT_TRUE(names.isEmpty());
  ASSERT_TRUE(AddToComponentList(path, QStringLiteral("Tree")).ok);
  ASSERT_TRUE(AddToComponentList(path, QStringLiteral("HYDRANT")).ok);
  // A repeat in another case still succeeds but writes nothing, so the first spelling stays in the
  // file.
  ASSERT_TRUE(AddToComponentList(path, QStringLiteral("TREE")).ok);
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Tree"), QStringLiteral("HYDRANT")}));
  names = {QStringLiteral("hydrant")};
  // Reading merges into the caller's list: hydrant keeps its place and spelling, HYDRANT is
  // skipped and Tree goes to the end.
  ReadComponentList(path, names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("hydrant"), QStringLiteral("Tree")}));
  EXPECT_TRUE(ClearComponentList(path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(ClearComponentList(path));

  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  // A folder stands at this path, so it cannot be opened as a file and adding must fail.
  ASSERT_TRUE(QDir().mkpath(blocked));
  EXPECT_FALSE(AddToComponentList(blocked, QStringLiteral("Tree")).ok);
}

TEST(FieldToFinishLists, LayerDefaultsReadWriteAndApply) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("LayerDefaults.txt"));
  FieldLayerRows rows = DefaultFieldLayerRows();
  EXPECT_EQ(rows[4].number, 4);
  EXPECT_EQ(rows[4].name, u"POINTS");
  EXPECT_TRUE(ReadLayerDefaults(path, rows).ok);  // missing: the defaults stay
  EXPECT_EQ(rows[7].name, u"LABELS");

  // The position of a line picks its row: the fifth line replaces both number and name of row 4.
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("0,DESC"), QStringLiteral("x,PTNUM"), QStringLiteral("2,COORD"),
                                    QStringLiteral("3,ELEV"), QStringLiteral("12,WALLS")}));
  const FileResult read = ReadLayerDefaults(path, rows);
  EXPECT_TRUE(read.ok);
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings[0].text, u"LayerDefaults.txt, line 2: \"x\" is no layer number; the row keeps layer 1.");
  EXPECT_EQ(rows[1].number, 1);
  EXPECT_EQ(rows[4].number, 12);
  EXPECT_EQ(rows[4].name, u"WALLS");
  EXPECT_EQ(rows[5].name, u"COMPONENTS");  // no sixth line

  ASSERT_TRUE(WriteLayerDefaults(path, rows).ok);
  FieldLayerRows again = DefaultFieldLayerRows();
  ASSERT_TRUE(ReadLayerDefaults(path, again).ok);
  for (int i = 0; i < kFieldLayerRows; ++i) {
    EXPECT_EQ(again[size_t(i)].number, rows[size_t(i)].number);
    EXPECT_EQ(again[size_t(i)].name, rows[size_t(i)].name);
  }

  CLayerTable layers;
  layers.SetLayerName(4, QStringLiteral("TOPO"));
  layers.SetLayerName(9, QStringLiteral("ELEV"));
  FieldLayerRows defaults = DefaultFieldLayerRows();
  // Layer 4 keeps TOPO, ELEV is on layer 9 already: six layers are named.
  EXPECT_EQ(ApplyLayerDefaults(layers, defaults), 6);
  QString name;
  layers.GetLayerName(4, name);
  EXPECT_EQ(name, u"TOPO");
  // Naming layer 3 too would put ELEV into the table twice, so it stays without a name.
  EXPECT_FALSE(layers.HasName(3));
  layers.GetLayerName(6, name);
  EXPECT_EQ(name, u"LINEWORK");
  EXPECT_EQ(CodeCommandWord(kCodeArcLeft), u"ARL");
  EXPECT_EQ(CodeCommandWord(10), QString());
}

}  // namespace
