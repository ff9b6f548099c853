// The survey set's switch: the registry values that show or hide it, the
// questions and messages, and its row in the main set (it must be reachable
// while the survey set is hidden).
#include "survey/ui/CTessalOnCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

IMPLEMENT_SERIAL(CTessalOnCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Show and hide write all three values; the frame lays its toolbars out anew
// at the next start.
void WriteSurveySwitch(bool show) {
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), show ? 1 : 0);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Hide Commands"), show ? 0 : 1);
  WriteRegString(QStringLiteral("Toolbars\\Version"), QString(), QStringLiteral("RESET"), true);
}

}  // namespace

bool CTessalOnCommand::Start() {
  if (GetShowSurveyCommands() != 0) {
    if (tv::MessageBox(
            QStringLiteral("The Tessaline commands will be hidden the next time you Restart Trelvar.\n\n"
                           "They can be turned back ON with the \"Show Tessaline Commands\" located "
                           "in the Help Menu.\n\nHide the commands now?"),
            MB_YESNO) == IDYES)
      WriteSurveySwitch(false);
    return true;
  }
  WriteSurveySwitch(true);
  // The commands that test the switch see it at once, so their codes must
  // answer at once too.
  if (CCommandProcessor* processor = GetProcessor())
    processor->GetCommandTable().JoinSurveyCommands();
  tv::MessageBox(
      QStringLiteral("Tessaline commands are turned ON!\n\nPlease Exit and Restart Trelvar to Show the "
                     "Tessaline commands."),
      MB_OK);
  return true;
}

constexpr CommandRow kTessalOnCommandsRows[] = {
    {"/TESSALINE", CommandIds::kSlashTESSALINE, RUNTIME_CLASS(CTessalOnCommand)},
};
COMMAND_FAMILY(TessalOnCommands, CommandSet::kMain, kTessalOnCommandsRows)
