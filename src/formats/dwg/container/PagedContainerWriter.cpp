// Writes sections as an R2018 paged container: data pages, the section map,
// the page map and the encrypted file header with its copy at the end.
#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/ContainerChecksums.h"
#include "formats/dwg/container/PagedContainer.h"
#include "formats/dwg/container/PagedLayout.h"
#include "formats/dwg/container/PagedLz77.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dwg {

namespace {

using container::PutU32;
using container::PutU64;

// Carries one section through the writer. SectionsToWrite fills in everything but the pages,
// WritePagedFile adds a page entry for each page it places in the file, and SectionMap then
// describes the section from the result. `data` points into the caller's Sections and `stored` at
// the caller's CompressedPages, so both must outlive the list.
struct SectionToWrite {
  QByteArray name;
  const QByteArray* data = nullptr;
  CompressedPages* stored = nullptr;  // instead of data: its pages, compressed
  qint64 size = 0;
  bool compressed = true;
  quint32 encryption = 0;
  qint32 sectionId = 0;
  qint64 maxPageSize = 0;
  struct Page {
    qint32 id = 0;
    qint64 compressedSize = 0;
    // In the uncompressed section, as the reader expects it.
    qint64 offset = 0;
  };
  std::vector<Page> pages;
};

// Stored sections in the order their ids run; the ones stored uncompressed
// are read straight from their page by other programs.
// The file dependency list is marked 2 ("unknown") where the others say
// 0, not encrypted, as the program that writes most DWG files marks it.
struct SectionKind {
  const char* name;
  bool compressed;
  // Goes into the section map as it is; the writer encrypts no section data.
  quint32 encryption;
};
// The order here is the order in the file and of the section ids. SectionsToWrite puts sections
// with names not listed here after these, compressed.
constexpr SectionKind kWrittenOrder[] = {
    {"AcDb:Header", true, 0},        {"AcDb:AuxHeader", true, 0},     {"AcDb:Classes", true, 0},
    {"AcDb:Handles", true, 0},       {"AcDb:Template", true, 0},      {"AcDb:ObjFreeSpace", true, 0},
    {"AcDb:AcDbObjects", true, 0},   {"AcDb:RevHistory", true, 0},    {"AcDb:SummaryInfo", false, 0},
    {"AcDb:Preview", false, 0},      {"AcDb:AppInfo", false, 0},      {"AcDb:AppInfoHistory", false, 0},
    {"AcDb:FileDepList", false, 2},  {"AcDb:AcDsPrototype_1b", true, 0},
};

qint64 PaddingTo32(qint64 size) {
  // The outer remainder turns 32 into 0 for sizes that already fit: 37 gives 32 - 5 = 27, while 64
  // gives 32 % 32 = 0.
  return (0x20 - size % 0x20) % 0x20;
}

// Starts at the first byte of the sequence each time. The count must not pass 256, the length of
// the sequence; callers pass at most 31 or cap it themselves.
void PadWithMagic(QByteArray& out, qint64 count) {
  const auto& magic = container::MagicSequence();
  out.append(reinterpret_cast<const char*>(magic.data()), qsizetype(count));
}

// A data page's header: masked by the page's address in the file.
QByteArray DataPageHead(const SectionToWrite& section, qint64 offset, qint64 storedSize, quint32 dataSum,
                        qint64 recordSize, qint64 address) {
  // The fields must stay in this order, since ReadDataPage picks them out by offset: type 0,
  // section id 4, stored size 8, record size 12, place in the section 16, header sum 24, data sum
  // 28.
  QByteArray head;
  PutU32(head, container::kDataPage);
  PutU32(head, quint32(section.sectionId));
  PutU32(head, quint32(storedSize));
  PutU32(head, quint32(recordSize));
  PutU64(head, quint64(offset));
  PutU32(head, 0);
  PutU32(head, dataSum);
  // Taken while the field at 24 is still zero and before masking, with the data's sum as seed. The
  // reader unmasks first and then repeats the same sum.
  container::SetU32(head, 24, container::PageChecksum(dataSum, head.constData(), head.size()));
  // `address` must be the page's final place in the file. A page that is moved afterwards would no
  // longer unmask.
  const quint32 mask = container::kDataPageMask ^ quint32(address);
  for (int i = 0; i < 8; ++i)
    container::SetU32(head, i * 4, qFromLittleEndian<quint32>(head.constData() + i * 4) ^ mask);
  return head;
}

// Appends one data page, as it is stored, at the end of `file`; answers its
// page record size. A section without bytes has no pages: its size alone says
// it is empty.
qint64 AppendDataPage(QByteArray& file, const SectionToWrite& section, qint64 offset, const QByteArray& stored,
                      qint64& compressedSize) {
  compressedSize = stored.size();
  const qint64 padding = PaddingTo32(stored.size());
  const qint64 recordSize = container::kDataPageHeader + stored.size() + padding;
  const quint32 dataSum = container::PageChecksum(0, stored.constData(), stored.size());
  // The head is built before append lengthens the file, so file.size() is still the address at
  // which this page begins.
  file.append(DataPageHead(section, offset, stored.size(), dataSum, recordSize, file.size()));
  file.append(stored);
  PadWithMagic(file, padding);
  return recordSize;
}

// A page map or section map page as it is stored: header, data, padding.
// The record is padded to `recordSize` when that is longer than it needs.
QByteArray SystemPage(quint32 type, const QByteArray& data, qint64 recordSize = 0) {
  const QByteArray stored = container::CompressPaged(data.constData(), data.size());
  QByteArray head;
  PutU32(head, type);
  PutU32(head, quint32(data.size()));
  PutU32(head, quint32(stored.size()));
  // The compression field: ReadSystemPage decompresses a page marked 2.
  PutU32(head, 2);
  PutU32(head, 0);
  // The header comes first, with its sum field zero, and the data second, the reverse of a data
  // page.
  const quint32 sum = container::PageChecksum(container::PageChecksum(0, head.constData(), head.size()),
                                              stored.constData(), stored.size());
  container::SetU32(head, 16, sum);
  QByteArray page = head + stored;
  // The larger padding wins, so the page is never shorter than `recordSize`. The sum and the size
  // fields leave the padding out, so it can grow without changing them.
  const qint64 padding = std::max(PaddingTo32(page.size()), recordSize - page.size());
  // The sequence has just 256 bytes, and zeros fill what is left: a padding of 300 is 256 bytes of
  // the sequence and 44 zeros.
  PadWithMagic(page, std::min<qint64>(padding, 256));
  if (padding > 256)
    page.append(QByteArray(qsizetype(padding - 256), '\0'));
  return page;
}

// The page map lists every page, itself last, as other programs' readers
// expect: the sizes it lists must add up to where the pages end. Its own
// size is in its data, so the size is grown until the page fits in it.
QByteArray PageMapPage(const QByteArray& otherEntries, qint32 pageMapId) {
  // The first round lists a size of 0, which no page has, so there are at least two. If round one
  // gives 0x60, round two lists 0x60 and returns if the page still fits. If it comes out at 0x80,
  // round three lists that.
  qint64 recordSize = 0;
  for (;;) {
    QByteArray entries = otherEntries;
    PutU32(entries, quint32(pageMapId));
    PutU32(entries, quint32(recordSize));
    QByteArray page = SystemPage(container::kPageMapPage, entries, recordSize);
    if (page.size() == recordSize)
      return page;
    // Pages are padded to at least the size listed, so this value never falls and the loop cannot
    // swing between two sizes.
    recordSize = page.size();
  }
}

// Settles which sections are written, in what order, and with which ids and page sizes. It throws
// on anything that cannot be written, before WritePagedFile has taken the records out of
// `objects`.
std::vector<SectionToWrite> SectionsToWrite(const Sections& sections, CompressedPages* objects) {
  std::vector<SectionToWrite> list;
  const auto add = [&](const QByteArray& name, const QByteArray* data, bool compressed, quint32 encryption = 0) {
    for (const SectionToWrite& present : list)
      if (present.name == name)
        container::Fail(QStringLiteral("Two sections named %1 cannot be written.").arg(QString::fromLatin1(name)));
    SectionToWrite section;
    section.name = name;
    section.data = data;
    section.compressed = compressed;
    section.encryption = encryption;
    section.size = data->size();
    if (objects && name == container::kObjectsName) {
      // Rounded up: a size of kCompressedPageSize + 1 needs two pages and a size of 0 none. The
      // number of pages given must match, because WritePagedFile works out each page's offset from
      // its index alone.
      const qint64 pages = (objects->size + container::kCompressedPageSize - 1) / container::kCompressedPageSize;
      if (!compressed || qint64(objects->pages.size()) != pages ||
          (pages > 0 && objects->pages.back().at >= objects->records.size()))
        container::Fail(QStringLiteral("The objects section's pages do not hold its size."));
      section.stored = objects;
      section.size = objects->size;
    }
    list.push_back(std::move(section));
  };
  for (const SectionKind& kind : kWrittenOrder) {
    const QByteArray name(kind.name);
    if (const QByteArray* data = container::KnownSection(sections, name)) {
      const bool required = name == container::kHeaderName || name == container::kClassesName ||
                            name == container::kHandlesName || name == container::kObjectsName;
      // Required sections are written even when empty, since a reader demands their names. Other
      // known sections are dropped when empty. Objects given as pages count as present although
      // sections.objects may hold nothing.
      if (required || !data->isEmpty() || (objects && name == container::kObjectsName))
        add(name, data, kind.compressed, kind.encryption);
      continue;
    }
    for (const Sections::Named& other : sections.otherSections)
      if (other.name == name)
        add(name, &other.data, kind.compressed, kind.encryption);
  }
  for (const Sections::Named& other : sections.otherSections) {
    const bool listed = std::any_of(std::begin(kWrittenOrder), std::end(kWrittenOrder),
                                    [&](const SectionKind& kind) { return other.name == kind.name; });
    if (listed)
      continue;
    // At most 63 bytes, so that a zero byte still ends the name in its 64-byte field.
    if (other.name.isEmpty() || other.name.size() > 63 || container::KnownSection(sections, other.name))
      container::Fail(QStringLiteral("A section named \"%1\" cannot be written.").arg(QString::fromLatin1(other.name)));
    add(other.name, &other.data, true);
  }
  // Starts at 1, because id 0 goes to the empty section that opens the section map.
  qint32 id = 1;
  for (SectionToWrite& section : list) {
    section.sectionId = id++;
    // An uncompressed section gets one page that holds all of it: 0x25 bytes give a page size of
    // 0x40. The minimum of 0x20 keeps an empty section from stating a page size of 0, which the
    // reader refuses.
    section.maxPageSize =
        section.compressed ? container::kCompressedPageSize : std::max<qint64>(0x20, section.size + PaddingTo32(section.size));
  }
  return list;
}

// Must run after the data pages are placed, since it lists the pages that WritePagedFile has
// recorded in each section.
QByteArray SectionMap(const std::vector<SectionToWrite>& list) {
  QByteArray map;
  // One more than the list, for the empty section described first.
  const quint32 count = quint32(list.size() + 1);
  // Five values of 4 bytes make the 20-byte head that ReadSectionMap steps over.
  for (quint32 value : {count, 2u, quint32(container::kCompressedPageSize), 0u, count})
    PutU32(map, value);
  const auto describe = [&map](quint64 size, qint64 pages, qint64 maxPage, bool compressed, qint32 id,
                               quint32 encryption, const QByteArray& name) {
    // Each description takes 96 bytes: 8 for the size, six fields of 4, and 64 for the name. The
    // page entries must follow directly, as the reader finds the next description by counting
    // them.
    PutU64(map, size);
    PutU32(map, quint32(pages));
    PutU32(map, quint32(maxPage));
    PutU32(map, 1);
    PutU32(map, compressed ? 2 : 1);
    PutU32(map, quint32(id));
    PutU32(map, encryption);
    QByteArray field = name.left(63);
    field.append(QByteArray(64 - field.size(), '\0'));
    map.append(field);
  };
  describe(0, 0, container::kCompressedPageSize, true, 0, 0, QByteArray());
  // Descending ids after the empty section, as other programs order them.
  for (auto section = list.rbegin(); section != list.rend(); ++section) {
    describe(quint64(section->size), qint64(section->pages.size()), section->maxPageSize, section->compressed,
             section->sectionId, section->encryption, section->name);
    for (const SectionToWrite::Page& page : section->pages) {
      PutU32(map, quint32(page.id));
      PutU32(map, quint32(page.compressedSize));
      PutU64(map, quint64(page.offset));
    }
  }
  return map;
}

QByteArray EncryptedHeader(qint32 lastPageId, qint64 lastPageEnd, qint64 secondHeaderAt, qint32 listedPages,
                           qint32 pageMapId, qint64 pageMapAt, qint32 sectionMapId) {
  // The reader takes fields by offset, so none can be added or moved: the page map id must land at
  // 0x50, its address at 0x54, the section map id at 0x5C and the CRC at 0x68.
  QByteArray header(container::kFileId, sizeof(container::kFileId));
  for (quint32 value : {0u, 0x6Cu, 4u, 0u, 0u, 0u, 1u, quint32(lastPageId)})
    PutU32(header, value);
  // Counted from kFirstPageAt, like the page map's address below, whereas the second header's
  // place is counted from the start of the file.
  PutU64(header, quint64(lastPageEnd - container::kFirstPageAt));
  PutU64(header, quint64(secondHeaderAt));
  for (quint32 value : {0u, quint32(listedPages), 0x20u, 0x80u, 0x40u, quint32(pageMapId)})
    PutU32(header, value);
  PutU64(header, quint64(pageMapAt - container::kFirstPageAt));
  for (quint32 value : {quint32(sectionMapId), quint32(pageMapId), 0u, 0u})
    PutU32(header, value);
  // The last value put above is the zero that stands in the CRC's field, so the sum is taken over
  // a cleared field, as the reader does. Encryption has to come after it.
  container::SetU32(header, 0x68, container::Crc32(0, header.constData(), header.size()));
  const auto& magic = container::MagicSequence();
  for (qsizetype i = 0; i < header.size(); ++i)
    header[i] = char(quint8(header[i]) ^ magic[size_t(i)]);
  return header;
}

void WritePagedFile(const Sections& sections, QByteArray& file, CompressedPages* objects) {
  std::vector<SectionToWrite> list = SectionsToWrite(sections, objects);
  // Room for the plain fields and the encrypted header. They are filled in last, because they name
  // places known only once the pages are written.
  file = QByteArray(container::kFirstPageAt, '\0');
  struct Listed {
    qint32 id;
    qint64 size;
  };
  // Must list the pages in the order they lie in the file: readers get a page's address by adding
  // up the sizes before it. Ids run from 1 in the same order.
  std::vector<Listed> pageMap;
  qint64 previewAt = 0;
  qint64 summaryAt = 0;
  qint64 appInfoAt = 0;
  for (SectionToWrite& section : list) {
    const QByteArray& data = *section.data;
    const qint64 pageSize = section.maxPageSize;
    if (section.stored) {
      // The records become the file where they are, the pages before them put in front.
      CompressedPages& stored = *section.stored;
      // The records were laid out from 0, so each page's `at` moves up by this much.
      const qint64 base = file.size();
      QByteArray before = std::move(file);
      // Taking over the buffer avoids a second copy of a large section. It leaves the caller's
      // records empty, so the same CompressedPages cannot be written again.
      file = std::move(stored.records);
      const qint64 recordsSize = file.size();
      file.resize(qsizetype(base + recordsSize));
      // Source and target overlap when the records are longer than `base`, so this has to be
      // memmove. It must also run before the earlier pages are copied in, which would overwrite
      // the start of the records.
      std::memmove(file.data() + base, file.constData(), size_t(recordsSize));
      std::memcpy(file.data(), before.constData(), size_t(base));
      before = QByteArray();
      for (size_t i = 0; i < stored.pages.size(); ++i) {
        const CompressedPages::Page& page = stored.pages[i];
        // A record runs to the start of the next one, or to the end of the records for the last
        // page, so header and padding are included.
        const qint64 recordSize = (i + 1 < stored.pages.size() ? stored.pages[i + 1].at : recordsSize) - page.at;
        const qint64 address = base + page.at;
        SectionToWrite::Page written;
        written.id = qint32(pageMap.size() + 1);
        // Every page but the last was full when compressed, so the index gives the offset: page 2
        // begins at 2 * pageSize.
        written.offset = qint64(i) * pageSize;
        written.compressedSize = page.storedSize;
        const QByteArray head = DataPageHead(section, written.offset, page.storedSize, page.dataSum, recordSize, address);
        // Fills the blank header that CompressOpenPage left in front of the data.
        std::memcpy(file.data() + address, head.constData(), size_t(head.size()));
        section.pages.push_back(written);
        pageMap.push_back({written.id, recordSize});
      }
      continue;
    }
    // An empty section goes through no round at all and so gets no page.
    for (qint64 offset = 0; offset < section.size; offset += pageSize) {
      QByteArray page = data.mid(qsizetype(offset), qsizetype(pageSize));
      // A compressed page is filled up with zeros to the full page size before it is compressed.
      // The reader cuts the section back to the size in the section map.
      if (section.compressed)
        page.append(QByteArray(qsizetype(pageSize - page.size()), '\0'));
      const QByteArray stored = section.compressed ? container::CompressPaged(page.constData(), page.size()) : page;
      SectionToWrite::Page written;
      written.id = qint32(pageMap.size() + 1);
      written.offset = offset;
      const qint64 address = file.size();
      // These three addresses go into the plain fields at the front of the file. They stay 0 when
      // the section is not written or has no bytes.
      if (section.name == container::kPreviewName && offset == 0)
        previewAt = address;
      if (section.name == container::kSummaryInfoName && offset == 0)
        summaryAt = address;
      if (section.name == container::kAppInfoName && offset == 0)
        appInfoAt = address;
      const qint64 recordSize = AppendDataPage(file, section, offset, stored, written.compressedSize);
      section.pages.push_back(written);
      pageMap.push_back({written.id, recordSize});
    }
  }
  // The section map takes the id after the last data page, and the page map the one after that.
  const qint32 sectionMapId = qint32(pageMap.size() + 1);
  const QByteArray sectionMapPage = SystemPage(container::kSectionMapPage, SectionMap(list));
  file.append(sectionMapPage);
  pageMap.push_back({sectionMapId, sectionMapPage.size()});
  const qint32 pageMapId = sectionMapId + 1;
  QByteArray entries;
  for (const Listed& listed : pageMap) {
    PutU32(entries, quint32(listed.id));
    PutU32(entries, quint32(listed.size));
  }
  const qint64 pageMapAt = file.size();
  file.append(PageMapPage(entries, pageMapId));
  const qint64 secondHeaderAt = file.size();
  // The page map lists itself, but pageMap does not hold it, hence the 1 added. The pages end
  // where the second header begins, so both places are the same value.
  const QByteArray header = EncryptedHeader(pageMapId, secondHeaderAt, secondHeaderAt, qint32(pageMap.size() + 1),
                                            pageMapId, pageMapAt, sectionMapId);
  // The copy must be the last thing in the file: ReadHeader looks for it kEncryptedHeaderSize
  // bytes before the end.
  file.append(header);

  // The plain fields before the encrypted header.
  std::memcpy(file.data(), "AC1032", 6);
  file[0x0B] = char(sections.maintenanceVersion);
  file[0x0C] = 3;
  // Points past the page header at the data itself. 0 stands for an absent section and must stay
  // 0.
  const auto pageData = [](qint64 address) { return quint32(address == 0 ? 0 : address + container::kDataPageHeader); };
  container::SetU32(file, 0x0D, pageData(previewAt));
  file[0x11] = 33;  // the release that writes R2018 files
  file[0x12] = char(sections.maintenanceVersion);
  // A code page of 0 counts as not set and is written as 30.
  qToLittleEndian(quint16(sections.codePage == 0 ? 30 : sections.codePage), file.data() + 0x13);
  container::SetU32(file, 0x20, pageData(summaryAt));
  container::SetU32(file, 0x28, 0x80);
  container::SetU32(file, 0x2C, pageData(appInfoAt));
  // The same bytes as the copy at the end, so either of them can be read alone.
  std::memcpy(file.data() + container::kEncryptedHeaderAt, header.constData(), size_t(header.size()));
  const auto& magic = container::MagicSequence();
  // Bytes 236 to 255, the last 20 of the sequence.
  std::memcpy(file.data() + container::kEncryptedHeaderAt + container::kEncryptedHeaderSize, magic.data() + 236, 20);
}

}  // namespace

// Fills the open page piece by piece and compresses it as soon as it is full, so less than one
// page stays uncompressed between calls. With half a page open, an append of one page completes
// the first and leaves half a page again.
void PagedSectionWriter::Append(const QByteArray& bytes) {
  const char* at = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    if (m_open.isEmpty())
      m_open.reserve(qsizetype(container::kCompressedPageSize));
    const qint64 taken = std::min<qint64>(left, container::kCompressedPageSize - m_open.size());
    m_open.append(at, qsizetype(taken));
    at += taken;
    left -= taken;
    if (m_open.size() == container::kCompressedPageSize)
      CompressOpenPage();
  }
}

void PagedSectionWriter::CompressOpenPage() {
  // Counts the real bytes, so it must come before the zeros are added.
  m_done.size += m_open.size();
  m_open.append(QByteArray(qsizetype(container::kCompressedPageSize - m_open.size()), '\0'));
  const QByteArray stored = container::CompressPaged(m_open.constData(), m_open.size());
  // `at` is taken before the record is appended, so it points at the blank header to come. The sum
  // covers the stored bytes without header or padding, as DataPageHead needs it.
  m_done.pages.push_back({m_done.records.size(), stored.size(), container::PageChecksum(0, stored.constData(), stored.size())});
  m_done.records.append(QByteArray(qsizetype(container::kDataPageHeader), '\0'));
  m_done.records.append(stored);
  PadWithMagic(m_done.records, PaddingTo32(stored.size()));
  // Keeps the reserved buffer for the next page.
  m_open.resize(0);
}

// A section that ends exactly on a page boundary has nothing open here, so no page of zeros is
// added. The pages are moved out, so call this once and append nothing afterwards.
CompressedPages PagedSectionWriter::Finish() {
  if (!m_open.isEmpty())
    CompressOpenPage();
  m_open.clear();
  return std::move(m_done);
}

FileResult WritePagedContainer(const Sections& sections, QByteArray& file, CompressedPages* objects) {
  FileResult result;
  try {
    // Built apart and moved into `file` at the end, so a failure leaves the caller's `file` as it
    // was. The records in `objects` may have been used up by then.
    QByteArray written;
    WritePagedFile(sections, written, objects);
    file = std::move(written);
  } catch (const container::ContainerError& error) {
    result.Fail(error.text);
  } catch (const std::bad_alloc&) {
    result.Fail(QStringLiteral("The drawing is too large to be written as DWG."));
  }
  return result;
}

}  // namespace dwg
