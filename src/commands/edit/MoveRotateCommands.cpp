// Rows of the selection-driven transforms.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CSelectionAlignCommand.h"
#include "commands/edit/CSelectionMirrorCommand.h"
#include "commands/edit/CSelectionMoveCommand.h"
#include "commands/CSelectionRescaleCommand.h"
#include "commands/edit/CSelectionRotateCommand.h"
#include "commands/edit/CSelectionScaleCommand.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

// The rows carry no title or menu text, because users reach them through the visible codes. Those
// codes post these ones, so a code changed here must change there as well.
constexpr CommandRow kMoveRotateCommandsRows[] = {
    {".X1", CommandIds::kDotX1, RUNTIME_CLASS(CSelectionMoveCommand)},
    {".X3", CommandIds::kDotX3, RUNTIME_CLASS(CSelectionRotateCommand)},
    {".X4", CommandIds::kDotX4, RUNTIME_CLASS(CSelectionScaleCommand)},
    {".X18", CommandIds::kDotX18, RUNTIME_CLASS(CSelectionMirrorCommand)},
    {".X42", CommandIds::kDotX42, RUNTIME_CLASS(CSelectionRescaleCommand)},
};
COMMAND_FAMILY(MoveRotateCommands, CommandSet::kMain, kMoveRotateCommandsRows)

constexpr CommandRow kSurveyMoveRotateCommandsRows[] = {
    {".S16", CommandIds::kDotS16, RUNTIME_CLASS(CSelectionAlignCommand)},
};
// The align has its own family because a family belongs to one command set, and this one is the
// surveying set. Its name matches the register function in the header.
COMMAND_FAMILY(SurveyMoveRotateCommands, CommandSet::kSurvey, kSurveyMoveRotateCommandsRows)
