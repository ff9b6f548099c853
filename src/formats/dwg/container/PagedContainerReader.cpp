// Reads the paged container: the encrypted file header, the page map, the
// section map, and each section's pages, every size and sum checked.
#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/ContainerChecksums.h"
#include "formats/dwg/container/ContainerSections.h"
#include "formats/dwg/container/PagedContainer.h"
#include "formats/dwg/container/PagedLayout.h"
#include "formats/dwg/container/PagedLz77.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

namespace dwg {

namespace {

using container::ByteView;
using container::ContainerError;
using container::Fail;

// A page's place in the file, from the page map.
struct PageRecord {
  // Not stored in the page map: ReadPageMap works it out from the sizes listed before this page.
  qint64 address = 0;
  // The whole record, page header and padding included, so the data must fit in size -
  // kDataPageHeader.
  qint64 size = 0;
};

// The starting points of the read: pageMapAddress leads to the page map, and the page map then
// gives the address of the page sectionMapId. The page map's own id is not looked up; ReadSections
// uses it to keep sections from claiming that page.
struct PagedHeader {
  quint32 pageMapId = 0;
  qint64 pageMapAddress = 0;
  quint32 sectionMapId = 0;
};

// The largest decompressed page we take: far above any real one, and it keeps
// a damaged page size from asking for gigabytes.
constexpr qint64 kMaxPageBytes = 64LL << 20;

// XORs from the first byte of the sequence wherever the header lies, so the copy at the end of the
// file decrypts just as the one at the front does. The writer's EncryptedHeader applies the same
// XOR, which undoes itself.
QByteArray DecryptedHeader(const ByteView& file, qint64 at) {
  const ByteView encrypted = file.Slice(at, container::kEncryptedHeaderSize, "the file header");
  QByteArray header(encrypted.data(), qsizetype(encrypted.size()));
  const auto& magic = container::MagicSequence();
  for (qsizetype i = 0; i < header.size(); ++i)
    header[i] = char(quint8(header[i]) ^ magic[size_t(i)]);
  return header;
}

// Checks the file id before the CRC, so bytes that are no header at all are told apart from a
// header with a damaged field. It throws on either fault, and ReadHeader relies on that to try the
// copy.
PagedHeader ReadHeaderAt(const ByteView& file, qint64 at) {
  QByteArray header = DecryptedHeader(file, at);
  if (std::memcmp(header.constData(), container::kFileId, sizeof(container::kFileId)) != 0)
    Fail(QStringLiteral("The DWG file is damaged: its file header does not decrypt to the file id."), at);
  const ByteView fields(header, at);
  // The CRC was taken with its own field zero, so the stored value must be read out before the
  // field is cleared for the sum.
  const quint32 stored = fields.U32(0x68, "the file header's CRC");
  container::SetU32(header, 0x68, 0);
  if (container::Crc32(0, header.constData(), header.size()) != stored)
    Fail(QStringLiteral("The DWG file is damaged: its file header's CRC does not match."), at);
  PagedHeader result;
  result.pageMapId = fields.U32(0x50, "the page map id");
  // The stored address counts from kFirstPageAt: a stored 0x400 means kFirstPageAt + 0x400. Only
  // the low 48 bits are kept, so the addition cannot overflow.
  result.pageMapAddress = qint64(fields.U64(0x54, "the page map address") & 0xFFFFFFFFFFFFull) + container::kFirstPageAt;
  result.sectionMapId = fields.U32(0x5C, "the section map id");
  return result;
}

// The file header, or its copy that ends the file when the header is damaged.
PagedHeader ReadHeader(const ByteView& file, FileResult& result) {
  try {
    return ReadHeaderAt(file, container::kEncryptedHeaderAt);
  } catch (const ContainerError& damaged) {
    // A copy would have to start at or after kFirstPageAt. In a shorter file there is no room for
    // one, and the first header's fault goes on to the caller.
    const qint64 copyAt = file.size() - container::kEncryptedHeaderSize;
    if (copyAt < container::kFirstPageAt)
      throw;
    try {
      PagedHeader copy = ReadHeaderAt(file, copyAt);
      result.Warn(QStringLiteral("The DWG file's header is damaged; its copy at the end of the file was read."),
                  damaged.offset);
      return copy;
    } catch (const ContainerError&) {
      // With both headers bad, the fault reported is that of the first header, not that of the
      // copy.
      throw damaged;
    }
  }
}

// A page map or section map page: its 20-byte header, checksum, and data.
QByteArray ReadSystemPage(const ByteView& file, qint64 address, quint32 type, const char* what) {
  const ByteView head = file.Slice(address, container::kSystemPageHeader, what);
  if (head.U32(0, what) != type)
    Fail(QStringLiteral("The DWG file is damaged: %1 is not where the file header says.").arg(QLatin1String(what)),
         address);
  // The sizes are unsigned 32-bit values held in 64 bits, so a large one stays positive in the
  // comparisons below.
  const qint64 decompressed = head.U32(4, what);
  const qint64 compressed = head.U32(8, what);
  const quint32 compression = head.U32(12, what);
  const quint32 stored = head.U32(16, what);
  const ByteView data = file.Slice(address + container::kSystemPageHeader, compressed, what);
  // The sum covers the header with its sum field zero and then continues over the stored data.
  // Data pages go the other way round, data first and header second.
  QByteArray zeroed(head.data(), qsizetype(head.size()));
  container::SetU32(zeroed, 16, 0);
  const quint32 sum =
      container::PageChecksum(container::PageChecksum(0, zeroed.constData(), zeroed.size()), data.data(), data.size());
  if (sum != stored)
    Fail(QStringLiteral("The DWG file is damaged: the checksum of %1 does not match.").arg(QLatin1String(what)), address);
  // A map of pages can never be larger than the file holds pages.
  if (decompressed > std::max<qint64>(file.size(), 4096))
    Fail(QStringLiteral("The DWG file is damaged: %1 states a size larger than the file.").arg(QLatin1String(what)),
         address);
  QByteArray result;
  if (compression == 2)
    result = container::DecompressPaged(data, decompressed);
  else if (compression == 1)
    result = QByteArray(data.data(), qsizetype(std::min(data.size(), decompressed)));
  else
    Fail(QStringLiteral("The DWG file is damaged: %1 has an unknown compression.").arg(QLatin1String(what)), address);
  // An uncompressed page with fewer bytes than it states is caught here too, since std::min above
  // took just the bytes that are there.
  if (result.size() != decompressed)
    Fail(QStringLiteral("The DWG file is damaged: %1 decompresses to another size than it states.")
             .arg(QLatin1String(what)),
         address);
  return result;
}

// Turns the list of ids and sizes into addresses. Pages lie end to end from kFirstPageAt, so each
// starts where the sizes before it add up. Entries (1, 0x400), (-1, 0x80), (2, 0x200) put page 1
// at kFirstPageAt and page 2 at kFirstPageAt + 0x480.
QHash<qint32, PageRecord> ReadPageMap(const ByteView& file, const PagedHeader& header) {
  const QByteArray map = ReadSystemPage(file, header.pageMapAddress, container::kPageMapPage, "the page map");
  const ByteView entries(map);
  QHash<qint32, PageRecord> pages;
  qint64 address = container::kFirstPageAt;
  for (qint64 at = 0; at < entries.size();) {
    const qint32 id = entries.I32(at, "a page map entry");
    const qint64 size = entries.I32(at + 4, "a page map entry");
    at += 8;
    // The last page may be listed longer than the file runs: its reads are
    // checked where they happen.
    if (size <= 0)
      Fail(QStringLiteral("The DWG file is damaged: page %1 of the page map has no size.").arg(id),
           header.pageMapAddress);
    if (id < 0) {
      // A gap's entry is 24 bytes long, not 8. Without this step its extra fields would be taken
      // for the next id and size.
      at += 16;  // a gap: parent, left, right and a zero
    } else {
      // Id 0 is refused together with repeated ids, so the ids in the result are positive and
      // unique.
      if (id == 0 || pages.contains(id))
        Fail(QStringLiteral("The DWG file is damaged: the page map names page %1 twice.").arg(id),
             header.pageMapAddress);
      pages.insert(id, PageRecord{address, size});
    }
    // Gaps count as well: they take up room in the file, and the pages after them would otherwise
    // be sought too early.
    address += size;
  }
  return pages;
}

// One page as the section map describes it. ReadDataPage compares the size and offset with what
// the page's own header says.
struct SectionPage {
  qint32 id = 0;
  qint64 compressedSize = 0;
  // Where the page's bytes begin in the decompressed section, not in the file.
  qint64 offset = 0;
};

struct SectionInfo {
  QByteArray name;
  qint64 size = 0;
  // The decompressed size of a page, which is the size handed to DecompressPaged for each page of
  // the section.
  qint64 maxPageSize = 0;
  bool compressed = true;
  qint32 sectionId = 0;
  // ReadSectionData refuses 1. Other values are read as plain, among them the 2 that the writer
  // gives AcDb:FileDepList.
  qint32 encrypted = 0;
  std::vector<SectionPage> pages;
};

// Finds the map's page through the page map, then walks it with `at`: 20 bytes of head, then for
// each section a 96-byte description followed at once by its 16-byte page entries.
std::vector<SectionInfo> ReadSectionMap(const ByteView& file, const QHash<qint32, PageRecord>& pages,
                                        const PagedHeader& header) {
  const auto found = pages.constFind(qint32(header.sectionMapId));
  if (found == pages.constEnd())
    Fail(QStringLiteral("The DWG file is damaged: the page map lacks the section map's page."),
         header.pageMapAddress);
  const QByteArray bytes = ReadSystemPage(file, found->address, container::kSectionMapPage, "the section map");
  const ByteView map(bytes);
  const qint64 count = map.I32(0, "the section map's count");
  constexpr qint64 kDescription = 96;
  constexpr qint64 kPageEntry = 16;
  // Bounds the count by the bytes there are before anything is read. A map of 308 bytes has room
  // for (308 - 20) / 96 = 3 descriptions, so a count of 4 fails. The page entries take more room,
  // which the checks in the loop cover.
  if (count < 0 || count > (map.size() - 20) / kDescription)
    Fail(QStringLiteral("The DWG file is damaged: the section map's count does not fit the map."), found->address);
  std::vector<SectionInfo> sections;
  qint64 at = 20;
  for (qint64 i = 0; i < count; ++i) {
    const ByteView description = map.Slice(at, kDescription, "a section description");
    SectionInfo info;
    // Capped at 2^62 so that the value stays positive as a signed number and AssembleSection can
    // add a page size to it without overflow. Page offsets are capped below for the same reason.
    info.size = qint64(std::min<quint64>(description.U64(0, "a section size"), quint64(1) << 62));
    const qint64 pageCount = description.I32(8, "a section's page count");
    info.maxPageSize = description.I32(12, "a section's page size");
    info.compressed = description.I32(20, "a section's compression") == 2;
    info.sectionId = description.I32(24, "a section id");
    info.encrypted = description.I32(28, "a section's encryption");
    info.name = QByteArray(description.data() + 32, 64);
    // The name ends at its first zero byte, or fills all 64 bytes when there is none. The empty
    // section that opens a map gets an empty name, which Wants turns away.
    info.name.truncate(info.name.indexOf('\0') < 0 ? 64 : info.name.indexOf('\0'));
    at += kDescription;
    // Checked after `at` has passed the description, so it measures just the room left for page
    // entries.
    if (pageCount < 0 || pageCount > (map.size() - at) / kPageEntry)
      Fail(QStringLiteral("The DWG file is damaged: section %1 has more pages than its map holds.")
               .arg(QString::fromLatin1(info.name)),
           found->address);
    for (qint64 p = 0; p < pageCount; ++p) {
      SectionPage page;
      page.id = map.I32(at, "a section page");
      page.compressedSize = map.I32(at + 4, "a section page");
      page.offset = qint64(std::min<quint64>(map.U64(at + 8, "a section page"), quint64(1) << 62));
      info.pages.push_back(page);
      at += kPageEntry;
    }
    sections.push_back(std::move(info));
  }
  return sections;
}

// One data page: its masked header checked, its data decompressed.
QByteArray ReadDataPage(const ByteView& file, const PageRecord& record, const SectionInfo& section,
                        const SectionPage& page) {
  const ByteView masked = file.Slice(record.address, container::kDataPageHeader, "a data page");
  // The mask depends on the page's address, so a header unmasks only at the place it was written
  // for. A wrong address from the page map therefore shows up as a wrong page type below.
  const quint32 mask = container::kDataPageMask ^ quint32(record.address);
  QByteArray head(container::kDataPageHeader, '\0');
  for (int i = 0; i < 8; ++i)
    container::SetU32(head, i * 4, masked.U32(i * 4, "a data page") ^ mask);
  const ByteView fields(head, record.address);
  const QString where = QStringLiteral("page %1 of section %2").arg(page.id).arg(QString::fromLatin1(section.name));
  if (fields.U32(0, "a data page") != container::kDataPage || fields.I32(4, "a data page") != section.sectionId)
    Fail(QStringLiteral("The DWG file is damaged: %1 is not a page of its section.").arg(where), record.address);
  const qint64 compressed = fields.U32(8, "a data page");
  // Three sizes must agree: the header's, the section map's, and the room the page map gives the
  // record once the header is taken off.
  if (compressed != page.compressedSize || compressed > record.size - container::kDataPageHeader)
    Fail(QStringLiteral("The DWG file is damaged: %1 states another size than the section map.").arg(where),
         record.address);
  if (fields.U64(16, "a data page") != quint64(page.offset))
    Fail(QStringLiteral("The DWG file is damaged: %1 states another place than the section map.").arg(where),
         record.address);
  const ByteView data = file.Slice(record.address + container::kDataPageHeader, compressed, "a data page");
  const quint32 dataSum = container::PageChecksum(0, data.data(), data.size());
  // The header's sum was taken with its own field zero, so it is read out before the field is
  // cleared. It continues from the data's sum, which is why dataSum is the seed below.
  const quint32 storedHeaderSum = fields.U32(24, "a data page");
  container::SetU32(head, 24, 0);
  if (dataSum != fields.U32(28, "a data page") ||
      container::PageChecksum(dataSum, head.constData(), head.size()) != storedHeaderSum)
    Fail(QStringLiteral("The DWG file is damaged: the checksum of %1 does not match.").arg(where), record.address);
  // Cut to the page size, so a stored page gives no more than its section allows.
  if (!section.compressed)
    return QByteArray(data.data(), qsizetype(std::min(data.size(), section.maxPageSize)));
  return container::DecompressPaged(data, section.maxPageSize);
}

// Refuses what cannot be read before any page is touched, then lets AssembleSection fetch the
// pages through the two callbacks. `used` and `budget` are shared by all sections of the file, so
// a page claimed by one section is refused to the next.
QByteArray ReadSectionData(const ByteView& file, const QHash<qint32, PageRecord>& pages, QSet<qint64>& used,
                           container::SectionBudget& budget, const SectionInfo& section) {
  const QString name = QString::fromLatin1(section.name);
  if (section.encrypted == 1)
    Fail(QStringLiteral("The DWG file's section %1 is encrypted: drawings with a password cannot be read.").arg(name));
  // Both ends matter: the size is what each page is decompressed to. The upper limit is 64 << 20 =
  // 67,108,864 bytes.
  if (section.maxPageSize <= 0 || section.maxPageSize > kMaxPageBytes)
    Fail(QStringLiteral("The DWG file is damaged: section %1 states a page size of %2 bytes.")
             .arg(name)
             .arg(section.maxPageSize));
  return container::AssembleSection(
      name, section.size, section.maxPageSize, section.pages, pages, used, budget,
      [&](const PageRecord& record, const SectionPage& page) { return ReadDataPage(file, record, section, page); },
      [](const PageRecord& record) { return record.address; });
}

// The order is fixed: the header locates the page map, the page map locates the section map, and
// that names the pages of each section.
void ReadSections(const ByteView& file, Sections& sections, FileResult& result) {
  const PagedHeader header = ReadHeader(file, result);
  const QHash<qint32, PageRecord> pages = ReadPageMap(file, header);
  const std::vector<SectionInfo> infos = ReadSectionMap(file, pages, header);
  // The two maps' pages count as taken from the start, so a section that names one of them fails
  // like one that names another section's page.
  QSet<qint64> used{qint64(header.sectionMapId), qint64(header.pageMapId)};
  container::SectionGatherer gathered(sections);
  container::SectionBudget budget(file.size());
  // Wants comes before the read, so a section named twice fails before its pages are read a second
  // time.
  for (const SectionInfo& info : infos)
    if (gathered.Wants(info.name))
      gathered.Store(info.name, ReadSectionData(file, pages, used, budget, info));
  gathered.RequireObjectSections();
}

}  // namespace

FileResult ReadPagedContainer(const QByteArray& bytes, Sections& sections) {
  // Everything is read into the local `read` and moved into `sections` as the last step that
  // matters. A fault thrown earlier skips the move, which is how the caller's sections stay as
  // they were.
  return container::RunContainerRead([&](FileResult& result) {
    const ByteView file(bytes);
    const QByteArray versionText(file.Slice(0, 6, "the version").data(), 6);
    if (versionText != "AC1018" && versionText != "AC1024" && versionText != "AC1027" && versionText != "AC1032")
      Fail(QStringLiteral("The file is not a DWG drawing of R2004 or later (it begins with \"%1\").")
               .arg(QString::fromLatin1(versionText.toPercentEncoding())));
    Sections read =
        container::FirstFields(file, versionText, dxf::VersionFromText(QString::fromLatin1(versionText)));
    // Warnings are gathered apart and passed on after the read has succeeded.
    FileResult steps;
    ReadSections(file, read, steps);
    sections = std::move(read);
    result.WarnAll(steps);
  });
}

}  // namespace dwg
