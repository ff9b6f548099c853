// What commands ask of the drawing view beyond drawing: a press delivered at
// the cursor after the asking handler has returned, and undo and redo of the
// drawing's last step.
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewInputTarget.h"
#include "commands/snaps/CSnapPreviewTracker.h"

#include <QMetaObject>
#include <QPointer>

void CVantroView::PostLButtonDown() {
  // Queued, so that a snap command posting it has left the stack when the
  // point arrives and the command below receives it.
  QPointer<CVantroView> view(this);
  QMetaObject::invokeMethod(
      this,
      [view] {
        if (view && !view->m_ignoreButtons)
          view->SendPointToCommand(Point3D{});
      },
      Qt::QueuedConnection);
}

void CVantroView::OnUndo(bool redo) {
  if (m_inputTarget && m_inputTarget->OfferUndo(redo))
    return;
  if (m_document == nullptr)
    return;
  // The glyphs and the hovered object may belong to what is taken back.
  ShowCursorMarks(false);
  m_snapTracker->DropObjects();
  if (!m_document->UndoLastLevel(redo))
    return;
  InvalidateDrawing();
  update();
}
