// Rounded division for the snap-rounding sweep, with a 64-bit fast path.
#include "geometry/polygon/PolyArithmetic.h"

#include <limits>

namespace {

template <class Int>
std::int64_t RoundDivT(Int n, Int d, int& sign) {
  const Int q = n / d;
  const Int r = n % d;
  if (n >= 0) {
    if (2 * r >= d) {
      sign = -1;
      return static_cast<std::int64_t>(q + 1);
    }
    sign = r != 0 ? 1 : 0;
    return static_cast<std::int64_t>(q);
  }
  if (-2 * r > d) {
    sign = 1;
    return static_cast<std::int64_t>(q - 1);
  }
  sign = r != 0 ? -1 : 0;
  return static_cast<std::int64_t>(q);
}

bool FitsHalfInt64(PolyInt128 v) {
  // Leaves room for the doubling of the remainder.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
  return v >= -kLimit && v <= kLimit;
}

}  // namespace

std::int64_t RoundDiv(PolyInt128 n, PolyInt128 d, int& sign) {
  if (FitsHalfInt64(n) && FitsHalfInt64(d))
    return RoundDivT<std::int64_t>(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d), sign);
  return RoundDivT<PolyInt128>(n, d, sign);
}
