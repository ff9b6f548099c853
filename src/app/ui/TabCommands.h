// The tab commands: "NT" (a new drawing tab), "YT", "/VIEWTAB" and "3D" (new
// layout, view and three-dimensional view tabs), "/TAB" (select by name or
// number), "/CLOSETAB", "/CLOSEALLTABS", "/CLOSEALLBUTCURRENT",
// "/DISABLELAYOUT" and "/TABORDER" with its reorder dialog. They act through
// the frame's tab operations. "/TABCOLORS" is in TabColorsDialog.h.
#pragma once

#include "commands/CCommand.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class TabOperations;

class CNewTabCommand : public CCommand {
  DECLARE_SERIAL(CNewTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("New Tab"); }
  bool Start() override;
};

class CLayoutTabCommand : public CCommand {
  DECLARE_SERIAL(CLayoutTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Layout Tab"); }
  [[nodiscard]] QString GetPrompt() const override;
  // The copy option, only while a layout tab is current.
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  // Tab toggles the copy option and keeps it as the setting.
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  bool m_copy = false;
};

class CViewTabCommand : public CCommand {
  DECLARE_SERIAL(CViewTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("View Tab"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};

// Takes no name: the tab is " 3D View : n " with the number of tabs; with
// other tabs there it goes to the second tab instead.
class C3DViewTabCommand : public CCommand {
  DECLARE_SERIAL(C3DViewTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("3D View Tab"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
};

class CTabCommand : public CCommand {
  DECLARE_SERIAL(CTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Set Tab Index"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  // Only before an answer is typed.
  [[nodiscard]] bool CanCancel() const override { return m_answer.isEmpty(); }
  void OnFinish() override;

private:
  QString m_answer;
};

class CCloseTabCommand : public CCommand {
  DECLARE_SERIAL(CCloseTabCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Close Tab"); }
  bool Start() override;
};

class CCloseAllTabsCommand : public CCommand {
  DECLARE_SERIAL(CCloseAllTabsCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Close All Tabs"); }
  bool Start() override;

protected:
  bool m_all = true;
};

class CCloseAllButCurrentCommand : public CCloseAllTabsCommand {
  DECLARE_SERIAL(CCloseAllButCurrentCommand)

public:
  CCloseAllButCurrentCommand() { m_all = false; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Close All But Current"); }
};

class CDisableLayoutCommand : public CCommand {
  DECLARE_SERIAL(CDisableLayoutCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Disable Layout"); }
  bool Start() override;
};

class CTabReorderCommand : public CCommand {
  DECLARE_SERIAL(CTabReorderCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Tab Reorder"); }
  bool Start() override;
};

// "Tab Order": the base names of the tabs, moved up and down one place at a time.
class CTabReorder : public QDialog {
  Q_OBJECT
public:
  explicit CTabReorder(const QStringList& names, QWidget* parent = nullptr);
  [[nodiscard]] const QStringList& Names() const { return m_names; }
  [[nodiscard]] int Selected() const { return m_selected; }
  void Select(int index);
  // Swap with the neighbour; nothing at either end.
  void MoveUp() { Swap(m_selected - 1); }
  void MoveDown() { Swap(m_selected + 1); }

private:
  void Swap(int other);
  void Fill();

  QStringList m_names;
  int m_selected = 0;
  QListWidget* m_list = nullptr;
};
