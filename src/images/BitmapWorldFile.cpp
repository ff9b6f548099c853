// The world file of an image entity's picture: its pixel size and upper-left
// pixel centre in map units, from the entity's extents in the drawing.
#include "images/CBitmapObject.h"

#include "images/GeoReferencing.h"

bool CBitmapObject::WriteWorldFile(const QString& worldFilePath, bool metric, QSize pixels) const {
  // The decoded picture may be reduced: an extracted file gives its own size.
  const int pixelsWide = pixels.isValid() ? pixels.width() : GetPixelWidth();
  const int pixelsHigh = pixels.isValid() ? pixels.height() : GetPixelHeight();
  if (pixelsWide <= 0 || pixelsHigh <= 0)
    return false;
  const CFRect extents = Extents();
  // Map units per drawing unit (inches).
  const double u = metric ? 1.0 / kGeoInchesPerMetre : 1.0 / kGeoInchesPerFoot;
  const double pixelX = u * extents.Width() / pixelsWide;
  // From the height as well, so a picture stretched out of its aspect keeps its corners.
  const double pixelY = u * extents.Height() / pixelsHigh;
  WorldFileValues values;
  values.a = pixelX;
  values.e = -pixelY;
  values.c = u * extents.left + pixelX / 2.0;
  values.f = u * extents.top - pixelY / 2.0;
  return WriteWorldFileValues(worldFilePath, values);
}
