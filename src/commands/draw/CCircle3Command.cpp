// "C3": three points on the circle; the circle follows the cursor from the
// second point on and three points in line are refused.
#include "commands/draw/CCircle3Command.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CCircle.h"
#include "geometry/LinesArcs.h"

// Gathers three points and shows first a line, then a circle, as an XOR band that
// m_rubberLineDrawn tracks. BuildCircle owns the geometry of m_circle, which is both the band and
// the entity finally moved into the drawing. Since it changes the circle in place, the old band
// has to be erased before each rebuild. A third point that gives no circle leaves the command at
// the same step.
IMPLEMENT_SERIAL(CCircle3Command, CCommand, 1, ClassCategory::plain);

CCircle3Command::CCircle3Command() = default;
CCircle3Command::~CCircle3Command() = default;

void CCircle3Command::OnCancel() {
  EraseRubberBand();
  m_circle.reset();
  CCommand::OnCancel();
}

QString CCircle3Command::GetTitle() const {
  return QStringLiteral("Circle 3pt");
}

QString CCircle3Command::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter 1st point on circle> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter 2nd point on circle> ");
      break;
    default:
      prompt = QStringLiteral("Enter 3rd point on circle> ");
      break;
  }
  return prompt + GetInputText();
}

CCircle* CCircle3Command::BuildCircle() {
  LoadCurrentProperties();
  // There is no third point to use yet, so the first circle is centred on the first point and runs
  // through the second.
  if (!m_circle) {
    m_circle =
        std::make_unique<CCircle>(m_first, m_second, GetLayer(), GetColor(), GetWidth(), GetLinetype());
    return m_circle.get();
  }
  CFPoint center;
  // For (0,0), (2,0) and (0,2) the centre is (1,1), and the first point serves as the vertex that
  // sets the radius. If no centre is found, both vertices stay as they were.
  if (m_step != 1 && CircleCenter3Points(center, m_first, m_second, m_third)) {
    m_circle->SetVertex(0, center);
    m_circle->SetVertex(1, m_first);
  }
  return m_circle.get();
}

CCommandResult CCircle3Command::OnPointInput(const CFPoint& point) {
  switch (NextStep()) {
    case 0:
      m_first = m_second = m_third = point;
      // A line of no length, drawn so that the flag and the screen agree when the first move
      // erases it.
      DrawRubberLine(m_first, m_second);
      m_rubberLineDrawn = true;
      return {};
    case 1:
      if (m_rubberLineDrawn)
        DrawRubberLine(m_first, m_second);
      m_second = m_third = point;
      XorDrawShape(*this, BuildCircle());
      m_rubberLineDrawn = true;
      return {};
    default:
      break;
  }
  if (m_rubberLineDrawn)
    XorDrawShape(*this, m_circle.get());
  m_rubberLineDrawn = false;
  m_third = point;
  // No circle runs through points in line: the third point is asked for again.
  if (!PointsMakeCircle(m_first, m_second, m_third)) {
    WarnPointRefused(kCollinearPointsWarning);
    --m_step;
    return {};
  }
  // Has to follow the test above: for points in line BuildCircle would quietly keep the last
  // circle, and that one would be added.
  BuildCircle();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_circle));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}

void CCircle3Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    if (m_rubberLineDrawn)
      DrawRubberLine(m_first, m_second);
    m_second = point;
    DrawRubberLine(m_first, m_second);
    m_rubberLineDrawn = true;
  } else if (m_step >= 2) {
    if (m_rubberLineDrawn)
      XorDrawShape(*this, m_circle.get());
    m_third = point;
    XorDrawShape(*this, BuildCircle());
    m_rubberLineDrawn = true;
  }
}

void CCircle3Command::EraseRubberBand() {
  if (m_rubberLineDrawn) {
    if (m_step == 1)
      DrawRubberLine(m_first, m_second);
    else if (m_step >= 2)
      XorDrawShape(*this, m_circle.get());
  }
  m_rubberLineDrawn = false;
}
