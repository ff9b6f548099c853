// The ".V" commands' standard directions and the camera's standard views
// agree: each command's eye-to-target pair points along its view code's direction.
#include "display/ThreeDCamera.h"
#include "survey/ui/CTessalineCommands.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <set>

TEST(ThreeDStandardViews, DotVCommandsLookAlongTheCameraDirectionOfTheirCode) {
  const quint32 ids[] = {CommandIds::kDotV1, CommandIds::kDotV2, CommandIds::kDotV3,
                         CommandIds::kDotV4, CommandIds::kDotV5, CommandIds::kDotV6,
                         CommandIds::kDotV7, CommandIds::kDotV8, CommandIds::kDotV9};
  std::set<int> codes;
  for (const quint32 id : ids) {
    const std::optional<StandardView> view = StandardViewOfCommand(id);
    ASSERT_TRUE(view) << id;
    const std::optional<Point3D> direction = StandardViewDirection(view->viewCode);
    ASSERT_TRUE(direction) << view->viewCode;
    const Point3D d = UnitVector3D(view->eye.x - view->target.x, view->eye.y - view->target.y,
                                   view->eye.z - view->target.z);
    EXPECT_NEAR(d.x, direction->x, 1e-15) << StandardViewStatusName(view->viewCode);
    EXPECT_NEAR(d.y, direction->y, 1e-15) << StandardViewStatusName(view->viewCode);
    EXPECT_NEAR(d.z, direction->z, 1e-15) << StandardViewStatusName(view->viewCode);
    codes.insert(view->viewCode);
  }
  EXPECT_EQ(codes.size(), 9U) << "each command its own view";
  // ".V10" (the first tab) and ".V11" (the lighting dialog) choose no direction.
  EXPECT_FALSE(StandardViewOfCommand(CommandIds::kDotV10));
  EXPECT_FALSE(StandardViewOfCommand(CommandIds::kDotV11));
}
