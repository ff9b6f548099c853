#include "settings/toolbars/VideoMenuCommands.h"

#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "settings/toolbars/VideoMenuFile.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/ui/UserMessages.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CVideoMenuLoadCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CReloadVideoMenuCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVideoMenuRemoveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPageMenuCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The file type chosen last in this run.
int& LastMenuFilterIndex() {
  static int index = 1;
  return index;
}

// The file itself, or the same name in the MNUPath folder, as the panel
// looks; empty when neither is there.
QString FoundMenuFile(const QString& name) {
  if (FileExists(name))
    return name;
  QString moved = QFileInfo(name).fileName();
  MakeFullPath(GetSettingValues()->MNUPath, moved);
  return FileExists(moved) ? moved : QString();
}

}  // namespace

QString CVideoMenuLoadCommand::CompleteMenuName(const QString& name) {
  QString path = name.trimmed();
  if (path.isEmpty())
    return path;
  MakeFullPath(GetSettingValues()->MNUPath, path);
  // The name's own extension: a folder's dot ("/home/j.smith/") is none.
  if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
    path += IsNativeMenu() ? QStringLiteral(".zqv") : QStringLiteral(".mnu");
  return path;
}

bool CVideoMenuLoadCommand::Start() {
  if (GetMacroProcessor().IsActive())
    return false;  // the name comes from the macro
  QString path;
  if (BrowseMenuFile(path))
    LoadMenu(path);
  return true;
}

bool CVideoMenuLoadCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const bool entered = BeginTextInput(text) != 0;
  if (IsEscapeTyped())
    return false;
  QString name;
  if (entered && GetStringInput(text, name) != 0 && !name.trimmed().isEmpty()) {
    LoadMenu(CompleteMenuName(name));
  } else {
    QString path;
    if (BrowseMenuFile(path))
      LoadMenu(CompleteMenuName(path));
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

bool CVideoMenuLoadCommand::BrowseMenuFile(QString& path) {
  Settings& configuration = *GetSettingValues();
  UpdatePromptBar(kTitleBar, QStringLiteral("Load Video Menu"));
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Load Video Menu");
  request.filter = QStringLiteral("Video Menu Files (*.zqv)|*.zqv;*.zqve|Kestrin Menu Files (*.mnu)|*.mnu||");
  request.defaultExtension = QStringLiteral("ZQV");
  request.initialFolder = configuration.MNUPath;
  request.filterIndex = LastMenuFilterIndex();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  path = answer.paths.front();
  LastMenuFilterIndex() = answer.filterIndex;
  if (configuration.LockPath == 0) {
    QString folder = QFileInfo(path).absolutePath();
    NormalizeFolder(folder);
    configuration.MNUPath = folder;
  }
  return true;
}

void CVideoMenuLoadCommand::LoadMenu(const QString& name) {
  // A name that leads nowhere, or a protected file that cannot be read,
  // keeps the menu the user has.
  const QString found = FoundMenuFile(name);
  if (found.isEmpty()) {
    ShowPromptMessage(QStringLiteral("[Menu file not found: %1]").arg(name));
    return;
  }
  if (const VideoMenuFileLines file = ReadVideoMenuFile(found); file.status == VideoMenuFileLines::Status::kDamaged) {
    ShowMessage(file.refusal);
    return;
  }
  SetMenuName(*GetSettingValues(), name);
  if (IsMenuReplacePending())
    ResetVideoMenu();
  ShowVideoMenu(1, true);
}

bool CReloadVideoMenuCommand::Start() {
  CloseVideoMenu(true);
  ShowVideoMenu(1, true);
  ShowPromptMessage(QStringLiteral("[Video menu reloaded]"));
  return true;
}

bool CVideoMenuRemoveCommand::Start() {
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  // Only looked at: the LV that follows still runs.
  if (macro.IsActive() && macro.GetParam(next, 0) && next.contains(QLatin1String("LV"), Qt::CaseInsensitive) &&
      GetSettingValues()->VideoMenu != 0) {
    SetMenuReplacePending(true);
    return true;
  }
  CloseVideoMenu(true);
  SetVideoMenu(*GetSettingValues(), 0);
  return true;
}

bool CPageMenuCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const bool entered = BeginTextInput(text) != 0;
  if (IsEscapeTyped())
    return false;
  QString name;
  // An empty entry is not a page: the command waits on.
  if (!entered || GetStringInput(text, name) == 0 || name.trimmed().isEmpty()) {
    EndTextInput(text, 0);
    return true;
  }
  GoToMenuPage(name.trimmed());
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

constexpr CommandRow kVideoMenuCommandsRows[] = {
    {"LV", CommandIds::kLV, RUNTIME_CLASS(CVideoMenuLoadCommand), "Load Video", "Utility"},
    {"/RVM", CommandIds::kSlashRVM, RUNTIME_CLASS(CReloadVideoMenuCommand), "Reload Video Menu", "File", 7},
    {"VX", CommandIds::kVX, RUNTIME_CLASS(CVideoMenuRemoveCommand), "Remove Video Menu", "Utility"},
    {"PG", CommandIds::kPG, RUNTIME_CLASS(CPageMenuCommand), "Page Video Menu", "Utility"},
};
COMMAND_FAMILY(VideoMenuCommands, CommandSet::kMain, kVideoMenuCommandsRows)
