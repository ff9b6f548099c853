// Reads Morvane drawings, symbol libraries and fonts from arbitrary bytes:
// any input must end in objects or a refusal, never a crash, a hang or a
// leak. The first byte chooses the reader.
#include "components/CComponentDefinition.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/MvdReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Environment {
  Environment() { SetDrawObjectContext(&context); }
  TestDrawObjectContext context;
  QTemporaryDir folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const QString path = environment.folder.filePath(QStringLiteral("fuzz.mvd"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 0;
  file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
  file.close();
  ComponentDefList definitions;
  switch (data[0] % 3) {
    case 0: {
      CLayerTable layers;
      CLinetypeMgr linetypes;
      ForeignDrawingContent content;
      (void)ReadMVDDrawing(path, layers, &linetypes, content);
      break;
    }
    case 1: (void)ReadMVSSymbolLibrary(path, definitions); break;
    default: (void)ReadOldSymbolFile(path, definitions); break;
  }
  return 0;
}
