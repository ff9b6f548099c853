// Keeping the auto-snap search in step: the quick lists follow the undo level,
// the layout, its object count and the shown layers; the grid follows the
// quick list.
#include "app/ui/ViewSnapSearch.h"

#include "app/CVantroDoc.h"
#include "app/ObjectQuickLists.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "commands/snaps/SnapObjectIndex.h"
#include "entities/DrawObjectArray.h"

ViewSnapSearch::ViewSnapSearch(CVantroDoc& document)
    : m_document(document), m_index(std::make_unique<SnapObjectIndex>()) {}

ViewSnapSearch::~ViewSnapSearch() = default;

const CDrawObjectPtrArray& ViewSnapSearch::Update(ObjectQuickLists* frameLists) {
  if (frameLists == nullptr) {
    if (!m_ownLists) {
      m_ownLists = std::make_unique<ObjectQuickLists>();
      m_ownLists->SetDocument(&m_document);
    }
    frameLists = m_ownLists.get();
  }
  const bool listsChanged = frameLists != m_lists;
  KeepListsInStep(*frameLists);
  KeepIndexInStep(*frameLists, listsChanged);
  return frameLists->GetQuickList();
}

void ViewSnapSearch::KeepListsInStep(ObjectQuickLists& lists) {
  const CDrawObjectArray& array = m_document.GetCurrentObjectArray();
  LayerBits displayed;
  m_document.GetLayerTable().GetDisplayedBits(displayed);
  // Another layout, objects gone or layers shown or hidden: the lists may
  // hold what is no longer there or miss what now shows.
  if (&lists != m_lists || &array != m_array || array.GetSize() < m_arraySize || displayed != m_displayed) {
    lists.ClearFlashList();
  } else {
    lists.SyncQuickList(false);
    if (array.GetSize() > m_arraySize) {
      CDrawObjectPtrArray added;
      for (qsizetype i = m_arraySize; i < array.GetSize(); ++i)
        added.Add(array.GetAt(i));
      lists.AppendToQuickLists(added);
    }
  }
  m_lists = &lists;
  m_array = &array;
  m_arraySize = array.GetSize();
  m_displayed = displayed;
  // Emptied lists are refilled once; a drawing with nothing shown is not
  // walked again on every move.
  if (lists.GetQuickList().IsEmpty() && (!m_rebuiltOnce || lists.GetClearCount() != m_rebuiltAt)) {
    lists.UpdateQuickList(false);
    m_rebuiltOnce = true;
    m_rebuiltAt = lists.GetClearCount();
  }
}

void ViewSnapSearch::KeepIndexInStep(const ObjectQuickLists& lists, bool listsChanged) {
  const CDrawObjectPtrArray& quick = lists.GetQuickList();
  if (!m_indexBuilt || listsChanged || lists.GetClearCount() != m_indexClearCount ||
      quick.GetSize() < m_index->GetSeenCount()) {
    m_index->Build(quick, &CSnapPreviewTracker::IsSnappableObject);
    m_indexBuilt = true;
    m_indexClearCount = lists.GetClearCount();
  } else {
    m_index->Append(quick, &CSnapPreviewTracker::IsSnappableObject);
  }
}
