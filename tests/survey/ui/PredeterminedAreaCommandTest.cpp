// "RA" under the harness: a typed area cut off a 100 × 100 square in feet,
// inches and metres leaves a piece of that area (shoelace) with the cut line
// parallel to the picked side, radial through a picked arc's centre; the
// area goes to the report and the clipboard and flashes as a hatch that never
// enters the drawing. Bad entries and a too large area change nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "app/ui/CVantroView.h"
#include "geometry/CFRect.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "survey/ui/CPredeterminedAreaCommand.h"
#include "support/QStringPrinter.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace predetermined_area_command_test {

// Runs the area cutting command on a square of 100 units a side and measures the piece it leaves.
// A run is a typed area, a point inside the wanted piece, then a pick on a side, an arc or a
// vertex, which settles the cut's direction and ends the command. AddSquare sets the unit and
// draws the boundary, Enter types an entry, and PieceArea works out the piece's area apart from
// the command. The registry value behind this key, the clipboard and the hatch patterns are shared
// outside the harness.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

// Shoelace area of the square's corners on the inside point's side of the cut
// line together with the cut line's ends, in square units.
double PieceArea(const std::vector<CFPoint>& corners, const CFPoint& a, const CFPoint& b, const CFPoint& inside) {
  // The sign tells on which side of the line through a and b a point lies; a point on the line
  // gives 0.
  const auto side = [&](const CFPoint& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  // Starts with the ends of the cut. A corner on the cut gives a product of 0 and is left out, so
  // it is not counted twice. For a cut at x 50 with the inside at (10, 50), the corners (0, 0) and
  // (0, 100) are added.
  std::vector<CFPoint> polygon{a, b};
  for (const CFPoint& corner : corners)
    if (side(corner) * side(inside) > 0.0)
      polygon.push_back(corner);
  CFPoint centre(0, 0);
  for (const CFPoint& p : polygon) {
    centre.x += p.x / double(polygon.size());
    centre.y += p.y / double(polygon.size());
  }
  // Sorting by angle about the centre puts the points in order around the outline. This works
  // because a square cut by a straight line leaves a convex piece.
  std::sort(polygon.begin(), polygon.end(), [&](const CFPoint& p, const CFPoint& q) {
    return std::atan2(p.y - centre.y, p.x - centre.x) < std::atan2(q.y - centre.y, q.x - centre.x);
  });
  double twice = 0.0;
  // The modulo closes the outline from the last point to the first. The half square with corners
  // (0, 0), (50, 0), (50, 100) and (0, 100) sums to 10000, which is halved to 5000.
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CFPoint& p = polygon[i];
    const CFPoint& q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2.0;
}

class PredeterminedAreaCommandTest : public testing::Test {
protected:
  PredeterminedAreaCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::SeedFillOffScreenObjects, 1);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);  // typed points are absolute
    m_harness.RegisterCommand(QStringLiteral("RA"), CommandIds::kRA, RUNTIME_CLASS(CPredeterminedAreaCommand));
    // A known text, so a test can tell that a failed command left the clipboard alone.
    CopyTextToClipboard(QStringLiteral("before"), true);
    // The program ships "ANSI31"; the tests bring their own where it is missing.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    if (!FindHatchPattern(QStringLiteral("ANSI31"))) {
      CHatchPattern pattern(QStringLiteral("ANSI31"));
      ParsePatLine(pattern, QStringLiteral("45, 0,0, 0,0.125"));
      GetHatchPatterns()->Add(pattern);
      // Marks the pattern as the fixture's own, so the destructor does not remove one that was
      // there before.
      m_addedPattern = true;
    }
  }
  ~PredeterminedAreaCommandTest() override {
    if (m_addedPattern)
      GetHatchPatterns()->RemoveByName(QStringLiteral("ANSI31"));
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  // The square from (0, 0) to (100, 100) in units of the unit setting.
  void AddSquare(int unit) {
    // Must come before the conversion, which depends on the unit: with feet, 100 units become 1200
    // inches.
    m_harness.Set(&CConfiguration::Unit, unit);
    const double side = GetConfiguration()->UnitsToInches(100.0);
    // The corners run from the origin along the bottom, so the sides are added as bottom, right,
    // top and left, at indexes 0 to 3. The arc test relies on this order.
    m_corners = {CFPoint(0, 0), CFPoint(side, 0), CFPoint(side, side), CFPoint(0, side)};
    for (int i = 0; i < 4; ++i)
      m_harness.Objects().Add(std::make_unique<CLine>(m_corners[i], m_corners[(i + 1) % 4], 0, 0, 0, 0));
    m_harness.Document().InvalidateExtents();
    // Shows the square with a margin of a tenth of its side, so all the picks fall inside the
    // view.
    m_harness.ShowWorld(CFRect(-0.1 * side, -0.1 * side, 1.1 * side, 1.1 * side));
  }
  // Null when no command is running or when it is of another type, so it also tells whether the
  // command has ended.
  CPredeterminedAreaCommand* Running() {
    return dynamic_cast<CPredeterminedAreaCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  void Enter(const QString& text) {
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }
  // Typed points are in the current unit.
  static QString Typed(double x, double y) { return QStringLiteral("%1,%2").arg(x).arg(y); }
  // Keeps the order of the array, in which a new line comes last; the tests take back() as the
  // cut.
  std::vector<CLine*> Lines() {
    std::vector<CLine*> lines;
    for (const auto& object : m_harness.Objects())
      if (auto* line = dynamic_cast<CLine*>(object.get()); line && !object->IsErased())
        lines.push_back(line);
    return lines;
  }
  // The report may hold other kinds of records, so just the area ones are copied out.
  std::vector<CCogoData> AreaRecords() {
    std::vector<CCogoData> found;
    for (const CCogoData& record : m_harness.Document().GetCurrentCogoData())
      if (record.type == kCogoArea)
        found.push_back(record);
    return found;
  }

  int m_surveyShown = 0;
  bool m_addedPattern = false;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  std::vector<CFPoint> m_corners;
};

TEST_F(PredeterminedAreaCommandTest, CutsTheTypedAreaParallelToThePickedSideInEveryUnit) {
  // The inside point must lie in the piece to be kept. With 1234.5 off the right side the cut
  // falls at x 87.655, so the point at x 90 is inside it. An entry ending in "a" is in acres: 0.1
  // of 43560 square feet is 4356.
  const struct {
    const char* name;
    int unit;  // 1 inches, 2 feet, 5 metres
    const char* area;
    double squareUnits;
    CFPoint inside;  // units
    CFPoint pick;    // on the side the cut runs parallel to
    bool vertical;   // that side
  } cases[] = {
      {"feet, left side", 2, "5000", 5000.0, {10, 50}, {0, 40}, true},
      {"feet, bottom side", 2, "5000", 5000.0, {50, 10}, {40, 0}, false},
      {"feet, right side, small", 2, "1234.5", 1234.5, {90, 50}, {100, 60}, true},
      {"feet, top side", 2, "7500", 7500.0, {50, 95}, {30, 100}, false},
      {"feet, acres", 2, "0.1a", 4356.0, {10, 50}, {0, 40}, true},
      {"inches, left side", 1, "5000", 5000.0, {10, 50}, {0, 40}, true},
      {"inches, bottom side", 1, "2500", 2500.0, {50, 10}, {40, 0}, false},
      {"metres, left side", 5, "5000", 5000.0, {10, 50}, {0, 40}, true},
      {"metres, top side", 5, "5000", 5000.0, {50, 90}, {60, 100}, false},
      {"metres, right side", 5, "9000", 9000.0, {95, 50}, {100, 20}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one harness, so the drawing and the report are emptied; otherwise the counts
    // of lines and records below would grow with each case.
    m_harness.Objects().DeleteAll();
    m_harness.Document().GetCurrentCogoData().clear();
    AddSquare(c.unit);
    m_harness.TypeCommand(QStringLiteral("RA"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Area value > "));
    EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("* Acre entry ex: [1.75a]"));
    Enter(QString::fromLatin1(c.area));
    ASSERT_NE(Running(), nullptr);
    ASSERT_EQ(Running()->GetStep(), 1);
    // The command holds the area in square inches: 5000 square feet are kept as 720000.
    EXPECT_NEAR(AreaInchesToUnits(Running()->GetArea()), c.squareUnits, 1e-6);
    Enter(Typed(c.inside.x, c.inside.y));
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick parallel, radial, or hinge point object > "));
    // Taken just before the pick, because the pick is what changes the drawing.
    const int levels = m_harness.Document().GetUndoManager().GetLevel();
    Enter(Typed(c.pick.x, c.pick.y));
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown().front().text.toStdString();
    const std::vector<CLine*> lines = Lines();
    // Four sides and the cut: the sides are not split where the cut meets them.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), levels + 1);
    const CFPoint a = PointInchesToUnits(lines.back()->StartPoint());
    const CFPoint b = PointInchesToUnits(lines.back()->EndPoint());
    // Parallel to the picked side, across the whole square.
    if (c.vertical) {
      EXPECT_NEAR(a.x, b.x, 1e-9);
      EXPECT_NEAR(std::fabs(a.y - b.y), 100.0, 1e-6);
    } else {
      EXPECT_NEAR(a.y, b.y, 1e-9);
      EXPECT_NEAR(std::fabs(a.x - b.x), 100.0, 1e-6);
    }
    std::vector<CFPoint> corners;
    for (const CFPoint& corner : m_corners)
      corners.push_back(PointInchesToUnits(corner));
    EXPECT_NEAR(PieceArea(corners, a, b, c.inside), c.squareUnits, 1e-6);
    // The hatch is shown, not added; the area is reported and copied.
    ASSERT_EQ(m_harness.View().GetTemporaryObjects().size(), 1u);
    // The view holds the hatch, so the line count and the undo level above are not touched by it.
    const auto* hatch = dynamic_cast<const CHatch*>(m_harness.View().GetTemporaryObjects().front().get());
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("ANSI31"));
    EXPECT_EQ(hatch->GetXDataInt(QStringLiteral("BLINK"), 0, false), 1);
    // Cleared here so that the next case again finds exactly one.
    m_harness.View().ClearTemporaryObjects();
    const std::vector<CCogoData> records = AreaRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(PasteTextFromClipboard(), records.front().texts[kCogoFreeText]);
    const QString unitMark = c.unit == 5 ? QStringLiteral(" Sq. M") : QStringLiteral(" Sq. Ft");
    // For inches only the agreement of clipboard and report is checked, not the wording.
    if (c.unit != 1) {
      EXPECT_TRUE(PasteTextFromClipboard().startsWith(QString::number(c.squareUnits, 'f', 2) + unitMark))
          << PasteTextFromClipboard().toStdString();
    }
  }
}

TEST_F(PredeterminedAreaCommandTest, AnArcGivesARadialCutThroughItsCentre) {
  // The square's left side bulges out as an arc about (50, 50).
  AddSquare(1);
  // Index 3 is the left side, the last line AddSquare added. The unit is inches, so typed and
  // stored coordinates are the same in this test.
  m_harness.Objects().DeleteAt(3);
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(0, 100), CFPoint(50.0 - 50.0 * std::sqrt(2.0), 50),
                                                 CFPoint(0, 0), 0, 0, 0, 0));
  // Every cut through the centre leaves 5000 and part of the bulge.
  m_harness.TypeCommand(QStringLiteral("RA"));
  // The bulge adds about 1427 to the square, so cuts through the centre leave between 5000 and
  // about 6427, and 5500 can be reached.
  Enter(QStringLiteral("5500"));
  Enter(Typed(10, 20));
  // On the arc, away from its vertices (a vertex would be a hinge).
  const double radius = 50.0 * std::sqrt(2.0);
  // 200 degrees in radians. The arc runs from 135 to 225 degrees about its centre, so this point
  // lies on it, at about (-16.45, 25.82).
  const double angle = 200.0 * std::acos(-1.0) / 180.0;
  Enter(Typed(50.0 + radius * std::cos(angle), 50.0 + radius * std::sin(angle)));
  ASSERT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown().front().text.toStdString();
  const std::vector<CLine*> lines = Lines();
  // Three straight sides are left, and the cut makes four.
  ASSERT_EQ(lines.size(), 4u);
  const CFPoint a = lines.back()->StartPoint();
  const CFPoint b = lines.back()->EndPoint();
  // The cut line points at the arc's centre.
  const double cross = (b.x - a.x) * (50.0 - a.y) - (b.y - a.y) * (50.0 - a.x);
  // Divided by the length of the cut, the cross product is the centre's distance from its line.
  EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0.0, 1e-6);
}

TEST_F(PredeterminedAreaCommandTest, APickOnAVertexTurnsTheCutAboutIt) {
  AddSquare(1);
  m_harness.TypeCommand(QStringLiteral("RA"));
  // With the cut turning about (0, 0), the piece is a triangle on the right side: a base of 100
  // and a height of 60 give 3000, so the cut ends at (100, 60).
  Enter(QStringLiteral("3000"));
  Enter(Typed(90, 10));
  Enter(Typed(0, 0));
  ASSERT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown().front().text.toStdString();
  const std::vector<CLine*> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  const CFPoint a = lines.back()->StartPoint();
  const CFPoint b = lines.back()->EndPoint();
  // Through the corner; the triangle to the east holds the area.
  const double cross = (b.x - a.x) * (0.0 - a.y) - (b.y - a.y) * (0.0 - a.x);
  EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0.0, 1e-6);
  // The hinge corner lies on the cut and is counted once, as the cut's end.
  EXPECT_NEAR(PieceArea(m_corners, a, b, CFPoint(90, 10)), 3000.0, 1e-6);
}

TEST_F(PredeterminedAreaCommandTest, BadEntriesAndATooLargeAreaChangeNothing) {
  AddSquare(2);
  // The count and the undo level are compared at the very end, after both failed runs.
  const int count = m_harness.ObjectCount();
  const int levels = m_harness.Document().GetUndoManager().GetLevel();
  m_harness.TypeCommand(QStringLiteral("RA"));
  ASSERT_NE(Running(), nullptr);
  // A point before the area.
  m_harness.Click(CFPoint(100, 100));
  // The boxes are not cleared in this test, so the expected counts of 1, 2 and 3 add up over it.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("You must first enter an Area."));
  EXPECT_EQ(Running()->GetStep(), 0);
  for (const char* typed : {"abc", "-50", "0"}) {
    SCOPED_TRACE(typed);
    // Refused areas are reported in the prompt and not in a box, so the growth of the prompt list
    // is what shows the refusal.
    const qsizetype prompts = m_harness.Prompts().size();
    Enter(QString::fromLatin1(typed));
    ASSERT_NE(Running(), nullptr);
    // Step 0 waits for the area and step 1 for the inside point; a refused entry leaves the
    // command at its step.
    EXPECT_EQ(Running()->GetStep(), 0);
    EXPECT_GT(m_harness.Prompts().size(), prompts) << "a refusal is shown";
    EXPECT_TRUE(m_harness.Prompts().back().startsWith(QLatin1Char('['))) << m_harness.Prompts().back().toStdString();
  }
  // As large as the square: refused when the cut is asked for.
  Enter(QStringLiteral("10000"));
  // Letters are no point.
  const qsizetype prompts = m_harness.Prompts().size();
  Enter(QStringLiteral("abc"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 1);
  EXPECT_GT(m_harness.Prompts().size(), prompts);
  // The area equal to the whole square was accepted when typed and is refused after the pick,
  // which ends the command.
  Enter(Typed(10, 50));
  Enter(Typed(0, 40));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Entered area must be less than existing enclosed boundary area."));
  // A pick on nothing.
  m_harness.TypeCommand(QStringLiteral("RA"));
  Enter(QStringLiteral("5000"));
  Enter(Typed(10, 50));
  // The middle of the square, 50 feet from the nearest side.
  Enter(Typed(50, 50));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 3u);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Object not found."));
  EXPECT_EQ(m_harness.ObjectCount(), count);
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), levels);
  EXPECT_TRUE(AreaRecords().empty());
  // Still the text the fixture's constructor put there.
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("before"));
  EXPECT_TRUE(m_harness.View().GetTemporaryObjects().empty());
}

TEST_F(PredeterminedAreaCommandTest, AcresShowOnTheOptionLineAndInTheReport) {
  AddSquare(2);
  m_harness.TypeCommand(QStringLiteral("RA"));
  Enter(QStringLiteral("5000"));
  // Changed after the area was entered, and the option line still follows it: 5000 / 43560 is
  // shown as 0.1148.
  m_harness.Set(&CConfiguration::DecimalValue, 4);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("** Area [5000.0000] sq., [0.1148] acres"));
  // The option line gives acres in any case; this mark tells whether the area was typed in acres.
  EXPECT_FALSE(Running()->IsAcres());
  // Gives up the first run, which must leave no record: the report below holds just the second.
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  m_harness.TypeCommand(QStringLiteral("RA"));
  Enter(QStringLiteral("0.1a"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->IsAcres());
  Enter(Typed(10, 50));
  Enter(Typed(0, 40));
  const std::vector<CCogoData> records = AreaRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front().texts[kCogoFreeText], QStringLiteral("4356.0000 Sq. Ft  0.1000 Acres"));
}

}  // namespace predetermined_area_command_test
