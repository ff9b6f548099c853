// The one-pick point snaps and the exact points they take from an object.
#include "commands/snaps/PointSnapCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/KindSnapPoints.h"
#include "commands/snaps/MidBetweenSnapCommand.h"
#include "commands/snaps/PercentSnapCommands.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/Point3D.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <memory>

// Turns one pick into an exact point of the object under it and hands that point on through
// DeliverPoint. The four pick commands follow the same path in OnPointInput: CountMiss may end the
// snap first, then the pick point is settled, FindObjectNear looks up the object and a geometry
// helper computes the point. The helpers are free functions that keep no state and report failure
// by their return value. The last point and grid snap commands take no pick and do their work in
// Start. The table at the end ties the typed names to the command classes.
IMPLEMENT_SERIAL(CSnapMidPointCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapCenterCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapFociCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapQuadrantCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapLastPointCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapToGridCommand, CCommand, 1, ClassCategory::plain);

namespace {

const CCommandResult kFinished(CCommandResult::kDone);
// Quadrant points farther than this from the pick are not taken.
constexpr double kFarthestQuadrant = 1000000.0;
// Relative to the squared longer axis, so the test for a circle works alike for tiny and huge
// ellipses.
constexpr double kRoundEllipse = 1e-12;

bool IsFinite(const CFPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

bool SnapMidPointOf(const CDrawObject& object, Point3D& point) {
  return KindSnapMidPoint(object, point);
}

bool SnapCenterOf(const CDrawObject& object, CFPoint& point) {
  // When this answers false for a NaN or infinite centre, point has already been written, so
  // callers must go by the result.
  return KindSnapCenter(object, point) && IsFinite(point);
}

bool SnapFocusOf(const CDrawObject& object, const CFPoint& pick, CFPoint& point) {
  CFPoint centre;
  double first = 0.0;
  double second = 0.0;
  double rotation = 0.0;
  if (const auto* ellipse = dynamic_cast<const CEllipse*>(&object))
    ellipse->GetEllipseData(centre, first, second, rotation);
  else if (const auto* arc = dynamic_cast<const CEllArc*>(&object))
    arc->GetEllipseData(centre, first, second, rotation);
  else
    return false;
  // The two axis lengths come in either order, so they are sorted here; the formula below needs
  // the longer one as a.
  const double a = std::max(first, second);
  const double b = std::min(first, second);
  // Axes equal to rounding: a circle, whose foci would be noise.
  const double squared = a * a - b * b;
  // Written as a negated "greater than" so that a NaN axis also ends here instead of reaching the
  // square root.
  if (!(squared > kRoundEllipse * a * a))
    return false;
  const double c = std::sqrt(squared);
  // The foci lie on the longer axis, a quarter turn from rotation when second is the longer. With
  // first 3, second 5 and rotation 0, c is sqrt(25 - 9) = 4 and the foci sit 4 above and below the
  // centre.
  const double major = first > second ? rotation : rotation + kHalfPi;
  const CFPoint axis(std::cos(major) * c, std::sin(major) * c);
  NearerPoint(point, pick, centre + axis, centre - axis);
  return IsFinite(point);
}

bool SnapQuadrantOf(const CDrawObject& object, const CFPoint& pick, CFPoint& point) {
  if (object.GetTypeCode() != EntityType::kCircle)
    return false;
  const CFPoint c = object.Vertex(0);
  // Vertex 0 is the centre and vertex 1 a point on the circle, so the radius is their distance.
  const double r = PointDistance(c, object.Vertex(1));
  const CFPoint quadrants[] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
  double best = kFarthestQuadrant;
  bool found = false;
  for (const CFPoint& q : quadrants) {
    const double d = PointDistance(q, pick);
    // The strict comparison keeps the earlier entry on a tie, so the array order matters. For
    // centre (10, 10), radius 5 and pick (14, 11), east (15, 10) is about 1.41 away and north (10,
    // 15) about 5.66, so east wins.
    if (d < best) {
      best = d;
      point = q;
      found = true;
    }
  }
  return found && IsFinite(point);
}

// ---- Mid point

QString CSnapMidPointCommand::GetPrompt() const {
  return QStringLiteral("Select object> ") + GetInputText();
}

CCommandResult CSnapMidPointCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return kFinished;
  // The same pick finds the object and, for a polyline, the span.
  const CFPoint pick = GetObjectPickPoint(point);
  CFPoint on;
  CDrawObject* object = FindObjectNear(pick, on);
  if (object == nullptr) {
    ShowObjectNotFoundWarning();
    return {};
  }
  // A polyline's span under the pick stands for the polyline.
  std::unique_ptr<CDrawObject> span;
  if (object->IsBulgePolyline() && object->HasSegments()) {
    span = object->GetSegmentAt(pick);
    if (!span)
      return kFinished;
    object = span.get();
  }
  Point3D mid{};
  // An object without a mid point ends the snap with nothing delivered; a pick that finds no
  // object warns and leaves the snap waiting.
  if (SnapMidPointOf(*object, mid))
    DeliverPoint(CFPoint(mid.x, mid.y), mid.z);
  return kFinished;
}

// ---- Centre

QString CSnapCenterCommand::GetPrompt() const {
  return QStringLiteral("Select an Arc, Circle, Ellipse, or Elliptical Arc object> ") + GetInputText();
}

CCommandResult CSnapCenterCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return kFinished;
  const CFPoint pick = GetObjectPickPoint(point);
  CFPoint on;
  CDrawObject* object = FindObjectNear(pick, on);
  // Unlike the mid point and focus snaps, a pick that finds nothing ends this one without a
  // warning.
  if (object == nullptr)
    return kFinished;
  // A complex curve gives the centre of its span under the pick, which must be an arc.
  std::unique_ptr<CDrawObject> span;
  if (object->HasSegments()) {
    span = object->GetSegmentAt(pick);
    if (!span || span->GetTypeCode() != EntityType::kArc)
      return kFinished;
    object = span.get();
  }
  CFPoint centre;
  // Calls KindSnapCenter rather than SnapCenterOf to keep two failures apart: a kind without a
  // centre warns and lets the user pick again, while a centre that is not finite ends the snap
  // with no point.
  if (!KindSnapCenter(*object, centre)) {
    ShowObjectNotFoundWarning();
    return {};
  }
  if (IsFinite(centre))
    DeliverPoint(centre);
  return kFinished;
}

// ---- Focus

QString CSnapFociCommand::GetPrompt() const {
  return QStringLiteral("Select Elliptical Object> ") + GetInputText();
}

CCommandResult CSnapFociCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return kFinished;
  const CMouseInfo* mouse = GetActiveMouseInfo();
  // The cursor state's point takes precedence; the point passed in serves when there is no active
  // mouse info. It also decides which of the two foci is taken.
  const CFPoint pick = mouse ? mouse->GetMousePoint() : point;
  CFPoint on;
  CDrawObject* object = FindObjectNear(pick, on);
  if (object == nullptr) {
    ShowObjectNotFoundWarning();
    return {};
  }
  CFPoint focus;
  if (SnapFocusOf(*object, pick, focus))
    DeliverPoint(focus);
  return kFinished;
}

// ---- Quadrant

QString CSnapQuadrantCommand::GetPrompt() const {
  return QStringLiteral("Select circle near quadrant point> ") + GetInputText();
}

CCommandResult CSnapQuadrantCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return kFinished;
  const CMouseInfo* mouse = GetActiveMouseInfo();
  const CFPoint pick = mouse ? mouse->GetMousePoint() : point;
  CFPoint on;
  CDrawObject* object = FindObjectNear(pick, on);
  CFPoint quadrant;
  // The order of the tests matters: the object is dereferenced only once found, and the quadrant
  // delivered only once computed. A refused delivery gets the same message as a missed circle, and
  // the snap goes on waiting.
  if (object == nullptr || !SnapQuadrantOf(*object, pick, quadrant) || !DeliverPoint(quadrant)) {
    BeepUnlessExpert(0);
    ShowPromptMessage(QStringLiteral("[Circle not found, please try again.]"));
    return {};
  }
  return kFinished;
}

// ---- Last point and grid snap

bool CSnapLastPointCommand::Start() {
  if (CMouseInfo* mouse = GetActiveMouseInfo()) {
    // The point must be locked before the click is posted, and no click is posted if the lock
    // fails. Start returns 1 in either case.
    if (mouse->LockPoint(mouse->GetLastPoint()))
      Host().PostLButtonDown();
  }
  return 1;
}

bool CSnapToGridCommand::Start() {
  bool on = GetSettingValues()->SnapToGrid != 0;
  // The setting is written only if ToggleFlag answers true; the message below reads the setting
  // back, so it shows the state really in force.
  if (ToggleFlag(on))
    SetSnapToGrid(*GetSettingValues(), on ? 1 : 0);
  ShowPromptMessage(QStringLiteral("Grid Snap : %1").arg(OnOffText(GetSettingValues()->SnapToGrid)));
  return 1;
}

// Two rows name classes that are declared in the mid-between and percent snap headers. The grid
// row also gets a settings menu entry whose check mark follows SnapToGrid.
constexpr CommandRow kPointSnapCommandsRows[] = {
    {"SM", CommandIds::kSM, RUNTIME_CLASS(CSnapMidPointCommand), "Snap Midpoint", "Snaps"},
    {"S2", CommandIds::kS2, RUNTIME_CLASS(CSnapMidPoint2Command), "Snap Midpoint2", "Snaps"},
    {"SN", CommandIds::kSN, RUNTIME_CLASS(CSnapCenterCommand), "Snap Center", "Snaps"},
    {"SR", CommandIds::kSR, RUNTIME_CLASS(CSnapPercentageCommand), "Snap Percentage", "Snaps"},
    {"S5", CommandIds::kS5, RUNTIME_CLASS(CSnapFociCommand), "Snap Foci", "Snaps"},
    {"SQ", CommandIds::kSQ, RUNTIME_CLASS(CSnapQuadrantCommand), "Snap Quadrant", "Snap", 4},
    {"LP", CommandIds::kLP, RUNTIME_CLASS(CSnapLastPointCommand), "Last Point", "Snap"},
    WithMenu({"SG", CommandIds::kSG, RUNTIME_CLASS(CSnapToGridCommand), "Snap to Grid", "Grid"},
             {FrameMenu::kSettings, 1, 20, "Snap to Grid", CheckedWhileOn(TV_MENU_SETTING(SnapToGrid))}),
};
COMMAND_FAMILY(PointSnapCommands, CommandSet::kMain, kPointSnapCommandsRows)
