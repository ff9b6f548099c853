// Reads a DWG drawing into the foreign drawing database the DXF reader
// fills, so that one conversion serves both. A damaged or hostile file fails
// the result and leaves the database empty.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>

namespace dwg {

// Whether this reader knows the container of a file with this version text.
bool CanReadContainer(const QByteArray& versionText);
// Whether the file's container is known, or the file cannot be opened (its
// read then says why).
bool CanReadFile(const QString& path);

FileResult ReadDwgFile(const QString& path, dxf::Database& database,
                       dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);
FileResult ReadDwgData(const QByteArray& data, dxf::Database& database,
                       dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);
// The objects of sections any container filled.
FileResult ReadDwgSections(const Sections& sections, dxf::Database& database,
                           dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);

}  // namespace dwg
