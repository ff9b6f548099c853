// The folder dialog: the file dialog in folder mode whose file-name row is a
// "Folder:" box with the history of folders chosen before.
#pragma once

#include <QFileDialog>

class CHistoryCombo;
class QLabel;

class CXFolderDialog : public QFileDialog {
  Q_OBJECT
public:
  static constexpr int kHistoryEntries = 50;

  explicit CXFolderDialog(const QString& startFolder, QWidget* parent = nullptr);

  // The caption; "Select Folder" when empty. Set before exec().
  QString m_title;

  // The chosen folder after Accepted.
  [[nodiscard]] const QString& GetFolder() const { return m_folder; }
  [[nodiscard]] CHistoryCombo* FolderBox() const { return m_folderBox; }

  int exec() override;
  // OK: the folder box's text must name an existing folder.
  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ShowFolder(const QString& folder);
  void OnHistoryPicked(int index);

  CHistoryCombo* m_folderBox = nullptr;
  QString m_startFolder;
  QString m_folder;
};
