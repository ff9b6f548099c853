// "VP" through typed input: borders drawn on a layout tab (or taken from
// existing closed objects) show the whole
// model fitted; a window outlined on the drawing tab is placed there at the
// picked scale with its reference point on the placement point.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "app/CDrawingTabs.h"
#include "commands/CCommandProcessor.h"
#include "config/Palette.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "layers/CViewport.h"
#include "layers/LayerStateClipboard.h"
#include "layers/ui/CViewportCommand.h"
#include "layers/ui/CViewportMgrDlg.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Fixture shared by the command tests. Input goes in as typed text, and the results are read back
// from the object array of the current tab. The drawing starts with one line from (0, 0) to (100,
// 50), so "the whole model" is 100 by 50 with its centre at (50, 25), and the fitting tests depend
// on those numbers.
class ViewportCommandTest : public testing::Test {
protected:
  ViewportCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::ShowDragImage, 0);
    m_harness.Set(&CConfiguration::VPBorderType, 0);
    m_harness.Set(&CConfiguration::VPPlacement, 0);
    m_harness.Set(&CConfiguration::VPDefaultLayers, 1);
    m_harness.Set(&CConfiguration::VPBorderColor, 1);
    // The settings are fixed before anything is drawn, so a test that needs another value sets it
    // itself. The border colour index 1 comes back in the test of drawn borders as
    // ColorIndexToRGB(1).
    m_harness.Set(&CConfiguration::CurrentLayer, 0);
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 50), 0, RGB(255, 0, 0), 0, 0));
    // The line went straight into the object array, so the extents are invalidated here for the
    // fitted scale to be worked out from it.
    m_harness.Document().InvalidateExtents();
    // A manager that opens is closed at once.
    SetViewportMgrRunner([](CViewportMgrDlg& dialog) { dialog.reject(); });
  }
  // The runners are set through free functions and so outlive the fixture. One test installs a
  // lambda that captures its locals by reference; left in place, it would refer to variables that
  // are gone when the next test runs.
  ~ViewportCommandTest() override {
    SetViewportPickRunner(nullptr);
    SetViewportMgrRunner(nullptr);
  }

  // Adds an empty stored layout and moves to it. The first argument of SwitchDrawingTab is the tab
  // being left, so this must be called while the drawing, tab 0, is current. Afterwards Objects()
  // and Viewports() work on the layout.
  void ToLayout() {
    CDrawObjectArray none;
    const int layout = m_harness.Document().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
    m_harness.Document().SwitchDrawingTab(0, layout);
  }
  // Collects the viewports of the current tab only, in array order, so back() is the one added
  // last. The pointers are borrowed from the array: they dangle once their object is deleted, and
  // a tab switch changes which viewports are found.
  std::vector<CViewport*> Viewports() {
    std::vector<CViewport*> found;
    for (const auto& object : m_harness.Document().GetCurrentObjectArray())
      if (auto* viewport = dynamic_cast<CViewport*>(object.get()))
        found.push_back(viewport);
    return found;
  }
  // Also false when no command is active, since a dynamic_cast of a null pointer gives null.
  bool Running() { return dynamic_cast<CViewportCommand*>(m_harness.Processor().GetCurrentCommand()) != nullptr; }

  // Tab switches load each tab's settings.
  const SettingsSnapshot m_settings;
  // Declared after m_settings, so it is built second and destroyed first: the snapshot exists
  // before the harness and is still there while the harness is torn down.
  ProgramHarness m_harness;
};

TEST_F(ViewportCommandTest, StartingClearsEveryHighlightOnTheTab) {
  ToLayout();
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 2), 0, RGB(0, 0, 0), 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 2), CFPoint(4, 0), 0, RGB(0, 0, 0), 0, 0));
  // Everything on the tab is highlighted by hand, without any command having picked it, so the
  // clearing has to cover the whole array and not just a command's own picks.
  for (const auto& object : m_harness.Document().GetCurrentObjectArray())
    object->SetHighlighted(true);
  m_harness.TypeCommand(QStringLiteral("VP"));
  ASSERT_TRUE(Running());
  for (const auto& object : m_harness.Document().GetCurrentObjectArray())
    EXPECT_FALSE(object->IsHighlighted());
  // No point has been typed yet; Escape ends the command so that it isn't left active when the
  // fixture goes.
  m_harness.PressEscape();
}

// ClosePolyline is static and edits the list in place, so no fixture is needed. The near end point
// is about 0.14 from the start: that closes at zoom 1 but not at zoom 10, so the reach in model
// units shrinks as the zoom grows. On closing, the doubled end point becomes one exact copy of the
// first, five points in and four out.
TEST(ViewportClosePolyline, ALastPointNearTheFirstClosesTheListExactly) {
  struct {
    const char* name;
    std::vector<CFPoint> points;
    double zoom;
    bool closes;
    std::vector<CFPoint> after;
  } const cases[] = {
      {"two points never close", {{0, 0}, {0.01, 0}}, 1.0, false, {{0, 0}, {0.01, 0}}},
      {"near", {{0, 0}, {5, 0}, {5, 5}, {0.1, 0.1}, {0.1, 0.1}}, 1.0, true, {{0, 0}, {5, 0}, {5, 5}, {0, 0}}},
      {"far at this zoom", {{0, 0}, {5, 0}, {5, 5}, {0.1, 0.1}, {0.1, 0.1}}, 10.0, false,
       {{0, 0}, {5, 0}, {5, 5}, {0.1, 0.1}, {0.1, 0.1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy because the call changes its argument, while the table is const.
    std::vector<CFPoint> points = c.points;
    EXPECT_EQ(CViewportCommand::ClosePolyline(points, c.zoom), c.closes);
    // Compared exactly, not within a tolerance: a closed list must end on the very coordinates it
    // starts with, and a list that isn't closed must come back unchanged.
    EXPECT_EQ(points, c.after);
  }
}

// The leading letter of the typed text picks the border kind and each \r enters a point. The
// circle is given by its centre and a point on the rim: (53, 54) is 3 and 4 away from (50, 50), so
// the radius is 5 and the border runs from 45 to 55.
TEST_F(ViewportCommandTest, BordersDrawnOnALayoutShowTheWholeModelFitted) {
  ToLayout();
  struct {
    const char* name;
    QString typed;
    int kind;
    CFRect border;
    size_t vertices;  // of a polygon border
  } const cases[] = {
      {"rectangle", "R10,10\r40,30\r", CViewport::kRectangleBorder, CFRect(10, 10, 40, 30), 0},
      {"circle", "C50,50\r53,54\r", CViewport::kCircleBorder, CFRect(45, 45, 55, 55), 0},
      {"polygon closed near its start", "P0,0\r30,0\r30,20\r0,0.0001\r", CViewport::kPolylineBorder,
       CFRect(0, 0, 30, 20), 4},
      {"polygon ended by Enter", "P0,0\r30,0\r15,20\r\r", CViewport::kPolylineBorder, CFRect(0, 0, 30, 20), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one layout and their viewports pile up, so each case counts from what was
    // there before it.
    const size_t before = Viewports().size();
    m_harness.TypeCommand(QStringLiteral("VP"));
    ASSERT_TRUE(Running());
    m_harness.Type(c.typed);
    m_harness.ProcessEvents();
    EXPECT_FALSE(Running());
    ASSERT_EQ(Viewports().size(), before + 1);
    // The viewport manager opens on the new viewport, 50 ms later.
    ASSERT_FALSE(m_harness.DelayedCommands().empty());
    EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kVQ), 50));
    // Each earlier case left one viewport and one delayed command, so the two counts stay in step;
    // a manager posted twice would break this.
    EXPECT_EQ(m_harness.DelayedCommands().size(), before + 1);
    EXPECT_EQ(m_harness.Processor().GetCurrentObject(), Viewports().back());
    CViewport& viewport = *Viewports().back();
    EXPECT_EQ(viewport.GetBorderKind(), c.kind);
    ExpectNearRect(viewport.GetBorderRect(), c.border);
    EXPECT_EQ(viewport.GetColor(), ColorIndexToRGB(1));
    // The model's line fills the border less the margin, centred.
    const double scale = std::min(c.border.Width() / 100.0, c.border.Height() / 50.0) * 0.95;
    // For the 30 by 20 rectangle the ratios are 0.3 and 0.4; the smaller one wins, and 0.3 * 0.95
    // gives 0.285. For the circle it is 0.1 * 0.95 = 0.095.
    EXPECT_NEAR(viewport.GetScale(), scale, 1e-9);
    ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(50, 25)), c.border.CenterPoint());
    if (c.kind == CViewport::kPolylineBorder) {
      const auto& vertices = viewport.GetPolylineBorder();
      ASSERT_EQ(vertices.size(), c.vertices);
      // Four vertices means the polygon was closed by its last point, which then repeats the
      // first. Ended by Enter, it keeps its three distinct points and no closing copy.
      EXPECT_EQ(vertices.back().point == vertices.front().point, c.vertices == 4);
    }
  }
  // Escape before the second point makes nothing.
  const size_t before = Viewports().size();
  m_harness.TypeCommand(QStringLiteral("VP"));
  m_harness.Type(QStringLiteral("R1,1\r"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Viewports().size(), before);
}

// On the drawing tab the command takes two window corners and then a reference point, asks the
// pick runner for scale, name and layers, and finally prompts for the placement point. All of it
// stays within one run of the command.
TEST_F(ViewportCommandTest, AWindowOutlinedOnTheDrawingIsPlacedThereAtThePickedScale) {
  // A hidden layer of the drawing stays hidden in the viewport.
  m_harness.Document().GetLayerTable().SetDisplayed(5, false);
  ViewportPickChoice answer;
  // The zoom value is a divisor: 48 gives a scale of 1/48, so the 96 by 48 window becomes 2 by 1.
  answer.zoomValue = 48.0;
  answer.name = QStringLiteral("Detail");
  answer.defaultLayers = 1;
  int asked = 0;
  // Captures by reference, so later changes to answer reach the next pick without installing the
  // runner again.
  SetViewportPickRunner([&](ViewportPickChoice& choice) {
    ++asked;
    choice = answer;
    return true;
  });
  m_harness.TypeCommand(QStringLiteral("VP"));
  m_harness.Type(QStringLiteral("0,0\r96,48\r48,0\r"));
  // Checked before any events are processed: the runner is called while the third point is being
  // entered, and just once.
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(Running());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(), QStringLiteral("Place Viewport> "));
  m_harness.Type(QStringLiteral("200,100\r"));
  m_harness.ProcessEvents();
  EXPECT_FALSE(Running());
  ASSERT_EQ(Viewports().size(), 1U);
  CViewport& viewport = *Viewports().front();
  // 96 by 48 at 1:48, the reference point (48, 0) on the placement point.
  ExpectNearRect(viewport.GetBorderRect(), CFRect(199, 100, 201, 101));
  EXPECT_NEAR(viewport.GetScale(), 1.0 / 48.0, 1e-12);
  // The reference point is 48 right of the window's left edge, which is 1 at this scale, so the
  // border starts at 200 - 1 = 199 and ends at 201.
  ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(48, 0)), CFPoint(200, 100));
  ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(96, 48)), CFPoint(201, 101));
  QString name;
  viewport.GetName(name);
  EXPECT_EQ(name, QStringLiteral("Detail"));
  EXPECT_FALSE(viewport.ShowsLayer(5));
  EXPECT_TRUE(viewport.ShowsLayer(0));

  // All layers on, and a cancelled pick makes nothing.
  m_harness.Document().GetLayerTable().SetDisplayed(5, true);
  // Takes effect through the reference held by the runner. With this value the viewport gets an
  // empty layer list, where the value 1 used above carried over the drawing's hidden layer 5.
  answer.defaultLayers = 3;
  m_harness.TypeCommand(QStringLiteral("VP"));
  // The fourth point is the placement. It can follow in the same text because the runner has
  // already answered by the time it is read.
  m_harness.Type(QStringLiteral("0,0\r10,10\r0,0\r5,5\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Viewports().size(), 2U);
  EXPECT_TRUE(Viewports().back()->GetLayerList().isEmpty());
  // Returning false cancels the pick. The command then ends instead of prompting for a placement,
  // so only three points are typed.
  SetViewportPickRunner([](ViewportPickChoice&) { return false; });
  m_harness.TypeCommand(QStringLiteral("VP"));
  m_harness.Type(QStringLiteral("0,0\r10,10\r0,0\r"));
  m_harness.ProcessEvents();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Viewports().size(), 2U);
}

// Here the window is outlined on one tab and placed on another. The handoff carries it across the
// tab switch, and a placement prompt waits on the new layout.
TEST_F(ViewportCommandTest, AWindowOutlinedOnTheDrawingGoesOntoANewLayoutTab) {
  SetViewportPickRunner([](ViewportPickChoice& choice) {
    choice.toLayout = true;
    choice.newLayoutName = QStringLiteral("Detail sheet");
    choice.zoomValue = 2.0;
    return true;
  });
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  m_harness.TypeCommand(QStringLiteral("VP"));
  m_harness.Type(QStringLiteral("0,0\r40,20\r0,0\r"));
  // Events must be processed before the tab is looked at: by then the layout is current and the
  // placement is waiting.
  m_harness.ProcessEvents();
  ASSERT_TRUE(tabs.IsLayoutTab(-1));
  EXPECT_EQ(tabs.GetTabNames().value(tabs.GetCurrentIndex()), QStringLiteral("Detail sheet"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // The placement is recognised by its prompt rather than by Running(), so the check doesn't
  // depend on which command class does the placing.
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(), QStringLiteral("Place Viewport> "));
  m_harness.Type(QStringLiteral("10,10\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Viewports().size(), 1U);
  CViewport& viewport = *Viewports().front();
  // 40 by 20 at 1:2, the reference point (0, 0) on the click.
  ExpectNearRect(viewport.GetBorderRect(), CFRect(10, 10, 30, 20));
  EXPECT_NEAR(viewport.GetScale(), 0.5, 1e-12);
  // The far corner of the window lands at 10 + 40 / 2 = 30 and 10 + 20 / 2 = 20.
  ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(40, 20)), CFPoint(30, 20));
  EXPECT_FALSE(GetViewportHandoff().HasWindow()) << "the placement took the window over and let it go";
  // Viewports() sees only the current tab, so the drawing has to be current again for the next
  // check to mean anything.
  m_harness.Document().SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
  EXPECT_TRUE(Viewports().empty()) << "nothing was placed in the drawing";
}

TEST_F(ViewportCommandTest, ExistingClosedObjectsBecomeTheBorder) {
  ToLayout();
  // Taken after ToLayout(), so this is the layout's array. The reference is used to the end of the
  // test, which makes no further tab switch.
  CDrawObjectArray& paper = m_harness.Objects();
  // A square of four lines, a bulged closed polyline and a circle on the
  // layout, and two lines that close nothing.
  const CFPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  // The modulo joins the last corner back to the first, giving four separate lines that meet end
  // to end.
  for (int i = 0; i < 4; ++i)
    paper.Add(std::make_unique<CLine>(square[i], square[(i + 1) % 4], 0, RGB(0, 0, 255), 0, 0));
  auto bulged = std::make_unique<CComplexCurve>(
      std::vector<CFPoint>{{100, 0}, {140, 0}, {140, 20}, {100, 20}, {100, 0}}, 0, RGB(0, 0, 255), 0, 0);
  bulged->SetCurveType(CComplexCurve::kBulgePolyline);
  // Bulge 1 belongs to the segment that starts at vertex 1, the right side from (140, 0) to (140,
  // 20). An arc rises by its bulge times half its chord, here 0.5 * 10 = 5, which takes the border
  // out to x = 145.
  bulged->SetBulge(1, 0.5);
  // Needed after the bulge is set, because the arc reaches beyond the straight outline of the
  // points.
  bulged->InvalidateExtents();
  paper.Add(std::move(bulged));
  paper.Add(std::make_unique<CCircle>(CFPoint(200, 50), CFPoint(210, 50), 0, RGB(0, 0, 255), 0, 0));
  paper.Add(std::make_unique<CLine>(CFPoint(300, 0), CFPoint(320, 0), 0, RGB(0, 0, 255), 0, 0));
  paper.Add(std::make_unique<CLine>(CFPoint(320, 0), CFPoint(320, 20), 0, RGB(0, 0, 255), 0, 0));
  m_harness.Document().InvalidateExtents();

  struct {
    const char* name;
    QString clicks;  // picks, each a typed point
    CFRect border;
    std::vector<CFPoint> vertices;
    std::vector<double> bulges;
    double tolerance;  // of the extents: an arc's follow its drawn chords
  } const cases[] = {
      {"four lines", "20,10\r30,20\r20,30\r10,20\r", CFRect(10, 10, 30, 30),
       {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {0, 0, 0, 0}, 1e-9},
      // The bulge of 0.5 over the 20-high right side reaches 5 beyond it.
      {"a closed polyline keeps its bulges", "120,0\r", CFRect(100, 0, 145, 20),
       {{100, 0}, {140, 0}, {140, 20}, {100, 20}}, {0, 0.5, 0, 0}, 0.25},
      {"a circle is two half circles", "200,60\r", CFRect(190, 40, 210, 60), {{190, 50}, {210, 50}}, {1, 1}, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Viewports().size();
    // A finished run leaves the polyline kind in this setting, as checked below, so it is put back
    // for every case to start from the same border type.
    m_harness.Set(&CConfiguration::VPBorderType, 0);
    m_harness.TypeCommand(QStringLiteral("VP"));
    m_harness.Type(QStringLiteral("B"));
    ASSERT_TRUE(Running());
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(),
              QStringLiteral("Select boundary objects - RET when finished"));
    // Each point lies on the object it picks, such as (20, 10) in the middle of the square's
    // bottom side or (200, 60) at the top of the circle. The empty Enter that follows ends the
    // picking.
    m_harness.Type(c.clicks);
    m_harness.Type(QStringLiteral("\r"));
    m_harness.ProcessEvents();
    EXPECT_FALSE(Running());
    ASSERT_EQ(Viewports().size(), before + 1);
    CViewport& viewport = *Viewports().back();
    EXPECT_EQ(viewport.GetBorderKind(), CViewport::kPolylineBorder);
    EXPECT_EQ(GetConfiguration()->VPBorderType, CViewport::kPolylineBorder);
    ExpectNearRect(viewport.GetBorderRect(), c.border, c.tolerance);
    const auto& vertices = viewport.GetPolylineBorder();
    // The polyline object repeats its first point at the end, five points in all, but the border
    // keeps four. The circle becomes two vertices at opposite ends of a diameter, each with bulge
    // 1, which is a half circle.
    ASSERT_EQ(vertices.size(), c.vertices.size());
    // The order counts here: the vertices are compared one by one, starting at vertex 0 of the
    // first object picked.
    for (size_t i = 0; i < vertices.size(); ++i) {
      ExpectNearPoint(vertices[i].point, c.vertices[i]);
      EXPECT_NEAR(vertices[i].bulge, c.bulges[i], 1e-9) << i;
    }
    // The whole model fitted into the border, as a drawn border is.
    ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(50, 25)), c.border.CenterPoint(), c.tolerance);
  }
  for (const auto& object : paper)
    EXPECT_FALSE(object->IsHighlighted()) << "the picks are let go";

  // Objects that close no border make nothing; the command asks again.
  m_harness.Set(&CConfiguration::VPBorderType, 0);
  const size_t before = Viewports().size();
  m_harness.TypeCommand(QStringLiteral("VP"));
  // Two clicks on the open pair of lines, then an empty Enter. The command stays active and
  // returns to its first prompt, so the next picks need only "B" and not "VP" again.
  m_harness.Type(QStringLiteral("B310,0\r320,10\r\r"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(Running());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(), QStringLiteral("Enter first corner> "));
  EXPECT_EQ(Viewports().size(), before);
  // A second click on an object lets it go again.
  m_harness.Type(QStringLiteral("B20,10\r20,10\r30,20\r20,30\r10,20\r\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Running()) << "three sides close nothing";
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Viewports().size(), before);
  for (const auto& object : paper)
    EXPECT_FALSE(object->IsHighlighted());
}

TEST_F(ViewportCommandTest, ABoundaryOutlinedOnTheDrawingIsPlacedByItsFirstObject) {
  // The model's own line and two more close the triangle (0,0) (100,50) (0,50).
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(100, 50), CFPoint(0, 50), 0, RGB(255, 0, 0), 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 50), CFPoint(0, 0), 0, RGB(255, 0, 0), 0, 0));
  SetViewportPickRunner([](ViewportPickChoice& choice) {
    choice.zoomValue = 10.0;
    return true;
  });
  m_harness.TypeCommand(QStringLiteral("VP"));
  // The clicks are the midpoints of the three lines. No reference point is typed in this mode:
  // after the empty Enter the pick runner answers and the placement prompt follows.
  m_harness.Type(QStringLiteral("B50,25\r50,50\r0,25\r\r"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(Running());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(), QStringLiteral("Place Viewport> "));
  // Deleting the picked objects now cannot spoil the border: it is held as points.
  m_harness.Objects().DeleteAll();
  m_harness.Type(QStringLiteral("500,500\r"));
  m_harness.ProcessEvents();
  EXPECT_FALSE(Running());
  ASSERT_EQ(Viewports().size(), 1U);
  CViewport& viewport = *Viewports().front();
  // Vertex 0 of the first object (0, 0) lands on the click; 1:10.
  ExpectNearRect(viewport.GetBorderRect(), CFRect(500, 500, 510, 505));
  EXPECT_NEAR(viewport.GetScale(), 0.1, 1e-12);
  ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(0, 0)), CFPoint(500, 500));
  // At 1:10 the corner (100, 50) lies 10 right of the click and 5 above it, at (510, 505).
  ExpectNearPoint(viewport.ModelToPaperPoint(CFPoint(100, 50)), CFPoint(510, 505));
  // One vertex for each line, with no repeated closing point.
  ASSERT_EQ(viewport.GetPolylineBorder().size(), 3U);
  // Held for the viewport manager posted for it, and for nothing else.
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), &viewport);
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kVQ), 50));
}

// Repeats the move to a layout for borders held as points. At 1:2 the polygon's 40 by 20 becomes
// 20 by 10, and the triangle's 100 by 50 becomes 50 by 25, both measured from the click at (10,
// 10).
TEST_F(ViewportCommandTest, PolygonsAndBoundariesOutlinedOnTheDrawingGoOntoALayoutTab) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(100, 50), CFPoint(0, 50), 0, RGB(255, 0, 0), 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 50), CFPoint(0, 0), 0, RGB(255, 0, 0), 0, 0));
  SetViewportPickRunner([](ViewportPickChoice& choice) {
    choice.toLayout = true;
    choice.layoutTab = -1;
    choice.newLayoutName = QStringLiteral("Sheet");
    choice.zoomValue = 2.0;
    return true;
  });
  struct {
    const char* name;
    QString typed;
    CFRect border;
    std::vector<CFPoint> corners;  // in any order
    CFPoint modelOnClick;
  } const cases[] = {
      // The first point goes on the click.
      {"a polygon ended by Enter", "P0,0\r40,0\r40,20\r\r", CFRect(10, 10, 30, 20),
       {{10, 10}, {30, 10}, {30, 20}}, {0, 0}},
      // Vertex 0 of the first object, the model's own line from (0, 0), goes on the click.
      {"the triangle of three lines", "B50,25\r50,50\r0,25\r\r", CFRect(10, 10, 60, 35),
       {{10, 10}, {60, 35}, {10, 35}}, {0, 0}},
  };
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended on a layout, while the outline has to be drawn on the drawing tab.
    // The switch comes before the border type is set because it loads the tab's own settings.
    m_harness.Document().SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
    m_harness.Set(&CConfiguration::VPBorderType, 0);
    m_harness.TypeCommand(QStringLiteral("VP"));
    m_harness.Type(c.typed);
    m_harness.ProcessEvents();
    ASSERT_TRUE(tabs.IsLayoutTab(-1));
    ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr) << "the placement runs on the layout";
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(), QStringLiteral("Place Viewport> "));
    // Counted after the move to the layout, so it covers the tab that receives the viewport and
    // not the drawing.
    const size_t before = Viewports().size();
    m_harness.Type(QStringLiteral("10,10\r"));
    m_harness.ProcessEvents();
    ASSERT_EQ(Viewports().size(), before + 1);
    CViewport& viewport = *Viewports().back();
    EXPECT_EQ(viewport.GetBorderKind(), CViewport::kPolylineBorder);
    ExpectNearRect(viewport.GetBorderRect(), c.border);
    EXPECT_NEAR(viewport.GetScale(), 0.5, 1e-12);
    ExpectNearPoint(viewport.ModelToPaperPoint(c.modelOnClick), CFPoint(10, 10));
    const auto& border = viewport.GetPolylineBorder();
    ASSERT_EQ(border.size(), c.corners.size());
    // With the sizes equal and the expected corners all different, finding each of them proves
    // that the two sets match, whatever vertex the border starts at.
    for (const CFPoint& corner : c.corners) {
      EXPECT_TRUE(std::any_of(border.begin(), border.end(), [&corner](const CPolylineVertex& v) {
        return std::hypot(v.point.x - corner.x, v.point.y - corner.y) < 1e-9;
      })) << corner.x << "," << corner.y;
    }
    EXPECT_FALSE(GetViewportHandoff().HasWindow()) << "the placement let the window go";
  }
}

TEST_F(ViewportCommandTest, CopiedLayerStatesBecomeTheNewViewportsLayerList) {
  ToLayout();
  // Set after ToLayout(), since the tab switch loads settings and could replace it. With this
  // value the layer list comes from the copied states.
  m_harness.Set(&CConfiguration::VPDefaultLayers, 2);
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  layers.SetDisplayed(7, false);
  // The copy is taken while only layer 7 is hidden. The table is then changed to show 7 and hide
  // 8, so the two sources give different answers: "7" from the copy, "8" from the table.
  CopyLayerStates(layers);
  layers.SetDisplayed(7, true);
  layers.SetDisplayed(8, false);
  m_harness.TypeCommand(QStringLiteral("VP"));
  m_harness.Type(QStringLiteral("R0,0\r10,10\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Viewports().size(), 1U);
  EXPECT_EQ(Viewports().back()->GetLayerList(), QStringList{QStringLiteral("7")})
      << "the copied states, not the table's present ones";
}

}  // namespace
