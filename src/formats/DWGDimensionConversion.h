// The import of dimension styles, dimensions and leaders: rotated and aligned
// dimensions become linear dimensions with their style's settings, read
// back from the text they show; every other kind and every leader arrives as
// the geometry it shows.
#pragma once

#include "formats/DWGImportContext.h"

#include <QSet>
#include <QString>

class CDrawObjectArray;
class DimSettings;

// The dimension variables of a style into a settings record; fields the
// style does not set keep what the record held.
void ConvertDWGDimensionStyles(const DWGImportContext& context, DimSettings& settings,
                               const dxf::DimStyleRecord& style);
// The style's settings, then prefix, suffix and replacement text from its
// DIMPOST, or when that is empty from the dimension's text override.
void ConvertDWGDimensionTexts(const DWGImportContext& context, DimSettings& settings, const dxf::Entity& dimension,
                              const dxf::DimStyleRecord& style, QString& prefix, QString& suffix,
                              QString& replacement);
// Corrects the settings from the texts of the dimension's picture block;
// answers the text the picture shows (its first line), empty without one.
QString ReadDWGDimensionBlockText(const DWGImportContext& context, DimSettings& settings,
                                  const dxf::BlockRecord* block);
// The arrowhead kind a block name stands for.
int DWGArrowTypeOfBlock(QString name);

// The names of the blocks dimensions show as their pictures: no definitions.
QSet<QString> DWGDimensionPictureBlocks(const dxf::Database& database);

void ConvertDWGDimension(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
void ConvertDWGLeader(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// A leader's arrowhead as its dimension style's leader arrow block names it:
// an oblique stroke at its first point for "_OBLIQUE" and "_ARCHTICK",
// nothing for "_NONE", else (the default among them) a closed filled arrow.
void AddDWGLeaderArrowhead(DWGImportContext& context, const dxf::Entity& leader, CDrawObjectArray& output);
