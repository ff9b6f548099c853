// Reads arbitrary bytes as a DXF or DWG drawing and converts it into program
// objects, the import's whole road after the database (the reader targets
// stop at the database): any input must end in objects with their report or
// a refusal that leaves nothing behind, never a crash, a hang or an
// allocation the input cannot back. The first byte chooses: bit 0 DWG, bit 1
// as an external reference, bit 2 exploded polylines, bit 3 a binary DXF.
#include "FuzzEnvironment.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfTagReader.h"
#include "platform/MessageBoxService.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

struct Environment : fuzz::PrivateHome {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
    // The hatch library, so that patterns are found, taken from files and drawn.
    (void)CreateConfigurationGlobals();
    if (CHatchPatternArray* library = GetHatchPatterns())
      patterns = *library;
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
  CHatchPatternArray patterns;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const uint8_t choice = data[0];
  const bool dwg = (choice & 1) != 0;
  QByteArray bytes;
  if (!dwg && (choice & 8) != 0)
    bytes.append(dxf::kBinarySentinel.data(), qsizetype(dxf::kBinarySentinel.size()));
  bytes.append(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QString path = environment.home.filePath(dwg ? QStringLiteral("in.dwg") : QStringLiteral("in.dxf"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      std::abort();
  }
  CLayerTable layers;
  CLinetypeMgr linetypes;
  DWGImportOptions options;
  options.explodePolylines = (choice & 4) != 0;
  ForeignDrawingContent content;
  FileResult result;
  if ((choice & 2) != 0) {
    CFPoint base;
    result = ImportDWGAsXRef(path, layers, linetypes, options, content, base);
  } else {
    result = ImportDWGDrawing(path, layers, linetypes, options, content);
  }
  // A refused file leaves nothing behind, and says why.
  if (!result && (!content.objects.IsEmpty() || content.definitions.GetSize() != 0 || result.errors.empty()))
    __builtin_trap();
  // Patterns a file brought stay out of the next input's library.
  if (CHatchPatternArray* library = GetHatchPatterns())
    *library = environment.patterns;
  return 0;
}
