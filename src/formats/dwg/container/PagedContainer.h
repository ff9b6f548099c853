// The paged, compressed DWG container of R2004 and later (AC1018, AC1024,
// AC1027, AC1032): a file's bytes into its sections and sections into bytes.
#pragma once

#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>

namespace dwg {

// Reads every section of `file`, each page checked against its checksum, into
// `sections`; on failure the result names the fault and `sections` is left
// as it was.
FileResult ReadPagedContainer(const QByteArray& file, Sections& sections);

// Writes `sections` as an AC1032 (R2018) file: the header, classes, handles
// and objects compressed, the preview, summary and application information
// stored as they are, then the section map, the page map and the header's copy.
FileResult WritePagedContainer(const Sections& sections, QByteArray& file);

}  // namespace dwg
