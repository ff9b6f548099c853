// Reads object lists and extended-data lists from arbitrary bytes: any input
// must end in objects or the reader's own exception, never a crash, a hang, a
// leak or an allocation the input cannot back.
//
// The first byte chooses: bits 0-3 the file version (1 to 11), bit 4 a device
// that cannot tell its size, bit 5 the extended-data reader instead of the
// object list.
#include "FuzzEnvironment.h"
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

#include <cstdint>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const int fileVersion = (data[0] & 0x0F) % 11 + 1;
  const bool sequential = data[0] & 0x10;
  const bool extendedData = data[0] & 0x20;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  // Each input starts from the same program state.
  tv::SetMaxLayerCount(1024);
  environment.context.Document().SetFileVersion(fileVersion);
  try {
    if (sequential) {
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
