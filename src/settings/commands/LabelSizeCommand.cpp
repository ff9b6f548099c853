#include "settings/commands/LabelSizeCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

IMPLEMENT_SERIAL(CLabelSizeCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kDistancePickDelayMs = 100;
// The label command with its font settings, which shows the label font dialog.
const QString kLabelFontMacro = QStringLiteral("NB,F;");

}  // namespace

bool CLabelSizeCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  m_reopenDialog = true;
  SetDistancePickAllowed(true);
  StartTimer(kDistancePickTimer, kDistancePickDelayMs);
  return false;
}

void CLabelSizeCommand::OnCommandTimer(unsigned id) {
  if (id == kDistancePickTimer && !GetInputText().startsWith(QLatin1Char('$')))
    OnTextInput(QStringLiteral("D"));
}

bool CLabelSizeCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const bool entered = BeginTextInput(text) != 0;
  // Escape is the processor's: it cancels the command.
  if (IsEscapeTyped())
    return false;
  if (entered) {
    Settings& settings = *GetSettingValues();
    double size = settings.ContourTextSize;
    if (GetDistanceInput(text, size) == 1)
      settings.ContourTextSize = size;
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CLabelSizeCommand::ReopenLabelDialog() {
  if (!m_reopenDialog)
    return;
  m_reopenDialog = false;
  PostMacroText(kLabelFontMacro);
}

void CLabelSizeCommand::OnCancel() {
  CCommand::OnCancel();
  ReopenLabelDialog();
}

void CLabelSizeCommand::OnFinish() {
  CCommand::OnFinish();
  ReopenLabelDialog();
}

constexpr CommandRow kLabelSizeCommandsRows[] = {
    {"/LABSIZE", CommandIds::kSlashLABSIZE, RUNTIME_CLASS(CLabelSizeCommand)},
};
COMMAND_FAMILY(LabelSizeCommands, CommandSet::kMain, kLabelSizeCommandsRows)
