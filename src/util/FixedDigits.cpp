// Fixed digits: the double's exact binary value times 10^places, rounded to
// the nearest integer in 128 bits, then written as whole part and decimals.
#include "util/FixedDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>

namespace {

using Wide = unsigned __int128;

constexpr double kLargest = 1e15;
constexpr int kMostPlaces = 17;
constexpr int kFractionBits = 52;
// A double's exponent bias and the fraction's width together.
constexpr int kExponentBias = 1075;

constexpr std::array<std::uint64_t, kMostPlaces + 1> PowersOf(std::uint64_t base) {
  std::array<std::uint64_t, kMostPlaces + 1> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= base;
  }
  return powers;
}

constexpr auto kPowersOfFive = PowersOf(5);
constexpr auto kPowersOfTen = PowersOf(10);

// The places labels and lengths are written with: a divisor known to the
// compiler is a multiplication, a division by a variable tens of cycles
// (three a survey point's labels).
constexpr int kConstantPlaces = 8;

template <int kPlaces>
void SplitAt(std::uint64_t scaled, std::uint64_t& whole, std::uint64_t& decimals) {
  constexpr std::uint64_t kUnit = kPowersOfTen[size_t(kPlaces)];
  whole = scaled / kUnit;
  decimals = scaled % kUnit;
}

template <int... kPlaces>
void SplitAtOneOf(std::uint64_t scaled, int places, std::uint64_t& whole, std::uint64_t& decimals,
                  std::integer_sequence<int, kPlaces...>) {
  (void)((places == kPlaces && (SplitAt<kPlaces>(scaled, whole, decimals), true)) || ...);
}

// scaled / 10^places and its rest, places 0 to kConstantPlaces.
void SplitAtPlaces(std::uint64_t scaled, int places, std::uint64_t& whole, std::uint64_t& decimals) {
  SplitAtOneOf(scaled, places, whole, decimals, std::make_integer_sequence<int, kConstantPlaces + 1>{});
}

}  // namespace

int FixedDigits(double value, int places, std::span<char> out) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // -0 is written with its sign.
  if (!(value >= 0.0 && value < kLargest) || bits >> 63 != 0 || places < 0 || places > kMostPlaces)
    return 0;
  const auto biased = int(bits >> kFractionBits);
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << kFractionBits) - 1);
  // value = mantissa 2^exponent; a subnormal has no hidden bit.
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t(1) << kFractionBits);
  const int exponent = (biased == 0 ? 1 : biased) - kExponentBias;
  // value 10^places = mantissa 5^places 2^(exponent + places): below 2^93
  // before the shift, below 10^32 after it.
  const Wide product = Wide(mantissa) * kPowersOfFive[size_t(places)];
  const int shift = exponent + places;
  Wide scaled = 0;
  if (shift >= 0) {
    scaled = product << shift;
  } else if (-shift < 100) {
    const int down = -shift;
    const Wide half = Wide(1) << (down - 1);
    const Wide rest = product & ((Wide(1) << down) - 1);
    scaled = product >> down;
    if (rest == half)
      return 0;
    if (rest > half)
      ++scaled;
  }
  // Else below a half, to 0 (the product is below 2^93).
  const std::uint64_t unit = kPowersOfTen[size_t(places)];
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;
  if (scaled >> 64 == 0 && places <= kConstantPlaces) {
    SplitAtPlaces(std::uint64_t(scaled), places, whole, decimals);
  } else if (scaled >> 64 == 0) {
    whole = std::uint64_t(scaled) / unit;
    decimals = std::uint64_t(scaled) % unit;
  } else {
    whole = std::uint64_t(scaled / unit);
    decimals = std::uint64_t(scaled % unit);
  }
  // The whole part straight into out, then the point and the decimals.
  char* const first = out.data();
  const auto [end, error] = std::to_chars(first, first + out.size(), whole);
  if (error != std::errc())
    return 0;
  const auto wholeLength = size_t(end - first);
  const size_t length = wholeLength + (places > 0 ? size_t(places) + 1 : 0);
  if (length > out.size())
    return 0;
  if (places > 0) {
    out[wholeLength] = '.';
    // The decimals from the last, zeros in front.
    for (size_t i = length; i > wholeLength + 1; --i) {
      out[i - 1] = char('0' + decimals % 10);
      decimals /= 10;
    }
  }
  return int(length);
}
