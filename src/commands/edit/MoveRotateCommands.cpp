// Rows of the selection-driven transforms.
#include "commands/edit/MoveRotateCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CSelectionAlignCommand.h"
#include "commands/edit/CSelectionMirrorCommand.h"
#include "commands/edit/CSelectionMoveCommand.h"
#include "commands/edit/CSelectionRescaleCommand.h"
#include "commands/edit/CSelectionRotateCommand.h"
#include "commands/edit/CSelectionScaleCommand.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

void RegisterMoveRotateCommands(CCommandAlias& table) {
  using namespace CommandIds;
  table.AddName(QStringLiteral(".X1"), kDotX1, RUNTIME_CLASS(CSelectionMoveCommand));
  table.AddName(QStringLiteral(".X3"), kDotX3, RUNTIME_CLASS(CSelectionRotateCommand));
  table.AddName(QStringLiteral(".X4"), kDotX4, RUNTIME_CLASS(CSelectionScaleCommand));
  table.AddName(QStringLiteral(".X18"), kDotX18, RUNTIME_CLASS(CSelectionMirrorCommand));
  table.AddName(QStringLiteral(".X42"), kDotX42, RUNTIME_CLASS(CSelectionRescaleCommand));
}

void RegisterSurveyMoveRotateCommands(CCommandAlias& table) {
  table.AddName(QStringLiteral(".S16"), CommandIds::kDotS16, RUNTIME_CLASS(CSelectionAlignCommand));
}
