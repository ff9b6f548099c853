// The menu of special characters that the program's edit boxes offer, read
// from the data folder's "InsertChar.txt".
#pragma once

#include <QString>

class QWidget;

// The text a list code stands for: codes below 256 are bytes of the system
// code page (128 is the euro sign), higher ones Unicode characters; empty for
// a code that names no character.
QString InsertCharText(unsigned code);

// Pops the menu up at the mouse cursor. The chosen character goes in at the
// caret of the multi-line edit (a QTextEdit or QPlainTextEdit), replacing its
// selection as one undo step, and the edit takes the focus back. A disabled
// or read-only edit, or another kind of widget, gets no menu. True when a
// character went in.
bool ShowInsertCharMenu(QWidget* edit);
