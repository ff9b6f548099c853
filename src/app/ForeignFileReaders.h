// The readers of the file kinds other programs write (DWG and DXF, Kestrin
// and Morvane drawings) and of imported line work (EPS, metafiles, HPGL).
// Each reads the whole file before the drawing changes; a file that does not
// read changes nothing.
#pragma once

#include "util/FileResult.h"

#include <QString>

class DrawingReadTarget;

// Reads a DXF or DWG drawing whole, then applies its objects, layer names and
// visibility (merged as set); the import report goes to "ACADRead.log".
[[nodiscard]] FileResult LoadForeignDrawing(DrawingReadTarget& target, const QString& path);
// A Kestrin drawing, converted whole before the drawing changes; its settings
// block is applied when "ReadKSDHeader" is on and the drawing is empty.
[[nodiscard]] FileResult LoadKSDDrawing(DrawingReadTarget& target, const QString& path);
// A Morvane drawing, read whole before the drawing changes: its layer
// names, component definitions and objects.
[[nodiscard]] FileResult LoadMVDDrawing(DrawingReadTarget& target, const QString& path);
// The line work of an EPS file becomes lines and Béziers with the current
// properties, merged into the current layout in one undo step.
[[nodiscard]] FileResult ImportEps(DrawingReadTarget& target, const QString& path);
// A WMF or EMF metafile's lines, arcs, ellipses and Béziers in their pen
// colours with the current layer, width and linetype, in one undo step.
[[nodiscard]] FileResult ImportMetafile(DrawingReadTarget& target, const QString& path);
// A plot file's pen-down moves merged into the current layout in one undo
// step with the current properties; the drawing keeps its name. The view
// then shows the extents.
[[nodiscard]] FileResult ImportHpgl(DrawingReadTarget& target, const QString& path);
