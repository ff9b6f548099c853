// The quick lists: classification by draw order, the lazy rebuild from the
// current layout and the checks that empty them when the drawing changed.
#include "app/ObjectQuickLists.h"

#include "app/CVantroDoc.h"
#include "config/ValueText.h"
#include "drawing/CLayerTable.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"

#include <QElapsedTimer>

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

}  // namespace

void ObjectQuickLists::ClearFlashList() {
  ++m_clearCount;
  m_quickList.RemoveAll();
  for (CDrawObjectPtrArray& list : m_drawOrderLists)
    list.RemoveAll();
}

void ObjectQuickLists::AddToQuickLists(CDrawObject* object) {
  if (!object)
    return;
  const int order = object->GetDrawOrder();
  if (order == 1) {
    m_drawOrderLists[1].Add(object);
  } else if (order == 5 || object->IsDrawnOnTop()) {
    m_drawOrderLists[5].Add(object);
  } else if (order >= 2 && order <= 4) {
    m_drawOrderLists[size_t(order)].Add(object);
  } else {
    m_quickList.Add(object);
    m_drawOrderLists[0].Add(object);
  }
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
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (IsVisible(object.get()))
      AddToQuickLists(object.get());
  }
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
