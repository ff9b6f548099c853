// What the match-parameters and like commands ask of each entity kind: the
// match report and the like size, one row per kind keyed by type code, so the
// entities hold none of their texts.
#pragma once

#include <QString>

class CDrawObject;

// The report of a match from the object, given the text of its properties;
// warn is set when the match cannot take everything. Empty for a kind without one.
QString KindMatchReport(const CDrawObject& object, const QString& properties, bool& warn);
// The size the like command copies: a line's length, a radius or a text's height; 0 for other kinds.
double KindLikeSize(const CDrawObject& object);
