// The external reference manager command, the base point, open, layer-sync
// and update commands, and the rows of the external reference commands.
#include "components/ui/XRefCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "components/ui/CXRefMgrDlg.h"
#include "components/ui/CXRefPlaceCommand.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

IMPLEMENT_SERIAL(CXRefMgrCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CXRefBaseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(COpenXRefCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CXRefLayerSyncCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUpdateXRefCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The references of the current layout show their drawing anew.
void RefreshXRefObjects(DrawingDocument& document) {
  // The objects' extents are dropped before the document's own, so that neither keeps the size of
  // the earlier content.
  CDrawObjectPtrArray xrefs;
  document.GetXRefObjects(xrefs);
  for (CDrawObject* object : xrefs)
    object->InvalidateExtents();
  document.InvalidateExtents();
}

// Gathers all texts in one box, a line each, and shows nothing for an empty list.
void ShowXRefFailures(const QStringList& failures) {
  if (!failures.isEmpty())
    ShowMessageBox(failures.join(QLatin1Char('\n')), MB_OK | MB_ICONWARNING);
}

}  // namespace

CXRef* HeldXRef(CCommand& command) {
  CCommandProcessor* processor = command.GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  // The type code is what makes the cast below valid; callers get null for any other object and
  // must test for it.
  if (!object || object->GetTypeCode() != EntityType::kExternalReference)
    return nullptr;
  return static_cast<CXRef*>(object);
}

// ---- "XM"

bool CXRefMgrCommand::RunDialog(CXRefMgrDlg& dialog) {
  // The message box service gets both a description of the dialog and a function that runs it, and
  // decides whether that function is called. Only an answer of IDOK counts as acceptance.
  const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDCANCEL};
  // Shown nowhere (a scripted run), the dialog changes nothing.
  return tv::CurrentMessageBoxService().ShowCustom(
             box, [&dialog] { return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) == IDOK;
}

// Finishes within this call on every path. It turns the manager's records into three lists for the
// dialog, then hands the edited lists to ApplyMarks.
bool CXRefMgrCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  XRefMgr& manager = *document->GetXRefMgr();
  // Asked before the status texts are gathered. Any answer but Yes leaves loading as it is, and
  // the dialog still opens.
  if (manager.IsLoadAborted() &&
      ShowMessageBox(QStringLiteral("The ESC key was pressed during Drawing Load and some of the XRefs were not "
                                    "loaded.\nWould you like to allow XRefs to load now?"),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
    manager.AllowLoading();
  QStringList paths;
  QStringList foundPaths;
  QStringList actions;
  // The three lists run in parallel: entry i of each belongs to the same reference, and ApplyMarks
  // relies on that.
  for (int i = 0; i < manager.GetCount(); ++i) {
    QString path;
    QString status;
    QString foundIn;
    manager.GetStatusText(i, path, status, foundIn);
    paths.append(path);
    actions.append(status);
    foundPaths.append(foundIn);
  }
  CXRefMgrDlg dialog(paths, foundPaths, actions);
  if (RunDialog(dialog) && dialog.HasConfirmedChanges() && !dialog.Paths().isEmpty()) {
    QStringList failures;
    // True as soon as an operation was tried, even one that failed, so the drawing is also
    // refreshed after a partial failure.
    if (ApplyMarks(dialog.Paths(), dialog.FoundPaths(), dialog.Actions(), failures)) {
      RefreshXRefObjects(*document);
      SendCommand(CommandIds::kDotRD2);
    }
    ShowXRefFailures(failures);
  }
  // Runs after Cancel too, so file locations found for this dialog are not carried over to the
  // next search.
  ClearXRefSearchCache();
  return true;
}

// Each row's action text selects the operation. A row whose text matches no branch, such as
// "Loaded" for a reference that is not unloaded, is left alone and does not count as run. A
// failure is recorded and the loop goes on, so one bad reference does not stop the others.
bool CXRefMgrCommand::ApplyMarks(const QStringList& paths, const QStringList& foundPaths, const QStringList& actions,
                                 QStringList& failures) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return false;
  XRefMgr& manager = *document->GetXRefMgr();
  bool ran = false;
  // Bounded by the shortest list, so no index can run past the end of another.
  const qsizetype rows = std::min({paths.size(), foundPaths.size(), actions.size()});
  for (qsizetype i = 0; i < rows; ++i) {
    // Each operation acts on the record of the path as referenced, also
    // when its file was found elsewhere.
    const QString& path = paths[i];
    const QString& action = actions[i];
    QString error;
    if (action == QLatin1String("Relocate")) {
      ran = true;
      (void)document->RelocateXRefs(path, foundPaths[i], error);
    } else if (action == QLatin1String("Reload") ||
               (action == QLatin1String("Loaded") && manager.FindXRefData(path) &&
                manager.FindXRefData(path)->status == XRefData::kUnloaded)) {
      // A row toggled back to "Loaded" from an unloaded reference loads it again.
      ran = true;
      // A failed reload reports the manager's own messages, joined by line breaks; when there are
      // none, a general text with the path stands in, so the failure never goes unreported.
      if (!manager.Reload(path)) {
        const QStringList messages = manager.TakeMessages();
        error = messages.isEmpty() ? QStringLiteral("Could not load: %1").arg(path) : messages.join(QLatin1Char('\n'));
      }
    } else if (action == QLatin1String("Bind")) {
      ran = true;
      (void)document->BindXRefs(path, error);
    } else if (action == QLatin1String("Detach")) {
      ran = true;
      // By the record's own path: another record may name the file found here.
      (void)document->DetachXRefs(path, QString());
    } else if (action == QLatin1String("Unloaded")) {
      ran = true;
      manager.Unload(path);
    }
    if (!error.isEmpty())
      failures.append(error);
  }
  // Messages still waiting in the manager are taken and dropped; only the texts in failures reach
  // the user.
  manager.TakeMessages();
  return ran;
}

// ---- "XB"

QString CXRefBaseCommand::GetOptionLine() const {
  Settings& settings = *GetSettingValues();
  // The number format is a shared setting. It is switched for this one line and put back below, so
  // nothing may return between the two assignments.
  const int leadingZeros = std::exchange(settings.LeadingZeros, 1);
  const QString line = QStringLiteral("Current XRef Basepoint : [%1, %2]")
                           .arg(DistanceToText(settings.XRefBaseX, false), DistanceToText(settings.XRefBaseY, false));
  settings.LeadingZeros = leadingZeros;
  return line;
}

CCommandResult CXRefBaseCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() != 0)
    return {};
  // The base point is kept in the drawing's settings and no object changes.
  Settings& settings = *GetSettingValues();
  settings.XRefBaseX = point.x;
  settings.XRefBaseY = point.y;
  // The settings are written directly, so the document has to be marked as modified here for the
  // new base point to count as an edit.
  if (DrawingDocument* document = GetDocument())
    document->SetModifiedFlag(true);
  return CCommandResult(CCommandResult::kDone);
}

// ---- ".OX"

bool COpenXRefCommand::MakeOpenArguments(const CXRef& xref, QString& program, QStringList& arguments,
                                         QString& refusal) {
  // All outputs are set anew before the first return, so a caller never sees values from an
  // earlier call. An empty program or reference path gives false with no refusal, and Start then
  // shows nothing.
  program = QCoreApplication::applicationFilePath();
  arguments.clear();
  refusal.clear();
  if (program.isEmpty() || xref.GetPath().isEmpty())
    return false;
  // Compared in lower case, so "Plan.DWG" passes, while "run.txt" is refused with a message.
  const QString suffix = QFileInfo(xref.GetPath()).suffix().toLower();
  if (suffix != QLatin1String("zqd") && suffix != QLatin1String("dwg") && suffix != QLatin1String("dxf")) {
    refusal = QStringLiteral("Not a drawing: %1").arg(xref.GetPath());
    return false;
  }
  // The file where it was found, when that is elsewhere than the path says.
  QString path;
  QString status;
  QString foundIn;
  xref.GetStatusTexts(path, status, foundIn);
  // Exactly one argument is passed on: the found location if there is one, otherwise the path as
  // referenced.
  arguments.append(foundIn.isEmpty() ? xref.GetPath() : foundIn);
  return true;
}

bool COpenXRefCommand::StartDetached(const QString& program, const QStringList& arguments) {
  // The new process runs on its own and outlives this one. The arguments go as a list, so a path
  // with spaces stays one argument.
  return QProcess::startDetached(program, arguments);
}

bool COpenXRefCommand::Start() {
  const CXRef* xref = HeldXRef(*this);
  QString program;
  QStringList arguments;
  QString refusal;
  if (!xref)
    return true;
  // An empty refusal means there was nothing to open, and the command ends quietly.
  if (!MakeOpenArguments(*xref, program, arguments, refusal)) {
    if (!refusal.isEmpty())
      ShowMessageBox(refusal, MB_OK | MB_ICONWARNING);
  } else if (!StartDetached(program, arguments)) {
    ShowMessageBox(QStringLiteral("Could not start: %1").arg(program), MB_OK | MB_ICONWARNING);
  }
  return true;
}

// ---- ".XREFUPDATE"

bool CUpdateXRefCommand::Start() {
  CXRef* xref = HeldXRef(*this);
  DrawingDocument* document = GetDocument();
  // Acts only under its own command id; started under another, it ends without touching the
  // reference.
  if (!xref || !document || GetCommandId() != CommandIds::kDotXREFUPDATE)
    return true;
  const WaitCursor wait;
  CommandView* view = GetCommandView();
  CDrawObjectPtrArray shown;
  shown.Add(xref);
  // Taken off the view while the old content is still loaded; after the reload the old image could
  // no longer be matched.
  if (view)
    view->EraseObjects(shown);
  QString failure;
  // An exception is turned into a text here, because leaving the method early would skip the
  // redraw and keep the reference erased.
  try {
    XRefMgr& manager = *document->GetXRefMgr();
    if (!manager.Reload(xref->GetPath())) {
      const QStringList messages = manager.TakeMessages();
      failure = messages.isEmpty() ? QStringLiteral("Could not load: %1").arg(xref->GetPath())
                                   : messages.join(QLatin1Char('\n'));
    }
    manager.TakeMessages();
  } catch (const CException& error) {
    failure = error.GetErrorMessage();
    if (failure.isEmpty())
      failure = QStringLiteral("Could not load: %1").arg(xref->GetPath());
  }
  // Done after a failure as well, and before drawing, so the reference is drawn with extents that
  // fit its present content.
  RefreshXRefObjects(*document);
  if (view)
    view->DrawObjects(shown);
  // The message waits until the reference is back on the view.
  if (!failure.isEmpty())
    ShowMessageBox(failure, MB_OK | MB_ICONWARNING);
  return true;
}

// Each row ties a typed name to its command id and the class to create; the texts after them are
// left out for the two names that begin with a dot. The place command is declared elsewhere and
// only registered here.
constexpr CommandRow kXRefCommandsRows[] = {
    {"XR", CommandIds::kXR, RUNTIME_CLASS(CXRefPlaceCommand), "XRef Place", "XRefs", 5},
    {"XM", CommandIds::kXM, RUNTIME_CLASS(CXRefMgrCommand), "XRef Manager", "XRefs", 5},
    {"XB", CommandIds::kXB, RUNTIME_CLASS(CXRefBaseCommand), "Set XRef Basepoint", "Setting", 5},
    {".OX", CommandIds::kDotOX, RUNTIME_CLASS(COpenXRefCommand)},
    {"/XRLS", CommandIds::kSlashXRLS, RUNTIME_CLASS(CXRefLayerSyncCommand), "XRef Layer Synch", "XRefs", 8},
    {".XREFUPDATE", CommandIds::kDotXREFUPDATE, RUNTIME_CLASS(CUpdateXRefCommand)},
};
COMMAND_FAMILY(XRefCommands, CommandSet::kMain, kXRefCommandsRows)
