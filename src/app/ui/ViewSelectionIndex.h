// ViewSelectionIndex: a grid over the boxes of the current layout's objects,
// so that a window or fence selection tests only the objects near its
// rectangle instead of the whole layout. It mirrors the layout's array by
// position: appended objects are filed as they come; another layout, a
// purge, or an undo (which may put objects back as they were) builds it
// again on the next query.
#pragma once

#include "app/DrawingChange.h"
#include "entities/DrawObjectArray.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

class CDrawObjectArray;
class CFRect;
class DrawingDocument;
class SnapObjectIndex;

class ViewSelectionIndex : public DrawingChangeListener {
public:
  explicit ViewSelectionIndex(DrawingDocument& document);
  ~ViewSelectionIndex() override;
  ViewSelectionIndex(const ViewSelectionIndex&) = delete;
  ViewSelectionIndex& operator=(const ViewSelectionIndex&) = delete;

  // The positions in the current layout's array, ascending, of every object
  // whose box (which holds it) meets the rectangle, and of those without a box.
  void Query(const CFRect& rect, std::vector<qsizetype>& positions);
  // How many times the grid was built over the whole layout.
  [[nodiscard]] int GetBuildCount() const { return m_builds; }

  void OnDrawingChanged(const DrawingChange& change) override;

private:
  void KeepInStep();

  DrawingDocument& m_document;
  std::unique_ptr<SnapObjectIndex> m_index;
  CDrawObjectPtrArray m_entries;  // the layout's objects as filed
  const CDrawObjectArray* m_array = nullptr;
  std::uint64_t m_filedGeneration = 0;  // the array's generation when last filed
  bool m_stale = true;
  int m_builds = 0;
};
