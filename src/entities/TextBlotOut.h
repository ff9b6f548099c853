// The background box painted behind blotted-out text (text lines, multi-line
// text, text tables): filled in the blot-out colour or the background, with
// the configured rounded corners when the box is upright.
#pragma once

#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <vector>

class CWorldDC;

// Exactly 0 or a quarter turn (radians): the box stays upright.
bool IsUprightTextAngle(double angle);

// The palette colour of the blot-out colour number when it is 0..255 and the
// text is not being erased; the drawing's background otherwise.
COLORREF TextBlotOutColour(int colourNumber, bool erasing);

// The outline of the box with the corners (lower left, lower right, upper
// right, upper left): rounded by roundingSetting (0 none, above 5 counts as
// 5; the corners' size is setting / 10 of the smaller side) when upright,
// else the four corners.
std::vector<CFPoint> TextBlotOutOutline(const CFPoint corners[4], bool upright, int roundingSetting);

// Fills the box in the colour, with the configuration's rounding
// ("BlotOutTextRoundedCorners", set back to 5 when above).
void FillTextBlotOut(CWorldDC* dc, const CFPoint corners[4], bool upright, COLORREF colour);
