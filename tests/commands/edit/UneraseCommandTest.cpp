// "UE" is Un-Erase: the objects of the most recent erase step live again,
// the undo level stays, and Curve Edit, which registered the code first, is
// reached by its id only.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "commands/edit/CBezierEditCommand.h"
#include "commands/edit/UndoCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"
#include "platform/RuntimeClass.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

namespace {

// Collects prompt line messages while a whole program harness runs. The handler is shared beyond
// this object, so the previous one is kept and put back.
class UneraseCommandTest : public ::testing::Test {
protected:
  UneraseCommandTest()
      : m_previous(SetPromptLineHandler([this](const QString& text) { m_notices << text; })) {}
  // Runs before the members are destroyed, so no later message can reach the handler that writes
  // to m_notices.
  ~UneraseCommandTest() override { SetPromptLineHandler(std::move(m_previous)); }

  // Each call commits its own undo step. The returned pointer is not owned by the caller, and the
  // tests still read it after the object is erased.
  CDrawObject* AddLine(double y) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    CDrawObject* line =
        add.Add(std::make_unique<CLine>(CFPoint(1.0, y), CFPoint(9.0, y), 0, RGB(255, 0, 0), 0, 0));
    add.Commit();
    return line;
  }
  void Erase(CDrawObject* object) {
    DrawingTransaction erase = m_harness.Document().BeginTransaction(kUndoErase);
    erase.Erase(object);
    erase.Commit();
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // Declaration order matters: m_notices is built before m_harness, so messages raised while the
  // harness starts have a list to go to.
  PromptLineFn m_previous;
  QStringList m_notices;
  ProgramHarness m_harness;
};

TEST_F(UneraseCommandTest, TheCodeIsUnEraseAndCurveEditKeepsItsId) {
  const CCommandAlias& table = m_harness.Processor().GetCommandTable();
  CCmdCreateContext byCode;
  // ASSERT, because byCode is only worth reading after a successful lookup.
  ASSERT_TRUE(table.Lookup(QStringLiteral("UE"), byCode));
  EXPECT_EQ(byCode.m_commandId, CommandIds::kUE);
  EXPECT_EQ(byCode.m_runtimeClass, RUNTIME_CLASS(CUneraseCommand));
  CCmdCreateContext byId;
  ASSERT_TRUE(table.LookupId(CommandIds::kCurveEdit, byId));
  EXPECT_EQ(byId.m_runtimeClass, RUNTIME_CLASS(CCurveEditCommand));
}

TEST_F(UneraseCommandTest, OnlyTheLastEraseStepComesBackAndTheLevelStays) {
  CDrawObject* first = AddLine(1.0);
  CDrawObject* second = AddLine(2.0);
  Erase(first);
  Erase(second);
  // Makes the newest undo step an add, so the command has to look past it to the last erase.
  CDrawObject* third = AddLine(3.0);
  // Cleared so that the flag seen after the command comes from the command alone.
  m_harness.Document().SetModifiedFlag(false);
  const int level = Level();

  m_harness.TypeCommand(QStringLiteral("UE"));
  EXPECT_TRUE(m_harness.Processor().IsIdle()) << "it ends at once";
  EXPECT_FALSE(second->IsErased());
  EXPECT_TRUE(first->IsErased()) << "an older erase step stays";
  EXPECT_FALSE(third->IsErased());
  EXPECT_EQ(Level(), level);
  EXPECT_TRUE(m_harness.IsModified());

  // The step brought back is spent: a second Un-Erase finds nothing in it.
  m_harness.Document().SetModifiedFlag(false);
  m_harness.TypeCommand(QStringLiteral("UE"));
  EXPECT_TRUE(first->IsErased());
  EXPECT_FALSE(second->IsErased());
  EXPECT_FALSE(m_harness.IsModified());
  // The list is never cleared, so this covers both runs: a spent erase step gives no message,
  // unlike a drawing where nothing was erased.
  EXPECT_TRUE(m_notices.isEmpty());
}

TEST_F(UneraseCommandTest, RunsOverALineCommandAndSaysWhenThereIsNothing) {
  m_harness.TypeCommand(QStringLiteral("UE"));
  EXPECT_EQ(m_notices, QStringList{QStringLiteral("Nothing to Unerase")});

  CDrawObject* line = AddLine(1.0);
  Erase(line);
  m_harness.TypeCommand(QStringLiteral("LI"));
  // The first point leaves the line command waiting for more input, so the next code is typed
  // while it is still active.
  m_harness.Click(CFPoint(2.0, 5.0));
  m_harness.TypeCommand(QStringLiteral("UE"));
  EXPECT_FALSE(line->IsErased());
  // Guards the dereference below, which would crash if Un-Erase had ended the line command.
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetCommandId(), CommandIds::kLI) << "the line goes on";
}

}  // namespace
