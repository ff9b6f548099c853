// The program's open dialog for native files with thumbnails: a folder tree
// beside the files of the chosen folder as thumbnails or as a details list,
// with sort, find and the file operations of a small file manager.
#pragma once

#include "components/ui/browser/BrowserFileOps.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class BrowserListModel;
class QAbstractItemView;
class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTreeView;

class CThumbnailFileDialog : public QDialog {
  Q_OBJECT

public:
  explicit CThumbnailFileDialog(QWidget* parent = nullptr);
  ~CThumbnailFileDialog() override;

  void SetFolder(const QString& folder);
  [[nodiscard]] QString Folder() const;
  void SetThumbnailView(bool thumbnails);
  [[nodiscard]] bool IsThumbnailView() const;
  // The full path chosen with OK; in the hatch form the typed pattern name.
  [[nodiscard]] QString SelectedPath() const { return m_selectedPath; }
  // The hatch form: the hatch pattern files of the folder by pattern name,
  // a "Hatch Name:" field and no folder tree or file operations. Set before
  // SetFolder.
  void SetHatchForm(bool on);
  [[nodiscard]] bool IsHatchForm() const { return m_hatchForm; }

  // The questions, replaceable so a test answers them.
  std::function<OverwriteAnswer(const QString& name)> askOverwrite;
  std::function<OverwriteAnswer(const QString& name)> askDelete;
  std::function<void(const QString& text)> tell;
  // The new-folder name (empty: cancelled).
  std::function<QString()> askNewFolderName;

  // The file operations on the selected files, as the menu runs them.
  void SelectPaths(const QStringList& paths);
  [[nodiscard]] QStringList SelectedPaths() const;
  void CopySelection(bool cut);
  void PasteFiles();
  void DeleteSelection();
  void SendToDocuments();
  void MoveSelectionTo(const QString& folder);
  // "Make New Folder": a child of the folder chosen in the tree, named by the
  // user and confirmed; the path made, or empty.
  QString MakeNewFolder();
  // Finds the next file whose name begins with the text (wrapping).
  bool FindNext(const QString& text);

  [[nodiscard]] BrowserListModel& Model() { return *m_model; }

  void accept() override;

protected:
  // Files of the list dropped on a folder of the tree move there.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] QAbstractItemView* CurrentView() const;
  void ShowContextMenu(const QPoint& at);
  void CopyInto(const QStringList& paths, const QString& folder, bool move);
  void FolderChosen(const QModelIndex& index);

  BrowserListModel* m_model = nullptr;
  QFileSystemModel* m_folders = nullptr;
  QTreeView* m_tree = nullptr;
  QListView* m_icons = nullptr;
  QTreeView* m_details = nullptr;
  QStackedWidget* m_views = nullptr;
  QLineEdit* m_fileName = nullptr;
  QLineEdit* m_find = nullptr;
  QCheckBox* m_showDetails = nullptr;
  QLabel* m_nameLabel = nullptr;
  QWidget* m_home = nullptr;
  QWidget* m_newFolder = nullptr;
  bool m_hatchForm = false;
  QStringList m_clipboard;
  bool m_cut = false;
  QString m_selectedPath;
};
