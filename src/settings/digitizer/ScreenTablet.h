// A tablet the system maps to the screen: Qt gives its points only as global
// screen positions, so its tablet inches are those positions measured from
// the bottom left of the desktop area the tablet covers, at the physical dots
// per inch of that area's screen (Qt tells no tablet extents).
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class QInputDevice;

struct ScreenTabletGeometry {
  QRectF desktop;             // global screen coordinates
  double dotsPerInch = 96.0;  // screen pixels per tablet inch (Qt's own default)

  [[nodiscard]] CFPoint Inches(const QPointF& global) const;
  [[nodiscard]] CFRect TabletRect() const;
};

// The area of the device (the whole desktop when it names none) and the
// physical resolution of the screen there (the logical one when the screen
// tells no physical size).
ScreenTabletGeometry ScreenTabletGeometryOf(const QInputDevice* device);

// Whether a pen, airbrush or puck is among the devices.
bool HasScreenTabletDevice(const QList<const QInputDevice*>& devices);
