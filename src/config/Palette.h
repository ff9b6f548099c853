// Colour numbers of the run's palette: free functions over GetConfiguration().
#pragma once

#include "platform/ColorRef.h"

// The RGB value of palette entry 0..255; any other number gives entry 0.
COLORREF ColorIndexToRGB(int number);
// The number of the exactly matching entry, else of the nearest one.
int RGBToColorIndex(COLORREF rgb);
// The number of the nearest entry (sum of absolute RGB differences; ties to the lowest).
int NearestColorIndex(COLORREF rgb);
