// The current drawing's attribute definition list, which its tables keep in
// the stored form.
#pragma once

#include "components/CAttributeDefinitionList.h"

class DrawingDocument;

// Throws CArchiveException when the stored list is damaged.
CAttributeDefinitionList DrawingAttributeDefinitions(DrawingDocument& document);
// Stores the list and marks the drawing changed.
void SetDrawingAttributeDefinitions(DrawingDocument& document, const CAttributeDefinitionList& list);

// The list, or false after the damage warning was shown (the stored bytes stay).
bool ReadDrawingAttributeDefinitions(DrawingDocument& document, CAttributeDefinitionList& list);
