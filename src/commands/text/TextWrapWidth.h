// The locked wrap width of a text: pixels of the editing box (0 = not locked),
// kept in the text settings' word-wrap field above the flag's byte, so that a
// text keeps it from one edit to the next.
#pragma once

#include "config/CTextSettings.h"

inline constexpr int kMaxWrapWidth = 2000;

// Out of range widths are no lock.
[[nodiscard]] constexpr int ClampWrapWidth(int width) {
  return width < 0 || width > kMaxWrapWidth ? 0 : width;
}

[[nodiscard]] constexpr int WrapWidthOf(const CTextSettings& record) {
  return record.WordWrap > 0 ? ClampWrapWidth(record.WordWrap >> 8) : 0;
}

// The word-wrap field of a text wrapped (or not) at the width; off keeps no width.
[[nodiscard]] constexpr int WordWrapField(bool wordWrap, int wrapWidth) {
  return wordWrap ? (1 | (ClampWrapWidth(wrapWidth) << 8)) : 0;
}
