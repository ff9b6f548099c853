// The one notification of a change to the drawing: raised once per committed
// transaction and once per undo, redo or unerase, after the model is
// complete. The view turns it into drawing; nothing else draws model changes.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <cstdint>

struct NewObjectsCount;

struct DrawingChange {
  // The step kind (UndoStepKind) of a commit; for undo and redo the kind of
  // the level taken back or done again.
  int kind = 0;
  // The undo level the change made or left current.
  int level = 0;
  // Objects that appeared (added, or live again) and those that went
  // (erased, replaced, or taken back).
  CDrawObjectPtrArray shown;
  CDrawObjectPtrArray hidden;
  // The union of the extents of both lists, empty when both are; measured
  // when asked, since a point's labels are laid out for it (costly in a load
  // of a million points). The objects must still live.
  CFRect Extents() const;
  // An undo, redo or unerase: the picture is painted again.
  bool fromUndo = false;
  // False for a load: the loader asks for its own redraw or zoom.
  bool draw = true;
  // The points' label-look revision (CPointObject::LabelLookRevision) as the
  // commit began: what changed it since were the new objects; 0 for undo.
  std::uint64_t labelRevisionBefore = 0;
  // The new objects came measured (their label summaries made): the view
  // need not look at millions of them to learn that.
  bool measured = false;
  // The extents counts made of the new objects before they joined, if any.
  const NewObjectsCount* newCount = nullptr;
};

class DrawingChangeListener {
public:
  virtual ~DrawingChangeListener() = default;
  virtual void OnDrawingChanged(const DrawingChange& change) = 0;
};
