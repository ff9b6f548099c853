// The view's magnifier mode: the lens works on the view's own picture and
// holds the mouse while it is shown.
#include "app/ui/CVantroView.h"

#include <QCursor>

namespace {

class ViewLensSurface : public MagnifierSurface {
public:
  explicit ViewLensSurface(CVantroView& view) : m_view(view) {}
  QImage CapturePicture() override { return m_view.CapturePicture(); }
  void ShowPicture(const QImage& picture) override { m_view.ShowPicture(picture); }
  void CaptureMouse(bool on) override {
    if (on)
      m_view.grabMouse(QCursor(Qt::BlankCursor));
    else
      m_view.releaseMouse();
  }

private:
  CVantroView& m_view;
};

}  // namespace

void CVantroView::ToggleMagnifierMode() {
  // Ending the mode under a lens on show would leave its picture behind;
  // the release ends it.
  if (m_Magnifier.IsDragging())
    return;
  ShowCursorMarks(false);
  if (!m_magnifierSurface) {
    m_Magnifier.Init();
    m_magnifierSurface = std::make_unique<ViewLensSurface>(*this);
  }
  m_magnifierMode = !m_magnifierMode;
  if (m_magnifierMode) {
    m_Magnifier.Activate(m_magnifierSurface.get(), size());
    setCursor(Qt::CrossCursor);
  } else {
    m_Magnifier.Deactivate();
    unsetCursor();
    RefreshCursor();
  }
}
