// The layout tab export and import commands.
#include "layers/ui/LayoutTabFileCommands.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "app/ForeignFileWriter.h"
#include "app/DrawingTransaction.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "layers/ui/LayerFileCommands.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

#include <QFileInfo>

// Writes the current layout tab to a drawing file, and replaces a tab's contents with the objects
// read from one. Each command does its whole job in Start and hands the document to a free
// function, ExportLayoutTab or ImportLayoutTab, which asks the questions, runs the file dialog and
// shows failures. Import reads into a separate content object first, then swaps the objects in one
// transaction. Its outcome tells the command whether the extents and the view need a follow-up.
IMPLEMENT_SERIAL(CLayoutExportCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutImportCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A tab without a subName falls back to its file's name less the last suffix: "plan.v2.zqd" gives
// "plan.v2".
QString CurrentTabName(CVantroDoc& document) {
  const CTabSettings& tab = document.GetDrawingTabs().GetCurrentTab();
  return tab.subName.isEmpty() ? QFileInfo(tab.name).completeBaseName() : tab.subName;
}

// Compares the last suffix without regard to case, so "A.DWG" is foreign; a path with another
// suffix goes to the native writer.
bool IsForeignPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.compare(QLatin1String("dwg"), Qt::CaseInsensitive) == 0 ||
         suffix.compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
}

void ShowFailure(const QString& path, const FileResult& result) {
  const QString detail = result.ErrorText();
  // Both values go in with one arg call, so a "%2" inside the path is not mistaken for the place
  // of the detail.
  ShowMessageBox(detail.isEmpty() ? QStringLiteral("Problem accessing %1").arg(path)
                                  : QStringLiteral("Problem accessing %1\n%2").arg(path, detail),
                 MB_OK);
}

}  // namespace

// True means the file was written; an empty document, a cancelled dialog, a declined overwrite and
// a failed save all give false.
bool ExportLayoutTab(CVantroDoc& document) {
  if (document.GetObjects().IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("There is no drawing to save."));
    return false;
  }
  Settings* configuration = GetSettingValues();
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Layout Tab - Export");
  request.filter = QStringLiteral(
      "Trelvar Pro Drawing (*.zqd)|*.zqd|AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF (*.dxf)|*.dxf||");
  request.defaultExtension = QStringLiteral("zqd");
  request.initialFolder = configuration->DrawingPath;
  request.initialFileName = QStringLiteral("%1_%2").arg(QFileInfo(document.GetPathName()).completeBaseName(),
                                                        CurrentTabName(document));
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  QString path = answer.paths.front();
  // Added before the existence check, so the overwrite question concerns the name really written:
  // "plan" is checked as "plan.zqd".
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".zqd");
  if (QFileInfo::exists(path) &&
      ShowMessageBox(QStringLiteral("File already exists, overwrite it?"), MB_YESNO) != IDYES)
    return false;

  const WaitCursor wait;
  // Erased objects are the tab's undo history, not its contents: they stay out of every format.
  CDrawObjectPtrArray live;
  for (const auto& object : document.GetObjects()) {
    if (!object->IsErased())
      live.Add(object.get());
  }
  FileResult result;
  try {
    // Declared in the same block as the save, so it lasts until the writer returns or throws.
    const HighlightOnly highlighted(document, live);
    result = IsForeignPath(path) ? SaveForeignDrawing(document, path, true)
                                 : document.SaveNativeDrawing(path, true, CVantroDoc::kOwnVersion);
  } catch (const CException& error) {
    // A thrown error becomes a failed result, so it meets the same check and message as a failure
    // the writer returns.
    result.Fail(error.GetErrorMessage());
  }
  if (!result) {
    ShowFailure(path, result);
    return false;
  }
  return true;
}

// kStopped covers a declined question, a cancelled dialog and a failed read; kNothingLoaded covers
// a file without objects and a refused load.
LayoutImportOutcome ImportLayoutTab(CVantroDoc& document) {
  if (ShowMessageBox(QStringLiteral("The data in this Layout Tab will replaced with the imported data!\n\n"
                                    "Are you sure you want to continue?"),
                     MB_YESNO) != IDYES)
    return LayoutImportOutcome::kStopped;
  Settings* configuration = GetSettingValues();
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Layout Tab - Import");
  request.filter = QStringLiteral("Trelvar Drawings (*.zqd)|*.zqd||");
  request.defaultExtension = QStringLiteral("zqd");
  request.initialFolder = configuration->DrawingPath;
  request.initialFileName = QStringLiteral("%1_%2").arg(document.GetTitle(), CurrentTabName(document));
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return LayoutImportOutcome::kStopped;
  const QString path = answer.paths.front();

  // Read whole before anything changes: a missing or damaged file leaves the tab as it was.
  NativeFileContent content;
  FileResult result;
  try {
    // Thrown inside the try block, so a file of the wrong kind is reported like a read error.
    if (!IsNativeDrawingReadCode(GetDrawingFileType(path)))
      throw CVTDException(6, path);
    NativeReadOptions options;
    options.startTables = &document.GetTables();
    options.tables.importing = true;
    options.host = &document;
    result = ReadNativeFile(path, content, options);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  if (!result) {
    ShowFailure(path, result);
    return LayoutImportOutcome::kStopped;
  }
  // Reached once the read has succeeded, and so also when the file turns out to hold no objects.
  document.GetDrawingTabs().GetCurrentTab().RememberView(CFRect());
  if (content.objects.IsEmpty()) {
    ShowMessageBox(QStringLiteral("No data was loaded from <%1>").arg(path), MB_OK);
    return LayoutImportOutcome::kNothingLoaded;
  }
  document.MergeComponentDefinitions(content.definitions);

  // The tab takes the loaded objects as its own; the ones it had are erased
  // in the same step, so one undo brings them back.
  CDrawObjectPtrArray before;
  for (const auto& object : document.GetObjects()) {
    // Objects erased earlier stay out, so this step erases just what the tab still had.
    if (!object->IsErased())
      before.Add(object.get());
  }
  DrawingTransaction replace(document, kUndoChange);
  replace.Erase(before);
  if (!replace.AddLoaded(content.objects, LoadedMergePolicy::kMergeAll))
    return LayoutImportOutcome::kNothingLoaded;
  // Commit runs once, before the first message appears, and its result lives until the loop ends.
  for (const QString& message : replace.Commit().messages)
    ShowMessageBox(message, MB_OK);
  document.SetModifiedFlag(true);
  return LayoutImportOutcome::kReplaced;
}

bool CLayoutExportCommand::Start() {
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument()))
    ExportLayoutTab(*document);
  SendCommand(quint32(CommandIds::kDotRD2));
  return true;
}

bool CLayoutImportCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  const LayoutImportOutcome outcome = document ? ImportLayoutTab(*document) : LayoutImportOutcome::kStopped;
  SendCommand(quint32(CommandIds::kDotRD2));
  // A missing document gives kStopped, so the pointer is not null inside this branch.
  if (outcome != LayoutImportOutcome::kStopped) {
    document->InvalidateExtents();
    PostCommand(quint32(CommandIds::kDotZA2));
  }
  return true;
}
