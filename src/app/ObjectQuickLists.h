// The main frame's quick lists of the objects that can be seen now, filed by
// draw order, so that the auto-snap preview need not walk the whole layout on
// every mouse move. The lists own nothing; the layout's array owns the objects.
#pragma once

#include "entities/DrawObjectArray.h"

#include <array>
#include <cstdint>
#include <unordered_map>

class CDrawObject;
class DrawingDocument;

class ObjectQuickLists {
public:
  // List 0 holds the objects without a draw order (the quick list's objects),
  // lists 1 to 5 those of draw orders 1 to 5, list 5 also those drawn on top.
  static constexpr int kDrawOrderListCount = 6;

  ObjectQuickLists() = default;
  virtual ~ObjectQuickLists() = default;
  ObjectQuickLists(const ObjectQuickLists&) = delete;
  ObjectQuickLists& operator=(const ObjectQuickLists&) = delete;

  // The document whose current layout the lists follow; null: none.
  void SetDocument(DrawingDocument* document) { m_document = document; }
  [[nodiscard]] DrawingDocument* GetDocument() const { return m_document; }

  // Empties the quick list and the draw-order lists.
  void ClearFlashList();
  // Files one object: draw order 1 to list 1; order 5 or drawn on top to
  // list 5; orders 2 to 4 to their lists; any other to the quick list and list 0.
  void AddToQuickLists(CDrawObject* object);
  // Refills the lists from the current layout (objects not erased and on a
  // displayed layer) when the quick list is empty or when forced.
  void UpdateQuickList(bool force);
  // A refill from the current layout made a piece at a time, so that a
  // large layout's need not hold the caller: the lists keep what they hold
  // until TakeRefill gives them what it filed. The layout must not change
  // in between; the caller compares the array, its generation and the
  // lists' clear count with those noted here, and hears the drawing's changes.
  struct Refill {
    const CDrawObjectArray* objects = nullptr;
    std::uint64_t generation = 0;  // the array's when the refill began
    quint64 clearCount = 0;        // the lists' when the refill began
    qsizetype next = 0;            // the next object to file
    CDrawObjectPtrArray quick;
    std::array<CDrawObjectPtrArray, kDrawOrderListCount> lists;
  };
  void BeginRefill(Refill& refill) const;
  // Files up to most of the objects not yet filed; true once all are.
  bool FillPiece(Refill& refill, qsizetype most) const;
  // The lists take what a whole refill filed, as UpdateQuickList(true) would.
  void TakeRefill(Refill& refill);

  // Files the visible objects of the array; nothing while the quick list is
  // empty, since the next rebuild takes them in.
  void AppendToQuickLists(const CDrawObjectPtrArray& objects);
  // Empties the lists when asked to, when the current undo level moved, or
  // when the layout now holds fewer objects than the quick list; they are
  // refilled by the next rebuild. Never throws. Followed lists are not
  // emptied by SyncQuickList(false): the call is only counted.
  void SyncQuickList(bool rebuild);

  // Followed lists are kept in step by someone who hears every change of the
  // drawing and applies it (HideAt, AppendNew, ShowAgain); the document's
  // sync calls then only count, so that the follower can tell a change it
  // heard (one call) from one made without a notification.
  void SetFollowed(bool followed) { m_followed = followed; }
  [[nodiscard]] bool IsFollowed() const { return m_followed; }
  [[nodiscard]] quint64 GetSyncCount() const { return m_syncCount; }
  // Where a shown object is filed: true for the quick list (no draw order),
  // false for a draw-order list.
  static bool BelongsInQuickList(const CDrawObject& object);
  // Whether the object is filed when the lists are built: not erased and on
  // a displayed layer.
  bool IsVisible(CDrawObject* object) const;
  // Empties the quick list's entry at position (and list 0's); the place is
  // kept for the object, should it be shown again.
  void HideAt(qsizetype position);
  // Files an object new to the layout, which the layout holds last: answers
  // its position in the quick list, or -1 when it went to a draw-order list.
  qsizetype AppendNew(CDrawObject* object);
  // An object shown again goes back to the place it left; -1 when it left
  // none (it was not filed when it was hidden).
  qsizetype ShowAgain(CDrawObject* object);
  // The emptied places of the quick list.
  [[nodiscard]] qsizetype GetEmptyCount() const { return qsizetype(m_emptied.size()); }

  // Null at the places HideAt emptied.
  [[nodiscard]] const CDrawObjectPtrArray& GetQuickList() const { return m_quickList; }
  // Counts the times the lists were emptied: what was built over the quick
  // list is stale once it moves; between two moves the list only grows, and
  // followed lists empty and fill places.
  [[nodiscard]] quint64 GetClearCount() const { return m_clearCount; }
  // n from 0 to kDrawOrderListCount - 1.
  [[nodiscard]] const CDrawObjectPtrArray& GetDrawOrderList(int n) const {
    return m_drawOrderLists[size_t(n)];
  }

protected:
  // Seams of the view and the frame; headless they do nothing.
  // The cached object lists of the current layout's viewports are emptied.
  virtual void InvalidateViewportContents() {}
  // The current tab's has-viewports flag is reset.
  virtual void ResetHasViewports() {}
  // The zoom magnifier window, when it exists, is marked for a refresh.
  virtual void RefreshMagnifier() {}

private:
  // list 0: the quick list and list 0; else that draw-order list.
  void AddToList(int list, CDrawObject* object);
  // Files the visible objects of the current layout from first to last
  // (not included) in quick and lists, in order.
  void Classify(qsizetype first, qsizetype last, CDrawObjectPtrArray& quick,
                std::array<CDrawObjectPtrArray, kDrawOrderListCount>& lists) const;

  DrawingDocument* m_document = nullptr;
  CDrawObjectPtrArray m_quickList;
  std::array<CDrawObjectPtrArray, kDrawOrderListCount> m_drawOrderLists;
  int m_undoLevelSeen = 0;
  quint64 m_clearCount = 0;
  bool m_followed = false;
  quint64 m_syncCount = 0;
  // Hidden objects and the places they left; never dereferenced, since a
  // hidden object may be deleted since.
  std::unordered_map<const CDrawObject*, qsizetype> m_emptied;
};
