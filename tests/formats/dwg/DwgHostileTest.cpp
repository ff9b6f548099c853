// Damaged and hostile DWG input: cut and corrupted copies of a corpus drawing
// fail cleanly and leave nothing half-read; chains of handles that run in a
// circle and blocks that place themselves end the assembly.
#include "formats/DWGImport.h"
#include "formats/dwg/DwgAssembly.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgSectionReaders.h"
#include "formats/dwg/DwgReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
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
  insert.block = 0x10;
  insert.first = 0x22;
  insert.last = 0x23;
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
  // Other versions are not read as if they were a known container.
  struct Case {
    QByteArray bytes;
    const char* message;
  };
  const Case cases[] = {
      {QByteArray("AC1009") + r2004.mid(6), "DWG drawings of version \"AC1009\" cannot be read yet."},
      {QByteArray("AC\x01\x7F\n9", 6), "DWG drawings of version \"AC??\?9\" cannot be read yet."},
  };
  for (const Case& c : cases) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgData(c.bytes, db);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.errors.front().text, QLatin1String(c.message));
  }
}

}  // namespace dwg_hostile_test
