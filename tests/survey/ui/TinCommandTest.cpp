// The surface build commands: the settings dialog's answer, faces that repeat
// existing ones, the rebuild of a pre-selected face's surface and its undo.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/Palette.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/TerrainFaces.h"
#include "platform/MessageBoxService.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/ui/TinCommands.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Builds triangulated surfaces from points and checks the live faces, the texts shown and the
// highlighting that remain. Points go into the harness's list, are highlighted as the selection
// and are passed to the build command, either started directly or typed as "TI". Results are read
// back through the list of live surface faces, so faces erased by a rebuild drop out and return on
// undo. The typed form needs the survey codes registered first.
class TinCommandTest : public testing::Test {
protected:
  TinCommandTest() {
    m_harness.Set(&CConfiguration::_3DSurfaceLayer, 4);
    m_harness.Set(&CConfiguration::_3DSurfaceColor, ColorIndexToRGB(3));
  }

  // The list owns the points. The returned pointers let a test choose later which of them make up
  // the selection.
  std::vector<CDrawObject*> AddPoints(const std::vector<Point3D>& points) {
    std::vector<CDrawObject*> added;
    for (const Point3D& p : points) {
      m_harness.Objects().Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
      added.push_back(m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1));
    }
    return added;
  }

  // ".S1" over the objects, highlighted as the selection.
  void Build(const std::vector<CDrawObject*>& objects) {
    for (CDrawObject* object : objects)
      object->SetHighlighted(true);
    CSelectionTINCommand command;
    command.SetCommandId(34724);
    command.AttachToProcessor(m_harness.Processor());
    // No answer is queued here, and the settings dialog then counts as accepted. A test that wants
    // a cancel queues it before calling Build.
    EXPECT_TRUE(command.Start());
    // Takes the highlight off the given objects, so a second Build works from its own points
    // alone. The test of the cleared selection must not use this helper, as it would hide a
    // command that leaves objects highlighted.
    for (CDrawObject* object : objects)
      object->SetHighlighted(false);
  }

  std::vector<CDrawObject*> Faces() { return LiveSurfaceFaces(m_harness.Objects()); }

  QStringList Texts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts << box.text;
    return texts;
  }

  // Four corners and one inner point give four triangles that meet at (5,4). That point lies off
  // the diagonal from (0,0) to (10,10), so the diagonal is not an edge unless something forces it.
  const std::vector<Point3D> m_kSquare{{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {5, 4, 9}};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(TinCommandTest, BuildAddsFacesWithTheSettingsAndRepeatsNone) {
  const auto points = AddPoints(m_kSquare);
  Build(points);
  ASSERT_EQ(Faces().size(), 4u);
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Surface Settings")});
  for (CDrawObject* face : Faces())
    EXPECT_EQ(face->GetLayer(), 4);
  // The same points again: every face repeats one, none is added.
  m_boxes.ClearShown();
  // The first faces are still live, so the four new triangles match them and the message counts 4.
  Build(points);
  EXPECT_EQ(Faces().size(), 4u);
  EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Surface Settings"),
                                  QStringLiteral("4 duplicate surfaces were not added to the drawing.")}));
}

TEST_F(TinCommandTest, OneRepeatedFaceIsReportedInTheSingular) {
  Build(AddPoints({{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}));
  m_boxes.ClearShown();
  // The corners match the first triangle in plan but all lie at elevation 5 instead of 1, 2 and 3.
  // The face still counts as a repeat, so elevations play no part in the comparison.
  Build(AddPoints({{0, 0, 5}, {10, 0, 5}, {0, 10, 5}}));
  EXPECT_EQ(Faces().size(), 1u);
  EXPECT_EQ(Texts().back(), QStringLiteral("1 duplicate surface was not added to the drawing."));
}

TEST_F(TinCommandTest, CancelledSettingsAddNothing) {
  // The settings dialog takes this answer. The points themselves are still added, so only the
  // faces are expected to be missing.
  m_boxes.QueueAnswer(IDCANCEL);
  Build(AddPoints(m_kSquare));
  EXPECT_TRUE(Faces().empty());
}

TEST_F(TinCommandTest, PreselectedFaceRebuildsItsWholeSurfaceInOneUndoStep) {
  Build(AddPoints(m_kSquare));
  ASSERT_EQ(Faces().size(), 4u);
  const std::vector<CDrawObject*> before = Faces();
  // A breakline drawn since: the rebuild must honour it.
  auto line = std::make_unique<CLine>(Point3D{0, 0, 1}, Point3D{10, 10, 3}, 0, 0, 0, 0);
  // The flag is set while the test still owns the line, before it moves into the list.
  line->SetBreakline(true);
  m_harness.Objects().Add(std::move(line));
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  // Highlights one face out of four. The other three must be found by the command, and the check
  // below expects all four to be erased.
  before.front()->SetHighlighted(true);
  m_harness.TypeCommand(QStringLiteral("TI"));
  m_harness.ProcessEvents();
  const std::vector<CDrawObject*> after = Faces();
  // The diagonal splits the square: the lower half holds the inner point and gives three
  // triangles, the upper half gives one, so the count is again four.
  ASSERT_EQ(after.size(), 4u);
  for (CDrawObject* face : before)
    EXPECT_TRUE(face->IsErased());
  bool diagonal = false;
  for (CDrawObject* face : after) {
    // Each edge runs from corner i to corner i + 1, so the third edge reads vertex index 3 as its
    // end.
    for (int i = 0; i < 3; ++i) {
      const CFPoint a = face->Vertex(i), b = face->Vertex(i + 1);
      // Both directions are accepted, because the order in which a face lists its corners is not
      // part of what is tested.
      diagonal |= (a == CFPoint(0, 0) && b == CFPoint(10, 10)) || (a == CFPoint(10, 10) && b == CFPoint(0, 0));
    }
  }
  EXPECT_TRUE(diagonal);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  // The same four pointers in the same order: undo revives the old faces and removes the new ones
  // in one step.
  EXPECT_EQ(Faces(), before);
}

// The selection is used up by the build: nothing stays highlighted for the
// next selection command to take as its pre-selection.
TEST_F(TinCommandTest, EveryFormClearsTheSelectionItBuiltFrom) {
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  // Erased objects are left out, since a rebuilt face may keep its flag without being selectable
  // any more.
  const auto highlighted = [this] {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += !object->IsErased() && object->IsHighlighted() ? 1 : 0;
    return count;
  };
  const auto points = AddPoints(m_kSquare);
  // ".S1": the points selected after the command started.
  for (CDrawObject* object : points)
    object->SetHighlighted(true);
  // Started by hand because Build would remove the highlight itself.
  CSelectionTINCommand command;
  command.SetCommandId(34724);
  command.AttachToProcessor(m_harness.Processor());
  EXPECT_TRUE(command.Start());
  ASSERT_EQ(Faces().size(), 4u);
  EXPECT_EQ(highlighted(), 0) << "after a build from a selection";
  // "TI" over pre-selected points builds without the dialog, over a face rebuilds.
  const auto more = AddPoints({{20, 0, 1}, {30, 0, 2}, {20, 10, 3}});
  for (CDrawObject* object : more)
    object->SetHighlighted(true);
  m_harness.TypeCommand(QStringLiteral("TI"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Faces().size(), 5u);
  EXPECT_EQ(highlighted(), 0) << "after a build from a pre-selection";
  // The rebuild replaces the faces of one surface by as many new ones, so the total stays at five.
  Faces().front()->SetHighlighted(true);
  m_harness.TypeCommand(QStringLiteral("TI"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Faces().size(), 5u);
  EXPECT_EQ(highlighted(), 0) << "after a rebuild";
}

}  // namespace
