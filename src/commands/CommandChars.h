// The characters with a meaning of their own in text typed into a command:
// Enter, Escape, TAB and Backspace, and their macro equivalents.
#pragma once

#include <QChar>

// TAB, CR or "!".
bool IsEnterChar(QChar c);
// ESC; "#" as well while a macro runs with no pending list entries.
bool IsEscapeChar(QChar c);
bool IsTabChar(QChar c);
bool IsBackspaceChar(QChar c);
