/*
 * Registers four curve commands in the main command set from one constant table, each row tying a
 * typed name and a command id to a runtime class, a title and a Draw menu entry.
 */
#include "commands/draw/CurveCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CBezierCommand.h"
#include "commands/draw/CContinuousBezierCommand.h"
#include "commands/draw/CCurveCommand.h"
#include "commands/draw/CParabolaCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// The menu text is separate from the title: BW is titled "Bezier - single" but its menu entry
// reads "Bezier".
constexpr CommandRow kCurveCommandsRows[] = {
    WithMenu({"CV", CommandIds::kCV, RUNTIME_CLASS(CCurveCommand), "Spline Curve", "Draw"},
             {FrameMenu::kDraw, 6, 10, "Curve"}),
    WithMenu({"BW", CommandIds::kBW, RUNTIME_CLASS(CBezierCommand), "Bezier - single", "Draw"},
             {FrameMenu::kDraw, 6, 20, "Bezier"}),
    WithMenu({"QC", CommandIds::kQC, RUNTIME_CLASS(CParabolaCommand), "Quadratic curve", "Draw"},
             {FrameMenu::kDraw, 6, 40, "Quadratic Curve"}),
    WithMenu({"BV", CommandIds::kBV, RUNTIME_CLASS(CContinuousBezierCommand), "Bezier - continuous", "Draw"},
             {FrameMenu::kDraw, 6, 30, "Continuous Bezier"}),
};
COMMAND_FAMILY(CurveCommands, CommandSet::kMain, kCurveCommandsRows)
