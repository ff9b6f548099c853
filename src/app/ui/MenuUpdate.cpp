// The menu update rules and their application to Qt menus.
#include "app/ui/MenuUpdate.h"

#include "config/Settings.h"
#include "settings/SettingCommands.h"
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

// Items checked while a setting is non-zero, besides those of the toggles' rows.
constexpr SettingMenuCheck kSettingChecks[] = {
    {kAU, &Settings::AutoSave},
    {kDF, &Settings::FillDisplay},
    {kDH, &Settings::HatchDisplay},
    {kOD, &Settings::ShowDragImage},
    {kMacroAlertsEnabled, &Settings::MacroAlertsEnabled},
    {kSG, &Settings::SnapToGrid},
    {kVC, &Settings::IncSave},
    {kPM, &Settings::PtNumMode},
    {kAS, &Settings::AutoSnapMode},
    {kDoubleClickEmptySpacePopup, &Settings::DblClkEmptySpacePopup},
};

// Items checked while a setting holds one value.
struct ValueCheck {
  quint32 id;
  int Settings::*setting;
  int value;
};

constexpr ValueCheck kValueChecks[] = {
    {kInch, &Settings::Unit, 1},
    {kFeet, &Settings::Unit, 2},
    {kFeetInch, &Settings::Unit, 6},
    {kMillimeter, &Settings::Unit, 3},
    {kCentimeter, &Settings::Unit, 4},
    {kMeter, &Settings::Unit, 5},
    {kDecimals, &Settings::DecimalMode, 1},
    {kFractions, &Settings::DecimalMode, 0},
};

// Greyed while the current viewport's zoom is locked.
constexpr quint32 kZoomLockedItems[] = {kZoomWindow, kZoomIn,  kZoomOut,      kZoomAll, kZoomValue,
                                        kPan,        kDotVPZV, kZoomPrevious, kPanLine};

// The key WintabMode as the configuration file stores it.
int WintabMode(const Settings& settings) {
  return settings.DigitizerAutoMode ? 2 : settings.DigitizerMode;
}

}  // namespace

std::vector<MenuItemUpdate> MenuItemUpdates(const Settings& settings, const MenuUpdateState& state,
                                            bool popupHasShowBorder) {
  std::vector<MenuItemUpdate> updates;
  const auto check = [&](quint32 id, bool on) { updates.push_back({id, on, std::nullopt}); };
  const auto enable = [&](quint32 id, bool on) { updates.push_back({id, std::nullopt, on}); };

  for (const SettingMenuCheck& row : ToggleMenuChecks())
    check(row.id, settings.*row.setting != 0);
  for (const SettingMenuCheck& row : kSettingChecks)
    check(row.id, settings.*row.setting != 0);
  for (const ValueCheck& row : kValueChecks)
    check(row.id, settings.*row.setting == row.value);
  check(kPF, settings.DimSettingsRecord.ProximityFixed != 0);
  check(kVB, state.viewportBorderMap);
  check(kGW, state.cogoWindowOpen);

  check(kTabbedToolbars, state.tabbedToolbarVisible);
  check(kDotPROMPT1, state.promptBarVisible[0]);
  check(kDotPROMPT2, state.promptBarVisible[1]);
  check(kDotPROMPT3, state.promptBarVisible[2]);
  enable(kSlashPASTECMDLN, state.clipboardHasText);

  enable(kNT, state.layoutTabs == 0 && state.viewTabs == 0);
  enable(kYT, state.drawingTabs == 1 && state.viewTabs == 0);
  enable(kVT, state.drawingTabs == 1 && state.layoutTabs == 0);

  if (state.hasTablet) {
    check(kDigitizerMode, WintabMode(settings) != 0);
    check(kTM, settings.TraceMode != 0 && WintabMode(settings) != 0);
  } else {
    enable(kDigitizerMode, false);
    enable(kTM, false);
  }

  if (popupHasShowBorder) {
    const bool viewport = state.currentObject == MenuUpdateState::CurrentObject::viewport;
    check(kShowBorder, viewport && state.viewportBorderShown);
    check(kActivateViewport, state.viewportAtCursor);
    const bool locked = viewport && state.viewportZoomLocked;
    check(kLockZoom, locked);
    for (quint32 id : kZoomLockedItems)
      enable(id, !locked);
  }

  if (state.currentObject == MenuUpdateState::CurrentObject::rasterImage)
    check(kDrawFirst, state.imageDrawFirst);
  return updates;
}

quint32 CommandIdOf(const QAction& action) {
  return action.data().toUInt();
}

void SetCommandId(QAction& action, quint32 id) {
  action.setData(id);
}

void ApplyMenuUpdate(QMenu& popup, const Settings& settings, const MenuUpdateState& state) {
  const QList<QAction*> actions = popup.actions();
  const bool hasShowBorder = std::any_of(actions.begin(), actions.end(),
                                         [](const QAction* a) { return CommandIdOf(*a) == kShowBorder; });
  for (const MenuItemUpdate& update : MenuItemUpdates(settings, state, hasShowBorder)) {
    for (QAction* action : actions) {
      if (CommandIdOf(*action) != update.id)
        continue;
      if (update.checked) {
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
  return data != nullptr && data->hasText();
}

void CMenuBarKeeper::ShowMenuBar(QMainWindow& frame, bool show) {
  if (show) {
    if (m_saved) {
      m_saved->show();
      m_saved.clear();
    }
    return;
  }
  if (m_saved)
    return;
  if (QWidget* bar = frame.menuWidget(); bar && !bar->isHidden()) {
    m_saved = bar;
    bar->hide();
  }
}
