// Fuzzes the integer polygon engine: two operands of several polygons each, with
// repeated points, spikes, zero-area and crossing contours, and coordinates from the whole
// 32-bit range, through intersection, difference and an unknown operation. The result
// must be well formed, and every vertex a grid point of some input edge: within the box
// of both operands. (Operands that cross themselves give no meaningful result, only a safe
// one.)
#include "geometry/polygon/PolyBoolean.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class ByteReader {
public:
  ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  bool AtEnd() const { return m_pos >= m_size; }

  // Small grids crowd vertices and crossings into few cells; the wide forms reach the
  // integer limits.
  std::int32_t Coordinate(uint8_t form) {
    static constexpr std::int32_t kSpecial[] = {
        0, 1, -1, 500000, -500000, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1 << 30};
    switch (form % 4) {
      case 0:
        return static_cast<int8_t>(Byte()) % 16;
      case 1: {
        const uint16_t v = static_cast<uint16_t>(Byte() | (Byte() << 8));
        return static_cast<int16_t>(v);
      }
      case 2: {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
          v |= static_cast<uint32_t>(Byte()) << (8 * i);
        std::int32_t s = 0;
        std::memcpy(&s, &v, sizeof s);
        return s;
      }
      default:
        return kSpecial[Byte() % std::size(kSpecial)];
    }
  }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

std::vector<PolyPointArray> ReadOperand(ByteReader& in) {
  std::vector<PolyPointArray> polygons(in.Byte() % 5);
  for (PolyPointArray& points : polygons) {
    const uint8_t form = in.Byte();
    const int count = in.Byte() % 48;
    for (int i = 0; i < count && !in.AtEnd(); ++i) {
      const std::int32_t x = in.Coordinate(form);
      points.push_back({x, in.Coordinate(form)});
    }
  }
  return polygons;
}

int AreaSign(const PolyPointArray& c) {
  __extension__ __int128 sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const PolyPoint& a = c[i];
    const PolyPoint& b = c[(i + 1) % c.size()];
    sum += static_cast<__int128>(a.x) * b.y - static_cast<__int128>(b.x) * a.y;
  }
  return (sum > 0) - (sum < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const int operation = in.Byte() % 3;
  const std::vector<PolyPointArray> first = ReadOperand(in);
  const std::vector<PolyPointArray> second = ReadOperand(in);

  if (PolyBooleanOp(first, second, operation) == 0) {
    std::vector<PolyPointArray> region;
    if (PolyResultFirst(region) != 0)
      __builtin_trap();  // a failed operation offers no result
    return 0;
  }

  std::int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const std::vector<PolyPointArray>* operand : {&first, &second})
    for (const PolyPointArray& polygon : *operand)
      for (const PolyPoint& p : polygon) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
      }
  std::vector<PolyPointArray> region;
  for (int more = PolyResultFirst(region); more != 0; more = PolyResultNext(region)) {
    if (operation == 2 || region.empty())
      __builtin_trap();
    for (std::size_t i = 0; i < region.size(); ++i) {
      // Outer contours counter-clockwise, holes clockwise.
      if (region[i].size() < 3 || AreaSign(region[i]) != (i == 0 ? 1 : -1))
        __builtin_trap();
      for (const PolyPoint& p : region[i])
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
          __builtin_trap();
    }
  }
  PolyResultFree();
  return 0;
}
