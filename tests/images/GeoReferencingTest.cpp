// Geo-referenced pictures: the world file names looked up and written, the
// six numbers and what makes them unusable, the placement they give in feet
// and metres, GeoTIFF tags written by GDAL, and world files we write read
// back by GDAL with the entity's corners.
#include "images/GeoReferencing.h"

#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "images/GeoPeerTools.h"
#include "images/ImageTestFiles.h"
#include "support/GeometryExpectations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace geo_referencing_test {

using namespace image_test_files;
using geo_peer_tools::GdalCorners;
using geo_peer_tools::GdalInfoCorners;
using geo_peer_tools::RunPeerTool;

bool WriteText(const QString& path, const QByteArray& text) {
  return WriteFile(path, text);
}

class GeoReferencingTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
  QTemporaryDir m_folder;
};

TEST_F(GeoReferencingTest, WorldFileNamesForWriting) {
  const struct {
    const char* picture;
    const char* world;
  } cases[] = {
      {"/maps/photo.tif", "/maps/photo.TFW"},   {"/maps/photo.jpg", "/maps/photo.JGW"},
      {"/maps/photo.png", "/maps/photo.PGW"},   {"/maps/photo.jpeg", "/maps/photo.JPEGW"},
      {"/maps/photo.ti", "/maps/photo.TIW"},     {"/maps/v1.2/photo", "/maps/v1.2/photoW"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeWorldFileName(QString::fromLatin1(c.picture)), QString::fromLatin1(c.world)) << c.picture;
}

TEST_F(GeoReferencingTest, WorldFilesAreLookedUpInTheirOrderWithoutRegardToCase) {
  const QString picture = PathOf("photo.jpg");
  EXPECT_TRUE(FindWorldFileForReading(picture).isEmpty());
  // Each name found alone, the case of the disk kept; then the earlier one wins.
  ASSERT_TRUE(WriteText(PathOf("photo.wld"), "1\n"));
  EXPECT_EQ(FindWorldFileForReading(picture), PathOf("photo.wld"));
  ASSERT_TRUE(WriteText(PathOf("photo.JGW"), "1\n"));
  EXPECT_EQ(FindWorldFileForReading(picture), PathOf("photo.JGW"));
  ASSERT_TRUE(WriteText(PathOf("photo.jpgw"), "1\n"));
  EXPECT_EQ(FindWorldFileForReading(picture), PathOf("photo.jpgw"));
  // A five-character extension keeps its fifth character.
  ASSERT_TRUE(WriteText(PathOf("scan.jewg"), "1\n"));
  EXPECT_EQ(FindWorldFileForReading(PathOf("scan.jpeg")), PathOf("scan.jewg"));
}

TEST_F(GeoReferencingTest, WorldFileNumbersAndWhatMakesThemUnusable) {
  const struct {
    const char* name;
    QByteArray text;
    bool usable;
  } cases[] = {
      {"blank lines and spaces", "\n  0.5 \n0\n\n0\r\n -0.5\n1000.25\n5000.75\nignored\n", true},
      {"five numbers", "0.5\n0\n0\n-0.5\n1000.25\n", false},
      {"pixel width near 0", "0.000001\n0\n0\n-0.5\n1000.25\n5000.75\n", false},
      {"pixel height near 0", "0.5\n0\n0\n-0.000001\n1000.25\n5000.75\n", false},
      {"letters read as 0", "abc\n0\n0\n-0.5\n1000.25\n5000.75\n", false},
      {"not finite", "0.5\n0\n0\n-0.5\n1e999\n5000.75\n", false},
      {"not a number", "0.5\n0\n0\n-0.5\nnan\n5000.75\n", false},
  };
  for (const auto& c : cases) {
    const QString path = PathOf("case.jgw");
    ASSERT_TRUE(WriteText(path, c.text));
    WorldFileValues values;
    EXPECT_EQ(ReadWorldFileValues(path, values), c.usable) << c.name;
  }
  WorldFileValues values;
  ASSERT_TRUE(WriteText(PathOf("case.jgw"), cases[0].text));
  ASSERT_TRUE(ReadWorldFileValues(PathOf("case.jgw"), values));
  EXPECT_EQ(values.a, 0.5);
  EXPECT_EQ(values.e, -0.5);
  EXPECT_EQ(values.c, 1000.25);
  EXPECT_EQ(values.f, 5000.75);
  EXPECT_FALSE(ReadWorldFileValues(PathOf("missing.jgw"), values));
}

TEST_F(GeoReferencingTest, AWorldFilePlacesThePictureInFeetOrMetres) {
  const QString picture = PathOf("photo.jpg");
  ASSERT_TRUE(WriteFile(picture, Encoded(Pattern(100, 200), "jpg")));
  ASSERT_TRUE(WriteText(PathOf("photo.jgw"), "0.5\n0\n0\n-0.5\n1000.25\n5000.75\n"));
  for (const auto& [unit, k] : {std::pair{1, 12.0}, std::pair{2, 39.37007874015748}}) {
    CISImageEx image;
    image.SetFileName(picture);
    CFPoint insertion;
    CFPoint size;
    ASSERT_TRUE(image.GetGeoReference(insertion, size, unit));
    // Left 1000, top 5001, 100 map units high.
    ExpectNearPoint(insertion, CFPoint(1000.0 * k, 4901.0 * k), 1e-9);
    ExpectNearPoint(size, CFPoint(50.0 * k, 100.0 * k), 1e-9);
  }
  // A damaged world file counts as missing, and there are no GeoTIFF tags.
  ASSERT_TRUE(WriteText(PathOf("photo.jgw"), "0.5\n0\n0\n"));
  CISImageEx image;
  image.SetFileName(picture);
  CFPoint insertion;
  CFPoint size;
  EXPECT_FALSE(image.GetGeoReference(insertion, size, 1));
  // Pixels so large that the picture's size overflows place nothing.
  ASSERT_TRUE(WriteText(PathOf("photo.jgw"), "1e306\n0\n0\n-1e306\n0\n0\n"));
  EXPECT_FALSE(image.GetGeoReference(insertion, size, 1));
  // A picture that cannot be read has no geo-reference either.
  image.SetFileName(PathOf("missing.jpg"));
  EXPECT_FALSE(image.GetGeoReference(insertion, size, 1));
}

// gdal_translate of a PNG the test writes into the output, with the arguments.
bool GdalTranslate(const QString& source, const QString& target, const QStringList& options) {
  QByteArray out;
  return RunPeerTool(QStringLiteral("gdal_translate"), QStringList{QStringLiteral("-q")} + options + QStringList{source, target},
                     out);
}

TEST_F(GeoReferencingTest, GeoTIFFTagsWrittenByGdalPlaceThePictureWhereGdalSays) {
  SKIP_WITHOUT_GDAL();
  const QString source = PathOf("source.png");
  ASSERT_TRUE(WriteFile(source, Encoded(Pattern(120, 80), "png")));
  const QString tiff = PathOf("utm.tif");
  ASSERT_TRUE(GdalTranslate(source, tiff,
                            {QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-a_srs"),
                             QStringLiteral("EPSG:32633"), QStringLiteral("-a_ullr"), QStringLiteral("500012.5"),
                             QStringLiteral("4649876.25"), QStringLiteral("500312.5"), QStringLiteral("4649676.25")}));
  GeoTIFFRecord record;
  ASSERT_TRUE(ReadGeoTIFFFile(tiff, record));
  EXPECT_EQ(record.projectedCS, 32633);
  EXPECT_EQ(record.scaleX, 2.5);
  EXPECT_EQ(record.scaleY, 2.5);
  GdalCorners corners;
  ASSERT_TRUE(GdalInfoCorners(tiff, corners));
  CISImageEx image;
  image.SetFileName(tiff);
  CFPoint insertion;
  CFPoint size;
  ASSERT_TRUE(image.GetGeoReference(insertion, size, 2));
  const double k = kGeoInchesPerMetre;
  ExpectNearPoint(CFPoint(insertion.x / k, (insertion.y + size.y) / k),
                  CFPoint(corners.upperLeftX, corners.upperLeftY), 1e-6);
  ExpectNearPoint(CFPoint((insertion.x + size.x) / k, insertion.y / k),
                  CFPoint(corners.lowerRightX, corners.lowerRightY), 1e-6);
  // GDAL states the metre (9001), so feet in the setting change nothing.
  EXPECT_EQ(record.linearUnits, kGeoLinearUnitMetre);
  CFPoint insertionFeet;
  CFPoint sizeFeet;
  ASSERT_TRUE(image.GetGeoReference(insertionFeet, sizeFeet, 1));
  EXPECT_EQ(insertionFeet, insertion);
  EXPECT_EQ(sizeFeet, size);

  // Pixels that are not square are refused.
  const QString stretched = PathOf("stretched.tif");
  ASSERT_TRUE(GdalTranslate(source, stretched,
                            {QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-a_srs"),
                             QStringLiteral("EPSG:32633"), QStringLiteral("-a_ullr"), QStringLiteral("500000"),
                             QStringLiteral("4650000"), QStringLiteral("500300"), QStringLiteral("4649000")}));
  CISImageEx refused;
  refused.SetFileName(stretched);
  EXPECT_FALSE(refused.GetGeoReference(insertion, size, 2));
}

TEST_F(GeoReferencingTest, AWorldFileWeWriteIsReadByGdalWithTheEntitysCorners) {
  SKIP_WITHOUT_GDAL();
  const QString picture = PathOf("plan.png");
  ASSERT_TRUE(WriteFile(picture, Encoded(Pattern(160, 100), "png")));
  // 160 x 100 pixels over 400 x 250 inches, from (1000.5, 2000.25).
  CBitmapObject entity(CFPoint(1000.5, 2000.25), CFPoint(400.0, 250.0), 0, picture);
  for (const bool metric : {true, false}) {
    const QString worldFile = MakeWorldFileName(picture);
    ASSERT_TRUE(entity.WriteWorldFile(worldFile, metric));
    GdalCorners corners;
    ASSERT_TRUE(GdalInfoCorners(picture, corners));
    const double u = metric ? 1.0 / kGeoInchesPerMetre : 1.0 / kGeoInchesPerFoot;
    ExpectNearPoint(CFPoint(corners.upperLeftX, corners.upperLeftY), CFPoint(1000.5 * u, 2250.25 * u), 1e-6);
    ExpectNearPoint(CFPoint(corners.lowerRightX, corners.lowerRightY), CFPoint(1400.5 * u, 2000.25 * u), 1e-6);
    // And "GF"'s reading puts it back over the entity.
    CISImageEx image;
    image.SetFileName(picture);
    CFPoint insertion;
    CFPoint size;
    ASSERT_TRUE(image.GetGeoReference(insertion, size, metric ? 2 : 1));
    ExpectNearPoint(CFPoint(insertion.x * u, insertion.y * u), CFPoint(1000.5 * u, 2000.25 * u), 1e-6);
    ExpectNearPoint(CFPoint(size.x * u, size.y * u), CFPoint(400.0 * u, 250.0 * u), 1e-6);
  }
  // A folder that cannot be written gives false.
  EXPECT_FALSE(entity.WriteWorldFile(PathOf("missing/plan.PGW"), true));
}

TEST_F(GeoReferencingTest, ATurnedImagesWorldFileKeepsItsTurnForGdalAndForTheGeoImage) {
  SKIP_WITHOUT_GDAL();
  const QString picture = PathOf("turned.png");
  ASSERT_TRUE(WriteFile(picture, Encoded(Pattern(160, 100), "png")));
  CBitmapObject entity(CFPoint(1000.5, 2000.25), CFPoint(400.0, 250.0), 0, picture);
  entity.SetAngle(30.0 * std::numbers::pi / 180.0);
  ASSERT_TRUE(entity.WriteWorldFile(MakeWorldFileName(picture), true));
  CFPoint c0;
  CFPoint c1;
  CFPoint c2;
  CFPoint c3;
  entity.GetCorners(c0, c1, c2, c3);
  geo_peer_tools::GdalTransform transform;
  ASSERT_TRUE(geo_peer_tools::GdalInfoTransform(picture, transform));
  const double u = 1.0 / kGeoInchesPerMetre;
  // GDAL's corners: upper left, upper right, lower right, lower left.
  const struct {
    double column;
    double row;
    CFPoint corner;
  } corners[] = {{0, 0, c3}, {160, 0, c2}, {160, 100, c1}, {0, 100, c0}};
  for (const auto& c : corners)
    ExpectNearPoint(CFPoint(transform.X(c.column, c.row), transform.Y(c.column, c.row)),
                    CFPoint(c.corner.x * u, c.corner.y * u), 1e-6);
  // Read back with its turn; without asking for it the turn is left out.
  CISImageEx image;
  image.SetFileName(picture);
  CFPoint insertion;
  CFPoint size;
  double angle = 0.0;
  ASSERT_TRUE(image.GetGeoReference(insertion, size, 2, &angle));
  ExpectNearPoint(CFPoint(insertion.x * u, insertion.y * u), CFPoint(c0.x * u, c0.y * u), 1e-6);
  ExpectNearPoint(CFPoint(size.x * u, size.y * u), CFPoint(400.0 * u, 250.0 * u), 1e-6);
  EXPECT_NEAR(angle, 30.0 * std::numbers::pi / 180.0, 1e-9);
  ASSERT_TRUE(image.GetGeoReference(insertion, size, 2));
  // Only |a| is read then: the column's x step.
  EXPECT_NEAR(size.x, 400.0 * std::cos(30.0 * std::numbers::pi / 180.0), 1e-5);
  // A GeoTIFF whose model transformation turns it (GDAL writes one from a
  // turned world file): placed with its turn where gdalinfo puts its corners.
  const QString source = PathOf("upright.png");
  ASSERT_TRUE(WriteFile(source, Encoded(Pattern(120, 80), "png")));
  ASSERT_TRUE(WriteText(PathOf("upright.pgw"), "2.0\n1.0\n1.0\n-2.0\n500000\n4500000\n"));
  const QString tiff = PathOf("turned.tif");
  QByteArray out;
  ASSERT_TRUE(RunPeerTool(QStringLiteral("gdal_translate"),
                          {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GTiff"),
                           QStringLiteral("-a_srs"), QStringLiteral("EPSG:32633"), source, tiff},
                          out));
  GeoTIFFRecord record;
  ASSERT_TRUE(ReadGeoTIFFFile(tiff, record));
  EXPECT_TRUE(record.fromTransformation);
  ASSERT_TRUE(geo_peer_tools::GdalInfoTransform(tiff, transform));
  CISImageEx turned;
  turned.SetFileName(tiff);
  ASSERT_TRUE(turned.GetGeoReference(insertion, size, 2, &angle));
  CBitmapObject placed(insertion, size, 0, tiff);
  placed.SetAngle(angle);
  placed.GetCorners(c0, c1, c2, c3);
  const struct {
    double column;
    double row;
    CFPoint corner;
  } tiffCorners[] = {{0, 0, c3}, {120, 0, c2}, {120, 80, c1}, {0, 80, c0}};
  for (const auto& c : tiffCorners)
    ExpectNearPoint(CFPoint(transform.X(c.column, c.row), transform.Y(c.column, c.row)),
                    CFPoint(c.corner.x * u, c.corner.y * u), 1e-6);

  // A skewed world file is placed without its terms.
  ASSERT_TRUE(WriteText(MakeWorldFileName(picture), "0.5\n0.1\n0.3\n-0.5\n100\n200\n"));
  ASSERT_TRUE(image.GetGeoReference(insertion, size, 2, &angle));
  EXPECT_EQ(angle, 0.0);
  ExpectNearPoint(size, CFPoint(80.0 * kGeoInchesPerMetre, 50.0 * kGeoInchesPerMetre), 1e-9);
}

}  // namespace geo_referencing_test
