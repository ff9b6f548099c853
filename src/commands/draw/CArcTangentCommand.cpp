// "A5": the start picked on an end of a line or arc gives the tangent to
// follow; every click then adds one arc and the next leaves it tangentially,
// until Escape.
#include "commands/draw/CArcTangentCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

// Runs a chain of arcs in which each accepted end becomes the next start. TakeStart either finds a
// line or arc end to follow and jumps to the tangent step, or leaves the first arc to be picked by
// three points. From then on SolveTangent turns the reference and the picked end into start, mid
// and end, and AddArcAndAdvance stores the arc and makes it the new reference. m_lineMode chooses
// between a line and an arc as reference, m_direction the side. The band is drawn by XOR, with
// m_rubberLineDrawn telling whether it is on screen.
IMPLEMENT_SERIAL(CArcTangentCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A click this close to an end starts there.
constexpr double kTangentOnEnd = 0.00001;
// Steps 0 to 2 are the start, mid and end of a three-point arc; from 3 on each click is the end of
// a tangent arc.
constexpr int kTangentFirstStep = 3;

bool NearTangentEnd(const CFPoint& a, const CFPoint& b) {
  return std::fabs(a.x - b.x) <= kTangentOnEnd && std::fabs(a.y - b.y) <= kTangentOnEnd;
}

CFPoint TangentVertexOf(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

}  // namespace

CArcTangentCommand::CArcTangentCommand() = default;
CArcTangentCommand::~CArcTangentCommand() = default;

bool CArcTangentCommand::SolveFromLine(const CFPoint& far, const CFPoint& near, const CFPoint& e,
                                       const CFPoint& direction, CFPoint& start, CFPoint& mid, CFPoint& end) {
  // The results go through locals because SolveTangent passes m_end both as e and as end. The
  // outputs change only when an arc is found.
  CFPoint s;
  CFPoint m;
  CFPoint t;
  if (!ArcTangentToLine(s, m, t, far, near, e, direction) || !PointsMakeCircle(s, m, t))
    return false;
  start = s;
  mid = m;
  end = t;
  return true;
}

bool CArcTangentCommand::SolveFromArc(const CFPoint& refStart, const CFPoint& refMid, const CFPoint& refEnd,
                                      const CFPoint& e, const CFPoint& direction, CFPoint& start,
                                      CFPoint& mid, CFPoint& end) {
  CFPoint s;
  CFPoint m;
  CFPoint t;
  if (!ArcTangentToArc(s, m, t, refStart, refMid, refEnd, e, direction) || !PointsMakeCircle(s, m, t))
    return false;
  start = s;
  mid = m;
  end = t;
  return true;
}

void CArcTangentCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

QString CArcTangentCommand::GetTitle() const {
  return QStringLiteral("Tangent Arc");
}

QString CArcTangentCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter start point (must be point on Line or Arc) > ")
                      : QStringLiteral("Enter end point - Esc to end> ")) +
         GetInputText();
}

CArc* CArcTangentCommand::BuildArc() {
  LoadCurrentProperties();
  if (!m_arc) {
    m_arc = std::make_unique<CArc>(m_start, m_mid, m_end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  } else {
    m_arc->SetVertex(0, m_start);
    m_arc->SetVertex(1, m_mid);
    m_arc->SetVertex(2, m_end);
  }
  return m_arc.get();
}

CLine* CArcTangentCommand::BuildChordLine() {
  LoadCurrentProperties();
  if (!m_chord) {
    m_chord = std::make_unique<CLine>(m_start, m_end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  } else {
    m_chord->SetVertex(0, m_start);
    m_chord->SetVertex(1, m_end);
  }
  return m_chord.get();
}

bool CArcTangentCommand::SolveTangent() {
  const bool found =
      m_lineMode ? SolveFromLine(m_lineFar, m_lineNear, m_end, m_direction, m_start, m_mid, m_end)
                 : SolveFromArc(m_refStart, m_refMid, m_refEnd, m_end, m_direction, m_start, m_mid, m_end);
  // The new mid becomes the direction point, so the next solve, as the cursor moves on, prefers
  // the side the arc is on now.
  if (found)
    m_direction = m_mid;
  return found;
}

void CArcTangentCommand::TakeStart(const CFPoint& point) {
  // These values stand when no line or arc end lies at the pick: the step is not moved to the
  // tangent one, and the next two clicks give mid and end.
  m_start = m_mid = m_end = m_direction = point;
  m_rubberLineDrawn = false;
  m_lineMode = false;
  CommandView* view = GetCommandView();
  CDrawObject* object = view ? view->FindObject(point, {EntityType::kLine, EntityType::kArc}) : nullptr;
  if (!object)
    return;
  const CFPoint first = TangentVertexOf(*object, 0);
  if (object->GetTypeCode() == EntityType::kArc) {
    const CFPoint mid = TangentVertexOf(*object, 1);
    const CFPoint last = TangentVertexOf(*object, 2);
    // From the first vertex the arc is followed backwards.
    if (NearTangentEnd(point, first)) {
      m_refStart = last;
      m_refMid = mid;
      m_refEnd = first;
    } else if (NearTangentEnd(point, last)) {
      m_refStart = first;
      m_refMid = mid;
      m_refEnd = last;
    } else {
      return;
    }
    m_start = m_refStart;
    m_mid = m_refMid;
    m_end = m_refEnd;
    SetStep(kTangentFirstStep);
    return;
  }
  const CFPoint second = TangentVertexOf(*object, 1);
  // The line is followed from its far end out through the near one. A pick elsewhere on it, say at
  // its middle, gives no tangent.
  if (NearTangentEnd(point, first)) {
    m_lineFar = second;
    m_lineNear = first;
  } else if (NearTangentEnd(point, second)) {
    m_lineFar = first;
    m_lineNear = second;
  } else {
    return;
  }
  m_lineMode = true;
  m_direction = point;
  SetStep(kTangentFirstStep);
}

QString CArcTangentCommand::ArcRefusal() const {
  // Tested first, so an end on the mid point gets its own warning rather than the one for points
  // in line.
  if (std::fabs(m_end.x - m_mid.x) < kArcEndNearMid && std::fabs(m_end.y - m_mid.y) < kArcEndNearMid)
    return kEndNearMidWarning;
  return PointsMakeCircle(m_start, m_mid, m_end) ? QString() : kCollinearPointsWarning;
}

void CArcTangentCommand::AddArcAndAdvance() {
  const CArc* arc = BuildArc();
  const int layer = arc->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  // A copy goes to the drawing; m_arc stays with the command and is reshaped for the next band.
  change.Add(arc->Clone());
  change.Commit();
  // Each arc is a level of its own.
  CloseEditScope();
  SetCurrentLayer(layer);
  // The reference must be saved before the last line below collapses all three points onto its
  // end.
  m_refStart = m_start;
  m_refMid = m_mid;
  m_refEnd = m_end;
  m_start = m_mid = m_end = m_refEnd;
}

CCommandResult CArcTangentCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    TakeStart(point);
    return {};
  }
  EraseRubberBand();
  if (step == 1) {
    if (RefuseEqualPoints(point, m_start, true))
      return {};
    m_direction = m_mid = m_end = point;
    return {};
  }
  // Kept because SolveTangent overwrites start, mid and direction when it finds an arc, and
  // ArcRefusal may still turn that arc down.
  const CFPoint start = m_start;
  const CFPoint mid = m_mid;
  const CFPoint direction = m_direction;
  m_end = point;
  QString refusal;
  if (step == 2)
    refusal = ArcRefusal();
  else
    refusal = SolveTangent() ? ArcRefusal() : kNoTangentArcWarning;
  if (!refusal.isEmpty()) {
    // Nothing is added and the end is asked for again.
    m_start = start;
    m_mid = mid;
    m_end = start;
    m_direction = direction;
    WarnPointRefused(refusal);
    --m_step;
    return {};
  }
  // Once an arc has been added the reference is that arc, even if the chain began on a line.
  m_lineMode = false;
  AddArcAndAdvance();
  return {};
}

void CArcTangentCommand::DrawTangentBand() {
  CDrawObjectPtrArray shapes;
  // Arc and chord form one band, so an erase has to draw the same pair again.
  shapes.Add(m_arc.get());
  if (m_chord)
    shapes.Add(m_chord.get());
  XorDrawObjects(shapes, CFTransform());
}

void CArcTangentCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    if (m_rubberLineDrawn)
      DrawRubberLine(m_start, m_mid);
    m_mid = point;
    DrawRubberLine(m_start, m_mid);
    m_rubberLineDrawn = true;
  } else if (m_step == 2) {
    // An end on the mid point gives no arc, so the band on screen is left as it is.
    if (NearTangentEnd(point, m_mid))
      return;
    EraseRubberBand();
    m_end = point;
    XorDrawShape(*this, BuildArc());
    m_rubberLineDrawn = true;
  } else if (m_step >= kTangentFirstStep) {
    // Must run before BuildArc and BuildChordLine, which reshape their objects in place: XOR
    // removes the band only with its old geometry.
    EraseRubberBand();
    m_end = point;
    // On failure only the end follows the cursor; start and mid keep their last values.
    SolveTangent();
    BuildArc();
    BuildChordLine();
    DrawTangentBand();
    m_rubberLineDrawn = true;
  }
}

void CArcTangentCommand::EraseRubberBand() {
  if (m_rubberLineDrawn) {
    if (m_step == 1)
      DrawRubberLine(m_start, m_mid);
    else if (m_step == 2)
      XorDrawShape(*this, m_arc.get());
    else if (m_step >= kTangentFirstStep && m_arc)
      DrawTangentBand();
  }
  m_rubberLineDrawn = false;
}

void CArcTangentCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_step > 1) {
    // A copy, so reshaping m_arc later does not alter what was handed out.
    m_previewCopy = BuildArc()->Clone();
  } else {
    LoadCurrentProperties();
    m_previewCopy =
        std::make_unique<CLine>(m_start, m_mid, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  }
  objects.Add(m_previewCopy.get());
}
