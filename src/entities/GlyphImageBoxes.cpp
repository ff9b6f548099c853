// Glyph image boxes: a definition's box under a frame, kept by definition
// and linear part while the font table stands, and placed at an origin.
#include "entities/GlyphImageBoxes.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"
#include "geometry/CFTransform.h"

#include <QHash>

#include <array>
#include <cstring>

namespace {

// The box of a definition's members under a transform without its move, by
// definition and the transform's other elements: turned or slanted labels
// measure the same few characters at the same angle and size again and again.
struct GlyphBoxKey {
  const CFontChar* definition;
  double linear[9];
};

bool operator==(const GlyphBoxKey& a, const GlyphBoxKey& b) {
  return std::memcmp(&a, &b, sizeof(GlyphBoxKey)) == 0;
}

size_t qHash(const GlyphBoxKey& key, size_t seed) {
  return qHashBits(&key, sizeof(GlyphBoxKey), seed);
}

struct GlyphBox {
  CFRect box;
  bool any = false;  // some member has an image
};

struct GlyphBoxes {
  // Enough for every character of a few fonts at a few sizes and angles.
  static constexpr qsizetype kLimit = 1 << 14;
  quint64 revision = 0;
  QHash<GlyphBoxKey, GlyphBox> known;
  struct Recent {
    GlyphBoxKey key{};
    GlyphBox box;
    bool held = false;
  };
  std::array<Recent, 64> recent{};
};

// The union of the members' images under xf; false when none has one.
bool MemberBox(CFontChar& definition, const CFTransform& xf, CFRect& box) {
  GlyphBoxUnion members;
  for (const auto& member : definition.Members()) {
    CFRect part;
    member->GetExtentsXf(part, xf);
    if (part.IsEmpty() && !part.hasPoints)
      continue;
    members.Add(part);
  }
  if (members.any) {
    box = members.box;
    box.hasPoints = true;
  }
  return members.any;
}

}  // namespace

bool UnplaceGlyphBox(CFontChar& definition, const CFTransform& frame, UnplacedGlyphBox& out) {
  const double xx = frame.Element(0, 0);
  const double xy = frame.Element(0, 1);
  const double yx = frame.Element(1, 0);
  const double yy = frame.Element(1, 1);
  if (xy == 0.0 && yx == 0.0 && !definition.Members().IsEmpty()) {
    // Scaled and shifted only: the definition's own box maps onto the box of
    // its members' images, without measuring each member again.
    const CFRect own = definition.GetExtents();
    out = {xx * own.left, yy * own.bottom, xx * own.right, yy * own.top, true};
    return true;
  }
  // Measured once without the move, which only shifts the box.
  GlyphBoxKey key{&definition, {}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      key.linear[row * 3 + column] = frame.Element(row, column);
  thread_local GlyphBoxes cache;
  const quint64 revision = GetFontCharTable().Revision();
  if (cache.revision != revision || cache.known.size() >= GlyphBoxes::kLimit) {
    cache.known.clear();
    cache.recent.fill({});
    cache.revision = revision;
  }
  // The recent answers by definition first: hashing the key costs more than
  // comparing it, and a label asks for the same few characters.
  GlyphBoxes::Recent& recent = cache.recent[(reinterpret_cast<quintptr>(&definition) >> 4) % cache.recent.size()];
  if (!recent.held || !(recent.key == key)) {
    auto it = cache.known.constFind(key);
    if (it == cache.known.constEnd()) {
      CFTransform linear = frame;
      linear.SetRow(3, 0.0, 0.0, frame.Element(3, 2));
      GlyphBox measured;
      measured.any = MemberBox(definition, linear, measured.box);
      it = cache.known.insert(key, measured);
    }
    recent = {key, *it, true};
  }
  if (!recent.box.any)
    return false;
  const CFRect& own = recent.box.box;
  out = {own.left, own.bottom, own.right, own.top, false};
  return true;
}

CFRect PlaceGlyphBox(const UnplacedGlyphBox& unplaced, const CFPoint& origin) {
  if (unplaced.corners)
    return CFRect(CFPoint(unplaced.left + origin.x, unplaced.bottom + origin.y),
                  CFPoint(unplaced.right + origin.x, unplaced.top + origin.y));
  return CFRect(unplaced.left + origin.x, unplaced.bottom + origin.y, unplaced.right + origin.x,
                unplaced.top + origin.y);
}

bool GlyphImageBox(CFontChar& definition, const CFTransform& frame, const CFPoint& origin, CFRect& box) {
  UnplacedGlyphBox unplaced;
  if (!UnplaceGlyphBox(definition, frame, unplaced))
    return false;
  box = PlaceGlyphBox(unplaced, origin);
  return true;
}
