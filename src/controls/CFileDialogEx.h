// An open or save dialog that moves to a folder of the caller's choice for
// each file type, keeping the name the user typed.
#pragma once

#include <QFileDialog>
#include <QStringList>

class CFileDialogEx : public QFileDialog {
  Q_OBJECT
public:
  // The filter is the program's form ("Name (*.a)|*.a||").
  CFileDialogEx(bool openFileDialog, const QString& defaultExtension, const QString& fileName,
                const QString& filter, QWidget* parent = nullptr);

  // One pattern ("*.cfg") and one folder per filter position (0-based).
  QStringList m_patterns;
  QStringList m_folders;
  // 0-based filter position to show first; -1 for none.
  int m_initialFilterIndex = -1;

  // The folder for a filter position: empty to stay where the dialog is; the
  // data folder when the type's folder does not exist.
  [[nodiscard]] QString FolderForType(int index) const;
  // The file type changed to the 0-based position.
  void OnTypeChange(int index);
  [[nodiscard]] const QString& RememberedBaseName() const { return m_baseName; }
  [[nodiscard]] QString FileNameText() const;

  // Applies the initial filter position and its folder, then runs the dialog.
  int exec() override;
  // What exec does before the dialog shows.
  void PrepareToShow();

private:
  bool m_open;
  QStringList m_nameFilters;
  QString m_baseName;
  bool m_navigating = false;
};
