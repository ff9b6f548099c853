// The stamp of a count over a layout's objects.
#include "app/ObjectsStamp.h"

#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"

void ObjectsStamp::Take(const CDrawObjectArray& objects) {
  m_objects = &objects;
  m_generation = objects.GetGeneration();
  m_count = objects.GetSize();
  m_labelRevision = CPointObject::LabelLookRevision();
}

bool ObjectsStamp::Holds(const CDrawObjectArray& objects) const {
  return m_objects == &objects && m_generation == objects.GetGeneration() &&
         m_labelRevision == CPointObject::LabelLookRevision();
}

bool ObjectsStamp::HeldBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                              std::uint64_t labelRevision) const {
  if (m_objects != &objects || m_labelRevision != labelRevision ||
      objects.GetSize() != m_count + appended.GetSize())
    return false;
  // Anything taken away or moved would leave other objects at the end.
  for (qsizetype i = 0; i < appended.GetSize(); ++i) {
    if (objects.GetAt(m_count + i) != appended.GetAt(i))
      return false;
  }
  return true;
}
