// Groups and tables: kinds from names, header and body cells, the next free
// label number from the newest table, and new group names.
#include "components/GroupTables.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

namespace {

// Placements look up their definition by name through the current document, so this one answers
// from a list the tests fill themselves. A name that was not added there is the way to test a
// placement without a definition.
class TableDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  ComponentDefList definitions;
};

// The member order matters: m_scope is built from m_context, so the context must be declared
// first. The document is handed over in the constructor body, when m_doc already exists.
// Destruction runs backwards, so the placements in m_objects go before the document that holds
// their definitions.
class GroupTablesTest : public ::testing::Test {
protected:
  GroupTablesTest() : m_scope(m_context) { m_context.SetCurrentDocument(&m_doc); }

  // A table definition: one row of header cells, then rows of body cells.
  void Table(const QString& name, const QStringList& header, const std::vector<QStringList>& rows) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    // Header cells climb by 0.0005 a column, so the second header stands at y = 0.0005 and not
    // exactly on the first one's line. The split must still count both as one header row. Body
    // rows stand clearly apart, at y = -2, -4 and so on.
    const auto cell = [&](const QString& text, double x, double y) {
      definition->AddObject(
          std::make_unique<CTextLine>(text, QString(), 0, 1, CFSize(1, 1), 0.0, CFPoint(x, y)), false);
    };
    // It is no text, so it must not turn up among the header or body cells.
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(9, 0)), false);  // a frame line
    for (qsizetype i = 0; i < header.size(); ++i)
      cell(header[i], 3.0 * i, 0.0005 * i);
    for (size_t r = 0; r < rows.size(); ++r)
      for (qsizetype i = 0; i < rows[r].size(); ++i)
        cell(rows[r][i], 3.0 * i, -2.0 * (r + 1));
    m_doc.definitions.Add(std::move(definition));
    // One placement is appended per call, so the index in m_objects is the order of the Table
    // calls. The tests pick tables by that index.
    m_objects.Add(std::make_unique<CComponentPlace>(name, 0, CFSize(1, 1), 0.0, CFPoint()));
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TableDocument m_doc;
  CDrawObjectArray m_objects;
};

// "First" means the order in which the words are tried, not their place in the name: the fourth
// case has TEXTTABLE before CURVETABLE and still gives 1. The word may stand after other text, as
// in the third case, but lower-case spelling gives 0.
TEST_F(GroupTablesTest, KindComesFromTheFirstTableWordFound) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"__GROUP__123456", 0},           {"__GROUP__CURVETABLE__12", 1},
               {"x__GROUP__LINETABLE__1", 2},    {"__GROUP__TEXTTABLE__9__GROUP__CURVETABLE", 1},
               {"__GROUP__COMPCNTTABLE__77", 4}, {"__group__curvetable__1", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GroupTableKind(QString::fromLatin1(c.name)), c.kind) << c.name;
    CComponentPlace placement(QString::fromLatin1(c.name), 0, CFSize(1, 1), 0.0, CFPoint());
    // Starting at -1 shows that the kind is written even when the answer is 0.
    int kind = -1;
    EXPECT_EQ(IsGroupTableName(placement, kind), c.kind != 0) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(IsCurveTable(placement), c.kind == 1) << c.name;
  }
  CLine line(CFPoint(0, 0), CFPoint(1, 1));
  int kind = -1;
  EXPECT_FALSE(IsGroupTableName(line, kind));
}

TEST_F(GroupTablesTest, CellsSplitIntoHeaderAndBody) {
  Table(QStringLiteral("__GROUP__CURVETABLE__1"), {QStringLiteral("Curve"), QStringLiteral("Radius")},
        {{QStringLiteral("C1"), QStringLiteral("10")}, {QStringLiteral("C2"), QStringLiteral("20")}});
  auto& table = static_cast<CComponentPlace&>(*m_objects[0]);
  // A leftover entry proves that the split replaces the list and does not append to it.
  QStringList header{QStringLiteral("stale")};
  QStringList body;
  int kind = -1;
  EXPECT_EQ(table.SplitTableTexts(header, body, kind), 1);
  EXPECT_EQ(header, (QStringList{QStringLiteral("Curve"), QStringLiteral("Radius")}));
  // The body is one flat list, row after row. With two header cells, row r begins at index 2 * r,
  // so "C2" is at index 2.
  EXPECT_EQ(body, (QStringList{QStringLiteral("C1"), QStringLiteral("10"), QStringLiteral("C2"),
                               QStringLiteral("20")}));
  EXPECT_EQ(kind, 1);

  // No definition has this name, yet the call still returns 1. The header held two cells from the
  // call before, so finding it empty shows that it was cleared.
  CComponentPlace missing(QStringLiteral("__GROUP__NONE"), 0, CFSize(1, 1), 0.0, CFPoint());
  EXPECT_EQ(missing.SplitTableTexts(header, body, kind), 1);
  EXPECT_TRUE(header.isEmpty());
  EXPECT_EQ(kind, 0);
}

// The newest table of the kind decides; a table without body rows and an
// erased one are passed over; a count table decides only for its own kind.
TEST_F(GroupTablesTest, NextFreeNumberFollowsTheNewestTableOfTheKind) {
  // The highest label counts, not the last row or the number of rows: C3, C17 and C9 give 17 + 1 =
  // 18.
  Table(QStringLiteral("__GROUP__CURVETABLE__1"), {QStringLiteral("Curve"), QStringLiteral("R")},
        {{QStringLiteral("C3"), QStringLiteral("1")},
         {QStringLiteral("C17"), QStringLiteral("1")},
         {QStringLiteral("C9"), QStringLiteral("1")}});
  Table(QStringLiteral("__GROUP__LINETABLE__2"), {QStringLiteral("Line"), QStringLiteral("Length")},
        {{QStringLiteral("L4"), QStringLiteral("2")}});
  Table(QStringLiteral("__GROUP__CURVETABLE__3"), {QStringLiteral("Curve"), QStringLiteral("R")}, {});
  Table(QStringLiteral("__GROUP__CURVETABLE__4"), {QStringLiteral("Curve"), QStringLiteral("R")},
        {{QStringLiteral("C40"), QStringLiteral("1")}});
  // Index 3 is the fourth Table call, the one with C40. Were it not erased, the expected curve
  // number would be 41.
  m_objects[3]->MarkErased(1);
  Table(QStringLiteral("__GROUP__COMPCNTTABLE__5"), {QStringLiteral("Name"), QStringLiteral("Count")},
        {{QStringLiteral("DOOR"), QStringLiteral("2")}});

  // A text table that is not found and the count table both give 1, so the return value is what
  // tells the two cases apart.
  const struct {
    int kind;
    bool found;
    int number;
  } cases[] = {{kCurveTable, true, 18},
               {kLineTable, true, 5},
               {kTextTable, false, 1},
               {kComponentCountTable, true, 1}};
  for (const auto& c : cases) {
    int number = -1;
    EXPECT_EQ(NextFreeGroupTableNumber(m_objects, c.kind, number), c.found) << c.kind;
    EXPECT_EQ(number, c.number) << c.kind;
  }
}

TEST_F(GroupTablesTest, GroupNamesAreDrawnAgainUntilNew) {
  int next = 0;
  // The draws run 1, 2, 3 and so on, and a name takes two of them. The counter is shared by both
  // calls below, so their order matters: 1 and 2 make the taken "12", then 3 and 4 make "34". The
  // second call goes on with the taken "56" and ends at "78".
  const auto counting = [&next] { return ++next; };
  const auto taken = [](const QString& name) {
    return name == QLatin1String("__GROUP__12") || name == QLatin1String("__GROUP__TEXTTABLE__56");
  };
  EXPECT_EQ(MakeGroupName(QString(), QStringLiteral("__GROUP__"), taken, counting),
            QStringLiteral("__GROUP__34"));
  EXPECT_EQ(MakeGroupName(QStringLiteral("__GROUP__TEXTTABLE"), QString(), taken, counting),
            QStringLiteral("__GROUP__TEXTTABLE__78"));
  // Without a number source the digits are not known beforehand, so just the prefix and the length
  // are checked. The prefix has 9 characters, so a size above 10 means at least two more after it.
  const QString drawn = MakeGroupName(QString(), QStringLiteral("__GROUP__"), taken);
  EXPECT_TRUE(drawn.startsWith(QLatin1String("__GROUP__")));
  EXPECT_GT(drawn.size(), 10);
}

// A group made for a table: its objects' upper-left corner is the origin of
// the definition and the placement there draws them where they were.
TEST_F(GroupTablesTest, GroupPlacementStandsAtTheUpperLeftCorner) {
  // This array owns the lines, while the pointer array below merely refers to them, so it has to
  // outlive the call.
  CDrawObjectArray sources;
  sources.Add(std::make_unique<CLine>(CFPoint(2, 1), CFPoint(6, 1)));
  sources.Add(std::make_unique<CLine>(CFPoint(2, 1), CFPoint(3, 4)));
  CDrawObjectPtrArray objects;
  for (const auto& object : sources)
    objects.Add(object.get());
  GroupPlacement group = MakeGroupPlacement(objects.Objects(), QStringLiteral("__GROUP__TEXTTABLE"), QString(),
                                            [](const QString&) { return false; }, 6);
  ASSERT_TRUE(group.definition && group.placement);
  EXPECT_TRUE(group.definition->GetName().startsWith(QLatin1String("__GROUP__TEXTTABLE__")));
  EXPECT_EQ(group.placement->GetName(), group.definition->GetName());
  EXPECT_EQ(group.placement->GetLayer(), 6);
  EXPECT_EQ(group.placement->GetScale(), CFSize(1, 1));
  EXPECT_EQ(group.placement->GetInsertionPoint(), CFPoint(0, 0));
  ASSERT_EQ(group.definition->GetObjectCount(), 2);
  // The smallest x is 2 and the largest y is 4, so the corner is (2, 4). The start (2, 1) becomes
  // (0, -3), and the second line's end (3, 4) becomes (1, 0).
  EXPECT_EQ(group.definition->GetObjectAt(0)->Vertex(0), CFPoint(0, -3));
  EXPECT_EQ(group.definition->GetObjectAt(1)->Vertex(1), CFPoint(1, 0));
  EXPECT_TRUE(IsTextTable(*group.placement));
  // Nothing that may be a member: no group.
  EXPECT_FALSE(MakeGroupPlacement({}, QString(), QStringLiteral("__GROUP__"), {}, 0).definition);
}

}  // namespace
