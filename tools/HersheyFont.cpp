// Hershey .jhf glyphs to native font characters.
#include "HersheyFont.h"

#include "entities/CFontChar.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/TrueTypeConverter.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// Turns a Hershey text file into a native font in three passes: ParseGlyphs decodes records into
// strokes, ReadHersheyFont measures the letter A and builds and normalises each character, and
// AddComposedLetters derives accented letters from the finished ones. A glyph's position in the
// file is its only identity, so a lost or extra record would shift every later character code. The
// height and baseline of A apply to all glyphs, which keeps their relative sizes and positions.
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
// The glyph after the tilde is a degree sign in these files.
constexpr int kDegreeCode = 176;
constexpr int kCodePage = 1252;

// One decoded character. A stroke may be empty or hold a single point; such a stroke draws nothing
// later.
struct Glyph {
  std::vector<std::vector<CFPoint>> strokes;  // Hershey units, y down
};

// Glyph records: 5 characters of number, 3 of vertex count, then two
// characters per vertex (the first pair holds the side bearings); " R" lifts
// the pen. Records may wrap across lines, so line breaks are dropped first.
bool ParseGlyphs(const QByteArray& text, std::vector<Glyph>& glyphs) {
  QByteArray data = text;
  data.replace("\r", "");
  QByteArray joined;
  // Lines are joined untrimmed because blanks are data here: they pad the numeric fields and form
  // half of the pen lift pair.
  for (const QByteArray& line : data.split('\n'))
    joined += line;
  qsizetype pos = 0;
  // Fewer than 8 characters left cannot hold a header, so a short tail ends the loop without an
  // error.
  while (pos + 8 <= joined.size()) {
    bool ok = false;
    const int count = joined.mid(pos + 5, 3).trimmed().toInt(&ok);
    pos += 8;
    // The count includes the side bearing pair, so 1 is valid and gives a blank glyph. A count of
    // 9 needs 18 characters after the header.
    if (!ok || count < 1 || pos + 2 * count > joined.size())
      return false;
    Glyph glyph;
    glyph.strokes.emplace_back();
    // Starting at 1 skips the side bearings, which are not kept.
    for (int v = 1; v < count; ++v) {
      const char a = joined[pos + 2 * v];
      const char b = joined[pos + 2 * v + 1];
      // This test must precede decoding, or the pair would become a point at x = ' ' - 'R' = -50.
      if (a == ' ' && b == 'R') {
        glyph.strokes.emplace_back();
        continue;
      }
      // Coordinates are offsets from the letter R: the pair "MW" gives x = -5 and y = 5.
      glyph.strokes.back().push_back(CFPoint(double(a - 'R'), double(b - 'R')));
    }
    pos += 2 * count;
    glyphs.push_back(std::move(glyph));
  }
  return !glyphs.empty();
}

// The definition in Hershey units with y turned up about the baseline.
std::unique_ptr<CFontChar> BuildDefinition(const Glyph& glyph, double baseline) {
  auto definition = std::make_unique<CFontChar>();
  // Each pair of neighbouring points gives one line, and nothing joins separate strokes. With a
  // baseline of 9, a point at y = -12 moves to 21 and one at y = 9 to 0.
  for (const std::vector<CFPoint>& stroke : glyph.strokes)
    for (size_t i = 1; i < stroke.size(); ++i)
      definition->AddObject(std::make_unique<CLine>(CFPoint(stroke[i - 1].x, baseline - stroke[i - 1].y),
                                                    CFPoint(stroke[i].x, baseline - stroke[i].y), 0, COLORREF(0), 1,
                                                    0),
                            true);
  return definition;
}

enum class Accent { grave, acute, circumflex, tilde, diaeresis, ring, cedilla };

struct Composed {
  int code;  // Windows-1252
  char base;
  Accent accent;
};

// The accented letters of code page 1252 that are a plain letter and a mark.
constexpr Composed kComposed[] = {
    {0xC0, 'A', Accent::grave},     {0xC1, 'A', Accent::acute},     {0xC2, 'A', Accent::circumflex},
    {0xC3, 'A', Accent::tilde},     {0xC4, 'A', Accent::diaeresis}, {0xC5, 'A', Accent::ring},
    {0xC7, 'C', Accent::cedilla},   {0xC8, 'E', Accent::grave},     {0xC9, 'E', Accent::acute},
    {0xCA, 'E', Accent::circumflex}, {0xCB, 'E', Accent::diaeresis}, {0xCC, 'I', Accent::grave},
    {0xCD, 'I', Accent::acute},     {0xCE, 'I', Accent::circumflex}, {0xCF, 'I', Accent::diaeresis},
    {0xD1, 'N', Accent::tilde},     {0xD2, 'O', Accent::grave},     {0xD3, 'O', Accent::acute},
    {0xD4, 'O', Accent::circumflex}, {0xD5, 'O', Accent::tilde},    {0xD6, 'O', Accent::diaeresis},
    {0xD9, 'U', Accent::grave},     {0xDA, 'U', Accent::acute},     {0xDB, 'U', Accent::circumflex},
    {0xDC, 'U', Accent::diaeresis}, {0xDD, 'Y', Accent::acute},     {0xE0, 'a', Accent::grave},
    {0xE1, 'a', Accent::acute},     {0xE2, 'a', Accent::circumflex}, {0xE3, 'a', Accent::tilde},
    {0xE4, 'a', Accent::diaeresis}, {0xE5, 'a', Accent::ring},      {0xE7, 'c', Accent::cedilla},
    {0xE8, 'e', Accent::grave},     {0xE9, 'e', Accent::acute},     {0xEA, 'e', Accent::circumflex},
    {0xEB, 'e', Accent::diaeresis}, {0xF1, 'n', Accent::tilde},     {0xF2, 'o', Accent::grave},
    {0xF3, 'o', Accent::acute},     {0xF4, 'o', Accent::circumflex}, {0xF5, 'o', Accent::tilde},
    {0xF6, 'o', Accent::diaeresis}, {0xF9, 'u', Accent::grave},     {0xFA, 'u', Accent::acute},
    {0xFB, 'u', Accent::circumflex}, {0xFC, 'u', Accent::diaeresis}, {0xFD, 'y', Accent::acute},
    {0xFF, 'y', Accent::diaeresis},
};

// Joins consecutive points with lines, so n points add n - 1 lines and a single point adds none.
// The pointer to the previous point stays valid because the list outlives the loop.
void AddStroke(CFontChar& definition, std::initializer_list<CFPoint> points) {
  const CFPoint* previous = nullptr;
  for (const CFPoint& p : points) {
    if (previous)
      definition.AddObject(std::make_unique<CLine>(*previous, p, 0, COLORREF(0), 1, 0), true);
    previous = &p;
  }
}

// The mark drawn with strokes in unit-cell sizes: above the letter (y is its
// top plus a gap), or under the baseline for the cedilla.
void AddAccent(CFontChar& definition, Accent accent, double top) {
  // Here y points up. For a letter whose top is 1.0, marks start at 1.12 and the grave runs from
  // 1.32 down to 1.12. The x values lie around 0, so a mark is centred only over a letter that is
  // itself centred there.
  const double y = top + 0.12;
  switch (accent) {
    case Accent::grave:
      AddStroke(definition, {CFPoint(-0.08, y + 0.2), CFPoint(0.08, y)});
      break;
    case Accent::acute:
      AddStroke(definition, {CFPoint(-0.08, y), CFPoint(0.08, y + 0.2)});
      break;
    case Accent::circumflex:
      AddStroke(definition, {CFPoint(-0.15, y), CFPoint(0.0, y + 0.18), CFPoint(0.15, y)});
      break;
    case Accent::tilde:
      AddStroke(definition, {CFPoint(-0.18, y + 0.03), CFPoint(-0.08, y + 0.13), CFPoint(0.08, y + 0.03),
                             CFPoint(0.18, y + 0.13)});
      break;
    case Accent::diaeresis:
      // Each dot is a short upright line, since AddStroke draws nothing for a single point.
      AddStroke(definition, {CFPoint(-0.12, y), CFPoint(-0.12, y + 0.06)});
      AddStroke(definition, {CFPoint(0.12, y), CFPoint(0.12, y + 0.06)});
      break;
    case Accent::ring:
      definition.AddObject(std::make_unique<CCircle>(CFPoint(0.0, y + 0.09), CFPoint(0.09, y + 0.09), 0, COLORREF(0), 1, 0),
                           true);
      break;
    case Accent::cedilla:
      AddStroke(definition, {CFPoint(0.0, 0.0), CFPoint(0.03, -0.1), CFPoint(0.1, -0.15), CFPoint(0.0, -0.25),
                             CFPoint(-0.08, -0.22)});
      break;
  }
}

// Needs the plain letters already in the font at unit size. The table has no entries for 0xEC to
// 0xEF, so no accented small i is composed.
void AddComposedLetters(CNativeFont& font) {
  for (const Composed& composed : kComposed) {
    CFontChar* base = font.GetChar(composed.base);
    // A file that ends soon after A has no small letters; their accented forms are then left out
    // without an error.
    if (!base || base->GetObjectCount() == 0)
      continue;
    // The mark goes onto a copy, so the plain letter stays unchanged for the next accent.
    std::unique_ptr<CFontChar> letter = base->Clone();
    AddAccent(*letter, composed.accent, letter->GetExtents().top);
    font.SetChar(composed.code, std::move(letter));
  }
}

}  // namespace

std::unique_ptr<CNativeFont> ReadHersheyFont(const QString& path, const QString& fontName, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return nullptr;
  }
  std::vector<Glyph> glyphs;
  // A has index 65 - 32 = 33, so at least 34 glyphs are needed. A malformed record or an empty
  // file ends with this same message.
  if (!ParseGlyphs(file.readAll(), glyphs) || glyphs.size() <= size_t('A' - kFirstCode)) {
    error = QStringLiteral("%1 holds no letter A").arg(path);
    return nullptr;
  }
  // The letter A stands on the baseline and is one unit high.
  double top = 1e300, bottom = -1e300;
  for (const std::vector<CFPoint>& stroke : glyphs[size_t('A' - kFirstCode)].strokes)
    for (const CFPoint& p : stroke) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  // With y down, the top is the smallest y. An A without points leaves both starting values in
  // place, so the size is negative and the next test rejects it.
  const double size = bottom - top;
  if (!(size > 0.0)) {
    error = QStringLiteral("the letter A of %1 has no height").arg(path);
    return nullptr;
  }
  auto font = std::make_unique<CNativeFont>(fontName.toUpper());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // Indexes 0 to 94 give codes 32 to 126, and index 95 gives 176.
    const int code = kFirstCode + int(i) <= kLastCode ? kFirstCode + int(i) : kDegreeCode;
    std::unique_ptr<CFontChar> raw = BuildDefinition(glyphs[i], bottom);
    std::unique_ptr<CFontChar> normalised = CTrueTypeConverter::NormaliseGlyph(*raw, size);
    normalised->SetCodePage(kCodePage);
    font->SetChar(code, std::move(normalised));
    // Glyphs after the degree sign are ignored; without this stop each would be stored under 176
    // again.
    if (code == kDegreeCode)
      break;
  }
  AddComposedLetters(*font);
  return font;
}
