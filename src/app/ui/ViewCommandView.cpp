// The drawing view's answers to the commands.
#include "app/ui/ViewCommandView.h"

#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CCircle.h"
#include "geometry/CFTransform.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <memory>

namespace {

// Highlighted objects are drawn in this mode of the view's object drawing.
constexpr int kHighlightDrawMode = 2;

// Qt has no turning cursor: a three-quarter circle with an arrow head.
QCursor RotateCursor() {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shape is painted twice, a wide white stroke and then a thin black one over it, so a white
  // rim keeps it visible on dark drawings.
  for (const auto& [colour, width] : {std::pair{Qt::white, 4.0}, std::pair{Qt::black, 1.6}}) {
    painter.setPen(QPen(colour, width));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // starts at the top, 90 degrees, and runs 270 degrees to three o'clock; the arrow head sits at
    // its start, (12, 5).
    painter.drawArc(QRectF(5, 5, 14, 14), 90 * 16, 270 * 16);
    painter.drawLine(QPointF(12, 5), QPointF(16, 2));
    painter.drawLine(QPointF(12, 5), QPointF(16, 8));
  }
  // The hot spot is the centre of the arc, since its box runs from 5 to 19 both ways.
  return QCursor(pixmap, 12, 12);
}

}  // namespace

void ViewCommandView::XorLine(const CFPoint& a, const CFPoint& b, COLORREF color) {
  m_view.XorLine(XorLineRecord{color, 0, a, b});
}

void ViewCommandView::XorSegment(const CFPoint& a, const CFPoint& b, bool wide) {
  m_view.XorSegment(XorSegmentRecord{a, b, wide ? 1 : 0});
}

void ViewCommandView::XorCircle(const CFPoint& centre, const CFPoint& onCircle) {
  m_view.XorCircle(XorCircleRecord{centre, onCircle, 0});
}

void ViewCommandView::XorRect(const CFPoint& a, const CFPoint& b, COLORREF color) {
  // R2_NOTXORPEN undoes itself: the same rectangle drawn again in the same colour restores the
  // pixels below it.
  m_view.XorRect(XorRectRecord{color, R2_NOTXORPEN, a, b, 0});
}

void ViewCommandView::XorObjects(const CDrawObjectPtrArray& objects, const CFTransform& transform,
                                 bool boxesOnly) {
  if (boxesOnly)
    m_view.XorDrawArrayEx(objects, transform, true);
  else
    m_view.XorDrawArray(objects, transform);
}

void ViewCommandView::HideCursorMarks() {
  m_view.OnHideCursorMarks();
}

void ViewCommandView::DrawGridNow(int draw) {
  m_view.DrawGridNow(draw);
}

void ViewCommandView::BuildDragImage(const CDrawObjectPtrArray& objects, std::vector<POINT>& pixels) {
  m_view.OnBuildDragImage(objects, pixels);
}

void ViewCommandView::XorDragPixels(const std::vector<POINT>& pixels) {
  m_view.DrawDragPixels(pixels);
}

POINT ViewCommandView::WorldToClient(const CFPoint& point) const {
  return m_view.WorldToClient(point);
}

double ViewCommandView::GetZoomScale() const {
  return m_view.GetViewWorld().GetZoomScale();
}

double ViewCommandView::ScreenToWorldLength(double inches) const {
  return m_view.ScreenToWorldLength(inches);
}

bool ViewCommandView::CapturePicture(QImage& picture) {
  picture = m_view.CapturePicture();
  // A null image is how the view reports that there is no picture; the caller's image has been
  // replaced by then in either case.
  return !picture.isNull();
}

void ViewCommandView::ShowPicture(const QImage& picture) {
  m_view.ShowPicture(picture);
}

void ViewCommandView::RenderObjects(const CDrawObjectPtrArray& objects, COLORREF background, const RECT& area,
                                    double timeLimitSeconds, QImage& image) {
  image = m_view.RenderObjectsImage(objects, background, area, timeLimitSeconds);
}

QSize ViewCommandView::GetClientSize() const {
  return m_view.size();
}

bool ViewCommandView::RenderDrawingPicture(const QSize& size, COLORREF background, bool wholeView,
                                           QImage& picture, CFRect& window) {
  // The view fills in window itself, so it belongs to the returned picture and means something
  // only with a true result.
  picture = m_view.RenderDrawingPicture(size, background, wholeView, window);
  return !picture.isNull();
}

CFPoint ViewCommandView::GetViewCentre() const {
  return m_view.GetVisibleWorldRect().CenterPoint();
}

void ViewCommandView::DrawObjects(const CDrawObjectPtrArray& objects) {
  m_view.DrawObjectsXfPlain(CFTransform(), objects);
}

void ViewCommandView::DrawObjectsHighlighted(const CDrawObjectPtrArray& objects, COLORREF color) {
  m_view.DrawObjects(objects, kHighlightDrawMode, color);
}

void ViewCommandView::DrawObjectsInColor(const CDrawObjectPtrArray& objects, COLORREF color) {
  // The same view call as for highlighting, but in draw mode 0 instead of kHighlightDrawMode.
  m_view.DrawObjects(objects, 0, color);
}

void ViewCommandView::EraseObjects(const CDrawObjectPtrArray& objects) {
  m_view.EraseObjectsXf(CFTransform(), objects);
}

void ViewCommandView::RedrawObjects(const CDrawObjectPtrArray& objects) {
  m_view.RedrawObjects(objects);
}

void ViewCommandView::RedrawWorldRect(const CFRect& rect) {
  m_view.RedrawWorldRect(rect);
}

void ViewCommandView::ZoomToWorldRect(const CFRect& rect) { m_view.SetWorldWindow(rect); }

// Marks each point with a temporary circle that the view takes over. The circle's size follows the
// visible window, so the marks look alike at each zoom: a window 500 units wide gives a radius of
// 5.
void ViewCommandView::FlashPoints(const std::vector<CFPoint>& points) {
  // A hundredth of the window's width; a point repeated at once is marked once.
  constexpr double kSameMark = 0.1;
  const double radius = m_view.GetVisibleWorldRect().Width() / 100.0;
  // Written as a negated comparison so that a NaN width is caught along with a zero one, because
  // NaN fails every ordering test.
  if (!(std::fabs(radius) > 0.0))
    return;
  const CFPoint* previous = nullptr;
  for (const CFPoint& at : points) {
    // A point with a NaN or infinite coordinate is passed over and does not become the one the
    // next point is compared with.
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
      continue;
    // The distance is taken from the last point marked, not the last one read. With points at x =
    // 0, 0.06 and 0.12 the second is dropped and the third is marked, being 0.12 from the first. A
    // point that comes back after a different one is marked again.
    if (previous && std::hypot(at.x - previous->x, at.y - previous->y) < kSameMark)
      continue;
    // Points into the caller's vector, which stays unchanged during the loop.
    previous = &at;
    m_view.FlashTemporaryObject(
        std::make_unique<CCircle>(at, CFPoint(at.x + std::fabs(radius), at.y), 0, COLORREF(0), 2, 0));
  }
}

bool ViewCommandView::GetVisibleWorldRect(CFRect& rect) const {
  rect = m_view.GetVisibleWorldRect();
  return true;
}

CDrawObject* ViewCommandView::PickToggle(const CFPoint& point, unsigned commandId) {
  return m_view.PickToggle(point, commandId);
}

const CDrawObject* ViewCommandView::GetLastPointedPick() const {
  return m_view.GetLastPointedPick();
}

int ViewCommandView::SelectWindow(const CFRect& rect) {
  return m_view.SelectWindowFiltered({rect, 1, 1, 0});
}

int ViewCommandView::SelectPolygon(const std::vector<CFPoint>& outline, bool fence) {
  // A fence switches both arguments after the outline together, to 0 and false; a closed polygon
  // passes 1 and true.
  return m_view.SelectByPolygon(outline, fence ? 0 : 1, !fence, 1, 0);
}

void ViewCommandView::SelectInRect(const CFRect& rect, bool anyVertex, CDrawObjectPtrArray& objects) {
  // The corners may come in any order, as from a window dragged to the left. The copy is put in
  // order and the caller's rectangle stays as it was.
  CFRect normal = rect;
  normal.NormalizeRect();
  if (anyVertex)
    m_view.SelectInside(objects, normal, false);
  else
    m_view.SelectWindowInto(objects, normal);
}

void ViewCommandView::SelectInPolygon(const std::vector<CFPoint>& polygon, bool touching,
                                      CDrawObjectPtrArray& objects) {
  m_view.SelectPolygonInto(polygon, objects, false, touching);
}

CFPoint ViewCommandView::GetCursorPoint() const {
  return m_view.GetMouseInfo().GetCursorPoint();
}

CFPoint ViewCommandView::GetLastPoint() const {
  return m_view.GetMouseInfo().GetLastPoint();
}

void ViewCommandView::SetCursorPoint(const CFPoint& point, bool alsoLast) {
  m_view.GetMouseInfo().SetCursorPoint(point, alsoLast);
}

void ViewCommandView::SetCommandCursor(CursorShape shape) {
  // Built on the first call and then kept. It can't become a global of this file, because a
  // QPixmap needs the running application object.
  static const QCursor kRotate = RotateCursor();
  switch (shape) {
    case CursorShape::kDefault:
      // Without a cursor of its own the widget shows its parent's.
      m_view.unsetCursor();
      break;
    case CursorShape::kSizeNWSE:
      m_view.setCursor(Qt::SizeFDiagCursor);
      break;
    case CursorShape::kSizeNESW:
      m_view.setCursor(Qt::SizeBDiagCursor);
      break;
    case CursorShape::kSizeNS:
      m_view.setCursor(Qt::SizeVerCursor);
      break;
    case CursorShape::kSizeWE:
      m_view.setCursor(Qt::SizeHorCursor);
      break;
    case CursorShape::kMove:
      m_view.setCursor(Qt::SizeAllCursor);
      break;
    case CursorShape::kRotate:
      m_view.setCursor(kRotate);
      break;
    case CursorShape::kPan:
      m_view.setCursor(Qt::OpenHandCursor);
      break;
    case CursorShape::kPanHeld:
      m_view.setCursor(Qt::ClosedHandCursor);
      break;
  }
  // Set after each change of shape, so the view's hover flag is on exactly while a command's own
  // cursor is showing.
  m_view.SetCommandHover(shape != CursorShape::kDefault);
}

void ViewCommandView::SetCursorMarkerSuppressed(bool suppressed) {
  if (suppressed)
    m_view.GetMouseInfo().SuppressCursorMarker();
  else
    m_view.GetMouseInfo().AllowCursorMarker();
}

bool ViewCommandView::ToggleMagnifierLens() {
  m_view.ToggleMagnifierMode();
  // Read after the toggle, so the result is the new state: true when the lens has just been
  // switched on.
  return m_view.IsMagnifierMode();
}

void ViewCommandView::OnUndo(bool redo) {
  // The view offers the undo to its input target first, and the document goes back a level only
  // when the target declines.
  m_view.OnUndo(redo);
}

CDrawObject* ViewCommandView::FindObject(const CFPoint& point, const std::vector<int>& kinds) {
  return m_view.FindObject(point, kinds, false, false);
}

CDrawObject* ViewCommandView::FindFilteredObject(const CFPoint& point) {
  // The empty list names no kinds and the last flag is true, where FindObject passes the caller's
  // kinds and false.
  return m_view.FindObject(point, {}, false, true);
}

CDrawObject* ViewCommandView::FindObjectInside(CDrawObject& container, const CFPoint& point) {
  return m_view.FindObjectInside(container, point);
}

bool ViewCommandView::ShowTemporaryObject(std::unique_ptr<CDrawObject> object, int milliseconds) {
  return m_view.ShowTemporaryObject(std::move(object), milliseconds);
}

// ---- World window

CFRect ViewCommandView::GetWorldWindow() const {
  return m_view.GetViewWorld().GetWorldRect();
}

void ViewCommandView::SetWorldWindow(const CFRect& rect, int mode) {
  m_view.SetWorldWindowMode(rect, mode);
}

CFRect ViewCommandView::GetZoomAllRect() const {
  CFRect rect = m_view.GetZoomAllRect();
  // Flat extents (objects on one line) show the limits sheet instead.
  if (rect.Width() == 0.0 || rect.Height() == 0.0) {
    // One flat side is enough to get here. Extents 50 wide and 0 high would give a window without
    // area, so the sheet from the origin to the configured limits replaces them.
    const Settings& c = *GetSettingValues();
    rect = CFRect(0.0, 0.0, c.WidthLimit, c.HeightLimit);
  }
  return rect;
}

CFRect ViewCommandView::ShowZoomAllWindow(int mode) {
  // Takes the rectangle from the method above, so flat extents are replaced here too. The caller
  // gets the rectangle that was asked for, not one read back from the view.
  const CFRect rect = GetZoomAllRect();
  m_view.SetWorldWindowMode(rect, mode, true);
  return rect;
}

CFRect ViewCommandView::GetPreviousWorldWindow() const {
  return m_view.GetPrevWorldRect();
}

ViewWindow::SavedWindow ViewCommandView::SaveWindow() const {
  return m_view.SaveWindow();
}

void ViewCommandView::RestoreWindow(const SavedWindow& saved) {
  m_view.RestoreWindow(saved);
}

void ViewCommandView::SetZoomChanged() {
  m_view.SetZoomChanged(true);
}

double ViewCommandView::ZoomValueOf(const CFRect& rect) const {
  const double scale = m_view.GetViewWorld().ZoomScaleFor(rect);
  // Zoom value and scale are reciprocals: a scale of 4 gives 0.25. A scale of zero, below zero or
  // NaN gives 1.0, which avoids the division.
  return scale > 0.0 ? 1.0 / scale : 1.0;
}

void ViewCommandView::ScaleRectToZoomValue(double value, CFRect& rect) const {
  // The transform remembers the scale it computed last: work on a copy.
  CViewWorld world = m_view.GetViewWorld();
  // Only rect carries the result back; the copy and the scale it has remembered end with this
  // call.
  world.ScaleRectToZoom(value, rect);
}

void ViewCommandView::RedrawAll() {
  m_view.OnHideCursorMarks();
  m_view.InvalidateDrawing();
}
