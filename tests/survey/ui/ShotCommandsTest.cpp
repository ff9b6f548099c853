// Coordinate-geometry shots under the harness: a traverse and sideshots from
// typed bearings in every notation, distances in feet and metres, the report
// records of the shots, the station undo, the three intersections and the
// curve traverses with their duplicate check, and the points a shot marks
// on the view.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "display/CWorldDC.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "platform/RecordingDeviceContext.h"
#include "survey/CogoReport.h"
#include "survey/CogoTexts.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/CShotCommand.h"
#include "survey/ui/CogoReportRecords.h"
#include "survey/ui/CurveTraverses.h"
#include "survey/ui/IntersectionShots.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace shot_commands_test {

// Tolerance in inches, the unit of the model's coordinates. The expected positions are written
// with nine decimals to stay well within it.
constexpr double kCoordinates = 1e-6;
constexpr quint32 kShotTestId = 39101;
constexpr quint32 kCurveTestId = 39102;
constexpr quint32 kRadiusCurveTestId = 39103;

// Runs the shot commands as a user would, with typed names, keys and clicks, and reads the result
// back from the document's objects and the command's state. Settings that outlive a test, the
// registry value and the field-to-finish settings, are saved first and restored at the end. The
// harness is declared last, so it is destroyed while the message box service is still in place.
class ShotCommandsTest : public testing::Test {
protected:
  // Sets every option that affects how input is read, what is drawn and how the report prints, so
  // no test depends on defaults. Tests that need another unit or label mode change it before they
  // start the command.
  ShotCommandsTest()
      : m_savedF2F(GetFieldToFinishSettings()),
        m_surveyShown(ReadRegKeyInt(QStringLiteral("Tessaline\\Show Commands"))) {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 4);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    // acos(0) is a quarter turn: bearings are counted from north, the +y axis.
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 0);
    m_harness.Set(&CConfiguration::UseRefAngle, 0);
    m_harness.Set(&CConfiguration::BearingAngleEntry, 0);
    // A distance typed with a leading C is multiplied by this factor, so "C100" in the traverse
    // test gives a course of 50 feet.
    m_harness.Set(&CConfiguration::BearingConversionFactor, 0.5);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::COGO_AddLine, 1);
    m_harness.Set(&CConfiguration::COGO_AddArc, 1);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    // With dynamic labels a new point brings no text objects along. Tests that count texts rely on
    // this, and the label test switches it off on purpose.
    GetFieldToFinishSettings().UseDynamicLabels = true;
    m_harness.RegisterCommand(QStringLiteral("SHOTX"), kShotTestId, RUNTIME_CLASS(CShotCommand));
    // The intersections are registered under ids from CommandIds and not under test ids.
    // IntersectionKeysAndRedo expects the shot's "B" key to arrive at this very class.
    m_harness.RegisterCommand(QStringLiteral("BBX"), CommandIds::kBearingBearing,
                              RUNTIME_CLASS(CBearingBearingCommand));
    m_harness.RegisterCommand(QStringLiteral("BDX"), CommandIds::kBearingDistance,
                              RUNTIME_CLASS(CBearingDistanceCommand));
    m_harness.RegisterCommand(QStringLiteral("DDX"), CommandIds::kDistanceDistance,
                              RUNTIME_CLASS(CDistanceDistanceCommand));
    m_harness.RegisterCommand(QStringLiteral("CURVEX"), kCurveTestId, RUNTIME_CLASS(CCurveTraverseCommand));
    m_harness.RegisterCommand(QStringLiteral("RCURVEX"), kRadiusCurveTestId,
                              RUNTIME_CLASS(CRadiusCurveTraverseCommand));
  }
  // The field-to-finish settings are one global object and the registry value outlasts the
  // process, so changes would otherwise leak into later tests.
  ~ShotCommandsTest() override {
    GetFieldToFinishSettings() = m_savedF2F;
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), m_surveyShown);
  }

  // Puts a numbered point straight into the document without running a command. Coordinates are
  // inches even when the unit is feet or metres, so 1200 is 100 feet. The extents are invalidated
  // because the object list was changed directly.
  void AddPoint(const QString& number, double x, double y) {
    auto point = std::make_unique<CPointObject>(CFPoint(x, y), 0, 0, 0);
    point->SetPointNumber(number);
    m_harness.Objects().Add(std::move(point));
    m_harness.Document().InvalidateExtents();
  }
  template <class T>
  T* Running() {
    // Gives null when no command runs or another type does, so it also serves to check that a
    // command has ended. The processor owns the command: fetch the pointer again after each
    // TypeCommand.
    return dynamic_cast<T*>(m_harness.Processor().GetCurrentCommand());
  }
  // Erased points are passed over because an undone shot may leave its object in the list marked
  // as erased. Without that check a point taken back would still be found.
  CPointObject* Point(const QString& number) {
    for (const auto& object : m_harness.Objects()) {
      auto* point = dynamic_cast<CPointObject*>(object.get());
      if (point && !point->IsErased() && point->PointNumberText() == number)
        return point;
    }
    return nullptr;
  }
  // The location of the point of that number, or far away when there is none.
  CFPoint At(const QString& number) {
    // The far location makes a comparison with a missing point fail with a readable distance,
    // where using the null pointer would crash the test.
    CPointObject* point = Point(number);
    return point ? point->Vertex(0) : CFPoint(-1e30, -1e30);
  }
  // Counts objects that aren't erased by type code. In these tests 1 is a point, 2 a line, 3 an
  // arc and 17 a text.
  int Live(int type) {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += !object->IsErased() && object->GetTypeCode() == type ? 1 : 0;
    return count;
  }
  // Types a text, ends it with the Enter key and lets pending events run. With an empty text it is
  // Enter alone, which accepts whatever the command proposes, such as the next point number.
  void Enter(const QString& text) {
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }

  FieldToFinishSettings m_savedF2F;
  int m_surveyShown;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

// Each course starts where the previous one ended, so one wrong angle or distance would shift
// every later point. The rows can't be reordered without working out the expected coordinates
// again.
TEST_F(ShotCommandsTest, TraverseByTypedBearingsInEveryNotation) {
  AddPoint(QStringLiteral("1"), 12000, 12000);
  AddPoint(QStringLiteral("2"), 12000, 13200);  // 100 feet north of 1
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetTitle(), QStringLiteral("COGO"));
  // The proposal is one above the highest number in the drawing, here 2.
  EXPECT_EQ(shot->GetNewNumber(), QStringLiteral("3"));
  m_harness.Type(QStringLiteral("T"));
  EXPECT_TRUE(shot->IsTraverseMode());
  // A pair is the occupied station followed by its backsight. Giving both skips the backsight step
  // and leads straight to the angle.
  Enter(QStringLiteral("1,2"));
  EXPECT_EQ(shot->GetStep(), CShotCommand::kAngleStep);
  // The first direction points from the station to the backsight, in radians counter-clockwise
  // from +x. Point 2 is due north of point 1, hence a quarter turn.
  EXPECT_NEAR(shot->GetFirstDirection(), std::acos(0.0), 1e-12);

  // Each course: angle, distance, Enter (the proposed number), and where the point lands.
  const struct {
    const char* angle;
    const char* distance;
    CFPoint expected;
    const char* direction;  // the report's bearing from the station
    const char* length;
  } courses[] = {
      {"90", "100", CFPoint(13200.0, 12000.0), "N 90\u00B000'00\"E", "100.0000"},  // an angle right
      {"N45.3015E", "50", CFPoint(13627.980851297, 12420.514436046), "N 45\u00B030'15\"E", "50.0000"},
      {"45.3015-2", "C100", CFPoint(14055.961702594, 12000.000000000), "S 45\u00B030'15\"E", "50.0000"},
      {"90-7", "100", CFPoint(13214.932830502, 11144.038297406), "S 44\u00B029'45\"W", "100.0000"},
      {"N12:30:00W", "1**3", CFPoint(12955.205293776, 12315.593505950), "N 12\u00B030'00\"W", "100.0000"},
      {"270.3000", "25.5", CFPoint(13254.518459600, 12379.214483340), "N 78\u00B000'00\"E", "25.5000"},
  };
  // Both follow the traverse: the new point becomes the station, and the station just left becomes
  // the backsight that the report names as the starting point.
  int number = 3;
  QString from = QStringLiteral("1");
  for (const auto& course : courses) {
    SCOPED_TRACE(course.angle);
    Enter(QString::fromUtf8(course.angle));
    EXPECT_EQ(shot->GetStep(), CShotCommand::kDistanceStep);
    Enter(QString::fromUtf8(course.distance));
    ASSERT_EQ(shot->GetStep(), CShotCommand::kNumberStep);
    // Enter alone accepts the proposed number and creates the point.
    Enter(QString());
    const QString to = QString::number(number);
    ExpectNearPoint(At(to), course.expected, kCoordinates);
    // The next course turns from this point, backsighting the last station.
    EXPECT_EQ(shot->GetStationNumber(), to);
    EXPECT_EQ(shot->GetBacksightNumber(), from);
    EXPECT_EQ(shot->GetStep(), CShotCommand::kAngleStep);
    CCogoData record;
    ASSERT_TRUE(shot->GetLastShotRecord(record));
    // The test adds the record to the document itself. The count and the front record checked
    // after the loop rest on these calls.
    AddCogoReportRecord(m_harness.Document(), record, true);
    bool heading = false;
    // The columns are type, from, to, bearing, length, northing and easting. Northing is y and
    // easting is x, so y comes first; both are divided by 12 because the report is in feet and the
    // model in inches.
    const QStringList columns{QStringLiteral("TRV"),
                              from,
                              to,
                              QString::fromUtf8(course.direction),
                              QString::fromLatin1(course.length),
                              QString::number(course.expected.y / 12.0, 'f', 4),
                              QString::number(course.expected.x / 12.0, 'f', 4)};
    for (int column = 0; column < int(columns.size()); ++column)
      EXPECT_EQ(ReportCellText(column, record, heading), columns[column]) << column;
    from = to;
    ++number;
  }
  EXPECT_EQ(m_harness.Document().GetCurrentCogoData().size(), std::size(courses));
  // The same line record from the point numbers alone; an unknown number is the origin.
  CCogoData byNumbers;
  FillCogoLineRecordByNumbers(m_harness.Document(), byNumbers, kCogoInverse, QStringLiteral("1"),
                              QStringLiteral("3"));
  // The first record is the course from 1 to 3. Looking up the two points again by number must
  // give exactly the same texts as the shot did.
  EXPECT_EQ(byNumbers.texts, m_harness.Document().GetCurrentCogoData().front().texts);
  FillCogoLineRecordByNumbers(m_harness.Document(), byNumbers, kCogoInverse, QStringLiteral("99"),
                              QStringLiteral("3"));
  EXPECT_EQ(byNumbers.texts[kCogoFromNorthing], FormatCogoCoordinate(0.0));
  // One line per course, from station to new point.
  EXPECT_EQ(Live(2), int(std::size(courses)));
  m_harness.PressEscape();
}

// No "T" is typed, so the station and backsight stay fixed. Both shots are measured from point 1
// with point 2 as backsight, and the second doesn't start from the point made by the first.
TEST_F(ShotCommandsTest, SideshotsTurnFromTheSameBacksight) {
  AddPoint(QStringLiteral("1"), 12000, 12000);
  AddPoint(QStringLiteral("2"), 12000, 13200);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("45"));
  Enter(QStringLiteral("10"));
  // A typed number only replaces the proposal; the point is made by the Enter that follows. The
  // next shot then proposes 21, one above the number chosen here.
  Enter(QStringLiteral("20"));  // a number of its own
  Enter(QString());
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("10"));
  Enter(QString());
  // 10 feet is 120 inches; at 45 degrees right of north both offsets are 120 x sin 45° = 84.853.
  ExpectNearPoint(At(QStringLiteral("20")), CFPoint(12084.852813742, 12084.852813742), kCoordinates);
  ExpectNearPoint(At(QStringLiteral("21")), CFPoint(12120.0, 12000.0), kCoordinates);
  EXPECT_EQ(shot->GetStationNumber(), QStringLiteral("1"));
  CCogoData record;
  ASSERT_TRUE(shot->GetLastShotRecord(record));
  EXPECT_EQ(CogoTypeCode(record), QStringLiteral("SS"));
  EXPECT_EQ(Live(2), 0);  // sideshots draw no lines
  // Point-number mode holds while a shot runs; the user's choice comes back after.
  EXPECT_EQ(GetSettingValues()->PtNumMode, 1);
  m_harness.PressEscape();
  // The command gives the user's mode back as it closes, so its end has to be processed before the
  // setting is read.
  m_harness.ProcessEvents();
  EXPECT_EQ(Running<CShotCommand>(), nullptr);
  EXPECT_EQ(GetSettingValues()->PtNumMode, 0);

  // Without a backsight a plain angle is an azimuth from north.
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  // The comma with nothing after it says that there is no backsight, so the command goes on to the
  // angle. Azimuth 135 is south-east: x grows by 84.853 and y falls by the same amount.
  Enter(QStringLiteral("1,"));
  Enter(QStringLiteral("135"));
  Enter(QStringLiteral("10"));
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("22")), CFPoint(12084.852813742, 11915.147186258), kCoordinates);
  m_harness.PressEscape();
}

TEST_F(ShotCommandsTest, TraverseLinesGetTheirBearingLabelWhenAsked) {
  m_harness.Set(&CConfiguration::BearingTopLabelFormat, 3);
  m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
  m_harness.Set(&CConfiguration::BearingLabelMode, 0);
  m_harness.Set(&CConfiguration::BearingLeadingZero, 1);
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  // The same traverse is run without and with the label option. The drawing isn't reset in
  // between, so the second run must find one line more than the first.
  for (const int asked : {0, 1}) {
    SCOPED_TRACE(asked);
    m_harness.Set(&CConfiguration::COGO_AddBearingLabel, asked);
    m_harness.TypeCommand(QStringLiteral("SHOTX"));
    ASSERT_NE(Running<CShotCommand>(), nullptr);
    // "T" switches the mode over, and the mode may still be on from the run before. Typing it
    // unconditionally could turn the traverse off, and no line would be drawn.
    if (!Running<CShotCommand>()->IsTraverseMode())
      m_harness.Type(QStringLiteral("T"));
    Enter(QStringLiteral("1,2"));
    Enter(QStringLiteral("90"));
    // Both runs go east from point 1. Different lengths keep the second point off the first one,
    // at 1800 inches and not at 1200.
    Enter(asked ? QStringLiteral("150") : QStringLiteral("100"));  // a new place each time
    Enter(QString());
    m_harness.PressEscape();
    m_harness.ProcessEvents();
    // Any live text counts as a bearing label, because dynamic labels keep point numbers from
    // being drawn as texts.
    std::vector<QString> texts;
    for (const auto& object : m_harness.Objects())
      if (const auto* text = dynamic_cast<const CTextLine*>(object.get()); text && !object->IsErased())
        texts.push_back(text->GetText());
    EXPECT_EQ(Live(EntityType::kLine), 1 + asked) << m_boxes.Shown().size();
    // The new line runs east from station 1.
    if (asked)
      EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("N 90\u00B000'00\"E")});
    else
      EXPECT_TRUE(texts.empty());
  }
}

// Typed lengths are metres while the stored points stay in inches, so each expected coordinate is
// the length divided by 0.0254. These are sideshots, so all three are measured from point 1.
TEST_F(ShotCommandsTest, DistancesInMetresAndRecalls) {
  m_harness.Set(&CConfiguration::Unit, 5);  // metres
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 100);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("100"));
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("3")), CFPoint(100.0 / 0.0254, 0.0), kCoordinates);
  // A recall followed by arithmetic: the distance from 1 to 3 plus 10 metres.
  Enter(QStringLiteral("180"));
  // The recall gives 100 metres and the sum is taken in the display unit: 110 metres, or about
  // 4330.7 inches, due south.
  Enter(QStringLiteral("1**3+10"));
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("4")), CFPoint(0.0, -110.0 / 0.0254), kCoordinates);
  // A recalled direction: the bearing from 2 to 1, due south.
  Enter(QStringLiteral("2**1"));
  Enter(QStringLiteral("1"));
  // The recalled direction runs from 2 to 1, yet the shot starts at the station, point 1. One
  // metre south of it is y = -39.37.
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("5")), CFPoint(0.0, -1.0 / 0.0254), kCoordinates);
  m_harness.PressEscape();
}

TEST_F(ShotCommandsTest, BackspaceTakesTheLastTraverseShotBack) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  m_harness.Type(QStringLiteral("T"));
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("100"));
  Enter(QString());
  ASSERT_NE(Point(QStringLiteral("3")), nullptr);
  EXPECT_EQ(shot->GetStationNumber(), QStringLiteral("3"));
  // Backspace with nothing typed takes back the whole shot, the point and its line, and not just a
  // character. The station and backsight return to the values they had before it.
  m_harness.PressKey(Qt::Key_Backspace);
  m_harness.ProcessEvents();
  EXPECT_EQ(Point(QStringLiteral("3")), nullptr);
  EXPECT_EQ(Live(2), 0);
  EXPECT_EQ(shot->GetStationNumber(), QStringLiteral("1"));
  EXPECT_EQ(shot->GetBacksightNumber(), QStringLiteral("2"));
  // The next shot turns from the old backsight again.
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("50"));
  Enter(QString());
  // Number 3 is free again and is proposed once more. The new point lies 50 feet from point 1; had
  // the station not gone back, it would start from the undone point.
  ExpectNearPoint(At(QStringLiteral("3")), CFPoint(600.0, 0.0), kCoordinates);
  m_harness.PressEscape();
}

// A number in use is no error when it is typed. The question comes with the Enter that would
// create the point, so the answer is queued just before that Enter.
TEST_F(ShotCommandsTest, TakenNumbersAskFirst) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  AddPoint(QStringLiteral("7"), 5000, 5000);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("100"));
  Enter(QStringLiteral("7"));
  m_boxes.QueueAnswer(kDuplicateCancel);
  Enter(QString());
  EXPECT_EQ(Live(1), 3);  // cancelled: nothing made, the command ends
  m_harness.ProcessEvents();
  EXPECT_EQ(Running<CShotCommand>(), nullptr);

  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("100"));
  Enter(QStringLiteral("7"));
  // The next free number after the taken 7 is 8, and the point keeps its measured place, 100 feet
  // east of the station. The point that already has number 7 isn't touched.
  m_boxes.QueueAnswer(kDuplicateUseNext);
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("8")), CFPoint(1200.0, 0.0), kCoordinates);
  m_harness.PressEscape();
}

// The stations are 1200 apart and the radii are 720 and 960, a 3-4-5 triangle. Hence x = (720² +
// 1200² - 960²) / 2400 = 432 and y = √(720² - 432²) = 576 on either side of the line.
TEST_F(ShotCommandsTest, DistanceDistanceGivesTwoSolutions) {
  AddPoint(QStringLiteral("10"), 0, 0);
  AddPoint(QStringLiteral("11"), 1200, 0);  // 100 feet apart
  m_harness.TypeCommand(QStringLiteral("DDX"));
  auto* dd = Running<CDistanceDistanceCommand>();
  ASSERT_NE(dd, nullptr);
  Enter(QStringLiteral("10"));
  Enter(QStringLiteral("60"));
  Enter(QStringLiteral("11"));
  Enter(QStringLiteral("80"));
  ASSERT_TRUE(dd->IsChoicePending());
  ASSERT_EQ(dd->GetSolutionCount(), 2);
  // Mirror images across the line between the stations.
  const CFPoint a = dd->SolutionA();
  const CFPoint b = dd->SolutionB();
  // The test doesn't fix which solution is A: it takes the size of A's y and then requires B to be
  // the mirror image of A.
  ExpectNearPoint(CFPoint(a.x, std::fabs(a.y)), CFPoint(432.0, 576.0), kCoordinates);
  ExpectNearPoint(CFPoint(b.x, -b.y), a, kCoordinates);
  // Read before the choice, because the command ends once both points are made and the pointer
  // must not be used after that.
  const QString first = dd->GetNewNumber();
  m_harness.Type(QStringLiteral("C"));  // both
  Enter(QString());
  m_harness.ProcessEvents();
  ExpectNearPoint(At(first), a, kCoordinates);
  // When both solutions are kept they take consecutive numbers, A first.
  ExpectNearPoint(At(QString::number(first.toInt() + 1)), b, kCoordinates);
  EXPECT_EQ(Running<CDistanceDistanceCommand>(), nullptr);
}

TEST_F(ShotCommandsTest, BearingBearingAndBearingDistance) {
  AddPoint(QStringLiteral("10"), 0, 0);
  AddPoint(QStringLiteral("11"), 1200, 0);
  m_harness.TypeCommand(QStringLiteral("BBX"));
  ASSERT_NE(Running<CBearingBearingCommand>(), nullptr);
  Enter(QStringLiteral("10,11"));
  Enter(QStringLiteral("N45E"));
  Enter(QStringLiteral("11,10"));
  Enter(QStringLiteral("N45W"));
  Enter(QString());
  m_harness.ProcessEvents();
  // The lines leave (0, 0) and (1200, 0) at 45 degrees towards each other and meet halfway between
  // the stations, 600 up.
  ExpectNearPoint(At(QStringLiteral("12")), CFPoint(600.0, 600.0), kCoordinates);
  EXPECT_EQ(Running<CBearingBearingCommand>(), nullptr);

  // A bearing from 10 and 80 feet from 11: the line meets the circle twice.
  m_harness.TypeCommand(QStringLiteral("BDX"));
  auto* bd = Running<CBearingDistanceCommand>();
  ASSERT_NE(bd, nullptr);
  Enter(QStringLiteral("10,11"));
  Enter(QStringLiteral("N45E"));
  Enter(QStringLiteral("11"));
  Enter(QStringLiteral("80"));
  ASSERT_EQ(bd->GetSolutionCount(), 2);
  const double u = std::sqrt(0.5);
  // A point at distance t along the bearing is (t·u, t·u). Putting it 960 from (1200, 0) gives t²
  // - 2400·u·t + 1200² - 960² = 0, whose roots are about 399.5 and 1297.5. The crossings are near
  // (282.5, 282.5) and (917.5, 917.5).
  const double t1 = 1200.0 * u - std::sqrt(1200.0 * 1200.0 * 0.5 - (1200.0 * 1200.0 - 960.0 * 960.0));
  const double t2 = 1200.0 * u + std::sqrt(1200.0 * 1200.0 * 0.5 - (1200.0 * 1200.0 - 960.0 * 960.0));
  const CFPoint near(t1 * u, t1 * u);
  const CFPoint far(t2 * u, t2 * u);
  const CFPoint a = bd->SolutionA();
  // The order of the two solutions isn't assumed, so whichever of them lies closer to the near
  // crossing is compared.
  ExpectNearPoint(PointDistance(a, near) < PointDistance(a, far) ? a : bd->SolutionB(), near, kCoordinates);
  // A click chooses the nearer solution.
  m_harness.Processor().GetCurrentCommand()->OnPointInput(CFPoint(far.x + 1, far.y));
  // The click settles only which solution is kept. The point itself is made by the Enter that
  // follows, under the proposed number.
  EXPECT_FALSE(bd->IsChoicePending());
  Enter(QString());
  m_harness.ProcessEvents();
  ExpectNearPoint(At(QStringLiteral("13")), far, kCoordinates);

  // The bearing points away from the circle: no solution, back to the first step.
  m_harness.TypeCommand(QStringLiteral("BDX"));
  // The earlier command has ended, so the pointer must be fetched again before it is used.
  bd = Running<CBearingDistanceCommand>();
  ASSERT_NE(bd, nullptr);
  Enter(QStringLiteral("10,11"));
  Enter(QStringLiteral("N45W"));
  Enter(QStringLiteral("11"));
  Enter(QStringLiteral("80"));
  EXPECT_EQ(bd->GetSolutionCount(), 0);
  // The command stays alive after a failed solution and starts over, so the user can give new
  // values without calling it again.
  EXPECT_EQ(bd->GetStep(), 0);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("No solution, please try again"));
  m_harness.PressEscape();
}

// The curve starts at point 20 with a radius of 100 feet, and any one of arc, delta, chord or
// tangent fixes its size. For a right curve leaving northwards, the centre is at (1200, 0) and the
// PT at (R(1 - cos Δ), R sin Δ).
TEST_F(ShotCommandsTest, TangentCurveTraverse) {
  AddPoint(QStringLiteral("20"), 0, 0);
  AddPoint(QStringLiteral("21"), 0, -1200);  // the back tangent runs north through the PC
  // All rows but one describe the same 90 degree curve. A tangent of 57.735027 gives tan(Δ/2) =
  // 0.57735, so Δ = 60 and the PT is at (600, 1039.23). In the last row the chord of 240 is longer
  // than the diameter of 200 and fits no curve, while the arc 157.079633 = 100·π/2 does.
  const struct {
    const char *arc, *delta, *chord, *tangent;
    CFPoint pt;
    double tangentLength;  // PC to PI
  } cases[] = {
      {"", "90", "", "", CFPoint(1200, 1200), 1200},
      {"", "", "", "100", CFPoint(1200, 1200), 1200},
      {"", "", "", "57.735027", CFPoint(600, 1200 * std::sin(std::acos(0.5))), 692.820324},
      {"", "", "141.421356", "", CFPoint(1200, 1200), 1200},
      {"157.079633", "", "240", "", CFPoint(1200, 1200), 1200},  // a chord of 2R leaves the arc in force
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pt.x);
    m_harness.TypeCommand(QStringLiteral("CURVEX"));
    auto* curve = Running<CCurveTraverseCommand>();
    ASSERT_NE(curve, nullptr);
    // The slots are the radius point, the PT and the PI. The list is built anew for each row
    // because Run may replace numbers in it.
    QStringList numbers{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32")};
    // After the number list come the radius, arc, delta, chord, tangent and side. Empty texts mean
    // not given.
    ASSERT_TRUE(curve->Run(QStringLiteral("20"), QStringLiteral("21"), numbers, QStringLiteral("100"),
                           QString::fromLatin1(c.arc), QString::fromLatin1(c.delta),
                           QString::fromLatin1(c.chord), QString::fromLatin1(c.tangent),
                           QStringLiteral("R")));
    // The typed values are rounded to six decimals, so the computed curve gets a looser tolerance.
    // The stored points are then compared with the command's own results at the tight one.
    ExpectNearPoint(curve->GetPT(), c.pt, 1e-3);
    ExpectNearPoint(At(QStringLiteral("31")), curve->GetPT(), kCoordinates);
    ExpectNearPoint(At(QStringLiteral("30")), CFPoint(1200, 0), kCoordinates);
    ASSERT_TRUE(curve->HasPI());
    ExpectNearPoint(curve->GetPI(), CFPoint(0, c.tangentLength), 1e-3);
    ExpectNearPoint(At(QStringLiteral("32")), curve->GetPI(), kCoordinates);
    ASSERT_NE(curve->GetArc(), nullptr);
    // The two given points plus the radius point, PT and PI.
    EXPECT_EQ(Live(1), 5);
    EXPECT_EQ(Live(3), 1);
    m_harness.PressEscape();
    // One undo level takes the whole curve back.
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
    // The same numbers are used in every row, so the curve must be gone before the next row starts
    // or the numbers would be taken.
    EXPECT_EQ(Live(1), 2);
    EXPECT_EQ(Live(3), 0);
  }

  // A left curve bends the other way; without arcs only points are made.
  m_harness.Set(&CConfiguration::COGO_AddArc, 0);
  m_harness.TypeCommand(QStringLiteral("CURVEX"));
  auto* left = Running<CCurveTraverseCommand>();
  ASSERT_NE(left, nullptr);
  QStringList numbers{QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52")};
  ASSERT_TRUE(left->Run(QStringLiteral("20"), QStringLiteral("21"), numbers, QStringLiteral("100"), QString(),
                        QStringLiteral("90"), QString(), QString(), QStringLiteral("L")));
  // With "L" the centre and the PT are mirrored across the back tangent to negative x, while the
  // three points are made just as with the arc switched on.
  ExpectNearPoint(At(QStringLiteral("51")), CFPoint(-1200, 1200), kCoordinates);
  ExpectNearPoint(At(QStringLiteral("50")), CFPoint(-1200, 0), kCoordinates);
  EXPECT_EQ(left->GetArc(), nullptr);
  EXPECT_EQ(Live(3), 0);
  // No point has number 99, so the curve has no start and Run reports failure.
  EXPECT_FALSE(left->Run(QStringLiteral("99"), QStringLiteral("21"), numbers, QStringLiteral("100"),
                         QString(), QStringLiteral("90"), QString(), QString(), QStringLiteral("L")));
  m_harness.PressEscape();
}

// Only the PT's number, 31, is taken. A single cancelled question drops the whole curve, so the
// numbers have to be settled before anything is added.
TEST_F(ShotCommandsTest, CurvePointsAreCheckedForTakenNumbers) {
  AddPoint(QStringLiteral("20"), 0, 0);
  AddPoint(QStringLiteral("21"), 0, -1200);
  AddPoint(QStringLiteral("31"), 9000, 9000);
  m_harness.TypeCommand(QStringLiteral("CURVEX"));
  auto* curve = Running<CCurveTraverseCommand>();
  ASSERT_NE(curve, nullptr);
  QStringList numbers{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32")};
  m_boxes.QueueAnswer(kDuplicateCancel);
  // Run returns true even though the user gave up and nothing was made. Its result can't be used
  // to tell whether the points exist.
  ASSERT_TRUE(curve->Run(QStringLiteral("20"), QStringLiteral("21"), numbers, QStringLiteral("100"),
                         QString(), QStringLiteral("90"), QString(), QString(), QStringLiteral("R")));
  // Given up: no arc and no point, not even the free ones.
  EXPECT_EQ(Live(1), 3);
  EXPECT_EQ(Live(3), 0);
  m_boxes.QueueAnswer(kDuplicateUseNext);
  ASSERT_TRUE(curve->Run(QStringLiteral("20"), QStringLiteral("21"), numbers, QStringLiteral("100"),
                         QString(), QStringLiteral("90"), QString(), QString(), QStringLiteral("R")));
  // The PT took 32, so the PI moves on rather than repeat it.
  EXPECT_EQ(numbers[1], QStringLiteral("32"));
  EXPECT_EQ(numbers[2], QStringLiteral("33"));
  // The old point 31 keeps its place; the new PT went to 32.
  ExpectNearPoint(At(QStringLiteral("31")), CFPoint(9000, 9000), kCoordinates);
  ExpectNearPoint(At(QStringLiteral("32")), CFPoint(1200, 1200), kCoordinates);
  m_harness.PressEscape();
}

// Here the radius follows from the distance between the PC and the centre, 1200 inches, so only
// the size of the curve is given. The second run uses the same command, this time with the centre
// on the other side of the PC.
TEST_F(ShotCommandsTest, RadiusCurveAboutAKnownCentre) {
  AddPoint(QStringLiteral("20"), 0, 0);
  AddPoint(QStringLiteral("40"), 1200, 0);  // the radius point
  m_harness.TypeCommand(QStringLiteral("RCURVEX"));
  auto* curve = Running<CRadiusCurveTraverseCommand>();
  ASSERT_NE(curve, nullptr);
  // The slots differ from those of the tangent curve: the first is the PT and the third the radius
  // point. An existing centre keeps its own number, which Run writes into the third slot.
  QStringList numbers{QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")};
  // The last two arguments are the reversal and the turning direction, clockwise in both runs.
  // Going clockwise from the PC, a centre to the east leads up to (1200, 1200) and one to the west
  // leads down to (-1200, -1200).
  ASSERT_TRUE(curve->Run(QStringLiteral("20"), QStringLiteral("40"), numbers, QString(), QStringLiteral("90"),
                         QString(), QString(), false, true));
  ExpectNearPoint(At(QStringLiteral("41")), CFPoint(1200, 1200), kCoordinates);
  EXPECT_EQ(numbers[2], QStringLiteral("40"));  // the centre was there already
  EXPECT_EQ(Point(QStringLiteral("43")), nullptr);
  // Reversed: the centre mirrored through the PC, a new radius point there.
  QStringList reversed{QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("46")};
  ASSERT_TRUE(curve->Run(QStringLiteral("20"), QStringLiteral("40"), reversed, QString(),
                         QStringLiteral("90"), QString(), QString(), true, true));
  ExpectNearPoint(At(QStringLiteral("46")), CFPoint(-1200, 0), kCoordinates);
  ExpectNearPoint(At(QStringLiteral("44")), CFPoint(-1200, -1200), kCoordinates);
  m_harness.PressEscape();
}

// Calls the parser directly on the running command, which it needs for looking up point numbers in
// recalls. Each text must give one direction in radians, counter-clockwise from +x, whatever
// notation it came in.
TEST_F(ShotCommandsTest, ShotAnglesInEveryNotation) {
  AddPoint(QStringLiteral("4"), 0, 0);
  AddPoint(QStringLiteral("5"), 1200, 1200);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  const double north = std::acos(0.0);
  // Radians per degree: multiplying by it turns the table's degrees into radians.
  const double deg = 1.0 / kDegPerRad;
  // Directions are counter-clockwise from +x; B the backsight direction.
  const struct {
    const char* text;
    double backsight;
    double direction;  // degrees
  } cases[] = {
      {"90", north / deg, 0.0},                           // an angle right of a backsight due north
      {"90", kNoCogoValue, 0.0},                          // no backsight: an azimuth from north
      {"225", kNoCogoValue, 225.0},                       // south-west
      {"45.30", kNoCogoValue, 90.0 - 45.5},               // ddd.mmss without a warning
      {"45.5", kNoCogoValue, 90.0 - (45.0 + 50.0 / 60)},  // a single digit of minutes gets a 0
      {"45.3015", kNoCogoValue, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"N45.3015E", 0.0, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"NE45.3015", 0.0, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"45.3015-1", 0.0, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"N45:30:15E", 0.0, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"N45\u00B030'15\"E", 0.0, 90.0 - (45.0 + 30.0 / 60 + 15.0 / 3600)},
      {"S10W", 0.0, 270.0 - 10.0},
      {"N10W", 0.0, 90.0 + 10.0},
      {"30-6", 180.0, 150.0},        // turned clockwise from a backsight due west
      {"30-7", 180.0, 210.0},        // counter-clockwise
      {"4**5", kNoCogoValue, 45.0},  // the direction from 4 to 5
      {"4**5+10", kNoCogoValue, 55.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The mark for no backsight must reach the parser unchanged; scaling it to radians would turn
    // it into an ordinary direction.
    const double backsight = IsValueSet(c.backsight) ? c.backsight * deg : kNoCogoValue;
    double direction = 0.0;
    // A successful parse moves the command on to the distance step, so each row has to set the
    // step back.
    shot->SetStep(CShotCommand::kAngleStep);
    ASSERT_TRUE(shot->ParseShotAngle(QString::fromUtf8(c.text), direction, backsight));
    // The expected angle is folded into the range from 0 up to a full turn, the form in which the
    // parser returns it.
    EXPECT_NEAR(direction, std::fmod(c.direction * deg + 2 * kPi, 2 * kPi), 1e-12);
    EXPECT_EQ(shot->GetStep(), CShotCommand::kDistanceStep);
  }
  // An arbitrary start value: a failed parse must leave both the result and the step as they were,
  // so the user can type the angle again.
  double unchanged = 7.0;
  shot->SetStep(CShotCommand::kAngleStep);
  EXPECT_FALSE(shot->ParseShotAngle(QString(), unchanged, kNoCogoValue));
  EXPECT_FALSE(shot->ParseShotAngle(QStringLiteral("4**99"), unchanged, kNoCogoValue));
  EXPECT_EQ(unchanged, 7.0);
  EXPECT_EQ(shot->GetStep(), CShotCommand::kAngleStep);
  EXPECT_TRUE(m_boxes.Shown().empty());  // no ddd.mmss warning in a shot

  // Without the strict reading a single decimal is decimal degrees.
  double angle = 0.0;
  // The number of decimals decides the reading: 45.5 stays 45.5 degrees, while 45.3015 is still
  // read as 45°30'15". The shot's own parser reads the same 45.5 as 45°50'.
  ASSERT_TRUE(shot->ParseAngleToRadians(QStringLiteral("45.5"), angle));
  EXPECT_NEAR(angle, 45.5 * deg, 1e-12);
  ASSERT_TRUE(shot->ParseAngleToRadians(QStringLiteral("45.3015"), angle));
  EXPECT_NEAR(angle, (45.0 + 30.0 / 60 + 15.0 / 3600) * deg, 1e-12);
  EXPECT_NEAR(ParseAngleTextToRadians(QStringLiteral("90")), 90 * deg, 1e-12);
  // An empty text gives the mark for no value and not 0, which would be a valid direction.
  EXPECT_EQ(ParseAngleTextToRadians(QString()), kNoCogoValue);
  m_harness.PressEscape();
}

// A click on a numbered point has the same effect as typing its number, one step at a time. With
// inches as the unit, typed distances and world coordinates are the same, so 3 east of (5, 5) is
// (8, 5).
TEST_F(ShotCommandsTest, StationsByClicks) {
  m_harness.Set(&CConfiguration::Unit, 1);  // inches: the view shows 20 by 15
  AddPoint(QStringLiteral("1"), 5, 5);
  AddPoint(QStringLiteral("2"), 5, 10);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  m_harness.Click(CFPoint(5, 5));
  m_harness.ProcessEvents();
  EXPECT_EQ(shot->GetStationNumber(), QStringLiteral("1"));
  EXPECT_EQ(shot->GetStep(), CShotCommand::kBacksightStep);
  m_harness.Click(CFPoint(5, 10));
  m_harness.ProcessEvents();
  EXPECT_EQ(shot->GetBacksightNumber(), QStringLiteral("2"));
  EXPECT_EQ(shot->GetStep(), CShotCommand::kAngleStep);
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("3"));
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("3")), CFPoint(8, 5), kCoordinates);
  m_harness.PressEscape();

  // A line gives both: the backsight at the end nearer the click.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(12, 2), CFPoint(12, 12), 0, 0, 0, 0));
  m_harness.Document().InvalidateExtents();
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  m_harness.Click(CFPoint(12, 10));
  m_harness.ProcessEvents();
  // One click on the line fills both the station and the backsight, so the backsight step is
  // skipped.
  EXPECT_EQ(shot->GetStep(), CShotCommand::kAngleStep);
  // The click at (12, 10) is nearer the upper end, which becomes the backsight. The station is the
  // far end, (12, 2), and the direction between them is due north.
  ExpectNearPoint(shot->GetStation(), CFPoint(12, 2), kCoordinates);
  EXPECT_NEAR(shot->GetFirstDirection(), std::acos(0.0), 1e-12);
  m_harness.PressEscape();
}

// The marks the view draws over the drawing for a moment, counted on a
// recording device context: the centre of each ring of segments drawn, in
// pixels. A segment that rings none of the candidates is a stray mark.
std::vector<CFPoint> FlashedCentres(CVantroView& view, const std::vector<CFPoint>& candidates) {
  // The recorder keeps the drawn segments as numbers in client pixels, so the marks can be
  // measured without reading back an image.
  RecordingDeviceContext output({0, 0, view.width(), view.height()});
  CWorldDC dc(output, view.GetViewWorld());
  view.DrawTemporaryObjects(dc);
  std::vector<std::vector<double>> distances(candidates.size());
  int stray = 0;
  for (const auto& line : output.Lines()) {
    bool placed = false;
    for (size_t i = 0; i < candidates.size() && !placed; ++i) {
      const POINT c = view.WorldToClient(candidates[i]);
      // Only the start of each segment is measured. In a closed ring every corner starts one
      // segment, so this covers them all.
      const double d = std::hypot(line.from.x - c.x, line.from.y - c.y);
      // A segment goes to the first candidate whose distance fits, between 2 and 60 pixels.
      // Candidates must therefore lie further apart on the screen than this reach, or one could
      // collect the segments of its neighbour's ring.
      if (d >= 2.0 && d <= 60.0) {
        distances[i].push_back(d);
        placed = true;
      }
    }
    stray += placed ? 0 : 1;
  }
  EXPECT_EQ(stray, 0) << "segments far from every expected mark";
  std::vector<CFPoint> rings;
  for (size_t i = 0; i < candidates.size(); ++i) {
    // Fewer than eight segments don't count as a ring, and the candidate is left out of the
    // result.
    if (distances[i].size() < 8)
      continue;
    const auto [low, high] = std::minmax_element(distances[i].begin(), distances[i].end());
    // A circle about the point, a hundredth of the view's width across.
    EXPECT_LE(*high - *low, 2.0);
    // The middle of the smallest and largest distance is the ring's radius, expected at a
    // hundredth of the view's width: 8 pixels in a view 800 wide.
    EXPECT_NEAR((*high + *low) / 2.0, view.width() / 100.0, 1.5);
    rings.push_back(candidates[i]);
  }
  // The rings come back in the order of the candidates and not in the order they were drawn, which
  // is why "2,1" has the same expected list as "1,2".
  return rings;
}

// Which points the shot marks on the view: the station and the backsight
// typed as a pair (the station alone when there is no backsight that names
// a point), a backsight typed on its own step, and each new shot point.
TEST_F(ShotCommandsTest, StationBacksightAndNewPointAreMarkedOnScreen) {
  m_harness.Set(&CConfiguration::Unit, 1);  // inches
  // A sideshot or traverse line could otherwise add segments of its own to the picture.
  m_harness.Set(&CConfiguration::COGO_AddLine, 0);
  AddPoint(QStringLiteral("1"), 5, 5);
  AddPoint(QStringLiteral("2"), 5, 10);
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  const CFPoint one(5, 5);
  const CFPoint two(5, 10);
  // The fourth candidate, (8, 10), is never expected: a ring found there would be a mark in the
  // wrong place.
  const std::vector<CFPoint> candidates{one, two, CFPoint(8, 5), CFPoint(8, 10)};
  CVantroView& view = m_harness.View();

  const struct {
    const char* pair;
    std::vector<CFPoint> marked;
  } pairs[] = {
      {"1,2", {one, two}},
      {"2,1", {one, two}},
      {"1", {one}},
      {"1,", {one}},
      {"1,99", {one}},  // no point 99: its old location is not shown
      {"1,1", {one}},   // one mark for a point given twice
  };
  for (const auto& c : pairs) {
    m_harness.TypeCommand(QStringLiteral("SHOTX"));
    ASSERT_NE(Running<CShotCommand>(), nullptr);
    // Cleared just before the pair is entered, so only marks made by that entry are counted and
    // none from the run before.
    view.ClearTemporaryObjects();
    Enter(QString::fromLatin1(c.pair));
    EXPECT_EQ(FlashedCentres(view, candidates), c.marked) << c.pair;
    // Two circles on the same spot look like one ring to FlashedCentres. Counting the temporary
    // objects catches the double mark that "1,1" might make.
    EXPECT_EQ(view.GetTemporaryObjects().size(), c.marked.size()) << c.pair << ": one circle a point";
    m_harness.PressEscape();
    m_harness.ProcessEvents();
  }

  // The backsight on its own step, then a sideshot and its new point.
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  Enter(QStringLiteral("1"));
  // "1" without a comma still waits for a backsight, unlike "1,", so the backsight can be given on
  // a step of its own.
  ASSERT_EQ(shot->GetStep(), CShotCommand::kBacksightStep);
  view.ClearTemporaryObjects();
  Enter(QStringLiteral("2"));
  EXPECT_EQ(FlashedCentres(view, candidates), std::vector<CFPoint>{two});
  view.ClearTemporaryObjects();
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("3"));
  EXPECT_TRUE(FlashedCentres(view, candidates).empty()) << "the angle and distance mark nothing";
  Enter(QString());
  ExpectNearPoint(At(QStringLiteral("3")), CFPoint(8, 5), kCoordinates);
  // Only the new point is marked: the marks of the station and backsight were cleared above and
  // the shot doesn't repeat them.
  EXPECT_EQ(FlashedCentres(view, candidates), std::vector<CFPoint>{CFPoint(8, 5)});
  m_harness.PressEscape();
}

TEST_F(ShotCommandsTest, DescriptionElevationAndLabels) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  // Now each point number, description and elevation becomes a text object of its own, which
  // Live(17) can count.
  GetFieldToFinishSettings().UseDynamicLabels = false;
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("10"));
  // "D" and "E" are single keys without Enter. They open a side entry for the description or the
  // elevation, and the shot resumes at its number step once the value is entered.
  m_harness.Type(QStringLiteral("D"));
  EXPECT_TRUE(shot->IsWaitingForValue());
  Enter(QStringLiteral("IRON PIN"));
  m_harness.Type(QStringLiteral("E"));
  Enter(QStringLiteral("102.5"));
  EXPECT_FALSE(shot->IsWaitingForValue());
  Enter(QString());
  CPointObject* made = Point(QStringLiteral("3"));
  ASSERT_NE(made, nullptr);
  QString description;
  made->GetDescription(description);
  EXPECT_EQ(description, QStringLiteral("IRON PIN"));
  ASSERT_TRUE(made->Has3DVertex(0));
  Point3D p{};
  made->Get3DVertex(p, 0);
  // The elevation is typed in feet and stored in inches: 102.5 x 12 = 1230.
  EXPECT_NEAR(p.z, 102.5 * 12.0, 1e-9);
  EXPECT_EQ(Live(17), 3);  // number, description and elevation labels

  // An elevation of 0 means none: no z and no elevation label.
  m_harness.Type(QStringLiteral("E"));
  Enter(QStringLiteral("0"));
  Enter(QStringLiteral("45"));
  Enter(QStringLiteral("10"));
  Enter(QString());
  made = Point(QStringLiteral("4"));
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->Has3DVertex(0));
  // The three labels of point 3 plus two for point 4.
  EXPECT_EQ(Live(17), 5);  // number and description (kept from the last shot)

  // Dynamic labels: no label objects, and the description stays off the point.
  GetFieldToFinishSettings().UseDynamicLabels = true;
  Enter(QStringLiteral("135"));
  Enter(QStringLiteral("10"));
  Enter(QString());
  made = Point(QStringLiteral("5"));
  ASSERT_NE(made, nullptr);
  made->GetDescription(description);
  EXPECT_TRUE(description.isEmpty());
  // The description is still held from the first shot, yet point 5 adds no label, so the count
  // stays where it was.
  EXPECT_EQ(Live(17), 5);
  m_harness.PressEscape();
}

TEST_F(ShotCommandsTest, IntersectionKeysAndRedo) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  ASSERT_NE(Running<CShotCommand>(), nullptr);
  // "B" on an empty first step hands over to the bearing-bearing shot.
  m_harness.Type(QStringLiteral("B"));
  // The handover to the other command is checked only after pending events have run.
  m_harness.ProcessEvents();
  EXPECT_NE(Running<CBearingBearingCommand>(), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();

  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  m_harness.Type(QStringLiteral("T"));
  Enter(QStringLiteral("1,2"));
  Enter(QStringLiteral("90"));
  Enter(QStringLiteral("100"));
  Enter(QString());
  m_harness.PressKey(Qt::Key_Backspace);
  m_harness.ProcessEvents();
  EXPECT_EQ(Point(QStringLiteral("3")), nullptr);
  // Redo gives the point back and makes it the station again.
  EXPECT_TRUE(shot->OnRedoInCommand());
  EXPECT_NE(Point(QStringLiteral("3")), nullptr);
  // Redo restores the traverse state along with the objects: the station is the new point again
  // and the backsight is the station it was shot from. Without that, the next shot would start
  // from point 1.
  EXPECT_EQ(shot->GetStationNumber(), QStringLiteral("3"));
  EXPECT_EQ(shot->GetBacksightNumber(), QStringLiteral("1"));
  m_harness.PressEscape();
}

TEST_F(ShotCommandsTest, ZoomToAPointByItsNumber) {
  const CFRect before = m_harness.View().GetVisibleWorldRect();
  const CFPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
  // Ten view widths to the right and ten heights below. World y grows upwards, so going below the
  // view means subtracting from its bottom edge.
  const CFPoint far(before.right + 10 * before.Width(), before.bottom - 10 * before.Height());
  AddPoint(QStringLiteral("1"), inside.x, inside.y);
  AddPoint(QStringLiteral("9"), far.x, far.y);
  m_harness.TypeCommand(QStringLiteral("SHOTX"));
  CShotCommand* shot = Running<CShotCommand>();
  ASSERT_NE(shot, nullptr);
  // A point already in view and a number no point carries leave the view alone.
  for (const QString& number : {QStringLiteral("1"), QStringLiteral("404")}) {
    shot->ZoomToPointNumber(number);
    m_harness.ProcessEvents();
    // The comparison is exact, so even a small shift or a redraw at another scale would fail.
    EXPECT_EQ(m_harness.View().GetVisibleWorldRect(), before) << number.toStdString();
  }
  shot->ZoomToPointNumber(QStringLiteral("9"));
  m_harness.ProcessEvents();
  const CFRect after = m_harness.View().GetVisibleWorldRect();
  EXPECT_TRUE(after.PtInside(far));
  // The view grows to take in the far point and keeps what it showed before, so the user doesn't
  // lose sight of the work in progress.
  EXPECT_TRUE(after.PtInside(inside));
  m_harness.PressEscape();
}

}  // namespace shot_commands_test
