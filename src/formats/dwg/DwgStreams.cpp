// The data, text and handle streams of a DWG record.
#include "formats/dwg/DwgStreams.h"

#include "formats/database/DxfCodePage.h"
#include "platform/Windows1252.h"

namespace dwg {

// Reads one record through three cursors over the same bytes. Until SplitAt runs, the data cursor
// covers the whole range and the other two are empty; SplitAt gives each its part and shortens the
// data range to match. Text and Color move these shared cursors on with each call, so fields have
// to be read in their stored order.
Streams::Streams(dxf::Version version, QByteArrayView data, qint64 startBit, qint64 endBit,
                 dxf::CodePageTexts* texts)
    : m_version(version), m_data(data, startBit, endBit), m_strings(data, startBit, startBit),
      m_handles(data, endBit, endBit), m_texts(texts) {}

void Streams::SplitAt(qint64 handlesBit, qint64 endBit) {
  // The split may not fall before what the data cursor has already read, nor may the handles end
  // past the record's current end.
  if (handlesBit < m_data.Position() || handlesBit > endBit || endBit > m_data.End())
    Fail(QStringLiteral("A record's handles lie outside it."), m_data.ByteOffset());
  m_handles = BitReader(m_data.Data(), handlesBit, endBit);
  m_data.SetEnd(handlesBit);
  if (m_version < dxf::Version::kR2007)
    return;
  // The texts end just before the flag bit that ends the data.
  m_ownStrings = true;
  const qint64 flagBit = handlesBit - 1;
  const qint64 start = m_data.Position();
  BitReader probe(m_data.Data(), start, handlesBit);
  // With no bits between the read position and the handles there is no flag to read, so the text
  // stream stays empty.
  if (flagBit < start) {
    m_strings = BitReader(m_data.Data(), start, start);
    return;
  }
  probe.Seek(flagBit);
  if (!probe.B()) {
    m_strings = BitReader(m_data.Data(), flagBit, flagBit);
    return;
  }
  // The length is found backwards from the flag. With the handles at bit 1000 the flag is bit 999
  // and the length starts at 983; a length of 200 puts the texts in bits 783 to 982 and ends the
  // data at 783.
  qint64 at = flagBit - 16;
  probe.Seek(at);
  qint64 length = std::uint16_t(probe.RS());
  // A set top bit means a second word, stored before the first, holds the higher bits: 0x8005
  // preceded by 2 gives 5 + 2 * 32768 = 65541 bits.
  if ((length & 0x8000) != 0) {
    at -= 16;
    probe.Seek(at);
    length = (length & 0x7FFF) | (qint64(std::uint16_t(probe.RS())) << 15);
  }
  if (at - length < start)
    Fail(QStringLiteral("A record's texts lie outside it."), m_data.ByteOffset());
  m_strings = BitReader(m_data.Data(), at - length, at);
  m_data.SetEnd(at - length);
}

QString Streams::Text() {
  BitReader& reader = m_ownStrings ? m_strings : m_data;
  // The cast keeps a count above 32767 from turning negative.
  const qint64 length = std::uint16_t(reader.BS());
  if (m_version >= dxf::Version::kR2007) {
    reader.CheckedCount(length, 16, "characters");
    return Decode(reader.Bytes(length * 2), true);
  }
  reader.CheckedCount(length, 8, "characters");
  return Decode(reader.Bytes(length), false);
}

int Streams::Color(std::int32_t* trueColor) {
  const int index = m_data.BS();
  if (m_version < dxf::Version::kR2004)
    return index;
  const auto rgb = std::uint32_t(m_data.BL());
  const int flags = m_data.RC();
  // The names are dropped but still have to be read, or the next field would start in the middle
  // of them.
  if ((flags & 1) != 0)
    (void)Text();
  if ((flags & 2) != 0)
    (void)Text();
  // The top byte decides the meaning: 0xC3000005 gives colour 5, whatever the index says.
  // 0xC2FF8000 stores 0xFF8000 in trueColor, which the other cases leave untouched, and returns
  // the index, or 7 when that is 0.
  switch (rgb >> 24) {
  case 0xC0: return dxf::kColorByLayer;
  case 0xC1: return dxf::kColorByBlock;
  case 0xC2:
    if (trueColor)
      *trueColor = std::int32_t(rgb & 0xFFFFFF);
    return index != 0 ? index : 7;
  case 0xC3: return int(rgb & 0xFF);
  default: return index;
  }
}

QString Streams::Decode(const QByteArray& bytes, bool utf16) {
  QString text;
  if (utf16) {
    text.resize(bytes.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i)
      text[i] = QChar(char16_t(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8)));
    // Some writers end the text with its terminating zero.
    while (!text.isEmpty() && text.back() == QChar(0))
      text.chop(1);
    dxf::UndoUnicodeEscapes(text);
    return text;
  }
  qsizetype size = bytes.size();
  while (size > 0 && bytes[size - 1] == '\0')
    --size;
  if (m_texts)
    return m_texts->Decode(bytes.constData(), size);
  text = Windows1252::Decode(bytes.constData(), size);
  dxf::UndoUnicodeEscapes(text);
  return text;
}

}  // namespace dwg
