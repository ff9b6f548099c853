/*
 * Converts the attribute definitions between the stored form in the drawing's tables and a list
 * object; edits to that list reach the drawing only through SetDrawingAttributeDefinitions.
 */
#include "drawing/ui/DrawingAttributeDefinitions.h"

#include "app/DrawingDocument.h"
#include "config/Warnings.h"
#include "drawing/DrawingTables.h"
#include "platform/Exceptions.h"

CAttributeDefinitionList DrawingAttributeDefinitions(DrawingDocument& document) {
  return CAttributeDefinitionList::FromStored(document.GetTables().attributeDefs);
}

void SetDrawingAttributeDefinitions(DrawingDocument& document, const CAttributeDefinitionList& list) {
  document.GetTables().attributeDefs = list.ToStored();
  document.SetModifiedFlag();
}

bool ReadDrawingAttributeDefinitions(DrawingDocument& document, CAttributeDefinitionList& list) {
  try {
    // A throw comes before the assignment, so the caller's list keeps its earlier content when
    // false is returned.
    list = DrawingAttributeDefinitions(document);
    return true;
  } catch (const CException&) {
    ShowNotFoundWarning(QStringLiteral("The drawing's attribute definitions are damaged."));
    return false;
  }
}
