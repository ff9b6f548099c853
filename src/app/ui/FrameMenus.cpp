// The main frame's menus, laid out from the command rows and the frame's own
// items, and their update when a popup opens.
#include "app/ui/FrameMenus.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/RecentFiles.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/FrameServices.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "platform/LocalText.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "util/CommandIds.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace {

// Zoom all is the frame's: it zooms the view without a command.
// Save keeps the drawing's own name; it asks one only where "DS" must.
constexpr FrameOwnItem kOwnItems[] = {
    {CommandIds::kFileSave, {FrameMenu::kFile, 1, 30, "&Save", MenuCheck{}, MenuKey::kSave}},
    {CommandIds::kQU, {FrameMenu::kFile, 9, 10, "&Quit", MenuCheck{}, MenuKey::kQuit}},
    {CommandIds::kZA, {FrameMenu::kView, 1, 10, "Zoom All"}},
    {CommandIds::kDotPROMPT1, {FrameMenu::kView, 2, 10, "Prompt Line 1", kCheckedByFrame}},
    {CommandIds::kDotPROMPT2, {FrameMenu::kView, 2, 20, "Prompt Line 2", kCheckedByFrame}},
    {CommandIds::kDotPROMPT3, {FrameMenu::kView, 2, 30, "Prompt Line 3", kCheckedByFrame}},
    {CommandIds::kAbout, {FrameMenu::kHelp, 1, 10, "&About Trelvar Pro..."}},
    // The survey set's switch: the menu says how to show the set while it is hidden.
    {CommandIds::kSlashTESSALINE, {FrameMenu::kSurvey, 3, 10, "Show Tessaline Commands\t/TESSALINE"}},
};

// Null for a menu without a title (the rows' test names any such row).
const FrameMenuTitle* TitleOf(FrameMenu menu) {
  const auto titles = FrameMenuTitles();
  const auto it = std::find_if(titles.begin(), titles.end(),
                               [menu](const FrameMenuTitle& title) { return title.menu == menu; });
  return it != titles.end() ? &*it : nullptr;
}

// kNone breaks out of the switch to UnknownKey, which AddMenu reads as "no shortcut". The switch
// has no default, so a key added to MenuKey without a case here gets no shortcut either.
QKeySequence::StandardKey StandardKeyOf(MenuKey key) {
  switch (key) {
    case MenuKey::kNone:
      break;
    case MenuKey::kNew:
      return QKeySequence::New;
    case MenuKey::kOpen:
      return QKeySequence::Open;
    case MenuKey::kSave:
      return QKeySequence::Save;
    case MenuKey::kSaveAs:
      return QKeySequence::SaveAs;
    case MenuKey::kClose:
      return QKeySequence::Close;
    case MenuKey::kPrint:
      return QKeySequence::Print;
    case MenuKey::kQuit:
      return QKeySequence::Quit;
    case MenuKey::kUndo:
      return QKeySequence::Undo;
    case MenuKey::kRedo:
      return QKeySequence::Redo;
  }
  return QKeySequence::UnknownKey;
}

// One line of a menu before it is laid out. It owns nothing: the pointers lead into the command
// rows, kOwnItems, the title table and kPlacedSubmenus, which must outlive it. A non-null submenu
// marks a submenu line, whose id is 0 and not used.
struct PlacedItem {
  quint32 id;
  const char* code;  // null for the frame's own items and for submenus
  const MenuItem* item;
  const FrameMenuTitle* submenu = nullptr;
};

// Gathers from three sources in turn: the command rows, the frame's own items, then the submenus
// placed in a section. The sort at the end mixes them by position.
std::vector<PlacedItem> ItemsOf(FrameMenu menu) {
  std::vector<PlacedItem> items;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.menu.menu == menu)
        items.push_back({row.id, row.code, &row.menu});
    }
  }
  for (const FrameOwnItem& own : kOwnItems) {
    if (own.item.menu == menu)
      items.push_back({own.id, nullptr, &own.item});
  }
  // A placed submenu ends its section; its own MenuItem lives in the table.
  const auto titles = FrameMenuTitles();
  // Static because the returned items point into it after this call ends. It takes one entry for
  // each title, placed or not, so that index i means the same title in both lists; skipping the
  // unplaced ones here would pair submenus with the wrong titles.
  static const std::vector<MenuItem> kPlacedSubmenus = [titles] {
    std::vector<MenuItem> placed;
    for (const FrameMenuTitle& title : titles)
      placed.push_back({title.parent, title.section, 255, title.title});
    return placed;
  }();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    // Section 0 means the submenu has no place among the items; FrameMenuEntries appends those
    // after them.
    if (titles[i].parent == menu && titles[i].section != 0)
      items.push_back({0, nullptr, &kPlacedSubmenus[i], &titles[i]});
  }
  // The section counts before the order: in the File menu Save at (1, 30) comes before Quit at (9,
  // 10). Being stable, the sort leaves items with equal section and order as they were gathered,
  // command rows first.
  std::stable_sort(items.begin(), items.end(), [](const PlacedItem& a, const PlacedItem& b) {
    return std::pair(a.item->section, a.item->order) < std::pair(b.item->section, b.item->order);
  });
  return items;
}

FrameMenuEntry Separator() {
  FrameMenuEntry entry;
  entry.kind = FrameMenuEntry::Kind::kSeparator;
  return entry;
}

// A menu without an item left (separators aside) is not shown.
void HideIfEmpty(QMenu& menu) {
  // A submenu counts through its own action. AddMenu finishes each child before its parent gets
  // here, so a parent holding nothing but hidden submenus is hidden too.
  for (QAction* action : menu.actions()) {
    if (action->isVisible() && !action->isSeparator())
      return;
  }
  menu.menuAction()->setVisible(false);
}

// Builds one menu and, by calling itself, the submenus below it. A null parent puts the menu on
// the menu bar.
QMenu* AddMenu(CMainFrame& frame, QMenu* parent, const FrameMenuTitle& title) {
  const QString text = tv::LocalText(QString::fromUtf8(title.title));
  QMenu* menu = parent ? parent->addMenu(text) : frame.menuBar()->addMenu(text);
  // The visible text may be translated, so the English title is kept beside it as a name that does
  // not change with the language.
  menu->menuAction()->setProperty(kEnglishMenuTitle, QString::fromUtf8(title.title));
  for (const FrameMenuEntry& entry : FrameMenuEntries(title.menu)) {
    switch (entry.kind) {
      case FrameMenuEntry::Kind::kSeparator:
        menu->addSeparator();
        break;
      case FrameMenuEntry::Kind::kSubmenu:
        // The lookup finds a title here, because FrameMenuEntries takes entry.submenu from the
        // same title table.
        AddMenu(frame, menu, *TitleOf(entry.submenu));
        break;
      case FrameMenuEntry::Kind::kItem: {
        // Items whose command is not built stay out of the menus until it is.
        if (!entry.frameOwn && !GetCommandProcessor().IsKnownCommandId(entry.id))
          break;
        QAction* action = menu->addAction(tv::LocalMenuText(entry.text));
        SetCommandId(*action, entry.id);
        action->setCheckable(entry.checkable);
        if (entry.key != QKeySequence::UnknownKey)
          action->setShortcuts(FrameMenuKeys(entry.key));
        // The menu's Quit closes the window (whose close asks about every
        // modified drawing); the typed "QU" asks its own questions first.
        if (entry.frameOwn && entry.id == CommandIds::kQU)
          QObject::connect(action, &QAction::triggered, &frame,
                           [&frame] { frame.Services().RouteCommand(int(CommandIds::kQU)); });
        else
          QObject::connect(action, &QAction::triggered, &frame,
                           [&frame, id = entry.id] { frame.SendCommand(int(id)); });
        break;
      }
    }
  }
  const bool isFileMenu = title.menu == FrameMenu::kFile;
  // The recent files go in before the update, so that it runs over the menu's final set of items.
  // The names are read anew at each opening.
  QObject::connect(menu, &QMenu::aboutToShow, &frame, [&frame, menu, isFileMenu] {
    if (isFileMenu)
      FillRecentFileItems(frame, *menu, CRecentFileList().Names());
    ApplyMenuUpdate(*menu, *GetSettingValues(), FrameMenuState(frame));
  });
  HideIfEmpty(*menu);
  return menu;
}

}  // namespace

// The fallbacks apply only when the platform has no binding at all. Other standard keys without
// one give an empty list, which leaves the item without a shortcut.
QList<QKeySequence> FrameMenuKeys(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty() && key == QKeySequence::Quit)
    keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
  if (keys.isEmpty() && key == QKeySequence::SaveAs)
    keys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  return keys;
}


// The span views a static table, so it stays valid for the whole run.
std::span<const FrameOwnItem> FrameOwnItems() {
  return kOwnItems;
}

std::vector<FrameMenuEntry> FrameMenuEntries(FrameMenu menu) {
  const FrameMenuTitle* title = TitleOf(menu);
  const bool showsCodes = title && title->showsCodes;
  std::vector<FrameMenuEntry> entries;
  const std::vector<PlacedItem> items = ItemsOf(menu);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PlacedItem& placed = items[i];
    // Comparing neighbours is enough because the items come sorted by section. AddMenu may later
    // leave out all items of a section; QMenu by default collapses the separators that then meet.
    if (i > 0 && items[i - 1].item->section != placed.item->section)
      entries.push_back(Separator());
    FrameMenuEntry entry;
    if (placed.submenu) {
      entry.kind = FrameMenuEntry::Kind::kSubmenu;
      entry.text = QString::fromUtf8(placed.submenu->title);
      entry.submenu = placed.submenu->menu;
      entries.push_back(entry);
      continue;
    }
    entry.id = placed.id;
    entry.text = QString::fromUtf8(placed.item->label);
    // The table holds the label for the hidden set. This one repeats the code after the tab, since
    // own items have none appended below.
    if (placed.id == CommandIds::kSlashTESSALINE && GetShowSurveyCommands())
      entry.text = QStringLiteral("Hide Tessaline Commands\t/TESSALINE");
    // QMenu draws the text after a tab in the shortcut column, so the codes line up at the right.
    if (showsCodes && placed.code)
      entry.text += u'\t' + QString::fromLatin1(placed.code);
    entry.checkable = placed.item->check.Checkable();
    entry.key = StandardKeyOf(placed.item->key);
    // A null code is what marks an own item, and AddMenu shows those without asking the command
    // processor. A command row must therefore have a code, or it would pass as the frame's own.
    entry.frameOwn = placed.code == nullptr;
    entries.push_back(entry);
  }
  bool first = true;
  for (const FrameMenuTitle& child : FrameMenuTitles()) {
    // The counterpart of the test in ItemsOf: a child with a section was placed there, so each
    // child appears once.
    if (child.parent != menu || child.section != 0)
      continue;
    if (first)
      entries.push_back(Separator());
    first = false;
    FrameMenuEntry entry;
    entry.kind = FrameMenuEntry::Kind::kSubmenu;
    entry.text = QString::fromUtf8(child.title);
    entry.submenu = child.menu;
    entries.push_back(entry);
  }
  return entries;
}

void CreateFrameMenus(CMainFrame& frame) {
  // Only titles without a parent start here; AddMenu reaches the others from their parents.
  for (const FrameMenuTitle& title : FrameMenuTitles()) {
    if (title.parent == FrameMenu::kNone)
      AddMenu(frame, nullptr, title);
  }
  QMenuBar* bar = frame.menuBar();
  // With this policy the bar emits customContextMenuRequested in place of handling the right click
  // itself.
  bar->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(bar, &QWidget::customContextMenuRequested, &frame, [&frame, bar](const QPoint& pos) {
    // The popup and its actions end with this handler, while a pick is still waiting to be sent;
    // that is why the pick goes through the frame's delayed post.
    QMenu popup(&frame);
    FillMenuBarContextMenu(frame, popup);
    popup.exec(bar->mapToGlobal(pos));
  });
}

void FillRecentFileItems(CMainFrame& frame, QMenu& menu, const QStringList& names) {
  static const QString kMark = QStringLiteral("recentFile");
  // actions() returns a copy of the list, so removing from the menu does not disturb the loop.
  // This comes before the test for no names, so that an emptied list also clears the old items.
  for (QAction* action : menu.actions()) {
    if (action->objectName() == kMark) {
      menu.removeAction(action);
      delete action;
    }
  }
  if (names.isEmpty())
    return;
  // Above Quit, in a section of their own.
  QAction* before = nullptr;
  for (QAction* action : menu.actions()) {
    if (CommandIdOf(*action) == CommandIds::kQU)
      before = action;
  }
  // Each action goes directly before Quit, hence after those inserted earlier, which keeps the
  // order of the names. Without a Quit item `before` is null and insertAction appends. The mark
  // lets the next call find the action again.
  auto insert = [&menu, before](QAction* action) {
    action->setObjectName(kMark);
    menu.insertAction(before, action);
  };
  for (int i = 0; i < std::min(int(names.size()), kRecentFileCount); ++i) {
    auto* action = new QAction(RecentFileMenuText(i, names[i]), &menu);
    // The id carries the position in the list: the third name, i = 2, sends kFirstRecentFileId +
    // 2.
    const int id = kFirstRecentFileId + i;
    SetCommandId(*action, quint32(id));
    QObject::connect(action, &QAction::triggered, &frame, [&frame, id] { frame.SendCommand(id); });
    insert(action);
  }
  // Goes in last, so it stands between the files and Quit, and it bears the mark too, so that
  // separators do not pile up with each opening.
  auto* separator = new QAction(&menu);
  separator->setSeparator(true);
  insert(separator);
}

void FillMenuBarContextMenu(CMainFrame& frame, QMenu& menu) {
  static constexpr std::pair<quint32, const char*> kItems[] = {
      {CommandIds::kTabbedToolbars, "Tabbed Toolbars"},
      {CommandIds::kSlashTOOLBAR, "Customize Toolbars..."},
  };
  for (const auto& item : kItems) {
    const quint32 id = item.first;
    QAction* action = menu.addAction(tv::LocalText(QString::fromUtf8(item.second)));
    SetCommandId(*action, id);
    QObject::connect(action, &QAction::triggered, &frame,
                     [&frame, id] { frame.PostCommandLater(int(id), kMenuBarPickDelayMs); });
  }
}

MenuUpdateState FrameMenuState(CMainFrame& frame) {
  MenuUpdateState state;
  for (int bar = 0; bar < 3; ++bar)
    state.promptBarVisible[size_t(bar)] = frame.PromptBars().IsBarVisible(bar);
  state.clipboardHasText = ClipboardHoldsText();
  const CDrawingTabs& tabs = frame.Document().GetDrawingTabs();
  state.drawingTabs = tabs.CountDrawingTabs();
  state.layoutTabs = tabs.CountLayoutTabs();
  state.viewTabs = tabs.CountViewTabs();
  state.cogoWindowOpen = IsCogoWindowOpen();
  // Without command bars or a tabbed toolbar the state keeps its default. isHidden tells whether
  // the toolbar itself was hidden; isVisible would also be false while the window around it is not
  // shown.
  if (const CCommandBars* bars = GetCommandBars(); bars && bars->GetTabbedToolbar())
    state.tabbedToolbarVisible = !bars->GetTabbedToolbar()->isHidden();
  return state;
}
