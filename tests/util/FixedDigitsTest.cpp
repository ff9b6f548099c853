// The fixed digits of a double against std::to_chars with the same precision:
// values of every size from subnormals to just below 1e15, the roundings that
// carry into the whole part, and what is declined.
#include "util/FixedDigits.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

std::string LibraryText(double value, int places) {
  std::array<char, 64> text;
  // The buffer is ample: values below 1e15 have at most 15 digits before the point, and with the
  // point and 17 places that makes 33 characters.
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
  return error == std::errc() ? std::string(text.data(), end) : std::string("(error)");
}

// Ours, or "(declined)".
std::string OurText(double value, int places) {
  std::array<char, 64> text;
  const int length = FixedDigits(value, places, text);
  // The length is the only mark of the end, as the digits carry no closing zero, and a length of 0
  // stands for a refusal.
  return length > 0 ? std::string(text.data(), size_t(length)) : std::string("(declined)");
}

// value 10^places exactly half way between two integers.
bool IsHalf(double value, int places) {
  // Zero has no lowest set bit, so the count of trailing zeros below would be meaningless for it.
  if (value == 0.0)
    return false;
  int exponent = 0;
  // This writes the value as an integer of 53 bits times a power of two. frexp() normalises
  // subnormals too, so they need no case of their own.
  auto mantissa = std::uint64_t(std::ldexp(std::frexp(value, &exponent), 53));
  exponent -= 53;
  // Moving the trailing zeros into the exponent leaves an odd mantissa m.
  exponent += std::countr_zero(mantissa);
  // The scaled value is m times 5^places times 2^(exponent + places). The first two factors are
  // odd, so it is a half exactly when the last power is -1. For 0.125 to 2 places the exponent is
  // -3, and -3 + 2 = -1: 12.5 is a half.
  return exponent + places == -1;
}

}  // namespace

TEST(FixedDigitsTest, WritesWhatTheLibraryWrites) {
  // Values such as 0.9999 to 3 places give 1.000, a carry that runs through the nines into the
  // whole part.
  const double values[] = {0.0,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           1e-300,
                           1e-18,
                           4.9999999999999996e-5,
                           0.05,
                           0.1,
                           0.3,
                           1.0 / 3.0,
                           0.9999,
                           0.99995,
                           0.99999999,
                           1.0,
                           9.5,
                           99.995,
                           100.25,
                           5001.4999,
                           5001.49999999,
                           2000.0004999,
                           123456.789,
                           4503599627370495.5 / 8.0,
                           std::nextafter(1e15, 0.0),
                           999999999999999.9,
                           std::ldexp(1.0, 49),
                           std::ldexp(1.0, 49) + 0.125};
  for (const double value : values) {
    for (int places = 0; places <= 17; ++places) {
      // Exact halves are declined by FixedDigits() while the library rounds them, so the two texts
      // cannot agree there.
      if (IsHalf(value, places))
        continue;
      EXPECT_EQ(OurText(value, places), LibraryText(value, places)) << value << " to " << places;
    }
  }
  // Random bits across the whole range, and coordinates of a few decimals.
  std::mt19937_64 random(20261230);
  // The bit patterns of non-negative doubles rise with their values, so evenly drawn patterns
  // spread over the exponents, down to the subnormals. Ordinary sizes are rare among them, which
  // is why every second value is a coordinate.
  std::uniform_int_distribution<std::uint64_t> anyBits(0, std::bit_cast<std::uint64_t>(std::nextafter(1e15, 0.0)));
  std::uniform_real_distribution<double> coordinate(0.0, 1e7);
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const double value = i % 2 ? std::bit_cast<double>(anyBits(random)) : coordinate(random);
    const int places = int(random() % 18);
    if (IsHalf(value, places))
      continue;
    ++compared;
    // ASSERT stops at the first difference and so avoids a flood of messages. The hexadecimal form
    // shows the value exactly, so that it can be tried again.
    ASSERT_EQ(OurText(value, places), LibraryText(value, places))
        << std::hexfloat << value << std::defaultfloat << " to " << places;
  }
  // This keeps the loop honest: if IsHalf() wrongly skipped many values, the comparisons would
  // pass without testing much.
  EXPECT_GT(compared, 190000);
}

TEST(FixedDigitsTest, DeclinesHalvesSignsRangesAndShortRoom) {
  struct Case {
    const char* name;
    double value;
    int places;
  };
  // Negative zero compares equal to 0.0, so a plain test for less than zero would let it through.
  // The limits on places are met from both sides, with 18 and -1.
  const Case cases[] = {
      {"a half at no places", 2.5, 0},
      {"a half in the last place", 0.125, 2},
      {"a half of a subnormal's step", 0.5, 0},
      {"negative", -1.25, 2},
      {"negative zero", -0.0, 2},
      {"1e15", 1e15, 2},
      {"infinite", std::numeric_limits<double>::infinity(), 2},
      {"not a number", std::nan(""), 2},
      {"too many places", 1.0, 18},
      {"negative places", 1.0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OurText(c.value, c.places), "(declined)") << c.name;
  // Exactly room, and one short.
  std::array<char, 7> room;
  // "1203.25" has 4 + 1 + 2 = 7 characters, so it fills the buffer exactly and nothing may be
  // written behind it.
  EXPECT_EQ(FixedDigits(1203.25, 2, room), 7);
  EXPECT_EQ(std::string(room.data(), 7), "1203.25");
  // With one character too few the answer is 0 and not a shortened number.
  EXPECT_EQ(FixedDigits(1203.25, 2, std::span<char>(room.data(), 6)), 0);
}
