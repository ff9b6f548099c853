// The command's drag image: the view's device points of the command's preview
// objects, built once per zoom scale and afterwards only shifted with the
// cursor and drawn in exclusive-or, so that drawing it again removes it.
#include "commands/CCommand.h"

#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/DrawObjectArray.h"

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

void CCommand::CheckZoomChanged() {
  if (m_bDragImageStale)
    return;
  CVantroView* view = GetCommandView();
  if (view && std::fabs(view->GetViewWorld().GetZoomScale() - m_dragImageZoom) > kSameZoomTolerance)
    m_bDragImageStale = true;
}

void CCommand::BuildDragImage(const CFPoint& point) {
  if (!GetSettingValues()->ShowDragImage)
    return;
  CVantroView* view = GetCommandView();
  if (!view)
    return;
  CDrawObjectPtrArray objects;
  GetPreviewObjects(objects);
  view->OnBuildDragImage(objects, m_dragImagePixels);
  m_dragImagePosition = view->WorldToClient(point);
  m_dragImageZoom = view->GetViewWorld().GetZoomScale();
  m_bDragImageStale = false;
}

void CCommand::RefreshDragImage(const CFPoint& point) {
  CheckZoomChanged();
  if (m_bDragImageStale)
    BuildDragImage(point);
  m_bDragImageStale = false;
}

void CCommand::ShowDragImageAt(const CFPoint& point) {
  MoveDragImage(point, CFPoint(), CFPoint(), false);
}

void CCommand::MoveDragImage(const CFPoint& point, const CFPoint& rubberStart, const CFPoint& rubberEnd,
                             bool withRubberLine) {
  CVantroView* view = GetCommandView();
  if (!view)
    return;
  const POINT position = view->WorldToClient(point);
  if (m_bDragImageShown) {
    if (withRubberLine)
      DrawRubberLine(rubberStart, rubberEnd);
    view->DrawDragPixels(m_dragImagePixels);
  }
  m_bDragImageShown = false;
  // A rebuild places the image at the point itself; otherwise it is shifted there.
  RefreshDragImage(point);
  for (POINT& pixel : m_dragImagePixels) {
    pixel.x = ShiftCoordinate(pixel.x, m_dragImagePosition.x, position.x);
    pixel.y = ShiftCoordinate(pixel.y, m_dragImagePosition.y, position.y);
  }
  if (withRubberLine)
    DrawRubberLine(rubberStart, point);
  view->DrawDragPixels(m_dragImagePixels);
  m_dragImagePosition = position;
  m_bDragImageShown = true;
}

void CCommand::OnHideDragImage() {
  if (m_dragImagePixels.empty() || !m_bDragImageShown)
    return;
  if (CVantroView* view = GetCommandView())
    view->DrawDragPixels(m_dragImagePixels);
  m_bDragImageShown = false;
}
