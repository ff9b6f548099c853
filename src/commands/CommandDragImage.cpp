// The command's drag image: the view's device points of the command's preview
// objects, built once per zoom scale and afterwards only shifted with the
// cursor and drawn in exclusive-or, so that drawing it again removes it.
#include "commands/CCommand.h"

#include "commands/CommandView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <algorithm>
#include <cmath>

namespace {

// Zoom scales this close are the same zoom.
constexpr double kSameZoomTolerance = 1e-05;

// One coordinate shifted, held where device coordinates stay valid.
int ShiftCoordinate(int value, int from, int to) {
  const double limit = kDeviceCoordinateLimit;
  const double shifted = double(value) + (double(to) - double(from));
  return int(std::clamp(shifted, -limit, limit));
}

}  // namespace

bool CCommand::FlipOriginPoint(CFPoint& origin, const CFPoint& offset, const CFRect& extents) {
  const double dx = offset.x - origin.x;
  const double dy = offset.y - origin.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0.0) || !std::isfinite(length) || extents.right < extents.left ||
      extents.top < extents.bottom)
    return false;
  const double ux = dx / length;
  const double uy = dy / length;
  double low = 0.0;
  double high = 0.0;
  bool first = true;
  for (const CFPoint& corner :
       {extents.BottomLeft(), extents.BottomRight(), extents.TopLeft(), extents.TopRight()}) {
    const double along = corner.x * ux + corner.y * uy;
    low = first ? along : std::min(low, along);
    high = first ? along : std::max(high, along);
    first = false;
  }
  const double shift = low + high - 2.0 * (origin.x * ux + origin.y * uy);
  origin = CFPoint(origin.x + ux * shift, origin.y + uy * shift);
  return true;
}

void CCommand::CheckZoomChanged() {
  if (m_dragImageStale)
    return;
  CommandView* view = GetCommandView();
  if (view && std::fabs(view->GetZoomScale() - m_dragImageZoom) > kSameZoomTolerance)
    m_dragImageStale = true;
}

void CCommand::BuildDragImage(const CFPoint& point) {
  if (!GetSettingValues()->ShowDragImage)
    return;
  CommandView* view = GetCommandView();
  if (!view)
    return;
  CDrawObjectPtrArray objects;
  GetPreviewObjects(objects);
  view->BuildDragImage(objects, m_dragImagePixels);
  m_dragImagePosition = view->WorldToClient(point);
  m_dragImageZoom = view->GetZoomScale();
  m_dragImageStale = false;
}

void CCommand::RefreshDragImage(const CFPoint& point) {
  CheckZoomChanged();
  if (m_dragImageStale)
    BuildDragImage(point);
  m_dragImageStale = false;
}

void CCommand::ShowDragImageAt(const CFPoint& point) {
  MoveDragImage(point, CFPoint(), CFPoint(), false);
}

void CCommand::MoveDragImage(const CFPoint& point, const CFPoint& rubberStart, const CFPoint& rubberEnd,
                             bool withRubberLine) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const POINT position = view->WorldToClient(point);
  if (m_dragImageShown) {
    if (withRubberLine)
      DrawRubberLine(rubberStart, rubberEnd);
    view->XorDragPixels(m_dragImagePixels);
  }
  m_dragImageShown = false;
  // A rebuild places the image at the point itself; otherwise it is shifted there.
  RefreshDragImage(point);
  for (POINT& pixel : m_dragImagePixels) {
    pixel.x = ShiftCoordinate(pixel.x, m_dragImagePosition.x, position.x);
    pixel.y = ShiftCoordinate(pixel.y, m_dragImagePosition.y, position.y);
  }
  if (withRubberLine)
    DrawRubberLine(rubberStart, point);
  view->XorDragPixels(m_dragImagePixels);
  m_dragImagePosition = position;
  m_dragImageShown = true;
}

void CCommand::OnHideDragImage() {
  if (m_dragImagePixels.empty() || !m_dragImageShown)
    return;
  if (CommandView* view = GetCommandView())
    view->XorDragPixels(m_dragImagePixels);
  m_dragImageShown = false;
}
