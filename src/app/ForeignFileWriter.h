// The writer of the DWG and DXF file kinds.
#pragma once

#include "util/FileResult.h"

#include <QString>

class DrawingWriteSource;

// Writes the drawing, or its highlighted entities, as DWG or DXF by the
// path's extension; the report goes to "ACADWrite.log". A file changed on
// disk since is replaced only when the user agrees (asked before the write).
[[nodiscard]] FileResult SaveForeignDrawing(DrawingWriteSource& source, const QString& path,
                                            bool selectionOnly);
