#include "commands/draw/CurveCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CBezierCommand.h"
#include "commands/draw/CContinuousBezierCommand.h"
#include "commands/draw/CCurveCommand.h"
#include "commands/draw/CParabolaCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

constexpr CommandRow kCurveCommandsRows[] = {
    {"CV", CommandIds::kCV, RUNTIME_CLASS(CCurveCommand), "Spline Curve", "Draw"},
    {"BW", CommandIds::kBW, RUNTIME_CLASS(CBezierCommand), "Bezier - single", "Draw"},
    {"QC", CommandIds::kQC, RUNTIME_CLASS(CParabolaCommand), "Quadratic curve", "Draw"},
    {"BV", CommandIds::kBV, RUNTIME_CLASS(CContinuousBezierCommand), "Bezier - continuous", "Draw"},
};
COMMAND_FAMILY(CurveCommands, CommandSet::kMain, kCurveCommandsRows)
