// A left double click in the view: on empty space it opens the user's
// popup (when "DblClkEmptySpacePopup" is on) in place of the line its first
// press began, a line under way goes on as before, and an object is flashed.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "images/COLEObject.h"
#include "images/ui/OLEObjectCommands.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

namespace view_double_click_test {

class ViewDoubleClickTest : public testing::Test {
protected:
  ViewDoubleClickTest() {
    m_harness.View().SetEmptySpacePopupHandler([this](const QPoint& at) { m_popups.push_back(at); });
  }
  ~ViewDoubleClickTest() override { m_harness.View().SetEmptySpacePopupHandler(nullptr); }
  ViewDoubleClickTest(const ViewDoubleClickTest&) = delete;
  ViewDoubleClickTest& operator=(const ViewDoubleClickTest&) = delete;

  [[nodiscard]] quint32 Running() {
    const CCommand* command = m_harness.Processor().GetCurrentCommand();
    return command ? command->GetCommandId() : 0;
  }

  ProgramHarness m_harness;
  std::vector<QPoint> m_popups;
};

TEST_F(ViewDoubleClickTest, EmptySpaceOpensThePopupInPlaceOfTheLineItsFirstPressBegan) {
  m_harness.Set(&Settings::DblClkEmptySpacePopup, 1);
  const int objects = m_harness.ObjectCount();
  m_harness.DoubleClick({15, 10});
  ASSERT_EQ(m_popups.size(), 1u);
  const POINT pixel = m_harness.View().WorldToClient(m_harness.PixelPoint({15, 10}));
  EXPECT_EQ(m_popups.front(), m_harness.View().mapToGlobal(QPoint(pixel.x, pixel.y)));
  EXPECT_TRUE(m_harness.Processor().IsIdle()) << "the line the first press began is gone";
  EXPECT_EQ(m_harness.ObjectCount(), objects);

  // A double click whose first press only took the focus finds no command running.
  m_popups.clear();
  m_harness.MoveTo({15, 10});
  QTest::mouseDClick(&m_harness.View(), Qt::LeftButton, Qt::NoModifier, QPoint(pixel.x, pixel.y));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_popups.size(), 1u);
  EXPECT_TRUE(m_harness.Processor().IsIdle());

  // Switched off, the double click is two presses of a line, as it always was.
  m_popups.clear();
  m_harness.Set(&Settings::DblClkEmptySpacePopup, 0);
  m_harness.DoubleClick({12, 8});
  EXPECT_TRUE(m_popups.empty());
  EXPECT_FALSE(m_harness.Processor().IsIdle());
  m_harness.PressEscape();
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
    m_harness.Set(&Settings::DblClkEmptySpacePopup, popup);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("LI"));
    ASSERT_NE(Running(), 0u);
    m_harness.Click({2, 2});
    m_harness.Click({6, 2});
    m_harness.DoubleClick({6, 6});
    EXPECT_TRUE(m_popups.empty());
    outcomes.push_back({m_harness.ObjectCount() - before, Running()});
    EXPECT_NE(Running(), 0u) << "the line command still runs";
    m_harness.PressEscape();
    m_harness.ProcessEvents();
  }
  EXPECT_EQ(outcomes[0], outcomes[1]);
  EXPECT_GE(outcomes[1].objects, 2) << "both segments are in the drawing";
}

TEST_F(ViewDoubleClickTest, AnObjectIsFlashedInTheHighlightColourAndNoPopupOpens) {
  m_harness.Set(&Settings::DblClkEmptySpacePopup, 1);
  m_harness.Set(&Settings::HighlightColor, RGB(255, 255, 0));
  auto line = std::make_unique<CLine>(CFPoint(2, 5), CFPoint(18, 5), 0, RGB(255, 0, 0), 0, 0);
  const int type = line->GetTypeCode();
  m_harness.Objects().Add(std::move(line));
  m_harness.Document().InvalidateExtents();
  m_harness.DoubleClick({10, 5});
  EXPECT_TRUE(m_popups.empty());
  const auto& flashed = m_harness.View().GetTemporaryObjects();
  ASSERT_EQ(flashed.size(), 1u);
  EXPECT_EQ(flashed.front()->GetTypeCode(), type);
  EXPECT_EQ(flashed.front()->GetColor(), RGB(255, 255, 0));
  m_harness.View().ClearTemporaryObjects();
}

// An OLE object is opened in its server: here that says OLE is not available,
// and the object stays as it was.
TEST_F(ViewDoubleClickTest, AnOLEObjectSaysItCannotBeOpened) {
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope scope(boxes);
  auto ole = std::make_unique<COLEObject>();
  ole->SetItemData(QByteArray("item", 4));
  ole->SetHasItem(true);
  m_harness.Objects().Add(std::move(ole));  // corners (0, 0) and (10, 10)
  m_harness.Document().InvalidateExtents();
  const int objects = m_harness.ObjectCount();
  m_harness.DoubleClick({10, 5});
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, OLEUnavailableMessage());
  EXPECT_EQ(m_harness.ObjectCount(), objects);
  EXPECT_TRUE(m_harness.Processor().IsIdle());
}

}  // namespace view_double_click_test
