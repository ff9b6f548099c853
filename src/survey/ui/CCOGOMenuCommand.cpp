// The survey set's popup: its items by code (a code the table does not know
// is no item), tracked at the cursor, the choice posted to the frame.
#include "survey/ui/CCOGOMenuCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "controls/DialogHost.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QMenu>

#include <algorithm>

IMPLEMENT_SERIAL(CCOGOMenuCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Holds the one runner shared by RunCogoMenu and SetCogoMenuRunner. As a function-local static it
// is built on first use, so a caller running during static initialisation still finds it
// constructed.
CogoMenuRunner& CogoRunner() {
  static CogoMenuRunner runner;
  return runner;
}

struct CogoMenuEntry {
  const char* label;  // a submenu's title for kSubmenu
  const char* code;   // the command the item starts
  // The default lets a table row with just a label and a code count as an item; the other kinds
  // have to be spelled out.
  enum Kind { kItem, kSeparator, kSubmenu, kSubmenuEnd } kind = kItem;
};

// Order matters, as BuildCogoMenu walks the table once from top to bottom. Each kSubmenu needs its
// kSubmenuEnd before the next one starts: submenus are always added to the top menu, so they
// cannot nest. QMenu shows the text after a tab in the shortcut column.
const CogoMenuEntry kCogoMenuEntries[] = {
    {"Field to Finish\tF2", "F2"},
    {"Load Points\tL3", "L3"},
    {"Save Points\tX3", "X3"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Point Label Change\tLG", "LG"},
    {"Point Number Mode\tPM", "PM"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Download Georeferenced Bitmap\tGM", "GM"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"COGO Window\tGW", "GW"},
    {"Points", nullptr, CogoMenuEntry::kSubmenu},
    {"Zoom to Point Number\tZV", "ZV"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Survey Point\tPT", "PT"},
    {"Inverse\tIN", "IN"},
    {"Align Points\tAG", "AG"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Adjust\tAJ", "AJ"},
    {"Predetermined Area\tRA", "RA"},
    {nullptr, nullptr, CogoMenuEntry::kSubmenuEnd},
    {"Bearing Commands", nullptr, CogoMenuEntry::kSubmenu},
    {"Bearing Distance\tBD", "BD"},
    {"Bearing Label\tBL", "BL"},
    {"Auto Bearing Label\tBU", "BU"},
    {"Bearing Settings...\tBQ", "BQ"},
    {nullptr, nullptr, CogoMenuEntry::kSubmenuEnd},
    {"TIN Commands", nullptr, CogoMenuEntry::kSubmenu},
    {"TIN Border\tBT", "BT"},
    {"TIN Breakline\tBN", "BN"},
    {"TIN\tTI", "TI"},
    {"TIN Face Flip\t3F", "3F"},
    {nullptr, nullptr, CogoMenuEntry::kSubmenuEnd},
    {"Contour Commands", nullptr, CogoMenuEntry::kSubmenu},
    {"Contour\tNR", "NR"},
    {"Contour Label\tNB", "NB"},
    {"Contour Change\tNG", "NG"},
    {"To Contour\tN2", "N2"},
    {nullptr, nullptr, CogoMenuEntry::kSubmenuEnd},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Utilities", nullptr, CogoMenuEntry::kSubmenu},
    {"Profile\tPE", "PE"},
    {"Measure 3D\t3M", "3M"},
    {"Volume\tVO", "VO"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"Draw Surface\tD3", "D3"},
    {"Spot Elevation\t/ELEV", "/ELEV"},
    {"Elevation Adjust\tVA", "VA"},
    {nullptr, nullptr, CogoMenuEntry::kSeparator},
    {"3D View\t3D", "3D"},
    {"Place Snapshot\tH3", "H3"},
    {nullptr, nullptr, CogoMenuEntry::kSubmenuEnd},
    {"Hide Tessaline Commands", "/TESSALINE"},
};

// Returns the id of the chosen command, or 0 when nothing was chosen. An installed runner replaces
// the on-screen tracking completely.
quint32 RunCogoMenu(QMenu& menu, const QPoint& at) {
  if (CogoRunner())
    return CogoRunner()(menu, at);
  const QAction* chosen = menu.exec(at);
  // exec gives null when the menu is dismissed. The action belongs to the menu, so its id is read
  // here while the menu still exists.
  return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace

// Hands back the runner it replaces so that the caller can restore it later; an empty runner
// brings back the real popup.
CogoMenuRunner SetCogoMenuRunner(CogoMenuRunner runner) {
  CogoMenuRunner previous = std::move(CogoRunner());
  CogoRunner() = std::move(runner);
  return previous;
}

void BuildCogoMenu(QMenu& menu, const CCommandAlias& table) {
  menu.setTitle(QStringLiteral("Tessaline"));
  // Unknown codes can leave separators next to each other or at an end; collapsing keeps those
  // from showing.
  menu.setSeparatorsCollapsible(true);
  QMenu* current = &menu;
  for (const CogoMenuEntry& entry : kCogoMenuEntries) {
    switch (entry.kind) {
      case CogoMenuEntry::kSeparator:
        current->addSeparator();
        break;
      case CogoMenuEntry::kSubmenu:
        current = menu.addMenu(QLatin1String(entry.label));
        current->setSeparatorsCollapsible(true);
        break;
      case CogoMenuEntry::kSubmenuEnd: {
        const QList<QAction*> actions = current->actions();
        // True for an empty list as well, so a submenu goes whether it has no actions or just
        // separators. If the table knew none of the "Utilities" codes, its two separators would
        // remain and the submenu would be removed.
        if (std::all_of(actions.begin(), actions.end(), [](const QAction* action) { return action->isSeparator(); }))
          menu.removeAction(current->menuAction());
        current = &menu;
        break;
      }
      case CogoMenuEntry::kItem:
        // An id of 0 means an unknown code here and no choice in RunCogoMenu, so no item may carry
        // it.
        if (const quint32 id = table.GetCommandId(QLatin1String(entry.code)); id != 0)
          current->addAction(QLatin1String(entry.label))->setData(id);
        break;
    }
  }
}

// Returns true on every path, including the message, a missing processor and a dismissed menu.
bool CCOGOMenuCommand::Start() {
  if (GetShowSurveyCommands() == 0) {
    tv::MessageBox(QStringLiteral("Under Construction"), MB_OK);
    return true;
  }
  CCommandProcessor* processor = GetProcessor();
  if (processor == nullptr)
    return true;
  QMenu menu;
  BuildCogoMenu(menu, processor->GetCommandTable());
  // Has to come after the build and before the tracking, so that the host gets the filled menu
  // before it is shown.
  Host().UpdatePopupItems(menu);
  const quint32 chosen = RunCogoMenu(menu, GetDialogHost().CursorPos());
  // Posted, so that it starts after this command has ended.
  if (chosen > 0)
    Host().PostCommandLater(int(chosen), kPostDelayMs);
  return true;
}

constexpr CommandRow kCogoMenuCommandsRows[] = {
    {"/COGO", CommandIds::kSlashCOGO, RUNTIME_CLASS(CCOGOMenuCommand)},
};
COMMAND_FAMILY(CogoMenuCommands, CommandSet::kSurvey, kCogoMenuCommandsRows)
