// The rows of the command table: every family the build found (the generated
// CommandFamilies.inc) registered by set.
#include "commands/CommandTable.h"

#include "commands/CommandRows.h"
#include "commands/SelectionCommands.h"

#define COMMAND_FAMILY_ENTRY(name) const CommandFamily& CommandFamily_##name();
#include "CommandFamilies.inc"
#undef COMMAND_FAMILY_ENTRY

std::span<const CommandFamily* const> CommandFamilies() {
  static const CommandFamily* const kFamilies[] = {
#define COMMAND_FAMILY_ENTRY(name) &CommandFamily_##name(),
#include "CommandFamilies.inc"
#undef COMMAND_FAMILY_ENTRY
  };
  return kFamilies;
}

const CommandFamily* FindCommandFamily(std::string_view name) {
  for (const CommandFamily* family : CommandFamilies()) {
    if (family->name == name)
      return family;
  }
  return nullptr;
}

void CCommandAlias::RegisterSet(CommandSet set, std::span<const CommandFamily* const> families) {
  m_byName.reserve(kBuckets);
  m_byId.reserve(kBuckets);
  for (const CommandFamily* family : families) {
    if (family->set == set && family->prepare)
      family->prepare();
  }
  for (const RowClaim claim : {RowClaim::kOwn, RowClaim::kTakesOver}) {
    for (const CommandFamily* family : families) {
      if (family->set != set)
        continue;
      for (const CommandRow& row : family->rows) {
        if (!row.selection && row.claim == claim)
          AddRow(row);
      }
    }
  }
  // Last: a selection-driven row needs the row its action posts.
  RegisterSelectionRows(*this, set, GetSelectionEngineClass(), families);
}
