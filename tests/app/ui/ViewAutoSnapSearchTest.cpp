// What the view's auto-snap searches and from where: the displayed objects
// kept in step with the drawing (added, hidden, shown, deleted, drawn by a
// command), the frame's quick lists and tracker, and the running command's
// rubber band as the base of perpendicular and tangent points.
#include "app/CVantroDoc.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/FrameTimers.h"
#include "support/ProgramHarness.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace {

class ViewAutoSnapSearchTest : public ::testing::Test {
protected:
  ViewAutoSnapSearchTest() {
    m_h.Set(&CConfiguration::OrthoMode, 0);
    m_h.Set(&CConfiguration::SnapToGrid, 0);
    m_h.Set(&CConfiguration::AutoSnapMode, 1);
    m_h.Set(&CConfiguration::AutoSnapShowSnaps, 2);
    m_h.Set(&CConfiguration::AutoSnapTolerance, 0.25);
    m_h.Set(&CConfiguration::AutoSnapSkipShortObjects, 0);
    for (auto setting : {&CConfiguration::AutoSnapEndPoint, &CConfiguration::AutoSnapObject,
                         &CConfiguration::AutoSnapMidpoint, &CConfiguration::AutoSnapPerp,
                         &CConfiguration::AutoSnapTangent, &CConfiguration::AutoSnapCenter})
      m_h.Set(setting, 1);
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(10, 5)));
    m_h.Objects().Add(std::make_unique<CCircle>(CFPoint(15, 8), CFPoint(17, 8), 0, 0, 0, 0));
  }
  CDrawObject* Hovered() { return m_h.View().GetSnapTracker().GetHoveredSource(); }
  int CountShown(int kind) {
    int n = 0;
    for (const CSnapPoint& c : m_h.View().GetShownSnaps())
      n += c.kind == kind ? 1 : 0;
    return n;
  }
  const CSnapPoint* FirstShown(int kind) {
    for (const CSnapPoint& c : m_h.View().GetShownSnaps())
      if (c.kind == kind)
        return &c;
    return nullptr;
  }

  ProgramHarness m_h;
};

TEST_F(ViewAutoSnapSearchTest, ObjectsAddedShownHiddenOrGoneAreFoundOrForgottenOnTheNextMove) {
  const CFPoint away(5, 12);
  const CFPoint near(15, 12.05);
  m_h.MoveTo(near);
  EXPECT_EQ(nullptr, Hovered());
  CDrawObject* line =
      m_h.Objects().GetAt(m_h.Objects().Add(std::make_unique<CLine>(CFPoint(12, 12), CFPoint(18, 12))));
  line->SetLayer(3);
  m_h.MoveTo(away);
  m_h.MoveTo(near);
  EXPECT_EQ(line, Hovered());

  m_h.MoveTo(away);
  m_h.Document().GetLayerTable().SetDisplayed(3, false);
  m_h.MoveTo(near);
  EXPECT_EQ(nullptr, Hovered());
  m_h.Document().GetLayerTable().SetDisplayed(3, true);
  m_h.MoveTo(away);
  m_h.MoveTo(near);
  EXPECT_EQ(line, Hovered());

  m_h.MoveTo(away);
  DrawingTransaction removal = m_h.Document().BeginTransaction(kUndoErase);
  removal.RemoveFrom(m_h.Objects().GetSize() - 1);
  removal.Commit();
  m_h.MoveTo(near);
  EXPECT_EQ(nullptr, Hovered());

  // A line drawn by a command, in an undo level of its own.
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.Click(CFPoint(12, 13));
  m_h.Click(CFPoint(18, 13));
  m_h.PressEscape();
  m_h.MoveTo(CFPoint(15, 13.05));
  ASSERT_NE(nullptr, Hovered());
  CFPoint start = Hovered()->Vertex(0);
  EXPECT_NEAR(12.0, start.x, 0.01);
}

TEST_F(ViewAutoSnapSearchTest, TheRubberBandsStartGivesPerpendicularAndTangentPointsAndIsNoCandidate) {
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.Click(CFPoint(3, 1));
  const CFPoint base = m_h.PixelPoint(CFPoint(3, 1));
  m_h.MoveTo(CFPoint(3.3, 5.1));
  const CSnapPoint* foot = FirstShown(kSnapPerpendicular);
  ASSERT_NE(nullptr, foot);
  EXPECT_DOUBLE_EQ(base.x, foot->x);
  EXPECT_DOUBLE_EQ(5.0, foot->y);
  EXPECT_EQ(0, CountShown(kSnapTangent));  // a line has no tangent

  // The next segment starts where the first ended: that end is not offered.
  m_h.Click(CFPoint(3, 5.05));
  ASSERT_EQ(3, m_h.ObjectCount());
  m_h.MoveTo(CFPoint(3.2, 5.1));
  ASSERT_FALSE(m_h.View().GetShownSnaps().empty());
  for (const CSnapPoint& c : m_h.View().GetShownSnaps())
    EXPECT_GE(std::hypot(c.x - 3.0, c.y - 5.0), 0.1) << c.kind;
  m_h.PressEscape();

  // From outside the circle the tangent touches it at a right angle.
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.Click(CFPoint(15, 3));
  const CFPoint outside = m_h.PixelPoint(CFPoint(15, 3));
  m_h.MoveTo(CFPoint(16.85, 7.25));
  const CSnapPoint* touch = FirstShown(kSnapTangent);
  ASSERT_NE(nullptr, touch);
  EXPECT_NEAR(2.0, std::hypot(touch->x - 15, touch->y - 8), 1e-9);
  EXPECT_NEAR(0.0, (touch->x - 15) * (outside.x - touch->x) + (touch->y - 8) * (outside.y - touch->y), 1e-9);
  m_h.PressEscape();

  // From inside there is none, and no candidate is made of NaNs.
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.Click(CFPoint(15.5, 8));
  m_h.MoveTo(CFPoint(15.1, 10.05));
  ASSERT_NE(nullptr, Hovered());
  EXPECT_EQ(0, CountShown(kSnapTangent));
  for (const CSnapPoint& c : m_h.View().GetShownSnaps())
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << c.kind;
  m_h.PressEscape();
}

// The frame's view searches the frame's quick lists, and entities reach its
// tracker through the program's draw-object context while the frame lives.
class ViewAutoSnapFrameTest : public ::testing::Test {
protected:
  void TearDown() override {
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
  }
};

TEST_F(ViewAutoSnapFrameTest, TheFramesViewSearchesTheQuickListsAndEntitiesReachItsTracker) {
  ManualTimerClock clock;
  {
    CMainFrame frame(nullptr, &clock);
    frame.resize(800, 600);
    frame.show();
    QCoreApplication::processEvents();
    GetConfiguration()->AutoSnapMode = 1;
    GetConfiguration()->AutoSnapShowSnaps = 2;
    GetConfiguration()->AutoSnapTolerance = 0.25;
    CVantroView& view = frame.View();
    CDrawObject* line =
        frame.Document().GetObjects().GetAt(DocumentTestAccess::Objects(CVantroDoc::Whole(frame.Document()))
                                                .Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(8, 5))));
    view.SetWorldWindow(CFRect(0, 0, 20, 15));
    view.TrackMouse(0, CFPoint(5, 5.01), true);
    EXPECT_EQ(line, view.GetSnapTracker().GetHoveredSource());
    ASSERT_EQ(1, frame.QuickLists().GetQuickList().GetSize());
    EXPECT_EQ(line, frame.QuickLists().GetQuickList()[0]);
    EXPECT_EQ(&view.GetSnapTracker(), GetDrawObjectContext().GetSnapPreviewTracker());
  }
  EXPECT_EQ(nullptr, GetDrawObjectContext().GetSnapPreviewTracker());
}

}  // namespace
