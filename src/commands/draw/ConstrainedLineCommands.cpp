// Rows and shared helpers of the constrained line commands.
#include "commands/draw/ConstrainedLineCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CLineConstrainedPerpCommand.h"
#include "commands/draw/CLineConstrainedTangentCommand.h"
#include "commands/draw/CObjectConstrainedParallelCommand.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

namespace ConstrainedLines {

// Both outputs are written only after the kind check, so on false they keep whatever the caller
// had in them.
bool CircleOf(const CDrawObject& object, CFPoint& centre, CFPoint& onCircle) {
  const int type = object.GetTypeCode();
  if (type != EntityType::kArc && type != EntityType::kCircle)
    return false;
  object.GetCenter(centre);
  onCircle = object.Vertex(1);
  return true;
}

// The turn angle is 0.0, so the result stays on the ray through both points: from (0,0) towards
// (10,0) at distance 4 gives (4,0).
CFPoint Towards(const CFPoint& from, const CFPoint& to, double distance) {
  CFPoint out;
  RelativePolarPoint(out, from, to, distance, 0.0);
  return out;
}

// Only the point is handed back; the success value of ProjectPointOnSegment is not passed on to
// the caller.
CFPoint FootOnLine(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  CFPoint foot;
  ProjectPointOnSegment(foot, a, b, p);
  return foot;
}

void MoveCursorToLine(const CFPoint& start, const CFPoint& end) {
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (mouse == nullptr)
    return;
  // The start goes in first as the point that relative entry measures from; the second call then
  // moves the cursor alone to the end.
  mouse->SetCursorPoint(start, true);
  mouse->SetCursorPointOnly(end);
}

}  // namespace ConstrainedLines

// These rows carry no title and no WithMenu entry, unlike those of the curve commands.
constexpr CommandRow kConstrainedLineCommandsRows[] = {
    {".TAN", CommandIds::kDotTAN, RUNTIME_CLASS(CLineConstrainedTangentCommand)},
    {".PERP", CommandIds::kDotPERP, RUNTIME_CLASS(CLineConstrainedPerpCommand)},
    {".PARALLEL", CommandIds::kDotPARALLEL, RUNTIME_CLASS(CObjectConstrainedParallelCommand)},
};
COMMAND_FAMILY(ConstrainedLineCommands, CommandSet::kMain, kConstrainedLineCommandsRows)
