// Reads DWG objects from arbitrary bytes, past every container: any object of
// any kind and release must end in the store and database or the reader's own
// error, never a crash, a hang or an unbounded allocation.
//
// The input's first byte chooses the release; then come records, each one
// object: its type (two bytes, little-endian: a fixed type number, or 500 and
// up for the classes of kClassNames), the size of its handle stream in bits
// (one byte, R2010 on), the number of its data bits (two bytes) and those
// bits. The target writes each as the release stores it (size, type, data,
// check) into one objects section and reads them all, then assembles them.
// Checks are not compared, so that changed bytes reach the parsers.
//
// With DWG_OBJECT_SEEDS_FROM (a folder of drawings) and DWG_OBJECT_SEEDS_TO
// (a folder) set, the target first writes seeds there: the objects of those
// drawings, a few of each type, in the form above.
#include "formats/dwg/DwgAssembly.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgObjects.h"
#include "formats/dwg/container/LaterContainers.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

using dxf::Version;

constexpr std::array kVersions = {Version::kR13,  Version::kR14,  Version::kR2000, Version::kR2004,
                                  Version::kR2007, Version::kR2010, Version::kR2013, Version::kR2018};
// The classes the object reader reads, numbered from 500 in this order.
constexpr std::array kClassNames = {"LWPOLYLINE",     "HATCH",    "IMAGE",       "WIPEOUT",        "ACAD_TABLE",
                                    "MULTILEADER",    "ARC_DIMENSION", "MESH",   "HELIX",          "LAYOUT",
                                    "IMAGEDEF",       "SPATIAL_FILTER", "ACDBDICTIONARYWDFLT", "ACAD_PROXY_ENTITY"};

// Bits appended most significant first, as the format stores them.
class Bits {
public:
  void Put(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      if (m_bit % 8 == 0)
        m_bytes.append('\0');
      if (((value >> i) & 1) != 0)
        m_bytes[m_bytes.size() - 1] = char(std::uint8_t(m_bytes.back()) | (0x80 >> (m_bit % 8)));
      ++m_bit;
    }
  }
  void PutBits(const QByteArray& from, qint64 start, qint64 count) {
    for (qint64 i = start; i < start + count; ++i)
      Put((std::uint8_t(from[qsizetype(i / 8)]) >> (7 - i % 8)) & 1, 1);
  }
  // The object type: a BS before R2010, after it the two-bit coded form.
  void PutType(int type, Version version) {
    if (version < Version::kR2010) {
      if (type < 256) {
        Put(1, 2);
        Put(std::uint32_t(type), 8);
      } else {
        Put(0, 2);
        Put(std::uint32_t(type) & 0xFF, 8);  // RS: low byte first
        Put(std::uint32_t(type) >> 8, 8);
      }
    } else if (type < 256) {
      Put(0, 2);
      Put(std::uint32_t(type), 8);
    } else if (type >= 0x1F0 && type < 0x1F0 + 256) {
      Put(1, 2);
      Put(std::uint32_t(type - 0x1F0), 8);
    } else {
      Put(2, 2);
      Put(std::uint32_t(type) & 0xFF, 8);
      Put(std::uint32_t(type) >> 8, 8);
    }
  }
  [[nodiscard]] qint64 BitCount() const { return m_bit; }
  [[nodiscard]] const QByteArray& Bytes() const { return m_bytes; }

private:
  QByteArray m_bytes;
  qint64 m_bit = 0;
};

void PutModular(QByteArray& out, std::uint64_t value, bool shortWords) {
  const int step = shortWords ? 15 : 7;
  do {
    const std::uint64_t part = value & ((1u << step) - 1);
    value >>= step;
    const std::uint64_t more = value != 0 ? (shortWords ? 0x8000 : 0x80) : 0;
    if (shortWords) {
      out.append(char((part | more) & 0xFF));
      out.append(char((part | more) >> 8));
    } else {
      out.append(char(part | more));
    }
  } while (value != 0);
}

// One object as the release stores it, its check left zero.
QByteArray StoredObject(Version version, int type, int handleBits, const QByteArray& data, qint64 dataBits) {
  Bits body;
  body.PutType(type, version);
  body.PutBits(data, 0, dataBits);
  QByteArray out;
  PutModular(out, std::uint64_t(body.Bytes().size()), true);
  if (version >= Version::kR2010)
    PutModular(out, std::uint64_t(std::min<qint64>(handleBits, body.Bytes().size() * 8LL)), false);
  out += body.Bytes();
  out.append(2, '\0');
  return out;
}

struct Record {
  int type = 0;
  int handleBits = 0;
  QByteArray data;
  qint64 dataBits = 0;
};

QByteArray SeedOf(Version version, const Record& record) {
  QByteArray seed(1, char(std::find(kVersions.begin(), kVersions.end(), version) - kVersions.begin()));
  seed.append(char(record.type & 0xFF));
  seed.append(char(record.type >> 8));
  seed.append(char(std::min(record.handleBits, 255)));
  const qint64 bits = std::min<qint64>(record.dataBits, 0xFFFF);
  seed.append(char(bits & 0xFF));
  seed.append(char(bits >> 8));
  seed += record.data.left(qsizetype((bits + 7) / 8));
  return seed;
}

// The objects of the drawings in a folder as seeds, at most three of each type and release.
void WriteSeeds(const QString& from, const QString& to) {
  QDir().mkpath(to);
  std::map<std::pair<int, int>, int> written;
  QDirIterator files(from, {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
  int count = 0;
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024)
      continue;
    const QByteArray bytes = file.readAll();
    dwg::Sections sections;
    try {
      if (dwg::IsLaterContainer(bytes)) {
        if (!dwg::ReadLaterContainer(bytes, sections))
          continue;
      } else {
        dwg::ReadR13Container(bytes, sections);
      }
      const auto at = std::find(kVersions.begin(), kVersions.end(), sections.version);
      if (at == kVersions.end())
        continue;
      QHash<int, int> classNumber;  // the file's class number to ours
      for (const dwg::ClassRecord& c : dwg::ReadClasses(sections))
        for (size_t i = 0; i < kClassNames.size(); ++i)
          if (c.dxfName == QLatin1String(kClassNames[i]))
            classNumber.insert(c.number, int(500 + i));
      for (const dwg::ObjectPlace& place : dwg::ReadObjectMap(sections)) {
        dwg::BitReader r(sections.objects, place.offset * 8);
        const qint64 size = r.MS();
        const int handleBits = sections.version >= Version::kR2010 ? int(r.MC()) : 0;
        const qint64 end = r.Position() + size * 8;
        if (end > qint64(sections.objects.size()) * 8)
          continue;
        int type = std::uint16_t(r.OT(sections.version));
        if (type >= 500) {
          if (!classNumber.contains(type))
            continue;
          type = classNumber.value(type);
        }
        int& made = written[{int(at - kVersions.begin()), type}];
        if (made >= 3 || handleBits > 255)
          continue;
        ++made;
        Record record{type, handleBits, {}, end - r.Position()};
        Bits data;
        data.PutBits(sections.objects, r.Position(), record.dataBits);
        record.data = data.Bytes();
        QFile seed(QStringLiteral("%1/object%2").arg(to).arg(count++));
        if (seed.open(QIODevice::WriteOnly))
          seed.write(SeedOf(sections.version, record));
      }
    } catch (const dwg::ReadError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const QString from = qEnvironmentVariable("DWG_OBJECT_SEEDS_FROM");
  const QString to = qEnvironmentVariable("DWG_OBJECT_SEEDS_TO");
  if (!from.isEmpty() && !to.isEmpty())
    WriteSeeds(from, to);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dwg::SetChecksCompared(false);
  if (size < 1)
    return 0;
  dwg::Sections sections;
  sections.version = kVersions[data[0] % kVersions.size()];
  std::vector<dwg::ClassRecord> classes;
  for (size_t i = 0; i < kClassNames.size(); ++i) {
    dwg::ClassRecord& c = classes.emplace_back();
    c.number = int(500 + i);
    c.dxfName = QLatin1String(kClassNames[i]);
    c.isEntity = i < 9 || i == kClassNames.size() - 1;
  }
  std::vector<dwg::ObjectPlace> places;
  size_t at = 1;
  while (at + 5 <= size && places.size() < 64) {
    Record record;
    record.type = data[at] | (data[at + 1] << 8);
    record.handleBits = data[at + 2];
    record.dataBits = data[at + 3] | (data[at + 4] << 8);
    at += 5;
    const size_t bytes = std::min(size - at, size_t((record.dataBits + 7) / 8));
    record.dataBits = std::min<qint64>(record.dataBits, qint64(bytes) * 8);
    record.data = QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(bytes));
    at += bytes;
    places.push_back({places.size() + 1, sections.objects.size()});
    sections.objects += StoredObject(sections.version, record.type, record.handleBits, record.data, record.dataBits);
  }
  dwg::ObjectStore store;
  dxf::Database database;
  try {
    dwg::ReadObjects(sections, classes, places, store);
    dwg::AssembleDatabase(dwg::HeaderValues(), classes, store, database);
    // The checks the reader's callers make on what the objects name.
    QString deepest;
    (void)database.FindBlockCycle();
    (void)database.FindBlockNesting(deepest);
  } catch (const dwg::ReadError&) {
  }
  return 0;
}
