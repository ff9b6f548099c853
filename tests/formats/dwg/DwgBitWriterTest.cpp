// Every bit code the DWG bit writer writes, read back by the bit reader: the
// same value in the shortest form the code has, at any bit offset.
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgBitWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace dwg_bit_writer_test {

using dwg::BitReader;
using dwg::BitWriter;

// One code written after `lead` odd bits, read back; answers the bits it took.
qint64 RoundTrip(int lead, const std::function<void(BitWriter&)>& write, const std::function<void(BitReader&)>& check) {
  BitWriter w;
  // The lead bits are read back with Skip, so their values don't matter; they push the code off a
  // byte boundary. After a lead of 3 a two-bit code fills bits 3 and 4, and the byte that follows
  // it straddles two bytes of the buffer.
  w.Bits(0x5, lead);
  const qint64 start = w.Position();
  write(w);
  // Measured before the tail goes in, so the answer counts the code under test and neither the
  // lead nor the six bits after it.
  const qint64 used = w.Position() - start;
  w.Bits(0x2A, 6);  // a tail the read must not eat into
  const QByteArray bytes = w.Take();
  BitReader r(bytes);
  r.Skip(lead);
  check(r);
  // A right value is not enough: the reader must also stop where the writer stopped, or every
  // later field of a real record would shift. The tail 101010 then shows that the next read starts
  // at the proper bit.
  EXPECT_EQ(r.Position() - lead, used);
  EXPECT_EQ(r.Bits(6), 0x2Au);
  return used;
}

// Each case is written at three offsets and must take the same number of bits at each, since the
// codes are not aligned to bytes.
TEST(DwgBitWriter, NumbersComeBackInTheirShortestForm) {
  struct Case {
    const char* name;
    char kind;  // S BS, L BL, D BD, X BLL, M MC, N MCSigned, Z MS
    // One double serves all the codes: the integers here are at most 32 bits wide, which a double
    // holds exactly, so the casts back to the integer types lose nothing.
    double value;
    qint64 bits;  // at lead 0
  };
  // The counts add a code's prefix to its payload: BS 200 is 2 + 8 bits, BLL 0x1234 is 3 + 16. A
  // modular byte carries seven bits, so 300 needs two bytes and 0x7FFFFFFF, 31 bits long, needs
  // five. The signed form gives up one more bit for the sign: 63 fits one byte and 64 does not.
  const Case cases[] = {
      {"BS zero", 'S', 0, 2},          {"BS 256", 'S', 256, 2},        {"BS byte", 'S', 200, 10},
      {"BS negative", 'S', -1, 18},    {"BS large", 'S', 0x1234, 18},  {"BL zero", 'L', 0, 2},
      {"BL byte", 'L', 7, 10},         {"BL negative", 'L', -5, 34},   {"BL large", 'L', 0x12345678, 34},
      {"BD one", 'D', 1.0, 2},         {"BD zero", 'D', 0.0, 2},       {"BD other", 'D', -2.5, 66},
      {"BD minus zero", 'D', -0.0, 66}, {"BLL zero", 'X', 0, 3},       {"BLL two bytes", 'X', 0x1234, 19},
      {"MC small", 'M', 5, 8},         {"MC two bytes", 'M', 300, 16}, {"MC large", 'M', 0x7FFFFFFF, 40},
      {"MCS positive", 'N', 63, 8},    {"MCS 64", 'N', 64, 16},        {"MCS negative", 'N', -63, 8},
      {"MCS negative large", 'N', -100000, 24}, {"MS small", 'Z', 0x7FFF, 16}, {"MS large", 'Z', 0x12345, 32},
  };
  for (const Case& c : cases) {
    for (int lead : {0, 3, 7}) {
      SCOPED_TRACE(testing::Message() << c.name << " after " << lead << " bits");
      const qint64 bits = RoundTrip(
          lead,
          [&](BitWriter& w) {
            switch (c.kind) {
            case 'S': w.BS(std::int16_t(c.value)); break;
            case 'L': w.BL(std::int32_t(c.value)); break;
            case 'D': w.BD(c.value); break;
            case 'X': w.BLL(std::int64_t(c.value)); break;
            case 'M': w.MC(std::uint64_t(c.value)); break;
            case 'N': w.MCSigned(std::int64_t(c.value)); break;
            default: w.MS(std::uint32_t(c.value)); break;
            }
          },
          [&](BitReader& r) {
            switch (c.kind) {
            case 'S': EXPECT_EQ(r.BS(), std::int16_t(c.value)); break;
            case 'L': EXPECT_EQ(r.BL(), std::int32_t(c.value)); break;
            case 'D': {
              const double read = r.BD();
              // Compared by bits because 0.0 == -0.0 holds for doubles. A writer that sent minus
              // zero as the two-bit zero would pass a plain comparison and lose the sign.
              EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(c.value));
              break;
            }
            case 'X': EXPECT_EQ(r.BLL(), std::int64_t(c.value)); break;
            case 'M': EXPECT_EQ(r.MC(), std::uint64_t(c.value)); break;
            case 'N': EXPECT_EQ(r.MCSigned(), std::int64_t(c.value)); break;
            default: EXPECT_EQ(r.MS(), std::uint32_t(c.value)); break;
            }
          });
      EXPECT_EQ(bits, c.bits);
    }
  }
}

TEST(DwgBitWriter, DefaultDoublesTakeTheFormTheirSharedBytesAllow) {
  struct Case {
    const char* name;
    double value;
    double defaultValue;
    qint64 bits;
  };
  const double base = 1234.5678;
  // Takes the masked bits from `bits` and the others from `value`, which gives a double that
  // shares exactly its high bytes with the default.
  auto withLow = [](double value, std::uint64_t mask, std::uint64_t bits) {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(value) & ~mask) | (bits & mask));
  };
  // Two code bits come before the bytes that differ: 2 + 32 = 34, 2 + 48 = 50 and 2 + 64 = 66. The
  // negated base differs in its sign bit alone, but that bit lies in the top byte, outside the low
  // six, so the whole double must be written.
  const Case cases[] = {
      {"same", base, base, 2},
      {"low four bytes differ", withLow(base, 0xFFFFFFFFull, 0x12345678), base, 34},
      {"low six bytes differ", withLow(base, 0xFFFFFFFFFFFFull, 0xABCD12345678ull), base, 50},
      {"all differ", -base, base, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 bits = RoundTrip(
        5, [&](BitWriter& w) { w.DD(c.value, c.defaultValue); },
        [&](BitReader& r) {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(r.DD(c.defaultValue)), std::bit_cast<std::uint64_t>(c.value));
        });
    EXPECT_EQ(bits, c.bits);
  }
}

TEST(DwgBitWriter, HandlesRawValuesAndPoints) {
  // The values need no byte, one, two and eight bytes, so the handle's length counter is tried at
  // both its ends.
  for (const std::uint64_t value : {std::uint64_t(0), std::uint64_t(0x1F), std::uint64_t(0x1234),
                                    std::uint64_t(0xFFFFFFFFFFFFFFFFull)}) {
    SCOPED_TRACE(value);
    RoundTrip(
        1, [&](BitWriter& w) { w.H(5, value); },
        [&](BitReader& r) {
          const dwg::HandleRef ref = r.H();
          EXPECT_EQ(ref.code, 5);
          EXPECT_EQ(ref.value, value);
        });
  }
  // No coordinate is 0 or 1, so BD2 and BD3 cannot use their two-bit forms here.
  const Point3D p{1.5, -2.25, 1e-300};
  RoundTrip(
      3,
      [&](BitWriter& w) {
        // Nothing in the stream says which code comes next, so the reads below must follow these
        // writes in the same order. One changed line here needs its partner changed there.
        w.B(true);
        w.BB(2);
        w.B3(0);
        w.B3(2);
        w.B3(6);
        w.B3(7);
        w.RC(0xA5);
        w.RS(-2);
        w.RL(-70000);
        w.RD(std::numeric_limits<double>::max());
        w.RD2(p);
        w.RD3(p);
        w.BD2(p);
        w.BD3(p);
        // The x equals its default and the y does not, so one call covers a short and a longer
        // form; DD3 with p as its own default covers the case where nothing differs.
        w.DD2(p, {1.5, 0.0, 0.0});
        w.DD3(p, p);
      },
      [&](BitReader& r) {
        EXPECT_TRUE(r.B());
        EXPECT_EQ(r.BB(), 2);
        EXPECT_EQ(r.B3(), 0);
        EXPECT_EQ(r.B3(), 2);
        EXPECT_EQ(r.B3(), 6);
        EXPECT_EQ(r.B3(), 7);
        EXPECT_EQ(r.RC(), 0xA5);
        EXPECT_EQ(r.RS(), -2);
        EXPECT_EQ(r.RL(), -70000);
        EXPECT_EQ(r.RD(), std::numeric_limits<double>::max());
        // The two-coordinate codes carry no z, so it must come back as 0 and not as the 1e-300 of
        // p.
        EXPECT_EQ(r.RD2(), (Point3D{p.x, p.y, 0.0}));
        EXPECT_EQ(r.RD3(), p);
        EXPECT_EQ(r.BD2(), (Point3D{p.x, p.y, 0.0}));
        EXPECT_EQ(r.BD3(), p);
        EXPECT_EQ(r.DD2({1.5, 0.0, 0.0}), (Point3D{p.x, p.y, 0.0}));
        EXPECT_EQ(r.DD3(p), p);
      });
}

TEST(DwgBitWriter, VersionedCodesFollowTheVersion) {
  using V = dxf::Version;
  struct Case {
    V version;
    double thickness;
    Point3D extrusion;
    std::int16_t type;
    qint64 bits;
  };
  // The sums stand in the order thickness + extrusion + type. R14 spends a full BD on the
  // thickness and on each part of the extrusion, 2 + 6 bits, where R2000 needs one flag bit for
  // each default. Type 500 takes 18 bits in R2000 but 10 in R2018, whose one-byte form starting at
  // 0x1F0 stores it as 4; 0x300 lies beyond that form.
  const Case cases[] = {
      {V::kR14, 0.0, {0, 0, 1}, 19, 2 + 6 + 10},
      {V::kR2000, 0.0, {0, 0, 1}, 19, 1 + 1 + 10},
      {V::kR2000, 2.0, {0, 1, 0}, 500, 1 + 66 + 1 + 2 + 2 + 2 + 18},
      {V::kR2018, 0.0, {0, 0, 1}, 19, 1 + 1 + 10},
      {V::kR2018, 0.0, {0, 0, 1}, 500, 1 + 1 + 10},
      {V::kR2018, 0.0, {0, 0, 1}, 0x300, 1 + 1 + 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << dxf::VersionText(c.version) << " type " << c.type);
    const qint64 bits = RoundTrip(
        2,
        [&](BitWriter& w) {
          w.BT(c.thickness, c.version);
          w.BE(c.extrusion, c.version);
          w.OT(c.type, c.version);
        },
        [&](BitReader& r) {
          EXPECT_EQ(r.BT(c.version), c.thickness);
          EXPECT_EQ(r.BE(c.version), c.extrusion);
          EXPECT_EQ(r.OT(c.version), c.type);
        });
    EXPECT_EQ(bits, c.bits);
  }
}

TEST(DwgBitWriter, AppendedBitsAndOverwrittenBitsKeepTheirPlace) {
  BitWriter inner;
  // Three bits make the inner length no multiple of eight, and the outer writer stands at bit 33
  // when it appends, so the copy cannot work by whole bytes.
  inner.Bits(0x5, 3);
  inner.BD(-3.25);
  BitWriter outer;
  outer.Bits(1, 1);
  outer.RL(0);  // a size filled in afterwards
  outer.AppendBits(inner);
  // Bit 1 is where the RL started. The reads below show that the 32 bits are replaced in place and
  // that the bit before them and the appended ones after them stay as they were.
  outer.SetBits(1, 0xDEADBEEF, 32);
  const QByteArray bytes = outer.Take();
  BitReader r(bytes);
  EXPECT_TRUE(r.B());
  EXPECT_EQ(r.Bits(32), 0xDEADBEEFu);
  EXPECT_EQ(r.Bits(3), 5u);
  EXPECT_EQ(r.BD(), -3.25);
  // 1 + 32 + 3 + 66 = 102 bits fill 13 bytes with 2 bits over, so less than a byte may remain.
  EXPECT_LT(r.Remaining(), 8);
}

}  // namespace dwg_bit_writer_test
