// The world file of an image entity's picture: its pixel size, turn and
// upper-left pixel centre in map units, from the entity's corners.
#include "images/CBitmapObject.h"

#include "images/GeoReferencing.h"

bool CBitmapObject::WriteWorldFile(const QString& worldFilePath, bool metric, QSize pixels) const {
  // The decoded picture may be reduced: an extracted file gives its own size.
  const int pixelsWide = pixels.isValid() ? pixels.width() : GetPixelWidth();
  const int pixelsHigh = pixels.isValid() ? pixels.height() : GetPixelHeight();
  if (pixelsWide <= 0 || pixelsHigh <= 0)
    return false;
  // From the picture's own corners, so a turned picture keeps its turn and a
  // stretched one its corners: c0 lower left, c1 lower right, c3 upper left.
  CFPoint c0;
  CFPoint c1;
  CFPoint c2;
  CFPoint c3;
  GetCorners(c0, c1, c2, c3);
  const WorldFileValues values = WorldFileValuesForCorners(c0, c1, c3, pixelsWide, pixelsHigh, metric);
  return WriteWorldFileValues(worldFilePath, values);
}
