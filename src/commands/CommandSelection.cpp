// The command base's selection helpers: the current selection a command may
// take, read from the highlight marks of the current layout.
#include "commands/CCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CSelectionSet.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"

bool CCommand::GetSelectedObjects(CDrawObjectPtrArray& objects, bool allowEmptyInMacro) {
  const qsizetype before = objects.GetSize();
  if (DrawingDocument* document = GetDocument()) {
    const CLayerTable& layers = document->GetLayerTable();
    const unsigned id = GetCommandId();
    const CDrawObjectArray& array = document->GetCurrentObjectArray();
    CSelectionSet::Collect(array, objects, [&](CDrawObject& object) {
      const int layer = object.GetLayer();
      return layers.IsObjectDisplayed(object) && !layers.IsLockedFor(layer, id) &&
             !layers.IsProtectedFor(layer, id) && AcceptsObject(&object);
    });
    if (objects.GetSize() > before) {
      CDrawObjectPtrArray taken;
      for (qsizetype i = before; i < objects.GetSize(); ++i)
        taken.Add(objects.GetAt(i));
      GetSelectionSet().RememberPrevious(array, taken);
    }
  }
  if (objects.GetSize() > before)
    return true;
  if (!(allowEmptyInMacro && IsMacroStarted()))
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected - Command aborted"));
  return false;
}

bool CCommand::AnyObjectHighlighted() const {
  DrawingDocument* document = GetDocument();
  return document && CSelectionSet::AnyHighlighted(document->GetCurrentObjectArray());
}
