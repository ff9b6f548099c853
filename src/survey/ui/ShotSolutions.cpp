// The solutions of the intersections with a circle, their exclusive-or
// preview labelled "A" and "B", and the user's choice between them.
#include "survey/ui/CShotBaseCommand.h"

#include "commands/CommandView.h"
#include "config/Palette.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/PointNumbers.h"
#include "util/ui/UserMessages.h"

#include <cmath>

namespace {

// Absolute distances in drawing units. The two distances further down differ on purpose: solutions
// 0.0005 apart still count as two, yet they share the label "A" because a second one there would
// overprint it.
constexpr double kSolutionOnCurve = 0.00001;
constexpr double kDistinctSolutions = 0.00001;
constexpr double kSecondLabelDistance = 0.001;
constexpr int kSolutionLabelColor = 12;

// Filters the points an intersection routine hands back: one that lies off the circle by more than
// the tolerance is no solution.
bool OnCircle(const CFPoint& p, const CFPoint& centre, double radius) {
  return std::fabs(PointDistance(p, centre) - radius) <= kSolutionOnCurve;
}

// Keeps the candidates that pass, a second one only when it differs from the first.
int KeepSolutions(CFPoint candidates[2], int count, CFPoint& a, CFPoint& b) {
  // Candidates too close to the first are dropped, so a tangent that yields the same point twice
  // counts as one solution. With none kept, a and b stay untouched, so the returned count has to
  // be tested before they are used.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (kept == 1 && PointDistance(candidates[i], a) < kDistinctSolutions)
      continue;
    (kept == 0 ? a : b) = candidates[i];
    ++kept;
  }
  // A single solution fills both points, so code that compares or labels A and B needs no special
  // case for it.
  if (kept == 1)
    b = a;
  return kept;
}

}  // namespace

void CShotBaseCommand::ComputeIntersection() {
  if (GetStep() < 2)
    return;
  // Erasing draws the same shapes a second time, so it has to run before ClearPreview() deletes
  // them; the other way round the old preview would stay on the screen.
  EraseRubberBand();
  ClearPreview();
  m_solutionCount = 0;
  CFPoint found[2];
  int count = 0;
  if (IsBearingDistance()) {
    // The bearing becomes a segment long enough to leave the circle in any direction. With
    // stations 100 apart and a radius of 30 it is 130 long, and no point of the circle is farther
    // than that from the first station.
    const double length = PointDistance(m_station1, m_station2) + m_distance2;
    const CFPoint far(m_station1.x + length * std::cos(m_direction1),
                      m_station1.y + length * std::sin(m_direction1));
    const CFPoint onCircle(m_station2.x + m_distance2, m_station2.y);
    count = IntersectSegmentCircle(found[0], found[1], m_station1, far, m_station2, onCircle);
    int kept = 0;
    // Compacts the array in place: kept never runs ahead of i, so no candidate is overwritten
    // before it has been tested.
    for (int i = 0; i < count; ++i) {
      if (OnCircle(found[i], m_station2, m_distance2))
        found[kept++] = found[i];
    }
    count = kept;
    m_previewCircles = {{m_station2, m_distance2}};
  } else if (IsDistanceDistance() && IsValueSet(m_distance1) && IsValueSet(m_distance2)) {
    const CFPoint q1(m_station1.x + m_distance1, m_station1.y);
    const CFPoint q2(m_station2.x + m_distance2, m_station2.y);
    // The routine's result is not used; the loop below tests both points against both circles and
    // counts what passes. Circles that don't meet thus end with the same zero count as missing
    // distances.
    IntersectCircles(found[0], found[1], m_station1, q1, m_station2, q2);
    int kept = 0;
    for (const CFPoint& p : found) {
      if (OnCircle(p, m_station1, m_distance1) && OnCircle(p, m_station2, m_distance2))
        found[kept++] = p;
    }
    count = kept;
    m_previewCircles = {{m_station1, m_distance1}, {m_station2, m_distance2}};
  }
  m_solutionCount = KeepSolutions(found, count, m_solutionA, m_solutionB);
  // Sends the user back to the first step with no preview circles and no pending choice, so a
  // letter typed now has no effect.
  if (m_solutionCount == 0) {
    m_previewCircles.clear();
    m_choicePending = false;
    SetStep(0);
    if (m_showNoSolutionMessage)
      ShowMessage(QStringLiteral("No solution, please try again"));
    return;
  }
  if (IsBearingDistance() && m_solutionCount == 2)
    m_previewLines = {{m_station2, m_solutionA}, {m_station2, m_solutionB}};

  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  // A copy, so the larger size and the offset of the preview letters don't leak into the shared
  // Field to Finish settings.
  F2FVars vars = f2f.Vars;
  vars.LabelSize[kLabelNumber] *= 1.5;
  vars.LabelOffset[kLabelNumber] = CFPoint(0.25, 0.25);
  const auto label = [&](const CFPoint& at, const QString& letter) {
    // The letter may come back empty; the point marker below is added either way.
    if (auto text = PlacePointNumberLabel(Point3D{at.x, at.y, 0.0}, letter, vars, f2f.Font)) {
      text->SetColor(ColorIndexToRGB(kSolutionLabelColor));
      m_preview.Add(std::move(text));
    }
    m_preview.Add(std::make_unique<CPointObject>(at, GetLayer(), ColorIndexToRGB(kSolutionLabelColor), 0));
  };
  label(m_solutionA, QStringLiteral("A"));
  // With one solution B equals A, the distance is 0 and a lone "A" appears.
  if (PointDistance(m_solutionA, m_solutionB) > kSecondLabelDistance)
    label(m_solutionB, QStringLiteral("B"));
  // Has to be set first: ShowSolutions() returns at once while no choice is pending.
  m_choicePending = true;
  ShowSolutions();
}

// The drawn flag keeps the exclusive-or in balance: a second drawing without an erase between
// would wipe the preview out.
void CShotBaseCommand::ShowSolutions() {
  if (m_previewDrawn || !m_choicePending)
    return;
  m_previewDrawn = true;
  DrawPreview();
}

// Draws and erases alike, so the circles, lines and objects must be the same in both calls. It
// leaves m_previewDrawn to the callers.
void CShotBaseCommand::DrawPreview() {
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return;
  for (const auto& [centre, radius] : m_previewCircles)
    view->XorCircle(centre, CFPoint(centre.x + radius, centre.y));
  for (const auto& [a, b] : m_previewLines)
    view->XorLine(a, b, ColorIndexToRGB(kSolutionLabelColor));
  // Borrowed pointers for the one call; m_preview goes on owning the objects.
  CDrawObjectPtrArray objects;
  for (const auto& object : m_preview)
    objects.Add(object.get());
  view->XorObjects(objects, CFTransform(), false);
}

void CShotBaseCommand::EraseRubberBand() {
  if (!m_previewDrawn)
    return;
  m_previewDrawn = false;
  DrawPreview();
}

void CShotBaseCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  // The repaint took the preview away: draw it again.
  if (m_previewDrawn) {
    // Cleared first, since ShowSolutions() does nothing while the flag says the preview is on the
    // screen.
    m_previewDrawn = false;
    ShowSolutions();
  }
}

void CShotBaseCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

void CShotBaseCommand::ClearPreview() {
  m_preview.DeleteAll();
  m_previewCircles.clear();
  m_previewLines.clear();
}

void CShotBaseCommand::ChooseSolution(QChar letter) {
  if (!m_choicePending)
    return;
  EraseRubberBand();
  // Set ahead for the three valid letters and taken back in the default case.
  m_createReady = true;
  switch (letter.toUpper().unicode()) {
    case u'A':
      m_newPoint = m_solutionA;
      break;
    case u'B':
      m_newPoint = m_solutionB;
      break;
    case u'C':
      m_newPoint = m_solutionA;
      m_newPoint2 = m_solutionB;
      // The second point takes a number following that of the first, so m_newNumber must be
      // settled before "C" is chosen.
      m_newNumber2 = NextPointNumber(m_newNumber);
      break;
    default:
      m_createReady = false;
      ShowMessage(QStringLiteral("Invalid choice, please try again"));
      // The choice is still pending here, so the preview erased above comes back and the user can
      // type another letter.
      ShowSolutions();
      return;
  }
  SetStep(m_finalStep);
  m_choicePending = false;
  // Once a solution is accepted, a later ComputeIntersection() that finds none resets the step
  // without a message.
  m_showNoSolutionMessage = false;
  ResetPromptCaret(false);
}

void CShotBaseCommand::ChooseNearestSolution(const CFPoint& click) {
  // A tie goes to A, which also covers the single solution, where both points are equal.
  ChooseSolution(PointDistance(click, m_solutionB) < PointDistance(click, m_solutionA) ? u'B' : u'A');
}
