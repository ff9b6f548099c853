/*
 * Shows a video menu in a dock panel in one of two forms, told apart by m_native: a tree of
 * folders and commands, or one page of a paged menu at a time. Rows carry a number that clicks,
 * notes and previews look up in m_menu or m_pages, so the rows must be rebuilt whenever that data
 * changes. A picked command waits in m_pending and reaches m_run from the event loop. Hovering
 * reports a row's note and command to the tip and preview sinks, and keys the panel does not use
 * itself go to the key sink.
 */
#include "settings/toolbars/CVideoMenuDialog.h"

#include "controls/CPreview.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// In tree form the row's own value, either kVideoMenuFolder or an index into m_menu's commands and
// notes; in paged form the item's index on the shown page.
constexpr int kValueRole = Qt::UserRole;
}

// The preview area is laid out above the tree, while the popup preview is a direct child of the
// dock outside the layout, so it can float over the rows.
CVideoMenuDialog::CVideoMenuDialog(RunText run, PaletteColour palette, QWidget* parent)
    : QDockWidget(parent), m_tree(new QTreeWidget), m_area(new CPreviewWindow), m_popup(new CPreviewWindow(this)), m_run(std::move(run)),
      m_palette(std::move(palette)) {
  setObjectName(QStringLiteral("VideoMenu"));
  setWindowTitle(tr("Video menu"));
  setFeatures(QDockWidget::DockWidgetClosable);
  setAllowedAreas(Qt::RightDockWidgetArea);
  m_tree->setObjectName(QStringLiteral("VideoMenuTree"));
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // Without tracking, mouse moves arrive only while a button is held and hovering would go
  // unnoticed.
  m_tree->setMouseTracking(true);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  m_area->setObjectName(QStringLiteral("VideoMenuPreview"));
  m_area->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(m_area);
  layout->addWidget(m_tree, 1);
  setWidget(body);
  LayoutPreviewArea();
  m_popup->setObjectName(QStringLiteral("VideoMenuPopupPreview"));
  m_popup->setFixedSize(48, 40);
  m_popup->hide();
  connect(m_area, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowContextMenu(m_area->mapToGlobal(at)); });
  // Two filters are needed: key presses go to the tree itself, mouse moves and leaves to its
  // viewport.
  m_tree->installEventFilter(this);
  m_tree->viewport()->installEventFilter(this);
  connect(m_tree, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ActivateRow(item); });
  connect(m_tree, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowContextMenu(m_tree->viewport()->mapToGlobal(at)); });
}

// RowColour compares against m_background only while rows are made, so set the background before
// filling the tree.
void CVideoMenuDialog::SetBackgroundColour(const QColor& colour) {
  m_background = colour;
  QPalette palette = m_tree->palette();
  palette.setColor(QPalette::Base, colour);
  m_tree->setPalette(palette);
}

// The default code differs by form: in a tree 0 means the text colour, in a paged menu any
// negative code does, and there 0 is looked up in the palette.
QColor CVideoMenuDialog::RowColour(int code, bool native) const {
  const bool byDefault = native ? code == 0 : code < 0;
  QColor colour = byDefault || !m_palette ? m_textColour : m_palette(code);
  // A row the colour of the background would be unreadable.
  if (colour == m_background)
    colour = Qt::black;
  return colour;
}

// Empties both forms of the menu at once. m_hovered and m_openFolder point at tree items that
// clear() deletes, so they must not outlive it.
void CVideoMenuDialog::ResetVideoMenu() {
  m_hovered = nullptr;
  m_tree->clear();
  m_native = false;
  m_pages = {};
  m_menu = {};
  m_openFolder = nullptr;
  m_lastFolderCommand.clear();
  // A pick that is already queued finds an empty text when its timer fires, so no command of the
  // old menu runs.
  m_pending.clear();
}

void CVideoMenuDialog::SetPages(std::vector<CMenuPage> pages) {
  ResetVideoMenu();
  m_pages.pages = std::move(pages);
  ShowMenuPage(m_pages.current);
}

void CVideoMenuDialog::SetTree(VideoMenuTree tree) {
  ResetVideoMenu();
  m_native = true;
  m_menu = std::move(tree);
  FillRows(nullptr, m_menu.rows);
}

// Rebuilds the whole tree from m_menu after loading the lines, which leaves all folders closed.
// Unlike ResetVideoMenu it keeps m_lastFolderCommand and a pending pick.
void CVideoMenuDialog::AppendTree(const QStringList& lines) {
  m_native = true;
  LoadVideoMenuRows(lines, m_menu);
  m_tree->setUpdatesEnabled(false);
  m_hovered = nullptr;
  m_tree->clear();
  m_openFolder = nullptr;
  FillRows(nullptr, m_menu.rows);
  m_tree->setUpdatesEnabled(true);
}

// Shows the first page again, whichever page was open before.
void CVideoMenuDialog::AppendPages(const QStringList& lines) {
  m_native = false;
  LoadMenuPages(lines, m_pages.pages);
  m_pages.current = 0;
  ShowMenuPage(0);
}

// Adds the rows in order and calls itself for each row's children; an empty list ends the
// recursion. A null parent means the top level.
void CVideoMenuDialog::FillRows(QTreeWidgetItem* parent, const std::vector<VideoMenuRow>& rows) {
  for (const VideoMenuRow& row : rows) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, row.label);
    item->setData(0, kValueRole, row.value);
    item->setForeground(0, RowColour(row.colour, true));
    FillRows(item, row.children);
  }
}

// Fills the tree only if n is already m_pages.current, so callers set the current page first;
// otherwise, or with no page to show, the tree is left empty.
void CVideoMenuDialog::ShowMenuPage(int n) {
  m_tree->setUpdatesEnabled(false);
  m_hovered = nullptr;
  m_tree->clear();
  if (const CMenuPage* page = m_pages.Shown(); page && m_pages.current == n) {
    for (std::size_t i = 0; i < page->items.size(); ++i) {
      auto* item = new QTreeWidgetItem(m_tree);
      item->setText(0, page->items[i].label);
      item->setData(0, kValueRole, static_cast<int>(i));
      item->setForeground(0, RowColour(page->items[i].colour, false));
    }
  }
  m_tree->setUpdatesEnabled(true);
}

void CVideoMenuDialog::SetPending(const QString& text) {
  m_pending = text;
  // Queued, so the click finishes before the command starts.
  QTimer::singleShot(0, this, [this] {
    // Taken out before m_run is called, so a pick made during the run is not wiped. After two
    // quick picks the first timer runs the later text and the second finds nothing.
    const QString text = std::exchange(m_pending, QString());
    if (!text.isEmpty() && m_run)
      m_run(text);
  });
}

// A row acts in one of three ways: it turns to another page, opens or closes a folder, or queues
// its command.
void CVideoMenuDialog::ActivateRow(QTreeWidgetItem* item) {
  if (!item)
    return;
  const int value = item->data(0, kValueRole).toInt();
  if (!m_native) {
    const CMenuPage* page = m_pages.Shown();
    if (!page || value < 0 || value >= static_cast<int>(page->items.size()))
      return;
    const CMenuItem& entry = page->items[static_cast<std::size_t>(value)];
    // A command starting with "**" is a link to the first page whose name begins with the row's
    // label, in any case: "Doors" finds "DOORS AND WINDOWS". Without a match the first page opens.
    if (entry.command.startsWith(QLatin1String("**"))) {
      int found = 0;
      for (std::size_t i = 0; i < m_pages.pages.size(); ++i) {
        if (m_pages.pages[i].name.startsWith(entry.label, Qt::CaseInsensitive)) {
          found = static_cast<int>(i);
          break;
        }
      }
      // Must be saved before current is overwritten, or the page left behind is lost.
      m_pages.previous = m_pages.current;
      m_pages.current = found;
      ShowMenuPage(found);
      return;
    }
    // A row without a command does nothing, nor cancels a pick just made.
    if (!entry.command.isEmpty())
      SetPending(entry.command);
    return;
  }
  if (value == kVideoMenuFolder) {
    // Clicking a different folder closes the one clicked before it.
    if (m_openFolder && m_openFolder != item)
      m_openFolder->setExpanded(false);
    item->setExpanded(!item->isExpanded());
    m_openFolder = item;
    const QString label = item->text(0);
    // Entries read "label:command", and the label must match exactly. Only the part up to a second
    // colon is used, so "Walls:a:b" queues "a". This happens on closing the folder as well as on
    // opening it.
    for (const QString& entry : m_menu.folderCommands) {
      if (entry.section(QLatin1Char(':'), 0, 0) == label) {
        m_lastFolderCommand = entry.section(QLatin1Char(':'), 1, 1);
        SetPending(m_lastFolderCommand);
        return;
      }
    }
    // Reached by a folder with no command of its own. The closing text is sent once after a folder
    // command holding "/VMP,++"; clearing the memory keeps the next such folder from sending it
    // again.
    if (m_lastFolderCommand.contains(QLatin1String("/VMP,++"), Qt::CaseInsensitive)) {
      m_lastFolderCommand.clear();
      SetPending(QStringLiteral("/VMP,--;"));
    }
    return;
  }
  // Values that are no index into the commands belong to rows that do nothing when clicked.
  if (value >= 0 && value < m_menu.commands.size())
    SetPending(m_menu.commands[value]);
}

// In tree form this scrolls by one page step, which the scroll bar limits to its range, and ctrl
// has no effect.
void CVideoMenuDialog::NextPage(bool ctrl) {
  if (m_native) {
    QScrollBar* bar = m_tree->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
    return;
  }
  m_pages.NextPage(ctrl);
  ShowMenuPage(m_pages.current);
}

void CVideoMenuDialog::PreviousPage(bool ctrl) {
  if (m_native) {
    QScrollBar* bar = m_tree->verticalScrollBar();
    bar->setValue(bar->value() - bar->pageStep());
    return;
  }
  m_pages.PreviousPage(ctrl);
  ShowMenuPage(m_pages.current);
}

// In tree form the text is either a folder's number or the start of its name. Only top-level
// folders are counted: with rows title, folder A, a command, folder B, the text "2" opens folder
// B.
void CVideoMenuDialog::GoToPage(const QString& text) {
  if (!m_native) {
    m_pages.GoToPage(text);
    ShowMenuPage(m_pages.current);
    return;
  }
  bool isNumber = false;
  const int n = text.trimmed().toInt(&isNumber);
  const QString upper = text.toUpper();
  int folder = 0;
  QTreeWidgetItem* match = nullptr;
  // The first top-level row is skipped, as the menu's title.
  for (int i = 1; i < m_tree->topLevelItemCount() && !match; ++i) {
    QTreeWidgetItem* item = m_tree->topLevelItem(i);
    if (item->data(0, kValueRole).toInt() != kVideoMenuFolder)
      continue;
    ++folder;
    if (isNumber ? folder == n : item->text(0).toUpper().startsWith(upper))
      match = item;
  }
  // An unknown name leaves the tree as it is, whereas a number without a folder, such as 0, goes
  // on to close them all.
  if (!isNumber && !match)
    return;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    m_tree->topLevelItem(i)->setExpanded(false);
  if (match) {
    match->setExpanded(true);
    m_tree->scrollToItem(match);
    m_openFolder = match;
  }
}

// Return, Enter and Escape are swallowed here, so they do not reach the base class.
void CVideoMenuDialog::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
  case Qt::Key_PageDown:
    NextPage(ctrl);
    return;
  case Qt::Key_PageUp:
    PreviousPage(ctrl);
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Escape:
    return;
  default:
    QDockWidget::keyPressEvent(event);
  }
}

// Mouse events are only observed and go on to the tree. Handled keys return true, which keeps the
// tree from also moving its current row on Page Down, for example.
bool CVideoMenuDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree->viewport()) {
    if (event->type() == QEvent::MouseMove)
      HoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::Leave)
      SetHovered(nullptr);
  }
  if (watched == m_tree && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      keyPressEvent(key);
      return true;
    default:
      // Typing over the panel is typing on the command line.
      if (m_keySink) {
        m_keySink(*key);
        return true;
      }
      break;
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

// Notes are checked against their own length, so a command without a matching note gives an empty
// text, as do folders and a null row.
QString CVideoMenuDialog::RowNote(const QTreeWidgetItem* item) const {
  if (!item)
    return {};
  const int value = item->data(0, kValueRole).toInt();
  if (value < 0 || value == kVideoMenuFolder)
    return {};
  if (m_native)
    return value < m_menu.notes.size() ? m_menu.notes[value] : QString();
  const CMenuPage* page = m_pages.Shown();
  if (!page || value >= static_cast<int>(page->items.size()))
    return {};
  return page->items[static_cast<std::size_t>(value)].note;
}

// Acts only when the row changes, so moving within one row does not call the sinks again. With no
// row both sinks get an empty text, which tells them the hover has ended.
void CVideoMenuDialog::SetHovered(QTreeWidgetItem* item) {
  if (item == m_hovered)
    return;
  if (m_hovered)
    m_hovered->setBackground(0, QBrush());
  m_hovered = item;
  if (item)
    item->setBackground(0, m_tree->palette().color(QPalette::Highlight).lighter(160));
  if (m_tipSink)
    m_tipSink(RowNote(item));
  if (m_previewSink)
    m_previewSink(RowCommand(item));
}

// The text is returned as stored, so a page link comes back with its leading "**".
QString CVideoMenuDialog::RowCommand(const QTreeWidgetItem* item) const {
  if (!item)
    return {};
  const int value = item->data(0, kValueRole).toInt();
  if (value < 0 || value == kVideoMenuFolder)
    return {};
  if (m_native)
    return value < m_menu.commands.size() ? m_menu.commands[value] : QString();
  const CMenuPage* page = m_pages.Shown();
  if (!page || value >= static_cast<int>(page->items.size()))
    return {};
  return page->items[static_cast<std::size_t>(value)].command;
}

// Places the popup 8 pixels below the last hover point, at the right edge but clear of the scroll
// bar. In a panel 200 wide with a 16-pixel bar, x is 132; in a very narrow panel it stops at 0.
void CVideoMenuDialog::ShowPopupPreview() {
  const QPoint below = m_tree->viewport()->mapTo(this, m_lastHover + QPoint(0, 8));
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  m_popup->move(std::max(width() - arrow - 52, 0), below.y());
  m_popup->raise();
  m_popup->show();
  m_popup->update();
}

void CVideoMenuDialog::HidePopupPreview() {
  m_popup->hide();
}

// Three quarters of the width, with the width capped at 150: a panel 120 wide gives 90, and from
// 150 on the height stays 112.
int CVideoMenuDialog::PreviewAreaHeight() const {
  return previewOn ? std::min(width(), 150) * 3 / 4 : 0;
}

void CVideoMenuDialog::SetPreviewOn(bool on) {
  previewOn = on;
  LayoutPreviewArea();
}

// The floor of 1 covers a panel so narrow that the computed height rounds down to 0.
void CVideoMenuDialog::LayoutPreviewArea() {
  m_area->setVisible(previewOn);
  if (previewOn)
    m_area->setFixedHeight(std::max(PreviewAreaHeight(), 1));
}

void CVideoMenuDialog::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  LayoutPreviewArea();
  // The sink hears of width changes only, since the preview height depends on nothing else; the
  // first resize has no valid old size and is left out.
  if (event->oldSize().width() != event->size().width() && event->oldSize().isValid() && m_resizeSink)
    m_resizeSink();
}

// The position is stored before SetHovered calls the sinks, so a popup shown from a sink lands at
// this point. Over blank space itemAt gives null and the hover ends.
void CVideoMenuDialog::HoverAt(const QPoint& at) {
  m_lastHover = at;
  SetHovered(m_tree->itemAt(at));
}

void CVideoMenuDialog::ApplyMenuFont(const QString& family, int size) {
  // The tree's own font is put back first. Otherwise a second call would save the previous menu
  // font as the original, and "System Default" could no longer restore it.
  if (m_ownFont)
    m_tree->setFont(*std::exchange(m_ownFont, std::nullopt));
  if (family.isEmpty() || family.compare(QLatin1String("System Default"), Qt::CaseInsensitive) == 0)
    return;
  m_ownFont = m_tree->font();
  QFont font(family);
  // Tenths of a point: 4 a step above 76, so 5 is 9.6 points.
  font.setPointSizeF((4 * std::clamp(size, 1, 10) + 76) / 10.0);
  m_tree->setFont(font);
}

// The menu is built anew each time, so its check marks and enabled entries reflect the current
// state.
void CVideoMenuDialog::ShowContextMenu(const QPoint& at) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("***   %1   ***").arg(m_fileName))->setEnabled(false);
  menu.addSeparator();
  QAction* preview = menu.addAction(tr("Show Component Preview"));
  preview->setCheckable(true);
  // Set before toggled is connected, so showing the current state does not count as a switch.
  preview->setChecked(previewOn);
  connect(preview, &QAction::toggled, this, [this](bool on) {
    SetPreviewOn(on);
    if (m_actions.previewSwitched)
      m_actions.previewSwitched(on);
  });
  QAction* popup = menu.addAction(tr("Show Component Popup Preview"));
  popup->setCheckable(true);
  popup->setChecked(popupOn);
  connect(popup, &QAction::toggled, this, [this](bool on) {
    popupOn = on;
    if (m_actions.popupSwitched)
      m_actions.popupSwitched(on);
  });
  // Made again at the next hover.
  connect(menu.addAction(tr("Re-Create Preview Image")), &QAction::triggered, this, [this] {
    for (const QString& path : {lastBitmap, lastPopupBitmap})
      if (!path.isEmpty())
        QFile::remove(path);
  });
  menu.addSeparator();
  // An entry whose action is not set is still listed, but disabled.
  auto add = [&menu](const QString& text, const std::function<void()>& action) {
    QAction* item = menu.addAction(text);
    item->setEnabled(static_cast<bool>(action));
    if (action)
      QObject::connect(item, &QAction::triggered, item, action);
  };
  add(tr("Edit Menu..."), m_actions.edit);
  add(tr("Reload Menu") + QStringLiteral("\t/RVM"), m_actions.reload);
  menu.addSeparator();
  add(tr("Remove Menu"), m_actions.remove);
  add(tr("Load New Menu"), m_actions.loadNew);
  menu.addSeparator();
  add(tr("Toggle Menu OFF"), m_actions.toggleOff);
  // Blocks until the menu closes, which is why the menu can be a local object.
  menu.exec(at);
}
