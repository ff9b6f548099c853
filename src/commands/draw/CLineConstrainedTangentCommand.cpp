// ".TAN": pick the arc or circle, optionally snap a start onto it, then the
// end; the line is rebuilt from the circle on every move.
#include "commands/draw/CLineConstrainedTangentCommand.h"

#include "commands/draw/ConstrainedLineCommands.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <array>
#include <cmath>
#include <limits>

// Reduces the picked arc or circle to a centre and a point on it, and derives both line ends from
// those two points. The static functions each solve one case and rewrite the ends in place. The
// snap setters only record geometry; PlaceFinalLine later picks one of the cases from their flags.
// The previous start often decides between two possible tangents, so the result depends on where
// the line was before.
IMPLEMENT_SERIAL(CLineConstrainedTangentCommand, CCommand, 1, ClassCategory::plain);

QString CLineConstrainedTangentCommand::GetPrompt() const {
  QString prompt;
  if (m_step == 0)
    prompt = QStringLiteral("Enter point on arc or circle> ");
  else if (m_step == 1)
    prompt = QStringLiteral("Enter start point of line (snap to lock position) > ");
  else
    prompt = QStringLiteral("Enter end point of line> ");
  return prompt + GetInputText();
}

// The circle is stored as points, not as an object, so nothing here depends on the snapped object
// staying alive.
void CLineConstrainedTangentCommand::SetTangentCircle(int flag, const CFPoint& centre,
                                                      const CFPoint& onCircle) {
  m_tangentSnapSet = flag;
  m_secondCentre = centre;
  m_secondOnCircle = onCircle;
}

void CLineConstrainedTangentCommand::SetParallelLine(int flag, const CFPoint& pick, const CFPoint& v0,
                                                     const CFPoint& v1) {
  m_parallelSnapSet = flag;
  m_parallelLine[0] = pick;
  m_parallelLine[1] = v0;
  m_parallelLine[2] = v1;
}

void CLineConstrainedTangentCommand::SetPerpendicularLine(int flag, const CFPoint& v0, const CFPoint& v1) {
  m_perpendicularSnapSet = flag;
  m_perpendicularLine[0] = v0;
  m_perpendicularLine[1] = v1;
}

void CLineConstrainedTangentCommand::Construct(const CFPoint& centre, double radius, bool startLocked,
                                               CFPoint& start, CFPoint& end) {
  if (startLocked) {
    CFPoint along;
    // The tangent is at right angles to the radius, which holds only while the locked start lies
    // on the circle. With centre (0,0) and start (5,0) the line is x = 5, and an end at (9,7)
    // moves to (5,7).
    RelativePolarPoint(along, start, centre, 2.0 * radius, -kHalfPi);
    end = ConstrainedLines::FootOnLine(start, along, end);
    return;
  }
  // From inside the circle or on it there is no pair of tangent points to choose from.
  if (PointDistance(end, centre) <= radius)
    return;
  // This point only conveys the radius; its angle has no meaning.
  const CFPoint onCircle(centre.x + radius, centre.y);
  CFPoint touch;
  // The old start selects the side, which keeps the line from jumping across while the end moves.
  // Radius 6 about (0,0) and an end at (10,0) touch at (3.6,4.8) or (3.6,-4.8); a start at (4,4)
  // takes the first.
  if (TangentPointFromPointChecked(centre, onCircle, end, start, touch))
    start = touch;
}

void CLineConstrainedTangentCommand::PerpendicularTo(const CFPoint& centre, double radius, const CFPoint& a,
                                                     const CFPoint& b, const CFPoint& pick, CFPoint& start,
                                                     CFPoint& end) {
  const CFPoint foot = ConstrainedLines::FootOnLine(a, b, centre);
  CFPoint left;
  CFPoint right;
  // Turning the direction to the foot by a quarter either way gives the two touching points. For
  // a-b on y = 0 and radius 3 about (0,10) they are (3,10) and (-3,10); a pick at (8,1) gives
  // start (3,10) and end (3,0).
  RelativePolarPoint(left, centre, foot, radius, kHalfPi);
  RelativePolarPoint(right, centre, foot, radius, -kHalfPi);
  NearerPoint(start, pick, left, right);
  end = ConstrainedLines::FootOnLine(a, b, start);
}

void CLineConstrainedTangentCommand::ParallelTo(const CFPoint& centre, double radius, const CFPoint& a,
                                                const CFPoint& b, CFPoint& start, CFPoint& end) {
  const double length = PointDistance(a, b);
  if (!(length > 0.0))
    return;
  const CFPoint u((b.x - a.x) / length, (b.y - a.y) / length);
  const CFPoint n(-u.y, u.x);
  const CFPoint plus(centre.x + radius * n.x, centre.y + radius * n.y);
  const CFPoint minus(centre.x - radius * n.x, centre.y - radius * n.y);
  NearerPoint(start, start, plus, minus);
  // The start lies square to u from the centre, so a distance measured from the centre along u
  // also holds from the start. With radius 5 about (0,0), a-b along +x, start (1,4) and end
  // (12,9), the line becomes (0,5)-(12,5).
  const double along = (end.x - centre.x) * u.x + (end.y - centre.y) * u.y;
  end = CFPoint(start.x + along * u.x, start.y + along * u.y);
}

bool CLineConstrainedTangentCommand::TangentTo(const CFPoint& centre, const CFPoint& onCircle,
                                               const CFPoint& secondCentre, const CFPoint& secondOnCircle,
                                               CFPoint& start, CFPoint& end) {
  std::array<CFPoint, 4> first;
  std::array<CFPoint, 4> second;
  if (!CommonTangents(first, second, centre, onCircle, secondCentre, secondOnCircle))
    return false;
  double best = std::numeric_limits<double>::infinity();
  size_t chosen = first.size();
  for (size_t j = 0; j < first.size(); ++j) {
    const double sum = PointDistance(start, first[j]) + PointDistance(end, second[j]);
    // Both ends are scored together, so they come from the same tangent. Entries that are not
    // finite are passed over, and on equal sums the earlier one stays.
    if (std::isfinite(sum) && sum < best) {
      best = sum;
      chosen = j;
    }
  }
  if (chosen == first.size())
    return false;
  start = first[chosen];
  end = second[chosen];
  return true;
}

bool CLineConstrainedTangentCommand::ConstructLine() {
  Construct(m_centre, PointDistance(m_centre, m_onCircle), m_startLocked, m_startPoint, m_endPoint);
  return true;
}

bool CLineConstrainedTangentCommand::TakeConstraint(CDrawObject* picked) {
  return picked != nullptr && ConstrainedLines::CircleOf(*picked, m_centre, m_onCircle);
}

void CLineConstrainedTangentCommand::WarnRefusedPick(const CDrawObject* /*picked*/) {
  ShowNotFoundWarning(QStringLiteral("Object must be an Arc or Circle. Try again."));
}

void CLineConstrainedTangentCommand::PlaceFinalLine(const CFPoint& point) {
  // The line must exist before the cases below, because the tangent case falls back on the
  // vertices of m_shape.
  EnsureLine();
  const double radius = PointDistance(m_centre, m_onCircle);
  // The setters do not clear each other's flags, so this order decides when several are set:
  // perpendicular, parallel, then tangent.
  if (m_perpendicularSnapSet) {
    PerpendicularTo(m_centre, radius, m_perpendicularLine[0], m_perpendicularLine[1], point, m_startPoint,
                    m_endPoint);
  } else if (m_parallelSnapSet) {
    ParallelTo(m_centre, radius, m_parallelLine[1], m_parallelLine[2], m_startPoint, m_endPoint);
  } else if (m_tangentSnapSet) {
    if (!TangentTo(m_centre, m_onCircle, m_secondCentre, m_secondOnCircle, m_startPoint, m_endPoint)) {
      // No common tangent: the line stays as the last band showed it.
      m_startPoint = m_shape->Vertex(0);
      m_endPoint = m_shape->Vertex(1);
    }
  } else {
    Construct(m_centre, radius, m_startLocked, m_startPoint, m_endPoint);
  }
}
