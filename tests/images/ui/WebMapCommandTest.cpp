// The web map: the tile arithmetic, the template checks (https only), a
// 3 x 3 request fetched over TLS from the test's own tile server into one
// picture whose world file has the Web Mercator bounds PROJ gives, and "GM"
// placing it at its UTM position or handing it to ".BING"; bad answers at
// every prompt are refused and asked again.
#include "images/ui/CWebMapCommand.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "images/CBitmapObject.h"
#include "images/CGeoConverter.h"
#include "images/GeoReferencing.h"
#include "images/PendingImage.h"
#include "images/WebMapTiles.h"
#include "images/ui/CBitmapCommand.h"
#include "images/ui/MapTileFetcher.h"
#include "images/ui/MapTileServer.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryDir>

#include <proj.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace web_map_command_test {

using map_tile_server::MapTileServer;
using map_tile_server::TileColour;

// The tile corner's degrees by the usual Web Mercator formulas, and its
// metres in EPSG:3857 through PROJ's own transformation.
struct MercatorCorner {
  double x = 0.0;
  double y = 0.0;
};

// At a zoom level the map is n = 2^zoom tiles wide and high. For zoom 1, tile (1, 1), n is 2: the
// longitude is 1 / 2 * 360 - 180 = 0 and the latitude is atan(sinh(0)) = 0, the middle of the map.
// The corner meant is the tile's upper left one, so the lower right corner of a range is asked for
// as the tile one past its end.
MercatorCorner ProjMercatorOfTileCorner(int zoom, int tileX, int tileY) {
  const double n = std::ldexp(1.0, zoom);
  const double longitude = tileX / n * 360.0 - 180.0;
  const double latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * tileY / n))) * 180.0 / std::numbers::pi;
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
  // EPSG:4326 has latitude as its first axis. The normalized transformation takes longitude first,
  // as proj_coord is given it below. It is a new object beside the raw one, so both are destroyed,
  // and the context last.
  PJ* transform = proj_normalize_for_visualization(context, raw);
  const PJ_COORD out = proj_trans(transform, PJ_FWD, proj_coord(longitude, latitude, 0.0, 0.0));
  proj_destroy(transform);
  proj_destroy(raw);
  proj_context_destroy(context);
  return {out.xy.x, out.xy.y};
}

TEST(WebMapTilesTest, TilesAroundAPointStayOnTheMap) {
  const struct {
    const char* name;
    double latitude;
    double longitude;
    int zoom;
    int columns;
    int rows;
    // In the order zoom, first x, first y, columns, rows. At zoom 3 the tiles run from 0 to 7, so
    // three columns around longitude 179.9 would pass the edge and are moved back to 5, 6 and 7.
    // Near -179.9 the first column is held at 0. At zoom 1 the map has 2 x 2 tiles, so a request
    // for 8 x 8 is cut to 2 x 2 and not repeated around the globe.
    MapTileRange expected;
  } cases[] = {
      {"the middle of the map", 0.0, 0.0, 2, 3, 3, {2, 1, 1, 3, 3}},
      {"an even count has the point in its middle", 0.0, 0.0, 2, 2, 2, {2, 1, 1, 2, 2}},
      {"the map's left edge", 10.0, -179.9, 3, 3, 1, {3, 0, 3, 3, 1}},
      {"the map's lower right corner", -85.0, 179.9, 3, 3, 3, {3, 5, 5, 3, 3}},
      {"more tiles than the map holds", 0.0, 0.0, 1, 8, 8, {1, 0, 0, 2, 2}},
  };
  for (const auto& c : cases) {
    const MapTileRange range = TilesAroundPoint(c.latitude, c.longitude, c.zoom, c.columns, c.rows);
    EXPECT_EQ(range.zoom, c.expected.zoom) << c.name;
    EXPECT_EQ(range.firstX, c.expected.firstX) << c.name;
    EXPECT_EQ(range.firstY, c.expected.firstY) << c.name;
    EXPECT_EQ(range.columns, c.expected.columns) << c.name;
    EXPECT_EQ(range.rows, c.expected.rows) << c.name;
  }
  // The ground resolution halves with each zoom level.
  EXPECT_DOUBLE_EQ(GroundResolutionInches(0, 0.0), 156543.04 * 39.37007874015748);
  // The result is in inches, hence the factor of 39.37 inches to the metre. Latitude 0 is the
  // equator.
  EXPECT_DOUBLE_EQ(GroundResolutionInches(1, 0.0), 156543.04 * 39.37007874015748 / 2.0);
  // The tile centre (1000, -2000) of a 512-pixel tile at zoom 3: the top-left pixel (744, 1744).
  double latitude = 0.0;
  double longitude = 0.0;
  // The pixel is the centre less half the tile: 1000 - 256 = 744 and 2000 - 256 = 1744, with y
  // counted downwards from the map's top.
  PixelToLatLong(744.0, 1744.0, 3, latitude, longitude);
  // At zoom 3 the map is 8 * 256 = 2048 pixels wide, so 744 / 2048 - 0.5 = -0.13671875 of the full
  // turn, or -49.21875 degrees.
  EXPECT_NEAR(longitude, (744.0 / 2048.0 - 0.5) * 360.0, 1e-12);
  double x = 0.0;
  double y = 0.0;
  // The way back must give the same pixel. This is also what checks the latitude, which is not
  // compared on its own.
  LatLongToPixel(latitude, longitude, 3, x, y);
  EXPECT_NEAR(x, 744.0, 1e-6);
  EXPECT_NEAR(y, 1744.0, 1e-6);
}

TEST(WebMapTilesTest, OnlyHttpsTemplatesWithTheirFieldsAreUsed) {
  const struct {
    const char* templ;
    TileTemplateFault fault;
  } cases[] = {
      {"", TileTemplateFault::kEmpty},
      {"   ", TileTemplateFault::kEmpty},
      {"http://tiles.example.com/{z}/{x}/{y}.png", TileTemplateFault::kNotHttps},
      {"ftp://tiles.example.com/{z}/{x}/{y}.png", TileTemplateFault::kNotHttps},
      {"https:///{z}/{x}/{y}.png", TileTemplateFault::kNotHttps},
      {"tiles.example.com/{z}/{x}/{y}.png", TileTemplateFault::kNotHttps},
      {"https://tiles.example.com/{z}/{x}.png", TileTemplateFault::kNoTileFields},
      {"https://tiles.example.com/{z}/{x}/{y}.png", TileTemplateFault::kNone},
      {"HTTPS://tiles.example.com/t?z={z}&x={x}&y={y}", TileTemplateFault::kNone},
  };
  // Blanks alone count as empty, an https address with no host counts as not https, and the scheme
  // may be in capitals. The fields may stand in the query as well as in the path, but all three
  // are needed: the case without {y} fails.
  for (const auto& c : cases)
    EXPECT_EQ(CheckTileTemplate(QString::fromLatin1(c.templ)), c.fault) << c.templ;
  // The arguments are zoom, x, y, in that order; three different numbers make a swapped pair show.
  EXPECT_EQ(MapTileUrl(QStringLiteral("https://t.example.com/{z}/{x}/{y}.png"), 5, 9, 12),
            QUrl(QStringLiteral("https://t.example.com/5/9/12.png")));
  // A plain-http template is refused by the fetcher too, and nothing is asked.
  MapTileFetcher fetcher;
  // The setting's name is passed along with the template so that the message can tell the user
  // which setting to correct. The refusal comes from Start itself, so no signal has to be waited
  // for.
  EXPECT_FALSE(fetcher.Start(QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png"), QStringLiteral("MapTileURL"),
                             {2, 1, 1, 3, 3}));
  EXPECT_FALSE(fetcher.IsRunning());
  EXPECT_EQ(fetcher.ErrorText(),
            QStringLiteral("The map tile server < http://127.0.0.1:1/{z}/{x}/{y}.png > of the setting \"MapTileURL\" "
                           "is not an https address; only https servers are used."));
}

class WebMapServerTest : public ::testing::Test {
protected:
  // The zoom is part of the served folder names, the typed answers and the expected bounds, so
  // they all take it from here.
  static constexpr int kZoom = 15;

  void SetUp() override {
    if (const QString missing = MapTileServer::MissingTools(); !missing.isEmpty())
      GTEST_SKIP() << missing.toStdString();
    if (!QSslSocket::supportsSsl())
      GTEST_SKIP() << "Qt has no TLS backend here";
    ASSERT_TRUE(m_folder.isValid());
    // The range comes first because the block of tiles the server writes is laid out around it.
    m_range = TilesAroundPoint(m_latitude, m_longitude, kZoom, 3, 3);
    // One more tile each way, so a request that lands one off still finds tiles to show it.
    m_port = m_server.Start(kZoom, m_range.firstX - 1, m_range.firstY - 1, 5, 5);
    ASSERT_GT(m_port, 0) << "the tile server did not start";
    // This list is static and shared by the fetchers of all tests, so TearDown has to empty it
    // again.
    MapTileFetcher::SetExtraTrustedCertificates(QSslCertificate::fromPath(m_server.CertificatePath()));
  }
  void TearDown() override { MapTileFetcher::SetExtraTrustedCertificates({}); }

  // Only the port is filled in here; the fields in braces stay for the fetcher to replace.
  [[nodiscard]] QString Template() const {
    return QStringLiteral("https://127.0.0.1:%1/{z}/{x}/{y}.png").arg(m_port);
  }

  // The world file's corners against PROJ's for the range, within 0.01 m.
  void ExpectMercatorBounds(const QString& picture) {
    // The world file is found through the picture's path, so it must already have been written
    // under the name MakeWorldFileName gives. A failed ASSERT in this helper ends the helper
    // alone; the calling test goes on, marked as failed.
    WorldFileValues values;
    ASSERT_TRUE(ReadWorldFileValues(MakeWorldFileName(picture), values));
    const MercatorCorner upperLeft = ProjMercatorOfTileCorner(kZoom, m_range.firstX, m_range.firstY);
    // Three tiles on from the first is the corner just past the range, which is the lower right
    // corner of its last tile.
    const MercatorCorner lowerRight = ProjMercatorOfTileCorner(kZoom, m_range.firstX + 3, m_range.firstY + 3);
    // A world file gives the centre of the upper left pixel, so half a pixel is taken off to reach
    // the picture's edge. At zoom 15 a pixel is about 4.78 m wide and the half about 2.39 m, far
    // over the 0.01 m allowed, so leaving it out would fail. The row step e is negative, so taking
    // off its half moves the top up.
    const double left = values.c - values.a / 2.0;
    const double top = values.f - values.e / 2.0;
    ExpectNearPoint(CFPoint(left, top), CFPoint(upperLeft.x, upperLeft.y), 0.01);
    // The picture is 3 * 256 = 768 pixels each way, and the negative e carries the lower edge
    // below the top.
    ExpectNearPoint(CFPoint(left + values.a * 768.0, top + values.e * 768.0), CFPoint(lowerRight.x, lowerRight.y),
                    0.01);
  }

  double m_latitude = 34.0522;
  double m_longitude = -117.2437;
  // Filled in SetUp; the tests read it as the range that a 3 x 3 request around the point must
  // give.
  MapTileRange m_range;
  MapTileServer m_server;
  int m_port = 0;
  QTemporaryDir m_folder;
};

TEST_F(WebMapServerTest, ThreeByThreeTilesBecomeOnePictureWithTheirWebMercatorWorldFile) {
  MapTileFetcher fetcher;
  // Connected before Start so that the end of the fetch cannot be missed; the signal's first
  // argument tells whether all went well.
  QSignalSpy done(&fetcher, &MapTileFetcher::Finished);
  ASSERT_TRUE(fetcher.Start(Template(), QStringLiteral("MapTileURL"), m_range));
  // Waits for the fetcher's signal; the limit only ends a broken run.
  ASSERT_TRUE(done.wait(120000));
  ASSERT_TRUE(done.front().front().toBool()) << fetcher.ErrorText().toStdString();
  const QImage picture = AssembleMapTiles(fetcher.Tiles(), m_range.columns, m_range.rows);
  ASSERT_EQ(picture.size(), QSize(768, 768));
  // Each tile is sampled at its centre, away from the seams: column 2, row 0 is read at pixel
  // (640, 128). The tile colours weigh x and y differently, so tiles put together with rows and
  // columns swapped would not match. The alpha byte is set on the picture's side because qRgb
  // gives opaque colours.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(picture.pixel(column * 256 + 128, row * 256 + 128) | 0xFF000000u,
                TileColour(m_range.firstX + column, m_range.firstY + row))
          << column << "," << row;
  const QString path = m_folder.filePath(QStringLiteral("map.png"));
  ASSERT_TRUE(picture.save(path));
  WorldFileValues values;
  QString error;
  ASSERT_TRUE(WebMercatorWorldFile(m_range, values, error)) << error.toStdString();
  // Written beside the picture under the derived name, which is where ExpectMercatorBounds looks
  // for it.
  ASSERT_TRUE(WriteWorldFileValues(MakeWorldFileName(path), values));
  ExpectMercatorBounds(path);

  // A tile the server does not have fails the request with its address.
  MapTileFetcher missing;
  QSignalSpy failed(&missing, &MapTileFetcher::Finished);
  // Tile 0/0 lies far from the served block. The address itself is in order, so Start accepts it,
  // and the failure comes later with the signal.
  ASSERT_TRUE(missing.Start(Template(), QStringLiteral("MapTileURL"), {kZoom, 0, 0, 1, 1}));
  ASSERT_TRUE(failed.wait(120000));
  EXPECT_FALSE(failed.front().front().toBool());
  EXPECT_TRUE(missing.ErrorText().startsWith(
      QStringLiteral("The map tile < https://127.0.0.1:%1/%2/0/0.png > could not be fetched: ").arg(m_port).arg(kZoom)))
      << missing.ErrorText().toStdString();

  // Without the test's certificate trusted the server is refused, and no tile is taken.
  MapTileFetcher::SetExtraTrustedCertificates({});
  // Created after the list is emptied, so that it starts without the certificate. The request is
  // the one that succeeded above, which leaves the certificate as the only difference.
  MapTileFetcher untrusted;
  QSignalSpy refused(&untrusted, &MapTileFetcher::Finished);
  ASSERT_TRUE(untrusted.Start(Template(), QStringLiteral("MapTileURL"), m_range));
  ASSERT_TRUE(refused.wait(120000));
  EXPECT_FALSE(refused.front().front().toBool());
  EXPECT_TRUE(untrusted.ErrorText().contains(QStringLiteral("could not be fetched"))) << untrusted.ErrorText().toStdString();
  // Either no tiles at all or a null first image is accepted as nothing taken.
  EXPECT_TRUE(untrusted.Tiles().empty() || untrusted.Tiles().front().isNull());
}

// "GM" through the harness, its answers typed.
class WebMapCommandTest : public WebMapServerTest {
protected:
  WebMapCommandTest() : m_boxScope(m_boxes) {}

  void SetUp() override {
    // This has to run first: Template needs the port of the started server, and the image path
    // needs the folder.
    WebMapServerTest::SetUp();
    // A skip or a failed ASSERT in the base leaves only the base's SetUp, so it must be asked
    // about here before going on.
    if (IsSkipped() || HasFatalFailure())
      return;
    m_harness.Set(&CConfiguration::MapTileURL, Template());
    m_harness.Set(&CConfiguration::ImagePath, m_folder.path() + QLatin1Char('/'));
    // With the current layer switched off as the choice, the image must land on layer 3; the
    // placement test checks for that number.
    m_harness.Set(&CConfiguration::ImageLayer, 3);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.ShowWorld(CFRect(0.0, 0.0, 1000.0, 1000.0));
  }

  // Types the answers of "GM" and waits for the tiles.
  CWebMapCommand* RequestMap(const QString& placement) {
    m_harness.TypeCommand(QStringLiteral("GM"));
    // arg writes a double with six significant digits, so the longitude -117.2437 is typed as
    // -117.244. At zoom 15 both fall in tile column 5712, so the command still asks for the tiles
    // of m_range. New coordinates must keep to the same tile after this rounding.
    m_harness.Type(QStringLiteral("%1,%2\r").arg(m_latitude).arg(m_longitude));
    m_harness.Type(QStringLiteral("%1\r").arg(kZoom));
    m_harness.Type(QStringLiteral("3,3\r"));
    m_harness.Type(placement + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    auto* command = dynamic_cast<CWebMapCommand*>(m_harness.Processor().GetCurrentCommand());
    // The fetcher exists once the last answer is accepted. A null result therefore means that a
    // prompt refused its answer or that the wait below ran out.
    if (!command || !command->GetFetcher())
      return nullptr;
    QSignalSpy done(command->GetFetcher(), &MapTileFetcher::Finished);
    if (!done.wait(120000))
      return nullptr;
    // Returned as soon as the tiles are in; the caller still has to process events before the
    // command has finished its work.
    return command;
  }

  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    // The list also holds erased objects, which would spoil the counts. The pointers remain owned
    // by the list.
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
};

TEST_F(WebMapCommandTest, TheMapIsPlacedWithItsUpperLeftCornerAtItsUTMPosition) {
  CWebMapCommand* command = RequestMap(QStringLiteral("P"));
  ASSERT_NE(command, nullptr);
  // Read before events are processed, since after that the command is no longer current and its
  // pointer is not used again.
  const QString picture = command->GetImageFile();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_TRUE(m_boxes.Shown().empty()) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text.toStdString());
  ASSERT_TRUE(QFileInfo::exists(picture));
  EXPECT_EQ(QFileInfo(picture).path(), m_folder.path());
  EXPECT_TRUE(QFileInfo(picture).fileName().startsWith(QStringLiteral("Map Lat(")));
  ExpectMercatorBounds(picture);
  const std::vector<CBitmapObject*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  const CBitmapObject& image = *images[0];
  EXPECT_EQ(image.GetFileName(), picture);
  EXPECT_EQ(image.GetLayer(), 3);
  EXPECT_EQ(image.GetPixelWidth(), 768);
  // 768 pixels at the ground resolution of the centre's latitude.
  const double resolution = GroundResolutionInches(kZoom, m_latitude);
  // One resolution serves both directions, so the map is square in the drawing. Its size is a
  // ground size, not the Web Mercator size in the world file, whose metres are stretched away from
  // the equator.
  ExpectNearPoint(CFPoint(image.GetSize().cx, image.GetSize().cy), CFPoint(768.0 * resolution, 768.0 * resolution),
                  1e-6);
  // The upper-left corner lies at the UTM point of the map's upper-left corner (zone 11).
  double top = 0.0;
  double left = 0.0;
  MapRangeUpperLeft(m_range, top, left);
  CGeoConverter converter;
  // The zone follows from the map's left edge, not from the requested point. The edge lies near
  // -117.26 degrees, 62.74 degrees east of -180; 62.74 / 6 is about 10.46, which falls in the
  // eleventh zone.
  ASSERT_EQ(converter.SetUTMZoneFromLongitude(left), 1);
  EXPECT_EQ(converter.GetUTMZone(), 11);
  CFPoint expected;
  ASSERT_EQ(converter.TransformLatLong(top, left, expected), 1);
  // Vertex 0 is the lower left corner, so the image's height is added to get the upper left one.
  ExpectNearPoint(CFPoint(image.Vertex(0).x, image.Vertex(0).y + image.GetSize().cy), expected, 1e-6);

  // A second request with the same corner writes a second file beside the first.
  CWebMapCommand* second = RequestMap(QStringLiteral("P"));
  ASSERT_NE(second, nullptr);
  // The last four characters, the extension, are cut off and put back after "-1", so the first
  // picture and its world file are not overwritten.
  EXPECT_EQ(second->GetImageFile(), picture.left(picture.size() - 4) + QStringLiteral("-1.PNG"));
}

TEST_F(WebMapCommandTest, ByHandTheMapGoesToTheFixedBoxOfTheImagePlacement) {
  CWebMapCommand* command = RequestMap(QStringLiteral("H"));
  ASSERT_NE(command, nullptr);
  const QString picture = command->GetImageFile();
  m_harness.ProcessEvents();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // "GM" has handed over: the current command is now the image placement under its ".BING" id,
  // waiting for a point.
  EXPECT_NE(dynamic_cast<CBitmapCommand*>(m_harness.Processor().GetCurrentCommand()), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kDotBING);
  // One click places the box of the map's size there, drawn before the rest.
  m_harness.Type(QStringLiteral("100,200\r"));
  m_harness.ProcessEvents();
  const std::vector<CBitmapObject*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->GetFileName(), picture);
  EXPECT_TRUE(images[0]->IsDrawnFirst());
  const double side = 768.0 * GroundResolutionInches(kZoom, m_latitude);
  // Here the typed point becomes the lower left corner, unlike the placement by position, which
  // fixes the upper left one.
  ExpectNearPoint(images[0]->Vertex(0), CFPoint(100.0, 200.0), 1e-9);
  ExpectNearPoint(CFPoint(images[0]->GetSize().cx, images[0]->GetSize().cy), CFPoint(side, side), 1e-6);
  // The map travels to the placement through the shared pending image. It must be empty
  // afterwards, or a later placement could find this map still waiting.
  EXPECT_TRUE(GetPendingImage().fileName.isEmpty());
}

TEST_F(WebMapCommandTest, BadAnswersAreRefusedAndAskedAgain) {
  m_harness.TypeCommand(QStringLiteral("GM"));
  // The first two answers are not a pair of numbers; the last two are, but lie outside the map,
  // which Web Mercator ends at about 85.05 degrees of latitude. The refusal repeats the typed text
  // after the reason.
  const struct {
    const char* typed;
    const char* refusal;
  } cases[] = {
      {"north,west", "[Enter the latitude and longitude in degrees, such as 34.05,-117.2: north,west]"},
      {"34.05", "[Enter the latitude and longitude in degrees, such as 34.05,-117.2: 34.05]"},
      {"89,10", "[The latitude must lie from -85.0511 to 85.0511 and the longitude from -180 up to 180 degrees: 89,10]"},
      {"34,-181", "[The latitude must lie from -85.0511 to 85.0511 and the longitude from -180 up to 180 degrees: 34,-181]"},
  };
  // "GM" is not started again between the answers, so each refusal after the first also proves
  // that the same prompt was still open.
  for (const auto& c : cases) {
    m_harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    ASSERT_FALSE(m_harness.Prompts().isEmpty());
    EXPECT_EQ(m_harness.Prompts().last(), QString::fromLatin1(c.refusal));
  }
  // A good answer moves on to the next prompt, here the zoom level; the refusals that follow are
  // worded for that prompt.
  m_harness.Type(QStringLiteral("34.05,-117.24\r"));
  for (const auto& [typed, refusal] : {std::pair{"high", "[Enter a whole number: high]"},
                                       std::pair{"25", "[Value must be from 0 to 20: 25]"},
                                       std::pair{"-1", "[Value must be from 0 to 20: -1]"}}) {
    m_harness.Type(QString::fromLatin1(typed) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Prompts().last(), QString::fromLatin1(refusal));
  }
  m_harness.Type(QStringLiteral("15\r"));
  // "0" is refused for its range and not for its form, so a single number is a valid way to
  // answer. In "3,9" the first number is in range and the second alone causes the refusal.
  for (const auto& [typed, refusal] : {std::pair{"many", "[Enter the tiles across and down, such as 3,3: many]"},
                                       std::pair{"0", "[Value must be from 1 to 8: 0]"},
                                       std::pair{"3,9", "[Value must be from 1 to 8: 3,9]"}}) {
    m_harness.Type(QString::fromLatin1(typed) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Prompts().last(), QString::fromLatin1(refusal));
  }
  // A single number within the range is taken, as the next refusal already comes from the
  // placement prompt.
  m_harness.Type(QStringLiteral("2\r"));
  m_harness.Type(QStringLiteral("X\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Prompts().last(), QStringLiteral("[Enter H or P: X]"));
  // Nothing was asked of the server and nothing added; Escape ends it.
  auto* command = dynamic_cast<CWebMapCommand*>(m_harness.Processor().GetCurrentCommand());
  // The command is still waiting at its last prompt, and a null fetcher shows that no download
  // starts before all answers are in.
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetFetcher(), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

// Without a server, or with a plain-http one, "GM" says so and ends.
TEST(WebMapCommandSettingsTest, NoServerOrAPlainHttpServerIsSaidAndNothingIsAsked) {
  ProgramHarness harness;
  // Declared before the scope that refers to it, so it is destroyed after the scope has ended.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // The two commands read different settings: "GM" the empty map address and "AM" the plain-http
  // aerial one. Each message names its own setting, and the boxes are compared in the order the
  // commands ran.
  harness.Set(&CConfiguration::MapTileURL, QString());
  harness.Set(&CConfiguration::AerialTileURL, QStringLiteral("http://tiles.example.com/{z}/{x}/{y}.png"));
  harness.TypeCommand(QStringLiteral("GM"));
  harness.ProcessEvents();
  harness.TypeCommand(QStringLiteral("AM"));
  harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("No map tile server is set. Enter its address, such as "
                                                  "https://tiles.example.com/{z}/{x}/{y}.png, in the setting "
                                                  "\"MapTileURL\"."));
  EXPECT_EQ(boxes.Shown()[1].text,
            QStringLiteral("The map tile server < http://tiles.example.com/{z}/{x}/{y}.png > of the setting "
                           "\"AerialTileURL\" is not an https address; only https servers are used."));
  // Both commands ended by themselves after their message; no Escape was sent.
  EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(harness.ObjectCount(), 0);
}

}  // namespace web_map_command_test
