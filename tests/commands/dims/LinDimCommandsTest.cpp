// The linear dimension commands through the program harness: each road gives
// the expected dimension (points, direction, text) in one undo level, the
// chains continue or stack as their mode says, Q1 puts the mode back, and the
// wheel changes the text height with the lengths that follow it.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/dims/LinDimCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "config/CConfiguration.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace lin_dim_commands_test {

constexpr double kTolerance = 1e-6;

// gtest builds a new fixture for each TEST_F, so the constructor's settings are in force again
// before every test body. The loops inside one test share one drawing, however, and for that
// reason they compare counts and undo levels with values read at the start of the round.
class LinDimCommandsTest : public ::testing::Test {
protected:
  LinDimCommandsTest() {
    // With unit 1 and scale 1.0 a typed number is the drawing coordinate itself: "5,4" is expected
    // back as the vertex (5, 4). DimMode 0 lets a command end after one dimension; the chain tests
    // set 1 or 2 before they type the command code.
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
    m_harness.Set(&Settings::DimMode, 0);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    m_harness.Set(&Settings::WheelIncTextSize, 0.25);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 20.0, 20.0));
  }

  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // A reference into the live settings, not a copy. An assignment through it is what the next
  // command reads, and a read after a command shows what that command changed or put back.
  DimSettings& Record() { return GetSettingValues()->DimSettingsRecord; }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // The dimensions of the drawing, in order.
  std::vector<CLinDim*> Dimensions() {
    // The cast gives null for other kinds of object, so the line that a quick dimension picks is
    // not counted, and erased dimensions are left out. The list keeps drawing order, and the tests
    // rely on this when they take back() as the newest. The pointers are borrowed from the
    // drawing.
    std::vector<CLinDim*> found;
    for (int i = 0; i < m_harness.ObjectCount(); ++i)
      if (auto* dim = dynamic_cast<CLinDim*>(m_harness.Objects().GetAt(i)); dim && !dim->IsErased())
        found.push_back(dim);
    return found;
  }

  // Each text typed and entered.
  void Enter(const std::vector<QString>& inputs) {
    // The carriage return is added here, so an empty string means a bare Enter, which accepts what
    // the input line already holds, such as the "#" template. An input that starts with "\b" first
    // deletes that one-character template.
    for (const QString& input : inputs)
      m_harness.Type(input + QLatin1Char('\r'));
  }

  ProgramHarness m_harness;
};

// Checks just as many vertices as are expected: a list of two points leaves vertex 2 unexamined,
// which the partitioned chain uses. The dimension must have at least as many vertices as the list.
void ExpectVertices(const CLinDim& dim, const std::vector<CFPoint>& expected) {
  for (int i = 0; i < int(expected.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(dim.Vertex(i).x, expected[i].x, kTolerance);
    EXPECT_NEAR(dim.Vertex(i).y, expected[i].y, kTolerance);
  }
}

TEST_F(LinDimCommandsTest, SingleRoadsGiveOneDimensionInOneUndoLevel) {
  struct Case {
    const char* code;
    int configuredDirection;
    int direction;  // of the placed dimension and of the configuration afterwards
  } const cases[] = {
      {"H1", LinearAlignment::kAligned, LinearAlignment::kHorizontal},
      {"V1", LinearAlignment::kHorizontal, LinearAlignment::kVertical},
      {"A1", LinearAlignment::kVertical, LinearAlignment::kAligned},
      // LX keeps what the configuration holds, so H1's choice stays in force.
      {"LX", LinearAlignment::kVertical, LinearAlignment::kVertical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // For H1, V1 and A1 the configured direction differs from the expected one, so a command that
    // left the setting alone would fail. H1, for example, starts from aligned and must leave
    // horizontal behind.
    Record().DimDirection = c.configuredDirection;
    const int level = UndoLevel();
    const size_t before = Dimensions().size();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    Enter({"1,1", "5,4"});
    EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("#"));
    Enter({""});  // the template "#": the measured value
    Enter({"3,8"});
    EXPECT_EQ(Running(), nullptr);
    const std::vector<CLinDim*> dims = Dimensions();
    // Fatal on purpose: the next line dereferences back(), which is undefined for an empty vector.
    ASSERT_EQ(dims.size(), before + 1);
    const CLinDim& dim = *dims.back();
    ExpectVertices(dim, {{1, 1}, {5, 4}, {3, 8}});
    EXPECT_EQ(dim.GetDimSettings().DimDirection, c.direction);
    EXPECT_EQ(Record().DimDirection, c.direction);
    EXPECT_TRUE(dim.GetOverride().isEmpty());
    EXPECT_EQ(dim.GetLayer(), Record().DimLayer);
    EXPECT_EQ(dim.GetUndoLevel(), level + 1);
    EXPECT_EQ(UndoLevel(), level + 1);
  }
}

// The place of "#" decides the split. "L=#m" gives prefix "L=" and suffix "m" around the measured
// value and leaves the override empty. Text without "#", such as "12 TYP", becomes the override
// whole. An emptied line is stored as "&", because an empty override already means the measured
// value.
TEST_F(LinDimCommandsTest, TypedTextBecomesOverridePrefixOrSuffix) {
  struct Case {
    const char* typed;  // replaces the "#" template
    const char* override;
    const char* prefix;
    const char* suffix;
  } const cases[] = {
      {"", "&", "", ""},
      {"#", "", "", ""},
      {"L=#m", "", "L=", "m"},
      {"12 TYP", "12 TYP", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_harness.TypeCommand(QStringLiteral("H1"));
    Enter({"0,0", "4,0"});
    // The backspace removes the "#" that the command put in the input line. If it stayed, "12 TYP"
    // would be entered together with a "#" and would no longer count as plain override text.
    m_harness.Type(QStringLiteral("\b") + QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    Enter({"2,3"});
    ASSERT_EQ(Running(), nullptr);
    const CLinDim& dim = *Dimensions().back();
    EXPECT_EQ(dim.GetOverride(), QString::fromLatin1(c.override));
    EXPECT_EQ(dim.GetPrefix(), QString::fromLatin1(c.prefix));
    EXPECT_EQ(dim.GetSuffix(), QString::fromLatin1(c.suffix));
  }
}

TEST_F(LinDimCommandsTest, EscapeBeforeThePositionAddsNothing) {
  // The three inputs stop after the first point, after the second point and after the accepted
  // text, so Escape is tried at three different steps. The mouse move before it gives the command
  // a cursor position to drag to, and nothing of that may stay in the drawing.
  for (const char* typed : {"0,0\r", "0,0\r4,0\r", "0,0\r4,0\r\r"}) {
    SCOPED_TRACE(typed);
    m_harness.TypeCommand(QStringLiteral("LX"));
    m_harness.Type(QString::fromLatin1(typed));
    m_harness.MoveTo({2.0, 3.0});
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(LinDimCommandsTest, CumulativeChainStartsEveryDimensionAtTheBasePoint) {
  m_harness.Set(&Settings::DimMode, 2);
  m_harness.TypeCommand(QStringLiteral("H1"));
  // In a chain the position comes before the text, the reverse of mode 0. The first dimension
  // takes "0,0", "4,0", "2,2" and a bare Enter; the second needs no start point and takes "8,0",
  // "5,3" and its text.
  Enter({"0,0", "4,0", "2,2", "", "8,0", "5,3", "\bL=#"});
  EXPECT_NE(Running(), nullptr);  // the chain goes on until it is ended
  m_harness.PressEscape();
  const std::vector<CLinDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 2u);
  ExpectVertices(*dims[0], {{0, 0}, {4, 0}, {2, 2}});
  ExpectVertices(*dims[1], {{0, 0}, {8, 0}, {5, 3}});
  EXPECT_EQ(dims[1]->GetPrefix(), QStringLiteral("L="));
  // Every link of the chain has an undo level of its own, so one undo need not take back the whole
  // chain.
  EXPECT_NE(dims[0]->GetUndoLevel(), dims[1]->GetUndoLevel());
}

TEST_F(LinDimCommandsTest, CumulativeWithFixedProximityStacksFollowersOutward) {
  m_harness.Set(&Settings::DimMode, 2);
  Record().ProximityFixed = 1;
  // The distance from the measured points to the first dimension line, and also from one stacked
  // line to the next. With step s the lines above stand at y = s, 2s and 3s, those below at -s,
  // -2s and -3s. The typed position decides just the side.
  const double step = Record().ExtOffset + Record().ExtBelow;
  struct Case {
    const char* name;
    const char* position;
    double direction;  // the side the stack grows to
  } const cases[] = {{"above", "2,2", 1.0}, {"below", "2,-2", -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Dimensions().size();
    m_harness.TypeCommand(QStringLiteral("H1"));
    // Followers need only their next point and their text.
    Enter({"0,0", "4,0", QString::fromLatin1(c.position), "", "8,0", "", "12,0", ""});
    m_harness.PressEscape();
    const std::vector<CLinDim*> dims = Dimensions();
    // Both rounds draw into the same drawing, so the dimensions of this round start at index
    // before: 0 to 2 for the first round, 3 to 5 for the second. The fatal check guards the
    // indexing below.
    ASSERT_EQ(dims.size(), before + 3);
    // The first stands at the fixed proximity itself.
    const double firstY = dims[before]->ComputeDimLinePoints().d1.y;
    EXPECT_NEAR(firstY, c.direction * step, kTolerance);
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      const CLinDim& dim = *dims[before + i];
      EXPECT_NEAR(dim.Vertex(1).x, 4.0 * (i + 1), kTolerance);
      EXPECT_NEAR(dim.ComputeDimLinePoints().d1.y, firstY + c.direction * step * i, kTolerance);
    }
  }
}

TEST_F(LinDimCommandsTest, PartitionedChainContinuesOnOneDimensionLine) {
  m_harness.Set(&Settings::DimMode, 1);
  m_harness.TypeCommand(QStringLiteral("H1"));
  // After the first four inputs a follower takes its next point and its text. It starts where the
  // one before ended, so "9,1" measures from (4, 0) and "12,-1" from (9, 1).
  Enter({"0,0", "4,0", "2,2", "", "9,1", "", "12,-1", ""});
  m_harness.PressEscape();
  const std::vector<CLinDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 3u);
  ExpectVertices(*dims[0], {{0, 0}, {4, 0}});
  ExpectVertices(*dims[1], {{4, 0}, {9, 1}});
  ExpectVertices(*dims[2], {{9, 1}, {12, -1}});
  for (const CLinDim* dim : dims) {
    // The second and third end points lie at y = 1 and y = -1, yet the dimension line must stay at
    // the y = 2 given for the first dimension.
    const DimLinePoints line = dim->ComputeDimLinePoints();
    EXPECT_NEAR(line.d1.y, 2.0, kTolerance);
    EXPECT_NEAR(line.d2.y, 2.0, kTolerance);
  }
  EXPECT_NEAR(dims[1]->ComputeDimLinePoints().d1.x, 4.0, kTolerance);
  EXPECT_NEAR(dims[2]->ComputeDimLinePoints().d2.x, 12.0, kTolerance);
}

TEST_F(LinDimCommandsTest, AlignedChainFollowersKeepTheFirstDirection) {
  m_harness.Set(&Settings::DimMode, 1);
  m_harness.TypeCommand(QStringLiteral("A1"));
  // The first dimension runs from (0, 0) to (3, 4), length 5, and the follower from (3, 4) to (6,
  // 8), again length 5. The follower does not stay "aligned" but stores the first one's angle,
  // atan2(4, 3) or about 0.927 radians, as a fixed direction.
  Enter({"0,0", "3,4", "-4,3", "", "6,8", ""});
  m_harness.PressEscape();
  const std::vector<CLinDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[1]->GetDimSettings().DimDirection, LinearAlignment::kAtAnAngle);
  EXPECT_NEAR(dims[1]->GetDimSettings().DimLineAngle, std::atan2(4.0, 3.0), kTolerance);
  // Both measure 5 along the same line.
  EXPECT_EQ(dims[0]->GetMeasurementText(0.0), dims[1]->GetMeasurementText(0.0));
}

TEST_F(LinDimCommandsTest, QuickDimPicksALineAndPutsModeAndDirectionBack) {
  // Mode 2 and the vertical direction both differ from how Q1 works, which places one aligned
  // dimension and ends. Only so can the checks below tell that the old values came back, after
  // Escape as well as after a placed dimension.
  m_harness.Set(&Settings::DimMode, 2);
  Record().DimDirection = LinearAlignment::kVertical;
  DrawingTransaction change(&m_harness.Document(), kUndoAdd);
  change.Add(
      std::make_unique<CLine>(CFPoint(-6, -3), CFPoint(6, 3), GetConfiguration()->CurrentLayer, 0, 0, 0));
  change.Commit();
  // Cancelled at once.
  m_harness.TypeCommand(QStringLiteral("Q1"));
  m_harness.PressEscape();
  EXPECT_EQ(GetSettingValues()->DimMode, 2);
  EXPECT_EQ(Record().DimDirection, LinearAlignment::kVertical);

  m_harness.TypeCommand(QStringLiteral("Q1"));
  m_harness.Click({0.0, 0.0});  // on the line: straight to the position
  EXPECT_EQ(Running()->GetStep(), 3);
  m_harness.Click({-2.0, 5.0});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CLinDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 1u);
  // The vertices are the end points of the picked line, not the point of the click at (0, 0).
  ExpectVertices(*dims[0], {{-6, -3}, {6, 3}});
  EXPECT_EQ(dims[0]->GetDimSettings().DimDirection, LinearAlignment::kAligned);
  EXPECT_EQ(GetSettingValues()->DimMode, 2);
  EXPECT_EQ(Record().DimDirection, LinearAlignment::kVertical);
}

TEST_F(LinDimCommandsTest, TabAtTheQuickPositionGoesBackToTheText) {
  DrawingTransaction change(&m_harness.Document(), kUndoAdd);
  change.Add(
      std::make_unique<CLine>(CFPoint(-6, 0), CFPoint(6, 0), GetConfiguration()->CurrentLayer, 0, 0, 0));
  change.Commit();
  m_harness.TypeCommand(QStringLiteral("Q1"));
  m_harness.Click({0.0, 0.0});
  // Picking a line skips the text and lands on step 3, the position. Tab goes back to step 2,
  // where the "#" template is offered again, so the text can still be replaced before the
  // dimension is placed.
  m_harness.Type(QStringLiteral("\t"));
  EXPECT_EQ(Running()->GetStep(), 2);
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("#"));
  m_harness.Type(QStringLiteral("\bWALL\r"));
  m_harness.Click({0.0, 3.0});
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]->GetOverride(), QStringLiteral("WALL"));
}

TEST_F(LinDimCommandsTest, UncenteredTextFollowsTheCursorAlongTheLine) {
  Record().TextCentered = 0;
  m_harness.TypeCommand(QStringLiteral("H1"));
  Enter({"0,0", "10,0", ""});
  Enter({"7,3"});
  const CLinDim& moved = *Dimensions().back();
  // The offset is stored relative to the default text position, so the two must add up to the
  // cursor's x of 7. The cursor's y of 3 places the dimension line and must not show up as a text
  // offset.
  const CFPoint home = moved.DefaultTextPosition();
  EXPECT_NEAR(home.x + moved.GetDimSettings().TextOffsetX, 7.0, kTolerance);
  EXPECT_NEAR(moved.GetDimSettings().TextOffsetY, 0.0, kTolerance);

  Record().TextCentered = 1;
  m_harness.TypeCommand(QStringLiteral("H1"));
  Enter({"0,0", "10,0", "", "7,3"});
  EXPECT_EQ(Dimensions().back()->GetDimSettings().TextOffsetX, 0.0);
}

TEST_F(LinDimCommandsTest, WheelChangesTheTextHeightAndTheLengthsWithIt) {
  Record().DimTextSize = 0.5;
  Record().ArrowLength = 0.25;
  m_harness.TypeCommand(QStringLiteral("H1"));
  Enter({"0,0"});
  // One notch of 120 adds the increment of 0.25 from the fixture: the height goes from 0.5 to
  // 0.75. The arrow is scaled by the same ratio of 1.5, from 0.25 to 0.375.
  m_harness.Wheel({1.0, 1.0}, 120, Qt::ShiftModifier);
  EXPECT_NEAR(Record().DimTextSize, 0.75, kTolerance);
  EXPECT_NEAR(Record().ArrowLength, 0.375, kTolerance);
  m_harness.Wheel({1.0, 1.0}, -120, Qt::ShiftModifier);
  m_harness.Wheel({1.0, 1.0}, -120, Qt::ShiftModifier);
  EXPECT_NEAR(Record().DimTextSize, 0.25, kTolerance);
  // A height that would be 0 becomes 0.25.
  m_harness.Wheel({1.0, 1.0}, -120, Qt::ShiftModifier);
  // The height was already 0.25, so the ratio is 1 and the arrow keeps the 0.125 it had reached
  // after the two notches down. A height of 0 would have scaled the arrow to nothing, with no way
  // back.
  EXPECT_NEAR(Record().DimTextSize, 0.25, kTolerance);
  EXPECT_NEAR(Record().ArrowLength, 0.125, kTolerance);
  m_harness.PressEscape();
}

}  // namespace lin_dim_commands_test

namespace lin_dim_commands_test {

// The placed dimension's text: its first text piece.
QString ShownText(const CLinDim& dim) {
  // The type code is compared before the static_cast, since the list also holds pieces that are
  // not text. A dimension without a text piece gives an empty string.
  for (const auto& piece : dim.GetPieceList())
    if (piece->GetTypeCode() == EntityType::kTextLine)
      return static_cast<const CTextLine&>(*piece).GetText();
  return {};
}

TEST_F(LinDimCommandsTest, TextFollowsTheDimensionUnits) {
  struct Case {
    const char* name;
    int unit;
    int decimalMode;
    int showUnits;
    const char* text;  // of a 30-inch dimension
  } const cases[] = {
      {"decimal inches", 1, 1, 0, "30.00"},
      {"feet and inches", 6, 0, 1, "2'-6\""},
      {"decimal feet", 2, 1, 0, "2.50"},
      {"millimetres", 3, 1, 0, "762.00"},
      {"metres", 5, 1, 0, "0.76"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit settings are written before the command starts, so the new dimension takes them
    // over. The same 30 inches must read 30 / 12 = 2.5 feet, 30 * 25.4 = 762 millimetres, and
    // 0.762 metres, rounded to 0.76 by the two decimals.
    Record().DimUnit = c.unit;
    Record().DimDecimalMode = c.decimalMode;
    Record().DimDecimalValue = 2;
    Record().DimShowUnits = c.showUnits;
    m_harness.TypeCommand(QStringLiteral("H1"));
    Enter({"0,0", "30,0", "", "15,3"});
    ASSERT_FALSE(Dimensions().empty());
    EXPECT_EQ(ShownText(*Dimensions().back()), QString::fromUtf8(c.text));
  }
}

}  // namespace lin_dim_commands_test
