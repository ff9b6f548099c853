// WinKey macros with the reserved slots, custom command entries and the
// command ids of custom commands.
#include "config/CConfiguration.h"
#include "config/KeyMacros.h"
#include "config/ValueText.h"

#include <gtest/gtest.h>

namespace {

// Checks the key macro and custom command tables of a CConfiguration by writing entries and
// reading them back through its lookups. GoogleTest builds a new fixture for each test, so every
// test starts from the default macros and leaves no table changes to the next. Some tests use the
// setters, others fill the tables directly to reach a given slot. The command id test also
// replaces the two lookup functions, which live outside the fixture, and must put them back before
// it ends.
class KeyMacrosTest : public ::testing::Test {
protected:
  // The defaults are part of the expectations: the reserved text in Windows slot 4 and the F1 and
  // F5 macros HE and ZP come from this call.
  KeyMacrosTest() { m_c.SetDefaultKeyMacros(); }
  CConfiguration m_c;
};

TEST_F(KeyMacrosTest, ReservedWinKeysKeepTheirTexts) {
  // Slot 4 belongs to E, counting A as 0. It is reserved, so the write is dropped and its
  // explanatory text stays.
  m_c.SetWinKeyMacro(4, QStringLiteral("ZA"));
  EXPECT_EQ(m_c.WinKeyMacros[4], QStringLiteral("; /* Reserved by Windows : Windows Explorer */"));
  m_c.SetWinKeyMacro(0, QStringLiteral("ZA"));
  EXPECT_EQ(m_c.WinKeyMacros[0], QStringLiteral("ZA"));
  // The valid slots are 0 to 35, 26 letters and 10 digits. Indexes on both sides of that range
  // must neither write nor grow the list.
  m_c.SetWinKeyMacro(36, QStringLiteral("X"));
  m_c.SetWinKeyMacro(-1, QStringLiteral("X"));
  EXPECT_EQ(m_c.WinKeyMacros.size(), 36);
  m_c.SetWinKeyMacroByChar(QLatin1Char('e'), QStringLiteral("Y"));
  m_c.SetWinKeyMacroByChar(QLatin1Char('B'), QStringLiteral("LI"));
  // Digits follow the letters, so 7 lands in slot 26 + 7 = 33.
  m_c.SetWinKeyMacroByChar(QLatin1Char('7'), QStringLiteral("CI"));
  EXPECT_EQ(m_c.WinKeyMacros[1], QStringLiteral("LI"));
  EXPECT_EQ(m_c.WinKeyMacros[33], QStringLiteral("CI"));
  // Searching the whole list proves that the text for the reserved key did not end up in some
  // other slot either.
  EXPECT_FALSE(m_c.WinKeyMacros.contains(QStringLiteral("Y")));
}

TEST_F(KeyMacrosTest, CustomCommandEntries) {
  struct Case {
    const char* entry;
    bool ok;
    const char* name;
    const char* macro;
    const char* description;
  };
  // A leading name in angle brackets is optional, and the macro is everything after it,
  // description included. The description follows an unescaped semicolon and loses trailing
  // blanks, semicolons and braces. In the Semi row the semicolon is escaped, so the whole macro
  // serves as description.
  const Case cases[] = {
      {"x", false, "", "", ""},
      {"LI,CI", true, "", "LI,CI", ""},
      {"<Door>CP,door.zqc;Place a door ;", true, "Door", "CP,door.zqc;Place a door ;", "Place a door"},
      {"<Semi>TX,a\\;b", true, "Semi", "TX,a\\;b", "TX,a\\;b"},
      {"<Brace>ZA;Zoom all{{", true, "Brace", "ZA;Zoom all{{", "Zoom all"},
  };
  for (const Case& item : cases) {
    QString macro;
    QString name;
    QString description;
    EXPECT_EQ(m_c.ParseCustomCommandEntry(0, QString::fromLatin1(item.entry), macro, name, description),
              item.ok)
        << item.entry;
    if (!item.ok)
      continue;
    EXPECT_EQ(name, QString::fromLatin1(item.name)) << item.entry;
    EXPECT_EQ(macro, QString::fromLatin1(item.macro)) << item.entry;
    EXPECT_EQ(description, QString::fromLatin1(item.description)) << item.entry;
  }
}

TEST_F(KeyMacrosTest, AddingFindingAndListing) {
  // Free slots are taken from the top down: the first command goes to 199, the next accepted one
  // to 198.
  m_c.AddCustomCommand(QStringLiteral("<Door>CP,door.zqc"));
  EXPECT_EQ(m_c.CustomCommands[199], QStringLiteral("<Door>CP,door.zqc"));
  m_c.AddCustomCommand(QStringLiteral("<door>other"));  // the name is taken
  EXPECT_TRUE(m_c.CustomCommands[198].isEmpty());
  m_c.AddCustomCommand(QStringLiteral("<Win>ZW"));
  EXPECT_EQ(m_c.CustomCommands[198], QStringLiteral("<Win>ZW"));

  // The lookup ignores case and a closing semicolon, but a list of two names matches nothing.
  EXPECT_EQ(m_c.FindCustomCommandMacro(QStringLiteral("DOOR;")), QStringLiteral("CP,door.zqc"));
  EXPECT_TRUE(m_c.FindCustomCommandMacro(QStringLiteral("Door,Win")).isEmpty());
  EXPECT_TRUE(m_c.IsCustomCommand(QStringLiteral("win")));
  int index = -1;
  EXPECT_EQ(m_c.FindCustomCommand(QStringLiteral("Win"), index), QStringLiteral("ZW"));
  EXPECT_EQ(index, 198);
  EXPECT_EQ(m_c.CustomCommandName(199), QStringLiteral("Door"));
  // Index 200 is one past the last slot and answers an empty name.
  EXPECT_TRUE(m_c.CustomCommandName(200).isEmpty());

  QStringList names;
  QStringList macros;
  // The listing runs by ascending index and skips empty slots, so Win at 198 comes before Door at
  // 199. The upper bound of 1000 may exceed the table.
  m_c.ListCustomCommands(names, macros, 0, 1000);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Win"), QStringLiteral("Door")}));

  // With 198 and 199 already taken, filling 1 to 197 leaves index 0 as the one empty slot.
  for (int i = 1; i < 198; ++i)
    m_c.CustomCommands[i] = QStringLiteral("<c%1>X").arg(i);
  m_c.AddCustomCommand(QStringLiteral("<Late>Y"));  // full: index 0 is never filled
  EXPECT_TRUE(m_c.CustomCommands[0].isEmpty());
}

// The two fakes mirror each other for a single command, LI with id 33010. Zero and a null text
// mean that nothing was found.
int FakeCommandId(const QString& code) { return code == QStringLiteral("LI") ? 33010 : 0; }
QString FakeCommandText(int id) { return id == 33010 ? QStringLiteral("LI") : QString(); }

TEST_F(KeyMacrosTest, CommandIdsOfTexts) {
  const auto previousId = SetCommandIdLookup(&FakeCommandId);
  const auto previousText = SetCommandTextLookup(&FakeCommandText);
  m_c.CustomCommands[5] = QStringLiteral("<Door>CP");
  // A number typed as text counts as an id from 32000 on; 31999 is just below and gives 0.
  EXPECT_EQ(m_c.CommandIdOfText(QStringLiteral("32000")), 32000);
  EXPECT_EQ(m_c.CommandIdOfText(QStringLiteral("31999")), 0);
  EXPECT_EQ(m_c.CommandIdOfText(QStringLiteral("LI")), 33010);
  // A custom command's id is 35600 plus its slot, here 35600 + 5. The reverse lookup below returns
  // the name as stored, with its capital.
  EXPECT_EQ(m_c.CommandIdOfText(QStringLiteral("door")), 35605);
  EXPECT_EQ(m_c.CommandTextOfId(33010), QStringLiteral("LI"));
  EXPECT_EQ(m_c.CommandTextOfId(35605), QStringLiteral("Door"));
  EXPECT_EQ(m_c.CommandTextOfId(12345), QStringLiteral("12345"));
  SetCommandIdLookup(previousId);
  SetCommandTextLookup(previousText);
}

}  // namespace

// Each key and modifier state reaches its own table; combinations without a
// table and keys outside F1 to F12 and A to Z have no macro.
TEST_F(KeyMacrosTest, KeyMacroTextOfEachKeyAndModifierState) {
  // Slot 4 is F5 in a function key table (116 - 112) and E in a letter table. A different text in
  // each table shows which one a lookup reached.
  for (int table = 0; table < CConfiguration::kModifierTableCount; ++table)
    m_c.ModifierKeyMacros[size_t(table)][4] = QStringLiteral("T%1").arg(table);
  // Tables 4 and 6 hold Ctrl and Alt with a letter, indexed from A = 0 to Z = 25.
  m_c.ModifierKeyMacros[4][0] = QStringLiteral("ctrl A");
  m_c.ModifierKeyMacros[6][25] = QStringLiteral("alt Z");
  m_c.FunctionKeyMacros[11] = QStringLiteral("F12 macro");
  struct Case {
    int key;
    bool shift, ctrl, alt;
    const char* macro;
  };
  // Since slot 4 is filled in all modifier tables, the empty answers for key 116 and for E mean
  // that the combination has no table, not that a slot was blank.
  const Case cases[] = {
      {112, false, false, false, "HE"},         {116, false, false, false, "ZP"},
      {123, false, false, false, "F12 macro"},  {121, false, false, false, ""},
      {116, true, false, false, "T0"},          {116, true, true, false, "T1"},
      {116, true, false, true, "T2"},           {116, false, true, false, "T3"},
      {116, false, false, true, "T5"},          {116, false, true, true, ""},
      {116, true, true, true, ""},              {'A', false, true, false, "ctrl A"},
      {'Z', false, false, true, "alt Z"},       {'A', false, false, false, ""},
      {'A', true, true, false, ""},             {'E', false, true, true, ""},
      {111, false, false, false, ""},           {124, false, false, false, ""},
      {0, false, false, false, ""},             {-5, true, false, false, ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(m_c.GetKeyMacroText(k.key, k.shift, k.ctrl, k.alt), QString::fromLatin1(k.macro))
        << k.key << ' ' << k.shift << k.ctrl << k.alt;
  // The shipped Shift+Ctrl+F13 slot is a button's, not a function key's.
  EXPECT_EQ(m_c.GetKeyMacroText(124, true, true, false), QString());
  // A table read short from a hand-edited file answers empty, not out of range.
  m_c.FunctionKeyMacros = QStringList{QStringLiteral("only F1")};
  m_c.ModifierKeyMacros[4].clear();
  // Index 0 still exists in the one-entry list, while F2 needs index 1, past its end.
  EXPECT_EQ(m_c.GetKeyMacroText(112, false, false, false), QStringLiteral("only F1"));
  EXPECT_EQ(m_c.GetKeyMacroText(113, false, false, false), QString());
  EXPECT_EQ(m_c.GetKeyMacroText('A', false, true, false), QString());
}
