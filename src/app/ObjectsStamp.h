// What a count over the objects of a layout was made of: the array, its
// generation and size, and the points' label-look revision. A cache over
// the objects holds while the stamp does, and a change that only appended
// objects may extend it.
#pragma once

#include <QtGlobal>

#include <cstdint>

class CDrawObjectArray;
class CDrawObjectPtrArray;

class ObjectsStamp {
public:
  // Stamped with the array and the label looks as they stand.
  void Take(const CDrawObjectArray& objects);
  void Clear() { m_objects = nullptr; }
  [[nodiscard]] bool Holds(const CDrawObjectArray& objects) const;
  // The array stands as stamped with `appended` added at its end (whatever
  // its generation), the label looks at labelRevision before they came.
  [[nodiscard]] bool HeldBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                std::uint64_t labelRevision) const;

private:
  const CDrawObjectArray* m_objects = nullptr;
  std::uint64_t m_generation = 0;
  qsizetype m_count = 0;
  std::uint64_t m_labelRevision = 0;
};
