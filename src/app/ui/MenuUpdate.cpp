// The menu update rules and their application to Qt menus. The command rows
// name the settings that check their items; the rest are the rules here.
#include "app/ui/MenuUpdate.h"

#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "images/ClipboardDrawings.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

using namespace CommandIds;

namespace {

// Items of no command row checked while a setting is non-zero; the rows name
// the checks of their own items.
struct SettingCheck {
  quint32 id;
  // A pointer to a member, so each table row names a field and the settings object is supplied on
  // use.
  int Settings::*setting;
};

constexpr SettingCheck kSettingChecks[] = {
    {kAU, &Settings::AutoSave},
    {kOD, &Settings::ShowDragImage},
    {kMacroAlertsEnabled, &Settings::MacroAlertsEnabled},
    {kVC, &Settings::IncSave},
    {kDoubleClickEmptySpacePopup, &Settings::DblClkEmptySpacePopup},
};

// Greyed while the current viewport's zoom is locked.
constexpr quint32 kZoomLockedItems[] = {kZoomWindow, kZoomIn,  kZoomOut,      kZoomAll, kZoomValue,
                                        kPan,        kDotVPZV, kZoomPrevious, kPanLine};

// The key WintabMode as the configuration file stores it.
int WintabMode(const Settings& settings) {
  // The automatic mode wins: with it on the answer is 2, whatever DigitizerMode holds.
  return settings.DigitizerAutoMode ? 2 : settings.DigitizerMode;
}

}  // namespace

std::vector<RowMenuCheck> RowMenuChecks() {
  std::vector<RowMenuCheck> checks;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      // Rows without a setting get no entry, so their items' check marks are left to the other
      // rules.
      if (row.menu.check.setting)
        checks.push_back({row.id, row.menu.check});
    }
  }
  return checks;
}

bool IsCheckedBy(const MenuCheck& check, const Settings& settings) {
  if (!check.setting)
    return false;
  // The field hands out a writable reference; here it is only read.
  const int value = check.setting(const_cast<Settings&>(settings));
  // With a value given, only that value checks the item: for 2, a setting of 1 leaves it
  // unchecked. Without one, any non-zero setting does.
  return check.value ? value == *check.value : value != 0;
}

std::vector<MenuItemUpdate> MenuItemUpdates(const Settings& settings, const MenuUpdateState& state,
                                            bool popupHasShowBorder) {
  std::vector<MenuItemUpdate> updates;
  // Each helper fills one half of an update and leaves the other empty, so ApplyMenuUpdate doesn't
  // touch that half.
  const auto check = [&](quint32 id, bool on) { updates.push_back({id, on, std::nullopt}); };
  const auto enable = [&](quint32 id, bool on) { updates.push_back({id, std::nullopt, on}); };

  for (const RowMenuCheck& row : RowMenuChecks())
    check(row.id, IsCheckedBy(row.check, settings));
  for (const SettingCheck& row : kSettingChecks)
    check(row.id, settings.*row.setting != 0);
  check(kVB, state.viewportBorderMap);
  check(kGW, state.cogoWindowOpen);

  check(kTabbedToolbars, state.tabbedToolbarVisible);
  check(kDotPROMPT1, state.promptBarVisible[0]);
  check(kDotPROMPT2, state.promptBarVisible[1]);
  check(kDotPROMPT3, state.promptBarVisible[2]);
  enable(kSlashPASTECMDLN, state.clipboardHasText);

  // A new drawing needs a window without layouts and views; a layout or a view needs exactly one
  // drawing and none of the other kind. With one drawing alone all three are enabled; adding a
  // layout leaves only the layout item.
  enable(kNT, state.layoutTabs == 0 && state.viewTabs == 0);
  enable(kYT, state.drawingTabs == 1 && state.viewTabs == 0);
  enable(kVT, state.drawingTabs == 1 && state.layoutTabs == 0);

  if (state.hasTablet) {
    check(kDigitizerMode, WintabMode(settings) != 0);
    check(kTM, settings.TraceMode != 0 && WintabMode(settings) != 0);
  } else {
    // Without a tablet the items are greyed, and their check marks stay as they were.
    enable(kDigitizerMode, false);
    enable(kTM, false);
  }

  if (popupHasShowBorder) {
    const bool viewport = state.currentObject == MenuUpdateState::CurrentObject::viewport;
    check(kShowBorder, viewport && state.viewportBorderShown);
    check(kActivateViewport, state.viewportAtCursor);
    // The lock counts only while a viewport is the current object; otherwise the zoom items are
    // enabled again.
    const bool locked = viewport && state.viewportZoomLocked;
    check(kLockZoom, locked);
    for (quint32 id : kZoomLockedItems)
      enable(id, !locked);
  }

  // For other objects no update is made, so the item keeps its state.
  if (state.currentObject == MenuUpdateState::CurrentObject::rasterImage)
    check(kDrawFirst, state.imageDrawFirst);
  return updates;
}

quint32 CommandIdOf(const QAction& action) {
  // An action without data gives 0.
  return action.data().toUInt();
}

void SetCommandId(QAction& action, quint32 id) {
  action.setData(id);
}

void ApplyMenuUpdate(QMenu& popup, const Settings& settings, const MenuUpdateState& state) {
  // These are the popup's own actions; submenus are not entered and need a call of their own.
  const QList<QAction*> actions = popup.actions();
  const bool hasShowBorder = std::any_of(actions.begin(), actions.end(),
                                         [](const QAction* a) { return CommandIdOf(*a) == kShowBorder; });
  for (const MenuItemUpdate& update : MenuItemUpdates(settings, state, hasShowBorder)) {
    // The loop goes on after a match, so several items with one id are all updated.
    for (QAction* action : actions) {
      if (CommandIdOf(*action) != update.id)
        continue;
      if (update.checked) {
        // Must come first: Qt ignores setChecked on an action that isn't checkable.
        action->setCheckable(true);
        action->setChecked(*update.checked);
      }
      if (update.enabled)
        action->setEnabled(*update.enabled);
    }
  }
}

bool ClipboardHoldsText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return OffersClipboardText(data);
}

void CMenuBarKeeper::ShowMenuBar(QMainWindow& frame, bool show) {
  if (show) {
    // Only a bar hidden by this keeper is shown again. Forgetting it afterwards lets the next hide
    // save one anew.
    if (m_saved) {
      m_saved->show();
      m_saved.clear();
    }
    return;
  }
  // A second hide in a row changes nothing, so the saved bar isn't lost.
  if (m_saved)
    return;
  // A bar that is already hidden is not remembered, so a later show won't bring it up.
  if (QWidget* bar = frame.menuWidget(); bar && !bar->isHidden()) {
    m_saved = bar;
    bar->hide();
  }
}
