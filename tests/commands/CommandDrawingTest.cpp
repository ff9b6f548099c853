// The command base's drawing helpers on the harness's view: rubber shapes
// drawn twice leave the view as it was, chain selection follows touching ends
// and skips objects that never chain, a selection change is one undo level,
// equal points are refused, and the drag density stays within its range.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRoutines.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "util/UserFeedback.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr quint32 kShiftId = 34961;

// Its change moves objects one unit to the right.
class CShiftCommand : public CCommand {
  DECLARE_SERIAL(CShiftCommand)

public:
  // ModifyObjects calls this on a copy, so the object passed in may be changed freely while the
  // original keeps its place for undo.
  void ApplyToObject(CDrawObject* object) override {
    CFTransform shift;
    shift.TranslateXY(1.0, 0.0);
    object->Transform(shift);
  }
};

}  // namespace

IMPLEMENT_SERIAL(CShiftCommand, CCommand, 1, ClassCategory::plain);

namespace {

class CommandDrawingTest : public testing::Test {
protected:
  CommandDrawingTest() {
    m_harness.RegisterCommand(QStringLiteral("SH"), kShiftId, RUNTIME_CLASS(CShiftCommand));
    m_harness.TypeCommand(QStringLiteral("SH"));
    m_command = m_harness.Processor().GetCurrentCommand();
  }

  // The document takes the object over in a committed transaction of its own. The pointer stays
  // usable for the test, even when the object is marked erased. Read an undo level only after
  // adding.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }
  CDrawObject* AddLine(const CFPoint& a, const CFPoint& b) { return Add(std::make_unique<CLine>(a, b)); }

  ProgramHarness m_harness;
  CCommand* m_command = nullptr;
};

TEST_F(CommandDrawingTest, RubberShapesDrawnTwiceLeaveTheViewAsItWas) {
  ASSERT_NE(m_command, nullptr);
  ASSERT_EQ(m_command->GetCommandView(), &m_harness.ViewForCommands());
  m_harness.Set(&CConfiguration::RubberBand, 1);
  const QImage before = m_harness.View().GetBackingImage().copy();

  // Rubber shapes are toggled: the first call draws, the same call again restores the pixels. The
  // end points must match exactly, or the old line stays and a second one appears.
  m_command->DrawRubberLine({2.0, 2.0}, {9.0, 7.0});
  EXPECT_NE(m_harness.View().GetBackingImage(), before);
  CFPoint a;
  CFPoint b;
  EXPECT_TRUE(m_command->GetRubberLine(a, b));
  EXPECT_EQ(a, CFPoint(2.0, 2.0));
  EXPECT_EQ(b, CFPoint(9.0, 7.0));
  m_command->DrawRubberLine({2.0, 2.0}, {9.0, 7.0});
  EXPECT_EQ(m_harness.View().GetBackingImage(), before);
  // The line is reported only while it is on screen, so the second draw clears this state as well
  // as the pixels.
  EXPECT_FALSE(m_command->GetRubberLine(a, b));

  // Box and circle are on screen together and each is taken away by its own repeat, so neither may
  // disturb what the other needs for that.
  m_command->DrawRubberBox({3.0, 3.0}, {8.0, 6.0}, std::numbers::pi / 6.0);
  m_command->DrawRubberCircle({10.0, 7.0}, {12.0, 7.0});
  EXPECT_NE(m_harness.View().GetBackingImage(), before);
  m_command->DrawRubberCircle({10.0, 7.0}, {12.0, 7.0});
  m_command->DrawRubberBox({3.0, 3.0}, {8.0, 6.0}, std::numbers::pi / 6.0);
  EXPECT_EQ(m_harness.View().GetBackingImage(), before);
}

TEST_F(CommandDrawingTest, ObjectDragImagesDrawnTwiceLeaveTheViewAsItWas) {
  ASSERT_NE(m_command, nullptr);
  m_harness.Set(&CConfiguration::RubberBand, 1);
  // A local line that never enters the document: drawing needs just the pointer and the transform,
  // which puts it at (3, 2) to (10, 6).
  CLine line(CFPoint(1.0, 1.0), CFPoint(8.0, 5.0));
  const QImage before = m_harness.View().GetBackingImage().copy();
  CFTransform shift;
  shift.TranslateXY(2.0, 1.0);
  m_command->XorDrawObjects(CDrawObjectPtrArray(&line), shift);
  EXPECT_NE(m_harness.View().GetBackingImage(), before);
  m_command->XorDrawObjects(CDrawObjectPtrArray(&line), shift);
  EXPECT_EQ(m_harness.View().GetBackingImage(), before);
  EXPECT_EQ(m_command->GetSlowXorCount(), 0);
}

TEST_F(CommandDrawingTest, RepaintsCoverTheGrownRectangleAndSkipEmptyOnes) {
  ASSERT_NE(m_command, nullptr);
  CVantroView& view = m_harness.View();
  m_command->InvalidateWorldRect(CFRect(5.0, 5.0, 6.0, 6.0));
  const RECT grown = view.GetLastRedrawArea();
  // The rectangle runs from 5 to 6 and the repaint must reach at least 4 and 7, one unit more on
  // either side. The bounds are inequalities, so a larger margin passes too.
  const POINT low = view.WorldToClient({4.0, 4.0});
  const POINT high = view.WorldToClient({7.0, 7.0});
  EXPECT_LE(grown.left, low.x);
  EXPECT_GE(grown.right, high.x);

  // As large in world units as the first rectangle, so a narrower repaint shows that the free
  // function doesn't add the same margin.
  RepaintWorldRect(&m_harness.ViewForCommands(), CFRect(1.0, 1.0, 2.0, 2.0));
  const RECT small = view.GetLastRedrawArea();
  EXPECT_LT(small.right - small.left, grown.right - grown.left);
  // An empty rectangle asks for no repaint, so the recorded area is still that of the call before.
  RepaintWorldRect(&m_harness.ViewForCommands(), CFRect());
  const RECT after = view.GetLastRedrawArea();
  EXPECT_EQ(after.left, small.left);
  EXPECT_EQ(after.right, small.right);
}

TEST_F(CommandDrawingTest, ChainSelectionFollowsTouchingEndsInBothDirections) {
  ASSERT_NE(m_command, nullptr);
  // The gap from 4.0 to 4.0005 is within this tolerance and is bridged; the one from 6.0 to 6.01
  // is ten times too wide.
  m_harness.Set(&CConfiguration::SeedFillGapTol, 0.001);
  CDrawObject* left = AddLine({0.0, 0.0}, {2.0, 0.0});
  CDrawObject* middle = AddLine({2.0, 0.0}, {4.0, 1.0});
  CDrawObject* right = AddLine({4.0005, 1.0}, {6.0, 1.0});
  CDrawObject* beyondGap = AddLine({6.01, 1.0}, {8.0, 1.0});
  // Its centre is the left line's start and it passes through (1, 0) on that line, yet it never
  // joins a chain.
  CDrawObject* circle = Add(std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0), 0, 0, 0, 0));
  // Starts exactly where left and middle meet, so only its erased state keeps it out.
  CDrawObject* erased = AddLine({2.0, 0.0}, {2.0, 5.0});
  erased->MarkErased(kEraseErased);

  m_command->StartChainSelect(middle);
  EXPECT_TRUE(left->IsHighlighted());
  EXPECT_TRUE(right->IsHighlighted());
  EXPECT_FALSE(beyondGap->IsHighlighted());
  EXPECT_FALSE(circle->IsHighlighted());
  EXPECT_FALSE(erased->IsHighlighted());
  EXPECT_FALSE(m_command->ObjectsTouch(left, circle));
  // An object doesn't touch itself, although its ends trivially coincide with its own.
  EXPECT_FALSE(m_command->ObjectsTouch(left, left));

  // Removing walks the chain back from the other end.
  m_command->SetChainRemoving(true);
  m_command->StartChainSelect(right);
  EXPECT_FALSE(middle->IsHighlighted());
  EXPECT_FALSE(left->IsHighlighted());
}

TEST_F(CommandDrawingTest, ModifyObjectsChangesCopiesInOneUndoLevel) {
  ASSERT_NE(m_command, nullptr);
  CDrawObject* line = AddLine({1.0, 1.0}, {2.0, 1.0});
  // Highlighted so that the check on the copy below means something: the mark must not be carried
  // over.
  line->SetHighlighted(true);
  EXPECT_EQ(m_command->ModifyObjects(CDrawObjectPtrArray()), 0);
  // Read after the line was added and after the empty call, so the difference below belongs to one
  // change only.
  const int level = m_harness.Document().GetUndoManager().GetLevel();

  ASSERT_EQ(m_command->ModifyObjects(CDrawObjectPtrArray(line)), 1);
  // The original stays in the array, marked erased, and the changed copy is appended at index 1.
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  CDrawObject* copy = m_harness.Objects().GetAt(1);
  EXPECT_TRUE(line->IsErased());
  EXPECT_FALSE(copy->IsErased());
  EXPECT_FALSE(copy->IsHighlighted());
  CFPoint start = copy->Vertex(0);
  // The start (1, 1) moved one unit to the right.
  EXPECT_EQ(start, CFPoint(2.0, 1.0));
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), level + 1);
  EXPECT_TRUE(m_command->GetWorkingCopies().empty());

  CDrawObjectPtrArray restored;
  // Undo swaps the erased marks and removes nothing from the array, so both pointers can still be
  // read afterwards.
  m_harness.Document().GetUndoManager().Undo(m_harness.Objects(), restored);
  EXPECT_FALSE(line->IsErased());
  EXPECT_TRUE(copy->IsErased());
}

TEST_F(CommandDrawingTest, HighlightMarksTheObjectAndMakesItTheMacroList) {
  ASSERT_NE(m_command, nullptr);
  m_harness.Set(&CConfiguration::Highlight, 1);
  CDrawObject* line = AddLine({1.0, 1.0}, {5.0, 4.0});
  // Lets the pending repaint of the new line happen first; otherwise it could fall between the two
  // pictures and pass for the highlight.
  m_harness.ProcessEvents();
  const QImage plain = m_harness.View().GetBackingImage().copy();
  m_command->HighlightObject(line);
  EXPECT_TRUE(line->IsHighlighted());
  EXPECT_NE(m_harness.View().GetBackingImage(), plain);
  EXPECT_TRUE(m_command->IsHighlightDrawable(line));
  ASSERT_EQ(GetMacroProcessor().GetEntityList().size(), 1u);
  EXPECT_EQ(GetMacroProcessor().GetEntityList()[0], line);
  m_command->UnhighlightObject(line);
  EXPECT_FALSE(line->IsHighlighted());
  EXPECT_EQ(m_harness.View().GetBackingImage(), plain) << "the line shows in its own colour again";
  m_command->ClearMacroEntityLists();
  EXPECT_TRUE(GetMacroProcessor().GetEntityList().empty());

  line->MarkErased(kEraseErased);
  EXPECT_FALSE(m_command->IsHighlightDrawable(line));
}

TEST_F(CommandDrawingTest, EqualPointsAreRefusedAndStepBack) {
  ASSERT_NE(m_command, nullptr);
  m_command->SetStep(2);
  // A difference of 0.000001 still makes two points, so nothing is refused and the step stays at
  // 2.
  EXPECT_EQ(m_command->RefuseEqualPoints({1.0, 2.0}, {1.0, 2.000001}, true), 0);
  EXPECT_EQ(m_command->GetStep(), 2);
  EXPECT_EQ(m_command->RefuseEqualPoints({1.0, 2.0}, {1.0, 2.0}, true), 1);
  EXPECT_EQ(m_command->GetStep(), 1);
  // Refused again, but with the last argument false the step is left alone.
  EXPECT_EQ(m_command->RefuseEqualPoints({1.0, 2.0}, {1.0, 2.0}, false), 1);
  EXPECT_EQ(m_command->GetStep(), 1);
}

TEST_F(CommandDrawingTest, DragDensityStaysWithinItsRangeWithASound) {
  ASSERT_NE(m_command, nullptr);
  std::vector<int> sounds;
  // The player holds a reference to a local vector, so the previous one must be back before the
  // test ends. Use EXPECT and not ASSERT from here on: an early return would leave it installed.
  const PlaySoundFn previous = SetSoundPlayer([&sounds](int id) { sounds.push_back(id); });
  m_harness.Set(&CConfiguration::HDDragDensity, 9);
  m_harness.Set(&CConfiguration::HDDrag, 1);
  m_harness.Set(&CConfiguration::ShowDragImage, 1);

  // Zero counts up as a negative value does, from 9 to 10. The next call finds the upper limit,
  // keeps 10 and sounds once.
  m_command->AdjustHDDragDensity(0);
  EXPECT_EQ(GetConfiguration()->HDDragDensity, 10);
  EXPECT_TRUE(sounds.empty());
  m_command->AdjustHDDragDensity(-1);
  EXPECT_EQ(GetConfiguration()->HDDragDensity, 10);
  EXPECT_EQ(sounds, std::vector<int>{kConfirmSound});
  EXPECT_TRUE(m_command->IsHDDrag());
  EXPECT_TRUE(m_command->IsDragImageStale());

  GetConfiguration()->HDDragDensity = 1;
  // A positive value counts down, and 1 is the lower limit: no change, a second sound.
  m_command->AdjustHDDragDensity(1);
  EXPECT_EQ(GetConfiguration()->HDDragDensity, 1);
  EXPECT_EQ(sounds.size(), 2u);

  m_harness.Set(&CConfiguration::ShowDragImage, 0);
  // HDDrag is still 1 here, but the mode also needs ShowDragImage and follows the settings when it
  // is refreshed.
  m_command->RefreshDragMode();
  EXPECT_FALSE(m_command->IsHDDrag());
  SetSoundPlayer(previous);
}

}  // namespace
