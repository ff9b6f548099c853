// Highlight and object images: setting and clearing the highlight mark with
// the drawing that shows it, taking objects' images off the picture, and the
// redraw of a layer's objects. Unhighlighting paints the picture under the
// objects again from the drawing instead of erasing them in the background
// colour, which would cut gaps into every object they cross.
#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"

namespace {

// Draw modes of the view's object drawing.
constexpr int kHighlightImageMode = 2;
constexpr int kPlainImageMode = 0;

}  // namespace

void CVantroView::DrawObject(CDrawObject* object, bool highlighted) {
  if (!object)
    return;
  const CDrawObjectPtrArray one(object);
  if (highlighted)
    DrawObjects(one, kHighlightImageMode, GetSettingValues()->HighlightColor);
  else
    DrawObjects(one, kPlainImageMode, kNoInheritedColor);
  ShowCursorMarks(true);
}

void CVantroView::DrawArray(const CDrawObjectPtrArray& objects) {
  DrawObjects(objects, kPlainImageMode, kNoInheritedColor);
}

void CVantroView::RedrawObject(CDrawObject* object) {
  if (!object)
    return;
  EraseObjectImage(object);
  DrawObject(object, object->IsHighlighted());
}

void CVantroView::EraseObjectImages(const CDrawObjectPtrArray& objects) {
  EraseObjectsXf(m_identityXf, objects);
}

void CVantroView::EraseObjectImage(CDrawObject* object) {
  if (object)
    EraseObjectImages(CDrawObjectPtrArray(object));
}

void CVantroView::EraseHighlightedImages(const CDrawObjectPtrArray& objects, bool force) {
  const Settings& configuration = *GetSettingValues();
  const bool dithered = configuration.Dither && configuration.Highlight;
  for (CDrawObject* object : objects) {
    object->SetEraseDithered(dithered && (object->IsHighlighted() || force));
    object->SetHighlighted(false);
  }
  EraseObjectImages(objects);
  for (CDrawObject* object : objects)
    object->SetEraseDithered(false);
}

void CVantroView::EraseHighlightedImage(CDrawObject* object) {
  if (!object)
    return;
  object->SetHighlighted(true);
  EraseHighlightedImages(CDrawObjectPtrArray(object), false);
}

void CVantroView::HighlightArray(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    object->SetHighlighted(true);
  if (GetSettingValues()->Highlight)
    DrawObjects(objects, kHighlightImageMode, GetSettingValues()->HighlightColor);
}

void CVantroView::HighlightObject(CDrawObject* object) {
  if (object)
    HighlightArray(CDrawObjectPtrArray(object));
}

void CVantroView::HighlightAndDraw(const CDrawObjectPtrArray& objects) {
  CDrawObjectPtrArray live;
  for (CDrawObject* object : objects) {
    if (!object->IsErased())
      live.Add(object);
  }
  HighlightArray(live);
}

void CVantroView::UnhighlightArray(const CDrawObjectPtrArray& objects, bool redraw) {
  CDrawObjectPtrArray shown;
  for (CDrawObject* object : objects) {
    if (object->IsErased() || !object->IsHighlighted())
      continue;
    object->SetHighlighted(false);
    if (redraw && (!m_document || m_document->GetLayerTable().IsObjectDisplayed(*object)))
      shown.Add(object);
  }
  if (!shown.IsEmpty())
    RedrawWorldRect(DrawingDocument::GetObjectsExtents(shown));
}

void CVantroView::UnhighlightAll(bool redraw) {
  if (!m_document)
    return;
  CDrawObjectPtrArray highlighted;
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (object->IsHighlighted())
      highlighted.Add(object.get());
  }
  UnhighlightArray(highlighted, redraw);
  // Erased objects keep no mark either: an undo that brings them back must
  // not bring a selection with them.
  for (CDrawObject* object : highlighted)
    object->SetHighlighted(false);
}

void CVantroView::UnhighlightObjectOrAll(CDrawObject* object) {
  if (object)
    UnhighlightArray(CDrawObjectPtrArray(object), true);
  else
    UnhighlightAll(true);
}

void CVantroView::RedrawLayerObjects(const CDrawObjectPtrArray& objects, int layer, bool draw) {
  Settings& configuration = *GetSettingValues();
  CDrawObjectPtrArray simple;
  CDrawObjectPtrArray multiLayer;
  for (CDrawObject* object : objects) {
    if (object->IsErased() || (layer != -1 && !object->IsOnLayer(layer)))
      continue;
    if (configuration.ComponentDefLayers && object->GetPartCount() > 1)
      multiLayer.Add(object);
    else
      simple.Add(object);
  }
  if (draw)
    DrawArray(simple);
  else
    EraseObjectImages(simple);
  if (multiLayer.IsEmpty())
    return;
  // Objects that draw their definitions' layers: the whole image goes, as
  // drawn before the layer changed, and comes back as the layers are now.
  configuration.ComponentDefLayers = 0;
  EraseObjectImages(multiLayer);
  configuration.ComponentDefLayers = 1;
  DrawArray(multiLayer);
}

void CVantroView::RedrawLayer(int layer, bool draw) {
  if (!m_document)
    return;
  CDrawObjectPtrArray all;
  for (const auto& object : m_document->GetCurrentObjectArray())
    all.Add(object.get());
  RedrawLayerObjects(all, layer, draw);
}

void CVantroView::RedrawObjectArea(CDrawObject* object) {
  if (!object)
    return;
  CFRect r;
  object->GetExtents(r);
  RedrawWorldRect(r);
}

void CVantroView::XorDrawObjectInPlace(CDrawObject* object) {
  XorDrawObject(object, m_identityXf);
}
