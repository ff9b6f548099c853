// Reads native font files from arbitrary bytes: any input must end in a font
// or the reader's own exception, never a crash, a hang or a leak.
//
// The first byte chooses: bit 0 clear, the bytes are the whole file (frame,
// header, deflate stream, trailer); set, they are the inflated contents, so
// the definitions reader is reached past the trailer's checksum.
#include "FuzzEnvironment.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectContext.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Environment {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
  }
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
  QTemporaryDir folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] & 1) {
      CNativeFont::ReadContents(QStringLiteral("MAIN"), bytes);
    } else {
      const QString path = environment.folder.filePath(QStringLiteral("MAIN.zqf"));
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
      file.write(bytes);
      file.close();
      CNativeFont::ReadFile(path);
    }
  } catch (const CException&) {
  }
  return 0;
}
