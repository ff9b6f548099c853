// Reads a DXF file, ASCII or binary, R12 to R2018, into a foreign drawing
// database. The whole file is read and checked before the caller sees any of
// it: a damaged or hostile file gives an error in the result and leaves the
// database empty.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "util/FileResult.h"

#include <QByteArrayView>
#include <QString>

namespace dxf {

class ReadProgress;

// The progress, when given, hears how far the read has come, the end included.
FileResult ReadDxfFile(const QString& path, Database& database, ReadProgress* progress = nullptr,
                       ModelSpace modelSpace = ModelSpace::kWhole);
FileResult ReadDxfData(QByteArrayView data, Database& database, ReadProgress* progress = nullptr,
                       ModelSpace modelSpace = ModelSpace::kWhole);

}  // namespace dxf
