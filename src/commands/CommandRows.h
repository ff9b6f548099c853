// One row per command: the command table, the selection engine, the frame's
// menus and their check marks take what they need from it. A family of rows
// registers itself with COMMAND_FAMILY; the build lists every family, so none
// can be left out.
#pragma once

#include "commands/SelectionAction.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <string_view>

struct CRuntimeClass;
struct Settings;

// The main set is registered at start; the surveying set joins it when switched on.
enum class CommandSet : quint8 { kMain, kSurvey };

// When two rows of one set claim one code or one id, the row that takes over
// wins it whatever the order the families are registered in.
enum class RowClaim : quint8 {
  kOwn,        // alone in its code and its id, or the row that yields
  kTakesOver,  // takes its code and its id over from the rows of the set that share them
};

// The frame's menus a command's item can sit in, in the order of the menu bar.
enum class FrameMenu : quint8 {
  kNone,  // no item in the frame's menus
  kFile,
  kEdit,
  kDraw,
  kModify,
  kText,
  kDimension,
  kLayer,
  kInquiry,
  kView,
  kSettings,
  kSnapOptions,  // a submenu of Settings
  kUnits,        // a submenu of Settings
  kSurvey,
  kComponents,
  kHelp,
  kToolbars,  // a submenu of View
  kSend,      // a submenu of File
};

// A standard key of the desktop that picks the item (Ctrl+N, Ctrl+O ...).
enum class MenuKey : quint8 { kNone, kNew, kOpen, kSave, kSaveAs, kClose, kPrint, kQuit, kUndo, kRedo };

// One int member of the settings, read and written through a captureless lambda.
using SettingField = int& (*)(Settings&);
#define TV_MENU_SETTING(member) [](Settings& tvSettings) -> int& { return tvSettings.member; }

// What checks a command's item when a popup or toolbar shows it.
struct MenuCheck {
  SettingField setting = nullptr;           // checked while this setting is non-zero ...
  std::optional<int> value = std::nullopt;  // ... or, when set, while it holds this value
  bool byFrame = false;                     // the frame's own state checks it (a window is open)

  [[nodiscard]] constexpr bool Checkable() const { return setting != nullptr || byFrame; }
};
constexpr MenuCheck CheckedWhileOn(SettingField setting) {
  return {setting};
}
constexpr MenuCheck CheckedAt(SettingField setting, int value) {
  return {setting, value};
}
inline constexpr MenuCheck kCheckedByFrame{nullptr, std::nullopt, true};

// A command's item in the frame's menus. Items follow by section, then by
// order inside it; a separator stands between two sections. The Draw, Modify,
// Text, Dimension, Layer and Components menus show the row's code after the label.
struct MenuItem {
  FrameMenu menu = FrameMenu::kNone;  // kNone: only the check of its item elsewhere
  quint8 section = 0;
  quint8 order = 0;
  const char* label = nullptr;  // with its '&' mnemonic
  MenuCheck check{};
  MenuKey key = MenuKey::kNone;
};

// Which layers a command may act on besides those the layer rules leave open.
enum class LayerExemption : quint8 {
  kNone,       // the rules of protected and locked layers hold
  kProtected,  // may act on protected layers
  kLocked,     // may act on protected and on locked layers
};

struct CommandRow {
  const char* code;
  quint32 id;  // a constant of util/CommandIds.h
  const CRuntimeClass* runtimeClass;
  const char* description = nullptr;  // null: a hidden row, not in the command list
  const char* category = nullptr;
  unsigned version = 0;  // major version that brought the command; 0 for the earliest
  RowClaim claim = RowClaim::kOwn;
  // Set: a selection-driven row, registered once the set's other rows are in
  // and only when the selection engine can carry its action out.
  std::optional<SelectionAction> selection = std::nullopt;
  MenuItem menu{};  // set through WithMenu or WithCheck
  LayerExemption layers = LayerExemption::kNone;  // set through ActsOnProtectedLayers or ActsOnLockedLayers
  bool runsHere = true;                           // cleared through NotRunHere
};

// The row with its item in the frame's menus:
//   WithMenu({"LI", CommandIds::kLI, ...}, {FrameMenu::kDraw, 1, 10, "&Line"})
constexpr CommandRow WithMenu(CommandRow row, const MenuItem& item) {
  row.menu = item;
  return row;
}
// The row with only the check of its item (a toolbar button, a popup of its own).
constexpr CommandRow WithCheck(CommandRow row, const MenuCheck& check) {
  row.menu.check = check;
  return row;
}

// The row of a command that may act on protected layers:
//   ActsOnProtectedLayers({"YR", CommandIds::kYR, ...})
constexpr CommandRow ActsOnProtectedLayers(CommandRow row) {
  row.layers = LayerExemption::kProtected;
  return row;
}
// The row of a code whose action needs what Trelvar does not build (the
// macro language's shell call): no table registers it, so typed it is an
// unknown command, and the command reference lists it with the codes not run.
constexpr CommandRow NotRunHere(CommandRow row) {
  row.runsHere = false;
  return row;
}
// The row of a command that may act on protected and on locked layers.
constexpr CommandRow ActsOnLockedLayers(CommandRow row) {
  row.layers = LayerExemption::kLocked;
  return row;
}

struct CommandFamily {
  const char* name;
  CommandSet set;
  std::span<const CommandRow> rows;
  void (*prepare)() = nullptr;  // runs before the set's rows are registered
};

// Every family of the program, in the order of their source files.
[[nodiscard]] std::span<const CommandFamily* const> CommandFamilies();
// The family of that name; null when there is none.
[[nodiscard]] const CommandFamily* FindCommandFamily(std::string_view name);

// Defines the family `name` of `rows` (a constexpr array of the file). The
// build collects these lines into the program's list of families.
#define COMMAND_FAMILY(name, set, rows)                                       \
  const CommandFamily& CommandFamily_##name();                                \
  const CommandFamily& CommandFamily_##name() {                               \
    static constexpr CommandFamily family{#name, set, rows};                  \
    return family;                                                            \
  }
// The same, with a function run before the set's rows are registered.
#define COMMAND_FAMILY_PREPARED(name, set, rows, prepare)                     \
  const CommandFamily& CommandFamily_##name();                                \
  const CommandFamily& CommandFamily_##name() {                               \
    static constexpr CommandFamily family{#name, set, rows, prepare};         \
    return family;                                                            \
  }
