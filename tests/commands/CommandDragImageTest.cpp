// The command's drag image on the harness's view: it follows the mouse as
// shifted device points and leaves the picture byte-identical when hidden, it
// is built once per zoom scale, and the settings can keep it from being drawn.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kDragTestId = 34962;
const CFPoint kBase(2.0, 2.0);

// Drags a line and a circle with a rubber line from the base point.
class CDragTestCommand : public CCommand {
  DECLARE_SERIAL(CDragTestCommand)

public:
  CDragTestCommand()
      : m_line(kBase, CFPoint(6.0, 4.0), 0, 0, 0, 0),
        m_circle(CFPoint(4.0, 6.0), CFPoint(5.0, 6.0), 0, 0, 0, 0) {}

  void GetPreviewObjects(CDrawObjectPtrArray& objects) override {
    ++builds;
    objects.Add(&m_line);
    objects.Add(&m_circle);
  }
  void OnMouseMove(unsigned /*flags*/, const CFPoint& point) override {
    MoveDragImage(point, kBase, m_last, true);
    m_last = point;
  }
  void EraseRubberBand() override {
    OnHideDragImage();
    if (m_rubberLineDrawn)
      DrawRubberLine(kBase, m_last);
  }

  int builds = 0;

private:
  CLine m_line;
  CCircle m_circle;
  CFPoint m_last;
};

}  // namespace

IMPLEMENT_SERIAL(CDragTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

class CommandDragImageTest : public testing::Test {
protected:
  CommandDragImageTest() {
    harness.Set(&CConfiguration::RubberBand, 1);
    harness.Set(&CConfiguration::ShowDragImage, 1);
    harness.Set(&CConfiguration::HDDrag, 0);
    harness.RegisterCommand(QStringLiteral("DI"), kDragTestId, RUNTIME_CLASS(CDragTestCommand));
    harness.TypeCommand(QStringLiteral("DI"));
    command = dynamic_cast<CDragTestCommand*>(harness.Processor().GetCurrentCommand());
  }

  POINT Device(const CFPoint& world) { return harness.View().WorldToClient(world); }

  ProgramHarness harness;
  CDragTestCommand* command = nullptr;
};

TEST_F(CommandDragImageTest, ImageFollowsTheMouseAndHidingLeavesThePictureAsItWas) {
  ASSERT_NE(command, nullptr);
  const QImage before = harness.View().GetBackingImage().copy();
  const CFPoint first = harness.PixelPoint({3.0, 3.0});
  harness.MoveTo(first);
  // Built at the first point: the objects show where they are.
  ASSERT_FALSE(command->GetDragImagePixels().empty());
  EXPECT_EQ(command->GetDragImagePixels().front(), Device(kBase));
  EXPECT_TRUE(command->IsDragImageShown());

  for (const CFPoint& to : {CFPoint(7.5, 4.25), CFPoint(12.0, 9.0), CFPoint(1.0, 11.0)}) {
    harness.MoveTo(to);
    const POINT expected{Device(kBase).x + Device(to).x - Device(first).x,
                         Device(kBase).y + Device(to).y - Device(first).y};
    EXPECT_EQ(command->GetDragImagePixels().front(), expected);
    EXPECT_NE(harness.View().GetBackingImage(), before);
  }
  EXPECT_EQ(command->builds, 1);

  command->EraseRubberBand();
  EXPECT_FALSE(command->IsDragImageShown());
  command->OnHideDragImage();  // not shown: nothing to erase
  harness.View().ShowCursorMarks(false);
  EXPECT_EQ(harness.View().GetBackingImage(), before);
}

TEST_F(CommandDragImageTest, ZoomChangeRebuildsTheImageOnce) {
  ASSERT_NE(command, nullptr);
  const CFPoint at(5.0, 5.0);
  command->ShowDragImageAt(at);
  command->ShowDragImageAt(at + CFPoint(1.0, 0.0));
  EXPECT_EQ(command->builds, 1);
  command->OnHideDragImage();

  harness.ShowWorld(CFRect(0.0, 0.0, 40.0, 30.0));
  command->ShowDragImageAt(at);
  EXPECT_EQ(command->builds, 2);
  ASSERT_FALSE(command->GetDragImagePixels().empty());
  EXPECT_EQ(command->GetDragImagePixels().front(), Device(kBase));
  command->ShowDragImageAt(at + CFPoint(1.0, 0.0));
  EXPECT_EQ(command->builds, 2);
}

TEST_F(CommandDragImageTest, SettingsThatDrawNoPixelImage) {
  ASSERT_NE(command, nullptr);
  struct Case {
    const char* name;
    int showDragImage;
    int hdDrag;
  };
  for (const Case& c : {Case{"ShowDragImage off", 0, 0}, Case{"HDDrag on", 1, 1}}) {
    GetConfiguration()->ShowDragImage = c.showDragImage;
    GetConfiguration()->HDDrag = c.hdDrag;
    const QImage before = harness.View().GetBackingImage().copy();
    command->ShowDragImageAt({5.0, 5.0});
    command->ShowDragImageAt({6.0, 7.0});
    EXPECT_TRUE(command->GetDragImagePixels().empty()) << c.name;
    EXPECT_EQ(harness.View().GetBackingImage(), before) << c.name;
  }
}

}  // namespace
