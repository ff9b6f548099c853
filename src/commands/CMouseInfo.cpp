// The mouse state of a view: the move core (grid, ortho, stop angles and the
// ortho trap), the locked point and the exclusive-or cursor cross.
#include "commands/CMouseInfo.h"

#include "commands/SnapOffsetNodes.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "display/CViewWorld.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "util/InputState.h"

#include <algorithm>
#include <cmath>

namespace {

// Screen distance from the last point below which the stop angle may be chosen anew.
constexpr int kNearReferencePixels = 40;

bool IsFinitePoint(const CFPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Wraps once into [0, 2 pi).
double NormalizeAngle(double a) {
  if (a < 0.0)
    a += kTwoPi;
  else if (a >= kTwoPi)
    a -= kTwoPi;
  return a;
}

// The fallback also keeps the divisions by this value away from zero.
double ScreenDpi() {
  const double dpi = GetSettingValues()->ScreenDPI;
  return dpi > 0.0 ? dpi : 96.0;
}

// Inches of screen per world unit.
double ZoomScale(const CViewWorld& view) {
  return view.GetPixelsPerUnitX() / ScreenDpi();
}

// The OrthoAngle setting in [0, pi/2).
double OrthoBaseAngle() {
  double a = GetSettingValues()->OrthoAngle;
  if (!std::isfinite(a))
    return 0.0;
  a = WithoutManyTurns(a, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a -= kTwoPi;
  // The axes repeat each quarter turn, so 120 degrees describes the same pair of axes as 30.
  while (a >= kHalfPi)
    a -= kHalfPi;
  return a < 0.0 ? 0.0 : a;
}

// Into [0, pi/2): the four directions of a pair of axes share one value.
double QuarterTurnAngle(double a) {
  // fmod keeps the sign of its argument: -30 degrees stays -30 and needs the quarter turn added to
  // become 60.
  a = std::fmod(a, kHalfPi);
  return a < 0.0 ? a + kHalfPi : a;
}

// On a hit, out is the cursor swung round last onto the exact direction at an unchanged distance.
// On a miss out is not written.
bool TestOrthoTrapAngle(double degrees, const CFPoint& last, const CFPoint& cursor, CFPoint& out) {
  if (!DoublesEqual(PointAngle(last, cursor), DegToRad(degrees), DegToRad(5.0)))
    return false;
  PolarPoint(out, last, PointDistance(last, cursor), DegToRad(degrees));
  return true;
}

}  // namespace

// The height goes to m_cursorZ only; the three-value point gets 0.
void CMouseInfo::SetCursorPoint(const CFPoint& p, bool alsoLast, double z) {
  if (alsoLast)
    m_last = p;
  m_cursor = p;
  m_cursorZ = z;
  m_point3D = MakePoint3D(p.x, p.y, 0.0);
  m_cursorFreeNow = true;
}

CFPoint CMouseInfo::SnapToGrid(const CFPoint& p) {
  const Settings& c = *GetSettingValues();
  auto snap = [](double v, double origin, double size) {
    if (!(size > 0.0))
      size = 1.0;
    // With origin 0 and size 10, 15 gives floor(20.000001 / 10) * 10 = 20 and -15 gives
    // floor(-10.000001 / 10) * 10 = -20. Without the nudge -15 would land on -10.
    const double nudge = std::copysign(1e-6, v);
    return std::floor((v + nudge - origin + size / 2.0) / size) * size + origin;
  };
  return {snap(p.x, c.GridOriginX, c.GridSizeX), snap(p.y, c.GridOriginY, c.GridSizeY)};
}

// A refused point leaves an earlier lock as it was. The press flag is cleared here, so a caller
// that wants it must set it after this call.
bool CMouseInfo::LockPointValue(double x, double y, double value) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(value))
    return false;
  m_locked = CFPoint(x, y);
  m_lockedValue = value;
  m_lockPending = true;
  m_lockForPress = false;
  return true;
}

// Passing false does more than peek: it leaves the lock pending even if none was before. The
// coordinates are not cleared, so without a lock the answer is the place locked last. The held
// stop angle is released either way.
Point3D CMouseInfo::TakeLockedPoint(bool consume) {
  m_lockPending = !consume;
  m_holdAngle = false;
  return MakePoint3D(m_locked.x, m_locked.y, m_lockedValue);
}

void CMouseInfo::CancelLockedPoint() {
  m_lockPending = false;
  m_dragEnded = false;
}

bool CMouseInfo::TakeDragEnded() {
  const bool ended = m_dragEnded;
  m_dragEnded = false;
  return ended;
}

void CMouseInfo::SetDragEnded(bool ended) {
  m_dragEnded = ended;
  if (!ended)
    m_lockedValue = 0.0;
}

void CMouseInfo::SetPendingValue(double value) {
  m_pendingValue = value;
  m_hasPendingValue = true;
}

// Only the flag is cleared; the number stays, so HasPendingValue must be asked first to tell a new
// value from an old one.
double CMouseInfo::TakePendingValue() {
  m_hasPendingValue = false;
  return m_pendingValue;
}

// The force flag makes the next IsNearReference call answer true, and the free flag makes
// ComputeStopAngle skip its early returns. Dropping the hold matters too, as a held angle is
// returned before either flag is looked at.
void CMouseInfo::ResetStopAngle() {
  m_forceAngle = true;
  m_cursorFreeNow = true;
  m_holdAngle = false;
}

bool CMouseInfo::IsCursorFree() {
  return GetSettingValues()->CursorFree != 0;
}

bool CMouseInfo::GetOrthoSegment(CFPoint& last, CFPoint& cursor, bool commandTracks) const {
  if (!IsOrthoActive(*GetSettingValues()) || !commandTracks)
    return false;
  last = m_last;
  cursor = m_cursor;
  return true;
}

// A step that is not positive, or a base that is not finite, leaves the list empty, which
// NearestStopAngle answers with the direction it was given.
void CMouseInfo::BuildStopAngles(double base, double step) {
  m_stopAngles.clear();
  if (!(step > 0.0) || !std::isfinite(base))
    return;
  // The count runs one step past the start. Base 0 with a quarter-turn step gives 0, 90, 180, 270
  // and 360 degrees; the entry at 360 is what lets a direction of 350 find its neighbour by plain
  // difference.
  for (int i = 0; i < kTwoPi / step + 1.0; ++i) {
    double a = base + i * step;
    if (a > kTwoPi)
      a -= kTwoPi;
    m_stopAngles.push_back(a);
  }
}

double CMouseInfo::NearestStopAngle(double direction) const {
  if (m_stopAngles.empty()) {
    BeepUnlessExpert(0);
    return direction;
  }
  // Directions a hair off the positive x axis, on either side, count as exactly 0.
  if (std::fabs(direction) < 0.001 || std::fabs(direction - kTwoPi) < 0.01)
    direction = 0.0;
  direction = NormalizeAngle(direction);
  double best = kTwoPi;
  double winner = m_stopAngles.front();
  for (double a : m_stopAngles) {
    const double d = std::fabs(direction - a);
    if (d < best) {
      best = d;
      winner = a;
    }
  }
  // An entry of a full turn comes out as 0, so callers see one value for that direction.
  return NormalizeAngle(winner);
}

// A pending force request is used up by this call, whatever the distance. Otherwise the world
// distance is turned into pixels, so the limit feels the same at each zoom.
bool CMouseInfo::IsNearReference(const CViewWorld& view, const CFPoint& a, const CFPoint& b) {
  if (m_forceAngle) {
    m_forceAngle = false;
    return true;
  }
  return PointDistance(a, b) * view.GetPixelsPerUnitX() < kNearReferencePixels;
}

// Either keeps the present stop angle or picks a new one from the direction last to cursor.
// Keeping it while the cursor is far away stops the rubber line from jumping between rays; coming
// back near the last point allows another choice.
double CMouseInfo::ComputeStopAngle(const CViewWorld& view, double base, bool stopAnglesApply) {
  const bool free = IsCursorFree();
  double step = kHalfPi;
  if (stopAnglesApply) {
    // Asked before the test below so that a force request is used up even when the angle would be
    // chosen anyway.
    const bool near = IsNearReference(view, m_last, m_cursor);
    if (free && !near && !m_cursorFreeNow)
      return m_stopAngle;
    step = GetSettingValues()->OrthoStopAngle;
  } else {
    // Set when a snap placed the cursor, and dropped when the locked point is taken: moves in
    // between must not turn the ray.
    if (m_holdAngle)
      return m_stopAngle;
    // TrackMouse stored the cursor of the move before here. With a free cursor the marker, which
    // is the mouse itself at this moment, is measured instead.
    const CFPoint previous(m_point3D.x, m_point3D.y);
    const bool near = IsNearReference(view, m_last, free ? m_marker : previous);
    if (!near && !m_cursorFreeNow)
      return m_stopAngle;
  }
  BuildStopAngles(base, step);
  return NearestStopAngle(PointAngle(m_last, m_cursor));
}

void CMouseInfo::ProjectOnStopRay(double stopAngle, double base) {
  CFPoint far;
  // The ray needs a second point; taking it at the cursor's distance makes it long enough for the
  // foot. With last (0,0), cursor (10,3) and angle 0, far lies on the x axis and the foot is
  // (10,0).
  PolarPoint(far, m_last, PointDistance(m_last, m_cursor), stopAngle);
  CFPoint foot;
  ProjectPointOnSegment(foot, m_last, far, m_cursor);
  // With upright axes the sine and cosine leave tiny remainders, so the coordinate shared with the
  // last point is copied to make the segment exactly horizontal or vertical. Turned axes share no
  // coordinate.
  if (base == 0.0) {
    if (std::fabs(foot.x - m_last.x) < 1e-10)
      foot.x = m_last.x;
    else if (std::fabs(foot.y - m_last.y) < 1e-10)
      foot.y = m_last.y;
  }
  m_cursor = foot;
  m_projected = foot;
}

bool CMouseInfo::ApplyOrthoTrap(const CViewWorld& view, const CFPoint& last, CFPoint& cursor, bool trapAllowed) {
  m_trapTriggered = false;
  m_trapByStopAngle = false;
  const Settings& c = *GetSettingValues();
  const double zoom = ZoomScale(view);
  // The trap stays out of the way until the cursor is at least half an inch of screen from the
  // last point. Written as a negated >=, the test also refuses a distance that is not a number.
  if (c.TrapOrtho == 0 || !trapAllowed || !(PointDistance(last, cursor) * zoom >= 0.5))
    return false;
  CFPoint out;
  bool hit = false;
  // Angles are compared by plain difference, so 360 stands beside 0: a direction of 357 degrees is
  // 3 away from the former but 357 from the latter.
  for (double degrees : {0.0, 360.0, 90.0, 180.0, 270.0}) {
    if (TestOrthoTrapAngle(degrees, last, cursor, out)) {
      hit = true;
      break;
    }
  }
  if (!hit) {
    const double stop = c.OrthoStopAngle;
    // The small addition keeps a step such as 15 degrees from being cut to 14 by rounding. Steps
    // below one whole degree become 0 and are refused by the remainder test as well.
    const int degrees = static_cast<int>(RadToDeg(stop + 0.001));
    // The axes and the diagonals are the axis test's; a step that is not
    // positive would never end.
    if (!(stop > 0.0) || !std::isfinite(stop) || degrees % 45 == 0)
      return false;
    for (int k = 1; k * stop < kTwoPi; ++k) {
      if (TestOrthoTrapAngle(RadToDeg(k * stop), last, cursor, out)) {
        hit = true;
        m_trapByStopAngle = true;
      }
    }
    if (!hit)
      return false;
  }
  // Both sides are inches of screen, so the resolution cancels out and TrapThreshold acts as a
  // number of pixels. The cursor is changed only here, after the angle test has passed too.
  if (PointDistance(cursor, out) * zoom < c.TrapThreshold / ScreenDpi()) {
    cursor = out;
    m_trapTriggered = true;
    return true;
  }
  return false;
}

bool CMouseInfo::TestTrapAngle(const CViewWorld& view, double trapAngle, double direction) const {
  if (GetSettingValues()->UseSnapOffsetTrapAngle == 0 || IsAltDown())
    return false;
  if (!std::isfinite(trapAngle) || !std::isfinite(direction))
    return false;
  const double pixels = PointDistance(m_last, m_cursor) * view.GetPixelsPerUnitX();
  // Up to 100 pixels the factor is 0.5 and the tolerance 6 degrees; at 200 pixels it is 3 degrees
  // and at 600 pixels 1 degree. The lower bound also avoids a division by zero when cursor and
  // last point coincide.
  const double f = std::max(0.5, pixels / 100.0 * 0.5);
  const double tolerance = DegToRad(3.0 / f);
  // The distance to the nearest of the four axis directions, taken round the
  // circle so that a direction just below 2 pi meets an axis at 0.
  const double off = QuarterTurnAngle(direction - trapAngle);
  // A direction 1 degree short of an axis gives an off of 89 degrees, and 90 - 89 = 1 is the real
  // gap.
  return std::min(off, kHalfPi - off) <= tolerance;
}

// Order matters here: the old cursor is saved, the grid is applied, and then one constraint at
// most moves the cursor, with ortho before the snap-offset axes and both before the ortho trap.
// Angles and distances are taken from m_last, which this method never changes.
void CMouseInfo::TrackMouse(const CViewWorld& view, const CFPoint& p, const MoveContext& context) {
  if (!IsFinitePoint(p))
    return;
  const Settings& c = *GetSettingValues();
  m_mouse = m_marker = p;
  // Must come before the cursor is overwritten, because ComputeStopAngle reads it as the previous
  // position.
  m_point3D = MakePoint3D(m_cursor.x, m_cursor.y, 0.0);
  // While a lock is pending the point is taken as it is, so the grid cannot pull it.
  m_cursor = (c.SnapToGrid == 0 || m_lockPending) ? p : SnapToGrid(p);
  double base = OrthoBaseAngle();
  const bool stopAnglesApply = IsOrthoStopActive(c) && IsOrthoActive(c) && c.OrthoStopAngle > 0.01;
  bool constrained = IsOrthoActive(c) && context.hasReference;
  // Snap-offset nodes on show hold the rubber line to their grid's axes.
  const double trapAngle = GetSnapOffsetState().trapAngle;
  // A negative trap angle means there are no axes to hold to. Ctrl switches this constraint off
  // for the move.
  if (!constrained && context.hasReference && trapAngle >= 0.0 && !IsCtrlDown() &&
      TestTrapAngle(view, trapAngle, PointAngle(m_last, m_cursor))) {
    base = QuarterTurnAngle(trapAngle);
    constrained = true;
  }
  const bool free = IsCursorFree();
  // With CursorFree set, the cursor point runs along the ray while the marker, and so the cross,
  // stays at the mouse. The other constrained branch moves the marker too.
  if (constrained && free) {
    m_stopAngle = ComputeStopAngle(view, base, stopAnglesApply);
    m_lastStopAngle = m_stopAngle;
    ProjectOnStopRay(m_stopAngle, base);
    // Cleared only after the angle was computed: the first constrained move must still find it
    // true and so choose an angle at any distance.
    m_cursorFreeNow = false;
  } else if (constrained) {
    if (base != 0.0 || stopAnglesApply) {
      m_stopAngle = ComputeStopAngle(view, base, stopAnglesApply);
      m_lastStopAngle = m_stopAngle;
      ProjectOnStopRay(m_stopAngle, base);
    } else if (std::fabs(m_last.y - m_mouse.y) <= std::fabs(m_last.x - m_mouse.x)) {
      m_cursor.y = m_last.y;
    } else {
      m_cursor.x = m_last.x;
    }
    m_marker = m_cursor;
    m_cursorFreeNow = false;
  } else if (context.hasReference && ApplyOrthoTrap(view, m_last, m_cursor, context.trapAllowed)) {
    m_marker = m_cursor;
    m_cursorFreeNow = false;
  } else {
    // An unconstrained move wipes the angles and the trap flags, including one that a trap attempt
    // set before it failed on the distance.
    m_cursorFreeNow = true;
    m_stopAngle = 0.0;
    m_lastStopAngle = 0.0;
    m_trapTriggered = false;
    m_trapByStopAngle = false;
  }
}

void CMouseInfo::MoveTo(DeviceContext& dc, const CViewWorld& view, const CFPoint& raw, bool tracking,
                        bool /*moved*/) {
  // The cross must be erased before tracking and drawn after it, since the drawing inverts
  // whatever pixels lie beneath.
  HideMarks(dc);
  TrackMouse(view, raw, MoveContext{tracking, tracking});
  ShowMarks(dc, view);
}

bool CMouseInfo::PlaceCursorValue(const CViewWorld& view, double x, double y, double v, const MoveContext& context) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(v))
    return false;
  {
    // The inner scope gives the grid setting back before the lock is placed.
    CTemp::Saver<int> gridSaver(&GetSettingValues()->SnapToGrid);
    GetSettingValues()->SnapToGrid = 0;
    TrackMouse(view, CFPoint(x, y), context);
  }
  // Locks the cursor that tracking produced, which ortho or a trap may have moved away from x, y.
  // The two flags follow because LockPointValue clears the first, and the hold must not stop this
  // very move from choosing its angle.
  LockPointValue(m_cursor.x, m_cursor.y, v);
  m_lockForPress = true;
  m_holdAngle = true;
  return true;
}

bool CMouseInfo::PlaceCursorNoTrap(const CViewWorld& view, const CFPoint& p, const MoveContext& context,
                                   double elevation) {
  // Changed through the shared settings because TestTrapAngle reads them there; the saver restores
  // the value on return.
  CTemp::Saver<int> trapSaver(&GetSettingValues()->UseSnapOffsetTrapAngle);
  GetSettingValues()->UseSnapOffsetTrapAngle = 0;
  return PlaceCursorValue(view, p.x, p.y, elevation, context);
}

// Uses the stored place, size and angle instead of the current marker, so a second call strikes
// the same pixels. With R2_NOTXORPEN, drawing twice in one colour restores the background.
void CMouseInfo::DrawCursorMarker(DeviceContext& dc) {
  const COLORREF color = ContrastColor(GetSettingValues()->CursorColor, 1);
  const CPen pen(PS_SOLID, 1, color);
  const CPen* oldPen = dc.SelectPen(&pen);
  const int oldRop = dc.SetROP2(R2_NOTXORPEN);
  const int s = m_marksHalfSize;
  const POINT at = m_marksAt;
  if (m_marksAngle == 0.0) {
    // The centre pixel belongs to the horizontal stroke only, so that no
    // pixel is inverted twice.
    dc.MoveTo(at.x - s, at.y);
    // LineTo leaves out its end pixel, hence the extra 1: a half size of 32 covers 65 pixels.
    dc.LineTo(at.x + s + 1, at.y);
    dc.MoveTo(at.x, at.y - s);
    dc.LineTo(at.x, at.y);
    dc.MoveTo(at.x, at.y + 1);
    dc.LineTo(at.x, at.y + s + 1);
  } else {
    // Device y grows downwards, so a counter-clockwise world angle turns the
    // arms the other way on the screen.
    const int cx = static_cast<int>(std::lround(s * std::cos(m_marksAngle)));
    const int cy = static_cast<int>(std::lround(-s * std::sin(m_marksAngle)));
    dc.MoveTo(at.x - cx, at.y - cy);
    dc.LineTo(at.x + cx, at.y + cy);
    dc.MoveTo(at.x + cy, at.y - cx);
    dc.LineTo(at.x - cy, at.y + cx);
  }
  dc.SetROP2(oldRop);
  dc.SelectPen(oldPen);
}

void CMouseInfo::ShowMarks(DeviceContext& dc, const CViewWorld& view) {
  if (m_marksShown || m_markerSuppressed)
    return;
  const Settings& c = *GetSettingValues();
  // A size of 1 draws no cross at all.
  if (c.CursorSize == 1)
    return;
  // Place, size and angle are frozen here for the later erase, which must not follow a marker or
  // setting changed in between.
  m_marksHalfSize = c.CursorSize > 0 ? c.CursorSize : 32;
  m_marksAt = view.WorldToDevice(m_marker);
  // A positive fixed angle wins over the stop angle, and the stop angle counts only with
  // CursorRotate on.
  m_marksAngle = m_fixedMarkerAngle > 0.0 ? m_fixedMarkerAngle : (c.CursorRotate != 0 ? m_lastStopAngle : 0.0);
  DrawCursorMarker(dc);
  m_marksShown = true;
}

void CMouseInfo::HideMarks(DeviceContext& dc) {
  if (!m_marksShown)
    return;
  DrawCursorMarker(dc);
  m_marksShown = false;
}

RECT CMouseInfo::GetMarksRect() const {
  if (!m_marksShown)
    return {};
  const int s = m_marksHalfSize;
  // Right and bottom lie one past the last pixel, as device rectangles exclude those edges.
  return {m_marksAt.x - s, m_marksAt.y - s, m_marksAt.x + s + 1, m_marksAt.y + s + 1};
}
