// HPGL plot files read back as straight lines: the pen is followed through
// its up, down, absolute and relative moves, and every pen-down move becomes a
// line in inches (1016 plotter units each). Pens, line types and the other
// plotter settings are not kept.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"
#include "util/FileResult.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

struct HPGLMove {
  CFPoint from;
  CFPoint to;
};

// The pen-down moves of an HPGL text, in inches. Line ends separate tokens
// like blanks, so a point whose y stands on the next line and a command that
// ends a line are read as they are meant.
std::vector<HPGLMove> ParseHPGL(QByteArrayView text);

// What every imported line gets: the drawing's current properties.
struct HPGLLineProperties {
  int layer = 0;
  COLORREF color = 0;
  int width = 1;
  int lineType = 0;
};

// Reads the file and appends one line per pen-down move; a file that cannot
// be read fails the result and appends nothing.
FileResult ImportHPGLFile(const QString& path, const HPGLLineProperties& properties, CDrawObjectArray& objects);
