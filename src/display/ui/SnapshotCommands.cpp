// The snapshot commands of the three-dimensional view.
#include "display/ui/SnapshotCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/ui/ThreeDViewTarget.h"
#include "display/ui/ThreeDSnapshot.h"
#include "images/PendingImage.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

// Saves a picture of the active 3D view to a file, or picks a saved picture and passes it on for
// placing. The snapshot command hooks its press, move and release methods into the view, gathers a
// window from them and writes the file in OnFinish, which every completed route reaches through
// EndCommand. Without an active 3D view it posts the placing command, which fills the shared
// PendingImage and posts the image command in turn.
IMPLEMENT_SERIAL(CSnapshotCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapshotPlaceCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The wave resource of the shutter.
constexpr int kShutterSound = 458;
// The hand-over to the next command waits for this one to end.
constexpr int kHandOverDelay = 250;

}  // namespace

// ---- CSnapshotCommand

QString CSnapshotCommand::GetPrompt() const {
  const QString prompt = GetStep() == 0 ? QStringLiteral("Select first corner of window> ")
                                        : QStringLiteral("Select opposite corner of window> ");
  return prompt + GetInputText();
}

QString CSnapshotCommand::GetOptionLine() const {
  return GetStep() == 0 ? QStringLiteral("[RET].=.Full.Screen") : QString();
}

bool CSnapshotCommand::Start() {
  ThreeDViewTarget* view = ThreeDViewTarget::Active();
  if (view == nullptr) {
    // A drawing tab places a saved snapshot instead.
    Host().PostCommandLater(int(CommandIds::kDotS4), kHandOverDelay);
    return true;
  }
  // The handlers capture this, so Release3DView has to clear them before the command goes away; a
  // later mouse event would otherwise call into a dead object.
  view->SetPickHandler({[this](QPoint at) { OnPress(at); }, [this](QPoint at) { OnMove(at); },
                        [this](QPoint at) { OnRelease(at); }});
  return false;
}

void CSnapshotCommand::OnPress(QPoint at) {
  if (GetStep() == 0) {
    m_first = m_second = at;
    m_hasWindow = true;
    // Armed by the first press only, so just the release that belongs to it can complete a drag.
    m_dragArmed = true;
    SetStep(1);
    // Both bars depend on the step, so they are refreshed after SetStep.
    UpdatePromptBar(kPromptBar, QString());
    UpdatePromptBar(kOptionBar, QString());
    if (ThreeDViewTarget* view = ThreeDViewTarget::Active())
      view->SetRubberRect(Window());
    return;
  }
  // A second press is the opposite corner and ends the command without waiting for its release.
  m_second = at;
  Release3DView();
  EndCommand();
}

void CSnapshotCommand::OnMove(QPoint at) {
  if (GetStep() == 0)
    return;
  m_second = at;
  if (ThreeDViewTarget* view = ThreeDViewTarget::Active())
    view->SetRubberRect(Window());
}

void CSnapshotCommand::OnRelease(QPoint at) {
  if (GetStep() == 0 || !m_dragArmed)
    return;
  // Disarmed whatever the distance: after a short click the next press decides the window.
  m_dragArmed = false;
  // A long drag is a window; a short one waits for the second pick.
  if (std::max(std::abs(at.x() - m_first.x()), std::abs(at.y() - m_first.y())) > kDragPixels) {
    // The larger of the two distances counts: from (100, 100) a release at (130, 104) gives 30 and
    // ends the command, while (125, 125) gives 25 and waits for the second pick.
    m_second = at;
    Release3DView();
    EndCommand();
  }
}

bool CSnapshotCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (IsEscapeTyped()) {
    CancelIfEscape(true);
    return true;
  }
  // Enter: the full view before the first pick, the window so far after it.
  if (text.trimmed().isEmpty()) {
    EndCommand();
    return true;
  }
  // Typed corners mean nothing on the 3D view: only picks and Enter do.
  ErrorBeep();
  ShowPromptMessage(QStringLiteral("[Pick a corner on the 3D view, or press Enter for the whole view]"));
  return true;
}

// Takes the rubber rectangle off and unhooks the handlers. It runs again in OnFinish after a pick
// has already called it, so it must stay repeatable.
void CSnapshotCommand::Release3DView() {
  if (ThreeDViewTarget* view = ThreeDViewTarget::Active()) {
    view->SetRubberRect(QRect());
    view->ClearPickHandler();
  }
}

void CSnapshotCommand::OnCancel() {
  Release3DView();
  CCommand::OnCancel();
}

void CSnapshotCommand::OnFinish() {
  // Comes before the picture is taken, so the rubber rectangle is already withdrawn, and before
  // the cancel test, so each way out frees the view.
  Release3DView();
  CCommand::OnFinish();
  if (IsCancelled())
    return;
  ThreeDViewTarget* view = ThreeDViewTarget::Active();
  if (view == nullptr)
    return;
  DrawingDocument* document = Host().GetDocument();
  const QString title = SnapshotTitle(document ? document->GetDrawingName() : QString());
  const QString folder = GetSnapshotsFolder();
  const std::optional<QString> path = BuildSnapshotName(folder, title);
  // No value means that every numbered name is in use; the command stops here and overwrites no
  // earlier snapshot.
  if (!path) {
    ShowMessageBox(QStringLiteral("All %1 snapshot names of %2 are taken in %3.\nDelete or move some "
                                  "snapshots to take more; none was overwritten.")
                       .arg(kSnapshotNames)
                       .arg(title, QDir::toNativeSeparators(folder)),
                   MB_OK);
    return;
  }
  // Window() is an empty rectangle when Enter came before any pick, which stands for the whole
  // view.
  const QImage picture = view->Snapshot(Window());
  const QString error = WriteSnapshot(picture, *path);
  if (!error.isEmpty()) {
    ShowMessageBox(error, MB_OK);
    return;
  }
  // Set only after a successful write, since WrittenFile() reports this path to callers.
  m_written = *path;
  ShowPromptMessage(QStringLiteral("[Snapshot saved as %1]").arg(QDir::toNativeSeparators(*path)));
  PlaySoundResource(kShutterSound);
}

// ---- CSnapshotPlaceCommand

bool CSnapshotPlaceCommand::Start() {
  // The view treats the placing like the snapshot command itself.
  SetCommandId(CommandIds::kSnapshot);
  ShowListDialog(CommandListDialogs::kSnapshot);
  return false;
}

bool CSnapshotPlaceCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  // "~" leaves the list dialog open; any other input closes it first, Escape included.
  if (text != QStringLiteral("~"))
    ListDialogs().CloseListDialogs();
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  const QString name = text.trimmed();
  // Nothing was chosen yet, so the command goes on waiting.
  if (name.isEmpty() || name == QStringLiteral("~"))
    return true;
  // The name is joined directly to the folder, which must therefore end in a separator.
  const QString path = GetSnapshotsFolder() + name + QStringLiteral(".jpg");
  // An unknown name only beeps and reports; the command stays open for another one.
  if (!QFileInfo::exists(path)) {
    ErrorBeep();
    ShowPromptMessage(QStringLiteral("[No snapshot named %1]").arg(name));
    return true;
  }
  PendingImage& pending = GetPendingImage();
  // Cleared first so that nothing from an earlier image remains, and filled before the image
  // command is posted to use it.
  pending.Clear();
  pending.fileName = path;
  pending.snapshot = true;
  Host().PostCommandLater(int(CommandIds::kIG), kHandOverDelay);
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

// ".S4" carries the id that CSnapshotCommand::Start posts when no 3D view is active.
constexpr CommandRow kSnapshotCommandsRows[] = {
    {"H3", CommandIds::kSnapshot, RUNTIME_CLASS(CSnapshotCommand), "Snapshot", "Tessaline", 0},
    {".S4", CommandIds::kDotS4, RUNTIME_CLASS(CSnapshotPlaceCommand)},
};
COMMAND_FAMILY(SnapshotCommands, CommandSet::kSurvey, kSnapshotCommandsRows)
