// "BV": the fixed segments stay in the command as one exclusive-or image and
// the open ones are redrawn as the cursor moves; nothing enters the drawing
// before the command ends, so all of it is one undo level.
#include "commands/draw/CContinuousBezierCommand.h"

#include "app/DrawingTransaction.h"
#include "entities/CBezier.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <array>

// Turns picked points into a chain of cubic beziers whose tangents come from neighbouring points
// on both sides. A pick appends to the point list and may move one segment from the open end into
// the fixed list; a mouse move replaces only the floating last point. Open segments are not stored
// but rebuilt from the points and the last fixed segment, for drawing and erasing alike. Each
// change to either therefore has to come between an erase and a draw. Finishing and cancelling
// both erase first and then commit.
IMPLEMENT_SERIAL(CContinuousBezierCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kMaxTangentPairs = 7;
constexpr int kChainSegments = 4;
constexpr int kPointsBeforeFixing = 5;
constexpr double kHandleFraction = 0.25;

// Row b - 1, pair i - 1: the weights of an interpolating cubic spline's
// tangent (powers of 2 - sqrt 3, alternating) cut to b pairs, as rounded.
constexpr std::array<std::array<double, kMaxTangentPairs>, kMaxTangentPairs> kTangentWeights = {{
    {0.25, 0, 0, 0, 0, 0, 0},
    {0.2677, -0.0667, 0, 0, 0, 0, 0},
    {0.2679, -0.0714, 0.0179, 0, 0, 0, 0},
    {0.2679, -0.0718, 0.0191, -0.0048, 0, 0, 0},
    {0.2679, -0.0718, 0.0192, -0.0051, 0.0013, 0, 0},
    {0.2679, -0.0718, 0.0192, -0.0052, 0.0014, -0.0003, 0},
    {0.2679, -0.0718, 0.0192, -0.0052, 0.0014, -0.0004, 0.0001},
}};

CFPoint ScaledHandle(const CFPoint& v, double factor) {
  return CFPoint(v.x * factor, v.y * factor);
}

void XorBeziers(CCommand& command, const std::vector<std::unique_ptr<CBezier>>& beziers) {
  CDrawObjectPtrArray objects;
  for (const auto& bezier : beziers)
    objects.Add(bezier.get());
  if (objects.GetSize() > 0)
    command.XorDrawObjects(objects, CFTransform());
}

}  // namespace

CFPoint BezierTangentAt(const std::vector<CFPoint>& points, int a) {
  const int n = int(points.size());
  if (n < 3 || a <= 0 || a >= n - 1)
    return {};
  // The pairs must be symmetric about the point, so the nearer end of the list limits them. For
  // point 2 of 5, b is 2 and the sum is 0.2677 * (p3 - p1) - 0.0667 * (p4 - p0); only its
  // direction is kept.
  const int b = std::min({a, n - 1 - a, kMaxTangentPairs});
  CFPoint sum;
  for (int i = 1; i <= b; ++i)
    sum += ScaledHandle(points[size_t(a + i)] - points[size_t(a - i)],
                        kTangentWeights[size_t(b - 1)][size_t(i - 1)]);
  return UnitVector(sum);
}

std::vector<std::unique_ptr<CBezier>> BuildBezierSegments(const std::vector<CFPoint>& points, int first,
                                                          int last, int layer, COLORREF color, int width,
                                                          int linetype, const CFPoint* firstStartTangent) {
  std::vector<std::unique_ptr<CBezier>> beziers;
  if (points.size() < 2)
    return beziers;
  // Out-of-range bounds are clamped, since segment j reads points j - 1 and j; a first beyond last
  // gives an empty list.
  first = std::max(first, 1);
  last = std::min(last, int(points.size()) - 1);
  for (int j = first; j <= last; ++j) {
    const CFPoint& a = points[size_t(j - 1)];
    const CFPoint& b = points[size_t(j)];
    // A chord of 8 gives handles of 2. Where the tangent is (0, 0), as at both ends of the list,
    // the handle falls on the end point itself.
    const double h = kHandleFraction * PointDistance(a, b);
    const CFPoint startTangent =
        j == first && firstStartTangent ? *firstStartTangent : BezierTangentAt(points, j - 1);
    beziers.push_back(std::make_unique<CBezier>(a, a + ScaledHandle(startTangent, h),
                                                b - ScaledHandle(BezierTangentAt(points, j), h), b, layer,
                                                color, width, linetype));
  }
  return beziers;
}

std::vector<std::unique_ptr<CBezier>> CContinuousBezierCommand::BuildBezierChain(
    const std::vector<CFPoint>& points, int layer, COLORREF color, int width, int linetype) {
  const int n = int(points.size());
  if (n < 3)
    return {};
  // Ten points give segments 6 to 9; three points give 1 and 2.
  return BuildBezierSegments(points, std::max(n - kChainSegments - 1, 0) + 1, n - 1, layer, color, width,
                             linetype);
}

CContinuousBezierCommand::CContinuousBezierCommand() = default;
CContinuousBezierCommand::~CContinuousBezierCommand() = default;

QString CContinuousBezierCommand::GetTitle() const {
  return QStringLiteral("Continuous Bezier");
}

QString CContinuousBezierCommand::GetPrompt() const {
  const QString prompt =
      m_step == 0 ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter next point> ");
  return prompt + GetInputText();
}

QString CContinuousBezierCommand::GetOptionLine() const {
  return QStringLiteral("<PU> - when finished");
}

std::vector<std::unique_ptr<CBezier>> CContinuousBezierCommand::BuildFromFixed(int first, int last) const {
  // A tangent estimated again from more neighbours would turn a little: the
  // segment after a fixed one leaves along the fixed one's end, so no kink.
  CFPoint tangent;
  // Holds only for the segment directly after the last fixed one; any other start uses the
  // estimated tangent.
  const bool goesOn = !m_fixed.empty() && first == int(m_fixed.size()) + 1;
  if (goesOn) {
    CFPoint handle = m_fixed.back()->Vertex(2);
    CFPoint end = m_fixed.back()->Vertex(3);
    tangent = UnitVector(end - handle);
  }
  return BuildBezierSegments(m_points, first, last, GetLayer(), GetColor(), GetWidth(), GetLinetype(),
                             goesOn ? &tangent : nullptr);
}

std::vector<std::unique_ptr<CBezier>> CContinuousBezierCommand::BuildOpenSegments() const {
  const int n = int(m_points.size());
  if (n < 3)
    return {};
  // With five picked points and a floating one, n is 6 and one segment is fixed, so segments 2 to
  // 5 are open.
  const int first = std::max(int(m_fixed.size()) + 1, n - kChainSegments);
  return BuildFromFixed(first, n - 1);
}

void CContinuousBezierCommand::DrawFixed() {
  XorBeziers(*this, m_fixed);
}

// The fixed image is drawn once and stays while the cursor moves; only the open segments are drawn
// on each call.
void CContinuousBezierCommand::DrawChain() {
  if (!m_fixedDrawn) {
    DrawFixed();
    m_fixedDrawn = true;
  }
  XorBeziers(*this, BuildOpenSegments());
  m_chainDrawn = true;
}

// Drawing the same shapes a second time removes them, so m_points and m_fixed must still be as
// they were when DrawChain ran.
void CContinuousBezierCommand::EraseChain() {
  if (m_chainDrawn)
    XorBeziers(*this, BuildOpenSegments());
  m_chainDrawn = false;
}

void CContinuousBezierCommand::EraseRubberBand() {
  EraseChain();
  if (m_fixedDrawn)
    DrawFixed();
  m_fixedDrawn = false;
}

void CContinuousBezierCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step <= 0)
    return;
  EraseChain();
  // Keeps the picked points and makes exactly one slot for the floating point, whether or not
  // there was one before.
  m_points.resize(size_t(m_step) + 1);
  m_points.back() = point;
  DrawChain();
}

CCommandResult CContinuousBezierCommand::OnPointInput(const CFPoint& point) {
  EraseChain();
  // Drops the floating point, so the equality test and the fixing below see picked points only.
  m_points.resize(size_t(m_step));
  // A point on the one before gives a bezier of no length.
  if (m_step > 0 && RefuseEqualPoints(point, m_points.back(), false)) {
    DrawChain();
    return {};
  }
  m_points.push_back(point);
  const int n = int(m_points.size());
  // The fifth point fixes segment 1, the sixth segment 2, so the index passed is one past the
  // fixed count and the start tangent carries on from the previous segment.
  if (n >= kPointsBeforeFixing) {
    auto fixed = BuildFromFixed(n - kChainSegments, n - kChainSegments);
    for (auto& bezier : fixed) {
      // With the fixed image on screen, the new segment must join it now, or the next erase would
      // draw it instead of removing it. Otherwise DrawChain draws the whole list.
      if (m_fixedDrawn)
        XorDrawObjects(CDrawObjectPtrArray{bezier.get()}, CFTransform());
      m_fixed.push_back(std::move(bezier));
    }
  }
  NextStep();
  DrawChain();
  return {};
}

void CContinuousBezierCommand::CommitChain() {
  if (m_committed)
    return;
  // Set before anything is added, so a second call, from finishing or cancelling, adds nothing.
  m_committed = true;
  // The floating point still bends the last picked segment's end, but the
  // segment to it is left out.
  const int picked = m_step;
  // Built before m_fixed is moved from, because the start tangent is read from its last bezier.
  // With six picked points, two are fixed and this gives segments 3 to 5.
  auto rest = BuildFromFixed(int(m_fixed.size()) + 1, picked - 1);
  if (m_fixed.empty() && rest.empty())
    return;
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& bezier : m_fixed)
    change.Add(std::move(bezier));
  for (auto& bezier : rest)
    change.Add(std::move(bezier));
  // The moved-from pointers are null and must not stay for a later draw or tangent lookup.
  m_fixed.clear();
  change.Commit();
  SetCurrentLayer(GetLayer());
}

void CContinuousBezierCommand::OnFinish() {
  EraseRubberBand();
  CommitChain();
  CCommand::OnFinish();
}

void CContinuousBezierCommand::OnCancel() {
  // Escape ends the chain with what was picked; it never throws it away.
  EraseRubberBand();
  CommitChain();
  CCommand::OnCancel();
}

bool CContinuousBezierCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

void CContinuousBezierCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  // The array gets raw pointers, so the member keeps the beziers alive; the next call frees them.
  m_previewCopies = BuildOpenSegments();
  for (const auto& bezier : m_previewCopies)
    objects.Add(bezier.get());
}
