// The point lines of the field-to-finish dialog (comma-separated fields in
// the column layout): a grid cell's text, codes compared as the dialog
// compares them, and lines put into a typed order or counted by number.
#pragma once

#include <QString>
#include <QStringList>

// Field column of the line, trimmed; with joinRest the later fields follow,
// each after one blank, up to the first empty one. An elevation column whose
// elevation is unassigned (with "UseUnAssignedZValue" on) shows "!!! " first.
[[nodiscard]] QString PointLineCellText(const QString& line, int column, bool joinRest, int elevationColumn = -1);
// Equal ignoring case, or so after removing double quotes when either has one.
[[nodiscard]] bool SameCodeText(const QString& a, const QString& b);
// The lines in the order of the numbers of order (field 0 of each), each
// match searched from where the last was found without wrapping; lines that
// no entry matches are dropped.
[[nodiscard]] QStringList ReorderPointLines(const QStringList& order, const QStringList& lines);
// How many lines have a number in numbers (ignoring case); removed when asked.
int CountPointLinesByNumber(const QStringList& numbers, QStringList& lines, bool remove);
// A typed list of point numbers ("1,2,3,7-10 20"): each number of its ranges
// in order; text that is no list gives itself, trimmed; empty text nothing.
[[nodiscard]] QStringList ExpandOrderedNumbers(const QString& text);
