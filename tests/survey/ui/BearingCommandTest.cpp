// "BD": a closed traverse typed as bearings and distances, Undo and Redo of
// whole segments with their labels (whatever the label switch says at undo
// time), the start of the next segment after an Undo, sideshots, turned
// angles from the last line, and entries that draw nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "survey/CogoTexts.h"
#include "survey/ui/CBearingCommand.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bearing_command_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

class BearingCommandTest : public testing::Test {
protected:
  BearingCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::BearingReferenceAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::BearingAzReferenceAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 0);
    m_harness.Set(&CConfiguration::UseRefAngle, 0);
    m_harness.Set(&CConfiguration::BearingAngleEntry, 0);
    m_harness.Set(&CConfiguration::BearingConversionFactor, 1.0);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLabel, 0);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 1);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
    m_harness.Set(&CConfiguration::BearingSideshotMode, 0);
    m_harness.Set(&CConfiguration::BearingPlacePoint, 0);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    m_d100 = ParseDistance(QStringLiteral("100"));
  }
  ~BearingCommandTest() override { WriteRegKeyInt(kShowKey, m_surveyShown); }

  CBearingCommand* Running() { return dynamic_cast<CBearingCommand*>(m_harness.Processor().GetCurrentCommand()); }
  void StartAt(const char* point) {
    m_harness.TypeCommand(QStringLiteral("BD"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter starting point> "));
    m_harness.Type(QString::fromLatin1(point) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    ASSERT_EQ(Running()->GetStep(), 1);
  }
  void Enter(const char* entry) {
    m_harness.Type(QString::fromLatin1(entry) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        if (auto* typed = dynamic_cast<T*>(object.get()))
          found.push_back(typed);
    }
    return found;
  }
  static CFPoint Start(CLine* line) { return line->Vertex(0); }
  static CFPoint End(CLine* line) { return line->Vertex(1); }
  [[nodiscard]] CFPoint Polar(const CFPoint& from, double length, double degrees) const {
    const double a = degrees / 180.0 * std::acos(-1.0);
    return CFPoint(from.x + length * m_d100 / 100.0 * std::cos(a), from.y + length * m_d100 / 100.0 * std::sin(a));
  }

  int m_surveyShown = 0;
  double m_d100 = 0.0;
  ProgramHarness m_harness;
};

TEST_F(BearingCommandTest, AClosedFiveLegTraverseReturnsToItsStart) {
  m_harness.Set(&CConfiguration::BearingLabel, 1);
  StartAt("500,300");
  const CFPoint start(5.0 * m_d100, 3.0 * m_d100);  // typed in feet
  // A regular pentagon, each leg in another form of the language.
  for (const char* leg : {"N0E 100", "72-1 100", "S36.0000E 100", "s 36 w 100", "72-4 100"})
    Enter(leg);
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Live<CTextLine>().size(), 5u);  // one label each
  ExpectNearPoint(Start(lines[0]), start);
  for (size_t i = 1; i < lines.size(); ++i)
    ExpectNearPoint(Start(lines[i]), End(lines[i - 1]));
  ExpectNearPoint(End(lines[4]), start);
  ExpectNearPoint(End(lines[1]), Polar(End(lines[0]), 100.0, 18.0));
  EXPECT_NEAR(PointDistance(Start(lines[2]), End(lines[2])), m_d100, 1e-9);

  // Undo takes the fifth leg and its label; the sixth starts at the fourth's end.
  Enter("OO");
  EXPECT_EQ(Live<CLine>().size(), 4u);
  EXPECT_EQ(Live<CTextLine>().size(), 4u);
  ExpectNearPoint(Running()->GetStartPoint(), End(lines[3]));
  Enter("N45E 10");
  const std::vector<CLine*> after = Live<CLine>();
  ASSERT_EQ(after.size(), 5u);
  ExpectNearPoint(Start(after[4]), End(lines[3]));
  ExpectNearPoint(End(after[4]), Polar(End(lines[3]), 10.0, 45.0));
  m_harness.PressEscape();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(BearingCommandTest, UndoTakesEachSegmentWithTheLabelMadeWithIt) {
  StartAt("0,0");
  Enter("N90E 100");  // no label
  m_harness.Set(&CConfiguration::BearingLabel, 1);
  Enter("N0E 100");  // with a label
  ASSERT_EQ(Live<CLine>().size(), 2u);
  const std::vector<CTextLine*> labels = Live<CTextLine>();
  ASSERT_EQ(labels.size(), 1u);
  const CFPoint corner = Polar(CFPoint(0.0, 0.0), 100.0, 0.0);
  QString bearing;
  QString distance;
  BearingDistanceParts(corner, Polar(corner, 100.0, 90.0), bearing, distance);
  EXPECT_EQ(labels[0]->GetText(), bearing + QStringLiteral("   ") + distance);

  // The switch turned off before the undo does not leave the label behind...
  m_harness.Set(&CConfiguration::BearingLabel, 0);
  Enter("OO");
  EXPECT_EQ(Live<CLine>().size(), 1u);
  EXPECT_TRUE(Live<CTextLine>().empty());
  ExpectNearPoint(Running()->GetStartPoint(), corner);
  // ...and turned on does not take a level of the segment before.
  m_harness.Set(&CConfiguration::BearingLabel, 1);
  Enter("UU");
  EXPECT_EQ(Live<CLine>().size(), 2u);
  EXPECT_EQ(Live<CTextLine>().size(), 1u);
  ExpectNearPoint(Running()->GetStartPoint(), Polar(corner, 100.0, 90.0));
  Enter("OO");
  Enter("OO");
  EXPECT_TRUE(Live<CLine>().empty());
  EXPECT_TRUE(Live<CTextLine>().empty());
  ExpectNearPoint(Running()->GetStartPoint(), CFPoint(0.0, 0.0));
  // Nothing left to undo: nothing changes, and the first object made stays gone.
  Enter("OO");
  EXPECT_EQ(Running()->GetSegmentCount(), 0);
  // A new segment drops the redo.
  Enter("N0E 50");
  Enter("UU");
  EXPECT_EQ(Live<CLine>().size(), 1u);
}

TEST_F(BearingCommandTest, TurnedAnglesFollowTheLastLineAndSideshotsKeepTheStart) {
  m_harness.Set(&CConfiguration::UseRefAngle, 1);
  StartAt("0,0");
  Enter("N90E 100");
  // 90 degrees turned clockwise from the back direction (west) runs north.
  Enter("90 100");
  std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 2u);
  ExpectNearPoint(End(lines[1]), Polar(End(lines[0]), 100.0, 90.0));
  // Undo puts the reference of the first line back: the same turn again.
  Enter("OO");
  Enter("90 50");
  lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 2u);
  ExpectNearPoint(End(lines[1]), Polar(End(lines[0]), 50.0, 90.0));
  m_harness.PressEscape();

  m_harness.Set(&CConfiguration::BearingSideshotMode, 1);
  const double reference = GetSettingValues()->BearingReferenceAngle;
  StartAt("1000,0");
  Enter("N0E 10");
  Enter("S0E 10");
  lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 4u);
  ExpectNearPoint(Start(lines[2]), CFPoint(10.0 * m_d100, 0.0));
  ExpectNearPoint(Start(lines[3]), CFPoint(10.0 * m_d100, 0.0));
  EXPECT_EQ(GetSettingValues()->BearingReferenceAngle, reference);
  m_harness.PressEscape();

  // Points instead of lines: one survey point at each end given.
  m_harness.Set(&CConfiguration::BearingPlacePoint, 1);
  m_harness.Set(&CConfiguration::BearingSideshotMode, 0);
  StartAt("2000,0");
  Enter("N90E 10");
  Enter("N90E 10");
  const std::vector<CPointObject*> points = Live<CPointObject>();
  ASSERT_EQ(points.size(), 2u);
  ExpectNearPoint(points[0]->Vertex(0), CFPoint(20.1 * m_d100, 0.0));
  ExpectNearPoint(points[1]->Vertex(0), CFPoint(20.2 * m_d100, 0.0));
  EXPECT_EQ(Live<CLine>().size(), 4u);
}

TEST_F(BearingCommandTest, EntriesThatCannotBeReadDrawNothing) {
  StartAt("0,0");
  for (const char* entry : {"N45E abc", "N45E", "hello world", "hello 100", "Nabc E 100", "45", "N45-30-15E 100", "N45E 1e309"}) {
    SCOPED_TRACE(entry);
    Enter(entry);
    EXPECT_TRUE(Live<CLine>().empty());
    EXPECT_TRUE(Running()->IsInvalidEntry());
    EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[Invalid entry error - please try again]"));
    ExpectNearPoint(Running()->GetStartPoint(), CFPoint(0.0, 0.0));
    // The entry stays on the line for editing; Backspace and a key clear the mark.
    m_harness.Processor().SetInputText(QString());
    m_harness.Type(QStringLiteral("N"));
    EXPECT_FALSE(Running()->IsInvalidEntry());
    m_harness.Processor().SetInputText(QString());
  }
  // A zero distance adds nothing and keeps the reference direction.
  const double reference = GetSettingValues()->BearingReferenceAngle;
  Enter("N45E 0");
  EXPECT_TRUE(Live<CLine>().empty());
  EXPECT_FALSE(Running()->IsInvalidEntry());
  EXPECT_EQ(GetSettingValues()->BearingReferenceAngle, reference);
  // "L" and a digit choose the label format and switch labels on.
  m_harness.Type(QStringLiteral("L"));
  EXPECT_TRUE(Running()->IsLabelFormatMode());
  EXPECT_EQ(GetSettingValues()->BearingLabel, 1);
  m_harness.Type(QStringLiteral("3"));
  EXPECT_FALSE(Running()->IsLabelFormatMode());
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 3);
  Enter("N0E 10");
  const std::vector<CTextLine*> labels = Live<CTextLine>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->GetText(), QuadrantBearingText(CFPoint(0, 0), CFPoint(0, 10)));
}

TEST_F(BearingCommandTest, ALikePickTypesThePickedLinesBearingAndDistance) {
  // A line 30 degrees east of north, 50 long, picked near its north end.
  const CFPoint from(0.0, 0.0);
  const CFPoint to = Polar(from, 50.0, 60.0);
  m_harness.Objects().Add(std::make_unique<CLine>(from, to, 0, 0, 0, 0));
  m_harness.Document().InvalidateExtents();
  m_harness.ShowWorld(CFRect(-10.0 * m_d100, -10.0 * m_d100, 10.0 * m_d100, 10.0 * m_d100));
  m_harness.Set(&CConfiguration::UseRefAngle, 1);
  StartAt("-5,-5");
  Enter("=");
  m_harness.Click(Polar(from, 45.0, 60.0));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("N30.00000E 50.0000000"));
  // Read from the base direction while it is taken, whatever UseRefAngle says.
  EXPECT_EQ(GetSettingValues()->UseRefAngle, 0);
  m_harness.PressKey(Qt::Key_Return);
  m_harness.ProcessEvents();
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 2u);
  const CFPoint start(-0.05 * m_d100, -0.05 * m_d100);
  ExpectNearPoint(Start(lines[1]), start);
  ExpectNearPoint(End(lines[1]), Polar(start, 50.0, 60.0), 1e-6);
  EXPECT_EQ(GetSettingValues()->UseRefAngle, 1);
}

}  // namespace bearing_command_test
