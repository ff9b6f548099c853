// Colour numbers and contrast colours of the run's palette: free functions
// over GetConfiguration().
#pragma once

#include "platform/ColorRef.h"

// The RGB value of palette entry 0..255; any other number gives entry 0
// (CConfiguration::GetColorRGB).
COLORREF ColorIndexToRGB(int number);
// The number of the exactly matching entry, else of the nearest one
// (CConfiguration::FindColorIndex).
int RGBToColorIndex(COLORREF rgb);
// The number of the nearest entry (sum of absolute RGB differences; ties to the lowest).
int NearestColorIndex(COLORREF rgb);
// The colour to draw rgb in so that it shows against the background (print 0:
// on screen, where only XOR drawing changes it), and the same on screen always.
COLORREF ContrastColor(COLORREF rgb, int print);
COLORREF ContrastColorAlways(COLORREF rgb);
COLORREF TrapLinePenColor(COLORREF rgb, int solid);
int BackgroundStockBrush();
int BackgroundStockPen();
// The menu text colour, black where it equals the menu background.
COLORREF GetMenuTextColor();
