// Gravity adjust and the window and selection convert.
#include "commands/edit/GravityConvertCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/TransformedCopies.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <limits>

IMPLEMENT_SERIAL(CSelectionGravityCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowConvertCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionConvertCommand, CWindowConvertCommand, 1, ClassCategory::plain);

// ---- .X35

bool CSelectionGravityCommand::Start() {
  // A selection that could not be taken answers true, as CSelectionConvertCommand::Start does when
  // it has no picks to ask for.
  return !TakeHighlightedSelection(*this, m_selection);
}

QString CSelectionGravityCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Enter start point of Gravity line> ")
                         : QStringLiteral("Enter end point of Gravity line> ")) +
         GetInputText();
}

void CSelectionGravityCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  // Drawing the same line again takes it off the screen, so m_shown has to be right: an erase with
  // no line shown would put one there.
  if (m_shown && GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_shown = false;
}

void CSelectionGravityCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  DrawRubberLine(m_start, point);
  m_shown = true;
}

void CSelectionGravityCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

// Example: for the line (0,0) to (10,0) and vertices (2,3) and (4,1) the feet are (2,0) and (4,0)
// at distances 3 and 1, so the whole object moves by (0,-1).
CFTransform CSelectionGravityCommand::GravityMove(const CDrawObject& object, const CFPoint& a, const CFPoint& b) {
  CFTransform move;
  move.SetIdentity();
  double best = std::numeric_limits<float>::max();
  CFPoint shift;
  bool found = false;
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    const CFPoint v = object.Vertex(i);
    CFPoint foot;
    // A vertex without a foot on the line takes no part; when none has one, the move stays the
    // identity.
    if (!PerpendicularFoot(foot, a, b, v))
      continue;
    const double distance = PointDistance(v, foot);
    // A later vertex wins only when strictly nearer.
    if (distance < best) {
      best = distance;
      shift = CFPoint(foot.x - v.x, foot.y - v.y);
      found = true;
    }
  }
  if (found)
    move.Translate(shift);
  return move;
}

CCommandResult CSelectionGravityCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    m_start = point;
    m_shown = false;
    NextStep();
    return {};
  }
  EraseRubberBand();
  // A line of one point has no direction: ask for its end again.
  if (RefuseEqualPoints(m_start, point, false))
    return {};
  m_end = point;
  if (!m_selection.IsEmpty()) {
    const CFPoint a = m_start;
    const CFPoint b = m_end;
    // The move is worked out for each object by itself, so the objects can shift by different
    // amounts. The points a and b are captured by reference and must outlast the call.
    CommitTransformedCopies(*this, m_selection, true, [&a, &b](const CDrawObject& object) {
      return CopyTransformed(object, GravityMove(object, a, b));
    });
  }
  return CCommandResult(CCommandResult::kDone);
}

// ---- WV and .X7

void CWindowConvertCommand::Convert(const CDrawObjectPtrArray& /*objects*/) {}

QString CWindowConvertCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Select first corner of window> ")
                         : QStringLiteral("Select opposite corner of window> ")) +
         GetInputText();
}

void CWindowConvertCommand::EraseRubberBand() {
  // The rectangle comes off by being drawn again with the same corners, so callers erase before
  // they change m_opposite.
  if (GetStep() == 1 && m_shown) {
    DrawRubberRect(m_first, m_opposite);
    m_shown = false;
  }
}

void CWindowConvertCommand::OnCancel() {
  EraseRubberBand();
  ClearMacroEntityLists();
  CCommand::OnCancel();
}

void CWindowConvertCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  m_opposite = point;
  DrawRubberRect(m_first, m_opposite);
  m_shown = true;
}

CCommandResult CWindowConvertCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    // Both corners start at the click and the rectangle is drawn at once, so the first mouse move
    // has one to erase.
    m_first = m_opposite = point;
    NextStep();
    DrawRubberRect(m_first, m_opposite);
    m_shown = true;
    return {};
  }
  EraseRubberBand();
  m_opposite = point;
  CDrawObjectPtrArray objects;
  // Without a view nothing is collected, and the warning below appears.
  if (CommandView* view = GetCommandView())
    view->SelectInRect(CFRect(m_first, m_opposite), false, objects);
  ApplySelectionFilter(objects, false, false, GetCommandId());
  // Tested after the filter, so a window whose objects were all filtered out gives the warning
  // too.
  if (objects.IsEmpty())
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
  else
    Convert(objects);
  return CCommandResult(CCommandResult::kDone);
}

bool CSelectionConvertCommand::Start() {
  CDrawObjectPtrArray objects;
  if (TakeHighlightedSelection(*this, objects))
    Convert(objects);
  // Posted with or without a selection: the work is done inside Start, without the window picks of
  // the base class.
  PostCommand(CommandIds::kViewCancel);
  return true;
}

namespace {

constexpr CommandRow kGravityConvertCommandsRows[] = {
    {".X35", CommandIds::kDotX35, RUNTIME_CLASS(CSelectionGravityCommand)},
    {"WV", CommandIds::kWV, RUNTIME_CLASS(CWindowConvertCommand), "Window Convert", "Utility", 0},
    {".X7", CommandIds::kDotX7, RUNTIME_CLASS(CSelectionConvertCommand)},
};

}  // namespace

COMMAND_FAMILY(GravityConvertCommands, CommandSet::kMain, kGravityConvertCommandsRows)
