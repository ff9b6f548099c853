// The fixed-point digits of a double with a given number of decimals, exactly
// as std::to_chars writes them, by integer arithmetic: the library's road for
// a precision was most of the time of writing a survey label's coordinates.
#pragma once

#include <span>

// value (finite, 0 <= value < 1e15) with places (0 to 17) decimals, as
// std::to_chars(first, last, value, std::chars_format::fixed, places) writes
// it; the length written, or 0 when out is too short, the value or places lie
// outside those ranges, or value 10^places lies exactly half way between two
// integers (std::to_chars rounds that to even, other texts away from zero).
int FixedDigits(double value, int places, std::span<char> out);
