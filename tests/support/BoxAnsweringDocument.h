// A headless document whose file seams answer with message boxes, the way the
// frame's document does: tests of the open and save entries see the boxes
// (scripted in tests) the user would, in the same order.
#pragma once

#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "platform/MessageBoxService.h"

class BoxAnsweringDocument : public CVantroDoc, public DocumentQuestions {
public:
  BoxAnsweringDocument() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    for (const QString& text : result.TextsToTell())
      tv::MessageBox(text);
  }
  bool AskMergeOntoLockedLayers(const QString& question) override {
    return tv::MessageBox(question, MB_YESNO) != IDNO;
  }
  bool AskOpenAutoSaveCopy(const QString& question) override {
    return tv::MessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
};
