/*
 * Walks the current object array from its end and hands the first object that is neither null,
 * erased nor on a hidden layer to CObjectEraseCommand's EraseObject; when none qualifies, the
 * drawing stays unchanged.
 */
#include "commands/edit/CEraseLastCommand.h"

#include "app/DrawingDocument.h"
#include "commands/edit/CObjectEraseCommand.h"
#include "entities/CDrawObject.h"

IMPLEMENT_SERIAL(CEraseLastCommand, CCommand, 1, ClassCategory::plain);

bool CEraseLastCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object && !object->IsErased() && !IsLayerHidden(object->GetLayer())) {
      CObjectEraseCommand::EraseObject(*this, object);
      break;
    }
  }
  return true;
}
