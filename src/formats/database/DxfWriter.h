// Writes a foreign drawing database as a DXF file, ASCII or binary, R12 or
// R2000 to R2018: the header, the tables each version needs, the blocks, the
// entities and, from R2000 on, the objects with their handles.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace dxf {

// What a writer left out, by the entity's stored name and why ("TEXT (its
// rotation is not a finite number)"), and what it wrote changed ("MTEXT (its
// text was cut to 65535 of 70000 characters)"), each with how many.
struct SkippedKinds {
  QStringList kinds;
  std::vector<int> counts;
  QStringList changed;
  std::vector<int> changedCounts;
  void Add(const QString& kind);
  void AddChanged(const QString& what);
};

struct WriteOptions {
  Version version = Version::kR2000;  // R13 and R14 write R2000
  bool binary = false;
};

// The names of the image dictionary's entries for the image files, in
// their order: each file's base name, made unique.
QStringList ImageDictionaryNames(const QStringList& files);

// The version the writer writes for a requested one.
Version WrittenVersion(Version requested);
// An entity holding a value that is not a finite number is left out and
// counted in skipped (without skipped, a file's result warns of it).
QByteArray WriteDxfData(const Database& database, const WriteOptions& options,
                        SkippedKinds* skipped = nullptr);
// Written through a temporary file that replaces the target only when complete.
FileResult WriteDxfFile(const QString& path, const Database& database, const WriteOptions& options,
                        SkippedKinds* skipped = nullptr);

}  // namespace dxf
