// The two small dialogs over the tabbed toolbar's tabs: "Tabbed Toolbar Mgr"
// lists the tabs that hold a command (it applies nothing), and "Custom
// Command Created" places a new custom command on the checked tabs, with a
// tab made or removed on the way.
#pragma once

#include <QDialog>
#include <QString>

class CCommandBars;
class CTabbedToolbar;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CTabbedToolbarMgr : public QDialog {
  Q_OBJECT
public:
  CTabbedToolbarMgr(const CTabbedToolbar& tabbed, const QString& commandText, QWidget* parent = nullptr);

  [[nodiscard]] QListWidget* TabList() const { return m_list; }
  [[nodiscard]] QLabel* Message() const { return m_message; }

private:
  QListWidget* m_list;
  QLabel* m_message;
};

// Runs the manager for the command over the program's tabbed toolbar; true
// when it closed with OK. False at once without a tabbed toolbar.
bool ShowTabbedToolbarMgr(const QString& commandText);

class CAddCustomToTabDlg : public QDialog {
  Q_OBJECT
public:
  // `folder` holds the tab file the command is added to.
  CAddCustomToTabDlg(CCommandBars& bars, const QString& message, const QString& commandText, QString folder,
                     QWidget* parent = nullptr);

  [[nodiscard]] QListWidget* TabList() const { return m_list; }
  [[nodiscard]] QLineEdit* NewTabName() const { return m_name; }
  [[nodiscard]] QPushButton* AddTabButton() const { return m_add; }
  [[nodiscard]] QPushButton* RemoveTabButton() const { return m_remove; }

  void accept() override;

private:
  void FillTabList();
  void OnAddTab();
  void OnRemoveTab();

  CCommandBars& m_bars;
  QString m_commandText;
  QString m_folder;
  QListWidget* m_list;
  QLineEdit* m_name;
  QPushButton* m_add;
  QPushButton* m_remove;
};
