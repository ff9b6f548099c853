// "IN" under the m_harness: legs between survey points typed by number, their
// golden bearing and distance texts, the outline length on the clipboard, the
// area of a closed outline against the shoelace formula, point-number pairs,
// Backspace, legs between plain points, and bad entries that report nothing;
// traverse mode on a selection (lines, an arc, a polyline; closed and open),
// the flashed points, $VAL and the video menu's preview flag.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "commands/snaps/UserPointCommands.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "survey/CogoTexts.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CInverseCommand.h"
#include "support/QStringPrinter.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace inverse_command_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");
// Drawing units per foot. Points are stored in drawing units, so 30 feet is the coordinate 360.
constexpr double kFoot = 12.0;

// Gives each test a fresh program with fixed units and bearing settings and three numbered points.
// The tests compare whole formatted texts, so changing a setting here changes the expected strings
// below.
class InverseCommandTest : public testing::Test {
protected:
  // The registry value is read in the initializer list, before the body overwrites it, so that the
  // destructor can write the user's value back.
  InverseCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    // acos(0) is a quarter turn, which puts the zero bearing on the positive y axis. A leg of 30
    // east and 40 north therefore reads as 36°52'12" east of north.
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 0);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    // The starting value matters: the first test checks that the mode is 0 again once the command
    // has ended.
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    m_harness.RegisterCommand(QStringLiteral("IN"), CommandIds::kIN, RUNTIME_CLASS(CInverseCommand));
    // A 30-40-50 and a 60-80-100 triangle side by side (feet).
    AddPoint(QStringLiteral("1"), 0.0, 0.0);
    AddPoint(QStringLiteral("2"), 30.0, 40.0);
    AddPoint(QStringLiteral("3"), 90.0, -40.0);
    // A known text on the clipboard makes sure that a length found there later was copied by the
    // command under test.
    CopyTextToClipboard(QStringLiteral("before"), true);
  }
  ~InverseCommandTest() override { WriteRegKeyInt(kShowKey, m_surveyShown); }

  // Takes feet and stores drawing units. The document's object list becomes the owner of the
  // point, and the extents are invalidated because the new point may lie outside them.
  void AddPoint(const QString& number, double xFeet, double yFeet) {
    auto point = std::make_unique<CPointObject>(CFPoint(xFeet * kFoot, yFeet * kFoot), 0, 0, 0);
    point->SetPointNumber(number);
    m_harness.Objects().Add(std::move(point));
    m_harness.Document().InvalidateExtents();
  }
  // Gives null both when no command is current and when the current one is of another class, so a
  // non-null result proves that the inverse command itself is still running.
  CInverseCommand* Running() { return dynamic_cast<CInverseCommand*>(m_harness.Processor().GetCurrentCommand()); }
  // The carriage return is added here, so an empty text sends a bare Enter. Pending events are
  // processed before returning, so the caller can check the result at once.
  void Enter(const QString& text) {
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }
  // Suits point entry only. With highlighted objects the command opens in traverse mode with
  // another prompt, so the traverse tests type "IN" themselves.
  void StartInverse() {
    m_harness.TypeCommand(QStringLiteral("IN"));
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter first point> "));
  }
  // Returns copies in the order the document holds them. A result does not grow with later legs,
  // so call it again after further input.
  std::vector<CCogoData> Records(qint32 kind) {
    std::vector<CCogoData> found;
    for (const CCogoData& record : m_harness.Document().GetCurrentCogoData())
      if (record.type == kind)
        found.push_back(record);
    return found;
  }
  // Joins one record into a single comparable text, such as "1>2 N 36°52'12"E 50.00": from and to
  // number, bearing, distance.
  static QString Leg(const CCogoData& record) {
    return record.texts[kCogoFromNumber] + u'>' + record.texts[kCogoToNumber] + u' ' +
           record.texts[kCogoDirection] + u' ' + record.texts[kCogoDistance];
  }

  // Declared ahead of m_harness, so the registry value is read before the harness is built.
  int m_surveyShown = 0;
  ProgramHarness m_harness;
};

TEST_F(InverseCommandTest, ThreePointsAndEscapeReportTwoLegsAndCopyTheOutlineLength) {
  StartInverse();
  for (const char* number : {"1", "2", "3"})
    Enter(QString::fromLatin1(number));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter next point - <ESC> to complete > "));
  // atan(30/40) = 36.8699° = 36°52'11.6"; 50 and 100 feet.
  const std::vector<CCogoData> legs = Records(kCogoInverse);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(Leg(legs[0]), QStringLiteral("1>2 N 36°52'12\"E 50.00"));
  EXPECT_EQ(Leg(legs[1]), QStringLiteral("2>3 S 36°52'12\"E 100.00"));
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("FromPt: 2  ToPt: 3  Bearing: S 36°52'12\"E  Distance: 100.00"));
  // The length is held in drawing units: 50 + 100 feet times 12 is 1800.
  EXPECT_NEAR(Running()->OutlineLength(), 150.0 * kFoot, 1e-9);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("150.00'"));
  EXPECT_TRUE(Records(kCogoArea).empty());
  EXPECT_EQ(GetConfiguration()->PtNumMode, 0);  // the user's mode comes back
}

// The second "1" closes the outline, so the command ends by itself and no Escape is sent.
TEST_F(InverseCommandTest, ComingBackToTheFirstPointReportsTheShoelaceAreaAndEnds) {
  StartInverse();
  for (const char* number : {"1", "2", "3", "1"})
    Enter(QString::fromLatin1(number));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  const std::vector<CCogoData> legs = Records(kCogoInverse);
  ASSERT_EQ(legs.size(), 3u);
  // From (90,-40) back to the origin: atan(90/40) = 66.0375° = 66°02'15".
  EXPECT_EQ(Leg(legs[2]), QStringLiteral("3>1 N 66°02'15\"W 98.49"));
  const std::vector<CFPoint> typed{{0.0, 0.0}, {30.0 * kFoot, 40.0 * kFoot}, {90.0 * kFoot, -40.0 * kFoot}};
  double twice = 0.0;
  // Sums the cross products of neighbouring corners, with the modulo joining the last corner to
  // the first. In feet only the middle term counts: 30 * -40 - 90 * 40 = -4800. Half of that is
  // 2400; the sign is negative because the points run clockwise, hence the fabs.
  for (size_t i = 0; i < typed.size(); ++i) {
    const CFPoint& a = typed[i];
    const CFPoint& b = typed[(i + 1) % typed.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  // Checks the formula against the figure worked out by hand before its result is used to judge
  // the command's area text.
  EXPECT_NEAR(std::fabs(twice) / 2.0, 2400.0 * kFoot * kFoot, 1e-6);
  const std::vector<CCogoData> areas = Records(kCogoArea);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].texts[kCogoFreeText], FormatCogoArea(std::fabs(twice) / 2.0, true));
  EXPECT_TRUE(areas[0].texts[kCogoFreeText].startsWith(QStringLiteral("2400.00 Sq. Ft")));
  // The closing leg counts towards the length: 50 + 100 + 98.49.
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("248.49'"));
}

TEST_F(InverseCommandTest, APairBackspaceAndPlainPointsGiveTheLegsAUserExpects) {
  // Brings 100 feet on each side of the origin into view, so that the world position clicked below
  // falls inside the window.
  m_harness.ShowWorld(CFRect(-1200.0, -1200.0, 1200.0, 1200.0));
  StartInverse();
  // One entry with two numbers supplies both ends, so it yields a full leg at once.
  Enter(QStringLiteral("1**2"));
  ASSERT_EQ(Records(kCogoInverse).size(), 1u);
  EXPECT_EQ(Leg(Records(kCogoInverse)[0]), QStringLiteral("1>2 N 36°52'12\"E 50.00"));
  Enter(QStringLiteral("3"));
  // Backspace takes point 3 back: the next leg starts at point 2 again. A
  // pick off every point carries no number.
  m_harness.Type(QString(QChar(8)));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(0.0, 10.0 * kFoot));
  m_harness.ProcessEvents();
  const std::vector<CCogoData> legs = Records(kCogoInverse);
  // The three are 1>2, 2>3 and the leg to the picked spot: Backspace takes the point back but
  // leaves the record of its leg in place.
  ASSERT_EQ(legs.size(), 3u);
  // A record carries numbers only when both ends have one; it starts at point 2.
  EXPECT_EQ(legs[2].texts[kCogoFromNumber], QString());
  EXPECT_EQ(legs[2].texts[kCogoToNumber], QString());
  EXPECT_EQ(legs[2].texts[kCogoFromNorthing], QStringLiteral("40.00"));
  EXPECT_EQ(legs[2].texts[kCogoFromEasting], QStringLiteral("30.00"));
  // From (30,40) to (0,10) the bearing is about S 45° W. A click lands on a whole pixel, so only
  // the first digit of the degrees is compared.
  EXPECT_TRUE(legs[2].texts[kCogoDirection].startsWith(QStringLiteral("S 4"))) << legs[2].texts[kCogoDirection].toStdString();
  // Coming back to point 1 from there closes the outline and ends the command.
  Enter(QStringLiteral("1"));
  EXPECT_EQ(Records(kCogoInverse).size(), 4u);
  EXPECT_EQ(Records(kCogoArea).size(), 1u);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// A bare Enter must finish the command like Escape does. If the cursor position were taken as a
// point, there would be a second leg and a longer length on the clipboard.
TEST_F(InverseCommandTest, EnterOnAnEmptyLineEndsWithoutTakingTheCursorPoint) {
  StartInverse();
  Enter(QStringLiteral("1"));
  Enter(QStringLiteral("2"));
  Enter(QString());
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Records(kCogoInverse).size(), 1u);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("50.00'"));
}

TEST_F(InverseCommandTest, BackspaceAfterTheFirstPointRemovesNothing) {
  StartInverse();
  Enter(QStringLiteral("1"));
  m_harness.Type(QString(QChar(8)));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  // The first point survives Backspace, and the leg that follows still starts from it.
  EXPECT_EQ(Running()->EnteredPointCount(), 1);
  Enter(QStringLiteral("2"));
  ASSERT_EQ(Records(kCogoInverse).size(), 1u);
  EXPECT_EQ(Leg(Records(kCogoInverse)[0]), QStringLiteral("1>2 N 36°52'12\"E 50.00"));
  m_harness.PressEscape();
}

TEST_F(InverseCommandTest, BadEntriesReportNothingAndKeepTheCommand) {
  StartInverse();
  // The three entries are a pair whose second number does not exist, a text that is no number, and
  // a single number that does not exist. The pair shows that one good end is not enough for a leg.
  for (const char* bad : {"1**99", "abc", "99"}) {
    Enter(QString::fromLatin1(bad));
    ASSERT_NE(Running(), nullptr) << bad;
    EXPECT_TRUE(Records(kCogoInverse).empty()) << bad;
  }
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  // Ending without a leg still writes to the clipboard: the zero length replaces the "before" put
  // there by the fixture.
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral(".00'"));  // nothing entered
}

TEST_F(InverseCommandTest, LegsFlashTheirEndsAndHandTheirLengthToMacros) {
  m_harness.ShowWorld(CFRect(-1200.0, -1200.0, 1200.0, 1200.0));
  StartInverse();
  Enter(QStringLiteral("1"));
  EXPECT_EQ(m_harness.View().GetTemporaryObjects().size(), 1u);  // the first point
  Enter(QStringLiteral("2"));
  EXPECT_EQ(m_harness.View().GetTemporaryObjects().size(), 3u);  // and both ends of the leg
  EXPECT_NEAR(GetMacroProcessor().LastValue(), 50.0, 1e-9);       // feet, the display unit
  Enter(QStringLiteral("3"));
  // With typed points the value is that of the latest leg, 100, not the 150 of the outline. The
  // hand-over test below expects the sum instead.
  EXPECT_NEAR(GetMacroProcessor().LastValue(), 100.0, 1e-9);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
}

// With no option active, typing "D" goes back to point entry; a macro whose
// next token is "@@" then leaves the points to the user, and the user's legs
// hand the whole outline to $VAL.
TEST_F(InverseCommandTest, DWithAMacroAtTheDoubleAtLeavesThePointsToTheUser) {
  // The hand-over starts this command by its id, so it has to be registered before the cases run.
  m_harness.RegisterCommand(QStringLiteral(".@@"), CommandIds::kDotAtAt, RUNTIME_CLASS(CUserPointsCommand));
  m_harness.ShowWorld(CFRect(-1200.0, -1200.0, 1200.0, 1200.0));
  CMacroProcessor& macro = GetMacroProcessor();
  struct Case {
    const char* typed;
    const char* next;
    bool handedOver;
  };
  // The hand-over needs both conditions: a text beginning with D in either case, and "@@" as the
  // next token. "D" before "5" and "A" before "@@" each miss one of them, while "Dx" still counts
  // as D.
  const Case cases[] = {{"d", "@@", true}, {"D", "5", false}, {"A", "@@", false}, {"Dx", "@@", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    StartInverse();
    // Leaves point entry, which a fresh command starts in, so that the later IsPointStep check
    // shows a real change.
    Running()->ClearOption();
    EXPECT_FALSE(Running()->IsPointStep());
    macro.SetActive(true);
    macro.ClearParameters();
    macro.PushParameters({QString::fromLatin1(c.next)});
    // Starts at 1, so that the 0 expected after a hand-over can only come from the command.
    macro.SetContinue(1);
    // The pointer is kept because after a hand-over the points command is the current one, and
    // Running would return null.
    CInverseCommand* inverse = Running();
    ASSERT_TRUE(inverse->OnTextInput(QString::fromLatin1(c.typed)));
    EXPECT_TRUE(inverse->IsPointStep());
    QString left;
    // The hand-over uses up the "@@" token; in the other cases the token is still there to be
    // read.
    EXPECT_EQ(macro.GetParam(left, 0), !c.handedOver);
    EXPECT_EQ(m_harness.Processor().GetCurrentCommandId() == CommandIds::kDotAtAt, c.handedOver);
    if (c.handedOver) {
      EXPECT_EQ(macro.GetContinue(), 0) << "the macro waits for the user";
      // The user clicks points 1, 2 and 3: $VAL holds the outline, not the last leg.
      m_harness.Click(CFPoint(0.0, 0.0));
      m_harness.Click(CFPoint(30.0 * kFoot, 40.0 * kFoot));
      m_harness.Click(CFPoint(90.0 * kFoot, -40.0 * kFoot));
      m_harness.ProcessEvents();
      ASSERT_EQ(Records(kCogoInverse).size(), 2u);
      EXPECT_NEAR(macro.LastValue(), 150.0, 0.5);  // clicks land on pixels; the last leg is 100
    }
    // The macro processor is reached through a global accessor and outlives the case, so its
    // parameters and flags are put back before the next one.
    macro.ClearParameters();
    macro.SetActive(false);
    macro.SetContinue(1);
    // After a hand-over more than one command may have to be left, so Escape is repeated. The
    // limit of four keeps a command that refuses to end from hanging the test.
    for (int i = 0; i < 4 && m_harness.Processor().GetCurrentCommand() != nullptr; ++i) {
      m_harness.PressEscape();
      m_harness.ProcessEvents();
    }
    ASSERT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    // The records belong to the document, not to the command, so without this the next case would
    // count the legs of this one too.
    m_harness.Document().GetCurrentCogoData().clear();
  }
}

// The main frame's side of the video menu's preview flag, recorded.
class PreviewFlagServices : public ConfigServices {
public:
  // Installs itself as the active services and keeps the previous ones, which the destructor puts
  // back. Copying is deleted because a copy's destructor would restore them a second time.
  PreviewFlagServices() : m_previous(SetConfigServices(this)) {}
  ~PreviewFlagServices() override { SetConfigServices(m_previous); }
  PreviewFlagServices(const PreviewFlagServices&) = delete;
  PreviewFlagServices& operator=(const PreviewFlagServices&) = delete;
  // Keeps each value in call order, so a test can check the number of calls as well as what was
  // passed.
  void SetVideoMenuPreviewSuspended(int on) override { suspended.push_back(on); }
  std::vector<int> suspended;

private:
  ConfigServices* m_previous;
};

struct TraverseCase {
  const char* name;
  bool arcSide;   // the east side is a half circle bulging out
  bool polyline;  // the sides are one polyline
  bool closed;
  // Straight legs and arcs are reported as separate kinds of record, so they are counted apart:
  // the square with an arc side gives 3 and 1.
  int inverses;
  int curves;
  double perimeterFeet;
  double areaSquareFeet;  // 0: no area record
};

TEST_F(InverseCommandTest, ASelectedTraverseIsReportedWholeFromThePickedLeg) {
  const double pi = std::acos(-1.0);
  // The arc side is a half circle of radius 50 in place of a 100 foot side. It adds 50π to the
  // three remaining sides and 1250π, half of π * 50², to the square's area.
  const TraverseCase cases[] = {
      {"square of lines", false, false, true, 4, 0, 400.0, 10000.0},
      {"square with an arc side", true, false, true, 3, 1, 300.0 + 50.0 * pi, 10000.0 + 1250.0 * pi},
      {"polyline square", false, true, true, 4, 0, 400.0, 10000.0},
      {"open traverse", false, false, false, 3, 0, 300.0, 0.0},
  };
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  m_harness.ShowWorld(CFRect(2300.0, -200.0, 3700.0, 1400.0));
  // Shifts the figure 200 feet east, so the square runs from 2400 to 3600 drawing units across,
  // inside the view set above.
  const auto ft = [](double x, double y) { return CFPoint((200.0 + x) * kFoot, y * kFoot); };
  for (const TraverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Objects().DeleteAll();
    m_harness.Document().GetCurrentCogoData().clear();
    const std::vector<CFPoint> corners{ft(0, 0), ft(100, 0), ft(100, 100), ft(0, 100)};
    if (c.polyline) {
      std::vector<CFPoint> ring = corners;
      // The polyline is closed by repeating its first corner, which makes five points for four
      // sides.
      ring.push_back(corners[0]);
      auto curve = std::make_unique<CComplexCurve>(ring, 0, 0, 0, 0);
      curve->SetCurveType(CComplexCurve::kBulgePolyline);
      m_harness.Objects().Add(std::move(curve));
    } else {
      // The sides go south, east, north, west. An open traverse stops after three and so lacks the
      // west side; index 1 is the east side that may become an arc.
      for (size_t i = 0; i < (c.closed ? 4u : 3u); ++i) {
        if (i == 1 && c.arcSide)
          m_harness.Objects().Add(std::make_unique<CArc>(corners[1], ft(150, 50), corners[2], 0, 0, 0, 0));
        else
          m_harness.Objects().Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
      }
    }
    // Lies near the figure but stays out of the selection, so a leg taken from it would show in
    // the counts and the perimeter.
    m_harness.Objects().Add(std::make_unique<CLine>(ft(0, -10), ft(-50, -10), 0, 0, 0, 0));  // not selected
    m_harness.Document().InvalidateExtents();
    // Highlighting is what makes an object part of the selection, and the extra line is told apart
    // by its start point.
    for (const auto& object : m_harness.Objects())
      object->SetHighlighted(object->StartPoint() != ft(0, -10));
    // Created anew for each case, so it records only what this run sends, and it is removed again
    // at the end of the loop body.
    PreviewFlagServices flag;
    m_harness.TypeCommand(QStringLiteral("IN"));
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->IsTraverseMode());
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter starting leg of traverse> "));
    EXPECT_EQ(Running()->GetOptionLine(), QString());
    // The pick is 10 feet from the south side's west end and 90 from its east end. The nearer end
    // becomes the start, so the traverse runs east.
    m_harness.Click(ft(10, 0));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

    const std::vector<CCogoData> inverses = Records(kCogoInverse);
    ASSERT_EQ(int(inverses.size()), c.inverses);
    EXPECT_EQ(int(Records(kCogoCurve).size()), c.curves);
    // From the picked end: the first leg runs east along the south side.
    EXPECT_EQ(inverses[0].texts[kCogoDirection], QStringLiteral("N 90°00'00\"E"));
    const std::vector<CCogoData> perimeter = Records(kCogoPerimeter);
    ASSERT_EQ(perimeter.size(), 1u);
    EXPECT_EQ(perimeter[0].texts[kCogoFreeText], FormatCogoDistance(c.perimeterFeet * kFoot));
    const std::vector<CCogoData> areas = Records(kCogoArea);
    if (c.areaSquareFeet > 0.0) {
      ASSERT_EQ(areas.size(), 1u);
      EXPECT_EQ(areas[0].texts[kCogoFreeText], FormatCogoArea(c.areaSquareFeet * kFoot * kFoot, true));
    } else {
      EXPECT_TRUE(areas.empty());
    }
    // The macro value is in feet, the display unit, while the distances formatted around it are
    // passed in drawing units.
    EXPECT_NEAR(GetMacroProcessor().LastValue(), c.perimeterFeet, 1e-9);
    EXPECT_EQ(PasteTextFromClipboard(), DistanceToText(c.perimeterFeet * kFoot, true));
    // Comparing the whole list shows that the flag was set exactly once, to 1, and not reset by
    // the command.
    EXPECT_EQ(flag.suspended, std::vector<int>{1});
    for (const auto& object : m_harness.Objects())
      EXPECT_FALSE(object->IsHighlighted());
    // The unselected line is counted in: one polyline plus it makes 2, four sides make 5, three
    // sides make 4.
    EXPECT_EQ(m_harness.ObjectCount(), c.polyline ? 2 : (c.closed ? 5 : 4));  // the drawing is unchanged
  }
}

TEST_F(InverseCommandTest, ATraversePickOffTheSelectionIsAskedAgain) {
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  m_harness.ShowWorld(CFRect(-1200.0, -1200.0, 1200.0, 1200.0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(600, 0), 0, 0, 0, 0));
  // The line just added is the last object. Highlighting it alone starts traverse mode and leaves
  // the fixture's three points out of the selection.
  m_harness.Objects()[m_harness.Objects().GetSize() - 1]->SetHighlighted(true);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  m_harness.TypeCommand(QStringLiteral("IN"));
  m_harness.ProcessEvents();
  // This spot is 900 drawing units above the line, so the pick finds nothing; the command shows
  // its message and stays ready for another pick.
  m_harness.Click(CFPoint(300.0, 900.0));
  ASSERT_NE(Running(), nullptr);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Object not found - try again."));
  EXPECT_TRUE(Records(kCogoInverse).empty());
  m_harness.Click(CFPoint(100.0, 0.0));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  // A single open line is a complete traverse: one leg and a perimeter, but no area. The failed
  // pick before it left no record behind.
  EXPECT_EQ(Records(kCogoInverse).size(), 1u);
  EXPECT_EQ(Records(kCogoPerimeter).size(), 1u);
  EXPECT_TRUE(Records(kCogoArea).empty());
}

}  // namespace inverse_command_test
