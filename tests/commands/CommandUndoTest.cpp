// The command base's side of a change driven through the program harness:
// each new object a command commits is one undo level that Undo takes back,
// erased objects come back on Undo, an add commit shows the current layer
// again, the edit scope lives from the first change to the next step change,
// and working copies replace each other.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr quint32 kChainId = 34951;
constexpr quint32 kPlainId = 34952;

// Each click after the first adds the line from the previous click, each at
// its own undo level, as the line commands do.
class CUndoChainCommand : public CCommand {
  DECLARE_SERIAL(CUndoChainCommand)

public:
  // Makes every step take points, so that clicks reach OnPointInput.
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override {
    // The first click merely stores its point, as there is no earlier one to draw from. Three
    // clicks therefore give two lines.
    if (NextStep() > 0) {
      // A new transaction for each click, committed before the next, is what gives every line its
      // own undo level. One transaction kept across clicks would undo the whole chain together.
      DrawingTransaction change = BeginChange(kUndoAdd);
      change.Add(std::make_unique<CLine>(m_last, point, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
      change.Commit();
    }
    // Must follow the commit: set earlier, the new line would start and end at the same point.
    m_last = point;
    return {};
  }

private:
  // Holds no useful point until the first click has been handled.
  CFPoint m_last;
};

// Waits; the tests call the base routines on it directly.
class CUndoPlainCommand : public CCommand {
  DECLARE_SERIAL(CUndoPlainCommand)
};

}  // namespace

IMPLEMENT_SERIAL(CUndoChainCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUndoPlainCommand, CCommand, 1, ClassCategory::plain);

namespace {

class CommandUndoTest : public testing::Test {
protected:
  CommandUndoTest() {
    m_harness.RegisterCommand(QStringLiteral("UC"), kChainId, RUNTIME_CLASS(CUndoChainCommand));
    m_harness.RegisterCommand(QStringLiteral("UP"), kPlainId, RUNTIME_CLASS(CUndoPlainCommand));
  }

  // The processor owns the command, so the reference is good just while that command runs.
  CCommand& StartPlain() {
    m_harness.TypeCommand(QStringLiteral("UP"));
    CCommand* command = m_harness.Processor().GetCurrentCommand();
    EXPECT_NE(command, nullptr);
    return *command;
  }
  CUndoManager& Undo() { return m_harness.Document().GetUndoManager(); }
  // The list of restored objects is dropped here, because the tests look at the drawing itself for
  // the result.
  void UndoOnce() {
    CDrawObjectPtrArray restored;
    Undo().Undo(m_harness.Objects(), restored);
  }
  // Erased objects stay in the drawing's array, so its size does not fall on Undo. Tests that ask
  // what is still visible must count here instead of using ObjectCount.
  int LiveCount() {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += CCommand::IsLiveObject(object.get()) ? 1 : 0;
    return count;
  }
  // Null when the object at that index is not a line.
  CLine* LineAt(int index) { return dynamic_cast<CLine*>(m_harness.Objects().GetAt(index)); }

  ProgramHarness m_harness;
};

TEST_F(CommandUndoTest, EachHandedOverObjectIsOneLevelThatUndoTakesBack) {
  m_harness.TypeCommand(QStringLiteral("UC"));
  m_harness.Click({1.0, 1.0});
  m_harness.Click({5.0, 1.0});
  m_harness.Click({5.0, 4.0});
  // Escape ends the chain but keeps the lines already committed.
  m_harness.PressEscape();

  ASSERT_EQ(m_harness.ObjectCount(), 2);
  EXPECT_TRUE(m_harness.IsModified());
  EXPECT_EQ(Undo().GetLevel(), 2);
  EXPECT_EQ(LineAt(0)->GetUndoLevel(), 1);
  EXPECT_EQ(LineAt(1)->GetUndoLevel(), 2);
  CFPoint end = LineAt(1)->Vertex(1);
  EXPECT_NEAR(end.x, 5.0, 0.01);
  EXPECT_NEAR(end.y, 4.0, 0.01);

  // Undo works backwards from the newest level. The line at index 1 is marked erased and can still
  // be read at its old index.
  UndoOnce();
  EXPECT_TRUE(LineAt(1)->IsErased());
  EXPECT_FALSE(LineAt(0)->IsErased());
  UndoOnce();
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(CommandUndoTest, ErasedObjectsComeBackOnUndo) {
  CCommand& command = StartPlain();
  DrawingTransaction add = command.BeginChange(kUndoAdd);
  CDrawObjectArray lines;
  lines.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)));
  lines.Add(std::make_unique<CLine>(CFPoint(0.0, 1.0), CFPoint(1.0, 1.0)));
  add.Add(lines);
  // Adding an array moves its objects into the transaction and leaves the array empty.
  EXPECT_TRUE(lines.IsEmpty());
  add.Commit();
  ASSERT_EQ(m_harness.ObjectCount(), 2);

  DrawingTransaction erase = command.BeginChange(kUndoErase);
  erase.Erase(m_harness.Objects().GetAt(0));
  erase.Erase(m_harness.Objects().GetAt(1));
  // Erase just notes the objects; they stay live until Commit, which marks both of them.
  EXPECT_EQ(LiveCount(), 2);
  erase.Commit();
  EXPECT_EQ(LiveCount(), 0);

  // The two lines went in one commit, so a single Undo brings both back. The next Undo reverses
  // the add and takes both away again.
  UndoOnce();
  EXPECT_EQ(LiveCount(), 2);
  UndoOnce();
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(CommandUndoTest, NullObjectsAreIgnored) {
  CCommand& command = StartPlain();
  DrawingTransaction change = command.BeginChange(kUndoAdd);
  EXPECT_EQ(change.Add(nullptr), nullptr);
  CDrawObjectArray none;
  change.Add(none);
  EXPECT_TRUE(change.IsEmpty());
  // An empty change commits nothing and opens no undo level, so the user never meets an Undo step
  // without effect.
  EXPECT_EQ(change.Commit(), 0);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_EQ(Undo().GetLevel(), 0);
}

// The drawing refuses objects with a non-finite coordinate and says so in
// its commit's result; the command's change shows that once, as a box.
TEST_F(CommandUndoTest, CommandShowsWhatTheDrawingRefused) {
  tv::ScriptedMessageBoxService boxes;
  // The scope has to be in place before the commit, since that is when the box appears; the
  // scripted service records it in place of a real box.
  tv::MessageBoxServiceScope scope{boxes};
  CCommand& command = StartPlain();
  DrawingTransaction change = command.BeginChange(kUndoAdd);
  change.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)));
  // One bad coordinate is enough to refuse this line. The good line of the same change still goes
  // in, so one is refused and one is added.
  change.Add(std::make_unique<CLine>(CFPoint(0.0, std::numeric_limits<double>::quiet_NaN()), CFPoint(1.0, 0.0)));
  const CommitResult result = change.Commit();
  EXPECT_EQ(result.refused, 1);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Invalid objects not added to drawing\nLine"));
}

TEST_F(CommandUndoTest, AddCommitShowsTheHiddenCurrentLayerAgain) {
  const int current = GetConfiguration()->CurrentLayer;
  CCommand& command = StartPlain();
  m_harness.Document().GetLayerTable().SetDisplayed(current, false);
  ASSERT_TRUE(command.IsLayerHidden(current));

  // Makes a new line at each call, since every receiver takes ownership of the one it gets.
  auto line = [] { return std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)); };
  // Goes straight into the object array, past any command change, so the layer stays hidden and
  // there is an object to modify.
  m_harness.Objects().Add(line());
  DrawingTransaction change = command.BeginChange(kUndoChange);
  change.Modify(m_harness.Objects().GetAt(0), line());
  change.Commit();
  EXPECT_TRUE(command.IsLayerHidden(current));
  DrawingTransaction add = command.BeginChange(kUndoAdd);
  add.Add(line());
  // Filling the transaction does not touch the layer yet; it is the commit of an add that shows
  // it.
  EXPECT_TRUE(command.IsLayerHidden(current));
  add.Commit();
  EXPECT_FALSE(command.IsLayerHidden(current));
  EXPECT_EQ(command.GetUndoKind(), kUndoAdd);
}

TEST_F(CommandUndoTest, EditScopeLivesUntilTheStepChanges) {
  CCommand& command = StartPlain();
  EXPECT_FALSE(command.HasEditScope());
  // The returned transaction is dropped uncommitted at the end of the statement. The edit scope
  // belongs to the command, so it survives, and the second call finds the same one.
  command.BeginChange(kUndoAdd);
  const UndoEditScope* first = command.GetEditScope();
  ASSERT_NE(first, nullptr);
  command.BeginChange(kUndoAdd);
  EXPECT_EQ(command.GetEditScope(), first);

  command.SetStep(3);
  EXPECT_EQ(command.GetStep(), 3);
  EXPECT_FALSE(command.HasEditScope());
  command.BeginChange(kUndoAdd);
  EXPECT_TRUE(command.HasEditScope());
}

TEST_F(CommandUndoTest, WorkingCopiesAreLiveClonesAndReplaceEachOther) {
  CCommand& command = StartPlain();
  CLine a(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
  CLine b(CFPoint(0.0, 2.0), CFPoint(1.0, 2.0));
  CLine c(CFPoint(0.0, 3.0), CFPoint(1.0, 3.0));
  // The sources are erased and highlighted on purpose, to show that a clone starts live and that
  // its highlight depends on the flag passed in.
  for (CLine* line : {&a, &b, &c}) {
    line->MarkErased(kEraseErased);
    line->SetHighlighted(true);
  }

  command.CloneObjects(CDrawObjectPtrArray(&a), true);
  CDrawObjectPtrArray second;
  second.Add(&b);
  second.Add(&c);
  command.CloneObjects(second, false);
  // Two and not three: the second call threw away the copy of the first line. The copies keep the
  // order of their sources, so index 1 starts at (0, 3).
  ASSERT_EQ(command.GetWorkingCopies().size(), 2u);
  CFPoint start = command.GetWorkingCopies()[1]->Vertex(0);
  EXPECT_EQ(start, CFPoint(0.0, 3.0));
  EXPECT_TRUE(CCommand::IsLiveObject(command.GetWorkingCopies()[0].get()));
  EXPECT_TRUE(command.GetWorkingCopies()[0]->IsHighlighted());

  command.CloneObject(a, true);
  ASSERT_NE(command.GetWorkingCopy(), nullptr);
  // Passing true clears the highlight on the copy, whereas the false given to CloneObjects above
  // kept it.
  EXPECT_FALSE(command.GetWorkingCopy()->IsHighlighted());
  EXPECT_TRUE(CCommand::IsLiveObject(command.GetWorkingCopy()));
  EXPECT_FALSE(CCommand::IsLiveObject(nullptr));

  // Handed over, the copy belongs to the drawing and the command keeps none.
  DrawingTransaction change = command.BeginChange(kUndoAdd);
  change.Add(command.TakeWorkingCopy());
  change.Commit();
  EXPECT_EQ(command.GetWorkingCopy(), nullptr);
  EXPECT_EQ(LiveCount(), 1);
}

TEST_F(CommandUndoTest, EditableLayersFollowDisplayProtectionAndTheEditMode) {
  const int current = GetConfiguration()->CurrentLayer;
  // Picks a layer that differs from the current one whatever the configuration holds: 6 when the
  // current layer is 5, otherwise 5.
  const int other = current == 5 ? 6 : 5;
  CCommand& command = StartPlain();
  m_harness.Set(&CConfiguration::AllLayerEdit, 0);
  EXPECT_TRUE(command.IsLayerEditable(current));
  EXPECT_FALSE(command.IsLayerEditable(other));
  m_harness.Set(&CConfiguration::AllLayerEdit, 1);
  EXPECT_TRUE(command.IsLayerEditable(other));
  m_harness.Set(&CConfiguration::ActivateProtectedLayers, 1);
  m_harness.Document().GetLayerTable().SetProtected(other, true);
  // Protection outranks the edit mode: the layer is refused although AllLayerEdit is still 1.
  EXPECT_FALSE(command.IsLayerEditable(other));

  command.SetCurrentLayer(other);
  EXPECT_TRUE(m_harness.Document().GetLayerTable().IsInUse(other));
}

}  // namespace
