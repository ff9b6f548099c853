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
  // Map units per drawing unit (inches).
  const double u = metric ? 1.0 / kGeoInchesPerMetre : 1.0 / kGeoInchesPerFoot;
  // From the picture's own corners, so a turned picture keeps its turn and a
  // stretched one its corners: columns along c0 -> c1, rows down c3 -> c0.
  CFPoint c0;
  CFPoint c1;
  CFPoint c2;
  CFPoint c3;
  GetCorners(c0, c1, c2, c3);
  WorldFileValues values;
  values.a = u * (c1.x - c0.x) / pixelsWide;
  values.d = u * (c1.y - c0.y) / pixelsWide;
  values.b = u * (c0.x - c3.x) / pixelsHigh;
  values.e = u * (c0.y - c3.y) / pixelsHigh;
  // The centre of the upper-left pixel.
  values.c = u * c3.x + (values.a + values.b) / 2.0;
  values.f = u * c3.y + (values.d + values.e) / 2.0;
  return WriteWorldFileValues(worldFilePath, values);
}
