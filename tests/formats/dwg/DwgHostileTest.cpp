// Damaged and hostile DWG input: cut and corrupted copies of a corpus drawing
// fail cleanly and leave nothing half-read; sizes and counts one past their
// bounds in our own files' sections, file header and objects are refused with
// their message; chains of handles that run in a circle and blocks that place
// themselves end the assembly.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/dwg/DwgAssembly.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgBitWriter.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgObjectParser.h"
#include "formats/dwg/DwgObjectWriter.h"
#include "formats/dwg/DwgSectionReaders.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <random>

namespace dwg_hostile_test {

QByteArray CorpusDrawing(const char* name) {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& dir : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                             repository + QStringLiteral("/../shared/corpus/dwg")}) {
    QFile file(QDir::cleanPath(dir) + QLatin1Char('/') + QLatin1String(name));
    if (file.open(QIODevice::ReadOnly))
      return file.readAll();
  }
  return {};
}

bool Empty(const dxf::Database& db) {
  return db.entities.empty() && db.blocks.empty() && db.layers.empty() && db.layouts.empty();
}

TEST(DwgHostile, CutCopiesFailAndLeaveTheDatabaseEmpty) {
  const QByteArray whole = CorpusDrawing("2000/entities-2d.dwg");
  if (whole.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  dxf::Database db;
  ASSERT_TRUE(dwg::ReadDwgData(whole, db));
  for (qsizetype length : {qsizetype(0), qsizetype(6), qsizetype(0x20), qsizetype(0x80), whole.size() / 4,
                           whole.size() / 2, whole.size() - 3}) {
    db.entities.emplace_back();
    const FileResult result = dwg::ReadDwgData(whole.left(length), db);
    EXPECT_FALSE(result) << length;
    EXPECT_TRUE(Empty(db)) << length;
    ASSERT_FALSE(result.errors.empty());
    EXPECT_TRUE(result.errors.front().text.startsWith(QLatin1String("The DWG file is damaged: "))) << length;
  }
}

// Each object's bytes as the object map places them, its CRC after them, and its kind.
struct ObjectBytes {
  qsizetype start = 0;
  qsizetype crcAt = 0;
  QString kind;  // its class's name, or its type number
};

std::vector<ObjectBytes> ObjectsOf(const QByteArray& file) {
  dwg::Sections sections;
  dwg::ReadR13Container(file, sections);
  QHash<int, QString> classNames;
  for (const dwg::ClassRecord& c : dwg::ReadClasses(sections))
    classNames.insert(c.number, c.dxfName);
  std::vector<ObjectBytes> objects;
  for (const dwg::ObjectPlace& place : dwg::ReadObjectMap(sections)) {
    dwg::BitReader r(file, place.offset * 8);
    const qint64 size = r.MS();
    const qsizetype crcAt = qsizetype(r.ByteOffset() + size);
    const int type = r.OT(sections.version);
    objects.push_back({qsizetype(place.offset), crcAt, classNames.value(type, QString::number(type))});
  }
  return objects;
}

void SetCrc(QByteArray& file, const ObjectBytes& object) {
  const std::uint16_t crc = dwg::Crc8(QByteArrayView(file.constData() + object.start, object.crcAt - object.start), 0xC0C1);
  file[object.crcAt] = char(crc & 0xFF);
  file[object.crcAt + 1] = char(crc >> 8);
}

TEST(DwgHostile, AFlippedBitInAnyObjectFailsItsCheck) {
  const QByteArray whole = CorpusDrawing("2000/entities-2d.dwg");
  if (whole.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  const std::vector<ObjectBytes> objects = ObjectsOf(whole);
  ASSERT_GT(objects.size(), 50u);
  std::mt19937 random(20261228);
  for (int copy = 0; copy < 200; ++copy) {
    const ObjectBytes& object = objects[size_t(random() % objects.size())];
    const qsizetype where = object.start + qsizetype(random() % std::uint32_t(object.crcAt - object.start));
    QByteArray damaged = whole;
    damaged[where] = char(damaged[where] ^ (1 << (random() % 8)));
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(damaged, db);
    ASSERT_FALSE(result) << where;
    EXPECT_TRUE(Empty(db)) << where;
  }
}

void ReadGarbageBehindAValidCheck(const char* file, const QStringList& kinds, int copies) {
  SCOPED_TRACE(file);
  const QByteArray whole = CorpusDrawing(file);
  if (whole.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  std::vector<ObjectBytes> objects = ObjectsOf(whole);
  if (!kinds.isEmpty())
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&kinds](const ObjectBytes& o) { return !kinds.contains(o.kind); }),
                  objects.end());
  ASSERT_FALSE(objects.empty());
  std::mt19937 random(4242);
  int readWhole = 0;
  int namedLeftOut = 0;
  for (int copy = 0; copy < copies; ++copy) {
    QByteArray damaged = whole;
    for (int k = 0; k < 3; ++k) {
      const ObjectBytes& object = objects[size_t(random() % objects.size())];
      // Past the size and type, so that the object stays the same kind most of the time.
      const qsizetype first = object.start + 4;
      if (first >= object.crcAt)
        continue;
      const qsizetype where = first + qsizetype(random() % std::uint32_t(object.crcAt - first));
      damaged[where] = char(random());
      SetCrc(damaged, object);
    }
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(damaged, db);
    if (result) {
      ++readWhole;
      // An object left out is named in the result, never dropped silently.
      for (const FileMessage& warning : result.warnings)
        if (warning.text.contains(QLatin1String("could not be read and were left out")))
          ++namedLeftOut;
    } else {
      EXPECT_TRUE(Empty(db));
    }
  }
  // Most garbage lands in fields whose values do not stop the read; some
  // makes an object unreadable, and the result says so.
  EXPECT_GT(readWhole, 0);
  EXPECT_GT(namedLeftOut, 0);
}

// Random bytes in an object's data with its CRC made to match: the parser
// itself must stay inside the object, allocate by no unchecked count and end.
// Every object of a drawing of the common kinds, and the objects of the kinds
// the import draws by their own explode (rays, construction lines, feature
// control frames, multi-lines, multi-leaders, arc dimensions, tables).
TEST(DwgHostile, GarbageBehindAValidCheckReadsWithinItsObject) {
  const struct {
    const char* file;
    QStringList kinds;  // empty: every object
    int copies;
  } cases[] = {
      {"2000/entities-2d.dwg", {}, 400},
      {"example_2000.dwg",
       {QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("46"), QStringLiteral("47"),
        QStringLiteral("MULTILEADER"), QStringLiteral("ARC_DIMENSION"), QStringLiteral("ACAD_TABLE")},
       150},
  };
  for (const auto& c : cases)
    ReadGarbageBehindAValidCheck(c.file, c.kinds, c.copies);
}

TEST(DwgHostile, HugeCountsInsideAnObjectAreRefusedBeforeAnyAllocation) {
  // A block of bytes where every count reads as 0xFFFFFFFF: each read must
  // fail on the count, not allocate by it.
  const QByteArray ones(64, char(0xFF));
  dwg::BitReader r(ones);
  EXPECT_THROW((void)r.CheckedCount(std::uint32_t(r.RL()), 1, "items"), dwg::ReadError);
  dwg::BitReader s(ones);
  EXPECT_THROW((void)s.Bytes(std::int64_t(1) << 40), dwg::ReadError);
}

TEST(DwgHostile, ChainsInACircleEndAndSelfPlacingBlocksAreNamed) {
  using dwg::Handle;
  dwg::ObjectStore store;
  dwg::HeaderValues header;
  const auto add = [&store](Handle handle, dxf::EntityKind kind, Handle next) -> dwg::StoredEntity& {
    dwg::StoredEntity& e = store.entities[handle];
    e.whole = std::make_unique<dxf::Entity>();
    e.whole->kind = kind;
    e.whole->type = QStringLiteral("LINE");
    e.type = 19;
    e.mode = 0;
    e.owner = 0x10;
    e.hasNext = true;
    e.next = next;
    store.order.push_back(handle);
    return e;
  };
  // Block A's entities link 0x20 -> 0x21 -> 0x20 and never reach the last one named.
  dwg::BlockHeaderObject& a = store.blockHeaders[0x10];
  a.name = QStringLiteral("A");
  a.first = 0x20;
  a.last = 0x99;
  store.order.push_back(0x10);
  add(0x20, dxf::EntityKind::kLine, 0x21);
  add(0x21, dxf::EntityKind::kLine, 0x20);
  // An insert of A inside A, whose attribute chain points at itself.
  dwg::StoredEntity& insert = add(0x22, dxf::EntityKind::kInsert, 0x20);
  insert.type = 7;
  insert.whole->type = QStringLiteral("INSERT");
  insert.MutableOthers().block = 0x10;
  insert.MutableOthers().first = 0x22;
  insert.MutableOthers().last = 0x23;
  dxf::Database db;
  dwg::AssembleDatabase(header, {}, store, db);
  ASSERT_EQ(db.blocks.size(), 1u);
  // The broken chain falls back to the entities A owns, each once.
  EXPECT_EQ(db.blocks[0].entities.size(), 3u);
  EXPECT_EQ(db.blocks[0].entities[2].block, QStringLiteral("A"));
  EXPECT_TRUE(db.blocks[0].entities[2].attributes.empty());
  EXPECT_EQ(db.FindBlockCycle(), QStringLiteral("A"));
}

// Layer records of one name are told apart as the writing program's DXF
// tells them ("NAME @ 1"), and a record the control does not list is kept:
// the entities that name them keep their own layer.
TEST(DwgHostile, LayersOfOneNameAreToldApartAndUnlistedOnesKept) {
  using dwg::Handle;
  dwg::ObjectStore store;
  dwg::HeaderValues header;
  header.layerControl = 0x2;
  dwg::ControlObject& control = store.controls[0x2];
  control.type = 50;
  control.entries = {0x10, 0x11};
  const std::pair<Handle, const char*> layers[] = {{0x10, "Walls"}, {0x11, "WALLS"}, {0x12, "Walls @ 1"}, {0x13, "Doors"}};
  for (const auto& [handle, name] : layers) {
    store.layers[handle].record.name = QLatin1String(name);
    store.order.push_back(handle);
  }
  dxf::Database db;
  dwg::AssembleDatabase(header, {}, store, db);
  QStringList names;
  for (const dxf::LayerRecord& layer : db.layers)
    names << layer.name;
  EXPECT_EQ(names, (QStringList{QStringLiteral("Walls"), QStringLiteral("WALLS @ 1"), QStringLiteral("Walls @ 1 @ 1"),
                                QStringLiteral("Doors")}));
}

// The message a read stops with; empty when it did not stop.
QString FailureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const dwg::ReadError& error) {
    return error.message;
  }
  return {};
}

dxf::Database OneLine() {
  dxf::Database db;
  dxf::Entity& line = db.entities.emplace_back();
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p0 = {1.0, 2.0, 0.0};
  line.p1 = {3.0, 5.0, 0.0};
  return db;
}

// A section's stated size is checked against its bytes before its check,
// which follows the data, is read: one or two bytes too many would put the
// check past the end. The header and classes sections as our writer makes
// them, their closing mark cut off so that the check ends the bytes.
TEST(DwgHostile, ASectionSizeThatPutsItsCheckPastItsBytesIsRefused) {
  for (const dxf::Version version : {dxf::Version::kR2000, dxf::Version::kR2018}) {
    SCOPED_TRACE(version == dxf::Version::kR2000 ? "R2000" : "R2018");
    dwg::SkippedKinds skipped;
    const dwg::WrittenObjects written = dwg::WriteObjects(OneLine(), version, skipped);
    // From R2018 on the size has a high word.
    const qsizetype dataStart = version >= dxf::Version::kR2018 ? 24 : 20;
    const struct {
      const char* name;
      QByteArray dwg::Sections::*bytes;
      std::function<void(const dwg::Sections&)> read;
    } kinds[] = {
        {"header", &dwg::Sections::header, [](const dwg::Sections& s) { (void)dwg::ReadHeaderVariables(s); }},
        {"classes", &dwg::Sections::classes, [](const dwg::Sections& s) { (void)dwg::ReadClasses(s); }},
    };
    for (const auto& kind : kinds) {
      SCOPED_TRACE(kind.name);
      const QByteArray& whole = written.sections.*kind.bytes;
      const quint32 size = qFromLittleEndian<quint32>(whole.constData() + 16);
      const QByteArray cut = whole.left(dataStart + qsizetype(size) + 2);
      ASSERT_EQ(cut.size() + 16, whole.size());  // only the closing mark is cut off
      for (const quint32 more : {0u, 1u, 2u}) {
        SCOPED_TRACE(more);
        dwg::Sections sections = written.sections;
        QByteArray bytes = cut;
        qToLittleEndian(size + more, bytes.data() + 16);
        sections.*kind.bytes = bytes;
        const QString failure = FailureOf([&] { kind.read(sections); });
        if (more == 0)
          EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        else
          EXPECT_EQ(failure, QStringLiteral("The %1 section says it is longer than it is.").arg(QLatin1String(kind.name)));
      }
    }
  }
  // The object map's parts the same way: a part's size, its pairs, then its
  // check. The first part alone, its check ending the bytes.
  dwg::SkippedKinds skipped;
  const dwg::WrittenObjects written = dwg::WriteObjects(OneLine(), dxf::Version::kR2000, skipped);
  const QByteArray map = dwg::BuildObjectMap(written.places, 0);
  const int size = (std::uint8_t(map[0]) << 8) | std::uint8_t(map[1]);
  ASSERT_GT(size, 2);
  ASSERT_EQ(map.mid(size + 2, 2), QByteArray::fromHex("0002"));  // one part, then the closing one
  const struct {
    int more;
    bool closed;  // the closing part kept after the first
    const char* failure;
  } cases[] = {
      {0, true, ""},
      {0, false, "The object map ends without its last part."},
      {1, false, "A part of the object map is longer than the map."},
      {2, false, "A part of the object map is longer than the map."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.more << (c.closed ? " closed" : " cut"));
    dwg::Sections sections = written.sections;
    sections.handles = c.closed ? map : map.left(size + 2);
    sections.handles[0] = char((size + c.more) >> 8);
    sections.handles[1] = char((size + c.more) & 0xFF);
    std::vector<dwg::ObjectPlace> places;
    EXPECT_EQ(FailureOf([&] { places = dwg::ReadObjectMap(sections); }), QString::fromLatin1(c.failure));
    if (c.closed) {
      EXPECT_EQ(places.size(), written.places.size());
    }
  }
}

// The file header of an R2000 file our writer made, rewritten to list count
// sections: its first ones kept (header, classes, object map, ...), empty ones
// added past six, the check XORed with the constant of that count.
QByteArray WithLocators(const QByteArray& file, std::uint32_t count) {
  constexpr qsizetype kCountAt = 0x15;
  constexpr qsizetype kLocatorSize = 9;
  const std::uint32_t written = qFromLittleEndian<quint32>(file.constData() + kCountAt);
  const qsizetype oldEnd = kCountAt + 4 + written * kLocatorSize;
  const QByteArray mark = file.mid(oldEnd + 2, 16);
  QByteArray out = file;
  qToLittleEndian(count, out.data() + kCountAt);
  for (std::uint32_t i = written; i < count; ++i) {
    char* locator = out.data() + kCountAt + 4 + i * kLocatorSize;
    locator[0] = char(i);
    qToLittleEndian(quint32(0), locator + 1);
    qToLittleEndian(quint32(0), locator + 5);
  }
  const qsizetype end = kCountAt + 4 + qsizetype(count) * kLocatorSize;
  constexpr std::uint16_t kMasks[] = {0xA598, 0x8101, 0x3CC4, 0x8461};  // 3 to 6 sections
  const std::uint16_t mask = count >= 3 && count <= 6 ? kMasks[count - 3] : 0;
  qToLittleEndian(std::uint16_t(dwg::Crc8(QByteArrayView(out.constData(), end), 0) ^ mask), out.data() + end);
  out.replace(end + 2, 16, mark);
  return out;
}

// R13 and R14 drawings list five sections, R2000 ones six (and the file
// header's check knows a constant for three to six alone): six is read,
// seven and more are refused by their count, as are two.
TEST(DwgHostile, TheFileHeaderListsThreeToSixSections) {
  dwg::SkippedKinds skipped;
  const QByteArray file = dwg::WriteDwgData(OneLine(), dxf::Version::kR2000, skipped);
  ASSERT_EQ(qFromLittleEndian<quint32>(file.constData() + 0x15), 6u);
  // The rewritten header must stay clear of the sections that are read.
  dwg::Sections sections;
  dwg::ReadR13Container(file, sections);
  const qsizetype firstRead = file.indexOf(sections.header);
  ASSERT_GT(firstRead, 0x15 + 4 + 16 * 9 + 2 + 16);
  for (const std::uint32_t count : {3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(count);
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(WithLocators(file, count), db);
    EXPECT_TRUE(result) << (result.errors.empty() ? std::string() : result.errors.front().text.toStdString());
    EXPECT_EQ(db.entities.size(), 1u);
  }
  for (const std::uint32_t count : {0u, 2u, 7u, 16u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    const QByteArray damaged = count <= 16 ? WithLocators(file, count) : [&] {
      QByteArray bytes = file;
      qToLittleEndian(count, bytes.data() + 0x15);
      return bytes;
    }();
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(damaged, db);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.errors.front().text,
              QStringLiteral("The DWG file is damaged: The file header lists %1 sections; a drawing has 3 to 6.").arg(count));
    EXPECT_TRUE(Empty(db));
  }
}

// An APPID object written bit by bit: its extended data holds one item
// (1070, three bytes) and stands alone in the object's data stream, which
// ends on a whole byte after it.
struct AppIdObject {
  dwg::BitWriter bits;
  qint64 sizeAt = 0;      // the extended data's size, a BS of one byte
  qint64 extendedAt = 0;  // its first byte
  qint64 dataEnd = 0;     // where the data stream ends: from R2000 on before the handles, before it the object's end
  qint64 end = 0;
};

AppIdObject MakeAppId(dxf::Version version) {
  const bool splitFirst = version >= dxf::Version::kR2000;  // the data stream's size before the handle
  AppIdObject o;
  dwg::BitWriter& w = o.bits;
  const auto pad = [&] {
    while ((w.Position() - o.extendedAt) % 8 != 0)
      w.B(false);
  };
  w.OT(67, version);
  const qint64 dataSizeAt = w.Position();
  if (splitFirst)
    w.RL(0);
  w.H(0, 0x42);
  o.sizeAt = w.Position();
  w.BS(3);
  w.H(5, 0x12);  // the application
  o.extendedAt = w.Position();
  w.RC(70);
  w.RS(7);
  w.BS(0);  // no more extended data
  const qint64 handlesSizeAt = w.Position();
  if (!splitFirst)
    w.RL(0);
  w.BL(0);  // reactors
  w.BS(5);
  for (const char c : QByteArray("MYAPP"))
    w.RC(std::uint8_t(c));
  w.B(false);
  w.BS(0);
  w.B(false);
  const auto setLong = [&](qint64 at, qint64 value) {
    for (int i = 0; i < 4; ++i)
      w.SetBits(at + 8 * i, std::uint32_t(value >> (8 * i)) & 0xFF, 8);
  };
  if (splitFirst) {
    pad();
    o.dataEnd = w.Position();
    setLong(dataSizeAt, o.dataEnd);
  } else {
    setLong(handlesSizeAt, w.Position());
  }
  w.H(4, 0x3);  // owner
  w.H(3, 0);    // no dictionary
  if (!splitFirst) {
    pad();
    o.dataEnd = w.Position();
  }
  o.end = w.Position();
  return o;
}

// Extended data that would run one byte past its object is refused before its
// items are read; data that ends exactly there is let through (the read then
// stops at the missing end of the extended data, as for any short object).
TEST(DwgHostile, ExtendedDataOneBytePastItsObjectIsRefused) {
  for (const dxf::Version version : {dxf::Version::kR14, dxf::Version::kR2000}) {
    SCOPED_TRACE(version == dxf::Version::kR14 ? "R14" : "R2000");
    const AppIdObject object = MakeAppId(version);
    const qint64 fitting = (object.dataEnd - object.extendedAt) / 8;
    ASSERT_EQ((object.dataEnd - object.extendedAt) % 8, 0);
    ASSERT_LT(fitting, 256);
    const struct {
      qint64 size;
      const char* failure;
    } cases[] = {
        {3, ""},
        {fitting, "A record reads past the end of its section."},
        {fitting + 1, "Extended data runs past the end of its object."},
        {fitting + 2, "Extended data runs past the end of its object."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.size);
      dwg::BitWriter bits = object.bits;
      bits.SetBits(object.sizeAt + 2, std::uint32_t(c.size), 8);
      const QByteArray bytes = bits.Take();
      dwg::Sections sections;
      sections.version = version;
      dwg::ObjectStore store;
      dwg::ObjectParser parser(sections, store);
      const QString failure = FailureOf([&] {
        dwg::Streams s(version, bytes, 0, object.end);
        const int type = s.Data().OT(version);
        parser.Read(s, 0, object.end, type, nullptr);
      });
      EXPECT_EQ(failure, QString::fromLatin1(c.failure));
      if (c.size == 3) {
        EXPECT_EQ(store.applications[0x42], QStringLiteral("MYAPP"));
      }
    }
  }
}

TEST(DwgHostile, KnownContainersAreReadAndTheRestRefused) {
  const QByteArray r2004 = CorpusDrawing("example_2004.dwg");
  if (r2004.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  for (const char* version : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})
    EXPECT_TRUE(dwg::CanReadContainer(version)) << version;
  EXPECT_FALSE(dwg::CanReadContainer("AC1009"));
  EXPECT_FALSE(dwg::CanReadContainer("AC1033"));
  // The whole R2004 drawing reads; cut short, its container says it is damaged
  // and the database stays empty.
  dxf::Database whole;
  EXPECT_TRUE(dwg::ReadDwgData(r2004, whole));
  EXPECT_FALSE(whole.entities.empty());
  for (const qsizetype size : {qsizetype(6), qsizetype(0x80), r2004.size() / 2}) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(r2004.left(size), db);
    ASSERT_FALSE(result) << size;
    EXPECT_TRUE(result.errors.front().text.startsWith(QLatin1String("The DWG file is damaged: ")))
        << result.errors.front().text.toStdString();
    EXPECT_TRUE(db.entities.empty() && db.layers.empty()) << size;
  }
  // Other versions are not read as if they were a known container: the
  // refusal names the release, or that the bytes are no DWG drawing.
  struct Case {
    QByteArray bytes;
    const char* message;
  };
  const Case cases[] = {
      {QByteArray("AC1009") + r2004.mid(6),
       "The file is a DWG drawing of R11/R12 (AC1009); DWG drawings of R13 to R2018 are read."},
      {QByteArray("AC1004") + QByteArray(100, '\0'),
       "The file is a DWG drawing of R9 (AC1004); DWG drawings of R13 to R2018 are read."},
      {QByteArray("AC2.10") + QByteArray(100, '\0'),
       "The file is a DWG drawing of a release before R7 (AC2.10); DWG drawings of R13 to R2018 are read."},
      {QByteArray("AC1040") + r2004.mid(6),
       "The file is a DWG drawing of version AC1040, which no release known here wrote; DWG drawings of R13 "
       "to "
       "R2018 are read."},
      {QByteArray("AC\x01\x7F\n9", 6), "The file is not a DWG drawing."},
      {QByteArray("\x8f\x12PK\x03\x04\xff\x00 random bytes"), "The file is not a DWG drawing."},
  };
  for (const Case& c : cases) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(c.bytes, db);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.errors.front().text, QLatin1String(c.message));
  }
}

// "AC" and four digits is a DWG version text even when no release wrote it;
// one character of the four that is not a digit, wherever it stands, makes
// the bytes no DWG drawing.
TEST(DwgHostile, ACAndFourCharactersNotAllDigitsIsNoDwgDrawing) {
  const QByteArray rest(100, '\0');
  for (const char* version : {"ACX040", "AC1X40", "AC10X0", "AC104X", "AC 040", "AC104."}) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(QByteArray(version) + rest, db);
    ASSERT_FALSE(result) << version;
    EXPECT_EQ(result.errors.front().text, QStringLiteral("The file is not a DWG drawing.")) << version;
  }
  dxf::Database db;
  const FileResult digits = dwg::ReadDwgData(QByteArray("AC1040") + rest, db);
  ASSERT_FALSE(digits);
  EXPECT_EQ(digits.errors.front().text,
            QStringLiteral("The file is a DWG drawing of version AC1040, which no release known here wrote; "
                           "DWG drawings of R13 to R2018 are read."));
}

// Offsets of the object map whose running sum passes 64 bits (inputs the
// fuzzer found, kept as its seeds): refused as damaged, with their checks
// compared (as the import reads) and without (as the fuzzer reads).
TEST(DwgHostile, AnObjectMapWhoseOffsetsSumPast64BitsIsRefused) {
  const QString folder = qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/fuzz/DwgReaderFuzz/");
  const struct {
    const char* name;
    bool checksCompared;
  } cases[] = {{"U1-dwg-object-map-offset-overflow-valid-checks.dwg", true},
               {"U1-dwg-object-map-offset-overflow-valid-checks.dwg", false},
               {"U1-dwg-object-map-offset-overflow.dwg", false},
               {"U1b-dwg-object-map-offset-overflow.dwg", false}};
  const auto restore = qScopeGuard([compared = dwg::ChecksCompared()] { dwg::SetChecksCompared(compared); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(folder + QLatin1String(c.name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    dwg::SetChecksCompared(c.checksCompared);
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(file.readAll(), db);
    ASSERT_FALSE(result);
    EXPECT_TRUE(Empty(db));
    const QString text = result.errors.front().text;
    EXPECT_TRUE(text.startsWith(QLatin1String("The DWG file is damaged: The object map places object ")) &&
                text.endsWith(QLatin1String(" outside the file.")))
        << text.toStdString();
  }
}

// The one with valid checks reaches the object map through the drawing
// import too: refused with the same words, nothing of it kept.
TEST(DwgHostile, TheImportRefusesAnObjectMapWhoseOffsetsSumPast64Bits) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  const QString path = qEnvironmentVariable("TRELVAR_TEST_DATA") +
                       QStringLiteral("/fuzz/DwgReaderFuzz/U1-dwg-object-map-offset-overflow-valid-checks.dwg");
  ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  CLayerTable layers;
  CLinetypeMgr linetypes;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(path, layers, linetypes, DWGImportOptions(), content);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.ErrorText().contains(QLatin1String("The DWG file is damaged: The object map places object ")))
      << result.ErrorText().toStdString();
  EXPECT_TRUE(content.objects.IsEmpty());
  EXPECT_EQ(content.definitions.GetSize(), 0);
}

// The bit position of the first raw double of the bits of value in data.
qint64 FindRawDouble(const QByteArray& data, double value) {
  const auto wanted = std::bit_cast<std::uint64_t>(value);
  for (qint64 bit = 0; bit + 64 <= qint64(data.size()) * 8; ++bit) {
    dwg::BitReader r(data, bit);
    if (std::bit_cast<std::uint64_t>(r.RD()) == wanted)
      return bit;
  }
  return -1;
}

// Puts a raw double at a bit position, as the format writes one: its bytes from the lowest,
// each from its highest bit.
void PutRawDouble(QByteArray& data, qint64 bit, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 64; ++i) {
    const bool set = ((bits >> (8 * (i / 8) + 7 - i % 8)) & 1u) != 0;
    const qint64 at = bit + i;
    char& byte = data[qsizetype(at / 8)];
    const char mask = char(0x80 >> (at % 8));
    byte = set ? char(byte | mask) : char(byte & ~mask);
  }
}

// A coordinate or an angle that is not a finite number makes the file
// damaged, as the DXF reader refuses such a value: the message names the
// object and the value, and nothing of the file is kept. The value is put
// into our own R2000 file behind a valid check.
TEST(DwgHostile, ACoordinateOrAngleThatIsNotAFiniteNumberMakesTheFileDamaged) {
  dxf::Database db = OneLine();
  dxf::Entity& text = db.entities.emplace_back();
  text.kind = dxf::EntityKind::kText;
  text.type = QStringLiteral("TEXT");
  text.text = QStringLiteral("turned");
  text.height = 2.5;
  text.rotation = 123.456;
  text.p0 = {9876.54321, 1.0, 0.0};
  dwg::SkippedKinds skipped;
  const QByteArray sound = dwg::WriteDwgData(db, dxf::Version::kR2000, skipped);
  dxf::Database whole;
  ASSERT_TRUE(dwg::ReadDwgData(sound, whole));
  ASSERT_EQ(whole.entities.size(), 2u);
  const struct {
    const char* name;
    double stored;  // as the file holds it
    double value;
    const char* words;
  } cases[] = {
      {"NaN rotation", dwg::Radians(123.456), std::numeric_limits<double>::quiet_NaN(), "its rotation"},
      {"infinite rotation", dwg::Radians(123.456), -std::numeric_limits<double>::infinity(), "its rotation"},
      {"NaN insertion point", 9876.54321, std::numeric_limits<double>::quiet_NaN(), "its first point"},
  };
  const std::vector<ObjectBytes> objects = ObjectsOf(sound);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 bit = FindRawDouble(sound, c.stored);
    ASSERT_GE(bit, 0);
    const auto object = std::find_if(objects.begin(), objects.end(), [bit](const ObjectBytes& o) {
      return o.start * 8 <= bit && bit + 64 <= o.crcAt * 8;
    });
    ASSERT_NE(object, objects.end());
    QByteArray damaged = sound;
    PutRawDouble(damaged, bit, c.value);
    SetCrc(damaged, *object);
    dxf::Database read;
    const FileResult result = dwg::ReadDwgData(damaged, read);
    ASSERT_FALSE(result);
    EXPECT_TRUE(Empty(read));
    const QString text = result.errors.front().text;
    EXPECT_TRUE(
        text.startsWith(QLatin1String("The DWG file is damaged: Object ")) &&
        text.endsWith(QStringLiteral(" (TEXT): %1 is not a finite number.").arg(QLatin1String(c.words))))
        << text.toStdString();
  }
}

}  // namespace dwg_hostile_test
