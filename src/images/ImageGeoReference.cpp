// Where a geo-referenced picture lies in the drawing: from its world file,
// else its GeoTIFF tags, in feet or metres turned into inches.
#include "images/CISImageEx.h"

#include "geometry/CFPoint.h"
#include "images/GeoReferencing.h"

#include <cmath>

namespace {

// GeoTIFF pixels must be square within this.
constexpr double kGeoSquarePixelTolerance = 0.00001;
// A world file's terms turn the picture when they agree within this share of the pixel size.
constexpr double kGeoTurnTolerance = 1e-6;

// a = s cos t, d = s sin t, b = s sin t, e = -s cos t: square pixels turned, not skewed or mirrored.
bool IsWorldFileTurn(double a, double d, double b, double e) {
  const double pixel = std::hypot(a, d);
  return pixel > 0.0 && std::fabs(a + e) <= kGeoTurnTolerance * pixel &&
         std::fabs(d - b) <= kGeoTurnTolerance * pixel;
}

// The turned picture's lower-left corner, size and angle: the pixel centre
// (c, f) of the upper-left pixel, columns along (a, d), rows down along (b, e).
bool TurnedGeoReference(double a, double d, double b, double e, const CFPoint& upperLeft, int pixelsWide,
                        int pixelsHigh, double k, CFPoint& insertion, CFPoint& size, double& angle) {
  const double pixel = std::hypot(a, d);
  // The upper-left pixel's corner, then down the picture's height.
  const double cornerX = upperLeft.x - (a + b) / 2.0 + b * pixelsHigh;
  const double cornerY = upperLeft.y - (d + e) / 2.0 + e * pixelsHigh;
  const CFPoint corner(cornerX * k, cornerY * k);
  const CFPoint extent(pixel * pixelsWide * k, pixel * pixelsHigh * k);
  if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(extent.x) || !std::isfinite(extent.y))
    return false;
  insertion = corner;
  size = extent;
  angle = std::atan2(d, a);
  return true;
}

}  // namespace

bool CISImageEx::ReadWorldFile(double& a, double& e, CFPoint& upperLeft, double& d, double& b) const {
  a = e = d = b = 0.0;
  upperLeft = CFPoint(0.0, 0.0);
  const QString worldFile = FindWorldFileForReading(m_fileName);
  WorldFileValues values;
  if (worldFile.isEmpty() || !ReadWorldFileValues(worldFile, values))
    return false;
  a = values.a;
  e = values.e;
  d = values.d;
  b = values.b;
  upperLeft = CFPoint(values.c, values.f);
  return true;
}

bool CISImageEx::ReadGeoTIFFTags(GeoTIFFRecord& record) const {
  return ReadGeoTIFFFile(m_fileName, record);
}

bool CISImageEx::GetGeoReference(CFPoint& insertion, CFPoint& size, int geoImageUnit, double* angle) {
  insertion = CFPoint(0.0, 0.0);
  size = CFPoint(0.0, 0.0);
  if (angle)
    *angle = 0.0;
  if (!HasPixels() && ReadImageFile(m_fileName) != ImageError::kNone)
    return false;
  const double pixelsWide = GetWidth();
  const double pixelsHigh = GetHeight();
  double k = geoImageUnit == 2 ? kGeoInchesPerMetre : kGeoInchesPerFoot;
  double sx = 0.0;
  double sy = 0.0;
  double left = 0.0;
  double top = 0.0;
  double a = 0.0;
  double e = 0.0;
  double d = 0.0;
  double b = 0.0;
  CFPoint upperLeft;
  GeoTIFFRecord record;
  if (ReadWorldFile(a, e, upperLeft, d, b)) {
    if (angle && (d != 0.0 || b != 0.0) && IsWorldFileTurn(a, d, b, e))
      return TurnedGeoReference(a, d, b, e, upperLeft, GetWidth(), GetHeight(), k, insertion, size, *angle);
    // Otherwise the rotation terms are not used: the picture is placed axis-aligned.
    sx = std::fabs(a);
    sy = std::fabs(e);
    left = upperLeft.x - sx / 2.0;
    top = upperLeft.y + sy / 2.0;
  } else if (ReadGeoTIFFTags(record)) {
    if (record.linearUnits == kGeoLinearUnitMetre)
      k = kGeoInchesPerMetre;
    const double ta = record.transformA;
    const double tb = record.transformB;
    const double td = record.transformD;
    const double te = record.transformE;
    if (angle && record.fromTransformation && (tb != 0.0 || td != 0.0) && IsWorldFileTurn(ta, td, tb, te)) {
      // The transformation maps pixel corners; the turn wants the upper-left pixel's centre.
      const CFPoint centre(record.tieX + (ta + tb) / 2.0, record.tieY + (td + te) / 2.0);
      return TurnedGeoReference(ta, td, tb, te, centre, GetWidth(), GetHeight(), k, insertion, size, *angle);
    }
    sx = record.scaleX;
    sy = record.scaleY;
    if (!(sx > 0.0) || !(sy > 0.0) || std::fabs(sx - sy) >= kGeoSquarePixelTolerance)
      return false;
    left = record.tieX - sx * record.tieI;
    top = record.tieY + sy * record.tieJ;
  } else {
    return false;
  }
  if (!(sx > 0.0) || !(sy > 0.0) || !std::isfinite(left) || !std::isfinite(top))
    return false;
  const double height = sy * pixelsHigh;
  const CFPoint corner(left * k, (top - height) * k);
  const CFPoint extent(std::fabs(sx * pixelsWide * k), std::fabs(height * k));
  // Numbers so large that the picture's corner or size overflow place nothing.
  if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(extent.x) || !std::isfinite(extent.y))
    return false;
  insertion = corner;
  size = extent;
  return true;
}
