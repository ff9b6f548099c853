// CMouseInfo, the mouse and snap state of a drawing view: cursor, raw, last
// and locked points, the drag flags, the grid point and the exclusive-or
// cursor cross. Ortho, tracking and object snaps join it with the snap
// subsystem; until then the cursor point is the raw point.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/DeviceContext.h"

class CViewWorld;

class CMouseInfo {
public:
  void GetCursorPoint(CFPoint& p) const { p = m_cursor; }
  CFPoint GetCursorPoint() const { return m_cursor; }
  double GetCursorZ() const { return m_cursorZ; }
  // Sets the cursor point and, when asked, the last point too.
  void SetCursorPoint(const CFPoint& p, bool alsoLast = false, double z = 0.0);
  void GetLastPoint(CFPoint& p) const { p = m_last; }
  void GetRawPoint(CFPoint& p) const { p = m_raw; }
  CFPoint GetRawPoint() const { return m_raw; }
  void SetRawPoint(const CFPoint& p) { m_raw = p; }
  CFPoint GetLastPickPoint() const { return m_lastPick; }
  void SetLastPickPoint(const CFPoint& p) { m_lastPick = p; }

  // The nearest node of the grid (GridOrigin, GridSize settings); the point
  // is nudged by 1e-6 before rounding so that a half-way point goes up.
  static CFPoint GetGridPoint(const CFPoint& p);

  // A drag starts at a snapped press point; taking the locked point ends it.
  void BeginDrag(const Point3D& start);
  bool IsDragging() const { return m_dragging; }
  bool IsDragEnded() const { return m_dragEnded; }
  void SetDragEnded(bool ended) { m_dragEnded = ended; }
  void ClearDragging() { m_dragging = false; }
  Point3D TakeLockedPoint();

  void SuppressCursorMarker() { m_markerSuppressed = true; }
  void AllowCursorMarker() { m_markerSuppressed = false; }
  bool IsCursorMarkerAllowed() const { return !m_markerSuppressed; }

  // Draw or erase the cross at the cursor point. The cross is an
  // exclusive-or drawing; the state is kept here so that a second show or a
  // second hide changes nothing.
  void ShowMarks(DeviceContext& dc, const CViewWorld& view);
  void HideMarks(DeviceContext& dc);
  bool AreMarksShown() const { return m_marksShown; }
  // The output was repainted underneath: no cross is on it any longer.
  void ForgetMarks() { m_marksShown = false; }
  // The device rectangle the cross covers (empty when hidden).
  RECT GetMarksRect() const;

  // The move core: the raw point becomes the cursor point and the cross
  // follows it.
  void MoveTo(DeviceContext& dc, const CViewWorld& view, const CFPoint& raw, bool tracking, bool moved);

private:
  void DrawCross(DeviceContext& dc, POINT at) const;

  CFPoint m_cursor;
  double m_cursorZ = 0.0;
  CFPoint m_last;
  CFPoint m_raw;
  CFPoint m_lastPick;
  Point3D m_locked;
  bool m_dragging = false;
  bool m_dragEnded = false;
  bool m_markerSuppressed = false;
  bool m_marksShown = false;
  POINT m_marksAt;
  int m_marksHalfSize = 0;
};
