// Typed points through the program's input road: the text a command gets is
// parsed by the base and the point arrives at the command's OnPointInput as
// if picked; texts with unreadable numbers deliver nothing (never the origin).
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

namespace {

std::vector<CFPoint>* g_points = nullptr;

// Asks for points and hands its typed texts to the point reader.
class CPointEntryTestCommand : public CCommand {
  DECLARE_SERIAL(CPointEntryTestCommand)

public:
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override { return ParsePoint(text); }
  CCommandResult OnPointInput(const CFPoint& point) override {
    g_points->push_back(point);
    return {};
  }
};

QString* g_typedAfterPoint = nullptr;

// A point, then typing taken key by key, as the on-screen text editor does.
class CPointThenTypingTestCommand : public CCommand {
  DECLARE_SERIAL(CPointThenTypingTestCommand)

public:
  bool IsPointStep() const override { return !m_placed; }
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override { return ParsePoint(text); }
  CCommandResult OnPointInput(const CFPoint& point) override {
    g_points->push_back(point);
    m_placed = true;
    return {};
  }
  bool OnChar(unsigned character) override {
    if (!m_placed)
      return false;
    g_typedAfterPoint->append(QChar(char16_t(character)));
    return true;
  }

private:
  bool m_placed = false;
};

}  // namespace

IMPLEMENT_SERIAL(CPointEntryTestCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPointThenTypingTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kPointId = 34951;

class CommandPointEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_points = &m_points;
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, 0.0);
    m_harness.RegisterCommand(QStringLiteral("TPE"), kPointId, RUNTIME_CLASS(CPointEntryTestCommand));
    m_harness.TypeCommand(QStringLiteral("TPE"));
    ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), kPointId);
  }
  void TearDown() override { g_points = nullptr; }

  // Types the text and Enter; the point (if any) arrives after the posted events.
  std::vector<CFPoint> Enter(const QString& text) {
    m_points.clear();
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    return m_points;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  std::vector<CFPoint> m_points;
};

TEST_F(CommandPointEntryTest, TypedPointsArriveAsPicks) {
  struct Case {
    const char* text;
    double x;
    double y;
  };
  const Case cases[] = {
      {"3,4", 3.0, 4.0},      {"0,0", 0.0, 0.0},       {"1'6\",2", 18.0, 2.0},
      {"10<0", 10.0, 0.0},    {"2`90", 0.0, 2.0},      {"1,2,3", 1.0, 2.0},
      {"<45,10", 7.0710678118654755, 7.0710678118654755},
  };
  for (const Case& c : cases)
    ExpectNearPoints(Enter(QString::fromLatin1(c.text)), {CFPoint(c.x, c.y)}, 1e-9,
                     QString::fromLatin1(c.text).toStdString());
  // The last typed point is kept for the macro engine.
  EXPECT_NEAR(GetMacroProcessor().LastPickedPoint().x, 7.0710678118654755, 1e-9);
}

TEST_F(CommandPointEntryTest, RelativeAndDirectDistanceStartAtTheLastPoint) {
  ExpectNearPoints(Enter(QStringLiteral("3,4")), {CFPoint(3.0, 4.0)}, 1e-9,
                   QStringLiteral("3,4").toStdString());
  ExpectNearPoints(Enter(QStringLiteral("@2,-1")), {CFPoint(5.0, 3.0)}, 1e-9,
                   QStringLiteral("@2,-1").toStdString());
  // With relative entry, a plain pair is relative and "@" makes it absolute.
  m_harness.Set(&CConfiguration::ManualEntryMode, 0);
  ExpectNearPoints(Enter(QStringLiteral("1,1")), {CFPoint(6.0, 4.0)}, 1e-9,
                   QStringLiteral("1,1").toStdString());
  ExpectNearPoints(Enter(QStringLiteral("@1,1")), {CFPoint(1.0, 1.0)}, 1e-9,
                   QStringLiteral("@1,1").toStdString());
  ExpectNearPoints(Enter(QStringLiteral("2<90")), {CFPoint(1.0, 3.0)}, 1e-9,
                   QStringLiteral("2<90").toStdString());
  // "@d<a" is polar from the last point in either mode.
  m_harness.Set(&CConfiguration::ManualEntryMode, 1);
  ExpectNearPoints(Enter(QStringLiteral("@2<180")), {CFPoint(-1.0, 3.0)}, 1e-9,
                   QStringLiteral("@2<180").toStdString());
  ExpectNearPoints(Enter(QStringLiteral("@4`270")), {CFPoint(-1.0, -1.0)}, 1e-9,
                   QStringLiteral("@4`270").toStdString());
}

// While the auto-snap preview shows candidates at the cursor a typed number
// is no point (the snap decides); with none it is a direct distance.
TEST_F(CommandPointEntryTest, ANumberIsNoDirectDistanceWhileTheAutoSnapShowsCandidates) {
  m_harness.Set(&Settings::SnapToGrid, 0);
  m_harness.Set(&Settings::AutoSnapMode, 1);
  m_harness.Set(&Settings::AutoSnapShowSnaps, 2);
  m_harness.Set(&Settings::AutoSnapTolerance, 0.25);
  m_harness.Set(&Settings::AutoSnapEndPoint, 1);
  m_harness.Set(&Settings::AutoSnapSkipShortObjects, 0);
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(10, 5)));
  const CSnapPreviewTracker& tracker = m_harness.View().GetSnapTracker();
  ExpectNearPoints(Enter(QStringLiteral("0,0")), {CFPoint(0.0, 0.0)}, 1e-9, "0,0");

  m_harness.MoveTo(CFPoint(6, 5.1));
  m_harness.MoveTo(CFPoint(6.02, 5.1));
  ASSERT_FALSE(tracker.GetCandidates().empty()) << "the line's snaps are shown";
  EXPECT_TRUE(Enter(QStringLiteral("5")).empty());

  m_harness.MoveTo(CFPoint(30, 0));
  m_harness.MoveTo(CFPoint(30.02, 0));
  ASSERT_TRUE(tracker.GetCandidates().empty());
  ExpectNearPoints(Enter(QStringLiteral("5")), {CFPoint(5.0, 0.0)}, 1e-9, "5 toward the cursor");
}

// A macro parameter that is no point is told with the statement it stood in
// (its parameters as the engine split them), and the macro ends.
TEST_F(CommandPointEntryTest, AnUnrecognizedMacroPointNamesItsMacroLine) {
  m_points.clear();
  TypeMacroText(m_harness.Processor(), QStringLiteral("3,4\nxyz, 5;6,7"));
  ASSERT_TRUE(m_harness.RunMacroToEnd());
  ExpectNearPoints(m_points, {CFPoint(3.0, 4.0)}, 1e-9, "the first statement's point only");
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(
      m_boxes.Shown().back().text,
      QStringLiteral("Macro Error: Unrecognized Point Parameter\n\nParameter: xyz\n\nMacro Line: xyz,5"));
}

// A polar macro parameter waiting for its distance ("<a", or a grave accent
// and a) takes it from the next parameter, digits or a "$" value, which the
// next point never sees; anything else, or nothing, leaves it an
// unrecognised parameter.
TEST_F(CommandPointEntryTest, APolarMacroParameterTakesItsDistanceFromTheNextOne) {
  const double c45 = 10.0 * std::cos(kPi / 4.0);
  const struct {
    const char* macro;
    std::vector<CFPoint> points;
    const char* refused;  // the parameter the macro error names, or null
  } cases[] = {
      {"<45,10", {{c45, c45}}, nullptr},
      {"`45,10,20,30", {{c45, c45}, {20.0, 30.0}}, nullptr},
      {"3,4,<30,$PI", {{3.0, 4.0}, {kPi * std::cos(kPi / 6.0), kPi / 2.0}}, nullptr},
      {"<45", {}, "<45"},
      {"<45,abc", {}, "<45"},
      {"`45,1.5", {}, "`45"},  // digits only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.macro);
    m_points.clear();
    m_boxes.ClearShown();
    TypeMacroText(m_harness.Processor(), QString::fromUtf8(c.macro));
    ASSERT_TRUE(m_harness.RunMacroToEnd());
    ExpectNearPoints(m_points, c.points, 1e-9, c.macro);
    if (c.refused == nullptr) {
      EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown().front().text.toStdString();
    } else {
      ASSERT_EQ(m_boxes.Shown().size(), 1u);
      EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(
          QStringLiteral("Macro Error: Unrecognized Point Parameter\n\nParameter: %1\n").arg(QString::fromUtf8(c.refused))))
          << m_boxes.Shown()[0].text.toStdString();
    }
    ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), kPointId);
  }
}

// "@" after a polar parameter is taken and the user gives the distance; "SO"
// stays for the engine, which snaps the distance at once.
TEST_F(CommandPointEntryTest, APolarMacroParameterLeavesItsDistanceToTheUserOrASnap) {
  const struct {
    const char* macro;
    quint32 top;  // the command the macro leaves on top
    int continueFlag;
  } cases[] = {
      // "@" is taken: the polar point command waits for the user's pick.
      {"<30,@", CommandIds::kDotPOLARPOINT, 0},
      // "SO" stays: the engine types it, and the snap gives the distance.
      {"<30,SO", CommandIds::kNL, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.macro);
    TypeMacroText(m_harness.Processor(), QString::fromLatin1(c.macro));
    ASSERT_TRUE(m_harness.RunMacroToEnd(10000));
    EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), c.top);
    ASSERT_NE(m_harness.Processor().GetCommandAt(1), nullptr);
    EXPECT_EQ(m_harness.Processor().GetCommandAt(1)->GetCommandId(), CommandIds::kDotPOLARPOINT);
    EXPECT_EQ(GetMacroProcessor().GetContinue(), c.continueFlag);
    EXPECT_TRUE(m_boxes.Shown().empty());
    // The polar point command took the direction from the command line.
    EXPECT_NEAR(GetConfiguration()->OrthoAngle, kPi / 6.0, 1e-12);
    m_harness.Processor().GetHost().AbortAllMacros();
    ASSERT_TRUE(m_harness.ProcessEventsUntil([this] {
      if (m_harness.Processor().GetCurrentCommandId() != kPointId)
        m_harness.PressEscape();
      return m_harness.Processor().GetCurrentCommandId() == kPointId && !GetMacroProcessor().IsActive();
    }, 10000));
  }
}

TEST_F(CommandPointEntryTest, BasepointModeMeasuresFromTheStoredBasepoint) {
  m_harness.Set(&CConfiguration::BasepointX, 10.0);
  m_harness.Set(&CConfiguration::BasepointY, 20.0);
  m_harness.Set(&CConfiguration::ManualEntryMode, 2);
  const struct {
    const char* text;
    double x;
    double y;
  } cases[] = {
      // Pairs and polar texts start at the basepoint; x,y,z is never converted.
      {"1,2", 11.0, 22.0},
      {"5<90", 10.0, 25.0},
      {"1,2,3", 1.0, 2.0},
      {"-10,-20", 0.0, 0.0},
      // "@dx,dy" and "@d<a" measure from the last point.
      {"@1,1", 1.0, 1.0},
      {"@2<180", -1.0, 1.0},
  };
  for (const auto& c : cases)
    ExpectNearPoints(Enter(QString::fromLatin1(c.text)), {CFPoint(c.x, c.y)}, 1e-9, c.text);
}

TEST_F(CommandPointEntryTest, CoordinateListsTakeTheFirstPairOnlyWhenNoValueIsLeftOver) {
  ExpectNearPoints(Enter(QStringLiteral("1,2,3,4")), {CFPoint(1.0, 2.0)}, 1e-9, "1,2,3,4");
  EXPECT_TRUE(Enter(QStringLiteral("1,2,3,4,5")).empty());
  EXPECT_TRUE(Enter(QStringLiteral("@1,2,3")).empty());
  // Nothing of the refused list was taken: the next pair still arrives.
  ExpectNearPoints(Enter(QStringLiteral("7,8")), {CFPoint(7.0, 8.0)}, 1e-9, "7,8");
}

TEST_F(CommandPointEntryTest, TheAnswerFollowsTheCheckOfTheDeliveredPoint) {
  // The macro engine goes on only after a point whose text passed its check;
  // a zero coordinate must come from a text that reads as that number.
  const struct {
    const char* text;
    double x;
    double y;
    int answer;
  } cases[] = {
      // "@-3" is no number text, so its x of 0 fails; "2<0" holds no pair for its y of 0.
      {"3,4", 3.0, 4.0, 1}, {"@-3,1", 0.0, 5.0, 0}, {"@1,1", 1.0, 6.0, 1},
      {"0,6", 0.0, 6.0, 1}, {"2<0", 2.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    GetMacroProcessor().SetContinue(7);
    ExpectNearPoints(Enter(QString::fromLatin1(c.text)), {CFPoint(c.x, c.y)}, 1e-9, c.text);
    EXPECT_EQ(GetMacroProcessor().GetContinue(), c.answer) << c.text;
  }
}

TEST_F(CommandPointEntryTest, UnreadableTextsDeliverNothing) {
  for (const char* text : {"abc,4", "3,abc", "abc<45", "10<abc", "1,x,3", "12p", "@2", "=", "(,2", ",", "@abc<45", "@@2<45"}) {
    GetMacroProcessor().SetEntryStatus(0);
    EXPECT_TRUE(Enter(QString::fromLatin1(text)).empty()) << text;
  }
  // The command still runs and takes the next good point.
  ExpectNearPoints(Enter(QStringLiteral("3,4")), {CFPoint(3.0, 4.0)}, 1e-9,
                   QStringLiteral("3,4").toStdString());
}

// A user typing on before the typed point has arrived means the keys for the
// step after it: none is left on the old step's command line.
TEST_F(CommandPointEntryTest, KeysTypedBeforeATypedPointArrivesReachTheNextStep) {
  constexpr quint32 kTypingId = 34952;
  QString typed;
  g_typedAfterPoint = &typed;
  m_harness.RegisterCommand(QStringLiteral("TPT"), kTypingId, RUNTIME_CLASS(CPointThenTypingTestCommand));
  m_harness.Type(QStringLiteral("\x1b"));
  m_harness.TypeCommand(QStringLiteral("TPT"));
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), kTypingId);
  m_points.clear();
  // All keys at once, as queued input arrives before the posted point.
  for (const QChar c : QStringLiteral("24,-6\rA word"))
    m_harness.Processor().CharInput(c.unicode(), 1, 0);
  EXPECT_TRUE(typed.isEmpty()) << "typing reached the command before its point";
  m_harness.ProcessEvents();
  ExpectNearPoints(m_points, {CFPoint(24.0, -6.0)}, 1e-9, "24,-6");
  EXPECT_EQ(typed, QStringLiteral("A word"));
  EXPECT_TRUE(m_harness.Processor().GetInputText().isEmpty());
  g_typedAfterPoint = nullptr;
}

}  // namespace
