// "BL": a picked line gets its bearing label on the cursor's side, read
// toward the end nearer the pick; a picked arc gets its curve label as one
// multi-line text, or one level text line per item with "Individual Text
// Lines"; a pick on nothing adds nothing. Two picked
// points, split labels, Ctrl+wheel turns (laid level first) and table mode;
// "BU" labels a chain of connected lines on its timer and puts a curve tag
// beyond its arc.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentPlace.h"
#include "components/GroupTables.h"
#include "config/CConfiguration.h"
#include "drawing/DrawingTables.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "survey/LineCurveTables.h"
#include "survey/ui/CBearingLabelCommand.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bearing_label_command_test {

// Each test sets this registry value to 1 while it runs. The fixture keeps the old value in
// m_surveyShown and writes it back at the end.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

// Fixes the settings that the expected strings and positions below depend on, then drives the
// command through the harness as a user would, by typed keys, clicks and wheel turns. GetStep() is
// 0 while an object is awaited, 1 at the placement click and 2 at the second click of a split
// label.
class BearingLabelCommandTest : public testing::Test {
protected:
  // The old registry value is read in the initializer list, before the body overwrites it. Moving
  // the read below the write would save the 1 and lose the user's setting.
  BearingLabelCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    // Distances come out in feet with two decimals and no unit mark. The 10 inch line of the tests
    // is 10 / 12 = 0.833, written ".83".
    m_harness.Set(&CConfiguration::Unit, 2);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    // acos(0) is a quarter turn, so bearings are measured from the +y direction: a line going up
    // reads "N 00...", one going left "N 90...W".
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLeadingZero, 1);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    // Top format 3 with bottom format 0 gives a single text holding just the bearing. Tests that
    // need another layout set the top format themselves before they pick.
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 3);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
    m_harness.Set(&CConfiguration::BearingLabelOffset, 0.1);
    m_harness.Set(&CConfiguration::LabelAngleRule, 0.0);
    m_harness.Set(&CConfiguration::UseConversionFactorForBL, 0);
    // With six items switched on, a curve label has six lines; the arc tests count them.
    for (int Settings::*show : {&CConfiguration::ShowArcLabel, &CConfiguration::ShowDeltaAngle, &CConfiguration::ShowChord,
                                &CConfiguration::ShowChBearing, &CConfiguration::ShowRadius, &CConfiguration::ShowTangent})
      m_harness.Set(show, 1);
    // The items get the orders 1 to 6 in list order, so "Arc" comes first and "Tangent" last. The
    // arc tests look for exactly these two at the ends of the label.
    int order = 0;
    for (int Settings::*key : {&CConfiguration::ArcOrder, &CConfiguration::DeltaAngleOrder, &CConfiguration::ChordOrder,
                               &CConfiguration::ChBearingOrder, &CConfiguration::RadiusOrder, &CConfiguration::TangentOrder})
      m_harness.Set(key, ++order);
    m_harness.Set(&CConfiguration::ArcLabel, QStringLiteral("Arc"));
    m_harness.Set(&CConfiguration::DeltaAngleLabel, QStringLiteral("Delta Angle"));
    m_harness.Set(&CConfiguration::ChordLabel, QStringLiteral("Chord"));
    m_harness.Set(&CConfiguration::ChBearingLabel, QStringLiteral("Ch Bearing"));
    m_harness.Set(&CConfiguration::RadiusLabel, QStringLiteral("Radius"));
    m_harness.Set(&CConfiguration::TangentLabel, QStringLiteral("Tangent"));
    m_harness.Set(&CConfiguration::ArcLabelDelimiter, QStringLiteral("="));
    // Works on a copy, so the other text settings keep their values and just the height changes.
    // The 0.2 is also a distance in the curve tag test, where the tag stands one text height
    // beyond the arc.
    CTextSettings text = GetSettingValues()->TextSettingsRecord;
    text.CharSize.cy = 0.2;
    m_harness.Set(&CConfiguration::TextSettingsRecord, text);
  }
  // Puts back what outlives the fixture. A table mode left on by one test would make the next
  // one's labels read "L1" instead of a bearing.
  ~BearingLabelCommandTest() override {
    // The line table mode lives for the run of the program.
    CBearingLabelCommand::SetLineTableMode(false);
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }
  // Returns a reference to the document's own list, so a test can plant rows in it as well as see
  // what the command collects there.
  QStringList& LineRows() { return m_harness.Document().GetTables().lineTableRows; }

  // Null when no command runs and also when the current command is of another type. The posted
  // table test uses this to see the table placement take over and hand back.
  CBearingLabelCommand* Running() {
    return dynamic_cast<CBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // Collects the text objects in drawing order, so the oldest label is at index 0. Erased objects
  // are passed over, which is how an undone label drops out of the count. The pointers are
  // borrowed from the drawing's list.
  std::vector<CTextLine*> Texts() {
    std::vector<CTextLine*> found;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased())
        if (auto* text = dynamic_cast<CTextLine*>(object.get()))
          found.push_back(text);
    return found;
  }

  // The line from (2, 5) to (12, 5) picked near its west end, at the placement step.
  void PickLine() {
    // The line runs from x = 2 to x = 12. A pick at x = 3 is 1 from the west end and 9 from the
    // east end, so the label reads westward. The ASSERT macros return from this helper, which is
    // why it has to be void.
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
    m_harness.TypeCommand(QStringLiteral("BL"));
    ASSERT_NE(Running(), nullptr);
    m_harness.Click(CFPoint(3, 5));
    ASSERT_EQ(Running()->GetStep(), 1);
  }
  // Tests compare this number before and after a placement to show that one label costs one undo
  // step, however many texts it consists of.
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness m_harness;
  int m_surveyShown = 0;
};

TEST_F(BearingLabelCommandTest, LabelsALineOnTheCursorSide) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Line or Arc object to label (pick will show direction) > "));
  // Picked near its west end: the line reads westward.
  m_harness.Click(CFPoint(3, 5));
  ASSERT_EQ(Running()->GetStep(), 1);
  // P2 is the end the label reads toward, here (2, 5), the end nearer the pick.
  EXPECT_NEAR(Running()->GetP2().x, 2.0, 1e-9);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select label placement point> "));
  // The cursor is moved below the line first, so the preview and the title can be checked before
  // anything is placed.
  m_harness.MoveTo(CFPoint(7, 4.5));
  ASSERT_EQ(Running()->GetPreviewTexts().size(), 1u);
  EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Bearing Label    /    N 90")));
  m_harness.Click(CFPoint(7, 4.5));
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  // From north to due west is a quarter turn counter-clockwise, hence 90 degrees and the letter W.
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("N 90\u00B000'00\"W"));
  // Turned to read left to right, below the line where the cursor was.
  EXPECT_NEAR(std::fmod(texts[0]->GetAngle() + 1e-12, 2 * std::acos(-1.0)), 0.0, 1e-9);
  EXPECT_LT(texts[0]->Vertex(0).y, 5.0);
  // 7 is the x of the click and also the middle of the line, (2 + 12) / 2.
  EXPECT_NEAR(texts[0]->Vertex(0).x, 7.0, 1e-9);
  // Placing a label does not end the command; it goes back to waiting for the next object.
  EXPECT_EQ(Running()->GetStep(), 0);
}

TEST_F(BearingLabelCommandTest, LabelsAnArcWithItsCurveDataAndMissesNothing) {
  // Exploded labels let the test look at the curve items as separate texts.
  m_harness.Set(&CConfiguration::ExplodeArcLabels, 1);
  // The arc has its centre at (6, 10) and radius 2. It runs from the west point over the top and
  // the east side to the bottom, 270 degrees in all.
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(4, 10), CFPoint(6, 12), CFPoint(6, 8), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  const int before = m_harness.ObjectCount();
  // This point is 12 across and 9 down from the centre, so 15 away from it and 13 from the arc,
  // well out of reach of a pick.
  m_harness.Click(CFPoint(18, 1));
  EXPECT_EQ(Running()->GetStep(), 0);
  EXPECT_EQ(m_harness.ObjectCount(), before);

  // Three quarters of a circle: its tangent is not defined.
  m_harness.Click(CFPoint(6.1, 8.05));
  // The pick is about 1.95 from the centre, so some 0.05 inside the arc and close to its end at
  // (6, 8). Half of the 270 degree sweep is 135, where the tangent function is negative, so no
  // tangent length can be given.
  ASSERT_EQ(Running()->GetStep(), 1);
  EXPECT_TRUE(Running()->IsCurveLabel());
  m_harness.Click(CFPoint(14, 13));
  const std::vector<CTextLine*> texts = Texts();
  // One text for each of the six items switched on in the fixture.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_TRUE(texts.front()->GetText().startsWith(QStringLiteral("Arc="))) << texts.front()->GetText().toStdString();
  EXPECT_EQ(texts.back()->GetText(), QStringLiteral("Tangent=N/A"));
  for (const CTextLine* text : texts) {
    EXPECT_EQ(text->GetAngle(), 0.0);
    EXPECT_LT(text->Vertex(0).y, 13.0 + 1e-9);
  }
  // A click lands on a whole pixel, so the expected point is the one that pixel stands for, not
  // the raw (14, 13).
  EXPECT_EQ(texts.front()->Vertex(0), m_harness.PixelPoint(CFPoint(14, 13)));
}

TEST_F(BearingLabelCommandTest, CurveLabelIsOneMultiLineTextUnlessExploded) {
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(4, 10), CFPoint(6, 12), CFPoint(6, 8), 0, 0, 0, 0));
  // Both passes work in the same drawing, first with one text and then exploded. The first label
  // is left in place so that the second can be measured against it.
  for (const int explode : {0, 1}) {
    m_harness.Set(&CConfiguration::ExplodeArcLabels, explode);
    m_harness.TypeCommand(QStringLiteral("BL"));
    ASSERT_NE(Running(), nullptr);
    m_harness.Click(CFPoint(6.1, 8.05));
    ASSERT_EQ(Running()->GetStep(), 1);
    // The preview is one text either way.
    m_harness.MoveTo(CFPoint(14, 13));
    ASSERT_EQ(Running()->GetPreviewTexts().size(), 1u);
    // Taken after the preview and just before the placing click, so the difference counts that
    // click alone. The six exploded texts must share one level, or undoing a label would take six
    // steps.
    const int before = UndoLevel();
    m_harness.Click(CFPoint(14, 13));
    EXPECT_EQ(UndoLevel(), before + 1) << "one undo level";
    // Ends the command, so the next pass starts a new one with the other setting.
    m_harness.PressEscape();
    std::vector<CTextLine*> texts = Texts();
    if (explode == 0) {
      ASSERT_EQ(texts.size(), 1u);
      // The lines of the single text are separated by a carriage return, not a line feed.
      const QStringList lines = texts[0]->GetText().split(QLatin1Char('\r'));
      ASSERT_EQ(lines.size(), 6);
      EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Arc=")));
      EXPECT_EQ(lines.back(), QStringLiteral("Tangent=N/A"));
      EXPECT_EQ(texts[0]->GetAngle(), 0.0);
      EXPECT_EQ(texts[0]->Vertex(0), m_harness.PixelPoint(CFPoint(14, 13)));
    } else {
      // The first label stays; the second came as six texts, top to bottom.
      ASSERT_EQ(texts.size(), 7u);
      // Index 0 is the label from the first pass, so the exploded texts are at 1 to 6.
      EXPECT_TRUE(texts[1]->GetText().startsWith(QStringLiteral("Arc=")));
      EXPECT_EQ(texts[6]->GetText(), QStringLiteral("Tangent=N/A"));
      for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i]->GetText().contains(QLatin1Char('\r')));
        // The six texts share one left edge and go down the page, like the lines of the single
        // text they replace.
        EXPECT_NEAR(texts[i]->Vertex(0).x, texts[1]->Vertex(0).x, 1e-9);
        if (i > 1) {
          EXPECT_LT(texts[i]->Vertex(0).y, texts[i - 1]->Vertex(0).y);
        }
      }
      EXPECT_NEAR(texts[1]->Vertex(0).y, texts[0]->Vertex(0).y, 1e-9) << "the first line stays where the text began";
    }
  }
}

TEST_F(BearingLabelCommandTest, WheelTurnedLabelIsLaidLevelFirst) {
  // A line at 30 degrees: the floating label reads along it until the wheel turns it.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(2 + 10 * std::cos(kPi / 6), 2 + 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  // The pick is near the lower end, so the bearing reads toward that end while the text may be
  // turned round to stay readable. The angle check below therefore compares modulo half a turn.
  m_harness.Click(CFPoint(2.5, 2.3));
  ASSERT_EQ(Running()->GetStep(), 1);
  m_harness.MoveTo(CFPoint(30, 30));
  ASSERT_FALSE(Running()->GetPreviewTexts().empty());
  const double along = Running()->GetPreviewTexts().front()->GetAngle();
  // The line rises 5 over 8.66, which is 30 degrees.
  EXPECT_NEAR(std::remainder(along, kPi), std::atan2(5.0, 10 * std::cos(kPi / 6)), 1e-9);
  // The angles are the totals expected after each step, not the change it makes. The first notch
  // lays the 30 degree label level at 0 instead of adding 90; the following ones go to 90 and 180,
  // then back through 90 and 0 to -90. A delta of 120 is one wheel notch in Qt.
  const struct {
    int delta;
    double angle;
  } turns[] = {{120, 0.0}, {120, kPi / 2}, {120, kPi}, {-120, kPi / 2}, {-120, 0.0}, {-120, -kPi / 2}};
  for (const auto& turn : turns) {
    m_harness.Wheel(CFPoint(30, 30), turn.delta, Qt::ControlModifier);
    ASSERT_FALSE(Running()->GetPreviewTexts().empty());
    // Taking the remainder by a full turn makes 180 and -180 degrees count as the same angle.
    EXPECT_NEAR(std::remainder(Running()->GetPreviewTexts().front()->GetAngle() - turn.angle, 2 * kPi), 0.0, 1e-9)
        << turn.angle;
  }
}

TEST_F(BearingLabelCommandTest, FormatKeyThenTypedPick) {
  m_harness.Set(&CConfiguration::Unit, 1);  // typed coordinates in inches, the world's unit
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  // "L" opens the list of formats, and the digit after it picks one and closes the list, as the
  // return of the first prompt shows.
  m_harness.Type(QStringLiteral("L"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Label.Formats:")));
  m_harness.Type(QStringLiteral("2"));
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 2);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Line or Arc object to label (pick will show direction) > "));
  // Digits of a typed point are the point's, not format keys.
  m_harness.Type(QStringLiteral("3,5\r"));
  EXPECT_EQ(Running()->GetStep(), 1);
  // Had the 3 of "3,5" been taken for a format key, the setting would be back at 3. The typed
  // point lies on the line, so it counts as a pick and leads to placement.
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 2);
}

TEST_F(BearingLabelCommandTest, TwoPointPickLabelsThePointsThenAsksForObjects) {
  m_harness.Set(&CConfiguration::Unit, 1);
  // With method 2 the command asks for two points, and no line has to exist in the drawing.
  m_harness.Set(&CConfiguration::BearingLabelPickMethod, 2);
  m_harness.Set(&CConfiguration::ManualEntryMode, 1);  // typed points are absolute
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select 1st Point> "));
  EXPECT_TRUE(Running()->GetOptionLine().endsWith(QStringLiteral("[P]ick.method(2-pick.points)")));
  m_harness.Type(QStringLiteral("2,5\r"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select 2nd Point> "));
  // The same point again is no line.
  m_harness.Type(QStringLiteral("2,5\r"));
  // Two equal points have no direction, so the second is refused and the command keeps asking for
  // it. The first point is kept, as the label further down shows.
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select 2nd Point> "));
  m_harness.Type(QStringLiteral("12,5\r"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select label placement point> "));
  // Read in the order the points were given: eastward.
  EXPECT_EQ(Running()->GetP2(), CFPoint(12, 5));
  m_harness.Click(CFPoint(7, 5.5));
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("N 90\u00B000'00\"E"));
  EXPECT_GT(texts[0]->Vertex(0).y, 5.0);
  // The two points serve one label; after it the command asks for objects again. That is why the
  // first "P" below leads to the point method and the second back to objects.
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Line or Arc object to label (pick will show direction) > "));
  // P toggles the method back.
  m_harness.Type(QStringLiteral("P"));
  EXPECT_EQ(Running()->GetPickMethod(), CBearingLabelCommand::kPointPick);
  m_harness.Type(QStringLiteral("P"));
  EXPECT_EQ(Running()->GetPickMethod(), CBearingLabelCommand::kObjectPick);
}

TEST_F(BearingLabelCommandTest, SplitLabelTakesTwoClicksInOneUndoLevelAndEscapeLeavesNothing) {
  // Format 4 places the bearing and the distance as two separate texts, each with its own click.
  m_harness.Set(&CConfiguration::BearingTopLabelFormat, 4);
  PickLine();
  EXPECT_TRUE(Running()->IsSplitLabel());
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select far left point for Bearing placement> "));
  // Taken before the first of the two clicks, so that both fall inside the measured span.
  const int level = UndoLevel();
  m_harness.Click(CFPoint(5, 5.5));
  ASSERT_EQ(Running()->GetStep(), 2);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select far right point for Distance placement> "));
  // The first click only fixes where the bearing goes. Nothing enters the drawing until the second
  // one, so Escape between them has nothing to take back.
  EXPECT_TRUE(Texts().empty());
  m_harness.Click(CFPoint(10, 5.5));
  std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("N 90\u00B000'00\"W"));
  EXPECT_EQ(texts[1]->GetText(), QStringLiteral(".83"));
  EXPECT_LT(texts[0]->Vertex(0).x, texts[1]->Vertex(0).x);
  // Both halves share one undo level, so one undo removes the whole label.
  EXPECT_EQ(UndoLevel(), level + 1);
  EXPECT_EQ(Running()->GetStep(), 0);

  // Escape after the bearing's click: neither half stays.
  m_harness.Click(CFPoint(6, 5));
  // (6, 5) is 4 from the west end and 6 from the east end, so it is still a valid pick of the same
  // line.
  ASSERT_EQ(Running()->GetStep(), 1);
  m_harness.Click(CFPoint(5, 5.5));
  ASSERT_EQ(Running()->GetStep(), 2);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  // These are the two texts of the first label; the abandoned one adds neither a text nor an undo
  // level.
  EXPECT_EQ(Texts().size(), 2u);
  EXPECT_EQ(UndoLevel(), level + 1);
}

TEST_F(BearingLabelCommandTest, CtrlWheelTurnsAFloatingLabelByQuarterTurns) {
  PickLine();
  m_harness.MoveTo(CFPoint(7, 8));
  ASSERT_FALSE(Running()->GetPreviewTexts().empty());
  // The angle before any turning is the base from which the preview's rotation is measured.
  const double start = Running()->GetPreviewTexts().front()->GetAngle();
  const auto turns = [&](int delta, int count) {
    for (int i = 0; i < count; ++i)
      m_harness.Wheel(CFPoint(7, 8), delta, Qt::ControlModifier);
  };
  turns(120, 1);  // starts the turned state
  // The first notch spends itself on entering the turned state, so the rotation is still 0 and the
  // second notch is the first to add 90 degrees.
  EXPECT_EQ(Running()->GetRotation(), 0.0);
  turns(120, 1);
  EXPECT_NEAR(Running()->GetRotation(), std::acos(0.0), 1e-12);
  ASSERT_FALSE(Running()->GetPreviewTexts().empty());
  // Four times acos(0) is a full turn, so the difference is compared without regard to whole
  // turns.
  EXPECT_NEAR(std::remainder(Running()->GetPreviewTexts().front()->GetAngle() - start - std::acos(0.0),
                             4 * std::acos(0.0)),
              0.0, 1e-9);
  EXPECT_TRUE(m_harness.Prompts().back().startsWith(QStringLiteral("Text Angle = [90")))
      << m_harness.Prompts().back().toStdString();
  // Four quarter turns bring it round; one back undoes one.
  turns(120, 3);
  // 90 and three more quarter turns make 360, which is brought back to 0 rather than left to grow.
  EXPECT_NEAR(Running()->GetRotation(), 0.0, 1e-12);
  turns(-120, 1);
  // Going back from 0 gives -90, not 270.
  EXPECT_NEAR(Running()->GetRotation(), -std::acos(0.0), 1e-12);
}

TEST_F(BearingLabelCommandTest, TableModeShowsTheTagAndStoresTheRow) {
  // Rows a former run left behind are not this run's.
  LineRows().append(QStringLiteral("LINE=L5,BEARING=N,DISTANCE=1"));
  PickLine();
  // The planted L5 row is gone by the time the line is picked, so this run's numbering starts at
  // L1.
  EXPECT_TRUE(LineRows().isEmpty());
  m_harness.Type(QStringLiteral("\t"));
  ASSERT_TRUE(Running()->IsTableMode());
  // The row holds the tag, the bearing toward the picked end and the length in feet, 10 / 12 =
  // .83.
  const QString row = QStringLiteral("LINE=L1,BEARING=N 90\u00B000'00\"W,DISTANCE=.83");
  EXPECT_EQ(Running()->GetTableRow(), row);
  EXPECT_EQ(LineRows(), QStringList{row}) << "TAB collects the row at once";
  EXPECT_TRUE(Running()->GetOptionLine().startsWith(QStringLiteral(".[TAB]=Table_(ON)")));
  // Collecting a row posts nothing yet; the table command is posted once the label is placed.
  EXPECT_TRUE(m_harness.DelayedCommands().empty());
  m_harness.Click(CFPoint(7, 4.5));
  std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  // In table mode the drawing shows just the tag. The bearing and distance travel with the text as
  // extended data, so the row can be read back from the label itself.
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("L1"));
  EXPECT_EQ(texts[0]->GetXDataString(QStringLiteral("BEARING_LABEL"), 0), row);
  EXPECT_TRUE(texts[0]->GetXDataString(QStringLiteral("BEARING_CODE"), 0).isEmpty());
  // The placed label sends its row to the line table 100 ms later.
  ASSERT_EQ(m_harness.DelayedCommands().size(), 1u);
  // The harness records posted commands with their delay in milliseconds, so the test can check
  // both without waiting.
  EXPECT_EQ(m_harness.DelayedCommands()[0], std::make_pair(int(CommandIds::kSlashLINETABLE), 100));
  // The mode stays for the next line, which takes the next tag (L1 still
  // waits for its table) and is collected at the pick; the direction
  // flipped, the row follows under the same tag.
  m_harness.Click(CFPoint(3, 5));
  ASSERT_TRUE(Running()->IsTableMode());
  ASSERT_EQ(LineRows().size(), 2);
  EXPECT_TRUE(LineRows()[1].startsWith(QStringLiteral("LINE=L2,BEARING=N 90\u00B000'00\"W,")));
  m_harness.Type(QStringLiteral("F"));
  // Flipping rewrites the second row in place. A count of 3 would mean the old direction had
  // stayed behind as a row of its own.
  ASSERT_EQ(LineRows().size(), 2);
  EXPECT_TRUE(LineRows()[1].startsWith(QStringLiteral("LINE=L2,BEARING=N 90\u00B000'00\"E,"))) << LineRows()[1].toStdString();
  EXPECT_EQ(Running()->GetTableRow(), LineRows()[1]);
  // TAB turns it off: the row goes again and the label shows its bearing.
  m_harness.Type(QStringLiteral("\t"));
  EXPECT_FALSE(Running()->IsTableMode());
  // Turning the mode off takes back just the row of the label still in hand; L1 belongs to a
  // placed label and stays.
  EXPECT_EQ(LineRows(), QStringList{row});
  m_harness.MoveTo(CFPoint(7, 4.5));
  ASSERT_FALSE(Running()->GetPreviewTexts().empty());
  EXPECT_EQ(Running()->GetPreviewTexts().front()->GetText(), QStringLiteral("N 90\u00B000'00\"E"));
  // On again and Escape: a label never placed leaves no row.
  m_harness.Type(QStringLiteral("\t"));
  EXPECT_EQ(LineRows().size(), 2);
  m_harness.PressEscape();
  EXPECT_EQ(LineRows(), QStringList{row});
  // The one posted command is still that of the first label, since the second was never placed.
  EXPECT_EQ(m_harness.DelayedCommands().size(), 1u);
}

// The table command a tabled label posts runs over "BL": the first table is
// placed by a click, the next label updates it in place, and the labelling
// goes on.
TEST_F(BearingLabelCommandTest, PostedTableCommandsRunOverTheLabelCommand) {
  PickLine();
  m_harness.Type(QStringLiteral("\t"));
  m_harness.Click(CFPoint(7, 4.5));
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  ASSERT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kSlashLINETABLE));
  // The test sends the recorded command itself, standing in for the delay. Building the first
  // table posts a second command that lets the user place it.
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kSlashLINETABLE));
  ASSERT_NE(Running(), nullptr) << "the label command still runs";
  ASSERT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kDotPASTEMATRIXTT));
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotPASTEMATRIXTT));
  // The current command is now the table placement, so the cast in Running() yields null. The
  // label command comes back once the table is placed.
  EXPECT_EQ(Running(), nullptr) << "the table follows the cursor";
  m_harness.Click(CFPoint(3, 1));
  ASSERT_NE(Running(), nullptr) << "placed, the label command goes on";
  EXPECT_EQ(Running()->GetStep(), 0);
  // Searches the drawing anew at each call, so no pointer is kept across an update of the table.
  // The kind is filled in by IsGroupTableName, so it has to be compared after that call in the
  // condition.
  const auto tables = [this] {
    std::vector<const CComponentPlace*> found;
    for (const auto& object : m_harness.Objects()) {
      int kind = 0;
      if (!object->IsErased() && IsGroupTableName(*object, kind) && kind == kLineTable)
        found.push_back(static_cast<const CComponentPlace*>(object.get()));
    }
    return found;
  };
  ASSERT_EQ(tables().size(), 1u);
  // The rows are read from the placed table, which shows that the collected row reached it.
  EXPECT_EQ(ReadTableRows(*tables()[0]), QStringList{QStringLiteral("LINE=L1,BEARING=N 90\u00B000'00\"W,DISTANCE=.83")});

  // The next line, tabled at its pick, updates the table where it stands.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(11, 0), CFPoint(11, 3.5), 0, 0, 0, 0));
  // The pick is 0.3 from the upper end, so the line reads upward, "N 00...".
  m_harness.Click(CFPoint(11, 3.2));
  ASSERT_TRUE(Running()->IsTableMode());
  m_harness.Click(CFPoint(11.5, 2));
  // The count is taken after the label's own post, so any growth would come from the table
  // command. When a table already stands, that command must not post a second placement.
  const size_t posted = m_harness.DelayedCommands().size();
  ASSERT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kSlashLINETABLE));
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kSlashLINETABLE));
  EXPECT_EQ(m_harness.DelayedCommands().size(), posted) << "an update needs no placement";
  ASSERT_NE(Running(), nullptr);
  ASSERT_EQ(tables().size(), 1u);
  const QStringList rows = ReadTableRows(*tables()[0]);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("LINE=L2,BEARING=N 00\u00B000'00\"E,"))) << rows[1].toStdString();
  // Once the table has taken the rows, none are left waiting in the document.
  EXPECT_TRUE(LineRows().isEmpty());
}

TEST_F(BearingLabelCommandTest, OOAndUUReachOnlyTheLabelsOfThisRun) {
  PickLine();
  m_harness.Click(CFPoint(7, 4.5));
  ASSERT_EQ(Texts().size(), 1u);
  // "OO" undoes and "UU" redoes from within the running command, without ending it.
  m_harness.Type(QStringLiteral("OO"));
  EXPECT_TRUE(Texts().empty());
  // Position 0 means that none of this run's labels is left to undo.
  EXPECT_EQ(Running()->GetUndoPosition(), 0);
  m_harness.Type(QStringLiteral("UU"));
  EXPECT_EQ(Texts().size(), 1u);
  m_harness.Type(QStringLiteral("OO"));
  EXPECT_TRUE(Texts().empty());
  // A new label drops the redo; "OO" then reaches back to it only.
  m_harness.Click(CFPoint(3, 5));
  m_harness.Click(CFPoint(7, 5.5));
  ASSERT_EQ(Texts().size(), 1u);
  m_harness.Type(QStringLiteral("UU"));
  // Placing the new label threw away what could be redone, so "UU" changes nothing and the count
  // stays at 1.
  EXPECT_EQ(Texts().size(), 1u);
  m_harness.Type(QStringLiteral("OO"));
  // The second "OO" finds no label of this run left. It must stop there and not go on to older
  // work such as the line at index 0.
  m_harness.Type(QStringLiteral("OO"));
  EXPECT_TRUE(Texts().empty());
  EXPECT_FALSE(m_harness.Objects().GetAt(0)->IsErased()) << "the line itself stays";
  ASSERT_NE(Running(), nullptr);
  // The letters were consumed as commands; left in the input they would run into whatever is typed
  // next.
  EXPECT_TRUE(Running()->GetInputText().isEmpty());
}

TEST_F(BearingLabelCommandTest, AutoLabelsTheConnectedChainOnItsTimer) {
  // Makes "BU" known to the harness, so that TypeCommand can start it.
  m_harness.RegisterCommand(QStringLiteral("BU"), CommandIds::kBU, RUNTIME_CLASS(CAutoBearingLabelCommand));
  m_harness.Set(&CConfiguration::AutoPlaceBearings, 1);
  // Three lines end to end (the middle one drawn backwards) and one apart.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(8, 2), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(8, 8), CFPoint(8, 2), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(8, 8), CFPoint(14, 8), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 12), CFPoint(6, 12), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BU"));
  auto* running = dynamic_cast<CAutoBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(running->GetOptionLine().endsWith(QStringLiteral("[A]uto.Place.Bearings(ON)")));
  // Picked near its east end: it reads east and the chain goes on from there.
  m_harness.Click(CFPoint(7.5, 2));
  EXPECT_EQ(Texts().size(), 1u);
  // The click labels the first line at once; the two connected ones wait for the timer and the
  // line apart is not counted.
  EXPECT_EQ(running->GetChainLeft(), 2);
  // Two lines are left, so four ticks are more than enough. The limit keeps a chain that never
  // ends from hanging the test. The running pointer is not used after this loop, because the
  // command has ended.
  for (int tick = 0; tick < 4 && m_harness.Processor().GetCurrentCommand(); ++tick)
    m_harness.AdvanceTimers(CAutoBearingLabelCommand::kChainTickMs);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  std::vector<QString> labels;
  for (const CTextLine* text : Texts())
    labels.push_back(text->GetText());
  // East along the bottom, north up the middle, east along the top; the
  // line apart is left alone.
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("N 90\u00B000'00\"E"), QStringLiteral("N 00\u00B000'00\"E"),
                                          QStringLiteral("N 90\u00B000'00\"E")}));
}

TEST_F(BearingLabelCommandTest, AutoLabelPutsTheCurveTagBeyondTheArc) {
  m_harness.RegisterCommand(QStringLiteral("BU"), CommandIds::kBU, RUNTIME_CLASS(CAutoBearingLabelCommand));
  m_harness.Set(&CConfiguration::AutoPlaceBearings, 1);
  // With the curve table on, the arc gets a short tag instead of its six lines of curve data.
  m_harness.Set(&CConfiguration::CurveTableMode, 1);
  // Centre (6, 10), radius 2, its middle vertex straight above the centre.
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(4, 10), CFPoint(6, 12), CFPoint(6, 8), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BU"));
  auto* running = dynamic_cast<CAutoBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(running, nullptr);
  m_harness.Click(CFPoint(6.1, 8.05));
  // The two ends are kept for the angle check, so the test needs no assumption about which end of
  // the arc became P2.
  const CFPoint p1 = running->GetP1();
  const CFPoint p2 = running->GetP2();
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("C1"));
  // Radius plus one text height out from the centre, turned from P1 to P2.
  EXPECT_NEAR(texts[0]->Vertex(0).x, 6.0, 1e-9);
  // Centre 10 plus radius 2 plus text height 0.2 gives 12.2, straight above the centre because the
  // arc's middle vertex is there.
  EXPECT_NEAR(texts[0]->Vertex(0).y, 12.2, 1e-9);
  // The tag runs parallel to the chord. From (4, 10) to (6, 8) that is atan2(-2, 2), or -45
  // degrees; the other way round it is 135.
  EXPECT_NEAR(std::remainder(texts[0]->GetAngle() - std::atan2(p2.y - p1.y, p2.x - p1.x), 2 * kPi), 0.0, 1e-9);
  EXPECT_FALSE(texts[0]->GetXDataString(QStringLiteral("BEARING_LABEL"), 0).isEmpty()) << "it carries its row";
}

TEST_F(BearingLabelCommandTest, AutoLabelsInTableModeTagTheChainAndPostTheTableOnce) {
  m_harness.RegisterCommand(QStringLiteral("BU"), CommandIds::kBU, RUNTIME_CLASS(CAutoBearingLabelCommand));
  m_harness.Set(&CConfiguration::AutoPlaceBearings, 1);
  // The mode is static, so it can be set before any command exists and "BU" starts with it on. The
  // fixture's destructor turns it off again.
  CBearingLabelCommand::SetLineTableMode(true);
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(8, 2), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(8, 2), CFPoint(8, 8), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(8, 8), CFPoint(14, 8), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BU"));
  m_harness.Click(CFPoint(7.5, 2));
  for (int tick = 0; tick < 4 && m_harness.Processor().GetCurrentCommand(); ++tick) {
    // Checked before each tick, while lines are still waiting. A table posted per line would be
    // built from an unfinished set of rows.
    EXPECT_TRUE(m_harness.DelayedCommands().empty()) << "no table before the chain is done";
    m_harness.AdvanceTimers(CAutoBearingLabelCommand::kChainTickMs);
  }
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  std::vector<QString> labels;
  for (const CTextLine* text : Texts())
    labels.push_back(text->GetText());
  // The tags follow the order of the chain, starting from the picked line.
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
  ASSERT_EQ(LineRows().size(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(LineRows()[i].startsWith(QStringLiteral("LINE=L%1,").arg(i + 1))) << LineRows()[i].toStdString();
  // The middle line goes from (8, 2) up to (8, 8), so its row reads due north.
  EXPECT_TRUE(LineRows()[1].contains(QStringLiteral("BEARING=N 00\u00B000'00\"E")));
  // Three labels share one posted table command, with the same 100 ms delay that a single "BL"
  // label uses.
  ASSERT_EQ(m_harness.DelayedCommands().size(), 1u);
  EXPECT_EQ(m_harness.DelayedCommands()[0], std::make_pair(int(CommandIds::kSlashLINETABLE), 100));
}

}  // namespace bearing_label_command_test
