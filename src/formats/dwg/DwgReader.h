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
// The release names of a DWG version text ("R11/R12" for "AC1009"); empty
// for a text no release wrote.
QString ReleaseNames(const QByteArray& versionText);
// Why a file that begins with these bytes is not read, as a clause after
// "the file": "is not a DWG drawing", or which release it is and which are
// read; empty when its container is read.
QString UnreadFileReason(const QByteArray& firstBytes);
// The same for a file on disk; empty too when it cannot be opened (its read
// then says why).
QString UnreadFileReason(const QString& path);

FileResult ReadDwgFile(const QString& path, dxf::Database& database,
                       dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);
FileResult ReadDwgData(const QByteArray& data, dxf::Database& database,
                       dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);
// The objects of sections any container filled.
FileResult ReadDwgSections(const Sections& sections, dxf::Database& database,
                           dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);

}  // namespace dwg
