// The R2004-and-later container: every paged drawing of the corpus comes
// apart into whole sections, our own files read back equal, and damaged or
// hostile files are refused with a message, never read past their bytes.
#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/ContainerChecksums.h"
#include "formats/dwg/container/PagedContainer.h"
#include "formats/dwg/container/PagedLayout.h"
#include "formats/dwg/container/PagedLz77.h"
#include "support/QStringPrinter.h"

#include "ContainerCorpus.h"
#include "SectionChecks.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace paged_container_test {

using namespace dwg::container;

// The first six bytes of a file, as DrawingsOf compares them. AC1021 is left out on purpose: R2007
// drawings have a container layout of their own. The array behind the list lives as long as this
// constant, so the list can be passed by value.
const std::initializer_list<const char*> kPagedVersions = {"AC1018", "AC1024", "AC1027", "AC1032"};

TEST(PagedContainer, EveryPagedCorpusDrawingComesApartIntoWholeSections) {
  SKIP_WITHOUT_DWG_CORPUS();
  const QStringList drawings = container_corpus::DrawingsOf(kPagedVersions);
  // A corpus folder that holds no paged drawing fails here; without this the loop would run zero
  // times and the test would pass having checked nothing.
  ASSERT_FALSE(drawings.isEmpty());
  for (const QString& path : drawings) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray file = container_corpus::ReadAll(path);
    dwg::Sections sections;
    const FileResult result = dwg::ReadPagedContainer(file, sections);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    EXPECT_EQ(sections.versionText, file.left(6));
    // The code page is a 16-bit little-endian number at the odd offset 0x13. qFromLittleEndian
    // copies the bytes, so the unaligned address is fine. DrawingsOf vouches for six bytes of the
    // file, so this stays behind the successful read above.
    EXPECT_EQ(sections.codePage, qFromLittleEndian<quint16>(file.constData() + 0x13));
    // The flag is false for R2004 drawings and true from R2010 on.
    container_checks::ExpectSectionsWhole(sections, sections.version >= dxf::Version::kR2010);
  }
}

// Each drawing goes read, write, read again. What the second read must give is made from the first
// read, by changing what the writer may change and nothing else.
TEST(PagedContainer, CorpusDrawingsWrittenAgainReadBackEqual) {
  SKIP_WITHOUT_DWG_CORPUS();
  for (const QString& path : container_corpus::DrawingsOf(kPagedVersions)) {
    SCOPED_TRACE(path.toStdString());
    dwg::Sections read;
    ASSERT_TRUE(dwg::ReadPagedContainer(container_corpus::ReadAll(path), read));
    QByteArray written;
    const FileResult wrote = dwg::WritePagedContainer(read, written);
    ASSERT_TRUE(wrote) << wrote.ErrorText().toStdString();
    dwg::Sections again;
    const FileResult reread = dwg::ReadPagedContainer(written, again);
    ASSERT_TRUE(reread) << reread.ErrorText().toStdString();
    EXPECT_EQ(again.versionText, QByteArray("AC1032"));
    // The writer writes R2018: everything but the version stays; the sections
    // we do not read may come back in another order.
    read.version = dxf::Version::kR2018;
    // The version text must change together with the version, as both take part in the comparison
    // below.
    read.versionText = "AC1032";
    const auto byName = [](const dwg::Sections::Named& a, const dwg::Sections::Named& b) { return a.name < b.name; };
    // std::sort does not keep the order of equal names, so this gives one fixed order just as long
    // as names are unique. The writer refuses a name given twice, so two equal names do not get
    // this far.
    std::sort(read.otherSections.begin(), read.otherSections.end(), byName);
    std::sort(again.otherSections.begin(), again.otherSections.end(), byName);
    // The whole comparison comes first; the narrower ones after it tell which part differs when it
    // fails.
    EXPECT_TRUE(again == read);
    EXPECT_EQ(again.objects, read.objects);
    // The loop below indexes both lists by the length of the first, so unequal lengths must stop
    // the test here.
    ASSERT_EQ(again.otherSections.size(), read.otherSections.size());
    for (size_t i = 0; i < read.otherSections.size(); ++i)
      EXPECT_TRUE(again.otherSections[i] == read.otherSections[i]) << read.otherSections[i].name.constData();
  }
}

// The sections with those the object reader does not read in name order:
// the writer may store them in another order than they were given.
dwg::Sections Normalised(dwg::Sections sections) {
  // The argument is a copy, so the caller's sections keep the order they were given in.
  std::sort(sections.otherSections.begin(), sections.otherSections.end(),
            [](const dwg::Sections::Named& a, const dwg::Sections::Named& b) { return a.name < b.name; });
  return sections;
}

// The sections most tests here start from. The version is R2018 because that is what the writer
// writes, so a file made from them can be compared without adjusting it. Tests look sections up in
// the result by name, AcDb:AuxHeader among them, so renaming or removing one breaks their edits.
dwg::Sections SmallSections() {
  dwg::Sections sections;
  sections.version = dxf::Version::kR2018;
  sections.versionText = "AC1032";
  sections.maintenanceVersion = 4;
  sections.codePage = 30;
  sections.header = container_checks::kHeaderStart + QByteArray(300, 'h') + container_checks::kHeaderEnd;
  sections.classes = container_checks::kClassesStart + QByteArray(40, 'c') + container_checks::kClassesEnd;
  sections.handles = QByteArray::fromHex("0002");
  // Objects over several pages, with a stretch of zeros between.
  QByteArray objects;
  // Text that repeats little: 0, 7919, 5831, 3743 and so on. 10007 is prime, so no number comes
  // twice in 9000 steps. This makes roughly 44,000 bytes.
  for (int i = 0; i < 9000; ++i)
    objects += QByteArray::number(i * 7919 % 10007) + ' ';
  // The closing word keeps the zeros inside the section: a reader that drops a tail of zeros, or a
  // writer that leaves out an empty page, would move or lose it.
  objects += QByteArray(70000, '\0') + "end";
  sections.objects = objects;
  sections.summaryInfo = QByteArray(76, 's');
  sections.otherSections.push_back({"AcDb:AuxHeader", QByteArray(129, 'a')});
  // A section without bytes must still come back under its name, which the comparison of the other
  // sections checks.
  sections.otherSections.push_back({"AcDb:Template", QByteArray()});
  return sections;
}

// Each case changes a fresh SmallSections, so no case sees what another did.
TEST(PagedContainer, OwnFilesReadBackEqualWhateverTheSections) {
  struct Case {
    const char* name;
    std::function<void(dwg::Sections&)> change;
  };
  const Case cases[] = {
      {"as made", [](dwg::Sections&) {}},
      {"no optional sections", [](dwg::Sections& s) { s.summaryInfo.clear(); s.otherSections.clear(); }},
      {"objects exactly two pages", [](dwg::Sections& s) { s.objects = QByteArray(2 * kCompressedPageSize, 'x'); }},
      {"preview and application information",
       [](dwg::Sections& s) {
         s.preview = QByteArray(40000, 'p');
         s.appInfo = QByteArray(670, 'i');
       }},
      {"a section of its own name", [](dwg::Sections& s) { s.otherSections.push_back({"Acme:Extra", "extra"}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dwg::Sections sections = SmallSections();
    c.change(sections);
    QByteArray file;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, file));
    dwg::Sections read;
    const FileResult result = dwg::ReadPagedContainer(file, read);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    // Both sides are sorted, since SmallSections need not list its other sections in the order the
    // writer stores them.
    EXPECT_TRUE(Normalised(read) == Normalised(sections));
    // The plain header points at the summary's data, as other readers take it.
    if (!sections.summaryInfo.isEmpty()) {
      // The 32-bit number at 0x20 counts from the start of the file. The bytes there are compared
      // as they lie, so this holds only while the summary is stored uncompressed and in one piece.
      // An address past the end makes mid() return fewer bytes, which fails the comparison instead
      // of reading outside the file.
      const quint32 at = qFromLittleEndian<quint32>(file.constData() + 0x20);
      EXPECT_EQ(file.mid(at, sections.summaryInfo.size()), sections.summaryInfo);
    }
  }
}

// Objects handed over page by page, as the object writer compresses them
// while it writes, make the same file as the section given whole, whatever
// the pieces they came in; pages that do not hold the size are refused.
TEST(PagedContainer, ObjectsCompressedAsTheyAreWrittenMakeTheSameFile) {
  // `objects` is the length of the objects section and `piece` the length of each Append.
  struct Case {
    const char* name;
    qsizetype objects;
    qsizetype piece;
  };
  const Case cases[] = {
      {"pieces of one byte", kCompressedPageSize + 5, 1},
      {"pieces across page ends", 3 * kCompressedPageSize + 1000, 7001},
      {"one piece of pages and more", 2 * kCompressedPageSize + 17, 2 * kCompressedPageSize + 17},
      {"exactly two pages", 2 * kCompressedPageSize, 1024},
      {"less than a page", 100, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dwg::Sections sections = SmallSections();
    QByteArray objects;
    // The text grows past the wanted length and is then cut, so the section has exactly the size
    // the case names, whatever the length of the last number.
    for (int i = 0; objects.size() < c.objects; ++i)
      objects += QByteArray::number(i * 7919 % 10007) + ' ';
    objects.truncate(c.objects);
    sections.objects = objects;
    QByteArray expected;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, expected));
    dwg::PagedSectionWriter writer;
    // mid() stops at the end of the data, so the last piece may be shorter: 100 bytes in pieces of
    // 33 arrive as 33, 33, 33 and 1.
    for (qsizetype at = 0; at < objects.size(); at += c.piece)
      writer.Append(objects.mid(at, c.piece));
    // Size() is compared before Finish(), so it has to count bytes still waiting for their page to
    // fill, and count them uncompressed.
    EXPECT_EQ(writer.Size(), objects.size());
    dwg::CompressedPages pages = writer.Finish();
    // With the objects cleared, the second file can get them from the finished pages alone.
    // Equality of the whole file then demands the same page cuts and the same compressed bytes as
    // when the section is given whole.
    sections.objects.clear();
    QByteArray file;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, file, &pages));
    EXPECT_TRUE(file == expected);
  }
  dwg::Sections sections = SmallSections();
  dwg::PagedSectionWriter writer;
  writer.Append(sections.objects);
  dwg::CompressedPages pages = writer.Finish();
  // One more page of size with no page added: the stated size now needs one page more than were
  // finished.
  pages.size += kCompressedPageSize;
  QByteArray file;
  EXPECT_FALSE(dwg::WritePagedContainer(sections, file, &pages));
}

TEST(PagedContainer, WriterRefusesSectionsItCannotName) {
  dwg::Sections sections = SmallSections();
  // SmallSections already has this name, so the list now holds it twice.
  sections.otherSections.push_back({"AcDb:AuxHeader", "again"});
  // The output is filled beforehand to show that a refused write leaves it as it was.
  QByteArray file = "untouched";
  EXPECT_FALSE(dwg::WritePagedContainer(sections, file));
  EXPECT_EQ(file, QByteArray("untouched"));
  sections = SmallSections();
  // The section map gives a name 64 bytes, ending in a zero, as DescriptionOf reads it. A name of
  // 64 characters leaves no room for that zero; 63 is the longest that fits.
  sections.otherSections.push_back({QByteArray(64, 'n'), "long"});
  EXPECT_FALSE(dwg::WritePagedContainer(sections, file));
}

// The compressor's output reads back, whatever the data's shape.
TEST(PagedLz77, CompressedDataDecompressesToItself) {
  // The seed is fixed, so a failure comes back with the same bytes on the next run.
  QRandomGenerator random(59);
  // Random bytes offer hardly any repeats to copy, so the output is nearly all literals.
  QByteArray noise(50000, '\0');
  for (char& byte : noise)
    byte = char(random.bounded(256));
  QByteArray far = noise.left(30000) + noise.left(30000);  // copies from 30,000 bytes back
  QByteArray text;
  for (int i = 0; i < 3000; ++i)
    text += "LINE " + QByteArray::number(i % 37) + "\n";
  // The shapes stress different parts of the stream: very short input, lengths too large for one
  // opcode, distant copies, and literal runs of one to four bytes (X, YY, ZZZ, WWWW) between
  // matches.
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"four bytes", "abcd"},
      {"zeros", QByteArray(kCompressedPageSize, '\0')},
      {"one long run", QByteArray(200000, 'z')},
      {"noise", noise},
      {"far copies", far},
      {"text", text},
      {"short literal runs between matches", QByteArray("abcdabcdXabcdabcdYYabcdabcdZZZabcdabcdWWWWabcd").repeated(50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray packed = CompressPaged(c.data.constData(), c.data.size());
    EXPECT_EQ(DecompressPaged(ByteView(packed), c.data.size()), c.data);
    // With room for one byte less than the stream yields, decompression must throw; it may neither
    // write past the limit nor return a shortened result.
    EXPECT_THROW(DecompressPaged(ByteView(packed), c.data.size() - 1), ContainerError);
  }
  // Runs shrink: the zero page is what most section ends hold.
  EXPECT_LT(CompressPaged(QByteArray(kCompressedPageSize, '\0').constData(), kCompressedPageSize).size(), 200);
}

TEST(PagedLz77, DamagedStreamsAreRefused) {
  // The bytes 01 61 62 63 64 are a good run of four literals, "abcd". Three cases begin with it,
  // so that the fault lies in what follows or is lacking.
  const struct {
    const char* name;
    QByteArray stream;
  } cases[] = {
      {"empty", QByteArray()},
      {"no end mark", QByteArray::fromHex("0161626364")},
      {"literal run past the end", QByteArray::fromHex("0f6162")},
      {"copy from before the start", QByteArray::fromHex("0161626364" "4c1011")},
      {"unknown opcode after literals", QByteArray::fromHex("0161626364" "0511")},
      {"zero bytes of a length run out", QByteArray::fromHex("00000000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of 1 MiB is far above what these short streams yield, so the refusal has to come
    // from the stream and not from the size.
    EXPECT_THROW(DecompressPaged(ByteView(c.stream), 1 << 20), ContainerError);
  }
}

// Rewrites the maps of a file our writer made: the old page map and header
// copy become a gap, and the edited section map and page map follow it.
// The file header with its mask taken off.
QByteArray Decrypted(const QByteArray& file) {
  const auto& magic = MagicSequence();
  QByteArray header = file.mid(kEncryptedHeaderAt, kEncryptedHeaderSize);
  // XOR with the same mask both removes and restores it, so WithEditedMaps uses this same loop to
  // mask the header again. The cast to quint8 keeps a negative char from being sign-extended.
  for (int i = 0; i < header.size(); ++i)
    header[i] = char(quint8(header[i]) ^ magic[size_t(i)]);
  return header;
}

// The data of the page map or section map page at `at`.
QByteArray SystemPageData(const QByteArray& file, qint64 at) {
  // A system page begins with 20 bytes: type, unpacked size at 4, packed size at 8, compression at
  // 12, checksum at 16. The packed data follows. The checksum is not compared here.
  const ByteView view(file);
  return DecompressPaged(view.Slice(at + 20, view.U32(at + 8, ""), ""), view.U32(at + 4, ""));
}

// Gives `edit` both maps unpacked, appends the edited ones as new pages at the end, and points the
// header at them. Data pages stay where they are. Checksums are worked out afresh, so the reader
// gets as far as the edited values instead of stopping at a checksum that no longer fits.
QByteArray WithEditedMaps(QByteArray file, const std::function<void(QByteArray& pageMap, QByteArray& sectionMap)>& edit) {
  const auto& magic = MagicSequence();
  QByteArray header = Decrypted(file);
  const ByteView fields(header);
  // The header counts this address from the first page, not from the start of the file.
  const qint64 pageMapAt = qint64(fields.U64(0x54, "")) + kFirstPageAt;
  QByteArray pageMap = SystemPageData(file, pageMapAt);
  qint64 listedEnd = kFirstPageAt;
  qint64 sectionMapAt = 0;
  // The page map holds no addresses, just an id and a size for each page. A page begins where the
  // sizes listed before it add up to, so the section map's place is the running sum when its id
  // turns up.
  for (qsizetype at = 0; at < pageMap.size(); at += 8) {
    if (qFromLittleEndian<qint32>(pageMap.constData() + at) == qint32(fields.U32(0x5C, "")))
      sectionMapAt = listedEnd;
    listedEnd += qFromLittleEndian<qint32>(pageMap.constData() + at + 4);
  }
  QByteArray sectionMap = SystemPageData(file, sectionMapAt);
  // The edit runs before the new entries are appended, so it sees the writer's own entries.
  // listedEnd is already known and does not move when the edit changes a size.
  edit(pageMap, sectionMap);
  const auto appendSystem = [&file](quint32 type, const QByteArray& data) {
    const QByteArray packed = CompressPaged(data.constData(), data.size());
    QByteArray head;
    for (quint32 value : {type, quint32(data.size()), quint32(packed.size()), 2u, 0u})
      PutU32(head, value);
    // The checksum is taken over the 20 bytes while its own field is still 0, then carried on over
    // the packed data with the first result as the seed. Storing it any earlier would change what
    // is summed.
    SetU32(head, 16, PageChecksum(PageChecksum(0, head.constData(), 20), packed.constData(), packed.size()));
    const qint64 at = file.size();
    file += head + packed;
    return file.size() - at;
  };
  // The id must differ from those already in the map, since a page named twice is refused. It is
  // far above what the few pages of SmallSections use.
  const qint32 newSectionMapId = 1000;
  // A negative id marks a gap. It covers the bytes from the end of the listed pages to the end of
  // the file, so the sizes add up to exactly where the next page is appended. A gap's entry has 16
  // more bytes, here zeros.
  PutU32(pageMap, quint32(-1));
  PutU32(pageMap, quint32(file.size() - listedEnd));
  pageMap += QByteArray(16, '\0');
  // The order matters: the section map is appended first because its size goes into the page map,
  // which is packed last.
  const qint64 sectionMapSize = appendSystem(kSectionMapPage, sectionMap);
  PutU32(pageMap, quint32(newSectionMapId));
  PutU32(pageMap, quint32(sectionMapSize));
  const qint64 newPageMapAt = file.size();
  appendSystem(kPageMapPage, pageMap);
  SetU32(header, 0x5C, quint32(newSectionMapId));
  // The address has 64 bits and SetU32 writes the low 32, so the whole field is cleared first.
  header.replace(0x54, 8, QByteArray(8, '\0'));
  SetU32(header, 0x54, quint32(newPageMapAt - kFirstPageAt));
  // The header's checksum covers the field that holds it, counted as zero. It must come after all
  // other changes to the header and before the mask goes back on.
  SetU32(header, 0x68, 0);
  SetU32(header, 0x68, Crc32(0, header.constData(), header.size()));
  for (int i = 0; i < header.size(); ++i)
    header[i] = char(quint8(header[i]) ^ magic[size_t(i)]);
  // The new header has the length of the old one, so nothing behind it moves.
  file.replace(kEncryptedHeaderAt, kEncryptedHeaderSize, header);
  return file;
}

// Where the description of the section `name` begins in a section map.
qsizetype DescriptionOf(const QByteArray& map, const char* name) {
  const qint32 count = qFromLittleEndian<qint32>(map.constData());
  // Descriptions begin after 20 bytes. Each takes 96 bytes and 16 more for each of its pages, the
  // page count being at +8. A first section of two pages takes 96 + 32 = 128 bytes, so the second
  // begins at 148.
  qsizetype at = 20;
  for (qint32 i = 0; i < count; ++i) {
    // The zero is part of the comparison, so a name that is merely the beginning of a longer one
    // does not match.
    if (map.mid(at + 32, 64).startsWith(QByteArray(name) + '\0'))
      return at;
    at += 96 + 16 * qFromLittleEndian<qint32>(map.constData() + at + 8);
  }
  ADD_FAILURE() << "no section " << name;
  return 0;
}

QByteArray OwnFile() {
  dwg::Sections sections = SmallSections();
  QByteArray file;
  // ASSERT_TRUE would not compile here, as it returns without a value from a function that returns
  // one.
  EXPECT_TRUE(dwg::WritePagedContainer(sections, file));
  return file;
}

TEST(PagedContainer, HostileMapsAreRefusedWithTheirFault) {
  {
    // The editing helper itself leaves a file that reads.
    dwg::Sections read;
    const FileResult result = dwg::ReadPagedContainer(WithEditedMaps(OwnFile(), [](QByteArray&, QByteArray&) {}), read);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    EXPECT_TRUE(Normalised(read) == Normalised(SmallSections()));
  }
  // Page map edits use entries of 8 bytes: the first id at 0, its size at 4, the second id at 8.
  // In a section's description the size is at 0 (64 bits), the page count at +8, the page size at
  // +12, the encryption at +28 and the page records, 16 bytes each, from +96. The terabyte has its
  // one set bit in the sixth byte, 2 to the power 40. The overlap sets the second page's start to
  // 16, inside the first page.
  const struct {
    const char* name;
    std::function<void(QByteArray&, QByteArray&)> edit;
    const char* message;
  } cases[] = {
      {"a page named twice", [](QByteArray& pages, QByteArray&) { pages.replace(8, 4, pages.mid(0, 4)); },
       "names page 1 twice"},
      {"pages pushed past the end of the file",
       [](QByteArray& pages, QByteArray&) { SetU32(pages, 4, 0x7FFFFFF0); }, "past the end"},
      {"a page of no size", [](QByteArray& pages, QByteArray&) { SetU32(pages, 4, 0); }, "has no size"},
      {"a section of a terabyte",
       [](QByteArray&, QByteArray& map) { map.replace(DescriptionOf(map, kObjectsName), 8, QByteArray::fromHex("0000000000010000")); },
       "larger than the file could hold"},
      {"two sections that together pass what the file could hold",
       [](QByteArray&, QByteArray& map) {
         // Each alone would fit what a file of this size could hold.
         const qint64 most = std::max<qint64>(OwnFile().size(), SectionBudget::kSectionBudgetFloor) * 256;
         // Six tenths each make twelve tenths together, so the refusal must come from a total kept
         // over all sections.
         for (const char* name : {kHeaderName, "AcDb:AuxHeader"})
           SetU32(map, DescriptionOf(map, name), quint32(most * 6 / 10));
       },
       "larger than the file could hold"},
      {"a page count past the map",
       [](QByteArray&, QByteArray& map) { SetU32(map, DescriptionOf(map, kHeaderName) + 8, 0x10000000); },
       "more pages than its map holds"},
      {"a page larger than its section's pages",
       [](QByteArray&, QByteArray& map) { SetU32(map, DescriptionOf(map, kObjectsName) + 12, 0x100); },
       "grows past its stated size"},
      {"a page of another section",
       [](QByteArray&, QByteArray& map) {
         // The classes section takes over the header section's first page record and, with it, the
         // id at +24. Data pages name their section by id, so without the id the reader could
         // report a page that does not match its section instead.
         const qsizetype header = DescriptionOf(map, kHeaderName);
         const qsizetype classes = DescriptionOf(map, kClassesName);
         map.replace(classes + 24, 4, map.mid(header + 24, 4));
         map.replace(classes + 96, 16, map.mid(header + 96, 16));
       },
       "belongs to more than one section"},
      {"pages that overlap",
       [](QByteArray&, QByteArray& map) { SetU32(map, DescriptionOf(map, kObjectsName) + 96 + 16 + 8, 16); },
       "overlap"},
      {"a page size of two gigabytes",
       [](QByteArray&, QByteArray& map) { SetU32(map, DescriptionOf(map, kObjectsName) + 12, 0x7FFFFFFF); },
       "states a page size"},
      {"an encrypted section",
       [](QByteArray&, QByteArray& map) { SetU32(map, DescriptionOf(map, kHeaderName) + 28, 1); }, "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dwg::Sections sections;
    // Set beforehand to show that a refused read leaves the caller's sections alone.
    sections.header = "kept";
    const FileResult result = dwg::ReadPagedContainer(WithEditedMaps(OwnFile(), c.edit), sections);
    ASSERT_FALSE(result);
    // Checking the message, and not just the refusal, shows that the reader stopped at the edited
    // value and not at some side effect of the editing.
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String(c.message))) << result.ErrorText().toStdString();
    EXPECT_EQ(sections.header, QByteArray("kept"));
  }
}

TEST(PagedContainer, DamagedBytesAreNamedByWhatTheyBroke) {
  const QByteArray good = OwnFile();
  QByteArray pageMapType;
  PutU32(pageMapType, kPageMapPage);
  // The page map is the last page the writer stores, so the search for its type goes backwards;
  // the same four bytes might also occur in data before it.
  const qint64 pageMapAt = good.lastIndexOf(pageMapType);
  ASSERT_GT(pageMapAt, 0);
  // The copy of the encrypted header is the last thing in the file.
  const qint64 copyAt = good.size() - kEncryptedHeaderSize;
  // `at` lists the bytes to damage. The header cases need two, because a reader that finds one of
  // the two headers whole can go on with it. The page map's byte, 21, lies in its packed data,
  // just past the 20 bytes of its head.
  const struct {
    const char* name;
    std::vector<qint64> at;
    const char* message;
  } cases[] = {
      {"the encrypted header and its copy", {kEncryptedHeaderAt + 0x30, copyAt + 0x30}, "file header"},
      {"the file id and its copy", {kEncryptedHeaderAt + 2, copyAt + 2}, "file id"},
      {"the first data page's data", {kFirstPageAt + kDataPageHeader + 5}, "checksum"},
      {"the first data page's header", {kFirstPageAt + 8}, "page"},
      {"the page map", {pageMapAt + 21}, "page map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bad = good;
    for (qint64 at : c.at)
      bad[at] = char(bad[at] ^ 0x5A);
    // XOR with a value other than zero changes the byte whatever it was, so each case does damage
    // its file.
    dwg::Sections sections;
    const FileResult result = dwg::ReadPagedContainer(bad, sections);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String(c.message), Qt::CaseInsensitive))
        << result.ErrorText().toStdString();
  }
}

TEST(PagedContainer, DamagedHeaderIsReadFromItsCopyWithAWarning) {
  const QByteArray good = OwnFile();
  // One bit in the file id and one in the page map's address. The mask is an XOR, so a bit flipped
  // in the stored byte is the same bit flipped in the unmasked one.
  for (qint64 at : {kEncryptedHeaderAt + 2, kEncryptedHeaderAt + 0x54}) {
    QByteArray bad = good;
    bad[at] = char(bad[at] ^ 0x01);
    dwg::Sections sections;
    const FileResult result = dwg::ReadPagedContainer(bad, sections);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    // Must hold before front() is called on the list below.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_TRUE(result.warnings.front().text.contains(QLatin1String("copy")));
    EXPECT_TRUE(Normalised(sections) == Normalised(SmallSections()));
  }
  // The undamaged file gives no warning, so the one above is due to the damage.
  dwg::Sections sections;
  const FileResult intact = dwg::ReadPagedContainer(good, sections);
  EXPECT_TRUE(intact.warnings.empty());
}

TEST(PagedContainer, NotAPagedDrawingIsRefused) {
  // In turn: no bytes, fewer than a version text has, a version that is not paged, and a paged
  // version followed by zeros where the header should be.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("AC10"), QByteArray("AC1015") + QByteArray(400, '\0'),
                                  QByteArray("AC1032") + QByteArray(400, '\0')}) {
    dwg::Sections sections;
    EXPECT_FALSE(dwg::ReadPagedContainer(bytes, sections));
  }
}

// Copies of corpus drawings with bytes flipped or cut off: each is read or
// refused, and none reads past its buffer (the sanitizers watch).
TEST(PagedContainer, DamagedCorpusCopiesAreReadOrRefused) {
  SKIP_WITHOUT_DWG_CORPUS();
  QStringList drawings = container_corpus::DrawingsOf(kPagedVersions);
  // A fixed seed and the sorted list of drawings give the same damage on each run over the same
  // corpus.
  QRandomGenerator random(2004);
  int refused = 0;
  int copies = 0;
  for (const QString& path : drawings) {
    const QByteArray good = container_corpus::ReadAll(path);
    if (good.size() > 400000)
      continue;
    for (int round = 0; round < 6; ++round) {
      QByteArray bad = good;
      if (round == 0) {
        // The new length is from 0 to one less than the old, so at least one byte is lost.
        bad.truncate(qsizetype(random.bounded(quint32(good.size()))));
      } else {
        // One to eight places get a random byte. It may equal the old one, or hit the same place
        // twice, so a copy can come out unchanged and be read; that is why a successful read is no
        // failure here.
        const int flips = 1 + int(random.bounded(8u));
        for (int i = 0; i < flips; ++i)
          bad[qsizetype(random.bounded(quint32(bad.size())))] = char(random.bounded(256u));
      }
      dwg::Sections sections;
      const FileResult result = dwg::ReadPagedContainer(bad, sections);
      ++copies;
      if (!result) {
        ++refused;
        EXPECT_FALSE(result.ErrorText().isEmpty());
      }
    }
  }
  // If every drawing is above the size limit no copy is made, and this fails instead of letting
  // the test pass unused.
  EXPECT_GT(copies, 0);
  // Flips land in the unchecked 0x30..0x80 or in page padding now and then;
  // most land in checked bytes.
  EXPECT_GT(refused, copies / 2);
}

// The fields of a section's description that say how it is stored: page size at +12, compression
// at +20 and encryption at +28.
struct StoredForm {
  qint32 maxPageSize;
  qint32 compression;
  qint32 encryption;
  bool operator==(const StoredForm&) const = default;
};

// How each section of a paged file is stored, by its name.
std::map<QByteArray, StoredForm> StoredForms(const QByteArray& file) {
  QByteArray sectionMap;
  // Called just to get at the unpacked section map, which the lambda copies out; the rewritten
  // file is thrown away.
  WithEditedMaps(file, [&sectionMap](QByteArray&, QByteArray& map) { sectionMap = map; });
  std::map<QByteArray, StoredForm> forms;
  const qint32 count = qFromLittleEndian<qint32>(sectionMap.constData());
  qsizetype at = 20;
  for (qint32 i = 0; i < count; ++i) {
    const char* description = sectionMap.constData() + at;
    // The constructor reads up to the zero that ends the name. A later section of the same name
    // replaces an earlier one.
    forms[QByteArray(description + 32)] = {qFromLittleEndian<qint32>(description + 12),
                                           qFromLittleEndian<qint32>(description + 20),
                                           qFromLittleEndian<qint32>(description + 28)};
    at += 96 + 16 * qFromLittleEndian<qint32>(description + 8);
  }
  return forms;
}

// Our R2018 files store each section as the program that wrote the corpus's
// R2018 drawings does, and carry its constant header fields.
TEST(PagedContainer, OwnFilesStoreSectionsAsTheCorpusDoes) {
  SKIP_WITHOUT_DWG_CORPUS();
  for (const QString& path : container_corpus::DrawingsOf({"AC1032"})) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray original = container_corpus::ReadAll(path);
    dwg::Sections sections;
    ASSERT_TRUE(dwg::ReadPagedContainer(original, sections));
    QByteArray ours;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, ours));
    const auto theirs = StoredForms(original);
    const auto mine = StoredForms(ours);
    for (const auto& [name, form] : theirs) {
      // Descriptions without a name are not looked for in our file.
      if (name.isEmpty())
        continue;
      // The check goes one way: each named section of theirs must be in ours, while one that is in
      // ours alone passes.
      const auto found = mine.find(name);
      ASSERT_NE(found, mine.end()) << name.constData();
      EXPECT_EQ(found->second.compression, form.compression) << name.constData();
      EXPECT_EQ(found->second.encryption, form.encryption) << name.constData();
      // The page size has to match where the section is compressed, marked by 2; for the others it
      // may differ.
      if (form.compression == 2) {
        EXPECT_EQ(found->second.maxPageSize, form.maxPageSize) << name.constData();
      }
    }
    // 0x13 and 0x14 are the two bytes of the code page, which the writer takes from the sections
    // it is given.
    for (int at : {0x0B, 0x0C, 0x11, 0x12, 0x13, 0x14, 0x28})
      EXPECT_EQ(ours[at], original[at]) << "plain header byte " << at;
  }
}

// What other readers check of the page map against the file header: the map
// lists every page, itself last; the header counts the entries and names the
// last page and where the listed sizes end.
testing::AssertionResult PageMapAsOtherReadersExpect(const QByteArray& file) {
  const QByteArray header = Decrypted(file);
  const ByteView fields(header);
  const qint64 pageMapAt = qint64(fields.U64(0x54, "")) + kFirstPageAt;
  const quint32 pageMapId = fields.U32(0x50, "");
  const QByteArray map = SystemPageData(file, pageMapAt);
  qint64 end = kFirstPageAt;
  qint64 lastAt = 0;
  qint32 lastId = 0;
  quint32 entries = 0;
  // Adds up sizes to place each page. With entries (1, 0x400) and (2, 0x200), page 1 is at
  // kFirstPageAt, page 2 is 0x400 further and the end is 0x600 further. After the loop lastId and
  // lastAt describe the last entry.
  for (qsizetype at = 0; at + 8 <= map.size(); at += 8, ++entries) {
    lastId = qFromLittleEndian<qint32>(map.constData() + at);
    lastAt = end;
    end += qFromLittleEndian<qint32>(map.constData() + at + 4);
    if (lastId < 0)
      at += 16;  // a gap's own fields
  }
  if (quint32(lastId) != pageMapId || lastAt != pageMapAt)
    return testing::AssertionFailure() << "the last page listed is " << lastId << " at " << lastAt
                                       << ", not the page map " << pageMapId << " at " << pageMapAt;
  // `entries` counts gaps as well as pages, while the header keeps them apart: pages at 0x40, gaps
  // at 0x3C.
  if (fields.U32(0x40, "") != entries - fields.U32(0x3C, ""))
    return testing::AssertionFailure() << "the header counts " << fields.U32(0x40, "") << " pages and "
                                       << fields.U32(0x3C, "") << " gaps; the map lists " << entries;
  // The end at 0x2C counts from kFirstPageAt, like the page map's address at 0x54.
  if (fields.U32(0x28, "") != pageMapId || qint64(fields.U64(0x2C, "")) + kFirstPageAt != end)
    return testing::AssertionFailure() << "the header's last page " << fields.U32(0x28, "") << " ends at "
                                       << fields.U64(0x2C, "") + kFirstPageAt << ", the listed sizes at " << end;
  return testing::AssertionSuccess();
}

// Our files meet what the corpus's R2018 drawings meet, whatever sections they carry.
TEST(PagedContainer, OwnPageMapsAreWhatOtherReadersExpect) {
  EXPECT_TRUE(PageMapAsOtherReadersExpect(OwnFile()));
  // A file with no optional sections has fewer pages, so its counts and addresses differ from
  // those of the file above.
  dwg::Sections bare = SmallSections();
  bare.preview.clear();
  bare.summaryInfo.clear();
  bare.appInfo.clear();
  bare.otherSections.clear();
  QByteArray file;
  ASSERT_TRUE(dwg::WritePagedContainer(bare, file));
  EXPECT_TRUE(PageMapAsOtherReadersExpect(file));
  // Returns instead of skipping, so that the two checks above count as a passed test even without
  // the corpus.
  if (container_corpus::CorpusFolder().isEmpty())
    return;
  for (const QString& path : container_corpus::DrawingsOf({"AC1032"})) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray original = container_corpus::ReadAll(path);
    // The drawings of the corpus are held to the same rules first, which tests the rules
    // themselves before they are applied to our files.
    EXPECT_TRUE(PageMapAsOtherReadersExpect(original));
    dwg::Sections sections;
    ASSERT_TRUE(dwg::ReadPagedContainer(original, sections));
    QByteArray ours;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, ours));
    EXPECT_TRUE(PageMapAsOtherReadersExpect(ours));
  }
}

}  // namespace paged_container_test
