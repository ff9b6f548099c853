/*
 * Keeps two cached images, the view's picture and the dragged objects, and blends the second over
 * a copy of the first for each cursor position. Draw takes off what it showed before, then renews
 * only a cache that no longer fits: the picture depends on zoom and centre, the objects on zoom
 * and density. A pan alone keeps the rendered objects and only shifts them. Changes to the drawing
 * or to the dragged objects under the same view go unnoticed here and need a Reset.
 */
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
  // The cached objects had the old background made transparent, so another colour makes them
  // useless. ToRGBA looks only at the RGB part, hence the comparison without alpha.
  if (background.rgb() != m_background.rgb())
    Reset();
  m_background = background;
}

void HDDragImage::Reset() {
  m_picture = QImage();
  m_objects = QImage();
  m_objectsDensity = 0;
  // With the captured picture gone, a following Erase has nothing to put back and must do nothing.
  m_shown = false;
}

void HDDragImage::Draw(HDDragSurface& surface, const CFPoint& base, const CFPoint& cursor, int density,
                       double timeLimitSeconds) {
  density = std::clamp(density, kMinDensity, kMaxDensity);
  const double zoom = surface.ZoomScale();
  const CFPoint centre = surface.ViewCentre();
  // A shown image is taken off first, so that it never lands in a new capture.
  Erase(surface);
  if (m_picture.isNull() || Differs(zoom, m_pictureZoom) || Differs(centre.x, m_pictureCentre.x) ||
      Differs(centre.y, m_pictureCentre.y)) {
    // Compose reads the scan lines as QRgb, which needs this four-byte format.
    m_picture = surface.CapturePicture().convertToFormat(QImage::Format_RGB32);
    m_pictureZoom = zoom;
    m_pictureCentre = centre;
  }
  // Without a window there is nothing to draw on.
  if (m_picture.isNull())
    return;
  if (m_objects.isNull() || Differs(zoom, m_objectsZoom) || density != m_objectsDensity) {
    const QRect area = ImageArea(surface.ObjectsBox(), m_picture.size());
    m_objects = ToRGBA(surface.RenderObjects(m_background, area, timeLimitSeconds), m_background, density);
    m_objectsOrigin = area.topLeft();
    m_objectsZoom = zoom;
    m_objectsDensity = density;
    m_objectsAnchor = base;
    // Kept to measure later pans: the same world point lands on another pixel once the view has
    // moved.
    m_objectsAnchorDevice = surface.ToDevice(base);
  }
  // The objects shifted from base to cursor, and by however far the view
  // panned since they were rendered.
  const QPoint pan = surface.ToDevice(m_objectsAnchor) - m_objectsAnchorDevice;
  // The copy shares its pixels until Compose writes to it, so m_picture stays clean for Erase.
  QImage shown = m_picture;
  // With base at pixel (100, 100), cursor at (130, 90), no pan and an origin of (40, 50), the
  // image lands at (70, 40).
  Compose(shown, m_objects, surface.ToDevice(cursor) - surface.ToDevice(base) + pan + m_objectsOrigin);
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

QRect HDDragImage::ImageArea(const QRect& objects, const QSize& window) {
  const int w = window.width();
  const int h = window.height();
  const QRect grown = objects.adjusted(-kObjectsMargin, -kObjectsMargin, kObjectsMargin, kObjectsMargin);
  if (!objects.isEmpty() && QRect(-w, -h, 3 * w, 3 * h).contains(grown))
    return grown;
  return {-w / 2, -h / 2, 2 * w, 2 * h};
}

int HDDragImage::DensityAlpha(int density) {
  density = std::clamp(density, kMinDensity, kMaxDensity);
  if (density == kMinDensity)
    return 255;
  // The densest image stays faintly visible.
  if (density == kMaxDensity)
    return 20;
  // Density 3 gives 0.7 x 255 = 178.5, cut to 178.
  return int((1.0 - density / 10.0) * 255.0);
}

QImage HDDragImage::ToRGBA(const QImage& objects, QColor background, int density) {
  QImage rgba = objects.convertToFormat(QImage::Format_ARGB32);
  const QRgb ground = background.rgb() & 0x00ffffffu;
  const QRgb alpha = QRgb(DensityAlpha(density)) << 24;
  for (int y = 0; y < rgba.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(rgba.scanLine(y));
    for (int x = 0; x < rgba.width(); ++x) {
      const QRgb c = line[x] & 0x00ffffffu;
      // A background pixel keeps alpha 0, which Compose skips.
      line[x] = c == ground ? c : c | alpha;
    }
  }
  return rgba;
}

void HDDragImage::Compose(QImage& picture, const QImage& objects, QPoint offset) {
  // The loop bounds are the overlap of both images, so an offset partly or wholly outside the
  // picture never reads or writes past a line.
  const int x0 = std::max(0, offset.x());
  const int y0 = std::max(0, offset.y());
  const int x1 = std::min(picture.width(), objects.width() + offset.x());
  const int y1 = std::min(picture.height(), objects.height() + offset.y());
  // Adding 127 rounds to the nearest value; alpha 255 gives exactly the upper colour.
  const auto mix = [](int over, int under, int a) { return (over * a + under * (255 - a) + 127) / 255; };
  for (int y = y0; y < y1; ++y) {
    auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const auto* source = reinterpret_cast<const QRgb*>(objects.constScanLine(y - offset.y()));
    for (int x = x0; x < x1; ++x) {
      const QRgb c = source[x - offset.x()];
      const int a = qAlpha(c);
      if (a == 0)
        continue;
      const QRgb under = target[x];
      target[x] = qRgb(mix(qRed(c), qRed(under), a), mix(qGreen(c), qGreen(under), a),
                       mix(qBlue(c), qBlue(under), a));
    }
  }
}
