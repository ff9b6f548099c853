// Decompression and a greedy compressor for the paged container's LZ77.
#include "formats/dwg/container/PagedLz77.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dwg::container {

namespace {

constexpr quint8 kPagedEndMark = 0x11;

// Reads the compressed stream, each byte checked against its end.
class PagedInput {
public:
  explicit PagedInput(const ByteView& source) : m_source(source) {}
  quint8 Next() {
    if (m_pos >= m_source.size())
      Fail(QStringLiteral("The DWG file is damaged: a compressed page ends before its end mark."),
           m_source.Base() + m_pos);
    return quint8(m_source.data()[m_pos++]);
  }
  // A length whose low bits were zero: each 0x00 adds 0xFF, the first other byte ends it.
  qint64 ExtendedLength(qint64 start) {
    qint64 length = start;
    quint8 byte = Next();
    while (byte == 0) {
      length += 0xFF;
      byte = Next();
    }
    return length + byte;
  }
  const char* Take(qint64 count) {
    if (count > m_source.size() - m_pos)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page's literal run passes its end."),
           m_source.Base() + m_pos);
    const char* bytes = m_source.data() + m_pos;
    m_pos += count;
    return bytes;
  }
  [[nodiscard]] qint64 Offset() const { return m_source.Base() + m_pos; }

private:
  const ByteView& m_source;
  qint64 m_pos = 0;
};

qint64 LiteralRunLength(PagedInput& input, quint8 opcode) {
  const qint64 low = opcode & 0x0F;
  return (low == 0 ? input.ExtendedLength(0x0F) : low) + 3;
}

// The output, grown in steps up to its limit and cut to what was written.
class PagedOutput {
public:
  PagedOutput(qint64 limit, qint64 expected) : m_limit(limit) {
    m_bytes.resize(qsizetype(std::min(limit, std::max<qint64>(expected, 4096))));
  }
  char* Grow(qint64 count, qint64 where) {
    if (count > m_limit - m_written)
      Fail(QStringLiteral("The DWG file is damaged: a compressed page grows past its stated size."), where);
    if (m_written + count > m_bytes.size())
      m_bytes.resize(qsizetype(std::min(m_limit, std::max<qint64>(m_bytes.size() * 2, m_written + count))));
    char* at = m_bytes.data() + m_written;
    m_written += count;
    return at;
  }
  [[nodiscard]] qint64 Written() const { return m_written; }
  QByteArray Take() {
    m_bytes.truncate(qsizetype(m_written));
    return std::move(m_bytes);
  }

private:
  QByteArray m_bytes;
  qint64 m_limit;
  qint64 m_written = 0;
};

void AppendLiterals(PagedInput& input, PagedOutput& out, qint64 count) {
  char* to = out.Grow(count, input.Offset());
  std::memcpy(to, input.Take(count), size_t(count));
}

}  // namespace

QByteArray DecompressPaged(const ByteView& source, qint64 limit) {
  PagedInput input(source);
  PagedOutput out(limit, source.size() * 8);
  quint8 opcode = input.Next();
  if (opcode < 0x10) {
    AppendLiterals(input, out, LiteralRunLength(input, opcode));
    opcode = input.Next();
  }
  while (opcode != kPagedEndMark) {
    qint64 count = 0;
    qint64 distance = 0;
    quint8 literalBits = 0;
    if (opcode >= 0x40) {
      count = (opcode >> 4) - 1;
      const quint8 next = input.Next();
      distance = (((opcode >> 2) & 3) | (next << 2)) + 1;
      literalBits = opcode & 3;
    } else if (opcode >= 0x20) {
      const qint64 low = opcode & 0x1F;
      count = (low == 0 ? input.ExtendedLength(0x1F) : low) + 2;
      const quint8 first = input.Next();
      const quint8 second = input.Next();
      distance = ((first >> 2) | (second << 6)) + 1;
      literalBits = first & 3;
    } else if (opcode >= 0x10) {
      const qint64 low = opcode & 0x07;
      count = (low == 0 ? input.ExtendedLength(0x07) : low) + 2;
      const quint8 first = input.Next();
      const quint8 second = input.Next();
      distance = (((opcode & 8) << 11) | (first >> 2) | (second << 6)) + 0x4000;
      literalBits = first & 3;
    } else {
      Fail(QStringLiteral("The DWG file is damaged: a compressed page holds an unknown opcode."), input.Offset() - 1);
    }
    if (distance > out.Written())
      Fail(QStringLiteral("The DWG file is damaged: a compressed page copies from before its start."), input.Offset());
    char* to = out.Grow(count, input.Offset());
    const char* from = to - distance;
    if (distance >= count) {
      std::memcpy(to, from, size_t(count));
    } else {
      // The copy overlaps its own output: byte by byte.
      for (qint64 i = 0; i < count; ++i)
        to[i] = from[i];
    }
    qint64 literals = literalBits;
    if (literals == 0) {
      opcode = input.Next();
      if (opcode < 0x10)
        literals = LiteralRunLength(input, opcode);
    }
    if (literals > 0) {
      AppendLiterals(input, out, literals);
      opcode = input.Next();
    }
  }
  return out.Take();
}

namespace {

// Appends the zero bytes and last byte of a length that did not fit its bits.
void PutExtendedLength(QByteArray& out, qint64 rest) {
  while (rest > 0xFF) {
    out.append('\0');
    rest -= 0xFF;
  }
  out.append(char(rest));
}

// Ends a literal run after a match: up to three go in the match's low bits
// (at `bitsAt`), longer runs get their own length.
void PutLiteralRun(QByteArray& out, qsizetype bitsAt, const char* literals, qint64 count) {
  if (count == 0)
    return;
  if (count <= 3) {
    out[bitsAt] = char(quint8(out[bitsAt]) | quint8(count));
  } else if (count - 3 <= 0x0F) {
    out.append(char(count - 3));
  } else {
    out.append('\0');
    PutExtendedLength(out, count - 3 - 0x0F);
  }
  out.append(literals, qsizetype(count));
}

// Appends a copy of `count` bytes from `distance` back; answers where its literal bits lie.
qsizetype PutMatch(QByteArray& out, qint64 count, qint64 distance) {
  if (distance <= 0x400 && count <= 14) {
    out.append(char(((count + 1) << 4) | (((distance - 1) & 3) << 2)));
    out.append(char((distance - 1) >> 2));
    return out.size() - 2;
  }
  if (distance <= 0x4000) {
    if (count - 2 <= 0x1F) {
      out.append(char(0x20 | (count - 2)));
    } else {
      out.append(char(0x20));
      PutExtendedLength(out, count - 2 - 0x1F);
    }
    out.append(char(((distance - 1) & 0x3F) << 2));
    out.append(char((distance - 1) >> 6));
    return out.size() - 2;
  }
  const qint64 far = distance - 0x4000;
  const int high = (far >> 14) & 1;
  if (count - 2 <= 7) {
    out.append(char(0x10 | (high << 3) | (count - 2)));
  } else {
    out.append(char(0x10 | (high << 3)));
    PutExtendedLength(out, count - 2 - 7);
  }
  out.append(char((far & 0x3F) << 2));
  out.append(char((far >> 6) & 0xFF));
  return out.size() - 2;
}

}  // namespace

QByteArray CompressPaged(const char* data, qint64 size) {
  constexpr qint64 kWindow = 0xBFFF;
  constexpr qint64 kMinMatch = 4;
  constexpr qint64 kMaxMatch = 0x10000;
  constexpr int kHashBits = 15;
  constexpr int kChainDepth = 16;
  if (size < 4)
    Fail(QStringLiteral("A DWG page shorter than four bytes cannot be compressed."));
  const auto* bytes = reinterpret_cast<const quint8*>(data);
  std::vector<qint32> head(size_t(1) << kHashBits, -1);
  std::vector<qint32> previous(size_t(size), -1);
  const auto hashAt = [bytes](qint64 at) {
    const quint32 key = bytes[at] | (quint32(bytes[at + 1]) << 8) | (quint32(bytes[at + 2]) << 16);
    return (key * 2654435761u) >> (32 - kHashBits);
  };
  const auto insert = [&](qint64 at) {
    if (at + 2 < size) {
      const quint32 hash = hashAt(at);
      previous[size_t(at)] = head[hash];
      head[hash] = qint32(at);
    }
  };

  QByteArray out;
  out.reserve(qsizetype(size / 2 + 64));
  // The stream opens with a literal run of at least four bytes: its length
  // less three is the first byte, and a zero there means a longer length.
  qint64 literalStart = 0;
  qint64 pos = 4;
  for (qint64 i = 0; i < pos; ++i)
    insert(i);
  qsizetype bitsAt = -1;
  const auto flushLiterals = [&](qint64 end) {
    const qint64 count = end - literalStart;
    if (bitsAt < 0) {
      // The opening run: its length is the stream's first byte.
      if (count - 3 <= 0x0F) {
        out.append(char(count - 3));
      } else {
        out.append('\0');
        PutExtendedLength(out, count - 3 - 0x0F);
      }
      out.append(data + literalStart, qsizetype(count));
    } else {
      PutLiteralRun(out, bitsAt, data + literalStart, count);
    }
  };
  while (pos < size) {
    qint64 bestLength = 0;
    qint64 bestDistance = 0;
    if (pos + 2 < size) {
      qint32 candidate = head[hashAt(pos)];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
        const qint64 distance = pos - candidate;
        if (distance > kWindow)
          break;
        const qint64 most = std::min(kMaxMatch, size - pos);
        qint64 length = 0;
        while (length < most && bytes[candidate + length] == bytes[pos + length])
          ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
        }
        candidate = previous[size_t(candidate)];
      }
    }
    // A far copy of three with the high bit clear would read as the end mark.
    if (bestLength < kMinMatch) {
      insert(pos);
      ++pos;
      continue;
    }
    flushLiterals(pos);
    bitsAt = PutMatch(out, bestLength, bestDistance);
    for (qint64 i = 0; i < bestLength; ++i)
      insert(pos + i);
    pos += bestLength;
    literalStart = pos;
  }
  flushLiterals(size);
  out.append(char(kPagedEndMark));
  return out;
}

}  // namespace dwg::container
