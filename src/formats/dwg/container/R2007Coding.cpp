// The R2007 container's LZ77 variant, block interleaving and checksum.
#include "formats/dwg/container/R2007Coding.h"

#include <algorithm>
#include <array>

namespace dwg::container {

namespace {

// A literal run is stored in groups of up to 32 bytes, each group's bytes in
// a fixed order: output byte i of a group of n is stored byte
// kLiteralOrder[n - 1][i].
constexpr std::array<std::array<quint8, 32>, 32> kLiteralOrder = {{
    {0},
    {1, 0},
    {2, 1, 0},
    {0, 1, 2, 3},
    {4, 0, 1, 2, 3},
    {5, 1, 2, 3, 4, 0},
    {6, 5, 1, 2, 3, 4, 0},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {8, 0, 1, 2, 3, 4, 5, 6, 7},
    {9, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {10, 9, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7},
    {12, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7},
    {13, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {14, 13, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {9, 10, 11, 12, 13, 14, 15, 16, 8, 0, 1, 2, 3, 4, 5, 6, 7},
    {17, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {18, 17, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {21, 20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {22, 21, 20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {25, 17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {26, 25, 17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {28, 24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {29, 28, 24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {30, 26, 27, 28, 29, 18, 19, 20, 21, 22, 23, 24, 25, 10, 11, 12, 13, 14, 15, 16, 17, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0},
    {24, 25, 26, 27, 28, 29, 30, 31, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},}};

// Decodes one stream into a buffer allocated at its final size. There is no end mark: decoding
// stops when the source is used up. The positions are not reset, so an object serves a single Run.
class R2007Stream {
public:
  R2007Stream(const ByteView& source, qint64 size) : m_source(source), m_out(qsizetype(size), '\0') {}

  QByteArray Run() {
    const qint64 end = m_source.size();
    quint32 opcode = Next();
    qint64 length = 0;
    // An opening byte of 0x20 to 0x2F is followed by three more bytes, and the low three bits of
    // the last give the first run's length. Otherwise the length stays 0 and is worked out from
    // the opcode below.
    if ((opcode & 0xF0) == 0x20) {
      Skip(3);
      length = quint8(m_source.data()[m_pos - 1]) & 7;
    }
    while (m_pos < end) {
      // Zero means no short count came with the last instruction, so the opcode itself holds the
      // run's length.
      if (length == 0)
        length = LiteralLength(opcode);
      Literals(length);
      if (m_pos >= end)
        break;
      opcode = Next();
      qint64 distance = 0;
      Instruction(opcode, length, distance);
      while (true) {
        Copy(length, distance);
        // Instruction leaves its last byte in `opcode`; the low three bits of that byte are not
        // part of the copy but count the literals after it, 1 to 7.
        length = opcode & 7;
        if (length != 0 || m_pos >= end)
          break;
        opcode = Next();
        // After a copy without literals, a high nibble of 0 starts a literal run. The copy form 0
        // is therefore written as 0xF0 to 0xFF here and masked back below. Right after literals
        // there is no such clash: 0x0n is that copy, and 0xFn copies 15 bytes.
        if ((opcode >> 4) == 0)
          break;
        if ((opcode >> 4) == 15)
          opcode &= 15;
        Instruction(opcode, length, distance);
      }
    }
    // Need stops output that is too long; this catches output that is too short, whose tail would
    // otherwise pass as zero bytes.
    if (m_written != m_out.size())
      Fail(QStringLiteral("The DWG file is damaged: a compressed page decompresses to fewer bytes than it states."),
           m_source.Base());
    return m_out;
  }

private:
  quint32 Next() {
    if (m_pos >= m_source.size())
      Fail(QStringLiteral("The DWG file is damaged: a compressed page ends in the middle of an instruction."),
           m_source.Base() + m_pos);
    // Through quint8, as a signed char would turn 0xF0 into a huge opcode.
    return quint8(m_source.data()[m_pos++]);
  }
  void Skip(qint64 count) {
    if (count > m_source.size() - m_pos)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page ends in the middle of an instruction."),
           m_source.Base() + m_pos);
    m_pos += count;
  }
  // Opcodes 0 to 14 give 8 to 22 bytes. Opcode 15 gives 0x17 plus a byte, and if that is 0xFF,
  // plus little-endian 16-bit words up to the first that is not 0xFFFF: 0F FF 05 00 is 23 + 255 +
  // 5 = 283.
  qint64 LiteralLength(quint32 opcode) {
    qint64 length = qint64(opcode) + 8;
    if (length == 0x17) {
      quint32 more = Next();
      length += more;
      if (more == 0xFF) {
        do {
          more = Next();
          more |= Next() << 8;
          length += more;
        } while (more == 0xFFFF);
      }
    }
    return length;
  }
  // Splits a copy into length and distance by the opcode's high nibble. `opcode` is replaced by
  // the instruction's last byte, which Run needs for the literal count.
  void Instruction(quint32& opcode, qint64& length, qint64& distance) {
    switch (opcode >> 4) {
      case 0:
        // Lengths 19 to 50, distances 1 to 4096. 05 10 8A: 5 + 19, plus 16 for the top bit, copies
        // 40 bytes from 16 + 256 + 1 = 273 back, and 2 literals follow.
        length = (opcode & 0x0F) + 0x13;
        distance = Next();
        opcode = Next();
        length += (opcode >> 3) & 0x10;
        distance += ((opcode & 0x78) << 5) + 1;
        break;
      case 1:
        // Lengths 3 to 18, distances 1 to 8192.
        length = (opcode & 0x0F) + 3;
        distance = Next();
        opcode = Next();
        distance += ((opcode & 0xF8) << 5) + 1;
        break;
      case 2:
        // The distance is a full 16-bit word. With bit 3 clear it is used as stored, so it can be
        // 0, which Copy rejects, and the length is at most 255.
        distance = Next();
        distance |= Next() << 8;
        length = opcode & 7;
        if ((opcode & 8) == 0) {
          opcode = Next();
          length += opcode & 0xF8;
        } else {
          // The long form: lengths start at 0x100 and the distance is stored less one, so it
          // reaches 65536.
          ++distance;
          length += qint64(Next()) << 3;
          opcode = Next();
          length += (qint64(opcode & 0xF8) << 8) + 0x100;
        }
        break;
      default:
        // The short form, two bytes: 52 0B copies 5 bytes from 2 + 16 + 1 = 19 back, and 3
        // literals follow.
        length = opcode >> 4;
        distance = opcode & 0x0F;
        opcode = Next();
        distance += ((opcode & 0xF8) << 1) + 1;
        break;
    }
  }
  void Need(qint64 count) {
    if (count > m_out.size() - m_written)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page grows past its stated size."),
           m_source.Base() + m_pos);
  }
  void Literals(qint64 count) {
    Need(count);
    if (count > m_source.size() - m_pos)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page's literal run passes its end."),
           m_source.Base() + m_pos);
    const char* from = m_source.data() + m_pos;
    char* to = m_out.data() + m_written;
    while (count > 0) {
      // The order depends on the group's size, so a short last group uses its own row: 35 bytes
      // are a group of 32, then 3 bytes reversed.
      const qint64 group = std::min<qint64>(count, 32);
      const auto& order = kLiteralOrder[size_t(group - 1)];
      for (qint64 i = 0; i < group; ++i)
        to[i] = from[order[size_t(i)]];
      from += group;
      to += group;
      count -= group;
      m_pos += group;
      m_written += group;
    }
  }
  void Copy(qint64 count, qint64 distance) {
    // `m_written` bounds the distance, not the buffer's size: the bytes beyond it are still
    // filler.
    if (distance <= 0 || distance > m_written)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page copies from before its start."),
           m_source.Base() + m_pos);
    Need(count);
    char* out = m_out.data();
    // Byte by byte and forwards, since a copy may read what it has just written: 5 bytes from 2
    // back after "ab" give "ababa".
    for (qint64 i = 0; i < count; ++i, ++m_written)
      out[m_written] = out[m_written - distance];
  }

  // Held by reference: the caller's view must outlive the stream.
  const ByteView& m_source;
  QByteArray m_out;
  qint64 m_pos = 0;
  qint64 m_written = 0;
};

}  // namespace

QByteArray DecompressR2007(const ByteView& source, qint64 size) {
  return R2007Stream(source, size).Run();
}

// Byte j of block b lies at j * blocks + b, so with 3 blocks, byte 2 of block 1 is at 7. Blocks
// are gathered, corrected and cut to their data bytes in turn. `corrected` may be null and is
// added to, not reset.
QByteArray DeinterleaveBlocks(const ByteView& encoded, qint64 blocks, R2007Code code, qint64 wanted,
                              qint64* corrected) {
  constexpr qint64 kBlockBytes = 255;
  const qint64 dataPerBlock = DataBytesOf(code);
  if (blocks <= 0 || wanted < 0 || wanted > blocks * dataPerBlock || encoded.size() / kBlockBytes < blocks)
    Fail(QStringLiteral("The DWG file is damaged: its Reed-Solomon blocks are cut short."), encoded.Base());
  QByteArray data(qsizetype(wanted), '\0');
  std::array<quint8, kBlockBytes> codeword{};
  qint64 at = 0;
  // Stops once `wanted` bytes are out; later blocks are neither corrected nor counted.
  for (qint64 block = 0; block < blocks && at < wanted; ++block) {
    for (qint64 j = 0; j < kBlockBytes; ++j)
      codeword[size_t(j)] = quint8(encoded.data()[j * blocks + block]);
    const int fixed = CorrectReedSolomonBlock(codeword.data(), code);
    if (fixed < 0)
      Fail(QStringLiteral("The DWG file is damaged past what its Reed-Solomon code corrects."),
           encoded.Base() + block);
    if (corrected != nullptr)
      *corrected += fixed;
    for (qint64 j = 0; j < dataPerBlock && at < wanted; ++j)
      data[qsizetype(at++)] = char(codeword[size_t(j)]);
  }
  return data;
}

// An Adler-style pair of sums, started from the seed and the size mixed together. With a size of 0
// the mixed seed's low 32 bits are the result.
quint32 R2007Checksum(quint64 seed, const char* data, qint64 size) {
  constexpr quint32 kModulus = 0xFFF1;
  // The most bytes whose sums fit 32 bits before the modulo, even with both starting at 0xFFFF. It
  // is a multiple of 8, so only the last chunk can have a tail.
  constexpr qint64 kChunk = 0x15B0;
  seed = (seed + quint64(size)) * 0x343FDu + 0x269EC3u;
  quint32 low = quint32(seed & 0xFFFF);
  quint32 high = quint32((seed >> 16) & 0xFFFF);
  const auto* bytes = reinterpret_cast<const quint8*>(data);
  const auto add = [&](qint64 at, int count) {
    for (int i = 0; i < count; ++i) {
      low += bytes[at + i];
      high += low;
    }
  };
  // Each group of eight is summed as its byte pairs from the last to the
  // first; a shorter tail takes its pairs in the order below.
  struct Run {
    int at;
    int count;
  };
  // Indexed by the tail's length; unused places have a count of 0 and are skipped. The order
  // matters because `high` adds up every intermediate `low`.
  static constexpr Run kTail[8][4] = {
      {},
      {{0, 1}},
      {{0, 2}},
      {{0, 2}, {2, 1}},
      {{2, 2}, {0, 2}},
      {{2, 2}, {0, 2}, {4, 1}},
      {{2, 2}, {0, 2}, {4, 2}},
      {{2, 2}, {0, 2}, {4, 2}, {6, 1}},
  };
  qint64 pos = 0;
  while (size > 0) {
    const qint64 chunk = std::min(kChunk, size);
    size -= chunk;
    for (qint64 group = 0; group < chunk / 8; ++group, pos += 8)
      for (int pair : {6, 4, 2, 0})
        add(pos + pair, 2);
    const int tail = int(chunk & 7);
    for (const Run& run : kTail[tail])
      if (run.count > 0)
        add(pos + run.at, run.count);
    pos += tail;
    low %= kModulus;
    high %= kModulus;
  }
  return (high << 16) | (low & 0xFFFF);
}

namespace {

constexpr quint64 kR2007CrcPolynomial = 0x42F0E1EBA9EA3693ull;
// Not the bit reversal of the polynomial above, so neither can be derived from the other.
constexpr quint64 kR2007MirroredPolynomial = 0x95AC9329AC4BC9B5ull;

// Calls `take` with each byte in the order the CRCs read them.
template <class Take>
void ForEachCrcByte(const char* data, qint64 size, Take take) {
  const auto* bytes = reinterpret_cast<const quint8*>(data);
  qint64 at = 0;
  for (; at + 8 <= size; at += 8)
    for (int i : {6, 7, 4, 5, 2, 3, 0, 1})
      take(bytes[at + i]);
  const qint64 rest = size - at;
  // Tails follow the same order as kTail in R2007Checksum: 7 bytes are read as 2, 3, 0, 1, 4, 5,
  // 6.
  if (rest >= 4) {
    for (int i : {2, 3, 0, 1})
      take(bytes[at + i]);
    for (qint64 i = 4; i < rest; ++i)
      take(bytes[at + i]);
  } else {
    for (qint64 i = 0; i < rest; ++i)
      take(bytes[at + i]);
  }
}

}  // namespace

// Runs from the highest bit down, with a start value made from the size alone. The register is
// inverted before and after, so empty data gives the seed itself.
quint64 R2007Crc(const char* data, qint64 size) {
  static const std::array<quint64, 256> kTable = [] {
    std::array<quint64, 256> table{};
    for (quint64 i = 0; i < 256; ++i) {
      quint64 crc = i << 56;
      for (int bit = 0; bit < 8; ++bit)
        crc = (crc & (1ull << 63)) ? (crc << 1) ^ kR2007CrcPolynomial : crc << 1;
      table[size_t(i)] = crc;
    }
    return table;
  }();
  const quint64 length = quint64(size);
  quint64 seed = length * 0x343FDu + 0x269EC3u;
  seed = seed * 0x1000343FDull + (length + 0x269EC3u);
  quint64 crc = ~seed;
  ForEachCrcByte(data, size, [&crc](quint8 byte) { crc = kTable[size_t((byte ^ (crc >> 56)) & 0xFF)] ^ (crc << 8); });
  return ~crc;
}

// Runs from the lowest bit up, so the table is indexed by the register's low byte. Unlike
// R2007Crc, the result is not inverted at the end.
quint64 R2007MirroredCrc(const char* data, qint64 size) {
  static const std::array<quint64, 256> kTable = [] {
    std::array<quint64, 256> table{};
    for (quint64 i = 0; i < 256; ++i) {
      quint64 crc = i;
      for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? (crc >> 1) ^ kR2007MirroredPolynomial : crc >> 1;
      table[size_t(i)] = crc;
    }
    return table;
  }();
  const quint64 length = quint64(size);
  quint64 seed = length * 0x343FDu + 0x269EC3u;
  // The right side has its low 32 bits clear, so the OR keeps the seed's low half and changes just
  // the high one.
  seed |= seed * (0x343FDull << 32) + (0x269EC3ull << 32);
  quint64 crc = ~seed;
  ForEachCrcByte(data, size, [&crc](quint8 byte) { crc = (crc >> 8) ^ kTable[size_t((crc ^ byte) & 0xFF)]; });
  return crc;
}

}  // namespace dwg::container
