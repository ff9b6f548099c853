// Puts the objects read from a DWG file together into the drawing database:
// names for the handles, entities into their blocks and layouts, vertices
// into their polylines and attributes into their inserts.
#pragma once

#include "formats/dwg/DwgObjects.h"
#include "util/FileResult.h"

namespace dwg {

// Chains of handles are walked without recursion and each object at most once.
// Model space is packed as it is resolved when asked to (the import's read).
void AssembleDatabase(const HeaderValues& header, const std::vector<ClassRecord>& classes, ObjectStore& store,
                      dxf::Database& database, dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole);

}  // namespace dwg
