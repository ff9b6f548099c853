// What every object snap shares: the miss counter, the object filter, the
// search point and the delivery of the found point.
#include "commands/snaps/CSnapBaseCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/SnapObjectPick.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/SurveyPointCapable.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Gives the object snaps their common behaviour while they run on top of the command that asked
// for a point. Mouse moves, wheel input, cursor tracking and rubber band erasing are passed to
// that parent command, so it goes on reacting during the snap. A snap takes its search position
// from GetObjectPickPoint, looks for an object with FindObjectNear and hands the result over with
// DeliverPoint. CountMiss limits how many point inputs one snap takes.
IMPLEMENT_SERIAL(CSnapBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kMostMisses = 11;
constexpr int kMostCounter = 15;
constexpr double kLeastPickInches = 0.05;

bool HasElevationKind(int type) {
  using namespace EntityType;
  // The range test relies on the numeric order of the type codes from kPoint to kComplexCurve; a
  // code added between them is let in as well.
  return (type >= kPoint && type <= kComplexCurve) || type == kEllipse || type == kParabola || type == 20;
}

}  // namespace

// The survey add-on is asked once, here; showing or hiding it later does not change a snap that
// already exists.
CSnapBaseCommand::CSnapBaseCommand() : m_labelTextAllowed(!IsSurveyAddonVisible()) {}

void CSnapBaseCommand::OnCancel() {
  ClearPendingOffsetPick();
  CCommand::OnCancel();
}

void CSnapBaseCommand::ClearPendingOffsetPick() {
  if (CCommandProcessor* processor = GetProcessor())
    processor->SetPendingOffsetPick(0, CFPoint());
}

void CSnapBaseCommand::EraseRubberBand() {
  if (CCommand* parent = GetParentCommand())
    parent->EraseRubberBand();
}

void CSnapBaseCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (CCommand* parent = GetParentCommand())
    parent->OnMouseMove(flags, point);
}

bool CSnapBaseCommand::WantsCursorTracking() const {
  CCommand* parent = GetParentCommand();
  return parent != nullptr && parent->WantsCursorTracking();
}

bool CSnapBaseCommand::OnMouseWheel(unsigned flags, int delta, POINT position) {
  CCommand* parent = GetParentCommand();
  return parent != nullptr && parent->OnMouseWheel(flags, delta, position);
}

bool CSnapBaseCommand::OnWheelModifier(const WheelInput& wheel) {
  CCommand* parent = GetParentCommand();
  return parent != nullptr && parent->OnWheelModifier(wheel);
}

int CSnapBaseCommand::CountMiss() {
  // SetMissCount can store any number. Values outside 0 to 15 start again from 0, while 11 to 15
  // make the snap give up at this very call.
  if (m_missCount < 0 || m_missCount > kMostCounter)
    m_missCount = 0;
  // Starting from 0, eleven calls see 0 to 10 and return 0; the twelfth sees 11, resets the
  // counter and returns 1.
  if (m_missCount++ >= kMostMisses) {
    m_missCount = 0;
    return 1;
  }
  return 0;
}

int CSnapBaseCommand::AcceptObject(CDrawObject* object) {
  if (object == nullptr)
    return 0;
  const int type = object->GetTypeCode();
  const bool pointsOnly = m_pointsOnly || IsSnapPointsOnly();
  const bool elevationOnly = m_elevationOnly || IsSnapElevationOnly();
  // The points-only filter comes first and decides alone. With elevation-only also on, a point
  // needs 3D coordinates but no point number; without it, the point number is what counts.
  if (pointsOnly) {
    if (type != EntityType::kPoint)
      return 0;
    return (elevationOnly ? object->HasAll3DPoints()
                            : (object->AsSurveyPoint() && object->AsSurveyPoint()->HasPointNumber()))
               ? 1
               : 0;
  }
  if (elevationOnly)
    return HasElevationKind(type) && object->HasAll3DPoints() ? 1 : 0;
  // Survey labels (number, coordinates, elevation) are not snapped to while
  // the surveying commands are shown.
  if (!m_labelTextAllowed && type == EntityType::kTextLine &&
      object->GetXDataInt(QStringLiteral("F2F_TEXT_KIND"), 0, false) >= 1)
    return 0;
  return 1;
}

CFPoint CSnapBaseCommand::GetObjectPickPoint(const CFPoint& point) const {
  if (IsMacroStarted())
    return point;
  const CMouseInfo* mouse = GetActiveMouseInfo();
  return mouse ? mouse->GetMousePoint() : point;
}

CDrawObject* CSnapBaseCommand::FindObjectNear(const CFPoint& p, CFPoint& nearest) const {
  SnapPickRule rule;
  rule.leastInches = kLeastPickInches;
  rule.finiteNearestOnly = true;
  return FindSnapObjectNear(GetDocument(), p, rule, nearest);
}

bool CSnapBaseCommand::DeliverPoint(const CFPoint& point, double elevation) {
  CMouseInfo* mouse = GetActiveMouseInfo();
  const CViewWorld* world = GetActiveViewWorld();
  if (mouse == nullptr || world == nullptr)
    return false;
  const bool tracks = WantsCursorTracking();
  // The cursor has to be in place before the press is posted, because the press delivers the
  // cursor's point. If placing fails, no press follows and the asking command receives nothing.
  if (!mouse->PlaceCursorNoTrap(*world, point, CMouseInfo::MoveContext{tracks, tracks}, elevation))
    return false;
  Host().PostLButtonDown();
  return true;
}
