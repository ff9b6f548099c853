// The high-definition drag image on the command's view.
#include "commands/CCommand.h"

#include "commands/CommandView.h"
#include "config/Settings.h"
#include "display/HDDragImage.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <algorithm>

namespace {

QColor ToColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

class CommandViewSurface : public HDDragSurface {
public:
  CommandViewSurface(CommandView& view, const CDrawObjectPtrArray* objects)
      : m_view(view), m_objects(objects) {}

  [[nodiscard]] double ZoomScale() const override { return m_view.GetZoomScale(); }
  [[nodiscard]] CFPoint ViewCentre() const override { return m_view.GetViewCentre(); }
  [[nodiscard]] QPoint ToDevice(const CFPoint& point) const override {
    const POINT p = m_view.WorldToClient(point);
    return {p.x, p.y};
  }
  [[nodiscard]] QImage CapturePicture() override {
    QImage picture;
    m_view.CapturePicture(picture);
    return picture;
  }
  void ShowPicture(const QImage& picture) override { m_view.ShowPicture(picture); }
  [[nodiscard]] QRect ObjectsBox() const override {
    QRect box;
    if (!m_objects)
      return box;
    for (const CDrawObject* object : *m_objects) {
      const CFRect extents = object->Extents();
      const POINT a = m_view.WorldToClient(CFPoint(extents.left, extents.top));
      const POINT b = m_view.WorldToClient(CFPoint(extents.right, extents.bottom));
      box |= QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                   QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    return box;
  }
  [[nodiscard]] QImage RenderObjects(QColor background, const QRect& area, double timeLimitSeconds) override {
    QImage image;
    if (m_objects)
      m_view.RenderObjects(*m_objects, RGB(background.red(), background.green(), background.blue()),
                           RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                           timeLimitSeconds, image);
    return image;
  }

private:
  CommandView& m_view;
  const CDrawObjectPtrArray* m_objects;
};

}  // namespace

void CCommand::DrawHDDragImage(HDDragImage& image, const CDrawObjectPtrArray& objects, const CFPoint& base,
                               const CFPoint& cursor) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const Settings* configuration = GetSettingValues();
  image.SetBackground(ToColor(configuration->BackgroundColor));
  CommandViewSurface surface(*view, &objects);
  image.Draw(surface, base, cursor, configuration->HDDragDensity, configuration->HDDragTimeOutSeconds);
}

void CCommand::EraseHDDragImage(HDDragImage& image) {
  CommandView* view = GetCommandView();
  if (!view) {
    image.Reset();
    return;
  }
  CommandViewSurface surface(*view, nullptr);
  image.Erase(surface);
}
