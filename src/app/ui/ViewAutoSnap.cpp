// Auto-snap in the drawing view: the object under the resting cursor, the
// glyphs of the points a pick would snap to, and the pick that takes the
// nearest of them.
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewInputTarget.h"
#include "commands/snaps/ActiveSnapView.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "platform/DeviceContext.h"

#include <QFocusEvent>

void CVantroView::MakeActiveSnapView() {
  if (GetActiveMouseInfo() != &m_MouseInfo)
    SetActiveSnapView(&m_MouseInfo, &m_World);
}

void CVantroView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  MakeActiveSnapView();
}

bool CVantroView::UpdateSnapHover(const CFPoint& point) {
  CSnapPreviewTracker& tracker = *m_snapTracker;
  tracker.SetView(&m_World);
  if (!CSnapPreviewTracker::IsAutoSnapOn() || m_document == nullptr) {
    if (tracker.GetHoveredSource() != nullptr || !tracker.GetCandidates().empty())
      tracker.DropObjects();
    return false;
  }
  // The candidates of the last move decide: a newly found object shows its
  // points first and takes over from the grid on the next move.
  const bool hadCandidates = !tracker.GetCandidates().empty();
  return tracker.ScanForObjects(m_document->GetObjects(), point) && hadCandidates;
}

void CVantroView::EraseSnapPreview(DeviceContext& dc) {
  if (m_shownSnaps.empty())
    return;
  // Exclusive-or: drawing the same glyphs again removes them. Which glyphs
  // show depends on the marker, so they are drawn from where it stood.
  const CFPoint marker = m_MouseInfo.GetRawPoint();
  m_MouseInfo.SetRawPoint(m_shownMarker);
  m_MouseInfo.DrawSnapPreview(dc, m_World, m_shownSnaps, m_shownNearest, m_shownTolerance, m_shownStickyOrNodes);
  m_MouseInfo.SetRawPoint(marker);
  m_shownSnaps.clear();
}

void CVantroView::UpdateSnapPreview(DeviceContext& dc) {
  EraseSnapPreview(dc);
  CSnapPreviewTracker& tracker = *m_snapTracker;
  const bool stickyOrNodes = tracker.HasStickyPoints() || tracker.HasOffsetNodes();
  if (!CSnapPreviewTracker::IsAutoSnapOn() && !stickyOrNodes)
    return;
  // A running snap does its own search; its glyphs would only mislead.
  if (m_inputTarget && !m_inputTarget->AllowsSnap())
    return;
  const CFPoint marker = m_MouseInfo.GetRawPoint();
  const std::vector<CSnapPoint>& list = tracker.CollectCandidates(marker, true);
  if (list.empty())
    return;
  m_shownSnaps = list;
  m_shownTolerance = tracker.GetTolerance();
  m_shownNearest = CSnapPreviewTracker::NearestCandidate(m_shownSnaps, marker, m_shownTolerance);
  m_shownStickyOrNodes = stickyOrNodes;
  m_shownMarker = marker;
  m_MouseInfo.DrawSnapPreview(dc, m_World, m_shownSnaps, m_shownNearest, m_shownTolerance, m_shownStickyOrNodes);
}

bool CVantroView::PickAutoSnap(const CFPoint& click, Point3D& snapped) {
  CSnapPreviewTracker& tracker = *m_snapTracker;
  if (m_inputTarget && !m_inputTarget->AllowsSnap())
    return false;
  if (!CSnapPreviewTracker::IsAutoSnapOn() && !tracker.HasStickyPoints() && !tracker.HasOffsetNodes())
    return false;
  const CConfiguration& c = *GetConfiguration();
  // With ortho holding the cross, the pick is where the cross stands.
  const CFPoint at = c.OrthoMode != 0 && !CMouseInfo::IsCursorFree() ? m_MouseInfo.GetRawPoint() : click;
  tracker.SetView(&m_World);
  int index = -1;
  return tracker.PickNearest(at, snapped, index, false, c.ClearSnapOffsetNodesAfterClick != 0);
}
