#include "layers/ui/CViewportEditScope.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "layers/CViewport.h"
#include "platform/MessageBoxService.h"

CViewport* GetEditedViewport(DrawingDocument& document) {
  const int index = document.GetDrawingTabs().GetActiveViewport();
  const CDrawObjectArray& objects = document.GetCurrentObjectArray();
  if (index < 0 || index >= objects.GetSize())
    return nullptr;
  CDrawObject* object = objects[index];
  return object && object->GetTypeCode() == EntityType::kViewport ? static_cast<CViewport*>(object) : nullptr;
}

CFPoint TransformThroughEditedViewport(DrawingDocument& document, const CFPoint& model) {
  const CViewport* viewport = GetEditedViewport(document);
  return viewport ? viewport->ModelToPaperPoint(model) : model;
}

CViewportEditScope::CViewportEditScope(DrawingDocument& document) : m_document(document) {
  Settings& configuration = *GetSettingValues();
  if (configuration.ViewportEditActive == 0)
    return;
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (tabs.GetActiveViewport() < 0)
    return;
  viewport = GetEditedViewport(document);
  if (!viewport) {
    tv::MessageBox(QStringLiteral("Viewport Edit was not set up correctly, please ESC and try again"));
    tabs.SetActiveViewport(-1);
    configuration.ViewportEditActive = 0;
    return;
  }
  active = 1;
  CLayerTable& layers = document.GetLayerTable();
  const int limit = GetLayerLimit();
  savedLayerStates.resize(size_t(limit));
  for (int layer = 0; layer < limit; ++layer) {
    savedLayerStates[size_t(layer)] = layers.IsDisplayed(layer);
    layers.SetDisplayed(layer, viewport->ShowsLayer(layer));
  }
  paperToModel = viewport->GetPaperToModelTransform();
  modelToPaper = viewport->GetModelToPaperTransform();
  savedTab = tabs.GetCurrentIndex();
  tabs.SetCurrentTab(document.GetCurrentDrawingIndex());
  (void)document.GetCurrentObjectArray();
  (void)document.GetUndoManager();
}

CViewportEditScope::~CViewportEditScope() {
  if (active == 0)
    return;
  m_document.GetDrawingTabs().SetCurrentTab(savedTab);
  (void)m_document.GetCurrentObjectArray();
  (void)m_document.GetUndoManager();
  // What the step drew on paper lands in the model under the viewport.
  for (CDrawObject* object : newObjects)
    object->Transform(paperToModel);
  CLayerTable& layers = m_document.GetLayerTable();
  for (size_t layer = 0; layer < savedLayerStates.size(); ++layer)
    layers.SetDisplayed(int(layer), savedLayerStates[layer]);
}

CFPoint CViewportEditScope::ToModel(const CFPoint& paper) const {
  CFPoint model;
  TransformPoint(model, paper, paperToModel);
  return model;
}

void CViewportEditScope::InvalidateViewport() {
  if (viewport)
    viewport->InvalidateContents();
}
