// "A2": centre, start, end. The start fixes the radius, the end only the
// direction from the centre; the arc grows from the start the way the mouse
// leaves it and keeps that sense past the start's direction.
#include "commands/draw/CArc2Command.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"

#include <numbers>

// Builds an arc from a centre, a start and the direction of an end, and adds it to the drawing as
// one change. Clicks and mouse moves both store points and then call BuildArc, which turns them
// into the arc's three vertices. m_previousMid carries the running sense from one call to the
// next, so the result depends on the path of the mouse and not just on the last point. The band on
// the screen is removed by drawing it again, so it must be erased before the points or the arc
// change.
IMPLEMENT_SERIAL(CArc2Command, CCommand, 1, ClassCategory::plain);

CArc2Command::CArc2Command() = default;
// Defined here because the unique_ptr members need the complete CArc and CDrawObject types to
// delete them.
CArc2Command::~CArc2Command() = default;

bool CArc2Command::Start() {
  m_referencePending = false;
  return false;
}

void CArc2Command::OnCancel() {
  EraseRubberBand();
  m_arc.reset();
  CCommand::OnCancel();
}

QString CArc2Command::GetTitle() const {
  return QStringLiteral("Arc");
}

QString CArc2Command::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter center point> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter start of arc> ");
      break;
    default:
      prompt = QStringLiteral("Enter end of arc> ");
      break;
  }
  return prompt + GetInputText();
}

CArc* CArc2Command::BuildArc() {
  LoadCurrentProperties();
  if (!m_arc) {
    m_arc =
        std::make_unique<CArc>(m_center, m_start, m_end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
    return m_arc.get();
  }
  // Two mid points fit a given start and end, half a turn apart; the one nearer the previous mid
  // wins. With centre (0,0), start (10,0) and end direction (0,10) they are about (7.1,7.1) and
  // (-7.1,-7.1). After a previous mid of (0,-10) the second is nearer, so the arc runs the long
  // way, through 270 degrees.
  const double radius = PointDistance(m_center, m_start);
  const double sweep = AngleDifference(m_center, m_start, m_end);
  CFPoint halfway;
  CFPoint opposite;
  RelativePolarPoint(halfway, m_center, m_start, radius, sweep / 2.0);
  RelativePolarPoint(opposite, m_center, m_start, radius, sweep / 2.0 + std::numbers::pi);
  const CFPoint mid =
      PointDistance(opposite, m_previousMid) > PointDistance(halfway, m_previousMid) ? halfway : opposite;
  m_previousMid = mid;
  // Only the direction of m_end counts: with radius 10 about (0,0), a cursor at (0,25) gives the
  // end vertex (0,10). m_end itself keeps the cursor position for the rubber line.
  CFPoint end;
  RelativePolarPoint(end, m_center, m_start, radius, sweep);
  m_arc->SetVertex(0, m_start);
  m_arc->SetVertex(1, mid);
  m_arc->SetVertex(2, end);
  return m_arc.get();
}

CCommandResult CArc2Command::OnPointInput(const CFPoint& point) {
  switch (NextStep()) {
    case 0:
      m_rubberLineDrawn = false;
      m_center = m_start = m_end = m_previousMid = point;
      return {};
    case 1:
      // NextStep has already moved m_step to 2, where EraseRubberBand would draw the end band
      // instead, so the start line is undone directly and before m_start changes.
      if (m_rubberLineDrawn)
        DrawRubberLine(m_center, m_start);
      m_rubberLineDrawn = false;
      if (RefusesEqualPoints() && RefuseEqualPoints(point, m_center, true))
        return {};
      // Putting the previous mid on the start makes the first small move choose the short arc on
      // the side the mouse leaves by.
      m_start = m_end = m_previousMid = ConstrainStart(point);
      // This first BuildArc only makes the placeholder, so the next call already sets real
      // vertices.
      m_arc.reset();
      BuildArc();
      m_referencePending = true;
      ReplayMouseMove();
      return {};
    default:
      break;
  }
  // Must come before m_end and the arc change. m_step is already past 2 here, which the erase
  // covers with its >= test.
  EraseRubberBand();
  if (RefusesEqualPoints() && RefuseEqualPoints(point, m_start, true))
    return {};
  m_end = ConstrainEnd(point);
  CArc* arc = BuildArc();
  // An end in the start's direction sweeps nothing: asked for again.
  CFPoint vertices[3];
  for (int index = 0; index < 3; ++index)
    vertices[index] = arc->Vertex(index);
  if (!PointsMakeCircle(vertices[0], vertices[1], vertices[2])) {
    WarnPointRefused(kCollinearPointsWarning);
    --m_step;
    return {};
  }
  // The layer is read first because m_arc is empty once it has been moved into the change.
  const int layer = arc->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_arc));
  change.Commit();
  SetCurrentLayer(layer);
  return CCommandResult(CCommandResult::kDone);
}

// BuildArc first brings the arc up to date with m_end, so the length is applied to the arc in its
// present sense.
CFPoint CArc2Command::EndAtArcLength(double length) {
  // The band shows the arc as it was: off before the arc changes.
  EraseRubberBand();
  CArc* arc = BuildArc();
  arc->SetArcLength(length);
  CFPoint mid = arc->Vertex(1);
  CFPoint end = arc->Vertex(2);
  // The end is rebuilt from its direction: the mid keeps the sense past half a turn.
  m_previousMid = mid;
  return end;
}

// Outside the end step, or before an arc exists, it returns false and leaves the point untouched.
bool CArc2Command::PointForDistance(double distance, CFPoint& point) {
  if (m_step != 2 || !m_arc)
    return false;
  point = EndAtArcLength(distance);
  return true;
}

void CArc2Command::DrawBand() {
  DrawRubberLine(m_center, m_end);
  XorDrawShape(*this, m_arc.get());
}

void CArc2Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    if (m_rubberLineDrawn)
      DrawRubberLine(m_center, m_start);
    m_start = point;
    DrawRubberLine(m_center, m_start);
    m_rubberLineDrawn = true;
  } else if (m_step >= 2) {
    // Relative entry of the end is measured from the centre.
    if (m_referencePending) {
      m_referencePending = false;
      if (CommandView* view = GetCommandView())
        view->SetCursorPoint(m_center, true);
    }
    if (m_rubberLineDrawn)
      DrawBand();
    m_end = point;
    BuildArc();
    DrawBand();
    m_rubberLineDrawn = true;
  }
}

void CArc2Command::EraseRubberBand() {
  if (m_rubberLineDrawn) {
    if (m_step == 1)
      DrawRubberLine(m_center, m_start);
    else if (m_step >= 2)
      DrawBand();
  }
  m_rubberLineDrawn = false;
}

void CArc2Command::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_step > 1) {
    // m_previewCopy owns the object handed out, so the pointer in the array holds only until the
    // next call or the end of the command.
    m_previewCopy = BuildArc()->Clone();
  } else {
    LoadCurrentProperties();
    m_previewCopy =
        std::make_unique<CLine>(m_center, m_start, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  }
  objects.Add(m_previewCopy.get());
}
