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

// Ties the arc and circle command names to their ids, classes and menu entries, and gives those
// commands' steps three small helpers. A step draws its preview through the exclusive-or helper,
// puts its three candidate vertices through the circle test, and shows a refusal when they fail.
// The helpers keep no state, so a caller must itself remember whether an image is on the screen.
void XorDrawShape(CCommand& command, CDrawObject* shape) {
  // Null draws nothing, so a command may pass its arc pointer before an arc has been built.
  if (!shape)
    return;
  CDrawObjectPtrArray objects;
  objects.Add(shape);
  command.XorDrawObjects(objects, CFTransform());
}

bool PointsMakeCircle(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  // The centre is needed only as an output argument; callers get just the success flag.
  CFPoint center;
  return CircleCenter3Points(center, a, b, c);
}

void WarnPointRefused(const QString& text) {
  // ShowWarning takes the style by address, hence the local variable; whatever it holds afterwards
  // is not read.
  int style = kWarningPromptLine;
  ShowWarning(text, &style);
}

// The table is constexpr, so each entry must be a compile-time constant. RUNTIME_CLASS names the
// command class itself, which is why a new row also needs that class's header above.
constexpr CommandRow kArcCircleCommandsRows[] = {
    WithMenu({"A3", CommandIds::kA3, RUNTIME_CLASS(CArcCommand), "Arc : St-Mid-End 3pt", "Draw"},
             {FrameMenu::kDraw, 3, 10, "Arc 3 Points"}),
    WithMenu({"A2", CommandIds::kA2, RUNTIME_CLASS(CArc2Command), "Arc : Cen-St-End", "Draw"},
             {FrameMenu::kDraw, 3, 20, "Arc Center-Start-End"}),
    WithMenu({"A4", CommandIds::kA4, RUNTIME_CLASS(CArc4Command), "Arc : Cen-St-Mid-End", "Draw"},
             {FrameMenu::kDraw, 3, 30, "Arc Center-Start-Mid-End"}),
    WithMenu({"A5", CommandIds::kA5, RUNTIME_CLASS(CArcTangentCommand), "Arc Tangent", "Draw"},
             {FrameMenu::kDraw, 3, 40, "Arc Tangent"}),
    WithMenu({"A6", CommandIds::kA6, RUNTIME_CLASS(CArc6Command), "Arc : Radius-Span-Len", "Draw", 7},
             {FrameMenu::kDraw, 3, 50, "Arc Radius-Span-Length"}),
    WithMenu({"C2", CommandIds::kC2, RUNTIME_CLASS(CCircle2Command), "Circle 2pt", "Draw"},
             {FrameMenu::kDraw, 4, 10, "Circle Center-Point"}),
    WithMenu({"C3", CommandIds::kC3, RUNTIME_CLASS(CCircle3Command), "Circle 3pt", "Draw"},
             {FrameMenu::kDraw, 4, 20, "Circle 3 Points"}),
    // Hidden: the tangent snap at the first point of "C3" starts it.
    WithMenu({"/CTAN", CommandIds::kCTAN, RUNTIME_CLASS(CCircleConstrainedTangentCommand)},
             {FrameMenu::kDraw, 4, 30, "Circle Tangent to Lines"}),
};
COMMAND_FAMILY(ArcCircleCommands, CommandSet::kMain, kArcCircleCommandsRows)
