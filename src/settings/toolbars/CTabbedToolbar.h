// The tabbed toolbar: one bar of the main window whose tabs are categories,
// each tab a page of command buttons. The tabs can be moved by dragging.
#pragma once

#include "settings/toolbars/ToolbarFiles.h"

#include <QString>
#include <QStringList>
#include <QToolBar>

#include <functional>
#include <vector>

class QAction;
class QTabWidget;

inline constexpr int kTabbedToolbarBarId = 128;

class CTabbedToolbar : public QToolBar {
  Q_OBJECT
public:
  // Makes the button of a command id on a page.
  using ActionMaker = std::function<QAction*(quint32 id, QObject* parent)>;

  CTabbedToolbar(ActionMaker maker, QWidget* parent = nullptr);

  [[nodiscard]] QTabWidget& Tabs() const { return *m_tabs; }
  [[nodiscard]] int TabCount() const;
  [[nodiscard]] QString TabCaption(int index) const;
  [[nodiscard]] bool IsTabVisible(int index) const;
  void SetTabVisible(int index, bool visible);
  // The page of a tab: a toolbar holding its buttons.
  [[nodiscard]] QToolBar* TabPage(int index) const;
  [[nodiscard]] std::vector<quint32> TabCommandIds(int index) const;
  // Inserts a visible tab at the position (clamped) holding the ids' buttons.
  int InsertTab(int position, const QString& caption, const std::vector<quint32>& ids);
  void RemoveTabAt(int index);
  void RemoveAllTabs();
  // The first tab whose caption equals the name, with or without regard to case; -1 when none.
  [[nodiscard]] int FindTab(const QString& name, Qt::CaseSensitivity cs) const;

  // Caption and ids of every visible tab, in the order shown.
  [[nodiscard]] std::vector<CToolbarInfo> CollectTabs() const;
  [[nodiscard]] QStringList GetTabNames() const;
  // The caption of a visible tab once for each of its commands whose text is
  // the given text exactly; true when any was found.
  bool FindTabsWithCommand(const QString& commandText, QStringList& tabs,
                           const std::function<QString(quint32)>& textOfId) const;
  // False for an empty name; a name beginning with a small letter is
  // upper-cased; a new empty tab goes after the last.
  bool AddTab(QString name);
  void RemoveTab(const QString& name);
  // The tab named (without regard to case) gets the command's button at its end.
  void AddCommandToTabBar(const QString& name, quint32 id);

  // The narrowest the bar may be.
  void SetMinimumLength(int pixels);
  [[nodiscard]] int MinimumLength() const { return m_minimumLength; }

private:
  ActionMaker m_maker;
  QTabWidget* m_tabs;
  int m_minimumLength = 725;
};
