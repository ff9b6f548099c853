// The main window's print-the-selection flag: set by the selection print
// commands and by a selection made for the print command, taken by the
// print command when it starts, which then prints the highlighted objects.
#pragma once

void SetPrintSelectionFlag(bool on);
[[nodiscard]] bool IsPrintSelectionFlagSet();
// Answers the flag and clears it.
bool TakePrintSelectionFlag();
