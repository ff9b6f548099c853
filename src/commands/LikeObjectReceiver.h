// What the like command (".=O") asks of the command it was started over: the
// property changes of the edit and hatch families take the picked object.
#pragma once

class CDrawObject;

// A command that takes the object of a whole-object like-pick (".=O") before
// the "=" that reports it arrives as typed text.
class LikeObjectReceiver {
public:
  virtual ~LikeObjectReceiver() = default;
  // The object belongs to the drawing; it is used before the next input.
  virtual void SetLikeObject(CDrawObject* object) = 0;
};
