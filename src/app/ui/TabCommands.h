// The tab commands: "NT" (a new drawing tab), "/TAB" (select by name or number), "/CLOSETAB",
// "/CLOSEALLTABS", "/CLOSEALLBUTCURRENT", "/DISABLELAYOUT" and "/TABORDER"
// with its reorder dialog. They act through the frame's tab operations.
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
