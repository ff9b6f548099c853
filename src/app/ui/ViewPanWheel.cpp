// The drawing view's world window as the zoom commands set it, the mouse
// wheel (zoom about the point under the cursor, or a pan step with a
// modifier) and the middle-button pan, which scrolls the picture while the
// button is held and sets the panned window at rest or on release.
#include "app/ui/CVantroView.h"
#include "commands/SideMenuTarget.h"
#include "commands/ViewInputTarget.h"
#include "commands/CCommandProcessor.h"
#include "app/ui/ViewPaintSlices.h"
#include "commands/WheelInput.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapOffsetNodes.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// Wheel zoom: half the new window's size over the old one's.
constexpr double kWheelInFactor = 0.4;
constexpr double kWheelOutFactor = 0.6;
constexpr double kWheelNoFactor = 0.5;
constexpr unsigned kAltFlag = 0x20;  // the alternate key with the wheel, beside MK_SHIFT and MK_CONTROL

CFRect CentredRect(const CFPoint& centre, double halfWidth, double halfHeight) {
  return CFRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
}

}  // namespace

void CVantroView::SetWorldWindowMode(const CFRect& r, int mode, bool zoomAllCounted) {
  ShowCursorMarks(false);
  m_prevWorldRect = m_world.GetWorldRect();
  m_world.SetWorldRect(r);
  // Fitted at the window just set, as a count again would fit it.
  const bool extents = r == (zoomAllCounted ? FitZoomAllRect(m_zoomAllCount) : GetZoomAllRect());
  m_world.SetMargin(mode == 1 || extents ? 1 : 0);
  AfterWorldWindowChanged();
  if (mode == 2) {
    // The next paint shows the new window.
    m_imageValid = false;
    if (m_slices)
      m_slices->restart = true;
    return;
  }
  InvalidateDrawing();
}

void CVantroView::wheelEvent(QWheelEvent* event) {
  unsigned flags = FlagsOf(event->buttons(), event->modifiers());
  if (event->modifiers() & Qt::AltModifier)
    flags |= kAltFlag;
  const QPoint p = event->position().toPoint();
  // Some devices turn the wheel sideways with a modifier held.
  const QPoint angle = event->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  if (OnMouseWheel(flags, delta, {p.x(), p.y()}))
    event->accept();
  else
    event->ignore();
}

bool CVantroView::OnMouseWheel(unsigned flags, int delta, POINT position) {
  if (m_panning)
    return true;
  m_lastMovePos = {-1, -1};
  if (m_sideMenu && GetConfiguration()->TandemCursor) {
    m_sideMenu->WheelScroll(delta, (flags & MK_SHIFT) != 0);
    return true;
  }
  const bool modified = (flags & (MK_SHIFT | MK_CONTROL | kAltFlag)) != 0;
  const bool modifierPath = m_inputTarget && (modified || m_inputTarget->WantsWheel());
  if (modifierPath) {
    // The command erases and redraws its own images when it takes the turn.
    const WheelInput wheel{delta, position, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0,
                           (flags & kAltFlag) != 0};
    if (m_inputTarget->OnWheelModifier(wheel))
      return true;
  }
  return WheelStep(flags, delta, position, modified || modifierPath);
}

bool CVantroView::WheelStep(unsigned flags, int delta, POINT position, bool modifierPath) {
  if (m_panning)
    return true;
  m_lastMovePos = {-1, -1};
  if (m_inputTarget)
    m_inputTarget->OnViewWillRepaint();
  ShowCursorMarks(false);
  const CFRect window = m_world.GetWorldRect();

  if (modifierPath) {
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const bool alt = (flags & kAltFlag) != 0;
    const Settings& c = *GetSettingValues();
    const bool stepsNodes = (ctrl && alt) ? c.SnapOffsetCtrlAltWheel != 0
                            : ctrl        ? c.SnapOffsetCtrlWheel != 0
                                          : alt && c.SnapOffsetAltWheel != 0;
    if (stepsNodes && m_snapTracker->HasOffsetNodes()) {
      // The shown nodes take the step and are built again round their base.
      AdjustSnapOffsetByWheel(ctrl, alt, delta);
      ShowOffsetNodes(*m_snapTracker, &m_mouseInfo, m_mouseInfo.GetOffsetBasePoint());
      RefreshCursor();
      return true;
    }
    // Pan a step towards the side or corner the cursor points at.
    RECT client{0, 0, width(), height()};
    const POINT centre = m_world.WorldToDevice(window.CenterPoint());
    client.right += 2 * (centre.x - (client.left + client.right) / 2);
    const POINT target = PanTargetFromCursor(client, position, delta < 0);
    SetWorldWindowMode(
        CentredRect(m_world.DeviceToWorld(target), window.Width() / 2.0, window.Height() / 2.0), 0);
    RefreshCursor();
    return true;
  }

  // A run of wheel steps is one change for zoom previous.
  if (m_zoomChanged) {
    m_prevWorldRect = window;
    m_zoomChanged = false;
  }
  const CFRect previous = m_prevWorldRect;
  const CFPoint p = m_world.DeviceToWorld(position);
  const double factor = delta > 0 ? kWheelInFactor : delta < 0 ? kWheelOutFactor : kWheelNoFactor;
  SetWorldWindow(CentredRect(p, window.Width() * factor, window.Height() * factor));
  // The point under the cursor is the window's centre now: the cursor goes
  // there, so it stays on the same world point.
  const POINT shown = m_world.WorldToDevice(m_world.GetWorldRect().CenterPoint());
  if (isVisible())
    QCursor::setPos(mapToGlobal(QPoint(shown.x, shown.y)));
  m_mousePos = shown;
  m_prevWorldRect = previous;
  RefreshCursor();
  return true;
}

POINT CVantroView::PanTargetFromCursor(const RECT& client, POINT cursor, bool backwards) {
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  const RECT inner{client.left + w / 3, client.top + h / 3, client.right - w / 3, client.bottom - h / 3};
  const int midX = (inner.left + inner.right) / 2;
  const int midY = (inner.top + inner.bottom) / 2;
  const int x = cursor.x - client.left;
  const int y = cursor.y - client.top;
  const bool right = x > w - w / 5;
  const bool left = x < w / 5;
  const bool top = y < h / 5;
  const bool bottom = y > h - h / 5;
  if ((top && right) || (bottom && left))
    return backwards ? POINT{inner.left, inner.bottom} : POINT{inner.right, inner.top};
  if ((top && left) || (bottom && right))
    return backwards ? POINT{inner.right, inner.bottom} : POINT{inner.left, inner.top};
  const int dx = std::abs(cursor.x - (client.left + client.right) / 2);
  const int dy = std::abs(cursor.y - (client.top + client.bottom) / 2);
  if (dx > dy)
    return backwards ? POINT{inner.left, midY} : POINT{inner.right, midY};
  if (dy > dx)
    return backwards ? POINT{midX, inner.bottom} : POINT{midX, inner.top};
  return cursor;
}

// ---- Middle-button pan

void CVantroView::OnMButtonDown(unsigned flags, POINT p) {
  const int number = GetConfiguration()->MouseButtonMacroNumber(2);
  // While a command runs, a middle-button macro takes the press and no drag pans.
  QString code;
  const bool commandRuns = m_processor && !m_processor->IsIdle();
  if (commandRuns && !(m_processor->GetCurrentCommandCode(code) && code == QLatin1String("QS")) &&
      !GetConfiguration()->GetButtonMacro(false, false, false, number, false).isEmpty()) {
    m_panning = false;
    RunButtonMacro(number, flags);
    return;
  }
  BeginDragPan(MK_MBUTTON, p);
  RunButtonMacro(number, flags);
}

void CVantroView::BeginDragPan(unsigned button, POINT p) {
  m_panning = true;
  m_panButton = button;
  m_panMoved = false;
  m_panAtRest = false;
  m_panPress = m_panLast = p;
  m_panStartWorld = m_world;
}

bool CVantroView::OnPanMouseMove(unsigned flags, POINT p) {
  if (!m_panning)
    return false;
  if (!(flags & m_panButton)) {
    // The button went up outside the view: the pan ends here.
    PanStep(m_panPress, p, true);
    return true;
  }
  if (PassedDragThreshold(p.x, p.y, m_panPress.x, m_panPress.y))
    PanStep(m_panPress, p, false);
  m_mousePos = p;
  return true;
}

void CVantroView::OnMButtonUp(unsigned /*flags*/, POINT p) {
  if (!m_panning)
    return;
  if (m_panMoved)
    PanStep(m_panPress, p, true);
  m_panning = false;
  m_panMoved = false;
  StopPanTimer();
}

void CVantroView::PanStep(POINT press, POINT current, bool final) {
  const bool buttonDown = m_panning && !final;
  if (final)
    m_panning = false;
  if (buttonDown) {
    const int dx = current.x - m_panLast.x;
    const int dy = current.y - m_panLast.y;
    if (m_inputTarget)
      m_inputTarget->OnViewWillRepaint();
    ShowCursorMarks(false);
    ScrollImage(dx, dy);
    m_panLast = current;
    if (dx != 0 || dy != 0)
      StartPanTimer();
    m_panAtRest = false;
    return;
  }
  StopPanTimer();
  // Drag the drawing with the cursor: the window moves the other way.
  const CFRect start = m_panStartWorld.GetWorldRect();
  const CFPoint from = m_panStartWorld.DeviceToWorld(current);
  const CFPoint to = m_panStartWorld.DeviceToWorld(press);
  const CFPoint centre = start.CenterPoint();
  SetWorldWindowMode(CentredRect(CFPoint(centre.x + to.x - from.x, centre.y + to.y - from.y),
                                 start.Width() / 2.0, start.Height() / 2.0),
                     0);
}

void CVantroView::OnPanRestTimer() {
  // The picture is drawn at the rested position; the drag goes on from there.
  const bool panning = m_panning;
  m_panning = false;
  PanStep(m_panPress, m_panLast, true);
  m_panning = panning;
}

void CVantroView::ScrollImage(int dx, int dy) {
  EnsureImage();
  if (m_slices) {
    // The picture shown belongs to the window before the render started:
    // scroll on from it and let the next rest draw properly.
    m_slices.reset();
  }
  m_imageValid = true;
  const QImage before = m_image.copy();
  const COLORREF background = GetConfiguration()->BackgroundColor;
  m_image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  {
    QPainter painter(&m_image);
    painter.drawImage(QPoint(dx, dy), before);
  }
  m_mouseInfo.ForgetMarks();
  ForgetSnapPreview();
  update();
}
