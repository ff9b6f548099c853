// The container of R2007 (AC1021) DWG files: Reed-Solomon coded, compressed
// pages behind a page map and a section map of their own.
#pragma once

#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>

namespace dwg {

// Reads every section of `file`, each page checked against its checksum, into
// `sections`; on failure the result names the fault and `sections` is left
// as it was.
FileResult ReadR2007Container(const QByteArray& file, Sections& sections);

}  // namespace dwg
