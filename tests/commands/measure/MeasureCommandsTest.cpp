// The measure commands through the program: distances in every unit and angle
// style, two-, three- and four-point angles, the clicked area with its
// centroid point, the path of picked curves, the 3D distance and the object
// length label, each read back from the prompt line, $VAL, $STR and the clipboard.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "commands/measure/Measure3DCommand.h"
#include "commands/measure/MeasureCommand.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "commands/CMacroProcessor.h"
#include "support/QStringPrinter.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace measure_commands_test {

// The numbers are written straight into CConfiguration::Unit, so they must stay equal to the codes
// the program uses; nothing at compile time ties the two together.
enum { kInch = 1, kFeet = 2, kMM = 3, kCM = 4, kMeter = 5, kFeetInch = 6 };

// Built from the code point, so the expected texts do not depend on the encoding of the source. It
// is a QString and not a literal, which is why the expected texts are joined with + around it.
const QString kDeg = QString(QChar(176));

// Each test gets a fixture of its own, and with it a new harness. The tests type commands, points
// and keys as a user would, then compare the texts and numbers the program leaves behind, so a
// change in wording, rounding or unit signs shows up here.
class MeasureCommandsTest : public testing::Test {
protected:
  // Pins the settings the expected texts are written for, so that no test leans on a default. With
  // inches, two decimals and angle style 1, the line from (0, 0) to (3, 4) reads 5.00" at 53.13
  // degrees. Tests that need another unit or style change it after this.
  MeasureCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, kInch);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::LeadingZeros, 1);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::ShowDash, 1);
    m_harness.Set(&CConfiguration::FeetInchThreshold, 0);
    m_harness.Set(&CConfiguration::MacroDecimalValue, 0);
    m_harness.Set(&CConfiguration::AngularDegree, 1);
    m_harness.Set(&CConfiguration::ShowBearingTenths, 0);
    m_harness.Set(&CConfiguration::BearingLeadingZero, 0);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    m_harness.Set(&CConfiguration::PromptFont, QStringLiteral("System Default"));
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    // The tests that paste from the clipboard are written for this setting being on.
    m_harness.Set(&CConfiguration::MeasureValueCopyToClipboard, 1);
  }

  // Asked anew at each use, because a key or a point can end the command or put another in its
  // place. It is null when nothing runs, so check it before use wherever the command may have
  // ended.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // An empty string can mean that no prompt was recorded or that the last one was empty; the tests
  // for an empty prompt accept both.
  QString LastPrompt() { return m_harness.Prompts().isEmpty() ? QString() : m_harness.Prompts().last(); }
  // Writes the point as the user would type it, for example "5.5,2" and a carriage return. %g
  // keeps six significant digits, so coordinates that need more would arrive rounded. The events
  // are processed before returning, so that callers can look at the result at once.
  void TypePoint(double x, double y) {
    m_harness.Type(QString::asprintf("%g,%g\r", x, y));
    m_harness.ProcessEvents();
  }
  // The view's picture over the world rectangle (the cursor's marks stay out).
  QImage ViewPart(const CFRect& world) {
    const POINT a = m_harness.View().WorldToClient(world.BottomLeft());
    const POINT b = m_harness.View().WorldToClient(world.TopRight());
    // The two world corners may come out with the first one below the second in client pixels,
    // hence normalized(). copy() yields a picture of its own, so one taken earlier can be compared
    // with a later one.
    return m_harness.View().GetBackingImage().copy(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized());
  }
  // Read from the macro processor and not from the command, so the value can still be checked once
  // the command has ended and its object must not be touched.
  static double Val() { return GetMacroProcessor().LastValue(); }
  static QString Str() { return GetMacroProcessor().LastString(); }

  ProgramHarness m_harness;
};

// Runs the same line through each unit. 50 inches are 50 / 12 = 4.1667 feet, shown as 4.17', and
// 50 * 25.4 = 1270 mm. The angle 53.1301 is 53 degrees, 7.806 minutes, so 07 minutes and 48
// seconds: style 0 writes it with colons, style 1 as decimal degrees and style 2 with the degree,
// minute and second signs.
TEST_F(MeasureCommandsTest, DistanceInEveryUnitAndAngleStyle) {
  struct Case {
    int unit;
    int angleStyle;
    QString text;
    double value;  // $VAL: the total in display units
  };
  // (0, 0) to (30, 40): 50 inches at 53.13 degrees.
  const Case cases[] = {
      {kInch, 1,
       QStringLiteral(
           "Distance: 50.00\"  -  Total Dist: 50.00\"  -  dX: 30.00\"  -  dY: 40.00\"  -  Angle: 53.13") +
           kDeg,
       50.0},
      {kFeet, 1,
       QStringLiteral("Distance: 4.17'  -  Total Dist: 4.17'  -  dX: 2.50'  -  dY: 3.33'  -  Angle: 53.13") +
           kDeg,
       50.0 / 12.0},
      {kFeetInch, 0,
       QStringLiteral("Distance: 4'-2.00\"  -  Total Dist: 4'-2.00\"  -  dX: 2'-6.00\"  -  dY: 3'-4.00\"  -  "
                      "Angle: 53:07:48"),
       50.0},  // feet and inches are entered as inches
      {kMM, 2,
       QStringLiteral(
           "Distance: 1270.00mm  -  Total Dist: 1270.00mm  -  dX: 762.00mm  -  dY: 1016.00mm  -  Angle: "
           "53") +
           kDeg + QStringLiteral("07'48\""),
       1270.0},
      {kCM, 1,
       QStringLiteral(
           "Distance: 127.00cm  -  Total Dist: 127.00cm  -  dX: 76.20cm  -  dY: 101.60cm  -  Angle: 53.13") +
           kDeg,
       127.0},
      {kMeter, 1,
       QStringLiteral("Distance: 1.27m  -  Total Dist: 1.27m  -  dX: 0.76m  -  dY: 1.02m  -  Angle: 53.13") +
           kDeg,
       1.27},
  };
  for (const Case& c : cases) {
    // Adds the unit to each failure message, as the lines below are the same for every row.
    SCOPED_TRACE(c.unit);
    // Typed in inches; the result is written in the unit of the moment.
    GetConfiguration()->Unit = kInch;
    m_harness.TypeCommand(QStringLiteral("MD"));
    // ASSERT leaves the test at once, so a command that did not start cannot lead to a long row of
    // follow-up failures.
    ASSERT_NE(dynamic_cast<CMeasureDistanceCommand*>(Running()), nullptr);
    TypePoint(0, 0);
    TypePoint(30, 40);
    GetConfiguration()->Unit = c.unit;
    GetConfiguration()->AngularDegree = c.angleStyle;
    // Escape ends the command and writes the summary, so the unit and the angle style must both be
    // set before it.
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(LastPrompt(), c.text);
    EXPECT_NEAR(Val(), c.value, 1e-9);
  }
  // Six measurements have run by now, and none may leave an object in the drawing.
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

// The chain is (0, 0), (3, 4), (3, 10): segments of 5 and 6, together 11. The option line shows
// the last segment next to the running total, so the two numbers differ as soon as there are three
// points.
TEST_F(MeasureCommandsTest, DistanceChainCountsClickedPointsAndBackspaceTakesTheLastBack) {
  m_harness.TypeCommand(QStringLiteral("MD"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter first point> "));
  TypePoint(0, 0);
  TypePoint(3, 4);
  TypePoint(3, 10);
  // Points at the running command and is used only until Escape ends it.
  auto* measure = dynamic_cast<CMeasureCommand*>(Running());
  ASSERT_NE(measure, nullptr);
  EXPECT_DOUBLE_EQ(measure->GetTotalLength(), 11.0);
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral(
                "Distance: 6.00\"  -  Total Dist: 11.00\"  -  dX: 0.00\"  -  dY: 6.00\"  -  Angle: 90.00") +
                kDeg);
  // While running, $VAL is the last segment.
  EXPECT_DOUBLE_EQ(Val(), 6.0);
  // Backspace acts without Enter. It drops (3, 10), which takes the segment of 6 off the total and
  // leaves 5.
  m_harness.Type(QStringLiteral("\b"));
  EXPECT_DOUBLE_EQ(measure->GetTotalLength(), 5.0);
  m_harness.PressEscape();
  EXPECT_TRUE(LastPrompt().contains(QStringLiteral("Total Dist: 5.00\"")));
  // With one segment left, the total and the last segment are both 5.
  EXPECT_DOUBLE_EQ(Val(), 5.0);
  // The clipboard gets the formatted total with its inch sign, not the bare number.
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("5.00\""));
}

// Tells two early endings apart: without a point there is nothing to report and the prompt is
// empty, while a single point gives the full summary with every length and the angle at zero.
TEST_F(MeasureCommandsTest, EscapeBeforeAnyClickLeavesAnEmptyPromptAndOneClickAZeroLine) {
  m_harness.TypeCommand(QStringLiteral("MD"));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LastPrompt(), QString());

  m_harness.TypeCommand(QStringLiteral("MD"));
  TypePoint(2, 2);
  m_harness.PressEscape();
  EXPECT_EQ(LastPrompt(),
            QStringLiteral(
                "Distance: 0.00\"  -  Total Dist: 0.00\"  -  dX: 0.00\"  -  dY: 0.00\"  -  Angle: 0.00") +
                kDeg);
}

// Each row types one letter into ME and expects the title of that mode. The lower-case "a" stands
// among capitals to show that case does not matter.
TEST_F(MeasureCommandsTest, TheGeneralCommandTakesItsModeLetterAtOnceAndRepeatsThatMode) {
  const struct {
    const char* letter;
    quint32 repeat;
    const char* title;
  } cases[] = {
      {"D", CommandIds::kMD, "Measure Distance  -  <Backspace>=Undo last point"},
      {"a", CommandIds::kM1, "Measure Area  -  <Backspace>=Undo last point"},
      {"P", CommandIds::kM4, "Measure Path  -  <Backspace>=Undo last pick"},
      {"2", CommandIds::kM2, "Measure Angle 2 pt"},
      {"3", CommandIds::kM3, "Measure Angle 3 pt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    m_harness.TypeCommand(QStringLiteral("ME"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Measure"));
    // A letter without a mode must neither end the command nor change it, which the unchanged
    // title shows.
    m_harness.Type(QString::fromLatin1("x"));  // no mode: dropped
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Measure"));
    m_harness.Type(QString::fromLatin1(c.letter));  // no Enter
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QString::fromLatin1(c.title));
    // The command to repeat is that of the chosen mode and not ME itself, so a repeat does not ask
    // for the letter again.
    EXPECT_EQ(m_harness.Processor().GetRepeatCommandId(), c.repeat);
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
}

// Directions count counter-clockwise from the positive x axis and stay positive: (0, -2) gives
// 270, not -90. The second point ends the command, so no Escape is typed.
TEST_F(MeasureCommandsTest, TwoPointAngleEndsWithTheDirectionOnThePromptLine) {
  const struct {
    double x, y;
    int style;
    QString text;
    double degrees;
  } cases[] = {
      {-1, 1, 1, QStringLiteral("135.00") + kDeg, 135.0},
      {0, -2, 0, QStringLiteral("270:00:00"), 270.0},
      {1, 0, 2, QStringLiteral("00") + kDeg + QStringLiteral("00'00\""), 0.0},
  };
  for (const auto& c : cases) {
    GetConfiguration()->AngularDegree = c.style;
    m_harness.TypeCommand(QStringLiteral("M2"));
    EXPECT_EQ(Running()->GetOptionLine(), QString());
    TypePoint(0, 0);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter end point> "));
    TypePoint(c.x, c.y);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(LastPrompt(), QStringLiteral("Angle: ") + c.text);
    // $STR and the clipboard hold the bare angle text; the word "Angle: " belongs to the prompt
    // line only.
    EXPECT_EQ(Str(), c.text);
    EXPECT_NEAR(Val(), c.degrees, 1e-9);
    EXPECT_EQ(PasteTextFromClipboard(), c.text);
  }
}

TEST_F(MeasureCommandsTest, TwoPointAngleTakesThePickedAngleOfALine) {
  {
    // The block closes the transaction's scope before the command starts, so the line is committed
    // and the transaction object gone by then.
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(6, 6)));
    add.Commit();
  }
  m_harness.TypeCommand(QStringLiteral("M2"));
  // Asks for the angle of a picked line in place of two typed points; the single click that
  // follows is all the command needs to end.
  m_harness.Type(QStringLiteral("="));
  m_harness.Click(CFPoint(5.5, 5.5));  // towards the far end: 45 degrees
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_NEAR(Val(), 45.0, 1e-9);
  EXPECT_EQ(LastPrompt(), QStringLiteral("Angle: 45.00") + kDeg);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

// The vertex is (0, 0) and the base ray runs through (1, 0). An end point at (0, 1) is 90
// counter-clockwise and 360 - 90 = 270 clockwise; (-1, -1) gives 225 and 135. An end point on the
// base ray gives 0, not 360.
TEST_F(MeasureCommandsTest, ThreePointAngleSpansCounterClockwiseOrClockwise) {
  const struct {
    double ex, ey;
    bool clockwise;
    double degrees;
  } cases[] = {
      {0, 1, false, 90.0},   {0, 1, true, 270.0}, {-1, -1, false, 225.0},
      {-1, -1, true, 135.0}, {2, 0, false, 0.0},  // on the base ray
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    m_harness.TypeCommand(QStringLiteral("M3"));
    // Rows with and without "c" alternate, so this also checks that a clockwise run does not carry
    // over: the option is off at each new start.
    EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[C]lockwise.measurement(off)"));
    if (c.clockwise)
      m_harness.Type(QStringLiteral("c"));
    TypePoint(0, 0);
    TypePoint(1, 0);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter end point - counter-clockwise from base> "));
    TypePoint(c.ex, c.ey);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Compares the prompt with $STR, so it proves only that the two agree; the size of the angle
    // is checked through $VAL below.
    EXPECT_EQ(LastPrompt(), QStringLiteral("Angle: %1").arg(Str()));
    EXPECT_NEAR(Val(), c.degrees, 1e-9);
  }
}

// The sides are 4, 3 and the closing 5, which is never typed but counts in the perimeter of 12.
// The area is 4 * 3 / 2 = 6, and the centroid is the mean of the corners, (4/3, 1).
TEST_F(MeasureCommandsTest, AreaOfATriangleEndedWithTabPlacesTheCentroidPointUndoably) {
  m_harness.TypeCommand(QStringLiteral("M1"));
  TypePoint(0, 0);
  TypePoint(4, 0);
  TypePoint(0, 3);
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("Area: 6.00\" sq   Perimeter: 12.00\"   Centroid: 1.33\",1.00\""));
  // Tab ends the measurement and places the centroid point; the area test that ends with Escape
  // expects no object.
  m_harness.Type(QStringLiteral("\t"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LastPrompt(), QStringLiteral("Area: 6.00\" sq   Perimeter: 12.00\"   Centroid: 1.33\",1.00\""));
  EXPECT_DOUBLE_EQ(Val(), 6.0);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("6.00\""));
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  auto* point = dynamic_cast<CPointObject*>(m_harness.Objects().GetAt(0));
  ASSERT_NE(point, nullptr);
  // The point lies at the full 4/3 and not at the 1.33 of the text, hence the tight tolerance.
  EXPECT_NEAR(point->Vertex(0).x, 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(point->Vertex(0).y, 1.0, 1e-12);
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  // Undoing marks the object as erased but leaves it in the list, so index 0 can still be read.
  EXPECT_TRUE(m_harness.Objects().GetAt(0)->IsErased());
}

TEST_F(MeasureCommandsTest, AreaInSquareDisplayUnitsAndEscapeWithoutClicks) {
  const struct {
    int unit;
    const char* area;
    double value;
  } cases[] = {
      {kInch, "Area: 288.00\" sq", 288.0},
      {kFeet, "Area: 2.00' sq", 2.0},
      {kFeetInch, "Area: 2.00' sq", 2.0},  // feet and inches count as feet
      {kMM, "Area: 185806.08mm sq", 288.0 * 645.16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    // The row before leaves its own unit behind; without this reset the 24 and 12 would be typed
    // in that unit.
    GetConfiguration()->Unit = kInch;
    m_harness.TypeCommand(QStringLiteral("M1"));
    TypePoint(0, 0);
    TypePoint(24, 0);
    TypePoint(24, 12);
    TypePoint(0, 12);
    GetConfiguration()->Unit = c.unit;
    m_harness.PressEscape();
    EXPECT_TRUE(LastPrompt().startsWith(QString::fromLatin1(c.area))) << LastPrompt().toStdString();
    EXPECT_NEAR(Val(), c.value, 1e-6);
    // Ending the command must leave the user's unit as it was.
    EXPECT_EQ(GetConfiguration()->Unit, c.unit);
  }
  GetConfiguration()->Unit = kInch;
  m_harness.TypeCommand(QStringLiteral("M1"));
  m_harness.PressEscape();
  EXPECT_EQ(LastPrompt(), QStringLiteral("Area: 0.00\" sq   Perimeter: 0.00\"   Centroid: 0.00\",0.00\""));
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

// The circle has radius 2, so its length 2 * pi * 2 and its area pi * 2 * 2 are the same number,
// 12.57. The line from (10, 2) to (13, 6) is 5 long. Picking a curve a second time takes it out of
// the path.
TEST_F(MeasureCommandsTest, PathTogglesPickedCurvesAndMeasuresTheEnclosedArea) {
  {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CCircle>(CFPoint(5, 5), CFPoint(7, 5), 0, 0, 0, 0));
    add.Add(std::make_unique<CLine>(CFPoint(10, 2), CFPoint(13, 6)));
    add.Commit();
  }
  m_harness.TypeCommand(QStringLiteral("M4"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("__use.[L]ast.selection"));
  m_harness.Click(CFPoint(7, 5));
  const QString circleLength = QString::asprintf("%.2f\"", 4.0 * M_PI);
  const QString circleArea = QString::asprintf("%.2f\"", 4.0 * M_PI);
  EXPECT_EQ(
      Running()->GetOptionLine(),
      QStringLiteral("Path Distance: [%1]   Path Area: [%2]   Objects: [1]").arg(circleLength, circleArea));
  EXPECT_NEAR(Val(), 4.0 * M_PI, 1e-6);
  m_harness.Click(CFPoint(11.5, 4));
  EXPECT_TRUE(Running()->GetOptionLine().endsWith(QStringLiteral("Objects: [2]")));
  m_harness.Click(CFPoint(7, 5));  // the circle again: taken out
  // With only the open line left, the area part is gone from the text instead of showing zero.
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("Path Distance: [5.00\"]   Objects: [1]"));
  m_harness.PressEscape();
  EXPECT_EQ(LastPrompt(), QStringLiteral("Path Distance: [5.00\"]   Objects: [1]"));
  EXPECT_DOUBLE_EQ(Val(), 5.0);
}

// The corners make a rectangle of 10 by 5 with the first point repeated to close it: length 30,
// area 50. Besides the numbers, the test compares pictures of the view before, during and after
// the pick.
TEST_F(MeasureCommandsTest, PathOfAClosedPolylineEndsWithItsAreaInStrAndItsHighlightGone) {
  // The picture can differ during the pick only if highlighting is on.
  m_harness.Set(&CConfiguration::Highlight, 1);
  m_harness.TypeCommand(QStringLiteral("PI"));
  for (const CFPoint& corner : {CFPoint(2, 2), CFPoint(12, 2), CFPoint(12, 7), CFPoint(2, 7), CFPoint(2, 2)})
    TypePoint(corner.x, corner.y);
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  CDrawObject* polyline = m_harness.Objects().GetAt(0);
  // Parks the mouse outside the compared rectangle before the reference picture is taken.
  m_harness.MoveTo(CFPoint(18, 14));
  const CFRect around(1, 1, 13, 8);
  const QImage plain = ViewPart(around);

  m_harness.TypeCommand(QStringLiteral("M4"));
  m_harness.Click(CFPoint(7, 2));
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("Path Distance: [30.00\"]   Path Area: [50.00\"]   Objects: [1]"));
  EXPECT_TRUE(polyline->IsHighlighted());
  EXPECT_NE(ViewPart(around), plain);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  // A path has two results: $VAL keeps the length and $STR the area text.
  EXPECT_DOUBLE_EQ(Val(), 30.0);
  EXPECT_EQ(Str(), QStringLiteral("50.00\""));
  EXPECT_FALSE(polyline->IsHighlighted());
  EXPECT_EQ(ViewPart(around), plain) << "the polyline shows in its own colour again";
}

// Carries a result from one command to another: the area text left in $STR is typed into a text
// command. No other measurement may run in between, as it could replace the text.
TEST_F(MeasureCommandsTest, APathsAreaTextIsPlacedThroughStr) {
  m_harness.TypeCommand(QStringLiteral("PI"));
  for (const CFPoint& corner : {CFPoint(2, 2), CFPoint(12, 2), CFPoint(12, 7), CFPoint(2, 7), CFPoint(2, 2)})
    TypePoint(corner.x, corner.y);
  m_harness.PressEscape();
  m_harness.TypeCommand(QStringLiteral("M4"));
  // A typed point on the bottom side picks the polyline just as a click does.
  TypePoint(7, 2);
  m_harness.PressEscape();
  m_harness.TypeCommand(QStringLiteral("TL"));
  TypePoint(14, 10);
  m_harness.Type(QStringLiteral("$STR\r"));
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  const auto* text = dynamic_cast<const CTextLine*>(m_harness.Objects().GetAt(1));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->GetText().startsWith(QStringLiteral("50.00\""))) << text->GetText().toStdString();
}

// The prompt bar shows what the view's prompt line gets, as the main frame
// wires it, and what the processor writes to it.
class PromptLine : public PromptBarSink {
public:
  // Listens in two places, as the processor's sink and on the view's signal. Both write to the
  // same string, so it holds whichever text came last. Create it before the commands whose texts
  // it should catch.
  explicit PromptLine(ProgramHarness& harness) : m_harness(harness) {
    harness.Processor().SetPromptBarSink(this);
    m_connection = QObject::connect(&harness.View(), &CVantroView::PromptChanged,
                                    [this](const QString& text) { shown = text; });
  }
  // The connection has no receiver object that would end it, and the processor holds a plain
  // pointer to this object. Both must be undone here, or a later prompt would write into a
  // destroyed object. The harness has to outlive this object.
  ~PromptLine() override {
    QObject::disconnect(m_connection);
    m_harness.Processor().SetPromptBarSink(nullptr);
  }
  // A copy would undo the registration when destroyed, while the signal still writes to the first
  // object.
  PromptLine(const PromptLine&) = delete;
  PromptLine& operator=(const PromptLine&) = delete;
  void SetPromptBarText(int kind, const QString& text) override {
    // Texts of any other kind are dropped and leave the string as it is.
    if (kind == 2)
      shown = text;
  }
  QString shown;

private:
  ProgramHarness& m_harness;
  QMetaObject::Connection m_connection;
};

// Covers the three ways a measurement ends: Escape, Tab and the last point itself. In each, the
// result must be the last text written, with nothing clearing it when the command goes away.
TEST_F(MeasureCommandsTest, TheResultStaysOnThePromptLineOnceTheMeasurementEnded) {
  PromptLine line(m_harness);
  const struct {
    const char* code;
    std::vector<CFPoint> points;
    const char* ending;  // typed after the points; empty: the last point ends it
    QString result;
  } cases[] = {
      {"MD",
       {{0, 0}, {3, 4}},
       "\x1b",
       QStringLiteral(
           "Distance: 5.00\"  -  Total Dist: 5.00\"  -  dX: 3.00\"  -  dY: 4.00\"  -  Angle: 53.13") +
           kDeg},
      {"M1",
       {{0, 0}, {4, 0}, {0, 3}},
       "\t",
       QStringLiteral("Area: 6.00\" sq   Perimeter: 12.00\"   Centroid: 1.33\",1.00\"")},
      {"M2", {{0, 0}, {0, 2}}, "", QStringLiteral("Angle: 90.00") + kDeg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    for (const CFPoint& point : c.points)
      TypePoint(point.x, point.y);
    // For the two-point angle this string is empty and types nothing, as its second point has
    // already ended the command.
    m_harness.Type(QString::fromLatin1(c.ending));
    m_harness.ProcessEvents();
    ASSERT_EQ(Running(), nullptr);
    EXPECT_EQ(line.shown, c.result);
  }
  // The next command clears it.
  m_harness.TypeCommand(QStringLiteral("MD"));
  m_harness.ProcessEvents();
  EXPECT_EQ(line.shown, QStringLiteral("Enter first point> "));
  m_harness.PressEscape();
}

// From (0, 0, 0) to (3, 4, 12) the length is the root of 9 + 16 + 144, that is 13. The bearing is
// taken from north, 90 - 53.13 = 36.87 degrees or 36 degrees 52 minutes 12 seconds, while HAng is
// taken from the x axis.
TEST_F(MeasureCommandsTest, ThreeDimensionalDistanceWithElevations) {
  m_harness.TypeCommand(QStringLiteral("3M"));
  auto* measure = dynamic_cast<CMeasure3DCommand*>(Running());
  ASSERT_NE(measure, nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Measure 3D  -  <Backspace>=Undo last point"));
  EXPECT_EQ(Running()->GetOptionLine(), QString());
  // Typed directly, because TypePoint writes two coordinates only; the events then have to be
  // processed by hand.
  m_harness.Type(QStringLiteral("0,0,0\r"));
  m_harness.Type(QStringLiteral("3,4,12\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("3D Seg Dist: 13.00\"  /  Bearing: N36") + kDeg +
                QStringLiteral(
                    "52'12\"E  /  Total: 13.00\"  /  Delta: x3.00\", y4.00\", z12.00\"  /  HAng: 53.13") +
                kDeg + QStringLiteral("   VAng: 75.96") + kDeg)
      << Running()->GetOptionLine().toStdString();
  EXPECT_DOUBLE_EQ(Val(), 13.0);
  // Straight up: no plan direction, a vertical angle of 90 degrees.
  m_harness.Type(QStringLiteral("3,4,20\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("HAng: 0.00") + kDeg +
                                                  QStringLiteral("   VAng: 90.00")));
  // The step from height 12 to 20 adds 8 to the 13. Backspace below takes that step back.
  EXPECT_DOUBLE_EQ(measure->GetTotalLength(), 21.0);
  m_harness.Type(QStringLiteral("\b"));
  EXPECT_DOUBLE_EQ(measure->GetTotalLength(), 13.0);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("13.00\""));
}

// Compares the point number mode before and after a run that is broken off without points, so the
// mode must be handed back on Escape too.
TEST_F(MeasureCommandsTest, ThreeDimensionalMeasureGivesPointNumberModeBack) {
  m_harness.Set(&CConfiguration::PtNumMode, 0);
  m_harness.TypeCommand(QStringLiteral("3M"));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LastPrompt(), QString());
  EXPECT_EQ(GetConfiguration()->PtNumMode, 0);
}

// Calls the text function directly, without a command. The sign of the y step gives N or S and
// that of the x step E or W. As an azimuth, S45W becomes 180 + 45 = 225, counted clockwise from
// north.
TEST_F(MeasureCommandsTest, BearingTextsOfTheFourQuadrantsAndAsAzimuth) {
  const QString d = kDeg;
  EXPECT_EQ(MeasureBearingText({0, 0}, {1, 1}), QStringLiteral("N45") + d + QStringLiteral("00'00\"E"));
  EXPECT_EQ(MeasureBearingText({0, 0}, {1, -1}), QStringLiteral("S45") + d + QStringLiteral("00'00\"E"));
  EXPECT_EQ(MeasureBearingText({0, 0}, {-1, -1}), QStringLiteral("S45") + d + QStringLiteral("00'00\"W"));
  EXPECT_EQ(MeasureBearingText({0, 0}, {-1, 1}), QStringLiteral("N45") + d + QStringLiteral("00'00\"W"));
  GetConfiguration()->BearingLabelMode = 1;
  EXPECT_EQ(MeasureBearingText({0, 0}, {-1, -1}), QStringLiteral("225") + d + QStringLiteral("00'00\""));
}

// The points are vertex, start, a point in between and end. The one in between decides which way
// round the angle goes: from (1, 0) to (0, 1) it is 90 through (1, 1), but 270 through (-1, -1).
TEST_F(MeasureCommandsTest, FourPointAngleReportsTheSweepAndAddsNothing) {
  const struct {
    double mx, my, ex, ey;
    double magnitude;
  } cases[] = {
      {0, 1, -1, 0, 180.0},
      {1, 1, 0, 1, 90.0},
      {-1, -1, 0, 1, 270.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magnitude);
    m_harness.TypeCommand(QStringLiteral("/ME4"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter vertex (center) point of angle> "));
    TypePoint(0, 0);
    TypePoint(1, 0);
    TypePoint(c.mx, c.my);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter end point > "));
    TypePoint(c.ex, c.ey);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Only the size is compared, so this test does not fix the sign for either direction.
    EXPECT_NEAR(std::fabs(Val()), c.magnitude, 1e-6);
    EXPECT_EQ(LastPrompt(), QStringLiteral(" Angle: %1").arg(Str()));
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

// Unlike the other mode keys, "4" starts a separate command. The events are processed first so
// that the change has taken place before the running command is looked at.
TEST_F(MeasureCommandsTest, TheFourthModeOfTheGeneralCommandHandsOverToTheFourPointMeasure) {
  m_harness.TypeCommand(QStringLiteral("ME"));
  m_harness.Type(QStringLiteral("4"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetCommandId(), CommandIds::kSlashME4);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(MeasureCommandsTest, ObjectLengthLeavesTheLabelTextAndStartsThePlacingCommand) {
  m_harness.Set(&CConfiguration::ObjectLengthPlaceText, 1);
  // Cleared first, so that the label found later can only come from this run.
  m_harness.Set(&CConfiguration::PendingText, QString());
  {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(11, 1)));
    add.Commit();
  }
  m_harness.TypeCommand(QStringLiteral("OL"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("place.[T]ext.only(ON)   [L]eader(off)"));
  // Both keys flip their option at once, in either case of the letter: text goes from on to off,
  // leader from off to on.
  m_harness.Type(QStringLiteral("t"));
  m_harness.Type(QStringLiteral("L"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("place.[T]ext.only(off)   [L]eader(ON)"));
  m_harness.Click(CFPoint(5, 1));
  m_harness.ProcessEvents();
  // The leader command places the label.
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetCommandId(), CommandIds::kDotLDOL);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  // The line from x = 1 to x = 11 is 10 long. The label stays pending although the placing command
  // was cancelled, and it carries no inch sign.
  EXPECT_EQ(GetConfiguration()->PendingText, QStringLiteral("L: 10.00"));
  // The option flipped with "t" is kept in the configuration after the command has ended.
  EXPECT_EQ(GetConfiguration()->ObjectLengthPlaceText, 0);
  EXPECT_EQ(m_harness.ObjectCount(), 1);

  // Empty space: nothing is left and nothing starts.
  m_harness.TypeCommand(QStringLiteral("OL"));
  m_harness.Click(CFPoint(5, 10));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // The label left by the first run must be gone, so a missed pick clears the pending text too.
  EXPECT_EQ(GetConfiguration()->PendingText, QString());
}

}  // namespace measure_commands_test
