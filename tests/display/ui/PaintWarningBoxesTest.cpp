// The deferred paint warnings meet the user: boxes once a run, missing
// definitions by the not-found warning style, never a box of the model's own.
#include "display/ui/PaintWarningBoxes.h"

#include "display/PaintWarnings.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

namespace paint_warning_boxes_test {

TEST(PaintWarningBoxes, KeptTextsAreShownOnceAfterThePaint) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  TakePaintWarnings();
  // A box text is shown once a run: a text of its own for each round of the
  // test (--gtest_repeat), which no other test shows.
  static int round = 0;
  const QString odd = QStringLiteral("Warning : a paint warning of this test alone, round %1").arg(++round);
  ReportPaintWarning(odd);
  ReportPaintWarning(QStringLiteral("NOPE : definition not found!"));
  ReportPaintWarning(odd);
  EXPECT_TRUE(boxes.Shown().empty()) << "kept while the paint runs";

  ShowPaintWarnings();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, odd);
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_OK);
  EXPECT_TRUE(TakePaintWarnings().isEmpty());

  // The same text after the next paint: no second box.
  ReportPaintWarning(odd);
  ShowPaintWarnings();
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace paint_warning_boxes_test
