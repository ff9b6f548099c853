// Objects a command holds across user input: an undo or another command may
// have taken them out of the drawing, or deleted them, meanwhile.
#pragma once

#include <unordered_set>

class CCommand;
class CDrawObject;

// The object is one of the current layout's and not erased; the pointer is
// compared, never followed, until it is found there.
[[nodiscard]] bool IsHeldObjectLive(const CCommand& command, const CDrawObject* object);

// The live objects of the current layout, to test many held objects at once.
[[nodiscard]] std::unordered_set<const CDrawObject*> LiveObjectsOf(const CCommand& command);
