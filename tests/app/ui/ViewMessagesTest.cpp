// The view's message table: the answers senders rely on, messages whose
// handler is not built answering as unknown ones without touching their
// parameters, and the rows that carry points, windows and counts.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "app/ui/ViewMessages.h"
#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// Message parameters are plain integers, so addresses travel as numbers. The cast also hides const
// from the compiler: an object passed to a row that writes its result must not be const, as with
// visible, previous and device below.
std::intptr_t Ptr(const void* p) {
  return reinterpret_cast<std::intptr_t>(p);
}

}  // namespace

TEST(ViewMessages, AnswersAsTheTableSaysAndUnbuiltOrUnknownNumbersAnswerZero) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  struct Case {
    unsigned message;
    std::intptr_t answer;
  };
  for (const Case& c : {Case{0x8131, 0}, Case{0x8136, 0}, Case{0x8137, 0}, Case{0x8266, 0}, Case{0x8220, 1},
                        Case{0x8224, 1}, Case{0x8227, 1}, Case{0x8237, 1}, Case{0x8261, 1}, Case{0x8262, 1},
                        Case{0x826A, 1}, Case{0x8222, 1}, Case{0x8223, 1},
                        // rows of subsystems not built yet, and numbers outside the table
                        Case{0x7FF0, 0}, Case{0x812F, 0}, Case{0x8219, 0}, Case{0x8299, 0}, Case{0x8201, 0},
                        Case{0x9000, 0}}) {
    // Hex output lets a failure name the message in the same form as the list above.
    SCOPED_TRACE(testing::Message() << std::hex << c.message);
    // A parameter the handler must not read: an unbuilt row never dereferences it.
    EXPECT_EQ(view.OnViewMessage(c.message, 0x10, 0x10), c.answer);
  }
}

TEST(ViewMessages, WindowsPointsAndCountsGoThroughTheirRows) {
  ProgramHarness harness;
  CVantroView& view = harness.View();

  CFRect visible;
  EXPECT_EQ(view.OnViewMessage(ViewMessage::kGetVisibleRect, 0, Ptr(&visible)), 1);
  EXPECT_EQ(visible, view.GetVisibleWorldRect());
  // Kept as a copy because visible is filled again further down, while the previous window must
  // equal what was shown before kSetWindow.
  const CFRect shown = visible;
  const CFRect window(2.0, 3.0, 6.0, 9.0);
  EXPECT_EQ(view.OnViewMessage(ViewMessage::kSetWindow, 0, Ptr(&window)), 0);
  CFRect previous;
  view.OnViewMessage(ViewMessage::kGetPrevWindow, 0, Ptr(&previous));
  EXPECT_EQ(previous, shown);
  view.OnViewMessage(ViewMessage::kGetVisibleRect, 0, Ptr(&visible));
  // The window asked for is 4 wide and 6 high, a shape the view need not have, so it may show
  // more. The test therefore asks only that the range from 2 to 6 in x is visible, not that the
  // rectangles are equal.
  EXPECT_LE(visible.left, 2.0);
  EXPECT_GE(visible.right, 6.0);

  const CFPoint world(4.0, 6.0);
  POINT device{};
  // This row uses both parameters: the world point goes in through the first and the device point
  // comes back through the second.
  view.OnViewMessage(ViewMessage::kWorldToDevice, Ptr(&world), Ptr(&device));
  EXPECT_EQ(device.x, view.WorldToClient(world).x);
  EXPECT_EQ(device.y, view.WorldToClient(world).y);

  // Points sent as picks reach the running line command.
  harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  harness.TypeCommand(QStringLiteral("LI"));
  const CFPoint a(1.0, 1.0);
  const CFPoint b(3.0, 1.0);
  EXPECT_EQ(view.OnViewMessage(ViewMessage::kPointInput, 0, Ptr(&a)), 0);
  EXPECT_EQ(view.OnViewMessage(ViewMessage::kPointInput, 0, Ptr(&b)), 0);
  // Escape ends LI after its two points, leaving exactly one line. The count is asserted before
  // the first object is read.
  harness.PressEscape();
  ASSERT_EQ(harness.ObjectCount(), 1);
  const auto* line = dynamic_cast<const CLine*>(harness.Objects()[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->StartPoint(), a);
  EXPECT_EQ(line->EndPoint(), b);

  // Starts at -1, a value no count can have, so a row that writes nothing is not mistaken for one
  // that answers 0.
  int count = -1;
  view.OnViewMessage(ViewMessage::kCountObjects, 1, Ptr(&count));
  EXPECT_EQ(count, 1);
  // An erased object stays in the list but is no longer counted. That is why the count drops to 0
  // while the last index, asked for next, is still 0 and not -1.
  harness.Objects()[0]->SetEraseLevel(1);
  view.OnViewMessage(ViewMessage::kCountObjects, 1, Ptr(&count));
  EXPECT_EQ(count, 0);
  int last = -1;
  view.OnViewMessage(ViewMessage::kGetLastIndex, 0, Ptr(&last));
  EXPECT_EQ(last, 0);

  // Cleared first and set afterwards, so both directions are seen to change the flag.
  view.OnViewMessage(ViewMessage::kSetModified, 0, 0);
  EXPECT_FALSE(harness.IsModified());
  view.OnViewMessage(ViewMessage::kSetModified, 0, 1);
  EXPECT_TRUE(harness.IsModified());
}

using Answers = std::pair<std::intptr_t, std::intptr_t>;

TEST(ViewMessages, UndoAndRedoAvailabilityFollowTheUndoLevels) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  // Reads both answers together as (undo, redo). The expected sequence is (0, 0) at first, (1, 0)
  // after the line, (0, 1) after the undo and (1, 0) after the redo; a single undo uses up the
  // whole LI run.
  const auto available = [&view] {
    return std::pair(view.OnViewMessage(ViewMessage::kCanUndo, 0, 0),
                     view.OnViewMessage(ViewMessage::kCanRedo, 0, 0));
  };
  EXPECT_EQ(available(), Answers(0, 0));
  harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  harness.TypeCommand(QStringLiteral("LI"));
  harness.Click({1.0, 1.0});
  harness.Click({3.0, 1.0});
  harness.PressEscape();
  ASSERT_EQ(harness.ObjectCount(), 1);
  EXPECT_EQ(available(), Answers(1, 0));
  view.OnViewMessage(ViewMessage::kUndo, 0, 0);
  EXPECT_EQ(available(), Answers(0, 1));
  view.OnViewMessage(ViewMessage::kRedo, 0, 0);
  EXPECT_EQ(available(), Answers(1, 0));
}

TEST(ViewMessages, AnAddedObjectJoinsTheDrawingInAnUndoStepOfItsOwn) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  // The first parameter of kAddObject is tried as 0 and as 1; the object must join the drawing in
  // the same way for both.
  for (const std::intptr_t quiet : {0, 1}) {
    SCOPED_TRACE(quiet);
    const int before = harness.ObjectCount();
    auto line = std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(4.0, 2.0), 0, 0, 0, 0);
    // The message takes over the object through release(), so this plain pointer only serves to
    // check that the drawing holds the very same object and not a copy. The test must not delete
    // it.
    const CDrawObject* added = line.get();
    EXPECT_EQ(view.OnViewMessage(ViewMessage::kAddObject, quiet, Ptr(line.release())), 1);
    ASSERT_EQ(harness.ObjectCount(), before + 1);
    EXPECT_EQ(harness.Objects()[before], added);
    // The id equals the index in the list: 0 in the first round, 1 in the second.
    EXPECT_EQ(added->GetObjectId(), before);
    EXPECT_TRUE(harness.IsModified());
  }
  // Undo marks the object as erased and keeps it in the list, so index 1 can still be read. Object
  // 0 staying unerased shows that the two additions did not share one step.
  view.OnViewMessage(ViewMessage::kUndo, 0, 0);
  EXPECT_TRUE(harness.Objects()[1]->IsErased()) << "one undo takes the last one back";
  EXPECT_FALSE(harness.Objects()[0]->IsErased());
}
