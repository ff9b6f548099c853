// The coordinate converter: UTM zones by longitude, the systems it refuses,
// and twenty latitude/longitude points into two UTM zones and two state-plane
// systems (US survey feet and metres) and back, against PROJ's cs2cs.
#include "images/CGeoConverter.h"

#include "images/GeoPeerTools.h"
#include "support/GeometryExpectations.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>

namespace geo_converter_test {

using geo_peer_tools::RunPeerTool;

TEST(CGeoConverterTest, TheUTMZoneComesFromTheLongitude) {
  const struct {
    double longitude;
    int zone;  // 0: refused
  } cases[] = {{-117.425, 11}, {-119.0, 11}, {-120.0, 11}, {-180.0, 1}, {179.9, 60}, {180.0, 0}, {-180.5, 0},
               {std::nan(""), 0}};
  CGeoConverter converter;
  for (const auto& c : cases) {
    EXPECT_EQ(converter.SetUTMZoneFromLongitude(c.longitude), c.zone != 0 ? 1 : 0) << c.longitude;
    EXPECT_EQ(converter.GetUTMZone(), c.zone) << c.longitude;
    EXPECT_EQ(converter.GetTargetKind(), c.zone != 0 ? CGeoConverter::kTargetUTM : CGeoConverter::kTargetNone);
  }
  // NAD83 zones where they exist, WGS 84 ones beyond.
  converter.SetUTMZoneFromLongitude(-117.0);
  EXPECT_EQ(converter.GetTargetEPSG(), 26911);
  converter.SetUTMZoneFromLongitude(15.0);
  EXPECT_EQ(converter.GetTargetEPSG(), 32633);
  EXPECT_NEAR(CGeoConverter::MetersToInches(1.0), 39.37, 1e-12);
}

TEST(CGeoConverterTest, WithoutATargetNothingIsConvertedAndThePointStays) {
  CGeoConverter converter;
  CFPoint point(1.0, 2.0);
  EXPECT_EQ(converter.TransformLatLong(34.0, -117.0, point), 0);
  EXPECT_EQ(converter.SetUTMZoneFromLongitude(180.0), 0);
  EXPECT_EQ(converter.TransformLatLong(34.0, -117.0, point), 0);
  // An unknown code and a system that is not projected are refused.
  EXPECT_EQ(converter.SetProjectedSystem(999999), 0);
  EXPECT_FALSE(converter.GetLastError().isEmpty());
  EXPECT_EQ(converter.SetProjectedSystem(4326), 0);
  EXPECT_EQ(converter.TransformLatLong(34.0, -117.0, point), 0);
  EXPECT_EQ(point, CFPoint(1.0, 2.0));
  // A latitude that is not finite converts to nothing.
  ASSERT_EQ(converter.SetUTMZoneFromLongitude(-117.0), 1);
  EXPECT_EQ(converter.TransformLatLong(std::nan(""), -117.0, point), 0);
  EXPECT_EQ(point, CFPoint(1.0, 2.0));
}

struct LatLong {
  double latitude;
  double longitude;
};

// cs2cs from latitude/longitude into the system: easting and northing in its own units.
bool Cs2csForward(int epsg, const QList<LatLong>& points, QList<CFPoint>& grid) {
  QByteArray input;
  for (const LatLong& p : points)
    input += QByteArray::number(p.latitude, 'f', 10) + ' ' + QByteArray::number(p.longitude, 'f', 10) + '\n';
  QByteArray out;
  if (!RunPeerTool(QStringLiteral("cs2cs"),
                   {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:4326"),
                    QStringLiteral("EPSG:%1").arg(epsg)},
                   out, input))
    return false;
  grid.clear();
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 2)
      grid.append(CFPoint(fields[0].toDouble(), fields[1].toDouble()));
  }
  return grid.size() == points.size();
}

TEST(CGeoConverterTest, UTMAndStatePlaneAgreeWithCs2csWithinAMillimetreBothWays) {
  SKIP_WITHOUT_CS2CS();
  // Ten points in the west (UTM zone 11, California zone 5 in US survey
  // feet), ten in the east (UTM zone 17, North Carolina in metres).
  QList<LatLong> west;
  QList<LatLong> east;
  for (int i = 0; i < 10; ++i) {
    west.append({33.6 + 0.137 * i, -119.9 + 0.291 * i});
    east.append({34.1 + 0.171 * i, -83.7 + 0.553 * i});
  }
  const struct {
    const char* name;
    QList<LatLong> points;
    int epsg;       // the system cs2cs is asked for
    bool utm;       // reached through the zone of the longitude
  } systems[] = {
      {"UTM zone 11", west, 26911, true},
      {"UTM zone 17", east, 26917, true},
      {"California zone 5 (US survey feet)", west, 2229, false},
      {"North Carolina (metres)", east, 32119, false},
  };
  for (const auto& system : systems) {
    SCOPED_TRACE(system.name);
    QList<CFPoint> expected;
    ASSERT_TRUE(Cs2csForward(system.epsg, system.points, expected));
    CGeoConverter converter;
    if (!system.utm) {
      ASSERT_EQ(converter.SetProjectedSystem(system.epsg), 1);
    }
    for (qsizetype i = 0; i < system.points.size(); ++i) {
      const LatLong& p = system.points[i];
      if (system.utm) {
        ASSERT_EQ(converter.SetUTMZoneFromLongitude(p.longitude), 1);
        ASSERT_EQ(converter.GetTargetEPSG(), system.epsg);
      }
      const double unitToMeters = converter.GetTargetUnitToMeters();
      ASSERT_GT(unitToMeters, 0.0);
      CFPoint inches;
      ASSERT_EQ(converter.TransformLatLong(p.latitude, p.longitude, inches), 1);
      // In metres, within a millimetre of cs2cs.
      const CFPoint meters(CGeoConverter::InchesToMeters(inches.x), CGeoConverter::InchesToMeters(inches.y));
      ExpectNearPoint(meters, CFPoint(expected[i].x * unitToMeters, expected[i].y * unitToMeters), 0.001);
      // And back from cs2cs's grid point to the latitude and longitude
      // (1e-8 degrees is about a millimetre).
      double latitude = 0.0;
      double longitude = 0.0;
      const CFPoint cs2csInches(CGeoConverter::MetersToInches(expected[i].x * unitToMeters),
                                CGeoConverter::MetersToInches(expected[i].y * unitToMeters));
      ASSERT_EQ(converter.TransformToLatLong(cs2csInches, latitude, longitude), 1);
      ExpectNearPoint(CFPoint(longitude, latitude), CFPoint(p.longitude, p.latitude), 1e-8);
    }
  }
  // The feet system's unit is the US survey foot.
  CGeoConverter feet;
  ASSERT_EQ(feet.SetProjectedSystem(2229), 1);
  EXPECT_NEAR(feet.GetTargetUnitToMeters(), 1200.0 / 3937.0, 1e-15);
}

}  // namespace geo_converter_test
