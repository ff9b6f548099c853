// The leader and ordinate dimension commands through the program harness:
// "LE" and "LD" give leaders with the expected vertices, text and settings
// and never an empty one; the option-line words preview and keep choices;
// "OD" places its labels at the first label's text level on either axis,
// draws them through a leader with the shoulder option, and leaves no
// ordinate type or text offset behind.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/dims/LeaderCommands.h"
#include "commands/dims/OrdinateDimCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "geometry/GeomConstants.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace leader_commands_test {

// Absolute tolerance for coordinates, text offsets and the angle in radians. Enums, counts and
// values expected to be exactly 0.0 are compared without it.
constexpr double kTolerance = 1e-6;

// GoogleTest builds a new fixture object for each TEST_F, so the constructor runs again and every
// test starts from the same settings, whatever the one before it changed.
class LeaderCommandsTest : public ::testing::Test {
protected:
  LeaderCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    // The whole record is replaced by a default one, because tests write into it directly through
    // Record() and the commands change it too. Without this a choice such as a curved path could
    // carry over into the next test.
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    m_harness.Set(&Settings::PendingText, QString());
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 20.0, 20.0));
  }

  // Null once the command has ended, which is how the tests check for completion. Ask again after
  // input that may end the command instead of keeping the pointer.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // A reference to the live settings, so an assignment takes effect at once and a read shows what
  // a running command has just written.
  DimSettings& Record() { return GetSettingValues()->DimSettingsRecord; }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // Collects the objects of type T in list order, skipping erased ones that are still in the list.
  // The order matters: callers take back() as the newest object or index from an earlier count.
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (int i = 0; i < m_harness.ObjectCount(); ++i)
      if (auto* object = dynamic_cast<T*>(m_harness.Objects().GetAt(i)); object && !object->IsErased())
        found.push_back(object);
    return found;
  }

  // Ends each input with Return, so an empty string sends a bare Return. Single-key options go
  // through Type() instead, which adds nothing.
  void Enter(const std::vector<QString>& inputs) {
    for (const QString& input : inputs)
      m_harness.Type(input + QLatin1Char('\r'));
  }

  ProgramHarness m_harness;
};

void ExpectVertices(const CDrawObject& object, const std::vector<CFPoint>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test. It is still needed here, since
  // a longer object would make the loop below pair the wrong vertices and a shorter one would be
  // read past its end.
  ASSERT_EQ(object.GetVertexCount(), int(expected.size()));
  for (int i = 0; i < int(expected.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(object.Vertex(i).x, expected[i].x, kTolerance);
    EXPECT_NEAR(object.Vertex(i).y, expected[i].y, kTolerance);
  }
}

TEST_F(LeaderCommandsTest, LeaderAsksTextThenThreePointsAndIsAlwaysStraightAndLeft) {
  // These three choices differ from what the leader is expected to carry (line, 'L', kMidTop), so
  // the checks below show that the command overrides them.
  Record().LeaderEntityOption = LeaderPath::kCurve;
  Record().LeaderTextJust = 'R';
  Record().LeaderTextVerticalPosition = LeaderTextPosition::kMidBox;
  const int level = UndoLevel();
  m_harness.TypeCommand(QStringLiteral("LE"));
  // No point before the text, and no empty text.
  m_harness.Click({1.0, 1.0});
  Enter({""});
  EXPECT_EQ(Running()->GetStep(), 0);
  Enter({"SEE NOTE 3"});
  EXPECT_EQ(Running()->GetStep(), 1);
  Enter({"0,0", "3,2", "5,2"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CLeader*> leaders = Live<CLeader>();
  ASSERT_EQ(leaders.size(), 1u);
  const CLeader& leader = *leaders[0];
  ExpectVertices(leader, {{0, 0}, {3, 2}, {5, 2}});
  EXPECT_EQ(leader.GetText(), QStringLiteral("SEE NOTE 3"));
  EXPECT_EQ(leader.GetDimSettings().LeaderEntityOption, LeaderPath::kLine);
  EXPECT_EQ(leader.GetDimSettings().LeaderTextJust, 'L');
  EXPECT_EQ(leader.GetDimSettings().LeaderTextVerticalPosition, LeaderTextPosition::kMidTop);
  // The text and all three points together make one undo step, and the refused click and empty
  // Return add none.
  EXPECT_EQ(UndoLevel(), level + 1);
  // The configuration keeps its own choices.
  EXPECT_EQ(Record().LeaderEntityOption, LeaderPath::kCurve);
}

// The third preview vertex lies 20 units beyond the cursor, on the side facing away from the arrow
// at x = 0. A cursor at -3 gives -3 - 20 = -23, and one straight above the arrow counts as right.
TEST_F(LeaderCommandsTest, LeaderShoulderPreviewStubPointsAwayFromTheArrow) {
  struct Case {
    double cursorX;
    double stub;
  } const cases[] = {{3.0, 20.0}, {0.0, 20.0}, {-3.0, -20.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorX);
    m_harness.TypeCommand(QStringLiteral("LE"));
    Enter({"A", "0,0"});
    auto& command = *static_cast<CLeaderCommand*>(Running());
    command.OnMouseMove(0, CFPoint(c.cursorX, 5.0));
    ASSERT_NE(command.GetPreview(), nullptr);
    ExpectVertices(*command.GetPreview(), {{0, 0}, {c.cursorX, 5}, {c.cursorX + c.stub, 5}});
    // Cancelling drops the preview and frees the harness for the next case. The object count after
    // the loop shows that nothing was added.
    m_harness.PressEscape();
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

TEST_F(LeaderCommandsTest, Leader2PathKindsGiveTheirVertices) {
  struct Case {
    const char* name;
    const char* kind;  // typed before the arrow point
    std::vector<QString> points;
    bool penUp;  // after the clicks, before the flip point
    std::vector<CFPoint> vertices;
  } const cases[] = {
      {"line", "l", {"0,0", "4,3", "6,3"}, false, {{0, 0}, {4, 3}, {6, 3}}},
      {"polyline", "p", {"0,0", "2,2", "4,2"}, true, {{0, 0}, {2, 2}, {4, 2}, {6, 2}}},
      {"curve", "c", {"0,0", "2,2", "4,2"}, true, {{0, 0}, {2, 2}, {4, 2}, {6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.TypeCommand(QStringLiteral("LD"));
    m_harness.Type(QString::fromLatin1(c.kind));
    Enter(c.points);
    // A line is complete after three points. The other two kinds go on taking points until the
    // pen-up command, after which one more point finishes them: three clicks and "6,2" make four
    // vertices.
    if (c.penUp) {
      EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[PU]=complete"));
      m_harness.SendMenuId(CommandIds::kPU);
      Enter({"6,2"});
    }
    ASSERT_EQ(Running()->GetStep(), 3);
    // While text is being typed, Return starts a new line and Escape finishes the command and
    // keeps the text, giving "AB\rC".
    m_harness.Type(QStringLiteral("AB\rC\x1b"));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Leaders from the earlier cases stay in the document, so the newest one is the last.
    const CLeader& leader = *Live<CLeader>().back();
    ExpectVertices(leader, c.vertices);
    EXPECT_EQ(leader.GetText(), QStringLiteral("AB\rC"));
    EXPECT_EQ(leader.GetDimSettings().ShoulderLength, Record().ShoulderLength);
  }
}

TEST_F(LeaderCommandsTest, Leader2KindLettersCountOnlyBeforeTheArrowPoint) {
  m_harness.TypeCommand(QStringLiteral("LD"));
  m_harness.Type(QStringLiteral("P"));
  EXPECT_EQ(Record().LeaderEntityOption, LeaderPath::kPolyline);
  EXPECT_TRUE(Running()->GetTitle().endsWith(QStringLiteral("[Polyline]")));
  m_harness.Type(QStringLiteral("L"));
  m_harness.Click({0.0, 0.0});
  // The arrow point is already set, so this letter must leave the path at the kLine chosen just
  // before it.
  m_harness.Type(QStringLiteral("C"));
  EXPECT_EQ(Record().LeaderEntityOption, LeaderPath::kLine);
  m_harness.PressEscape();
}

TEST_F(LeaderCommandsTest, Leader2BackspaceReturnsToTheLineBefore) {
  m_harness.TypeCommand(QStringLiteral("LD"));
  m_harness.Type(QStringLiteral("L"));
  m_harness.Click({0.0, 0.0});
  m_harness.Click({3.0, 3.0});
  m_harness.Click({5.0, 3.0});
  m_harness.Type(QStringLiteral("AB\r"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Leader text> "));
  m_harness.Type(QStringLiteral("\b"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Leader text> AB"));
  // The first backspace removed only the line break and went back to "AB". This one removes the
  // "B", and the "X" then gives "AX".
  m_harness.Type(QStringLiteral("\bX\x1b"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Live<CLeader>().size(), 1u);
  EXPECT_EQ(Live<CLeader>()[0]->GetText(), QStringLiteral("AX"));
}

TEST_F(LeaderCommandsTest, Leader2WithoutTextAddsNothing) {
  m_harness.TypeCommand(QStringLiteral("LD"));
  m_harness.Click({0.0, 0.0});
  m_harness.Click({3.0, 3.0});
  m_harness.Click({5.0, 3.0});
  // Escape normally keeps the leader, but with no text typed it must add nothing and leave the
  // document unmodified.
  m_harness.Type(QStringLiteral("\x1b"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(LeaderCommandsTest, OptionLineWordsPreviewAndClicksKeep) {
  Record().LeaderTextJust = 'L';
  Record().LeaderTextVerticalPosition = LeaderTextPosition::kMidTop;
  m_harness.TypeCommand(QStringLiteral("LD"));
  m_harness.Type(QStringLiteral("L"));
  m_harness.Click({0.0, 0.0});
  m_harness.Click({3.0, 3.0});
  m_harness.Click({5.0, 3.0});
  auto& command = *static_cast<CLeader2Command*>(Running());
  EXPECT_TRUE(command.GetOptionLine().contains(QStringLiteral("Left:[ON]  Center:[off]")));
  // Hovering previews, leaving the line puts the choice back.
  command.OnFrameMouseMove(QStringLiteral("Right"), 3);
  // The repeated hover matters: if it saved the previewed 'R' as the value to go back to, leaving
  // the line would no longer restore 'L'.
  command.OnFrameMouseMove(QStringLiteral("Right"), 3);
  EXPECT_EQ(Record().LeaderTextJust, 'R');
  // An empty word stands for the mouse having left the option line.
  command.OnFrameMouseMove(QString(), 2);
  EXPECT_EQ(Record().LeaderTextJust, 'L');
  // A click keeps its choice after the mouse leaves.
  command.OnFrameMouseMove(QStringLiteral("Low.Bottom"), 3);
  command.OnFrameClick(QStringLiteral("Low.Bottom"));
  command.OnFrameMouseMove(QString(), 2);
  EXPECT_EQ(Record().LeaderTextVerticalPosition, LeaderTextPosition::kLowBottom);
  EXPECT_FALSE(command.ApplyChoiceWord(QStringLiteral("right")));
  // Some text is needed, since a leader without text would not be added and the last checks would
  // have no object.
  m_harness.Type(QStringLiteral("T"));
  // The word ends the command as the key does. The reference must not be used once the events
  // below have run.
  EXPECT_TRUE(command.ApplyChoiceWord(QStringLiteral("ESCAPE")));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Live<CLeader>().size(), 1u);
  EXPECT_EQ(Live<CLeader>()[0]->GetDimSettings().LeaderTextVerticalPosition, LeaderTextPosition::kLowBottom);
}

TEST_F(LeaderCommandsTest, ObjectLengthLeaderEndsByItselfWithTheMeasuredText) {
  GetSettingValues()->PendingText = QStringLiteral("L=12.5");
  Record().LeaderEntityOption = LeaderPath::kLine;
  m_harness.SendMenuId(CommandIds::kDotLDOL);
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Object Length / Area")));
  m_harness.Click({0.0, 0.0});
  m_harness.Click({3.0, 3.0});
  m_harness.Click({5.0, 3.0});
  // No text is typed and no Escape is sent. Running the timers and then the pending events is what
  // lets the command finish.
  m_harness.AdvanceTimers(60);
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Live<CLeader>().size(), 1u);
  EXPECT_EQ(Live<CLeader>()[0]->GetText(), QStringLiteral("L=12.5"));
}

// The first label sets the level: y = 5 for X, x = 4 for Y. Each offset is that level minus the
// label's own point, so X gives 5 - 0 = 5 from the datum and then 5 - 2 = 3, and Y gives 4 - 0 = 4
// and then 4 - 1 = 3.
TEST_F(LeaderCommandsTest, OrdinateLabelsStandAtTheFirstLabelsLevel) {
  struct Case {
    const char* axis;
    CFPoint placement;
    CFPoint next;
    CFPoint textPoint;  // vertex 2 of the second label
    int ordinateType;
    double firstOffset;
    double nextOffset;
  } const cases[] = {
      {"X", {3, 5}, {10, 2}, {10, 7}, 1, 5.0, 3.0},
      {"y", {4, 1}, {1, 10}, {5, 10}, 2, 4.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    // The labels of the first case remain in the document, so the second case finds its own two
    // from this index on.
    const size_t before = Live<CLinDim>().size();
    m_harness.TypeCommand(QStringLiteral("OD"));
    // The type is already 1 before an axis has been typed; the axis letter then confirms or
    // changes it.
    EXPECT_EQ(Record().OrdinateType, 1);
    m_harness.Type(QStringLiteral("Q"));  // not an axis: asked again
    EXPECT_EQ(Running()->GetInputStep(), 0);
    m_harness.Type(QString::fromLatin1(c.axis));
    EXPECT_EQ(Record().OrdinateType, c.ordinateType);
    Enter({"0,0"});
    m_harness.MoveTo(c.placement);
    Enter({QStringLiteral("%1,%2").arg(c.placement.x).arg(c.placement.y),
           QStringLiteral("%1,%2").arg(c.next.x).arg(c.next.y)});
    ASSERT_NE(Running(), nullptr);
    // The command keeps asking for further labels, so only Escape ends it. The labels already
    // placed stay.
    m_harness.PressEscape();
    const std::vector<CLinDim*> labels = Live<CLinDim>();
    ASSERT_EQ(labels.size(), before + 2);
    // The offset runs across the measured axis: along Y for type 1, along X for type 2.
    const auto offset = [&](const CLinDim& dim) {
      return c.ordinateType == 1 ? dim.GetDimSettings().TextOffsetY : dim.GetDimSettings().TextOffsetX;
    };
    EXPECT_EQ(labels[before]->GetDimSettings().OrdinateType, c.ordinateType);
    EXPECT_NEAR(offset(*labels[before]), c.firstOffset, kTolerance);
    ExpectVertices(*labels[before + 1], {{0, 0}, c.next, c.textPoint});
    EXPECT_NEAR(offset(*labels[before + 1]), c.nextOffset, kTolerance);
    // Later linear dimensions are neither ordinate nor moved.
    EXPECT_EQ(Record().OrdinateType, 0);
    EXPECT_EQ(Record().TextOffsetX, 0.0);
    EXPECT_EQ(Record().TextOffsetY, 0.0);
  }
}

TEST_F(LeaderCommandsTest, OrdinateShoulderLabelsComeThroughALeader) {
  m_harness.TypeCommand(QStringLiteral("OD"));
  m_harness.Type(QStringLiteral("u"));
  EXPECT_EQ(Record().UseDimShoulder, 1);
  m_harness.Type(QStringLiteral("x"));
  // The first click is both the datum and the first arrow point.
  Enter({"0,0", "2,2", "4,2", "-12.5,3", "-14,5", "-16,5"});
  // Once the datum is set "U" is no option.
  m_harness.Type(QStringLiteral("u"));
  EXPECT_EQ(Record().UseDimShoulder, 1);
  m_harness.PressEscape();
  const std::vector<CLinDim*> labels = Live<CLinDim>();
  ASSERT_EQ(labels.size(), 2u);
  // Each label takes three of the six points. It stores the datum, the arrow point and the bend,
  // while the third point gives only the shoulder's direction.
  ExpectVertices(*labels[0], {{0, 0}, {0, 0}, {2, 2}});
  ExpectVertices(*labels[1], {{0, 0}, {-12.5, 3}, {-14, 5}});
  EXPECT_EQ(labels[0]->GetDimSettings().OrdinateShoulder, 1);
  EXPECT_EQ(labels[0]->GetDimSettings().OrdinateShoulderAngle, 0.0);
  // The direction comes from the last two points: 2 to 4 runs right, angle 0, and -14 to -16 runs
  // left, angle pi.
  EXPECT_NEAR(labels[1]->GetDimSettings().OrdinateShoulderAngle, kPi, kTolerance);
  EXPECT_EQ(m_harness.Objects().GetSize(), 2);  // the leaders themselves are never added
}

}  // namespace leader_commands_test
