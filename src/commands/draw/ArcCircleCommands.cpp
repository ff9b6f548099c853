// The arc and circle commands' rows and shared step helpers.
#include "commands/draw/ArcCircleCommands.h"

#include "commands/CCommand.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CArc2Command.h"
#include "commands/draw/CArc4Command.h"
#include "commands/draw/CArc6Command.h"
#include "commands/draw/CArcCommand.h"
#include "commands/draw/CArcTangentCommand.h"
#include "commands/draw/CCircle2Command.h"
#include "commands/draw/CCircle3Command.h"
#include "commands/draw/CCircleConstrainedTangentCommand.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

void XorDrawShape(CCommand& command, CDrawObject* shape) {
  if (!shape)
    return;
  CDrawObjectPtrArray objects;
  objects.Add(shape);
  command.XorDrawObjects(objects, CFTransform());
}

bool PointsMakeCircle(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  CFPoint center;
  return CircleCenter3Points(center, a, b, c);
}

void WarnPointRefused(const QString& text) {
  int style = kWarningPromptLine;
  ShowWarning(text, &style);
}

constexpr CommandRow kArcCircleCommandsRows[] = {
    {"A3", CommandIds::kA3, RUNTIME_CLASS(CArcCommand), "Arc : St-Mid-End 3pt", "Draw"},
    {"A2", CommandIds::kA2, RUNTIME_CLASS(CArc2Command), "Arc : Cen-St-End", "Draw"},
    {"A4", CommandIds::kA4, RUNTIME_CLASS(CArc4Command), "Arc : Cen-St-Mid-End", "Draw"},
    {"A5", CommandIds::kA5, RUNTIME_CLASS(CArcTangentCommand), "Arc Tangent", "Draw"},
    {"A6", CommandIds::kA6, RUNTIME_CLASS(CArc6Command), "Arc : Radius-Span-Len", "Draw", 7},
    {"C2", CommandIds::kC2, RUNTIME_CLASS(CCircle2Command), "Circle 2pt", "Draw"},
    {"C3", CommandIds::kC3, RUNTIME_CLASS(CCircle3Command), "Circle 3pt", "Draw"},
    // Hidden: the tangent snap at the first point of "C3" starts it.
    {"/CTAN", CommandIds::kCTAN, RUNTIME_CLASS(CCircleConstrainedTangentCommand)},
};
COMMAND_FAMILY(ArcCircleCommands, CommandSet::kMain, kArcCircleCommandsRows)
