// The text measuring table: each printable character resolved and its image
// taken once, then a text's box summed in the layout's own steps.
#include "entities/TextMeasureTable.h"

#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kBoxMarker = u'|';

}  // namespace

TextMeasureTable::TextMeasureTable(const CTextLine& text) {
  const CTextSettings& settings = text.GetSettings();
  m_justification = settings.Justification;
  m_proportional = settings.Proportional != 0;
  m_spacing = settings.CharSpacing;
  m_finite = std::isfinite(settings.CharSize.cx) && std::isfinite(settings.CharSize.cy);
  std::array<int, kLast - kFirst + 1> codes;
  for (int code = kFirst; code <= kLast; ++code)
    codes[size_t(code - kFirst)] = code;
  std::array<CTextLine::ResolvedCode, kLast - kFirst + 1> resolved;
  text.ResolveCodes(codes, resolved);
  // One line: every glyph's baseline is 0, where the slant leans.
  TextGlyph first;
  m_frame = text.GetUnmovedGlyphTransform(&first);
  for (int code = kFirst; code <= kLast; ++code) {
    Character& c = m_characters[size_t(code - kFirst)];
    CFRect box = resolved[size_t(code - kFirst)].box;
    // As the line lengths and the layout take a blank.
    CFRect measured = box;
    if (code == ' ') {
      measured.right = std::min(settings.SpaceWidth, CTextLine::kMaxMeasuredBlank);
      box.right = settings.SpaceWidth;
    }
    c.width = measured.right - measured.left;
    if (c.width <= 0.0)
      c.width = CTextLine::kMinimumWidth;
    c.left = box.left;
    c.advance = std::max(box.Width(), CTextLine::kMinimumWidth) + m_spacing;
    if (CFontChar* definition = resolved[size_t(code - kFirst)].definition)
      c.drawn = UnplaceGlyphBox(*definition, m_frame, c.image);
  }
  // Read last: resolving may have loaded the font.
  m_revision = GetFontCharTable().Revision();
}

bool TextMeasureTable::MeasureAt(QStringView characters, const CFPoint& insertion, CFRect& box) const {
  if (characters.isEmpty() || !m_finite || !std::isfinite(insertion.x) || !std::isfinite(insertion.y) ||
      GetFontCharTable().Revision() != m_revision)
    return false;
  const qsizetype count = characters.size();
  for (const QChar c : characters) {
    if (c.unicode() < kFirst || c.unicode() > kLast || c == kBoxMarker)
      return false;
  }
  const auto at = [this](QChar c) -> const Character& { return m_characters[size_t(c.unicode() - kFirst)]; };
  // The line's length only where the justification starts from it.
  double offset = 0.0;
  if (m_justification == 'C' || m_justification == 'R') {
    double length = 0.0;
    for (qsizetype i = 0; i < count; ++i) {
      const double spacing = i + 1 < count ? m_spacing : 0.0;
      length += m_proportional ? at(characters[i]).width + spacing : 1.0;
    }
    offset = m_justification == 'C' ? length / 2.0 : length;
  }
  CFTransform frame = m_frame;
  frame.Translate(insertion);
  CFPoint pen(-offset, 0.0);
  GlyphBoxUnion boxes;
  for (const QChar c : characters) {
    const Character& character = at(c);
    const CFPoint point = m_proportional ? CFPoint(pen.x - character.left, pen.y) : pen;
    pen.x += m_proportional ? character.advance : 1.0;
    if (!character.drawn)
      continue;
    CFPoint origin;
    TransformPoint(origin, point, frame);
    boxes.Add(PlaceGlyphBox(character.image, origin));
  }
  if (!boxes.any)
    return false;
  box = boxes.box;
  return true;
}
