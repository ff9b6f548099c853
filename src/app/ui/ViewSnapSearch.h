// ViewSnapSearch: the displayed objects a view's auto-snap searches. They are
// the frame's quick list (the view's own lists where no frame holds its
// document), kept in step with the drawing, with a grid index over it so that
// a mouse move tests only the objects near the cursor. Over a large layout
// the lists and the index can be built a slice at a time (Prepare), so that
// the event loop answers input meanwhile.
#pragma once

#include "app/DrawingChange.h"
#include "entities/CLayerTable.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class CDrawObjectArray;
class CDrawObjectPtrArray;
class DrawingDocument;
class ObjectQuickLists;
class SnapObjectIndex;

class ViewSnapSearch : public DrawingChangeListener {
public:
  static constexpr qsizetype kSlicedFrom = 100000;
  // Some milliseconds of filing or boxing.
  static constexpr qsizetype kPiece = 65536;

  explicit ViewSnapSearch(DrawingDocument& document);
  ~ViewSnapSearch() override;
  ViewSnapSearch(const ViewSnapSearch&) = delete;
  ViewSnapSearch& operator=(const ViewSnapSearch&) = delete;

  // Brings the lists (frameLists, or the own ones when null) and the index in
  // step with the drawing and answers the quick list. The frame's lists are
  // those the document syncs (DrawingDocument::SyncQuickList) on every change;
  // they follow the drawing's change notifications entry by entry, while
  // the own lists are built again whenever the drawing changed.
  // A build under way is finished first, waiting for its grid if need be.
  const CDrawObjectPtrArray& Update(ObjectQuickLists* frameLists);
  // The same for one slice: answers the quick list once the search is in
  // step, or null while a build of a large layout (from SetSlicing's count
  // of objects) is under way, to be taken on by the next call. timeUp says
  // when the slice is over; the grid is laid on a thread of its own
  // meanwhile, needing no slices.
  using TimeUp = std::function<bool()>;
  const CDrawObjectPtrArray* Prepare(ObjectQuickLists* frameLists, const TimeUp& timeUp);
  [[nodiscard]] bool IsBuilding() const { return m_build != nullptr; }
  // A build whose entries are all boxed: its grid is laid, or was, on the
  // thread, and the next call takes it.
  [[nodiscard]] bool IsLayingGrid() const;
  // Layouts of from objects or more are built in slices, piece objects or
  // entries at a time.
  void SetSlicing(qsizetype from, qsizetype piece) {
    m_slicedFrom = from;
    m_piece = piece;
  }
  // The index over the quick list that Update answered last.
  [[nodiscard]] const SnapObjectIndex& GetIndex() const { return *m_index; }
  // The lists Update kept in step last (their draw-order lists too).
  [[nodiscard]] const ObjectQuickLists* GetLists() const { return m_lists; }

  // Hides and shows the entries of the change in the followed lists and the
  // index; anything it cannot place empties the lists for a rebuild.
  void OnDrawingChanged(const DrawingChange& change) override;

private:
  struct Build;
  enum class Step { kUnderWay, kDone, kAgain };
  ObjectQuickLists& ListsFor(ObjectQuickLists* frameLists);
  void KeepListsInStep(ObjectQuickLists& lists, bool sliced);
  void KeepIndexInStep(ObjectQuickLists& lists, bool listsChanged, bool sliced);
  void StartBuild(ObjectQuickLists& lists, bool refill);
  Step ContinueBuild(const TimeUp& timeUp);
  [[nodiscard]] bool BuildIsCurrent(const Build& build) const;
  void DropBuild();
  bool ApplyChange(const DrawingChange& change);
  void Follow(ObjectQuickLists* lists);

  DrawingDocument& m_document;
  std::unique_ptr<ObjectQuickLists> m_ownLists;
  std::unique_ptr<SnapObjectIndex> m_index;
  // What the last update saw.
  ObjectQuickLists* m_lists = nullptr;
  const CDrawObjectArray* m_array = nullptr;
  qsizetype m_arraySize = 0;
  LayerBits m_displayed{};
  bool m_rebuiltOnce = false;
  quint64 m_rebuiltAt = 0;  // the lists' clear count after the last rebuild asked for
  bool m_indexBuilt = false;
  quint64 m_indexClearCount = 0;
  // The followed lists (the frame's), and their sync count once the last
  // change was applied.
  ObjectQuickLists* m_followed = nullptr;
  quint64 m_syncsSeen = 0;
  qsizetype m_slicedFrom = kSlicedFrom;
  qsizetype m_piece = kPiece;
  std::unique_ptr<Build> m_build;  // the sliced build under way
};
