// World files and GeoTIFF tags: the names world files are looked up and
// written under, their six numbers, and the GeoTIFF scales, tie point and
// keys read through libgeotiff.
#include "images/GeoReferencing.h"

#include "geometry/CFPoint.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

#include <QFile>
#include <QFileInfo>

#include <geotiffio.h>
#include <xtiffio.h>

#include <cmath>
#include <memory>

namespace {

// Below this a world file's pixel size counts as missing.
constexpr double kWorldFileMinPixel = 0.00001;
// Ten decimals, as GDAL writes them: eight left the corners of a wide picture
// a micrometre off.
constexpr int kWorldFileDecimals = 10;

// The extension (from the last dot of the file name, dot included); empty without one.
QString WorldPictureExtension(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash ? path.mid(dot) : QString();
}

// ".jpg" -> ".jgw", ".jpeg" -> ".jewg": the third character becomes the
// fourth and the fourth "w"; shorter extensions get "w" appended.
QString SwappedWorldExtension(const QString& extension) {
  if (extension.size() < 4)
    return extension + QLatin1Char('w');
  QString swapped = extension;
  swapped[2] = extension[3];
  swapped[3] = QLatin1Char('w');
  return swapped;
}

// The existing file under the name, matched without regard to case; empty when none.
QString ExistingNoCase(const QString& path) {
  const QString found = FindFileNoCase(path);
  return QFileInfo(found).isFile() ? found : QString();
}

struct GeoTiffCloser {
  void operator()(TIFF* tiff) const { XTIFFClose(tiff); }
};
struct GeoKeysCloser {
  void operator()(GTIF* keys) const { GTIFFree(keys); }
};

// A key stored as one value of the type; false (value kept) otherwise.
template <typename T>
bool ReadSingleGeoKey(GTIF* keys, geokey_t key, tagtype_t type, T& value) {
  int size = 0;
  tagtype_t stored = TYPE_UNKNOWN;
  if (GTIFKeyInfo(keys, key, &size, &stored) != 1 || stored != type)
    return false;
  return GTIFKeyGet(keys, key, &value, 0, 1) == 1;
}

}  // namespace

QString FindWorldFileForReading(const QString& picturePath) {
  const QString extension = WorldPictureExtension(picturePath);
  const QString base = picturePath.left(picturePath.size() - extension.size());
  for (const QString& candidate :
       {picturePath + QLatin1Char('w'), base + SwappedWorldExtension(extension), base + QStringLiteral(".wld")}) {
    if (QString found = ExistingNoCase(candidate); !found.isEmpty())
      return found;
  }
  return {};
}

QString MakeWorldFileName(const QString& path) {
  const QString extension = WorldPictureExtension(path);
  const QString base = path.left(path.size() - extension.size());
  const QString world = extension.size() == 4 ? SwappedWorldExtension(extension) : extension + QLatin1Char('w');
  return base + world.toUpper();
}

bool ReadWorldFileValues(const QString& worldFilePath, WorldFileValues& out) {
  out = {};
  QStringList lines;
  if (!ReadTextLines(worldFilePath, lines))
    return false;
  double* const fields[] = {&out.a, &out.d, &out.b, &out.e, &out.c, &out.f};
  int read = 0;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
      continue;
    *fields[read++] = ToDouble(trimmed);
    if (read == 6)
      break;
  }
  if (read < 6)
    return false;
  for (const double* field : fields)
    if (!std::isfinite(*field))
      return false;
  return std::fabs(out.a) > kWorldFileMinPixel && std::fabs(out.e) > kWorldFileMinPixel;
}

WorldFileValues WorldFileValuesForCorners(const CFPoint& lowerLeft, const CFPoint& lowerRight,
                                          const CFPoint& upperLeft, int pixelsWide, int pixelsHigh, bool metric) {
  // Map units per drawing unit (inches).
  const double u = metric ? 1.0 / kGeoInchesPerMetre : 1.0 / kGeoInchesPerFoot;
  WorldFileValues values;
  values.a = u * (lowerRight.x - lowerLeft.x) / pixelsWide;
  values.d = u * (lowerRight.y - lowerLeft.y) / pixelsWide;
  values.b = u * (lowerLeft.x - upperLeft.x) / pixelsHigh;
  values.e = u * (lowerLeft.y - upperLeft.y) / pixelsHigh;
  values.c = u * upperLeft.x + (values.a + values.b) / 2.0;
  values.f = u * upperLeft.y + (values.d + values.e) / 2.0;
  return values;
}

bool WriteWorldFileValues(const QString& worldFilePath, const WorldFileValues& values) {
  QStringList lines;
  for (const double value : {values.a, values.d, values.b, values.e, values.c, values.f})
    lines.append(FormatFixed(value, kWorldFileDecimals));
  return WriteTextLines(worldFilePath, lines);
}

bool ReadGeoTIFFFile(const QString& path, GeoTIFFRecord& out) {
  out = {};
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  const std::unique_ptr<TIFF, GeoTiffCloser> tiff(XTIFFOpen(QFile::encodeName(path).constData(), "r"));
  if (!tiff)
    return false;
  bool found = false;
  uint16_t count = 0;
  double* values = nullptr;
  if (TIFFGetField(tiff.get(), TIFFTAG_GEOPIXELSCALE, &count, &values) == 1 && values && count >= 2) {
    out.scaleX = values[0];
    out.scaleY = values[1];
    count = 0;
    values = nullptr;
    if (TIFFGetField(tiff.get(), TIFFTAG_GEOTIEPOINTS, &count, &values) == 1 && values && count >= 6) {
      out.tieI = values[0];
      out.tieJ = values[1];
      out.tieX = values[3];
      out.tieY = values[4];
      found = true;
    }
  } else if (TIFFGetField(tiff.get(), TIFFTAG_GEOTRANSMATRIX, &count, &values) == 1 && values && count >= 16) {
    out.scaleX = std::fabs(values[0]);
    out.scaleY = std::fabs(values[5]);
    out.tieX = values[3];
    out.tieY = values[7];
    out.fromTransformation = true;
    out.transformA = values[0];
    out.transformB = values[1];
    out.transformD = values[4];
    out.transformE = values[5];
    found = true;
  }
  if (const std::unique_ptr<GTIF, GeoKeysCloser> keys(GTIFNew(tiff.get())); keys) {
    const struct {
      geokey_t key;
      int* field;
    } shortKeys[] = {{GTModelTypeGeoKey, &out.modelType},       {GTRasterTypeGeoKey, &out.rasterType},
                     {GeographicTypeGeoKey, &out.geographicType}, {ProjectedCSTypeGeoKey, &out.projectedCS},
                     {ProjectionGeoKey, &out.projection},         {ProjCoordTransGeoKey, &out.coordTransform},
                     {ProjLinearUnitsGeoKey, &out.linearUnits}};
    for (const auto& [key, field] : shortKeys) {
      unsigned short value = 0;
      if (ReadSingleGeoKey(keys.get(), key, TYPE_SHORT, value))
        *field = value;
    }
    ReadSingleGeoKey(keys.get(), ProjFalseEastingGeoKey, TYPE_DOUBLE, out.falseEasting);
    ReadSingleGeoKey(keys.get(), ProjFalseNorthingGeoKey, TYPE_DOUBLE, out.falseNorthing);
  }
  return found;
}
