#include "drawing/ui/DrawingAttributeDefinitions.h"

#include "app/CVantroDoc.h"
#include "config/Warnings.h"
#include "platform/Exceptions.h"

CAttributeDefinitionList DrawingAttributeDefinitions(CVantroDoc& document) {
  return CAttributeDefinitionList::FromStored(document.GetTables().attributeDefs);
}

void SetDrawingAttributeDefinitions(CVantroDoc& document, const CAttributeDefinitionList& list) {
  document.GetTables().attributeDefs = list.ToStored();
  document.SetModifiedFlag();
}

bool ReadDrawingAttributeDefinitions(CVantroDoc& document, CAttributeDefinitionList& list) {
  try {
    list = DrawingAttributeDefinitions(document);
    return true;
  } catch (const CException&) {
    ShowNotFoundWarning(QStringLiteral("The drawing's attribute definitions are damaged."));
    return false;
  }
}
