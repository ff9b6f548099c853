// The export of leaders as LEADER entities when dimensions are not exploded.
#pragma once

#include "formats/DWGExport.h"

class CLeader;

// The leader's path with its arrowhead, its dimension style and its text
// (written as text beside it); false when it has to go out as its pieces
// (R12, a curved path, fewer than two points).
bool ExportDWGLeader(DWGExportContext& context, const CLeader& leader, std::vector<dxf::Entity>& output, int depth);
