// The command table: lookups by code and id, the replacement rule of repeated
// registrations, the command listing and the free two-character codes.
#include "commands/CommandTable.h"

#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// Two separate classes, so a test can tell from the class pointer which row answered. They derive
// from plain CObject because the tests compare class pointers and never create a command.
class CTableTestLineCommand : public CObject {
  DECLARE_SERIAL(CTableTestLineCommand)
};
class CTableTestEditCommand : public CObject {
  DECLARE_SERIAL(CTableTestEditCommand)
};

}  // namespace

IMPLEMENT_SERIAL(CTableTestLineCommand, CObject, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTableTestEditCommand, CObject, 1, ClassCategory::plain);

namespace {

const CRuntimeClass* const kLineClass = RUNTIME_CLASS(CTableTestLineCommand);
const CRuntimeClass* const kEdit = RUNTIME_CLASS(CTableTestEditCommand);

// The other literal ids of these tests lie above this one, which leaves 33999 and 1 free to stand
// for ids that no row has.
constexpr quint32 kLineId = 34000;
// One slash, 26 letters and 5 digits. This is the longest word a lookup still accepts; one more
// character makes 33.
const QString k32 = QStringLiteral("/ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");  // 32 characters

// A small table shaped like the program's: described rows, hidden rows, a code
// registered twice and codes sharing an id.
struct CommandTableTest : ::testing::Test {
  // Starts without the program's rows, so the exact counts below (four listed rows, seven taken
  // codes) depend only on what the constructor and the test add.
  CCommandAlias table{CCommandAlias::EmptyTable{}};

  CommandTableTest() {
    table.AddCommand(QStringLiteral("LI"), kLineId, QStringLiteral("Line (continuous)"),
                     QStringLiteral("Draw"), kLineClass, 0);
    table.AddName(QStringLiteral(".X1"), CommandIds::kDotX1, kEdit);
    // The order of the two UE rows matters: the later one takes the code. Their ids differ, so the
    // earlier row can still be found by its own id.
    table.AddCommand(QStringLiteral("UE"), CommandIds::kCurveEdit, QStringLiteral("Curve Edit"),
                     QStringLiteral("Edit"), kEdit, 4);
    table.AddCommand(QStringLiteral("UE"), CommandIds::kUE, QStringLiteral("Un-Erase"),
                     QStringLiteral("Edit"), kEdit, 0);
    table.AddCommand(QStringLiteral("/CUT"), CommandIds::kKU, QStringLiteral("Cut"),
                     QStringLiteral("Clipboard"), kEdit, 0);
    // Shares its id with /CUT and comes later, so the id now leads to KU, while the code /CUT
    // still finds its own row. The same holds for /TIN and TI below.
    table.AddName(QStringLiteral("KU"), CommandIds::kKU, kEdit);
    table.AddCommand(QStringLiteral("/TIN"), CommandIds::kTI, QStringLiteral("Terrain"),
                     QStringLiteral("Draw"), kEdit, 9);
    table.AddName(QStringLiteral("TI"), CommandIds::kTI, kEdit);
    table.AddName(QStringLiteral("@AT"), 34001, kEdit);
    table.AddName(QStringLiteral(".BORDERa"), 34002, kEdit);
    table.AddName(k32, 34003, kEdit);
    // Registered on purpose, so that a failed lookup is due to the length of the word and not to a
    // missing row.
    table.AddName(k32 + QLatin1Char('5'), 34004, kEdit);
  }
};

TEST_F(CommandTableTest, FindsCodesAfterUpperCasingAndRefusesTheUnreachable) {
  struct Case {
    QString word;
    quint32 id;  // 0: not found
  };
  // An id of 0 serves as the mark for a miss because GetCommandId returns 0 for a word it does not
  // find. For example, "li" is upper-cased to "LI" and gives 34000, while "L I" keeps its space
  // and gives 0.
  const Case cases[] = {
      {QStringLiteral("LI"), kLineId},
      {QStringLiteral("li"), kLineId},
      {QStringLiteral("Li"), kLineId},
      {QStringLiteral("L I"), 0},
      {QString(), 0},
      {QStringLiteral("LX"), 0},
      {QStringLiteral(".X1"), 0},       // hidden rows: by id only
      {QStringLiteral(".BORDERa"), 0},  // a stored lower-case letter is never matched
      {QStringLiteral("@at"), 34001},   // '@' passes the first-character test
      {QStringLiteral("-LI"), 0},
      {QStringLiteral("\u00e9LI"), 0},  // not an ASCII letter
      {k32.toLower(), 34003},           // 32 characters still looked up
      {k32 + QLatin1Char('5'), 0},      // 33 are not, although registered
      {QStringLiteral("/cut"), CommandIds::kKU},
      {QStringLiteral("ku"), CommandIds::kKU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    EXPECT_EQ(table.GetCommandId(c.word), c.id);
    // Null again for each case, so a miss must leave it null and cannot pass on a row found
    // earlier.
    const CAlias* row = nullptr;
    EXPECT_EQ(table.Find(c.word, row), c.id != 0);
    if (c.id != 0)
      EXPECT_EQ(row->m_commandId, c.id);
    else
      EXPECT_EQ(row, nullptr);
  }
}

TEST_F(CommandTableTest, LastRegistrationWinsPerCodeAndPerId) {
  const CAlias* row = nullptr;
  ASSERT_TRUE(table.Find(QStringLiteral("ue"), row));
  EXPECT_EQ(row->m_description, QStringLiteral("Un-Erase"));

  // The replaced row stays reachable by its own id.
  ASSERT_TRUE(table.FindId(CommandIds::kCurveEdit, row));
  EXPECT_EQ(row->m_description, QStringLiteral("Curve Edit"));
  EXPECT_EQ(row->m_code, QStringLiteral("UE"));

  QString name;
  // Two rows carry this id, and the name is that of the later one: TI, not /TIN.
  ASSERT_TRUE(table.GetCommandName(CommandIds::kTI, name));
  EXPECT_EQ(name, QStringLiteral("TI"));
  ASSERT_TRUE(table.GetCommandName(CommandIds::kKU, name));
  EXPECT_EQ(name, QStringLiteral("KU"));
  EXPECT_TRUE(table.HasCommandId(CommandIds::kDotX1));
  EXPECT_FALSE(table.HasCommandId(33999));
}

TEST_F(CommandTableTest, ContextsCarryCodeIdAndClassOnly) {
  CCmdCreateContext context;
  ASSERT_TRUE(table.Lookup(QStringLiteral("li"), context));
  // The context holds the code as registered, not as typed: "li" comes back as "LI".
  EXPECT_EQ(context.m_code, QStringLiteral("LI"));
  EXPECT_EQ(context.m_commandId, kLineId);
  EXPECT_EQ(context.m_runtimeClass, kLineClass);
  // The row itself has a description and a category; the lookup does not fill them in.
  EXPECT_TRUE(context.m_description.isEmpty());
  EXPECT_TRUE(context.m_category.isEmpty());

  // A lookup by id reaches the hidden row that a lookup by its code refuses.
  ASSERT_TRUE(table.LookupId(CommandIds::kDotX1, context));
  EXPECT_EQ(context.m_code, QStringLiteral(".X1"));
  EXPECT_EQ(context.m_runtimeClass, kEdit);

  // Not found: the context keeps what it held.
  EXPECT_FALSE(table.Lookup(QStringLiteral("ZZ"), context));
  EXPECT_FALSE(table.LookupId(1, context));
  EXPECT_EQ(context.m_code, QStringLiteral(".X1"));
  QString name = QStringLiteral("kept");
  EXPECT_FALSE(table.GetCommandName(1, name));
  EXPECT_EQ(name, QStringLiteral("kept"));
}

TEST_F(CommandTableTest, ListsDescribedVisibleRowsOnce) {
  QStringList codes, descriptions, categories;
  QList<unsigned> versions;
  table.ListCommands(codes, descriptions, categories, versions);
  // Five rows were added with a description, and the first UE is replaced by the second, which
  // leaves four. /CUT and /TIN stay although their ids now lead to other codes, so the listing
  // goes by code and not by id.
  ASSERT_EQ(codes.size(), 4);  // LI, UE (the last one), /CUT, /TIN
  ASSERT_EQ(descriptions.size(), 4);
  ASSERT_EQ(categories.size(), 4);
  ASSERT_EQ(versions.size(), 4);
  // The four lists run in parallel, so one index serves them all. It is searched for because the
  // test relies on no order of the rows.
  const qsizetype ue = codes.indexOf(QStringLiteral("UE"));
  ASSERT_GE(ue, 0);
  EXPECT_EQ(descriptions[ue], QStringLiteral("Un-Erase"));
  const qsizetype tin = codes.indexOf(QStringLiteral("/TIN"));
  ASSERT_GE(tin, 0);
  EXPECT_EQ(categories[tin], QStringLiteral("Draw"));
  EXPECT_EQ(versions[tin], 9u);
  EXPECT_FALSE(codes.contains(QStringLiteral("KU")));   // AddName row
  EXPECT_FALSE(codes.contains(QStringLiteral(".X1")));  // hidden row
}

TEST_F(CommandTableTest, FreeNamesComeInTheirFixedOrder) {
  table.AddName(QStringLiteral("AB"), 34010, kEdit);
  table.AddName(QStringLiteral("A5"), 34011, kEdit);
  table.AddName(QStringLiteral("3F"), 34012, kEdit);
  // Filled beforehand to show that old contents are dropped and not appended to.
  QStringList names{QStringLiteral("stale")};
  table.GetFreeNames(names);

  // 26 x 36 letter pairs and 10 x 26 digit-letter pairs, less the seven taken
  // two-character codes (LI, UE, KU, TI, AB, A5, 3F).
  EXPECT_EQ(names.size(), 26 * 36 + 10 * 26 - 7);
  EXPECT_EQ(names.first(), QStringLiteral("AA"));
  // AB was taken above, so AC follows AA.
  EXPECT_EQ(names[1], QStringLiteral("AC"));
  // The second character runs through the letters first and then the digits; names that start with
  // a digit come after all that start with a letter.
  EXPECT_EQ(names.indexOf(QStringLiteral("AZ")) + 1, names.indexOf(QStringLiteral("A0")));
  EXPECT_EQ(names.indexOf(QStringLiteral("A9")) + 1, names.indexOf(QStringLiteral("BA")));
  EXPECT_EQ(names.indexOf(QStringLiteral("Z9")) + 1, names.indexOf(QStringLiteral("0A")));
  EXPECT_EQ(names.last(), QStringLiteral("9Z"));
  // "00" was never registered: two digits together are not offered at all.
  for (const char* taken : {"LI", "UE", "KU", "TI", "A5", "3F", "stale", "00"})
    EXPECT_FALSE(names.contains(QLatin1String(taken))) << taken;
  EXPECT_TRUE(names.contains(QStringLiteral("3G")));
}

}  // namespace
