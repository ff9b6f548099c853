// "DD" and "UV" through the program harness: the display flags toggle by
// letter until Enter; a moved dimension or leader replaces the picked one in
// one undo step that undo takes back, and a pick off every dimension repeats.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/dims/DimEditCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CAngDim.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dim_edit_commands_test {

// Wide enough for coordinates that reach a command as text with six decimals, where rounding can
// shift a value by up to 0.0000005.
constexpr double kTolerance = 1e-6;

// Starts each test from default dimension settings with manual entry on. New dimensions go to the
// current layer, and the view covers -20 to 20 both ways so that clicks land on the expected
// geometry. Tests change Record() before they create a dimension, because the dimension is built
// from those settings.
class DimEditCommandsTest : public ::testing::Test {
protected:
  DimEditCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
    m_harness.Set(&Settings::DimMode, 0);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 1);
    // Picks take objects of the current layer only.
    Record().DimLayer = GetConfiguration()->CurrentLayer;
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 20.0, 20.0));
  }

  // Null when no command is running; the tests use this to see that a command has ended by itself.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  DimSettings& Record() { return GetSettingValues()->DimSettingsRecord; }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // Finds the objects of one class that are not erased, in list order, so back() gives the one
  // added last. Replaced objects stay in the list as erased and have to be skipped.
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (int i = 0; i < m_harness.ObjectCount(); ++i)
      if (auto* object = dynamic_cast<T*>(m_harness.Objects().GetAt(i)); object && !object->IsErased())
        found.push_back(object);
    return found;
  }

  // Types each input followed by Enter. An empty string is a bare Enter, which answers a prompt
  // without giving a value.
  void Enter(const std::vector<QString>& inputs) {
    for (const QString& input : inputs)
      m_harness.Type(input + QLatin1Char('\r'));
  }

  // A horizontal dimension of (0,0)-(10,0) with its line at y = 3.
  CLinDim& AddHorizontalDimension() {
    m_harness.TypeCommand(QStringLiteral("H1"));
    Enter({"0,0", "10,0", "", "5,3"});
    // The reference stays usable after a move has replaced the dimension, since the erased object
    // is kept for undo.
    return *Live<CLinDim>().back();
  }

  ProgramHarness m_harness;
};

CFPoint TextCentre(const IDimensionObject& dim) {
  for (const auto& piece : dim.GetPieceList()) {
    if (piece->GetTypeCode() != EntityType::kTextLine)
      continue;
    CFPoint corners[4];
    DimTextBox(*static_cast<const CTextLine*>(piece.get()), corners);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the box even
    // when the text is turned.
    return MidPoint(corners[0], corners[2]);
  }
  // A function returning a value cannot use ASSERT, so the failure is recorded here and the caller
  // continues with a default point.
  ADD_FAILURE() << "no text";
  return {};
}

TEST_F(DimEditCommandsTest, DisplayLettersToggleTheirFlagsUntilEnter) {
  // The steps build on each other: "L" switches the leading arrow off, and "l" switches it on
  // again, so both cases act on the same flag. The others are toggled once and stay off, which is
  // why the prompt shows ON for the first arrow and off for the second.
  m_harness.TypeCommand(QStringLiteral("DD"));
  struct Step {
    const char* letter;
    int DimSettings::*flag;
    int expected;
  } const steps[] = {
      {"L", &DimSettings::ArrowDisplay1, 0}, {"l", &DimSettings::ArrowDisplay1, 1},
      {"R", &DimSettings::ArrowDisplay2, 0}, {"D", &DimSettings::DimLineDisplay, 0},
      {"E", &DimSettings::ExtDisplay1, 0},   {"X", &DimSettings::ExtDisplay2, 0},
      {"T", &DimSettings::TextDisplay, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.letter);
    m_harness.Type(QString::fromLatin1(step.letter));
    EXPECT_EQ(Record().*step.flag, step.expected);
  }
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[L]eading.arrow(ON)  second.ar[R]ow(off)")));
  // Q is none of the letters; it must neither end the command nor change the flags checked at the
  // end.
  m_harness.Type(QStringLiteral("Q"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Record().ArrowDisplay1, 1);
  EXPECT_EQ(Record().TextDisplay, 0);
}

TEST_F(DimEditCommandsTest, MovedDimensionLineReplacesThePickedOneInOneUndoStep) {
  CLinDim& original = AddHorizontalDimension();
  const int level = UndoLevel();
  m_harness.TypeCommand(QStringLiteral("UV"));
  m_harness.Click({1.0, 3.0});  // on the dimension line, away from the text
  ASSERT_EQ(Running()->GetStep(), 1);
  // The cast is unchecked and relies on "UV" still being the running command, which the step check
  // just before has confirmed.
  EXPECT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kLinePart);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Move dimension line to new location> "));
  Enter({"5,6"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CLinDim*> dims = Live<CLinDim>();
  ASSERT_EQ(dims.size(), 1u);
  // The move makes a new object instead of editing the picked one. The undo below must bring back
  // the very same original, so addresses are compared and not just coordinates.
  EXPECT_NE(dims[0], &original);
  EXPECT_NEAR(dims[0]->Vertex(2).y, 6.0, kTolerance);
  EXPECT_EQ(UndoLevel(), level + 1);

  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  ASSERT_EQ(Live<CLinDim>().size(), 1u);
  EXPECT_EQ(Live<CLinDim>()[0], &original);
  EXPECT_NEAR(original.Vertex(2).y, 3.0, kTolerance);
}

TEST_F(DimEditCommandsTest, DimensionTextSlidesAlongTheLine) {
  // Has to be set before the dimension is created, as the dimension takes its settings then.
  Record().TextCentered = 1;
  CLinDim& original = AddHorizontalDimension();
  const CFPoint text = TextCentre(original);
  m_harness.TypeCommand(QStringLiteral("UV"));
  m_harness.Click(text);
  ASSERT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kTextPart);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("To move text off the line hold down the [Ctrl] key"));
  // From (8,7) only the 8 counts. The text stands at its default position plus the offset, so the
  // sum has to be 8 in x while the offset in y stays 0.
  Enter({"8,7"});
  const CLinDim& moved = *Live<CLinDim>().back();
  // Along the line only: the text moves right, not up.
  EXPECT_NEAR(moved.DefaultTextPosition().x + moved.GetDimSettings().TextOffsetX, 8.0, kTolerance);
  EXPECT_NEAR(moved.GetDimSettings().TextOffsetY, 0.0, kTolerance);
}

TEST_F(DimEditCommandsTest, CtrlTakesTheTextOffTheLineUntilItComesBackNearIt) {
  Record().TextCentered = 1;
  struct Case {
    const char* name;
    double releasedAbove;  // the last move, without Ctrl, in text heights above the line
    bool free;
  } const cases[] = {{"released far", 10.0, true}, {"released near", 0.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLinDim& original = AddHorizontalDimension();
    const CFPoint home = original.DefaultTextPosition();
    const double height = original.GetDimSettings().DimTextSize;
    m_harness.TypeCommand(QStringLiteral("UV"));
    m_harness.Click(TextCentre(original));
    auto& command = *static_cast<CDimensionMoveCommand*>(Running());
    ASSERT_EQ(command.GetPart(), CDimensionMoveCommand::kTextPart);
    // The mouse moves go straight to the command because they carry the Ctrl flag. The first, 4
    // above the line with Ctrl held, frees the text; the second comes without Ctrl and decides
    // whether it stays free: at 10 text heights it does, at half a height it returns to the line.
    command.OnMouseMove(MK_CONTROL, CFPoint(7.0, home.y + 4.0));
    command.OnMouseMove(0, CFPoint(7.0, home.y + c.releasedAbove * height));
    Enter({QStringLiteral("8,%1").arg(home.y + 2.0, 0, 'f', 6)});
    ASSERT_EQ(Running(), nullptr);
    const CLinDim& moved = *Live<CLinDim>().back();
    EXPECT_NEAR(moved.DefaultTextPosition().x + moved.GetDimSettings().TextOffsetX, 8.0, kTolerance);
    // The typed point lies 2 above the line, which shows as an offset of 2 for free text and 0 for
    // text back on the line.
    EXPECT_NEAR(moved.GetDimSettings().TextOffsetY, c.free ? 2.0 : 0.0, kTolerance);
    // The move and the dimension go again: the next pick finds only its own.
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  }
}

TEST_F(DimEditCommandsTest, AngularLineFollowsTheDragAndItsTextStaysOnTheArc) {
  Record().TextCentered = 1;
  m_harness.TypeCommand(QStringLiteral("AX"));
  // The corner is the origin, the sides run along the two axes, and the arc passes through (5,5),
  // so its radius is the root of 50, about 7.07.
  Enter({"0,0", "10,0", "0,10", "5,5", ""});
  const auto* original = dynamic_cast<const CAngDim*>(m_harness.Objects().GetAt(m_harness.ObjectCount() - 1));
  ASSERT_NE(original, nullptr);
  const CFPoint text = TextCentre(*original);

  m_harness.TypeCommand(QStringLiteral("UV"));
  // At 0.3 radians this is about (6.76, 2.09) on the arc, well away from the text in the middle at
  // 45 degrees.
  m_harness.Click(
      {std::sqrt(50.0) * std::cos(0.3), std::sqrt(50.0) * std::sin(0.3)});  // on the dimension arc
  ASSERT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kLinePart);
  Enter({"6,8"});
  const CAngDim& moved = *Live<CAngDim>().back();
  EXPECT_NEAR(moved.Vertex(3).x, 6.0, kTolerance);
  EXPECT_NEAR(moved.Vertex(3).y, 8.0, kTolerance);

  // The text goes to the arc point on the drag's radius.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  m_harness.TypeCommand(QStringLiteral("UV"));
  m_harness.Click(text);
  ASSERT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kTextPart);
  Enter({"20,4"});
  const CAngDim& slid = *Live<CAngDim>().back();
  const DimArcPoints arc = slid.ComputeArcPoints();
  const double radius = PointDistance(CFPoint(0, 0), arc.middle);
  // Only the direction of the typed point (20,4) counts, its distance does not. On the radius of
  // about 7.07 the text belongs near (6.93, 1.39).
  const CFPoint target(radius * std::cos(std::atan2(4.0, 20.0)), radius * std::sin(std::atan2(4.0, 20.0)));
  EXPECT_NEAR(arc.middle.x + slid.GetDimSettings().TextOffsetX, target.x, kTolerance);
  EXPECT_NEAR(arc.middle.y + slid.GetDimSettings().TextOffsetY, target.y, kTolerance);
}

TEST_F(DimEditCommandsTest, RadialAndDiameterTextSlidesOnTheirLineInsideAndLeadsOutside) {
  // The four centres lie 20 from the axes and one drag goes 12 further out, to 32, so the usual
  // view would be too small.
  m_harness.ShowWorld(CFRect(-40.0, -40.0, 40.0, 40.0));
  struct Case {
    const char* code;
    CFPoint centre;     // each case has its own spot
    CFPoint drag;       // from the centre, as the two below
    CFPoint placement;  // vertex 2 afterwards
    CFPoint offset;
  } const cases[] = {
      // Inside, the text offset counts from the centre, or for a diameter
      // from half a radius along its line (from the placement side across).
      {"RY", {-20, -20}, {3, 1}, {3, 0}, {3, 0}},
      {"IY", {20, -20}, {3, 1}, {3, 0}, {5.5, 0}},
      // Outside, the placement follows the cursor and the offset is 0.
      {"RY", {-20, 20}, {1, 12}, {1, 12}, {0, 0}},
      {"IY", {20, 20}, {-9, 4}, {-9, 4}, {0, 0}},
  };
  const auto typed = [](const CFPoint& centre, double x, double y) {
    return QStringLiteral("%1,%2").arg(centre.x + x).arg(centre.y + y);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.centre.x) + "," + std::to_string(c.centre.y));
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    // Each circle has radius 5 and its text is first placed 2 to the right of the centre. The drag
    // (3,1) stays inside the circle and is brought onto the horizontal line as (3,0), while (1,12)
    // and (-9,4) lie outside.
    Enter({typed(c.centre, 0, 0), typed(c.centre, 5, 0), "", typed(c.centre, 2, 0)});
    const CRadDiaDim& original = *Live<CRadDiaDim>().back();
    m_harness.TypeCommand(QStringLiteral("UV"));
    m_harness.Click(TextCentre(original));
    ASSERT_NE(Running(), nullptr);
    ASSERT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kTextPart);
    Enter({typed(c.centre, c.drag.x, c.drag.y)});
    ASSERT_EQ(Running(), nullptr);
    const CRadDiaDim& moved = *Live<CRadDiaDim>().back();
    EXPECT_NE(&moved, &original);
    EXPECT_NEAR(moved.Vertex(2).x - c.centre.x, c.placement.x, kTolerance);
    EXPECT_NEAR(moved.Vertex(2).y - c.centre.y, c.placement.y, kTolerance);
    // For the diameter dragged inside, the offset counts from -2.5, half a radius on the far side,
    // so x = 3 gives 3 + 2.5 = 5.5.
    EXPECT_NEAR(moved.GetDimSettings().TextOffsetX, c.offset.x, kTolerance);
    EXPECT_NEAR(moved.GetDimSettings().TextOffsetY, c.offset.y, kTolerance);
  }
}

TEST_F(DimEditCommandsTest, OrdinateTextOffsetFollowsTheDragFromThePick) {
  m_harness.TypeCommand(QStringLiteral("OD"));
  m_harness.Type(QStringLiteral("X"));
  Enter({"0,0", "3,5", "10,2"});
  // The command goes on asking for points, so Escape ends it; the labels already placed remain.
  m_harness.PressEscape();
  // The second label: its point (10,2), its text 3 above it.
  const CLinDim& label = *Live<CLinDim>().back();
  // The 3 is the height 5 from the second input less the 2 of this label's own point.
  ASSERT_NEAR(label.GetDimSettings().TextOffsetY, 3.0, kTolerance);

  m_harness.TypeCommand(QStringLiteral("UV"));
  // A click falls on a whole pixel, so the picked point can differ slightly from (10,3). The
  // expected offset uses the point really picked: with y exactly 3 it would be 3 + 4 - 3 = 4.
  const CFPoint pick = m_harness.PixelPoint({10.0, 3.0});  // on its line
  m_harness.Click(pick);
  ASSERT_EQ(Running()->GetStep(), 1);
  EXPECT_EQ(static_cast<CDimensionMoveCommand*>(Running())->GetPart(), CDimensionMoveCommand::kLinePart);
  Enter({"10,4"});
  const CLinDim& moved = *Live<CLinDim>().back();
  EXPECT_NE(&moved, &label);
  EXPECT_NEAR(moved.GetDimSettings().TextOffsetY, 3.0 + 4.0 - pick.y, kTolerance);
  EXPECT_EQ(moved.GetDimSettings().OrdinateType, 1);
}

TEST_F(DimEditCommandsTest, LeaderShoulderMovesThenTheFlipPointChoosesTheSide) {
  m_harness.TypeCommand(QStringLiteral("LE"));
  Enter({"NOTE", "0,0", "4,4", "6,4"});
  ASSERT_EQ(Live<CLeader>().size(), 1u);
  m_harness.TypeCommand(QStringLiteral("UV"));
  // Halfway along the first segment, from the arrow at (0,0) to the shoulder at (4,4).
  m_harness.Click({2.0, 2.0});  // on the leader line
  ASSERT_EQ(Running()->GetStep(), 1);
  Enter({"5,6"});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Show leader text side> "));
  // This point lies left of the new shoulder at x = 5, so the text side flips: the end of the
  // leader, which was right of the shoulder at 6, is now at 2.
  Enter({"2,6"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CLeader*> leaders = Live<CLeader>();
  ASSERT_EQ(leaders.size(), 1u);
  const CLeader& leader = *leaders[0];
  EXPECT_NEAR(leader.Vertex(0).x, 0.0, kTolerance);  // the arrow stays
  EXPECT_NEAR(leader.Vertex(1).x, 5.0, kTolerance);
  EXPECT_NEAR(leader.Vertex(1).y, 6.0, kTolerance);
  EXPECT_NEAR(leader.Vertex(2).x, 2.0, kTolerance);
}

TEST_F(DimEditCommandsTest, PickOffEveryDimensionRepeatsThePick) {
  AddHorizontalDimension();
  m_harness.TypeCommand(QStringLiteral("UV"));
  m_harness.Click({15.0, -15.0});
  ASSERT_NE(Running(), nullptr);
  // A miss leaves the command at its first step, so the next click counts as a new pick.
  EXPECT_EQ(Running()->GetStep(), 0);
  m_harness.Click({1.0, 3.0});
  EXPECT_EQ(Running()->GetStep(), 1);
  // Cancel shows the dimension again, unchanged.
  m_harness.PressEscape();
  // Exactly one live dimension shows that Escape neither left the picked one erased nor kept a
  // moved copy beside it.
  ASSERT_EQ(Live<CLinDim>().size(), 1u);
  EXPECT_NEAR(Live<CLinDim>()[0]->Vertex(2).y, 3.0, kTolerance);
}

}  // namespace dim_edit_commands_test
