// The complex curve: its stored record in file versions 3, 4 and 11, span
// building per kind, the parameter mapping, splits, extensions, reversal and
// offsets as properties, the nearest-span copy, drawing (fast chords, drag
// images, long linetyped polylines) and its text outputs.
#include "entities/CComplexCurve.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CLinetypeMgr.h"
#include "entities/TerrainFaces.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/GoldenImage.h"
#include "entities/RecordingScreen.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace {

// Default tolerance for points that should match up to rounding; numeric length estimates get
// looser limits where they are compared.
constexpr double kTol = 1e-9;

// Both scopes are declared after the context they are built from, so they end before that context
// is destroyed.
class CComplexCurveTest : public ::testing::Test {
protected:
  CComplexCurveTest() : m_scope(m_context), m_displayScope(m_display) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

// The kind is set after construction, and a curve is fitted unless a test asks for another kind.
std::unique_ptr<CComplexCurve> Curve(const std::vector<CFPoint>& points, int kind = CComplexCurve::kFitted) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, RGB(0, 0, 0), 0, 0);
  curve->SetCurveType(kind);
  return curve;
}

// Vertex i depends only on i and the step, not on the count, so a test can recompute an expected
// vertex with Wave(n)[i].
std::vector<CFPoint> Wave(int count, double step = 1.0) {
  std::vector<CFPoint> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(i * step, std::sin(i * 0.7) * 2.0);
  return points;
}

// The parameter is streamed into the failure message because several tests call this in loops.
CFPoint PointAt(CDrawObject& curve, double t) {
  CFPoint p;
  EXPECT_TRUE(curve.PointAtParameter(p, t)) << t;
  return p;
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

TEST_F(CComplexCurveTest, RecordRoundTripInVersions3And4And11) {
  // The source carries handles, a kind other than the default and a bulge, so a part lost in the
  // record shows up as a difference.
  CComplexCurve source(Wave(3), 0, RGB(255, 0, 0), 2, 0);
  source.SetCurveType(CComplexCurve::kTensioned);
  source.SetVertexWithHandles(0, CFPoint(0, 0), 1.5, 0.25, 2.5, 0.5);
  source.SetVertexWithHandles(1, CFPoint(1, 1), 0.5, -1.0, 1.0, 3.0);
  // An entry whose four handle values are all zero still counts, which is why three handles are
  // expected after loading.
  source.SetVertexWithHandles(2, CFPoint(2, 0), 0.0, 0.0, 0.0, 0.0);
  source.SetBulge(1, 0.5);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(6);
    auto* curve = dynamic_cast<CComplexCurve*>(read.get());
    ASSERT_NE(curve, nullptr);
    // The reader has to know the version before it starts, since the record's content differs
    // between versions.
    curve->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { curve->Serialize(ar); });
    EXPECT_EQ(curve->Vertices(), source.Vertices());
    ASSERT_EQ(curve->GetHandleCount(), 3);
    for (int i = 0; i < 3; ++i) {
      CFPoint a1, a2, b1, b2;
      ASSERT_TRUE(curve->GetHandlePoints(i, a1, a2));
      ASSERT_TRUE(source.GetHandlePoints(i, b1, b2));
      // Handle points are compared exactly: storing and loading may not round them.
      EXPECT_EQ(a1, b1);
      EXPECT_EQ(a2, b2);
    }
    // Saving the loaded curve again gives identical bytes, even in version 3, where the kind and
    // the bulge were dropped by the first save.
    EXPECT_EQ(RecordOf(*curve, version), bytes);
    // Version 3 has no kind and no extended data.
    EXPECT_EQ(curve->GetCurveType(), version >= 4 ? CComplexCurve::kTensioned : CComplexCurve::kFitted);
    // The bulge is lost together with the extended data in version 3, so 0.5 reads back as 0.
    EXPECT_EQ(curve->GetBulge(1), version >= 4 ? 0.5 : 0.0);
  }
}

TEST_F(CComplexCurveTest, DamagedRecordsFailWithoutCrashing) {
  CComplexCurve source(Wave(4), 0, 0, 0, 0);
  source.SetVertexWithHandles(0, CFPoint(0, 0), 1, 0, 1, 0);
  const QByteArray bytes = RecordOf(source, 11);
  // Losing even the last byte has to raise an exception; a short record may not load as a partly
  // filled curve.
  for (const qsizetype cut : {bytes.size() - 1, bytes.size() - 20}) {
    CComplexCurve read;
    read.SetFileVersion(11);
    EXPECT_ANY_THROW(LoadBytes(bytes.left(cut), [&](CArchive& ar) { read.Serialize(ar); }));
  }
}

TEST_F(CComplexCurveTest, AnyNameContainingBulgeSetsTheBulgeFlagOnLoad) {
  CComplexCurve source(Wave(3), 0, 0, 0, 0);
  // The name holds BULGE only in its middle, so the loader's test is a substring match and not a
  // comparison of whole names.
  source.SetXDataInt(QStringLiteral("MYBULGEFLAG"), 0, 1);
  CComplexCurve read;
  read.SetFileVersion(4);
  LoadBytes(RecordOf(source, 4), [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_TRUE(read.HasBulges());
}

// ---------------------------------------------------------------------------
// Spans
// ---------------------------------------------------------------------------

TEST_F(CComplexCurveTest, SpansPerKind) {
  // Two vertices: no spans, no length, no polyline.
  auto two = Curve({{0, 0}, {1, 0}});
  EXPECT_EQ(two->GetSegmentCount(), 0);
  EXPECT_EQ(two->GetLength(), 0.0);
  std::vector<CFPoint> polyline;
  EXPECT_EQ(two->GetPolyline(polyline, 32), 0);
  EXPECT_TRUE(two->IsInvalid());
  // The spans were already asked for with two vertices, so adding the third has to make the curve
  // build them anew: the count goes from 0 to 2.
  two->AddVertex(CFPoint(2, 1));
  EXPECT_EQ(two->GetSegmentCount(), 2);

  // Fitted: beziers through every vertex.
  auto fitted = Curve(Wave(6));
  // Six vertices give five spans of equal parameter width, which puts vertex i at i / 5, whatever
  // the spans' lengths are.
  ASSERT_EQ(fitted->GetSegmentCount(), 5);
  EXPECT_TRUE(fitted->AllBezierSegments());
  for (int i = 0; i < 6; ++i)
    ExpectNearPoint(PointAt(*fitted, i / 5.0), Wave(6)[size_t(i)], kTol, "fitted vertex");

  // Bulge polyline: 0.005 is drawn straight, 1 is a half circle.
  auto polyline2 = Curve({{0, 0}, {2, 0}, {4, 0}}, CComplexCurve::kBulgePolyline);
  polyline2->SetBulge(0, 0.005);
  polyline2->SetBulge(1, 1.0);
  ASSERT_EQ(polyline2->GetSegmentCount(), 2);
  // Type code 2 is the straight span and 3 the arc.
  EXPECT_EQ(polyline2->GetSegment(0)->GetTypeCode(), 2);
  EXPECT_EQ(polyline2->GetSegment(1)->GetTypeCode(), 3);
  // The straight span is 2 long. The half circle over a chord of 2 has radius 1 and length pi.
  EXPECT_NEAR(polyline2->GetLength(), 2.0 + M_PI, 1e-9);
  // A positive bulge turns counter-clockwise: the arc's middle lies below the chord.
  CFPoint middle = polyline2->GetSegment(1)->Vertex(1);
  // The chord runs from (2, 0) to (4, 0), so the centre is (3, 0) and the middle of the arc is (3,
  // -1).
  EXPECT_NEAR(middle.y, -1.0, 1e-9);

  // A handle curve whose tables are shorter than its spans builds only those with entries.
  auto handles = Curve(Wave(4));
  // Four vertices would make three spans, but the table holds one entry, so a single span is
  // built.
  handles->SetVertexWithHandles(0, Wave(4)[0], 0.3, 0.0, 0.6, 0.0);
  EXPECT_EQ(handles->GetSegmentCount(), 1);
}

// The limit applies to the magnitude, so -1e-6 is dropped too. A dropped value does not overwrite
// the old one: the bulge stays 0.3, and setting a tiny value cannot be used to straighten a span.
TEST_F(CComplexCurveTest, BulgesBelowTheLimitAreNotStored) {
  auto curve = Curve(Wave(3), CComplexCurve::kBulgePolyline);
  curve->SetBulge(0, 0.3);
  curve->SetBulge(0, 1e-6);
  EXPECT_EQ(curve->GetBulge(0), 0.3);
  curve->SetBulge(1, -1e-6);
  EXPECT_EQ(curve->GetBulge(1), 0.0);
}

TEST_F(CComplexCurveTest, TensionFallsBackToFive) {
  // Builds the same wave for one tension setting and returns its polyline, so that tensions can be
  // compared through the shape they produce.
  const auto shapeWith = [](auto setTension) {
    auto curve = Curve(Wave(5), CComplexCurve::kTensioned);
    setTension(*curve);
    std::vector<CFPoint> points;
    curve->GetPolyline(points, 8);
    return points;
  };
  const auto five = shapeWith([](CComplexCurve& c) { c.SetXDataDouble(QStringLiteral("TENSION"), 0, 5.0); });
  const auto none = shapeWith([](CComplexCurve&) {});
  const auto tooHigh =
      shapeWith([](CComplexCurve& c) { c.SetXDataDouble(QStringLiteral("TENSION"), 0, 11.0); });
  const auto tight = shapeWith([](CComplexCurve& c) { c.SetXDataDouble(QStringLiteral("TENSION"), 0, 9.0); });
  // Exact comparison works because equal tensions run the same arithmetic. A missing value and 11,
  // which is out of range, both act as 5, while 9 is accepted and changes the shape.
  EXPECT_EQ(none, five);
  EXPECT_EQ(tooHigh, five);
  EXPECT_NE(tight, five);
}

TEST_F(CComplexCurveTest, CopyFromReplacesTheHandleTables) {
  auto source = Curve(Wave(3));
  source->SetVertexWithHandles(0, Wave(3)[0], 1, 0, 2, 0);
  // The target starts with five entries and the source has one. If the copy merged the tables
  // instead of replacing them, old entries would survive and the count would stay at 5.
  auto target = Curve(Wave(5));
  for (int i = 0; i < 5; ++i)
    target->SetVertexWithHandles(i, Wave(5)[size_t(i)], 3, 1, 3, 1);
  target->CopyFrom(*source);
  EXPECT_EQ(target->GetHandleCount(), 1);
  EXPECT_EQ(target->Vertices(), source->Vertices());
}

// ---------------------------------------------------------------------------
// Parameters, splits, extensions, reversal
// ---------------------------------------------------------------------------

TEST_F(CComplexCurveTest, EndParameterGivesTheLastVertexButDoesNotSplit) {
  auto curve = Curve(Wave(5));
  ExpectNearPoint(PointAt(*curve, 1.0), Wave(5).back(), kTol, "end");
  std::unique_ptr<CDrawObject> a;
  std::unique_ptr<CDrawObject> b;
  // Parameter 1 names a valid point, but a split there would leave nothing for the second piece,
  // so it is refused.
  EXPECT_FALSE(curve->SplitAtParameter(a, b, 1.0));
}

// Every point of each piece lies on the original, and the pieces meet at the split point.
TEST_F(CComplexCurveTest, SplitExtendReverseKeepTheCurve) {
  // A fixed seed repeats the same random sequence on each run, so a failing round can be
  // reproduced.
  std::mt19937 random(6);
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
  // Keeps the split parameter away from both ends, where a split is refused or a piece becomes
  // tiny.
  std::uniform_real_distribution<double> inside(0.02, 0.98);
  for (const int kind : {CComplexCurve::kFitted, CComplexCurve::kTensioned}) {
    for (int round = 0; round < 10; ++round) {
      SCOPED_TRACE(round);
      std::vector<CFPoint> points;
      // Rounds use 3 to 12 vertices. They are 3 apart in x and shifted by at most 5 * 0.3 = 1.5,
      // so x does not run backwards from one vertex to the next.
      for (int i = 0; i < 3 + round; ++i)
        points.emplace_back(i * 3.0 + coordinate(random) * 0.3, coordinate(random));
      auto curve = Curve(points, kind);
      const double t = inside(random);
      std::unique_ptr<CDrawObject> first;
      std::unique_ptr<CDrawObject> second;
      ASSERT_TRUE(curve->SplitAtParameter(first, second, t));
      ExpectNearPoint(PointAt(*first, 1.0), PointAt(*curve, t), 1e-9, "first end");
      ExpectNearPoint(PointAt(*second, 0.0), PointAt(*curve, t), 1e-9, "second start");
      // Bezier lengths are numeric estimates.
      EXPECT_NEAR(first->GetLength() + second->GetLength(), curve->GetLength(), 1e-4 * curve->GetLength());
      for (const double s : {0.1, 0.37, 0.8}) {
        for (CDrawObject* piece : {first.get(), second.get()}) {
          // A piece has its own parameter range, so its parameter cannot be compared with the
          // curve's. The point is instead projected onto the curve and evaluated there; it has to
          // come back to the same place.
          const CFPoint p = PointAt(*piece, s);
          double onCurve = 0.0;
          ASSERT_TRUE(curve->GetParameterAtPoint(onCurve, p));
          ExpectNearPoint(PointAt(*curve, onCurve), p, 1e-7, "piece point on the curve");
        }
      }

      const int n = int(points.size());
      // The share of the parameter range without one end span: n vertices make n - 1 spans, of
      // which n - 2 are kept. For n = 5 this is 3 / 4.
      const double inner = double(n - 2) / double(n - 1);
      // Parameters outside 0 to 1 extend the curve. The new end has to be the point the original
      // curve gives at that same parameter, 1.3 at the end and -0.2 at the start.
      auto longer = curve->ExtendEnd(1.3);
      auto earlier = curve->ExtendStart(-0.2);
      auto reversed = curve->Clone();
      reversed->Reverse();
      ExpectNearPoint(PointAt(*longer, 1.0), PointAt(*curve, 1.3), 1e-9, "extended end");
      ExpectNearPoint(PointAt(*earlier, 0.0), PointAt(*curve, -0.2), 1e-9, "extended start");
      for (const double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        // Extending the end reshapes only the last span, so below inner the same parameter still
        // gives the same point.
        ExpectNearPoint(PointAt(*longer, s * inner), PointAt(*curve, s * inner), 1e-9, "longer");
        // The mirrored case: only the first span changes, so the samples are counted back from 1
        // and stop before it.
        ExpectNearPoint(PointAt(*earlier, 1.0 - s * inner), PointAt(*curve, 1.0 - s * inner), 1e-9,
                        "earlier");
        ExpectNearPoint(PointAt(*reversed, s), PointAt(*curve, 1.0 - s), 1e-9, "reversed");
      }
      EXPECT_EQ(reversed->Vertices().front(), points.back());
    }
  }
}

// Parameter 0.25 is the middle of the first of two spans. The first piece is then a single span,
// too little for a complex curve, and comes back as type code 4. The second keeps one and a half
// spans and stays a complex curve, type code 6, with three vertices.
TEST_F(CComplexCurveTest, SplittingAThreeVertexCurveInItsFirstSpan) {
  auto curve = Curve(Wave(3));
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  ASSERT_TRUE(curve->SplitAtParameter(first, second, 0.25));
  EXPECT_EQ(first->GetTypeCode(), 4);
  ASSERT_EQ(second->GetTypeCode(), 6);
  EXPECT_EQ(second->GetVertexCount(), 3);
  EXPECT_EQ(static_cast<CComplexCurve&>(*second).GetSegmentCount(), 2);
}

TEST_F(CComplexCurveTest, SplittingAPolylineInAnEndSpanKeepsTheLengths) {
  auto curve = Curve({{0, 0}, {10, 0}, {20, 0}}, CComplexCurve::kBulgePolyline);
  // Both spans are straight and 10 long, so the parameter is proportional to the distance. At 0.15
  // the split lies 3 units into the first span, and the pieces measure 3 and 17; 0.85 is the
  // mirrored case in the last span.
  for (const double t : {0.15, 0.85}) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    ASSERT_TRUE(curve->SplitAtParameter(first, second, t)) << t;
    EXPECT_NEAR(first->GetLength(), 20.0 * t, 1e-9) << t;
    EXPECT_NEAR(second->GetLength(), 20.0 * (1 - t), 1e-9) << t;
    double distance = 0.0;
    ASSERT_TRUE(curve->DistanceAtParameter(t, distance));
    EXPECT_NEAR(distance, 20.0 * t, 1e-9) << t;
  }
  // A tolerance longer than the spans still finds the span the distance lies in.
  std::vector<CFPoint> fine;
  // Twenty spans of 0.5, so the tolerance of 1.0 used below covers two whole spans.
  for (int i = 0; i <= 20; ++i)
    fine.emplace_back(0.5 * i, 0.0);
  auto many = Curve(fine, CComplexCurve::kBulgePolyline);
  for (const double distance : {0.2, 2.0, 7.3, 9.9}) {
    double parameter = -1.0;
    // Distance 7.3 lies in the span from 7.0 to 7.5, at parameter 0.73. The point has to be right
    // to 1e-9, so the large tolerance may affect neither the choice of the span nor the position
    // in it.
    ASSERT_TRUE(many->ParameterAtDistance(parameter, distance, 1.0)) << distance;
    ExpectNearPoint(PointAt(*many, parameter), CFPoint(distance, 0), 1e-9, "point at the distance");
  }
}

TEST_F(CComplexCurveTest, SplittingABulgePolylineKeepsTheArc) {
  auto curve = Curve({{0, 0}, {2, 0}, {4, 0}, {4, 3}}, CComplexCurve::kBulgePolyline);
  curve->SetBulge(1, -1.0);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  // Three spans put parameter 0.5 in the middle of the half circle. Both pieces therefore hold one
  // straight span and one quarter arc, last in the first piece and first in the second.
  ASSERT_TRUE(curve->SplitAtParameter(first, second, 0.5));
  auto& a = static_cast<CComplexCurve&>(*first);
  auto& b = static_cast<CComplexCurve&>(*second);
  ASSERT_EQ(a.GetSegmentCount(), 2);
  ASSERT_EQ(b.GetSegmentCount(), 2);
  for (CDrawObject* arc : {a.GetSegment(1), b.GetSegment(0)}) {
    ASSERT_EQ(arc->GetTypeCode(), 3);
    CFPoint center;
    double radius = 0, start = 0, sweep = 0;
    ASSERT_TRUE(arc->GetArcData(center, radius, start, sweep));
    // Both quarters have to stay on the original circle. A bulge of -1 copied unchanged would make
    // a half circle over each shorter chord, with another centre and a radius of about 0.71.
    ExpectNearPoint(center, CFPoint(3, 0), 1e-9, "centre");
    EXPECT_NEAR(radius, 1.0, 1e-9);
  }
  EXPECT_NEAR(a.GetLength() + b.GetLength(), curve->GetLength(), 1e-9);
}

TEST_F(CComplexCurveTest, ReversingAPolylineMovesItsBulges) {
  auto curve = Curve({{0, 0}, {2, 0}, {4, 0}}, CComplexCurve::kBulgePolyline);
  // The arc is the first span at the start and has to be the second one after the reversal.
  curve->SetBulge(0, 1.0);
  const double length = curve->GetLength();
  CFPoint onArc = PointAt(*curve, 0.25);
  curve->Reverse();
  EXPECT_EQ(curve->GetSegment(0)->GetTypeCode(), 2);
  EXPECT_EQ(curve->GetSegment(1)->GetTypeCode(), 3);
  EXPECT_NEAR(curve->GetLength(), length, 1e-9);
  // The middle of the arc, (1, -1), moves from parameter 0.25 to 0.75. Its bulge also has to
  // change sign, because the same bulge on the reversed chord would put the arc above it, at (1,
  // 1).
  ExpectNearPoint(PointAt(*curve, 0.75), onArc, 1e-9, "same arc");
}

TEST_F(CComplexCurveTest, ParameterAndDistanceRoundTrip) {
  auto curve = Curve(Wave(8));
  for (const double t : {0.1, 0.5, 0.93}) {
    double distance = 0.0;
    ASSERT_TRUE(curve->DistanceAtParameter(t, distance));
    double back = 0.0;
    ASSERT_TRUE(curve->ParameterAtDistance(back, distance, 1e-6));
    // The way back through the distance is a numeric search with its own tolerance of 1e-6, so the
    // parameter is allowed a larger error here.
    EXPECT_NEAR(back, t, 1e-5);
    double fromPoint = 0.0;
    ASSERT_TRUE(curve->GetParameterAtPoint(fromPoint, PointAt(*curve, t)));
    EXPECT_NEAR(fromPoint, t, 1e-6);
  }
  // A negative start measures from the start of the curve.
  double a = 0.0, b = 0.0;
  // The start of -0.3 acts like 0, so the result equals that of the call without a start, bit for
  // bit.
  ASSERT_TRUE(curve->ParameterAtDistanceFrom(a, -0.3, 2.0, 1e-6));
  ASSERT_TRUE(curve->ParameterAtDistance(b, 2.0, 1e-6));
  EXPECT_EQ(a, b);
}

TEST_F(CComplexCurveTest, ClosureAndArea) {
  // The ends are 0.00005 apart and count as joined, which gives the area 2.5 * 2.5 = 6.25 apart
  // from the tiny gap.
  auto square = Curve({{0, 0}, {2.5, 0}, {2.5, 2.5}, {0, 2.5}, {0, 0.00005}}, CComplexCurve::kBulgePolyline);
  EXPECT_TRUE(square->IsClosed());
  EXPECT_NEAR(square->GetArea(), 6.25, 1e-3);
  // A gap of 0.0002 is already open, and an open curve reports area 0 instead of closing itself
  // with a chord.
  auto open = Curve({{0, 0}, {2.5, 0}, {2.5, 2.5}, {0, 2.5}, {0, 0.0002}}, CComplexCurve::kBulgePolyline);
  EXPECT_FALSE(open->IsClosed());
  EXPECT_EQ(open->GetArea(), 0.0);
}

TEST_F(CComplexCurveTest, Offsets) {
  // Two vertices make no span, so there is nothing to offset and the result is null.
  EXPECT_EQ(Curve({{0, 0}, {5, 0}})->Offset(1.0, 0.0), nullptr);
  auto straight = Curve({{0, 0}, {5, 0}, {10, 0}});
  auto offset = straight->Offset(2.0, 0.0);
  ASSERT_NE(offset, nullptr);
  // The source is fitted but its offset comes back tensioned, so a caller may not assume that the
  // kind is kept.
  EXPECT_EQ(static_cast<CComplexCurve&>(*offset).GetCurveType(), CComplexCurve::kTensioned);
  // A positive distance goes to the left of the direction of travel: along +x that is towards
  // greater y.
  for (const CFPoint& v : offset->Vertices())
    EXPECT_NEAR(v.y, 2.0, 1e-9);
}

TEST_F(CComplexCurveTest, NearestSpanCopiesBelongToTheCaller) {
  auto curve = Curve(Wave(6));
  curve->SetLayer(0);
  // The points lie close to the two ends of the wave, so the calls pick the first and the last of
  // the five spans.
  std::unique_ptr<CDrawObject> first = curve->GetSegmentAt(CFPoint(0.1, 0.1));
  std::unique_ptr<CDrawObject> second = curve->GetSegmentAt(CFPoint(4.9, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  // The first copy is still whole after the second call.
  ExpectNearPoint(first->Vertices().front(), Wave(6)[0], 0.0, "first span");
  ExpectNearPoint(second->Vertices().back(), Wave(6)[5], 0.0, "last span");
  // A curve without spans has none to copy and returns null.
  EXPECT_EQ(Curve({{0, 0}, {1, 1}})->GetSegmentAt(CFPoint()), nullptr);
}

TEST_F(CComplexCurveTest, RolesReachTheCurveProtocol) {
  auto contour = Curve(Wave(5));
  EXPECT_FALSE(contour->IsContour());
  // Fitting a contour does several things at once: it gives the curve the contour role with level
  // 120, switches the kind to tensioned and ends its life as plain geometry.
  contour->SetCurveFit(1, 120.0, true, 5.0, nullptr);
  EXPECT_TRUE(contour->IsContour());
  EXPECT_FALSE(contour->IsPlainGeometry());
  EXPECT_EQ(contour->GetCurveType(), CComplexCurve::kTensioned);
  double level = 0.0;
  EXPECT_TRUE(contour->GetContourInfo(level));
  EXPECT_EQ(level, 120.0);

  // A right triangle with legs 4 and 3, closed by repeating its first point; its area is 4 * 3 / 2
  // = 6.
  CComplexCurve face(std::vector<Point3D>{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}}, 0, 0, 0, 0);
  face.SetCurveType(CComplexCurve::kBulgePolyline);
  EXPECT_NEAR(face.GetArea(), 6.0, 1e-9);
  SetSurfaceTriangle(face, 1);
  EXPECT_TRUE(face.IsSurfaceTriangle());
  EXPECT_FALSE(face.IsPlainGeometry());
  // Once marked as a surface triangle, the curve reports the same area as FaceArea instead of
  // relying on the polyline result checked above.
  EXPECT_DOUBLE_EQ(face.GetArea(), FaceArea(face));
}

// ---------------------------------------------------------------------------
// Drawing and texts
// ---------------------------------------------------------------------------

CFTransform Shift(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

using Screen = RecordingScreen;

// Records each piece handed to the linetype stroker.
class PieceRecorder : public TestDisplayContext {
public:
  void DrawLinetypePolyline(CWorldDC&, std::span<const CFPoint> points, const QString&, int,
                            CDrawObject&) override {
    // The points are copied because a span only refers to the caller's buffer, which may be gone
    // or reused after the call.
    pieces.emplace_back(points.begin(), points.end());
  }
  std::vector<std::vector<CFPoint>> pieces;
};

TEST_F(CComplexCurveTest, LongLinetypedPolylinesLoseNoChord) {
  PieceRecorder recorder;
  // This inner scope puts the recorder in place of the fixture's display. The recorder is declared
  // first, so it outlives the scope.
  const ScopedDisplayContext scope(recorder);
  Screen screen;
  auto curve = Curve(Wave(301, 3.0));
  std::vector<CFPoint> all;
  curve->GetPolylineXf(all, GetIdentityMatrix(), 32);
  // 301 vertices make 300 spans, and 32 chords need 33 points each. The spans are simply strung
  // together, so the point where two of them meet appears twice.
  ASSERT_EQ(all.size(), 300u * 33u);
  ASSERT_EQ(curve->DrawLineTyped(&screen.dc, GetIdentityMatrix()), 1);
  ASSERT_GT(recorder.pieces.size(), 1u);
  std::vector<CFPoint> joined = recorder.pieces.front();
  for (size_t i = 1; i < recorder.pieces.size(); ++i) {
    const auto& piece = recorder.pieces[i];
    // A piece after the first has at most 757 points and at least 2, since a single point would
    // draw no chord.
    EXPECT_LE(piece.size(), 757u);
    EXPECT_GE(piece.size(), 2u);
    EXPECT_EQ(piece.front(), joined.back()) << "pieces overlap by one point";
    // The shared point is skipped when joining. The joined pieces then have to equal the whole
    // polyline, so a chord lost or drawn twice at a cut would show.
    joined.insert(joined.end(), piece.begin() + 1, piece.end());
  }
  EXPECT_EQ(joined, all);
}

TEST_F(CComplexCurveTest, FastCurvesDrawChordsOnlyOnTheScreen) {
  Settings& configuration = *GetSettingValues();
  // These settings are shared beyond this test, so the old values are kept and put back at the
  // end.
  const int fast = configuration.FastCurve;
  const int threshold = configuration.FastCurveThreshold;
  configuration.FastCurve = 1;
  configuration.FastCurveThreshold = 10;
  auto curve = Curve(Wave(11, 20.0));
  curve->Transform(Shift(100, 500));
  Screen screen;
  curve->DrawPlain(&screen.dc, GetIdentityMatrix());
  // Eleven vertices exceed the threshold of 10, and the curve is drawn as the ten plain chords
  // between them.
  EXPECT_EQ(screen.output.Lines().size(), 10u);
  // Without the fast mode the spans draw with many chords each.
  configuration.FastCurve = 0;
  Screen spans;
  curve->DrawPlain(&spans.dc, GetIdentityMatrix());
  // The same curve now needs more than four lines per span on average.
  EXPECT_GT(spans.output.Lines().size(), 10u * 4u);
  configuration.FastCurve = 1;
  auto small = Curve(Wave(10, 20.0));
  small->Transform(Shift(100, 500));
  Screen other;
  small->DrawPlain(&other.dc, GetIdentityMatrix());
  // Ten vertices do not exceed the threshold, so the fast mode does not apply and no chord is
  // recorded; without that limit there would be nine.
  EXPECT_TRUE(other.output.Lines().empty());
  configuration.FastCurve = fast;
  configuration.FastCurveThreshold = threshold;
}

TEST_F(CComplexCurveTest, DragImagesDrawSolidAndRestoreDisableLT) {
  Settings& configuration = *GetSettingValues();
  const int saved = configuration.DisableLT;
  configuration.DisableLT = 0;
  Screen screen;
  // This raster mode marks a drag image: drawing the same figure twice restores the background.
  screen.output.SetROP2(R2_NOTXORPEN);
  auto curve = Curve(Wave(5, 20.0));
  curve->DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  EXPECT_EQ(configuration.DisableLT, 0);
  EXPECT_FALSE(screen.output.Lines().empty());
  // Lines were drawn but none went through the linetype stroker, so the image is solid although
  // linetypes are enabled.
  EXPECT_EQ(m_display.linetypeStrokes, 0);

  // An exception after the switch still puts DisableLT back.
  struct ThrowingMarks : CWorldDC {
    using CWorldDC::CWorldDC;
    // The mark is drawn after linetypes have been switched off, so throwing here leaves DrawIt in
    // the middle of the changed state.
    void DrawCrossMark(const CFPoint&, int) override { throw std::runtime_error("mark"); }
  };
  ThrowingMarks throwing(screen.output, screen.view);
  // The last argument is 1 here, which makes DrawIt draw the marks and reach the throwing method.
  // The output still has the drag raster mode from above, so the same switch is made again.
  EXPECT_THROW(curve->DrawIt(&throwing, GetIdentityMatrix(), 0, 1), std::runtime_error);
  EXPECT_EQ(configuration.DisableLT, 0);
  configuration.DisableLT = saved;
}

// A 32 x 32 image of a polyline with a half-circle span and a fitted wave,
// compared with the reviewed reference image.
TEST_F(CComplexCurveTest, GoldenImage) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  // Without a margin the 32 by 32 world rectangle fills the 32 by 32 pixels, so one unit is one
  // pixel.
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 32, 32});
  view.SetWorldRect(CFRect(0, 32, 32, 0));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(0, 255, 255));
  dc.SelectPen(&pen);
  auto polyline = Curve({{2, 4}, {12, 4}, {22, 4}, {30, 12}}, CComplexCurve::kBulgePolyline);
  // The negative bulge bends the half circle upwards, from y = 4 to y = 9. It stays inside the
  // image and below the wave, which starts at 20; a positive one would dip to y = -1.
  polyline->SetBulge(1, -1.0);
  polyline->DrawIt(&dc, GetIdentityMatrix(), 0, 0);
  auto wave = Curve({{2, 20}, {9, 28}, {16, 20}, {23, 28}, {30, 20}});
  wave->DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("complex_curve.png"));
}

// Writes commands and points into one string. Layer, width, linetype and colour are ignored so
// that the expected text depends on the geometry alone.
class TextBatchWriter : public BatchCommandWriter {
public:
  void WriteLayer(int) override {}
  void WriteWidth(int) override {}
  void WriteLinetype(int) override {}
  void WriteColor(COLORREF) override {}
  void WriteCommand(int id) override { text += QStringLiteral("[%1]").arg(id); }
  void WritePoint(const CFPoint& p) override { text += QString::asprintf(" %.6f,%.6f;\n", p.x, p.y); }
  void WritePointPenUp(const CFPoint& p) override { text += QString::asprintf(" %.6f,%.6f,PU;\n", p.x, p.y); }
  QString text;
};

TEST_F(CComplexCurveTest, TextOutputs) {
  TextBatchWriter writer;
  auto curve = Curve({{0, 0}, {1.5, 2}, {3, 0.25}});
  EXPECT_EQ(curve->WriteBatchCommands(writer), 1);
  // One command is followed by the vertices in order, with six decimals. Only the last goes
  // through the pen-up method, which ends the figure.
  EXPECT_EQ(writer.text,
            QStringLiteral("[34005] 0.000000,0.000000;\n 1.500000,2.000000;\n 3.000000,0.250000,PU;\n"));

  QString info;
  curve->GetInfoText(info);
  EXPECT_TRUE(info.startsWith(QStringLiteral(" Curve ** Len: "))) << info.toStdString();
  auto square = Curve({{0, 0}, {2.5, 0}, {2.5, 2.5}, {0, 2.5}, {0, 0}}, CComplexCurve::kBulgePolyline);
  // The same string is passed again, so this also checks that the earlier text is replaced and not
  // added to.
  square->GetInfoText(info);
  EXPECT_TRUE(info.startsWith(QStringLiteral(" Polyline ** Len: "))) << info.toStdString();
  // The square's ends meet, so it is closed and has an area to report.
  EXPECT_TRUE(info.contains(QStringLiteral("  Area: ")));
  EXPECT_TRUE(info.contains(QStringLiteral("  ** Clr: ")));
}

}  // namespace

namespace {

// A document whose current layout holds one given object.
class OneObjectDocument : public HeadlessDocument {
public:
  // Other indices give null, which stands for an object that is missing from the layout.
  CDrawObject* GetObjectAt(qsizetype index) override { return index == 0 ? object : nullptr; }
  // Not owned: the test keeps the curve alive while the document points to it.
  CDrawObject* object = nullptr;
};

}  // namespace

TEST_F(CComplexCurveTest, SnapCopyKeepsItsDistancesOnTheDrawingCurve) {
  OneObjectDocument document;
  m_context.SetCurrentDocument(&document);
  auto drawn = Curve(Wave(12));
  document.object = drawn.get();
  auto copy = std::unique_ptr<CDrawObject>(drawn->Clone());
  // Entry 0 marks the curve as a snap copy, and entry 1 is the index of the drawing object it was
  // made from, here 0.
  copy->SetXDataInt(QStringLiteral("XSNAP"), 0, 1);
  copy->SetXDataInt(QStringLiteral("XSNAP"), 1, 0);

  double first = 0.0;
  ASSERT_TRUE(copy->DistanceAtParameter(0.4, first));
  // The copy was measured, but the result is kept in the table of the drawn curve, found through
  // the document. Later copies of the same curve can use it there.
  ASSERT_EQ(drawn->DistanceTable(false).size(), 1u);
  EXPECT_DOUBLE_EQ(drawn->DistanceTable(false)[0].distance, first);
  double again = 0.0;
  ASSERT_TRUE(copy->DistanceAtParameter(0.4, again));
  EXPECT_EQ(again, first);
  // The second request for 0.4 finds the stored entry; a new measurement would have added another
  // one.
  EXPECT_EQ(drawn->DistanceTable(false).size(), 1u);

  // A copy running the other way fills the reversed table; an unmarked
  // curve or one pointing at a missing object measures alone.
  auto reversed = std::unique_ptr<CDrawObject>(drawn->Clone());
  reversed->Reverse();
  reversed->SetXDataInt(QStringLiteral("XSNAP"), 0, 1);
  reversed->SetXDataInt(QStringLiteral("XSNAP"), 1, 0);
  double back = 0.0;
  // Parameter 0.6 on the reversed copy is the place of 0.4 on the drawn curve, so its distance is
  // the full length minus the first one.
  ASSERT_TRUE(reversed->DistanceAtParameter(0.6, back));
  EXPECT_NEAR(back, drawn->GetLength() - first, 1e-3);  // measured along the copy's own way
  EXPECT_EQ(drawn->DistanceTable(true).size(), 1u);
  // Index 5 finds no object, so the distance is measured without a shared table and the reversed
  // table keeps its single entry.
  reversed->SetXDataInt(QStringLiteral("XSNAP"), 1, 5);
  ASSERT_TRUE(reversed->DistanceAtParameter(0.3, back));
  EXPECT_EQ(drawn->DistanceTable(true).size(), 1u);
  // The document is a local object, so the context has to stop pointing to it before it is
  // destroyed at the end of the test.
  m_context.SetCurrentDocument(&m_context.Document());
}
