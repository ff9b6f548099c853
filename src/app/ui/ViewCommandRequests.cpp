// What commands ask of the drawing view beyond drawing: a press delivered at
// the cursor after the asking handler has returned, and undo and redo of the
// drawing's last step, and the picture after a change of the drawing.
#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/ViewInputTarget.h"
#include "entities/CDrawObject.h"
#include "display/CWorldDC.h"
#include "entities/CPointObject.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace {

// From this many new objects the sliced paint draws them, not the change.
constexpr qsizetype kSlicedAdditionObjects = 20000;
// Up to this many are filed into a current index at once (some milliseconds);
// more are filed with the rest of the drawing a piece a slice.
constexpr qsizetype kAppendedAdditionObjects = 262144;

}  // namespace

void CVantroView::PostLButtonDown() {
  // Queued, so that a snap command posting it has left the stack when the
  // point arrives and the command below receives it.
  QPointer<CVantroView> view(this);
  QMetaObject::invokeMethod(
      this,
      [view] {
        // A pending offset pick takes the snapped point for its nodes instead.
        if (view && !view->m_ignoreButtons && !view->TakePendingOffsetPick())
          view->SendPointToCommand(Point3D{});
      },
      Qt::QueuedConnection);
}

void CVantroView::OnUndo(bool redo) {
  if (m_inputTarget && m_inputTarget->OfferUndo(redo))
    return;
  // Objects picked through a viewport go back to model units before the undo.
  ClearTempTransforms();
  // The picture follows from the document's change notification.
  if (m_document != nullptr)
    m_document->UndoLastLevel(redo);
}

void CVantroView::OnDrawingChanged(const DrawingChange& change) {
  const bool onlyShown = change.hidden.IsEmpty() && !change.shown.IsEmpty();
  // Only a commit tells the looks' revision before the new objects changed it.
  const bool indexHeld = onlyShown && !change.fromUndo && m_document && m_pointIndex &&
                         m_pointIndex->IsCurrentBefore(m_document->GetCurrentObjectArray(), change.shown,
                                                       change.labelRevisionBefore);
  if (change.draw && onlyShown && !change.fromUndo && !change.measured) {
    // New points are tested against the window by their label summaries:
    // built labels would hold kilobytes a point of a large load.
    CPointObject::SummarizeLabels(change.shown);
  }
  if (change.fromUndo) {
    // The glyphs and the hovered object may belong to what was taken back.
    ShowCursorMarks(false);
    m_snapTracker->DropObjects();
  }
  if (change.draw && onlyShown && !change.fromUndo && change.shown.GetSize() >= kSlicedAdditionObjects &&
      SlicesPaint()) {
    // Drawn by the sliced paint, which gives way to input, and filed into
    // the index a piece a slice: both would hold the window for seconds.
    if (indexHeld && change.shown.GetSize() < kAppendedAdditionObjects) {
      FilePaintIndex(change, indexHeld);
    } else if (m_pointIndex) {
      m_pointIndex->Invalidate();
    }
    StartPointIndexBuild();
    InvalidateDrawing();
    update();
    return;
  }
  if (change.fromUndo || !change.hidden.IsEmpty()) {
    FilePaintIndex(change, indexHeld);
    InvalidateDrawing();
    update();
    return;
  }
  if (change.draw && !change.shown.IsEmpty()) {
    // As the paint does: what joins a hidden layer (a paste, a copy to it)
    // stays off the picture, or it would show until the next redraw.
    const auto onHiddenLayer = [this](const CDrawObject* object) {
      return !IsLayerDisplayed(object->GetLayer());
    };
    if (std::none_of(change.shown.begin(), change.shown.end(), onHiddenLayer)) {
      DrawObjects(change.shown, 0, kNoInheritedColor);
    } else {
      CDrawObjectPtrArray displayed;
      for (CDrawObject* object : change.shown) {
        if (!onHiddenLayer(object))
          displayed.Add(object);
      }
      if (!displayed.IsEmpty())
        DrawObjects(displayed, 0, kNoInheritedColor);
    }
  }
  // After the drawing, which may have built the new points' labels.
  FilePaintIndex(change, indexHeld);
}

void CVantroView::FilePaintIndex(const DrawingChange& change, bool indexHeld) {
  const bool setIds = !(m_inputTarget && !m_inputTarget->IsIdle());
  if (indexHeld) {
    m_pointIndex->Append(m_document->GetCurrentObjectArray(), setIds);
    return;
  }
  // Points filed may have moved, gone or come back.
  if (m_pointIndex)
    m_pointIndex->Invalidate();
  // A load is filed as it joins: the first paint after it finds the index
  // ready instead of reading every object again.
  if (!m_document || !change.hidden.IsEmpty() || change.shown.GetSize() < PointPaintIndex::kMinimumObjects)
    return;
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  if (!UsesPointIndex(objects) || objects.IsEmpty() || objects.GetAt(objects.GetSize() - 1) !=
                                                           change.shown.GetAt(change.shown.GetSize() - 1))
    return;
  if (!m_pointIndex)
    m_pointIndex = std::make_unique<PointPaintIndex>();
  m_pointIndex->Build(objects, setIds);
}
