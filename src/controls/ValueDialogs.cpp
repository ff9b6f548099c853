// File, folder and value dialogs in one call.
#include "controls/ValueDialogs.h"

#include "controls/CGetValueDlg.h"
#include "controls/CXFileDialog.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

// Wraps modal file, folder and value dialogs so that a caller hands in a value and gets it back
// changed only after the user confirms. The save and open helpers run through one file routine
// that differs by a flag, and the integer and text questions through one value routine that
// differs by a mode. The caller's variables are written last, so a cancelled dialog leaves them as
// they were.
bool RunFileDialog(bool open, const QString& title, QString& path) {
  QString extension = GetFileExtension(path);
  if (extension.isEmpty())
    extension = QStringLiteral(".*");
  const QString filter = QStringLiteral("Filter (*%1)|*%1||").arg(extension);
  // A refused replacement comes back here, and the dialog opens again from the unchanged path, not
  // from the refused name.
  for (;;) {
    // The dialog takes the extension without its dot: ".txt" is passed as "txt", and the ".*"
    // fallback as "*".
    CXFileDialog dialog(open, extension.mid(1), GetFileBaseName(path), filter);
    dialog.m_title = title;
    dialog.m_initialDir = GetFileFolder(path);
    if (dialog.DoModal() != IDOK)
      return false;
    const QString chosen = dialog.GetPathName();
    // The seam never asks about replacing: the question is ours.
    if (!open && QFileInfo::exists(chosen) &&
        tv::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(GetFileName(chosen)),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      continue;
    path = chosen;
    return true;
  }
}

bool RunSaveDialog(const QString& title, QString& path) {
  return RunFileDialog(false, title, path);
}

bool RunOpenDialog(const QString& title, QString& path) {
  return RunFileDialog(true, title, path);
}

bool BrowseForFolder(const QString& title, QString& folder) {
  QString chosen = PickFolder(title, folder);
  if (chosen.isEmpty())
    return false;
  NormalizeFolder(chosen);
  folder = chosen;
  return true;
}

bool RunValueDialog(const QString& title, const QString& prompt, int& integer, QString& text, int mode,
                    QWidget* parent) {
  CGetValueDlg dialog(parent);
  dialog.m_mode = mode;
  dialog.m_label = prompt;
  dialog.m_intValue = integer;
  dialog.m_textValue = text;
  dialog.m_caption = title;
  if (dialog.exec() != QDialog::Accepted)
    return false;
  integer = dialog.m_intValue;
  text = dialog.m_textValue;
  return true;
}

bool AskIntegerValue(const QString& prompt, int& integer, QWidget* parent) {
  QString text;
  return RunValueDialog(QString(), prompt, integer, text, CGetValueDlg::kInteger, parent);
}

bool AskTextValue(const QString& title, const QString& prompt, QString& text, QWidget* parent) {
  int integer = 0;
  return RunValueDialog(title, prompt, integer, text, CGetValueDlg::kText, parent);
}
