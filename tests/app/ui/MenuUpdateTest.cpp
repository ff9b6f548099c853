// Menu update: representative rules of the table, their application to a QMenu
// and the removal and return of the menu bar.
#include "app/ui/MenuUpdate.h"

#include "config/Settings.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace CommandIds;

namespace {

// The last update of an id (later rules would override earlier ones).
std::optional<MenuItemUpdate> UpdateOf(const std::vector<MenuItemUpdate>& updates, quint32 id) {
  // Keeps overwriting the result instead of returning at the first match, so the last rule for an
  // id wins. The result is empty when no update names the id.
  std::optional<MenuItemUpdate> found;
  for (const MenuItemUpdate& u : updates) {
    if (u.id == id)
      found = u;
  }
  return found;
}

std::optional<bool> CheckedOf(const std::vector<MenuItemUpdate>& updates, quint32 id) {
  const auto u = UpdateOf(updates, id);
  // Empty in two cases: no update names the id, or the last one leaves the check mark alone. An
  // empty optional never equals false, so a test expecting false demands an explicit uncheck.
  return u ? u->checked : std::nullopt;
}

std::optional<bool> EnabledOf(const std::vector<MenuItemUpdate>& updates, quint32 id) {
  const auto u = UpdateOf(updates, id);
  // Same convention as CheckedOf: empty means the enabled state is not touched, which is different
  // from false.
  return u ? u->enabled : std::nullopt;
}

TEST(MenuUpdate, SettingChecksFollowTheirSettings) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each changes
    // one field of the Settings it is given.
    void (*set)(Settings&);
    quint32 id;
  };
  const Case cases[] = {
      {"OrthoMode", [](Settings& c) { c.OrthoMode = 1; }, kOR},
      {"XRefSnap (both items)", [](Settings& c) { c.XRefSnap = 2; }, kSlashSNAPXREFS},
      {"XRefSnap", [](Settings& c) { c.XRefSnap = 2; }, kSlashSNAPX},
      {"IncSave", [](Settings& c) { c.IncSave = 1; }, kVC},
      {"DblClkEmptySpacePopup", [](Settings& c) { c.DblClkEmptySpacePopup = 1; },
       kDoubleClickEmptySpacePopup},
      {"ProximityFixed", [](Settings& c) { c.DimSettingsRecord.ProximityFixed = 1; }, kPF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    // Checked before the setter runs, so an item that is checked regardless of its setting fails
    // here.
    EXPECT_EQ(CheckedOf(MenuItemUpdates(settings, {}, false), c.id), false);
    c.set(settings);
    EXPECT_EQ(CheckedOf(MenuItemUpdates(settings, {}, false), c.id), true);
  }
  MenuUpdateState state;
  state.viewportBorderMap = true;
  EXPECT_EQ(CheckedOf(MenuItemUpdates(Settings{}, state, false), kVB), true);
  // The COGO window's item carries a check mark while the window is open.
  EXPECT_EQ(CheckedOf(MenuItemUpdates(Settings{}, state, false), kGW), false);
  state.cogoWindowOpen = true;
  EXPECT_EQ(CheckedOf(MenuItemUpdates(Settings{}, state, false), kGW), true);
}

// The command rows give most setting checks (a toggle's is its own setting);
// each item follows its own setting alone, and no later rule of the menu
// overrides it.
TEST(MenuUpdate, EveryRowCheckFollowsItsSetting) {
  const std::vector<RowMenuCheck> checks = RowMenuChecks();
  // Stops the test if the table is empty or much too short; otherwise the loop could pass without
  // checking anything.
  ASSERT_GE(checks.size(), 30u);
  for (const RowMenuCheck& row : checks) {
    SCOPED_TRACE(row.id);
    // A row with a value is checked on that value, one without is tried as 0 and 1. With value 2,
    // on is 2 and off is 3; with no value, on is 1 and off is 0.
    const int on = row.check.value.value_or(1);
    const int off = row.check.value ? on + 1 : 0;
    Settings settings;
    // The accessor yields a reference into this Settings object, so the assignment changes what
    // the next MenuItemUpdates call reads.
    row.check.setting(settings) = off;
    EXPECT_EQ(CheckedOf(MenuItemUpdates(settings, {}, false), row.id), false);
    row.check.setting(settings) = on;
    EXPECT_EQ(CheckedOf(MenuItemUpdates(settings, {}, false), row.id), true);
  }
}

TEST(MenuUpdate, UnitsAndNumberDisplayCheckOneItemEach) {
  const quint32 units[] = {kInch, kFeet, kFeetInch, kMillimeter, kCentimeter, kMeter};
  // Runs parallel to units, so the order matters: feet-inch is third in the list but has the value
  // 6, and millimeter follows with 3.
  const int unitValues[] = {1, 2, 6, 3, 4, 5};
  Settings settings;
  for (int i = 0; i < 6; ++i) {
    settings.Unit = unitValues[i];
    const auto updates = MenuItemUpdates(settings, {}, false);
    // Compares all six items for every unit, so the five others must be unchecked explicitly, not
    // just left out of the updates.
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(CheckedOf(updates, units[j]), i == j) << "Unit " << unitValues[i] << " item " << units[j];
  }
  struct Mode {
    int decimalMode;
    bool decimals, fractions;
  };
  // DecimalMode 2 checks neither item, so the two are not simply opposites.
  for (const Mode& m : {Mode{0, false, true}, Mode{1, true, false}, Mode{2, false, false}}) {
    settings.DecimalMode = m.decimalMode;
    const auto updates = MenuItemUpdates(settings, {}, false);
    EXPECT_EQ(CheckedOf(updates, kDecimals), m.decimals) << m.decimalMode;
    EXPECT_EQ(CheckedOf(updates, kFractions), m.fractions) << m.decimalMode;
  }
}

TEST(MenuUpdate, NewTabItemsFollowTheTabKinds) {
  struct Case {
    int drawings, layouts, views;
    bool nt, yt, vt;
  };
  // In these cases kNT needs no layout or view tab, kYT one drawing and no view, and kVT one
  // drawing and no layout. With 1 drawing and 1 layout, only kYT stays enabled.
  const Case cases[] = {
      {1, 0, 0, true, true, true},   {2, 0, 0, true, false, false},  {1, 1, 0, false, true, false},
      {1, 0, 1, false, false, true}, {1, 1, 1, false, false, false}, {2, 0, 1, false, false, false},
  };
  for (const Case& c : cases) {
    MenuUpdateState state;
    state.drawingTabs = c.drawings;
    state.layoutTabs = c.layouts;
    state.viewTabs = c.views;
    const auto updates = MenuItemUpdates(Settings{}, state, false);
    SCOPED_TRACE(testing::Message() << c.drawings << " drawings, " << c.layouts << " layouts, " << c.views
                                    << " views");
    EXPECT_EQ(EnabledOf(updates, kNT), c.nt);
    EXPECT_EQ(EnabledOf(updates, kYT), c.yt);
    EXPECT_EQ(EnabledOf(updates, kVT), c.vt);
  }
}

TEST(MenuUpdate, DigitizerItemsNeedATablet) {
  Settings settings;
  settings.DigitizerMode = 1;
  settings.TraceMode = 1;
  MenuUpdateState state;
  auto updates = MenuItemUpdates(settings, state, false);
  EXPECT_EQ(EnabledOf(updates, kDigitizerMode), false);
  EXPECT_EQ(EnabledOf(updates, kTM), false);
  // TraceMode is 1 here, yet without a tablet the item is only disabled and its check mark gets no
  // update at all.
  EXPECT_EQ(CheckedOf(updates, kTM), std::nullopt);

  state.hasTablet = true;
  updates = MenuItemUpdates(settings, state, false);
  EXPECT_EQ(CheckedOf(updates, kDigitizerMode), true);
  EXPECT_EQ(CheckedOf(updates, kTM), true);
  settings.DigitizerMode = 0;
  updates = MenuItemUpdates(settings, state, false);
  EXPECT_EQ(CheckedOf(updates, kTM), false);  // TraceMode alone is not enough
}

TEST(MenuUpdate, LockedViewportGreysZoomItemsOnlyInPopupsWithShowBorder) {
  MenuUpdateState state;
  state.currentObject = MenuUpdateState::CurrentObject::viewport;
  state.viewportZoomLocked = true;
  state.viewportBorderShown = true;

  auto updates = MenuItemUpdates(Settings{}, state, false);
  // With the last argument false these ids get no update of any kind, so a locked viewport leaves
  // the items as they were.
  EXPECT_FALSE(UpdateOf(updates, kZoomAll).has_value());
  EXPECT_FALSE(UpdateOf(updates, kLockZoom).has_value());

  updates = MenuItemUpdates(Settings{}, state, true);
  EXPECT_EQ(CheckedOf(updates, kShowBorder), true);
  EXPECT_EQ(CheckedOf(updates, kLockZoom), true);
  for (quint32 id : {kZoomWindow, kZoomAll, kPan, kDotVPZV, kPanLine})
    EXPECT_EQ(EnabledOf(updates, id), false) << id;

  // A raster image as the current object: no viewport checks, the draw-first flag shows.
  state.currentObject = MenuUpdateState::CurrentObject::rasterImage;
  // viewportZoomLocked is still true from above, so the next checks show that the lock counts only
  // while a viewport is the current object.
  state.imageDrawFirst = true;
  updates = MenuItemUpdates(Settings{}, state, true);
  EXPECT_EQ(CheckedOf(updates, kLockZoom), false);
  EXPECT_EQ(EnabledOf(updates, kZoomAll), true);
  EXPECT_EQ(CheckedOf(updates, kDrawFirst), true);
}

TEST(MenuUpdate, AppliesToTheActionsOfAPopupById) {
  QMenu popup;
  QAction* ortho = popup.addAction(QStringLiteral("Ortho"));
  SetCommandId(*ortho, kOR);
  QAction* zoomAll = popup.addAction(QStringLiteral("Zoom All"));
  SetCommandId(*zoomAll, kZoomAll);
  // Has no command id and starts out checked, so an update that touched items without an id would
  // show.
  QAction* plain = popup.addAction(QStringLiteral("Plain"));
  plain->setCheckable(true);
  plain->setChecked(true);

  Settings settings;
  settings.OrthoMode = 1;
  MenuUpdateState state;
  state.currentObject = MenuUpdateState::CurrentObject::viewport;
  state.viewportZoomLocked = true;

  // ApplyMenuUpdate takes no popup flag; the outcome depends on whether the menu holds a
  // kShowBorder item. The first call runs without one, the second with one.
  ApplyMenuUpdate(popup, settings, state);
  // The action was never made checkable here, so the update has to do that before a check mark can
  // hold.
  EXPECT_TRUE(ortho->isCheckable());
  EXPECT_TRUE(ortho->isChecked());
  EXPECT_TRUE(zoomAll->isEnabled());  // no "Show Border" item in this popup
  EXPECT_TRUE(plain->isChecked());

  QAction* border = popup.addAction(QStringLiteral("Show Border"));
  SetCommandId(*border, kShowBorder);
  settings.OrthoMode = 0;
  ApplyMenuUpdate(popup, settings, state);
  EXPECT_FALSE(ortho->isChecked());
  EXPECT_FALSE(zoomAll->isEnabled());
  // viewportBorderShown was never set in this state, so the item that switches on the viewport
  // rules is itself unchecked.
  EXPECT_FALSE(border->isChecked());
}

TEST(MenuUpdate, MenuBarIsRemovedAndPutBackOnce) {
  QMainWindow frame;
  // QMainWindow::menuBar() creates a bar if there is none, so it is called once and the pointer is
  // kept for the later comparisons.
  QMenuBar* bar = frame.menuBar();
  CMenuBarKeeper keeper;

  keeper.ShowMenuBar(frame, true);  // nothing kept: nothing happens
  // isHidden() is used because the frame is never shown; isVisible() would be false throughout.
  EXPECT_FALSE(bar->isHidden());

  keeper.ShowMenuBar(frame, false);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(keeper.HasSavedMenu());
  keeper.ShowMenuBar(frame, false);  // a second removal keeps the first
  EXPECT_TRUE(keeper.HasSavedMenu());

  keeper.ShowMenuBar(frame, true);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_FALSE(keeper.HasSavedMenu());
  // The very same bar must be back in the frame, not a new one; menuWidget() reads it without
  // creating any.
  EXPECT_EQ(frame.menuWidget(), bar);
}

}  // namespace
