// The customise sheet of the command bars and the drop of commands on bars.
#include "settings/toolbars/CCustomizeToolbarsDlg.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/ValueText.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarResources.h"
#include "util/ui/UserMessages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>

namespace {

// Shrink and Grow move the tab bar length by this many pixels per click.
constexpr int kLengthStep = 8;
constexpr int kShortestLength = 200;
constexpr int kScreenMargin = 64;
constexpr unsigned kBeepOk = 0;

// Reads the command id back from the decimal text that mimeData writes, so "35600" gives 35600. A
// missing format, text that is not a number and the id 0 all give nullopt, and the event filter
// then leaves the drag alone.
std::optional<quint32> DraggedId(const QMimeData* data) {
  if (!data || !data->hasFormat(kCommandMimeType))
    return std::nullopt;
  bool ok = false;
  const uint id = QString::fromLatin1(data->data(kCommandMimeType)).toUInt(&ok);
  return ok && id > 0 ? std::optional<quint32>(id) : std::nullopt;
}

}  // namespace

// --- The command list

CCommandDragList::CCommandDragList(QWidget* parent) : QListWidget(parent) {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList CCommandDragList::mimeTypes() const {
  return {kCommandMimeType};
}

// Packs the id from the item's user role, which the Commands page fills in. The caller takes
// ownership of the returned data; a null result means that no drag starts.
QMimeData* CCommandDragList::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty())
    return nullptr;
  auto* data = new QMimeData;
  data->setData(kCommandMimeType, QByteArray::number(items.front()->data(Qt::UserRole).toUInt()));
  // The plain text lets a target that knows nothing of the command format still receive the
  // visible row text.
  data->setText(items.front()->text());
  return data;
}

// --- Drops on the bars

CToolbarDropTarget::CToolbarDropTarget(CCommandBars& bars, QObject* parent) : QObject(parent), m_bars(bars) {}

// Makes each bar and each tab page a drop target. It has to run again whenever a tab is added or
// removed, because a new page has neither the filter nor drops enabled. The leading Detach keeps
// m_attached free of duplicates on such repeated calls.
void CToolbarDropTarget::Attach() {
  Detach();
  auto watch = [this](QToolBar* bar) {
    bar->setAcceptDrops(true);
    bar->installEventFilter(this);
    m_attached.emplace_back(bar);
  };
  for (QToolBar* bar : m_bars.Bars()) {
    // The tabbed toolbar itself is passed over: its buttons sit on the tab pages, which the second
    // loop watches one by one.
    if (bar == m_bars.GetTabbedToolbar())
      continue;
    watch(bar);
  }
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar()) {
    for (int i = 0; i < tabbed->TabCount(); ++i)
      watch(tabbed->TabPage(i));
  }
}

// Undoes Attach. The entries are guarded pointers, so a page destroyed since then reads as null
// and is skipped.
void CToolbarDropTarget::Detach() {
  for (const QPointer<QToolBar>& bar : m_attached) {
    if (!bar)
      continue;
    bar->removeEventFilter(this);
    bar->setAcceptDrops(false);
  }
  m_attached.clear();
}

// Puts the new button in front of the given one; with a null position insertAction appends it. The
// bar becomes the action's parent and so owns it. When MakeAction yields nothing the bar stays
// unchanged.
void CToolbarDropTarget::InsertCommand(CCommandBars& bars, QToolBar& bar, quint32 id, QAction* before) {
  if (QAction* action = bars.MakeAction(id, &bar))
    bar.insertAction(before, action);
}

// Sees the events of the watched bars before they do. Returning true ends the event here; false
// lets the bar handle it as usual, which is what happens to foreign drags and to right-clicks
// beside the buttons.
bool CToolbarDropTarget::eventFilter(QObject* watched, QEvent* event) {
  auto* bar = qobject_cast<QToolBar*>(watched);
  if (!bar)
    return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent. Both events
      // have to be accepted, or Qt will not deliver the drop.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DraggedId(drag->mimeData())) {
        drag->acceptProposedAction();
        return true;
      }
      return false;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (const std::optional<quint32> id = DraggedId(drop->mimeData())) {
        // The button under the pointer becomes the successor of the new one. A drop on the empty
        // part of the bar finds no action, so the new button goes to the end.
        InsertCommand(m_bars, *bar, *id, bar->actionAt(drop->position().toPoint()));
        drop->acceptProposedAction();
        return true;
      }
      return false;
    }
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      // A right-click on a button removes it at once, without a question, and keeps the bar's
      // ordinary context menu from opening.
      if (QAction* action = bar->actionAt(menu->pos())) {
        bar->removeAction(action);
        // Deletion waits for the event loop, because the action may still be in use while this
        // event is being delivered.
        action->deleteLater();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// --- The sheet

CCustomizeToolbarsDlg::CCustomizeToolbarsDlg(CCommandBars& bars, int tabbedLength, QWidget* parent)
    : QDialog(parent), m_bars(bars), m_dropTarget(new CToolbarDropTarget(bars, this)), m_length(tabbedLength) {
  setWindowTitle(QStringLiteral("Customize"));
  setObjectName(QStringLiteral("CustomizeToolbars"));
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  pages->addTab(MakeTabbedToolbarPage(), QStringLiteral("Tabbed Toolbar"));
  pages->addTab(MakeToolbarsPage(), QStringLiteral("Toolbars"));
  pages->addTab(MakeCommandsPage(), QStringLiteral("Commands"));
  pages->addTab(MakeButtonsPage(), QStringLiteral("Buttons"));
  layout->addWidget(pages);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // From here on the bars take drops and lose buttons on a right-click. Close merely rejects the
  // dialog, so this lasts until the dialog object is destroyed.
  m_dropTarget->Attach();
}

CCustomizeToolbarsDlg::~CCustomizeToolbarsDlg() {
  // Destroying the drop target would end its event filtering, but the bars would go on accepting
  // drops; Detach switches that off as well.
  m_dropTarget->Detach();
}

QWidget* CCustomizeToolbarsDlg::MakeTabbedToolbarPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* intro = new QLabel(
      QStringLiteral("Add and Remove toolbars from the Tabbed Toolbar by checking and unchecking toolbars in the listbox"));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  m_barList = new QListWidget(page);
  m_barList->setObjectName(QStringLiteral("BarList"));
  layout->addWidget(m_barList, 1);
  // Connected before the list is first filled, so FillBarList has to hold m_filling while it sets
  // up the rows.
  connect(m_barList, &QListWidget::itemChanged, this, &CCustomizeToolbarsDlg::OnBarRowChanged);

  auto* lengthGroup = new QGroupBox(QStringLiteral("Tab Bar Length"), page);
  auto* lengthLayout = new QHBoxLayout(lengthGroup);
  auto* shrink = new QPushButton(QStringLiteral("Shrink"), lengthGroup);
  auto* grow = new QPushButton(QStringLiteral("Grow"), lengthGroup);
  m_lengthEdit = new QLineEdit(lengthGroup);
  m_lengthEdit->setReadOnly(true);
  lengthLayout->addWidget(shrink);
  lengthLayout->addWidget(grow);
  lengthLayout->addWidget(m_lengthEdit);
  lengthLayout->addWidget(new QLabel(QStringLiteral("pix"), lengthGroup));
  connect(shrink, &QPushButton::clicked, this, &CCustomizeToolbarsDlg::Shrink);
  connect(grow, &QPushButton::clicked, this, &CCustomizeToolbarsDlg::Grow);
  layout->addWidget(lengthGroup);

  auto* tabsGroup = new QGroupBox(QStringLiteral("Tabbed Toolbars"), page);
  auto* tabsLayout = new QHBoxLayout(tabsGroup);
  auto* add = new QPushButton(QStringLiteral("Add Toolbar"), tabsGroup);
  auto* remove = new QPushButton(QStringLiteral("Remove Toolbar"), tabsGroup);
  tabsLayout->addWidget(add);
  tabsLayout->addWidget(remove);
  connect(add, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Toolbar Name"), QStringLiteral("Enter Name"),
                                               QLineEdit::Normal, QString(), &ok);
    // Cancel leaves everything as it was; an empty name confirmed with OK still goes on to
    // AddToolbar.
    if (ok)
      AddToolbar(name);
  });
  connect(remove, &QPushButton::clicked, this, &CCustomizeToolbarsDlg::RemoveSelectedToolbar);
  layout->addWidget(tabsGroup);
  // Both calls write into widgets made above, so they have to come after the length edit and the
  // list exist.
  ShowLength();
  FillBarList();
  return page;
}

// Rebuilds the rows: first the tabs, ticked when visible, then the bars that have no tab of the
// same title, unticked. The user role tells the two kinds apart: -1 for a tab, otherwise the bar's
// index in Bars(). OnBarRowChanged relies on this coding.
void CCustomizeToolbarsDlg::FillBarList() {
  // The items belong to the list from their construction, so setting flags, check state or data
  // emits itemChanged. Without this flag, filling the list would show, hide or insert tabs.
  m_filling = true;
  m_barList->clear();
  QStringList listed;
  // Titles are compared without regard to case, so a tab "File" keeps a bar titled "file" out of
  // the list.
  auto listedAlready = [&listed](const QString& text) { return listed.contains(text, Qt::CaseInsensitive); };
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar()) {
    for (int i = 0; i < tabbed->TabCount(); ++i) {
      const QString caption = tabbed->TabCaption(i);
      if (listedAlready(caption))
        continue;
      auto* item = new QListWidgetItem(caption, m_barList);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(tabbed->IsTabVisible(i) ? Qt::Checked : Qt::Unchecked);
      item->setData(Qt::UserRole, -1);
      listed.push_back(caption);
    }
  }
  const std::vector<QToolBar*> bars = m_bars.Bars();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (bars[b] == m_bars.GetTabbedToolbar() || listedAlready(bars[b]->windowTitle()))
      continue;
    auto* item = new QListWidgetItem(bars[b]->windowTitle(), m_barList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The index is only good as long as Bars() keeps its order; the handler fetches the bars anew
    // and looks this index up.
    item->setData(Qt::UserRole, int(b));
    listed.push_back(bars[b]->windowTitle());
  }
  m_filling = false;
}

// Applies a tick made by the user. A tab row shows or hides its tab, while a bar row inserts a tab
// copied from the bar or removes it again. A bar row keeps its index after being ticked, so
// unticking it removes the tab; once FillBarList has run again, the same title is a tab row and
// unticking only hides it.
void CCustomizeToolbarsDlg::OnBarRowChanged(QListWidgetItem* item) {
  CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar();
  if (m_filling || !tabbed)
    return;
  const bool checked = item->checkState() == Qt::Checked;
  const int barIndex = item->data(Qt::UserRole).toInt();
  if (barIndex < 0) {
    // The row text is the tab's own caption, so the exact comparison finds it. A tab that has gone
    // meanwhile gives a negative index and nothing happens.
    if (const int tab = tabbed->FindTab(item->text(), Qt::CaseSensitive); tab >= 0)
      tabbed->SetTabVisible(tab, checked);
    return;
  }
  const std::vector<QToolBar*> bars = m_bars.Bars();
  if (std::size_t(barIndex) >= bars.size())
    return;
  QToolBar* bar = bars[std::size_t(barIndex)];
  if (checked) {
    // Ids below kFirstToolbarFileId are left out of the new tab; the bar itself keeps them.
    std::vector<quint32> ids;
    for (const quint32 id : CCommandBars::BarCommandIds(*bar)) {
      if (id >= kFirstToolbarFileId)
        ids.push_back(id);
    }
    tabbed->InsertTab(m_barList->row(item), bar->windowTitle(), ids);
    // Has to follow InsertTab, so that the buttons just made take their caption, tooltip and style
    // from the same commands on the other bars.
    m_bars.CopyOriginalLooks();
    m_dropTarget->Attach();
  } else if (const int tab = tabbed->FindTab(bar->windowTitle(), Qt::CaseSensitive); tab >= 0) {
    tabbed->RemoveTabAt(tab);
    m_dropTarget->Attach();
  }
}

void CCustomizeToolbarsDlg::ShowLength() {
  m_lengthEdit->setText(QString::number(m_length));
}

// The limit is tested before the step, so the last step may pass it: 200 is still accepted and
// becomes 192, and the next click only beeps.
void CCustomizeToolbarsDlg::Shrink() {
  if (m_length < kShortestLength) {
    BeepUnlessExpert(kBeepOk);
    return;
  }
  m_length -= kLengthStep;
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar())
    tabbed->SetMinimumLength(m_length);
  ShowLength();
}

// Works like Shrink at the other end. On a screen 1920 pixels wide the limit is 1920 - 64 = 1856;
// a length of 1856 still grows to 1864, and the next click beeps. Without a screen the limit is
// 4096.
void CCustomizeToolbarsDlg::Grow() {
  const QScreen* screen = this->screen();
  const int widest = screen ? screen->geometry().width() - kScreenMargin : 4096;
  if (m_length > widest) {
    BeepUnlessExpert(kBeepOk);
    return;
  }
  m_length += kLengthStep;
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar())
    tabbed->SetMinimumLength(m_length);
  ShowLength();
}

// Spaces around the name are dropped before the tab is made. The targets are attached anew only
// when AddTab succeeds, but the list is rebuilt either way.
void CCustomizeToolbarsDlg::AddToolbar(const QString& name) {
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar(); tabbed && tabbed->AddTab(name.trimmed()))
    m_dropTarget->Attach();
  FillBarList();
}

void CCustomizeToolbarsDlg::RemoveSelectedToolbar() {
  QListWidgetItem* item = m_barList->currentItem();
  if (!item)
    return;
  // The text is copied because FillBarList deletes the item along with the other rows.
  const QString text = item->text();
  if (AskYesNo(QStringLiteral("Are you sure you want to remove < %1 > from the Tabbed Toolbar?").arg(text))) {
    if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar()) {
      tabbed->RemoveTab(text);
      m_dropTarget->Attach();
    }
  }
  // Runs after a "No" too; the rebuild clears the current row, so the next removal needs a new
  // selection.
  FillBarList();
}

QWidget* CCustomizeToolbarsDlg::MakeToolbarsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Toolbars shown:")));
  m_shownBars = new QListWidget(page);
  m_shownBars->setObjectName(QStringLiteral("ShownBars"));
  for (QToolBar* bar : m_bars.Bars()) {
    auto* item = new QListWidgetItem(bar->windowTitle(), m_shownBars);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Neither test needs the main window to be on screen, so a bar counts as shown even while its
    // window is hidden.
    item->setCheckState(bar->isVisibleTo(&m_bars.Window()) || !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
    // These rows carry the bar id, not an index as on the first page, since ShowCommandBar looks
    // for the id.
    item->setData(Qt::UserRole, CCommandBars::BarId(*bar));
  }
  // Connected after the rows are filled, so setting the initial ticks does not show or hide bars
  // and no guard flag is needed.
  connect(m_shownBars, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    m_bars.ShowCommandBar(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
  });
  layout->addWidget(m_shownBars, 1);
  return page;
}

// Lists the commands by category as the source of the drags. Choosing a category refills
// m_commands, whose rows hold the id that mimeData sends and the drop target turns into a button.
QWidget* CCustomizeToolbarsDlg::MakeCommandsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* hint = new QLabel(QStringLiteral("Drag a command onto a toolbar or a tab of the Tabbed Toolbar. "
                                         "Right-click a toolbar button to remove it."));
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* lists = new QHBoxLayout;
  auto* categories = new QListWidget(page);
  categories->setObjectName(QStringLiteral("CommandCategories"));
  m_commands = new CCommandDragList(page);
  m_commands->setObjectName(QStringLiteral("Commands"));
  lists->addWidget(categories, 1);
  lists->addWidget(m_commands, 2);
  layout->addLayout(lists, 1);

  QStringList codes;
  QStringList descriptions;
  QStringList categoryNames;
  QList<unsigned> versions;
  const CCommandAlias& table = GetCommandProcessor().GetCommandTable();
  // Fills the lists in parallel: entry i of each describes the same command.
  table.ListCommands(codes, descriptions, categoryNames, versions);
  // Category -> (code, description, id), sorted by code.
  auto byCategory = std::make_shared<std::map<QString, std::map<QString, std::pair<QString, quint32>>>>();
  for (qsizetype i = 0; i < codes.size(); ++i) {
    // A code without an id is left out, as a drag of id 0 would be refused by DraggedId anyway.
    const quint32 id = table.GetCommandId(codes[i]);
    if (id == 0)
      continue;
    (*byCategory)[categoryNames[i]][codes[i]] = {descriptions[i], id};
    (*byCategory)[QStringLiteral("All Commands")][codes[i]] = {descriptions[i], id};
  }
  // The map yields the names in sorted order, so "All Commands" takes its alphabetical place and a
  // category such as "Account" would come before it.
  for (const auto& [name, rows] : *byCategory)
    categories->addItem(name);
  // The handler shares ownership of the map, which therefore lives on after this method returns. A
  // name that is not in the map leaves the command list empty.
  connect(categories, &QListWidget::currentTextChanged, this, [this, byCategory](const QString& name) {
    m_commands->clear();
    const auto it = byCategory->find(name);
    if (it == byCategory->end())
      return;
    for (const auto& [code, row] : it->second) {
      auto* item = new QListWidgetItem(code + QStringLiteral("  ") + row.first, m_commands);
      item->setData(Qt::UserRole, row.second);
    }
  });
  // Selecting the first row emits currentTextChanged, which fills the command list for the first
  // time; the connection has to be in place by then.
  if (categories->count() > 0)
    categories->setCurrentRow(0);
  return page;
}

// The radio buttons only record a choice. Nothing changes on the bars until one of the two "Apply
// to..." buttons is pressed.
QWidget* CCustomizeToolbarsDlg::MakeButtonsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* styles = new QGroupBox(QStringLiteral("Change  Button Styles"), page);
  auto* stylesLayout = new QVBoxLayout(styles);
  m_textOnly = new QRadioButton(QStringLiteral("Text Only"), styles);
  m_imageOnly = new QRadioButton(QStringLiteral("Image Only"), styles);
  // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
  m_textAndImage = new QRadioButton(QStringLiteral("Text && Image"), styles);
  // A fixed starting choice, not read from the current style of the buttons.
  m_textAndImage->setChecked(true);
  stylesLayout->addWidget(m_textOnly);
  stylesLayout->addWidget(m_imageOnly);
  stylesLayout->addWidget(m_textAndImage);
  stylesLayout->addWidget(new QLabel(QStringLiteral("Apply to..."), styles));
  auto* customOnly = new QPushButton(QStringLiteral("Custom Buttons Only"), styles);
  auto* all = new QPushButton(QStringLiteral("All Buttons"), styles);
  stylesLayout->addWidget(customOnly);
  stylesLayout->addWidget(all);
  connect(customOnly, &QPushButton::clicked, this, &CCustomizeToolbarsDlg::ApplyStyleToCustomButtons);
  connect(all, &QPushButton::clicked, this, &CCustomizeToolbarsDlg::ApplyStyleToAllButtons);
  layout->addWidget(styles);

  auto* names = new QGroupBox(QStringLiteral("Transfer Custom Command Names"), page);
  auto* namesLayout = new QVBoxLayout(names);
  auto* update = new QPushButton(QStringLiteral("Update  Custom Command Button Text"), names);
  namesLayout->addWidget(update);
  auto* note = new QLabel(
      QStringLiteral(" See example below - custom commands defined in MA transfered to Custom toolbar."), names);
  note->setWordWrap(true);
  namesLayout->addWidget(note);
  connect(update, &QPushButton::clicked, this, [this] { m_bars.RefreshCustomButtons(); });
  layout->addWidget(names);
  layout->addStretch(1);
  return page;
}

// Gives the radio button that stands for a style, the reverse of ChosenStyle. The combined style
// leaves the switch and shares the final return, so a reference is returned for any value.
QRadioButton& CCustomizeToolbarsDlg::StyleButton(ButtonStyle style) const {
  switch (style) {
    case ButtonStyle::kCaption:
      return *m_textOnly;
    case ButtonStyle::kIcon:
      return *m_imageOnly;
    case ButtonStyle::kIconAndCaption:
      break;
  }
  return *m_textAndImage;
}

// The radio buttons share one parent and so exclude each other. Should none be checked, the
// combined style applies.
ButtonStyle CCustomizeToolbarsDlg::ChosenStyle() const {
  if (m_textAndImage->isChecked())
    return ButtonStyle::kIconAndCaption;
  if (m_imageOnly->isChecked())
    return ButtonStyle::kIcon;
  if (m_textOnly->isChecked())
    return ButtonStyle::kCaption;
  return ButtonStyle::kIconAndCaption;
}

// Styles the buttons of the two custom toolbars; a bar that does not exist is skipped.
void CCustomizeToolbarsDlg::ApplyStyleToCustomButtons() {
  for (const int barId : {kCustomToolbarId, kCustom100ToolbarId}) {
    if (QToolBar* bar = m_bars.FindBar(barId)) {
      for (QAction* action : bar->actions())
        m_bars.SetButtonStyle(*bar, *action, ChosenStyle());
    }
  }
  m_bars.RefreshCustomButtons();
  // Comes last because it copies from the other bars: the tab buttons of the same commands then
  // take over the style just set.
  m_bars.CopyOriginalLooks();
}

// Sets the chosen style on the actions of every bar directly, with no copying of looks afterwards.
void CCustomizeToolbarsDlg::ApplyStyleToAllButtons() {
  for (QToolBar* bar : m_bars.Bars()) {
    for (QAction* action : bar->actions())
      m_bars.SetButtonStyle(*bar, *action, ChosenStyle());
  }
  // The tab pages are toolbars of their own, so the loop over the bars does not reach their
  // buttons.
  if (CTabbedToolbar* tabbed = m_bars.GetTabbedToolbar()) {
    for (int i = 0; i < tabbed->TabCount(); ++i) {
      for (QAction* action : tabbed->TabPage(i)->actions())
        m_bars.SetButtonStyle(*tabbed->TabPage(i), *action, ChosenStyle());
    }
  }
}
