// The questions the print command asks through windows of its own: the
// file-exists warning before a file is written and the note that a PDF is
// finished. The program shows Qt dialogs; tests install their own answers.
#pragma once

#include <QString>

class PrintCommandDialogs {
public:
  enum class FileExists { kOverwrite, kRename, kCancel };
  virtual ~PrintCommandDialogs() = default;
  // The planned file (the user may move it to another folder) and the
  // always-overwrite answer, read and written.
  virtual FileExists AskFileExists(QString& path, bool& alwaysOverwrite) = 0;
  // The PDF is written: the user may view it or open its folder.
  virtual void ShowPdfFinished(const QString& path, const QString& message) = 0;
};

// The Qt dialogs unless a test installed others.
PrintCommandDialogs& GetPrintCommandDialogs();
// Not owned; null puts the Qt dialogs back.
void SetPrintCommandDialogs(PrintCommandDialogs* dialogs);
