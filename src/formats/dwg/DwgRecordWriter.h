// The three streams one DWG record is written to (its data, its texts and its
// handles), put together the way dwg::Streams takes them apart again.
#pragma once

#include "formats/dwg/DwgBitWriter.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dwg {

// Handle reference codes.
inline constexpr int kSoftOwner = 2;
inline constexpr int kHardOwner = 3;
inline constexpr int kSoftPointer = 4;
inline constexpr int kHardPointer = 5;

// A text cut to what its length holds.
struct TextCut {
  qsizetype kept = 0;    // characters
  qsizetype length = 0;  // characters of the whole text
};

class RecordWriter {
public:
  // nonFinite, when given, counts the doubles that were not finite numbers (written as 0) once the record is
  // finished.
  explicit RecordWriter(dxf::Version version, int* nonFinite = nullptr);

  [[nodiscard]] dxf::Version GetVersion() const { return m_version; }
  [[nodiscard]] bool Since(dxf::Version version) const { return m_version >= version; }
  BitWriter& Data() { return m_data; }
  BitWriter& Handles() { return m_handles; }
  // TV in the code page before R2007 (what it lacks as \U+XXXX), TU after;
  // one longer than its length holds (kMaxTextUnits) is cut after its last
  // whole character that fits, and the cut is kept for the report.
  void Text(const QString& text);
  // The last text of the record that was cut; none when every text went whole.
  [[nodiscard]] const std::optional<TextCut>& LastCut() const { return m_cut; }
  void Handle(int code, std::uint64_t value) { m_handles.H(code, value); }
  // CMC: a colour number; from R2004 on with its true colour.
  void Color(int index, std::int32_t trueColor = -1);

  // One object of the objects section (the writer is spent after): its size, (R2010 on) its handle
  // stream's size, the bits and the CRC. Before R2010 the data's size in bits
  // goes into the RL that sizeAt marks (a position of the data stream).
  QByteArray FinishObject(qint64 sizeAt);
  // The data of the header or classes section after its sentinel (the writer is spent after): the size,
  // the bits with (R2007 on) their texts and handles, and the CRC; the
  // caller adds the sentinels.
  QByteArray FinishSection(int maintenanceVersion);

private:
  // From R2007 on the texts with their length and flag bit, after the data.
  void MergeTexts();
  void CountNonFinite();

  dxf::Version m_version;
  int* m_nonFinite;
  std::optional<TextCut> m_cut;
  BitWriter m_data;
  BitWriter m_strings;
  BitWriter m_handles;
};

// Text bytes as the version stores them.
QByteArray EncodeText(const QString& text, bool utf16);
// The same, at most maxUnits of them (bytes, or UTF-16 units): a longer
// text keeps its whole characters that fit (an escape whole, a pair of
// surrogates together), and cut says how many of how many.
QByteArray EncodeFittingText(const QString& text, bool utf16, qsizetype maxUnits, std::optional<TextCut>& cut);

// A text's length is a bit short, read unsigned: bytes before R2007, UTF-16
// units from R2007 on.
inline constexpr qsizetype kMaxTextUnits = 0xFFFF;
// A text of extended data: a byte's length before R2007; as many from R2007 on, as DXF holds.
inline constexpr qsizetype kMaxExtendedTextUnits = 255;

}  // namespace dwg
