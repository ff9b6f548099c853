// A drawing of blocks nested 30 a level over seven levels (2.2e10 leaf
// placements from 10 KB of a file) through the drawing view: it opens with
// its report, and once it is shown whole and hovered over, a key posted to the
// view is handled by the event loop.
#include "ViewTestSupport.h"

#include "app/ui/CVantroView.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

TEST(ViewNestedPlacements, TheDrawingOpensWithItsReportAndTheViewAnswersAKeyAfterPaintAndHover) {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  ASSERT_FALSE(data.isEmpty()) << "TRELVAR_TEST_DATA is not set";
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness h;
  h.Set(&Settings::AutoSnapMode, 1);
  h.Set(&Settings::AutoSnapShowSnaps, 2);
  h.Set(&Settings::AutoSnapEndPoint, 1);
  h.Set(&Settings::AutoSnapMidpoint, 1);
  h.Set(&Settings::WarningShowDWGReport, 1);
  ASSERT_TRUE(h.Document().OpenDrawingFile(data + QStringLiteral("/formats/nested-placements-30pow7.dxf")));
  bool reported = false;
  for (const auto& box : boxes.Shown())
    reported = reported || box.text.contains(QLatin1String("nest more objects than are drawn"));
  EXPECT_TRUE(reported) << boxes.Shown().size();
  ASSERT_EQ(h.ObjectCount(), 1);

  // Shown whole, painted, and hovered where its boxes and lines lie: the
  // paint and the snap search walk it within their shares.
  CVantroView& view = h.View();
  h.ShowWorld(CFRect(-10, -100, 230, 100));
  const qint64 cut = CComponentPlace::NestedPlacementsCut();
  view.InvalidateDrawing();
  view.repaint();
  ASSERT_TRUE(h.ProcessEventsUntil([&] { return !view.IsSlicedPaintRunning(); }));
  EXPECT_GT(CComponentPlace::NestedPlacementsCut() - cut, 0);
  h.MoveTo(CFPoint(100, 2));
  h.MoveTo(CFPoint(150, 3));

  int keys = 0;
  KeyPressWatch watch;
  watch.seen = [&] { ++keys; };
  view.installEventFilter(&watch);
  QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  EXPECT_TRUE(h.ProcessEventsUntil([&] { return keys == 1; }));
  view.removeEventFilter(&watch);
  h.PressEscape();
}

}  // namespace
