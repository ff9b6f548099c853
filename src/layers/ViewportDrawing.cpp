// Drawing a viewport: the fill of an opaque one, the model shown clipped to
// the border at the viewport's scale and angle, and the border.
#include "layers/CViewport.h"

#include "layers/ViewportXRefLayers.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <vector>

namespace {

// Limits the device to a rectangle for the life of the scope and puts the
// clip it found back.
class DeviceClipScope {
public:
  DeviceClipScope(DeviceContext& output, const RECT& rect)
      : m_painter(dynamic_cast<PainterDeviceContext*>(&output)),
        m_saved(output.GetClipBox()),
        m_wasSet(output.HasClipRegion()) {
    if (m_painter)
      m_painter->SetClipRect(rect);
  }
  ~DeviceClipScope() {
    if (!m_painter)
      return;
    if (m_wasSet)
      m_painter->SetClipRect(m_saved);
    else
      m_painter->ClearClipRect();
  }
  DeviceClipScope(const DeviceClipScope&) = delete;
  DeviceClipScope& operator=(const DeviceClipScope&) = delete;

private:
  PainterDeviceContext* m_painter;
  RECT m_saved;
  bool m_wasSet;
};

CFRect Intersection(const CFRect& a, const CFRect& b) {
  return CFRect(std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
                std::min(a.top, b.top));
}

}  // namespace

void CViewport::DrawBorder(CWorldDC* dc, const CFTransform& t, int drawOption) {
  CDrawObjectArray pieces;
  BuildBorderObjects(pieces, false);
  const COLORREF color = m_borderHighlighted != 0 ? GetSettingValues()->HighlightColor : m_color;
  for (const auto& piece : pieces) {
    piece->SetColor(color);
    piece->SetDrawErase(GetDrawErase());
    piece->Draw(dc, t, CFRect(), drawOption, 0);
  }
}

void CViewport::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!dc)
    return;
  // Exclusive-or images (drags, rubber bands) show the outline only.
  if (dc->GetOutput().GetROP2() == R2_NOTXORPEN) {
    DrawBorder(dc, t, drawOption);
    return;
  }
  Settings* settings = GetSettingValues();
  CTemp::Saver<double> linetypeScale(&settings->LineTypeScale);
  if (m_linetypeScale > 0.0)
    settings->LineTypeScale = m_linetypeScale;
  CTemp::Saver<int> disableImage(&settings->DisableImage);
  settings->DisableImage = 0;

  CFRect paper;
  GetExtentsXf(paper, t);
  CViewWorld& view = dc->GetView();
  const CFRect savedClip = view.GetClipRect();
  const CFRect clip = Intersection(savedClip, paper);
  if (clip.right > clip.left && clip.top > clip.bottom) {
    POINT a = dc->WorldToDevice(clip.TopLeft());
    POINT b = dc->WorldToDevice(clip.BottomRight());
    if (m_opaque != 0) {
      const std::vector<POINT> corners = {a, {b.x, a.y}, b, {a.x, b.y}};
      const int count = 4;
      dc->GetOutput().FillPolygons(corners, std::span<const int>(&count, 1), settings->BackgroundColor);
    }
    // The border line itself belongs to the border, not to the contents.
    const RECT device{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    {
      const DeviceClipScope deviceClip(dc->GetOutput(), device);
      view.SetClipRect(clip);
      const CFTransform contents = MultiplyTransforms(GetModelToPaperTransform(), t);
      const COLORREF inheritedColor = dc->GetInheritedColor();
      const int inheritedWidth = dc->GetInheritedWidth();
      const int inheritedLinetype = dc->GetLinetypeIndex();
      // In print, the colour map's print order holds inside the viewport too.
      const CDrawObjectPtrArray& shown = GetShownObjects();
      CDrawObjectPtrArray printOrdered;
      DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
      const bool ordered = document && document->OrderObjectsForPrint(shown, printOrdered);
      for (CDrawObject* object : ordered ? printOrdered : shown) {
        // A reference shows the layers this viewport gives it, for this draw only.
        const ViewportXRefLayers xrefLayers(*this, *object);
        // A layer's colour, linetype or width set for this viewport wins.
        const int layer = object->GetLayer();
        const CLayerPropertyMap* entry =
            layer >= 0 && size_t(layer) < m_layerPropertyMap.size() ? &m_layerPropertyMap[size_t(layer)] : nullptr;
        if (entry && IsLayerOverride(*entry)) {
          dc->SetInheritedProperties(entry->Values[0] != -1 ? ColorIndexToRGB(entry->Values[0]) : inheritedColor,
                                     entry->Values[2] != -1 ? entry->Values[2] : inheritedWidth,
                                     entry->Values[1] != -1 ? entry->Values[1] : inheritedLinetype);
          object->Draw(dc, contents, CFRect(), drawOption, 0);
          dc->SetInheritedProperties(inheritedColor, inheritedWidth, inheritedLinetype);
        } else {
          object->Draw(dc, contents, CFRect(), drawOption, 0);
        }
      }
      view.SetClipRect(savedClip);
    }
  }
  if (m_borderHighlighted != 0 || m_borderHidden == 0)
    DrawBorder(dc, t, drawOption);
  if (markOption != 0 && t.IsIdentity())
    dc->DrawVertexMark(Vertex(0), GetDrawErase());
}
