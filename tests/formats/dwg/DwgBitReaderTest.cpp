// The DWG bit codes read from hand-made bits, the two checks against their
// published check values, and reads past the end that fail the read only.
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgStreams.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace dwg_bit_reader_test {

using dwg::BitReader;

// Bytes from a string of '0' and '1' (spaces ignored), padded with zeros.
QByteArray FromBits(const std::string& bits) {
  QByteArray bytes;
  int count = 0;
  for (const char c : bits) {
    if (c != '0' && c != '1')
      continue;
    if (count % 8 == 0)
      bytes.append('\0');
    if (c == '1')
      bytes[bytes.size() - 1] = char(bytes.back() | (0x80 >> (count % 8)));
    ++count;
  }
  return bytes;
}

// The bits of a byte value, most significant first.
std::string Byte(unsigned value) {
  std::string bits;
  for (int i = 7; i >= 0; --i)
    bits += ((value >> i) & 1) != 0 ? '1' : '0';
  return bits;
}

std::string Raw(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::string out;
  for (int i = 0; i < 8; ++i)
    out += Byte(unsigned(bits >> (8 * i)) & 0xFF);
  return out;
}

TEST(DwgBitCodes, ShortsLongsAndDoublesByTheirTwoBitCodes) {
  struct Case {
    const char* name;
    std::string bits;
    double expected;
    char kind;  // S short, L long, D double
  };
  const Case cases[] = {
      {"BS raw short", "00" + Byte(0x34) + Byte(0x12), 0x1234, 'S'},
      {"BS one byte", "01" + Byte(200), 200, 'S'},
      {"BS zero", "10", 0, 'S'},
      {"BS 256", "11", 256, 'S'},
      {"BS negative", "00" + Byte(0xFF) + Byte(0xFF), -1, 'S'},
      {"BL raw long", "00" + Byte(0x78) + Byte(0x56) + Byte(0x34) + Byte(0x12), 0x12345678, 'L'},
      {"BL one byte", "01" + Byte(7), 7, 'L'},
      {"BL zero", "10", 0, 'L'},
      {"BD raw", "00" + Raw(-2.5), -2.5, 'D'},
      {"BD one", "01", 1.0, 'D'},
      {"BD zero", "10", 0.0, 'D'},
  };
  for (const Case& c : cases) {
    // Start off the byte boundary so that values straddle bytes.
    const QByteArray bytes = FromBits("101" + c.bits);
    BitReader r(bytes);
    r.Skip(3);
    const double got = c.kind == 'S' ? r.BS() : c.kind == 'L' ? double(r.BL()) : r.BD();
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(DwgBitCodes, DefaultDoublesReplaceTheBytesTheirCodeNames) {
  const double def = 1234.5678;
  const auto defBits = std::bit_cast<std::uint64_t>(def);
  const auto with = [&](std::uint64_t mask, std::uint64_t bits) {
    return std::bit_cast<double>((defBits & ~mask) | (bits & mask));
  };
  const std::uint64_t other = std::bit_cast<std::uint64_t>(-98.25);
  std::string four;
  for (int i = 0; i < 4; ++i)
    four += Byte(unsigned(other >> (8 * i)) & 0xFF);
  std::string six = Byte(unsigned(other >> 32) & 0xFF) + Byte(unsigned(other >> 40) & 0xFF) + four;
  struct Case {
    const char* name;
    std::string bits;
    double expected;
  };
  const Case cases[] = {
      {"the default", "00", def},
      {"four low bytes", "01" + four, with(0xFFFFFFFFull, other)},
      {"six bytes", "10" + six, with(0xFFFFFFFFFFFFull, other)},
      {"a whole double", "11" + Raw(-98.25), -98.25},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = FromBits(c.bits);
    BitReader r(bytes);
    EXPECT_EQ(r.DD(def), c.expected) << c.name;
  }
}

TEST(DwgBitCodes, ModularNumbersAndHandles) {
  // 0x82 0x01: 2 + (1 << 7) = 130; signed: 0x45 is -5.
  QByteArray bytes = FromBits(Byte(0x82) + Byte(0x01) + Byte(0x45) + Byte(0xE9) + Byte(0x02));
  BitReader r(bytes);
  EXPECT_EQ(r.MC(), 130u);
  EXPECT_EQ(r.MCSigned(), -5);
  EXPECT_EQ(r.MCSigned(), 0x69 + (0x02 << 7));
  // Modular short: 0x8001 then 0x0002: 1 + (2 << 15).
  bytes = FromBits(Byte(0x01) + Byte(0x80) + Byte(0x02) + Byte(0x00));
  BitReader s(bytes);
  EXPECT_EQ(s.MS(), 1u + (2u << 15));
  // Handles: code 5, two bytes 0x01 0x2C; then relative codes against 0x100.
  struct Case {
    const char* name;
    std::string bits;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {"absolute", "0101 0010" + Byte(0x01) + Byte(0x2C), 0x12C},
      {"plus one", "0110 0000", 0x101},
      {"minus one", "1000 0000", 0xFF},
      {"plus offset", "1010 0001" + Byte(0x10), 0x110},
      {"minus offset", "1100 0001" + Byte(0x10), 0xF0},
  };
  for (const Case& c : cases) {
    const QByteArray handle = FromBits(c.bits);
    BitReader h(handle);
    EXPECT_EQ(h.HandleValue(0x100), c.expected) << c.name;
  }
}

// The message a read stops with; empty when it did not stop.
template <typename Read>
QString FailureOf(Read read) {
  try {
    read();
  } catch (const dwg::ReadError& error) {
    return error.message;
  }
  return {};
}

TEST(DwgBitCodes, AHandleOfEightBytesReadsAndALongerOneIsRefused) {
  // Each counter is followed by as many bytes as it names, so only the counter decides.
  struct Case {
    int counter;
    std::uint64_t expected;  // when read
  };
  const Case cases[] = {
      {7, 0x01020304050607ull},
      {8, 0x0102030405060708ull},
      {9, 0},
      {15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    std::string bits = "0101" + Byte(unsigned(c.counter)).substr(4);
    for (int i = 1; i <= c.counter; ++i)
      bits += Byte(unsigned(i));
    const QByteArray bytes = FromBits(bits);
    BitReader r(bytes);
    dwg::HandleRef ref;
    const QString failure = FailureOf([&] { ref = r.H(); });
    if (c.counter <= 8) {
      EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
      EXPECT_EQ(ref.code, 5);
      EXPECT_EQ(ref.value, c.expected);
      EXPECT_EQ(r.Position(), 8 + 8 * c.counter);
    } else {
      EXPECT_EQ(failure, QStringLiteral("A handle is longer than eight bytes."));
    }
  }
}

TEST(DwgBitCodes, ObjectTypesOfR2010AndBefore) {
  struct Case {
    const char* name;
    std::string bits;
    dxf::Version version;
    int expected;
  };
  const Case cases[] = {
      {"R2010 one byte", "00" + Byte(19), dxf::Version::kR2010, 19},
      {"R2010 a class above 0x1F0", "01" + Byte(0x10), dxf::Version::kR2010, 0x200},
      {"R2010 two bytes", "10" + Byte(0x34) + Byte(0x02), dxf::Version::kR2010, 0x234},
      {"R2000 a bit short", "01" + Byte(77), dxf::Version::kR2000, 77},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = FromBits(c.bits);
    BitReader r(bytes);
    EXPECT_EQ(r.OT(c.version), c.expected) << c.name;
  }
}

TEST(DwgBitCodes, ThicknessAndExtrusionShortFormsSinceR2000) {
  const QByteArray bytes = FromBits("1 1 0" + std::string("10") + "01" + "10");
  BitReader r(bytes);
  EXPECT_EQ(r.BT(dxf::Version::kR2000), 0.0);
  const Point3D up = r.BE(dxf::Version::kR2000);
  EXPECT_EQ(up.z, 1.0);
  const Point3D read = r.BE(dxf::Version::kR2000);
  EXPECT_EQ(read.x, 0.0);
  EXPECT_EQ(read.y, 1.0);
  EXPECT_EQ(read.z, 0.0);
  // R14 has no short form: the same first bits are a double's code.
  const QByteArray r14 = FromBits("01");
  BitReader old(r14);
  EXPECT_EQ(old.BT(dxf::Version::kR14), 1.0);
}

TEST(DwgBitCodes, ReadsPastTheEndFailTheReadOnly) {
  const QByteArray bytes = FromBits(Byte(0xFF) + Byte(0xFF));
  struct Case {
    const char* name;
    void (*read)(BitReader&);
  };
  const Case cases[] = {
      {"a raw double", [](BitReader& r) { (void)r.RD(); }},
      {"a raw long after a bit", [](BitReader& r) { r.Skip(1), (void)r.RL(); }},
      {"an endless modular number", [](BitReader& r) { (void)r.MC(); }},
      {"bytes", [](BitReader& r) { (void)r.Bytes(3); }},
      {"a handle longer than the rest", [](BitReader& r) { (void)r.H(); }},
      {"a seek beyond", [](BitReader& r) { r.Seek(17); }},
      {"a negative count", [](BitReader& r) { (void)r.CheckedCount(-1, 1, "items"); }},
      {"a count the rest cannot hold", [](BitReader& r) { (void)r.CheckedCount(3, 8, "bytes"); }},
  };
  for (const Case& c : cases) {
    BitReader r(bytes);
    EXPECT_THROW(c.read(r), dwg::ReadError) << c.name;
  }
  // A narrowed range stops reads before the buffer's end.
  BitReader narrow(bytes, 0, 4);
  EXPECT_EQ(narrow.Bits(4), 0xFu);
  EXPECT_THROW((void)narrow.B(), dwg::ReadError);
}

// The bits of a 16-bit value stored little-endian.
std::string Short(unsigned value) {
  return Byte(value & 0xFF) + Byte((value >> 8) & 0xFF);
}

TEST(DwgStreams, R2007TextsAreFoundThroughTheFlagBeforeTheHandles) {
  // Data: a BS of 5; texts: "Hi" as UTF-16; then the texts' size in bits,
  // the flag, and the handle stream (one absolute handle 0x2A).
  const std::string text = "01" + Byte(2) + Short('H') + Short('i');
  const std::string data = "01" + Byte(5);
  const std::string bits = data + text + Short(unsigned(text.size())) + "1" + "0101 0001" + Byte(0x2A);
  const QByteArray bytes = FromBits(bits);
  const qint64 handles = qint64(data.size() + text.size() + 16 + 1);
  const qint64 end = handles + 16;
  dwg::Streams s(dxf::Version::kR2007, bytes, 0, end);
  s.SplitAt(handles, end);
  EXPECT_EQ(s.Data().BS(), 5);
  EXPECT_EQ(s.Text(), QStringLiteral("Hi"));
  EXPECT_EQ(s.Handle(), 0x2Au);
  // The data stream ends where the texts begin.
  EXPECT_THROW((void)s.Data().B(), dwg::ReadError);
  // Before R2007 the texts stand in the data, in the code page.
  const QByteArray old = FromBits("01" + Byte(2) + Byte('O') + Byte(0xE9));
  dwg::Streams r2000(dxf::Version::kR2000, old, 0, qint64(old.size()) * 8);
  EXPECT_EQ(r2000.Text(), QStringLiteral("O\u00E9"));
}

TEST(DwgStreams, TextsThatClaimMoreThanTheRecordHoldsFail) {
  // The size before the flag points in front of the record's start.
  const std::string bits = "01" + Byte(5) + Short(0x7FFF) + "1";
  const QByteArray bytes = FromBits(bits);
  const qint64 handles = qint64(bits.size());
  dwg::Streams s(dxf::Version::kR2007, bytes, 0, handles);
  EXPECT_THROW(s.SplitAt(handles, handles), dwg::ReadError);
  // A text length beyond the stream fails before anything is allocated.
  const QByteArray huge = FromBits("00" + Short(0xFFFF));
  dwg::Streams t(dxf::Version::kR2000, huge, 0, qint64(huge.size()) * 8);
  EXPECT_THROW((void)t.Text(), dwg::ReadError);
}

TEST(DwgChecks, TheirPublishedCheckValues) {
  const QByteArray digits("123456789");
  // The 0xC0C1 table is CRC-16/ARC's; seeded with 0 it gives that check value.
  EXPECT_EQ(dwg::Crc8(digits, 0), 0xBB3D);
  EXPECT_EQ(dwg::Crc32(digits), 0xCBF43926u);
  // A seed carries on from an earlier part.
  EXPECT_EQ(dwg::Crc8(digits.mid(4), dwg::Crc8(digits.left(4), 0)), 0xBB3D);
  EXPECT_EQ(dwg::Crc32(digits.mid(4), dwg::Crc32(digits.left(4))), 0xCBF43926u);
}

}  // namespace dwg_bit_reader_test
