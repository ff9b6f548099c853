// The ellipse commands' rows and the axes their first steps share.
#include "commands/draw/EllipseCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CEllArcCommand.h"
#include "commands/draw/CEllArcCommand2.h"
#include "commands/draw/CEllipse4PtCommand.h"
#include "commands/draw/CEllipseCommand.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

namespace {

// The minor axis is looked for this far on either side of the centre.
constexpr double kEllipseMinorAxisReach = 1000000.0;

}  // namespace

// Goes half the axis length from major1 towards major2: (0,0) and (10,0) give (5,0).
CFPoint EllipseAxisPoints::Centre() const {
  CFPoint centre;
  RelativePolarPoint(centre, major1, major2, PointDistance(major1, major2) / 2.0, 0.0);
  return centre;
}

// Only the distance of the point across the major axis counts. With the axis from (0,0) to (10,0)
// and the point (7,3), the foot is (5,3), which becomes minor1, and minor2 is (5,-3).
void EllipseAxisPoints::ComputeMinorAxis(const CFPoint& point) {
  // These values remain if neither side yields a foot.
  minor1 = minor2 = point;
  const CFPoint centre = Centre();
  for (const double side : {kHalfPi, -kHalfPi}) {
    CFPoint far;
    RelativePolarPoint(far, centre, major2, kEllipseMinorAxisReach, side);
    CFPoint foot;
    if (ProjectPointOnSegment(foot, centre, far, point)) {
      minor1 = foot;
      // The opposite turn at the same distance keeps the two ends symmetric about the centre.
      RelativePolarPoint(minor2, centre, major2, PointDistance(centre, foot), -side);
      return;
    }
  }
}

// Turns a radius into a point square to the major axis; passed to ComputeMinorAxis, it gives a
// minor axis of that half length.
CFPoint EllipseAxisPoints::MinorPickAtRadius(double radius) const {
  CFPoint pick;
  RelativePolarPoint(pick, Centre(), major2, radius, kHalfPi);
  return pick;
}

// Measured from the centre, so the limit applies to half the minor axis.
bool EllipseAxisPoints::HasMinorAxis() const {
  return PointDistance(Centre(), minor2) > kMinEllipseMinorAxis;
}

constexpr CommandRow kEllipseCommandsRows[] = {
    WithMenu({"EP", CommandIds::kEP, RUNTIME_CLASS(CEllipseCommand), "Ellipse", "Draw"},
             {FrameMenu::kDraw, 5, 10, "&Ellipse"}),
    WithMenu({"E4", CommandIds::kE4, RUNTIME_CLASS(CEllipse4PtCommand), "Ellipse 4 Point", "Draw"},
             {FrameMenu::kDraw, 5, 20, "Ellipse 4 Point"}),
    WithMenu({"EA", CommandIds::kEA, RUNTIME_CLASS(CEllArcCommand), "Elliptical Arc", "Draw"},
             {FrameMenu::kDraw, 5, 30, "Elliptical Arc"}),
    {"/EA", CommandIds::kSlashEA, RUNTIME_CLASS(CEllArcCommand2)},
};
COMMAND_FAMILY(EllipseCommands, CommandSet::kMain, kEllipseCommandsRows)
