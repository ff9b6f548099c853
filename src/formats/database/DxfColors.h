// The colour services of the foreign drawing database: the 256-entry colour
// index palette and the conversions between it and the program's colours.
#pragma once

#include <cstdint>

namespace dxf {

// 0x00RRGGBB of a colour index (taken modulo 256). Entry 7 is white here, as
// a drawing shows it on a dark ground; 0 is black.
std::uint32_t ColorIndexToRgb(int index);
// The palette as the colour match of the export sees it: entry 7 black.
std::uint32_t ExportPaletteEntry(int index);
// A Windows colour (red in the low byte) from 0x00RRGGBB and back.
std::uint32_t RgbToColorRef(std::uint32_t rgb);
std::uint32_t ColorRefToRgb(std::uint32_t colorRef);

}  // namespace dxf
