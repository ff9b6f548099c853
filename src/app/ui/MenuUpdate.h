// Check marks and grey states of the frame's menu items, set every time a popup
// opens: the checks the command rows name, the rules over the program's state,
// and their application to the actions of a QMenu by command id.
#pragma once

#include "commands/CommandRows.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

struct Settings;
class QAction;
class QMainWindow;
class QMenu;

// What the rules read besides the settings. The frame fills it when a popup opens.
struct MenuUpdateState {
  bool tabbedToolbarVisible = false;
  std::array<bool, 3> promptBarVisible{};
  bool clipboardHasText = false;
  // Tab kinds of the drawing-tab list.
  int drawingTabs = 1;
  int layoutTabs = 0;
  int viewTabs = 0;
  bool hasTablet = false;
  // The object the command processor edits in place.
  enum class CurrentObject { none, viewport, rasterImage };
  CurrentObject currentObject = CurrentObject::none;
  bool viewportBorderShown = false;
  bool viewportZoomLocked = false;
  bool imageDrawFirst = false;
  // A viewport lies under the view's cursor.
  bool viewportAtCursor = false;
  // The viewport border map switch (run-time, never stored).
  bool viewportBorderMap = false;
  bool cogoWindowOpen = false;
};

// The check a command row gives its item.
struct RowMenuCheck {
  quint32 id;
  MenuCheck check;
};
// Every row that names the setting checking its item, in the order of the families.
[[nodiscard]] std::vector<RowMenuCheck> RowMenuChecks();
// Whether the check's setting checks the item now.
[[nodiscard]] bool IsCheckedBy(const MenuCheck& check, const Settings& settings);

// One item's new states; an unset part leaves the item as it is.
struct MenuItemUpdate {
  quint32 id = 0;
  std::optional<bool> checked;
  std::optional<bool> enabled;
};

// Every rule in order. The viewport rules apply only to a popup that holds the
// "Show Border" item.
std::vector<MenuItemUpdate> MenuItemUpdates(const Settings& settings, const MenuUpdateState& state,
                                            bool popupHasShowBorder);

// The command id an action stands for (0 when none); kept in the action's data.
quint32 CommandIdOf(const QAction& action);
void SetCommandId(QAction& action, quint32 id);

// Applies the rules to the popup's own actions; ids the popup lacks are ignored.
void ApplyMenuUpdate(QMenu& popup, const Settings& settings, const MenuUpdateState& state);

// True when the clipboard offers plain text.
bool ClipboardHoldsText();

// Takes the frame's menu bar away for the print preview and full-screen modes
// and puts it back; keeps at most one removed bar.
// The bar stays owned by the frame; removing it hides it, so its actions and
// their shortcuts stay as they were.
class CMenuBarKeeper {
public:
  // Without show, removes the frame's menu bar (when none is kept yet); with
  // show, puts the kept one back (nothing when none is kept).
  void ShowMenuBar(QMainWindow& frame, bool show);
  [[nodiscard]] bool HasSavedMenu() const { return !m_saved.isNull(); }

private:
  QPointer<QWidget> m_saved;
};
