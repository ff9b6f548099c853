// Tab over an object in the drawing view: its snaps stay after the cursor
// leaves and a later pick lands on them; Tab with nothing near goes on to
// the command line as before.
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ViewStickySnaps, TabOverAnObjectKeepsItsSnapsTabElsewhereDoesNot) {
  ProgramHarness h;
  h.Set(&Settings::SnapToGrid, 0);
  h.Set(&Settings::AutoSnapMode, 1);
  h.Set(&Settings::AutoSnapShowSnaps, 2);
  h.Set(&Settings::AutoSnapTolerance, 0.25);
  h.Set(&Settings::AutoSnapEndPoint, 1);
  h.Set(&Settings::AutoSnapSkipShortObjects, 0);
  h.Set(&Settings::AutoSnapTabForStickySnaps, 1);
  h.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(10, 5)));
  CSnapPreviewTracker& tracker = h.View().GetSnapTracker();

  h.MoveTo(CFPoint(15, 12));
  h.Type(QStringLiteral("\t"));
  EXPECT_FALSE(tracker.HasStickyPoints());

  h.MoveTo(CFPoint(6, 5.1));
  h.MoveTo(CFPoint(6.02, 5.1));
  h.Type(QStringLiteral("\t"));
  ASSERT_TRUE(tracker.HasStickyPoints());
  int ends = 0;
  for (const CSnapPoint& s : tracker.GetStickyPoints())
    ends += s.kind == kSnapEndPoint ? 1 : 0;
  EXPECT_EQ(2, ends);
  tracker.ClearAll();
}

}  // namespace
