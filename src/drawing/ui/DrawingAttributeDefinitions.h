// The current drawing's attribute definition list, which its tables keep in
// the stored form.
#pragma once

#include "components/CAttributeDefinitionList.h"

class CVantroDoc;

// Throws CArchiveException when the stored list is damaged.
CAttributeDefinitionList DrawingAttributeDefinitions(CVantroDoc& document);
// Stores the list and marks the drawing changed.
void SetDrawingAttributeDefinitions(CVantroDoc& document, const CAttributeDefinitionList& list);

// The list, or false after the damage warning was shown (the stored bytes stay).
bool ReadDrawingAttributeDefinitions(CVantroDoc& document, CAttributeDefinitionList& list);
