/*
 * Keeps the selection as a highlight mark on the objects themselves, so the static methods need
 * only an object or a layout's array and hold no state. What the set does store is the previous
 * selection: an array address and the places of the objects in it. RememberPrevious fills these
 * and SelectPrevious turns them back into marks.
 */
#include "commands/CSelectionSet.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <unordered_set>

void CSelectionSet::Collect(const CDrawObjectArray& array, CDrawObjectPtrArray& objects,
                            const Accept& accept) {
  for (const auto& object : array) {
    if (object->IsHighlighted() && !object->IsErased() && (!accept || accept(*object)))
      objects.Add(object.get());
  }
}

bool CSelectionSet::AnyHighlighted(const CDrawObjectArray& array) {
  for (const auto& object : array) {
    if (object->IsHighlighted() && !object->IsErased())
      return true;
  }
  return false;
}

bool CSelectionSet::Add(CDrawObject* object) {
  if (!object || object->IsErased() || object->IsHighlighted())
    return false;
  object->SetHighlighted(true);
  return true;
}

bool CSelectionSet::Remove(CDrawObject* object) {
  if (!object || !object->IsHighlighted())
    return false;
  object->SetHighlighted(false);
  return true;
}

bool CSelectionSet::Toggle(CDrawObject* object) {
  if (!object || object->IsErased())
    return false;
  object->SetHighlighted(!object->IsHighlighted());
  return object->IsHighlighted();
}

// Erased objects lose their mark too, but are left out of cleared. A null cleared means the caller
// needs no list.
void CSelectionSet::Clear(const CDrawObjectArray& array, CDrawObjectPtrArray* cleared) {
  for (const auto& object : array) {
    if (!object->IsHighlighted())
      continue;
    object->SetHighlighted(false);
    if (cleared && !object->IsErased())
      cleared->Add(object.get());
  }
}

// Walking the array rather than the objects stores the places in ascending order, which
// SelectPrevious needs to stop at the first place past the end. Objects that are not in the array
// are ignored.
void CSelectionSet::RememberPrevious(const CDrawObjectArray& array, const CDrawObjectPtrArray& objects) {
  m_previous.clear();
  m_previousArray = &array;
  const std::unordered_set<const CDrawObject*> taken(objects.begin(), objects.end());
  for (qsizetype i = 0; i < array.GetSize(); ++i) {
    if (taken.count(array.GetAt(i)) != 0)
      m_previous.push_back(i);
  }
}

int CSelectionSet::SelectPrevious(const CDrawObjectArray& array, CDrawObjectPtrArray& selected) const {
  if (&array != m_previousArray)
    return 0;
  int count = 0;
  for (const qsizetype i : m_previous) {
    // Places past the end went with a purge of the array.
    if (i >= array.GetSize())
      break;
    CDrawObject* object = array.GetAt(i);
    if (object->IsErased())
      continue;
    object->SetHighlighted(true);
    selected.Add(object);
    ++count;
  }
  return count;
}

void CSelectionSet::ForgetPrevious() {
  m_previous.clear();
  m_previousArray = nullptr;
}

CSelectionSet& GetSelectionSet() {
  static CSelectionSet set;
  return set;
}
