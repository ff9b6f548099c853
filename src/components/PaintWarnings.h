// Warnings that placements raise while they are drawn or measured: kept, and
// shown once the event that raised them is over, so a paint never opens a
// modal message box and a damaged drawing does not bring one up per object.
#pragma once

#include <QString>
#include <QStringList>

// Keeps the text (once) for the next showing; with a main window the first
// one kept asks the event loop to show them all when it is idle again.
void ReportPaintWarning(const QString& text);
// The texts kept since the last showing, in order; the list is emptied.
QStringList TakePaintWarnings();
// Shows the kept texts: a missing definition by the not-found warning style,
// anything else in a message box, each box text once a run.
void ShowPaintWarnings();
