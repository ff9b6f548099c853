/*
 * Fills and runs two dialogs over the tabbed toolbar of the program's command bars. Both list the
 * visible tabs through one helper, which ticks the tabs that already hold a command text. The
 * manager only shows that list, while the custom command dialog also changes the live tabs from
 * its buttons and refills the list after each change. Its OK works on the tab file: the file is
 * first brought up to date when a ticked tab has no line there, then the command is added to every
 * ticked tab.
 */
#include "settings/toolbars/TabbedToolbarDialogs.h"

#include "settings/commands/LauncherCommands.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarFiles.h"
#include "util/ui/UserMessages.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The visible tabs, checked where the tab holds the command.
void FillCheckedTabs(QListWidget& list, const CTabbedToolbar& tabbed, const QString& commandText) {
  // The list is rebuilt from the toolbar on each call, so ticks follow what the tabs hold and
  // replace whatever was set by hand before a refill.
  list.clear();
  QStringList holding;
  // The tabs are searched by command text, so their ids are turned into text by the same function
  // that writes the tab file.
  tabbed.FindTabsWithCommand(commandText, holding, ToolbarCommandTextOfId);
  for (const QString& name : tabbed.GetTabNames()) {
    auto* item = new QListWidgetItem(name, &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(holding.contains(name) ? Qt::Checked : Qt::Unchecked);
  }
}

}  // namespace

// The toolbar is read only while the dialog is built: names and check states are copied into the
// list, and no reference to it is kept.
CTabbedToolbarMgr::CTabbedToolbarMgr(const CTabbedToolbar& tabbed, const QString& commandText, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_message(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Tabbed Toolbar Mgr"));
  m_list->setObjectName(QStringLiteral("TabList"));
  m_message->setText(QStringLiteral("< %1 > will be added to the checked tabbed toolbars").arg(commandText));
  m_message->setWordWrap(true);
  FillCheckedTabs(*m_list, tabbed, commandText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(m_message);
  layout->addWidget(buttons);
}

bool ShowTabbedToolbarMgr(const QString& commandText) {
  CCommandBars* bars = GetCommandBars();
  // Both the command bars and their tabbed toolbar may be absent; each is tested before the dialog
  // takes a reference to the toolbar.
  if (!bars || !bars->GetTabbedToolbar())
    return false;
  CTabbedToolbarMgr dialog(*bars->GetTabbedToolbar(), commandText, &bars->Window());
  return RunSettingsDialog(dialog) == QDialog::Accepted;
}

CAddCustomToTabDlg::CAddCustomToTabDlg(CCommandBars& bars, const QString& message, const QString& commandText,
                                       QString folder, QWidget* parent)
    : QDialog(parent), m_bars(bars), m_commandText(commandText), m_folder(std::move(folder)),
      m_list(new QListWidget(this)), m_name(new QLineEdit(this)), m_add(new QPushButton(QStringLiteral("ok"), this)),
      m_remove(new QPushButton(QStringLiteral("x"), this)) {
  setWindowTitle(QStringLiteral("Custom Command Created"));
  auto* text = new QLabel(message, this);
  text->setWordWrap(true);
  auto* group = new QGroupBox(QStringLiteral("Place new command in a custom toolbar?"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_list);
  auto* newTab = new QHBoxLayout;
  newTab->addWidget(new QLabel(QStringLiteral("Create new Toolbar Tab:"), group));
  newTab->addWidget(m_name, 1);
  newTab->addWidget(m_add);
  newTab->addWidget(m_remove);
  groupLayout->addLayout(newTab);
  // Enter in the name box makes the tab, not the dialog's OK.
  m_add->setAutoDefault(false);
  // The remove button gives up auto-default for the same reason, or Enter in the name box could
  // press it.
  m_remove->setAutoDefault(false);
  connect(m_add, &QPushButton::clicked, this, &CAddCustomToTabDlg::OnAddTab);
  connect(m_remove, &QPushButton::clicked, this, &CAddCustomToTabDlg::OnRemoveTab);
  connect(m_name, &QLineEdit::returnPressed, this, &CAddCustomToTabDlg::OnAddTab);
  // There is no Cancel button. Closing the dialog another way skips accept(), so the command goes
  // on no tab, but tabs already made or removed stay so.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(group);
  layout->addWidget(buttons);
  FillTabList();
}

void CAddCustomToTabDlg::FillTabList() {
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar())
    FillCheckedTabs(*m_list, *tabbed, m_commandText);
}

void CAddCustomToTabDlg::OnAddTab() {
  CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar();
  if (!tabbed)
    return;
  const QString name = m_name->text().trimmed();
  if (name.isEmpty()) {
    ShowMessage(QStringLiteral("Enter the name of the new toolbar tab first."));
    return;
  }
  // Names are compared without case, so "Draw" is refused while a tab "DRAW" exists.
  if (tabbed->FindTab(name, Qt::CaseInsensitive) >= 0) {
    ShowMessage(QStringLiteral("The Tabbed Toolbar already has a tab < %1 >.").arg(name));
    return;
  }
  tabbed->AddTab(name);
  FillTabList();
}

void CAddCustomToTabDlg::OnRemoveTab() {
  // The tab to remove is the one typed in the name box, not the row selected in the list.
  CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar();
  const QString name = m_name->text().trimmed();
  if (!tabbed || name.isEmpty())
    return;
  if (AskYesNo(QStringLiteral("Are you sure you want to remove < %1 > from the Tabbed Toolbar?").arg(name))) {
    tabbed->RemoveTab(name);
    FillTabList();
  }
}

void CAddCustomToTabDlg::accept() {
  // A tab made here, or a tab file not written yet, has no line to add the
  // command to: the live tabs are written first, as the close would.
  CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar();
  // An unreadable file counts as an empty one, so every ticked tab is then missing and the file is
  // written from the live tabs.
  const std::optional<QStringList> lines = ReadToolbarFile(m_folder, kTabbedToolbarFileName);
  QStringList named;
  for (const QString& line : lines.value_or(QStringList()))
    named << SplitToolbarFields(line).value(0);
  bool missing = false;
  // Only ticked tabs matter here. With lines for "Draw" and "Edit", ticking "Draw" leaves the file
  // alone, while ticking a new "Mine" makes it be rewritten.
  for (int i = 0; i < m_list->count(); ++i)
    missing |= m_list->item(i)->checkState() == Qt::Checked && !named.contains(m_list->item(i)->text());
  if (missing && tabbed) {
    QStringList current;
    for (const CToolbarInfo& tab : tabbed->CollectTabs())
      current << TabFileLine(tab, ToolbarCommandTextOfId);
    // A failed write returns before any command is added and without the base accept, so the
    // dialog stays open with its ticks.
    if (!WriteToolbarFile(current, m_folder, kTabbedToolbarFileName)) {
      ShowMessage(QStringLiteral("The toolbar file could not be written in %1.").arg(m_folder));
      return;
    }
  }
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->checkState() == Qt::Checked)
      m_bars.AddCommandToTab(m_folder, m_list->item(i)->text(), m_commandText);
  }
  QDialog::accept();
}
