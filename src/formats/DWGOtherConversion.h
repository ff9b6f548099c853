// The import of the remaining entity kinds: traces, solids and 3D faces as
// fills and outlines, wipeouts as their outline, proxy objects as lines of
// the import report.
#pragma once

#include "formats/DWGImportContext.h"

// Traces and solids become fills bounded by their four corners; 3D faces
// become their edges, or a surface triangle.
void ConvertDWGCorners(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// A wipeout becomes the outline of what it masks.
void ConvertDWGWipeout(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// Kinds without a converter of their own: construction lines and rays become
// lines cut to the drawing's box, multi-lines the lines of their elements,
// meshes the edges of their faces, feature control frames their text,
// multi-leaders their lines and text, a table is exploded into the pieces of the
// block that draws it; the rest are counted as not converted.
void ConvertDWGOtherEntity(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// Proxies are never run: counted under the class they stand for.
void ConvertDWGProxy(DWGImportContext& context, const dxf::Entity& entity);
