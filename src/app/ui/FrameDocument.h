// The document as the main frame holds it: its seams answered by the frame,
// the view and the quick lists (title, prompt, repaint, tab switches), and
// its questions by the frame's dialogs.
#pragma once

#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"

class CMainFrame;

class FrameDocument : public CVantroDoc, public DocumentQuestions {
public:
  // The frame owns the document and outlives it.
  explicit FrameDocument(CMainFrame& frame) : m_frame(frame) { SetQuestions(this); }

  // The frame's title follows the document's.
  void OnTitleChanged() override;
  void PaintViewNow() override;
  // An import that asks for the extents shows them at once.
  void ZoomToExtentsNow() override;
  // Objects whose look changed outside a transaction are drawn again.
  using CVantroDoc::DrawObjects;
  void DrawObjects(const CDrawObjectPtrArray& objects) override;
  void SetPromptText(const QString& text) override;
  // The batch check of duplicate point numbers asks with its dialog; its
  // messages are the frame's timed prompt.
  bool AskDuplicatePointNumbers(DuplicateBatchAnswer& answer) override;
  void ShowTimedMessage(const QString& text, int milliseconds) override;
  // The save's lock question and refusal are boxes.
  bool AskSaveOverOwnLock(const QString& question) override;
  void TellSaveRefusedByLock(const QString& text) override;
  // The save's questions before it replaces a file changed on disk, and the
  // load's before it keeps a drawing cut short, are boxes.
  bool AskSaveOverChangedFile(const QString& question) override;
  bool AskKeepTruncatedObjects(const QString& question) override;
  bool AskOpenAutoSaveCopy(const QString& question) override;
  bool AskRemoveOrphanXRefs(const QString& question) override;
  void TellXRefSubstitutes(const QStringList& missing, const QStringList& substitutes) override;
  bool AskOverwriteXRefCopies(const QString& question) override;
  bool AskWriteXRefCopiesElsewhere(const QString& question) override;
  // The open and save entries' result and the question before a load onto
  // locked layers are boxes.
  void TellFileResult(const FileResult& result) override;
  bool AskMergeOntoLockedLayers(const QString& question) override;
  // Yes saves; No makes the leaders the last selection (the select-last
  // option picks them) and cancels the save.
  bool AskSaveLosingLeaders(const QString& question, const CDrawObjectPtrArray& leaders) override;
  // The quick lists forget objects that left the layout.
  void SyncQuickList() override;
  void RefreshCogoWindow() override;
  // Read by the frame's dialog refresh timer.
  void RequestDialogRefresh(bool on) override;
  // The conversion dialog with the faces as its batch: it converts them on
  // its own and closes.
  QStringList ShowTrueTypeConvertDialog(const QStringList& names, QStringList& errors) override;
  // The view's window, which the tab left keeps.
  std::optional<ViewWindow::SavedWindow> GetShownWindow() override;

protected:
  // The tab bar and the view show the tab entered.
  void AfterTabSwitch() override;

private:
  CMainFrame& m_frame;
};
