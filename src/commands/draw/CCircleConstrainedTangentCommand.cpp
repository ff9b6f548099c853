// "/CTAN": line 1, then points on the circle or, through the tangent snap,
// lines 2 and 3. The circle follows the cursor at the last pick; a pick that
// admits no tangent circle is refused and nothing is added.
#include "commands/draw/CCircleConstrainedTangentCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "config/Warnings.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/ObjectArrays.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CCircleConstrainedTangentCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kTangentLengthZero = 0.00001;
constexpr double kTangentCoincide = 0.000001;
// A circle is kept only when it passes its points and touches its lines this closely.
constexpr double kTangentFit = 1e-6;

TangentLine TangentLineOf(const CLine& line) {
  TangentLine l;
  l.a = line.Vertex(0);
  l.b = line.Vertex(1);
  return l;
}

double TangentDot(const CFPoint& a, const CFPoint& b) {
  return a.x * b.x + a.y * b.y;
}

double TangentLineDistance(const CFPoint& p, const TangentLine& line) {
  CFPoint foot;
  PerpendicularFoot(foot, line.a, line.b, p);
  return PointDistance(p, foot);
}

// The unit direction of the line, turned to have a positive part along u.
CFPoint TangentRayToward(const TangentLine& line, const CFPoint& u) {
  CFPoint d;
  UnitDirection(d, line.a, line.b);
  // When u is at a right angle to the line, the reversed direction is taken.
  return TangentDot(d, u) > 0.0 ? d : CFPoint(-d.x, -d.y);
}

bool TangentTouches(const CFPoint& centre, double radius, const TangentLine& line) {
  // The tolerance is absolute up to radius 1 and grows with the radius above that: at radius 500 a
  // gap of 0.0005 still passes.
  return std::fabs(TangentLineDistance(centre, line) - radius) <= kTangentFit * std::max(1.0, radius);
}

bool TangentPasses(const CFPoint& centre, double radius, const CFPoint& p) {
  return std::fabs(PointDistance(centre, p) - radius) <= kTangentFit * std::max(1.0, radius);
}

}  // namespace

CCircleConstrainedTangentCommand::CCircleConstrainedTangentCommand() = default;
CCircleConstrainedTangentCommand::~CCircleConstrainedTangentCommand() = default;

bool CCircleConstrainedTangentCommand::CircleTangent3Lines(const TangentLine& l1, const TangentLine& l2,
                                                           const TangentLine& l3, CFPoint& centre,
                                                           CFPoint& touch) {
  CFPoint v12;
  CFPoint v13;
  CFPoint v23;
  // Each pair has to cross, so two parallel lines among the three give no circle.
  if (!IntersectLines(v12, l1.a, l1.b, l2.a, l2.b) || !IntersectLines(v13, l1.a, l1.b, l3.a, l3.b) ||
      !IntersectLines(v23, l2.a, l2.b, l3.a, l3.b))
    return false;
  const double r = PointDistance(v12, v13);
  // Three lines through one point enclose no triangle, and their corners fall together.
  if (!(r > kTangentLengthZero) || PointDistance(v12, v23) <= kTangentLengthZero)
    return false;
  // The bisectors of the triangle's angles at v12 and v13 meet in the centre.
  CFPoint b1;
  CFPoint b2;
  RelativePolarPoint(b1, v12, v13, r, AngleDifference(v12, v13, v23) / 2.0);
  RelativePolarPoint(b2, v13, v12, r, AngleDifference(v13, v12, v23) / 2.0);
  CFPoint c;
  if (!IntersectLines(c, v12, b1, v13, b2))
    return false;
  CFPoint foot;
  if (!PerpendicularFoot(foot, l1.a, l1.b, c))
    return false;
  const double radius = PointDistance(c, foot);
  if (!(radius > kTangentLengthZero) || !TangentTouches(c, radius, l2) || !TangentTouches(c, radius, l3))
    return false;
  centre = c;
  touch = foot;
  return true;
}

bool CCircleConstrainedTangentCommand::CircleTangent2LinesPoint(const CFPoint& p, const TangentLine& a,
                                                                const TangentLine& b, CFPoint& centre) {
  CFPoint x;
  // A point on the crossing itself would leave u without a direction.
  if (!IntersectLines(x, a.a, a.b, b.a, b.b) || PointDistance(x, p) <= kTangentLengthZero)
    return false;
  CFPoint u;
  UnitDirection(u, x, p);
  // Each line runs both ways from the crossing; the half on the side of p is used.
  const CFPoint rayA = TangentRayToward(a, u);
  const CFPoint rayB = TangentRayToward(b, u);
  // The frame: x at the origin, ray A along the positive x axis.
  const double cosA = rayA.x;
  const double sinA = rayA.y;
  const auto toFrame = [&](const CFPoint& v) {
    return CFPoint(v.x * cosA + v.y * sinA, -v.x * sinA + v.y * cosA);
  };
  const CFPoint bFrame = toFrame(rayB);
  // Half the sum of two unit rays points along their bisector, where the centre must lie to be
  // equally far from both lines.
  const CFPoint f = UnitVector(CFPoint((1.0 + bFrame.x) / 2.0, bFrame.y / 2.0));
  const CFPoint pFrame = toFrame(CFPoint(p.x - x.x, p.y - x.y));
  // Opposite rays: no bisector crosses the wedge.
  if (!(f.x * f.x > 0.00001))
    return false;
  // With the centre at k*f the radius is k*f.y, its distance from ray A. Setting that equal to its
  // distance from p gives f.x^2 k^2 - 2 (f.p) k + |p|^2 = 0.
  const double alpha = f.x * f.x;
  const double beta = -2.0 * TangentDot(f, pFrame);
  const double gamma = TangentDot(pFrame, pFrame);
  const double d = beta * beta - 4.0 * alpha * gamma;
  if (!(d > 0.0))
    return false;
  // The larger root is the bigger of the two circles through p. With the axes as lines and p =
  // (2,1) the roots give the centres (1,1) and (5,5), and (5,5) with radius 5 is taken.
  const double k = (std::sqrt(d) - beta) / (2.0 * alpha);
  const CFPoint cFrame(k * f.x, k * f.y);
  // Turns back by the angle of ray A and shifts by the crossing point, undoing the frame.
  const CFPoint c(x.x + cFrame.x * cosA - cFrame.y * sinA, x.y + cFrame.x * sinA + cFrame.y * cosA);
  const double radius = PointDistance(c, p);
  if (!(radius > kTangentLengthZero) || !TangentTouches(c, radius, a) || !TangentTouches(c, radius, b))
    return false;
  centre = c;
  return true;
}

bool CCircleConstrainedTangentCommand::CircleTangentLine2Points(const CFPoint& q1, const CFPoint& q2,
                                                                const TangentLine& line, CFPoint& centre) {
  if (!(PointDistance(line.a, line.b) > kTangentLengthZero) || !(PointDistance(q1, q2) > kTangentLengthZero))
    return false;
  const CFPoint m((q1.x + q2.x) / 2.0, (q1.y + q2.y) / 2.0);
  CFPoint n;
  UnitNormal(n, q1, q2);
  // Half the chord: a centre at distance s from m along the bisector has r^2 = h^2 + s^2.
  const double h = PointDistance(m, q1);
  CFPoint foot;
  if (!PerpendicularFoot(foot, line.a, line.b, m))
    return false;
  const double u = PointDistance(m, foot);
  if (!(u > kTangentLengthZero))
    return false;
  // The centre lies on the chord's bisector; measured toward the line, at s
  // from m, and r = u - s/tau with tau = t/u (t: m to where the bisector
  // meets the line).
  double s = 0.0;
  CFPoint toward;
  CFPoint t;
  const CFPoint mn(m.x + n.x, m.y + n.y);
  const bool crosses = IntersectLines(t, line.a, line.b, m, mn);
  const double tLength = crosses ? PointDistance(m, t) : 0.0;
  if (!crosses || std::fabs(u - tLength) < kTangentLengthZero) {
    // The chord is parallel to the line.
    UnitDirection(toward, m, foot);
    // From r = u - s and r^2 = h^2 + s^2. For the points (-3,9) and (3,9) over the line y = 0, h
    // is 3 and u is 9, so r = 90 / 18 = 5, s = 4 and the centre is (0,5).
    const double r = (h * h + u * u) / (2.0 * u);
    s = u - r;
  } else {
    UnitDirection(toward, m, t);
    // (tau^2 - 1) r^2 - 2 u tau^2 r + (h^2 + u^2 tau^2) = 0, tau > 1: the
    // smaller root; a double root (a point on the line) counts.
    const double tau = tLength / u;
    const double a = tau * tau - 1.0;
    const double b = -2.0 * u * tau * tau;
    const double c = h * h + u * u * tau * tau;
    double disc = b * b - 4.0 * a * c;
    // Rounding can push a double root slightly below zero. That much is accepted and clamped to 0;
    // a clearly negative value means no circle.
    if (disc < -kTangentFit * b * b)
      return false;
    disc = std::max(disc, 0.0);
    const double r = (-b - std::sqrt(disc)) / (2.0 * a);
    s = tau * (u - r);
  }
  const CFPoint c(m.x + toward.x * s, m.y + toward.y * s);
  const double radius = PointDistance(c, q1);
  // The radius was measured to q1, so the other point and the line remain to be checked.
  if (!(radius > kTangentLengthZero) || !TangentPasses(c, radius, q2) || !TangentTouches(c, radius, line))
    return false;
  centre = c;
  return true;
}

bool CCircleConstrainedTangentCommand::Start() {
  SetStep(0);
  return false;
}

void CCircleConstrainedTangentCommand::OnCancel() {
  EraseRubberBand();
  m_circle.reset();
  CCommand::OnCancel();
}

QString CCircleConstrainedTangentCommand::GetTitle() const {
  return QStringLiteral("Circle Constrained Tangent");
}

QString CCircleConstrainedTangentCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter point on a tangent line> ")
                      : QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")) +
         GetInputText();
}

bool CCircleConstrainedTangentCommand::UpdateCircle() {
  if (!m_circle) {
    LoadCurrentProperties();
    // Starts with radius 0 at the first pick; DrawBand leaves it undrawn until a fit has given it
    // a size.
    m_circle = std::make_unique<CCircle>(m_firstPick, m_firstPick, GetLayer(), GetColor(), GetWidth(),
                                         GetLinetype());
  }
  if (!m_line1)
    return false;
  CFPoint centre;
  CFPoint on;
  bool found = false;
  if (m_line2 && m_line3) {
    found = CircleTangent3Lines(TangentLineOf(*m_line1), TangentLineOf(*m_line2), TangentLineOf(*m_line3),
                                centre, on);
  } else if (m_line2) {
    found = CircleTangent2LinesPoint(m_current, TangentLineOf(*m_line1), TangentLineOf(*m_line2), centre);
    on = m_current;
  } else {
    found = CircleTangentLine2Points(m_secondPick, m_current, TangentLineOf(*m_line1), centre);
    on = m_current;
  }
  // Without a fit the circle keeps its last geometry, which DrawBand goes on showing.
  if (found) {
    m_circle->SetVertex(0, centre);
    m_circle->SetVertex(1, on);
  }
  return found;
}

std::unique_ptr<CLine> CCircleConstrainedTangentCommand::PickLine(const CFPoint& point) {
  CommandView* view = GetCommandView();
  CDrawObject* object = view ? view->FindObject(point, {}) : nullptr;
  if (!object || object->GetTypeCode() != EntityType::kLine) {
    ShowNotFoundWarning(QStringLiteral("Object must be a Line. Try again."));
    return nullptr;
  }
  // The type code was checked above, which is what makes the cast to CLine valid. Ownership passes
  // from one pointer to the other through release.
  std::unique_ptr<CDrawObject> copy = object->Clone();
  return std::unique_ptr<CLine>(static_cast<CLine*>(copy.release()));
}

CCommandResult CCircleConstrainedTangentCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_firstPick = m_secondPick = m_current = point;
    m_line1 = PickLine(point);
    if (!m_line1)
      SetStep(0);
    return {};
  }
  if (step == 1) {
    m_secondPick = m_current = point;
    if (!m_secondPickIsLine)
      return {};
    // The flag counts for one pick only and is cleared before PickLine can fail.
    m_secondPickIsLine = false;
    std::unique_ptr<CLine> line = PickLine(point);
    if (line && ObjectsCoincide(line.get(), m_line1.get(), kTangentCoincide)) {
      ShowNotFoundWarning(QStringLiteral("Line must be different than first pick. Try again."));
      line.reset();
    }
    if (!line) {
      SetStep(1);
      return {};
    }
    m_line2 = std::move(line);
    return {};
  }
  EraseRubberBand();
  m_current = point;
  if (m_thirdPickIsLine && m_line2) {
    m_thirdPickIsLine = false;
    std::unique_ptr<CLine> line = PickLine(point);
    if (line && (ObjectsCoincide(line.get(), m_line1.get(), kTangentCoincide) ||
                 ObjectsCoincide(line.get(), m_line2.get(), kTangentCoincide))) {
      ShowNotFoundWarning(QStringLiteral("Line must be different than first and second pick. Try again."));
      line.reset();
    }
    if (!line) {
      SetStep(2);
      return {};
    }
    m_line3 = std::move(line);
  }
  m_thirdPickIsLine = false;
  if (!UpdateCircle()) {
    // No circle touches the lines there: the pick is asked for again.
    m_line3.reset();
    WarnPointRefused(kNoTangentCircleWarning);
    SetStep(2);
    return {};
  }
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_circle));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}

void CCircleConstrainedTangentCommand::DrawBand() {
  // A pick without a circle yet shows nothing.
  if (UpdateCircle() || (m_circle && m_circle->GetRadius() > 0.0)) {
    XorDrawShape(*this, m_circle.get());
    m_rubberLineDrawn = true;
  }
}

void CCircleConstrainedTangentCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  // Before the third pick there are too few conditions to fix a circle, so nothing follows the
  // cursor.
  if (m_step != 2)
    return;
  // Erases with the old geometry, since DrawBand reshapes m_circle in place.
  EraseRubberBand();
  m_current = point;
  DrawBand();
}

void CCircleConstrainedTangentCommand::EraseRubberBand() {
  if (m_rubberLineDrawn && m_circle)
    XorDrawShape(*this, m_circle.get());
  m_rubberLineDrawn = false;
}
