// Stored and transferred points through the program: universal points set
// by "UP" and handed on by "SU", the basepoint, ".@" and ".@@" picking for
// the command below, and "GD" carrying a measured length from the last
// point. Every delivered point is exact, not a pixel away.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/snaps/BasePointCommand.h"
#include "commands/snaps/UniversalPointCommands.h"
#include "commands/snaps/UniversalPointServices.h"
#include "commands/snaps/UserPointCommands.h"
#include "config/CConfiguration.h"
#include "config/FakeConfigServices.h"
#include "config/Warnings.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

// The command is registered by its runtime class, so a test holds no instance of it to read from.
// This pointer is the way out: the fixture aims it at its own m_asked and sets it back to null
// when the test ends.
std::vector<CFPoint>* g_userPointsAsked = nullptr;

// Asks for points for ever.
class CAskingPointsCommand : public CCommand {
  DECLARE_SERIAL(CAskingPointsCommand)

public:
  // Records the point if a test is listening, then moves on a step. Since IsPointStep() is true
  // whatever the step, the command keeps asking, and the tests leave it with Escape.
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_userPointsAsked)
      g_userPointsAsked->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
};

}  // namespace

IMPLEMENT_SERIAL(CAskingPointsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kPointsAskingId = 34613;
// For values that must survive storing and handing on unchanged. Clicked positions are compared
// within 0.02 instead, because a click lands on a pixel and not on the number asked for.
constexpr double kExact = 1e-12;

class UserPointCommandsTest : public ::testing::Test {
protected:
  // The universal points live in the program-wide macro processor, not in the harness. They are
  // reset here and again in the destructor, so that a point set by one test does not count as
  // already defined in the next.
  UserPointCommandsTest() : m_servicesScope(m_services), m_boxesScope(m_boxes) {
    g_userPointsAsked = &m_asked;
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::ManualEntryMode, 1);
    // Sends the warning for an undefined point to the title bar, where the fake services collect
    // it in titleTexts for the test to read.
    m_h.Set(&Settings::WarningObjectNotFound, kWarningTitleBar);
    m_h.RegisterCommand(QStringLiteral("AK"), kPointsAskingId, RUNTIME_CLASS(CAskingPointsCommand));
    GetMacroProcessor().ResetUniversalPoints();
  }
  ~UserPointCommandsTest() override {
    GetMacroProcessor().ResetUniversalPoints();
    g_userPointsAsked = nullptr;
  }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  // Text typed and entered at the running command.
  void Enter(const QString& text) {
    // The carriage return ends the entry, and processing events lets the command act on it before
    // the caller checks anything. An empty text sends a bare Enter, which the test of the point
    // step relies on.
    m_h.Type(text + QLatin1Char('\r'));
    m_h.ProcessEvents();
  }

  // Declaration order matters from here down. The services and boxes come before the scopes that
  // refer to them, and the harness comes last, so it is built with both scopes in place and
  // destroyed before they end.
  FakeConfigServices m_services;
  FakeServicesScope m_servicesScope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxesScope;
  std::vector<CFPoint> m_asked;
  ProgramHarness m_h;
};

TEST_F(UserPointCommandsTest, UniversalPointsAreStoredByIndexAndHandedOnExactly) {
  // The digits go well past what a screen position could hold. A value rounded for display or
  // passed through a pixel would miss by far more than 1e-12.
  const struct {
    const char* index;
    const char* typed;
    CFPoint point;
  } cases[] = {
      {"0", "1.234567891,2.5", {1.234567891, 2.5}},
      {"7", "-3.125,11.0000001", {-3.125, 11.0000001}},
      {"9", "0.1,0.2", {0.1, 0.2}},
  };
  for (const auto& c : cases) {
    m_h.TypeCommand(QStringLiteral("UP"));
    ASSERT_EQ(CommandIds::kUP, CurrentId());
    m_h.Type(QString::fromLatin1(c.index));  // a digit is taken at once
    Enter(QString::fromLatin1(c.typed));
    EXPECT_TRUE(m_h.Processor().IsIdle()) << c.index;
  }
  // A click stores the exact point of the pick too.
  m_h.TypeCommand(QStringLiteral("UP"));
  m_h.Type(QStringLiteral("4"));
  m_h.Click(CFPoint(6, 3));
  m_h.ProcessEvents();
  // The click is only known to be near (6, 3), so the point as stored becomes the reference. The
  // one handed on later must match it to 1e-12, which shows that nothing was lost after the
  // storing.
  const CFPoint clicked = GetMacroProcessor().GetUniversalPoint(4);
  ExpectNearPoint(clicked, CFPoint(6, 3), 0.02);

  // The asking command stays underneath while "SU" runs on top of it. When "SU" has its index it
  // ends, its point goes down, and the asking command is current again, ready for the next round.
  m_h.TypeCommand(QStringLiteral("AK"));
  for (const auto& c : cases) {
    m_h.TypeCommand(QStringLiteral("SU"));
    ASSERT_EQ(CommandIds::kSU, CurrentId());
    m_h.Type(QString::fromLatin1(c.index));
    m_h.ProcessEvents();
    EXPECT_EQ(kPointsAskingId, CurrentId()) << c.index;
  }
  m_h.TypeCommand(QStringLiteral("SU"));
  m_h.Type(QStringLiteral("4"));
  m_h.ProcessEvents();
  m_h.PressEscape();
  // Three typed points and the clicked one, in the order of the "SU" calls. Point 4 was asked for
  // last and so stands at index 3.
  ASSERT_EQ(4u, m_asked.size());
  for (size_t i = 0; i < 3; ++i)
    ExpectNearPoint(m_asked[i], cases[i].point, kExact);
  ExpectNearPoint(m_asked[3], clicked, kExact);
}

TEST_F(UserPointCommandsTest, UndefinedOrOutOfRangeUniversalPointsHandNothingOn) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("SU"));
  // PassText hands over "12" as one answer. Typing it would send the 1 first, and a single digit
  // is accepted as an index at once, so the refusal would not be tested.
  m_h.Processor().PassText(QStringLiteral("12"));  // not an index: still asking
  EXPECT_EQ(CommandIds::kSU, CurrentId());
  m_h.Type(QStringLiteral("5"));  // never set
  m_h.ProcessEvents();
  EXPECT_EQ(kPointsAskingId, CurrentId());
  EXPECT_TRUE(m_asked.empty());
  ASSERT_FALSE(m_services.titleTexts.isEmpty());
  // The warning is the sign that "SU" took 5 as a valid index and found nothing there. It ended
  // without passing a substitute point such as (0, 0) down.
  EXPECT_EQ(QStringLiteral("Universal Point is Undefined"), m_services.titleTexts.last());

  CFPoint point;
  // -1 and 10 are the nearest values outside the range on either side, so a bound that is off by
  // one shows up here.
  EXPECT_FALSE(GetDefinedUniversalPoint(-1, point));
  EXPECT_FALSE(GetDefinedUniversalPoint(10, point));
  GetMacroProcessor().SetUniversalPoint(10, CFPoint(1, 1));  // outside 0 to 9: nothing stored
  EXPECT_FALSE(GetDefinedUniversalPoint(10, point));
}

TEST_F(UserPointCommandsTest, SettingADefinedUniversalPointAsksBeforeOverwriting) {
  GetMacroProcessor().SetUniversalPoint(2, CFPoint(1, 1));
  // Answers are used in order: No for the first "2", Yes for the second. Both questions come from
  // the same command, which goes back to its first step in between.
  m_boxes.QueueAnswers({IDNO, IDYES});
  m_h.TypeCommand(QStringLiteral("UP"));
  m_h.Type(QStringLiteral("2"));
  ASSERT_EQ(1u, m_boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("This universal point already defined. Overwrite?"), m_boxes.Shown()[0].text);
  auto* up = dynamic_cast<CUniversalPointCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, up);
  // Step 0 asks for the index and step 1 for the point. A refused overwrite has to stay at 0, or
  // the next text would be read as coordinates.
  EXPECT_EQ(0, up->GetInputStep());  // No: the index is asked again
  m_h.Type(QStringLiteral("2"));
  EXPECT_EQ(1, up->GetInputStep());
  EXPECT_EQ(QStringLiteral("Universal Point (2)"), up->GetTitle());
  Enter(QStringLiteral("8,9"));
  // The point was (1, 1) before, so (8, 9) shows that the Yes led to a real overwrite.
  ExpectNearPoint(GetMacroProcessor().GetUniversalPoint(2), CFPoint(8, 9), kExact);
}

TEST_F(UserPointCommandsTest, EnterAtThePointStepReportsTheStoredPointAndStoresNothing) {
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetUniversalPoint(3, CFPoint(4.5, -2));
  const struct {
    const char* index;
    const char* text;
    CFPoint last;
  } cases[] = {{"3", "3", {4.5, -2}}, {"6", "undefined", {0, 0}}};
  for (const auto& c : cases) {
    // Index 3 is already defined, so "UP" asks before it goes on to the point step. The Yes gets
    // it there, where the bare Enter then reports instead of storing.
    m_boxes.QueueAnswer(IDYES);
    // A value that neither case expects, so a last point left over from before cannot pass for the
    // reported one.
    macro.SetLastPoint(CFPoint(99, 99));
    m_h.TypeCommand(QStringLiteral("UP"));
    m_h.Type(QString::fromLatin1(c.index));
    Enter(QString());
    EXPECT_TRUE(m_h.Processor().IsIdle());
    // The index comes back as the last value in both cases. What tells them apart is the string,
    // "3" against "undefined", and the point, which is (0, 0) for the undefined one.
    EXPECT_EQ(QString::fromLatin1(c.index).toDouble(), macro.LastValue());
    EXPECT_EQ(QString::fromLatin1(c.text), macro.LastString());
    ExpectNearPoint(macro.LastPickedPoint(), c.last, kExact);
  }
  // The overwrite was agreed to, yet without coordinates the old point must stay. Asking about
  // index 6 must not define it either.
  ExpectNearPoint(macro.GetUniversalPoint(3), CFPoint(4.5, -2), kExact);
  CFPoint unused;
  EXPECT_FALSE(GetDefinedUniversalPoint(6, unused));
}

TEST_F(UserPointCommandsTest, BasepointIsSetExactlyAndShownWithLeadingZeros) {
  m_h.Set(&Settings::BasepointX, 0.5);
  m_h.Set(&Settings::BasepointY, 0.25);
  // With leading zeros off, 0.5 would normally lose its zero. The option line must show "0.50" all
  // the same, and the check of LeadingZeros further down makes sure that the setting itself was
  // not changed for it.
  m_h.Set(&Settings::LeadingZeros, 0);
  m_h.Set(&Settings::DecimalMode, 1);
  m_h.Set(&Settings::DecimalValue, 2);
  m_h.Set(&Settings::ShowUnits, 0);
  m_h.TypeCommand(QStringLiteral("BP"));
  auto* bp = dynamic_cast<CBasepointCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, bp);
  EXPECT_EQ(QStringLiteral("Current Basepoint : [0.50, 0.25]"), bp->GetOptionLine());
  EXPECT_EQ(0, GetSettingValues()->LeadingZeros);
  Enter(QStringLiteral("3.141592653,-1.5"));
  EXPECT_TRUE(m_h.Processor().IsIdle());
  // Two decimals are set for display, but the stored value keeps all nine digits: 3.141592653 and
  // not 3.14.
  EXPECT_NEAR(3.141592653, GetSettingValues()->BasepointX, kExact);
  EXPECT_NEAR(-1.5, GetSettingValues()->BasepointY, kExact);
}

TEST_F(UserPointCommandsTest, UserPointGoesOnceToTheCommandBelowAndUserPointsUntilEscape) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.SendMenuId(CommandIds::kDotAt);  // what a macro's "@" starts
  ASSERT_EQ(CommandIds::kDotAt, CurrentId());
  EXPECT_TRUE(m_h.Processor().GetCurrentCommand()->GetTitle().isEmpty());  // the one below speaks
  m_h.Click(CFPoint(3, 4));
  m_h.ProcessEvents();
  EXPECT_EQ(kPointsAskingId, CurrentId());
  // One click ends this picker and delivers one point. The other picker below stays current
  // through three clicks, which brings the total to four.
  ASSERT_EQ(1u, m_asked.size());
  ExpectNearPoint(m_asked[0], CFPoint(3, 4), 0.02);

  m_h.SendMenuId(CommandIds::kDotAtAt);
  m_h.ProcessEvents();
  ASSERT_EQ(CommandIds::kDotAtAt, CurrentId());
  for (const CFPoint p : {CFPoint(5, 5), CFPoint(6, 7), CFPoint(8, 1)})
    m_h.Click(p);
  EXPECT_EQ(CommandIds::kDotAtAt, CurrentId());
  m_h.PressEscape();
  EXPECT_EQ(kPointsAskingId, CurrentId());  // Escape ends only the picking
  ASSERT_EQ(4u, m_asked.size());
  ExpectNearPoint(m_asked[3], CFPoint(8, 1), 0.02);

  // Alone, the titles say what is asked.
  CUserPointCommand one;
  CUserPointsCommand many;
  EXPECT_EQ(QStringLiteral("(User Point) Enter Point> "), one.GetTitle());
  EXPECT_EQ(QStringLiteral("(User Points) Enter Points - Esc to end> "), many.GetTitle());
}

TEST_F(UserPointCommandsTest, GetDistanceCarriesTheMeasuredLengthFromTheLastPoint) {
  struct Case {
    const char* name;
    CFPoint cursor;     // where the mouse stands when GD starts
    const char* angle;  // an angle answer, or null
    CFPoint direction;  // unit direction expected (null: towards the cursor pixel)
  };
  // In the 90 degree row the cursor stands straight to the right of the last point, so the cursor
  // direction would be (1, 0). An answer of (0, 1) can only come from the angle.
  const Case cases[] = {
      {"towards the cursor", {9, 6}, nullptr, {0, 0}},
      {"picked 90 degrees", {9, 2}, "ANGLE90", {0, 1}},
      {"picked 225 degrees", {9, 6}, "ANGLE225", {-std::sqrt(0.5), -std::sqrt(0.5)}},
  };
  const CFPoint last(2, 2);
  for (const Case& c : cases) {
    m_asked.clear();
    m_h.TypeCommand(QStringLiteral("AK"));
    // The first point for the asking command, which also becomes the last point. The carried
    // length starts here, not at the points measured later.
    Enter(QStringLiteral("2,2"));
    m_h.MoveTo(c.cursor);
    m_h.TypeCommand(QStringLiteral("GD"));
    ASSERT_EQ(CommandIds::kGD, CurrentId()) << c.name;
    if (c.angle)
      m_h.Processor().PassText(QString::fromLatin1(c.angle));
    // From (1, 1) to (4, 5) is 3 across and 4 up, so the length is exactly 5. Only that length is
    // used; the direction of the measured pair plays no part in the result.
    Enter(QStringLiteral("1,1"));
    Enter(QStringLiteral("4,5"));  // five units apart
    EXPECT_EQ(kPointsAskingId, CurrentId()) << c.name;
    m_h.PressEscape();
    ASSERT_EQ(2u, m_asked.size()) << c.name;
    CFPoint direction = c.direction;
    if (!c.angle) {
      // The mouse stands on a whole pixel, so the direction has to be worked out from that pixel's
      // drawing position. Using the nominal (9, 6), with its vector (7, 4), would be off by more
      // than the tolerance allows.
      const CFPoint k = m_h.PixelPoint(c.cursor);
      const double length = std::hypot(k.x - last.x, k.y - last.y);
      direction = CFPoint((k.x - last.x) / length, (k.y - last.y) / length);
    }
    // Worked through for 90 degrees: (2, 2) plus 5 times (0, 1) gives (2, 7). The tolerance is
    // wider than kExact to leave room for the rounding of sines, cosines and the square root.
    ExpectNearPoint(m_asked[1], CFPoint(last.x + 5 * direction.x, last.y + 5 * direction.y), 1e-9, c.name);
  }

  // With no command below it measures and ends, handing nothing on.
  m_asked.clear();
  m_h.TypeCommand(QStringLiteral("GD"));
  Enter(QStringLiteral("1,1"));
  Enter(QStringLiteral("4,5"));
  EXPECT_TRUE(m_h.Processor().IsIdle());
  EXPECT_TRUE(m_asked.empty());
}

// "A" and "V" at "GD" start the angle picks, whose "ANGLE" answer sets the
// direction of the carried length.
TEST_F(UserPointCommandsTest, GetDistanceTakesTheDirectionOfTheAnglePicks) {
  struct Case {
    const char* letter;
    quint32 pick;
    std::vector<CFPoint> points;
    CFPoint direction;
  };
  // Two points give the direction from the first to the second, here straight up. Three points
  // give the angle at the middle one, from (1, 0) about the origin to (-1, 0), which is 180
  // degrees. The lower-case "v" shows that the case of the letter does not matter.
  const Case cases[] = {
      {"A", CommandIds::kDotA, {{0, 0}, {0, 1}}, {0, 1}},
      {"v", CommandIds::kDotV, {{1, 0}, {0, 0}, {-1, 0}}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    m_asked.clear();
    m_h.TypeCommand(QStringLiteral("AK"));
    Enter(QStringLiteral("2,2"));
    m_h.MoveTo(CFPoint(9, 6));
    m_h.TypeCommand(QStringLiteral("GD"));
    m_h.Type(QString::fromLatin1(c.letter));
    ASSERT_EQ(c.pick, CurrentId());
    for (const CFPoint& p : c.points)
      Enter(QStringLiteral("%1,%2").arg(p.x).arg(p.y));
    // The pick ran on top of "GD" and must hand control back to it, because the two points to
    // measure are still to come.
    ASSERT_EQ(CommandIds::kGD, CurrentId());
    Enter(QStringLiteral("1,1"));
    Enter(QStringLiteral("4,5"));  // five units apart
    EXPECT_EQ(kPointsAskingId, CurrentId());
    m_h.PressEscape();
    ASSERT_EQ(2u, m_asked.size());
    // With the length 5 from (2, 2), "A" ends at (2, 7) and "v" at (-3, 2). The cursor at (9, 6)
    // points at neither.
    ExpectNearPoint(m_asked[1], CFPoint(2 + 5 * c.direction.x, 2 + 5 * c.direction.y), 1e-9);
  }
}

// Universal points and the basepoint travel with the drawing.
TEST(UserPointSaving, UniversalPointsAndTheBasepointComeBackWithTheDrawing) {
  // The real universal point services take the place of the current ones, whose pointer is kept
  // and put back at the end so that later tests find what they had.
  ConfigServices* previous = SetConfigServices(&GetUniversalPointServices());
  CMacroProcessor& macro = GetMacroProcessor();
  macro.ResetUniversalPoints();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("points.zqd"));
  {
    ProgramHarness h;
    h.Set(&Settings::ManualEntryMode, 1);
    h.Set(&Settings::BasepointX, 0.0);
    h.Set(&Settings::BasepointY, 0.0);
    // The first character is the index and the rest the point: "11.2345678,-2.5" is index 1 with x
    // 1.2345678, and "8-0.0000125,13.75" is index 8 with a small negative x.
    for (const char* typed : {"11.2345678,-2.5\r", "8-0.0000125,13.75\r"}) {
      h.TypeCommand(QStringLiteral("UP"));
      h.Type(QString::fromLatin1(typed));  // the index digit is taken at once
      h.ProcessEvents();
    }
    h.TypeCommand(QStringLiteral("BP"));
    h.Type(QStringLiteral("4.0625,-7.5\r"));
    h.ProcessEvents();
    ASSERT_TRUE(h.Processor().IsIdle());
    ASSERT_TRUE(h.Document().SaveNativeDrawing(path, false, 11).ok);
    // Both kinds of value are global and would still hold what was typed. Cleared after the save,
    // they can match again only if loading brings them back.
    macro.ResetUniversalPoints();
    GetConfiguration()->BasepointX = GetConfiguration()->BasepointY = 0.0;

    CVantroDoc reread;
    ASSERT_TRUE(reread.LoadNativeDrawing(path).ok);
    // 4.0625 and -7.5 are sums of powers of two and have exact binary forms, so plain equality is
    // fair here. The decimal fractions below get a tolerance.
    EXPECT_EQ(4.0625, GetSettingValues()->BasepointX);
    EXPECT_EQ(-7.5, GetSettingValues()->BasepointY);
    ExpectNearPoint(macro.GetUniversalPoint(1), CFPoint(1.2345678, -2.5), kExact);
    ExpectNearPoint(macro.GetUniversalPoint(8), CFPoint(-0.0000125, 13.75), kExact);
    // Indexes that were not set must come back undefined, not as defined points at (0, 0).
    CFPoint unset;
    for (int index : {0, 2, 9})
      EXPECT_FALSE(GetDefinedUniversalPoint(index, unset)) << index;
  }
  macro.ResetUniversalPoints();
  SetConfigServices(previous);
}

}  // namespace
