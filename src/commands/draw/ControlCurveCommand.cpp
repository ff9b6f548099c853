// The control-point curve commands' steps: each point fixes one control point
// and drags the rest; the last one commits the preview itself.
#include "commands/draw/ControlCurveCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/CommandIds.h"

// The size set here decides how many points the command takes; nothing resizes the vector later.
CControlCurveCommand::CControlCurveCommand(int pointCount) : m_points(size_t(pointCount)) {}

CControlCurveCommand::~CControlCurveCommand() = default;

// With four points and index 2, points 2 and 3 take the new position while 0 and 1 stay fixed.
void CControlCurveCommand::SetPointsFrom(int index, const CFPoint& point) {
  for (size_t i = size_t(index); i < m_points.size(); ++i)
    m_points[i] = point;
}

CDrawObject* CControlCurveCommand::UpdatePreview() {
  LoadCurrentProperties();
  if (!m_preview) {
    m_preview = MakeCurve();
    return m_preview.get();
  }
  for (size_t i = 0; i < m_points.size(); ++i)
    m_preview->SetVertex(int(i), m_points[i]);
  return m_preview.get();
}

CCommandResult CControlCurveCommand::OnPointInput(const CFPoint& point) {
  // The old band has to be erased before the points move, since drawing a changed curve would not
  // cancel it.
  EraseRubberBand();
  const int given = NextStep();
  SetPointsFrom(given, point);
  UpdatePreview();
  // With three control points, the clicks give 0, 1 and 2; only the last makes given + 1 equal 3
  // and goes on to commit.
  if (given + 1 < int(m_points.size()))
    return {};
  // The layer is read now because m_preview is empty once it has been moved into the transaction.
  const int layer = m_preview->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_preview));
  change.Commit();
  SetCurrentLayer(layer);
  return CCommandResult(CCommandResult::kDone);
}

void CControlCurveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step <= 0 || !m_preview)
    return;
  EraseRubberBand();
  // m_step is the index of the next point to give, so the points already fixed are not touched.
  SetPointsFrom(m_step, point);
  XorDrawShape(*this, UpdatePreview());
  m_previewDrawn = true;
}

void CControlCurveCommand::EraseRubberBand() {
  if (m_previewDrawn && m_preview)
    XorDrawShape(*this, m_preview.get());
  m_previewDrawn = false;
}

void CControlCurveCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  m_previewCopy.reset();
  if (m_step <= 0 || !m_preview)
    return;
  // The command owns the copy, so the pointer handed out is good only until the next call or the
  // end of the command.
  m_previewCopy = UpdatePreview()->Clone();
  objects.Add(m_previewCopy.get());
}

void CControlCurveCommand::DropPreview() {
  EraseRubberBand();
  m_preview.reset();
}

void CControlCurveCommand::OnCancel() {
  DropPreview();
  CCommand::OnCancel();
}

// After a commit m_preview is already empty, so DropPreview then removes nothing.
void CControlCurveCommand::OnFinish() {
  // Pen up before the last point: the curve was not finished, nothing goes in.
  DropPreview();
  CCommand::OnFinish();
}

bool CControlCurveCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}
