// The constrained commands' shared steps: ortho, the rubber band of the
// rebuilt shape, the locked start and the line added at the end.
#include "commands/draw/ConstrainedShapeCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/ConstrainedLineCommands.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "entities/CLine.h"

// The old ortho mode is read in the initializer, before the body turns it off; read any later, it
// would be lost.
CConstrainedShapeCommand::CConstrainedShapeCommand() : m_savedOrtho(IsOrthoActive(*GetSettingValues())) {
  SetOrthoMode(*GetSettingValues(), 0);
}

// Restoring ortho here covers a finished command and a cancelled one alike.
CConstrainedShapeCommand::~CConstrainedShapeCommand() {
  SetOrthoMode(*GetSettingValues(), m_savedOrtho);
}

bool CConstrainedShapeCommand::Start() {
  m_step = 0;
  m_inputStep = 0;
  return false;
}

// The band goes first, because erasing it means drawing the same shape once more; with m_shape
// already reset, it would stay on the screen.
void CConstrainedShapeCommand::OnCancel() {
  EraseRubberBand();
  m_shape.reset();
  ReleaseConstraint();
  CCommand::OnCancel();
}

// This does not remove an earlier band, so callers erase first, before the rebuild moves the
// vertices.
void CConstrainedShapeCommand::DrawRubberBand() {
  BuildShape();
  XorDrawShape(*this, m_shape.get());
  m_rubberLineDrawn = true;
}

void CConstrainedShapeCommand::EraseRubberBand() {
  if (m_rubberLineDrawn)
    XorDrawShape(*this, m_shape.get());
  m_rubberLineDrawn = false;
}

// The shape is moved into the drawing, which leaves m_shape empty; the band must be off the screen
// by then.
void CConstrainedShapeCommand::AddShape() {
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_shape));
  change.Commit();
  SetCurrentLayer(GetLayer());
}

// ---- The constrained line

void CConstrainedLineCommand::EnsureLine() {
  // An existing line is kept as it is, so properties are loaded only when the line is made.
  if (m_shape)
    return;
  LoadCurrentProperties();
  m_shape =
      std::make_unique<CLine>(m_startPoint, m_endPoint, GetLayer(), GetColor(), GetWidth(), GetLinetype());
}

void CConstrainedLineCommand::BuildShape() {
  EnsureLine();
  // When no line can be constructed, the vertices and the cursor stay put and the band shows the
  // last good line.
  if (!ConstructLine())
    return;
  m_shape->SetVertex(0, m_startPoint);
  m_shape->SetVertex(1, m_endPoint);
  ConstrainedLines::MoveCursorToLine(m_startPoint, m_endPoint);
}

void CConstrainedLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  // Ortho is turned off again on each move, in case it was switched on while the command runs.
  SetOrthoMode(*GetSettingValues(), 0);
  if (m_step != 2 || !HasConstraint())
    return;
  EraseRubberBand();
  m_endPoint = point;
  DrawRubberBand();
}

CCommandResult CConstrainedLineCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_startPoint = m_endPoint = point;
    CommandView* view = GetCommandView();
    CDrawObject* picked = view ? view->FindObject(point, {}) : nullptr;
    // A refused pick sets both step counters back, so the next point is again taken as the
    // constraint.
    if (!TakeConstraint(picked)) {
      SetStep(0);
      m_inputStep = 0;
      WarnRefusedPick(picked);
    }
    return {};
  }
  if (step == 1) {
    CMouseInfo* mouse = GetActiveMouseInfo();
    // Only a point that ends a drag locks the start; any other point at this step leaves
    // m_startPoint alone.
    if (mouse != nullptr && mouse->TakeDragEnded()) {
      m_startLocked = true;
      m_startPoint = m_endPoint = point;
    }
    return {};
  }
  // The band is erased while the vertices are still those it was drawn with; PlaceFinalLine may
  // change both ends, so they are copied into the shape after it.
  EraseRubberBand();
  ReleaseConstraint();
  m_endPoint = point;
  PlaceFinalLine(point);
  m_shape->SetVertex(0, m_startPoint);
  m_shape->SetVertex(1, m_endPoint);
  AddShape();
  return CCommandResult(CCommandResult::kDone);
}
