// ".PERP": pick the constraint, optionally snap a start onto a fixed point,
// then the end; the line is rebuilt from the constraint on every move.
#include "commands/draw/CLineConstrainedPerpCommand.h"

#include "commands/draw/ConstrainedLineCommands.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <exception>

// Computes a line's two ends against a private clone of the picked object. The geometry sits in
// two static functions that work only on their arguments and move the ends in place; the members
// feed them m_startPoint and m_endPoint. Snaps merely store a second object beforehand, and
// PlaceFinalLine applies it once the shape has been built.
IMPLEMENT_SERIAL(CLineConstrainedPerpCommand, CCommand, 1, ClassCategory::plain);

namespace perp_line {

using namespace ConstrainedLines;

// A start closer than this to the constraint line lies on it.
constexpr double kOnConstraint = 0.00001;
const QString kConstructionError = QStringLiteral("Error executing snap. Please notify support@trelvar.org");

double Radius(const CFPoint& centre, const CFPoint& onCircle) {
  return PointDistance(centre, onCircle);
}

}  // namespace perp_line

QString CLineConstrainedPerpCommand::GetPrompt() const {
  QString prompt;
  if (m_step == 0)
    prompt = QStringLiteral("Enter point on line, arc or circle> ");
  else if (m_step == 1)
    prompt = QStringLiteral("Enter start point of line (snap to lock position) > ");
  else
    prompt = QStringLiteral("Enter end point> ");
  return prompt + GetInputText();
}

// Nothing moves yet: PlaceFinalLine reads the pair later. The object is borrowed, so it must still
// exist at that time.
void CLineConstrainedPerpCommand::SetSnapObject(int flag, CDrawObject* object) {
  m_perpendicularSnapSet = flag;
  m_perpendicularSnapObject = object;
}

void CLineConstrainedPerpCommand::SetTangentObject(int flag, CDrawObject* object, const CFPoint& pick) {
  m_tangentSnapSet = flag;
  m_tangentSnapObject = object;
  m_tangentSnapPick = pick;
}

void CLineConstrainedPerpCommand::DrawConstraint(bool highlighted) {
  if (!m_constraint)
    return;
  if (highlighted)
    DrawObjectHighlighted(m_constraint.get());
  else
    DrawObject(m_constraint.get());
}

void CLineConstrainedPerpCommand::Construct(const CDrawObject& constraint, bool startLocked, CFPoint& start,
                                            CFPoint& end) {
  using namespace perp_line;
  CFPoint centre;
  CFPoint onCircle;
  const bool round = CircleOf(constraint, centre, onCircle);
  if (startLocked) {
    if (round) {
      // Any line through the centre crosses the circle at right angles, so the end is dropped onto
      // the line from the start to the centre.
      end = FootOnLine(start, centre, end);
      return;
    }
    const CFPoint v0 = constraint.Vertex(0);
    const CFPoint v1 = constraint.Vertex(1);
    // With the constraint (0,0)-(10,0) and a start at (3,4), w is (3,0), and an end at (5,9) moves
    // to (3,9).
    CFPoint w = FootOnLine(v0, v1, start);
    if (PointDistance(w, start) < kOnConstraint) {
      // The start lies on the line: the normal there points away from it.
      CFPoint farther;
      FartherPoint(farther, start, v0, v1);
      // Foot and start coincide here and give no direction, so w is placed at right angles to the
      // constraint instead. Measuring towards the farther vertex keeps the direction defined when
      // the start sits on one of the vertices. The side w falls on does not matter, since only the
      // line through start and w is used.
      RelativePolarPoint(w, start, farther, PointDistance(v0, v1), -kHalfPi);
    }
    end = FootOnLine(start, w, end);
    return;
  }
  // A free start moves and the end stays: a circle about (0,0) with radius 5 and an end at (20,0)
  // put the start at (5,0).
  if (round)
    start = Towards(centre, end, Radius(centre, onCircle));
  else
    start = FootOnLine(constraint.Vertex(0), constraint.Vertex(1), end);
}

void CLineConstrainedPerpCommand::ApplySecondConstraint(const CDrawObject& constraint,
                                                        const CDrawObject* perpendicularTo,
                                                        const CDrawObject* tangentTo,
                                                        const CFPoint& tangentPick, CFPoint& start,
                                                        CFPoint& end) {
  using namespace perp_line;
  CFPoint m;
  CFPoint onConstraint;
  const bool round = CircleOf(constraint, m, onConstraint);
  const double r = round ? Radius(m, onConstraint) : 0.0;
  CFPoint n;
  CFPoint onSnapped;
  // A perpendicular snap wins over a tangent one. Two straight lines match no branch below and
  // keep their ends.
  if (perpendicularTo != nullptr) {
    const bool snappedRound = CircleOf(*perpendicularTo, n, onSnapped);
    if (!round && snappedRound) {
      start = FootOnLine(constraint.Vertex(0), constraint.Vertex(1), n);
      end = Towards(n, start, Radius(n, onSnapped));
    } else if (round && perpendicularTo->GetTypeCode() == EntityType::kLine) {
      end = FootOnLine(perpendicularTo->Vertex(0), perpendicularTo->Vertex(1), m);
      start = Towards(m, end, r);
    } else if (round && snappedRound) {
      // The line runs along the two centres between the facing sides: radius 2 about (0,0) and
      // radius 3 about (10,0) give (2,0) and (7,0).
      start = Towards(m, n, r);
      end = Towards(n, m, Radius(n, onSnapped));
    }
    return;
  }
  if (tangentTo == nullptr || !CircleOf(*tangentTo, n, onSnapped))
    return;
  const double s = Radius(n, onSnapped);
  if (!round) {
    const CFPoint v0 = constraint.Vertex(0);
    const CFPoint v1 = constraint.Vertex(1);
    const double length = PointDistance(v0, v1);
    if (!(length > 0.0))
      return;
    // A tangent at right angles to the constraint touches where the radius runs parallel to it, so
    // both candidates lie on this direction through n. The 100 only sets how far off the aiming
    // point is. For the constraint (0,0)-(10,0) and radius 3 about (4,10) they are (7,10) and
    // (1,10).
    const CFPoint ahead(n.x + 100.0 * (v1.x - v0.x) / length, n.y + 100.0 * (v1.y - v0.y) / length);
    CFPoint forward;
    CFPoint back;
    RelativePolarPoint(forward, n, ahead, s, 0.0);
    RelativePolarPoint(back, n, ahead, s, kPi);
    NearerPoint(end, start, forward, back);
    start = FootOnLine(v0, v1, end);
    return;
  }
  CFPoint touch;
  if (!TangentPointFromPointChecked(n, onSnapped, m, tangentPick, touch))
    return;
  // Radius 2 about (0,0) and a snapped radius 6 about (10,0) touch at (6.4,4.8) or (6.4,-4.8); the
  // first puts the start at (1.6,1.2).
  start = Towards(m, touch, r);
  end = touch;
}

bool CLineConstrainedPerpCommand::ConstructLine() {
  try {
    Construct(*m_constraint, m_startLocked, m_startPoint, m_endPoint);
    return true;
  } catch (const std::exception&) {
    ShowMessageBox(perp_line::kConstructionError, MB_OK);
    return false;
  }
}

bool CLineConstrainedPerpCommand::TakeConstraint(CDrawObject* picked) {
  const int type = picked ? picked->GetTypeCode() : 0;
  if (type != EntityType::kLine && type != EntityType::kArc && type != EntityType::kCircle)
    return false;
  // The clone keeps the constraint independent of the picked object's lifetime. Its highlight
  // stays until ReleaseConstraint redraws it plainly.
  m_constraint = picked->Clone();
  DrawConstraint(true);
  return true;
}

void CLineConstrainedPerpCommand::WarnRefusedPick(const CDrawObject* picked) {
  if (picked != nullptr)
    ShowNotFoundWarning(QStringLiteral("Object must be a Line, Arc or Circle. Try again."));
}

void CLineConstrainedPerpCommand::PlaceFinalLine(const CFPoint& /*point*/) {
  BuildShape();
  ApplySecondConstraint(*m_constraint, m_perpendicularSnapSet ? m_perpendicularSnapObject : nullptr,
                        m_tangentSnapSet ? m_tangentSnapObject : nullptr, m_tangentSnapPick, m_startPoint,
                        m_endPoint);
}
