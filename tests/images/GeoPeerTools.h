// The test-only peers of the geo-referencing and coordinate tests: GDAL's
// gdal_translate and gdalinfo, PROJ's cs2cs; each run with an argument list
// and skipped with a message when it is not installed.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace geo_peer_tools {

inline bool HasPeerTool(const QString& name) {
  return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs the tool with the arguments and the input on its standard input;
// true when it ended with code 0, its standard output in out.
inline bool RunPeerTool(const QString& name, const QStringList& arguments, QByteArray& out,
                        const QByteArray& input = QByteArray()) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(name), arguments);
  if (!process.waitForStarted())
    return false;
  if (!input.isEmpty())
    process.write(input);
  process.closeWriteChannel();
  // Ends when the tool does; the limit only keeps a broken tool from hanging the suite.
  if (!process.waitForFinished(120000))
    return false;
  out = process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    ADD_FAILURE() << name.toStdString() << " failed: " << process.readAllStandardError().toStdString();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The upper-left and lower-right corners of a raster as gdalinfo gives them.
struct GdalCorners {
  double upperLeftX = 0.0;
  double upperLeftY = 0.0;
  double lowerRightX = 0.0;
  double lowerRightY = 0.0;
};

// From the geo-transform and size gdalinfo -json gives (its corner
// coordinates are rounded to three decimals).
inline bool GdalInfoCorners(const QString& path, GdalCorners& corners) {
  QByteArray out;
  if (!RunPeerTool(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), path}, out))
    return false;
  const QJsonObject info = QJsonDocument::fromJson(out).object();
  const QJsonArray transform = info.value(QStringLiteral("geoTransform")).toArray();
  const QJsonArray size = info.value(QStringLiteral("size")).toArray();
  if (transform.size() < 6 || size.size() < 2)
    return false;
  corners.upperLeftX = transform[0].toDouble();
  corners.upperLeftY = transform[3].toDouble();
  corners.lowerRightX = corners.upperLeftX + size[0].toDouble() * transform[1].toDouble();
  corners.lowerRightY = corners.upperLeftY + size[1].toDouble() * transform[5].toDouble();
  return true;
}

// The geo-transform (x0, column x, row x, y0, column y, row y) and the size
// in pixels that gdalinfo -json gives.
struct GdalTransform {
  double gt[6] = {};
  int width = 0;
  int height = 0;
  // The map point of a pixel corner (column, row).
  [[nodiscard]] double X(double column, double row) const { return gt[0] + column * gt[1] + row * gt[2]; }
  [[nodiscard]] double Y(double column, double row) const { return gt[3] + column * gt[4] + row * gt[5]; }
};

inline bool GdalInfoTransform(const QString& path, GdalTransform& transform) {
  QByteArray out;
  if (!RunPeerTool(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), path}, out))
    return false;
  const QJsonObject info = QJsonDocument::fromJson(out).object();
  const QJsonArray values = info.value(QStringLiteral("geoTransform")).toArray();
  const QJsonArray size = info.value(QStringLiteral("size")).toArray();
  if (values.size() < 6 || size.size() < 2)
    return false;
  for (int i = 0; i < 6; ++i)
    transform.gt[i] = values[i].toDouble();
  transform.width = size[0].toInt();
  transform.height = size[1].toInt();
  return true;
}

}  // namespace geo_peer_tools

#define SKIP_WITHOUT_GDAL()                                                                                      \
  if (!geo_peer_tools::HasPeerTool(QStringLiteral("gdal_translate")) ||                                          \
      !geo_peer_tools::HasPeerTool(QStringLiteral("gdalinfo")))                                                  \
  GTEST_SKIP() << "GDAL's gdal_translate and gdalinfo are not installed (scripts/setup-deps --test installs gdal-bin)"

#define SKIP_WITHOUT_CS2CS()                                                                                     \
  if (!geo_peer_tools::HasPeerTool(QStringLiteral("cs2cs")))                                                     \
  GTEST_SKIP() << "PROJ's cs2cs is not installed (scripts/setup-deps --test installs proj-bin)"
