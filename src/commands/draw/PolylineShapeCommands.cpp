// The rows of the polyline, point, rectangle and regular polygon commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CPointCommand.h"
#include "commands/draw/CPolylineCommand.h"
#include "commands/draw/CRPolygonCommand.h"
#include "commands/draw/CRect3Command.h"
#include "commands/draw/CRectCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Maps five two-letter command names to the classes that draw points, polylines, rectangles and
// regular polygons, and gives each an entry in the Draw menu. The table is constant data and does
// no drawing itself. The menu label is a text of its own, apart from the command's description, so
// a change to one does not reach the other.
constexpr CommandRow kPolylineShapeCommandsRows[] = {
    WithMenu({"PI", CommandIds::kPI, RUNTIME_CLASS(CPolylineCommand), "Polyline", "Draw", 6},
             {FrameMenu::kDraw, 1, 20, "&Polyline"}),
    WithMenu({"PO", CommandIds::kPO, RUNTIME_CLASS(CPointCommand), "Point", "Draw"},
             {FrameMenu::kDraw, 1, 30, "P&oint"}),
    WithMenu({"RP", CommandIds::kRP, RUNTIME_CLASS(CRPolygonCommand), "Reg Polygon", "Draw"},
             {FrameMenu::kDraw, 2, 40, "Regular Pol&ygon"}),
    WithMenu({"RE", CommandIds::kRE, RUNTIME_CLASS(CRectCommand), "Rectangle", "Draw"},
             {FrameMenu::kDraw, 2, 10, "&Rectangle"}),
    WithMenu({"R3", CommandIds::kR3, RUNTIME_CLASS(CRect3Command), "Rectangle 3-pt", "Draw", 3},
             {FrameMenu::kDraw, 2, 20, "Rectangle &3-pt"}),
};
// Hands the rows to the main command set under this family's name.
COMMAND_FAMILY(PolylineShapeCommands, CommandSet::kMain, kPolylineShapeCommandsRows)
