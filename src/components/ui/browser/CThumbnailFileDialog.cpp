// The thumbnail file dialog.
#include "components/ui/browser/CThumbnailFileDialog.h"

#include "components/ui/ANewFolderNameDialog.h"
#include "components/ui/browser/BrowserListModel.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Runs the browser dialog: a folder tree, one folder's files as thumbnails or details, and a name
// field whose text decides what accept returns. Both file views share one model and one selection,
// so switching views loses nothing. Choosing a folder goes through SetFolder, which keeps tree and
// list in step. Copy, move and delete work on paths taken from the selection, call the file
// operations one file at a time, and then correct the model's rows. Questions and messages go
// through function members such as askOverwrite and tell; this helper gives the two confirmations
// their four answers.
OverwriteAnswer AskFourWay(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return OverwriteAnswer::kYes;
    case QMessageBox::No: return OverwriteAnswer::kNo;
    case QMessageBox::YesToAll: return OverwriteAnswer::kYesToAll;
    default: return OverwriteAnswer::kCancel;
  }
}

}  // namespace

CThumbnailFileDialog::CThumbnailFileDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Open"));
  // The dialog's methods ask and report through these members and never open the boxes directly,
  // so the members must be set before any file operation runs.
  askOverwrite = [this](const QString& name) {
    return AskFourWay(this, QStringLiteral("Confirm File Overwrite"),
                      QStringLiteral("File %1 already exists at the destination, do you want to overwrite it?")
                          .arg(name));
  };
  askDelete = [this](const QString& name) {
    return AskFourWay(this, QStringLiteral("Confirm File Delete"),
                      QStringLiteral("Are you sure you want to send \"%1\" to the Recycle Bin?").arg(name));
  };
  tell = [](const QString& text) { ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION); };
  askNewFolderName = [this] {
    ANewFolderNameDialog dialog(this);
    // A cancelled dialog gives an empty name, which MakeNewFolder takes as "do nothing".
    return dialog.exec() == QDialog::Accepted ? dialog.Name() : QString();
  };

  m_model = new BrowserListModel(this);
  if (const Settings* configuration = GetSettingValues())
    m_model->SetBackground(configuration->BackgroundColor);
  // The lambda looks up tell when the signal arrives, so it follows whatever tell holds at that
  // time.
  connect(m_model, &BrowserListModel::OperationFailed, this, [this](const QString& text) { tell(text); });

  m_folders = new QFileSystemModel(this);
  m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  m_folders->setRootPath(QStringLiteral("/"));
  m_tree = new QTreeView;
  m_tree->setObjectName(QStringLiteral("FolderTree"));
  m_tree->setModel(m_folders);
  m_tree->setRootIndex(m_folders->index(QStringLiteral("/")));
  // Column 0 is the folder's name; the file system model's other columns have no use in a folder
  // tree.
  for (int column = 1; column < m_folders->columnCount(); ++column)
    m_tree->hideColumn(column);
  m_tree->setHeaderHidden(true);
  m_tree->setAcceptDrops(true);
  m_tree->setDropIndicatorShown(true);
  // Drag and drop events of an item view arrive at its viewport, so a filter on the tree itself
  // would not see them.
  m_tree->viewport()->installEventFilter(this);
  // The connection must follow setModel, which gives the view a new selection model.
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { FolderChosen(current); });

  m_icons = new QListView;
  m_icons->setObjectName(QStringLiteral("ThumbnailList"));
  m_icons->setViewMode(QListView::IconMode);
  m_icons->setIconSize(QSize(160, 100));
  m_icons->setGridSize(QSize(176, 130));
  m_icons->setResizeMode(QListView::Adjust);
  m_icons->setMovement(QListView::Static);
  m_icons->setUniformItemSizes(true);
  m_icons->setModel(m_model);
  m_details = new QTreeView;
  m_details->setObjectName(QStringLiteral("DetailsList"));
  m_details->setRootIsDecorated(false);
  m_details->setIconSize(QSize(32, 20));
  m_details->setModel(m_model);
  m_details->setSortingEnabled(true);
  m_details->header()->setSortIndicator(0, Qt::AscendingOrder);
  // Must come after setModel on both views: a view accepts only a selection model that works on
  // its own model, and setModel would replace the shared one.
  m_details->setSelectionModel(m_icons->selectionModel());
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_details)}) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragEnabled(true);
    // The lists give files away but take no drops; files are dropped on the folder tree.
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowContextMenu(at); });
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
  }
  // The name field used here is made further down. That is in order because the model stays empty
  // while the constructor runs, so no row can become current.
  connect(m_icons->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (const BrowserFilePtr file = m_model->FileAt(current.row()))
      m_fileName->setText(m_model->ShownName(*file));
  });
  // A renamed current file shows its new name.
  connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
    const QModelIndex current = m_icons->selectionModel()->currentIndex();
    // The change may span several rows, so the field is rewritten only when the current row lies
    // among them.
    if (current.isValid() && current.row() >= first.row() && current.row() <= last.row())
      if (const BrowserFilePtr file = m_model->FileAt(current.row()))
        m_fileName->setText(m_model->ShownName(*file));
  });
  m_views = new QStackedWidget;
  m_views->addWidget(m_icons);
  m_views->addWidget(m_details);

  auto* splitter = new QSplitter;
  splitter->addWidget(m_tree);
  splitter->addWidget(m_views);
  splitter->setStretchFactor(1, 3);

  m_find = new QLineEdit;
  m_find->setObjectName(QStringLiteral("FindField"));
  m_find->setPlaceholderText(QStringLiteral("Find"));
  // textEdited reports typing only, so text set by code would not start a search.
  connect(m_find, &QLineEdit::textEdited, this, [this](const QString& text) { FindNext(text); });
  m_showDetails = new QCheckBox(QStringLiteral("Show Details"));
  // The box and the view can each change the other; SetThumbnailView ends that circle by comparing
  // first.
  connect(m_showDetails, &QCheckBox::toggled, this, [this](bool on) { SetThumbnailView(!on); });
  auto* home = new QPushButton(QStringLiteral("Home"));
  m_home = home;
  connect(home, &QPushButton::clicked, this, [this] { SetFolder(QDir::homePath()); });
  auto* top = new QHBoxLayout;
  top->addWidget(home);
  top->addWidget(m_showDetails);
  top->addStretch();
  top->addWidget(m_find);

  m_fileName = new QLineEdit;
  m_fileName->setObjectName(QStringLiteral("FileNameField"));
  auto* nameRow = new QHBoxLayout;
  m_nameLabel = new QLabel(QStringLiteral("File name:"));
  nameRow->addWidget(m_nameLabel);
  nameRow->addWidget(m_fileName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton* newFolder =
      buttons->addButton(QStringLiteral("Make New Folder"), QDialogButtonBox::ActionRole);
  newFolder->setObjectName(QStringLiteral("MakeNewFolder"));
  m_newFolder = newFolder;
  connect(newFolder, &QPushButton::clicked, this, [this] { MakeNewFolder(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CThumbnailFileDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  nameRow->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addLayout(nameRow);
  resize(980, 640);
  m_fileName->setFocus();

  const auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* key = new QShortcut(keys, this);
    // The keys work while the focus is in the dialog or in one of its child widgets.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    // The hatch form offers no file operations.
    connect(key, &QShortcut::activated, this, [this, action] {
      if (!m_hatchForm)
        action();
    });
  };
  // Each action reads the shared selection when its key is pressed, so one set of shortcuts serves
  // both views.
  shortcut(QKeySequence::Copy, [this] { CopySelection(false); });
  shortcut(QKeySequence::Cut, [this] { CopySelection(true); });
  shortcut(QKeySequence::Paste, [this] { PasteFiles(); });
  shortcut(QKeySequence::Delete, [this] { DeleteSelection(); });
}

CThumbnailFileDialog::~CThumbnailFileDialog() = default;

void CThumbnailFileDialog::SetFolder(const QString& folder) {
  // Relative paths are made absolute and cleaned first, so that two spellings of one folder
  // compare equal below.
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // A path that is not an existing folder is ignored without a message, and the present listing
  // stays.
  if (!QFileInfo(clean).isDir())
    return;
  // Besides saving a second listing, this stops the recursion: selecting the tree item below calls
  // FolderChosen, which calls this method again with the same folder.
  if (clean == m_model->Folder())
    return;
  // The model must take the folder before the tree does. In the other order the nested call from
  // the tree would not find the folder already set, and would list it itself.
  m_model->SetFolder(clean);
  const QModelIndex item = m_folders->index(clean);
  if (item.isValid() && m_tree->currentIndex() != item) {
    m_tree->setCurrentIndex(item);
    m_tree->scrollTo(item);
  }
  // The arrow is set to match the shared sort that the listing has just used. Keys count from 1
  // and columns from 0, so kModified, 4, marks column 3.
  m_details->header()->setSortIndicator(int(BrowserFileSet::CurrentKey()) - 1,
                                        BrowserFileSet::CurrentOrder() == BrowserSortOrder::kAscending
                                            ? Qt::AscendingOrder
                                            : Qt::DescendingOrder);
}

QString CThumbnailFileDialog::Folder() const {
  return m_model->Folder();
}

void CThumbnailFileDialog::FolderChosen(const QModelIndex& index) {
  if (index.isValid())
    SetFolder(m_folders->filePath(index));
}

void CThumbnailFileDialog::SetThumbnailView(bool thumbnails) {
  m_views->setCurrentWidget(thumbnails ? static_cast<QWidget*>(m_icons) : m_details);
  // Leaving the thumbnail view stops the timer; pictures already made are kept, and the work
  // resumes on return.
  m_model->SetThumbnailsWanted(thumbnails);
  // With thumbnails false and the box unchecked, the box gets checked, and its signal calls this
  // method once more with false. Now the two states agree and the calls end.
  if (m_showDetails->isChecked() == thumbnails)
    m_showDetails->setChecked(!thumbnails);
}

bool CThumbnailFileDialog::IsThumbnailView() const {
  return m_views->currentWidget() == m_icons;
}

QAbstractItemView* CThumbnailFileDialog::CurrentView() const {
  return IsThumbnailView() ? static_cast<QAbstractItemView*>(m_icons) : m_details;
}

void CThumbnailFileDialog::SelectPaths(const QStringList& paths) {
  QItemSelectionModel* selection = m_icons->selectionModel();
  selection->clearSelection();
  for (const QString& path : paths) {
    // Rows are found by exact path, so the path is cleaned first; one that is not listed is passed
    // over.
    const int row = m_model->RowOfPath(QDir::cleanPath(path));
    // Whole rows are selected without making any of them current, so the name field keeps its
    // text.
    if (row >= 0)
      selection->select(m_model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

QStringList CThumbnailFileDialog::SelectedPaths() const {
  QModelIndexList rows = m_icons->selectionModel()->selectedRows();
  // The selection need not come in list order; sorting makes the file operations and their
  // questions run from top to bottom.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList paths;
  for (const QModelIndex& row : rows) {
    // Paths are handed out instead of indexes because the operations remove rows as they go, which
    // would shift the remaining indexes.
    if (const BrowserFilePtr file = m_model->FileAt(row.row()))
      paths << file->FullPath();
  }
  return paths;
}

// Asks for a name, confirms it, makes the folder inside the one shown and brings it into view in
// the tree. The result is its path, or empty whenever the user or a check stops it. The list stays
// on the parent folder.
QString CThumbnailFileDialog::MakeNewFolder() {
  const QString parent = Folder();
  // The root has no parent folder to make a child beside.
  if (parent.isEmpty() || QDir(parent).isRoot())
    return {};
  const QString name = askNewFolderName();
  // The name dialog lets no bad name through; a caller's name is checked again.
  if (name.isEmpty())
    return {};
  if (!ANewFolderNameDialog::IsValidName(name)) {
    tell(ANewFolderNameDialog::RefusalText());
    return {};
  }
  const QString question =
      QStringLiteral(
          "You have instructed me to make a new folder called \"%1\" as a child folder to %2\nIs this "
          "correct?")
          .arg(name, QDir::toNativeSeparators(parent));
  if (ShowMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return {};
  const QString path = QDir(parent).filePath(name);
  // A plain file of that name stops it as well, since exists() does not ask what kind of entry it
  // finds.
  if (QFileInfo::exists(path)) {
    tell(QStringLiteral("The specified folder already exists."));
    return {};
  }
  // Success is confirmed by looking at the disk as well as by mkdir's own answer.
  if (!QDir(parent).mkdir(name) || !QFileInfo(path).isDir()) {
    tell(QStringLiteral("The folder \"%1\" could not be made in %2.")
             .arg(name, QDir::toNativeSeparators(parent)));
    return {};
  }
  const QModelIndex parentItem = m_folders->index(parent);
  if (parentItem.isValid())
    m_tree->expand(parentItem);
  const QModelIndex item = m_folders->index(path);
  if (item.isValid())
    m_tree->scrollTo(item);
  return path;
}

bool CThumbnailFileDialog::FindNext(const QString& text) {
  if (text.isEmpty())
    return false;
  // The search begins at the current row, not after it. A match for "br" therefore stays selected
  // when the user types on to "bra", as long as it still fits.
  const int current = m_icons->currentIndex().isValid() ? m_icons->currentIndex().row() : 0;
  // Names are compared by their beginning and without regard to case; the wrap flag brings in the
  // rows above the current one.
  const qsizetype found = m_model->Files().Find(current, text, kFindName | kFindPrefix | kFindWrap);
  if (found < 0)
    return false;
  const QModelIndex item = m_model->index(int(found), 0);
  // Making the row current also puts its name into the name field, through the currentChanged
  // connection.
  m_icons->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  CurrentView()->scrollTo(item);
  return true;
}

void CThumbnailFileDialog::CopySelection(bool cut) {
  // This list belongs to the dialog and is not the system's clipboard. Only paths are noted, and a
  // cut file stays where it is until it is pasted.
  m_clipboard = SelectedPaths();
  m_cut = cut;
}

// Carries out paste, send and drop alike. The first failure or a cancel ends the run, and files
// already handled stay copied or moved. A file skipped by the user's answer does not end it.
void CThumbnailFileDialog::CopyInto(const QStringList& paths, const QString& folder, bool move) {
  if (!IsDiskWritable(folder)) {
    tell(QStringLiteral("Cannot copy: the disk is write-protected.\nPlease remove the write-protection or use "
                        "another disk."));
    return;
  }
  // Lives for one call only, so "Yes to All" does not carry over to a later paste or drop.
  bool yesToAll = false;
  for (const QString& path : paths) {
    // Space is checked anew before each file, because the files before it may have used it up. A
    // move has to pass the same check.
    if (!HasDiskSpace(folder, QFileInfo(path).size())) {
      tell(QStringLiteral("The file being copied is too large for the destination drive.\nIf possible, insert a "
                          "disk with a higher capacity."));
      return;
    }
    const FileOpOutcome outcome = CopyFileInto(path, folder, move, askOverwrite, yesToAll);
    if (!outcome.ok) {
      // A cancel comes back as a failure without a message and ends the run silently.
      if (!outcome.message.isEmpty())
        tell(outcome.message);
      return;
    }
    if (outcome.skipped)
      continue;
    if (move)
      m_model->RemoveFile(QDir::cleanPath(path));
    // The model ignores a destination outside the folder it shows, so every result can be passed
    // on. For a move the source row goes first.
    m_model->UpdateFile(QDir::cleanPath(outcome.path));
  }
}

void CThumbnailFileDialog::PasteFiles() {
  const QStringList paths = m_clipboard;
  CopyInto(paths, Folder(), m_cut);
  if (m_cut) {
    bool allMoved = true;
    // The cut list is emptied only when no source is left on the disk; after a cancel or a skipped
    // file it stays. A copied list also stays and can be pasted again.
    for (const QString& path : paths)
      allMoved = allMoved && !QFileInfo::exists(path);
    if (allMoved)
      m_clipboard.clear();
  }
}

void CThumbnailFileDialog::SendToDocuments() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder is made when it does not exist yet; without one nothing is copied.
  if (documents.isEmpty() || !QDir().mkpath(documents))
    return;
  CopyInto(SelectedPaths(), documents, false);
}

void CThumbnailFileDialog::MoveSelectionTo(const QString& folder) {
  CopyInto(SelectedPaths(), folder, true);
}

void CThumbnailFileDialog::DeleteSelection() {
  bool yesToAll = false;
  // The loop runs over a list of path strings taken at the start, so removing rows from the model
  // does not disturb it.
  for (const QString& path : SelectedPaths()) {
    if (!yesToAll) {
      const OverwriteAnswer answer = askDelete(QFileInfo(path).fileName());
      // Cancel ends the whole run, while No passes over this one file; files already sent to the
      // trash stay there.
      if (answer == OverwriteAnswer::kCancel)
        break;
      if (answer == OverwriteAnswer::kNo)
        continue;
      // Once this is true, the remaining files are deleted without a question.
      yesToAll = answer == OverwriteAnswer::kYesToAll;
    }
    const FileOpOutcome outcome = DeleteToTrash(path);
    if (!outcome.ok) {
      tell(outcome.message);
      break;
    }
    m_model->RemoveFile(QDir::cleanPath(path));
  }
}

void CThumbnailFileDialog::ShowContextMenu(const QPoint& at) {
  QAbstractItemView* view = CurrentView();
  const QModelIndex item = view->indexAt(at);
  // A right click on an unselected item selects it alone, so the commands act on what was clicked.
  // Inside a selection of several files the selection is kept, and the commands apply to all of
  // them.
  if (item.isValid() && !view->selectionModel()->isSelected(item))
    view->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const bool withItem = item.isValid();
  QMenu menu(this);
  // The menu opens with the item's picture and name when it has a thumbnail.
  const BrowserFilePtr file = withItem ? m_model->FileAt(item.row()) : nullptr;
  const QImage picture = file ? m_model->ThumbnailOf(file->FullPath()) : QImage();
  if (!picture.isNull()) {
    auto* header = new QWidget(&menu);
    auto* column = new QVBoxLayout(header);
    auto* image = new QLabel;
    image->setPixmap(QPixmap::fromImage(picture));
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addWidget(new QLabel(file->Name()), 0, Qt::AlignHCenter);
    // A plain menu action cannot hold a picture above a text, so a widget action carries both. It
    // belongs to the menu and goes away with it.
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(header);
    action->setObjectName(QStringLiteral("ThumbnailPicture"));
    menu.addAction(action);
    menu.addSeparator();
  }
  QMenu* sendTo = menu.addMenu(QStringLiteral("Se&nd To"));
  sendTo->addAction(QStringLiteral("My Documents"), this, &CThumbnailFileDialog::SendToDocuments);
  sendTo->setEnabled(withItem);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Cu&t"), this, [this] { CopySelection(true); })->setEnabled(withItem);
  menu.addAction(QStringLiteral("&Copy"), this, [this] { CopySelection(false); })->setEnabled(withItem);
  // Paste depends on the noted files and not on the clicked item, so it also works on the empty
  // part of the view.
  menu.addAction(QStringLiteral("&Paste"), this, &CThumbnailFileDialog::PasteFiles)
      ->setEnabled(!m_clipboard.isEmpty());
  menu.addSeparator();
  menu.addAction(QStringLiteral("&Delete"), this, &CThumbnailFileDialog::DeleteSelection)->setEnabled(withItem);
  // Only the name column can be edited, so a click in another column of the details view is led to
  // column 0.
  menu.addAction(QStringLiteral("&Rename"), this, [view, item] { view->edit(item.siblingAtColumn(0)); })
      ->setEnabled(withItem);
  // The position is in viewport coordinates and has to be mapped to the screen; the menu opens 24
  // pixels to the right of the click.
  menu.exec(view->viewport()->mapToGlobal(at + QPoint(24, 0)));
}

bool CThumbnailFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_tree->viewport())
    return QDialog::eventFilter(watched, event);
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QDialog::eventFilter(watched, event);
  // The cast holds for all three types, since Qt derives the drag enter and drag move events from
  // QDropEvent.
  auto* drop = static_cast<QDropEvent*>(event);
  const bool ours = drop->source() == m_icons || drop->source() == m_details;
  const QModelIndex target = m_tree->indexAt(drop->position().toPoint());
  const QString folder = target.isValid() ? m_folders->filePath(target) : QString();
  // Refuses drags from elsewhere, a place without a folder under it, and the folder already shown.
  // Returning true keeps the tree's own drop handling out in each of these cases.
  if (!ours || folder.isEmpty() || QDir::cleanPath(folder) == Folder()) {
    drop->ignore();
    return true;
  }
  drop->setDropAction(Qt::MoveAction);
  drop->accept();
  // Enter and move events only show that the drop would be taken; files move on the drop itself.
  // They come from the current selection, and the event's data is not read.
  if (type == QEvent::Drop)
    MoveSelectionTo(folder);
  return true;
}

// Call this before SetFolder: the model applies the mode when it next lists a folder, and
// SetFolder returns early for the folder already shown.
void CThumbnailFileDialog::SetHatchForm(bool on) {
  m_hatchForm = on;
  m_model->SetHatchMode(on);
  setWindowTitle(on ? QStringLiteral("Hatch Name") : QStringLiteral("Open"));
  m_nameLabel->setText(on ? QStringLiteral("Hatch Name:") : QStringLiteral("File name:"));
  // The patterns live in one folder, and their files are the library's own.
  for (QWidget* widget : {static_cast<QWidget*>(m_tree), m_home, m_newFolder})
    widget->setVisible(!on);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_details)}) {
    // One pattern is chosen at a time, and dragging, renaming and the context menu are switched
    // off. The file shortcuts remain connected but test m_hatchForm themselves.
    view->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    view->setDragEnabled(!on);
    view->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setContextMenuPolicy(on ? Qt::NoContextMenu : Qt::CustomContextMenu);
  }
}

void CThumbnailFileDialog::accept() {
  const QString text = m_fileName->text().trimmed();
  // An empty or blank name leaves the dialog open without a message.
  if (text.isEmpty())
    return;
  // Any typed name is taken: the caller says when no pattern has it.
  if (m_hatchForm) {
    // In the hatch form the result is the trimmed name as typed, not a path.
    m_selectedPath = text;
    QDialog::accept();
    return;
  }
  // A relative name counts from the folder shown: "plan.zqd" in "/home/u" becomes
  // "/home/u/plan.zqd", and ".." leads to the folder above.
  const QString path = QFileInfo(text).isAbsolute() ? text : Folder() + QLatin1Char('/') + text;
  // A folder typed in the name field is opened, as in the standard dialog.
  if (QFileInfo(path).isDir()) {
    SetFolder(path);
    m_fileName->clear();
    return;
  }
  if (!QFileInfo(path).isFile()) {
    tell(QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  // The result is stored only here and in the hatch case, just before closing; a refused name
  // leaves the earlier value.
  m_selectedPath = QDir::cleanPath(path);
  QDialog::accept();
}
