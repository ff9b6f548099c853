// The drawing save commands: the save dialog and its version list, the
// overwrite-or-backup question, and the save through the document's save
// entry, whose writer puts a temporary file in place only when complete.
#include "drawing/ui/DrawingSaveCommands.h"

#include "app/FileKinds.h"
#include "app/AutoSave.h"
#include "app/CVantroDoc.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandHost.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "drawing/ui/DrawingFileFolders.h"
#include "drawing/ui/FileSettingsDialogs.h"
#include "drawing/ui/JobFileCommands.h"
#include "drawing/ui/MergeSaveAllDialogs.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

IMPLEMENT_SERIAL(CDrawingSaveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV3Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV4Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV5Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV6Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV7Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV8Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV9Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingSaveV10Command, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CEmergencySaveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDWGSaveCommand, CDrawingSaveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDXFSaveCommand, CDWGSaveCommand, 1, ClassCategory::plain);

namespace {

constexpr int kNativePosition = 1;
constexpr int kDwgPosition = 2;
constexpr int kDxfPosition = 3;
constexpr int kJobPosition = 4;
constexpr int kFirstOlderPosition = 5;

const QString kZqd = QStringLiteral(".zqd");

bool AnyHighlighted(CVantroDoc& document) {
  for (const auto& object : document.GetObjects()) {
    if (!object->IsErased() && object->IsHighlighted())
      return true;
  }
  return false;
}

void ClearHighlights(CVantroDoc& document) {
  for (const auto& object : document.GetObjects())
    object->SetHighlighted(false);
}

}  // namespace

QString CDrawingSaveCommand::CurrentVersionFilter(int currentVersion) {
  QString older;
  for (int n = currentVersion - 1; n >= 2; --n)
    older += QStringLiteral("Trelvar Pro v%1.1 (*.zqd)|*.zqd|").arg(n);
  // The file kinds' rows first, then the older native versions.
  return BuiltinFileKinds().FilterEntries(FileDialogKind::kSaveAs) + older + QStringLiteral("|");
}

int CDrawingSaveCommand::VersionAtFilterPosition(int position, int currentVersion, int fallback) {
  if (position < kFirstOlderPosition)
    return fallback;
  const int version = currentVersion - 1 - (position - kFirstOlderPosition);
  return version >= 2 ? version : fallback;
}

int CDrawingSaveCommand::AskOverwrite(const QString& path, bool severalTabs) {
  tv::CustomMessageBox box;
  box.caption = QStringLiteral("Drawing Save");
  box.text = QFileInfo(path).fileName() + QStringLiteral(" already exists.\n") +
             QStringLiteral("Do you wish to overwrite or backup this drawing?");
  box.type = MB_ICONQUESTION;
  box.buttons = {QStringLiteral("&Overwrite"), QStringLiteral("&Backup")};
  if (severalTabs)
    box.buttons.append(QStringLiteral("Save &All drawings"));
  box.buttons.append(QStringLiteral("Cancel"));
  // Enter never writes over a file by accident.
  box.defaultAnswer = IDCANCEL;
  return tv::CurrentMessageBoxService().ShowCustom(box, [&box, severalTabs] {
    QMessageBox question(QMessageBox::Question, box.caption, box.text);
    QPushButton* overwrite = question.addButton(box.buttons[0], QMessageBox::AcceptRole);
    QPushButton* backup = question.addButton(box.buttons[1], QMessageBox::AcceptRole);
    QPushButton* saveAll =
        severalTabs ? question.addButton(box.buttons[2], QMessageBox::AcceptRole) : nullptr;
    QPushButton* cancel = question.addButton(box.buttons.back(), QMessageBox::RejectRole);
    question.setDefaultButton(cancel);
    question.exec();
    QAbstractButton* clicked = question.clickedButton();
    if (clicked == overwrite)
      return kOverwrite;
    if (clicked == backup)
      return kBackup;
    if (saveAll && clicked == saveAll)
      return kSaveAll;
    return IDCANCEL;
  });
}

bool CDrawingSaveCommand::MakeBackup(const QString& path) {
  QString backup = path;
  ChangeFileExtension(backup, QStringLiteral("bak"));
  QFile file(path);
  QString problem;
  // A copy, not a move: a save that then fails still leaves the drawing under its name.
  if (QFile::exists(backup) && !QFile::remove(backup))
    problem = QStringLiteral("%1 could not be removed").arg(backup);
  else if (!file.copy(backup))
    problem = file.errorString();
  if (problem.isEmpty())
    return true;
  // Without the backup the old drawing would be lost by the save: stop here.
  tv::MessageBox(QStringLiteral("Problem accessing ") + path + QStringLiteral("\n") + problem);
  return false;
}

bool CDrawingSaveCommand::SaveTo(const QString& path) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return false;
  if (IsJobFile(path)) {
    // A job file lists every open drawing; the drawing itself keeps its name.
    QString error;
    if (WriteJobOfOpenTabs(document->GetDrawingTabs(), path, &error))
      return true;
    tv::MessageBox(QStringLiteral("Problem accessing ") + path + QStringLiteral("\n") + error);
    return false;
  }
  const bool selectionOnly = AnyHighlighted(*document);
  // The document's save entry tells the user why nothing was saved and does
  // what follows a save; the drawing takes the name it was saved under.
  const bool saved = document->SaveDrawingFile(path, selectionOnly, m_version);
  if (selectionOnly)
    ClearHighlights(*document);
  else if (saved)
    document->SetPathName(path);
  return saved;
}

int CDrawingSaveCommand::ShowSaveDialog() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 2;
  Settings& configuration = *GetSettingValues();
  m_protectedLayout = 0;
  m_fontSave = 0;
  const int current = CVantroDoc::kOwnVersion;

  // The default name: the drawing's own, in the drawing folder, as ".zqd".
  const QString ownPath = m_saveName.isEmpty() ? document->GetPathName() : m_saveName;
  QString name = ownPath;
  if (name.isEmpty())
    name = document->GetDrawingName();
  CompleteFilePath(configuration.DrawingPath, name, kZqd);
  if (!name.contains(kZqd, Qt::CaseInsensitive)) {
    if (GetFileExtension(name).isEmpty())
      name += kZqd;
    else
      ChangeFileExtension(name, kZqd);
  }

  const bool currentVersion = m_version == current;
  const QString filter = currentVersion
                             ? CurrentVersionFilter(current)
                             : QStringLiteral("Trelvar Pro v%1.1 Drawing(*.zqd)|*.zqd||").arg(m_version);
  const QStringList typeFolders =
      currentVersion ? QStringList{configuration.DrawingPath, configuration.DWGPath, configuration.DXFPath,
                                   configuration.DrawingPath}
                     : QStringList();
  // "Save all" is offered when "DS" runs over several drawing tabs.
  const bool severalTabs =
      GetCommandId() == CommandIds::kDS && document->GetDrawingTabs().CountDrawingTabs() > 1;
  const SaveDialogStart start =
      MakeSaveDialogStart(GetCommandId(), name, ownPath, typeFolders, configuration.DrawingPath,
                          GetDataFolder(), LastDrawingFileFolder(), configuration.LockPath != 0,
                          currentVersion);
  CXFileDialog dialog(false, QStringLiteral("zqd"), start.fileName, filter);
  dialog.m_title = QStringLiteral("Drawing Save");
  dialog.m_initialDir = start.folder;
  dialog.m_filterIndex = start.filterIndex;
  dialog.m_typeFolders = start.typeFolders;
  if (GetCommandId() == CommandIds::kSlashDWGSAVE || GetCommandId() == CommandIds::kSlashDXFSAVE) {
    dialog.m_optionMode = 2;
    dialog.m_options = RunDWGSaveOptionsFromFileDialog;
  } else if (currentVersion) {
    // The options button follows the file type: the DWG options or the native file options.
    dialog.m_optionMode = 1;
    dialog.m_options = RunDWGSaveOptionsFromFileDialog;
    dialog.m_nativeOptions = RunFileOptionsFromFileDialog;
  }
  if (severalTabs)
    dialog.SetSaveAllMode(&CSaveAllPromptDialog::Ask);
  if (dialog.DoModal() != IDOK)
    return 2;

  int position = dialog.m_filterIndex;
  if (currentVersion)
    m_version = VersionAtFilterPosition(position, current, m_version);
  AskDWGSaveOptions();
  const QString path = dialog.GetPathName();
  if (GetCommandId() == CommandIds::kSlashDWGSAVE)
    position = kDwgPosition;
  else if (GetCommandId() == CommandIds::kSlashDXFSAVE)
    position = kDxfPosition;
  if (!configuration.LockPath) {
    const QString folder = GetFileFolder(path);
    if (!currentVersion || m_version != current || position == kNativePosition || position == kJobPosition)
      SetDrawingPath(configuration, folder);
    else if (position == kDwgPosition)
      configuration.DWGPath = folder;
    else if (position == kDxfPosition)
      configuration.DXFPath = folder;
  }

  m_saveAllTabs = 0;
  if (dialog.WasSaveAllChosen()) {
    m_saveName = path;
    return SaveAllDrawings(path) ? 1 : 2;
  }
  if (QFileInfo::exists(path)) {
    const int answer = AskOverwrite(path, severalTabs);
    if (answer == kBackup) {
      if (!MakeBackup(path))
        return 2;
    } else if (answer == kSaveAll) {
      m_saveAllTabs = 1;
    } else if (answer != kOverwrite) {
      return 2;
    }
  }
  m_saveName = path;
  if (!SaveTo(path))
    return 2;
  RememberDrawingFileFolder(path, configuration.LockPath != 0);
  // The chosen path took the current drawing; the other modified drawings
  // are offered under their own names.
  if (m_saveAllTabs && !Host().SaveModifiedTabs())
    return 2;
  return 1;
}

bool CDrawingSaveCommand::SaveAllDrawings(const QString& path) {
  const Settings& configuration = *GetSettingValues();
  // The prompt has just stored the choice: "their Original Paths", or the
  // folder the dialog showed ("Drawing Path").
  const QString folder = configuration.SaveToOriginalFolder ? QString() : GetFileFolder(path);
  if (!Host().SaveModifiedTabsTo(folder))
    return false;
  RememberDrawingFileFolder(path, configuration.LockPath != 0);
  // Written after the saves, so that it names the drawings where they now are.
  return !IsJobFile(path) || SaveTo(path);
}

// ---- CEmergencySaveCommand

bool CEmergencySaveCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 1;
  QString name = document->GetPathName();
  if (name.isEmpty())
    name = document->GetDrawingName();
  CompleteFilePath(GetSettingValues()->DrawingPath, name, kZqd);
  CXFileDialog dialog(false, QStringLiteral("zqd"), GetFileName(name),
                      QStringLiteral("Emergency Save Drawing(*.zqd)|*.zqd||"));
  dialog.m_title = QStringLiteral("Emergency Save");
  dialog.m_initialDir = GetFileFolder(name);
  if (dialog.DoModal() == IDOK)
    ShowFileResult(EmergencySaveDrawing(*document, dialog.GetPathName()).result);
  return 1;
}

// ---- CDWGSaveCommand, CDXFSaveCommand

bool CDWGSaveCommand::Start() {
  SetCommandId(CommandIds::kSlashDWGSAVE);
  return CDrawingSaveCommand::Start();
}

bool CDXFSaveCommand::Start() {
  SetCommandId(CommandIds::kSlashDXFSAVE);
  return CDrawingSaveCommand::Start();
}

void CDWGSaveCommand::AskDWGSaveOptions() {
  const QString misc = QStringLiteral("Misc");
  const QString once = QStringLiteral("TempDontShowDWGSaveOptions");
  if (ReadRegIntDefault(misc, once, 1) == 1) {
    WriteRegInt(misc, once, 0);
    return;
  }
  if (!DWGSaveOptionsWanted())
    return;
  // The answer does not stop the save: OK has stored the options it reads.
  CFileDWGSaveOptionsDlg dialog;
  dialog.exec();
}
