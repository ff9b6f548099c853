// The Web Mercator tile arithmetic, the tile addresses, the assembled
// picture and its world file.
#include "images/WebMapTiles.h"

#include "images/CGeoConverter.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Metres on the ground per map pixel at zoom 0 on the equator.
constexpr double kMapMetersPerPixelAtZoom0 = 156543.04;

// The side of the square world map in pixels, doubling with each zoom: 256 at zoom 0, 1024 at zoom
// 2.
double MapSize(int zoom) {
  return double(kMapTilePixels) * std::ldexp(1.0, zoom);
}

// Degrees of a world pixel, without clipping (the corners of the last tile lie on the map's edge).
void WorldPixelToDegrees(double x, double y, int zoom, double& latitude, double& longitude) {
  // The inverse of LatLongToPixel(). Pixel y counts down from the north edge, so y = 0 gives about
  // 85.05 degrees, y = size / 2 the equator and y = size about -85.05.
  const double size = MapSize(zoom);
  longitude = (x / size - 0.5) * 360.0;
  latitude = 90.0 - std::atan(std::exp(-(0.5 - y / size) * 2.0 * std::numbers::pi)) * 360.0 / std::numbers::pi;
}

}  // namespace

// Clips to the last whole pixel, 255 at zoom 0, so a position outside the map gives its nearest
// edge pixel. Tile corners must not come through here: the right edge of the last tile is pixel
// 256, which would be pulled back by one.
void PixelToLatLong(double x, double y, int zoom, double& latitude, double& longitude) {
  const double size = MapSize(zoom);
  WorldPixelToDegrees(std::clamp(x, 0.0, size - 1.0), std::clamp(y, 0.0, size - 1.0), zoom, latitude, longitude);
}

void LatLongToPixel(double latitude, double longitude, int zoom, double& x, double& y) {
  const double size = MapSize(zoom);
  // The clamp also keeps the sine away from 1 and -1, where the logarithm below has no finite
  // value. The longitude is not clipped: 190 degrees gives an x beyond the map, which
  // TilesAroundPoint() brings back by clamping the tile numbers.
  const double sine = std::sin(std::clamp(latitude, -kMaxMapLatitude, kMaxMapLatitude) * std::numbers::pi / 180.0);
  // At zoom 1 the map is 512 pixels wide, so latitude 0 and longitude 0 fall on pixel (256, 256).
  x = (longitude + 180.0) / 360.0 * size;
  y = (0.5 - std::log((1.0 + sine) / (1.0 - sine)) / (4.0 * std::numbers::pi)) * size;
}

// The map stretches with latitude, so a pixel covers less ground away from the equator. At 60
// degrees and zoom 1 it is 156543.04 * 0.5 / 2 = 39135.76 metres, then turned into inches.
double GroundResolutionInches(int zoom, double latitude) {
  return std::cos(latitude * std::numbers::pi / 180.0) * kMapMetersPerPixelAtZoom0 / std::ldexp(1.0, zoom) *
         kGeoInchesPerMetre;
}

MapTileRange TilesAroundPoint(double latitude, double longitude, int zoom, int columns, int rows) {
  MapTileRange range;
  // The zoom is clamped first because the shift, the tile limits and the pixel position below all
  // depend on it. At zoom 1 the map has 2 tiles across, so a request for 5 columns is cut to 2.
  range.zoom = std::clamp(zoom, 0, kMaxMapZoom);
  const int tilesAcross = 1 << range.zoom;
  range.columns = std::clamp(columns, 1, std::min(kMaxMapTilesAcross, tilesAcross));
  range.rows = std::clamp(rows, 1, std::min(kMaxMapTilesAcross, tilesAcross));
  double x = 0.0;
  double y = 0.0;
  LatLongToPixel(latitude, longitude, range.zoom, x, y);
  // The point as near the middle of the tiles as whole tiles allow.
  const int firstX = int(std::floor(x / kMapTilePixels - range.columns / 2.0 + 0.5));
  // Adding 0.5 before the floor rounds to the nearest tile edge. A point at 5.3 tiles with 3 rows
  // gives floor(4.3) = 4, so tiles 4 to 6 with the point in the middle one; with 2 rows it gives
  // floor(4.8) = 4, so tiles 4 and 5.
  const int firstY = int(std::floor(y / kMapTilePixels - range.rows / 2.0 + 0.5));
  // Near the map's edge the block is moved inward rather than shortened. The upper limit cannot
  // fall below 0, since the columns and rows were held to tilesAcross above.
  range.firstX = std::clamp(firstX, 0, tilesAcross - range.columns);
  range.firstY = std::clamp(firstY, 0, tilesAcross - range.rows);
  return range;
}

TileTemplateFault CheckTileTemplate(const QString& urlTemplate) {
  const QString trimmed = urlTemplate.trimmed();
  if (trimmed.isEmpty())
    return TileTemplateFault::kEmpty;
  // Parsed with the fields filled in: braces are no address characters.
  const QUrl url = MapTileUrl(trimmed, 0, 0, 0);
  // The address is tested before the fields, so a template that fails both tests is reported as
  // kNotHttps.
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
      url.host().isEmpty())
    return TileTemplateFault::kNotHttps;
  // The field names are matched with their case: "{Z}" does not count as "{z}", and MapTileUrl()
  // would not replace it either.
  for (const char* field : {"{z}", "{x}", "{y}"})
    if (!trimmed.contains(QLatin1String(field)))
      return TileTemplateFault::kNoTileFields;
  return TileTemplateFault::kNone;
}

QString TileTemplateFaultText(TileTemplateFault fault, const QString& settingName, const QString& urlTemplate) {
  switch (fault) {
    case TileTemplateFault::kNone: return {};
    case TileTemplateFault::kEmpty:
      return QStringLiteral("No map tile server is set. Enter its address, such as "
                            "https://tiles.example.com/{z}/{x}/{y}.png, in the setting \"%1\".")
          .arg(settingName);
    case TileTemplateFault::kNotHttps:
      // Both texts go into one arg() call, which fills the places in a single pass. With two calls
      // in a row, a "%2" inside the typed template would be taken for a place to fill.
      return QStringLiteral("The map tile server < %1 > of the setting \"%2\" is not an https address; "
                            "only https servers are used.")
          .arg(urlTemplate, settingName);
    case TileTemplateFault::kNoTileFields:
      return QStringLiteral("The map tile server < %1 > of the setting \"%2\" lacks {z}, {x} or {y}.")
          .arg(urlTemplate, settingName);
  }
  return {};
}

// Fills the fields wherever they occur; for zoom 3, x 5 and y 2 a path "/{z}/{x}/{y}.png" becomes
// "/3/5/2.png". Nothing is checked here, so the caller runs CheckTileTemplate() on the template
// first.
QUrl MapTileUrl(const QString& urlTemplate, int zoom, int x, int y) {
  QString address = urlTemplate.trimmed();
  address.replace(QLatin1String("{z}"), QString::number(zoom));
  address.replace(QLatin1String("{x}"), QString::number(x));
  address.replace(QLatin1String("{y}"), QString::number(y));
  return QUrl(address);
}

QImage AssembleMapTiles(const std::vector<QImage>& tiles, int columns, int rows) {
  QImage picture(columns * kMapTilePixels, rows * kMapTilePixels, QImage::Format_RGB32);
  // QImage is null when the size is zero or the memory cannot be had; the caller gets that null
  // image, and no painter is opened on it.
  if (picture.isNull())
    return picture;
  picture.fill(Qt::white);
  QPainter painter(&picture);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const size_t index = size_t(row) * size_t(columns) + size_t(column);
      // A list shorter than columns * rows is accepted: the places past its end stay white, like
      // those of null tiles.
      if (index < tiles.size() && !tiles[index].isNull())
        painter.drawImage(QRect(column * kMapTilePixels, row * kMapTilePixels, kMapTilePixels, kMapTilePixels),
                          tiles[index]);
    }
  }
  return picture;
}

void MapRangeUpperLeft(const MapTileRange& range, double& latitude, double& longitude) {
  WorldPixelToDegrees(double(range.firstX) * kMapTilePixels, double(range.firstY) * kMapTilePixels, range.zoom,
                      latitude, longitude);
}

bool WebMercatorWorldFile(const MapTileRange& range, WorldFileValues& values, QString& error) {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  MapRangeUpperLeft(range, top, left);
  // The lower-right corner is the upper-left corner of the tile one past the range. For a range at
  // the map's edge this is the edge itself, hence the form without clipping.
  WorldPixelToDegrees(double(range.firstX + range.columns) * kMapTilePixels,
                      double(range.firstY + range.rows) * kMapTilePixels, range.zoom, bottom, right);
  CGeoConverter converter;
  CFPoint upperLeft;
  CFPoint lowerRight;
  // The projection has to be set before the two conversions, and the short circuit keeps that
  // order. On failure values is left untouched.
  if (converter.SetProjectedSystem(kWebMercatorEPSG) == 0 || converter.TransformLatLong(top, left, upperLeft) == 0 ||
      converter.TransformLatLong(bottom, right, lowerRight) == 0) {
    error = converter.GetLastError();
    return false;
  }
  const double x0 = CGeoConverter::InchesToMeters(upperLeft.x);
  const double y0 = CGeoConverter::InchesToMeters(upperLeft.y);
  const double x1 = CGeoConverter::InchesToMeters(lowerRight.x);
  const double y1 = CGeoConverter::InchesToMeters(lowerRight.y);
  // Clears what the caller had in the fields that are not set below.
  values = {};
  // With x from 1000 to 1512 over 2 columns, a = 512 / 512 = 1 metre per pixel. With y from 2000
  // down to 1744 over 1 row, e = -1: negative, because rows run down while northing runs up.
  values.a = (x1 - x0) / (double(range.columns) * kMapTilePixels);
  values.e = -(y0 - y1) / (double(range.rows) * kMapTilePixels);
  // A world file gives the centre of the upper-left pixel, not its corner, hence the half pixel:
  // 1000.5 and 1999.5 in the numbers above.
  values.c = x0 + values.a / 2.0;
  values.f = y0 + values.e / 2.0;
  return true;
}

QString MakeMapImageFileName(const QString& folder, double latitude, double longitude) {
  // Latitude 47.5 becomes "47 5000". Replacing the dots here leaves the one before "PNG" as the
  // only dot in the file's own name.
  QString lat = QString::asprintf("%1.4lf", latitude);
  QString lon = QString::asprintf("%1.4lf", longitude);
  lat.replace(QLatin1Char('.'), QLatin1Char(' '));
  lon.replace(QLatin1Char('.'), QLatin1Char(' '));
  QString base = folder;
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
    base += QLatin1Char('/');
  base += QStringLiteral("Map Lat(%1) Lon(%2)").arg(lat, lon);
  QString name = base + QStringLiteral(".PNG");
  for (int counter = 1; QFileInfo::exists(name); ++counter)
    name = base + QStringLiteral("-%1.PNG").arg(counter);
  return name;
}
