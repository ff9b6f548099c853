// The print-the-selection flag.
#include "commands/PrintSelectionFlag.h"

#include <utility>

namespace {
// Holds one flag for the whole process; taking it also clears it, so a request counts once.
bool g_printSelection = false;
}  // namespace

void SetPrintSelectionFlag(bool on) {
  g_printSelection = on;
}

bool IsPrintSelectionFlagSet() {
  return g_printSelection;
}

bool TakePrintSelectionFlag() {
  return std::exchange(g_printSelection, false);
}
