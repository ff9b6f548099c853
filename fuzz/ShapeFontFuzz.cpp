// Converts compiled shape files from arbitrary bytes and imports the result:
// any input must end in a ".DAT" text or a refusal, never a crash, a hang or
// a leak.
#include "components/CComponentDefinition.h"
#include "entities/DrawObjectContext.h"
#include "entities/ShapeFontConverter.h"
#include "formats/ShapeFileImport.h"
#include "platform/Exceptions.h"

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
  const QString path = environment.folder.filePath(QStringLiteral("fuzz.shx"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  try {
    ComponentDefList definitions;
    (void)ImportShapeFile(path, definitions);
  } catch (const CException&) {
  }
  return 0;
}
