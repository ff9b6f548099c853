// The import of blocks as component definitions and of block references as
// placements of them, with their attribute definitions and values.
#pragma once

#include "formats/DWGImportContext.h"

#include <QString>
#include <QStringList>

class CDrawObjectArray;
class ComponentDefList;

// One definition per usable block, appended to the list, which the context
// then knows for the references. External references are never read: their
// paths are listed as not found and their definitions stay empty.
void ConvertDWGBlockSection(DWGImportContext& context, ComponentDefList& definitions);
// A placement (or, for a MINSERT, one per cell) of the block's definition.
void ConvertDWGBlockReference(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// Whether the block holds only attribute definitions and entities coloured by block.
bool IsDWGBlockByBlock(const dxf::Database& database, const QString& name);
// Deletes the definitions without members and those named "AVE_RENDER",
// then every placement of them in the remaining definitions and the objects.
void DropUnusableDefinitions(ComponentDefList& definitions, CDrawObjectArray& objects);
// Deletes the component placements whose name is in the list (any case).
void RemovePlacementsOf(const QStringList& names, CDrawObjectArray& objects);
