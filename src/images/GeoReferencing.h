// Geo-referenced pictures: world files beside a picture (six numbers: pixel
// size, rotation terms, the centre of the upper-left pixel) and the GeoTIFF
// record, with the map units they are read in.
#pragma once

#include <QString>

class CFPoint;

// Inches per map unit (drawing coordinates are inches).
inline constexpr double kGeoInchesPerFoot = 12.0;
inline constexpr double kGeoInchesPerMetre = 39.37007874015748;
// The GeoTIFF linear-unit codes.
inline constexpr int kGeoLinearUnitMetre = 9001;
inline constexpr int kGeoLinearUnitFoot = 9002;

// A world file's six numbers in file order: a, d, b, e, c, f.
struct WorldFileValues {
  double a = 0.0;  // pixel width in map units
  double d = 0.0;  // rotation term
  double b = 0.0;  // rotation term
  double e = 0.0;  // pixel height, negative for north-up pictures
  double c = 0.0;  // x of the centre of the upper-left pixel
  double f = 0.0;  // y of the centre of the upper-left pixel
};

// What ReadGeoTIFFTags finds; every field 0 when nothing is found. Only the
// linear units, the scales and the tie point are used.
struct GeoTIFFRecord {
  int modelType = 0;        // GeoKey 1024
  int rasterType = 0;       // GeoKey 1025
  int geographicType = 0;   // GeoKey 2048
  int projectedCS = 0;      // GeoKey 3072
  int projection = 0;       // GeoKey 3074
  int coordTransform = 0;   // GeoKey 3075
  int linearUnits = 0;      // GeoKey 3076
  double falseEasting = 0.0;   // GeoKey 3082
  double falseNorthing = 0.0;  // GeoKey 3083
  double scaleX = 0.0;
  double scaleY = 0.0;
  double tieI = 0.0;
  double tieJ = 0.0;
  double tieX = 0.0;
  double tieY = 0.0;
  QString text;
  // A model transformation's own terms (x = a col + b row + X, y = d col + e row + Y),
  // kept so that a turned picture keeps its turn.
  bool fromTransformation = false;
  double transformA = 0.0;
  double transformB = 0.0;
  double transformD = 0.0;
  double transformE = 0.0;
};

// The world file of a picture for reading: P + "w" (photo.jpgw), else the
// extension with its third character replaced by its fourth and its fourth
// by "w" (photo.jgw, photo.tfw, photo.jewg), else photo.wld; each found
// without regard to case. Empty when none exists.
QString FindWorldFileForReading(const QString& picturePath);
// The world file name for writing: a four-character extension (dot
// included) as above, any other with "w" appended, upper-cased in place of
// the path's extension (photo.tif -> photo.TFW, photo.jpeg -> photo.JPEGW).
QString MakeWorldFileName(const QString& path);
// The first six non-empty lines (trimmed) as leading numbers (0 for none);
// true when six were read, all finite, with |a| and |e| above 0.00001.
bool ReadWorldFileValues(const QString& worldFilePath, WorldFileValues& out);
// The world file of a picture of the pixel size whose lower-left, lower-right
// and upper-left corners lie on these drawing points (inches), in map units
// (metres when metric, else feet): columns run along the bottom edge, rows
// down the left one, and (c, f) is the centre of the upper-left pixel.
WorldFileValues WorldFileValuesForCorners(const CFPoint& lowerLeft, const CFPoint& lowerRight,
                                          const CFPoint& upperLeft, int pixelsWide, int pixelsHigh, bool metric);
// Six lines of 10 decimals ended by CR LF, through a temporary file; false
// (the old file kept) when it cannot be written.
bool WriteWorldFileValues(const QString& worldFilePath, const WorldFileValues& values);
// The GeoTIFF scales, tie point and keys of a TIFF file; true when a pixel
// scale and tie point, or a model transformation, were found.
bool ReadGeoTIFFFile(const QString& path, GeoTIFFRecord& out);
