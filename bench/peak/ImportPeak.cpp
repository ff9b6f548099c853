// Imports one DXF or DWG drawing the way the program's load does (read into
// the drawing database, converted into objects) and exits: a process of its
// own, so that its peak resident memory is the import's alone:
//   /usr/bin/time -v tv_import_peak [--whole] FILE
// --whole reads the DXF file's model space whole instead of packed, as the
// import did before it packed. The import benchmarks start it beside the peers.
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const bool whole = argc == 3 && std::strcmp(argv[1], "--whole") == 0;
  if (argc != 2 && !whole) {
    std::fprintf(stderr, "usage: tv_import_peak [--whole] FILE\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[argc - 1]);
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CLayerTable layers;
  ForeignDrawingContent content;
  FileResult result;
  if (whole) {
    dxf::Database db;
    result = dxf::ReadDxfFile(path, db);
    if (result) {
      DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), path);
      ConvertDWGDatabase(import, content);
    }
  } else {
    result = ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
  }
  if (!result) {
    std::fprintf(stderr, "%s\n", qPrintable(result.ErrorText()));
    return 1;
  }
  std::printf("%lld objects\n", static_cast<long long>(content.objects.GetSize()));
  return 0;
}
