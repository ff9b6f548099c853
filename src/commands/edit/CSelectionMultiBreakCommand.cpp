// Multi-break: two break lines drawn across a selection of lines.
#include "commands/edit/CSelectionMultiBreakCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/edit/BreakJoinCommands.h"
#include "config/Warnings.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"

#include <cmath>

IMPLEMENT_SERIAL(CSelectionMultiBreakCommand, CCommand, 1, ClassCategory::plain);

using namespace breakjoin;

namespace {

constexpr double kOnSegmentTolerance = 0.00001;

// Position of p along a-b (0 at a, the length at b).
double Along(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  const double length = Distance(a, b);
  return length > 0.0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length : 0.0;
}

}  // namespace

CSelectionMultiBreakCommand::~CSelectionMultiBreakCommand() {
  PostCommand(CommandIds::kViewCancel);
}

bool CSelectionMultiBreakCommand::Start() {
  if (!GetSelectedObjects(m_selection))
    return true;
  return false;
}

QString CSelectionMultiBreakCommand::GetPrompt() const {
  static const char* const kPrompts[] = {
      "Enter starting point of 1st Break line > ", "Enter ending point of 1st Break line > ",
      "Enter starting point of 2nd Break line > ", "Enter ending point of 2nd Break line > "};
  const int step = m_step < 0 || m_step > 3 ? 0 : m_step;
  return QString::fromLatin1(kPrompts[step]) + GetInputText();
}

int CSelectionMultiBreakCommand::BreakSegmentBetween(CFPoint& s1, CFPoint& e1, CFPoint& s2, CFPoint& e2,
                                                     const CFPoint& a, const CFPoint& b, const CFPoint& p1,
                                                     const CFPoint& p2) {
  const double length = Distance(a, b);
  const double t1 = Along(a, b, p1);
  const double t2 = Along(a, b, p2);
  auto onSegment = [&](const CFPoint& p) { return IsInSegmentBox(a, b, p, kOnSegmentTolerance); };
  if (!onSegment(p1))
    return 0;
  if (onSegment(p2)) {
    const double low = std::min(t1, t2);
    const double high = std::max(t1, t2);
    const CFPoint& cutLow = t1 <= t2 ? p1 : p2;
    const CFPoint& cutHigh = t1 <= t2 ? p2 : p1;
    int count = 0;
    if (low >= kLeastPieceLength) {
      s1 = a;
      e1 = cutLow;
      count = 1;
    }
    if (length - high >= kLeastPieceLength) {
      (count == 0 ? s1 : s2) = cutHigh;
      (count == 0 ? e1 : e2) = b;
      ++count;
    }
    return count;
  }
  // Only the first break line crosses: the part away from the second remains.
  if (t2 > t1 && t1 >= kLeastPieceLength) {
    s1 = a;
    e1 = p1;
    return 1;
  }
  if (t2 < t1 && length - t1 >= kLeastPieceLength) {
    s1 = p1;
    e1 = b;
    return 1;
  }
  return 0;
}

CCommandResult CSelectionMultiBreakCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      m_firstStart = m_firstEnd = point;
      NextStep();
      return {};
    case 1:
      EraseRubberBand();
      m_firstEnd = point;
      NextStep();
      return {};
    case 2:
      m_secondStart = m_secondEnd = point;
      NextStep();
      return {};
    default:
      EraseRubberBand();
      m_secondEnd = point;
      Cut();
      return CCommandResult(1);
  }
}

void CSelectionMultiBreakCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    EraseRubberBand();
    DrawRubberLine(m_firstStart, point);
  } else if (m_step == 3) {
    EraseRubberBand();
    if (!m_firstShown) {
      DrawRubberSegment(m_firstStart, m_firstEnd);
      m_firstShown = true;
    }
    DrawRubberLine(m_secondStart, point);
  }
}

void CSelectionMultiBreakCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  if (m_firstShown) {
    DrawRubberSegment(m_firstStart, m_firstEnd);
    m_firstShown = false;
    m_rubberLineDrawn = false;
  }
}

void CSelectionMultiBreakCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  RedrawObjects(m_selection, false);
  CCommand::OnCancel();
}

void CSelectionMultiBreakCommand::Cut() {
  CDrawObjectPtrArray lines;
  for (CDrawObject* object : m_selection.Objects()) {
    object->SetHighlighted(false);
    if (dynamic_cast<CLine*>(object))
      lines.Add(object);
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* line : lines.Objects()) {
    CFPoint a = line->Vertex(0);
    CFPoint b = line->Vertex(1);
    CFPoint p1;
    CFPoint p2;
    if (!IntersectLines(p1, a, b, m_firstStart, m_firstEnd) ||
        !IntersectLines(p2, a, b, m_secondStart, m_secondEnd))
      continue;
    CFPoint ends[4];
    const int count = BreakSegmentBetween(ends[0], ends[1], ends[2], ends[3], a, b, p1, p2);
    if (count == 0)
      continue;
    change.Erase(line);
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<CDrawObject> piece = line->Duplicate();
      piece->SetVertex(0, ends[2 * i]);
      piece->SetVertex(1, ends[2 * i + 1]);
      change.Add(std::move(piece));
    }
  }
  change.Commit();
}
