// The macro assignment dialog: the macro text of every key, button, Win-key
// and custom command, one page each, edited in place. OK keeps the changes in
// the running settings and in Macros.fil; the caller reads Macros.fil again
// after any other end. A custom command's row opens "Tabbed Toolbar Mgr".
#pragma once

#include "controls/CDialogEx.h"

#include <QString>

#include <vector>

class CConfiguration;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The registry key of the dialog's page values.
inline const QString kMacroAssignKey = QStringLiteral("Macro Assign");

class CMacroAssignDialog : public CDialogEx {
  Q_OBJECT
public:
  explicit CMacroAssignDialog(CConfiguration& configuration, QWidget* parent = nullptr);

  [[nodiscard]] QTabWidget& Pages() const { return *m_pages; }
  // The page's table of keys and macro texts.
  [[nodiscard]] QTableWidget* PageTable(int page) const;
  // Opens "Tabbed Toolbar Mgr" for the custom command of the current row;
  // enabled only on such a row.
  [[nodiscard]] QPushButton& TabbedToolbarButton() const { return *m_toolbarButton; }
  // The custom command of the current row as the toolbar files name it
  // (its name, else its id), empty on any other row.
  [[nodiscard]] QString SelectedCustomCommandText() const;
  // The changed texts into the settings; the custom buttons follow.
  void ApplyChanges();
  // ApplyChanges, then Macros.fil is written.
  void accept() override;

private:
  QTableWidget* AddPage(const QString& title, const std::vector<std::pair<QString, QString>>& keys);

  CConfiguration& m_configuration;
  QTabWidget* m_pages = nullptr;
  QPushButton* m_toolbarButton = nullptr;
};

// The custom commands page opens next: the page after the Win-key page when
// that one is shown ("ShowWinKeys"), stored as "TabIndex".
void SelectCustomCommandsTab();
