// The dialog reset and snap offset options commands and their rows.
#include "settings/commands/UtilityDialogCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/snaps/SnapOffsetDialog.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

IMPLEMENT_SERIAL(CResetDialogsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapOffsetOptionsCommand, CCommand, 1, ClassCategory::plain);

bool CResetDialogsCommand::Start() {
  if (ShowMessageBox(
          QStringLiteral("Are you sure you want to Reset all Dialogs so they appear in their Default "
                         "positions?"),
          MB_YESNO) == IDYES)
    DeleteRegKey(kEnvironmentRoot + QStringLiteral("Dialog"));  // the placements only
  return true;
}

bool CSnapOffsetOptionsCommand::Start() {
  RunSnapOffsetDialog();
  return true;
}

constexpr CommandRow kUtilityDialogCommandsRows[] = {
    {".RESETDLG", CommandIds::kDotRESETDLG, RUNTIME_CLASS(CResetDialogsCommand)},
    {"/SFO", CommandIds::kSlashSFO, RUNTIME_CLASS(CSnapOffsetOptionsCommand), "Snap Offset Options", "Snaps",
     8},
};
COMMAND_FAMILY(UtilityDialogCommands, CommandSet::kMain, kUtilityDialogCommandsRows)
