// The view's services on the drawing's files: the default save path, direct
// saves, the auto-save copy, the emergency copy, saves under a chosen kind and
// version, and the change of the drawing's name with its lock. The copies
// never rename the drawing nor clear its marks; a save that fails changes
// neither the name, nor the lock, nor the marks.
#include "app/ui/CVantroView.h"

#include "app/AutoSave.h"
#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingLockFile.h"
#include "app/DrawingTransaction.h"
#include "util/ui/ShowFileResult.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CommitMessages.h"
#include "config/CConfiguration.h"
#include "commands/DrawingCommandServices.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Takes the view's save requests to the document's writers and brings the outcome back to the
// prompt, the drawing's name and the auto-save timer. SaveDrawingTo serves the saves to a default
// place, while SaveDrawingAs serves those where the user's kind, path and version count, and only
// the latter goes on to SetDrawingName. Auto-save runs as a round, one drawing a call, held in
// m_autoSaveRound between calls. The remaining methods add objects, clear the drawing and fit the
// window, keeping the document's stored view rectangle in step with what is shown.
const QString kZqd = QStringLiteral(".zqd");

bool IsUntitled(const QString& name) {
  // The whole name is compared: "UNTITLED" counts as untitled, "Untitled.zqd" does not.
  return name.isEmpty() || name.compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0;
}

bool FolderOfPathExists(const QString& path) {
  const QString folder = GetFileFolder(path);
  // A bare file name has no folder and passes; SaveDrawingTo then hands it to CompleteFilePath
  // with the configured drawing folder.
  return folder.isEmpty() || FolderExists(RemoveTrailingBackslash(folder));
}

}  // namespace

QString CVantroView::GetDefaultSavePath(const QString& name) const {
  const QString drawing = m_document ? m_document->GetDrawingName() : QString();
  // An untitled drawing is passed as an empty name, so the placeholder is not taken for a real
  // path.
  return ::GetDefaultSavePath(name, IsUntitled(drawing) ? QString() : drawing, *GetSettingValues());
}

QString CVantroView::GetDrawingSavePath() const {
  const QString drawing = m_document ? m_document->GetDrawingName() : QString();
  return GetDefaultSavePath(IsUntitled(drawing) ? QStringLiteral("Untitled") : GetFileName(drawing));
}

bool CVantroView::SaveDrawingTo(const QString& path) {
  if (!m_document)
    return false;
  if (!FolderOfPathExists(path)) {
    tv::MessageBox(QStringLiteral("File Path not found: ") + GetFileFolder(path));
    return false;
  }
  QString target = path;
  CompleteFilePath(GetSettingValues()->DrawingPath, target, kZqd);
  return CVantroDoc::Whole(m_document)->SaveDrawingFile(target, false, CVantroDoc::kOwnVersion);
}

bool CVantroView::SaveDrawingNow() {
  return SaveDrawingTo(GetDrawingSavePath());
}

// Saves at most one drawing a call and returns true while others of the round wait, so the caller
// can spread the work. With three changed drawings and no failures the calls return true, true and
// false.
bool CVantroView::AutoSaveNextDrawing() {
  if (!m_document)
    return false;
  CVantroDoc& document = *CVantroDoc::Whole(m_document);
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // The drawing tab of a record still in the list and still changed; -1 otherwise.
  const auto liveIndex = [&tabs](const CTabSettings* record) {
    // Records are compared by address alone, so an entry whose tab has been closed is dropped
    // without being read.
    for (int i = 0; i < tabs.GetCount(); ++i)
      if (&tabs.GetTabRecord(i, true) == record)
        return tabs.IsDrawingChangedSinceAutoSave(i) ? i : -1;
    return -1;
  };
  // Dropped before the refill, so that a round whose last entries were closed or saved by other
  // means starts anew in this same call. Drawings that change during a round join the next one, as
  // the list is refilled only when empty.
  std::erase_if(m_autoSaveRound, [&](const CTabSettings* record) { return liveIndex(record) < 0; });
  if (m_autoSaveRound.empty())
    for (const int index : tabs.DrawingsChangedSinceAutoSave())
      m_autoSaveRound.push_back(&tabs.GetTabRecord(index, true));
  if (m_autoSaveRound.empty())
    return false;
  // Looked up again because tabs may have moved since the round was filled. The front entry has
  // just passed the same test, so the index is not -1.
  const int index = liveIndex(m_autoSaveRound.front());
  // Taken off before the copy is tried, so a drawing that fails does not hold up those behind it.
  m_autoSaveRound.erase(m_autoSaveRound.begin());
  CConfiguration& configuration = *GetConfiguration();
  const AutoSaveOutcome outcome = AutoSaveDrawing(document, configuration, AutoSaveSession::OfRun(), index);
  ShowFileResult(outcome.result);
  if (outcome.saved) {
    SetPrompt(QStringLiteral("[Auto Saved: %1]").arg(outcome.target));
    // Shows the prompt at once. Other waiting events run here too and may close or change
    // drawings, which is why the round is sorted out again below.
    QCoreApplication::processEvents();
  }
  // A drawing whose copy failed stays changed and waits for the next round.
  std::erase_if(m_autoSaveRound, [&](const CTabSettings* record) { return liveIndex(record) < 0; });
  return !m_autoSaveRound.empty();
}

QString CVantroView::OnEmergencySave(const QString& path) {
  if (!m_document)
    return {};
  const EmergencySaveOutcome outcome = EmergencySaveDrawing(*CVantroDoc::Whole(m_document), path);
  ShowFileResult(outcome.result);
  return outcome.target;
}

bool CVantroView::SaveDrawingAs(int kind, const QString& path, int version) {
  if (!m_document || path.isEmpty())
    return false;
  // Tested before anything is written, so a refused job file leaves the name and the marks alone.
  if (IsJobFile(path)) {
    // Its writer is not part of the program yet: saying so beats writing
    // a native drawing under a foreign name.
    tv::MessageBox(QStringLiteral("Problem accessing ") + path +
                   QStringLiteral("\nFiles of this type cannot be written."));
    return false;
  }
  if (path.endsWith(QLatin1String(".zqf"), Qt::CaseInsensitive)) {
    FileResult result;
    try {
      result = CVantroDoc::Whole(m_document)->SaveFontFile(path);
    } catch (const CException& error) {
      // Turns the exception into a failed result, so both kinds of failure reach the user through
      // the one ShowFileResult call.
      result.Fail(error.GetErrorMessage());
    }
    ShowFileResult(result);
    return bool(result);
  }
  const bool selectionOnly = kind == 1;
  // The document's save entry tells the user why nothing was written and,
  // only once the file stands complete, clears the marks and moves the lock.
  if (!CVantroDoc::Whole(m_document)->SaveDrawingFile(path, selectionOnly, version))
    return false;
  // Only a whole drawing takes the new name, and only after the file is written; a saved selection
  // (kind 1) is a copy under another name.
  if (!selectionOnly)
    SetDrawingName(path, true);
  return true;
}

bool CVantroView::OnSaveDrawing(int kind, const QString& path) {
  if (!SaveDrawingAs(kind, path, CVantroDoc::kOwnVersion))
    return false;
  // The whole drawing on disk: the auto-save count starts afresh.
  if (CMainFrame* frame = kind != 1 ? GetMainFrame() : nullptr)
    frame->SetAutoSaveTimer(true);
  return true;
}

int CVantroView::SaveVersionForMessage(int message) {
  constexpr int kFirstVersionMessage = 0x8280;
  constexpr int kLastVersionMessage = 0x8289;
  constexpr int kVersion12Message = 0x8290;
  constexpr int kOwnVersionMessage = 0x8210;
  // The range maps in order: 0x8280 gives version 2 and 0x8289 gives 11. Version 12 lies outside
  // it and has its own message, and other messages give -1.
  if (message >= kFirstVersionMessage && message <= kLastVersionMessage)
    return message - kFirstVersionMessage + 2;
  if (message == kVersion12Message)
    return 12;
  if (message == kOwnVersionMessage)
    return CVantroDoc::kOwnVersion;
  return -1;
}

bool CVantroView::OnSaveDrawingVersion(int message, int kind, const QString& path) {
  const int version = SaveVersionForMessage(message);
  // A message without a version stops here, before any file is touched. kOwnVersion must not be
  // negative, or its message would be refused as well.
  return version >= 0 && SaveDrawingAs(kind, path, version);
}

QString CVantroView::SaveToDrawingsFolder() {
  const QString folder = GetSettingValues()->DrawingPath;
  if (!FolderExists(RemoveTrailingBackslash(folder))) {
    tv::MessageBox(QStringLiteral("File Path not found: ") + folder);
    return {};
  }
  QString path = GetDrawingSavePath();
  CompleteFilePath(folder, path, kZqd);
  // The save below writes the program's own version, so a drawing opened as plan.dwg goes to
  // plan.zqd and not over the foreign file. The change is made before saving, so the returned path
  // names the file written.
  if (IsDwgOrDxf(path))
    ChangeFileExtension(path, kZqd);
  return SaveDrawingTo(path) ? path : QString();
}

void CVantroView::SetDrawingName(const QString& path, bool fromMessage) {
  if (!m_document)
    return;
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  // On a tab that is not a drawing tab the document keeps its path; at most the tab's own name
  // changes, and not when the call follows a save.
  if (!tabs.IsDrawingTab(-1)) {
    if (!fromMessage)
      tabs.GetCurrentTab().subName = GetFileBaseName(path);
    return;
  }
  const QString current = m_document->GetDrawingName();
  // Asked only if the drawing had a real name, the new path has a lock file, this session holds
  // the lock and the base names differ. Saving Plan.zqd as PLAN.zqd in another folder asks
  // nothing. Whatever the answer, the new path is set below.
  if (!IsUntitled(current) && DrawingLockFile::Exists(path) &&
      CVantroDoc::Whole(m_document)->IsLockedBySession() &&
      GetFileBaseName(path).compare(GetFileBaseName(current), Qt::CaseInsensitive) != 0) {
    const int answer = tv::MessageBox(
        QStringLiteral("The drawing name has changed. Would you like to release\nfile locking on < %1 > ?")
            .arg(GetFileName(path)),
        MB_YESNO);
    if (answer == IDYES)
      CVantroDoc::Whole(m_document)->ReleaseSessionLock(path);
  }
  m_document->SetPathName(path);
}

void CVantroView::AppendObjects(CDrawObjectArray& objects, bool redraw) {
  if (!m_document || objects.IsEmpty())
    return;
  DrawingTransaction add = m_document->BeginTransaction(kUndoAdd);
  // Reporting and quiet mode are set before Commit, which is the step that uses them.
  add.SetReport(&ShowCommitMessages);
  if (!redraw)
    add.SetQuiet();
  add.Add(objects);
  add.Commit();
}

void CVantroView::StoreShownViewRect() {
  if (!m_document)
    return;
  const CFRect shown = m_world.GetWorldRect();
  // One hundredth of the longer side is added on all four sides: a window of 200 by 100 is stored
  // as 204 by 104.
  const double grow = std::max(shown.Width(), shown.Height()) / 100.0;
  CVantroDoc::Whole(m_document)
      ->SetViewRect(CFRect(shown.left - grow, shown.bottom - grow, shown.right + grow, shown.top + grow));
}

void CVantroView::OnClearDrawing(bool closeAll) {
  if (!m_document)
    return;
  GetDrawingCommandServices().ClearDrawings(CVantroDoc::Whole(*m_document), closeAll);
  ResetThreeDView();
  // Has to follow the clearing, because the zoom-all rectangle is worked out from what the
  // document holds now.
  SetWorldWindow(GetZoomAllRect());
  ShowCursorMarks(false);
  repaint();
}

void CVantroView::FitExtentsToPixelBox(int& x, int& y, int width, int height) {
  // Set first, so each early return leaves the caller with 0, 0.
  x = 0;
  y = 0;
  if (!m_document || width <= 0 || height <= 0)
    return;
  const CFRect extents = m_document->GetExtents();
  SetWorldWindow(extents);
  // Cleared before the window is stored, because StoreShownViewRect reads the world rectangle
  // back.
  m_world.SetMargin(0);
  StoreShownViewRect();
  // The larger ratio makes the extents fit the box both ways. A view of 800 by 600 and a box of
  // 400 by 200 give 2 and 3, so the window grows to three times the extents.
  const double scale = std::max(double(this->width()) / width, double(this->height()) / height);
  // The box is practically the size of the view, so the first window stands and the offset stays
  // 0, 0.
  if (std::abs(scale - 1.0) < 0.001)
    return;
  const CFPoint centre = extents.CenterPoint();
  const double halfWidth = extents.Width() * scale / 2.0;
  const double halfHeight = extents.Height() * scale / 2.0;
  SetWorldWindow(
      CFRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight));
  m_world.SetMargin(0);
  StoreShownViewRect();
  repaint();
  const POINT bottomLeft = WorldToClient(CFPoint(extents.left, extents.bottom));
  const POINT topRight = WorldToClient(CFPoint(extents.right, extents.top));
  // Centres the box on the drawn extents. With edges at 250 and 550 and a box 400 wide, x is 250 -
  // (400 - 300) / 2 = 200. Below, the subtraction is turned round because client y grows
  // downwards.
  x = bottomLeft.x - (width - (topRight.x - bottomLeft.x)) / 2;
  y = topRight.y - (height - (bottomLeft.y - topRight.y)) / 2;
}

void CVantroView::NudgeWindowSize() {
  ShowCursorMarks(false);
  resize(width() + 1, height());
  // width() already includes the added pixel, so 800 goes to 801 and back to 800; the size ends as
  // it began, but the widget has been resized twice.
  resize(width() - 1, height());
  raise();
}
