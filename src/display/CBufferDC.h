// An off-screen buffer for one paint: drawing goes into an image of the
// covered rectangle, in the target's coordinates, and the destructor copies
// it to the target in one step so a window repaints without flicker.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

class QPaintDevice;

class CBufferDC : public QPainter {
public:
  // rect is the covered rectangle in the target's pixels.
  CBufferDC(QPaintDevice* target, const QRect& rect);
  ~CBufferDC();
  CBufferDC(const CBufferDC&) = delete;
  CBufferDC& operator=(const CBufferDC&) = delete;

  [[nodiscard]] const QRect& GetRect() const { return m_rect; }

private:
  QImage m_buffer;
  QPaintDevice* m_target;  // not owned
  QRect m_rect;
};
