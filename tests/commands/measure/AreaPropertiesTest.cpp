// Area properties against closed forms (rectangles, a circle, a square with a
// circular hole, a polyline with a half-circle bulge), a failed triangulation
// that stores nothing, "/AREAPROPS" through the program with its dialog, and
// the area settings dialog's sample and storing.
#include "commands/measure/AreaProperties.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/measure/AreaMomentOfInertiaCommand.h"
#include "commands/measure/AreaOptionsDlg.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "util/ClipboardText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace area_properties_test {

// The closed loop of lines through the corners.
std::vector<std::unique_ptr<CDrawObject>> Outline(const std::vector<CFPoint>& corners) {
  std::vector<std::unique_ptr<CDrawObject>> lines;
  // The remainder closes the loop: with four corners the last line runs from corner 3 back to
  // corner 0.
  for (size_t i = 0; i < corners.size(); ++i)
    lines.push_back(std::make_unique<CLine>(corners[i], corners[(i + 1) % corners.size()]));
  return lines;
}

// The array holds plain pointers while the vector keeps the ownership, so the vector must live as
// long as the loop is in use.
CDrawObjectPtrArray Loop(const std::vector<std::unique_ptr<CDrawObject>>& objects) {
  CDrawObjectPtrArray loop;
  for (const auto& object : objects)
    loop.Add(object.get());
  return loop;
}

// Reference values in the order of the checks below: area, moments about the coordinate axes,
// centroid, moments about the centroid, and the product of inertia about the coordinate axes.
struct Expected {
  double area, ix, iy, cx, cy, ixc, iyc, ixy;
};

void ExpectProperties(const AreaProperties& p, const Expected& e, double relative) {
  // The tolerance grows with the expected value but is not taken below that for 1.0. An expected 0
  // therefore still gets room for rounding.
  const auto near = [relative](double actual, double expected, const char* name) {
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected))) << name;
  };
  near(p.area, e.area, "A");
  near(p.ix, e.ix, "Ix");
  near(p.iy, e.iy, "Iy");
  near(p.cx, e.cx, "cx");
  near(p.cy, e.cy, "cy");
  near(p.ixc, e.ixc, "Ixc");
  near(p.iyc, e.iyc, "Iyc");
  near(p.ixy, e.ixy, "Ixy");
}

// The second square mirrors the first across the y axis: cx and Ixy change their sign and the rest
// stays. For the third box the centroid is (2.5, 2.5), so Ix = 0.25 + 3 * 6.25 = 19, Iy = 2.25 +
// 18.75 = 21 and Ixy = 18.75.
TEST(AreaPropertiesTest, RectanglesOnEitherSideOfTheYAxis) {
  const struct {
    CFRect box;
    Expected expected;
  } cases[] = {
      {{0, 0, 2, 2}, {4.0, 16.0 / 3.0, 16.0 / 3.0, 1.0, 1.0, 4.0 / 3.0, 4.0 / 3.0, 4.0}},
      {{-2, 0, 0, 2}, {4.0, 16.0 / 3.0, 16.0 / 3.0, -1.0, 1.0, 4.0 / 3.0, 4.0 / 3.0, -4.0}},
      // 3 wide and 1 high: b h^3 / 12 and h b^3 / 12 about the centroid.
      {{1, 2, 4, 3}, {3.0, 19.0, 21.0, 2.5, 2.5, 0.25, 2.25, 18.75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.left);
    const CFRect& b = c.box;
    // Walks the corners from the lower left to the right, up and back, so the lines join end to
    // end.
    const auto rectangle =
        Outline({{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}});
    AreaProperties p;
    QString error;
    ASSERT_TRUE(ComputeAreaProperties({Loop(rectangle)}, p, error)) << error.toStdString();
    // Straight edges are divided into triangles without loss, so the limit is close to rounding;
    // the tests with curves allow 1e-5.
    ExpectProperties(p, c.expected, 1e-12);
  }
}

TEST(AreaPropertiesTest, CircleAndSquareWithACircularHole) {
  const double pi = M_PI;
  CCircle circle(CFPoint(3, 2), CFPoint(4, 2), 0, 0, 0, 0);
  AreaProperties p;
  QString error;
  ASSERT_TRUE(ComputeAreaProperties({CDrawObjectPtrArray(&circle)}, p, error));
  // Unit circle at (3, 2): pi r^4 / 4 about its own axes, moved by the parallel-axis rule.
  ExpectProperties(p, {pi, pi / 4 + 4 * pi, pi / 4 + 9 * pi, 3, 2, pi / 4, pi / 4, 6 * pi}, 1e-5);

  const auto square = Outline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  CCircle hole(CFPoint(2, 2), CFPoint(3, 2), 0, 0, 0, 0);
  // Two loops in one call: the circle lies inside the square and is taken off as a hole. The same
  // result object is filled again.
  ASSERT_TRUE(ComputeAreaProperties({Loop(square), CDrawObjectPtrArray(&hole)}, p, error));
  const double area = 16 - pi;
  // The square alone has Ix = 4 * 4^3 / 3 = 256 / 3. The hole's part is pi / 4 about its own axis
  // plus pi * 2^2 for its distance from the x axis.
  const double ix = 256.0 / 3.0 - (pi / 4 + 4 * pi);
  // The centroid stays at (2, 2) by symmetry, so the central moments are smaller by area * 2^2.
  // Ixy is 16 * 2 * 2 less pi * 2 * 2.
  ExpectProperties(p, {area, ix, ix, 2, 2, ix - 4 * area, ix - 4 * area, 64 - 4 * pi}, 1e-5);
}

TEST(AreaPropertiesTest, FillsAndHatchesGiveTheirBoundaryLoopsIslandsIncluded) {
  const double pi = M_PI;
  const auto square = Outline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const CCircle hole(CFPoint(2, 2), CFPoint(3, 2), 0, 0, 0, 0);
  CFill fill;
  CHatch hatch;
  // Fill and hatch go through the same steps by way of their common base. Both rounds use the same
  // sides and hole, which adding them to an area leaves in place.
  for (CBoundedAreaObject* area :
       {static_cast<CBoundedAreaObject*>(&fill), static_cast<CBoundedAreaObject*>(&hatch)}) {
    SCOPED_TRACE(area->GetTypeCode());
    for (const auto& side : square)
      area->AddBoundaryObject(*side);
    area->AddBoundaryObject(hole);
    // Comes after the last boundary object: the loops are formed from what has been added so far.
    area->AssembleLoops();
    std::vector<CDrawObjectPtrArray> loops;
    ASSERT_TRUE(CAreaMomentOfInertiaCommand::GetRegionLoops(*area, loops));
    // The outline and the island have to arrive as separate loops, or the hole could not be taken
    // off.
    ASSERT_EQ(loops.size(), 2u);
    AreaProperties p;
    QString error;
    ASSERT_TRUE(ComputeAreaProperties(loops, p, error)) << error.toStdString();
    EXPECT_NEAR(p.area, 16 - pi, 1e-5);
    EXPECT_NEAR(p.cx, 2.0, 1e-6);
    EXPECT_NEAR(p.cy, 2.0, 1e-6);
  }
  // An empty fill bounds nothing.
  CFill empty;
  std::vector<CDrawObjectPtrArray> loops;
  EXPECT_FALSE(CAreaMomentOfInertiaCommand::GetRegionLoops(empty, loops));
}

TEST(AreaPropertiesTest, PolylineWithAHalfCircleBulge) {
  // (1, 0) to (-1, 0) along a half circle of radius 1, back along the chord.
  CComplexCurve curve(std::vector<CFPoint>{{1, 0}, {-1, 0}, {1, 0}}, 0, 0, 0, 0);
  curve.SetCurveType(CComplexCurve::kBulgePolyline);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. It applies to
  // the first segment; the second stays straight and is the chord.
  curve.SetBulge(0, 1.0);
  // Needed after the bulge is set: the three vertices lie on the x axis, while the arc reaches one
  // unit away from it.
  curve.InvalidateExtents();
  AreaProperties p;
  QString error;
  ASSERT_TRUE(ComputeAreaProperties({CDrawObjectPtrArray(&curve)}, p, error));
  const double pi = M_PI;
  // The centroid of a half disk lies 4r / (3 pi) from its chord, about 0.424 for r = 1.
  const double cy = 4.0 / (3.0 * pi);
  EXPECT_NEAR(p.area, pi / 2, 1e-5);
  // Compared without its sign, so the test does not settle to which side of the chord the arc
  // bends.
  EXPECT_NEAR(std::fabs(p.cy), cy, 1e-5);
  EXPECT_NEAR(p.cx, 0.0, 1e-6);
  EXPECT_NEAR(p.ix, pi / 8, 1e-5);
  EXPECT_NEAR(p.iy, pi / 8, 1e-5);
  // The moment about the chord less area * cy^2: 0.3927 - 0.2829, about 0.11.
  EXPECT_NEAR(p.ixc, pi / 8 - pi / 2 * cy * cy, 1e-5);
  EXPECT_NEAR(p.ixy, 0.0, 1e-6);
}

TEST(AreaPropertiesTest, AFailedTriangulationReportsItsErrorAndNoValues) {
  // Products of two such coordinates come to 1e400, beyond the largest double of about 1.8e308.
  const auto huge = Outline({{0, 0}, {1e200, 0}, {1e200, 1e200}});
  AreaProperties p;
  // A value put in beforehand shows that a failure clears the result and does not just leave it
  // untouched.
  p.area = 99.0;
  QString error;
  EXPECT_FALSE(ComputeAreaProperties({Loop(huge)}, p, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(p.area, 0.0);
  EXPECT_EQ(p.ixy, 0.0);
}

// Runs the command in the program, with message boxes answered by a script. Results are read back
// from the global macro processor.
class AreaPropertiesCommandTest : public testing::Test {
protected:
  AreaPropertiesCommandTest() {
    // The eight variables that take the results start at -1. They are global, so without this a
    // value from an earlier test could pass for a new one.
    for (int i = 100; i < 108; ++i)
      GetMacroProcessor().SetRealVar(i, -1.0);
  }
  // Takes over the object and commits it as an undo level of its own.
  void AddToDrawing(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::move(object));
    add.Commit();
  }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(AreaPropertiesCommandTest, APickedRegionFillsTheMacroValuesAndTheDialog) {
  auto fill = std::make_unique<CFill>();
  // A disk of radius 2 about (5, 5), so the area is 4 pi and the centroid is its center.
  fill->AddBoundaryObject(CCircle(CFPoint(5, 5), CFPoint(7, 5), 0, 0, 0, 0));
  fill->AssembleLoops();
  AddToDrawing(std::move(fill));
  m_harness.TypeCommand(QStringLiteral("/AREAPROPS"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Hatch or Fill> "));

  QString report;
  QString values;
  QString copied;
  // The dialog is modal: answered once it shows.
  QTimer answer;
  // The click below returns after the dialog has closed, so the answer must come from the dialog's
  // own event loop. An interval of 0 tries again each time that loop is idle, until the dialog is
  // the active modal window.
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CAreaMomentDlg*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    // Stopped first, so the timer cannot fire again while the dialog is being read and closed.
    answer.stop();
    report = dialog->GetReportText();
    values = dialog->GetValuesText();
    // The report and values were read with labels; the copy is made without them and so starts
    // with the bare number 12.566.
    dialog->SetShowLabels(false);
    dialog->CopyAndClose();
    copied = PasteTextFromClipboard();
  });
  answer.start();
  m_harness.Click(CFPoint(5.5, 5));  // a fill is picked inside
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);

  const double area = 4 * M_PI;
  const CMacroProcessor& macro = GetMacroProcessor();
  // The variables follow the order area, Ix, Iy, cx, cy, Ixc, Iyc, Ixy from 100 up, so 103 and 104
  // are the centroid and 107 is Ixy.
  EXPECT_NEAR(macro.RealVariable(100), area, 1e-4);
  EXPECT_NEAR(macro.RealVariable(103), 5.0, 1e-6);
  EXPECT_NEAR(macro.RealVariable(104), 5.0, 1e-6);
  EXPECT_NEAR(macro.RealVariable(105), M_PI * 4, 1e-4);  // pi r^4 / 4 with r = 2
  EXPECT_NEAR(macro.RealVariable(107), area * 25, 1e-3);
  EXPECT_TRUE(report.startsWith(QStringLiteral("Area: 12.566\r\nArea Moment Axis X: ")))
      << report.toStdString();
  EXPECT_TRUE(values.startsWith(QStringLiteral("$R(100)=12.566   \r\n$R(101)="))) << values.toStdString();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("12.566\r\n"))) << copied.toStdString();
  // The last line is Ixy: 4 pi * 5 * 5 = 314.159.
  EXPECT_TRUE(copied.endsWith(QStringLiteral("\r\n314.159"))) << copied.toStdString();
}

TEST_F(AreaPropertiesCommandTest, AnObjectThatIsNoFillOrHatchIsRefusedAndTheCommandWaits) {
  AddToDrawing(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(9, 1)));
  // A closed curve bounds an area, but only fills and hatches are taken.
  AddToDrawing(std::make_unique<CCircle>(CFPoint(5, 5), CFPoint(7, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("/AREAPROPS"));
  // One pick on the line and one on the edge of the circle. After each the command must still be
  // at its first step, with the macro value at the -1 set by the fixture.
  for (const CFPoint& pick : {CFPoint(5, 1), CFPoint(7, 5)}) {
    m_harness.Click(pick);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 0);
    EXPECT_EQ(GetMacroProcessor().RealVariable(100), -1.0);
  }
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace area_properties_test

namespace area_options_test {

// Tests the settings dialog without a running command. The constructor fixes each setting the
// sample is composed from, since the tests compare whole strings.
class AreaOptionsDlgTest : public testing::Test {
protected:
  AreaOptionsDlgTest() {
    m_harness.Set(&CConfiguration::Unit, 2);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::LeadingZeros, 1);
    m_harness.Set(&CConfiguration::ShowUnits, 1);
    m_harness.Set(&CConfiguration::AreaPrefixText, QStringLiteral("Area:"));
    m_harness.Set(&CConfiguration::AreaSuffixText, QStringLiteral("sq ft"));
    m_harness.Set(&CConfiguration::AreaDecimalValue, 1);
    m_harness.Set(&CConfiguration::AcrePrefixText, QString());
    m_harness.Set(&CConfiguration::AcreSuffixText, QStringLiteral("AC"));
    m_harness.Set(&CConfiguration::AcreDecimalValue, 4);
    m_harness.Set(&CConfiguration::HectarePrefixText, QString());
    m_harness.Set(&CConfiguration::HectareSuffixText, QStringLiteral("HA"));
    m_harness.Set(&CConfiguration::PerimeterPrefixText, QStringLiteral("Perim: "));
    m_harness.Set(&CConfiguration::PerimeterSuffixText, QString());
    m_harness.Set(&CConfiguration::PlaceTextWithTextEditor, 1);
    m_harness.Set(&CConfiguration::AutoPlaceText, 0);
  }
  // Types the text key by key, so the dialog reacts as it does to a user. The old text is cleared
  // first, and an empty text leaves the field blank.
  static void Edit(CAreaOptionsDlg& dialog, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  ProgramHarness m_harness;  // the settings it sets go back afterwards
  // One acre in square inches: 144 to the square foot and 43560 square feet to the acre.
  const double m_acre = 144.0 * 43560.0;
};

TEST_F(AreaOptionsDlgTest, SampleComposesPrefixValueAndSuffixWithBlanksOnlyBetweenParts) {
  CAreaOptionsDlg dialog(m_acre, 120.0);
  // The perimeter of 120 inches shows as 10.0 feet. Its prefix brings a blank of its own, which
  // makes two before the number.
  EXPECT_EQ(dialog.BuildSample(),
            QStringLiteral("Area: 43560.0 sq ft\r\n1.0000 AC\r\n0.4047 HA\r\nPerim:  10.0"));
  EXPECT_TRUE(dialog.GetItemText(CAreaOptionsDlg::kSample).contains(QStringLiteral("1.0000 AC")));
  // The perimeter and the hectares have no precision setting here: they follow the area's 1 place
  // and the acres' 4.
  EXPECT_EQ(dialog.GetItemText(CAreaOptionsDlg::kPerimeterPrecision), QStringLiteral("1"));
  EXPECT_EQ(dialog.GetItemText(CAreaOptionsDlg::kHectarePrecision), QStringLiteral("4"));

  Edit(dialog, CAreaOptionsDlg::kAreaPrecision, QStringLiteral("2"));
  Edit(dialog, CAreaOptionsDlg::kAcrePrecision, QStringLiteral("2"));
  // Emptying a prefix and a suffix checks both ends of a line: no blank may stay before 43560.00
  // or after 0.40.
  Edit(dialog, CAreaOptionsDlg::kAreaPrefix, QString());
  Edit(dialog, CAreaOptionsDlg::kHectareSuffix, QString());
  // Changed by the edits above alone: the area's precision carries the perimeter's along, and the
  // acres' the hectares'.
  EXPECT_EQ(dialog.GetItemText(CAreaOptionsDlg::kPerimeterPrecision), QStringLiteral("2"));
  EXPECT_EQ(dialog.GetItemText(CAreaOptionsDlg::kHectarePrecision), QStringLiteral("2"));
  EXPECT_EQ(dialog.BuildSample(), QStringLiteral("43560.00 sq ft\r\n1.00 AC\r\n0.40\r\nPerim:  10.00"));
  EXPECT_TRUE(dialog.GetItemText(CAreaOptionsDlg::kSample).contains(QStringLiteral("1.00 AC")));
  // The sample borrows the decimal places and unit marks only while it is built.
  EXPECT_EQ(GetConfiguration()->ShowUnits, 1);
}

TEST_F(AreaOptionsDlgTest, OkStoresTheFieldsAndCancelStoresNothing) {
  {
    CAreaOptionsDlg dialog(m_acre, 120.0);
    Edit(dialog, CAreaOptionsDlg::kAreaSuffix, QStringLiteral("SF"));
    Edit(dialog, CAreaOptionsDlg::kAcrePrecision, QStringLiteral("3"));
    // The fields were edited before this, so the unchanged settings below show that typing by
    // itself stores nothing.
    dialog.reject();
  }
  EXPECT_EQ(GetConfiguration()->AreaSuffixText, QStringLiteral("sq ft"));
  EXPECT_EQ(GetConfiguration()->AcreDecimalValue, 4);
  {
    // The same edits in a fresh dialog, so the way it is closed decides whether they are stored.
    CAreaOptionsDlg dialog(m_acre, 120.0);
    Edit(dialog, CAreaOptionsDlg::kAreaSuffix, QStringLiteral("SF"));
    Edit(dialog, CAreaOptionsDlg::kAcrePrecision, QStringLiteral("3"));
    // The setting starts at 0, so one click turns it on; it is expected to be stored with the text
    // fields.
    qobject_cast<QAbstractButton*>(dialog.Item(CAreaOptionsDlg::kAutoPlace))->click();
    dialog.accept();
  }
  EXPECT_EQ(GetConfiguration()->AreaSuffixText, QStringLiteral("SF"));
  EXPECT_EQ(GetConfiguration()->AcreDecimalValue, 3);
  EXPECT_EQ(GetConfiguration()->AutoPlaceText, 1);
}

}  // namespace area_options_test
