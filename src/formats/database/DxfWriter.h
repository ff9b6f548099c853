// Writes a foreign drawing database as a DXF file, ASCII or binary, R12 or
// R2000 to R2018: the header, the tables each version needs, the blocks, the
// entities and, from R2000 on, the objects with their handles.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dxf {

struct WriteOptions {
  Version version = Version::kR2000;  // R13 and R14 write R2000
  bool binary = false;
};

// The names of the image dictionary's entries for the image files, in
// their order: each file's base name, made unique.
QStringList ImageDictionaryNames(const QStringList& files);

// The version the writer writes for a requested one.
Version WrittenVersion(Version requested);
QByteArray WriteDxfData(const Database& database, const WriteOptions& options);
// Written through a temporary file that replaces the target only when complete.
FileResult WriteDxfFile(const QString& path, const Database& database, const WriteOptions& options);

}  // namespace dxf
