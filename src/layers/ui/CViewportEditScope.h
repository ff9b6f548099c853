// One editing step of a command while a layout viewport is edited in place:
// the document works on the drawing tab, the layer table shows the layers
// the viewport shows, and what the step drew on paper is carried into the
// model under the viewport when the scope ends.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

#include <vector>

class DrawingDocument;
class CViewport;

// The layout viewport being edited in place, or null.
CViewport* GetEditedViewport(DrawingDocument& document);
// The point's paper image through the edited viewport; unchanged without one.
CFPoint TransformThroughEditedViewport(DrawingDocument& document, const CFPoint& model);

class CViewportEditScope {
public:
  explicit CViewportEditScope(DrawingDocument& document);
  ~CViewportEditScope();
  CViewportEditScope(const CViewportEditScope&) = delete;
  CViewportEditScope& operator=(const CViewportEditScope&) = delete;

  [[nodiscard]] CFPoint ToModel(const CFPoint& paper) const;
  [[nodiscard]] const CFTransform& GetInverseTransform() const { return modelToPaper; }
  void InvalidateViewport();
  [[nodiscard]] bool IsActive() const { return active != 0; }
  [[nodiscard]] CViewport* GetViewport() const { return viewport; }

  CFTransform paperToModel;
  CFTransform modelToPaper;
  std::vector<bool> savedLayerStates;
  // Filled by the caller: the objects the step created on paper.
  CDrawObjectPtrArray newObjects;
  CDrawObjectPtrArray otherObjects;
  int active = 0;
  CViewport* viewport = nullptr;
  int savedTab = -1;

private:
  DrawingDocument& m_document;
};
