// The import of blocks as component definitions and of block references as
// placements of them, with their attribute definitions and values.
#pragma once

#include "formats/DWGImportContext.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDrawObjectArray;
class ComponentDefList;

// One definition per usable block, appended to the list, which the context
// then knows for the references. With "Bind XRefs" on, the DXF drawing an
// external reference names is read into its definition (its blocks named
// after the reference); a drawing not found or not read is listed and its
// definition stays empty, as does every unbound one.
void ConvertDWGBlockSection(DWGImportContext& context, ComponentDefList& definitions);
// A placement (or, for a MINSERT, one per cell) of the block's definition.
// A picture block (*X, *T, *D: a hatch, a table or a dimension of R12 to
// R14) becomes a definition when a reference first places it.
void ConvertDWGBlockReference(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// Whether the block holds only attribute definitions and entities coloured by block.
bool IsDWGBlockByBlock(const dxf::Database& database, const QString& name);
// Deletes the definitions without members and those named "AVE_RENDER",
// then every placement of them in the remaining definitions, the objects and
// the layouts' objects; returns the number of placements deleted.
qsizetype DropUnusableDefinitions(ComponentDefList& definitions, CDrawObjectArray& objects,
                                  std::vector<CDrawObjectArray>& layouts);
// Counts in the report the placements of the objects and layouts whose
// nested definitions hold more members than one walk of them visits (they
// are drawn in part, the rest as boxes).
void NoteOverNestedPlacements(DWGImportContext& context, const ComponentDefList& definitions,
                              const CDrawObjectArray& objects, const std::vector<CDrawObjectArray>& layouts);
// Deletes the component placements whose name is in the list (any case); returns how many.
qsizetype RemovePlacementsOf(const QStringList& names, CDrawObjectArray& objects);
