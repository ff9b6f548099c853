// Screen measurements for large-font and placement decisions, and the small
// bitmaps of the resources.
#pragma once

#include <QSize>

#include <cstdint>

class QPainter;

// Whether the screen runs at more than 96 dots per inch (without a screen: the
// application font is taller than 12 pixels).
bool IsLargeFonts();
// The size plus half of it under large fonts.
int ScaleForLargeFonts(int size);
// Whether a window placement cannot be used on the virtual screen (all screens
// together): a negative size, its middle beyond the screen's width or its top
// beyond its height, or narrower than 9 pixels. Without a screen only the size counts.
bool IsPlacementOffScreen(int x, int y, int width, int height);
bool IsPlacementOffScreen(int x, int y, int width, int height, QSize virtualScreen);

// The bitmap resource's size; both 0 when it cannot be loaded.
void GetBitmapResourceSize(int resource, int& width, int& height);
// Draws the bitmap resource at full size with its top-left corner at x, y,
// leaving the pixels of the transparent colour (0x00BBGGRR) untouched; false
// when it cannot be loaded.
bool DrawTransparentBitmap(QPainter& painter, int x, int y, int resource, std::uint32_t transparentColor);
