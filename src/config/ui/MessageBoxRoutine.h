// The program's message-box routine for the windows and commands: silent
// during batch conversions, answering by itself in the macro processor's
// expert mode, pausing the digitizer tablet while the box is up.
#pragma once

#include <QString>

struct FileResult;

// Returns the button id (IDOK, IDYES, ...).
int ShowMessageBox(const QString& text, unsigned type);
int ShowResourceMessage(int stringId, unsigned type);
// Each warning of the result and then its first error through ShowMessageBox
// as an OK box; messages without text are left out.
void ShowResultMessages(const FileResult& result);
