#include "display/HDDragImage.h"

#include <algorithm>
#include <cmath>

namespace {

// Zoom scales and centres this close are the same view.
constexpr double kSameViewTolerance = 1e-05;

bool Differs(double a, double b) {
  return std::fabs(a - b) > kSameViewTolerance;
}

}  // namespace

void HDDragImage::SetBackground(QColor background) {
  if (background.rgb() != m_background.rgb())
    Reset();
  m_background = background;
}

void HDDragImage::Reset() {
  m_picture = QImage();
  m_objects = QImage();
  m_objectsDensity = 0;
  m_shown = false;
}

void HDDragImage::Draw(HDDragSurface& surface, const CFPoint& base, const CFPoint& cursor, int density) {
  density = std::clamp(density, kMinDensity, kMaxDensity);
  const double zoom = surface.ZoomScale();
  const CFPoint centre = surface.ViewCentre();
  // A shown image is taken off first, so that it never lands in a new capture.
  Erase(surface);
  if (m_picture.isNull() || Differs(zoom, m_pictureZoom) || Differs(centre.x, m_pictureCentre.x) ||
      Differs(centre.y, m_pictureCentre.y)) {
    m_picture = surface.CapturePicture().convertToFormat(QImage::Format_RGB32);
    m_pictureZoom = zoom;
    m_pictureCentre = centre;
  }
  // Without a window there is nothing to draw on.
  if (m_picture.isNull())
    return;
  if (m_objects.isNull() || Differs(zoom, m_objectsZoom) || density != m_objectsDensity) {
    m_objects = surface.RenderObjects(m_background, kMargin).convertToFormat(QImage::Format_RGB32);
    Blend(m_objects, m_background, density);
    m_objectsZoom = zoom;
    m_objectsDensity = density;
    m_objectsAnchor = base;
    m_objectsAnchorDevice = surface.ToDevice(base);
  }
  // The objects shifted from base to cursor, and by however far the view
  // panned since they were rendered.
  const QPoint pan = surface.ToDevice(m_objectsAnchor) - m_objectsAnchorDevice;
  QImage shown = m_picture;
  Compose(shown, m_objects,
          surface.ToDevice(cursor) - surface.ToDevice(base) + pan - QPoint(kMargin, kMargin), m_background);
  surface.ShowPicture(shown);
  m_shown = true;
}

void HDDragImage::Erase(HDDragSurface& surface) {
  if (!m_shown)
    return;
  m_shown = false;
  if (!m_picture.isNull())
    surface.ShowPicture(m_picture);
}

void HDDragImage::Blend(QImage& objects, QColor background, int density) {
  density = std::clamp(density, kMinDensity, kMaxDensity);
  // The share of the background in an object's pixel: none at 1, nine tenths at 10.
  const int share = density - kMinDensity;
  const int whole = kMaxDensity;
  const QRgb ground = background.rgb() | 0xff000000u;
  for (int y = 0; y < objects.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(objects.scanLine(y));
    for (int x = 0; x < objects.width(); ++x) {
      const QRgb c = line[x] | 0xff000000u;
      if (c == ground)
        continue;
      const auto mix = [&](int a, int b) { return (a * (whole - share) + b * share + whole / 2) / whole; };
      QRgb blended =
          qRgb(mix(qRed(c), qRed(ground)), mix(qGreen(c), qGreen(ground)), mix(qBlue(c), qBlue(ground)));
      // A faint pixel still differs from the background, or it would vanish.
      if (blended == ground)
        blended = c;
      line[x] = blended;
    }
  }
}

void HDDragImage::Compose(QImage& picture, const QImage& objects, QPoint offset, QColor background) {
  const QRgb ground = background.rgb() | 0xff000000u;
  const int x0 = std::max(0, offset.x());
  const int y0 = std::max(0, offset.y());
  const int x1 = std::min(picture.width(), objects.width() + offset.x());
  const int y1 = std::min(picture.height(), objects.height() + offset.y());
  for (int y = y0; y < y1; ++y) {
    auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const auto* source = reinterpret_cast<const QRgb*>(objects.constScanLine(y - offset.y()));
    for (int x = x0; x < x1; ++x) {
      const QRgb c = source[x - offset.x()] | 0xff000000u;
      if (c != ground)
        target[x] = c;
    }
  }
}
