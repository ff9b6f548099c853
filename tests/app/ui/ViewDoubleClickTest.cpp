// A left double click in the view: on empty space it opens the user's
// popup (when "DblClkEmptySpacePopup" is on) in place of the line its first
// press began, a line under way goes on as before, and an object is flashed.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

namespace view_double_click_test {

class ViewDoubleClickTest : public testing::Test {
protected:
  ViewDoubleClickTest() {
    harness.View().SetEmptySpacePopupHandler([this](const QPoint& at) { popups.push_back(at); });
  }
  ~ViewDoubleClickTest() override { harness.View().SetEmptySpacePopupHandler(nullptr); }
  ViewDoubleClickTest(const ViewDoubleClickTest&) = delete;
  ViewDoubleClickTest& operator=(const ViewDoubleClickTest&) = delete;

  [[nodiscard]] quint32 Running() {
    const CCommand* command = harness.Processor().GetCurrentCommand();
    return command ? command->GetCommandId() : 0;
  }

  ProgramHarness harness;
  std::vector<QPoint> popups;
};

TEST_F(ViewDoubleClickTest, EmptySpaceOpensThePopupInPlaceOfTheLineItsFirstPressBegan) {
  harness.Set(&Settings::DblClkEmptySpacePopup, 1);
  const int objects = harness.ObjectCount();
  harness.DoubleClick({15, 10});
  ASSERT_EQ(popups.size(), 1u);
  const POINT pixel = harness.View().WorldToClient(harness.PixelPoint({15, 10}));
  EXPECT_EQ(popups.front(), harness.View().mapToGlobal(QPoint(pixel.x, pixel.y)));
  EXPECT_TRUE(harness.Processor().IsIdle()) << "the line the first press began is gone";
  EXPECT_EQ(harness.ObjectCount(), objects);

  // A double click whose first press only took the focus finds no command running.
  popups.clear();
  harness.MoveTo({15, 10});
  QTest::mouseDClick(&harness.View(), Qt::LeftButton, Qt::NoModifier, QPoint(pixel.x, pixel.y));
  harness.ProcessEvents();
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_TRUE(harness.Processor().IsIdle());

  // Switched off, the double click is two presses of a line, as it always was.
  popups.clear();
  harness.Set(&Settings::DblClkEmptySpacePopup, 0);
  harness.DoubleClick({12, 8});
  EXPECT_TRUE(popups.empty());
  EXPECT_FALSE(harness.Processor().IsIdle());
  harness.PressEscape();
}

// A double click while "LI" draws ends or goes on exactly as with the popup off.
TEST_F(ViewDoubleClickTest, ALineUnderWayGoesOnAsBefore) {
  struct Outcome {
    int objects = 0;
    quint32 running = 0;
    bool operator==(const Outcome&) const = default;
  };
  std::vector<Outcome> outcomes;
  for (int popup : {0, 1}) {
    SCOPED_TRACE(popup);
    harness.Set(&Settings::DblClkEmptySpacePopup, popup);
    const int before = harness.ObjectCount();
    harness.TypeCommand(QStringLiteral("LI"));
    ASSERT_NE(Running(), 0u);
    harness.Click({2, 2});
    harness.Click({6, 2});
    harness.DoubleClick({6, 6});
    EXPECT_TRUE(popups.empty());
    outcomes.push_back({harness.ObjectCount() - before, Running()});
    EXPECT_NE(Running(), 0u) << "the line command still runs";
    harness.PressEscape();
    harness.ProcessEvents();
  }
  EXPECT_EQ(outcomes[0], outcomes[1]);
  EXPECT_GE(outcomes[1].objects, 2) << "both segments are in the drawing";
}

TEST_F(ViewDoubleClickTest, AnObjectIsFlashedInTheHighlightColourAndNoPopupOpens) {
  harness.Set(&Settings::DblClkEmptySpacePopup, 1);
  harness.Set(&Settings::HighlightColor, RGB(255, 255, 0));
  auto line = std::make_unique<CLine>(CFPoint(2, 5), CFPoint(18, 5), 0, RGB(255, 0, 0), 0, 0);
  const int type = line->GetTypeCode();
  harness.Objects().Add(std::move(line));
  harness.Document().InvalidateExtents();
  harness.DoubleClick({10, 5});
  EXPECT_TRUE(popups.empty());
  const auto& flashed = harness.View().GetTemporaryObjects();
  ASSERT_EQ(flashed.size(), 1u);
  EXPECT_EQ(flashed.front()->GetTypeCode(), type);
  EXPECT_EQ(flashed.front()->GetColor(), RGB(255, 255, 0));
  harness.View().ClearTemporaryObjects();
}

}  // namespace view_double_click_test
