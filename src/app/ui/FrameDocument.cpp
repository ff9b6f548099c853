// The frame's side of the document's seams.
#include "app/ui/FrameDocument.h"

#include "app/MainFrameServices.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameServices.h"
#include "util/ui/ShowFileResult.h"
#include "components/ui/CXRefMgrDlg.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/CWorldDC.h"
#include "entities/ui/CTTConvertDialog.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/DuplicatePoints.h"
#include "survey/ui/DuplicatePointDialogs.h"

void FrameDocument::OnTitleChanged() {
  const QString title = GetTitle();
  // The title "plan" gives "Trelvar - plan"; without a title the window is called "Trelvar" with
  // no dash.
  m_frame.setWindowTitle(title.isEmpty() ? QStringLiteral("Trelvar") : QStringLiteral("Trelvar - ") + title);
  // A save or load under a new name renames the drawing's tab too.
  m_frame.RefreshDrawingTabBar();
}

void FrameDocument::PaintViewNow() {
  // The frame may have no view, in which case there is nothing to paint; the other view calls here
  // check the same way.
  if (CVantroView* view = m_frame.FindView())
    view->PaintNow();
}

void FrameDocument::ZoomToExtentsNow() {
  // The view is only checked for; the zoom itself is requested from the frame's services.
  if (m_frame.FindView())
    m_frame.Services().RequestZoomAll();
}

void FrameDocument::DrawObjects(const CDrawObjectPtrArray& objects) {
  if (CVantroView* view = m_frame.FindView())
    view->DrawObjects(objects, 0, kNoInheritedColor);
}

void FrameDocument::SetPromptText(const QString& text) {
  if (CVantroView* view = m_frame.FindView())
    view->SetPrompt(text);
}

void FrameDocument::SyncQuickList() {
  m_frame.QuickLists().SyncQuickList(false);
}

// The leading colons pick the free function. Without them the member would call itself without
// end.
void FrameDocument::RefreshCogoWindow() {
  ::RefreshCogoWindow();
}

void FrameDocument::AfterTabSwitch() {
  // The frame follows the new tab first, then the COGO window is refreshed for the drawing now
  // current.
  m_frame.OnDocumentTabSwitched();
  // Each drawing keeps its own report.
  ::RefreshCogoWindow();
}

void FrameDocument::RequestDialogRefresh(bool on) {
  // The services can be missing, and the request is then dropped.
  if (MainFrameServices* services = m_frame.FindMainFrameServices())
    services->RequestDialogRefresh(on);
}

bool FrameDocument::AskDuplicatePointNumbers(DuplicateBatchAnswer& answer) {
  CDuplicatePointsDlg dialog(&m_frame);
  // When the dialog gives no answer the caller gets false and the view is not painted again.
  if (!dialog.Ask(answer))
    return false;
  PaintViewNow();
  return true;
}

bool FrameDocument::AskSaveOverOwnLock(const QString& question) {
  // Anything but Yes counts as a refusal, so closing the box does not save over the lock.
  return ShowMessageBox(question, MB_YESNO) == IDYES;
}

void FrameDocument::TellSaveRefusedByLock(const QString& text) { ShowMessageBox(text, MB_OK); }

bool FrameDocument::AskSaveOverChangedFile(const QString& question) {
  return ShowMessageBox(question, MB_YESNO) == IDYES;
}

bool FrameDocument::AskKeepTruncatedObjects(const QString& question) {
  return ShowMessageBox(question, MB_YESNO) == IDYES;
}

bool FrameDocument::AskOpenAutoSaveCopy(const QString& question) {
  return ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool FrameDocument::AskRemoveOrphanXRefs(const QString& question) {
  // A question that removes definitions never defaults to removing them.
  return ShowMessageBox(question, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool FrameDocument::AskOverwriteXRefCopies(const QString& question) {
  return ShowMessageBox(question, MB_YESNO) == IDYES;
}

bool FrameDocument::AskWriteXRefCopiesElsewhere(const QString& question) {
  return ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void FrameDocument::TellXRefSubstitutes(const QStringList& missing, const QStringList& substitutes) {
  // The dialog is built first because it composes the text from the two lists; if that comes out
  // empty, nothing is shown.
  CXRefNotFoundWarningDlg dialog(missing, substitutes);
  if (dialog.Text().isEmpty())
    return;
  const tv::CustomMessageBox box{dialog.Text(), dialog.windowTitle(), MB_OK, {QStringLiteral("OK")}, IDOK};
  // The service gets the text and title together with a callback that runs the real dialog. The
  // result is OK however the dialog was closed, as there is nothing to choose.
  tv::CurrentMessageBoxService().ShowCustom(box, [&dialog] {
    dialog.exec();
    return IDOK;
  });
}

void FrameDocument::TellFileResult(const FileResult& result) {
  ShowFileResult(result);
}

bool FrameDocument::AskMergeOntoLockedLayers(const QString& question) {
  // Here anything but No counts as consent, the reverse of the other questions, which need a Yes.
  return tv::MessageBox(question, MB_YESNO) != IDNO;
}

void FrameDocument::ShowTimedMessage(const QString& text, int milliseconds) {
  m_frame.ShowTimedMessage(text, milliseconds);
}

bool FrameDocument::AskSaveLosingLeaders(const QString& question, const CDrawObjectPtrArray& leaders) {
  if (ShowMessageBox(question, MB_YESNO) == IDYES)
    return true;
  // On a refusal the leaders in question become the macro processor's entity list, so they can be
  // worked on next, and false tells the caller not to save.
  GetMacroProcessor().SetEntityListFromArray(leaders);
  return false;
}

QStringList FrameDocument::ShowTrueTypeConvertDialog(const QStringList& names, QStringList& errors) {
  CTTConvertDialog dialog(&m_frame);
  dialog.SetBatchList(names);
  // The way the dialog was closed is not looked at: the converted names and the errors are read
  // from it either way, and the caller's error list is replaced.
  dialog.exec();
  errors = dialog.GetErrors();
  return dialog.GetConvertedNames();
}
