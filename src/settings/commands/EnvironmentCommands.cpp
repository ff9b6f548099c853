// The environment save and restore commands.
#include "settings/commands/EnvironmentCommands.h"

#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "config/CConfiguration.h"
#include "config/EnvironmentFiles.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CEnvironmentSave2Command, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRestoreEnvironmentCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kEnvironmentFilter = QStringLiteral("CFG files (*.cfg)|*.cfg||");
constexpr int kRestoreEndMs = 50;

QString BaseName(const QString& path) {
  return QFileInfo(path).completeBaseName();
}

bool IsStringVariableName(const QString& text) {
  return text.startsWith(QLatin1String("$S"), Qt::CaseInsensitive);
}

}  // namespace

// ---- EN

bool CEnvironmentSave2Command::Start() {
  m_fileName.clear();
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  if (macro.IsActive() && macro.GetParam(next, 0)) {
    next = next.trimmed();
    const QString current = CurrentEnvironmentFile();
    if (next == QLatin1String("!") && !current.isEmpty()) {
      macro.GetParam(next, 1);
      QString path = current;
      QString error;
      if (!SaveEnvironmentFile(*GetConfiguration(), path, GetConfiguration()->GetCfgPath(), error))
        tv::MessageBox(QStringLiteral("Environment not saved to %1\n\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
      macro.SetStringResult(CurrentEnvironmentFile());
      return true;
    }
    if (!next.isEmpty() && next != QLatin1String("!") && next != QLatin1String("~")) {
      QString name;
      if (GetStringInput(next, name) != 0)
        m_fileName = name.trimmed();
      macro.GetParam(next, 1);
    } else if (next == QLatin1String("~")) {
      macro.GetParam(next, 1);
    }
  }
  SaveEnvironment();
  return true;
}

void CEnvironmentSave2Command::SaveEnvironment() {
  CConfiguration& configuration = *GetConfiguration();
  UpdatePromptBar(kTitleBar, QStringLiteral("Environment Save"));
  QString folder = configuration.GetCfgPath();
  if (m_fileName.isEmpty()) {
    if (CommandView* view = GetCommandView())
      view->HideCursorMarks();
    CXFileDialog dialog(false, QStringLiteral("cfg"), BaseName(CurrentEnvironmentFile()), kEnvironmentFilter);
    dialog.m_title = QStringLiteral("Environment Save");
    dialog.m_initialDir = configuration.GetDefaultCfgFolder();
    if (dialog.DoModal() != IDOK) {
      PostCancelCommand();
      return;
    }
    m_fileName = dialog.GetPathName();
    if (!configuration.LockPath)
      configuration.SetCfgPath(GetFileFolder(m_fileName));
    folder = GetFileFolder(m_fileName);
  }
  QString path = m_fileName;
  QString error;
  if (!SaveEnvironmentFile(configuration, path, folder, error)) {
    tv::MessageBox(QStringLiteral("Environment not saved to %1\n\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
  } else {
    ShowPromptMessage(QStringLiteral("Environment saved to ") + path);
  }
  GetMacroProcessor().SetStringResult(CurrentEnvironmentFile());
}

// ---- RN

QString CRestoreEnvironmentCommand::GetPrompt() const {
  if (m_done)
    return {};
  // The configuration files beside the command line, to pick one instead of typing it.
  if (!GetMacroProcessor().IsActive())
    const_cast<CRestoreEnvironmentCommand*>(this)->ShowListDialog(CommandListDialogs::kConfig);
  return QStringLiteral("Restore Environment file ( [%1] ) >  %2").arg(BaseName(CurrentEnvironmentFile()), GetInputText());
}

bool CRestoreEnvironmentCommand::Start() {
  CConfiguration& configuration = *GetConfiguration();
  m_redrawNeeded = false;
  m_done = false;
  m_oldBackground = configuration.BackgroundColor;
  m_oldVideoMenu = configuration.VideoMenu;
  CMacroProcessor& macro = GetMacroProcessor();
  if (macro.IsActive()) {
    QString next;
    macro.GetParam(next, 1);
    next = next.trimmed();
    if (next.isEmpty() || next == QLatin1String("~")) {
      EndAfterInput(QString(), 0);
      return false;
    }
    if (!IsStringVariableName(next) && next != QLatin1String("!")) {
      MakeFullPath(configuration.GetCfgPath(), next);
      if (!next.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive))
        next += QStringLiteral(".cfg");
    }
    OnTextInput(next);
    return false;
  }
  m_fileName.clear();
  RestoreEnvironment();
  return false;
}

bool CRestoreEnvironmentCommand::OnTextInput(const QString& text) {
  if (m_done)
    return true;
  QString typed = text;
  if (BeginTextInput(typed) == 0 && CancelIfEscape(IsEscapeTyped()))
    return true;
  const QString trimmed = typed.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String("!")) {
    m_fileName = CurrentEnvironmentFile();
  } else {
    QString name;
    if (GetStringInput(trimmed, name) == 0 || name.trimmed().isEmpty()) {
      EndTextInput(text, 0);
      return true;
    }
    m_fileName = name.trimmed();
  }
  RestoreEnvironment();
  return true;
}

void CRestoreEnvironmentCommand::RestoreEnvironment() {
  CConfiguration& configuration = *GetConfiguration();
  UpdatePromptBar(kTitleBar, QStringLiteral("Environment Restore/Load"));
  if (m_fileName.isEmpty()) {
    QString name = BaseName(CurrentEnvironmentFile());
    QString folder = GetFileFolder(CurrentEnvironmentFile());
    if (folder.isEmpty()) {
      folder = configuration.GetDefaultCfgFolder();
      name = QStringLiteral("Trelvar");
    }
    if (CommandView* view = GetCommandView())
      view->HideCursorMarks();
    CXFileDialog dialog(true, QStringLiteral("cfg"), name, kEnvironmentFilter);
    dialog.m_title = QStringLiteral("Environment Restore/Load");
    dialog.m_initialDir = folder;
    dialog.m_resetButton = true;
    if (dialog.DoModal() != IDOK && !dialog.WasReset()) {
      EndAfterInput(QString(), 0);
      return;
    }
    if (dialog.WasReset()) {
      m_fileName = configuration.GetDefaultCfgFolder() + QStringLiteral("Reset-CFG.cfg");
      configuration.SetCfgPath(configuration.GetDefaultCfgFolder());
    } else {
      m_fileName = dialog.GetPathName();
      if (!configuration.LockPath)
        configuration.SetCfgPath(GetFileFolder(m_fileName));
    }
  } else {
    CompleteFilePath(configuration.GetDefaultCfgFolder(), m_fileName, QStringLiteral(".cfg"));
  }
  if (!QFileInfo(m_fileName).fileName().contains(QLatin1Char('.')))
    m_fileName += QStringLiteral(".cfg");
  CommandView* view = GetCommandView();
  m_hasLastView = view && view->GetVisibleWorldRect(m_lastView);
  if (view)
    view->HideCursorMarks();

  const int videoMenu = configuration.VideoMenu;
  const QString menuName = configuration.MenuName;
  QString error;
  const bool restored = RestoreEnvironmentFile(configuration, m_fileName, error);
  const bool menuFileChanged = configuration.MenuName != menuName;
  const bool sideMenuChanged = configuration.VideoMenu != videoMenu || menuFileChanged;
  m_redrawNeeded = sideMenuChanged;
  m_oldVideoMenu = configuration.VideoMenu;
  GetMacroProcessor().SetStringResult(QString());
  if (!restored) {
    // Nothing was read: the settings and the drawing stay as they were.
    tv::MessageBox(QStringLiteral("Environment not restored from %1\n\n%2").arg(m_fileName, error),
                   MB_OK | MB_ICONWARNING);
    m_done = true;
    EndAfterInput(QString(), 0);
    return;
  }
  if (configuration.BackgroundColor != m_oldBackground)
    m_redrawNeeded = true;
  if (sideMenuChanged)
    ReloadSideMenu(menuFileChanged);
  if (m_redrawNeeded)
    PostRedraw(Host());
  ShowPromptMessage(QStringLiteral("[Environment restored from %1]").arg(m_fileName));
  if (configuration.LoadAdminCFG)
    ScheduleAdminConfigLoad();
  m_done = true;
  SetCommandTimer(kRestoreEndMs);
}

void CRestoreEnvironmentCommand::ReloadSideMenu(bool menuFileChanged) {
  // Without a frame there is no panel to show.
  if (!HasVideoMenuHost())
    return;
  const bool on = GetSettingValues()->VideoMenu != 0;
  // Another file: the panel goes, so that the next one holds that file's rows only.
  if (menuFileChanged)
    CloseVideoMenu(true);
  ShowVideoMenu(on ? 1 : 0, false);
  ApplyVideoMenuFont();
}

void CRestoreEnvironmentCommand::OnCommandTimer(unsigned /*id*/) {
  // The view the user had, whatever the restored settings did to it.
  if (m_hasLastView)
    if (CommandView* view = GetCommandView())
      view->ZoomToWorldRect(m_lastView);
  EndAfterInput(QString(), 0);
}

constexpr CommandRow kEnvironmentCommandsRows[] = {
    {"EN", CommandIds::kEN, RUNTIME_CLASS(CEnvironmentSave2Command), "Environment Save", "Setting"},
    {"RN", CommandIds::kRN, RUNTIME_CLASS(CRestoreEnvironmentCommand), "Environment Restore", "Setting"},
};
COMMAND_FAMILY(EnvironmentCommands, CommandSet::kMain, kEnvironmentCommandsRows)
