// The in-process hand-over to ".PASTEMATRIXTT" and ".PASTEPROFILE": a command that made a group
// for the user to place (a line, curve or text table, a profile graph) leaves the placement and
// its definition here and posts the paste command, which takes them instead
// of reading the clipboard. The user's clipboard is never touched.
#pragma once

#include "components/CComponentDefinition.h"
#include "entities/DrawObjectArray.h"

struct PasteHandOver {
  CDrawObjectArray objects;
  ComponentDefList definitions;

  [[nodiscard]] bool IsEmpty() const { return objects.IsEmpty(); }
  void Clear() {
    objects.DeleteAll();
    definitions.DeleteAll();
  }
};

// The run's one hand-over record.
inline PasteHandOver& GetPasteHandOver() {
  static PasteHandOver pending;
  return pending;
}
