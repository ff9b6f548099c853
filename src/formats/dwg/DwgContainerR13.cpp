// The R13 to R2000 container: a header of section locators, then the
// sections in place; the object map's offsets count from the file's start.
#include "formats/dwg/DwgContainerR13.h"

#include "formats/dwg/DwgBitReader.h"

#include <cstring>

namespace dwg {

namespace {

// Cuts a drawing's bytes into sections by following the locator table in its header. The locator
// count is a four-byte value at 0x15 (21), so the table starts at 25, and a two-byte check and a
// sixteen-byte end mark follow it. With six locators the table ends at 25 + 54 = 79, the check
// sits at 79 and the mark at 81. ReadR13Container tests bounds, check and mark before it follows a
// locator.
constexpr int kLocatorsAt = 0x15;
constexpr int kLocatorSize = 9;
// R13 and R14 files list five sections, R2000 files six; the header's check
// has a constant for three to six alone.
constexpr std::uint32_t kFewestLocators = 3;
constexpr std::uint32_t kMostLocators = 6;
constexpr unsigned char kHeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                          0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};

// The file header's check is XORed with a constant chosen by the locator count.
std::uint16_t LocatorMask(int count) {
  switch (count) {
  case 3: return 0xA598;
  case 4: return 0x8101;
  case 5: return 0x3CC4;
  case 6: return 0x8461;
  default: return 0;
  }
}

// Little-endian: the bytes 06 00 00 00 give 6. There is no bounds test here, so the caller must
// have shown that four bytes exist from at on. The cast to uint8_t keeps a byte above 0x7F from
// being sign-extended.
std::uint32_t Long(const QByteArray& file, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= std::uint32_t(std::uint8_t(file[at + i])) << (8 * i);
  return value;
}

}  // namespace

void ReadR13Container(const QByteArray& file, Sections& sections) {
  if (file.size() < kLocatorsAt + 4)
    Fail(QStringLiteral("The file is too short to be a drawing."));
  sections.versionText = file.left(6);
  sections.version = dxf::VersionFromText(QString::fromLatin1(sections.versionText));
  sections.maintenanceVersion = std::uint8_t(file[0x0B]);
  sections.codePage = std::uint8_t(file[0x13]) | (std::uint8_t(file[0x14]) << 8);
  const std::uint32_t count = Long(file, kLocatorsAt);
  // Bounding the count first keeps the size sums below small and means LocatorMask is asked only
  // for a count it knows.
  if (count < kFewestLocators || count > kMostLocators)
    Fail(QStringLiteral("The file header lists %1 sections; a drawing has %2 to %3.")
             .arg(count)
             .arg(kFewestLocators)
             .arg(kMostLocators),
         kLocatorsAt);
  const qsizetype locatorsEnd = kLocatorsAt + 4 + qsizetype(count) * kLocatorSize;
  if (locatorsEnd + 2 + 16 > file.size())
    Fail(QStringLiteral("The file ends inside its header."));
  const auto stored = std::uint16_t(std::uint8_t(file[locatorsEnd]) | (std::uint8_t(file[locatorsEnd + 1]) << 8));
  CheckMatches(std::uint16_t(Crc8(QByteArrayView(file.constData(), locatorsEnd), 0) ^ LocatorMask(int(count))), stored,
               QStringLiteral("The file header is damaged (its check does not match)."), locatorsEnd);
  if (std::memcmp(file.constData() + locatorsEnd + 2, kHeaderEnd, sizeof kHeaderEnd) != 0)
    Fail(QStringLiteral("The file header does not end with its mark."), locatorsEnd + 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const qsizetype at = kLocatorsAt + 4 + qsizetype(i) * kLocatorSize;
    const int number = std::uint8_t(file[at]);
    const qint64 seeker = Long(file, at + 1);
    const qint64 size = Long(file, at + 5);
    // Both values are held in 64 bits, so two large 32-bit numbers cannot wrap to a small sum and
    // pass.
    if (seeker + size > file.size())
      Fail(QStringLiteral("Section %1 lies past the end of the file.").arg(number), at);
    const QByteArray bytes = file.mid(qsizetype(seeker), qsizetype(size));
    // Other section numbers are bounds-checked but dropped; if a number appears twice, the later
    // locator wins.
    switch (number) {
    case 0: sections.header = bytes; break;
    case 1: sections.classes = bytes; break;
    case 2: sections.handles = bytes; break;
    default: break;
    }
  }
  if (sections.header.isEmpty() || sections.classes.isEmpty() || sections.handles.isEmpty())
    Fail(QStringLiteral("The file lacks its header, classes or object map."));
  sections.objects = file;
}

}  // namespace dwg
