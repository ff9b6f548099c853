// The all-settings dialog: its tree over the configuration text, the file
// menu, history, search, expand state and Apply.
#include "settings/tree/CAllSettingsDialog.h"

#include "settings/commands/CommandListDialog.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/DialogHost.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"
#include "platform/Windows1252.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/tree/COptionTree.h"
#include "settings/tree/CSearchAQDlg.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the configuration as an editable tree and writes the edited tree back, either into the
// running settings or into a file. OpenDialog splits the configuration's own text into lines,
// LoadConfigText builds the tree's model from them, and TreeLines reverses that for ApplySettings
// and Save. A load has to come first, because EnsureTree creates m_tree there and several methods
// do nothing until it exists. m_currentPath is the target of Save and the source of the title,
// while m_closing keeps the ways of closing from applying a second time. History and expand state
// are carried between sessions as comma-separated registry strings.
const QString kHistoryKey = QStringLiteral("AQ-MostRecent");
const QString kPlacementKey = QStringLiteral("Dialog\\AllSettings");
const QString kExpandKey = QStringLiteral("Dialog\\AllSettings\\Expand");
const QString kFilter = QStringLiteral("Configuration files (*.cfg)|*.cfg||");

// Drops the folder and the last suffix only, so "C:/cfg/plant.v2.cfg" gives "plant.v2".
QString ConfigBaseName(const QString& path) {
  return QFileInfo(path).completeBaseName();
}

}  // namespace

CAllSettingsDialog::CAllSettingsDialog(CConfiguration& configuration, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_configuration(configuration) {
  // The name is appended as it stands, so GetCfgPath has to end with its separator.
  m_defaultPath = configuration.GetCfgPath() + QStringLiteral("Trelvar.cfg");
  m_currentPath = m_defaultPath;
  m_context.configuration = &configuration;
  setWindowTitle(QStringLiteral("All Settings"));
  setSizeGripEnabled(true);
  EnableContextHelp(static_cast<int>(CommandIds::kAQ));
  BuildLayout();
}

CAllSettingsDialog::~CAllSettingsDialog() = default;

// Leaves m_treeLayout empty but gives it all the spare height; EnsureTree puts the tree there on
// the first load.
void CAllSettingsDialog::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  layout->setMenuBar(menuBar);
  QMenu* file = menuBar->addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("Open"), this, [this] { OpenFile(); });
  file->addAction(QStringLiteral("Save"), this, [this] { Save(); });
  file->addAction(QStringLiteral("Save As..."), this, [this] { SaveAs(); });
  m_closeAction = file->addAction(QStringLiteral("Close"), this, [this] { CloseFile(); });
  QMenu* view = menuBar->addMenu(QStringLiteral("View"));
  view->addAction(QStringLiteral("Collapse/Expand All"), this, [this] { ToggleExpandAll(); });
  menuBar->addAction(QStringLiteral("Search"), this, [this] { OpenSearch(); });
  m_recentMenu = menuBar->addMenu(QStringLiteral("Most Recent"));
  // The menu is rebuilt each time it is about to show, because clicks in the tree and GoToItem
  // keep adding to the history.
  connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { FillHistoryMenu(*m_recentMenu); });

  m_treeLayout = new QVBoxLayout;
  layout->addLayout(m_treeLayout, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  SetItemId(line, 1619);
  layout->addWidget(line);

  const auto button = [this](int id, const QString& text) {
    auto* push = new QPushButton(text, this);
    // Without this, each button in a dialog would become the default one as it gains focus. Apply
    // is made the default explicitly below.
    push->setAutoDefault(false);
    SetItemId(push, id);
    return push;
  };
  QPushButton* history = button(1313, QStringLiteral("Most Recent History >"));
  QPushButton* commands = button(1314, QStringLiteral("2-Letter Cmd List..."));
  QPushButton* apply = button(1433, QStringLiteral("Apply to this session"));
  QPushButton* fullSave = button(1425, QStringLiteral("Full Environment Save"));
  QPushButton* search = button(1426, QStringLiteral("&Search..."));
  QPushButton* close = button(2, QStringLiteral("Close"));
  apply->setDefault(true);
  auto* firstRow = new QHBoxLayout;
  firstRow->addWidget(history);
  firstRow->addWidget(commands);
  firstRow->addWidget(search);
  firstRow->addStretch(1);
  auto* secondRow = new QHBoxLayout;
  secondRow->addStretch(1);
  secondRow->addWidget(apply);
  secondRow->addWidget(fullSave);
  secondRow->addWidget(close);
  layout->addLayout(firstRow);
  layout->addLayout(secondRow);

  connect(history, &QPushButton::clicked, this, [this] {
    // The menu lives on the stack, which works because exec returns only after the menu has
    // closed.
    QMenu menu(this);
    FillHistoryMenu(menu);
    menu.exec(GetDialogHost().CursorPos());
  });
  connect(apply, &QPushButton::clicked, this, [this] { ApplyAndClose(); });
  connect(fullSave, &QPushButton::clicked, this, [this] {
    // A save that fails has already shown its message; the dialog then stays open with nothing
    // applied.
    if (Save())
      ApplyAndClose();
  });
  connect(search, &QPushButton::clicked, this, [this] { OpenSearch(); });
  // The same list as "XX" shows.
  connect(commands, &QPushButton::clicked, this, [this] {
    CCommandList list(this);
    FillCommandList(list);
    RunSettingsDialog(list);
  });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  resize(640, 560);
}

// Creates the tree once and does nothing on later calls, so a reload keeps the same widget, its
// column and its signal connection.
void CAllSettingsDialog::EnsureTree() {
  if (m_tree)
    return;
  m_tree = new COptionTree(this, COptionTreeModel::kShowInfo | COptionTreeModel::kShadeExpandColumn |
                                     COptionTreeModel::kShadeCategories);
  SetItemId(m_tree, COptionTree::kControlId);
  m_treeLayout->addWidget(m_tree);
  m_tree->SetNotify(true);
  m_tree->m_dataFolder = m_configuration.GetDataFolder();
  connect(m_tree, &COptionTree::HelpRequested, this, &CAllSettingsDialog::ShowHelpFor);
}

void CAllSettingsDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // OpenDialog may already have been called before the dialog is shown; m_opened keeps the tree
  // from being loaded a second time over edits.
  if (!m_opened)
    OpenDialog();
  // The keys go to the tree first, as the list takes them in the original.
  if (m_tree)
    m_tree->setFocus();
}

void CAllSettingsDialog::OpenDialog() {
  m_opened = true;
  const QString history = ReadRegString(kHistoryKey, QString(), QString());
  QStringList entries;
  // A stored string of one character or none counts as no history. Otherwise each piece loses its
  // trailing spaces but keeps its leading ones: "Grid  ,Snap" gives "Grid" and "Snap".
  if (history.size() > 1) {
    for (const QString& piece : history.split(QLatin1Char(','))) {
      QString label = piece;
      while (!label.isEmpty() && label.back().isSpace())
        label.chop(1);
      entries.push_back(label);
    }
  }
  // The running settings as the configuration would write them, held in memory.
  QStringList lines = m_configuration.ConfigurationFileText().split(QLatin1Char('\n'));
  // Text ending in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b" and "".
  // Dropping it keeps a blank line out of the tree.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  LoadConfigText(lines, ConfigBaseName(m_currentPath));
  // This has to follow LoadConfigText, since on the first opening m_tree is null until that call.
  m_tree->Model().m_history = entries;
  RestorePlacement(kPlacementKey, 1);
  if (!(GetDialogHost().KeyboardModifiers() & Qt::ShiftModifier)) {
    const QString expand = ReadRegString(kExpandKey, QString(), QString());
    if (!expand.isEmpty()) {
      const QStringList numbers = expand.split(QLatin1Char(','), Qt::SkipEmptyParts);
      std::vector<int> ids;
      // The last number is the scroll offset, not an item, so the loop stops one short.
      // "12,40,180" expands items 12 and 40 and scrolls to 180; "180" alone expands nothing.
      // SaveDialogState writes this format.
      for (qsizetype i = 0; i + 1 < numbers.size(); ++i)
        ids.push_back(numbers.at(i).trimmed().toInt());
      m_tree->Model().ExpandById(ids);
      // The offset is only handed over here; the tree puts it into effect in its first paint, when
      // its height is known.
      if (!numbers.isEmpty())
        m_tree->SetInitialScroll(numbers.back().trimmed().toInt());
      m_tree->UpdateTree();
    }
  }
  UpdateTitle();
}

void CAllSettingsDialog::LoadConfigText(const QStringList& lines, const QString& baseName) {
  const WaitCursor wait;
  EnsureTree();
  // An open editor points at an item of the tree about to be replaced, so it is closed before the
  // load, and its text is dropped.
  m_tree->CloseEditor(false);
  LoadConfigLines(m_tree->Model(), lines, baseName, m_context);
  // After a load the next Collapse/Expand All expands, whatever the command did last.
  m_expandNext = true;
  m_tree->UpdateTree();
}

// Reads the whole file before touching the tree, which is why a read error leaves the tree as it
// was. The base name comes from m_currentPath when one is set, so a caller opening another file
// has to set that path first.
bool CAllSettingsDialog::LoadConfigTree(const QString& path) {
  QStringList lines;
  QString error;
  if (!ReadTextLines(path, lines, &error)) {
    ShowMessageBox(QStringLiteral("Unable to open %1\n%2").arg(path, error), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The history belongs to the session rather than to one file, so it is taken out before the load
  // and put back after it.
  const QStringList history = m_tree ? m_tree->Model().m_history : QStringList();
  LoadConfigText(lines, ConfigBaseName(m_currentPath.isEmpty() ? path : m_currentPath));
  m_tree->Model().m_history = history;
  return true;
}

// Commits an open editor first, so a value still being typed is included. If that value is
// refused, the tree shows the reason and the line carries the item's former value. Without a tree
// the result is empty.
QStringList CAllSettingsDialog::TreeLines() {
  if (!m_tree)
    return {};
  m_tree->CloseEditor(true);
  return WriteConfigLines(m_tree->Model(), m_configuration);
}

// Rebuilds the text with CR LF after every line, the last one included, and encodes it as
// Windows-1252 before handing it to the configuration. The print-plot file is written afterwards,
// so it is written from the configuration as just applied.
void CAllSettingsDialog::ApplySettings() {
  const QStringList lines = TreeLines();
  // Straight from memory: no file another copy could write or this one read stale.
  m_configuration.ApplyConfigurationText(Windows1252::Encode(lines.join(QStringLiteral("\r\n")) +
                                                             QStringLiteral("\r\n")));
  GetConfigServices().WritePrintPlotFile(m_configuration);
  SaveDialogState();
  // The history is stored on Apply alone; reject saves the placement and expand state but not the
  // labels visited.
  if (m_tree)
    WriteRegString(kHistoryKey, QString(), m_tree->Model().m_history.join(QLatin1Char(',')), true);
  m_applied = true;
}

// Falls back to the default path when no file is current, without making that path current. The
// running settings are not touched; the "Full Environment Save" button follows with ApplyAndClose
// for that.
bool CAllSettingsDialog::Save() {
  const WaitCursor wait;
  const QString path = m_currentPath.isEmpty() ? m_defaultPath : m_currentPath;
  QString error;
  if (!WriteTextLines(path, TreeLines(), &error)) {
    ShowMessageBox(QStringLiteral("Unable to save %1\n%2\nThe file was not changed.").arg(path, error),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

bool CAllSettingsDialog::SaveAs() {
  FileDialogRequest request;
  request.open = false;
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("cfg");
  const QString start = m_currentPath.isEmpty() ? m_defaultPath : m_currentPath;
  request.initialFolder = QFileInfo(start).absolutePath();
  request.initialFileName = QFileInfo(start).fileName();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  QString path = answer.paths.front();
  // The suffix is added before the check below, so that the question concerns the file really
  // written: "plant" becomes "plant.cfg", while "plant.txt" stays as it is.
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".cfg");
  if (QFileInfo::exists(path) &&
      ShowMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                     MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return false;
  // Save writes to m_currentPath, so the new path has to be set before the call.
  m_currentPath = path;
  UpdateTitle();
  return Save();
}

bool CAllSettingsDialog::OpenFile() {
  FileDialogRequest request;
  request.open = true;
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("cfg");
  request.initialFolder = m_configuration.GetCfgPath();
  request.typeFolders = QStringList{m_configuration.GetCfgPath()};
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  const QString previous = m_currentPath;
  // Set before loading because LoadConfigTree takes the base name from it; a failed read puts the
  // previous path back, so tree, title and Save target still agree.
  m_currentPath = path;
  if (!LoadConfigTree(path)) {
    m_currentPath = previous;
    return false;
  }
  UpdateTitle();
  return true;
}

// Forgets the path only. The tree keeps its contents, the Close action is disabled, and a later
// Save goes to the default path.
void CAllSettingsDialog::CloseFile() {
  m_currentPath.clear();
  UpdateTitle();
}

void CAllSettingsDialog::UpdateTitle() {
  if (m_closeAction)
    m_closeAction->setEnabled(!m_currentPath.isEmpty());
  setWindowTitle(m_currentPath.isEmpty() ? QStringLiteral("All Settings")
                                         : QStringLiteral("All Settings > ") + QFileInfo(m_currentPath).fileName());
}

// Alternates by m_expandNext and does not look at the tree, so rows opened or closed by hand don't
// change what the next call does.
void CAllSettingsDialog::ToggleExpandAll() {
  if (!m_tree)
    return;
  if (m_expandNext)
    m_tree->Model().ExpandAll();
  else
    m_tree->Model().CollapseAll();
  m_expandNext = !m_expandNext;
  m_tree->UpdateTree();
}

void CAllSettingsDialog::OpenSearch() {
  // One search window is kept and shown again. m_search is a QPointer that turns null if the
  // window is destroyed, and then a new one is made.
  if (!m_search)
    m_search = new CSearchAQDlg(*this);
  m_search->show();
  m_search->raise();
}

// A number without an item is ignored. Otherwise the label joins the history, repeats included,
// since HistoryMenuEntries sorts those out.
void CAllSettingsDialog::GoToItem(int number) {
  if (!m_tree)
    return;
  COptionTreeModel& model = m_tree->Model();
  COptionTreeItem* item = model.FindItemById(number);
  if (!item)
    return;
  // Focused, not only selected: the description pane follows the focus.
  model.FocusRow(item, m_tree->PageHeight());
  model.m_history.push_back(item->GetLabelText());
  model.EnsureVisible(item, m_tree->PageHeight());
  m_tree->UpdateTree();
}

QStringList CAllSettingsDialog::HistoryMenuEntries() const {
  QStringList entries;
  if (!m_tree)
    return entries;
  const QStringList& history = m_tree->Model().m_history;
  // Walking from the end keeps the latest spelling of a repeated label: "Grid", "Snap", "grid"
  // gives "grid", "Snap". The limit is applied after the repeats are gone, so they don't use up
  // places.
  for (qsizetype i = history.size() - 1; i >= 0; --i) {
    if (!entries.contains(history.at(i), Qt::CaseInsensitive))
      entries.push_back(history.at(i));
  }
  return entries.mid(0, kHistoryEntries);
}

void CAllSettingsDialog::FillHistoryMenu(QMenu& menu) {
  menu.clear();
  const QStringList entries = HistoryMenuEntries();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString label = entries.at(i);
    QAction* action = menu.addAction(label);
    action->setData(kFirstHistoryId + static_cast<int>(i));
    // The label is captured by value and looked up when clicked, so an entry still works after a
    // reload has given the tree other items. Of several items with that label the first is taken;
    // with none the click does nothing.
    connect(action, &QAction::triggered, this, [this, label] {
      std::vector<int> numbers;
      QStringList labels;
      if (m_tree)
        m_tree->Model().FindItemsByLabel(label, numbers, labels);
      if (!numbers.empty())
        GoToItem(numbers.front());
    });
  }
}

void CAllSettingsDialog::CopyFocusedSetting() {
  const COptionTreeItem* item = m_tree ? m_tree->Model().GetFocusedItem() : nullptr;
  if (!item)
    return;
  const QString name = item->GetLabelText().trimmed();
  QString refusal;
  // The value is read from the running configuration, not from the tree, so an edit not yet
  // applied is not what gets copied.
  const QString value = m_configuration.GetSettingText(name, &refusal);
  if (!refusal.isEmpty())
    ShowMessageBox(refusal, MB_OK);
  CopyTextToClipboard(QStringLiteral("%1 = %2").arg(name, value), false);
}

void CAllSettingsDialog::SaveDialogState() {
  SavePlacement(kPlacementKey);
  if (!m_tree)
    return;
  QString expand;
  // Each expanded id is followed by a comma and the scroll offset closes the string, so with
  // nothing expanded at the top it is "0". OpenDialog relies on the offset being last.
  for (const int number : m_tree->Model().GetExpandedIds())
    expand += QString::number(number) + QLatin1Char(',');
  expand += QString::number(m_tree->Model().ScrollOffset());
  WriteRegString(kExpandKey, QString(), expand, true);
}

void CAllSettingsDialog::ShowHelpFor(const QString& helpText) {
  const int topic = GetHelpIdFromDescription(helpText, m_commandIdOfCode);
  if (topic > 0)
    ShowHelpTopic(topic);
}

void CAllSettingsDialog::ApplyAndClose() {
  ApplySettings();
  // Set before accept, so that a close event arriving while the dialog closes does not apply
  // again.
  m_closing = true;
  accept();
}

void CAllSettingsDialog::keyPressEvent(QKeyEvent* event) {
  // While an editor is open, S, F4 and Enter belong to it; without this test they could open the
  // search or close the dialog in the middle of an edit.
  const bool editing = m_tree && m_tree->Editor();
  if (event->matches(QKeySequence::Copy)) {
    CopyFocusedSetting();
    return;
  }
  if (!editing && (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier))) {
    OpenSearch();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(static_cast<int>(CommandIds::kAQ));
    return;
  }
  // The tree uses up Enter on a focused setting, so what arrives here is for instance Enter on a
  // category row.
  if (!editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    ApplyAndClose();
    return;
  }
  CDialogEx::keyPressEvent(event);
}

void CAllSettingsDialog::closeEvent(QCloseEvent* event) {
  // The window's close box applies, as "Apply to this session" does.
  if (!m_closing) {
    ApplySettings();
    m_closing = true;
  }
  CDialogEx::closeEvent(event);
}

// Marks the dialog as closing before anything else, so a close event that follows does not apply
// what the user chose to drop. An open editor is closed without committing.
void CAllSettingsDialog::reject() {
  m_closing = true;
  if (m_tree)
    m_tree->CloseEditor(false);
  SaveDialogState();
  CDialogEx::reject();
}
