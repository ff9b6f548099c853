// The import of layers, linetypes, colours and lineweights: the layer table
// once per file, and the properties of every converted object.
#pragma once

#include "formats/DWGImportContext.h"

#include <QString>

// Names, current layer and visibility of the program layers from the file's layers.
void ConvertDWGLayerTable(DWGImportContext& context);
// The program linetype of a linetype record (0 for by-layer, by-block and continuous).
int ConvertDWGLinetypes(DWGImportContext& context, const QString& name);
int GetDWGEntityLinetype(DWGImportContext& context, const dxf::Entity& entity, bool& byLayer);
// A Windows colour (red in the low byte).
unsigned GetDWGEntityColor(const dxf::Database& database, const dxf::Entity& entity, bool& byLayer);
int GetDWGEntityWidth(DWGImportContext& context, const dxf::Entity& entity, bool& byLayer);
int GetDWGEntityLayer(DWGImportContext& context, const dxf::Entity& entity, QString& layerName);
// Colour, linetype, width and layer of a converted object, with the by-layer marks.
void ApplyDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity, CDrawObject* object);
