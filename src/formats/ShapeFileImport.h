// Compiled shape files imported as component definitions, one per shape, made
// of lines and arcs: the shape converter writes the ".DAT" path text, which is
// read back here. Shape 65 of "romans.shx" becomes the definition "romans065".
#pragma once

#include "components/CComponentDefinition.h"
#include "geometry/CFPoint.h"
#include "util/FileResult.h"

#include <QString>
#include <QTextStream>

#include <memory>
#include <vector>

class CNativeFont;

// Converts the shape file and reads every shape with rows into a definition
// appended to the list (a shape number already in the list keeps the first).
// Fails with "Error Converting: <path>" when the file could not be converted
// or read, or gave no definition; the list then gains nothing.
FileResult ImportShapeFile(const QString& path, ComponentDefList& definitions);

// One shape record of an open ".DAT" text; false at the end of the text. A
// line without a comma is skipped.
bool ReadShapeDatFile(const QString& path, QTextStream& dat, ComponentDefList& definitions);

// At the end of an arc's rows: five or more points become the arc through
// the first, the (n/2+1)-th and the last when it is a real arc; otherwise the
// points are joined by lines.
void AddShapePath(CComponentDefinition& definition, const std::vector<CFPoint>& path);

// The imported definitions of shapes 0 to 255 (named after baseName and the
// shape number) as the characters of a native font of the name, in capitals;
// their strokes as the shapes drew them in the unit cell.
std::unique_ptr<CNativeFont> MakeShapeFont(const QString& fontName, const QString& baseName,
                                           const ComponentDefList& definitions);
