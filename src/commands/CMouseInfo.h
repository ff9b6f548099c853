// CMouseInfo, the mouse and snap state of a drawing view: the raw, marker,
// cursor, last and locked points, grid snap, ortho with its stop angles and
// trap, the drag flags and the exclusive-or cursor cross. Each mouse position
// becomes here the cursor point that the running command receives.
#pragma once

#include "entities/SnapCandidates.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/DeviceContext.h"

#include <QString>

#include <vector>

class CViewWorld;

class CMouseInfo {
public:
  virtual ~CMouseInfo() = default;

  void GetCursorPoint(CFPoint& p) const { p = m_cursor; }
  CFPoint GetCursorPoint() const { return m_cursor; }
  double GetCursorZ() const { return m_cursorZ; }
  // (cursor x, cursor y, locked value).
  Point3D GetCursorPoint3D() const { return MakePoint3D(m_cursor.x, m_cursor.y, m_lockedValue); }
  // Sets the cursor point and, when asked, the last point too; the cursor is
  // free again and the three-value point follows.
  void SetCursorPoint(const CFPoint& p, bool alsoLast = false, double z = 0.0);
  void SetCursorPointOnly(const CFPoint& p) { m_cursor = p; }
  void GetLastPoint(CFPoint& p) const { p = m_last; }
  CFPoint GetLastPoint() const { return m_last; }
  // The marker point: the mouse, or the constrained point where ortho or the
  // trap moved the cross.
  void GetRawPoint(CFPoint& p) const { p = m_marker; }
  CFPoint GetRawPoint() const { return m_marker; }
  void SetRawPoint(const CFPoint& p) { m_marker = p; }
  // The mouse itself, as the view delivered it.
  CFPoint GetMousePoint() const { return m_mouse; }
  CFPoint GetLastPickPoint() const { return m_lastPick; }
  void SetLastPickPoint(const CFPoint& p) { m_lastPick = p; }

  Point3D GetPoint3D() const { return m_point3D; }
  void SetPoint3D(double x, double y, double z) { m_point3D = MakePoint3D(x, y, z); }
  void SetPoint3DFrom(const CFPoint& p) { m_point3D = MakePoint3D(p.x, p.y, 0.0); }
  CFPoint GetOffsetBasePoint() const { return m_offsetBase; }
  void SetOffsetBasePoint(const CFPoint& p) { m_offsetBase = p; }

  // The nearest node of the grid (GridOrigin, GridSize settings; a size of 0
  // or less counts as 1). The point is nudged by 1e-6 away from zero first,
  // so a half-way point rounds outwards.
  static CFPoint SnapToGrid(const CFPoint& p);
  static CFPoint GetGridPoint(const CFPoint& p) { return SnapToGrid(p); }

  // ---- Locked point: where the next pick lands. Points that are not finite
  // are refused (false), so no NaN ever reaches a command.
  bool LockPoint(const CFPoint& p) { return LockPointValue(p.x, p.y, 0.0); }
  bool LockPointValue(double x, double y, double value);
  // A drag starts at a snapped press point; taking the locked point ends it.
  void BeginDrag(const Point3D& start) { LockPointValue(start.x, start.y, start.z); }
  // (locked x, locked y, locked value); consuming ends the lock.
  Point3D TakeLockedPoint(bool consume = true);
  bool IsDragging() const { return m_lockPending; }
  // The lock was placed by a snap, whose posted press takes it: the release
  // of the click that ran the snap must leave it.
  bool IsLockHeldForPress() const { return m_lockPending && m_lockForPress; }
  void SetLockedPending(bool pending) { m_lockPending = pending; }
  void ClearDragging() { m_lockPending = false; }
  void CancelLockedPoint();
  void ClearPointValue() { m_lockedValue = 0.0; }
  bool IsDragEnded() const { return m_dragEnded; }
  // Reads and clears the taken-from-locked-point flag.
  bool TakeDragEnded();
  // Clearing also drops the locked value.
  void SetDragEnded(bool ended);

  bool HasPendingValue() const { return m_hasPendingValue; }
  void SetPendingValue(double value);
  double TakePendingValue();

  // The next stop-angle choice happens whatever the distance.
  void ResetStopAngle();
  bool IsCursorFreeNow() const { return m_cursorFreeNow; }
  double GetStopAngle() const { return m_stopAngle; }
  double GetLastStopAngle() const { return m_lastStopAngle; }
  bool IsTrapTriggered() const { return m_trapTriggered; }
  bool IsTrapByStopAngle() const { return m_trapByStopAngle; }
  void SetFixedMarkerAngle(double angle) { m_fixedMarkerAngle = angle; }

  // The CursorFree setting.
  static bool IsCursorFree();
  // The rubber segment while ortho is active and the command tracks the
  // cursor: the last point and the cursor point.
  bool GetOrthoSegment(CFPoint& last, CFPoint& cursor, bool commandTracks) const;

  void SuppressCursorMarker() { m_markerSuppressed = true; }
  void AllowCursorMarker() { m_markerSuppressed = false; }
  bool IsCursorMarkerAllowed() const { return !m_markerSuppressed; }

  // Draw or erase the cross at the marker point. The cross is an
  // exclusive-or drawing; the state is kept here so that a second show or a
  // second hide changes nothing.
  void ShowMarks(DeviceContext& dc, const CViewWorld& view);
  void HideMarks(DeviceContext& dc);
  bool AreMarksShown() const { return m_marksShown; }
  // The output was repainted underneath: no cross is on it any longer.
  void ForgetMarks() { m_marksShown = false; }
  // The device rectangle the cross covers (empty when hidden).
  RECT GetMarksRect() const;

  // What a mouse move knows beyond the point.
  struct MoveContext {
    // The running command tracks the cursor from its last point.
    bool hasReference = false;
    // The running command lets the ortho trap pull the cursor.
    bool trapAllowed = false;
  };
  // The move core without drawing: grid snap, ortho and stop angles, the
  // ortho trap. A point that is not finite is ignored.
  void TrackMouse(const CViewWorld& view, const CFPoint& p, const MoveContext& context);
  // The view's move: the cross is hidden, the core runs, the cross is shown.
  void MoveTo(DeviceContext& dc, const CViewWorld& view, const CFPoint& raw, bool tracking, bool moved);
  // Moves the cursor to p as a mouse move would, grid snap off for the call,
  // then locks it (value v); the stop angle is held. False for a point that
  // is not finite (nothing changes).
  bool PlaceCursorValue(const CViewWorld& view, double x, double y, double v, const MoveContext& context);
  bool PlaceCursor(const CViewWorld& view, const CFPoint& p, const MoveContext& context) {
    return PlaceCursorValue(view, p.x, p.y, 0.0, context);
  }
  // As PlaceCursor, with the snap-offset trap angle off for the call too: a
  // point found on an object stays where it was found.
  bool PlaceCursorNoTrap(const CViewWorld& view, const CFPoint& p, const MoveContext& context,
                         double elevation = 0.0);

  // ---- Snap glyphs (SnapGlyphs.cpp)
  // The cursor information of the nearest candidate.
  struct SnapInfoText {
    QString shortText;
    QString longText;
  };
  // Draws (or, drawn again, erases) the glyphs of the candidates in
  // exclusive-or and answers the information texts of the nearest one
  // (index into the list, -1 for none). tolerance is the auto-snap
  // tolerance in world units; stickyOrNodes: sticky points or offset nodes
  // exist, which shows every glyph.
  SnapInfoText DrawSnapPreview(DeviceContext& dc, const CViewWorld& view, const std::vector<CSnapPoint>& list,
                               int nearest, double tolerance, bool stickyOrNodes) const;

  // ---- Stop angles (exposed for their tests)
  void BuildStopAngles(double base, double step);
  // The entry nearest the direction, wrapped into [0, 2 pi).
  double NearestStopAngle(double direction) const;
  const std::vector<double>& GetStopAngles() const { return m_stopAngles; }
  // Pulls the cursor onto an axis or stop-angle direction when it lies within
  // 5 degrees of it and within TrapThreshold pixels; true when it did.
  bool ApplyOrthoTrap(const CViewWorld& view, const CFPoint& last, CFPoint& cursor, bool trapAllowed);
  // Whether the direction from the last point to the cursor lies near an
  // axis of the snap-offset grid: 6 degrees near the last point, narrowing
  // with the screen length. Never with UseSnapOffsetTrapAngle off or Alt held.
  bool TestTrapAngle(const CViewWorld& view, double trapAngle, double direction) const;

protected:
  // The cross itself, drawn or erased at the stored place.
  virtual void DrawCursorMarker(DeviceContext& dc);

private:
  double ComputeStopAngle(const CViewWorld& view, double base, bool stopAnglesApply);
  bool IsNearReference(const CViewWorld& view, const CFPoint& a, const CFPoint& b);
  void ProjectOnStopRay(double stopAngle, double base);

  std::vector<double> m_stopAngles;
  bool m_trapTriggered = false;
  bool m_trapByStopAngle = false;
  CFPoint m_marker;
  CFPoint m_mouse;
  bool m_markerSuppressed = false;
  CFPoint m_last;
  CFPoint m_cursor;
  double m_cursorZ = 0.0;
  CFPoint m_offsetBase;
  CFPoint m_locked;
  double m_lockedValue = 0.0;
  Point3D m_point3D{};
  bool m_lockPending = false;
  bool m_lockForPress = false;
  double m_stopAngle = 0.0;
  CFPoint m_projected;
  bool m_hasPendingValue = false;
  double m_pendingValue = 0.0;
  bool m_holdAngle = false;
  bool m_forceAngle = false;
  bool m_dragEnded = false;
  bool m_cursorFreeNow = true;
  double m_lastStopAngle = 0.0;
  double m_fixedMarkerAngle = 0.0;
  CFPoint m_lastPick;

  bool m_marksShown = false;
  POINT m_marksAt{};
  int m_marksHalfSize = 0;
  double m_marksAngle = 0.0;
};
