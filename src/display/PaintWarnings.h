// Warnings that objects raise while they are drawn or measured: kept, and
// shown once the event that raised them is over, so a paint never opens a
// modal message box and a damaged drawing does not bring one up per object.
#pragma once

#include <QString>
#include <QStringList>

// Keeps the text (once) for the next showing; with a main window and a
// shower installed, the first one kept asks the event loop to run the shower
// when it is idle again.
void ReportPaintWarning(const QString& text);
// The texts kept since the last showing, in order; the list is emptied.
QStringList TakePaintWarnings();

// What a showing tells the user of the kept texts (which are taken): a
// missing definition by the not-found warning style, anything else in a
// message box, each box text once a run.
struct PaintWarningsToShow {
  QStringList notFound;
  QStringList boxes;
};
PaintWarningsToShow TakePaintWarningsToShow();

// The windows' showing of the kept texts, which the program installs at its
// start (nullptr: the texts stay kept for whoever asks).
using PaintWarningsShower = void (*)();
void SetPaintWarningsShower(PaintWarningsShower shower);
