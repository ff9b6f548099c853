// The extents of a list of objects gathered one object at a time, as
// CVantroDoc::GetObjectsExtents gathers them, so that a pass that visits the
// objects anyway can give the same box without a second walk.
#pragma once

#include "entities/CDrawObject.h"
#include "geometry/CFRect.h"

class ObjectsExtents {
public:
  void Add(CDrawObject& object) {
    CFRect r;
    object.GetExtents(r);
    if (m_first)
      m_extents = r;
    else
      m_extents.UnionRect(r);
    m_first = false;
  }
  [[nodiscard]] const CFRect& Get() const { return m_extents; }

private:
  CFRect m_extents;
  bool m_first = true;
};
