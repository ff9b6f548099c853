// The document's one test peer: tests and benchmarks that build a drawing
// record by record reach the current tab's array past the transaction (no
// undo level, no rules for new objects, no change notification).
#pragma once

#include "app/CVantroDoc.h"

class DocumentTestAccess {
public:
  static CDrawObjectArray& Objects(CVantroDoc& document) { return document.WritableObjects(); }
  static CDrawObjectArray& Objects(CTabSettings& tab) { return tab.m_objects; }
};
