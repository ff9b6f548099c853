// ViewSnapSearch: the displayed objects a view's auto-snap searches. They are
// the frame's quick list (the view's own lists where no frame holds its
// document), kept in step with the drawing, with a grid index over it so that
// a mouse move tests only the objects near the cursor.
#pragma once

#include "app/DrawingChange.h"
#include "entities/CLayerTable.h"

#include <QtGlobal>

#include <memory>

class CDrawObjectArray;
class CDrawObjectPtrArray;
class CVantroDoc;
class ObjectQuickLists;
class SnapObjectIndex;

class ViewSnapSearch : public DrawingChangeListener {
public:
  explicit ViewSnapSearch(CVantroDoc& document);
  ~ViewSnapSearch() override;
  ViewSnapSearch(const ViewSnapSearch&) = delete;
  ViewSnapSearch& operator=(const ViewSnapSearch&) = delete;

  // Brings the lists (frameLists, or the own ones when null) and the index in
  // step with the drawing and answers the quick list. The frame's lists are
  // those the document syncs (CVantroDoc::SyncQuickList) on every change;
  // they follow the drawing's change notifications entry by entry, while
  // the own lists are built again whenever the drawing changed.
  const CDrawObjectPtrArray& Update(ObjectQuickLists* frameLists);
  // The index over the quick list that Update answered last.
  [[nodiscard]] const SnapObjectIndex& GetIndex() const { return *m_index; }
  // The lists Update kept in step last (their draw-order lists too).
  [[nodiscard]] const ObjectQuickLists* GetLists() const { return m_lists; }

  // Hides and shows the entries of the change in the followed lists and the
  // index; anything it cannot place empties the lists for a rebuild.
  void OnDrawingChanged(const DrawingChange& change) override;

private:
  void KeepListsInStep(ObjectQuickLists& lists);
  void KeepIndexInStep(const ObjectQuickLists& lists, bool listsChanged);
  bool ApplyChange(const DrawingChange& change);
  void Follow(ObjectQuickLists* lists);

  CVantroDoc& m_document;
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
};
