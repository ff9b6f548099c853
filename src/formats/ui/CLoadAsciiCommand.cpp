/*
 * Gets the path of a text file and passes it to the text editor through the editor's shared
 * LoadAsciiPath. Start either waits for a macro to supply the name or feeds "~" to OnTextInput,
 * which opens the file dialog. Both ways meet in OnTextInput, which stores the path before it ends
 * the command. OnFinish then posts the command that makes the editor pick the path up.
 */
#include "formats/ui/CLoadAsciiCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/text/CTextEditorCommand.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

IMPLEMENT_SERIAL(CLoadAsciiCommand, CCommand, 1, ClassCategory::plain);

namespace {
const QString kTextFilter = QStringLiteral("Text files (*.txt)|*.txt||");
// What asks for the dialog instead of a typed name.
const QString kDialogText = QStringLiteral("~");
}  // namespace

QString CLoadAsciiCommand::GetPrompt() const {
  return QStringLiteral("Enter Ascii text file name > %1").arg(GetInputText());
}

bool CLoadAsciiCommand::Start() {
  m_path.clear();
  // A macro types the file name on its next line.
  if (GetMacroProcessor().IsActive())
    return false;
  OnTextInput(kDialogText);
  return false;
}

bool CLoadAsciiCommand::ChooseFile() {
  Settings& configuration = *GetSettingValues();
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  UpdatePromptBar(kTitleBar, QStringLiteral("Load Ascii text file"));
  CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), kTextFilter);
  dialog.m_title = QStringLiteral("Load Ascii text file");
  dialog.m_initialDir = configuration.MiscPath;
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return false;
  m_path = dialog.GetPathName();
  // The folder is remembered for the next time unless the user has locked the paths.
  if (!configuration.LockPath)
    configuration.MiscPath = GetFileFolder(m_path);
  return true;
}

bool CLoadAsciiCommand::OnTextInput(const QString& input) {
  QString text = input;
  if (BeginTextInput(text) == 0 && CancelIfEscape(IsEscapeTyped()))
    return true;
  // A path already chosen means the command is on its way out, so further input is swallowed.
  if (!m_path.isEmpty())
    return true;
  const QString trimmed = text.trimmed();
  QString typed;
  // A blank line, or text for which GetStringInput returns 0, opens the dialog just as "~" does.
  // Cancelling there cancels the whole command.
  if (trimmed != kDialogText && GetStringInput(trimmed, typed) != 0 && !typed.trimmed().isEmpty()) {
    m_path = typed.trimmed();
  } else if (!ChooseFile()) {
    PostCancelCommand();
    return true;
  }
  CTextEditorCommand::LoadAsciiPath() = m_path;
  AcceptInput(1);
  EndTextInput(m_path, 1);
  EndCommand();
  return true;
}

void CLoadAsciiCommand::OnFinish() {
  PostCommand(CommandIds::kDotLOADASCII);
  CCommand::OnFinish();
}

constexpr CommandRow kLoadAsciiCommandRows[] = {
    {"LA", CommandIds::kLA, RUNTIME_CLASS(CLoadAsciiCommand), "Load Ascii Text file", "Text"},
};
COMMAND_FAMILY(LoadAsciiCommands, CommandSet::kMain, kLoadAsciiCommandRows)
