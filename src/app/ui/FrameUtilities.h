// Small services of the shell used across the program: the version text for
// plug-ins, the selected-item text colour of owner-drawn lists and a pair test.
#pragma once

#include "platform/ColorRef.h"

#include <cstddef>
#include <utility>

// Copies "Trelvar Pro Ver <version>" with its terminating zero into the
// plug-in's buffer of `size` bytes, cut to fit and never past its end;
// answers the bytes the whole text needs, its zero included.
std::size_t GetVersionText(char* buffer, std::size_t size);
// Colour 0 on a white menu background: the system's highlight colour; any
// other case: the colour with its bits flipped by 0xFFE7D6.
COLORREF GetSelectionTextColor(COLORREF colour, COLORREF menuBackground);
// True unless the pair equals (a, b).
constexpr bool IntPairDiffers(const std::pair<int, int>& pair, int a, int b) {
  return pair.first != a || pair.second != b;
}
