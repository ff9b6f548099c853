// The wait cursor guard: shown for its scope, nested guards and a cursor set
// before it put back in order.
#include "platform/WaitCursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace wait_cursor_test {

// The shape of the cursor the application shows over its own, or -1 for none.
int OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr ? int(cursor->shape()) : -1;
}

TEST(WaitCursorTest, ShowsTheWaitCursorForItsScopeOnly) {
  ASSERT_EQ(OverrideShape(), -1);
  {
    const WaitCursor wait;
    EXPECT_EQ(OverrideShape(), int(Qt::WaitCursor));
  }
  EXPECT_EQ(OverrideShape(), -1);
}

TEST(WaitCursorTest, NestedGuardsRestoreInTurnAndKeepACursorSetBefore) {
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  {
    const WaitCursor outer;
    {
      const WaitCursor inner;
      EXPECT_EQ(OverrideShape(), int(Qt::WaitCursor));
    }
    // The inner guard took off its own cursor only.
    EXPECT_EQ(OverrideShape(), int(Qt::WaitCursor));
  }
  EXPECT_EQ(OverrideShape(), int(Qt::CrossCursor));
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(OverrideShape(), -1);
}

}  // namespace wait_cursor_test
