// "A3": start, a point on the arc, end; the arc follows the cursor from the
// second point on and is handed to the drawing in one undo level.
#include "commands/draw/CArcCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"

#include <cmath>

// Collects three points through OnPointInputXY and keeps one CArc, m_arc, which BuildArc creates
// or reshapes for both the rubber band and the final entity. The band is drawn by XOR:
// m_rubberLineDrawn records that it is on screen, and drawing the same shape again removes it, so
// the old band must be erased before its points or m_arc change. The accepted arc moves into the
// transaction; a refused end leaves the command waiting for another one.
IMPLEMENT_SERIAL(CArcCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kArcElevationTolerance = 1e-6;

CFPoint PlanOf(const Point3D& point) {
  return CFPoint(point.x, point.y);
}

void WriteVertex(CArc& arc, int index, const Point3D& point) {
  // An elevation of at most 0.000001 either way counts as flat and takes the two-dimensional call.
  if (std::fabs(point.z) > kArcElevationTolerance)
    arc.Set3DVertex(index, point.x, point.y, point.z);
  else
    arc.SetVertex(index, PlanOf(point));
}

}  // namespace

CArcCommand::CArcCommand() = default;
CArcCommand::~CArcCommand() = default;

void CArcCommand::OnCancel() {
  if (m_step > 0)
    EraseRubberBand();
  // Comes after the erase, which still has to draw m_arc.
  m_arc.reset();
  m_rubberLineDrawn = false;
  CCommand::OnCancel();
}

QString CArcCommand::GetTitle() const {
  return QStringLiteral("3-point Arc");
}

QString CArcCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter start point> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter midpoint of arc> ");
      break;
    default:
      prompt = QStringLiteral("Enter end point> ");
      break;
  }
  return prompt + GetInputText();
}

CArc* CArcCommand::BuildArc() {
  // Both axes must be close, so the test is a square rather than a circle. m_arc is dropped here,
  // and callers have to handle the null.
  if (std::fabs(m_end.x - m_mid.x) < kArcEndNearMid && std::fabs(m_end.y - m_mid.y) < kArcEndNearMid) {
    m_arc.reset();
    return nullptr;
  }
  LoadCurrentProperties();
  if (!m_arc)
    m_arc = std::make_unique<CArc>(PlanOf(m_start), PlanOf(m_mid), PlanOf(m_end), GetLayer(), GetColor(),
                                   GetWidth(), GetLinetype());
  WriteVertex(*m_arc, 0, m_start);
  WriteVertex(*m_arc, 1, m_mid);
  WriteVertex(*m_arc, 2, m_end);
  return m_arc.get();
}

CCommandResult CArcCommand::OnPointInput(const CFPoint& point) {
  return OnPointInputXY(Point3D{point.x, point.y, 0.0});
}

CCommandResult CArcCommand::OnPointInputXY(const Point3D& point) {
  switch (NextStep()) {
    case 0:
      // All three points start out equal, so a band or preview asked for before the next move has
      // defined ends.
      m_start = m_mid = m_end = point;
      m_rubberLineDrawn = false;
      return {};
    case 1:
      // Uses the old m_mid, to which the line on screen was drawn, so it must run before m_mid
      // takes the click.
      if (m_rubberLineDrawn)
        DrawRubberLine(PlanOf(m_start), PlanOf(m_mid));
      m_rubberLineDrawn = false;
      if (RefuseEqualPoints(PlanOf(point), PlanOf(m_start), true))
        return {};
      m_mid = m_end = point;
      return {};
    default:
      break;
  }
  if (m_rubberLineDrawn)
    XorDrawShape(*this, m_arc.get());
  m_rubberLineDrawn = false;
  m_end = point;
  if (RefuseEqualPoints(PlanOf(m_end), PlanOf(m_mid), true))
    return {};
  // An end on the mid point or three points in line give no arc: the end is
  // asked for again rather than the command ending with nothing drawn.
  CArc* arc = BuildArc();
  if (!arc || !PointsMakeCircle(PlanOf(m_start), PlanOf(m_mid), PlanOf(m_end))) {
    WarnPointRefused(arc ? kCollinearPointsWarning : kEndNearMidWarning);
    // NextStep has already moved on; stepping back makes the next click the end point again.
    --m_step;
    return {};
  }
  // Read now, because the move below leaves m_arc empty.
  const int layer = arc->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_arc));
  change.Commit();
  SetCurrentLayer(layer);
  return CCommandResult(CCommandResult::kDone);
}

void CArcCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  const Point3D cursor{point.x, point.y, 0.0};
  if (m_step == 1) {
    if (m_rubberLineDrawn)
      DrawRubberLine(PlanOf(m_start), PlanOf(m_mid));
    m_mid = cursor;
    DrawRubberLine(PlanOf(m_start), PlanOf(m_mid));
    m_rubberLineDrawn = true;
  } else if (m_step >= 2) {
    if (m_rubberLineDrawn)
      XorDrawShape(*this, m_arc.get());
    // Stays false when BuildArc gives null, so no later erase tries to draw an arc that is gone.
    m_rubberLineDrawn = false;
    m_end = cursor;
    if (CArc* arc = BuildArc()) {
      XorDrawShape(*this, arc);
      m_rubberLineDrawn = true;
    }
  }
}

void CArcCommand::EraseRubberBand() {
  if (m_rubberLineDrawn) {
    if (m_step == 1)
      DrawRubberLine(PlanOf(m_start), PlanOf(m_mid));
    else if (m_step >= 2)
      XorDrawShape(*this, m_arc.get());
  }
  m_rubberLineDrawn = false;
}

void CArcCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  m_previewCopy.reset();
  if (m_step > 1) {
    if (CArc* arc = BuildArc())
      m_previewCopy = arc->Clone();
  } else {
    LoadCurrentProperties();
    m_previewCopy = std::make_unique<CLine>(PlanOf(m_start), PlanOf(m_mid), GetLayer(), GetColor(),
                                            GetWidth(), GetLinetype());
  }
  // The array gets a bare pointer. m_previewCopy owns the object, so the pointer holds only until
  // the next call replaces the copy.
  if (m_previewCopy)
    objects.Add(m_previewCopy.get());
}
