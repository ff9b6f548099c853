/*
 * Measures global screen positions as tablet inches, with a geometry built from the device's
 * desktop area and the resolution of the screen at its centre.
 */
#include "settings/digitizer/ScreenTablet.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

#include <cmath>

namespace {

// What Qt itself takes for a screen that tells nothing.
constexpr double kFallbackDotsPerInch = 96.0;

}  // namespace

// On a 1920 by 1080 desktop at 96 dots per inch, with its corner at 0,0, the position (960, 600)
// becomes 10 inches across and (1080 - 600) / 96 = 5 inches up.
CFPoint ScreenTabletGeometry::Inches(const QPointF& global) const {
  // Tablet y grows upwards, screen y downwards.
  return {(global.x() - desktop.left()) / dotsPerInch, (desktop.bottom() - global.y()) / dotsPerInch};
}

CFRect ScreenTabletGeometry::TabletRect() const {
  return CFRect(0.0, 0.0, desktop.width() / dotsPerInch, desktop.height() / dotsPerInch);
}

ScreenTabletGeometry ScreenTabletGeometryOf(const QInputDevice* device) {
  ScreenTabletGeometry geometry;
  const QScreen* primary = QGuiApplication::primaryScreen();
  QRect area = device ? device->availableVirtualGeometry() : QRect();
  if (!area.isValid() && primary)
    area = primary->virtualGeometry();
  // QRect's bottom() is the last row; the area ends one pixel below it.
  geometry.desktop = QRectF(area.x(), area.y(), area.width(), area.height());
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  // The centre of an area spanning several screens can fall in a gap between them.
  if (!screen)
    screen = primary;
  if (screen) {
    const double physical = screen->physicalDotsPerInch();
    geometry.dotsPerInch =
        physical > 0.0 && std::isfinite(physical) ? physical : screen->logicalDotsPerInch();
  }
  // Written as a negation so that NaN also takes the fallback, along with zero and negative
  // values; Inches divides by this.
  if (!(geometry.dotsPerInch > 0.0))
    geometry.dotsPerInch = kFallbackDotsPerInch;
  return geometry;
}

bool HasScreenTabletDevice(const QList<const QInputDevice*>& devices) {
  for (const QInputDevice* device : devices) {
    switch (device->type()) {
      case QInputDevice::DeviceType::Stylus:
      case QInputDevice::DeviceType::Airbrush:
      case QInputDevice::DeviceType::Puck:
        return true;
      default:
        break;
    }
  }
  return false;
}
