// "C2": the centre, then a point on the circle; the circle follows the cursor.
#include "commands/draw/CCircle2Command.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CCircle.h"
#include "entities/DrawObjectArray.h"

// Takes a centre and a point on the circle and keeps one CCircle, which BuildCircle creates or
// reshapes for the band, the preview and the result. The band is a radius line plus the circle,
// both drawn by XOR and tracked by m_rubberLineDrawn. With adding on, the second click commits the
// circle; with it off the command just ends and leaves the circle to TakeCircle.
IMPLEMENT_SERIAL(CCircle2Command, CCommand, 1, ClassCategory::plain);

CCircle2Command::CCircle2Command() = default;
CCircle2Command::~CCircle2Command() = default;

void CCircle2Command::OnCancel() {
  EraseRubberBand();
  // Follows the erase, which draws this circle once more.
  m_circle.reset();
  CCommand::OnCancel();
}

QString CCircle2Command::GetTitle() const {
  return QStringLiteral("Circle 2pt");
}

QString CCircle2Command::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter center point> ") : QStringLiteral("Enter point on circle> ")) +
         GetInputText();
}

CCircle* CCircle2Command::BuildCircle() {
  LoadCurrentProperties();
  if (m_circle) {
    m_circle->SetVertex(0, m_center);
    m_circle->SetVertex(1, m_onCircle);
  } else {
    m_circle =
        std::make_unique<CCircle>(m_center, m_onCircle, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  }
  return m_circle.get();
}

std::unique_ptr<CCircle> CCircle2Command::TakeCircle() {
  BuildCircle();
  // Leaves m_circle null, so the next BuildCircle makes a new one.
  return std::move(m_circle);
}

CCommandResult CCircle2Command::OnPointInput(const CFPoint& point) {
  if (NextStep() == 0) {
    m_center = m_onCircle = point;
    m_rubberLineDrawn = false;
    return {};
  }
  // Both parts are drawn again with the old point before m_onCircle takes the click; otherwise
  // they would stay on screen.
  if (m_rubberLineDrawn) {
    DrawRubberLine(m_center, m_onCircle);
    XorDrawShape(*this, m_circle.get());
  }
  m_rubberLineDrawn = false;
  m_onCircle = point;
  if (RefuseEqualPoints(m_onCircle, m_center, true))
    return {};
  if (m_add) {
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::unique_ptr<CDrawObject>(TakeCircle()));
    change.Commit();
    SetCurrentLayer(GetLayer());
  }
  return CCommandResult(CCommandResult::kDone);
}

void CCircle2Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step < 1)
    return;
  EraseRubberBand();
  m_onCircle = point;
  DrawRubberLine(m_center, m_onCircle);
  XorDrawShape(*this, BuildCircle());
  m_rubberLineDrawn = true;
}

void CCircle2Command::EraseRubberBand() {
  if (m_rubberLineDrawn) {
    DrawRubberLine(m_center, m_onCircle);
    XorDrawShape(*this, m_circle.get());
  }
  m_rubberLineDrawn = false;
}

void CCircle2Command::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  // The command keeps ownership of the copy, and the next call replaces it.
  m_previewCopy = BuildCircle()->Clone();
  objects.Add(m_previewCopy.get());
}
