// The baseline and corner steps of the three-point rectangles: the rubber
// line of the baseline, then the shape at the projected corner.
#include "commands/draw/BaselineCornerCommand.h"

#include "geometry/LinesArcs.h"

#include <cmath>

// Computes the corner of a rectangle raised on a two-point baseline and keeps the rubber image in
// step with the mouse. The first point starts a line, the second fixes the baseline, and from then
// on each mouse move projects the cursor onto the perpendicular and has the derived class rebuild
// and draw its shape. Since images are removed by drawing them again, the points must not change
// between a draw and its erase.
CFPoint CBaselineCornerCommand::ProjectCorner(const CFPoint& first, const CFPoint& second,
                                              const CFPoint& point) {
  const double length = std::hypot(first.x - second.x, first.y - second.y);
  // Coinciding baseline points have no perpendicular, so the cursor point is returned unprojected;
  // the negated test also catches a NaN length.
  if (!(length > 0.0))
    return point;
  // The perpendicular at the second point: second -> first turned by -90 degrees.
  const CFPoint along((first.x - second.x) / length, (first.y - second.y) / length);
  // With first (0,0), second (4,0) and cursor (6,3), along is (-1,0), across is (4,1) and the foot
  // is (4,3).
  const CFPoint across(second.x + along.y, second.y - along.x);
  CFPoint foot;
  return PerpendicularFoot(foot, second, across, point) ? foot : point;
}

CFPoint CBaselineCornerCommand::CornerAtHeight(const CFPoint& first, const CFPoint& second, double height,
                                               bool right) {
  const double length = std::hypot(second.x - first.x, second.y - first.y);
  if (!(length > 0.0))
    return second;
  // With first (0,0), second (4,0) and height 3, the left corner is (4,3) and the right one
  // (4,-3). A negative height swaps the sides.
  const double sign = right ? -1.0 : 1.0;
  const CFPoint left(-(second.y - first.y) / length, (second.x - first.x) / length);
  return CFPoint(second.x + sign * height * left.x, second.y + sign * height * left.y);
}

void CBaselineCornerCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

void CBaselineCornerCommand::TakeFirstPoint(const CFPoint& point) {
  m_first = m_second = point;
  m_bandDrawn = false;
}

void CBaselineCornerCommand::TakeSecondPoint(const CFPoint& point, double length) {
  m_second = point;
  m_baseLength = length;
  m_corner = m_second;
}

void CBaselineCornerCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    EraseRubberBand();
    m_second = point;
    DrawRubberLine(m_first, m_second);
    m_bandDrawn = true;
  } else if (m_step == 2) {
    // The old shape must go before m_corner changes and BuildCornerShape replaces it, or its image
    // would stay on the view.
    EraseRubberBand();
    m_corner = ProjectCorner(m_first, m_second, point);
    BuildCornerShape();
    XorDrawCornerShape();
    m_bandDrawn = true;
  }
}

void CBaselineCornerCommand::EraseRubberBand() {
  if (!m_bandDrawn)
    return;
  // The step selects the image to undo, so it must still be the step that drew it.
  if (m_step == 1)
    DrawRubberLine(m_first, m_second);
  else
    XorDrawCornerShape();
  m_bandDrawn = false;
}
