// What the document asks of the view when it goes to a view or a point:
// the window, a redraw and objects shown over the drawing for a moment.
#include "app/ui/CVantroView.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <QTimer>

// Takes the object over and adds it to those already shown; the restarted timer then clears them
// all together. A null object changes nothing, not even the running time.
void CVantroView::FlashTemporaryObject(std::unique_ptr<CDrawObject> object) {
  if (!object)
    return;
  m_temporaryObjects.push_back(std::move(object));
  StartTemporaryTimer(kTemporaryObjectMs);
}

// Flashes a recoloured copy, so the object in the drawing keeps its own colour. If no copy can be
// made, nothing is shown.
void CVantroView::FlashObject(const CDrawObject& object) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  if (!copy)
    return;
  copy->SetColorByLayer(false);
  copy->SetColor(GetSettingValues()->HighlightColor);
  FlashTemporaryObject(std::move(copy));
  update();
}

// Unlike FlashTemporaryObject, refuses while anything is still shown. The object is taken by
// value, so a refused one is destroyed with the call.
bool CVantroView::ShowTemporaryObject(std::unique_ptr<CDrawObject> object, int milliseconds) {
  if (!object || !m_temporaryObjects.empty())
    return false;
  m_temporaryObjects.push_back(std::move(object));
  StartTemporaryTimer(milliseconds);
  return true;
}

void CVantroView::StartTemporaryTimer(int milliseconds) {
  if (!m_temporaryTimer) {
    m_temporaryTimer = std::make_unique<QTimer>();
    m_temporaryTimer->setSingleShot(true);
    QObject::connect(m_temporaryTimer.get(), &QTimer::timeout, this, [this] { ClearTemporaryObjects(); });
  }
  // Shown whole for the full time from the newest one on.
  m_temporaryTimer->start(milliseconds);
  InvalidateDrawing();
}

void CVantroView::DrawTemporaryObjects(CWorldDC& dc) {
  if (m_temporaryObjects.empty() || !m_document)
    return;
  CDrawObjectPtrArray temporary;
  // The array gets bare pointers for this one drawing pass; m_temporaryObjects remains the owner.
  for (const auto& object : m_temporaryObjects)
    temporary.Add(object.get());
  m_document->DrawObjects(temporary, dc, nullptr, DocumentDrawParams());
}

// Serves the timeout and earlier calls alike: the timer is stopped first, and no redraw is asked
// for when nothing was shown.
void CVantroView::ClearTemporaryObjects() {
  if (m_temporaryTimer)
    m_temporaryTimer->stop();
  if (m_temporaryObjects.empty())
    return;
  m_temporaryObjects.clear();
  InvalidateDrawing();
}

bool CVantroView::GetShownWorldWindow(CFRect& window) const {
  window = GetVisibleWorldRect();
  return true;
}

void CVantroView::ShowWorldWindow(const CFRect& window, int mode) {
  SetWorldWindowMode(window, mode);
}
