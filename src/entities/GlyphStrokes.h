// A font character's straight strokes as plain segment ends, taken once from
// its member lines, so a text draws them straight to the device context
// instead of through each member line's own drawing and look-ups.
#pragma once

#include "geometry/CFPoint.h"

#include <vector>

class CFontChar;

struct GlyphStrokes {
  const CFontChar* definition = nullptr;
  // The two ends of each stroke, in the definition's own units.
  std::vector<CFPoint> ends;
  // Some member is not a plain hairline (an arc, a curve, a wide line, one
  // with extended data): the members then draw themselves.
  bool membersDrawThemselves = false;
};

// The strokes of a definition of the current font table; made on first use
// and kept while the table's revision stands. Drawing threads only.
const GlyphStrokes& StrokesOfDefinition(const CFontChar& definition);
