// What "EP" and "EA" share: the major axis by its two ends under a rubber
// line, then the minor axis by a point, the ellipse following the cursor.
#pragma once

#include "commands/CCommand.h"
#include "commands/draw/EllipseCommands.h"

#include <memory>

class CEllipse;

class CEllipseAxesCommand : public CCommand {
public:
  CEllipseAxesCommand();
  ~CEllipseAxesCommand() override;

protected:
  // Steps 0 and 1 take the major axis ends, step 2 the minor point; false
  // when the point was refused and the step is asked again.
  bool TakeAxisPoint(int step, const CFPoint& point);
  // The ellipse of the axis points, made with the current properties the
  // first time; vertices 0 and 1 the major axis, 2 and 3 the minor axis.
  CEllipse* UpdateAxisEllipse();
  // The band while the axes are given: the major axis line at step 1, then
  // the ellipse and its minor axis line. Drawn again, it is gone.
  void DrawAxisBand();

  EllipseAxisPoints m_axes;
  std::unique_ptr<CEllipse> m_ellipse;
};
