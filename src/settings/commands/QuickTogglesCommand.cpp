// The toggles menu and its command.
#include "settings/commands/QuickTogglesCommand.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "controls/DialogHost.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

// Shows a popup of toggles at the cursor and sends each chosen one to the host by its command id,
// until the menu is dismissed or closed. BuildTogglesMenu turns a flat table into the menu and
// stores each id in its action, from which RunMenu reads it back. Start refreshes the items before
// each showing. A runner installed through SetTogglesMenuRunner takes the place of the real menu,
// so the loop can run without a user.
IMPLEMENT_SERIAL(CQuickTogglesCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A function-local static is made at first use, so a runner can be installed even during static
// initialization. While it is empty, RunMenu shows the menu itself.
TogglesMenuRunner& MenuRunner() {
  static TogglesMenuRunner runner;
  return runner;
}

// One entry of the popup: an item, a separator (no label), or a submenu's start and end.
struct ToggleEntry {
  // Null for separators and submenu ends. QMenu draws the text after a tab character in its
  // shortcut column; it is only shown there and binds no key.
  const char* label;
  quint32 id;
  enum Kind { kItem, kSeparator, kSubmenu, kSubmenuEnd } kind = kItem;
};

// The rows' order is the menu's order. Each submenu start needs its end row, or the rows after it
// would land in the submenu. Rows that run no command carry id 0, which Start takes as nothing
// chosen.
const ToggleEntry kToggleEntries[] = {
    {"Query Toggle List", CommandIds::kQueryToggleList},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Auto Fillet\tAF", CommandIds::kAF},
    {"Auto Pan on Middle Button", CommandIds::kAutoPanOnMiddleButton},
    {"Auto Save\tAU", CommandIds::kAU},
    {"All Layer Edit\tAL", CommandIds::kAL},
    {"Arrow Flip\tAW", CommandIds::kAW},
    {"Backward Redraw\tBR", CommandIds::kBR},
    {"Construction points\tPC", CommandIds::kPC},
    {"Cursor Free\tCF", CommandIds::kCF},
    {"Component Image\tCI", CommandIds::kCI},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Digitizer Mode", CommandIds::kDigitizerMode},
    {"Display Fills\tDF", CommandIds::kDF},
    {"Display Hatches\tDH", CommandIds::kDH},
    {"File Locking", CommandIds::kFileLocking},
    {"Grid\tGR", CommandIds::kGR},
    {"Hide Current Layer Allowed", CommandIds::kHideCurrentLayerAllowed},
    {"Highlight selection\tHI", CommandIds::kHI},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Macro Alerts Enabled", CommandIds::kMacroAlertsEnabled},
    {"Object Drag\tOD", CommandIds::kOD},
    {"Ortho mode\tOR", CommandIds::kOR},
    {"Proximity Fix\tPF", CommandIds::kPF},
    {"Reference Points\tPR", CommandIds::kPR},
    {"Restrict Cursor to Drawing\tXC", CommandIds::kXC},
    {"Right/Left Crossing Allowed", CommandIds::kRightLeftCrossing},
    {"Rubberbanding\tRB", CommandIds::kRB},
    {"Restore Layer Status", CommandIds::kRestoreLayerStatus},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Save to Original Folder", CommandIds::kSaveToOriginalFolder},
    {"Snap Toggles", 0, ToggleEntry::kSubmenu},
    {"Snap to Grid\tSG", CommandIds::kSG},
    {"Snap to All Layers\tSY", CommandIds::kSY},
    {"Auto Snaps\tAS", CommandIds::kAS},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Snap inside Components \tGC", CommandIds::kSnapInsideComponents},
    {"Snap inside Viewports", CommandIds::kSlashSNAPVIEWPORTS},
    {"Snap inside XRefs", CommandIds::kSlashSNAPXREFS},
    {nullptr, 0, ToggleEntry::kSubmenuEnd},
    {"Standard Points\tPS", CommandIds::kPS},
    {"Trace Mode\tTM", CommandIds::kTM},
    {"Use Current Layer for Dims", CommandIds::kUseCurrentLayerForDims},
    {"Use Current Layer for Text", CommandIds::kUseCurrentLayerForText},
    {"Version Control\tVC", CommandIds::kVC},
    {"Video Menu\tVM", CommandIds::kVM},
    {"XOR Display", CommandIds::kXORDisplay},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"More", 0, ToggleEntry::kSubmenu},
    {nullptr, 0, ToggleEntry::kSubmenuEnd},
    {nullptr, 0, ToggleEntry::kSeparator},
    {"Close", CommandIds::kTogglesClose},
};

// Dismissing the menu gives a null action and so 0. An action whose data holds no id gives 0 as
// well, because an invalid QVariant converts to 0.
quint32 RunMenu(QMenu& menu, const QPoint& at) {
  if (MenuRunner())
    return MenuRunner()(menu, at);
  const QAction* chosen = menu.exec(at);
  return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace

TogglesMenuRunner SetTogglesMenuRunner(TogglesMenuRunner runner) {
  // A moved-from std::function has an unspecified state, so the new runner is assigned right after
  // the move. A caller can pass the returned runner back to restore it.
  TogglesMenuRunner previous = std::move(MenuRunner());
  MenuRunner() = std::move(runner);
  return previous;
}

void BuildTogglesMenu(QMenu& menu) {
  menu.setTitle(QStringLiteral("Toggles"));
  QMenu* current = &menu;
  for (const ToggleEntry& entry : kToggleEntries) {
    switch (entry.kind) {
      case ToggleEntry::kSeparator:
        current->addSeparator();
        break;
      case ToggleEntry::kSubmenu:
        current = current->addMenu(QLatin1String(entry.label));
        break;
      case ToggleEntry::kSubmenuEnd:
        // Goes back to the top menu, not to the submenu's parent, so the table can nest only one
        // level deep.
        current = &menu;
        break;
      case ToggleEntry::kItem:
        current->addAction(QLatin1String(entry.label))->setData(entry.id);
        break;
    }
  }
}

bool CQuickTogglesCommand::Start() {
  // Read once, before the loop, so the menu comes back at the same place although the mouse has
  // moved to pick an item.
  const QPoint at = GetDialogHost().CursorPos();
  QMenu menu;
  BuildTogglesMenu(menu);
  for (;;) {
    // Repeated before each showing, since the command just sent may have changed what the items
    // should show. Choosing "Grid", then "Ortho mode", then "Close" makes three showings and two
    // commands.
    Host().UpdatePopupItems(menu);
    const quint32 chosen = RunMenu(menu, at);
    // "Close" ends the loop; it never runs the command that has its id elsewhere.
    if (chosen == 0 || chosen == CommandIds::kTogglesClose)
      break;
    // Handles events still queued, such as the repaint where the menu was, before the command
    // runs.
    QCoreApplication::processEvents();
    Host().SendCommand(static_cast<int>(chosen));
  }
  return true;
}

constexpr CommandRow kQuickTogglesCommandsRows[] = {
    {"QT", CommandIds::kQT, RUNTIME_CLASS(CQuickTogglesCommand), "Query Toggles", "Utility"},
};
COMMAND_FAMILY(QuickTogglesCommands, CommandSet::kMain, kQuickTogglesCommandsRows)
