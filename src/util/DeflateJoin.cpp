// The walk over a raw deflate stream's blocks (the codes are decoded through
// lookup tables, the data is never produced) and the join that follows it.
#include "util/DeflateJoin.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxCodeBits = 15;
constexpr int kLiteralLengthSymbols = 288;
constexpr int kDistanceSymbols = 32;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLengthSymbols = 29;
constexpr int kUsedDistanceSymbols = 30;

constexpr std::array<quint8, kLengthSymbols> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<quint8, kUsedDistanceSymbols> kDistanceExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The extra bits of each literal/length and distance symbol, for the tables
// of a walk: none for literals, the end of block and the symbols no stream uses.
constexpr std::array<quint8, kLiteralLengthSymbols> kLiteralExtraBits = [] {
  std::array<quint8, kLiteralLengthSymbols> bits{};
  for (int i = 0; i < kLengthSymbols; ++i)
    bits[size_t(kFirstLengthSymbol + i)] = kLengthExtraBits[size_t(i)];
  return bits;
}();
constexpr std::array<quint8, kDistanceSymbols> kDistanceWalkExtraBits = [] {
  std::array<quint8, kDistanceSymbols> bits{};
  for (int i = 0; i < kUsedDistanceSymbols; ++i)
    bits[size_t(i)] = kDistanceExtraBits[size_t(i)];
  return bits;
}();
constexpr std::array<quint8, kCodeLengthSymbols> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};

// The bits of a byte string, low bit first. The buffer keeps at least 56
// bits after a refill while input lasts; bits above the count are the next
// input bits or zero, so a refill may or them in again.
class BitInput {
public:
  explicit BitInput(QByteArrayView bytes)
      : m_data(reinterpret_cast<const uchar*>(bytes.data())), m_size(bytes.size()) {}

  void Refill() {
    if (m_count < 0)
      return;  // overrun already: stays so
    if (m_size - m_pos >= 8) {
      m_bits |= qFromLittleEndian<quint64>(m_data + m_pos) << m_count;
      m_pos += (63 - m_count) >> 3;
      m_count |= 56;
      return;
    }
    while (m_count <= 56 && m_pos < m_size) {
      m_bits |= quint64(m_data[m_pos++]) << m_count;
      m_count += 8;
    }
  }
  [[nodiscard]] quint32 Peek(int bits) const { return quint32(m_bits & ((quint64(1) << bits) - 1)); }
  void Drop(int bits) {
    m_bits >>= bits;
    m_count -= bits;
  }
  quint32 Take(int bits) {
    const quint32 value = Peek(bits);
    Drop(bits);
    return value;
  }
  // More bits were taken than the input holds.
  [[nodiscard]] bool Overrun() const { return m_count < 0; }
  [[nodiscard]] qint64 BitPosition() const { return qint64(m_pos) * 8 - m_count; }
  // Goes to the next byte boundary; answers the byte offset there.
  qint64 AlignToByte() {
    Drop(m_count & 7);
    return BitPosition() / 8;
  }
  // Continues at a byte offset; false past the end of the input.
  bool MoveToByte(qint64 offset) {
    if (offset > m_size)
      return false;
    m_pos = qsizetype(offset);
    m_bits = 0;
    m_count = 0;
    return true;
  }

private:
  const uchar* m_data;
  qsizetype m_size;
  qsizetype m_pos = 0;
  quint64 m_bits = 0;
  int m_count = 0;
};

// A canonical code as a table indexed by the next kPrimaryBits of the input,
// small enough to stay in the first-level cache; a longer code's entry there
// points to a subtable indexed by the bits after those. Each entry holds the
// code length in its low byte and the symbol above; where no code starts it
// holds kNoCode, a symbol past every alphabet, which callers refuse with the
// symbols out of range. The bits an entry takes may include the extra bits
// that follow its code, which a walk passes over unread.
class DecodeTable {
public:
  // False for lengths that over-subscribe the code; an incomplete code is
  // valid, its missing entries fail when met. extraBits, when given, holds
  // for each symbol the bits after its code that a decode takes with it.
  bool Build(const quint8* lengths, int symbols, const quint8* extraBits = nullptr) {
    std::array<int, kMaxCodeBits + 1> count{};
    int longest = 1;
    for (int s = 0; s < symbols; ++s) {
      ++count[lengths[s]];
      longest = std::max(longest, int(lengths[s]));
    }
    count[0] = 0;
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
      left = 2 * left - count[length];
      if (left < 0)
        return false;
    }
    std::array<quint32, kMaxCodeBits + 2> next{};
    for (int length = 1; length <= kMaxCodeBits; ++length)
      next[length + 1] = (next[length] + quint32(count[length])) << 1;
    m_subBits = std::max(longest - kPrimaryBits, 0);
    m_primary.fill(kNoCodeEntry);
    m_sub.clear();
    for (int s = 0; s < symbols; ++s) {
      const int length = lengths[s];
      if (length == 0)
        continue;
      const quint32 code = next[length]++;
      quint32 reversed = 0;
      for (int b = 0; b < length; ++b)
        reversed |= ((code >> b) & 1u) << (length - 1 - b);
      const quint32 entry = (quint32(s) << kSymbolShift) | quint32(length + (extraBits ? extraBits[s] : 0));
      if (length <= kPrimaryBits) {
        for (size_t i = reversed; i < m_primary.size(); i += size_t(1) << length)
          m_primary[i] = entry;
        continue;
      }
      // The code's first kPrimaryBits bits choose its subtable, the rest its entries there.
      quint32& link = m_primary[reversed & (kPrimarySize - 1)];
      if ((link & kSubtable) == 0) {
        link = kSubtable | quint32(m_sub.size());
        m_sub.resize(m_sub.size() + (size_t(1) << m_subBits), kNoCodeEntry);
      }
      const size_t base = link & ~kSubtable;
      const int rest = length - kPrimaryBits;
      for (size_t i = reversed >> kPrimaryBits; i < (size_t(1) << m_subBits); i += size_t(1) << rest)
        m_sub[base + i] = entry;
    }
    return true;
  }
  // The next symbol, or kNoCode where no code starts.
  int Decode(BitInput& in) const {
    quint32 entry = m_primary[in.Peek(kPrimaryBits)];
    if (entry & kSubtable) [[unlikely]]
      entry = m_sub[(entry & ~kSubtable) + ((in.Peek(kPrimaryBits + m_subBits)) >> kPrimaryBits)];
    in.Drop(int(entry & kLengthMask));
    return int(entry >> kSymbolShift);
  }

  static constexpr int kNoCode = 511;

private:
  static constexpr int kPrimaryBits = 10;
  static constexpr quint32 kPrimarySize = quint32(1) << kPrimaryBits;
  static constexpr int kSymbolShift = 8;
  static constexpr quint32 kLengthMask = 0xFF;
  static constexpr quint32 kSubtable = quint32(1) << 31;
  // No bits taken: the walk stops at the symbol.
  static constexpr quint32 kNoCodeEntry = quint32(kNoCode) << kSymbolShift;
  std::array<quint32, kPrimarySize> m_primary{};
  std::vector<quint32> m_sub;
  int m_subBits = 0;
};

bool ReadDynamicTables(BitInput& in, DecodeTable& literals, DecodeTable& distances) {
  in.Refill();
  const int literalCount = int(in.Take(5)) + kFirstLengthSymbol;
  const int distanceCount = int(in.Take(5)) + 1;
  const int codeLengthCount = int(in.Take(4)) + 4;
  std::array<quint8, kCodeLengthSymbols> codeLengths{};
  for (int i = 0; i < codeLengthCount; ++i) {
    in.Refill();
    codeLengths[kCodeLengthOrder[size_t(i)]] = quint8(in.Take(3));
  }
  DecodeTable lengthCode;
  if (literalCount > 286 || distanceCount > kUsedDistanceSymbols ||
      !lengthCode.Build(codeLengths.data(), kCodeLengthSymbols))
    return false;
  std::array<quint8, kLiteralLengthSymbols + kDistanceSymbols> lengths{};
  const int total = literalCount + distanceCount;
  for (int i = 0; i < total;) {
    in.Refill();
    const int symbol = lengthCode.Decode(in);
    int repeat = 1;
    quint8 value = 0;
    if (symbol >= kCodeLengthSymbols) {
      return false;
    } else if (symbol < 16) {
      value = quint8(symbol);
    } else if (symbol == 16) {
      if (i == 0)
        return false;
      value = lengths[size_t(i - 1)];
      repeat = 3 + int(in.Take(2));
    } else if (symbol == 17) {
      repeat = 3 + int(in.Take(3));
    } else {
      repeat = 11 + int(in.Take(7));
    }
    if (i + repeat > total || in.Overrun())
      return false;
    std::memset(lengths.data() + i, value, size_t(repeat));
    i += repeat;
  }
  if (lengths[kEndOfBlock] == 0)
    return false;
  return literals.Build(lengths.data(), literalCount, kLiteralExtraBits.data()) &&
         distances.Build(lengths.data() + literalCount, distanceCount, kDistanceWalkExtraBits.data());
}

void FixedTables(DecodeTable& literals, DecodeTable& distances) {
  std::array<quint8, kLiteralLengthSymbols> lengths{};
  std::fill(lengths.begin(), lengths.begin() + 144, quint8(8));
  std::fill(lengths.begin() + 144, lengths.begin() + 256, quint8(9));
  std::fill(lengths.begin() + 256, lengths.begin() + 280, quint8(7));
  std::fill(lengths.begin() + 280, lengths.end(), quint8(8));
  literals.Build(lengths.data(), kLiteralLengthSymbols, kLiteralExtraBits.data());
  std::array<quint8, kDistanceSymbols> five{};
  five.fill(5);
  distances.Build(five.data(), kDistanceSymbols, kDistanceWalkExtraBits.data());
}

// The codes of one Huffman block up to its end-of-block code; the tables
// take each length's and distance's extra bits with its code. A refill
// leaves at least 56 bits while input lasts: three codes of at most 15 bits,
// two literals and a length code with its extra bits (50 bits), or a
// distance code with its own. Bits taken past the input's end leave the
// input overrun for good, so one check after the codes read since the
// refill suffices. The bits are walked in a copy of their own, which stays
// in registers.
bool WalkBlockCodes(BitInput& in, const DecodeTable& literals, const DecodeTable& distances) {
  for (;;) {
    in.Refill();
    int symbol = literals.Decode(in);
    if (symbol < kEndOfBlock) {
      symbol = literals.Decode(in);
      if (symbol < kEndOfBlock) {
        symbol = literals.Decode(in);
        if (symbol < kEndOfBlock) {
          if (in.Overrun())
            return false;
          continue;
        }
      }
    }
    if (symbol == kEndOfBlock)
      return !in.Overrun();
    if (symbol - kFirstLengthSymbol >= kLengthSymbols)
      return false;
    // Up to two literals and the length came first: the distance needs a refill.
    in.Refill();
    const int distance = distances.Decode(in);
    if (distance >= kUsedDistanceSymbols || in.Overrun())
      return false;
  }
}

bool WalkCodes(BitInput& input, const DecodeTable& literals, const DecodeTable& distances) {
  BitInput in = input;
  const bool walked = WalkBlockCodes(in, literals, distances);
  input = in;
  return walked;
}

}  // namespace

std::optional<DeflateStreamEnds> FindDeflateStreamEnds(QByteArrayView stream) {
  BitInput in(stream);
  DecodeTable literals;
  DecodeTable distances;
  for (;;) {
    in.Refill();
    const qint64 header = in.BitPosition();
    const bool final = in.Take(1) != 0;
    const quint32 type = in.Take(2);
    if (in.Overrun())
      return std::nullopt;
    bool good = false;
    if (type == 0) {
      const qint64 at = in.AlignToByte();
      if (stream.size() - at < 4)
        return std::nullopt;
      const quint16 length = qFromLittleEndian<quint16>(stream.data() + at);
      const quint16 complement = qFromLittleEndian<quint16>(stream.data() + at + 2);
      good = quint16(~length) == complement && in.MoveToByte(at + 4 + length);
    } else if (type == 1) {
      FixedTables(literals, distances);
      good = WalkCodes(in, literals, distances);
    } else if (type == 2) {
      good = ReadDynamicTables(in, literals, distances) && WalkCodes(in, literals, distances);
    }
    if (!good)
      return std::nullopt;
    if (final)
      return DeflateStreamEnds{header, in.BitPosition()};
  }
}

bool ContinueDeflateStream(QByteArray& stream) {
  const std::optional<DeflateStreamEnds> ends = FindDeflateStreamEnds(stream);
  if (!ends)
    return false;
  char* bytes = stream.data();
  bytes[ends->finalBlockBit / 8] = char(uchar(bytes[ends->finalBlockBit / 8]) & ~(1u << (ends->finalBlockBit % 8)));
  const qint64 used = (ends->endBit + 7) / 8;
  stream.truncate(qsizetype(used));
  const int tail = int(ends->endBit % 8);
  if (tail != 0)
    stream[used - 1] = char(uchar(stream[used - 1]) & ((1u << tail) - 1));
  // The stored block's three header bits are zero: they fit in the last
  // byte's free bits or spill into one more zero byte; its lengths follow on
  // the next byte boundary.
  if (tail == 0 || 8 - tail < 3)
    stream.append('\0');
  stream.append("\x00\x00\xFF\xFF", 4);
  return true;
}
