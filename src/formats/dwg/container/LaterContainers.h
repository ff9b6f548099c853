// One entry for the containers of R2004 and later: the file's version text
// chooses the paged reader (AC1018, AC1024, AC1027, AC1032) or the R2007
// reader (AC1021).
#pragma once

#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>

namespace dwg {

// Whether `file` begins with the version text of a release from R2004 on.
bool IsLaterContainer(const QByteArray& file);
// Reads `file` with the reader of its release; on failure the result names
// the fault and `sections` is left as it was.
FileResult ReadLaterContainer(const QByteArray& file, Sections& sections);

}  // namespace dwg
