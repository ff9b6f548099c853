// "File Exists Warning": asked before a print or plot file is written; the
// file may be moved to another plot file folder, overwritten, renamed or the
// print cancelled.
#pragma once

#include "controls/CDialogEx.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFileExistsWarningDlg : public CDialogEx {
  Q_OBJECT

public:
  enum class Choice { kOverwrite, kRename, kCancel };

  CFileExistsWarningDlg(const QString& path, bool alwaysOverwrite, QWidget* parent = nullptr);

  [[nodiscard]] QString FilePath() const { return m_path; }
  [[nodiscard]] bool AlwaysOverwrite() const { return m_alwaysOverwrite; }
  [[nodiscard]] Choice GetChoice() const { return m_choice; }

  // The file moves into the folder ("PlotPath" takes it).
  void ChangeFolder(const QString& folder);
  // Overwrite (or Save): closes only when the plot file folder exists.
  bool OnOverwrite();

private:
  void Browse();

  QString m_path;
  bool m_alwaysOverwrite = false;
  Choice m_choice = Choice::kCancel;
  QLabel* m_name = nullptr;
  QLineEdit* m_folder = nullptr;
  QCheckBox* m_always = nullptr;
};
