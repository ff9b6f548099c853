// The tabbed toolbar's tabs and their buttons.
#include "settings/toolbars/CTabbedToolbar.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>

// The tab widget is the bar's one widget, and the command buttons sit on toolbars nested in its
// tabs. The last call applies the default minimum length from the header.
CTabbedToolbar::CTabbedToolbar(ActionMaker maker, QWidget* parent)
    : QToolBar(kTabbedToolbarTitle, parent), m_maker(std::move(maker)), m_tabs(new QTabWidget(this)) {
  setObjectName(kTabbedToolbarTitle);
  setMovable(true);
  m_tabs->setObjectName(QStringLiteral("TabbedToolbarTabs"));
  m_tabs->setDocumentMode(true);
  m_tabs->setUsesScrollButtons(true);
  m_tabs->tabBar()->setMovable(true);
  m_tabs->tabBar()->setExpanding(false);
  // No base line under the tabs: its light row would read as part of a light view.
  m_tabs->tabBar()->setDrawBase(false);
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addWidget(m_tabs);
  SetMinimumLength(m_minimumLength);
}

int CTabbedToolbar::TabCount() const {
  return m_tabs->count();
}

QString CTabbedToolbar::TabCaption(int index) const {
  return m_tabs->tabText(index);
}

bool CTabbedToolbar::IsTabVisible(int index) const {
  return m_tabs->isTabVisible(index);
}

void CTabbedToolbar::SetTabVisible(int index, bool visible) {
  m_tabs->setTabVisible(index, visible);
}

// Null for an index without a tab, which TabCommandIds turns into an empty list.
QToolBar* CTabbedToolbar::TabPage(int index) const {
  return qobject_cast<QToolBar*>(m_tabs->widget(index));
}

std::vector<quint32> CTabbedToolbar::TabCommandIds(int index) const {
  std::vector<quint32> ids;
  if (QToolBar* page = TabPage(index)) {
    for (QAction* action : page->actions()) {
      // A control (the font box) carries no command id.
      if (!action->isSeparator() && !action->data().isNull())
        ids.push_back(action->data().toUInt());
    }
  }
  return ids;
}

// Ids for which the maker returns null are skipped, so a page can hold fewer buttons than ids. The
// page starts without a parent and belongs to the tab widget once inserted.
int CTabbedToolbar::InsertTab(int position, const QString& caption, const std::vector<quint32>& ids) {
  auto* page = new QToolBar(caption);
  page->setObjectName(QStringLiteral("Tab:") + caption);
  page->setToolButtonStyle(Qt::ToolButtonIconOnly);
  page->setFloatable(false);
  page->setMovable(false);
  for (const quint32 id : ids) {
    if (QAction* action = m_maker(id, page))
      page->addAction(action);
  }
  // With three tabs, position 99 becomes 3 and -1 becomes 0; callers should use the returned
  // index, not the one they asked for.
  const int index = m_tabs->insertTab(std::clamp(position, 0, m_tabs->count()), page, caption);
  m_tabs->setTabToolTip(index, caption);
  return index;
}

// QTabWidget::removeTab leaves the page widget alive, so it is fetched while the index still names
// it and deleted afterwards, together with its child objects.
void CTabbedToolbar::RemoveTabAt(int index) {
  QWidget* page = m_tabs->widget(index);
  m_tabs->removeTab(index);
  delete page;
}

void CTabbedToolbar::RemoveAllTabs() {
  while (m_tabs->count() > 0)
    RemoveTabAt(m_tabs->count() - 1);
}

int CTabbedToolbar::FindTab(const QString& name, Qt::CaseSensitivity cs) const {
  for (int i = 0; i < m_tabs->count(); ++i) {
    if (m_tabs->tabText(i).compare(name, cs) == 0)
      return i;
  }
  return -1;
}

// Hidden tabs are left out, and so GetTabNames and FindTabsWithCommand, which build on this, do
// not see them either.
std::vector<CToolbarInfo> CTabbedToolbar::CollectTabs() const {
  std::vector<CToolbarInfo> tabs;
  for (int i = 0; i < m_tabs->count(); ++i) {
    if (IsTabVisible(i))
      tabs.push_back({TabCaption(i), TabCommandIds(i)});
  }
  return tabs;
}

QStringList CTabbedToolbar::GetTabNames() const {
  QStringList names;
  for (const CToolbarInfo& tab : CollectTabs())
    names.push_back(tab.name);
  return names;
}

// Names are appended and the result tells whether the list holds anything, so pass it in empty.
// Ids outside the toolbar file range are dropped before textOfId is asked.
bool CTabbedToolbar::FindTabsWithCommand(const QString& commandText, QStringList& tabs,
                                         const std::function<QString(quint32)>& textOfId) const {
  for (const CToolbarInfo& tab : CollectTabs()) {
    for (const quint32 id : tab.ids) {
      if (id >= kFirstToolbarFileId && id <= kLastTabbedToolbarId && textOfId(id) == commandText)
        tabs.push_back(tab.name);
    }
  }
  return !tabs.isEmpty();
}

// Looks at the first character only: "draw" becomes "DRAW", while "Draw" stays. An existing tab of
// the same name is not checked for, and later lookups by name find the first one.
bool CTabbedToolbar::AddTab(QString name) {
  if (name.isEmpty())
    return false;
  if (name[0] >= u'a' && name[0] <= u'z')
    name = name.toUpper();
  InsertTab(m_tabs->count(), name, {});
  return true;
}

void CTabbedToolbar::RemoveTab(const QString& name) {
  if (const int index = FindTab(name, Qt::CaseInsensitive); index >= 0)
    RemoveTabAt(index);
}

// An unknown tab name or an id the maker has no button for changes nothing.
void CTabbedToolbar::AddCommandToTabBar(const QString& name, quint32 id) {
  const int index = FindTab(name, Qt::CaseInsensitive);
  if (index < 0)
    return;
  if (QAction* action = m_maker(id, TabPage(index)))
    TabPage(index)->addAction(action);
}

// The asked length is kept whole while the widget's minimum is capped: 5000 is reported by
// MinimumLength, but the tabs are held to 4096.
void CTabbedToolbar::SetMinimumLength(int pixels) {
  m_minimumLength = pixels;
  m_tabs->setMinimumWidth(std::min(pixels, 4096));
}
