// The import of paper-space layouts as layout tabs and of their viewports as
// layout viewports, with the transforms between a viewport's model view and
// its place on paper.
#pragma once

#include "formats/DWGImportContext.h"
#include "geometry/CFTransform.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDrawObjectArray;

// The paper-space layouts, in tab order; the model layout is none of them.
int CountDWGLayouts(const dxf::Database& database);
// The layout's name, and its record in layout; an empty name past the end.
QString GetDWGLayoutByIndex(const dxf::Database& database, const dxf::LayoutRecord*& layout, int index);

// Model to paper for a plan view, in the file's units: the target and the
// view centre come to the viewport's centre, turned by the twist and scaled
// by the viewport's height over the view height.
CFTransform GetViewportModelToPaper(const dxf::ViewportData& viewport);
CFTransform GetViewportPaperToModel(const dxf::ViewportData& viewport);

// A viewport that is on and is not the paper-space view itself (number 1).
void ConvertDWGViewport(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// Each layout of the file, the empty ones too: its name and its objects, in
// tab order (the import leaves out a file's only layout when it is empty).
void ConvertDWGLayouts(DWGImportContext& context, QStringList& names, std::vector<CDrawObjectArray>& objects);

// A reference's rectangular clip, when enabled, as the placement's clip box
// in its definition's coordinates. A polygon that is an upright rectangle
// there is held the same way; any other polygon gives none and is counted
// for the report.
// Empty, or the lower-left and upper-right corners.
std::vector<CFPoint> GetDWGBlockClipBox(DWGImportContext& context, const dxf::Entity& reference);
