// The box of a glyph's image under a text's frame, in two steps: the box of
// its definition under the frame's linear part, then moved to the glyph's
// origin; and the union of the glyphs' boxes as a text's extents take it.
// A text measured and a table of characters measured once share the image
// boxes, and the table writes the placing and the union out step for step,
// so both give the same box bit for bit.
#pragma once

#include "geometry/CFRect.h"

class CFontChar;
class CFTransform;

// A definition's image box before the move to its origin.
struct UnplacedGlyphBox {
  // Scaled and shifted only: the products of the frame's scales and the
  // definition's own box, a corner pair; else the members' box under the
  // frame's linear part.
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
  bool corners = false;
};

// False when no member of the definition has an image. Depends only on the
// frame's linear part (the move of its fourth row is left out).
bool UnplaceGlyphBox(CFontChar& definition, const CFTransform& frame, UnplacedGlyphBox& out);
// The image box of a glyph whose origin goes to origin under the frame.
[[nodiscard]] CFRect PlaceGlyphBox(const UnplacedGlyphBox& unplaced, const CFPoint& origin);
// Both steps at once.
bool GlyphImageBox(CFontChar& definition, const CFTransform& frame, const CFPoint& origin, CFRect& box);

// The union of the glyph boxes a text adds in its order.
struct GlyphBoxUnion {
  CFRect box;
  bool any = false;

  void Add(const CFRect& part) {
    if (!any)
      box = part;
    else
      box.UnionRect(part);
    box.hasPoints = true;
    any = true;
  }
};
