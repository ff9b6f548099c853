// The text window stretch: the corners of a text's box inside the window move
// by the displacement and the text is refitted into the new box; a window
// that catches no text changes nothing.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/text/CTextWindowStretchCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

namespace text_window_stretch_test {

// The displacement comes from two clicks whose small errors can add up, so this is wider than the
// 1e-9 used where no click is involved.
constexpr double kStretchClickTolerance = 0.03;

// Four characters of size 1 by 1 at angle 0, so the sides of the box run along the axes and a move
// in x changes just left and right.
std::unique_ptr<CTextLine> MakeText(const CFPoint& at) {
  return std::make_unique<CTextLine>(QStringLiteral("ABCD"), QStringLiteral("MAIN"), 0, 7, CFSize(1, 1), 0.0,
                                     at);
}

CFTransform Shift(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

// Calls the stretch directly, without a command, so window and displacement are exact and the
// sides can be compared to 1e-9.
TEST(TextWindowStretch, OnlyTheCaughtCornersOfTheBoxMove) {
  const struct {
    const char* name;
    double windowLeft, windowRight;  // the window spans y far beyond the text
    double dx;
    double left, right;  // the new box's sides, as offsets from the old ones
  } cases[] = {
      {"right half, pulled out", 0.5, 100.0, 2.0, 0.0, 2.0},
      {"right half, pushed in", 0.5, 100.0, -1.0, 0.0, -1.0},
      {"left half, pulled out", -100.0, 0.5, -2.0, -2.0, 0.0},
      {"all of it moves", -100.0, 100.0, 3.0, 3.0, 3.0},
      {"none of it", 200.0, 300.0, 3.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = MakeText({2, 2});
    // Taken before the stretch, because StretchTextBox changes the text itself.
    const CFRect before = GetTextStretchBox(*text);
    const double middle = (before.left + before.right) / 2.0;
    // The limits are fractions of the box's width: 0 is its left side, 0.5 its middle, 1 its right
    // side. A row with 0.5 to 100 thus starts at the middle and catches the right corners but not
    // the left ones.
    const CFRect window(CFPoint(middle + (c.windowLeft - 0.5) * before.Width(), -100),
                        CFPoint(middle + (c.windowRight - 0.5) * before.Width(), 100));
    StretchTextBox(*text, Shift(c.dx, 0.0), window);
    // Measured again from the refitted text, so this checks that the text really fills the new
    // box.
    const CFRect after = GetTextStretchBox(*text);
    EXPECT_NEAR(after.left, before.left + c.left, 1e-9);
    EXPECT_NEAR(after.right, before.right + c.right, 1e-9);
    EXPECT_NEAR(after.bottom, before.bottom, 1e-9);
    EXPECT_NEAR(after.top, before.top, 1e-9);
  }
}

TEST(TextWindowStretch, AWrappedTextTakesTheMovedBoxAsItsWrapBox) {
  auto text = MakeText({2, 2});
  text->SetWrapBox(CFRect(CFPoint(2, 1), CFPoint(8, 3)));
  // The window spans x from 5 to 9 and so holds the right corners at 8 but not the left ones at 2.
  // Moved by 2, the right side goes to 10 and the rest of the wrap box stays.
  StretchTextBox(*text, Shift(2.0, 0.0), CFRect(CFPoint(5, 0), CFPoint(9, 4)));
  ExpectNearRect(text->GetSettings().WrapBox, CFRect(CFPoint(2, 1), CFPoint(10, 3)));
}

// Drives the same stretch through the menu command and clicks, on a drawing that holds one text.
class TextWindowStretchCommandTest : public testing::Test {
protected:
  TextWindowStretchCommandTest() {
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    m_text = static_cast<CTextLine*>(change.Add(MakeText({4, 6})));
    change.Commit();
  }

  // The live text of the drawing.
  CTextLine* LiveText() {
    // The drawing holds nothing but texts here, and the cast relies on that. Erased ones are
    // skipped, since a stretched text's predecessor may still be listed.
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        return static_cast<CTextLine*>(object.get());
    }
    return nullptr;
  }

  // Takes the clicks in the order the command asks for them: two window corners, then the base
  // point and its target, whose difference is the displacement. A failed ASSERT leaves only this
  // helper, not the calling test.
  void Stretch(const CFPoint& corner1, const CFPoint& corner2, const CFPoint& from, const CFPoint& to) {
    ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kSlashTEXTWINDOWSTRETCH));
    for (const CFPoint& point : {corner1, corner2, from, to})
      m_harness.Click(point);
    m_harness.ProcessEvents();
  }

  ProgramHarness m_harness;
  // The text as first added. The tests compare its address with the live text's to tell a replaced
  // object from an untouched one.
  CTextLine* m_text = nullptr;
};

TEST_F(TextWindowStretchCommandTest, TheCaughtRightSideFollowsTheOffsetInOneChangeLevel) {
  const CFRect before = GetTextStretchBox(*m_text);
  const double middle = (before.left + before.right) / 2.0;
  // The window begins at the middle of the text, so it catches the right side alone, and the last
  // two points give a displacement of 2 in x.
  Stretch({middle, 2}, {19, 10}, {10, 1}, {12, 1});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  CTextLine* text = LiveText();
  ASSERT_NE(text, nullptr);
  // The stretch puts a new object in place of the old one, which is what lets the undo below bring
  // back the very same object.
  ASSERT_NE(text, m_text);
  const CFRect after = GetTextStretchBox(*text);
  EXPECT_NEAR(after.left, before.left, 1e-9);
  EXPECT_NEAR(after.right, before.right + 2.0, kStretchClickTolerance);
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(LiveText(), m_text);
}

TEST_F(TextWindowStretchCommandTest, AWindowWithoutTextChangesNothing) {
  // The window lies well to the right of and above the text at (4, 6), so none of its corners is
  // caught.
  Stretch({15, 12}, {19, 14}, {10, 1}, {12, 1});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  // The same address shows that the text was not replaced, and the count of 1 below that no
  // further object was added.
  EXPECT_EQ(LiveText(), m_text);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

}  // namespace text_window_stretch_test
