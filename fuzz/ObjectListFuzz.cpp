// Reads object lists and extended-data lists from arbitrary bytes: any input
// must end in objects or the reader's own exception, never a crash, a hang, a
// leak or an allocation the input cannot back.
//
// The first byte chooses: bits 0-3 the file version (1 to 11), bit 4 a device
// that cannot tell its size, bit 5 the extended-data reader instead of the
// object list, bit 6 the input in memory, as a drawing inflated at once is
// read (where a long list is read on helper threads).
//
// The object lists of the repository's saved drawings are read back whole
// before the run starts, or it does not; with OBJECT_LIST_SEEDS_TO (a folder)
// set, the target writes them there first as seeds, in the form above.
#include "FuzzEnvironment.h"
#include "SeedDrawings.h"
#include "config/LayerTableAccess.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/ObjectList.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "support/SequentialBuffer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Answers every box without keeping it: a long run shows millions.
struct Environment {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
  }
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
};

Environment& TheEnvironment() {
  static Environment environment;
  return environment;
}

// The list as the version of its drawing stores it, behind its selector byte.
QByteArray StoredList(CDrawObjectArray& objects, int fileVersion) {
  QByteArray bytes(1, char(fileVersion - 1));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly | QIODevice::Append);
  CArchive ar(&buffer, CArchive::store);
  objects.SerializeObjects(ar, fileVersion);
  ar.Close();
  return bytes;
}

void Read(CArchive& ar, int fileVersion, bool extendedData) {
  if (extendedData) {
    XDataMgr manager;
    manager.Serialize(ar);
    return;
  }
  CDrawObjectArray objects;
  objects.SerializeObjects(ar, fileVersion);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Environment& environment = TheEnvironment();
  fuzz::VersionHost host(environment.context.Document());
  std::vector<NativeFileContent> drawings = fuzz::ReadSeedDrawingsWhole(host);
  const QString to = qEnvironmentVariable("OBJECT_LIST_SEEDS_TO");
  if (!to.isEmpty())
    QDir().mkpath(to);
  const QStringList paths = fuzz::SeedDrawingPaths();
  for (size_t i = 0; i < drawings.size(); ++i) {
    NativeFileContent& drawing = drawings[i];
    if (drawing.objects.IsEmpty())
      continue;
    environment.context.Document().SetFileVersion(drawing.schema);
    const QByteArray list = StoredList(drawing.objects, drawing.schema);
    // Read back as the run reads it: every object of the drawing arrives.
    QBuffer buffer;
    buffer.setData(list.sliced(1));
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    CDrawObjectArray objects;
    try {
      objects.SerializeObjects(ar, drawing.schema);
    } catch (const CException& error) {
      std::fprintf(stderr, "fuzz: the object list of %s does not read back: %s\n", qPrintable(paths[qsizetype(i)]),
                   qPrintable(error.GetErrorMessage()));
      std::exit(1);
    }
    if (objects.GetSize() != drawing.objects.GetSize()) {
      std::fprintf(stderr, "fuzz: the object list of %s reads back %d of %d objects\n",
                   qPrintable(paths[qsizetype(i)]), int(objects.GetSize()), int(drawing.objects.GetSize()));
      std::exit(1);
    }
    if (!to.isEmpty()) {
      const QString name = QFileInfo(paths[qsizetype(i)]).fileName();
      QByteArray bytes = list;
      // A long list is read on helper threads from memory: its seed is its
      // first 128 KiB there, saying the least count that is read so. A
      // whole one would make every input of the run megabytes long.
      if (objects.GetSize() >= kParallelListSize) {
        bytes = list.first(std::min<qsizetype>(list.size(), 1 + (qsizetype(128) << 10)));
        bytes[0] = char(bytes[0] | 0x40);
        qToLittleEndian<qint32>(kParallelListSize, bytes.data() + 1);
      }
      QFile seed(QDir(to).filePath(name + QStringLiteral(".list")));
      if (!seed.open(QIODevice::WriteOnly) || seed.write(bytes) != bytes.size())
        std::exit(1);
    }
  }
  environment.context.Document().SetFileVersion(11);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Environment& environment = TheEnvironment();
  if (size == 0)
    return 0;
  const int fileVersion = (data[0] & 0x0F) % 11 + 1;
  const bool sequential = data[0] & 0x10;
  const bool extendedData = data[0] & 0x20;
  const bool inMemory = data[0] & 0x40;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  // Each input starts from the same program state.
  tv::SetMaxLayerCount(1024);
  environment.context.Document().SetFileVersion(fileVersion);
  try {
    if (inMemory) {
      CArchive ar{QByteArrayView(bytes)};
      Read(ar, fileVersion, extendedData);
    } else if (sequential) {
      SequentialBuffer stream(bytes);
      CArchive ar(&stream, CArchive::load);
      Read(ar, fileVersion, extendedData);
    } else {
      QBuffer buffer;
      buffer.setData(bytes);
      buffer.open(QIODevice::ReadOnly);
      CArchive ar(&buffer, CArchive::load);
      Read(ar, fileVersion, extendedData);
    }
  } catch (const CException&) {
  }
  return 0;
}
