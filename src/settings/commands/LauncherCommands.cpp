// The dialog and help launchers and their command rows.
#include "settings/commands/LauncherCommands.h"

#include "app/CVantroDoc.h"
#include "app/IncrementalSave.h"
#include "commands/CCommandProcessor.h"
#include "settings/commands/CommandListDialog.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "settings/toolbars/CMacroAssignDialog.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/tree/CAllSettingsDialog.h"
#include "settings/tree/CEditConfigDialog.h"
#include "settings/tree/CSearchAQDlg.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/UserFeedback.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QFileInfo>

IMPLEMENT_SERIAL(CAllSettingsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CEditConfigCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCommandListCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHelpCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMacroAssignCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CEditCustomCommandsCommand, CMacroAssignCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CEditCustomPopCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVersionUpdateCommand, CCommand, 1, ClassCategory::plain);

namespace {

SettingsDialogRunner& Runner() {
  static SettingsDialogRunner runner;
  return runner;
}

// The steps around a modal dialog: cursor marks hidden, the title on the
// first prompt bar, the tablet paused while it is open.
int RunLauncherDialog(CCommand& command, const QString& title, QDialog& dialog) {
  if (CommandView* view = command.GetCommandView())
    view->HideCursorMarks();
  command.UpdatePromptBar(CCommand::kTitleBar, title);
  const int suspended = SuspendDigitizer();
  const int result = RunSettingsDialog(dialog);
  ResumeDigitizer(suspended);
  return result;
}

}  // namespace

SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner runner) {
  SettingsDialogRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

int RunSettingsDialog(QDialog& dialog) {
  return Runner() ? Runner()(dialog) : dialog.exec();
}

bool CAllSettingsCommand::Start() {
  CAllSettingsDialog dialog(*GetConfiguration(), QApplication::activeWindow());
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument()))
    document->GetAvailableFontNames(dialog.m_context.fontNames);
  if (CCommandProcessor* processor = GetProcessor()) {
    dialog.m_commandIdOfCode = [processor](const QString& code) {
      return static_cast<int>(processor->GetCommandTable().GetCommandId(code));
    };
  }
  dialog.OpenDialog();
  RunLauncherDialog(*this, QStringLiteral("All Settings"), dialog);
  return true;
}

bool CEditConfigCommand::Start() {
  CEditConfigDialog dialog(*GetConfiguration(), QApplication::activeWindow());
  RunLauncherDialog(*this, QStringLiteral("Edit Configuration"), dialog);
  return true;
}

bool CCommandListCommand::Start() {
  CCommandList dialog(QApplication::activeWindow());
  FillCommandList(dialog);
  RunLauncherDialog(*this, QStringLiteral("XX : Command List"), dialog);
  return true;
}

bool CMacroAssignCommand::Start() {
  CMacroProcessor& macro = GetMacroProcessor();
  QString parameter;
  if (IsMacroStarted() && macro.GetParam(parameter, 0)) {
    // The rest of the macro line: commas belong to the macro text.
    macro.GetParam(parameter, 1);
    QString line = parameter;
    while (macro.GetStatementParam(parameter, 1))
      line += QLatin1Char(',') + parameter;
    const QString key = GetDelimitedField(line, QStringLiteral("="), 0).trimmed();
    QString text = GetDelimitedField(line, QStringLiteral("="), 1).trimmed();
    CConfiguration& configuration = *GetConfiguration();
    configuration.ExpandMenuVariable(text);
    if (configuration.AssignMacroKey(key, text)) {
      configuration.WriteMacrosFile();
      PlayConfirmSound();
      return true;
    }
  }
  RunAssignDialog();
  return true;
}

void CMacroAssignCommand::RunAssignDialog() {
  CConfiguration& configuration = *GetConfiguration();
  CMacroAssignDialog dialog(configuration, QApplication::activeWindow());
  if (RunLauncherDialog(*this, QStringLiteral("Macro Assign"), dialog) == QDialog::Accepted)
    return;
  // After a failed save memory holds what the file lacks: reading it would lose that.
  const bool unsaved = configuration.MacrosFileError && !configuration.MacrosFileUnread;
  if (!unsaved)
    configuration.ReloadMacrosFile();
}

bool CEditCustomCommandsCommand::Start() {
  SelectCustomCommandsTab();
  RunAssignDialog();
  return true;
}

int CHelpCommand::HelpTopic() const {
  if (const CCommand* parent = GetParentCommand())
    return static_cast<int>(parent->GetCommandId());
  if (GetCommandId() == CommandIds::kDotH3D)
    return static_cast<int>(CommandIds::kThreeDViewTab);
  return 0;
}

bool CHelpCommand::Start() {
  ShowHelpTopic(HelpTopic());
  return true;
}

bool CEditCustomPopCommand::Start() {
  // The shell reports a file it cannot open; a missing one is made empty.
  ShellOpenDocument(GetConfiguration()->GetDataFolder() + QStringLiteral("Custom.pop"));
  return true;
}

bool CVersionUpdateCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (document == nullptr)
    return true;
  // Copies are made of the drawing's file: an unsaved drawing has none.
  if (!QFileInfo(document->GetPathName()).isFile()) {
    ShowPromptMessage(QStringLiteral("[No version copy: the drawing has not been saved]"));
    return true;
  }
  const IncrementalSaveResult version = document->StoreVersionCopy();
  if (!version.error.isEmpty())
    ShowMessageBox(version.error, MB_OK);
  if (!version.prompt.isEmpty())
    ShowPromptMessage(version.prompt);
  return true;
}

constexpr CommandRow kLauncherCommandsRows[] = {
    {"AQ", CommandIds::kAQ, RUNTIME_CLASS(CAllSettingsCommand), "All Settings", "Utility", 4},
    {"EC", CommandIds::kEC, RUNTIME_CLASS(CEditConfigCommand), "Edit Configuration", "Utility"},
    {"XX", CommandIds::kXX, RUNTIME_CLASS(CCommandListCommand), "Command List", "Help"},
    {"MA", CommandIds::kMA, RUNTIME_CLASS(CMacroAssignCommand), "Macro Assign", "Utility"},
    {"/EDITCUSTOMCMDS", CommandIds::kSlashEDITCUSTOMCMDS, RUNTIME_CLASS(CEditCustomCommandsCommand)},
    // F1 runs it through the key macros (reserved for help); the item only shows the key.
    WithMenu({"HE", CommandIds::kHE, RUNTIME_CLASS(CHelpCommand), "Help", "Utility"},
             {FrameMenu::kHelp, 0, 10, "Trelvar &Help\tF1"}),
    {"/EDITCUSTOMPOP", CommandIds::kSlashEDITCUSTOMPOP, RUNTIME_CLASS(CEditCustomPopCommand)},
    {"/VERUPDATE", CommandIds::kSlashVERUPDATE, RUNTIME_CLASS(CVersionUpdateCommand)},
};
COMMAND_FAMILY(LauncherCommands, CommandSet::kMain, kLauncherCommandsRows)

constexpr CommandRow kLauncherSurveyCommandsRows[] = {
    {".H3D", CommandIds::kDotH3D, RUNTIME_CLASS(CHelpCommand)},
};
COMMAND_FAMILY(LauncherSurveyCommands, CommandSet::kSurvey, kLauncherSurveyCommandsRows)
