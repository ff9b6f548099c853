// "A4": centre, start, side point, end. The side point decides which of the
// two arcs between start and end is drawn.
#include "commands/draw/CArc4Command.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CArc.h"

// Builds an arc from a centre, a start, a side point and an end, then either adds it to the
// drawing or, in measure-only mode, reports its angle. The start sets the radius; BuildArc pulls
// the side point and the end onto that circle and writes them back to the members. The line and
// the arc of the band have separate flags, because an end too near the side point leaves a line
// without an arc. Both are erased by drawing them again from the members, so erasing must come
// before any change of these.
IMPLEMENT_SERIAL(CArc4Command, CCommand, 1, ClassCategory::plain);

CArc4Command::CArc4Command() = default;
CArc4Command::~CArc4Command() = default;

void CArc4Command::OnCancel() {
  EraseRubberBand();
  m_arc.reset();
  CCommand::OnCancel();
}

QString CArc4Command::GetTitle() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("(Arc) Enter arc center point> ");
    case 1:
      return QStringLiteral("(Arc) Enter start point> ");
    case 2:
      return QStringLiteral("(Arc) Enter midpoint of arc> ");
    case 3:
      return QStringLiteral("(Arc) Enter end point> ");
    default:
      return {};
  }
}

CArc* CArc4Command::BuildArc() {
  // An end on the side point gives no arc. The old one is dropped, so callers must handle null,
  // and its image must already be erased.
  if (PointsEqual(m_end, m_mid, kArcEndNearMid)) {
    m_arc.reset();
    return nullptr;
  }
  LoadCurrentProperties();
  if (!m_arc)
    m_arc =
        std::make_unique<CArc>(m_center, m_start, m_mid, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  const double radius = PointDistance(m_center, m_start);
  // A turn of 0.0 keeps the direction and changes only the distance: with centre (0,0) and start
  // (10,0), a side point at (0,4) becomes (0,10).
  RelativePolarPoint(m_mid, m_center, m_mid, radius, 0.0);
  RelativePolarPoint(m_end, m_center, m_end, radius, 0.0);
  m_arc->SetVertex(0, m_start);
  m_arc->SetVertex(1, m_mid);
  m_arc->SetVertex(2, m_end);
  // Kept apart from the arc so that a sweep remains to report after a later call has dropped the
  // arc.
  m_sweep = m_arc->GetAngle();
  return m_arc.get();
}

CCommandResult CArc4Command::OnPointInput(const CFPoint& point) {
  switch (NextStep()) {
    case 0:
      m_center = m_start = m_mid = m_end = point;
      m_referencePending = true;
      return {};
    case 1:
      // m_step is already 2 here, so EraseRubberBand would draw towards m_mid; the line to the
      // start is undone directly. The next case does the same for its own line.
      if (m_rubberLineDrawn)
        DrawRubberLine(m_center, m_start);
      m_rubberLineDrawn = false;
      m_start = m_mid = m_end = point;
      m_referencePending = true;
      return {};
    case 2:
      if (m_rubberLineDrawn)
        DrawRubberLine(m_center, m_mid);
      m_rubberLineDrawn = false;
      m_mid = m_end = point;
      m_referencePending = true;
      return {};
    default:
      break;
  }
  // Goes first because BuildArc may delete the arc whose image is still on the view.
  EraseRubberBand();
  m_end = point;
  // No arc from a start on the centre, an end on the side point or one that
  // projects onto the start: the end is asked for again.
  CArc* arc = BuildArc();
  // Measuring ends the command without changing the drawing; the vertex test below applies only to
  // an arc that is to be added.
  if (m_measureOnly) {
    // An end on the side point builds nothing: the last sweep stands.
    ReportSweep(m_sweep);
    m_arc.reset();
    return CCommandResult(CCommandResult::kDone);
  }
  bool sound = arc != nullptr;
  if (sound) {
    CFPoint vertices[3];
    for (int index = 0; index < 3; ++index)
      vertices[index] = arc->Vertex(index);
    sound = PointsMakeCircle(vertices[0], vertices[1], vertices[2]);
  }
  if (!sound) {
    // A null arc means the end was too near the side point; an arc that is there but fails the
    // test has coinciding or collinear vertices. Either way the step goes back to 3 and the
    // earlier points stand.
    WarnPointRefused(arc ? kCollinearPointsWarning : kEndNearMidWarning);
    --m_step;
    return {};
  }
  const int layer = arc->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_arc));
  change.Commit();
  SetCurrentLayer(layer);
  return CCommandResult(CCommandResult::kDone);
}

void CArc4Command::TakeCentreAsReference() {
  // Cleared before the cursor is set, so a mouse move arising from that call would not set it
  // again.
  m_referencePending = false;
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(m_center, true);
}

void CArc4Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  switch (m_step) {
    case 1:
      if (m_rubberLineDrawn)
        DrawRubberLine(m_center, m_start);
      m_start = point;
      DrawRubberLine(m_center, m_start);
      m_rubberLineDrawn = true;
      return;
    case 2:
      if (m_rubberLineDrawn)
        DrawRubberLine(m_center, m_mid);
      m_rubberLineDrawn = false;
      m_mid = point;
      // Relative entry of the side point is measured from the centre.
      if (m_referencePending) {
        // This first move only sets the reference; the line appears with the next one, and its
        // flag stays false until then.
        TakeCentreAsReference();
        return;
      }
      DrawRubberLine(m_center, m_mid);
      m_rubberLineDrawn = true;
      return;
    case 3:
      EraseRubberBand();
      if (m_referencePending)
        TakeCentreAsReference();
      m_end = point;
      // Without an arc only the line is drawn, and m_arcDrawn stays false from the erase above.
      if (CArc* arc = BuildArc()) {
        XorDrawShape(*this, arc);
        m_arcDrawn = true;
      }
      // Drawn after BuildArc because that may move m_end onto the circle; a line drawn earlier to
      // the raw cursor point could not be erased from m_end later.
      DrawRubberLine(m_center, m_end);
      m_rubberLineDrawn = true;
      return;
    default:
      return;
  }
}

void CArc4Command::EraseRubberBand() {
  // The step tells which point the line ran to. The >= 3 also covers the final click, when
  // NextStep has already moved past 3.
  if (m_rubberLineDrawn) {
    if (m_step == 1)
      DrawRubberLine(m_center, m_start);
    else if (m_step == 2)
      DrawRubberLine(m_center, m_mid);
    else if (m_step >= 3)
      DrawRubberLine(m_center, m_end);
  }
  if (m_arcDrawn)
    XorDrawShape(*this, m_arc.get());
  m_arcDrawn = false;
  m_rubberLineDrawn = false;
}
