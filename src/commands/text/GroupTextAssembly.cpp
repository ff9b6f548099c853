// Group text assembly: nearest-first lines, gaps as blanks, rows as line ends.
#include "commands/text/GroupTextAssembly.h"

#include "components/CComponentPlace.h"
#include "entities/CTextLine.h"
#include "util/DelimitedFields.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <limits>

namespace GroupTextAssembly {

namespace {

// In drawing units, tested separately in x and y against the foot of the perpendicular.
constexpr double kOnLineTolerance = 0.001;
// In radians, as the angles go straight into std::cos; about 0.57 degrees.
constexpr double kSameAngleTolerance = 0.01;

double GroupDistance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The index of the piece whose insertion point is nearest (the first of equal distances).
size_t NearestPiece(const std::vector<Piece>& pieces, const CFPoint& to) {
  // An empty list would also give 0, so Assemble asks only while its list holds a piece.
  size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const double d = GroupDistance(pieces[i].insertion, to);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The insertion point lies on the line through p at the angle.
bool LiesOnLine(const CFPoint& q, const CFPoint& p, double angle) {
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  // The signed distance along the unit direction leads to the foot of the perpendicular. With p
  // (0, 0), angle 0 and q (5, 0.0005), along is 5 and the foot (5, 0); q is off by 0.0005 and
  // counts as on the line.
  const double along = (q.x - p.x) * dx + (q.y - p.y) * dy;
  const CFPoint foot(p.x + along * dx, p.y + along * dy);
  return std::fabs(foot.x - q.x) <= kOnLineTolerance && std::fabs(foot.y - q.y) <= kOnLineTolerance;
}

}  // namespace

bool IsTextCharacter(const CDrawObject& object) {
  if (object.GetTypeCode() != EntityType::kComponentPlacement)
    return false;
  const QString name = static_cast<const CComponentPlace&>(object).GetName();
  if (name.size() < 3)
    return false;
  const QString digits = name.right(3);
  for (const QChar ch : digits) {
    // Compared with the ASCII digits directly, since QChar::isDigit would also accept the digits
    // of other scripts.
    if (ch < u'0' || ch > u'9')
      return false;
  }
  // A name ending in 065 gives 65 and passes; one ending in 031 or 256 is an ordinary component.
  const int code = digits.toInt();
  return code >= 32 && code <= 255;
}

// Whatever is not a text line is cast to a component placement, so the caller must pass only text
// lines and objects that IsTextCharacter accepts.
Piece ReadPiece(CDrawObject& object) {
  Piece piece;
  piece.insertion = object.Vertex(0);
  piece.angle = object.GetAngle();
  if (object.GetTypeCode() == EntityType::kTextLine) {
    auto& text = static_cast<CTextLine&>(object);
    piece.text = text.GetText();
    piece.height = piece.charSize = text.GetTextSize().cy;
    piece.start = text.GetFirstLineLeft();
    piece.lineCount = text.GetLineCount();
    return piece;
  }
  const auto& character = static_cast<const CComponentPlace&>(object);
  // The code is used as the UTF-16 value itself: 065 gives "A".
  piece.text = QString(QChar(char16_t(character.GetName().right(3).toInt())));
  CFRect extents;
  object.GetExtents(extents);
  piece.height = std::fabs(extents.Height());
  piece.charSize = character.GetScale().cy;
  piece.start = piece.insertion;
  return piece;
}

QString Assemble(std::vector<Piece> pieces, const CFPoint& reference, double lineSpace) {
  QString grouped;
  CFPoint start = reference;
  int previousLines = 1;
  while (!pieces.empty()) {
    const size_t firstIndex = NearestPiece(pieces, start);
    // A copy, because the erase below would leave a reference pointing at another piece.
    const Piece first = pieces[firstIndex];
    const double d = GroupDistance(first.insertion, start);
    pieces.erase(pieces.begin() + qsizetype(firstIndex));
    QString line = first.text;
    // The pieces on the first piece's line at its angle.
    std::vector<Piece> onLine;
    // The index stays put after an erase, as the next piece has moved into that slot.
    for (size_t i = 0; i < pieces.size();) {
      if (LiesOnLine(pieces[i].insertion, first.insertion, first.angle) &&
          std::fabs(pieces[i].angle - first.angle) <= kSameAngleTolerance) {
        onLine.push_back(pieces[i]);
        pieces.erase(pieces.begin() + qsizetype(i));
      } else {
        ++i;
      }
    }
    CFPoint p = first.insertion;
    while (!onLine.empty()) {
      const size_t next = NearestPiece(onLine, p);
      const Piece& piece = onLine[next];
      // The gap runs from the insertion point of the piece before to the start of this one's text.
      const double gap = GroupDistance(p, piece.start);
      // The two tests add up: at a character size of 1, a gap of 1.8 gives one blank and 2.5 gives
      // two. Two blanks are also the column separator ReadTableRows cuts at.
      if (gap > 1.5 * piece.charSize)
        line += u' ';
      if (gap > 2.0 * piece.charSize)
        line += u' ';
      line += piece.text;
      p = piece.insertion;
      // The reference piece ends here, so its text and insertion point are taken before the erase.
      onLine.erase(onLine.begin() + qsizetype(next));
    }
    // A text may bring its own final return; a second one would show up as an empty row.
    if (!line.endsWith(u'\r'))
      line += u'\r';
    const double pitch = first.height * lineSpace;
    const double expected = previousLines * pitch;
    // The first row gets no blank rows, however far it lies from the reference point, and a pitch
    // of 0 must not reach the division.
    if (pitch > 0.0 && !grouped.isEmpty() && d > expected) {
      // Half a pitch is added to round to the nearest row. With pitch 3, one previous line and d =
      // 9, (9 - 3 + 1.5) / 3 = 2.5 gives two blank rows.
      const int blanks = int(std::floor((d - expected + pitch / 2.0) / pitch));
      grouped += QString(std::max(0, blanks), u'\r');
    }
    grouped += line;
    // The next row is searched from the start of this one, not from its last piece, so d measures
    // row to row.
    start = first.insertion;
    previousLines = first.lineCount;
  }
  if (grouped.endsWith(u'\r'))
    grouped.chop(1);
  return grouped;
}

TableRows ReadTableRows(const QString& grouped) {
  TableRows rows;
  const QStringList lines = grouped.split(u'\r');
  if (lines.isEmpty())
    return rows;
  QStringList names;
  SplitText(lines.front(), QStringLiteral("  "), names);
  if (names.isEmpty())
    return rows;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QStringList columns;
    SplitText(lines[i], QStringLiteral("  "), columns);
    // Lines with fewer columns than the header are passed over; this also keeps columns[c] below
    // in range.
    if (columns.isEmpty() || columns.size() < names.size())
      continue;
    const QString& tag = columns.front();
    // "L1" and "C2.5" are row tags; "L" alone, "L0" and "Line" are not.
    if (tag.size() < 2 || (tag[0] != u'L' && tag[0] != u'C'))
      continue;
    bool ok = false;
    const double number = tag.mid(1).toDouble(&ok);
    if (!ok || !(number > 0.0))
      continue;
    QString row;
    // Columns beyond the header's are dropped. Header "NO  LEN" with row "L1  25.0" gives
    // "NO=L1,LEN=25.0". Both values go into one arg call, so a "%1" inside a value is not replaced
    // again.
    for (qsizetype c = 0; c < names.size(); ++c)
      row += QStringLiteral("%1=%2,").arg(names[c], columns[c]);
    while (row.endsWith(u','))
      row.chop(1);
    (tag[0] == u'L' ? rows.lineRows : rows.curveRows).append(row);
  }
  return rows;
}

}  // namespace GroupTextAssembly
