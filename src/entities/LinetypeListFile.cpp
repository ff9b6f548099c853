// Reading the plain and symbolic linetype list files.
#include "entities/LinetypeListFile.h"

#include "platform/TextFile.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QtMath>

#include <algorithm>

namespace {

// Pieces of a symbolic pattern line beyond this number are cut off before parsing. The units piece
// counts as one of them.
constexpr int kMaxSymbolicPieces = 2048;

// The pieces between commas; consecutive commas count as one and no piece is empty.
QStringList CommaTokens(const QString& line) { return line.split(QLatin1Char(','), Qt::SkipEmptyParts); }

// Name and description of a definition line; false when it has no second piece.
bool ParseDefinitionLine(const QString& line, QString& name, QString& description) {
  // Only the first two pieces are used: "*DASH,Long, short" has the description "Long". Since
  // empty pieces are skipped, "*DASH,,Long" gives the same result.
  const QStringList tokens = CommaTokens(line);
  if (tokens.size() < 2)
    return false;
  QString first = tokens[0];
  // Index 0 exists because CommaTokens never returns an empty piece. The character is overwritten
  // without being looked at, and the blank left in its place goes with the trimming.
  first[0] = QLatin1Char(' ');  // normally the asterisk
  name = TrimString(first);
  description = TrimRightCopy(tokens[1]);
  return true;
}

// An asterisk anywhere in the piece is enough; it need not be the first character.
bool IsDefinitionLine(const QString& line) { return line.contains(QLatin1Char('*')); }

// Applies one "key=value" setting of a symbol element; anything else changes nothing.
void ApplySetting(DashStruct& dash, const QString& piece) {
  // A piece with two equals signs, such as "T=A=B", is ignored as a whole rather than split at the
  // first one.
  if (piece.count(QLatin1Char('=')) != 1)
    return;
  const qsizetype equals = piece.indexOf(QLatin1Char('='));
  const QString key = TrimUpper(piece.left(equals));
  const QString value = TrimString(piece.mid(equals + 1));
  if (key == QLatin1String("C")) {
    dash.Name = value;
    dash.IsText = 0;
  } else if (key == QLatin1String("T")) {
    dash.Name = value;
    dash.IsText = 1;
  } else if (key == QLatin1String("F")) {
    dash.Font = value;
  } else if (key == QLatin1String("S")) {
    // The size of a symbol shares the Length field with plain elements, so it counts in the signed
    // pattern length. HasSize records that it was given.
    dash.Length = ToDouble(value);
    dash.HasSize = 1;
  } else if (key == QLatin1String("H")) {
    dash.Height = ToDouble(value);
    dash.HasHeight = 1;
  } else if (key == QLatin1String("R")) {
    // The file gives degrees, the element holds radians: "R=90" is stored as about 1.5708.
    dash.Rotation = qDegreesToRadians(ToDouble(value));
    dash.HasRotation = 1;
  } else if (key == QLatin1String("K")) {
    dash.ColorIndex = LeadingInteger(value);
    dash.HasColor = 1;
  } else if (key == QLatin1String("W")) {
    dash.Width = LeadingInteger(value);
    dash.HasWidth = 1;
  } else if (key == QLatin1String("P")) {
    // Any value other than REF selects the centre, which is also the element's default.
    dash.AnchorCentre = value.compare(QLatin1String("REF"), Qt::CaseInsensitive) == 0 ? 0 : 1;
  } else if (key == QLatin1String("D")) {
    // Any other value leaves DrawLine as it was, unlike P above, where an unknown value still sets
    // the field.
    if (value.compare(QLatin1String("LINE"), Qt::CaseInsensitive) == 0)
      dash.DrawLine = 1;
    else if (value.compare(QLatin1String("SPACE"), Qt::CaseInsensitive) == 0)
      dash.DrawLine = 0;
  } else if (key == QLatin1String("DV")) {
    dash.Decimals = LeadingInteger(value);
  } else if (key == QLatin1String("TGP")) {
    dash.TextGap = ToDouble(value);
  }
}

bool IsPlainNonZero(const DashStruct& dash) { return dash.Name.isEmpty() && dash.Length != 0.0; }

// Drops nameless zero elements (dots) unless both neighbours that exist are
// plain elements of non-zero length.
DashArray CompactElements(DashArray& elements) {
  DashArray kept;
  for (size_t i = 0; i < elements.size(); ++i) {
    DashStruct& dash = elements[i];
    bool keep = !dash.Name.isEmpty() || dash.Length != 0.0;
    if (!keep)
      keep = (i == 0 || IsPlainNonZero(elements[i - 1])) &&
             (i + 1 == elements.size() || IsPlainNonZero(elements[i + 1]));
    if (keep)
      kept.push_back(std::move(dash));
  }
  return kept;
}

}  // namespace

// The limit must be positive, or the cutting loop would not advance. On a failed read the result
// is false and the list is left empty, not with its former contents.
bool ReadLinetypeListLines(const QString& path, int limit, QStringList& pieces) {
  pieces.clear();
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return false;
  for (const QString& line : lines) {
    // The line end is added before cutting and so counts towards the limit. With a limit of 254, a
    // line of 300 characters gives pieces of 254 and 47, and a line of exactly 254 gives a full
    // piece followed by a lone "\n".
    const QString withEnd = line + QLatin1Char('\n');
    for (qsizetype start = 0; start < withEnd.size(); start += limit)
      pieces.append(withEnd.mid(start, limit));
  }
  return true;
}

std::vector<LinetypeFileLine> ParsePlainLinetypeList(const QStringList& pieces) {
  std::vector<LinetypeFileLine> records;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    LinetypeFileLine record;
    // A piece that fails is skipped alone, and the next one is tested afresh as a possible
    // definition.
    if (!IsDefinitionLine(pieces[i]) || !ParseDefinitionLine(pieces[i], record.Name, record.Description))
      continue;
    record.DefinitionLine = TrimRightCopy(pieces[i]);
    // Steps on to the pattern, so the loop's own increment then passes it. A definition with
    // nothing after it is dropped.
    if (++i == pieces.size())
      break;
    const QString& pattern = pieces[i];
    record.PatternLine = TrimRightCopy(pattern);
    // Empty pieces vanish here, so "A,5,,-3" gives the two lengths 5 and -3.
    const QStringList tokens = CommaTokens(pattern);
    // The first piece (normally "A") names the alignment; the rest are lengths.
    for (qsizetype t = 1; t < tokens.size() && record.Dashes.size() < size_t(kMaxDashes); ++t)
      record.Dashes.emplace_back(ToDouble(tokens[t]));
    // A record without any length is kept here, while the symbolic list drops such records.
    records.push_back(std::move(record));
  }
  return records;
}

void ParseSymbolicDefinition(LinetypeFileLine& record, const QString& definitionLine, const QString& patternLine) {
  record = LinetypeFileLine();
  record.Symbolic = 1;
  record.DefinitionLine = definitionLine;
  record.PatternLine = patternLine;
  // The record then holds the raw lines and the symbolic flag but no elements, which is how
  // ParseSymbolicLinetypeList knows to leave it out.
  if (!ParseDefinitionLine(definitionLine, record.Name, record.Description))
    return;

  // Empty pieces are kept here, unlike in CommaTokens, so the units are always piece 0, and
  // pieces[0] exists even for an empty line.
  QStringList pieces = patternLine.split(QLatin1Char(','));
  if (pieces.size() > kMaxSymbolicPieces)
    pieces.resize(kMaxSymbolicPieces);
  const QString units = TrimUpper(pieces[0]);
  const bool world = units == QLatin1String("WORLD") || units == QLatin1String("WORLD-C") ||
                     units == QLatin1String("WORLD-U");
  // The two flags are independent: WORLD gives 0 and 0 (DeviceUnits, Centred), WORLD-C 0 and 1,
  // DEVICE-U 1 and 0. Any other text, a missing one included, gives 1 and 1.
  record.DeviceUnits = world ? 0 : 1;
  record.Centred = (units == QLatin1String("DEVICE-U") || units == QLatin1String("WORLD") ||
                    units == QLatin1String("WORLD-U"))
                       ? 0
                       : 1;

  // All slots exist from the start because the settings of one symbol arrive in several pieces;
  // index is the slot being filled and moves on only when an element is complete.
  DashArray elements(kMaxDashes);
  int index = 0;
  bool inBrackets = false;
  for (qsizetype p = 1; p < pieces.size() && index < kMaxDashes; ++p) {
    // The split at commas also cuts through brackets. For "WORLD,5,[C=BOX,S=2],-3", 5 fills slot
    // 0, "[C=BOX" opens slot 1 and names it, "S=2]" sets its length and closes it, and -3 fills
    // slot 2.
    QString piece = TrimString(pieces[p]);
    if (piece.startsWith(QLatin1Char('['))) {
      inBrackets = true;
      ApplySetting(elements[size_t(index)], piece.mid(1));
    } else if (piece.endsWith(QLatin1Char(']'))) {
      piece.chop(1);
      ApplySetting(elements[size_t(index)], piece);
      ++index;
      inBrackets = false;
    } else if (inBrackets) {
      ApplySetting(elements[size_t(index)], piece);
    } else {
      elements[size_t(index)].Length = ToDouble(piece);
      ++index;
    }
  }
  // A symbol element left open at the end of the line still counts.
  elements.resize(size_t(std::min(kMaxDashes, index + (inBrackets ? 1 : 0))));
  record.Dashes = CompactElements(elements);
}

std::vector<LinetypeFileLine> ParseSymbolicLinetypeList(const QStringList& pieces) {
  std::vector<LinetypeFileLine> records;
  // Stops one short of the end, because a definition needs the piece after it as its pattern.
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    if (!IsDefinitionLine(pieces[i]))
      continue;
    LinetypeFileLine record;
    ParseSymbolicDefinition(record, pieces[i], pieces[i + 1]);
    // The pattern piece is passed over even when the record is dropped, so an asterisk inside it
    // cannot start a definition.
    ++i;
    if (!record.Dashes.empty())
      records.push_back(std::move(record));
  }
  return records;
}
