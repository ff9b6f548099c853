// Command ids: each is also the menu and command-bar id of its command. The
// ids themselves are the rows of util/CommandIds.def.
#pragma once

#include <QtGlobal>

namespace CommandIds {

#define COMMAND_ID(name, value) inline constexpr quint32 name = value;
#include "util/CommandIds.def"
#undef COMMAND_ID

struct NamedId {
  const char* name;
  quint32 id;
};

// Every constant above, in the order of the list.
inline constexpr NamedId kAllIds[] = {
#define COMMAND_ID(name, value) {#name, value},
#include "util/CommandIds.def"
#undef COMMAND_ID
};

}  // namespace CommandIds
