// What the document's open, save and import roads ask or tell the user in the
// middle of their work. The frame's document answers with its dialogs; the
// defaults are the neutral answers a headless run takes.
#pragma once

#include <QString>
#include <QStringList>

class CDrawObjectPtrArray;
struct DuplicateBatchAnswer;
struct FileResult;

class DocumentQuestions {
public:
  virtual ~DocumentQuestions() = default;

  // The batch check of duplicate point numbers; headless the preselected
  // answer holds, as the dialog's OK would take it.
  virtual bool AskDuplicatePointNumbers(DuplicateBatchAnswer& /*answer*/) { return true; }
  // A file cut short inside its objects: keep what was read? Headless nobody
  // keeps a cut drawing.
  virtual bool AskKeepTruncatedObjects(const QString& /*question*/) { return false; }
  // Before a drawing is opened whose auto-save copy is newer (the program
  // ended before it was saved): true opens the copy in its place; headless
  // the drawing opens.
  virtual bool AskOpenAutoSaveCopy(const QString& /*question*/) { return false; }
  // After an open: the records no reference loaded, asked about by the
  // manager's question (true: remove them); headless they stay.
  virtual bool AskRemoveOrphanXRefs(const QString& /*question*/) { return false; }
  // After an open whose references were all found, some in other places
  // than they name: each missing path with the file used instead.
  virtual void TellXRefSubstitutes(const QStringList& /*missing*/, const QStringList& /*substitutes*/) {}
  // Before native copies of referenced DWG or DXF drawings replace ones that
  // exist: asked once per import (true: overwrite them all); headless the
  // existing copies stay.
  virtual bool AskOverwriteXRefCopies(const QString& /*question*/) { return false; }
  // Before native copies of referenced drawings are written in folders other
  // than the opened drawing's: asked once per import, naming the folders
  // (true: write them there); headless none is written there.
  virtual bool AskWriteXRefCopiesElsewhere(const QString& /*question*/) { return false; }
  // The save's lock question and refusal: headless nobody agrees to save
  // over the lock, and the refusal is on the prompt line only.
  virtual bool AskSaveOverOwnLock(const QString& /*question*/) { return false; }
  virtual void TellSaveRefusedByLock(const QString& /*text*/) {}
  // The open and save entries' result and the question before a load onto
  // locked layers (true: merge everything): headless nothing is told and the
  // load merges everything, as one with nothing to ask does.
  virtual void TellFileResult(const FileResult& /*result*/) {}
  virtual bool AskMergeOntoLockedLayers(const QString& /*question*/) { return true; }
  // Before a save replaces a file someone changed on disk since this copy
  // loaded or saved it; headless nobody agrees.
  virtual bool AskSaveOverChangedFile(const QString& /*question*/) { return false; }
  // Leaders that a file below type 14 cannot hold are among what is saved:
  // false cancels the save; headless the save goes on.
  virtual bool AskSaveLosingLeaders(const QString& /*question*/, const CDrawObjectPtrArray& /*leaders*/) {
    return true;
  }
};
