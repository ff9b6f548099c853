// The two plain message boxes of the windows and commands, with the
// application's title, through the one message-box routine.
#pragma once

#include <QString>
#include <QStringList>

// "Save", "Discard" and "Cancel" buttons, Save the default: IDYES, IDNO or
// IDCANCEL (also Escape and the close box).
int AskSaveDiscardCancel(const QString& text, const QString& caption);
// Yes and No buttons; true for Yes.
bool AskYesNo(const QString& text);
void ShowMessage(const QString& text);
// The text followed by every line and "\n".
void ShowMessageWithLines(const QString& text, const QStringList& lines);
