// The boxes of one-line texts of printable ASCII in one text's look, from a
// table of its characters measured once (their definitions, advances and
// images under the look's size, turn and slant): the labels of a large load
// are measured by the million without being laid out.
#pragma once

#include "entities/CTextLine.h"
#include "entities/GlyphImageBoxes.h"

#include <QStringView>

#include <array>

class TextMeasureTable {
public:
  // For text's settings and font as the font table now stands.
  explicit TextMeasureTable(const CTextLine& text);

  // What text.MeasureTextAt(characters, insertion) gives, bit for bit. False,
  // with box untouched, for a text this does not measure: empty, more than
  // one line or other than printable ASCII, a box marker, no character with
  // an image, a coordinate that is no number, or the font table changed.
  bool MeasureAt(QStringView characters, const CFPoint& insertion, CFRect& box) const;

private:
  // MeasureAt of an ordered table at a move of neither coordinate zero, the
  // pen starting at penX: the same bits in fewer steps.
  template <bool kUpright>
  bool MeasureMovedAt(QStringView characters, double penX, double moveX, double moveY, CFRect& box) const;

  static constexpr int kFirst = 0x20;
  static constexpr int kLast = 0x7E;
  struct Character {
    // From the text's origin to the glyph's (proportional: less the box's
    // left), and what the layout advances and the line length takes.
    double left = 0.0;
    double advance = 0.0;
    double width = 0.0;
    // width + the spacing, as the line length sums it before a further character.
    double spacedWidth = 0.0;
    bool drawn = false;
    UnplacedGlyphBox image;
    // The image's lower and upper edge, as a corner pair normalises them.
    double low = 0.0;
    double high = 0.0;
  };
  quint64 m_revision = 0;
  CFTransform m_frame;
  char m_justification = 'L';
  bool m_proportional = false;
  double m_spacing = 0.0;
  bool m_finite = false;
  // No turn or slant (every drawn image a corner pair).
  bool m_upright = false;
  // Finite steps and images, each image ordered (see the constructor).
  bool m_ordered = false;
  std::array<Character, kLast - kFirst + 1> m_characters;
};
