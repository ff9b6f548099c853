// The quadratic curve: stored record round trips, exact splitting and extending,
// the worked examples of its coefficients, window and crossing tests, drawing
// (with a reviewed reference image) and batch commands.
#include "entities/CParabola.h"

#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CurvePropertySupport.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/GoldenImage.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks a quadratic curve given by two end points and a middle control point, which the curve is
// drawn towards but normally does not pass through. The fixture installs a drawing context and a
// display context for the length of each test, so layer names, linetypes and drawing work without
// a document. Small helpers build plain curves, and the tests compare storage, parameter
// arithmetic, selection, screen output and batch commands with values worked out by hand or with a
// stored image.
class CParabolaTest : public ::testing::Test {
protected:
  CParabolaTest() : m_scope(m_context), m_displayScope(m_display) {
    // The position in this list is the linetype index, so the curves built with linetype 1 refer
    // to DASHED.
    std::vector<LinetypeFileLine> records(2);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords(std::move(records));
    m_context.Layers().SetLayerName(3, QStringLiteral("CURVES"));
  }

  // Each context is declared before the scope that installs it. Members are destroyed in reverse,
  // so a scope ends while its context still exists.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

CParabola Curve(CFPoint p0, CFPoint p1, CFPoint p2) {
  return CParabola(p0, p1, p2, 0, RGB(255, 255, 255), 0, 0);
}

// The worked example: a hump from (0, 0) over (1, 1) to (2, 0).
CParabola Hump() {
  // The control point stands at twice the height of the top: at t = 0.5 the curve is p0/4 + p1/2 +
  // p2/4 = (1, 1).
  return Curve({0, 0}, {1, 2}, {2, 0});
}

TEST_F(CParabolaTest, RecordRoundTripThroughTheFactory) {
  CParabola source({1, 2}, {3, 5}, {6, -1}, 3, RGB(255, 0, 0), 2, 1);
  // Only the end point gets a height, which shows below whether a version stores z.
  source.Set3DVertex(2, 6, -1, 2.5);
  source.SetRecordVersion(5);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(16);
    ASSERT_NE(dynamic_cast<CParabola*>(read.get()), nullptr);
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 16);
    // The name resolves because the fixture calls layer 3 CURVES.
    EXPECT_EQ(read->GetLayerName(), QStringLiteral("CURVES"));
    EXPECT_EQ(read->GetWidth(), 2);
    EXPECT_EQ(read->GetRecordVersion(), 5);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    // Writing the copy again and comparing bytes also catches stored fields that have no check of
    // their own here.
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D end;
    read->Get3DVertex(end, 2);
    // Version 3 drops the height, so 2.5 comes back as 0; versions 4 and 11 keep it.
    EXPECT_EQ(end.z, version < 4 ? 0.0 : 2.5);
  }
}

TEST_F(CParabolaTest, SplitExtendAndReverseKeepThePoints) {
  ExpectParameterMappingsHold([](std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    const auto point = [&] { return CFPoint(coordinate(random), coordinate(random)); };
    // Separate statements fix which point is drawn first; inside one argument list C++ leaves the
    // order of evaluation open.
    const CFPoint p0 = point();
    const CFPoint p1 = point();
    const CFPoint p2 = point();
    return std::make_unique<CParabola>(p0, p1, p2, 0, RGB(255, 255, 255), 0, 0);
  });
}

TEST_F(CParabolaTest, WorkedExamples) {
  CParabola hump = Hump();
  CFPoint p;
  ASSERT_TRUE(hump.PointAtParameter(p, 0.5));
  EXPECT_EQ(p, CFPoint(1, 1));
  ASSERT_TRUE(hump.PointAtParameter(p, -1.0));  // extrapolated
  EXPECT_EQ(p, CFPoint(-2, -8));
  ASSERT_TRUE(hump.DirectionAtParameter(p, 0.0));
  // The direction is not normalised: at t = 0 it is 2(p1 - p0) = (2, 4).
  EXPECT_EQ(p, CFPoint(2, 4));
  ASSERT_TRUE(hump.GetEndDirection(p));
  // The expected unit vector runs along (1, -1), the chord from the middle (1, 1) to the end (2,
  // 0); the derivative at t = 1 would be (2, -4).
  EXPECT_NEAR(p.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(p.y, -std::sqrt(0.5), 1e-12);

  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  ASSERT_TRUE(hump.SplitAtParameter(first, second, 0.5));
  ExpectNearPoints(first->Vertices(), {{0, 0}, {0.5, 1}, {1, 1}}, 1e-12);
  ExpectNearPoints(second->Vertices(), {{1, 1}, {1.5, 1}, {2, 0}}, 1e-12);
  // Extending keeps the same parabola: the new control point is p0 + 2(p1 - p0) = (2, 4), and the
  // new end is the curve at t = 2, (4, -8).
  ExpectNearPoints(hump.ExtendEnd(2.0)->Vertices(), {{0, 0}, {2, 4}, {4, -8}}, 1e-12);
  ExpectNearPoints(hump.ExtendStart(-1.0)->Vertices(), {{-2, -8}, {0, 4}, {2, 0}}, 1e-12);
  // A parameter past the far end lengthens that end even when asked of the start, and one inside
  // the curve, as in the next check, changes nothing.
  ExpectNearPoints(hump.ExtendStart(2.0)->Vertices(), {{0, 0}, {2, 4}, {4, -8}}, 1e-12);
  ExpectNearPoints(hump.ExtendEnd(0.5)->Vertices(), hump.Vertices(), 1e-12);

  // Only the open interval (0, 1) splits; nothing is created otherwise.
  for (const double t : {0.0, 1.0, -0.5, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(t);
    // Both still hold curves from the split above or an earlier pass, so without the reset the
    // null checks would prove nothing.
    first.reset();
    second.reset();
    EXPECT_FALSE(hump.SplitAtParameter(first, second, t));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
  }

  // Coefficients there and back.
  const std::array<CFPoint, 3> points{CFPoint(1, 2), CFPoint(3, 5), CFPoint(6, -1)};
  const std::array<CFPoint, 3> back =
      CParabola::PointsFromCoefficients(CParabola::CoefficientsFromPoints(points));
  // Exact equality is possible because these small whole numbers lose nothing in double
  // arithmetic.
  EXPECT_EQ(back, points);
}

TEST_F(CParabolaTest, Lengths) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    double length;
    double polygon;
  };
  const Case cases[] = {
      // A straight curve measures its true length, not the 0 of a degenerate formula.
      {"straight", {{0, 0}, {1, 0}, {2, 0}}, 2.0, 2.0},
      {"closed ends", {{0, 0}, {1, 1}, {0, 0}}, 0.0, 2 * std::sqrt(2.0)},
      // y = x^2 from 0 to 1: (2 sqrt 5 + asinh 2) / 4.
      {"y = x^2",
       {{0, 0}, {0.5, 0}, {1, 1}},
       (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4,
       0.5 + std::hypot(0.5, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParabola curve = Curve(c.points[0], c.points[1], c.points[2]);
    EXPECT_NEAR(curve.GetLength(), c.length, 1e-9);
    // The transformed length is that of the control polygon, not of the arc: for y = x^2 it is 0.5
    // + 1.118 = 1.618, against an arc of about 1.479.
    EXPECT_NEAR(curve.GetLengthXf(CFTransform()), c.polygon, 1e-12);
  }
}

TEST_F(CParabolaTest, WindowsCrossingsAndDistances) {
  CParabola hump = Hump();
  // A window holding both ends selects the curve even when it cuts the bulge.
  EXPECT_TRUE(hump.IsInsideWindow(CFRect(-0.5, -0.5, 2.5, 0.5)));
  // The right edge at 1.5 leaves out the end (2, 0).
  EXPECT_FALSE(hump.IsInsideWindow(CFRect(-0.5, -0.5, 1.5, 0.5)));
  EXPECT_TRUE(hump.CrossesRect(CFTransform(), CFRect(-0.5, -0.5, 2.5, 0.5), 0));
  EXPECT_FALSE(hump.CrossesRect(CFTransform(), CFRect(0.8, 0.1, 1.2, 0.5), 0));  // under the top
  CFTransform shift;
  shift.TranslateXY(10, 0);
  // The shifted top lies at (11, 1), inside this window; the unshifted curve ends at x = 2 and
  // would miss it.
  EXPECT_TRUE(hump.CrossesRect(shift, CFRect(10.8, 0.5, 11.2, 1.5), 0));

  // A start value far from the curve shows that the call really fills in the point.
  CFPoint nearest(-99, -99);
  // Straight above the top, off the convex corner of the middle sample.
  EXPECT_NEAR(hump.DistanceToPoint(CFPoint(1, 3), nearest), 2.0, 1e-9);
  EXPECT_NEAR(nearest.x, 1, 1e-12);
  EXPECT_NEAR(nearest.y, 1, 1e-12);
  CFRect box;
  hump.GetExtents(box);
  // The box ends at the curve's top, y = 1, not at the control point's y = 2.
  EXPECT_EQ(box, CFRect(0, 0, 2, 1));
}

TEST_F(CParabolaTest, Drawing) {
  RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 1000, 1000});
  // One world unit is one pixel, so the lengths below can be read as pixels.
  view.SetWorldRect(CFRect(0, 0, 1000, 1000));
  CWorldDC dc(output, view);
  // No shortcut for tiny curves: always drawn as a curve, at least 6 chords
  // (halved on the screen).
  CParabola tiny = Curve({100, 100}, {101, 102}, {102, 100});
  tiny.DrawIt(&dc, CFTransform(), 0, 0);
  EXPECT_EQ(output.Lines().size(), 3u);
  // 384 pixels of polygon at 96 dpi: 24 chords, 12 on the screen.
  output.Clear();
  // The polygon's legs are 192 each, giving the 384 pixels; 24 chords means one for every 16.
  CParabola large = Curve({100, 100}, {100, 292}, {292, 292});
  large.DrawIt(&dc, CFTransform(), 0, 1);
  // The last argument of 1 asks for the marks, two lines at each of the three vertices.
  EXPECT_EQ(output.Lines().size(), 12u + 3 * 2);  // with the vertex marks
  EXPECT_EQ(output.Lines().front().from, dc.WorldToDevice(CFPoint(100, 100)));
  // Printing keeps the whole count.
  output.Clear();
  dc.SetPrintingFlag(1);
  large.DrawIt(&dc, CFTransform(), 0, 0);
  EXPECT_EQ(output.Lines().size(), 24u);
}

// A 32 x 32 image of a parabolic arc, compared with the reviewed reference image.
TEST_F(CParabolaTest, GoldenImage) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 32, 32});
  // Bottom is 32 and top is 0, so world y runs down the image like its rows.
  view.SetWorldRect(CFRect(0, 32, 32, 0));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(0, 255, 255));
  dc.SelectPen(&pen);
  // The control point lies outside the image, but the curve only reaches y = 0.5 + 29 + 0.5 = 30
  // and stays within it.
  CParabola curve = Curve({2, 2}, {16, 58}, {30, 2});
  curve.DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("parabola.png"));
}

TEST_F(CParabolaTest, BatchCommandsAndCopies) {
  RecordingBatchWriter writer;
  CParabola curve({0, 0}, {1, 2}, {2, 0}, 3, RGB(255, 0, 0), 2, 1);
  EXPECT_EQ(curve.WriteBatchCommands(writer), 1);
  // The style calls come before the command and its points. Red is the low byte of a colour value,
  // so RGB(255, 0, 0) is written as 255.
  EXPECT_EQ(writer.calls, (QStringList{QStringLiteral("layer 3"), QStringLiteral("width 2"),
                                       QStringLiteral("linetype 1"), QStringLiteral("color 255"),
                                       QStringLiteral("command 34074"), QStringLiteral("point 0,0"),
                                       QStringLiteral("point 1,2"), QStringLiteral("point 2,0")}));
  const std::unique_ptr<CDrawObject> copy = curve.Clone();
  ASSERT_NE(dynamic_cast<CParabola*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Vertices(), curve.Vertices());
  EXPECT_EQ(&curve.CopyFrom(curve), &curve);
  EXPECT_STREQ(copy->GetRuntimeClass()->m_className, "CParabola");
}

}  // namespace
