// Keeping the auto-snap search in step: the followed lists hear each change
// of the drawing and the grid with them; the own lists follow the undo
// level, the layout, its object count and the shown layers, and the grid is
// built again over them.
#include "app/ui/ViewSnapSearch.h"

#include "app/CVantroDoc.h"
#include "app/ObjectQuickLists.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "commands/snaps/SnapObjectIndex.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <algorithm>

namespace {

// Emptied places beyond this part of the quick list (or this many) are
// given up for a rebuild that closes them.
constexpr qsizetype kMostEmptied = 1024;
constexpr qsizetype kEmptiedPart = 4;
// The grid answers every kind: picking asks it too, and the auto-snap
// scan passes over the kinds it cannot snap to.
const SnapObjectIndex::Filter kAnswerAll;

}  // namespace

ViewSnapSearch::ViewSnapSearch(CVantroDoc& document)
    : m_document(document), m_index(std::make_unique<SnapObjectIndex>()) {
  m_document.AddChangeListener(this);
}

ViewSnapSearch::~ViewSnapSearch() {
  m_document.RemoveChangeListener(this);
  Follow(nullptr);
}

void ViewSnapSearch::Follow(ObjectQuickLists* lists) {
  if (lists == m_followed)
    return;
  if (m_followed != nullptr)
    m_followed->SetFollowed(false);
  m_followed = nullptr;
  if (lists != nullptr) {
    lists->SetFollowed(true);
    m_followed = lists;
    m_syncsSeen = lists->GetSyncCount();
  }
}

const CDrawObjectPtrArray& ViewSnapSearch::Update(ObjectQuickLists* frameLists) {
  // Lists another search follows are its own business: this one keeps its own.
  if (frameLists != nullptr && frameLists->IsFollowed() && frameLists != m_followed)
    frameLists = nullptr;
  if (frameLists == nullptr) {
    if (!m_ownLists) {
      m_ownLists = std::make_unique<ObjectQuickLists>();
      m_ownLists->SetDocument(&m_document);
    }
  }
  Follow(frameLists);
  ObjectQuickLists& lists = frameLists != nullptr ? *frameLists : *m_ownLists;
  const bool listsChanged = &lists != m_lists;
  KeepListsInStep(lists);
  KeepIndexInStep(lists, listsChanged);
  return lists.GetQuickList();
}

void ViewSnapSearch::KeepListsInStep(ObjectQuickLists& lists) {
  const CDrawObjectArray& array = m_document.GetCurrentObjectArray();
  LayerBits displayed;
  m_document.GetLayerTable().GetDisplayedBits(displayed);
  // Another layout, objects gone or layers shown or hidden: the lists may
  // hold what is no longer there or miss what now shows. Followed lists
  // also miss what changed without a notification (the document synced
  // them since the last change heard).
  bool stale =
      &lists != m_lists || &array != m_array || array.GetSize() < m_arraySize || displayed != m_displayed;
  if (&lists == m_followed)
    stale = stale || lists.GetSyncCount() != m_syncsSeen;
  if (stale) {
    lists.ClearFlashList();
  } else {
    if (&lists != m_followed)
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
  if (&lists == m_followed)
    m_syncsSeen = lists.GetSyncCount();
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
    m_index->Build(quick, kAnswerAll);
    m_indexBuilt = true;
    m_indexClearCount = lists.GetClearCount();
  } else {
    m_index->Append(quick, kAnswerAll);
  }
}

void ViewSnapSearch::OnDrawingChanged(const DrawingChange& change) {
  if (m_followed == nullptr || m_followed != m_lists)
    return;
  ObjectQuickLists& lists = *m_followed;
  if (!ApplyChange(change))
    lists.ClearFlashList();
  m_syncsSeen = lists.GetSyncCount();
  m_arraySize = m_document.GetCurrentObjectArray().GetSize();
}

bool ViewSnapSearch::ApplyChange(const DrawingChange& change) {
  ObjectQuickLists& lists = *m_followed;
  const CDrawObjectArray& array = m_document.GetCurrentObjectArray();
  LayerBits displayed;
  m_document.GetLayerTable().GetDisplayedBits(displayed);
  // Lists emptied, built over another layout or other layers, or changed
  // without a notification (one sync comes with each) are built again.
  const CDrawObjectPtrArray& quick = lists.GetQuickList();
  if (!m_indexBuilt || lists.GetClearCount() != m_indexClearCount || quick.IsEmpty() || &array != m_array ||
      displayed != m_displayed || lists.GetSyncCount() != m_syncsSeen + 1)
    return false;
  // A commit adds its objects last: anything more came without a notification.
  if (!change.fromUndo && array.GetSize() > m_arraySize + change.shown.GetSize())
    return false;
  const CLayerTable& layers = m_document.GetLayerTable();
  for (CDrawObject* object : change.hidden) {
    if (object == nullptr || !layers.IsObjectDisplayed(*object))
      continue;
    // Objects with a draw order are few; their lists are built again.
    if (!ObjectQuickLists::BelongsInQuickList(*object))
      return false;
    const qsizetype position = m_index->Remove(quick, object);
    if (position < 0)
      return false;
    lists.HideAt(position);
  }
  for (CDrawObject* object : change.shown) {
    if (!lists.IsVisible(object))
      continue;
    if (!ObjectQuickLists::BelongsInQuickList(*object))
      return false;
    // Undo and redo show objects that were there before, in their places;
    // a commit's objects are new and come last.
    const qsizetype position = change.fromUndo ? lists.ShowAgain(object) : lists.AppendNew(object);
    if (position < 0)
      return false;
    m_index->Insert(quick, position, kAnswerAll);
  }
  return lists.GetEmptyCount() <= std::max(kMostEmptied, quick.GetSize() / kEmptiedPart);
}
