// The container of R13, R14 and R2000 drawings: the file header with its
// section locators, and the sections it points at, handed over whole.
#pragma once

#include "formats/dwg/DwgSections.h"

#include <QByteArray>

namespace dwg {

// Fills sections from the file's bytes; a damaged file throws a ReadError.
void ReadR13Container(const QByteArray& file, Sections& sections);

}  // namespace dwg
