// The text measuring table: each printable character resolved and its image
// taken once, then a text's box summed in the layout's own steps.
#include "entities/TextMeasureTable.h"

#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
  // The steps of CFTransform::Translate, TransformPoint, PlaceGlyphBox and
  // GlyphBoxUnion written out, operand for operand: the calls cost more than
  // the sums for the millions of glyphs of a large load.
  const double xx = m_frame.Element(0, 0);
  const double xy = m_frame.Element(0, 1);
  const double yx = m_frame.Element(1, 0);
  const double yy = m_frame.Element(1, 1);
  const double moveX = m_frame.Element(3, 0) + insertion.x;
  const double moveY = m_frame.Element(3, 1) + insertion.y;
  const double penY = 0.0;
  double penX = -offset;
  bool any = false;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
  // std::min and std::max: of equal values the first stays.
  const auto lower = [](double& into, double value) { into = value < into ? value : into; };
  const auto upper = [](double& into, double value) { into = into < value ? value : into; };
  for (const QChar c : characters) {
    const Character& character = at(c);
    const double x = m_proportional ? penX - character.left : penX;
    penX += m_proportional ? character.advance : 1.0;
    if (!character.drawn)
      continue;
    const double originX = xx * x + yx * penY + moveX;
    const double originY = xy * x + yy * penY + moveY;
    const UnplacedGlyphBox& image = character.image;
    double partLeft = image.left + originX;
    double partBottom = image.bottom + originY;
    double partRight = image.right + originX;
    double partTop = image.top + originY;
    if (image.corners) {
      // The two-corner rectangle, normalised as CFRect::NormalizeRect swaps.
      if (partRight < partLeft)
        std::swap(partLeft, partRight);
      if (!(partBottom < partTop))
        std::swap(partBottom, partTop);
    }
    if (!any) {
      left = partLeft;
      bottom = partBottom;
      right = partRight;
      top = partTop;
      any = true;
      continue;
    }
    // CFRect::UnionRect of a rectangle with points: its lower corner, then its upper.
    lower(left, partLeft);
    upper(right, partLeft);
    lower(bottom, partBottom);
    upper(top, partBottom);
    lower(left, partRight);
    upper(right, partRight);
    lower(bottom, partTop);
    upper(top, partTop);
  }
  if (!any)
    return false;
  box.left = left;
  box.bottom = bottom;
  box.right = right;
  box.top = top;
  return true;
}
