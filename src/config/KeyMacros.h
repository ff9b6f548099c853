// Lookups between command codes and command ids that the key-macro tables and
// the custom commands need; the command framework installs them.
#pragma once

#include <QString>

// The command table's code of a command id; empty when the id is not a command.
using CommandTextLookupFn = QString (*)(int id);
CommandTextLookupFn SetCommandTextLookup(CommandTextLookupFn lookup);
