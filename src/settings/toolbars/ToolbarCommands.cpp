// The toolbar layout commands.
#include "settings/toolbars/ToolbarCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "platform/RuntimeClass.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarResources.h"
#include "settings/toolbars/ToolbarTransfer.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ui/UserMessages.h"

// These lines pair with DECLARE_SERIAL in the header, and the rows at the end of this file name
// the same classes through RUNTIME_CLASS. A new command class needs its place in all three.
IMPLEMENT_SERIAL(CToolbarCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCustomizeToolbarsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSaveToolbarsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRestoreToolbarsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTransferToolbarsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTabbedToolbarCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextToolbarCommand, CCommand, 1, ClassCategory::plain);

// Posts the framework's toolbar id and ends, in place of opening the sheet from inside the running
// command.
bool CToolbarCommand::Start() {
  // The sheet runs after this command has ended.
  Host().PostCommand(int(CommandIds::kFrameworkToolbar));
  return true;
}

// Works by a posted id like CToolbarCommand, but with the id of the customise sheet, so the two
// commands can lead to different sheets.
bool CCustomizeToolbarsCommand::Start() {
  Host().PostCommand(int(CommandIds::kCustomizeToolbarsSheet));
  return true;
}

// The question comes before anything is written. Answering No still returns true, as does a run
// without command bars, so the result does not tell whether a save took place.
bool CSaveToolbarsCommand::Start() {
  if (!AskYesNo(QStringLiteral("Save off this toolbar and tabbed toolbar configuration for safe keeping?")))
    return true;
  // The vault save reports nothing, written or not.
  if (CCommandBars* bars = GetCommandBars())
    static_cast<void>(bars->WriteToolbarFiles(GetToolbarVaultFolder()));
  return true;
}

bool CRestoreToolbarsCommand::Start() {
  if (!AskYesNo(QStringLiteral("Restore saved toolbar configuration?")))
    return true;
  // Nothing is restored in this session. The value "1" is only a mark for the next start, which is
  // why the message asks for a relaunch.
  WriteRegString(kRestoreToolbarFromVaultKey, QString(), QStringLiteral("1"), true);
  ShowMessage(QStringLiteral("To see changes, Exit and Relaunch Trelvar"));
  return true;
}

bool CTransferToolbarsCommand::Start() {
  // The folder and the file name are joined without a separator, so GetToolbarsFolder() has to end
  // with one.
  const QString path = GetToolbarsFolder() + kToolbarTransferFileName;
  if (SaveToolbarTransferFile(path))
    ShowMessage(QStringLiteral("The toolbars have been extracted from the registry and save to ZNWToolBars.key\n\n"
                               "Copy this file to the new machine and double click the file."));
  else
    ShowMessage(QStringLiteral("Error saving toolbar registry settings to file. Make sure you have Admin rights."));
  return true;
}

// One command both shows and hides the bar: it toggles the bar by its id and does nothing without
// command bars.
bool CTabbedToolbarCommand::Start() {
  if (CCommandBars* bars = GetCommandBars())
    bars->ToggleCommandBar(kTabbedToolbarBarId);
  return true;
}

// The same toggle for the text toolbar. Its class reports itself transparent in the header, which
// the tabbed toolbar's command does not.
bool CTextToolbarCommand::Start() {
  if (CCommandBars* bars = GetCommandBars())
    bars->ToggleCommandBar(kTextToolbarId);
  return true;
}

// Each row ties a command text and id to the class that runs it. Rows wrapped in WithMenu also
// carry an entry for the Toolbars menu; "/TOOLBAR", "/TRANSFERTOOLBARS" and "/TBTEXT" have none
// here.
constexpr CommandRow kToolbarCommandsRows[] = {
    {"/TOOLBAR", CommandIds::kSlashTOOLBAR, RUNTIME_CLASS(CToolbarCommand), "Toolbar Dialog", "Utility"},
    WithMenu(
        {"/CUSTOMIZETOOLBARS", CommandIds::kSlashCUSTOMIZETOOLBARS, RUNTIME_CLASS(CCustomizeToolbarsCommand)},
        {FrameMenu::kToolbars, 1, 10, "Customize..."}),
    WithMenu({"/SAVETOOLBARS", CommandIds::kSlashSAVETOOLBARS, RUNTIME_CLASS(CSaveToolbarsCommand)},
             {FrameMenu::kToolbars, 2, 10, "Save Toolbars to the Vault"}),
    WithMenu({"/RESTORETOOLBARS", CommandIds::kSlashRESTORETOOLBARS, RUNTIME_CLASS(CRestoreToolbarsCommand)},
             {FrameMenu::kToolbars, 2, 20, "Restore Toolbars from the Vault"}),
    {"/TRANSFERTOOLBARS", CommandIds::kSlashTRANSFERTOOLBARS, RUNTIME_CLASS(CTransferToolbarsCommand)},
    // Also in the command bars' context menu, as the bar's own switch.
    WithMenu({"/TTBAR", CommandIds::kTabbedToolbars, RUNTIME_CLASS(CTabbedToolbarCommand)},
             {FrameMenu::kToolbars, 3, 10, "Tabbed Toolbars", kCheckedByFrame}),
    {"/TBTEXT", CommandIds::kSlashTBTEXT, RUNTIME_CLASS(CTextToolbarCommand)},
};
// The family is built from the finished table, so a row added above needs no further entry here.
COMMAND_FAMILY(ToolbarCommands, CommandSet::kMain, kToolbarCommandsRows)
