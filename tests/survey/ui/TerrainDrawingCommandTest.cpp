// Breaklines and single faces drawn through 3D points: picks without elevation are refused unless a 3D
// point lies under them, and the finished line carries the mark and the elevations.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/ui/SurfaceFaceCommand.h"
#include "survey/ui/TerrainLineCommands.h"
#include "entities/TerrainFaces.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Feeds picks to the terrain line and face commands and checks which are accepted and what
// elevation they get. A pick with z = 0 takes the elevation of a 3D point under it, or is refused
// with a message box and leaves the command waiting at the same step. The first two tests attach a
// command to the harness's processor and call it directly; the last starts commands by typed code,
// because the snap filter depends on which command is running.
TEST(TerrainDrawingCommandTest, PicksNeedElevations) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness harness;
  harness.Objects().Add(std::make_unique<CPointObject>(10.0, 10.0, 7.5, 0, 0, 0));
  CBreakRidgeLineCommand command;
  command.AttachToProcessor(harness.Processor());
  EXPECT_EQ(command.GetTitle(), QStringLiteral("TIN Breakline"));
  EXPECT_EQ(command.GetOptionLine(), QStringLiteral("___or.type.[S].to.select.an.existing.object"));
  command.OnPointInputXY({500.0, 500.0, 0.0});  // nothing there: refused
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Point needs to be snapped to a 3D coordinate."));
  EXPECT_TRUE(command.GetPickedPoints().empty());
  command.OnPointInputXY({10.0, 10.0, 0.0});  // on the point: its elevation
  command.OnPointInputXY({20.0, 0.0, 3.0});   // an elevation of its own
  EXPECT_EQ(command.GetPickedPoints(), (std::vector<Point3D>{{10, 10, 7.5}, {20, 0, 3}}));
  // Still the one box from the refused pick: neither accepted pick raised another.
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(TerrainDrawingCommandTest, SurfaceFaceThroughThreePoints) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness harness;
  harness.Set(&CConfiguration::_3DSurfaceLayer, 6);
  // Lies under the second corner and lends it the elevation 4, since that pick comes with z = 0.
  harness.Objects().Add(std::make_unique<CPointObject>(10.0, 0.0, 4.0, 0, 0, 0));
  CSurfaceCommand command;
  command.AttachToProcessor(harness.Processor());
  command.OnPointInputXY({0, 0, 1});
  command.OnPointInputXY({300, 300, 0});  // no elevation, no point: asked again
  // The refused pick did not advance the command, so it still asks for the second point.
  EXPECT_EQ(command.GetPrompt(), QStringLiteral("Enter 2nd surface point > "));
  command.OnPointInputXY({10, 0, 0});  // the point's elevation
  // The third accepted pick completes the face; no closing pick or Enter is needed.
  command.OnPointInputXY({0, 10, 2});
  const std::vector<CDrawObject*> faces = LiveSurfaceFaces(harness.Objects());
  ASSERT_EQ(faces.size(), 1u);
  ASSERT_EQ(faces[0]->GetVertexCount(), 4);
  EXPECT_EQ(faces[0]->GetLayer(), 6);
  // Three corners are stored as four vertices, the first repeated at the end to close the outline.
  const Point3D expected[] = {{0, 0, 1}, {10, 0, 4}, {0, 10, 2}, {0, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    Point3D p;
    faces[0]->Get3DVertex(p, i);
    EXPECT_EQ(p, expected[i]) << i;
  }
  EXPECT_EQ(faces[0]->CountXDataDoubles(QStringLiteral("NORMX0")), 0);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(TerrainDrawingCommandTest, ObjectSnapsTakeOnly3DPointsWhileALineIsDrawn) {
  ProgramHarness harness;
  // TypeCommand finds a command by its registered code, so both codes are set up before the loop
  // types them.
  harness.RegisterCommand(QStringLiteral("BN"), 34773, RUNTIME_CLASS(CBreakRidgeLineCommand));
  harness.RegisterCommand(QStringLiteral("BT"), 34790, RUNTIME_CLASS(CTINBorderCommand));
  CPointObject point3D(1.0, 1.0, 5.0, 0, 0, 0);
  CPointObject flatPoint(CFPoint(2.0, 2.0), 0, 0, 0);
  CLine line3D(Point3D{0, 0, 1}, Point3D{5, 0, 2}, 0, 0, 0, 0);
  CLine flatLine(CFPoint(0, 1), CFPoint(5, 1));
  // Not attached to the processor, yet its answers change with the command running there.
  CSnapNearPointCommand snap;
  // Asks afresh on each call, in the order 3D point, flat point, 3D line, flat line, so the same
  // check serves before, during and after a command.
  const auto accepted = [&snap, &point3D, &flatPoint, &line3D, &flatLine] {
    return std::vector<int>{snap.AcceptObject(&point3D), snap.AcceptObject(&flatPoint),
                            snap.AcceptObject(&line3D), snap.AcceptObject(&flatLine)};
  };
  const std::vector<int> all{1, 1, 1, 1};
  EXPECT_EQ(accepted(), all);
  for (const QString& code : {QStringLiteral("BN"), QStringLiteral("BT")}) {
    SCOPED_TRACE(code.toStdString());
    harness.TypeCommand(code);
    ASSERT_NE(harness.Processor().GetCurrentCommand(), nullptr);
    // Having elevations is not enough: the 3D line is refused too, and only the 3D point passes.
    EXPECT_EQ(accepted(), (std::vector<int>{1, 0, 0, 0}));
    harness.PressEscape();
    harness.ProcessEvents();
    EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
    // Ending the command lifts the restriction, so the second code also starts from the unfiltered
    // state.
    EXPECT_EQ(accepted(), all);
  }
}

}  // namespace
