// The export of dimension settings as dimension style records and of
// dimensions as DIMENSION entities whose pictures are the program's own
// pieces in a block of their own.
#pragma once

#include "formats/DWGExport.h"

class CDimensionBase;
class DimSettings;

// The dimension variables of a settings record in a new style record (unnamed).
void FillDWGDimStyle(DWGExportContext& context, dxf::DimStyleRecord& record, const DimSettings& settings);
// The compared variables are equal; font and unit format are not compared,
// so dimensions differing only in those share the first record.
bool SameDWGDimStyle(const dxf::DimStyleRecord& a, const dxf::DimStyleRecord& b);
// The name of an equal style record, or of a new one named "DimStyle%d".
QString ExportDWGDimensionStyles(DWGExportContext& context, const DimSettings& settings);
// The DIMENSION entities of the four kinds of dimension are written by their
// kinds' writers (DWGExportKinds.h).
