// The three streams one DWG record is read from: its data, its texts (their
// own stream from R2007 on, else the data stream) and its handles.
#pragma once

#include "formats/dwg/DwgBitReader.h"

namespace dxf {
class CodePageTexts;
}

#include <QString>

namespace dwg {

class Streams {
public:
  // texts: the drawing's code page, for the texts before R2007; null reads them as ANSI_1252.
  Streams(dxf::Version version, QByteArrayView data, qint64 startBit, qint64 endBit,
          dxf::CodePageTexts* texts = nullptr);

  // The handles start at handlesBit; R2007 and later keep their texts just
  // before it, found through the flag bit that ends the data.
  void SplitAt(qint64 handlesBit, qint64 endBit);

  [[nodiscard]] dxf::Version GetVersion() const { return m_version; }
  [[nodiscard]] bool Since(dxf::Version version) const { return m_version >= version; }
  BitReader& Data() { return m_data; }
  BitReader& Handles() { return m_handles; }
  // TV before R2007 (in the drawing's code page), TU after.
  QString Text();
  // Bytes of a text: UTF-16 from R2007 on, else in the drawing's code page.
  QString Decode(const QByteArray& bytes, bool utf16);
  // A handle of the handle stream, resolved against the record's own handle.
  std::uint64_t Handle(std::uint64_t own = 0) { return m_handles.HandleValue(own); }
  // CMC: a colour number (R2004 on: with its true colour and names).
  int Color(std::int32_t* trueColor = nullptr);

private:
  dxf::Version m_version;
  BitReader m_data;
  BitReader m_strings;
  BitReader m_handles;
  bool m_ownStrings = false;
  dxf::CodePageTexts* m_texts = nullptr;
};

}  // namespace dwg
