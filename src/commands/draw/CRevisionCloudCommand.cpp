// The revision cloud keeps its scallops to itself until it ends: each chord
// carries two preview arcs, one bulging to each side, of which one is shown as
// an exclusive-or image; at the end the shown ones become one polyline.
#include "commands/draw/CRevisionCloudCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/CCircle2Command.h"
#include "commands/draw/CEllipseCommand.h"
#include "commands/draw/CRectCommand.h"
#include "commands/draw/CRevisionCloudOptionsDlg.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/ArcPrimitives.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRevisionCloudCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kCloudCloseInches = 0.25;  // of screen, around the start point
// Click mode closes from the sixth pair on; dragging from the sixth too.
constexpr int kCloudPairsBeforeClosing = 6;
constexpr double kCloudPiecesOvershoot = 0.0001;  // equal pieces may reach this far past the target
// Points nearer than this count as one, both for closing the cloud and for reaching a target.
constexpr double kCloudSameDistance = 0.00001;
// Finish treats a minimum and maximum this close together as equal.
constexpr double kCloudSameChordLimits = 0.00001;
// With the minimum and maximum equal, the closing chord may be this much longer.
constexpr double kCloudClosingStretch = 1.25;
// Around shapes a smaller minimum counts the arcs as if it were 1.
constexpr double kCloudShapeMinimumFloor = 0.1;
constexpr double kCloudShapeMinimumStandIn = 1.0;
constexpr int kCloudFewestShapeArcs = 8;
constexpr unsigned kCloudEscapeKey = 27;
constexpr unsigned kCloudTabKey = 9;

const QString kCloudChordRefused =
    QStringLiteral("Arc chord length must be greater than zero - please try again");
const QString kCloudMinimumUnusable =
    QStringLiteral("Minimum arc chord length must be greater than zero - enter [M]in first");

// Comparisons that let the rounding of an exact division pass.
double CloudSlack(double limit) {
  // The slack grows with the limit but never drops under 1e-9: a limit of 500 gives 5e-7, a limit
  // of 0.2 gives 1e-9.
  return 1e-9 * std::max(1.0, std::fabs(limit));
}
// A chord short of the limit by rounding alone still counts as long enough, so pieces made by
// dividing a distance are not thrown away by the minimum test.
bool IsCloudChordBelow(double d, double limit) {
  return d < limit - CloudSlack(limit);
}
bool IsCloudChordAbove(double d, double limit) {
  return d > limit + CloudSlack(limit);
}

// Refuses zero, negative, infinite and not-a-number lengths. EqualPieces divides by the minimum,
// so it asks this first.
bool IsUsableCloudChord(double length) {
  return std::isfinite(length) && length > 0.0;
}

// length must be the distance between the two points and not zero; both callers return early for a
// zero distance.
CFPoint CloudPointAlong(const CFPoint& from, const CFPoint& to, double distance, double length) {
  const double t = distance / length;
  return CFPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

CFPoint CloudObjectStart(const CDrawObject& object) {
  CFPoint p = object.Vertex(0);
  return p;
}

// The object needs at least one vertex, as the index is the count less one.
CFPoint CloudObjectEnd(const CDrawObject& object) {
  CFPoint p = object.Vertex(object.GetVertexCount() - 1);
  return p;
}

}  // namespace

namespace RevisionCloud {

// Gives the middle point of the arc over the chord a-b. From (0,0) to (2,0) with bulge 1, phi is
// 90 degrees, f is 0 - 1 = -1 and the normal is (0,1), so the point is (1,-1). Bulge -1 turns the
// normal to (0,-1) and gives (1,1).
CFPoint ScallopMidPoint(const CFPoint& a, const CFPoint& b, double bulge) {
  const CFPoint k((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  const double length = PointDistance(a, b);
  // Without a chord there is no normal, and without a bulge the sine and tangent below would be
  // zero divisors; the middle of the chord serves for both.
  if (length <= 0.0 || bulge == 0.0)
    return k;
  const double h = length / 2.0;
  // The left normal; a negative bulge turns it round, and the factor below is
  // negative, so a negative bulge rises to the left.
  double nx = -(b.y - a.y) / length;
  double ny = (b.x - a.x) / length;
  if (bulge < 0.0) {
    nx = -nx;
    ny = -ny;
  }
  // A bulge is the tangent of a quarter of the arc's angle, so phi is half that angle. h /
  // sin(phi) is the radius and h / tan(phi) the distance from centre to chord. Their difference
  // comes to -h times the bulge's size: h = 1 and bulge 0.5 give 0.75 - 1.25 = -0.5.
  const double phi = 2.0 * std::atan(std::fabs(bulge));
  const double f = h / std::tan(phi) - h / std::sin(phi);
  return CFPoint(k.x + nx * f, k.y + ny * f);
}

// Divides a chord into equal pieces and returns their end points. With minimum 3 and upper 4, a
// distance of 2.9 gives nothing, 3.5 gives one piece, and 10 gives floor(3.33) = 3 pieces ending
// at 3.33, 6.67 and 10. upper decides only whether to split: a distance of 5 is above it, yet
// still gives one piece of 5.
std::vector<CFPoint> EqualPieces(const CFPoint& from, const CFPoint& to, double minimum, double upper) {
  std::vector<CFPoint> pieces;
  const double d = PointDistance(from, to);
  // Written as a negated comparison so that a distance that is not a number is turned away as
  // well.
  if (!IsUsableCloudChord(minimum) || !(d > 0.0) || IsCloudChordBelow(d, minimum))
    return pieces;
  if (!IsCloudChordAbove(d, upper)) {
    pieces.push_back(to);
    return pieces;
  }
  // The slack keeps a quotient that rounding left just under a whole number from losing a piece.
  // The clamp keeps the divisor at 1 or more and bounds the list.
  const double count =
      std::clamp(std::floor(d / minimum + CloudSlack(1.0)), 1.0, double(kMostPiecesPerChord));
  const double c = d / count;
  for (int k = 1; k <= int(count) && k * c <= d + kCloudPiecesOvershoot; ++k)
    pieces.push_back(CloudPointAlong(from, to, k * c, d));
  // The list holds at least one point here, since c is no longer than d. If rounding stopped the
  // loop short, the target itself is added so that the chain still ends there.
  if (PointDistance(pieces.back(), to) > kCloudSameDistance)
    pieces.push_back(to);
  return pieces;
}

// Unlike EqualPieces, this can stop short of the target. With minimum 3 and maximum 4, a distance
// of 10 gives points at 3, 6 and 9 and leaves 1 over, while a distance of 3.5 is taken whole.
std::vector<CFPoint> DragPieces(const CFPoint& from, const CFPoint& to, double minimum, double maximum) {
  std::vector<CFPoint> pieces;
  const double d = PointDistance(from, to);
  if (!IsUsableCloudChord(minimum) || !(d > 0.0) || IsCloudChordBelow(d, minimum))
    return pieces;
  if (!IsCloudChordAbove(d, maximum)) {
    pieces.push_back(to);
    return pieces;
  }
  // Pieces of exactly the minimum; what is left waits for the next move.
  const double step = std::max(minimum, d / kMostPiecesPerChord);
  // On a very long jump the step has grown beyond the minimum, so the cap on k does not leave a
  // long stretch uncovered.
  for (int k = 1; k <= kMostPiecesPerChord && k * step <= d; ++k)
    pieces.push_back(CloudPointAlong(from, to, k * step, d));
  return pieces;
}

// Chooses how many arcs go round a closed shape. A fixed count ignores the perimeter and the
// minimum. Otherwise perimeter 40 with minimum 3 gives floor(13.3) = 13 before the clamp, and
// perimeter 10 gives 3, which is raised to 8.
int ShapeArcCount(double perimeter, bool fixed, int fixedSize, double minimum) {
  if (fixed)
    return std::clamp(fixedSize, kCloudFewestShapeArcs, kMostPiecesPerChord);
  const double chord = minimum < kCloudShapeMinimumFloor ? kCloudShapeMinimumStandIn : minimum;
  const double count = std::floor(perimeter / chord);
  // Converting an infinite or not-a-number value to int is undefined, so such a count is replaced
  // before the cast.
  if (!std::isfinite(count))
    return kCloudFewestShapeArcs;
  return int(std::clamp(count, double(kCloudFewestShapeArcs), double(kMostPiecesPerChord)));
}

}  // namespace RevisionCloud

CRevisionCloudCommand::CRevisionCloudCommand() = default;
CRevisionCloudCommand::~CRevisionCloudCommand() = default;

bool CRevisionCloudCommand::Start() {
  m_pairCount = 0;
  // LayPair reads the layer, colour, width and linetype for its preview arcs from what is loaded
  // here; Finish loads them again for the polyline.
  LoadCurrentProperties();
  return false;
}

double CRevisionCloudCommand::MinChord() const {
  return GetSettingValues()->CloudMin;
}

double CRevisionCloudCommand::MaxChord() const {
  // The sign of the stored maximum is dropped, so the chord tests get a length of zero or more.
  return std::fabs(GetSettingValues()->CloudMax);
}

bool CRevisionCloudCommand::IsDragMode() const {
  return GetSettingValues()->CloudDragMode != 0;
}

double CRevisionCloudCommand::CloseDistance() const {
  const CommandView* view = GetCommandView();
  // Without a view there is no screen scale; NearStart then falls back on kCloudSameDistance.
  return view ? view->ScreenToWorldLength(kCloudCloseInches) : 0.0;
}

bool CRevisionCloudCommand::NearStart(const CFPoint& point) const {
  return PointDistance(point, m_start) < std::max(CloseDistance(), kCloudSameDistance);
}

// Each pair has one shown arc, so this equals the number of pairs laid.
int CRevisionCloudCommand::GetShownArcCount() const {
  return int(std::count_if(m_arcs.begin(), m_arcs.end(), [](const PreviewArc& a) { return a.shown; }));
}

// ---- Prompts

QString CRevisionCloudCommand::GetTitle() const {
  QString title = QStringLiteral("Revision Cloud");
  if (m_shape)
    title += QStringLiteral(" - %1").arg(m_shape->GetTitle());
  return title;
}

QString CRevisionCloudCommand::GetPrompt() const {
  // While a shape is being drawn it asks its own questions, and the cloud's wait until it is done.
  if (m_shape)
    return m_shape->GetPrompt();
  const Settings& settings = *GetSettingValues();
  const QString pending = GetPendingOptionLetters();
  if (pending.endsWith(QLatin1Char('M')))
    return QStringLiteral("Enter Minimum arc chord length (%1) > %2")
        .arg(DistanceToText(settings.CloudMin, true), GetInputText());
  if (pending.endsWith(QLatin1Char('X')))
    return QStringLiteral("Enter Maximum arc chord length (%1) > %2")
        .arg(DistanceToText(settings.CloudMax, true), GetInputText());
  if (m_step >= 1)
    return (IsDragMode()
                ? QStringLiteral("Move mouse to create clouds, end at the starting point to complete > ")
                : QStringLiteral("Click mouse to create clouds, click near starting point > ")) +
           GetInputText();
  return QStringLiteral("Enter Cloud starting point > ") + GetInputText();
}

QString CRevisionCloudCommand::GetOptionLine() const {
  if (!GetPendingOptionLetters().isEmpty())
    return {};
  if (m_step >= 1)
    return QStringLiteral("[ESC].to.finish /.[PU].to.close.boundary /.[F]lip.direction");
  const Settings& settings = *GetSettingValues();
  const QString fixed =
      settings.CloudFixed ? QStringLiteral("(Fixed/%1)").arg(settings.CloudFixedSize) : QString();
  return QStringLiteral(
             "[TAB]=options -.[C]ircle  [R]ectangle  [E]llipse  %1 --  [M]in(%2)./.Max(%3).arc.chord.length / %4")
      .arg(fixed, DistanceToText(settings.CloudMin, true), DistanceToText(settings.CloudMax, true),
           IsDragMode() ? QStringLiteral("Drag Mode") : QStringLiteral("Click Mode"));
}

// ---- Points and moves

CCommandResult CRevisionCloudCommand::OnPointInput(const CFPoint& point) {
  // Finish can run from a mouse move or from typed text as well, so a point may still arrive after
  // the cloud is complete.
  if (m_finished)
    return {};
  if (m_shape) {
    // The shape's end is not passed on as this command's result: ShapeDone sees to it that Finish
    // runs, and Finish calls EndCommand.
    if (m_shape->OnPointInput(point).IsDone())
      ShapeDone();
    return {};
  }
  // Every later chord is tested against the minimum, so an unusable one is refused before a start
  // point is taken.
  if (m_step == 0 && !IsUsableCloudChord(MinChord())) {
    WarnPointRefused(kCloudMinimumUnusable);
    return {};
  }
  if (!IsDragMode())
    return OnClickModePoint(point);
  if (m_step == 0) {
    NextStep();
    m_start = m_last = m_rubber = point;
    return {};
  }
  // The second click in drag mode ends the cloud open. The arcs were laid by the moves before it,
  // and Finish uses this point as the last vertex.
  m_begun = true;
  m_last = point;
  Finish(point, false);
  return CCommandResult(CCommandResult::kDone);
}

CCommandResult CRevisionCloudCommand::OnClickModePoint(const CFPoint& point) {
  if (m_step == 0) {
    NextStep();
    m_start = m_last = m_rubber = point;
    return {};
  }
  m_begun = true;
  EraseRubberLine();
  m_rubber = point;
  // Without the pair count a second click close to the start would close a cloud that has hardly
  // begun.
  if (m_pairCount >= kCloudPairsBeforeClosing && NearStart(point)) {
    Finish(point, true);
    return CCommandResult(CCommandResult::kDone);
  }
  LayPieces(RevisionCloud::EqualPieces(m_last, point, MinChord(), MaxChord()));
  // A click too near to lay a chord still moves the start of the next one.
  m_last = point;
  return {};
}

void CRevisionCloudCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_finished)
    return;
  if (m_shape) {
    m_shape->OnMouseMove(flags, point);
    return;
  }
  if (m_step < 1)
    return;
  // Drag mode needs no rubber line: the scallops themselves follow the cursor.
  if (IsDragMode()) {
    DragTo(point);
    return;
  }
  EraseRubberLine();
  m_rubber = point;
  DrawRubberLine(m_last, m_rubber);
}

// m_last is not set to the cursor here. LayPair moves it to the end of the last arc laid, so a
// distance too short for a chord adds up over several moves.
void CRevisionCloudCommand::DragTo(const CFPoint& point) {
  if (m_pairCount >= kCloudPairsBeforeClosing && NearStart(point)) {
    Finish(point, true);
    return;
  }
  m_rubber = point;
  LayPieces(RevisionCloud::DragPieces(m_last, point, MinChord(), MaxChord()));
}

bool CRevisionCloudCommand::WantsCursorTracking() const {
  if (m_shape)
    return m_shape->WantsCursorTracking();
  return !IsDragMode() && m_step > 0;
}

bool CRevisionCloudCommand::OnCmdMsg(quint32 commandId) {
  // Pen up is a click at the start point: it closes (click mode) or ends (drag mode) the cloud.
  if (commandId != CommandIds::kPU || m_shape || m_step < 1 || m_finished)
    return false;
  // In click mode with fewer than six pairs this lays scallops back towards the start and the
  // command goes on.
  if (OnPointInput(m_start).IsDone())
    EndCommand();
  return true;
}

// ---- The preview arcs

void CRevisionCloudCommand::LayPair(const CFPoint& to, bool anyLength) {
  const double d = PointDistance(m_last, to);
  // The limit grows with the coordinates: near 1,000,000 anything up to 0.001 counts as no
  // movement, since a middle point computed there would be mostly rounding.
  if (d <= CloudSlack(std::max(std::fabs(to.x), std::fabs(to.y))))
    return;
  // anyLength lifts the minimum for outlines, whose segments must all carry an arc.
  if (!anyLength && (!IsUsableCloudChord(MinChord()) || IsCloudChordBelow(d, MinChord())))
    return;
  // Taken once before the loop, because both arcs of the first pair must see 0. With one arc
  // already stored, the index size - 2 below would wrap round. For later pairs that index is the
  // arc with the same bulge in the pair before.
  const size_t count = m_arcs.size();
  for (const double bulge : {RevisionCloud::kShownBulge, -RevisionCloud::kShownBulge}) {
    PreviewArc preview;
    preview.arc = std::make_unique<CArc>(m_last, RevisionCloud::ScallopMidPoint(m_last, to, bulge), to,
                                         GetLayer(), GetColor(), GetWidth(), GetLinetype());
    // The first pair shows its first arc; later pairs follow the pair before (a flip included).
    preview.shown = count == 0 ? bulge == RevisionCloud::kShownBulge : m_arcs[m_arcs.size() - 2].shown;
    // While m_arcsDrawn is false nothing is drawn singly; the next OnViewPaint draws all shown
    // arcs together. The drawing comes before the move, which empties preview.
    if (preview.shown && m_arcsDrawn)
      XorArc(preview);
    m_arcs.push_back(std::move(preview));
  }
  // The next chord starts where this one ended, and the pair count decides when a point near the
  // start may close the cloud.
  m_last = to;
  ++m_pairCount;
}

// The targets form a chain, since LayPair moves m_last on after each arc it accepts.
void CRevisionCloudCommand::LayPieces(const std::vector<CFPoint>& targets) {
  for (const CFPoint& target : targets)
    LayPair(target, false);
}

void CRevisionCloudCommand::Flip() {
  for (PreviewArc& preview : m_arcs) {
    if (m_arcsDrawn)
      XorArc(preview);  // the shown one goes, the hidden one comes
    preview.shown = !preview.shown;
  }
}

void CRevisionCloudCommand::XorArc(const PreviewArc& preview) {
  XorDrawShape(*this, preview.arc.get());
}

// Toggles the shown arcs: one call puts them on screen, the next takes them off. Callers keep
// m_arcsDrawn in step with that, or the arcs would appear where they should vanish.
void CRevisionCloudCommand::XorShownArcs() {
  CDrawObjectPtrArray shown;
  for (const PreviewArc& preview : m_arcs) {
    if (preview.shown)
      shown.Add(preview.arc.get());
  }
  if (shown.GetSize() > 0)
    XorDrawObjects(shown, CFTransform());
}

void CRevisionCloudCommand::EraseRubberLine() {
  CFPoint a;
  CFPoint b;
  // Drawing the remembered line a second time removes it; with no line on screen nothing is drawn.
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
}

void CRevisionCloudCommand::EraseRubberBand() {
  if (m_shape)
    m_shape->EraseRubberBand();
  EraseRubberLine();
}

void CRevisionCloudCommand::OnViewWillRepaint() {
  CCommand::OnViewWillRepaint();
  if (m_arcsDrawn) {
    XorShownArcs();
    // Until OnViewPaint sets this again, LayPair and Flip change the arcs without drawing them.
    m_arcsDrawn = false;
  }
}

void CRevisionCloudCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  // A painted picture holds none of the arcs: they go on it again.
  if (!m_finished) {
    // Drawing resumes from the shown flags, so pairs laid or flipped since the last paint appear
    // as they now are.
    XorShownArcs();
    m_arcsDrawn = true;
  }
}

void CRevisionCloudCommand::OnCancel() {
  // The shape erases its own preview and must do so while it still exists.
  if (m_shape) {
    m_shape->OnCancel();
    m_shape.reset();
  }
  EraseRubberLine();
  // The arcs are needed to take their own image off, so this comes before they are cleared.
  // Setting m_finished then keeps later moves and paints from doing anything.
  if (m_arcsDrawn && !m_finished)
    XorShownArcs();
  m_arcsDrawn = false;
  m_finished = true;
  m_arcs.clear();
  CCommand::OnCancel();
}

// ---- Finishing

void CRevisionCloudCommand::Finish(const CFPoint& at, bool closed) {
  // Clicks, moves, Escape and finished shapes all lead here, so the guard stops a second polyline.
  if (m_finished)
    return;
  // Closing first lays arcs from m_last back to the start. With minimum and maximum both 2 the
  // upper limit becomes 2.5. A gap shorter than the minimum gets no arc of its own, and the last
  // vertex below bridges it.
  if (closed) {
    const double minimum = MinChord();
    const double maximum = MaxChord();
    const double upper =
        std::fabs(minimum - maximum) <= kCloudSameChordLimits ? kCloudClosingStretch * maximum : maximum;
    LayPieces(RevisionCloud::EqualPieces(m_last, m_start, minimum, upper));
  }
  EraseRubberLine();
  if (m_arcsDrawn)
    XorShownArcs();
  m_arcsDrawn = false;
  // Set before the arcs are gathered and cleared, so a paint from here on does not bring the
  // preview back.
  m_finished = true;

  // These pointers borrow from m_arcs, which therefore has to stay untouched until the polyline is
  // built.
  std::vector<const CArc*> arcs;
  for (const PreviewArc& preview : m_arcs) {
    if (preview.shown)
      arcs.push_back(preview.arc.get());
  }
  // No arc laid: nothing enters the drawing.
  if (!arcs.empty()) {
    LoadCurrentProperties();
    auto curve = std::make_unique<CComplexCurve>(GetLayer(), GetColor(), GetWidth(), GetLinetype());
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    // Only the start of each arc becomes a vertex. Where a short click left a gap between two
    // arcs, the segment simply runs on to the next start.
    for (const CArc* arc : arcs)
      curve->AddVertex(CloudObjectStart(*arc));
    // One more vertex ends the last segment, so five arcs make six vertices and five bulges. A
    // closed cloud repeats its first vertex, an open one ends at the given point in drag mode and
    // at the end of its last arc in click mode.
    if (closed)
      curve->AddVertex(CloudObjectStart(*arcs.front()));
    else if (IsDragMode())
      curve->AddVertex(at);
    else
      curve->AddVertex(CloudObjectEnd(*arcs.back()));
    for (size_t i = 0; i < arcs.size(); ++i) {
      CFPoint points[3];
      for (int v = 0; v < 3; ++v)
        points[v] = arcs[i]->Vertex(v);
      int failed = 0;
      // The bulge is measured from the start, middle and end of the shown arc, so it carries the
      // side chosen by Flip. If it cannot be computed the segment becomes straight.
      const double bulge = BulgeFromArcPoints(points[0], points[1], points[2], failed);
      curve->SetBulge(int(i), failed ? 0.0 : bulge);
    }
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::move(curve));
    change.Commit();
    SetCurrentLayer(GetLayer());
  }
  m_arcs.clear();
  EndCommand();
}

// ---- Keys and typed text

bool CRevisionCloudCommand::OnChar(unsigned character) {
  // After a macro's "$" single keys are no longer taken here and go on as ordinary typed text.
  if (m_macroFlag)
    return false;
  if (character == '$' && GetMacroProcessor().IsActive()) {
    // A macro's "$" switches to click mode for this run.
    m_macroFlag = true;
    // The saver takes the setting before it is overwritten. One that already exists is kept,
    // because it holds the earlier value.
    if (!m_dragModeSaver)
      m_dragModeSaver.emplace(&GetSettingValues()->CloudDragMode);
    GetSettingValues()->CloudDragMode = 0;
    return true;
  }
  if (!GetPendingOptionLetters().isEmpty() || character == kCloudEscapeKey || m_shape)
    return false;
  // Tab is swallowed after the start as well, but opens the options only before the first point.
  if (character == kCloudTabKey) {
    if (m_step == 0)
      RunOptionsDialog();
    return true;
  }
  // A letter acts at once only as the first character; later ones belong to the text being typed.
  if (!GetInputText().isEmpty())
    return false;
  const QChar letter = QChar(character).toUpper();
  const bool acts = m_step == 0 ? QStringLiteral("CDEMRX").contains(letter) : letter == QLatin1Char('F');
  if (!acts)
    return false;
  OnTextInput(QString(letter));
  return true;
}

bool CRevisionCloudCommand::OnTextInput(const QString& text) {
  if (m_shape) {
    if (text.startsWith(QChar(kCloudEscapeKey)))
      return false;  // Escape cancels the cloud with its shape
    return m_shape->OnTextInput(text);
  }
  QString typed = text;
  // The text helpers work on the copy, while the base class is handed the original text below.
  BeginTextInput(typed);
  // A pending question takes the text before the option letters are looked at, so a letter typed
  // there is read as part of the answer.
  if (!GetPendingOptionLetters().isEmpty()) {
    if (EscapeEndsOrBacksOut(IsEscapeTyped()) != 0)
      SetDistancePickAllowed(false);
    else
      TakeOptionText(typed);
    EndTextInput(typed, 0);
    return true;
  }
  if (IsEscapeTyped()) {
    // Before the cloud has begun Escape cancels it; afterwards it ends the cloud open.
    if (!m_begun || m_finished)
      return false;
    Finish(m_rubber, false);
    return true;
  }
  const QString word = typed.trimmed().toUpper();
  // Once a start point exists F is the only letter handled here. An empty line is swallowed, and
  // the rest goes to the base class.
  if (m_step >= 1) {
    if (word == QLatin1String("F")) {
      Flip();
      EndTextInput(typed, 0);
      return true;
    }
    return word.isEmpty() ? true : CCommand::OnTextInput(text);
  }
  if (word.size() == 1) {
    const QChar letter = word.at(0);
    if (letter == QLatin1Char('C') || letter == QLatin1Char('R') || letter == QLatin1Char('E')) {
      StartShape(letter);
      EndTextInput(typed, 0);
      return true;
    }
    if (letter == QLatin1Char('D')) {
      ToggleFlagValue(GetSettingValues()->CloudDragMode);
      EndTextInput(typed, 0);
      return true;
    }
    if (letter == QLatin1Char('F')) {
      Flip();
      EndTextInput(typed, 0);
      return true;
    }
    if (letter == QLatin1Char('M') || letter == QLatin1Char('X')) {
      // The letter stays pending, which sends the next text to TakeOptionText.
      SetPendingOptionLetters(QString(letter));
      SetDistancePickAllowed(true);
      EndTextInput(typed, 0);
      return true;
    }
  }
  return CCommand::OnTextInput(text);
}

void CRevisionCloudCommand::TakeOptionText(const QString& typed) {
  Settings& settings = *GetSettingValues();
  const bool minimum = GetPendingOptionLetters().endsWith(QLatin1Char('M'));
  // The current setting goes in as the starting value; it is replaced only when a usable distance
  // comes back.
  double value = minimum ? settings.CloudMin : settings.CloudMax;
  if (GetDistanceInput(typed.trimmed(), value) == 1) {
    if (!IsUsableCloudChord(value)) {
      WarnPointRefused(kCloudChordRefused);
    } else if (minimum) {
      settings.CloudMin = value;
      // Raising the minimum lifts the maximum with it: limits 1 and 3 with a new minimum of 5
      // become 5 and 5.
      if (settings.CloudMax < value)
        settings.CloudMax = value;
    } else {
      settings.CloudMax = value;
    }
  }
  if (m_distancePickPending)
    return;  // the picked distance answers this same question
  if (minimum) {
    // The maximum is asked next, whether or not a minimum was taken.
    SetPendingOptionLetters(QStringLiteral("X"));
    SetDistancePickAllowed(true);
    return;
  }
  SetDistancePickAllowed(false);
  BackOutOption(typed, false);
}

void CRevisionCloudCommand::RunOptionsDialog() {
  CRevisionCloudOptionsDlg dialog(CRevisionCloudOptionsDlg::DialogParent());
  dialog.exec();
}

// ---- Clouds around shapes

bool CRevisionCloudCommand::StartShape(QChar letter) {
  if (letter == QLatin1Char('C')) {
    auto circle = std::make_unique<CCircle2Command>();
    // Switched off before any point arrives, so the finished circle is handed to ShapeDone instead
    // of entering the drawing.
    circle->SetAddToDrawing(false);
    m_shape = std::move(circle);
    // ShapeDone casts m_shape by this value, so the two must be set together.
    m_shapeKind = Shape::kCircle;
  } else if (letter == QLatin1Char('E')) {
    auto ellipse = std::make_unique<CEllipseCommand>();
    ellipse->SetAddToDrawing(false);
    m_shape = std::move(ellipse);
    m_shapeKind = Shape::kEllipse;
  } else {
    auto rectangle = std::make_unique<CRectCommand>();
    rectangle->SetAddToDrawing(false);
    m_shape = std::move(rectangle);
    m_shapeKind = Shape::kRectangle;
  }
  // It draws through the processor's view but has no id: its end is not a command's end.
  if (CCommandProcessor* processor = GetProcessor())
    m_shape->AttachToProcessor(*processor);
  (void)m_shape->Start();
  return true;
}

void CRevisionCloudCommand::ShapeDone() {
  // Kept alive until the cloud is built: the rectangle's sides are its own.
  const std::unique_ptr<CCommand> shape = std::move(m_shape);
  const Shape kind = m_shapeKind;
  m_shapeKind = Shape::kNone;
  if (kind == Shape::kCircle) {
    const std::unique_ptr<CCircle> circle = static_cast<CCircle2Command*>(shape.get())->TakeCircle();
    if (circle)
      CloudAroundOutline(*circle, circle->GetLength());
  } else if (kind == Shape::kEllipse) {
    const std::unique_ptr<CEllipse> ellipse = static_cast<CEllipseCommand*>(shape.get())->TakeEllipse();
    if (ellipse)
      CloudAroundOutline(*ellipse, ellipse->GetLength());
  } else {
    CDrawObjectPtrArray sides;
    shape->GetPreviewObjects(sides);
    CloudAroundRectangle(sides);
  }
  // An outline that was turned away, or a rectangle whose walk did not close by itself, still has
  // to end the command. With no arcs laid, Finish adds nothing.
  if (!m_finished)
    Finish(m_last, true);
}

void CRevisionCloudCommand::CloudAroundOutline(const CDrawObject& outline, double perimeter) {
  const Settings& settings = *GetSettingValues();
  const int count = RevisionCloud::ShapeArcCount(perimeter, settings.CloudFixed != 0, settings.CloudFixedSize,
                                                 settings.CloudMin);
  std::vector<CFPoint> points;
  // Fewer than two points make no chord; ShapeDone then finishes the command.
  if (!outline.GetPolyline(points, count) || points.size() < 2)
    return;
  // The outline runs counter-clockwise; clockwise the scallops face outward.
  std::reverse(points.begin(), points.end());
  m_start = m_last = m_rubber = points.front();
  m_begun = true;
  // Puts the command in the state it has after a first point, as if the outline had been clicked.
  SetStep(1);
  // Every segment of the outline carries an arc, however short the minimum makes it.
  for (size_t i = 1; i < points.size(); ++i)
    LayPair(points[i], true);
  // If the outline already returns to its first point, the closing step finds no distance left and
  // lays no further arc.
  Finish(points.front(), true);
}

void CRevisionCloudCommand::CloudAroundRectangle(const CDrawObjectPtrArray& sides) {
  if (sides.GetSize() < 4)
    return;
  // Five points for four sides: the last is the first again, so the walk below returns to its
  // start.
  std::vector<CFPoint> corners = {CloudObjectStart(*sides.GetAt(0)), CloudObjectEnd(*sides.GetAt(0)),
                                  CloudObjectEnd(*sides.GetAt(1)), CloudObjectEnd(*sides.GetAt(2)),
                                  CloudObjectEnd(*sides.GetAt(3))};
  double perimeter = 0.0;
  for (size_t i = 1; i < corners.size(); ++i)
    perimeter += PointDistance(corners[i - 1], corners[i]);
  // A rectangle without size would give a chord of zero, so it lays no arcs.
  if (!(perimeter > 0.0))
    return;
  // Drawn up-right or down-left the sides run counter-clockwise: turn them round.
  if ((corners[2].x - corners[0].x) * (corners[2].y - corners[0].y) > 0.0)
    std::reverse(corners.begin(), corners.end());
  Settings& settings = *GetSettingValues();
  // The chord is an aim, since each side is divided by itself. A 10 by 4 rectangle with minimum 3
  // has perimeter 28 and 9 arcs, so the chord is 3.11. The long sides then get three pieces of
  // 3.33 and the short ones one of 4, eight arcs in all.
  const double chord = perimeter / RevisionCloud::ShapeArcCount(perimeter, settings.CloudFixed != 0,
                                                                settings.CloudFixedSize, settings.CloudMin);
  // The corners go through click mode with pieces of one chord; the settings come back at the end.
  if (!m_minSaver)
    m_minSaver.emplace(&settings.CloudMin);
  if (!m_maxSaver)
    m_maxSaver.emplace(&settings.CloudMax);
  if (!m_dragModeSaver)
    m_dragModeSaver.emplace(&settings.CloudDragMode);
  // Written after all three savers hold their values. With equal limits, any side longer than the
  // chord is divided.
  settings.CloudMin = settings.CloudMax = chord;
  settings.CloudDragMode = 0;
  // Step 0 makes the first corner the start point instead of a chord end.
  SetStep(0);
  for (const CFPoint& corner : corners) {
    // The fifth corner lies on the start, so with six pairs laid it closes the cloud, and Finish
    // lays the last side.
    if (m_finished)
      break;
    (void)OnClickModePoint(corner);
  }
}

constexpr CommandRow kRevisionCloudCommandsRows[] = {
    WithMenu({"RV", CommandIds::kRV, RUNTIME_CLASS(CRevisionCloudCommand), "Draw Revision Cloud", "Draw", 7},
             {FrameMenu::kDraw, 2, 50, "Revision Cloud"}),
};
COMMAND_FAMILY(RevisionCloudCommands, CommandSet::kMain, kRevisionCloudCommandsRows)
