/*
 * Flips the PtNumMode setting in one Start call and shows the new state on the prompt line, with a
 * hint. The command row at the end ties the class to "PM" and to a Survey menu item whose check
 * mark follows the same setting. While survey commands are hidden, a message box appears and the
 * setting stays as it was.
 */
#include "survey/ui/CPtNumModeCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CPtNumModeCommand, CCommand, 1, ClassCategory::plain);

bool CPtNumModeCommand::Start() {
  if (!GetShowSurveyCommands()) {
    tv::MessageBox(QStringLiteral("Under Construction"), MB_OK);
    return true;
  }
  Settings& settings = *GetSettingValues();
  // The toggle comes before the read below, so prompt and hint describe the new state.
  ToggleFlagInt(settings.PtNumMode);
  // The hint names the override that reads a number the other way.
  const bool on = settings.PtNumMode != 0;
  const QString hint =
      on ? QStringLiteral("  -  use decimal point in number ( ex: [120.0] ) for Direct Distance override")
         : QStringLiteral("  -  end PtNum with 'p' ( ex: [1899p] ) for Point Number override");
  ShowPromptMessage(
      QStringLiteral("Point Number Mode : %1 ").arg(on ? QStringLiteral("ON") : QStringLiteral("off")) +
      hint);
  return true;
}

constexpr CommandRow kPtNumModeCommandsRows[] = {
    WithMenu({"PM", CommandIds::kPM, RUNTIME_CLASS(CPtNumModeCommand), "Point Number Mode", "Tessaline"},
             {FrameMenu::kSurvey, 2, 30, "Point Number &Mode\tPM",
              CheckedWhileOn(TV_MENU_SETTING(PtNumMode))}),
};
COMMAND_FAMILY(PtNumModeCommands, CommandSet::kSurvey, kPtNumModeCommandsRows)
