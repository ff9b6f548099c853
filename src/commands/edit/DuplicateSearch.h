// The search of the clean commands: objects that have a duplicate later in
// the array, and objects collapsed to nothing. Each object is compared only
// with the later objects whose vertices can lie within the duplicate
// tolerance (a hash of their vertex boxes), not with every later object.
#pragma once

#include "entities/DrawObjectArray.h"

#include <QString>

#include <functional>
#include <memory>

class CDrawObject;

class DuplicateSearch {
public:
  // Called at index 0, 50, 100, ... with the index and the number found so
  // far; true stops the search after that object.
  using Progress = std::function<bool(qsizetype index, qsizetype found)>;

  explicit DuplicateSearch(const CDrawObjectPtrArray& objects);

  // Whether the object takes part in the duplicate comparison of lines,
  // curves and texts (points and component placements have their own).
  [[nodiscard]] static bool CanBeDuplicate(const CDrawObject& object);
  // Empty extents (not a point), a layer outside 0 to 5119, a curve of no
  // length, a text of blanks, or an invalid vertex list; leaders never.
  [[nodiscard]] static bool IsZeroLength(const CDrawObject& object);
  // Same component, insertion point within 0.00001, scale and angle each
  // within 0.00001, same layer.
  [[nodiscard]] static bool IsDuplicateComponent(const CDrawObject& a, const CDrawObject& b);

  // A later object of the array duplicates the object at the index.
  [[nodiscard]] bool IsDuplicateAt(qsizetype index) const;
  [[nodiscard]] bool IsZeroLengthAt(qsizetype index) const;

  // Every object that passes one of the two tests, in array order; a stop
  // from the progress call ends the search with what was found so far.
  [[nodiscard]] CDrawObjectPtrArray FindAll(const Progress& progress = {}) const;

  ~DuplicateSearch();
  DuplicateSearch(const DuplicateSearch&) = delete;
  DuplicateSearch& operator=(const DuplicateSearch&) = delete;

private:
  struct Index;
  const CDrawObjectPtrArray& m_objects;
  std::unique_ptr<Index> m_index;  // the later objects by class, layer and vertex box
};
