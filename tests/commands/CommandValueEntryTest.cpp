// The command base's value readers: what each takes, what it refuses (the
// value stays), $VAL and $DERR, ddd.mmss angles and the text forms.
#include "commands/CCommand.h"

#include "entities/CLayerTable.h"
#include "support/ProgramHarness.h"
#include "commands/CCommandProcessor.h"
#include "geometry/CFRect.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "drawing/EntryTexts.h"
#include "drawing/UnitSettingsScope.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

class CDmsCommand : public CCommand {
public:
  int GetAngleMode() const override { return 1; }
};

class CommandValueEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_macro.SetEntryStatus(0);
    m_macro.SetValue(-1.0);
  }
  void TearDown() override { SetDddMmssEntrySetting(false); }

  UnitSettingsScope m_units;
  CMacroProcessor& m_macro = GetMacroProcessor();
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  CCommand m_command;
};

// One reader over a table: the answer, the value afterwards (it starts at 7),
// $VAL for a taken value and $DERR.
TEST_F(CommandValueEntryTest, NumberReaders) {
  enum Reader { real, nonZero, distance, integer };
  struct Case {
    Reader reader;
    const char* text;
    int answer;
    double value;
    int derr;
  };
  const Case cases[] = {
      {real, "2.5", 1, 2.5, 0},         {real, "0", 1, 0.0, 0},
      {real, "abc", 0, 7.0, 1},         {real, "", 0, 7.0, 0},
      {real, "3*2", 1, 6.0, 0},         {real, "2m", 1, 2.0, 0},
      {real, "(", 0, 7.0, 1},           {real, "$VAL*0", 1, 0.0, 0},
      {nonZero, "0.000001", 0, 7.0, 0}, {nonZero, "0", 0, 7.0, 0},
      {nonZero, "-4", 1, -4.0, 0},      {distance, "1'6\"", 1, 18.0, 0},
      {distance, "abc", 0, 7.0, 1},     {distance, "0", 1, 0.0, 0},
      {distance, "", 0, 7.0, 0},        {distance, "1e999", 0, 7.0, 1},
      {integer, "3.9", 1, 3.0, 0},      {integer, "-3.9", 1, -3.0, 0},
      {integer, "x", 0, 7.0, 1},        {integer, "99999999999", 0, 7.0, 0},
  };
  for (const Case& c : cases) {
    m_macro.SetEntryStatus(0);
    const QString text = QString::fromLatin1(c.text);
    double value = 7.0;
    int whole = 7;
    int answer = 0;
    switch (c.reader) {
      case real:
        answer = m_command.GetRealInput(text, value);
        break;
      case nonZero:
        answer = m_command.GetNonZeroInput(text, value);
        break;
      case distance:
        answer = m_command.GetDistanceInput(text, value);
        break;
      case integer:
        answer = m_command.GetIntInput(text, whole, 1);
        value = whole;
        break;
    }
    EXPECT_EQ(answer, c.answer) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(m_macro.EntryStatus(), c.derr) << c.text;
    if (answer == 1) {
      EXPECT_DOUBLE_EQ(m_macro.LastValue(), c.value) << c.text;
    }
  }
}

TEST_F(CommandValueEntryTest, EmptyTextKeepsTheValueInVal) {
  double value = 4.5;
  EXPECT_EQ(m_command.GetRealInput(QString(), value), 0);
  EXPECT_DOUBLE_EQ(m_macro.LastValue(), 4.5);
  EXPECT_EQ(m_command.GetAngleInput(QString(), value), 1);  // the current angle stands
  EXPECT_DOUBLE_EQ(value, 4.5);
}

TEST_F(CommandValueEntryTest, AnglesInDdddMmss) {
  double degrees = 7.0;
  EXPECT_EQ(m_command.GetAngleInput(QStringLiteral("45.3015"), degrees), 1);
  EXPECT_DOUBLE_EQ(degrees, 45.3015);  // decimal degrees while ddd.mmss is off

  SetDddMmssEntrySetting(true);
  EXPECT_EQ(m_command.GetAngleInput(QStringLiteral("45.3015"), degrees), 1);
  EXPECT_NEAR(degrees, 45.50416666667, 1e-9);
  EXPECT_EQ(m_command.GetAngleInput(QStringLiteral("45.30"), degrees), 1);
  EXPECT_NEAR(degrees, 45.5, 1e-12);
  EXPECT_TRUE(m_boxes.Shown().empty());

  // Only the command asks for ddd.mmss: two digits warn, then read as decimal degrees.
  SetDddMmssEntrySetting(false);
  CDmsCommand dms;
  degrees = 7.0;
  EXPECT_EQ(dms.GetAngleInput(QStringLiteral("45.30"), degrees), 1);
  EXPECT_DOUBLE_EQ(degrees, 45.30);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Warning: <45.30> not in a ddd.mmss format. Decimal CAD angle assumed."));
  EXPECT_EQ(dms.GetAngleInput(QStringLiteral("12:30"), degrees), 1);
  EXPECT_NEAR(degrees, 12.5, 1e-12);
  EXPECT_EQ(dms.GetAngleInput(QStringLiteral("abc"), degrees), 0);
  EXPECT_NEAR(degrees, 12.5, 1e-12);
}

TEST_F(CommandValueEntryTest, TextsAndCharacters) {
  struct Case {
    const char* text;
    int answer;
    const char* out;
  };
  const Case cases[] = {
      {"%%65%%", 1, "A"},    {"%%TAB%%", 1, "\t"},  {"%%nl%%", 1, "\n"},
      {"'a b'", 1, "a b"},   {"!", 1, "old"},       {"", 0, "old"},
      {"plain", 1, "plain"}, {"%%0%%", 1, "%%0%%"}, {"%%99999999%%", 1, "%%99999999%%"},
  };
  for (const Case& c : cases) {
    QString out = QStringLiteral("old");
    bool substituted = false;
    EXPECT_EQ(m_command.GetStringValue(QString::fromLatin1(c.text), out, 0, true, substituted), c.answer)
        << c.text;
    EXPECT_EQ(out, QString::fromLatin1(c.out)) << c.text;
  }
  // "#" keeps a name only.
  QString name = QStringLiteral("Walls");
  EXPECT_EQ(m_command.GetNameInput(QStringLiteral("#"), name), 1);
  EXPECT_EQ(name, QStringLiteral("Walls"));
  EXPECT_EQ(m_macro.LastString(), QStringLiteral("Walls"));

  QChar c = QLatin1Char('x');
  EXPECT_EQ(m_command.GetCharInput(QStringLiteral("yes"), c, true), 1);
  EXPECT_EQ(c, QLatin1Char('Y'));
  EXPECT_EQ(m_command.GetCharInput(QString(), c, true), 0);
  EXPECT_EQ(c, QLatin1Char('Y'));
}

// Layers by name and number against the harness document's layer table.
TEST(CommandLayerEntryTest, LayersByNameNumberAndCurrent) {
  ProgramHarness harness;
  harness.Set(&Settings::CurrentLayer, 3);
  harness.Document().GetLayerTable().SetLayerName(7, QStringLiteral("Doors"));
  CCommand command;
  command.AttachToProcessor(harness.Processor());
  struct Case {
    const char* text;
    int answer;
    int layer;
  };
  // A name that is no layer is refused and keeps the value (9), where it
  // once gave -1, "follow the current layer", at prompts that allow that.
  const Case cases[] = {
      {"doors", 1, 7}, {"5", 1, 5}, {"12 Walls", 1, 12}, {"C", 1, 3},   {"c", 1, 3},
      {"Nope", 0, 9},  {"Big Doors", 0, 9}, {"-1", 1, -1}, {"", 1, 9},
  };
  for (const Case& c : cases) {
    int layer = 9;
    EXPECT_EQ(command.GetLayerInput(QString::fromLatin1(c.text), layer), c.answer) << c.text;
    EXPECT_EQ(layer, c.layer) << c.text;
  }
  int layer = 9;
  EXPECT_EQ(command.GetLayerInput(QStringLiteral("doors"), layer), 1);
  EXPECT_EQ(GetMacroProcessor().LastString(), QStringLiteral("Doors"));
}

// Layer lists and what a list of numbers feeds the command.
TEST_F(CommandValueEntryTest, LayerListsAndFeedingNumbers) {
  struct Case {
    const char* text;
    bool answer;
    QStringList layers;
  };
  const Case cases[] = {
      {"1,3-5", true, {"1", "3", "4", "5"}},
      {"7", true, {"7"}},  // a lone number is not a list but still a layer
      {" Walls ", true, {"Walls"}},
      {"   ", false, {}},
  };
  for (const Case& c : cases) {
    QStringList layers;
    EXPECT_EQ(m_command.ParseLayerListToStrings(layers, QString::fromLatin1(c.text)), c.answer) << c.text;
    EXPECT_EQ(layers, c.layers) << c.text;
  }
  std::vector<uint32_t> numbers;
  EXPECT_FALSE(m_command.ParseLayerList(numbers, QStringLiteral("12")));

  struct CFeedCommand : CCommand {
    QStringList typed;
    bool OnTextInput(const QString& text) override {
      typed.append(text);
      return 1;
    }
  } feed;
  feed.FeedNumbersAsText({4, 10, 0});
  EXPECT_EQ(feed.typed, (QStringList{"4", "10", "0"}));

  m_macro.SetStringResult(QString());
  EXPECT_EQ(m_command.GetNameFirstChar(QStringLiteral("walls")), QLatin1Char('w'));
  EXPECT_EQ(m_command.GetNameFirstChar(QString()), QChar());
}

// The perpendicular toggle puts the rectangle's centre on the far side of the
// line through the two points, and back on the second call.
TEST_F(CommandValueEntryTest, PerpendicularToggleMirrorsTheCentreAndComesBack) {
  const CFRect box(0.0, 0.0, 4.0, 2.0);  // centre (2, 1)
  CFPoint point(0.0, 3.0);
  m_command.TogglePerpendicularPoint(point, CFPoint(4.0, 3.0), box);
  EXPECT_NEAR(point.x, 2.0, 1e-12);
  EXPECT_NEAR(point.y, 5.0, 1e-12);
  m_command.TogglePerpendicularPoint(point, CFPoint(4.0, 3.0), box);
  EXPECT_EQ(point, CFPoint(0.0, 3.0));
  // Two equal points give no line: the point stays.
  CFPoint same(1.0, 1.0);
  m_command.TogglePerpendicularPoint(same, CFPoint(1.0, 1.0), box);
  EXPECT_EQ(same, CFPoint(1.0, 1.0));
}

}  // namespace
