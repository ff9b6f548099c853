// Reads Kestrin drawings and component files from arbitrary bytes: any input
// must end in objects or a refusal, never a crash, a hang or an allocation
// sized by an unchecked count. The first byte chooses the container form.
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "formats/KsdReader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TestDrawObjectContext context;
  static const bool kInstalled = (SetDrawObjectContext(&context), true);
  (void)kInstalled;
  if (size == 0)
    return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  KsdImportOptions options;
  options.header = (data[0] & 1) != 0 ? KsdHeaderMode::kHeaderless : KsdHeaderMode::kWithHeader;
  CLinetypeMgr linetypes;
  options.linetypes = &linetypes;
  CLayerTable layers;
  ForeignDrawingContent content;
  KsdReadOutcome outcome;
  (void)ConvertKsdFile(bytes, (data[0] & 2) != 0 ? QStringLiteral("a.CMP") : QStringLiteral("a.ksd"), options, layers,
                       content, outcome);
  return 0;
}
