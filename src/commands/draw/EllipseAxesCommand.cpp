// The axis steps of the ellipse and elliptical arc commands.
#include "commands/draw/EllipseAxesCommand.h"

#include "commands/draw/ArcCircleCommands.h"
#include "entities/CEllipse.h"

// The constructor and destructor are defined here because the header only declares CEllipse, and
// unique_ptr needs the full type to delete it.
CEllipseAxesCommand::CEllipseAxesCommand() = default;
CEllipseAxesCommand::~CEllipseAxesCommand() = default;

bool CEllipseAxesCommand::TakeAxisPoint(int step, const CFPoint& point) {
  if (step == 0) {
    m_axes.major1 = m_axes.major2 = point;
    return true;
  }
  if (step == 1) {
    if (RefuseEqualPoints(point, m_axes.major1, true))
      return false;
    m_axes.major2 = m_axes.minor1 = m_axes.minor2 = point;
    return true;
  }
  m_axes.ComputeMinorAxis(point);
  // A point on the major axis gives a line, not an ellipse.
  if (!m_axes.HasMinorAxis()) {
    WarnPointRefused(kFlatEllipseWarning);
    // Taking the step back makes the next point count as the minor axis point again.
    --m_step;
    return false;
  }
  return true;
}

// Later calls only move the vertices, in the order the constructor takes them, so layer, colour,
// width and linetype stay as first set.
CEllipse* CEllipseAxesCommand::UpdateAxisEllipse() {
  if (m_ellipse) {
    m_ellipse->SetVertex(0, m_axes.major1);
    m_ellipse->SetVertex(1, m_axes.major2);
    m_ellipse->SetVertex(2, m_axes.minor1);
    m_ellipse->SetVertex(3, m_axes.minor2);
  } else {
    m_ellipse = std::make_unique<CEllipse>(m_axes.major1, m_axes.major2, m_axes.minor1, m_axes.minor2,
                                           GetLayer(), GetColor(), GetWidth(), GetLinetype());
  }
  return m_ellipse.get();
}

void CEllipseAxesCommand::DrawAxisBand() {
  if (m_step == 1) {
    DrawRubberLine(m_axes.major1, m_axes.major2);
    return;
  }
  // Past step 1 the ellipse must already exist, and the axes must not change between drawing the
  // band and erasing it.
  XorDrawShape(*this, m_ellipse.get());
  DrawRubberLine(m_axes.minor1, m_axes.minor2);
}
