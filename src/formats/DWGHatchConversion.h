// The import of hatches as solid fills and pattern hatches, their boundary
// paths rebuilt from lines, arcs and circles.
#pragma once

#include "formats/DWGImportContext.h"

#include <vector>

class CDrawObjectArray;

// The boundary objects of every path of the hatch, appended to objects, and
// one object count per path that gave objects; returns the number of paths.
int ConvertDWGHatchLoops(DWGImportContext& context, const dxf::Entity& hatch, CDrawObjectArray& objects,
                         std::vector<int>& loopSizes);
// At most one fill or hatch. A pattern missing from the library is taken from
// the line families the hatch carries and joins the library; without them it
// is reported by name with the hatches of it and nothing is made. A gradient
// becomes a solid fill of its first colour, counted in the report.
void ConvertDWGHatch(DWGImportContext& context, const dxf::Entity& hatch, CDrawObjectArray& output);
