// Reading linetype list files: the plain list (a definition line with an
// asterisk, then a line of signed lengths) and the symbolic list (pattern
// lines with units, symbols, texts and their settings).
#pragma once

#include "entities/LinetypeFileLine.h"

#include <QString>
#include <QStringList>

#include <vector>

// Longest line piece each list reads at a time; longer lines are read as several.
inline constexpr int kPlainListLineLimit = 254;
inline constexpr int kSymbolicListLineLimit = 1023;

// The file's lines as the list reader sees them: every line is cut into
// pieces of at most limit characters counting its line end, and the piece
// that holds the line end ends in "\n". False when the file cannot be read.
bool ReadLinetypeListLines(const QString& path, int limit, QStringList& pieces);

// The definitions of a plain list, in file order.
std::vector<LinetypeFileLine> ParsePlainLinetypeList(const QStringList& pieces);
// The definitions of a symbolic list that have at least one element, in file order.
std::vector<LinetypeFileLine> ParseSymbolicLinetypeList(const QStringList& pieces);
// Resets the record and parses one symbolic definition into it.
void ParseSymbolicDefinition(LinetypeFileLine& record, const QString& definitionLine, const QString& patternLine);
