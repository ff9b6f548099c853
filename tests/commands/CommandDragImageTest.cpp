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
  // The line starts at kBase, so the first pixel of the image can be compared with the device
  // point of kBase.
  CDragTestCommand()
      : m_line(kBase, CFPoint(6.0, 4.0), 0, 0, 0, 0),
        m_circle(CFPoint(4.0, 6.0), CFPoint(5.0, 6.0), 0, 0, 0, 0) {}

  // Lends pointers to members, which the command goes on owning. The line must come first, because
  // the tests read the front pixel as its start; the counter shows how often the base class asks
  // for a new image.
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override {
    ++builds;
    objects.Add(&m_line);
    objects.Add(&m_circle);
  }
  void OnMouseMove(unsigned /*flags*/, const CFPoint& point) override {
    // The base class needs the previous point to take the old rubber line away, so m_last changes
    // only after the call.
    MoveDragImage(point, kBase, m_last, true);
    m_last = point;
  }
  void EraseRubberBand() override {
    OnHideDragImage();
    // Drawing the same rubber line again removes it. Without the check, a call with none on screen
    // would draw one.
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
    m_harness.Set(&CConfiguration::RubberBand, 1);
    m_harness.Set(&CConfiguration::ShowDragImage, 1);
    m_harness.Set(&CConfiguration::HDDrag, 0);
    m_harness.RegisterCommand(QStringLiteral("DI"), kDragTestId, RUNTIME_CLASS(CDragTestCommand));
    m_harness.TypeCommand(QStringLiteral("DI"));
    // Stays null if the command didn't start or is of another type, which is why each test asserts
    // it first.
    m_command = dynamic_cast<CDragTestCommand*>(m_harness.Processor().GetCurrentCommand());
  }

  POINT Device(const CFPoint& world) { return m_harness.View().WorldToClient(world); }

  ProgramHarness m_harness;
  CDragTestCommand* m_command = nullptr;
};

TEST_F(CommandDragImageTest, ImageFollowsTheMouseAndHidingLeavesThePictureAsItWas) {
  ASSERT_NE(m_command, nullptr);
  // A deep copy, so later drawing in the view can't reach it.
  const QImage before = m_harness.View().GetBackingImage().copy();
  const CFPoint first = m_harness.PixelPoint({3.0, 3.0});
  m_harness.MoveTo(first);
  // Built at the first point: the objects show where they are.
  ASSERT_FALSE(m_command->GetDragImagePixels().empty());
  // The first point becomes the anchor: its shift is zero, and every later shift is measured from
  // it.
  EXPECT_EQ(m_command->GetDragImagePixels().front(), Device(kBase));
  EXPECT_TRUE(m_command->IsDragImageShown());

  for (const CFPoint& to : {CFPoint(7.5, 4.25), CFPoint(12.0, 9.0), CFPoint(1.0, 11.0)}) {
    m_harness.MoveTo(to);
    // The shift is a difference of whole device points, taken from the first point and not from
    // the previous one, so rounding doesn't add up over the moves.
    const POINT expected{Device(kBase).x + Device(to).x - Device(first).x,
                         Device(kBase).y + Device(to).y - Device(first).y};
    EXPECT_EQ(m_command->GetDragImagePixels().front(), expected);
    EXPECT_NE(m_harness.View().GetBackingImage(), before);
  }
  // Four moves at one scale, one build.
  EXPECT_EQ(m_command->builds, 1);

  m_command->EraseRubberBand();
  EXPECT_FALSE(m_command->IsDragImageShown());
  m_command->OnHideDragImage();  // not shown: nothing to erase
  // The cursor marks aren't in the copy taken before the first move, so they have to go before the
  // comparison.
  m_harness.View().ShowCursorMarks(false);
  EXPECT_EQ(m_harness.View().GetBackingImage(), before);
}

TEST_F(CommandDragImageTest, ZoomChangeRebuildsTheImageOnce) {
  ASSERT_NE(m_command, nullptr);
  const CFPoint at(5.0, 5.0);
  m_command->ShowDragImageAt(at);
  m_command->ShowDragImageAt(at + CFPoint(1.0, 0.0));
  EXPECT_EQ(m_command->builds, 1);
  // The image is taken off before the view changes under it.
  m_command->OnHideDragImage();

  m_harness.ShowWorld(CFRect(0.0, 0.0, 40.0, 30.0));
  m_command->ShowDragImageAt(at);
  EXPECT_EQ(m_command->builds, 2);
  ASSERT_FALSE(m_command->GetDragImagePixels().empty());
  // The rebuild takes a new anchor too: the line's start is at its true place under the new zoom,
  // with no shift left from the old one.
  EXPECT_EQ(m_command->GetDragImagePixels().front(), Device(kBase));
  m_command->ShowDragImageAt(at + CFPoint(1.0, 0.0));
  EXPECT_EQ(m_command->builds, 2);
}

TEST_F(CommandDragImageTest, SettingsThatDrawNoPixelImage) {
  ASSERT_NE(m_command, nullptr);
  struct Case {
    const char* name;
    int showDragImage;
    int hdDrag;
  };
  for (const Case& c : {Case{"ShowDragImage off", 0, 0}, Case{"HDDrag on", 1, 1}}) {
    GetConfiguration()->ShowDragImage = c.showDragImage;
    GetConfiguration()->HDDrag = c.hdDrag;
    // Taken anew in each pass, after the settings are written, so a pass is compared only with its
    // own start.
    const QImage before = m_harness.View().GetBackingImage().copy();
    m_command->ShowDragImageAt({5.0, 5.0});
    m_command->ShowDragImageAt({6.0, 7.0});
    EXPECT_TRUE(m_command->GetDragImagePixels().empty()) << c.name;
    EXPECT_EQ(m_harness.View().GetBackingImage(), before) << c.name;
  }
}

}  // namespace
