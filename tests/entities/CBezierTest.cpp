// The cubic bezier: stored record round trips, exact splitting and extending
// (also outside 0..1), sampled hit tests and extents, drawing (with a reviewed
// reference image), texts and batch commands.
#include "drawing/UnitSettingsScope.h"
#include "entities/CBezier.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CurvePropertySupport.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/GoldenImage.h"
#include "entities/RecordingScreen.h"
#include "platform/Exceptions.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class CBezierTest : public ::testing::Test {
protected:
  CBezierTest() : m_scope(m_context), m_displayScope(m_display) {
    std::vector<LinetypeFileLine> records(2);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords(std::move(records));
    m_context.Layers().SetLayerName(3, QStringLiteral("CURVES"));
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

using Screen = RecordingScreen;

CBezier Curve(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, int lineType = 0) {
  return CBezier(p0, p1, p2, p3, 0, RGB(255, 255, 255), 0, lineType);
}

TEST_F(CBezierTest, RecordRoundTripThroughTheFactory) {
  CBezier source({1, 2}, {3, 5}, {6, -1}, {8, 2}, 3, RGB(255, 0, 0), 2, 1);
  source.Set3DVertex(3, 8, 2, 4.5);
  source.SetRecordVersion(7);  // read from an older file: written back unchanged
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(4);
    ASSERT_NE(dynamic_cast<CBezier*>(read.get()), nullptr);
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 4);
    EXPECT_EQ(read->GetLayerName(), QStringLiteral("CURVES"));
    EXPECT_EQ(read->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(read->GetLineType(), 1);
    EXPECT_EQ(read->GetRecordVersion(), 7);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D end;
    read->Get3DVertex(end, 3);
    EXPECT_EQ(end.z, version < 4 ? 0.0 : 4.5);  // no extended data before version 4
  }
  EXPECT_EQ(CBezier().GetRecordVersion(), 0);
}

TEST_F(CBezierTest, SplitExtendAndReverseKeepThePoints) {
  ExpectParameterMappingsHold([](std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    const auto point = [&] { return CFPoint(coordinate(random), coordinate(random)); };
    const CFPoint p0 = point();
    const CFPoint p1 = point();
    const CFPoint p2 = point();
    const CFPoint p3 = point();
    return std::make_unique<CBezier>(p0, p1, p2, p3, 0, RGB(255, 255, 255), 0, 0);
  });
}

TEST_F(CBezierTest, SplitAndExtendEdgeCases) {
  // Handles at thirds of the chord: the straight segment.
  CBezier straight = Curve({0, 0}, {1, 1}, {2, 2}, {3, 3});
  CFPoint p;
  ASSERT_TRUE(straight.PointAtParameter(p, 0.5));
  EXPECT_NEAR(p.x, 1.5, 1e-12);
  EXPECT_NEAR(p.y, 1.5, 1e-12);

  CBezier curve = Curve({0, 0}, {1, 3}, {4, 3}, {5, 0});
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  // At 0 the first part collapses to P0 and the split still succeeds.
  ASSERT_TRUE(curve.SplitAtParameter(first, second, 0.0));
  ExpectNearPoints(first->Vertices(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 1e-9);
  ExpectNearPoints(second->Vertices(), curve.Vertices(), 1e-9);
  // Any parameter is accepted; the joint is the curve's point there.
  ASSERT_TRUE(curve.SplitAtParameter(first, second, 1.5));
  CFPoint joint;
  curve.PointAtParameter(joint, 1.5);
  ExpectNearPoints(second->Vertices(), {joint, second->Vertices()[1], second->Vertices()[2], {5, 0}}, 1e-9);
  EXPECT_EQ(first->Vertices().back(), second->Vertices().front());

  // ExtendStart beyond 1 is ExtendEnd; inside 0..1 both give an unchanged copy.
  const std::unique_ptr<CDrawObject> end = curve.ExtendEnd(1.5);
  ExpectNearPoints(curve.ExtendStart(1.5)->Vertices(), end->Vertices(), 1e-9);
  EXPECT_EQ(end->Vertices().front(), CFPoint(0, 0));
  EXPECT_EQ(end->Vertices().back(), joint);
  ExpectNearPoints(curve.ExtendEnd(0.5)->Vertices(), curve.Vertices(), 1e-9);
  ExpectNearPoints(curve.ExtendStart(0.5)->Vertices(), curve.Vertices(), 1e-9);
  ASSERT_NE(dynamic_cast<CBezier*>(curve.ExtendEnd(-0.5).get()), nullptr);

  CFPoint d;
  ASSERT_TRUE(curve.DirectionAtParameter(d, 0.0));
  EXPECT_EQ(d, CFPoint(3, 9));  // 3 (P1 - P0), not normalised
  ASSERT_TRUE(curve.GetEndDirection(d));
  CFPoint tangent;
  curve.DirectionAtParameter(tangent, 0.75);
  EXPECT_NEAR(d.x, UnitVector(tangent).x, 1e-12);
  EXPECT_NEAR(d.y, UnitVector(tangent).y, 1e-12);
}

TEST_F(CBezierTest, LengthsAndValidity) {
  CBezier curve = Curve({0, 0}, {1, 3}, {4, 3}, {5, 0});
  // The arc length lies between the chord and the control polygon.
  const double polygon = std::hypot(1, 3) + 3 + std::hypot(1, 3);
  EXPECT_NEAR(curve.GetLengthXf(CFTransform()), polygon, 1e-12);
  EXPECT_GT(curve.GetLength(), 5.0);
  EXPECT_LT(curve.GetLength(), polygon);
  CFTransform twice;
  twice.Scale(2, 2);
  EXPECT_NEAR(curve.GetLengthXf(twice), 2 * polygon, 1e-12);

  struct Case {
    const char* name;
    std::vector<CFPoint> vertices;
    bool invalid;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a curve", {{0, 0}, {1, 3}, {4, 3}, {5, 0}}, false},
      {"all four equal", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, true},
      {"shorter than 1e-5", {{2, 2}, {2, 2.000001}, {2, 2}, {2, 2.000002}}, true},
      {"a NaN coordinate", {{0, 0}, {1, nan}, {4, 3}, {5, 0}}, true},
      {"a single vertex", {{0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBezier b;
    for (const CFPoint& v : c.vertices)
      b.AddVertex(v);
    EXPECT_EQ(b.IsInvalid(), c.invalid);
  }

  // The curve trusts its four vertices: fewer raise the invalid-argument error.
  CBezier shortOne;
  shortOne.AddVertex({0, 0});
  shortOne.AddVertex({1, 1});
  CFPoint p;
  EXPECT_THROW(shortOne.PointAtParameter(p, 0.5), CInvalidArgException);
  EXPECT_THROW(shortOne.GetLength(), CInvalidArgException);
}

TEST_F(CBezierTest, DistancesRectanglesAndExtents) {
  CBezier arch = Curve({0, 0}, {0, 8}, {10, 8}, {10, 0});
  CBezier straight = Curve({0, 0}, {1, 0}, {2, 0}, {3, 0});
  struct Case {
    const char* name;
    CBezier* curve;
    CFPoint point;
    double distance;
    CFPoint nearest;
  };
  const Case cases[] = {
      {"above the top", &arch, {5, 10}, 4.0, {5, 6}},
      {"at the start", &arch, {0, 0}, 0.0, {0, 0}},
      {"beside the middle", &straight, {1.5, 2}, 2.0, {1.5, 0}},
      // No chord foot falls beyond the end: the end sample is the nearest point,
      // not the start.
      {"beyond the end", &straight, {10, 0}, 7.0, {3, 0}},
      // Off the convex side of a sample point no chord foot falls either.
      {"off the corner of a sample", &arch, {5, 6.5}, 0.5, {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint nearest(-99, -99);
    EXPECT_NEAR(c.curve->DistanceToPoint(c.point, nearest), c.distance, 1e-9);
    EXPECT_NEAR(nearest.x, c.nearest.x, 1e-9);
    EXPECT_NEAR(nearest.y, c.nearest.y, 1e-9);
  }

  EXPECT_TRUE(arch.CrossesRect(CFTransform(), CFRect(4, 5, 6, 7), 0));      // through the top
  EXPECT_FALSE(arch.CrossesRect(CFTransform(), CFRect(4, 1, 6, 3), 0));     // under the arch
  EXPECT_FALSE(arch.CrossesRect(CFTransform(), CFRect(-1, -1, 11, 9), 0));  // all inside

  CFRect box;
  arch.GetExtents(box);
  EXPECT_NEAR(box.left, 0, 1e-12);
  EXPECT_NEAR(box.right, 10, 1e-12);
  EXPECT_NEAR(box.bottom, 0, 1e-12);
  EXPECT_NEAR(box.top, 6, 1e-12);  // the sample at 0.5 is the highest point
  arch.SetVertex(1, CFPoint(0, 16));
  arch.GetExtents(box);  // a vertex change drops the cached box
  EXPECT_GT(box.top, 9);
  EXPECT_TRUE(arch.IsInsideWindow(CFRect(-1, -1, 11, 13)));
}

TEST_F(CBezierTest, OffsetIsATensionedCurveThroughOffsetPoints) {
  CBezier arch({0, 0}, {0, 8}, {10, 8}, {10, 0}, 3, RGB(255, 0, 0), 2, 1);
  const std::unique_ptr<CDrawObject> offset = arch.Offset(1.0, 1.0);
  auto* curve = dynamic_cast<CComplexCurve*>(offset.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetCurveType(), CComplexCurve::kTensioned);
  EXPECT_EQ(curve->GetLayer(), 3);
  EXPECT_EQ(curve->GetColor(), RGB(255, 0, 0));
  ASSERT_EQ(curve->GetVertexCount(), 11);  // parameters 0, 0.1, ..., 1
  // Offsets go to the left of the direction: outside this clockwise arch.
  EXPECT_NEAR(curve->Vertices().front().x, -1, 1e-12);
  EXPECT_NEAR(curve->Vertices().front().y, 0, 1e-12);
  EXPECT_NEAR(curve->Vertices()[5].y, 7, 1e-12);  // the top moves up
}

TEST_F(CBezierTest, PolylinesWithElevations) {
  CBezier curve = Curve({0, 0}, {1, 3}, {4, 3}, {5, 0});
  std::vector<CFPoint> points;
  ASSERT_TRUE(curve.GetPolyline(points, 4));
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), CFPoint(0, 0));
  EXPECT_NEAR(points.back().x, 5, 1e-12);

  for (int i = 0; i < 4; ++i) {
    Point3D v;
    curve.Get3DVertex(v, i);
    curve.Set3DVertex(i, v.x, v.y, 3.0 * i);
  }
  Point3D mid;
  ASSERT_TRUE(curve.Point3DAtParameter(mid, 0.5));
  EXPECT_NEAR(mid.x, 2.5, 1e-12);
  EXPECT_NEAR(mid.z, 4.5, 1e-12);
  std::vector<Point3D> points3D;
  CFTransform shift;
  shift.TranslateXY(10, 0);
  ASSERT_TRUE(curve.GetPolyline3DXf(points3D, 1, shift));  // at least 2 segments
  ASSERT_GE(points3D.size(), 3u);
  EXPECT_EQ(points3D.front(), (Point3D{10, 0, 0}));
  EXPECT_EQ(points3D.back(), (Point3D{15, 0, 9}));
  EXPECT_NEAR(points3D[1].x, 12.5, 1e-12);
}

TEST_F(CBezierTest, Drawing) {
  Screen screen;
  // Smaller on the screen than 0.1 inch of polygon: one segment between the ends.
  CBezier tiny = Curve({100, 100}, {101, 102}, {103, 102}, {104, 100});
  tiny.DrawIt(&screen.dc, CFTransform(), 0, 0);
  std::vector<RecordingDeviceContext::Event> lines = screen.output.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].from, screen.dc.WorldToDevice(CFPoint(100, 100)));
  EXPECT_EQ(lines[0].to, screen.dc.WorldToDevice(CFPoint(104, 100)));

  // 288 pixels of polygon at 96 dpi are 3 inches; 6 chords an inch.
  screen.output.Clear();
  CBezier large = Curve({100, 100}, {100, 196}, {196, 196}, {196, 100});
  large.DrawIt(&screen.dc, CFTransform(), 0, 0);
  lines = screen.output.Lines();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines.front().from, screen.dc.WorldToDevice(CFPoint(100, 100)));
  // The last chord, heading down, runs one pixel past the end so that the end pixel is painted.
  const POINT end = screen.dc.WorldToDevice(CFPoint(196, 100));
  EXPECT_EQ(lines.back().to, (POINT{end.x, end.y + 1}));
  EXPECT_EQ(m_display.linetypeStrokes, 0);

  // A linetype dashes the sampled polyline; vertex marks only without a transform.
  CBezier dashed = Curve({100, 100}, {100, 196}, {196, 196}, {196, 100}, 1);
  dashed.DrawIt(&screen.dc, CFTransform(), 0, 0);
  EXPECT_EQ(m_display.linetypeStrokes, 1);
  screen.output.Clear();
  large.DrawIt(&screen.dc, CFTransform(), 0, 1);
  EXPECT_EQ(screen.output.Lines().size(), 18u + 4 * 2);
  screen.output.Clear();
  CFTransform shift;
  shift.TranslateXY(1, 0);
  large.DrawIt(&screen.dc, shift, 0, 1);
  EXPECT_EQ(screen.output.Lines().size(), 18u);
}

TEST_F(CBezierTest, DevicePointsFollowTheCurveUnderTheTransform) {
  Screen screen;
  CBezier curve = Curve({100, 100}, {100, 196}, {196, 196}, {196, 100});
  CFTransform shift;
  shift.TranslateXY(50, 0);
  std::vector<CFPoint> points;
  int step = 10;
  curve.GetDevicePoints(&screen.dc, shift, points, step);
  ASSERT_GE(points.size(), 5u * 3);  // at least 3 points on each of 5 chords
  const POINT first = screen.dc.WorldToDevice(CFPoint(150, 100));
  const POINT last = screen.dc.WorldToDevice(CFPoint(246, 100));
  EXPECT_EQ(points.front(), CFPoint(first.x, first.y));
  EXPECT_NEAR(points.back().x, last.x, 1.0);
  EXPECT_NEAR(points.back().y, last.y, 1.0);
}

// A 32 x 32 image of an S-shaped curve, compared with the reviewed reference image.
TEST_F(CBezierTest, GoldenImage) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 32, 32});
  view.SetWorldRect(CFRect(0, 32, 32, 0));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
  dc.SelectPen(&pen);
  CBezier curve = Curve({2, 4}, {40, 4}, {-8, 28}, {30, 28});
  curve.DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("bezier.png"));
}

TEST_F(CBezierTest, TextsBatchCommandsAndCopies) {
  RecordingBatchWriter writer;
  CBezier curve({0, 0}, {1, 3}, {4, 3}, {5, 0}, 3, RGB(255, 0, 0), 2, 1);
  EXPECT_EQ(curve.WriteBatchCommands(writer), 1);
  EXPECT_EQ(
      writer.calls,
      (QStringList{QStringLiteral("layer 3"), QStringLiteral("width 2"), QStringLiteral("linetype 1"),
                   QStringLiteral("color 255"), QStringLiteral("command 34232"), QStringLiteral("point 0,0"),
                   QStringLiteral("point 1,3"), QStringLiteral("point 4,3"), QStringLiteral("point 5,0")}));

  const UnitSettingsScope units(4);
  CBezier straight = Curve({0, 0}, {1, 0}, {2, 0}, {3, 0});
  QString info;
  straight.GetInfoText(info);
  QString properties;
  straight.GetPropertyText(properties);
  EXPECT_EQ(info, QStringLiteral(" Bezier Curve ** Len: 3.0000\"  ** ") + properties);

  const std::unique_ptr<CDrawObject> copy = curve.Clone();
  ASSERT_NE(dynamic_cast<CBezier*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Vertices(), curve.Vertices());
  EXPECT_EQ(copy->GetLayerName(), QStringLiteral("CURVES"));
  EXPECT_EQ(&curve.CopyFrom(curve), &curve);
  EXPECT_STREQ(copy->GetRuntimeClass()->m_className, "CBezier");
}

}  // namespace
