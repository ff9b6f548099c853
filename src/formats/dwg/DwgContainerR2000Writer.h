// Writes the R2000 (AC1015) container: the file header with its section
// locators, then the preview, header, classes, objects, object map and the
// two small sections other programs expect.
#pragma once

#include "formats/dwg/DwgObjectWriter.h"

#include <QByteArray>

namespace dwg {

QByteArray WriteR2000Container(const WrittenObjects& written);

}  // namespace dwg
