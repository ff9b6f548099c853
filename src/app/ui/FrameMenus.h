// The main frame's menu bar: every item carries its command id, a pick sends
// the id to the frame, and every popup takes its check marks and grey states
// just before it opens. The items come from the command rows (their `menu`)
// and from the frame's own few.
#pragma once

#include "commands/CommandRows.h"
#include "commands/FrameMenuTitles.h"
#include "util/CommandIds.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>
#include <vector>

class CMainFrame;
class QMenu;
struct MenuUpdateState;

namespace FrameMenuIds {
inline constexpr int kNewDrawing = int(CommandIds::kSlashNEWDRAWING);
inline constexpr int kRemoveDrawing = int(CommandIds::kDX);
inline constexpr int kOpenDrawing = int(CommandIds::kDL);
inline constexpr int kSaveDrawing = int(CommandIds::kFileSave);
inline constexpr int kSaveDrawingAs = int(CommandIds::kDS);
inline constexpr int kQuit = int(CommandIds::kQU);
inline constexpr int kZoomAll = int(CommandIds::kZA);
inline constexpr int kPrompt1 = int(CommandIds::kDotPROMPT1);
inline constexpr int kPrompt2 = int(CommandIds::kDotPROMPT2);
inline constexpr int kPrompt3 = int(CommandIds::kDotPROMPT3);
inline constexpr int kAbout = int(CommandIds::kAbout);
}  // namespace FrameMenuIds

// The property of a menu's action that holds its English title.
inline constexpr char kEnglishMenuTitle[] = "englishTitle";

// An item the frame runs itself: it has no command row of its own.
struct FrameOwnItem {
  quint32 id;
  MenuItem item;
};
[[nodiscard]] std::span<const FrameOwnItem> FrameOwnItems();

// One line of a menu as it is laid out, whether its command is built or not.
struct FrameMenuEntry {
  enum class Kind : quint8 { kItem, kSeparator, kSubmenu };
  Kind kind = Kind::kItem;
  quint32 id = 0;        // an item's command id
  QString text;          // an item's label (with its code where the menu shows codes)
  bool checkable = false;
  QKeySequence::StandardKey key = QKeySequence::UnknownKey;
  bool frameOwn = false;  // the frame runs it, so it always shows
  FrameMenu submenu = FrameMenu::kNone;
};
// The lines of one menu: its items and placed submenus by section and order,
// a separator between sections, then (after a separator) its other submenus.
[[nodiscard]] std::vector<FrameMenuEntry> FrameMenuEntries(FrameMenu menu);

// The keys an item with the standard key gets: the desktop's, or the common
// ones where its key scheme has none (Quit has no key in the Windows scheme).
[[nodiscard]] QList<QKeySequence> FrameMenuKeys(QKeySequence::StandardKey key);

// Fills the frame's menu bar; an item whose command is not built stays out,
// and a menu left without items is hidden.
void CreateFrameMenus(CMainFrame& frame);

// The File menu's recent-file items (ids 57616 on), above Quit; replaces the
// ones an earlier call put there. Called each time the menu opens.
void FillRecentFileItems(CMainFrame& frame, QMenu& menu, const QStringList& names);

// The menu bar's right-click menu: "Tabbed Toolbars" and "Customize
// Toolbars..."; a pick reaches the frame 50 ms later, once the popup is gone.
void FillMenuBarContextMenu(CMainFrame& frame, QMenu& menu);
inline constexpr int kMenuBarPickDelayMs = 50;

// What the menu rules read of the frame when a popup opens.
MenuUpdateState FrameMenuState(CMainFrame& frame);
