// Marking breaklines, joining a border and the automatic border around points, each
// in one undo step, and the refusals that leave the drawing as it was.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/TerrainMarkCommands.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Runs marking and border commands over highlighted drawing objects and judges them by which
// objects are left unerased and which message texts were shown. A test adds objects through the
// helpers, which highlight them, then starts a command by id and compares the live list before and
// after. Erased objects keep their place in the harness's list, so pointers taken earlier can
// still be compared after a command or an undo. The scripted message boxes are declared before the
// harness, so they are in place while it is built and torn down.
class TerrainMarkCommandTest : public testing::Test {
protected:
  // Ownership moves into the object list, so the pointer handed back is read from the last slot.
  // The highlight is set first because it is the only selection the commands are given.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    object->SetHighlighted(true);
    m_harness.Objects().Add(std::move(object));
    return m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1);
  }
  // The ends get different elevations, 5 at a and 6 at b. Lines that meet in plan therefore differ
  // by 1 in height at the shared corner, and the border test still expects them to join.
  CDrawObject* AddLine(CFPoint a, CFPoint b) { return Add(std::make_unique<CLine>(Point3D{a.x, a.y, 5}, Point3D{b.x, b.y, 6}, 0, 0, 0, 0)); }

  // The id has to be set before Start, since one command class serves several jobs:
  // CSelectionBorderCommand joins lines as 34789 and builds the automatic border as 34793.
  template <class Command>
  void Run(quint32 id) {
    Command command;
    command.SetCommandId(id);
    command.AttachToProcessor(m_harness.Processor());
    EXPECT_TRUE(command.Start());
  }

  // Filters by the erased flag, because the list also holds erased originals. The order of the
  // list is kept, which lets tests compare whole vectors.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& slot : m_harness.Objects()) {
      if (!slot->IsErased())
        live.push_back(slot.get());
    }
    return live;
  }

  QStringList Texts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts << box.text;
    return texts;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(TerrainMarkCommandTest, MarkedBreaklinesAreCopiesAndUndoBringsBackTheOriginals) {
  CDrawObject* a = AddLine({0, 0}, {10, 0});
  CDrawObject* b = AddLine({0, 5}, {10, 8});
  Run<CSelectionBreaklineCommand>(34781);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  for (CDrawObject* object : live) {
    EXPECT_TRUE(object->IsBreakline());
    EXPECT_TRUE(object->HasAll3DPoints());
    // Being unequal to both originals proves that the marked objects are new ones, not the old
    // lines with a flag set.
    EXPECT_NE(object, a);
    EXPECT_NE(object, b);
  }
  // One undo call must bring back both lines, so the copies and the erasures have to share one
  // undo level.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Live(), (std::vector<CDrawObject*>{a, b}));
  EXPECT_FALSE(a->IsBreakline());
}

TEST_F(TerrainMarkCommandTest, LinesJoinIntoOneClosedBorderOrNothingChanges) {
  struct Case {
    const char* name;
    std::vector<std::pair<CFPoint, CFPoint>> lines;
    bool joined;
  };
  // In the rectangle the chain reaches (10,5), but the third line starts at (0,5), so it has to be
  // walked backwards. The second row lacks the side from (0,5) to (0,0) and cannot close.
  const std::vector<Case> cases{
      {"a closed rectangle, one side reversed",
       {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{0, 5}, {10, 5}}, {{0, 5}, {0, 0}}},
       true},
      {"three sides with a gap", {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {0, 5}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects and shown texts are both cleared, or the counts and messages of one case would leak
    // into the next.
    m_harness.Objects().DeleteAll();
    m_boxes.ClearShown();
    for (const auto& [p, q] : c.lines)
      AddLine(p, q);
    const std::vector<CDrawObject*> before = Live();
    Run<CSelectionBorderCommand>(34789);
    const std::vector<CDrawObject*> after = Live();
    if (!c.joined) {
      // Comparing pointers shows that the same lines are still live in the same order, not equal
      // replacements.
      EXPECT_EQ(after, before);
      EXPECT_EQ(Texts(), QStringList{QStringLiteral("Border could not be computed.")});
      continue;
    }
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0]->IsTinBorder());
    EXPECT_TRUE(after[0]->IsClosed());
    EXPECT_TRUE(after[0]->HasAll3DPoints());
    // The joined lines are erased as they were: the reversed side was not turned round.
    for (CDrawObject* line : before)
      EXPECT_TRUE(line->IsErased());
    EXPECT_EQ(before[2]->Vertex(0), CFPoint(0, 5));
  }
}

TEST_F(TerrainMarkCommandTest, AutomaticBorderIsTheHullOfThePoints) {
  for (const Point3D& p : std::vector<Point3D>{{0, 0, 1}, {10, 0, 2}, {5, 3, 9}, {10, 10, 3}, {0, 10, 4}})
    Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
  Run<CSelectionBorderCommand>(34793);
  const std::vector<CDrawObject*> live = Live();
  // Five points plus one border: the points stay in the drawing, and the new border is the last
  // object.
  ASSERT_EQ(live.size(), 6u);
  CDrawObject* border = live.back();
  EXPECT_TRUE(border->IsTinBorder());
  ASSERT_EQ(border->GetVertexCount(), 5);  // four corners, closed
  Point3D corner;
  // Corner 0 has the elevation 1 of the point at (0,0), so the hull takes its heights from the
  // points.
  border->Get3DVertex(corner, 0);
  EXPECT_EQ(corner, (Point3D{0, 0, 1}));
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(border->Vertex(i), CFPoint(5, 3));

  // Three points on one diagonal enclose no area, so no border may be added and the three points
  // remain.
  m_harness.Objects().DeleteAll();
  for (const Point3D& p : std::vector<Point3D>{{0, 0, 1}, {5, 5, 2}, {10, 10, 3}})
    Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
  Run<CSelectionBorderCommand>(34793);
  EXPECT_EQ(Live().size(), 3u);
  // The boxes were not cleared after the first run, so the last text is the one that belongs to
  // this run.
  EXPECT_EQ(Texts().back(), QStringLiteral("Automatic border could not be computed."));
}

}  // namespace
