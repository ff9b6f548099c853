// Writes the drawing database the DXF writer writes as a DWG file, R2000
// (AC1015) or R2018 (AC1032): the header variables, the tables, the blocks
// with their entities, the layouts and the object map.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace dwg {

// The version written for a requested one: R2018 from R2004 on, else R2000.
dxf::Version WrittenDwgVersion(dxf::Version requested);

// Entities the writer has no form for, or whose values no file holds, by
// their stored name, with how many; and what it wrote changed.
using SkippedKinds = dxf::SkippedKinds;

QByteArray WriteDwgData(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped);
// Written through a temporary file that replaces the target only when complete.
FileResult WriteDwgFile(const QString& path, const dxf::Database& database, dxf::Version version,
                        SkippedKinds& skipped);

}  // namespace dwg
