// The current selection is the highlight mark of a layout's objects: this
// class reads and changes that mark, one object or a whole layout, and
// remembers the previous selection by the objects' places in their layout so
// that a later command can take it up again.
#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;

class CSelectionSet {
public:
  using Accept = std::function<bool(CDrawObject&)>;

  // The live highlighted objects of the array, in array order, that accept
  // takes (all when it is empty).
  static void Collect(const CDrawObjectArray& array, CDrawObjectPtrArray& objects, const Accept& accept = {});
  [[nodiscard]] static bool AnyHighlighted(const CDrawObjectArray& array);
  // Each answers whether the mark changed. An erased object is never selected.
  static bool Add(CDrawObject* object);
  static bool Remove(CDrawObject* object);
  // Flips the mark of a live object (shift-pick); answers whether it is selected now.
  static bool Toggle(CDrawObject* object);
  // Clears every mark of the array; the live objects that lost it go to cleared.
  static void Clear(const CDrawObjectArray& array, CDrawObjectPtrArray* cleared);

  // Remembers the places of the objects in the array as the previous selection.
  void RememberPrevious(const CDrawObjectArray& array, const CDrawObjectPtrArray& objects);
  // Marks again the remembered objects of the same array that are still live
  // and puts them in selected; answers how many.
  int SelectPrevious(const CDrawObjectArray& array, CDrawObjectPtrArray& selected) const;
  [[nodiscard]] bool HasPrevious(const CDrawObjectArray& array) const {
    return &array == m_previousArray && !m_previous.empty();
  }
  void ForgetPrevious();

private:
  // Compared only, never read through: a closed layout's array is not touched.
  const CDrawObjectArray* m_previousArray = nullptr;
  std::vector<qsizetype> m_previous;
};

// The one selection set of the run (its previous selection outlives commands).
CSelectionSet& GetSelectionSet();
