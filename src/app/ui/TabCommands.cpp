// The tab commands, the reorder dialog and their table rows.
#include "app/ui/TabCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/TabOperations.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_SERIAL(CNewTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCloseTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCloseAllTabsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCloseAllButCurrentCommand, CCloseAllTabsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDisableLayoutCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTabReorderCommand, CCommand, 1, ClassCategory::plain);

// ---- CNewTabCommand

bool CNewTabCommand::Start() {
  if (TabOperations* tabs = Host().GetTabOperations())
    tabs->NewUntitledTab();
  return true;
}

// ---- CTabCommand

bool CTabCommand::Start() {
  m_answer.clear();
  return false;
}

QString CTabCommand::GetPrompt() const {
  return QStringLiteral("Enter name or number of Tab> %1").arg(GetInputText());
}

bool CTabCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  m_answer = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CTabCommand::OnFinish() {
  CCommand::OnFinish();
  TabOperations* tabs = Host().GetTabOperations();
  if (tabs && !m_answer.isEmpty() && !tabs->SelectTabByText(m_answer))
    ShowPromptMessage(QStringLiteral("[No tab named %1]").arg(m_answer));
}

// ---- Closing

bool CCloseTabCommand::Start() {
  if (TabOperations* tabs = Host().GetTabOperations())
    tabs->RemoveCurrentTab();
  return true;
}

bool CCloseAllTabsCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs || ShowMessageBox(QStringLiteral("Are you sure?"), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return true;
  // The drawings that go are offered for saving first; a cancel keeps them all.
  if (!Host().SaveModifiedTabs())
    return true;
  tabs->CloseTabs(m_all);
  return true;
}

// ---- CDisableLayoutCommand

bool CDisableLayoutCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  const int disabled = tabs->CurrentLayoutDisabled();
  if (disabled < 0) {
    ShowPromptMessage(QStringLiteral("[The current tab is not a layout tab]"));
  } else if (disabled == 0) {
    ShowMessageBox(QStringLiteral("This layout tab is now disabled."), MB_OK);
    tabs->SetCurrentLayoutDisabled(true);
  } else {
    tabs->SetCurrentLayoutDisabled(false);
  }
  return true;
}

// ---- CTabReorderCommand

bool CTabReorderCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  const QStringList names = tabs->TabNames();
  if (names.size() <= 1)
    return true;
  for (qsizetype i = 0; i < names.size(); ++i)
    for (qsizetype j = i + 1; j < names.size(); ++j)
      if (QFileInfo(names[i]).completeBaseName().compare(QFileInfo(names[j]).completeBaseName(),
                                                          Qt::CaseInsensitive) == 0) {
        ShowMessageBox(QStringLiteral("Reordering not allowed when there are duplicate tab names."), MB_OK);
        return true;
      }
  CTabReorder dialog(names, QApplication::activeWindow());
  if (dialog.exec() == QDialog::Accepted)
    tabs->ApplyTabOrder(dialog.Names());
  return true;
}

// ---- CTabReorder

CTabReorder::CTabReorder(const QStringList& names, QWidget* parent) : QDialog(parent), m_names(names) {
  setWindowTitle(QStringLiteral("Tab Order"));
  setObjectName(QStringLiteral("TabOrder"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("TabNames"));
  row->addWidget(m_list, 1);
  auto* buttons = new QVBoxLayout;
  auto* up = new QPushButton(QStringLiteral("Move Up"), this);
  up->setObjectName(QStringLiteral("MoveUp"));
  auto* down = new QPushButton(QStringLiteral("Move Down"), this);
  down->setObjectName(QStringLiteral("MoveDown"));
  buttons->addWidget(up);
  buttons->addWidget(down);
  buttons->addStretch(1);
  row->addLayout(buttons);
  layout->addWidget(new QLabel(QStringLiteral("Reorder"), this));
  layout->addLayout(row);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(up, &QPushButton::clicked, this, &CTabReorder::MoveUp);
  connect(down, &QPushButton::clicked, this, &CTabReorder::MoveDown);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      m_selected = row;
  });
  Fill();
}

void CTabReorder::Select(int index) {
  if (index >= 0 && index < m_names.size()) {
    m_selected = index;
    m_list->setCurrentRow(index);
  }
}

void CTabReorder::Swap(int other) {
  if (m_selected < 0 || m_selected >= m_names.size() || other < 0 || other >= m_names.size())
    return;
  m_names.swapItemsAt(m_selected, other);
  m_selected = other;
  Fill();
  QApplication::beep();
}

void CTabReorder::Fill() {
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (const QString& name : m_names)
    m_list->addItem(QFileInfo(name).completeBaseName());
  m_list->setCurrentRow(m_selected);
}

constexpr CommandRow kTabCommandsRows[] = {
    {"NT", CommandIds::kNT, RUNTIME_CLASS(CNewTabCommand), "New Tab", "Tab", 4},
    {"/TAB", CommandIds::kSlashTAB, RUNTIME_CLASS(CTabCommand), "Set Tab Index", "Tab", 5},
    {"/CLOSETAB", CommandIds::kSlashCLOSETAB, RUNTIME_CLASS(CCloseTabCommand), "Close Tab", "Tab", 4},
    {"/CLOSEALLTABS", CommandIds::kSlashCLOSEALLTABS, RUNTIME_CLASS(CCloseAllTabsCommand), "Close All Tabs", "Tab", 4},
    {"/CLOSEALLBUTCURRENT", CommandIds::kSlashCLOSEALLBUTCURRENT, RUNTIME_CLASS(CCloseAllButCurrentCommand),
     "Close All But Current", "Tab", 4},
    {"/DISABLELAYOUT", CommandIds::kSlashDISABLELAYOUT, RUNTIME_CLASS(CDisableLayoutCommand), "Disable Layout",
     "Tab", 10},
    {"/TABORDER", CommandIds::kSlashTABORDER, RUNTIME_CLASS(CTabReorderCommand), "Tab Reorder", "Tab", 5},
};
COMMAND_FAMILY(TabCommands, CommandSet::kMain, kTabCommandsRows)
