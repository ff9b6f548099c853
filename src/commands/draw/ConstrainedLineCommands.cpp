// Rows and shared helpers of the constrained line commands.
#include "commands/draw/ConstrainedLineCommands.h"

#include "commands/CommandTable.h"
#include "commands/draw/CLineConstrainedPerpCommand.h"
#include "commands/draw/CLineConstrainedTangentCommand.h"
#include "commands/draw/CObjectConstrainedParallelCommand.h"
#include "commands/snaps/ActiveSnapView.h"
#include "commands/snaps/CMouseInfo.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "util/EntityTypeCodes.h"

namespace ConstrainedLines {

bool CircleOf(const CDrawObject& object, CFPoint& centre, CFPoint& onCircle) {
  const int type = object.GetTypeCode();
  if (type != EntityType::kArc && type != EntityType::kCircle)
    return false;
  object.GetCenter(centre);
  onCircle = object.Vertex(1);
  return true;
}

CFPoint Towards(const CFPoint& from, const CFPoint& to, double distance) {
  CFPoint out;
  RelativePolarPoint(out, from, to, distance, 0.0);
  return out;
}

CFPoint FootOnLine(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  CFPoint foot;
  ProjectPointOnSegment(foot, a, b, p);
  return foot;
}

void MoveCursorToLine(const CFPoint& start, const CFPoint& end) {
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (mouse == nullptr)
    return;
  mouse->SetCursorPoint(start, true);
  mouse->SetCursorPointOnly(end);
}

}  // namespace ConstrainedLines

void RegisterConstrainedLineCommands(CCommandAlias& table) {
  using namespace SnapHandOffIds;
  table.AddName(QStringLiteral(".TAN"), kTangentLine, RUNTIME_CLASS(CLineConstrainedTangentCommand));
  table.AddName(QStringLiteral(".PERP"), kPerpendicularLine, RUNTIME_CLASS(CLineConstrainedPerpCommand));
  table.AddName(QStringLiteral(".PARALLEL"), kParallelLine, RUNTIME_CLASS(CObjectConstrainedParallelCommand));
}
