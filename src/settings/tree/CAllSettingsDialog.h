// "All Settings" ("AQ"): every setting of the configuration as a searchable,
// typed tree built from the configuration's text, written back on Apply (into
// the running settings, through memory) and on Save (into a file on disk).
#pragma once

#include "controls/CDialogEx.h"
#include "settings/tree/CSearchAQDlg.h"
#include "settings/tree/ConfigTreeText.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class CConfiguration;
class COptionTree;
class CSearchAQDlg;
class QMenu;

class CAllSettingsDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 2058;
  static constexpr int kFirstHistoryId = 36920;
  static constexpr int kHistoryEntries = 25;

  CAllSettingsDialog(CConfiguration& configuration, QWidget* parent = nullptr);
  ~CAllSettingsDialog() override;

  // What opening does: the history, the tree from the running settings, the
  // placement, the expand state (unless Shift is held) and the title.
  void OpenDialog();
  // Builds the tree from a file; false, with a message and the tree kept,
  // when it cannot be read.
  bool LoadConfigTree(const QString& path);
  // Builds the tree from lines; baseName labels settings before any category.
  void LoadConfigText(const QStringList& lines, const QString& baseName);
  // The tree as lines (what Save and Apply write).
  [[nodiscard]] QStringList TreeLines();
  // Writes the tree into the running settings.
  void ApplySettings();
  // "Save": the tree to the current path (the default one when empty); false,
  // with a message and the file untouched, when it cannot be written.
  bool Save();
  bool SaveAs();
  bool OpenFile();
  void CloseFile();
  void ToggleExpandAll();
  void OpenSearch();
  // Goes to the item of that number: selected, ancestors expanded, in view.
  void GoToItem(int number);
  // The distinct history labels, newest first, at most 25.
  [[nodiscard]] QStringList HistoryMenuEntries() const;
  // Ctrl+C: "label = live value" of the focused item.
  void CopyFocusedSetting();
  // The placement and the expand state into the registry.
  void SaveDialogState();
  // "Close" and Esc: the placement and expand state are kept, nothing is applied.
  void reject() override;

  [[nodiscard]] COptionTree* Tree() const { return m_tree; }
  [[nodiscard]] const QString& CurrentPath() const { return m_currentPath; }
  [[nodiscard]] const QString& DefaultPath() const { return m_defaultPath; }
  [[nodiscard]] bool Applied() const { return m_applied; }
  [[nodiscard]] CSearchAQDlg* SearchDialog() const { return m_search; }

  ConfigTreeContext m_context;
  // The command id of a typed code, for help on a command reference.
  std::function<int(const QString& code)> m_commandIdOfCode;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void OnInitDialog() override;

private:
  void BuildLayout();
  void EnsureTree();
  void UpdateTitle();
  void FillHistoryMenu(QMenu& menu);
  void ShowHelpFor(const QString& helpText);
  void ApplyAndClose();

  CConfiguration& m_configuration;
  QString m_defaultPath;
  QString m_currentPath;
  COptionTree* m_tree = nullptr;
  class QVBoxLayout* m_treeLayout = nullptr;
  QPointer<CSearchAQDlg> m_search;
  QMenu* m_recentMenu = nullptr;
  class QAction* m_closeAction = nullptr;
  bool m_expandNext = true;
  bool m_applied = false;
  bool m_closing = false;
  bool m_opened = false;
};
