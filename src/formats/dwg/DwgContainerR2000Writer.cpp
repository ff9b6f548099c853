// The R13-to-R2000 container as written for AC1015: the object map's offsets
// count from the file's start, so the map is built once the objects' place is known.
#include "formats/dwg/DwgContainerR2000Writer.h"

#include <cstring>

namespace dwg {

namespace {

constexpr int kR2000LocatorsAt = 0x15;
constexpr int kR2000Locators = 6;
constexpr std::uint8_t kR2000HeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                              0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
constexpr std::uint8_t kPreviewStart[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                            0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};

void PutLong(QByteArray& out, qint64 value) {
  for (int i = 0; i < 4; ++i)
    out.append(char((quint64(value) >> (8 * i)) & 0xFF));
}

void SetLong(QByteArray& out, qsizetype at, qint64 value) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = char((quint64(value) >> (8 * i)) & 0xFF);
}

// An empty preview: its sentinels around a size and an image count of 0.
QByteArray EmptyPreview() {
  QByteArray out(reinterpret_cast<const char*>(kPreviewStart), 16);
  PutLong(out, 1);
  out.append('\0');
  for (const std::uint8_t byte : kPreviewStart)
    out.append(char(~byte));
  return out;
}

}  // namespace

QByteArray WriteR2000Container(WrittenObjects&& written) {
  Sections& s = written.sections;
  // As other programs lay it out: the auxiliary header and the preview after
  // the file header, then the header, classes, objects, object map and template.
  const qsizetype headerSize = kR2000LocatorsAt + 4 + kR2000Locators * 9 + 2 + 16;
  QByteArray before(headerSize, '\0');
  const QByteArray aux = BuildAuxHeader(s.version, s.maintenanceVersion, written.handleSeed);
  const qint64 auxAt = before.size();
  before.append(aux);
  const qint64 previewAt = before.size();
  before.append(EmptyPreview());
  const qint64 headerAt = before.size();
  before.append(s.header);
  const qint64 classesAt = before.size();
  before.append(s.classes);
  const qint64 objectsAt = before.size();
  const QByteArray map = BuildObjectMap(std::move(written.places), objectsAt);
  constexpr qsizetype kTemplateSize = 4;  // no description; MEASUREMENT English
  // The objects' buffer grows into the file: what goes before them is put in front.
  QByteArray file = std::move(s.objects);
  const qsizetype objectsSize = file.size();
  file.reserve(objectsAt + objectsSize + map.size() + kTemplateSize);
  file.resize(objectsAt + objectsSize);
  std::memmove(file.data() + objectsAt, file.constData(), size_t(objectsSize));
  std::memcpy(file.data(), before.constData(), size_t(objectsAt));
  const qint64 mapAt = file.size();
  file.append(map);
  const qint64 templateAt = file.size();
  file.append(QByteArray(kTemplateSize, '\0'));

  std::memcpy(file.data(), s.versionText.constData(), 6);
  file[0x0B] = char(s.maintenanceVersion);
  file[0x0C] = 1;
  SetLong(file, 0x0D, previewAt);
  file[0x11] = 0x1B;
  file[0x12] = 0x19;
  file[0x13] = char(s.codePage & 0xFF);
  file[0x14] = char((s.codePage >> 8) & 0xFF);
  SetLong(file, kR2000LocatorsAt, kR2000Locators);
  // The free-space section is left empty, as other programs leave it.
  const struct {
    int number;
    qint64 at;
    qint64 size;
  } locators[kR2000Locators] = {{0, headerAt, s.header.size()}, {1, classesAt, s.classes.size()},
                                {2, mapAt, map.size()},         {3, 0, 0},
                                {4, templateAt, kTemplateSize}, {5, auxAt, aux.size()}};
  for (int i = 0; i < kR2000Locators; ++i) {
    const qsizetype at = kR2000LocatorsAt + 4 + i * 9;
    file[at] = char(locators[i].number);
    SetLong(file, at + 1, locators[i].at);
    SetLong(file, at + 5, locators[i].size);
  }
  const qsizetype crcAt = kR2000LocatorsAt + 4 + kR2000Locators * 9;
  // The header's check is XORed with the constant of six locators.
  const std::uint16_t crc = std::uint16_t(Crc8(QByteArrayView(file.constData(), crcAt), 0) ^ 0x8461);
  file[crcAt] = char(crc & 0xFF);
  file[crcAt + 1] = char(crc >> 8);
  std::memcpy(file.data() + crcAt + 2, kR2000HeaderEnd, sizeof kR2000HeaderEnd);
  return file;
}

}  // namespace dwg
