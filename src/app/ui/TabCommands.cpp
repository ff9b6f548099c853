// The tab commands, the reorder dialog and their table rows.
#include "app/ui/TabCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/TabOperations.h"
#include "config/Settings.h"
#include "config/ValueText.h"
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

// Runs the typed tab commands, which reach the frame's tabs through Host().GetTabOperations() and
// do nothing when it is null. Commands that need no text do their work in Start() and return true;
// those that ask for a name or number return false there and go on in OnTextInput(). Layout tabs
// and view tabs exclude each other, and neither kind is added while more than one drawing tab is
// open, so their Start() methods check the counts first. Reordering works on a copy of the names
// in a modal dialog, and the frame's order changes only after OK.
IMPLEMENT_SERIAL(CNewTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewTabCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(C3DViewTabCommand, CCommand, 1, ClassCategory::plain);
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

// ---- CLayoutTabCommand

namespace {

// Character code of the Tab key as OnChar() receives it.
constexpr unsigned kTabKey = 9;

}  // namespace

// Takes the copy option from the settings, so the choice of the last run is offered again.
// Returning true ends the command, either for want of tabs or after the refusal message; false
// leaves it waiting for the name.
bool CLayoutTabCommand::Start() {
  m_copy = GetSettingValues()->MakeLayoutTabCopy != 0;
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  const TabCounts counts = tabs->Counts();
  if (counts.drawingTabs > 1 || counts.anyView || counts.anyThreeD) {
    ShowMessageBox(QStringLiteral("Sorry, Layout Tabs are not supported when Multiple Drawings loaded or if "
                                  "drawing has View Tabs."),
                   MB_OK);
    return true;
  }
  return false;
}

QString CLayoutTabCommand::GetPrompt() const {
  return QStringLiteral("Enter name for Layout Tab> %1").arg(GetInputText());
}

QString CLayoutTabCommand::GetOptionLine() const {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs || !tabs->Counts().currentIsLayout)
    return {};
  return QStringLiteral("[TAB]=.Make.copy.of.current.Layout.Tab.([%1])").arg(OnOffText(m_copy ? 1 : 0));
}

// Answers true only for the Tab key, which is then used up as the toggle; other characters are
// left to the normal text input. The new state goes to the settings at once, so it stays even when
// the command is cancelled afterwards.
bool CLayoutTabCommand::OnChar(unsigned character) {
  if (character != kTabKey)
    return false;
  m_copy = !m_copy;
  GetSettingValues()->MakeLayoutTabCopy = m_copy ? 1 : 0;
  // GetOptionLine() contains the state of m_copy, so the bar is updated after the toggle.
  UpdatePromptBar(kOptionBar, QString());
  return true;
}

bool CLayoutTabCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  // A cancelled command must leave before the tab is made; the two End calls below belong only to
  // an accepted name.
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  const QString name = text.trimmed().isEmpty() ? QStringLiteral("* Layout *") : text.trimmed();
  // The remembered option can be on while no layout tab is current, so the current tab is checked
  // again before a copy is asked for.
  if (TabOperations* tabs = Host().GetTabOperations())
    tabs->NewLayoutTab(name, m_copy && tabs->Counts().currentIsLayout);
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

// ---- CViewTabCommand

bool CViewTabCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  const TabCounts counts = tabs->Counts();
  // The counterpart of the check in CLayoutTabCommand: an existing layout tab rules out view tabs,
  // just as a view tab there rules out layout tabs.
  if (counts.drawingTabs > 1 || counts.anyLayout) {
    ShowMessageBox(
        QStringLiteral(
            "Sorry, View Tabs are not supported when multiple drawings loaded or Layout Tabs exist."),
        MB_OK);
    return true;
  }
  return false;
}

QString CViewTabCommand::GetPrompt() const {
  return QStringLiteral("Enter name for view tab> %1").arg(GetInputText());
}

bool CViewTabCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  const QString name = text.trimmed().isEmpty() ? QStringLiteral("* View *") : text.trimmed();
  // The second argument is false for a plain view tab; C3DViewTabCommand passes true for the
  // three-dimensional kind.
  if (TabOperations* tabs = Host().GetTabOperations())
    tabs->NewViewTab(name, false);
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

// ---- C3DViewTabCommand

QString C3DViewTabCommand::GetPrompt() const {
  return QStringLiteral("Enter name for 3D View Tab> %1").arg(GetInputText());
}

bool C3DViewTabCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  const TabCounts counts = tabs->Counts();
  if (counts.drawingTabs > 1 || counts.anyLayout) {
    ShowMessageBox(
        QStringLiteral(
            "Sorry, 3D View Tabs are not supported when multiple drawings loaded or Layout Tabs exist."),
        MB_OK);
    return true;
  }
  // The name is never asked: the command answers its own prompt at once.
  if (counts.tabs == 1) {
    tabs->NewViewTab(QStringLiteral(" 3D View : %1 ").arg(counts.tabs), true);
  } else {
    tabs->SelectTab(1);
  }
  return true;
}

// ---- CTabCommand

bool CTabCommand::Start() {
  // OnFinish() acts on whatever m_answer holds, so it starts empty; an escape then leaves nothing
  // to select.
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
  // Blank input counts as "0"; otherwise the outer spaces go, so " 3 " becomes "3". From here on
  // m_answer is not empty and CanCancel() answers false.
  m_answer = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

// The tab is switched here, after the input has been wound up, rather than in OnTextInput(). An
// empty answer means the command was cancelled and is passed over without a message.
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

// Serves both closing commands: m_all is true here and set to false by the constructor of
// CCloseAllButCurrentCommand. Only a Yes goes on; No and Cancel both end the command with the tabs
// untouched.
bool CCloseAllTabsCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs || ShowMessageBox(QStringLiteral("Are you sure?"), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return true;
  // The drawings that go are offered for saving first; a cancel keeps them all.
  if (!Host().SaveModifiedTabs())
    return true;
  // Has to come after the saving above, as the modified drawings may be among the tabs closed.
  tabs->CloseTabs(m_all);
  return true;
}

// ---- CDisableLayoutCommand

bool CDisableLayoutCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (!tabs)
    return true;
  // Three answers share one number: negative for a tab that is no layout, 0 for an enabled layout,
  // and positive for a disabled one. The command therefore works as a toggle, and only disabling
  // is announced.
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
  // The dialog shows base names only, so tabs that differ just in folder, suffix or case could not
  // be told apart: "a/Plan.x" and "b/plan.y" count as duplicates. Each pair is compared once.
  for (qsizetype i = 0; i < names.size(); ++i)
    for (qsizetype j = i + 1; j < names.size(); ++j)
      if (QFileInfo(names[i]).completeBaseName().compare(QFileInfo(names[j]).completeBaseName(),
                                                          Qt::CaseInsensitive) == 0) {
        ShowMessageBox(QStringLiteral("Reordering not allowed when there are duplicate tab names."), MB_OK);
        return true;
      }
  CTabReorder dialog(names, QApplication::activeWindow());
  // The dialog edits its own copy, so Cancel needs no undoing. Names() returns the full names, not
  // the shortened ones in the list.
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
  // Follows clicks in the list. Row -1 means no current row and is ignored, so the move buttons
  // keep acting on the last selected name.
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

// Moves the selected name to the place of its neighbour and keeps it selected, so repeated presses
// carry it along: with A, B, C and B selected, MoveDown() calls Swap(2), giving A, C, B with index
// 2 selected. At the ends the index is -1 or the size, and nothing happens, not even the beep.
void CTabReorder::Swap(int other) {
  if (m_selected < 0 || m_selected >= m_names.size() || other < 0 || other >= m_names.size())
    return;
  m_names.swapItemsAt(m_selected, other);
  m_selected = other;
  Fill();
  QApplication::beep();
}

// Rebuilds the list from m_names. Signals are blocked because clearing and refilling change the
// current row, which would overwrite m_selected before the last line uses it to restore the
// selection.
void CTabReorder::Fill() {
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (const QString& name : m_names)
    m_list->addItem(QFileInfo(name).completeBaseName());
  m_list->setCurrentRow(m_selected);
}

// Ties each typed word to the class that runs it. WithMenu() gives "/CLOSETAB" an entry in the
// File menu as well.
constexpr CommandRow kTabCommandsRows[] = {
    {"NT", CommandIds::kNT, RUNTIME_CLASS(CNewTabCommand), "New Tab", "Tab", 4},
    {"YT", CommandIds::kYT, RUNTIME_CLASS(CLayoutTabCommand), "Layout Tab", "Tab", 5},
    {"/VIEWTAB", CommandIds::kVT, RUNTIME_CLASS(CViewTabCommand), "View Tab", "Tab", 4},
    {"/TAB", CommandIds::kSlashTAB, RUNTIME_CLASS(CTabCommand), "Set Tab Index", "Tab", 5},
    WithMenu(
        {"/CLOSETAB", CommandIds::kSlashCLOSETAB, RUNTIME_CLASS(CCloseTabCommand), "Close Tab", "Tab", 4},
        {FrameMenu::kFile, 1, 50, "&Close", MenuCheck{}, MenuKey::kClose}),
    {"/CLOSEALLTABS", CommandIds::kSlashCLOSEALLTABS, RUNTIME_CLASS(CCloseAllTabsCommand), "Close All Tabs",
     "Tab", 4},
    {"/CLOSEALLBUTCURRENT", CommandIds::kSlashCLOSEALLBUTCURRENT, RUNTIME_CLASS(CCloseAllButCurrentCommand),
     "Close All But Current", "Tab", 4},
    {"/DISABLELAYOUT", CommandIds::kSlashDISABLELAYOUT, RUNTIME_CLASS(CDisableLayoutCommand),
     "Disable Layout", "Tab", 10},
    {"/TABORDER", CommandIds::kSlashTABORDER, RUNTIME_CLASS(CTabReorderCommand), "Tab Reorder", "Tab", 5},
};
COMMAND_FAMILY(TabCommands, CommandSet::kMain, kTabCommandsRows)

// The three-dimensional view tab comes with the surveying commands.
constexpr CommandRow kThreeDTabCommandsRows[] = {
    {"3D", CommandIds::kThreeDViewTab, RUNTIME_CLASS(C3DViewTabCommand), "3D View Tab", "Tessaline", 0},
};
// Registered under its own command set, apart from the main one, so the "3D" row needs a table of
// its own.
COMMAND_FAMILY(ThreeDTabCommands, CommandSet::kSurvey, kThreeDTabCommandsRows)
