// The paint buffer: an image the size of the covered rectangle.
#include "display/CBufferDC.h"

#include <QPaintDevice>

// Starts painting on a cleared image of at least 1x1 pixels, so an empty rectangle still gives an
// active painter.
CBufferDC::CBufferDC(QPaintDevice* target, const QRect& rect)
    : m_buffer(rect.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied),
      m_target(target),
      m_rect(rect) {
  m_buffer.fill(Qt::transparent);
  begin(&m_buffer);
  translate(-rect.topLeft());
}

CBufferDC::~CBufferDC() {
  // The image member is destroyed before the QPainter base, so painting has to end here.
  end();
  if (m_target == nullptr || m_rect.isEmpty())
    return;
  QPainter target(m_target);
  target.setCompositionMode(QPainter::CompositionMode_Source);
  target.drawImage(m_rect.topLeft(), m_buffer);
}
