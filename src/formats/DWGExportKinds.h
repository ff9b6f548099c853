// The export writer's function for each entity kind, as the kind table
// (entities/EntityKinds.def) names them in its Export column.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <vector>

class CDrawObject;
class DWGExportContext;

namespace DWGExportKinds {

// Builds the object, of the function's kind, into the list; depth counts the
// explodes that led to it.
using ExportFunction = void (*)(DWGExportContext& context, const CDrawObject& object,
                                std::vector<dxf::Entity>& output, int depth);

void ExportPoint(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportLine(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportArc(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportCircle(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// Ellipses and elliptical arcs.
void ExportEllipse(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// A bulge polyline as a light polyline, a fitted curve as a spline.
void ExportComplexCurve(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// A Bezier or a parabola as one cubic spline span.
void ExportSplineSpan(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportText(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportPlacement(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// Fills and hatches.
void ExportHatch(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// An external reference as a reference to an XREF block naming its file.
void ExportXRef(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportViewport(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportLeader(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// Dimensions as DIMENSION entities unless dimensions are exploded (formats/DWGExportDimensions.cpp).
void ExportLinearDimension(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportAngularDimension(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportRadialDimension(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportDiameterDimension(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// An image linking a copy of its picture beside the output (DXF or DWG); an
// OLE object read from a foreign frame as that frame (formats/DWGExportImages.cpp).
void ExportImage(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
void ExportOleFrame(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// The object's exploded pieces, each by its own kind.
void ExportExploded(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);
// Nothing is written; the kind is named in the report's list of what was not written.
void NotExported(DWGExportContext&, const CDrawObject&, std::vector<dxf::Entity>&, int depth);

// The function of the code's row; ExportExploded for a code without a row.
[[nodiscard]] ExportFunction ExporterOf(int typeCode);

}  // namespace DWGExportKinds
