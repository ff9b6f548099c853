// The import of layers, linetypes, colours and lineweights: the layer table
// once per file, and the properties of every converted object.
#pragma once

#include "formats/DWGImportContext.h"

#include <QString>

// Names, current layer and visibility of the program layers from the file's layers.
void ConvertDWGLayerTable(DWGImportContext& context);
// The program linetype of a linetype record (0 for by-layer, by-block and continuous).
int ConvertDWGLinetypes(DWGImportContext& context, const QString& name);
// A Windows colour (red in the low byte).
unsigned GetDWGEntityColor(const dxf::Database& database, const dxf::Entity& entity, bool& byLayer);
// The program layer of the entity's layer, shown as the file's record of it says.
int GetDWGEntityLayer(DWGImportContext& context, const dxf::Entity& entity, QString& layerName);

// An entity's common properties in the program's terms, as its objects take
// them; the by-layer marks are set only when the layers keep their values.
struct DWGCommonProperties {
  unsigned color = 0;  // a Windows colour
  int linetype = 0;
  int width = 0;
  int layer = 0;
  bool colorByLayer = false;
  bool linetypeByLayer = false;
  bool widthByLayer = false;
  // The file's lineweight when no width number stands for it (0.18 mm), else 0.
  int keptLineweight = 0;
};
// Resolves them with one look at the entity's layer (and the layer shown as its record says).
DWGCommonProperties ResolveDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity);
void ApplyDWGCommonProperties(const DWGCommonProperties& properties, CDrawObject& object);
// Both, for one converted object.
void ApplyDWGCommonProperties(DWGImportContext& context, const dxf::Entity& entity, CDrawObject* object);
