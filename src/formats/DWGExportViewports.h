// The export of layout viewports as paper-space viewports with their view,
// their frozen layers and, when turned or not rectangular, a clip outline.
#pragma once

#include "formats/DWGExport.h"

class CViewport;

void ExportDWGViewport(DWGExportContext& context, const CViewport& viewport, std::vector<dxf::Entity>& output);
