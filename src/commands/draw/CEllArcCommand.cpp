// "EA" and "/EA": the ellipse by its axes, then the start of the arc and its
// end; "EA" runs the arc the way the mouse leaves the start, "/EA" over a
// point of the arc. Start and end lie where the rays from the centre through
// the picked points meet the ellipse.
#include "commands/draw/CEllArcCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/DrawObjectArray.h"
#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"

// Collects the axes, the start and the end of an elliptical arc, shows the shape while the cursor
// moves and adds the arc to the drawing. Mouse moves and picks store the point of the current
// step, and BuildPreview then updates the ellipse up to step 3 and places m_arc through PlaceArc
// afterwards. m_arcPlaced tells whether that worked: BandShape uses it to choose between arc and
// ellipse, and OnPointInput to accept the last point. The band is drawn in exclusive-or, so
// EraseRubberBand must run before a point or a shape it shows changes.
IMPLEMENT_SERIAL(CEllArcCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Ends this close give no arc (nor a whole ellipse from a loop back to the start).
constexpr double kMinEllArcCommandChord = 0.001;

}  // namespace

CEllArcCommand::CEllArcCommand() : CEllArcCommand(false) {}
CEllArcCommand::CEllArcCommand(bool throughPoint) : m_throughPoint(throughPoint) {}
CEllArcCommand::~CEllArcCommand() = default;

void CEllArcCommand::OnCancel() {
  EraseRubberBand();
  m_arc.reset();
  m_ellipse.reset();
  CCommand::OnCancel();
}

QString CEllArcCommand::GetTitle() const {
  return QStringLiteral("Elliptical Arc");
}

QString CEllArcCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter first point of Major axis> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter second point of Major axis> ");
      break;
    case 2:
      prompt = QStringLiteral("Enter point of the Minor axis> ");
      break;
    case 3:
      prompt = QStringLiteral("Enter start of arc> ");
      break;
    case 4:
      prompt = m_throughPoint ? QStringLiteral("Enter point of arc> ") : QStringLiteral("Enter end of arc> ");
      break;
    default:
      prompt = QStringLiteral("Enter end of arc> ");
      break;
  }
  return prompt + GetInputText();
}

// The point mid only settles which way round the arc runs; the stored middle vertex is computed at
// half the sweep. The checks all come before the first SetVertex, so a failure leaves m_arc as it
// was.
bool CEllArcCommand::PlaceArc(const CFPoint& mid, const CFPoint& end) {
  CFPoint start;
  CFPoint finish;
  if (!EllipsePointToward(start, m_center, m_a, m_b, m_rotation, m_start) ||
      !EllipsePointToward(finish, m_center, m_a, m_b, m_rotation, end))
    return false;
  if (!(PointDistance(start, finish) > kMinEllArcCommandChord))
    return false;
  double t0 = 0.0;
  double sweep = 0.0;
  if (!EllArcParamsFromEnds(t0, sweep, m_center, m_a, m_b, m_rotation, start, mid, finish))
    return false;
  m_arc->SetVertex(4, start);
  m_arc->SetVertex(5, EllipsePoint(m_center, m_a, m_b, m_rotation, t0 + sweep / 2.0));
  m_arc->SetVertex(6, finish);
  return true;
}

CDrawObject* CEllArcCommand::BuildPreview() {
  LoadCurrentProperties();
  if (m_step <= 3)
    return UpdateAxisEllipse();
  if (!m_arc) {
    // Vertices 0 to 3 are the axis ends, 4 to 6 the start, middle and end of the arc; the last
    // three just hold minor2 until PlaceArc sets them.
    m_arc = std::make_unique<CEllArc>(m_axes.major1, m_axes.major2, m_axes.minor1, m_axes.minor2,
                                      m_axes.minor2, m_axes.minor2, m_axes.minor2, GetLayer(), GetColor(),
                                      GetWidth(), GetLinetype());
    m_arcPlaced = false;
    if (!m_throughPoint)
      return m_arc.get();
  }
  if (m_throughPoint) {
    m_arcPlaced = PlaceArc(m_pointOfArc, m_end);
    return m_arc.get();
  }
  // On the circle about the centre through the start: of the two halfway
  // points, the one nearer the last one keeps the arc's sense.
  const double radius = PointDistance(m_center, m_start);
  const double sweep = AngleDifference(m_center, m_start, m_end);
  CFPoint halfway;
  CFPoint opposite;
  RelativePolarPoint(halfway, m_center, m_start, radius, sweep / 2.0);
  RelativePolarPoint(opposite, m_center, m_start, radius, sweep / 2.0 + kPi);
  // With the start at 0 degrees and the last middle at 85, an end at 190 gives candidates at 95
  // and 275; 95 is nearer, so the arc goes on the long way round instead of flipping. Right after
  // the start is picked, m_previousMid is the start itself, so an end at 350 gives 175 and 355,
  // and 355 wins.
  const CFPoint mid =
      PointDistance(opposite, m_previousMid) > PointDistance(halfway, m_previousMid) ? halfway : opposite;
  m_previousMid = mid;
  CFPoint end;
  RelativePolarPoint(end, m_center, m_start, radius, sweep);
  m_arcPlaced = PlaceArc(mid, end);
  return m_arc.get();
}

CCommandResult CEllArcCommand::OnPointInput(const CFPoint& point) {
  EraseRubberBand();
  const int step = NextStep();
  if (step <= 2) {
    if (TakeAxisPoint(step, point) && step == 2)
      EllipseFromVertices(m_center, m_a, m_b, m_rotation, m_axes.major1, m_axes.major2, m_axes.minor1,
                          m_axes.minor2);
    return {};
  }
  switch (step) {
    case 3:
      // The start's ray from the centre places it on the ellipse.
      if (RefuseEqualPoints(point, m_center, true))
        return {};
      m_start = m_pointOfArc = m_end = m_previousMid = point;
      // Without an arc BuildPreview makes a fresh placeholder and m_arcPlaced ends up false, so
      // the band stays on the ellipse until an end away from the start is given.
      m_arc.reset();
      BuildPreview();
      return {};
    default:
      break;
  }
  // Only "/EA" enters this branch, at step 4, since its last step is 5 and that of "EA" is 4.
  if (step < LastStep()) {
    if (RefuseEqualPoints(point, m_center, true))
      return {};
    m_pointOfArc = m_end = point;
    BuildPreview();
    return {};
  }
  if (RefuseEqualPoints(point, m_start, true))
    return {};
  m_end = point;
  BuildPreview();
  if (!m_arcPlaced) {
    WarnPointRefused(kNoEllipticalArcWarning);
    // NextStep has already moved on, so the step goes back and the next point is tried as the end
    // again.
    --m_step;
    return {};
  }
  // The layer is read first because handing the arc over leaves m_arc empty.
  const int layer = m_arc->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::unique_ptr<CDrawObject>(std::move(m_arc)));
  change.Commit();
  SetCurrentLayer(layer);
  return CCommandResult(CCommandResult::kDone);
}

CDrawObject* CEllArcCommand::BandShape() const {
  if (m_step >= 4 && m_arcPlaced)
    return m_arc.get();
  return m_ellipse.get();
}

void CEllArcCommand::DrawBand() {
  switch (m_step) {
    case 0:
      break;
    case 1:
    case 2:
      DrawAxisBand();
      break;
    case 3:
      XorDrawShape(*this, BandShape());
      if (!m_throughPoint)
        DrawRubberLine(m_center, m_start);
      break;
    default:
      XorDrawShape(*this, BandShape());
      break;
  }
}

void CEllArcCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step < 1)
    return;
  EraseRubberBand();
  switch (m_step) {
    case 1:
      m_axes.major2 = point;
      break;
    case 2:
      m_axes.ComputeMinorAxis(point);
      break;
    case 3:
      m_start = point;
      break;
    // For "/EA" m_end still lies on the start during this step, so PlaceArc finds no chord and the
    // band keeps showing the ellipse.
    case 4:
      (m_throughPoint ? m_pointOfArc : m_end) = point;
      break;
    default:
      m_end = point;
      break;
  }
  if (m_step >= 2)
    BuildPreview();
  DrawBand();
  m_rubberLineDrawn = true;
}

void CEllArcCommand::EraseRubberBand() {
  if (m_rubberLineDrawn)
    DrawBand();
  m_rubberLineDrawn = false;
}

void CEllArcCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  const CDrawObject* shape = m_step >= 2 ? BandShape() : nullptr;
  if (!shape)
    return;
  // m_previewCopy owns the copy and the list gets only its address, which holds until a later call
  // replaces the copy.
  m_previewCopy = shape->Clone();
  objects.Add(m_previewCopy.get());
}
