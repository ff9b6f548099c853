// The perpendicular and tangent snaps. Both work from the asking command's
// last point; where the asking command has no point yet they hand the pick on
// (to the constrained line commands, or as a first point) instead.
#include "commands/snaps/PerpendicularTangentSnaps.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CLineConstrainedPerpCommand.h"
#include "commands/draw/CLineConstrainedTangentCommand.h"
#include "commands/draw/CCircle3Command.h"
#include "commands/draw/CCircleConstrainedTangentCommand.h"
#include "commands/draw/LineCommands.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/KindSnapPoints.h"
#include "commands/CMouseInfo.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectProjection.h"
#include "geometry/LinesArcs.h"
#include "geometry/Point3D.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CSnapPerpendicularCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapTangentCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr double kSameMacroPoint = 0.001;
constexpr double kElevationReach = 0.0001;
// A from-point this close to the circle (relative to the radius) is on it:
// the tangent touches there.
constexpr double kOnCircle = 1e-9;

bool Finite(const CFPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsFresh(const CCommand* asking) {
  return asking == nullptr || (dynamic_cast<const CLineCommand*>(asking) && asking->GetPointCount() == 0);
}

// Centre and radius of a circle or of an arc's circle; false when collinear.
bool CircleOf(const CDrawObject& object, CFPoint& centre, double& radius) {
  if (object.GetTypeCode() == EntityType::kCircle) {
    centre = object.Vertex(0);
    const CFPoint on = object.Vertex(1);
    radius = std::hypot(on.x - centre.x, on.y - centre.y);
    return radius > 0.0;
  }
  const auto* arc = dynamic_cast<const CArc*>(&object);
  return arc != nullptr &&
         arc->CircleFrom3Points(object.Vertex(0), object.Vertex(1), object.Vertex(2), centre, radius) == 0 &&
         radius > 0.0;
}

// The tangent points from `from`: the direction to it turned by +/- the angle
// whose cosine is r / d; the one nearer the pick, the second on a tie.
bool TangentPointOnCircle(const CFPoint& centre, double radius, const CFPoint& from, const CFPoint& pick,
                          CFPoint& tangent) {
  const double dx = from.x - centre.x;
  const double dy = from.y - centre.y;
  const double d = std::hypot(dx, dy);
  if (!(d > 0.0) || d < radius * (1.0 - kOnCircle))
    return false;
  const double c = std::min(1.0, radius / d);
  const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
  const double ux = dx / d;
  const double uy = dy / d;
  const CFPoint a(centre.x + radius * (ux * c - uy * s), centre.y + radius * (uy * c + ux * s));
  const CFPoint b(centre.x + radius * (ux * c + uy * s), centre.y + radius * (uy * c - ux * s));
  const double da = std::hypot(a.x - pick.x, a.y - pick.y);
  const double db = std::hypot(b.x - pick.x, b.y - pick.y);
  tangent = da < db ? a : b;
  return true;
}

bool HasTangents(int type) {
  using namespace EntityType;
  return type == kArc || type == kCircle || type == kBezier || type == kComplexCurve || type == kEllipse ||
         type == kParabola || type == kEllipticalArc;
}

// A complex curve of spans answers through its span under the pick.
const CDrawObject& SpanUnder(CDrawObject& object, const CFPoint& pick, std::unique_ptr<CDrawObject>& span) {
  span.reset();
  if (object.HasSegments())
    span = object.GetSegmentAt(pick);
  return span ? *span : object;
}

// The tangent snap's curve handed to a constrained line command; false for
// any other asking command or a curve that is no arc or circle.
bool HandToConstrainedLine(CCommand* asking, CDrawObject& object, const CFPoint& pick) {
  if (auto* perpLine = dynamic_cast<CLineConstrainedPerpCommand*>(asking)) {
    perpLine->SetTangentObject(1, &object, pick);
    return true;
  }
  auto* tangentLine = dynamic_cast<CLineConstrainedTangentCommand*>(asking);
  const int type = object.GetTypeCode();
  if (tangentLine == nullptr || (type != EntityType::kArc && type != EntityType::kCircle))
    return false;
  CFPoint centre;
  object.GetCenter(centre);
  tangentLine->SetTangentCircle(1, centre, object.Vertex(1));
  return true;
}

void SetProcessorFlag(CCommandProcessor* processor, bool on) {
  if (processor)
    processor->SetPerpTangentActive(on);
}

}  // namespace

// ---- Perpendicular

CSnapPerpendicularCommand::~CSnapPerpendicularCommand() {
  if (m_flagSet)
    SetProcessorFlag(GetProcessor(), false);
}

bool CSnapPerpendicularCommand::Start() {
  if (const CMouseInfo* mouse = GetActiveMouseInfo())
    m_reference = mouse->GetLastPoint();
  m_object = nullptr;
  if (IsRepeatOfParent() || IsParentCommand(CommandIds::kSM, -1))
    return 1;
  SetProcessorFlag(GetProcessor(), true);
  m_flagSet = true;
  return 0;
}

bool CSnapPerpendicularCommand::FootOnObject(const CDrawObject& object, const CFPoint& from, CFPoint& foot) {
  return KindSnapPerpendicularFoot(object, foot, from) && Finite(foot);
}

CCommandResult CSnapPerpendicularCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult done(CCommandResult::kDone);
  if (CountMiss() != 0)
    return done;
  const CFPoint pick = GetObjectPickPoint(point);
  CCommand* asking = GetParentCommand();
  if (IsFresh(asking)) {
    PostCommand(CommandIds::kDotPERP);
    DeliverPoint(pick);
    return done;
  }
  const CMouseInfo* mouse = GetActiveMouseInfo();
  m_pointCount = asking->GetPointCount();
  CFPoint from = m_gaveFirst ? m_firstGiven : (mouse ? mouse->GetLastPoint() : m_reference);
  if (m_object == nullptr) {
    CFPoint nearest;
    m_object = FindObjectNear(pick, nearest);
    if (m_object == nullptr || !AcceptObject(m_object)) {
      m_object = nullptr;
      ShowObjectNotFoundWarning();
      return done;
    }
  }
  if (m_pointCount != 0 && IsMacroStarted() && PointDistance(from, pick) < kSameMacroPoint)
    from = m_reference;
  if (m_pointCount == 0)
    from = pick;
  const CDrawObject& object = SpanUnder(*m_object, pick, m_segment);
  if (!FootOnObject(object, from, m_foot)) {
    ShowNotFoundWarning(QStringLiteral("No perpendicular point on that object, please try again."));
    return done;
  }
  if (m_pointCount == 0) {
    // The asking command takes the foot as its first point and the snap waits
    // for the pick that gives the perpendicular from there.
    m_firstGiven = m_foot;
    m_gaveFirst = true;
    if (CMouseInfo* cursor = GetActiveMouseInfo())
      cursor->SetCursorPoint(m_foot, true);
    asking->OnPointInput(m_foot);
    return {};
  }
  double elevation = 0.0;
  if (object.HasAny3DPoint()) {
    double parameter = 0.0;
    Point3D at{};
    if (object.GetParameterAtPoint(parameter, m_foot) && object.Point3DAtParameter(at, parameter) &&
        std::hypot(at.x - m_foot.x, at.y - m_foot.y) < kElevationReach && std::isfinite(at.z))
      elevation = at.z;
  }
  if (!DeliverPoint(m_foot, elevation)) {
    ShowObjectNotFoundWarning();
    return done;
  }
  // A constrained line at its end takes the object as its second constraint.
  if (m_pointCount == 2) {
    auto* tangentLine = dynamic_cast<CLineConstrainedTangentCommand*>(asking);
    if (tangentLine && m_object->GetTypeCode() == EntityType::kLine)
      tangentLine->SetPerpendicularLine(1, m_object->Vertex(0), m_object->Vertex(1));
    else if (auto* perpLine = dynamic_cast<CLineConstrainedPerpCommand*>(asking))
      perpLine->SetSnapObject(1, m_object);
  }
  return done;
}

// ---- Tangent

CSnapTangentCommand::CSnapTangentCommand() = default;

// The flag goes with the snap, so the next nested point is not taken for a
// tracking point of a snap that has ended.
CSnapTangentCommand::~CSnapTangentCommand() {
  if (m_flagSet)
    SetProcessorFlag(GetProcessor(), false);
}

bool CSnapTangentCommand::Start() {
  if (CSnapBaseCommand::Start())
    return 1;
  SetProcessorFlag(GetProcessor(), true);
  m_flagSet = true;
  return 0;
}

bool CSnapTangentCommand::TangentOnObject(const CDrawObject& object, const CFPoint& from, const CFPoint& pick,
                                          CFPoint& tangent) {
  using namespace EntityType;
  const int type = object.GetTypeCode();
  if (!HasTangents(type) || !Finite(from))
    return false;
  bool found = false;
  if (type == kArc || type == kCircle) {
    CFPoint centre;
    double radius = 0.0;
    found = CircleOf(object, centre, radius) && TangentPointOnCircle(centre, radius, from, pick, tangent);
  } else {
    found = SolveLineConditionOnCurve(object, from, true, pick, tangent);
  }
  return found && Finite(tangent);
}

CCommandResult CSnapTangentCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult done(CCommandResult::kDone);
  if (CountMiss() != 0)
    return done;
  m_pick = GetObjectPickPoint(point);
  CCommand* asking = GetParentCommand();
  if (IsFresh(asking)) {
    PostCommand(CommandIds::kDotTAN);
    DeliverPoint(m_pick);
    return done;
  }
  // The tangent circle takes the pick as a line of its own, in place of "C3".
  if (dynamic_cast<CCircle3Command*>(asking) && asking->GetPointCount() == 0) {
    asking->EndCommand();
    PostCommand(CommandIds::kCTAN);
    DeliverPoint(m_pick);
    return done;
  }
  if (auto* circle = dynamic_cast<CCircleConstrainedTangentCommand*>(asking)) {
    if (asking->GetPointCount() == 1)
      circle->SetSecondPickIsLine();
    else if (asking->GetPointCount() == 2)
      circle->SetThirdPickIsLine();
    DeliverPoint(m_pick);
    return done;
  }
  const CMouseInfo* mouse = GetActiveMouseInfo();
  CFPoint from = mouse ? mouse->GetLastPoint() : m_reference;
  if (m_object == nullptr) {
    CFPoint nearest;
    m_object = FindObjectNear(m_pick, nearest);
    if (m_object == nullptr || !AcceptObject(m_object)) {
      m_object = nullptr;
      ShowObjectNotFoundWarning();
      return done;
    }
    m_pointCount = asking->GetPointCount();
    m_objectPick = m_pick;
  }
  if (m_pointCount == 0)
    from = m_pick;
  const CDrawObject& object = SpanUnder(*m_object, m_objectPick, m_segment);
  if (!HasTangents(object.GetTypeCode())) {
    ShowNotFoundWarning(QStringLiteral("Object must be a circle, arc or curve, please try again."));
    return done;
  }
  const int askingCount = asking->GetPointCount();
  if (m_pointCount == 0 && askingCount == 0) {
    // No line to be tangent yet: the point of the curve under the pick stands
    // in until the next pick, which moves it to the tangent point.
    CFPoint on;
    object.DistanceToPoint(m_pick, on);
    if (!Finite(on))
      return done;
    if (CMouseInfo* cursor = GetActiveMouseInfo())
      cursor->SetCursorPoint(on, true);
    asking->OnPointInput(on);
    return {};
  }
  // A constrained line takes the curve as its second constraint and the pick unchanged.
  if (m_pointCount != 0 && HandToConstrainedLine(asking, *m_object, m_pick)) {
    DeliverPoint(m_pick);
    return done;
  }
  // Seen from the second pick both tangent points lie equally far from it:
  // the side where the curve was picked decides.
  const CFPoint& side = m_pointCount == 0 ? m_objectPick : m_pick;
  if (!TangentOnObject(object, from, side, m_tangent)) {
    ShowNotFoundWarning(QStringLiteral("No tangent from inside the curve, please try again."));
    return done;
  }
  if (m_pointCount == 0) {
    if (askingCount == 1) {
      asking->EraseRubberBand();
      asking->SetTrackingPoint(0, m_tangent);
      asking->OnPointInput(m_pick);
    }
    return done;
  }
  if (!DeliverPoint(m_tangent))
    ShowObjectNotFoundWarning();
  return done;
}
