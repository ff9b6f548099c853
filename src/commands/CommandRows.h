// One row per command: the command table, the selection engine and the menus
// take what they need from it. A family of rows registers itself with
// COMMAND_FAMILY; the build lists every family, so none can be left out.
#pragma once

#include "commands/SelectionAction.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <string_view>

struct CRuntimeClass;

// The main set is registered at start; the surveying set joins it when switched on.
enum class CommandSet : quint8 { kMain, kSurvey };

// When two rows of one set claim one code or one id, the row that takes over
// wins it whatever the order the families are registered in.
enum class RowClaim : quint8 {
  kOwn,        // alone in its code and its id, or the row that yields
  kTakesOver,  // takes its code and its id over from the rows of the set that share them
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
};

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
