// The two plain message boxes of the windows and commands, with the
// application's title, through the one message-box routine.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// "Save", "Discard" and "Cancel" buttons, Save the default: IDYES, IDNO or
// IDCANCEL (also Escape and the close box). The buttons of both kinds of box
// take keyboard letters on screen (S, D, C here), each its first free one.
int AskSaveDiscardCancel(const QString& text, const QString& caption);
// A box with a button per label, in order, each giving the answer at its
// place; Enter presses the one of defaultAnswer. Escape and the close box
// answer IDCANCEL, also where no button does.
int AskWithButtons(const QString& text, const QString& caption, unsigned icon, const QStringList& labels,
                   const std::vector<int>& answers, int defaultAnswer);
// Yes and No buttons; true for Yes.
bool AskYesNo(const QString& text);
void ShowMessage(const QString& text);
// The text followed by every line and "\n".
void ShowMessageWithLines(const QString& text, const QStringList& lines);
