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
    c.spacedWidth = c.width + m_spacing;
    c.left = box.left;
    c.advance = std::max(box.Width(), CTextLine::kMinimumWidth) + m_spacing;
    if (CFontChar* definition = resolved[size_t(code - kFirst)].definition)
      c.drawn = UnplaceGlyphBox(*definition, m_frame, c.image);
    c.low = std::min(c.image.bottom, c.image.top);
    c.high = std::max(c.image.bottom, c.image.top);
  }
  // Every step of the pen finite and every drawn image finite, its left not
  // right of its right and, unless a corner pair (normalised as placed), its
  // bottom not above its top; upright: the frame neither turns nor slants.
  m_upright = m_frame.Element(0, 1) == 0.0 && m_frame.Element(1, 0) == 0.0;
  m_ordered = std::isfinite(m_spacing);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      m_ordered = m_ordered && std::isfinite(m_frame.Element(row, column));
  for (const Character& c : m_characters) {
    const UnplacedGlyphBox& image = c.image;
    if (!std::isfinite(c.left) || !std::isfinite(c.advance) || !std::isfinite(c.width) ||
        (c.drawn && !(std::isfinite(image.left) && std::isfinite(image.right) && std::isfinite(c.low) &&
                      std::isfinite(c.high) && image.left <= image.right &&
                      (image.corners || image.bottom <= image.top))) ||
        (c.drawn && image.corners != m_upright))
      m_ordered = false;
  }
  // Read last: resolving may have loaded the font.
  m_revision = GetFontCharTable().Revision();
}

bool TextMeasureTable::MeasureAt(QStringView characters, const CFPoint& insertion, CFRect& box) const {
  if (characters.isEmpty() || !m_finite || !std::isfinite(insertion.x) || !std::isfinite(insertion.y) ||
      GetFontCharTable().Revision() != m_revision)
    return false;
  const qsizetype count = characters.size();
  // The line's length only where the justification starts from it.
  const bool lengthy = m_justification == 'C' || m_justification == 'R';
  double length = 0.0;
  for (qsizetype i = 0; i < count; ++i) {
    const char16_t code = characters[i].unicode();
    if (code < kFirst || code > kLast || code == kBoxMarker)
      return false;
    if (lengthy) {
      // The sum of width and spacing taken whole: one addition a character on the length's chain.
      const Character& c = m_characters[size_t(code - kFirst)];
      length += m_proportional ? (i + 1 < count ? c.spacedWidth : c.width) : 1.0;
    }
  }
  const double offset = m_justification == 'C' ? length / 2.0 : m_justification == 'R' ? length : 0.0;
  const auto at = [this](QChar c) -> const Character& { return m_characters[size_t(c.unicode() - kFirst)]; };
  const double moveX = m_frame.Element(3, 0) + insertion.x;
  const double moveY = m_frame.Element(3, 1) + insertion.y;
  if (m_ordered && moveX != 0.0 && moveY != 0.0) {
    return m_upright ? MeasureMovedAt<true>(characters, -offset, moveX, moveY, box)
                     : MeasureMovedAt<false>(characters, -offset, moveX, moveY, box);
  }
  // The steps of CFTransform::Translate, TransformPoint, PlaceGlyphBox and
  // GlyphBoxUnion written out, operand for operand: the calls cost more than
  // the sums for the millions of glyphs of a large load.
  const double xx = m_frame.Element(0, 0);
  const double xy = m_frame.Element(0, 1);
  const double yx = m_frame.Element(1, 0);
  const double yy = m_frame.Element(1, 1);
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
      // The two-corner rectangle, normalised as CFRect::NormalizeRect swaps
      // (its top from the first corner, its bottom from the second).
      const bool swapX = partRight < partLeft;
      const bool keepY = partBottom < partTop;
      const double x0 = partLeft;
      const double y0 = partBottom;
      partLeft = swapX ? partRight : x0;
      partRight = swapX ? x0 : partRight;
      partBottom = keepY ? y0 : partTop;
      partTop = keepY ? partTop : y0;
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

template <bool kUpright>
bool TextMeasureTable::MeasureMovedAt(QStringView characters, double penX, double moveX, double moveY,
                                      CFRect& box) const {
  // Each origin is the products of the pen's x and the frame's first row plus
  // the move (the products with the pen's zero y add a zero to a nonzero
  // sum). A nonzero move makes every sum that gives 0 a +0, so of equal
  // values any may stand, and rounding keeps the order: the union is the
  // least left and bottom and the greatest right and top of the boxes, each
  // ordered already. Upright, every origin's y is moveY: the bottom and top
  // are the least and greatest image edge plus moveY.
  const double xx = m_frame.Element(0, 0);
  const double xy = m_frame.Element(0, 1);
  bool any = false;
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double top = 0.0;
  for (const QChar c : characters) {
    const Character& character = m_characters[size_t(c.unicode() - kFirst)];
    const double x = m_proportional ? penX - character.left : penX;
    penX += m_proportional ? character.advance : 1.0;
    if (!character.drawn)
      continue;
    const double originX = xx * x + moveX;
    const double partLeft = character.image.left + originX;
    const double partRight = character.image.right + originX;
    double partBottom = character.low;
    double partTop = character.high;
    if constexpr (!kUpright) {
      const double originY = xy * x + moveY;
      partBottom = character.image.bottom + originY;
      partTop = character.image.top + originY;
    }
    if (!any) {
      left = partLeft;
      right = partRight;
      bottom = partBottom;
      top = partTop;
      any = true;
      continue;
    }
    left = std::min(left, partLeft);
    right = std::max(right, partRight);
    bottom = std::min(bottom, partBottom);
    top = std::max(top, partTop);
  }
  if (!any)
    return false;
  box.left = left;
  box.right = right;
  if constexpr (kUpright) {
    box.bottom = bottom + moveY;
    box.top = top + moveY;
  } else {
    box.bottom = bottom;
    box.top = top;
  }
  return true;
}
