// The quick lists: classification by draw order, the lazy rebuild from the
// current layout and the checks that empty them when the drawing changed.
#include "app/ObjectQuickLists.h"

#include "app/DrawingDocument.h"
#include "config/ValueText.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "util/EntityTypeCodes.h"
#include "util/ParallelParts.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The two run-log lines around a rebuild or an append.
class QuickListLog {
public:
  QuickListLog() {
    WriteSessionLog(QStringLiteral("UpdateQuickList - start"));
    m_timer.start();
  }
  ~QuickListLog() {
    WriteSessionLog(QStringLiteral("UpdateQuickList - end") +
                    QString::asprintf("  -  %1.4lfs", double(m_timer.nsecsElapsed()) / 1e9));
  }
  QuickListLog(const QuickListLog&) = delete;
  QuickListLog& operator=(const QuickListLog&) = delete;

private:
  QElapsedTimer m_timer;
};

// The list an object is filed in: 0 for the quick list (and list 0), else
// its draw-order list.
int ListOf(const CDrawObject& object) {
  const int order = object.GetDrawOrder();
  if (order == 1)
    return 1;
  if (order == 5 || object.IsDrawnOnTop())
    return 5;
  if (order >= 2 && order <= 4)
    return order;
  return 0;
}

// Kinds whose visibility and draw order are read without anything shared
// being written (a survey point builds its labels when asked for its parts).
bool IsClassifiedAnywhere(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return (type == EntityType::kLine || type == EntityType::kBezier || type == EntityType::kCircle) &&
         object.IsLayerResolved();
}

}  // namespace

void ObjectQuickLists::ClearFlashList() {
  ++m_clearCount;
  m_emptied.clear();
  m_quickList.RemoveAll();
  for (CDrawObjectPtrArray& list : m_drawOrderLists)
    list.RemoveAll();
}

void ObjectQuickLists::AddToQuickLists(CDrawObject* object) {
  if (!object)
    return;
  AddToList(ListOf(*object), object);
}

void ObjectQuickLists::AddToList(int list, CDrawObject* object) {
  if (list == 0)
    m_quickList.Add(object);
  m_drawOrderLists[size_t(list)].Add(object);
}

bool ObjectQuickLists::BelongsInQuickList(const CDrawObject& object) {
  const int order = object.GetDrawOrder();
  return (order < 1 || order > 5) && !object.IsDrawnOnTop();
}

void ObjectQuickLists::HideAt(qsizetype position) {
  CDrawObject* object = m_quickList[position];
  if (object == nullptr)
    return;
  m_emptied[object] = position;
  m_quickList.SetAt(position, nullptr);
  m_drawOrderLists[0].SetAt(position, nullptr);
}

qsizetype ObjectQuickLists::AppendNew(CDrawObject* object) {
  if (object == nullptr)
    return -1;
  // A new object may take the address of a deleted one that left a place.
  m_emptied.erase(object);
  AddToQuickLists(object);
  return BelongsInQuickList(*object) ? m_quickList.GetSize() - 1 : -1;
}

qsizetype ObjectQuickLists::ShowAgain(CDrawObject* object) {
  const auto it = m_emptied.find(object);
  if (it == m_emptied.end())
    return -1;
  const qsizetype position = it->second;
  m_emptied.erase(it);
  m_quickList.SetAt(position, object);
  m_drawOrderLists[0].SetAt(position, object);
  return position;
}

bool ObjectQuickLists::IsVisible(CDrawObject* object) const {
  return object && !object->IsErased() && m_document->GetLayerTable().IsObjectDisplayed(*object);
}

void ObjectQuickLists::UpdateQuickList(bool force) {
  if (!m_document)
    return;
  QuickListLog log;
  if (!m_quickList.IsEmpty() && !force)
    return;
  ClearFlashList();
  InvalidateViewportContents();
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  // Most objects usually have no draw order: room for all and for the
  // objects added next, so that adding them moves nothing.
  const qsizetype room = objects.GetSize() + objects.GetSize() / 8 + 1024;
  m_quickList.Reserve(room);
  m_drawOrderLists[0].Reserve(room);
  Classify(0, objects.GetSize(), m_quickList, m_drawOrderLists);
}

void ObjectQuickLists::Classify(qsizetype first, qsizetype last, CDrawObjectPtrArray& quick,
                                std::array<CDrawObjectPtrArray, kDrawOrderListCount>& lists) const {
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  // Where each object goes: its list, kHidden or kHere (looked at on this
  // thread after the others, in order).
  constexpr qint8 kHidden = -1;
  constexpr qint8 kHere = -2;
  const qsizetype count = last - first;
  if (count <= 0)
    return;
  const std::unique_ptr<qint8[]> where(new qint8[size_t(count)]);
  ForEachPart(size_t(count), PartsForCount(size_t(count)), [&](qsizetype /*part*/, size_t from, size_t to) {
    // Through locals: a byte stored through a shared capture could be any
    // of them, and reloading them per object would stall the other threads.
    const auto* const all = std::to_address(objects.begin()) + first;
    qint8* const out = where.get();
    for (size_t i = from; i < to; ++i) {
      CDrawObject* object = std::to_address(all[i]);
      if (object == nullptr || object->IsErased())
        out[i] = kHidden;
      else if (!IsClassifiedAnywhere(*object))
        out[i] = kHere;
      else
        out[i] = IsVisible(object) ? qint8(ListOf(*object)) : kHidden;
    }
  });
  for (qsizetype i = 0; i < count; ++i) {
    CDrawObject* object = objects.GetAt(first + i);
    int list = where[size_t(i)];
    if (list == kHere)
      list = IsVisible(object) ? ListOf(*object) : kHidden;
    if (list == kHidden)
      continue;
    if (list == 0)
      quick.Add(object);
    lists[size_t(list)].Add(object);
  }
}

void ObjectQuickLists::BeginRefill(Refill& refill) const {
  refill = Refill{};
  if (!m_document)
    return;
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  refill.objects = &objects;
  refill.generation = objects.GetGeneration();
  refill.clearCount = m_clearCount;
  const qsizetype room = objects.GetSize() + objects.GetSize() / 8 + 1024;
  refill.quick.Reserve(room);
  refill.lists[0].Reserve(room);
}

bool ObjectQuickLists::FillPiece(Refill& refill, qsizetype most) const {
  if (!m_document || refill.objects == nullptr)
    return true;
  const qsizetype last = std::min(refill.objects->GetSize(), refill.next + std::max<qsizetype>(most, 0));
  Classify(refill.next, last, refill.quick, refill.lists);
  refill.next = last;
  return last == refill.objects->GetSize();
}

void ObjectQuickLists::TakeRefill(Refill& refill) {
  QuickListLog log;
  ClearFlashList();
  InvalidateViewportContents();
  m_quickList = std::move(refill.quick);
  m_drawOrderLists = std::move(refill.lists);
  refill = Refill{};
}

void ObjectQuickLists::AppendToQuickLists(const CDrawObjectPtrArray& objects) {
  if (!m_document || m_quickList.IsEmpty())
    return;
  QuickListLog log;
  for (CDrawObject* object : objects) {
    if (IsVisible(object))
      AddToQuickLists(object);
  }
}

void ObjectQuickLists::SyncQuickList(bool rebuild) {
  try {
    if (rebuild) {
      ClearFlashList();
      ResetHasViewports();
      return;
    }
    if (!m_document)
      return;
    if (m_followed) {
      ++m_syncCount;
      if (m_document->GetCurrentObjectArray().GetSize() < m_quickList.GetSize() - GetEmptyCount())
        RefreshMagnifier();
      return;
    }
    const int level = m_document->GetUndoManager().GetLevel();
    if (level != m_undoLevelSeen) {
      m_undoLevelSeen = level;
      ClearFlashList();
    } else if (m_document->GetCurrentObjectArray().GetSize() < m_quickList.GetSize()) {
      ClearFlashList();
      RefreshMagnifier();
    }
  } catch (...) {
    // Keeping the lists in step must never break the operation that asked.
  }
}
