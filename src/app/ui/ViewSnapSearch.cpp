// Keeping the auto-snap search in step: the followed lists hear each change
// of the drawing and the grid with them; the own lists follow the undo
// level, the layout, its object count and the shown layers, and the grid is
// built again over them. A large layout's lists and grid are built in
// slices on this thread, the grid's cells on a thread of their own; any
// change heard meanwhile starts the build again.
#include "app/ui/ViewSnapSearch.h"

#include "app/DrawingDocument.h"
#include "app/ObjectQuickLists.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapObjectIndex.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Emptied places beyond this part of the quick list (or this many) are
// given up for a rebuild that closes them.
constexpr qsizetype kMostEmptied = 1024;
constexpr qsizetype kEmptiedPart = 4;
// The grid answers every kind: picking asks it too, and the auto-snap
// scan passes over the kinds it cannot snap to.
const SnapObjectIndex::Filter kAnswerAll;

}  // namespace

// What a sliced build has done so far, and the state of the drawing it
// was begun for: anything else found later starts it again.
struct ViewSnapSearch::Build {
  ObjectQuickLists* lists = nullptr;
  bool refilling = false;
  ObjectQuickLists::Refill refill;
  // Boxed here a piece a slice, then its grid laid by the thread.
  std::unique_ptr<SnapObjectIndex> index;
  bool boxing = false;
  std::atomic<bool> laid{false};
  std::jthread grid;
  const CDrawObjectArray* array = nullptr;
  std::uint64_t generation = 0;
  LayerBits displayed{};
  quint64 syncs = 0;
  quint64 clearCount = 0;
  bool changed = false;  // a change was heard since the build began

  ~Build() {
    if (grid.joinable())
      grid.join();
  }
};

ViewSnapSearch::ViewSnapSearch(DrawingDocument& document)
    : m_document(document), m_index(std::make_unique<SnapObjectIndex>()) {
  m_document.AddChangeListener(this);
}

ViewSnapSearch::~ViewSnapSearch() {
  m_build.reset();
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

ObjectQuickLists& ViewSnapSearch::ListsFor(ObjectQuickLists* frameLists) {
  // Lists another search follows are its own business: this one keeps its own.
  if (frameLists != nullptr && frameLists->IsFollowed() && frameLists != m_followed)
    frameLists = nullptr;
  if (frameLists == nullptr) {
    if (!m_ownLists) {
      m_ownLists = std::make_unique<ObjectQuickLists>();
      m_ownLists->SetDocument(&m_document);
    }
  }
  // A build for the other lists is given up before they stop being followed.
  ObjectQuickLists& lists = frameLists != nullptr ? *frameLists : *m_ownLists;
  if (m_build && m_build->lists != &lists)
    DropBuild();
  Follow(frameLists);
  return lists;
}

const CDrawObjectPtrArray& ViewSnapSearch::Update(ObjectQuickLists* frameLists) {
  return *Prepare(frameLists, {});
}

const CDrawObjectPtrArray* ViewSnapSearch::Prepare(ObjectQuickLists* frameLists, const TimeUp& timeUp) {
  ObjectQuickLists& lists = ListsFor(frameLists);
  const bool sliced = timeUp && m_document.GetCurrentObjectArray().GetSize() >= m_slicedFrom;
  // A build begun again after a change goes round once more.
  for (;;) {
    if (m_build && ContinueBuild(timeUp) == Step::kUnderWay)
      return nullptr;
    const bool listsChanged = &lists != m_lists;
    KeepListsInStep(lists, sliced);
    if (m_build)
      continue;
    KeepIndexInStep(lists, listsChanged, sliced);
    if (m_build)
      continue;
    return &lists.GetQuickList();
  }
}

bool ViewSnapSearch::IsLayingGrid() const {
  return m_build && m_build->grid.joinable();
}

void ViewSnapSearch::StartBuild(ObjectQuickLists& lists, bool refill) {
  m_build = std::make_unique<Build>();
  Build& b = *m_build;
  b.lists = &lists;
  b.array = &m_document.GetCurrentObjectArray();
  b.generation = b.array->GetGeneration();
  m_document.GetLayerTable().GetDisplayedBits(b.displayed);
  b.syncs = lists.GetSyncCount();
  b.clearCount = lists.GetClearCount();
  b.refilling = refill;
  if (refill)
    lists.BeginRefill(b.refill);
  // The stale grid is not asked until the new one is laid.
  m_index->Clear();
  m_indexBuilt = false;
}

bool ViewSnapSearch::BuildIsCurrent(const Build& b) const {
  LayerBits displayed;
  m_document.GetLayerTable().GetDisplayedBits(displayed);
  const CDrawObjectArray& array = m_document.GetCurrentObjectArray();
  // The followed lists count a sync for every change the document makes.
  return !b.changed && b.array == &array && b.generation == array.GetGeneration() &&
         b.displayed == displayed && b.syncs == b.lists->GetSyncCount() &&
         b.clearCount == b.lists->GetClearCount();
}

void ViewSnapSearch::DropBuild() {
  m_build.reset();
  // What the lists hold is not known to be the layout's: they are emptied
  // and built again.
  m_lists = nullptr;
  m_indexBuilt = false;
}

ViewSnapSearch::Step ViewSnapSearch::ContinueBuild(const TimeUp& timeUp) {
  Build& b = *m_build;
  // The grid's thread reads only the index; a change meanwhile is seen once it is done.
  if (b.grid.joinable() && !b.laid.load(std::memory_order_acquire) && timeUp)
    return Step::kUnderWay;
  if (!BuildIsCurrent(b)) {
    DropBuild();
    return Step::kAgain;
  }
  ObjectQuickLists& lists = *b.lists;
  if (b.refilling) {
    while (!lists.FillPiece(b.refill, m_piece)) {
      if (timeUp && timeUp())
        return Step::kUnderWay;
    }
    lists.TakeRefill(b.refill);
    b.refilling = false;
    b.clearCount = lists.GetClearCount();
    m_rebuiltOnce = true;
    m_rebuiltAt = lists.GetClearCount();
    b.index = std::make_unique<SnapObjectIndex>();
    b.index->BeginBuild(lists.GetQuickList());
    b.boxing = true;
    if (timeUp && timeUp())
      return Step::kUnderWay;
  }
  if (b.boxing) {
    while (!b.index->BoxPiece(lists.GetQuickList(), kAnswerAll, m_piece)) {
      if (timeUp && timeUp())
        return Step::kUnderWay;
    }
    b.boxing = false;
    b.grid = std::jthread([&b] {
      b.index->FinishBuild();
      b.laid.store(true, std::memory_order_release);
    });
    if (timeUp)
      return Step::kUnderWay;
  }
  b.grid.join();
  m_index = std::move(b.index);
  m_indexBuilt = true;
  m_indexClearCount = lists.GetClearCount();
  m_build.reset();
  return Step::kDone;
}

void ViewSnapSearch::KeepListsInStep(ObjectQuickLists& lists, bool sliced) {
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
    if (sliced) {
      StartBuild(lists, true);
      return;
    }
    lists.UpdateQuickList(false);
    m_rebuiltOnce = true;
    m_rebuiltAt = lists.GetClearCount();
  }
}

void ViewSnapSearch::KeepIndexInStep(ObjectQuickLists& lists, bool listsChanged, bool sliced) {
  const CDrawObjectPtrArray& quick = lists.GetQuickList();
  if (!m_indexBuilt || listsChanged || lists.GetClearCount() != m_indexClearCount ||
      quick.GetSize() < m_index->GetSeenCount()) {
    if (sliced) {
      StartBuild(lists, false);
      m_build->index = std::make_unique<SnapObjectIndex>();
      m_build->index->BeginBuild(quick);
      m_build->boxing = true;
      return;
    }
    m_index->Build(quick, kAnswerAll);
    m_indexBuilt = true;
    m_indexClearCount = lists.GetClearCount();
  } else {
    m_index->Append(quick, kAnswerAll);
  }
}

void ViewSnapSearch::OnDrawingChanged(const DrawingChange& change) {
  // A build under way is begun again for the changed drawing.
  if (m_build) {
    m_build->changed = true;
    return;
  }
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
