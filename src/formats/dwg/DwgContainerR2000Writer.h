// Writes the R2000 (AC1015) container: the file header with its section
// locators, then the auxiliary header, preview, header, classes, objects,
// object map and template.
#pragma once

#include "formats/dwg/DwgObjectWriter.h"

#include <QByteArray>

namespace dwg {

// The objects section becomes the file in place, so that a large drawing is not held twice.
QByteArray WriteR2000Container(WrittenObjects&& written);

}  // namespace dwg
