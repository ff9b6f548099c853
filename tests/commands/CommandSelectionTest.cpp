// The selection set (add, remove, toggle, the previous selection) and the
// command base's reading of the current selection.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kTakeSelectionId = 34962;

// A main window exists, so warnings are shown.
class WindowedSelectionServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// Warnings shown, on the given prompt line, while it lives.
class WarningScope {
public:
  // Both setters are given the new value, and what they return is kept to be put back later. The
  // services object is held by address only, so it has to outlive the scope, and so does anything
  // the prompt function captures by reference.
  WarningScope(ConfigServices& services, PromptLineFn prompt)
      : m_services(SetConfigServices(&services)), m_prompt(SetPromptLineHandler(std::move(prompt))) {}
  // Puts the two values back in the reverse of the order they were installed, so a later test does
  // not see this test's services or prompt line.
  ~WarningScope() {
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  // A copy would restore the same two values a second time when it died.
  WarningScope(const WarningScope&) = delete;
  WarningScope& operator=(const WarningScope&) = delete;

private:
  ConfigServices* m_services;
  PromptLineFn m_prompt;
};

// Takes no line that starts left of the y axis.
class CTakeSelectionCommand : public CCommand {
  DECLARE_SERIAL(CTakeSelectionCommand)

public:
  // GetFirstVertex fills the start point, and only its x counts: a line from (-1, 0) is refused,
  // one from (0, 0) lies on the axis and is taken.
  bool AcceptsObject(const CDrawObject* object) const override {
    CFPoint start;
    object->GetFirstVertex(start);
    return start.x >= 0.0;
  }
};

}  // namespace

IMPLEMENT_SERIAL(CTakeSelectionCommand, CCommand, 1, ClassCategory::plain);

namespace {

class CommandSelectionTest : public testing::Test {
protected:
  CommandSelectionTest() {
    // The code has to be registered before a test types it in Start(), so it is done once here.
    m_harness.RegisterCommand(QStringLiteral("TS"), kTakeSelectionId, RUNTIME_CLASS(CTakeSelectionCommand));
  }

  // The transaction takes over the line, so the pointer that tests keep is the one Add returns;
  // the local one is empty after the move. The layer is set beforehand, and the commit comes
  // before the pointer is handed out.
  CDrawObject* AddLine(const CFPoint& a, const CFPoint& b, int layer = 0) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    auto line = std::make_unique<CLine>(a, b);
    line->SetLayer(layer);
    CDrawObject* added = add.Add(std::move(line));
    add.Commit();
    return added;
  }

  // Runs the command by its typed code, as a user would. Callers check the result for null before
  // using it.
  CCommand* Start() {
    m_harness.TypeCommand(QStringLiteral("TS"));
    return m_harness.Processor().GetCurrentCommand();
  }

  ProgramHarness m_harness;
};

TEST_F(CommandSelectionTest, AddRemoveAndToggleChangeOnlyLiveObjects) {
  CDrawObject* line = AddLine({0.0, 0.0}, {1.0, 1.0});
  CDrawObject* erased = AddLine({0.0, 1.0}, {1.0, 2.0});
  erased->MarkErased(kEraseErased);

  EXPECT_TRUE(CSelectionSet::Add(line));
  EXPECT_FALSE(CSelectionSet::Add(line)) << "already selected";
  EXPECT_FALSE(CSelectionSet::Add(erased));
  EXPECT_FALSE(erased->IsHighlighted());
  // Toggle answers whether the object is selected afterwards: the line was selected by Add, so the
  // first call gives false and the next true. An erased object also gives false, but there nothing
  // changes.
  EXPECT_FALSE(CSelectionSet::Toggle(line));
  EXPECT_FALSE(line->IsHighlighted());
  EXPECT_TRUE(CSelectionSet::Toggle(line));
  EXPECT_TRUE(line->IsHighlighted());
  EXPECT_FALSE(CSelectionSet::Toggle(erased));
  EXPECT_FALSE(erased->IsHighlighted());
  EXPECT_TRUE(CSelectionSet::Remove(line));
  EXPECT_FALSE(CSelectionSet::Remove(line));
  EXPECT_FALSE(CSelectionSet::AnyHighlighted(m_harness.Objects()));
}

TEST_F(CommandSelectionTest, CommandTakesTheSelectionItMayEditInArrayOrder) {
  m_harness.Document().GetLayerTable().SetLocked(4, true);
  CDrawObject* first = AddLine({0.0, 0.0}, {1.0, 1.0});
  CDrawObject* leftOfAxis = AddLine({-1.0, 0.0}, {1.0, 1.0});
  CDrawObject* locked = AddLine({2.0, 0.0}, {3.0, 1.0}, 4);
  CDrawObject* unselected = AddLine({3.0, 0.0}, {4.0, 1.0});
  CDrawObject* last = AddLine({4.0, 0.0}, {5.0, 1.0});
  // Selected in another order than drawn, so taking them in selection order would put the last
  // line first. Of the four, the command's own test drops leftOfAxis (x = -1) and the locked layer
  // 4 drops another, which leaves two.
  for (CDrawObject* object : {last, first, leftOfAxis, locked})
    CSelectionSet::Add(object);

  CCommand* command = Start();
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->AnyObjectHighlighted());
  CDrawObjectPtrArray taken;
  ASSERT_TRUE(command->GetSelectedObjects(taken));
  ASSERT_EQ(taken.GetSize(), 2);
  EXPECT_EQ(taken[0], first);
  EXPECT_EQ(taken[1], last);
  EXPECT_FALSE(unselected->IsHighlighted());

  // What the command took can be selected again after the marks went.
  CSelectionSet::Clear(m_harness.Objects(), nullptr);
  EXPECT_FALSE(command->AnyObjectHighlighted());
  CDrawObjectPtrArray again;
  // Only the two objects the command took come back. The line left of the axis was highlighted
  // before the clear too, but was never taken.
  EXPECT_EQ(GetSelectionSet().SelectPrevious(m_harness.Objects(), again), 2);
  EXPECT_TRUE(first->IsHighlighted());
  EXPECT_TRUE(last->IsHighlighted());
  EXPECT_FALSE(leftOfAxis->IsHighlighted());
}

TEST_F(CommandSelectionTest, NoSelectionIsRefusedWithItsMessage) {
  m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
  m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
  m_harness.Set(&CConfiguration::WarningBeep, 0);
  WindowedSelectionServices services;
  QStringList shown;
  // Declared after the services and the list it refers to, so it is destroyed before them.
  const WarningScope scope(services, [&shown](const QString& text) { shown << text; });
  // An unselected line is present, so the refusal comes from the missing selection and not from an
  // empty drawing.
  AddLine({0.0, 0.0}, {1.0, 1.0});
  CCommand* command = Start();
  ASSERT_NE(command, nullptr);
  CDrawObjectPtrArray taken;
  EXPECT_FALSE(command->GetSelectedObjects(taken));
  EXPECT_TRUE(taken.IsEmpty());
  EXPECT_EQ(shown, QStringList{QStringLiteral("[No Objects are Selected - Command aborted]")});
  // Inside a macro an empty selection may be allowed, silently.
  shown.clear();
  command->SetMacroStarted(true);
  // The result is still false; only the message is dropped.
  EXPECT_FALSE(command->GetSelectedObjects(taken, true));
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CommandSelectionTest, AppendedObjectsCarryTheirPlaceInTheLayout) {
  AddLine({0.0, 0.0}, {1.0, 1.0});
  AddLine({1.0, 0.0}, {2.0, 1.0});
  CDrawObject* third = AddLine({2.0, 0.0}, {3.0, 1.0});
  // Places count from zero and the drawing starts empty, so the third line has 2.
  EXPECT_EQ(third->GetObjectId(), 2);
  CCommand* command = Start();
  ASSERT_NE(command, nullptr);
  // A change appends the changed copy behind everything else.
  DrawingTransaction change = command->BeginChange(kUndoChange);
  std::unique_ptr<CDrawObject> copy = third->Clone();
  // Taken before the move below, which leaves the unique_ptr empty.
  CDrawObject* copied = copy.get();
  change.Modify(third, std::move(copy));
  change.Commit();
  ASSERT_EQ(m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1), copied);
  EXPECT_EQ(copied->GetObjectId(), int(m_harness.Objects().GetSize() - 1));
}

}  // namespace
