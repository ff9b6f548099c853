// The COGO window under the harness: a traverse typed key by key into its
// boxes, the Enter rules and shortcuts of the boxes, the other modes'
// computations and report rows, the report grid and its CSV file.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "controls/FileDialogService.h"
#include "entities/CPointObject.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "survey/CogoTexts.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CCogoDialog.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CogoPaneHost.h"
#include "survey/ui/CogoReportRecords.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/FileHelpers.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace cogo_window_test {

// Allowed miss in drawing units, not feet: typed values are in feet and the points below hold 12
// units per foot.
constexpr double kCoordinates = 1e-6;
// The degree sign kept as a character, so that expected texts can be put together from plain
// literals around it.
const QChar kDeg(0x00B0);

// Runs each test against a fresh harness drawing and a window in known settings. Settings that
// live outside the harness (field-to-finish, the registry value and the remembered mode) are read
// before they are changed and put back afterwards, so no test depends on what ran before it.
// Scripted message boxes stand in for real ones, so a question cannot block the run.
class CogoWindowTest : public testing::Test {
protected:
  // The initializer list reads the old values before the body overwrites them. Moving those reads
  // into the body below the writes would make the destructor restore the test's own values.
  CogoWindowTest()
      : m_savedF2F(GetFieldToFinishSettings()),
        m_surveyShown(ReadRegKeyInt(QStringLiteral("Tessaline\\Show Commands"))),
        m_savedModeIndex(CCogoDialog::RememberedModeIndex()) {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    // Feet with scale 1 and four decimals: a typed 100 becomes 1200 drawing units, and a length of
    // 1200 units is reported as 100.0000.
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 4);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    // acos(0) is pi/2, the direction of +y. With the clockwise setting below, north is up in the
    // test coordinates and N 45 E runs towards +x and +y.
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 0);
    m_harness.Set(&CConfiguration::UseRefAngle, 0);
    // Deliberately not zero: the inverse test expects a due east inverse to set this angle to 0,
    // which would prove nothing if it started there.
    m_harness.Set(&CConfiguration::BearingReferenceAngle, 0.5);
    m_harness.Set(&CConfiguration::BearingAngleEntry, 0);
    // Factor for distances typed with a leading C: C100 is 100 * 0.5 = 50 feet, or 600 drawing
    // units.
    m_harness.Set(&CConfiguration::BearingConversionFactor, 0.5);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::COGO_AddLine, 1);
    m_harness.Set(&CConfiguration::COGO_AddArc, 1);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    m_harness.Set(&CConfiguration::HideDesc, 0);
    m_harness.Set(&CConfiguration::HideElev, 0);
    // Easting comes first, so in Survey Pt mode box 2 is x and box 3 is y until a test turns the
    // order round.
    m_harness.Set(&CConfiguration::ReverseNorthingEasting, 0);
    GetFieldToFinishSettings().UseDynamicLabels = true;
    // Must be set before the window is built, because a new window starts in the remembered mode.
    CCogoDialog::RememberedModeIndex() = 0;
    m_window = std::make_unique<CCogoDialog>(m_harness.Processor());
  }
  // The window goes first, while its command processor still lives and before the shared settings
  // are put back, so that nothing it does on the way out can change the restored values.
  ~CogoWindowTest() override {
    m_window.reset();
    CCogoDialog::RememberedModeIndex() = m_savedModeIndex;
    GetFieldToFinishSettings() = m_savedF2F;
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), m_surveyShown);
  }

  // Places a numbered point at drawing units, so 1200 stands for 100 feet. Numbers are not checked
  // for duplicates.
  void AddPoint(const QString& number, double x, double y) {
    auto point = std::make_unique<CPointObject>(CFPoint(x, y), 0, 0, 0);
    point->SetPointNumber(number);
    m_harness.Objects().Add(std::move(point));
    // The point goes straight into the object list, so the cached extents and the index of survey
    // points are invalidated by hand. Without this a lookup by number could work from an index
    // that does not know the point.
    m_harness.Document().InvalidateExtents();
    m_harness.Document().GetSurveyPointIndex().Invalidate();
  }
  // Scans the object list instead of the point index, so a result is checked independently of the
  // lookup the window may use. Erased points do not count, numbers are compared as text, and the
  // first match wins. The document keeps ownership; null means that no such point exists.
  CPointObject* Point(const QString& number) {
    for (const auto& object : m_harness.Objects()) {
      auto* point = dynamic_cast<CPointObject*>(object.get());
      if (point && !point->IsErased() && point->PointNumberText() == number)
        return point;
    }
    return nullptr;
  }
  // A missing point gives a position far outside the test drawings, so a comparison fails with a
  // readable message instead of dereferencing null.
  CFPoint At(const QString& number) {
    CPointObject* point = Point(number);
    return point ? point->Vertex(0) : CFPoint(-1e30, -1e30);
  }
  // Types into a box as the user does, then Enter (shift: Shift+Enter).
  void TypeInto(int box, const QString& text, bool shift = false) {
    // The box is fetched once, before typing. Typing "tr" switches the mode halfway through, so
    // this relies on the same line edit staying in place for the Enter that follows.
    QLineEdit* edit = m_window->Box(box);
    // An ASSERT leaves only this helper, not the calling test, and it compiles here only because
    // the helper returns void.
    ASSERT_NE(edit, nullptr);
    // With the old text selected, the first key replaces it. An empty text sends no key at all,
    // which is why that case clears the box explicitly.
    edit->selectAll();
    if (text.isEmpty())
      edit->clear();
    else
      QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
  }
  // The document's live records, not a copy: clearing or appending through this reference changes
  // the drawing's report. References to single records end when the vector grows.
  std::vector<CCogoData>& Report() { return m_harness.Document().GetCurrentCogoData(); }
  // Gives the texts of the first seven columns: type, from, to, direction, distance, northing,
  // easting. The eighth column, the elevation, is left out. The heading flag is an output that
  // these comparisons do not need.
  QStringList Cells(const CCogoData& record) {
    QStringList cells;
    for (int column = 0; column < 7; ++column) {
      bool heading = false;
      cells << ReportCellText(column, record, heading);
    }
    return cells;
  }

  // The saved values are declared ahead of the harness and the window, so they are read before
  // either of those is constructed.
  FieldToFinishSettings m_savedF2F;
  int m_surveyShown;
  int m_savedModeIndex;
  // Answers are queued before the step that asks, and the boxes raised are kept in Shown() in
  // order, so tests can check both their text and their number.
  tv::ScriptedMessageBoxService m_boxes;
  // Declared before the harness and therefore destroyed after it, so a message raised while the
  // harness shuts down still reaches the scripted service.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  // Last member, because it works on the harness's processor and must not outlive it.
  std::unique_ptr<CCogoDialog> m_window;
};

// Runs four linked courses, each starting where the last one ended, so an error in one position or
// in the handing on of station and backsight shows up in the courses after it.
TEST_F(CogoWindowTest, TraverseTypedIntoTheBoxes) {
  AddPoint(QStringLiteral("1"), 12000, 12000);
  AddPoint(QStringLiteral("2"), 12000, 13200);  // 100 feet north of 1
  // "tr" typed into a box selects Traverse mode and leaves the box empty.
  TypeInto(1, QStringLiteral("tr"));
  ASSERT_EQ(m_window->GetMode(), CCogoDialog::TR);
  EXPECT_EQ(m_window->BoxText(1), QString());
  EXPECT_EQ(m_window->LabelText(4), QStringLiteral("Bearing: "));

  // Station and backsight in one box: 1 stands on, 2 is the backsight, 3 proposed.
  TypeInto(1, QStringLiteral("1+2"));
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("1"));
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("2"));
  EXPECT_EQ(m_window->BoxText(3), QStringLiteral("3"));
  EXPECT_EQ(m_window->RequestedFocusBox(), 3);

  const struct {
    // The forms box 4 accepts. A plain number is an angle right from the backsight, N..E is a
    // bearing, and a suffix gives the meaning of the angle: -2 makes it southeast, -7 turns it
    // left from the backsight. Digits behind the point are minutes and seconds, so 45.3015 is 45
    // degrees 30 minutes 15 seconds.
    const char* bearing;
    const char* bearingAfterEnter;  // the box after its clean-up
    // C100 is halved by the conversion factor. The third course is thus 50 feet long and undoes
    // the northing gain of the second: y returns to 12000 while x grows by another 427.98.
    const char* distance;
    CFPoint expected;
    // The report shows a bearing however the course was typed. In the last course the backsight
    // lies at azimuth 314 29'45"; 90 degrees to the left gives 224 29'45", which is S 44 29'45" W.
    const char* direction;
  } courses[] = {
      {"90", "90.0000", "100", CFPoint(13200.0, 12000.0), "N 90\u00B000'00\"E"},  // an angle right
      {"N45.3015E", "N45.3015E", "50", CFPoint(13627.980851297, 12420.514436046), "N 45\u00B030'15\"E"},
      {"45.3015-2", "45.3015-2", "C100", CFPoint(14055.961702594, 12000.000000000), "S 45\u00B030'15\"E"},
      {"90-7", "90.0000-7", "100", CFPoint(13214.932830502, 11144.038297406), "S 44\u00B029'45\"W"},
  };
  // These three follow what the window should carry from course to course: first 1, 2 and 3, then
  // 3, 1 and 4.
  int number = 3;
  QString from = QStringLiteral("1");
  QString backsight = QStringLiteral("2");
  for (const auto& course : courses) {
    SCOPED_TRACE(course.bearing);
    const QString to = QString::number(number);
    // The loop does not fill boxes 1 to 3 itself, it only checks what the window put there. If
    // that is wrong the rest of the course means nothing, hence ASSERT.
    ASSERT_EQ(m_window->BoxText(1), from);
    ASSERT_EQ(m_window->BoxText(2), backsight);
    ASSERT_EQ(m_window->BoxText(3), to);
    TypeInto(3, to);
    TypeInto(4, QString::fromLatin1(course.bearing));
    EXPECT_EQ(m_window->BoxText(4), QString::fromLatin1(course.bearingAfterEnter));
    TypeInto(5, QString::fromLatin1(course.distance));
    // Box 6 may stay empty; Enter in it still moves on to box 7.
    TypeInto(6, QString());
    EXPECT_EQ(m_window->RequestedFocusBox(), 7);
    TypeInto(7, QString());  // the last box applies
    ExpectNearPoint(At(to), course.expected, kCoordinates);
    ASSERT_FALSE(Report().empty());
    const QStringList cells = Cells(Report().back());
    EXPECT_EQ(cells.mid(0, 4),
              (QStringList{QStringLiteral("TRV"), from, to, QString::fromUtf8(course.direction)}));
    // Northing is y and comes before easting. Converted to feet, the first course ends at 12000 /
    // 12 = 1000.0000 north and 13200 / 12 = 1100.0000 east.
    EXPECT_EQ(cells[5], QString::number(course.expected.y / 12.0, 'f', 4));
    EXPECT_EQ(cells[6], QString::number(course.expected.x / 12.0, 'f', 4));
    // The next course stands on the new point and backsights the last station.
    backsight = from;
    from = to;
    ++number;
    EXPECT_EQ(m_window->LastBacksight(), backsight);
  }
  // One record for each course: typing station and backsight together and confirming empty boxes
  // add nothing to the report.
  EXPECT_EQ(Report().size(), std::size(courses));
  // The grid shows every record of the report.
  m_window->FillReportGrid();
  ASSERT_EQ(m_window->Grid()->rowCount(), int(std::size(courses)));
  EXPECT_EQ(m_window->Grid()->item(3, 0)->text(), QStringLiteral("TRV"));
  // Row 3 is the fourth course. Its new point is 6, as numbering began at 3.
  EXPECT_EQ(m_window->Grid()->item(3, 2)->text(), QStringLiteral("6"));
}

// Only the backsight exists here. The shot must leave neither a record nor a point, yet the boxes
// move on as after a normal shot.
TEST_F(CogoWindowTest, AShotFromAStationThatIsNoPointComputesNothing) {
  AddPoint(QStringLiteral("1"), 0, 0);
  m_window->SelectMode(CCogoDialog::TR);
  m_window->SetBoxText(1, QStringLiteral("77"));
  m_window->SetBoxText(2, QStringLiteral("1"));
  m_window->SetBoxText(3, QStringLiteral("12"));
  m_window->SetBoxText(4, QStringLiteral("45"));
  m_window->SetBoxText(5, QStringLiteral("10"));
  m_window->ApplyMode();
  EXPECT_TRUE(Report().empty());
  EXPECT_EQ(Point(QStringLiteral("12")), nullptr);
  // The typed number 12 becomes the station although it was not placed, and the backsight stays 1.
  // The proposed number is 2, the one after the only existing point, not 13.
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("12"));
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("1"));
  EXPECT_EQ(m_window->BoxText(3), QStringLiteral("2"));
}

// Goes through both answers to the same question, with 101 present and 102 missing.
TEST_F(CogoWindowTest, EnterInTheFirstBoxAsksForAMissingPoint) {
  AddPoint(QStringLiteral("101"), 0, 0);
  m_window->SelectMode(CCogoDialog::TR);
  // No: the boxes stay as typed.
  m_boxes.QueueAnswer(IDNO);
  TypeInto(1, QStringLiteral("101+102"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Point < 102 > not found.\n\nWould you like to create the point now?"));
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("101+102"));
  EXPECT_EQ(m_window->GetMode(), CCogoDialog::TR);
  // Yes: Survey Pt mode with the number in box 1.
  m_boxes.QueueAnswer(IDYES);
  // The refused text is still in the box; typing replaces it and asks the same question again,
  // this time answered with yes.
  TypeInto(1, QStringLiteral("101+102"));
  EXPECT_EQ(m_window->GetMode(), CCogoDialog::PT);
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("102"));
  EXPECT_EQ(m_window->LabelText(2), QStringLiteral("Easting X: "));
}

// Drives the Enter handler directly, without keys, to check only which box it asks to focus. Shift
// aims two boxes below the normal target: from box 2 that is 3 - 2 = 1, from box 1 it is 2 - 2 =
// 0.
TEST_F(CogoWindowTest, FocusMovesByTheBoxRules) {
  m_window->SelectMode(CCogoDialog::TR);
  // Box 1 is empty, so its Enter has no station or number to look up and only the focus rule is at
  // work.
  m_window->SetBoxText(1, QString());
  m_window->OnBoxEnter(1, true);  // Shift: two below box 2 is no box
  // 0 stands for no request, as the boxes are numbered from 1.
  EXPECT_EQ(m_window->RequestedFocusBox(), 0);
  // Emptied so that the check below can tell whether Shift+Enter in box 2 wrote a proposed number
  // here.
  m_window->SetBoxText(3, QString());
  m_window->OnBoxEnter(2, true);  // back to box 1, box 3 not filled
  EXPECT_EQ(m_window->RequestedFocusBox(), 1);
  EXPECT_EQ(m_window->BoxText(3), QString());
  // Survey Pt with the elevation box hidden: past box 4 to box 5.
  m_window->SelectMode(CCogoDialog::PT);
  m_window->OnLabelClick(4);  // "Assign Elev: " hides its box
  EXPECT_FALSE(m_window->IsBoxShown(4));
  m_window->OnBoxEnter(3);
  EXPECT_EQ(m_window->RequestedFocusBox(), 5);
}

// Mode codes act while they are typed, without Enter, and also behind digits already in the box,
// as in "12tr".
TEST_F(CogoWindowTest, TypedCodesSwitchModes) {
  const struct {
    int box;
    const char* typed;
    CCogoDialog::Mode mode;
  } cases[] = {
      {1, "ss", CCogoDialog::SS}, {2, "12tr", CCogoDialog::TR}, {3, "in", CCogoDialog::IN},
      {1, "cr", CCogoDialog::CR}, {1, "pt", CCogoDialog::PT},   {1, "so", CCogoDialog::SO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every case starts from Traverse, so a mode left by the case before cannot influence it.
    m_window->SelectMode(CCogoDialog::TR);
    QTest::keyClicks(m_window->Box(c.box), QString::fromLatin1(c.typed));
    EXPECT_EQ(m_window->GetMode(), c.mode);
    // The remembered mode follows the switch at once, not only when the window closes.
    EXPECT_EQ(CCogoDialog::RememberedModeIndex(), int(c.mode));
  }
  // A bearing being typed is never taken for a command code ("S2", "N2").
  m_window->SelectMode(CCogoDialog::TR);
  QTest::keyClicks(m_window->Box(4), QStringLiteral("S25.3000W"));
  EXPECT_EQ(m_window->BoxText(4), QStringLiteral("S25.3000W"));
  QTest::keyClicks(m_window->Box(5), QStringLiteral("C200"));  // a converted distance, not "C2"
  EXPECT_EQ(m_window->BoxText(5), QStringLiteral("C200"));
  EXPECT_EQ(m_window->GetMode(), CCogoDialog::TR);
  // A command started through the event queue would not be current yet; handling the events first
  // makes the null check below meaningful.
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// Enter rewrites an angle as degrees, minutes and seconds with four decimals. A d marks decimal
// degrees: 45.5d is 45 30' and becomes 45.3000, while 45.5 without it is 45 50' and becomes
// 45.5000. 370d wraps past 360 to 10. In 90+12.5 the sum is 90 + 12 50', giving 102.5000. A
// quadrant suffix is kept, and text that is no angle stays as typed.
TEST_F(CogoWindowTest, BearingBoxesAreCleanedOnEnter) {
  m_window->SelectMode(CCogoDialog::TR);
  const struct {
    const char* typed;
    const char* after;
  } cases[] = {
      {"45.5d", "45.3000"},     {"370d", "10.0000"},        {"45.5", "45.5000"},     {"45.3015", "45.3015"},
      {"45.30-1", "45.3000-1"}, {"N45.3000E", "N45.3000E"}, {"90+12.5", "102.5000"}, {"abc", "abc"},
  };
  for (const auto& c : cases) {
    m_window->SetBoxText(4, QString::fromLatin1(c.typed));
    m_window->OnBoxEnter(4);
    EXPECT_EQ(m_window->BoxText(4), QString::fromLatin1(c.after)) << c.typed;
  }
}

// Covers the function keys of a bearing box, then the labels that switch what a curve box means,
// then the reverse-curve boxes.
TEST_F(CogoWindowTest, QuadrantKeysAndCurveLabels) {
  m_window->SelectMode(CCogoDialog::TR);
  const struct {
    const char* text;
    // The number of the function key. In these cases 1, 3 and 4 rewrite the angle as NE, SW and NW
    // bearings, replacing a suffix or letters already there, and 6 turns a bearing into an angle
    // with the suffix -6. Key 5 leaves the finished bearing alone, and the 7 stays as it is under
    // key 2.
    int key;
    const char* after;
  } keys[] = {
      {"45.3000-2", 1, "N45.3000E"}, {"N45.3000E", 6, "45.3000-6"},
      {"S10W", 4, "N10W"},           {"10", 3, "S10W"},
      {"N45.3000E", 5, "N45.3000E"}, {"7", 2, "7"},
  };
  for (const auto& k : keys) {
    m_window->SetBoxText(4, QString::fromLatin1(k.text));
    m_window->OnQuadrantKey(4, k.key);
    EXPECT_EQ(m_window->BoxText(4), QString::fromLatin1(k.after)) << k.text << " F" << k.key;
  }
  m_window->SelectMode(CCogoDialog::CT);
  EXPECT_EQ(m_window->LabelText(7), QStringLiteral("Arc: "));
  // A click steps to the next kind of input, a click with true steps back. The kinds form a ring:
  // going back from Arc arrives at Tangent.
  m_window->OnLabelClick(7);
  EXPECT_EQ(m_window->LabelText(7), QStringLiteral("Delta: "));
  m_window->OnLabelClick(7, true);
  EXPECT_EQ(m_window->LabelText(7), QStringLiteral("Arc: "));
  m_window->OnLabelClick(7, true);
  EXPECT_EQ(m_window->LabelText(7), QStringLiteral("Tangent: "));
  m_window->OnLabelClick(6);  // "Radius: " stays
  EXPECT_EQ(m_window->LabelText(6), QStringLiteral("Radius: "));
  // Radius curve: only "Y" or "R" reverse.
  m_window->SelectMode(CCogoDialog::CR);
  // Box 4 gives the number from which the reverse curve's own number is later derived, and the R
  // in box 8 is the turn that gets flipped.
  m_window->SetBoxText(4, QStringLiteral("20"));
  m_window->SetBoxText(8, QStringLiteral("R"));
  // A small y does not count as yes: the box is set to N, and box 7 becomes N/A since no second
  // number is needed.
  m_window->SetBoxText(6, QStringLiteral("y"));
  m_window->OnBoxEnter(6);
  EXPECT_EQ(m_window->BoxText(6), QStringLiteral("N"));
  EXPECT_EQ(m_window->BoxText(7), QStringLiteral("N/A"));
  m_window->SetBoxText(6, QStringLiteral("Y"));
  m_window->OnBoxEnter(6);
  // 21 follows the 20 in box 4, and the turn changes from R to L because a reverse curve bends the
  // other way.
  EXPECT_EQ(m_window->BoxText(7), QStringLiteral("21"));
  EXPECT_EQ(m_window->BoxText(8), QStringLiteral("L"));
}

// The points are added out of numeric order and 3, 6, 7, 8 and 10 are missing, so the range has to
// sort what exists and skip the gaps. Point 4 lies exactly on point 1.
TEST_F(CogoWindowTest, InversesByListsAndPairs) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);
  AddPoint(QStringLiteral("5"), 1200, 1200);
  AddPoint(QStringLiteral("4"), 0, 0);
  AddPoint(QStringLiteral("9"), 1200, 0);
  m_window->SelectMode(CCogoDialog::IN);
  TypeInto(1, QStringLiteral("1-10"));  // applies at once
  ASSERT_EQ(Report().size(), 4u);       // 1-2, 2-4, 4-5, 5-9: the numbers that exist, in order
  EXPECT_EQ(Cells(Report()[0]).mid(0, 3),
            (QStringList{QStringLiteral("INV"), QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(Cells(Report()[3]).mid(1, 2), (QStringList{QStringLiteral("5"), QStringLiteral("9")}));
  // After a list the last point is the next from point, and the to box waits empty.
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("9"));
  EXPECT_EQ(m_window->BoxText(2), QString());
  Report().clear();
  // There is no point 3. The pair typed into box 2 supplies both ends, so the leftover number in
  // box 1 must not take part.
  m_window->SetBoxText(1, QStringLiteral("3"));
  TypeInto(2, QStringLiteral("4+9"));
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Cells(Report()[0]).mid(1, 3), (QStringList{QStringLiteral("4"), QStringLiteral("9"),
                                                       QStringLiteral("N 90") + kDeg + "00'00\"E"}));
  // From 4 at (0, 0) to 9 at (1200, 0) the line runs along +x, whose angle is 0. The fixture had
  // set 0.5, so the inverse must have stored its own direction.
  EXPECT_NEAR(GetSettingValues()->BearingReferenceAngle, 0.0, 1e-12);
  // A recorded inverse makes the following traverse stand on its last point.
  m_window->SelectMode(CCogoDialog::TR);
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("9"));
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("4"));
}

// Shows that the elevation box is judged by its text, not by its value: "0" and an empty box place
// a point without an elevation, while "0.0" gives it a real elevation of zero.
TEST_F(CogoWindowTest, SurveyPointsAndTheirElevation) {
  m_window->SelectMode(CCogoDialog::PT);
  const struct {
    const char* number;
    const char* elevation;
    bool hasElevation;
  } cases[] = {{"20", "0", false}, {"21", "0.0", true}, {"22", "", false}, {"23", "12.5", true}};
  // Moves by 10 feet for each point, so no two of them share a position.
  double x = 100.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    m_window->SetBoxText(1, QString::fromLatin1(c.number));
    m_window->SetBoxText(2, QString::number(x));
    m_window->SetBoxText(3, QStringLiteral("50"));
    m_window->SetBoxText(4, QString::fromLatin1(c.elevation));
    m_window->ApplyMode();
    CPointObject* point = Point(QString::fromLatin1(c.number));
    ASSERT_NE(point, nullptr);
    ExpectNearPoint(point->Vertex(0), CFPoint(x * 12.0, 600.0), kCoordinates);
    // Starts zeroed, so the height is compared only where the point says it has one.
    Point3D p{};
    point->Get3DVertex(p, 0);
    EXPECT_EQ(point->Has3DVertex(0), c.hasElevation);
    if (c.hasElevation) {
      // Heights are scaled like coordinates: 12.5 feet are stored as 150 units.
      EXPECT_NEAR(p.z, QString::fromLatin1(c.elevation).toDouble() * 12.0, 1e-9);
    }
    // The number advances by one after each point, and the point just placed becomes the last
    // station.
    EXPECT_EQ(m_window->BoxText(1), QString::number(QString::fromLatin1(c.number).toInt() + 1));
    EXPECT_EQ(m_window->LastStation(), QString::fromLatin1(c.number));
    x += 10.0;
  }
  // Reversed order: box 2 is the northing.
  m_window->OnLabelClick(2);
  EXPECT_EQ(m_window->LabelText(2), QStringLiteral("Northing Y: "));
  m_window->SetBoxText(1, QStringLiteral("30"));
  m_window->SetBoxText(2, QStringLiteral("7"));
  m_window->SetBoxText(3, QStringLiteral("3"));
  m_window->ApplyMode();
  ExpectNearPoint(At(QStringLiteral("30")), CFPoint(36.0, 84.0), kCoordinates);
}

// Covers an intersection with one solution and one with two, where the window has to wait for a
// choice before it places a point.
TEST_F(CogoWindowTest, IntersectionsFromTheBoxes) {
  AddPoint(QStringLiteral("10"), 0, 0);
  AddPoint(QStringLiteral("11"), 1200, 0);
  // The view's own command goes on: what the window computes ends nothing there.
  m_harness.TypeCommand(QStringLiteral("LI"));
  CCommand* line = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(line, nullptr);
  m_window->SelectMode(CCogoDialog::BB);
  m_window->SetBoxText(1, QStringLiteral("10"));
  // Two 45 degree bearings from the ends of a 1200 unit base meet above its middle, at (600, 600).
  m_window->SetBoxText(2, QStringLiteral("N45E"));
  m_window->SetBoxText(3, QStringLiteral("11"));
  m_window->SetBoxText(4, QStringLiteral("N45W"));
  m_window->SetBoxText(5, QStringLiteral("12"));
  m_window->ApplyMode();
  ExpectNearPoint(At(QStringLiteral("12")), CFPoint(600.0, 600.0), kCoordinates);
  // Work left in the event queue could still end the line command, so it is handled before the
  // pointer is compared.
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), line);
  // Ends the line command; the following steps concern only the window's own pending intersection.
  m_harness.PressEscape();
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Cells(Report()[0]).mid(0, 3),
            (QStringList{QStringLiteral("BB"), QStringLiteral("10"), QStringLiteral("12")}));

  // Distance-distance: the choice letter typed into box 8 places both.
  m_window->SelectMode(CCogoDialog::DD);
  m_window->SetBoxText(1, QStringLiteral("10"));
  // 60 and 80 over a base of 100 feet form a right triangle. The foot lies (3600 + 10000 - 6400) /
  // 200 = 36 feet from point 10 and the height is 48 feet, which gives (432, 576) and its mirror
  // image below the base.
  m_window->SetBoxText(2, QStringLiteral("60"));
  m_window->SetBoxText(3, QStringLiteral("11"));
  m_window->SetBoxText(4, QStringLiteral("80"));
  m_window->SetBoxText(5, QStringLiteral("20"));
  m_window->ApplyMode();
  // Two solutions exist, so nothing is placed yet; the command waits and the focus goes to the
  // choice box.
  ASSERT_TRUE(m_window->HasPendingCommand());
  EXPECT_EQ(m_window->RequestedFocusBox(), 8);
  // A wrong letter raises the message but must not drop the waiting command.
  QTest::keyClicks(m_window->Box(8), QStringLiteral("x"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Type A or B"));
  EXPECT_TRUE(m_window->HasPendingCommand());
  // Takes out the refused x, so that the c below stands alone in the box.
  m_window->SetBoxText(8, QString());
  QTest::keyClicks(m_window->Box(8), QStringLiteral("c"));
  EXPECT_FALSE(m_window->HasPendingCommand());
  EXPECT_EQ(m_window->BoxText(8), QString());
  // The test does not fix which side gets number 20, so the sign of y is ignored here. The next
  // check ties 21 to the opposite side of wherever 20 went.
  ExpectNearPoint(CFPoint(At(QStringLiteral("20")).x, std::fabs(At(QStringLiteral("20")).y)),
                  CFPoint(432.0, 576.0), kCoordinates);
  ExpectNearPoint(At(QStringLiteral("21")), CFPoint(432.0, -At(QStringLiteral("20")).y), kCoordinates);
  // One record from the bearing intersection plus one for each of the two points just placed.
  ASSERT_EQ(Report().size(), 3u);
  EXPECT_EQ(Cells(Report()[1]).mid(0, 3),
            (QStringList{QStringLiteral("DD"), QStringLiteral("10"), QStringLiteral("20")}));
  EXPECT_EQ(Cells(Report()[2]).mid(0, 3),
            (QStringList{QStringLiteral("DD"), QStringLiteral("10"), QStringLiteral("21")}));
  EXPECT_EQ(m_boxes.Shown().size(), 1u);  // emptying the choice box raised nothing

  // Escape drops a waiting intersection and places nothing.
  m_window->SetBoxText(5, QStringLiteral("30"));
  m_window->ApplyMode();
  ASSERT_TRUE(m_window->HasPendingCommand());
  // Sent to the window itself and not to a box, so the window's own key handling must cancel the
  // command.
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_FALSE(m_window->HasPendingCommand());
  EXPECT_EQ(Point(QStringLiteral("30")), nullptr);
}

// Points lie on both sides of the line from 1 to 2, on it, and beside its start, so the signs and
// the zero cases of station and offset are covered together.
TEST_F(CogoWindowTest, StakeOutAndStationOffsetRows) {
  AddPoint(QStringLiteral("1"), 0, 0);
  AddPoint(QStringLiteral("2"), 0, 1200);    // the backsight or the baseline's end, north
  AddPoint(QStringLiteral("5"), 600, 600);   // right of the line, ahead
  AddPoint(QStringLiteral("6"), -600, 600);  // left
  AddPoint(QStringLiteral("8"), 0, 600);     // on the line
  AddPoint(QStringLiteral("9"), 600, 0);     // its foot is the from point
  m_window->SelectMode(CCogoDialog::ST);
  m_window->SetBoxText(1, QStringLiteral("1"));
  m_window->SetBoxText(2, QStringLiteral("2"));
  m_window->SetBoxText(3, QStringLiteral("5-9"));
  m_window->ApplyMode();

  ASSERT_EQ(Report().size(), 4u);  // 7 is missing
  const struct {
    const char* to;
    // Station is the distance along the line from 1 towards 2, offset the distance beside it,
    // positive to the right. Point 5 at (600, 600) has 50 feet of each; point 6 mirrors it with
    // -50.
    const char* station;
    const char* offset;
  } rows[] = {
      {"5", "50.0000", "50.0000"}, {"6", "50.0000", "-50.0000"}, {"8", "50.0000", ""}, {"9", "-", "50.0000"}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const QStringList cells = Cells(Report()[i]);
    // A zero length is the coordinate text of zero, behind its sign.
    const auto value = [](const char* text) {
      // Zero is not spelled out in the table, because its text depends on the coordinate format.
      // An empty entry becomes that text, and "-" becomes the same text behind a minus sign, as
      // for the station of point 9.
      const QString t = QString::fromLatin1(text);
      return t.isEmpty() || t == u"-" ? t + FormatCogoCoordinate(0.0) : t;
    };
    EXPECT_EQ(cells.mid(0, 5),
              (QStringList{QStringLiteral("ST"), QStringLiteral("1 + 2"), QString::fromLatin1(rows[i].to),
                           value(rows[i].station), value(rows[i].offset)}))
        << i;
  }
  EXPECT_EQ(m_window->BoxText(3), QStringLiteral("5-9"));  // no point 10
  EXPECT_EQ(m_window->LastBacksight(), QStringLiteral("2"));

  Report().clear();
  m_window->SelectMode(CCogoDialog::SO);
  m_window->SetBoxText(1, QStringLiteral("1+2"));
  // A comma list is worked off in the order typed, so 5 comes first and the station itself second.
  // The angle to 5 is turned from the backsight in the north: 45 degrees, at sqrt(50 * 50 + 50 *
  // 50) = 70.7107 feet.
  m_window->SetBoxText(3, QStringLiteral("5,1"));
  m_window->ApplyMode();
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_EQ(Cells(Report()[0]).mid(0, 5),
            (QStringList{QStringLiteral("SO"), QStringLiteral("1 + 2"), QStringLiteral("5"),
                         QStringLiteral("45") + kDeg + "00'00\"", QStringLiteral("70.7107")}));
  // The stake point on the station: angle and distance zero.
  EXPECT_EQ(Cells(Report()[1]).mid(3, 2),
            (QStringList{QStringLiteral("00") + kDeg + "00'00\"", FormatCogoCoordinate(0.0)}));
  // A missing number is named.
  m_window->SetBoxText(1, QStringLiteral("44"));
  m_window->SetBoxText(2, QStringLiteral("2"));
  m_window->SetBoxText(3, QStringLiteral("5"));
  m_window->ApplyMode();
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Pt Number <44> was not found. Please correct and try again."));
  // The failed stake-out adds no record; the two rows from before remain.
  EXPECT_EQ(Report().size(), 2u);
}

// Follows two joined curves, first a tangent curve and then a radius curve, and checks that each
// hands its end on to the next.
TEST_F(CogoWindowTest, TangentCurveWritesItsReportAndContinues) {
  AddPoint(QStringLiteral("20"), 0, 0);
  AddPoint(QStringLiteral("21"), 0, -1200);  // the back tangent runs north through the PC
  m_window->SelectMode(CCogoDialog::CT);
  m_window->SetBoxText(1, QStringLiteral("20"));
  m_window->SetBoxText(2, QStringLiteral("21"));
  // Enter in the back point's box proposes the next three free numbers: 22 for the radius point,
  // 23 for the curve's end and 24 for the point where the tangents meet.
  m_window->OnBoxEnter(2);
  EXPECT_EQ(m_window->BoxText(3), QStringLiteral("22"));
  EXPECT_EQ(m_window->BoxText(4), QStringLiteral("23"));
  EXPECT_EQ(m_window->BoxText(5), QStringLiteral("24"));
  m_window->SetBoxText(6, QStringLiteral("100"));
  m_window->OnLabelClick(7);  // Arc -> Delta
  m_window->SetBoxText(7, QStringLiteral("90"));
  m_window->OnBoxEnter(7);
  EXPECT_EQ(m_window->BoxText(8), QStringLiteral("R"));
  // Box 8 is the last one, so Enter applies the curve. Heading north with a radius of 100 feet to
  // the right, the centre is at (1200, 0), and after 90 degrees the end is at (1200, 1200).
  m_window->OnBoxEnter(8);
  ExpectNearPoint(At(QStringLiteral("23")), CFPoint(1200, 1200), 1e-6);
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_EQ(Report()[0].type, kCogoHeading);
  EXPECT_EQ(Report()[1].type, kCogoCurve);
  // The arc is 100 * pi / 2 = 157.0796 feet. The text closes with radius and tangent, both 100
  // because tan 45 is 1; chord and chord bearing in between are left unchecked.
  EXPECT_TRUE(Report()[1].texts[kCogoFreeText].startsWith(QStringLiteral("157.0796, 90")))
      << Report()[1].texts[kCogoFreeText].toStdString();
  EXPECT_TRUE(Report()[1].texts[kCogoFreeText].endsWith(QStringLiteral(", 100.0000, 100.0000")))
      << Report()[1].texts[kCogoFreeText].toStdString();
  // The next curve goes on from the end along the tangent.
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("23"));
  // 24 lies on the tangent behind the end point, so it serves as the back point that gives the
  // next curve its starting direction.
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("24"));
  EXPECT_EQ(m_window->BoxText(3), QStringLiteral("25"));
  // A radius curve starts at the tangent curve's end about its radius point.
  m_window->SelectMode(CCogoDialog::CR);
  EXPECT_EQ(m_window->BoxText(1), QStringLiteral("22"));
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("23"));
  // A quarter turn to the right about 22 from 23.
  m_window->OnLabelClick(5);  // Arc -> Delta
  EXPECT_EQ(m_window->LabelText(5), QStringLiteral("Delta: "));
  m_window->SetBoxText(3, QStringLiteral("25"));
  m_window->SetBoxText(4, QStringLiteral("26"));
  m_window->SetBoxText(5, QStringLiteral("90"));
  m_window->SetBoxText(6, QStringLiteral("N"));
  m_window->SetBoxText(7, QStringLiteral("N/A"));
  m_window->SetBoxText(8, QStringLiteral("R"));
  m_window->OnBoxEnter(8);
  // The centre is (1200, 0) and the start lies 100 feet north of it, so a quarter turn clockwise
  // ends 100 feet east of the centre, at (2400, 0).
  ExpectNearPoint(At(QStringLiteral("25")), CFPoint(2400, 0), 1e-6);
  // This curve too adds a heading and a curve row to the two already there.
  EXPECT_EQ(Report().size(), 4u);
  // Without a new radius point box 1 is empty for the next curve; box 2 starts at the end.
  EXPECT_EQ(m_window->BoxText(1), QString());
  EXPECT_EQ(m_window->BoxText(2), QStringLiteral("25"));
  EXPECT_EQ(m_window->BoxText(6), QStringLiteral("N"));
  EXPECT_EQ(m_window->BoxText(7), QStringLiteral("N/A"));
}

// The grid shows fewer rows than the report has records, so grid rows and record positions drift
// apart. Saving and clearing are checked against that difference.
TEST_F(CogoWindowTest, GridAndCsvOfTheReport) {
  std::vector<CCogoData>& report = Report();
  CCogoReport(report).AddOpenedRecord();  // OPENED and a blank line
  CCogoData line;
  line.type = kCogoTraverse;
  line.texts[kCogoFromNumber] = QStringLiteral("1");
  line.texts[kCogoToNumber] = QStringLiteral("2");
  line.texts[kCogoDirection] = QStringLiteral("N 45") + kDeg + "00'00\"E";
  line.texts[kCogoDistance] = QStringLiteral("100.0000");
  line.texts[kCogoToNorthing] = QStringLiteral("70.7107");
  line.texts[kCogoToEasting] = QStringLiteral("70.7107");
  report.push_back(line);
  // Placed between shown records on purpose: rows behind it sit one place earlier in the grid than
  // in the report.
  CCogoReport(report).AddVolumeReportRecord(QStringLiteral("Volume"), {QStringLiteral("Cut")},
                                            {QStringLiteral("1")});
  CCogoData heading;
  heading.type = kCogoHeading;
  heading.texts[kCogoFreeText] = QStringLiteral("ARC,DELTA ANG,CHORD,CH BEARING,RADIUS,TANGENT");
  report.push_back(heading);
  CCogoData curve;
  curve.type = kCogoCurve;
  curve.texts[kCogoFreeText] = QStringLiteral("157.0796,90,141.4214,N 45E,100.0000,100.0000");
  report.push_back(curve);
  m_window->FillReportGrid();
  // The volume record (kind 40) is not shown.
  ASSERT_EQ(m_window->Grid()->rowCount(), 5);
  EXPECT_EQ(m_window->Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("  FROM PT#  "));
  // The heading's single text is split at its commas, starting in column 1, so the curve values
  // line up below their names.
  EXPECT_EQ(m_window->Grid()->item(3, 1)->text(), QStringLiteral("ARC"));
  EXPECT_EQ(m_window->Grid()->item(3, 1)->background().color(), QColor(230, 250, 255));

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("report.csv"));
  m_window->Grid()->selectRow(2);  // one row selected: every row is written
  ASSERT_TRUE(m_window->SaveReport(path));
  QStringList lines;
  ASSERT_TRUE(ReadLines(path, lines));
  // The header and five grid rows give only five lines, as the two opening rows together leave a
  // single empty one. Short rows are not padded with trailing commas.
  const QStringList expected{
      QStringLiteral(
          "  TYPE  ,  FROM PT#  ,  TO PT#  ,  DIRECTION  ,  DISTANCE  ,  NORTHING  ,  EASTING  ,  ELEV  "),
      QString(),
      QStringLiteral("TRV,1,2,N 45") + kDeg + "00'00\"E,100.0000,70.7107,70.7107",
      QStringLiteral(",ARC,DELTA ANG,CHORD,CH BEARING,RADIUS,TANGENT"),
      QStringLiteral("CURVE,157.0796,90,141.4214,N 45E,100.0000,100.0000"),
  };
  EXPECT_EQ(lines, expected);
  // A file that cannot be written is reported and leaves nothing behind.
  const QString bad = folder.filePath(QStringLiteral("missing/report.csv"));
  EXPECT_FALSE(m_window->SaveReport(bad));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("The file ")))
      << m_boxes.Shown().back().text.toStdString();

  // Clearing two selected rows removes exactly their records, not those at the same places of the report.
  m_window->Grid()->clearSelection();
  // In this mode a second selectRow adds to the selection; otherwise row 4 would replace row 2.
  m_window->Grid()->setSelectionMode(QAbstractItemView::MultiSelection);
  m_window->Grid()->selectRow(2);
  m_window->Grid()->selectRow(4);
  m_boxes.QueueAnswer(IDYES);
  m_window->ClearReport();
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Removing selected COGO report data, are you sure?"));
  // Rows 2 and 4 are the traverse and the curve, records 2 and 5 of the report. Removing record 4
  // instead would have taken the heading, so the types below prove the mapping from row to record.
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[2].type, kCogoVolume);
  EXPECT_EQ(report[3].type, kCogoHeading);
  // Without a selection everything goes, and a fresh opening record comes.
  m_boxes.QueueAnswer(IDYES);
  m_window->ClearReport();
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Removing all COGO report data, are you sure?"));
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].type, kCogoOpened);
  EXPECT_EQ(m_window->Grid()->rowCount(), 2);
  ASSERT_TRUE(m_window->SaveReport(path));
  ASSERT_TRUE(ReadLines(path, lines));
  // The header and the one empty line left by the opening rows.
  EXPECT_EQ(lines.size(), 2);
}

// Loading a drawing whose report has records adds an opening mark and a blank line, unless the
// report already ends with one. The test saves and loads twice to see both cases.
TEST_F(CogoWindowTest, EachOpeningOfADrawingWithCogoWorkIsMarkedOnce) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("cogo.zqd"));
  // A drawing without COGO work stays without records.
  ASSERT_TRUE(m_harness.Document().SaveNativeDrawing(path, false, 11).ok);
  {
    // The inner block destroys this copy before the same path is saved again below.
    CVantroDoc reread;
    ASSERT_TRUE(reread.LoadNativeDrawing(path).ok);
    EXPECT_TRUE(reread.GetCurrentCogoData().empty());
  }
  CCogoReport(Report()).AddOpenedRecord();
  CCogoData line;
  line.type = kCogoTraverse;
  Report().push_back(line);
  // Reduces records to their kinds, so the comparison does not depend on the texts an opening
  // record carries.
  const auto kinds = [](const std::vector<CCogoData>& records) {
    std::vector<qint32> out;
    for (const CCogoData& r : records)
      out.push_back(r.type);
    return out;
  };
  ASSERT_TRUE(m_harness.Document().SaveNativeDrawing(path, false, 11).ok);
  // The harness's copy lets go of the drawing, so the next copy may save it.
  m_harness.Document().ReleaseSessionLock(path);
  CVantroDoc first;
  ASSERT_TRUE(first.LoadNativeDrawing(path).ok);
  const std::vector<qint32> opened{kCogoOpened, kCogoBlank, kCogoTraverse, kCogoOpened, kCogoBlank};
  EXPECT_EQ(kinds(first.GetCurrentCogoData()), opened);
  // Saved and opened again without COGO work: still one opening after the traverse.
  ASSERT_TRUE(first.SaveNativeDrawing(path, false, 11).ok);
  CVantroDoc second;
  ASSERT_TRUE(second.LoadNativeDrawing(path).ok);
  EXPECT_EQ(kinds(second.GetCurrentCogoData()), opened);
}

// Two separate steps: SetReportOnly stops the labels from switching anything, and ShowReportOnly
// then hides the boxes and cuts the mode list down to one entry.
TEST_F(CogoWindowTest, ReportOnlyWindowShowsTheGridAlone) {
  m_window->SelectMode(CCogoDialog::PT);
  m_window->SetReportOnly();
  m_window->OnLabelClick(4);  // no switch turns while the window shows the report only
  // In normal use this click hides box 4, so the box still being shown proves that the click was
  // ignored.
  EXPECT_TRUE(m_window->IsBoxShown(4));
  m_window->ShowReportOnly();
  for (int box = 1; box <= CCogoDialog::kBoxCount; ++box)
    EXPECT_FALSE(m_window->IsBoxShown(box)) << box;
  auto* list = m_window->findChild<QComboBox*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(list->currentText(), QStringLiteral("COGO Report Mode"));
  // Only the list changes; the window still knows that it is in Survey Pt mode underneath.
  EXPECT_EQ(m_window->GetModeName(), CCogoDialog::ModeListText(CCogoDialog::PT));
}

// Checks the start of each text and the places where line breaks, blank lines and tabs meet, as
// those are easily lost when a text is assembled.
TEST_F(CogoWindowTest, HelpTextsOfTheModes) {
  m_window->SelectMode(CCogoDialog::IN);
  m_window->ShowHelpPane(true);
  // isHidden reports an explicit hide. isVisible would be false here regardless, since the window
  // was never shown on screen.
  EXPECT_TRUE(m_window->Grid()->isHidden());
  const QString in = m_window->HelpText();
  EXPECT_TRUE(in.startsWith(QStringLiteral("INVERSE\r\n\r\nFROM PT")));
  EXPECT_TRUE(
      in.contains(QStringLiteral("box.\r\n\r\n\tExample #1: Enter 2+3 in the From Pt. box will inverse from "
                                 "point 2 to point 3\r\n\tExample #2")));
  m_window->SelectMode(CCogoDialog::CT);
  const QString ct = m_window->HelpText();
  EXPECT_TRUE(ct.startsWith(QStringLiteral("TANGENT CURVE TRAVERSE\r\n\r\n")));
  EXPECT_TRUE(ct.contains(QStringLiteral("following:\r\n\tARC: Length of the curve\r\n")));
  EXPECT_TRUE(ct.contains(QStringLiteral("\tTANGENT: Length of tangent lines\r\n\r\nDIRECTION")));
  m_window->SelectMode(CCogoDialog::RM);
  EXPECT_TRUE(m_window->HelpText().startsWith(QStringLiteral("REPORT MODE\r\n\r\nReport mode hides")));
  m_window->ShowHelpPane(false);
  EXPECT_FALSE(m_window->Grid()->isHidden());
}

// The same command opens the window when there is none and closes it when there is one.
TEST_F(CogoWindowTest, TheGwCommandOpensAndCloses) {
  // Drops the fixture's window, so that the one opened by the command is the only one in this
  // test.
  m_window.reset();
  m_harness.RegisterCommand(QStringLiteral("GWX"), CommandIds::kGW, RUNTIME_CLASS(CCogoDialogCommand));
  m_harness.TypeCommand(QStringLiteral("GWX"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(IsCogoWindowOpen());
  // Owned by the window module, not by the test. The pointer must not be used after the second GWX
  // below, which closes the window.
  CCogoDialog* open = GetCogoWindow();
  open->SelectModeForCommand(34854, true);
  EXPECT_EQ(open->GetMode(), CCogoDialog::TR);
  // Records appended with the refresh flag show at once.
  CCogoData record;
  record.type = kCogoInverse;
  AddCogoReportRecord(m_harness.Document(), record, true);
  EXPECT_EQ(open->Grid()->rowCount(), 1);
  // Changes the mode just before closing, so the reopened window can be told apart from one that
  // starts in Traverse.
  open->SelectMode(CCogoDialog::SO);
  m_harness.TypeCommand(QStringLiteral("GWX"));
  m_harness.ProcessEvents();
  EXPECT_FALSE(IsCogoWindowOpen());
  // The next window starts in the mode the last one ended in.
  m_harness.TypeCommand(QStringLiteral("GWX"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(IsCogoWindowOpen());
  EXPECT_EQ(GetCogoWindow()->GetMode(), CCogoDialog::SO);
  // Closed here because the fixture's destructor only knows its own window, and this one works on
  // the harness that is about to go.
  CloseCogoWindow();
  EXPECT_FALSE(IsCogoWindowOpen());
}

// A pane that holds the window while it is docked.
class TestCogoPane : public CogoPaneHost {
public:
  // Registers itself for as long as it lives and signs off in the destructor, so no pointer to a
  // dead pane stays behind. Tests close the window before the pane goes out of scope.
  TestCogoPane() { SetCogoPaneHost(this); }
  ~TestCogoPane() override { SetCogoPaneHost(nullptr); }
  void ShowCogoPane(bool shown) override { m_shown = shown; }
  bool IsCogoPaneVisible() const override { return m_shown; }
  // A window is taken in by making it a child of the pane. Null lets the held one go: it moves to
  // the frame with the tool flag and so becomes a floating window again. Null with nothing held
  // changes nothing.
  void SetCogoPaneWidget(QWidget* window) override {
    if (window) {
      window->setParent(&m_pane);
    } else if (m_held) {
      m_held->setParent(&m_frame, Qt::Tool);
    }
    // Set last, since the branch above still needs the old value to know which window to release.
    m_held = window;
  }
  QWidget* CogoWindowParent() override { return &m_frame; }
  QWidget* Held() const { return m_held; }

private:
  // The frame is the parent for floating windows, the pane the parent for a docked one. m_held
  // only points at the window and does not own it.
  QWidget m_frame;
  QWidget m_pane;
  QWidget* m_held = nullptr;
  bool m_shown = false;
};

// Follows the docked state through the registry over two closings, once left floating and once
// docked.
TEST_F(CogoWindowTest, TheWindowDocksWhereItWasDockedWhenItLastClosed) {
  m_window.reset();
  const QString key = QStringLiteral("COGO\\COGO Docked");
  const int saved = ReadRegKeyInt(key);
  TestCogoPane pane;
  // Written before the window opens, because opening is when the stored state is applied.
  WriteRegKeyInt(key, 1);
  ShowCogoReport(m_harness.Processor(), 34854);
  ASSERT_TRUE(IsCogoWindowOpen());
  EXPECT_TRUE(GetCogoWindow()->IsDocked());
  EXPECT_TRUE(pane.IsCogoPaneVisible());
  EXPECT_EQ(pane.Held(), GetCogoWindow());
  // A double click floats it and hides the pane; closing remembers it floated.
  QTest::mouseDClick(GetCogoWindow(), Qt::LeftButton);
  EXPECT_FALSE(GetCogoWindow()->IsDocked());
  EXPECT_FALSE(pane.IsCogoPaneVisible());
  EXPECT_EQ(pane.Held(), nullptr);
  CloseCogoWindow();
  EXPECT_EQ(ReadRegKeyInt(key), 0);
  ShowCogoReport(m_harness.Processor(), 34854);
  ASSERT_TRUE(IsCogoWindowOpen());
  EXPECT_FALSE(GetCogoWindow()->IsDocked());
  // Docks it again, so the second closing has to store the opposite value from the first.
  GetCogoWindow()->ToggleDocked();
  EXPECT_TRUE(GetCogoWindow()->IsDocked());
  CloseCogoWindow();
  EXPECT_EQ(ReadRegKeyInt(key), 1);
  EXPECT_FALSE(pane.IsCogoPaneVisible());
  // Closing also takes the window out of the pane, so the pane is not left with a pointer to it.
  EXPECT_EQ(pane.Held(), nullptr);
  WriteRegKeyInt(key, saved);
}

// Hide and restore work as a pair: a restore brings back only what a hide before it took away.
TEST_F(CogoWindowTest, ADockedWindowStepsAsideWhileACommandPicks) {
  m_window.reset();
  const QString key = QStringLiteral("COGO\\COGO Docked");
  const int saved = ReadRegKeyInt(key);
  TestCogoPane pane;
  // No window: nothing to hide or show.
  HideCogoWindowForPick();
  RestoreCogoWindowAfterPick();
  EXPECT_FALSE(pane.IsCogoPaneVisible());

  WriteRegKeyInt(key, 1);
  ShowCogoReport(m_harness.Processor(), 34854);
  CCogoDialog* open = GetCogoWindow();
  ASSERT_NE(open, nullptr);
  // Shown explicitly, so that isHidden below reports what the pick did and not that the window was
  // never shown.
  open->show();
  HideCogoWindowForPick();
  EXPECT_FALSE(pane.IsCogoPaneVisible());
  EXPECT_TRUE(open->isHidden());
  RestoreCogoWindowAfterPick();
  EXPECT_TRUE(pane.IsCogoPaneVisible());
  EXPECT_FALSE(open->isHidden());
  // A restore without a hide before it shows nothing.
  pane.ShowCogoPane(false);
  RestoreCogoWindowAfterPick();
  EXPECT_FALSE(pane.IsCogoPaneVisible());

  // A floating window stays where it is.
  open->SetDocked(false);
  HideCogoWindowForPick();
  EXPECT_FALSE(open->isHidden());
  CloseCogoWindow();
  WriteRegKeyInt(key, saved);
}

}  // namespace cogo_window_test
