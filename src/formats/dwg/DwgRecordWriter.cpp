// The streams of one DWG record, merged and checked.
#include "formats/dwg/DwgRecordWriter.h"

#include "platform/Windows1252.h"

namespace dwg {

namespace {

// Expects a text already without null characters, as both callers below make it. UTF-16 goes out
// low byte first; otherwise a character costs one byte or, as an escape, seven: the euro becomes
// \U+20AC.
QByteArray EncodeClean(const QString& clean, bool utf16) {
  QByteArray bytes;
  if (utf16) {
    bytes.reserve(clean.size() * 2);
    for (const QChar c : clean) {
      bytes.append(char(c.unicode() & 0xFF));
      bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
  }
  bytes.reserve(clean.size());
  for (const QChar c : clean) {
    if (c.unicode() < 0x80) {
      bytes.append(char(c.unicode()));
      continue;
    }
    // Other readers take the bytes 0x80 to 0x9F of ANSI_1252 for Latin-1's
    // controls and drop them: their characters (the euro, dashes, quotes)
    // go out as escapes too, which every reader reads back.
    unsigned char byte = 0;
    // A character beyond U+FFFF is two surrogates here, and each gets its own escape, 14 bytes for
    // the pair.
    if (Windows1252::ByteOf(c.unicode(), byte) && byte >= 0xA0)
      bytes.append(char(byte));
    else
      bytes.append(QStringLiteral("\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().toLatin1());
  }
  return bytes;
}

// How many characters of a clean text fit in maxUnits, no surrogate pair split.
qsizetype FittingCharacters(const QString& clean, bool utf16, qsizetype maxUnits) {
  // Costs differ by character, so the cut is found by adding them up one at a time. With maxUnits
  // 10 in a code page, two letters and two euros cost 1, 1, 7 and 7: the first three make 9, the
  // fourth would make 16, so 3 are kept.
  qsizetype kept = 0;
  qsizetype units = 0;
  while (kept < clean.size()) {
    // A high surrogate that ends the text has no partner and counts as one character.
    const qsizetype step = clean[kept].isHighSurrogate() && kept + 1 < clean.size() ? 2 : 1;
    const qsizetype size = utf16 ? step : EncodeClean(clean.mid(kept, step), false).size();
    if (units + size > maxUnits)
      break;
    units += size;
    kept += step;
  }
  return kept;
}

}  // namespace

QByteArray EncodeText(const QString& text, bool utf16) {
  QString clean = text;
  clean.remove(QChar(0));
  return EncodeClean(clean, utf16);
}

QByteArray EncodeFittingText(const QString& text, bool utf16, qsizetype maxUnits, std::optional<TextCut>& cut) {
  QString clean = text;
  clean.remove(QChar(0));
  QByteArray bytes = EncodeClean(clean, utf16);
  // The limit counts bytes in a code page and 16-bit units in UTF-16. A text that fits leaves cut
  // as it was, so a record's earlier cut is still there after later texts.
  if (bytes.size() / (utf16 ? 2 : 1) <= maxUnits)
    return bytes;
  const qsizetype kept = FittingCharacters(clean, utf16, maxUnits);
  // Both numbers count the text after its null characters were removed.
  cut = TextCut{kept, clean.size()};
  return EncodeClean(clean.left(kept), utf16);
}

RecordWriter::RecordWriter(dxf::Version version, int* nonFinite)
    : m_version(version), m_nonFinite(nonFinite) {
  // Most records fit: no regrowth while they are written.
  m_data.Reserve(256);
}

void RecordWriter::Text(const QString& text) {
  const bool utf16 = Since(dxf::Version::kR2007);
  const QByteArray bytes = EncodeFittingText(text, utf16, kMaxTextUnits, m_cut);
  // From R2007 on the length goes with its text into the text stream; before, both stand in the
  // data where the caller is writing.
  BitWriter& w = utf16 ? m_strings : m_data;
  // The length keeps its 16 bits through the signed type: 40000 is written as 0x9C40, which a
  // reader must take unsigned.
  w.BS(std::int16_t(std::uint16_t(bytes.size() / (utf16 ? 2 : 1))));
  w.Append(bytes);
}

void RecordWriter::Color(int index, std::int32_t trueColor) {
  m_data.BS(std::int16_t(index));
  if (!Since(dxf::Version::kR2004))
    return;
  // The top byte tells the kind of colour and the rest its value: a true colour 0xFF8000 gives
  // 0xC2FF8000, number 7 gives 0xC3000007, and so does -7. A true colour wins over the number; a
  // negative one means there is none.
  std::uint32_t rgb = 0;
  if (trueColor >= 0)
    rgb = 0xC2000000u | (std::uint32_t(trueColor) & 0xFFFFFF);
  else if (index == 256)
    rgb = 0xC0000000u;
  else if (index == 0)
    rgb = 0xC1000000u;
  else
    rgb = 0xC3000000u | (std::uint32_t(std::abs(index)) & 0xFF);
  m_data.BL(std::int32_t(rgb));
  m_data.RC(0);
}

void RecordWriter::MergeTexts() {
  if (!Since(dxf::Version::kR2007))
    return;
  // Taken before the append, in bits. The length and the flag follow the texts, so that a reader
  // starts from the last bit and works backwards to where they begin.
  const qint64 length = m_strings.Position();
  if (length == 0) {
    m_data.B(false);
    return;
  }
  m_data.AppendBits(m_strings);
  // Bit 15 of the low word says that a high word stands before it. 0x12345 bits are written as 2,
  // then 0xA345.
  if (length >= 0x8000) {
    m_data.RS(std::int16_t(length >> 15));
    m_data.RS(std::int16_t((length & 0x7FFF) | 0x8000));
  } else {
    m_data.RS(std::int16_t(length));
  }
  m_data.B(true);
}

void RecordWriter::CountNonFinite() {
  // Adds to the caller's count instead of setting it, so one counter can serve many records.
  if (m_nonFinite)
    *m_nonFinite += m_data.NonFinite() + m_strings.NonFinite() + m_handles.NonFinite();
}

QByteArray RecordWriter::FinishObject(qint64 sizeAt) {
  CountNonFinite();
  MergeTexts();
  // Must be taken between the two merges: the size covers data and texts but not the handles.
  const qint64 dataBits = m_data.Position();
  // The size is patched in low byte first, at whatever bit the field began. 300 bits give 2C 01 00
  // 00.
  if (!Since(dxf::Version::kR2010))
    for (int i = 0; i < 4; ++i)
      m_data.SetBits(sizeAt + 8 * i, std::uint32_t(dataBits >> (8 * i)) & 0xFF, 8);
  m_data.AppendBits(m_handles);
  const qint64 size = (m_data.Position() + 7) / 8;
  BitWriter head;
  head.MS(std::uint32_t(size));
  // The padding of the last byte counts as handle bits: 300 data bits and 50 handle bits fill 44
  // bytes, so 352 - 300 = 52 is written.
  if (Since(dxf::Version::kR2010))
    head.MC(std::uint64_t(size * 8 - dataBits));
  QByteArray out;
  out.reserve(head.Bytes().size() + m_data.Bytes().size() + 2);
  out.append(head.Bytes());
  out.append(m_data.Bytes());
  // The check covers the size fields in front as well as the bits.
  const std::uint16_t crc = Crc8(out, 0xC0C1);
  out.append(char(crc & 0xFF));
  out.append(char(crc >> 8));
  return out;
}

QByteArray RecordWriter::FinishSection(int maintenanceVersion) {
  CountNonFinite();
  BitWriter body;
  if (Since(dxf::Version::kR2007)) {
    // The section opens with the size in bits of its data and texts, itself counted.
    MergeTexts();
    // The 32 bits are this field itself: 1000 bits of data and texts are written as 1032.
    body.RL(std::int32_t(m_data.Position() + 32));
    body.AppendBits(m_data);
    body.AppendBits(m_handles);
  } else {
    // The handle stream is not written here, so before R2007 the caller must put the section's
    // handles into the data.
    body.AppendBits(m_data);
  }
  const QByteArray bits = body.Take();
  BitWriter head;
  head.RL(std::int32_t(bits.size()));
  // The high word of the size, under the same condition as OpenSection reads it; the two must
  // change together.
  if ((Since(dxf::Version::kR2010) && maintenanceVersion > 3) || Since(dxf::Version::kR2018))
    head.RL(0);
  head.Append(bits);
  QByteArray out = head.Take();
  // Runs over the size words and the data, not over the sentinel the caller puts in front.
  const std::uint16_t crc = Crc8(out, 0xC0C1);
  out.append(char(crc & 0xFF));
  out.append(char(crc >> 8));
  return out;
}

}  // namespace dwg
