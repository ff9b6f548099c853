// The lens on the view's picture: copies at the press, an enlarged part of
// the copy drawn at each placement, the save-under copy back at the release.
#include "display/CMagnifier.h"

#include "util/RegistryValues.h"

#include <QPainter>

#include <algorithm>

int CMagnifier::Init() {
  // Unusable values fall back to the defaults rather than dividing by zero
  // or drawing a lens of no size.
  m_size = ReadRegKeyIntDefault(QStringLiteral("MG_Size"), 400);
  if (m_size < 2 || m_size > 4000)
    m_size = 400;
  m_magnification = ReadRegKeyIntDefault(QStringLiteral("MG_Magnification"), 3);
  if (m_magnification < 1 || m_magnification > 64)
    m_magnification = 3;
  m_outline = ReadRegKeyIntDefault(QStringLiteral("MG_Round"), 1) != 0;
  m_view = nullptr;
  m_dragging = false;
  return 1;
}

void CMagnifier::Activate(MagnifierSurface* view, QSize client) {
  m_view = view;
  m_client = client;
  m_dragging = false;
}

void CMagnifier::Deactivate() {
  m_screenCopy = QImage();
  m_saveUnder = QImage();
  m_shown = QImage();
  if (m_view && m_captured)
    m_view->CaptureMouse(false);
  m_captured = false;
  m_dragging = false;
}

QRect CMagnifier::LensRect(int x, int y) const {
  const int h = m_size / 2;
  return QRect(QPoint(x - h, y - h), QPoint(x + m_size - h - 1, y + m_size - h - 1));
}

QRect CMagnifier::DestinationRect(const QRect& lens, QSize client) const {
  QRect destination = lens;
  destination.setRight(std::min(lens.right(), client.width() - 1));
  destination.setBottom(std::min(lens.bottom(), client.height() - 1));
  return destination;
}

QRect CMagnifier::SourceRect(int x, int y, const QRect& destination) const {
  const int b = m_size / m_magnification;
  return QRect(x - b / 2, y - b / 2, std::max(0, destination.width()) / m_magnification,
               std::max(0, destination.height()) / m_magnification);
}

void CMagnifier::OnLButtonDown(int x, int y) {
  if (!m_view)
    return;
  m_view->CaptureMouse(true);
  m_captured = true;
  m_dragging = true;
  m_screenCopy = m_view->CapturePicture();
  m_saveUnder = m_screenCopy;
  m_client = m_screenCopy.size();
  MoveLens(x, y, true);
}

void CMagnifier::MoveLens(int x, int y, bool first) {
  if (!m_view || m_screenCopy.isNull())
    return;
  const QRect lens = LensRect(x, y);
  if (!first && lens == m_previousLens)
    return;
  m_centreX = x;
  m_centreY = y;
  m_lens = lens;
  if (first || m_shown.isNull())
    m_shown = m_screenCopy;
  else {
    // The part of the last lens the new one leaves uncovered comes back
    // from the copy; the new lens is drawn over the rest.
    QPainter painter(&m_shown);
    painter.drawImage(m_previousLens.topLeft(), m_screenCopy, m_previousLens);
  }
  DrawMagnified(m_shown);
  if (m_outline)
    DrawOutline(m_shown);
  m_previousLens = lens;
  m_view->ShowPicture(m_shown);
}

void CMagnifier::DrawMagnified(QImage& picture) const {
  const QRect destination = DestinationRect(m_lens, m_client);
  const QRect source = SourceRect(m_centreX, m_centreY, destination);
  if (destination.width() <= 0 || destination.height() <= 0 || source.isEmpty())
    return;
  // copy() gives the background outside the picture: a lens at the left or
  // top edge shows what lies beyond the copy as empty.
  const QImage part = m_screenCopy.copy(source).scaled(destination.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
  QPainter painter(&picture);
  painter.setClipRect(m_lens);
  painter.drawImage(destination.topLeft(), part);
}

void CMagnifier::DrawOutline(QImage& picture) const {
  QPainter painter(&picture);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(m_lens.adjusted(0, 0, -1, -1));
  painter.setPen(QPen(Qt::white, 0));
  painter.drawRect(m_lens.adjusted(2, 2, -3, -3));
}

void CMagnifier::OnLButtonUp(int /*x*/, int /*y*/) {
  m_dragging = false;
  if (m_view && !m_saveUnder.isNull())
    m_view->ShowPicture(m_saveUnder);
  m_saveUnder = QImage();
  m_screenCopy = QImage();
  m_shown = QImage();
  if (m_view && m_captured)
    m_view->CaptureMouse(false);
  m_captured = false;
}
