// Web map tiles of an XYZ tile server: the Web Mercator pixel and tile
// arithmetic, the tile address from the server's template (https only),
// the tiles put together into one picture, and its world file in Web
// Mercator metres (EPSG:3857) through the coordinate converter.
#pragma once

#include "images/GeoReferencing.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <vector>

inline constexpr int kMapTilePixels = 256;
inline constexpr int kMaxMapZoom = 20;
// Tiles across or down one request may ask for.
inline constexpr int kMaxMapTilesAcross = 8;
inline constexpr double kMaxMapLatitude = 85.05112878;
inline constexpr int kWebMercatorEPSG = 3857;

// The tiles of one request: columns x rows from the tile (firstX, firstY).
struct MapTileRange {
  int zoom = 0;
  int firstX = 0;
  int firstY = 0;
  int columns = 0;
  int rows = 0;
};

// The world's pixel at the zoom (map size 256 * 2^zoom) to degrees, clipped to the map.
void PixelToLatLong(double x, double y, int zoom, double& latitude, double& longitude);
// Degrees to the world's pixel at the zoom, the latitude clipped to the map's.
void LatLongToPixel(double latitude, double longitude, int zoom, double& x, double& y);
// Inches on the ground per map pixel at the latitude.
[[nodiscard]] double GroundResolutionInches(int zoom, double latitude);
// columns x rows tiles with the point as near their middle as whole tiles
// allow, kept inside the map (fewer where the map is smaller).
[[nodiscard]] MapTileRange TilesAroundPoint(double latitude, double longitude, int zoom, int columns, int rows);

// Why a template is refused; kNone when it can be used.
enum class TileTemplateFault { kNone, kEmpty, kNotHttps, kNoTileFields };
// An absolute https address with a host and the fields {z}, {x} and {y}.
[[nodiscard]] TileTemplateFault CheckTileTemplate(const QString& urlTemplate);
// The user's words for a fault, naming the setting.
[[nodiscard]] QString TileTemplateFaultText(TileTemplateFault fault, const QString& settingName,
                                            const QString& urlTemplate);
[[nodiscard]] QUrl MapTileUrl(const QString& urlTemplate, int zoom, int x, int y);

// The tiles (row by row, columns x rows, each 256 x 256; a null tile stays
// white) painted into one picture.
[[nodiscard]] QImage AssembleMapTiles(const std::vector<QImage>& tiles, int columns, int rows);
// Latitude and longitude of the range's upper-left corner.
void MapRangeUpperLeft(const MapTileRange& range, double& latitude, double& longitude);
// The world file of the range's picture in Web Mercator metres, its corners
// converted through PROJ; false with PROJ's reason in error.
bool WebMercatorWorldFile(const MapTileRange& range, WorldFileValues& values, QString& error);
// A free name in the folder: "Map Lat(%s) Lon(%s).PNG" with the degrees in
// "%1.4lf" and each "." a blank; "-1", "-2" ... before ".PNG" while it exists.
[[nodiscard]] QString MakeMapImageFileName(const QString& folder, double latitude, double longitude);
