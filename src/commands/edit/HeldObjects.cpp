// Whether a held object is still a live one of the drawing.
#include "commands/edit/HeldObjects.h"

#include "app/DrawingDocument.h"
#include "commands/CCommand.h"
#include "entities/CDrawObject.h"

// IsLiveObject receives the pointer only after the array has shown that it still belongs to the
// layout. An object that is found but erased answers false.
bool IsHeldObjectLive(const CCommand& command, const CDrawObject* object) {
  DrawingDocument* document = command.GetDocument();
  if (object == nullptr || document == nullptr)
    return false;
  for (const auto& candidate : document->GetCurrentObjectArray()) {
    if (candidate.get() == object)
      return CCommand::IsLiveObject(object);
  }
  return false;
}

// One walk collects the addresses, so many lookups cost no further walks. The set is a snapshot
// that later edits make stale; without a document it is empty.
std::unordered_set<const CDrawObject*> LiveObjectsOf(const CCommand& command) {
  std::unordered_set<const CDrawObject*> live;
  if (DrawingDocument* document = command.GetDocument()) {
    for (const auto& object : document->GetCurrentObjectArray()) {
      if (CCommand::IsLiveObject(object.get()))
        live.insert(object.get());
    }
  }
  return live;
}
