/*
 * Replaces the highlighted selection with one placement of a newly built component definition. All
 * the work happens in Start, which returns true on every path and so never waits for input. A
 * single transaction carries the definition, the erasure and the placement.
 */
#include "components/ui/CSelectionGroupCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/TransformedCopies.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ComponentCreation.h"
#include "components/GroupTables.h"
#include "config/Settings.h"
#include "objectgeometry/ObjectArrays.h"
#include "platform/MessageBoxService.h"

IMPLEMENT_SERIAL(CSelectionGroupCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionGroupCommand::Start() {
  DrawingDocument* document = GetDocument();
  CDrawObjectPtrArray selected;
  if (!document || !TakeHighlightedSelection(*this, selected))
    return true;
  UnhighlightObjects(selected);
  CDrawObjectPtrArray members;
  // Objects that cannot be members are left out of the group and are not erased; if none remain,
  // the drawing stays unchanged.
  for (CDrawObject* object : selected) {
    if (CanBeComponentMember(*object))
      members.Add(object);
  }
  if (members.IsEmpty())
    return true;
  CFRect extents = GetArrayExtents(members);
  extents.NormalizeRect();
  // Extents from 10 to 30 across and 0 to 8 up give (20, 4). The point serves both as the
  // definition's base and as the placement's position.
  const CFPoint base((extents.left + extents.right) / 2.0, (extents.top + extents.bottom) / 2.0);
  const QString name = MakeGroupName(QString(), QStringLiteral("__GROUP__"), [document](const QString& candidate) {
    return document->HasComponentDefinition(candidate);
  });
  int dropped = 0;
  std::unique_ptr<CComponentDefinition> definition =
      MakeComponentDefinition(members.Objects(), name, base, {}, dropped);
  if (dropped > 0)
    tv::MessageBox(QStringLiteral("Invalid object created"));
  auto placement = std::make_unique<CComponentPlace>(name, GetLayerForNewComponents(*GetSettingValues()),
                                                     CFSize(1.0, 1.0), 0.0, base);
  placement->SetDocument(document);
  DrawingTransaction change = BeginChange(kUndoDefinitionChange);
  change.AddDefinition(std::move(definition), true);
  change.Erase(members);
  change.Add(std::move(placement));
  change.Commit();
  return true;
}
