// The view's selection grid kept in step with the current layout, and the
// window's candidates it answers.
#include "app/ui/ViewSelectionIndex.h"

#include "app/DrawingDocument.h"
#include "commands/SnapObjectIndex.h"
#include "geometry/CFRect.h"

ViewSelectionIndex::ViewSelectionIndex(DrawingDocument& document)
    : m_document(document), m_index(std::make_unique<SnapObjectIndex>()) {
  m_document.AddChangeListener(this);
}

ViewSelectionIndex::~ViewSelectionIndex() {
  m_document.RemoveChangeListener(this);
}

void ViewSelectionIndex::OnDrawingChanged(const DrawingChange& change) {
  // A commit appends its objects, which the next query files; an undo or a
  // load may have put objects back in places the grid no longer describes.
  if (change.fromUndo || !change.draw)
    m_stale = true;
}

void ViewSelectionIndex::KeepInStep() {
  const CDrawObjectArray& array = m_document.GetCurrentObjectArray();
  const qsizetype filed = m_entries.GetSize();
  bool rebuild = m_stale || &array != m_array || array.GetSize() < filed;
  // An array of the same generation holds what it held when it was filed.
  if (!rebuild && array.GetGeneration() == m_filedGeneration)
    return;
  // The filed part must still be the layout's head: a purge or an insert
  // moves objects to other places. Comparing pointers is cheap beside a build.
  for (qsizetype i = 0; !rebuild && i < filed; ++i)
    rebuild = array.GetAt(i) != m_entries.GetAt(i);
  if (rebuild) {
    m_entries = CDrawObjectPtrArray();
    m_entries.Reserve(array.GetSize());
    for (const auto& object : array)
      m_entries.Add(object.get());
    m_index->Build(m_entries, {});
    m_array = &array;
    m_stale = false;
    m_filedGeneration = array.GetGeneration();
    ++m_builds;
    return;
  }
  if (array.GetSize() > filed) {
    for (qsizetype i = filed; i < array.GetSize(); ++i)
      m_entries.Add(array.GetAt(i));
    m_index->Append(m_entries, {});
  }
  m_filedGeneration = array.GetGeneration();
}

void ViewSelectionIndex::Query(const CFRect& rect, std::vector<qsizetype>& positions) {
  positions.clear();
  KeepInStep();
  CFRect r = rect;
  r.NormalizeRect();
  m_index->QueryRect(r, positions);
}
