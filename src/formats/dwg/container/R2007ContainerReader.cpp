// Reads the R2007 container: the coded file header, the page map, the
// section map and each section's pages, every size and sum checked.
#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/ContainerSections.h"
#include "formats/dwg/container/PagedLayout.h"
#include "formats/dwg/container/R2007Coding.h"
#include "formats/dwg/container/R2007Container.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace dwg {

namespace {

using container::ByteView;
using container::Fail;

// Pages and maps count their places from here.
constexpr qint64 kR2007PagesAt = 0x480;
// The coded header fills the span from 0x80 to 0x480, where the pages begin. Its three interleaved
// 255-byte blocks take 765 of the 1024 bytes.
constexpr qint64 kR2007HeaderAt = 0x80;
constexpr qint64 kR2007HeaderBytes = 0x400;
// 0x110 is 272 bytes, or 34 values of eight bytes; the last of them, index 33, is the header's own
// CRC.
constexpr qint64 kR2007MetaBytes = 0x110;
// The cap for one data page, 64 MiB, applied both to its compressed and to its decompressed size
// before either is used to allocate.
constexpr qint64 kR2007MaxPage = 64LL << 20;

// The header values the maps are found and checked with. Each map has two CRCs: the plain one
// covers the compressed bytes, the "Data" one the bytes after decompression. Sizes stay unsigned
// and unproven here; ReadR2007MapPage bounds them before use.
struct R2007Meta {
  quint64 pageMapCrc = 0;
  quint64 pageMapDataCrc = 0;
  quint64 sectionMapCrc = 0;
  quint64 sectionMapDataCrc = 0;
  quint64 pageMapFactor = 0;
  quint64 pageMapAt = 0;
  quint64 pageMapCompressed = 0;
  quint64 pageMapSize = 0;
  quint64 sectionMapCompressed = 0;
  quint64 sectionMapId = 0;
  quint64 sectionMapSize = 0;
  quint64 sectionMapFactor = 0;
};

// Undoes the Reed-Solomon coding, then decompresses or copies the 272 bytes of values and checks
// the CRC they carry. Bytes repaired on the way are added to `corrected`, which runs through the
// whole read.
R2007Meta ReadR2007Meta(const ByteView& file, qint64& corrected) {
  const ByteView coded = file.Slice(kR2007HeaderAt, kR2007HeaderBytes, "the file header");
  const QByteArray header = container::DeinterleaveBlocks(coded, 3, container::R2007Code::kSystem, 3 * 239, &corrected);
  const ByteView fields(header, kR2007HeaderAt);
  // The sign picks the form: a positive length means that many compressed bytes, zero or a
  // negative one means the values lie there uncompressed.
  const qint32 compressed = fields.I32(24, "the file header");
  QByteArray meta;
  if (compressed > 0) {
    const ByteView data = fields.Slice(32, compressed, "the file header's data");
    if (container::R2007Crc(data.data(), data.size()) != fields.U64(16, "the file header"))
      Fail(QStringLiteral("The DWG file is damaged: its file header's CRC does not match."), kR2007HeaderAt);
    meta = container::DecompressR2007(data, kR2007MetaBytes);
  } else {
    // Widening before the negation keeps the most negative 32-bit length from overflowing. Taking
    // at least 272 bytes keeps the copy below inside the slice when the stated length is shorter.
    const ByteView plain = fields.Slice(32, std::max<qint64>(-qint64(compressed), kR2007MetaBytes), "the file header's data");
    meta = QByteArray(plain.data(), qsizetype(kR2007MetaBytes));
  }
  const ByteView values(meta, kR2007HeaderAt);
  const auto value = [&values](int index) { return values.U64(index * 8, "the file header"); };
  constexpr int kHeaderCrc = 33;
  // The stored CRC is read before its field is blanked, because the sum is taken over all 272
  // bytes with these eight as zero. The replacement has the same length, so no other value moves.
  const quint64 storedCrc = value(kHeaderCrc);
  meta.replace(kHeaderCrc * 8, 8, QByteArray(8, '\0'));
  if (value(0) != 0x70 || container::R2007Crc(meta.constData(), meta.size()) != storedCrc)
    Fail(QStringLiteral("The DWG file is damaged: its file header does not decode."), kR2007HeaderAt);
  // Only a file shorter than stated is refused; extra bytes after the stated end are accepted.
  if (value(1) > quint64(file.size()))
    Fail(QStringLiteral("The DWG file ends before its stated size: it was cut short."), file.size());
  R2007Meta result;
  result.pageMapCrc = value(2);
  result.pageMapDataCrc = value(16);
  result.sectionMapDataCrc = value(21);
  result.sectionMapCrc = value(26);
  result.pageMapFactor = value(3);
  result.pageMapAt = value(7);
  result.pageMapCompressed = value(10);
  result.pageMapSize = value(11);
  result.sectionMapCompressed = value(22);
  result.sectionMapId = value(24);
  result.sectionMapSize = value(25);
  result.sectionMapFactor = value(27);
  return result;
}

// A page map or section map: 239-byte blocks holding the compressed data
// (repeated `factor` times), decompressed to `size`; a CRC guards each form.
QByteArray ReadR2007MapPage(const ByteView& file, quint64 at, quint64 compressed, quint64 size, quint64 factor,
                       quint64 crc, quint64 dataCrc, const char* what, qint64& corrected) {
  // A map may decompress to more than a small file's own size, so the limit is the file size but
  // never under 1 MiB.
  const qint64 limit = std::max<qint64>(file.size(), 1 << 20);
  // These tests run on the unsigned values, before any cast to qint64, and keep the products below
  // from overflowing.
  if (compressed == 0 || compressed > quint64(file.size()) || size > quint64(limit) || factor == 0 || factor > 64 ||
      at > quint64(file.size()))
    Fail(QStringLiteral("The DWG file is damaged: %1 states sizes the file cannot hold.").arg(QLatin1String(what)));
  // One copy is padded to eight bytes, then counted `factor` times: 1001 compressed bytes become
  // 1008, twice that is 2016, which needs 9 blocks of 239 and so 9 * 255 = 2295 bytes of the file.
  const qint64 total = qint64((compressed + 7) & ~quint64(7)) * qint64(factor);
  const qint64 blocks = (total + 238) / 239;
  const ByteView coded = file.Slice(kR2007PagesAt + qint64(at), blocks * 255, what);
  const QByteArray data = container::DeinterleaveBlocks(coded, blocks, container::R2007Code::kSystem, total, &corrected);
  // Of the repeated copies only the first is used, and its CRC covers the compressed bytes without
  // their padding.
  if (container::R2007MirroredCrc(data.constData(), qint64(compressed)) != crc)
    Fail(QStringLiteral("The DWG file is damaged: the CRC of %1 does not match.").arg(QLatin1String(what)), coded.Base());
  QByteArray map = container::DecompressR2007(ByteView(data.constData(), qint64(compressed), coded.Base()), qint64(size));
  if (container::R2007MirroredCrc(map.constData(), map.size()) != dataCrc)
    Fail(QStringLiteral("The DWG file is damaged: the CRC of %1 does not match.").arg(QLatin1String(what)), coded.Base());
  return map;
}

// Where a page lies, counted from kR2007PagesAt, and how many bytes it takes in the file, coding
// included.
struct R2007Page {
  qint64 at = 0;
  qint64 size = 0;
};

// The map stores sizes and ids but no positions; a page's place is the sum of the sizes before it.
// With sizes 0x400, 0x200 and 0x800 the third page is at 0x600, which is 0xA80 in the file. A tail
// shorter than 16 bytes is ignored.
QHash<qint64, R2007Page> ReadR2007PageMap(const ByteView& file, const R2007Meta& meta, qint64& corrected) {
  const QByteArray map =
      ReadR2007MapPage(file, meta.pageMapAt, meta.pageMapCompressed, meta.pageMapSize, meta.pageMapFactor, meta.pageMapCrc,
                  meta.pageMapDataCrc, "the page map", corrected);
  const ByteView entries(map);
  QHash<qint64, R2007Page> pages;
  qint64 at = 0;
  for (qint64 i = 0; i + 16 <= entries.size(); i += 16) {
    const qint64 size = qint64(entries.U64(i, "a page map entry"));
    const qint64 id = qint64(entries.U64(i + 8, "a page map entry"));
    // The size is compared with the room left instead of being added first, so a huge value cannot
    // overflow. Values of 2^63 and up turn negative in the cast and are refused here too.
    if (size <= 0 || size > file.size() - kR2007PagesAt - at)
      Fail(QStringLiteral("The DWG file is damaged: page %1 of the page map lies past the end of the file.").arg(id));
    if (id > 0) {
      if (pages.contains(id))
        Fail(QStringLiteral("The DWG file is damaged: the page map names page %1 twice.").arg(id));
      pages.insert(id, R2007Page{at, size});
    }
    // Entries with an id of zero or less are not listed, but their bytes still count, or every
    // later page would be misplaced.
    at += size;
  }
  return pages;
}

// One page's share of a section: `id` looks it up in the page map, `size` is its decompressed
// length, `crc` covers its compressed bytes and `checksum` the decompressed ones.
struct R2007SectionPage {
  qint64 offset = 0;
  qint64 id = 0;
  qint64 size = 0;
  qint64 compressed = 0;
  quint32 checksum = 0;
  quint64 crc = 0;
};

// `encoding` tells ReadR2007PageData how the pages are stored: 4 is Reed-Solomon coded, 1 is
// uncoded, and other values are refused.
struct R2007Section {
  QByteArray name;
  qint64 size = 0;
  quint64 encryption = 0;
  quint64 encoding = 0;
  std::vector<R2007SectionPage> pages;
};

// The section map is itself a page, so the page map must be read first to find it. Its records
// vary in length: a 64-byte description, the name, then 56 bytes for each page.
std::vector<R2007Section> ReadR2007SectionMap(const ByteView& file, const QHash<qint64, R2007Page>& pages,
                                              const R2007Meta& meta, qint64& corrected) {
  const auto page = pages.constFind(qint64(meta.sectionMapId));
  if (page == pages.constEnd())
    Fail(QStringLiteral("The DWG file is damaged: the page map lacks the section map's page."));
  const QByteArray bytes = ReadR2007MapPage(file, quint64(page->at), meta.sectionMapCompressed, meta.sectionMapSize,
                                       meta.sectionMapFactor, meta.sectionMapCrc, meta.sectionMapDataCrc,
                                       "the section map", corrected);
  const ByteView map(bytes);
  std::vector<R2007Section> sections;
  constexpr qint64 kDescription = 64;
  constexpr qint64 kPageEntry = 56;
  for (qint64 at = 0; at + kDescription <= map.size();) {
    R2007Section section;
    // Capping at 2^62 keeps the cast from giving a negative size. A page size capped this way
    // below still fails the kR2007MaxPage test later.
    section.size = qint64(std::min<quint64>(map.U64(at, "a section description"), quint64(1) << 62));
    section.encryption = map.U64(at + 16, "a section description");
    const quint64 nameBytes = map.U64(at + 32, "a section description");
    section.encoding = map.U64(at + 48, "a section description");
    const quint64 pageCount = map.U64(at + 56, "a section description");
    at += kDescription;
    if (nameBytes > 512 || nameBytes % 2 != 0)
      Fail(QStringLiteral("The DWG file is damaged: a section name of the section map is %1 bytes long.").arg(nameBytes));
    const ByteView name = map.Slice(at, qint64(nameBytes), "a section name");
    // Names are two-byte units. Reading stops at the first zero unit, and units outside ASCII
    // become '?'.
    for (qint64 i = 0; i + 1 < name.size(); i += 2) {
      const quint16 unit = name.U16(i, "a section name");
      if (unit == 0)
        break;
      section.name.append(char(unit < 0x80 ? unit : '?'));
    }
    // The step is the stated length, not the place where the name ended, since a name may stop
    // early at its zero.
    at += qint64(nameBytes);
    // Dividing the room left avoids an overflowing product: with 130 bytes left, at most two
    // entries of 56 can follow.
    if (pageCount > quint64((map.size() - at) / kPageEntry))
      Fail(QStringLiteral("The DWG file is damaged: section %1 has more pages than its map holds.")
               .arg(QString::fromLatin1(section.name)));
    for (quint64 p = 0; p < pageCount; ++p, at += kPageEntry) {
      R2007SectionPage entry;
      entry.offset = qint64(std::min<quint64>(map.U64(at, "a section page"), quint64(1) << 62));
      entry.id = qint64(map.U64(at + 16, "a section page"));
      entry.size = qint64(std::min<quint64>(map.U64(at + 24, "a section page"), quint64(1) << 62));
      entry.compressed = qint64(std::min<quint64>(map.U64(at + 32, "a section page"), quint64(1) << 62));
      entry.checksum = quint32(map.U64(at + 40, "a section page"));
      entry.crc = map.U64(at + 48, "a section page");
      section.pages.push_back(entry);
    }
    sections.push_back(std::move(section));
  }
  return sections;
}

// Works from the outside in: undo the coding, check the CRC of the compressed bytes, decompress,
// then check the checksum of the result. The decompressor therefore sees only bytes whose CRC
// matched.
QByteArray ReadR2007PageData(const ByteView& file, const R2007Page& record, const R2007Section& section,
                             const R2007SectionPage& page, qint64& corrected) {
  const QString where = QStringLiteral("page %1 of section %2").arg(page.id).arg(QString::fromLatin1(section.name));
  if (page.size > kR2007MaxPage || page.compressed > kR2007MaxPage || page.compressed <= 0)
    Fail(QStringLiteral("The DWG file is damaged: %1 states a size of %2 bytes.").arg(where).arg(page.size));
  const ByteView stored = file.Slice(kR2007PagesAt + record.at, record.size, "a data page");
  QByteArray data;
  if (section.encoding == 4) {
    // The padding can change the block count, and with it the interleaving: 1001 bytes pad to 1008
    // and need 5 blocks of 251, where the bare 1001 would fit in 4. With the wrong count each byte
    // would be taken from the wrong place.
    const qint64 aligned = (page.compressed + 7) & ~qint64(7);
    const qint64 blocks = (aligned + 250) / 251;
    data = container::DeinterleaveBlocks(stored, blocks, container::R2007Code::kData, page.compressed, &corrected);
  } else if (section.encoding == 1) {
    data = QByteArray(stored.Slice(0, page.compressed, "a data page").data(), qsizetype(page.compressed));
  } else {
    Fail(QStringLiteral("The DWG file is damaged: %1 has an unknown coding.").arg(where), stored.Base());
  }
  if (container::R2007MirroredCrc(data.constData(), data.size()) != page.crc)
    Fail(QStringLiteral("The DWG file is damaged: the CRC of %1 does not match.").arg(where), stored.Base());
  // Equal sizes mean the page was stored without compression.
  if (page.compressed != page.size)
    data = container::DecompressR2007(ByteView(data, stored.Base()), page.size);
  if (container::R2007Checksum(0, data.constData(), data.size()) != page.checksum)
    Fail(QStringLiteral("The DWG file is damaged: the checksum of %1 does not match.").arg(where), stored.Base());
  return data;
}

// Refuses an encrypted section before touching its pages, then hands AssembleSection a reader for
// single pages. `used` and `budget` come by reference and carry over from one section to the next.
QByteArray ReadR2007SectionData(const ByteView& file, const QHash<qint64, R2007Page>& pages, QSet<qint64>& used,
                           container::SectionBudget& budget, const R2007Section& section,
                                 qint64& corrected) {
  const QString name = QString::fromLatin1(section.name);
  if (section.encryption == 1)
    Fail(QStringLiteral("The DWG file's section %1 is encrypted: drawings with a password cannot be read.").arg(name));
  return container::AssembleSection(
      name, section.size, kR2007MaxPage, section.pages, pages, used, budget,
      [&](const R2007Page& record, const R2007SectionPage& page) {
        return ReadR2007PageData(file, record, section, page, corrected);
      },
      [](const R2007Page&) { return qint64(-1); });
}

// Each step needs the one before: the header locates the page map, the page map locates the
// section map, and both locate the sections' pages.
void ReadAllR2007(const ByteView& file, Sections& sections, qint64& corrected) {
  const R2007Meta meta = ReadR2007Meta(file, corrected);
  const QHash<qint64, R2007Page> pages = ReadR2007PageMap(file, meta, corrected);
  // The section map's own page counts as used before any section is read.
  QSet<qint64> used{qint64(meta.sectionMapId)};
  container::SectionGatherer gathered(sections);
  container::SectionBudget budget(file.size());
  // Sections that are not wanted are skipped before their pages are read, so damage in those pages
  // does not stop the read.
  for (const R2007Section& section : ReadR2007SectionMap(file, pages, meta, corrected))
    if (gathered.Wants(section.name))
      gathered.Store(section.name, ReadR2007SectionData(file, pages, used, budget, section, corrected));
  gathered.RequireObjectSections();
}

}  // namespace

// Everything is read into a local `read` first. A failure leaves the function before the
// assignment, which is what keeps the caller's `sections` unchanged.
FileResult ReadR2007Container(const QByteArray& bytes, Sections& sections) {
  return container::RunContainerRead([&](FileResult& result) {
    const ByteView file(bytes);
    const QByteArray versionText(file.Slice(0, 6, "the version").data(), 6);
    // The six bytes may be anything when the file is no drawing, so the message shows them
    // percent-encoded.
    if (versionText != "AC1021")
      Fail(QStringLiteral("The file is not an R2007 DWG drawing (it begins with \"%1\").")
               .arg(QString::fromLatin1(versionText.toPercentEncoding())));
    Sections read = container::FirstFields(file, versionText, dxf::Version::kR2007);
    qint64 corrected = 0;
    ReadAllR2007(file, read, corrected);
    sections = std::move(read);
    // Repaired damage still counts as success and only adds a warning; the count covers the
    // header, both maps and the data pages read.
    if (corrected > 0)
      result.Warn(QStringLiteral("The DWG file was damaged: %1 of its bytes were restored by its Reed-Solomon code.")
                      .arg(corrected));
  });
}

}  // namespace dwg
