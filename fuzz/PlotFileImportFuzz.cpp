// Reads arbitrary bytes as the plot and page files the program imports as
// line work: Encapsulated PostScript (first byte even) and HPGL (odd). Any
// input must end in lines or the reader's failed result with nothing
// appended, never a crash, a hang or an allocation the input cannot back.
#include "FuzzEnvironment.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/EpsImport.h"
#include "formats/HPGLImport.h"
#include "platform/MessageBoxService.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Environment {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
  }
  QTemporaryDir folder;
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const bool hpgl = (data[0] & 1) != 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QString path =
      environment.folder.filePath(hpgl ? QStringLiteral("in.plt") : QStringLiteral("in.eps"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      std::abort();
  }
  CDrawObjectArray objects;
  FileResult result;
  if (hpgl) {
    (void)ParseHPGL(bytes);
    result = ImportHPGLFile(path, HPGLLineProperties(), objects);
  } else {
    result = ImportEPSFile(path, EpsObjectProperties(), objects);
  }
  if (!result && !objects.IsEmpty())
    __builtin_trap();
  return 0;
}
