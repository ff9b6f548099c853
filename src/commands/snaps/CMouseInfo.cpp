// The mouse state of a view and its exclusive-or cursor cross.
#include "commands/snaps/CMouseInfo.h"

#include "config/CConfiguration.h"
#include "display/CViewWorld.h"

#include <cmath>

// Keeps a view's cursor, last and locked points and draws the cursor cross by inverting pixels, so
// that drawing it a second time erases it. ShowMarks records where and how large the cross is, and
// HideMarks draws from that record, not from the current cursor point or size setting. MoveTo ties
// them together: hide, move the cursor, show.
void CMouseInfo::SetCursorPoint(const CFPoint& p, bool alsoLast, double z) {
  m_cursor = p;
  m_cursorZ = z;
  if (alsoLast)
    m_last = p;
}

CFPoint CMouseInfo::GetGridPoint(const CFPoint& p) {
  const CConfiguration& c = *GetConfiguration();
  auto snap = [](double v, double origin, double size) {
    if (!(size > 0.0))
      return v;
    // With origin 0 and size 0.5, 1.25 becomes floor(3.000001) * 0.5 = 1.5 and -1.25 becomes
    // floor(-1.999999) * 0.5 = -1.0, so half-way points go up on both sides of zero.
    return origin + std::floor((v - origin) / size + 0.5 + 1e-6) * size;
  };
  return {snap(p.x, c.GridOriginX, c.GridSizeX), snap(p.y, c.GridOriginY, c.GridSizeY)};
}

void CMouseInfo::BeginDrag(const Point3D& start) {
  m_locked = start;
  m_dragging = true;
  m_dragEnded = false;
}

Point3D CMouseInfo::TakeLockedPoint() {
  m_dragging = false;
  return m_locked;
}

void CMouseInfo::DrawCross(DeviceContext& dc, POINT at) const {
  const COLORREF color = GetConfiguration()->ContrastColor(GetConfiguration()->CursorColor, 1);
  const CPen pen(PS_SOLID, 1, color);
  const CPen* oldPen = dc.SelectPen(&pen);
  const int oldRop = dc.SetROP2(R2_NOTXORPEN);
  const int s = m_marksHalfSize;
  // The centre pixel belongs to the horizontal stroke only, so that no pixel
  // is inverted twice.
  dc.MoveTo(at.x - s, at.y);
  // LineTo leaves out its end pixel, hence the + 1: with s = 2 and x = 10 the stroke covers 8 to
  // 12.
  dc.LineTo(at.x + s + 1, at.y);
  dc.MoveTo(at.x, at.y - s);
  dc.LineTo(at.x, at.y);
  dc.MoveTo(at.x, at.y + 1);
  dc.LineTo(at.x, at.y + s + 1);
  dc.SetROP2(oldRop);
  dc.SelectPen(oldPen);
}

void CMouseInfo::ShowMarks(DeviceContext& dc, const CViewWorld& view) {
  if (m_marksShown || m_markerSuppressed)
    return;
  const int size = GetConfiguration()->CursorSize;
  m_marksHalfSize = size > 0 ? size : 32;
  m_marksAt = view.WorldToDevice(m_cursor);
  DrawCross(dc, m_marksAt);
  m_marksShown = true;
}

void CMouseInfo::HideMarks(DeviceContext& dc) {
  if (!m_marksShown)
    return;
  DrawCross(dc, m_marksAt);
  m_marksShown = false;
}

RECT CMouseInfo::GetMarksRect() const {
  if (!m_marksShown)
    return {};
  const int s = m_marksHalfSize;
  return {m_marksAt.x - s, m_marksAt.y - s, m_marksAt.x + s + 1, m_marksAt.y + s + 1};
}

void CMouseInfo::MoveTo(DeviceContext& dc, const CViewWorld& view, const CFPoint& raw, bool /*tracking*/,
                        bool /*moved*/) {
  m_raw = raw;
  // The old cross must go first, since ShowMarks does nothing while one is shown.
  HideMarks(dc);
  m_cursor = raw;
  ShowMarks(dc, view);
}
