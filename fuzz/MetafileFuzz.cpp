// Reads WMF and EMF metafiles from arbitrary bytes: any input must end in
// primitives or a refusal, never a crash, a hang or a read past the data.
// The first byte chooses the kind.
#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "formats/MetafileImport.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TestDrawObjectContext context;
  static const bool kInstalled = (SetDrawObjectContext(&context), true);
  (void)kInstalled;
  if (size == 0)
    return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const std::unique_ptr<MetafileData> metafile =
      ReadMetafileBytes(bytes, (data[0] & 1) != 0 ? MetafileData::kEmf : MetafileData::kPlainWmf);
  if (metafile) {
    CDrawObjectArray objects;
    BuildMetafileObjects(*metafile, {}, objects);
  }
  return 0;
}
