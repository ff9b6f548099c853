// Breaklines drawn through 3D points: picks without elevation are refused unless a 3D
// point lies under them, and the finished line carries the mark and the elevations.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/TerrainLineCommands.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TerrainLineCommandTest, PicksNeedElevations) {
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
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace
