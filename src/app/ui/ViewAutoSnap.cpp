// Auto-snap in the drawing view: the object under the resting cursor, the
// glyphs of the points a pick would snap to, and the pick that takes the
// nearest of them.
#include "app/DrawingDocument.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/ViewInputTarget.h"
#include "config/Settings.h"
#include "entities/DrawObjectArray.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QTimer>

namespace {

// A preview chain: its last span is the rubber band.
constexpr int kPreviewChainType = 45;
// How often a snap search that waits (for its grid's thread, or for a
// render's slices) looks again.
constexpr int kSnapLookAgainMs = 10;

// The running command's rubber-band line: its first preview object when that
// is a line, or the last span of a preview chain.
SnapRubberLine RubberBandOf(ViewInputTarget* target) {
  SnapRubberLine rubber;
  auto* processor = dynamic_cast<CCommandProcessor*>(target);
  CCommand* command = processor ? processor->GetCurrentCommand() : nullptr;
  if (command == nullptr)
    return rubber;
  CDrawObjectPtrArray previews;
  command->GetPreviewObjects(previews);
  CDrawObject* first = previews.IsEmpty() ? nullptr : previews[0];
  if (first == nullptr)
    return rubber;
  const int count = first->GetVertexCount();
  const int type = first->GetTypeCode();
  if (count >= 2 && (type == EntityType::kLine || type == kPreviewChainType)) {
    const int last = type == EntityType::kLine ? 1 : count - 1;
    rubber.start = first->Vertex(last - 1);
    rubber.end = first->Vertex(last);
    rubber.shown = true;
  }
  return rubber;
}

}  // namespace

void CVantroView::MakeActiveSnapView() {
  if (GetActiveMouseInfo() != &m_mouseInfo || GetActiveSnapTracker() != m_snapTracker.get())
    SetActiveSnapView(&m_mouseInfo, &m_world, m_snapTracker.get());
}

void CVantroView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  MakeActiveSnapView();
}

ViewSnapSearch& CVantroView::GetSnapSearch() {
  if (!m_snapSearch)
    m_snapSearch = std::make_unique<ViewSnapSearch>(*m_document);
  return *m_snapSearch;
}

ObjectQuickLists* CVantroView::SnapFrameLists() {
  CMainFrame* frame = GetMainFrame();
  return frame && &frame->Document() == m_document ? &frame->QuickLists() : nullptr;
}

void CVantroView::ScheduleSnapSearchSlice() {
  if (m_snapSliceScheduled)
    return;
  m_snapSliceScheduled = true;
  // A grid laid on its thread needs no slices, and a render's slices come
  // first: the search looks again now and then.
  const bool waits = IsSlicedPaintComing() || (m_snapSearch && m_snapSearch->IsLayingGrid());
  QTimer::singleShot(waits ? kSnapLookAgainMs : 0, this, &CVantroView::OnSnapSearchSliceDue);
}

void CVantroView::OnSnapSearchSliceDue() {
  m_snapSliceScheduled = false;
  if (!m_snapSearch || !m_snapSearch->IsBuilding() || m_document == nullptr)
    return;
  if (!IsSlicedPaintComing()) {
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = m_sliceBudgetNs;
    if (m_snapSearch->Prepare(SnapFrameLists(), [&] { return clock.nsecsElapsed() >= budget; }) != nullptr) {
      // The hover waited for the search: the object under the resting
      // cursor shows now; a held button's next move shows it then.
      if (m_haveCursor && isVisible() && CSnapPreviewTracker::IsAutoSnapOn() &&
          QGuiApplication::mouseButtons() == Qt::NoButton)
        RefreshCursor();
      return;
    }
  }
  ScheduleSnapSearchSlice();
}

bool CVantroView::UpdateSnapHover(const CFPoint& point) {
  CSnapPreviewTracker& tracker = *m_snapTracker;
  tracker.SetView(&m_world);
  if (!CSnapPreviewTracker::IsAutoSnapOn() || m_document == nullptr) {
    if (tracker.GetHoveredSource() != nullptr || !tracker.GetCandidates().empty())
      tracker.DropObjects();
    return false;
  }
  // The candidates of the last move decide: a newly found object shows its
  // points first and takes over from the grid on the next move.
  const bool hadCandidates = !tracker.GetCandidates().empty();
  // A large layout's search is built in slices, so that keys typed
  // meanwhile are answered; the hover shows nothing until it is whole.
  QElapsedTimer clock;
  clock.start();
  const qint64 budget = m_sliceBudgetNs;
  const CDrawObjectPtrArray* list =
      GetSnapSearch().Prepare(SnapFrameLists(), [&] { return clock.nsecsElapsed() >= budget; });
  if (list == nullptr) {
    tracker.DropObjects();
    ScheduleSnapSearchSlice();
    return false;
  }
  return tracker.ScanForObjects(*list, point, &m_snapSearch->GetIndex()) && hadCandidates;
}

void CVantroView::OnSnapHoverTimer() {
  CSnapPreviewTracker& tracker = *m_snapTracker;
  if (!CSnapPreviewTracker::IsAutoSnapOn() || m_document == nullptr || !m_haveCursor || !isVisible())
    return;
  // While a render runs in slices, or one is asked for, its picture comes
  // first: the scan of a large drawing would hold it and the keys typed
  // meanwhile for as long as its index takes to build. The next tick after
  // the picture scans.
  if (IsSlicedPaintComing())
    return;
  // The last position the view was told of stands for the pointer, as in
  // RefreshCursor; outside the view there is nothing to hover.
  if (!rect().contains(QPoint(m_mousePos.x, m_mousePos.y)) || tracker.IsHoverInProgress())
    return;
  if (tracker.CheckMouseMoved(m_mousePos.x, m_mousePos.y, 2))
    return;
  const bool hadObject = tracker.GetHoveredSource() != nullptr;
  if (tracker.OnHoverTick())
    return;
  tracker.SetView(&m_world);
  UpdateSnapHover(m_world.DeviceToWorld(m_mousePos));
  // The glyphs follow what the scan left: new ones drawn, dropped ones erased.
  if (hadObject || tracker.GetHoveredSource() != nullptr)
    RefreshCursor();
}

void CVantroView::EraseSnapPreview(DeviceContext& dc) {
  if (m_shownSnaps.empty())
    return;
  // Exclusive-or: drawing the same glyphs again removes them. Which glyphs
  // show depends on the marker, so they are drawn from where it stood.
  const CFPoint marker = m_mouseInfo.GetRawPoint();
  m_mouseInfo.SetRawPoint(m_shownMarker);
  m_mouseInfo.DrawSnapPreview(dc, m_world, m_shownSnaps, m_shownNearest, m_shownTolerance,
                              m_shownStickyOrNodes);
  m_mouseInfo.SetRawPoint(marker);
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
  const CFPoint marker = m_mouseInfo.GetRawPoint();
  // Perpendicular and tangent points are taken from the rubber band's start,
  // the command's base point, which is never a candidate itself.
  const SnapRubberLine rubber = RubberBandOf(m_inputTarget);
  if (rubber.shown) {
    tracker.SetReferencePoint(rubber.start);
    m_snapReferenceFromRubber = true;
  } else if (m_snapReferenceFromRubber) {
    tracker.ClearReferencePoint();
    m_snapReferenceFromRubber = false;
  }
  const std::vector<CSnapPoint>& list = tracker.CollectCandidates(marker, true, rubber);
  if (list.empty())
    return;
  m_shownSnaps = list;
  m_shownTolerance = tracker.GetTolerance();
  m_shownNearest = CSnapPreviewTracker::NearestCandidate(m_shownSnaps, marker, m_shownTolerance);
  m_shownStickyOrNodes = stickyOrNodes;
  m_shownMarker = marker;
  m_mouseInfo.DrawSnapPreview(dc, m_world, m_shownSnaps, m_shownNearest, m_shownTolerance,
                              m_shownStickyOrNodes);
}

bool CVantroView::PickAutoSnap(const CFPoint& click, Point3D& snapped) {
  CSnapPreviewTracker& tracker = *m_snapTracker;
  if (m_inputTarget && !m_inputTarget->AllowsSnap())
    return false;
  if (!CSnapPreviewTracker::IsAutoSnapOn() && !tracker.HasStickyPoints() && !tracker.HasOffsetNodes())
    return false;
  // The hover waited for the search's build: the pick finishes it and
  // finds what the hover would have shown.
  if (IsSnapSearchBuilding() && CSnapPreviewTracker::IsAutoSnapOn()) {
    m_snapSearch->Update(SnapFrameLists());
    RefreshCursor();
  }
  const Settings& c = *GetSettingValues();
  // With ortho holding the cross, the pick is where the cross stands.
  const CFPoint at = c.OrthoMode != 0 && !CMouseInfo::IsCursorFree() ? m_mouseInfo.GetRawPoint() : click;
  tracker.SetView(&m_world);
  int index = -1;
  return tracker.PickNearest(at, snapped, index, false, c.ClearSnapOffsetNodesAfterClick != 0);
}
