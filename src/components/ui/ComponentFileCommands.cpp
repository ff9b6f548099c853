/*
 * Moves component definitions between the drawing and component files and clears out unused ones.
 * Loading has two entrances, the file dialog and a typed path, and both end in LoadComponentFiles,
 * which reads, counts and reports. Saving hands all its work to the dump dialog, while unloading
 * takes one letter and lets the document decide which definitions go. The commands fetch the
 * document through CVantroDoc::Whole and do nothing to it when that gives null.
 */
#include "components/ui/ComponentFileCommands.h"

#include "app/CVantroDoc.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ui/CComponentDumpDialog.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/FileResult.h"
#include "util/PathHelpers.h"
#include "util/CommandIds.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CComponentLoadCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentSaveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDefUnloadCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kUnloadEscapeKey = 27;

// The component folder follows the last load unless it is locked.
void FollowLoadFolder(const QString& path) {
  Settings& settings = *GetSettingValues();
  if (settings.LockPath)
    return;
  const QFileInfo info(path);
  // A folder is taken as it is, a file gives the folder that holds it; both are stored as absolute
  // paths.
  SetComponentPath(settings, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

}  // namespace

// ---- CL

bool CComponentLoadCommand::Start() {
  // Outside a macro the file dialog chooses at once; a macro types the path.
  if (GetMacroProcessor().IsActive())
    return false;
  LoadFromDialog();
  return true;
}

bool CComponentLoadCommand::OnTextInput(const QString& text) {
  // Escape is tested on the raw text, before BeginTextInput can process it.
  if (IsSingleCharText(text, QChar(char16_t(kUnloadEscapeKey))))
    return false;
  QString typed = text;
  // Empty input or a lone "~" asks for the dialog instead of a path, even inside a macro.
  if (BeginTextInput(typed) == 0 || typed.trimmed() == QLatin1String("~")) {
    LoadFromDialog();
    EndCommand();
    return true;
  }
  QString path;
  // Without a usable path the command does not end, so another one can be typed.
  if (GetPathInput(typed, path) == 0)
    return true;
  UpdatePromptBar(1, GetTitle());
  CompleteFilePath(GetSettingValues()->ComponentPath, path, QStringLiteral("zqc"));
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument()))
    LoadComponentFiles(*document, {path});
  EndCommand();
  return true;
}

void CComponentLoadCommand::LoadFromDialog() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  UpdatePromptBar(1, GetTitle());
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Component Load");
  request.filter = QStringLiteral("Components (*.zqc,*.cmp)|*.zqc;*.cmp||");
  request.defaultExtension = QStringLiteral("zqc");
  request.initialFolder = GetSettingValues()->ComponentPath;
  request.multiSelect = true;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  // Cancelling leaves the document, the component folder and the macro result as they were.
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  LoadComponentFiles(*document, answer.paths);
}

int CComponentLoadCommand::LoadComponentFiles(CVantroDoc& document, const QStringList& paths) {
  if (paths.isEmpty())
    return 0;
  // The first path sets the folder before anything is read, so it moves even if the files then
  // fail.
  FollowLoadFolder(paths.front());
  QStringList failed;
  int added = 0;
  for (const QString& path : paths) {
    // Only the last suffix is cut: "bolt.v2.zqc" must define "BOLT.V2".
    const QString name = QFileInfo(path).completeBaseName().toUpper();
    if (document.HasComponentDefinition(name))
      continue;
    // One file can bring several definitions, so the growth is counted, not the file: from 10 to
    // 13 adds 3.
    const int before = document.GetDefinitionCount();
    const FileResult result = document.ReadComponentFile(path);
    if (!result) {
      tv::MessageBox(QStringLiteral("Error loading component ") + path +
                     QStringLiteral(" for the following reason:\n") + result.ErrorText());
      continue;
    }
    added += document.GetDefinitionCount() - before;
    // The file was read without an error but did not define its own base name. Read errors never
    // get here, so no file is reported twice.
    if (!document.HasComponentDefinition(name) && !failed.contains(path, Qt::CaseInsensitive))
      failed.append(path);
  }
  // The macro receives the last path's name, also when that file was skipped or failed.
  GetMacroProcessor().SetStringResult(QFileInfo(paths.back()).completeBaseName().toUpper());
  document.RequestDialogRefresh(true);
  if (!failed.isEmpty()) {
    QString text = QStringLiteral("The following components did not load: \n\n");
    for (const QString& path : failed)
      text += path + QLatin1Char('\n');
    tv::MessageBox(text);
  }
  return added;
}

// ---- CD

bool CComponentSaveCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return true;
  UpdatePromptBar(1, QStringLiteral("Component Save"));
  CComponentDumpDialog dialog(*document, CommandIds::kCD);
  dialog.Run();
  return true;
}

// ---- DU

bool CDefUnloadCommand::OnChar(unsigned character) {
  if (character == kUnloadEscapeKey)
    return false;
  // One key is the whole answer, so it goes on as text without waiting for Enter.
  OnTextInput(QString(QChar(char16_t(character)).toUpper()));
  return true;
}

bool CDefUnloadCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kUnloadEscapeKey))))
    return false;
  // Empty text gives a null character, which matches no letter and so just ends the command.
  const QChar choice = text.isEmpty() ? QChar() : text.at(0).toUpper();
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (document && (choice == QLatin1Char('C') || choice == QLatin1Char('L'))) {
    const QStringList removed = RemoveUnusedDefinitions(*document);
    if (!removed.isEmpty()) {
      QString names;
      for (const QString& name : removed)
        names += name + QLatin1Char('\n');
      tv::MessageBox(QStringLiteral("Component Definitions Removed:\n%1").arg(names));
    }
  }
  EndCommand();
  return true;
}

QStringList CDefUnloadCommand::RemoveUnusedDefinitions(CVantroDoc& document) {
  return document.RemoveUnusedComponentDefinitions();
}
