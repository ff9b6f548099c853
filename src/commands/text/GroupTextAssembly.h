// The assembly of group text: separate text lines and exploded text
// characters (component placements that each draw one character) put
// together, line by line and blank by blank, as the pieces lie.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDrawObject;

namespace GroupTextAssembly {

// A component placement whose name ends in three digits giving a character
// code from 32 to 255.
[[nodiscard]] bool IsTextCharacter(const CDrawObject& object);

// What the assembly reads of one piece.
struct Piece {
  QString text;
  CFPoint insertion;  // vertex 0
  CFPoint start;      // where its text begins: a text line's first line's left end
  double angle = 0.0;
  double height = 0.0;    // of the character
  double charSize = 0.0;  // the gap unit
  int lineCount = 1;      // a text character stands for one line
};

// The piece of a text line or text character.
[[nodiscard]] Piece ReadPiece(CDrawObject& object);

// The grouped text from the reference point: the piece nearest the start of
// each line begins it, the pieces on its line follow in order with one blank
// for a gap over 1.5 and two over 2 character sizes, and rows farther apart
// than the line pitch ("TextLineSpace" times the height) get blank lines.
[[nodiscard]] QString Assemble(std::vector<Piece> pieces, const CFPoint& reference, double lineSpace);

// A grouped text read as a line or curve table: its lines (at carriage
// returns) cut into columns at two blanks, the first line the column names.
// A further line with at least as many columns whose first column is "L" or
// "C" and a number above 0 is a line or curve row, given as "name=value"
// pairs joined by commas.
struct TableRows {
  QStringList lineRows;
  QStringList curveRows;
};
[[nodiscard]] TableRows ReadTableRows(const QString& grouped);

}  // namespace GroupTextAssembly
