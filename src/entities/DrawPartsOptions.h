// The options with which dimensions and leaders blot out what lies under
// their parts (CDrawObject::DrawPartsInColour).
#pragma once

#include "platform/ColorRef.h"

struct DrawPartsOptions {
  // Either switch turns the blot-out off.
  int suppressBlotOut = 0;
  int suppressParts = 0;
  // Blot out in the background colour; otherwise in the palette colour given.
  int useBackground = 1;
  // Set while the parts are drawn in forcedColor.
  int forceColor = 0;
  COLORREF forcedColor = 0;
};
