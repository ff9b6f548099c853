// Curve tessellation of the world device context: chord counts by apparent
// size, output kind and zoom; arcs through three points in either direction;
// collect mode; cubic and quadratic stepping.
#include "display/CurveTessellation.h"

#include "display/CWorldDC.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

enum Output { kScreen, kPrinting, kPlotting, kHighResolution };

// A 960 x 480 pixel output showing the world 0..10 x 0..5: 96 pixels per unit at 96 dpi.
class CurveTessellationTest : public testing::Test {
protected:
  CurveTessellationTest() {
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 960, 480});
    m_view.SetWorldRect(CFRect(0, 0, 10, 5));
  }
  void SetOutput(Output kind, double stepFactor) {
    m_dc.m_printing = kind == kPrinting;
    m_dc.m_plotting = kind == kPlotting;
    m_dc.m_highResolution = kind == kHighResolution;
    m_dc.m_curveStepFactor = stepFactor;
  }
  [[nodiscard]] int Chords() const { return int(m_output.Lines().size()); }

  CViewWorld m_view;
  RecordingDeviceContext m_output{RECT{0, 0, 960, 480}};
  CWorldDC m_dc{m_output, m_view};
};

CFPoint Polar(double radius, double angle) {
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Signed angle the polyline turns through about the origin.
double SweptAngle(const std::vector<CFPoint>& points) {
  double sum = 0.0;
  for (size_t i = 1; i < points.size(); ++i) {
    const CFPoint& p = points[i - 1];
    const CFPoint& q = points[i];
    sum += std::atan2(p.x * q.y - p.y * q.x, p.x * q.x + p.y * q.y);
  }
  return sum;
}

TEST_F(CurveTessellationTest, ChordsByApparentDiameterOnScreenAndOnPrinters) {
  struct Case {
    Output output;
    double stepFactor;
    double radiusPixels;  // a = 2 r / 96
    double chords;
  };
  const Case cases[] = {
      {kScreen, 1, 3.0, 5},    {kScreen, 1, 3.2, 7},      {kScreen, 1, 48, 24},
      {kScreen, 1, 1000, 200}, {kScreen, 1, 3000, 500},   {kPrinting, 2, 48, 144},
      {kPrinting, 1, 6, 28},   {kPlotting, 1, 3000, 360}, {kHighResolution, 1, 96, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "output " << c.output << ", radius " << c.radiusPixels);
    SetOutput(c.output, c.stepFactor);
    EXPECT_DOUBLE_EQ(m_dc.CurveSegments(c.radiusPixels), c.chords);
  }
}

TEST_F(CurveTessellationTest, ArcsByAnglesTakeSixtyFourToFourHundredTwentyFiveChords) {
  struct Case {
    Output output;
    double radius;  // world units, 96 pixels each
    int chords;
  };
  const Case cases[] = {
      {kScreen, 1.0 / 96, 64},           // 5 from the table
      {kScreen, 40, 425},                // 500 from the table
      {kHighResolution, 1, 180},         // 120 and half as many again
      {kHighResolution, 40, 360 + 180},  // inside the clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    SetOutput(c.output, 1);
    m_output.Clear();
    m_dc.DrawArc({5, 2}, c.radius, 0.0, kHalfPi);
    EXPECT_EQ(Chords(), c.chords);
  }
}

TEST_F(CurveTessellationTest, SweptArcsAndCirclesByAngleSizeAndZoom) {
  struct Case {
    Output output;
    double radius;
    double sweep;
    int chords;
  };
  const Case cases[] = {
      {kScreen, 40, kHalfPi, 126},      // 500 for the whole turn
      {kScreen, 0.01, kHalfPi, 6},      // the least
      {kScreen, 0.5, kTwoPi, 25},       // a = 1: 24 and one
      {kScreen, 20834, kTwoPi, 250},    // two million pixels of radius
      {kScreen, 20834, kHalfPi, 250},   // the large-circle count holds for any sweep
      {kPlotting, 20834, kTwoPi, 360},  // plotters keep the swept count
      {kPrinting, 20834, kTwoPi, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " sweep " << c.sweep);
    SetOutput(c.output, 1);
    m_output.Clear();
    m_dc.DrawArcSweep({5, 2}, c.radius, 0.0, c.sweep);
    EXPECT_EQ(Chords(), c.chords);
  }
  // Zooming in twice as far doubles the apparent size: 24 chords become 48.
  m_output.Clear();
  SetOutput(kScreen, 1);
  m_dc.DrawCircle({5, 2}, 0.5);
  EXPECT_EQ(Chords(), 25);
  m_view.SetWorldRect(CFRect(0, 0, 5, 2.5));
  m_output.Clear();
  m_dc.DrawCircle({2, 1}, 0.5);
  EXPECT_EQ(Chords(), 49);
  // A million pixels exactly (m = 0.1) belongs to the range below it.
  m_view.resolution = 100.0;
  m_view.SetDeviceRect({0, 0, 1000, 500});
  m_view.SetWorldRect(CFRect(0, 0, 10, 5));
  m_output.Clear();
  m_dc.DrawCircle({5, 2}, 10000.0);
  EXPECT_EQ(Chords(), 200);
}

TEST_F(CurveTessellationTest, DrawnArcsStartOnTheCurveAndChainTheirChords) {
  m_dc.DrawArcSweep({5, 2}, 1, 0.0, kPi);
  const auto lines = m_output.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().from, m_dc.WorldToDevice({6, 2}));
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].from, lines[i - 1].to);
  // The last chord reaches one pixel past the end, so the end pixel is drawn.
  const POINT end = m_dc.WorldToDevice({4, 2});
  EXPECT_EQ(std::max(std::abs(lines.back().to.x - end.x), std::abs(lines.back().to.y - end.y)), 1);
}

// Every order of start, middle and end directions: the polyline runs from the
// start through the middle to the end, counter-clockwise or clockwise.
TEST_F(CurveTessellationTest, ArcsThroughThreePointsPassTheMiddleEitherWay) {
  const double r = 3.0;
  for (int s = 0; s < 8; ++s) {
    for (int m = 0; m < 8; ++m) {
      for (int e = 0; e < 8; ++e) {
        if (s == m || m == e || s == e)
          continue;
        const double as = s * kPi / 4 + 0.1;
        const double am = m * kPi / 4 + 0.1;
        const double ae = e * kPi / 4 + 0.1;
        const double ccw = std::fmod(ae - as + 2 * kTwoPi, kTwoPi);
        const bool middleOnCcw = std::fmod(am - as + 2 * kTwoPi, kTwoPi) < ccw;
        const double expected = middleOnCcw ? ccw : ccw - kTwoPi;
        const CFPoint a = Polar(r, as);
        const CFPoint c = Polar(r, ae);
        std::vector<CFPoint> points;
        m_dc.ArcPolylineThrough3(points, a, Polar(r, am), c, 64);
        SCOPED_TRACE(testing::Message() << s << " " << m << " " << e);
        ASSERT_EQ(points.size(), 65u);
        EXPECT_EQ(points.front(), a);
        EXPECT_EQ(points.back(), c);
        EXPECT_NEAR(SweptAngle(points), expected, 1e-9);
        for (const CFPoint& p : points)
          EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-12);
      }
    }
  }
  EXPECT_EQ(m_dc.m_drawMode, 1);
  EXPECT_TRUE(m_dc.m_collectedPoints.empty());
}

TEST_F(CurveTessellationTest, ThreePointArcsWithoutACircle) {
  const CFPoint collinear[][3] = {{{1, 1}, {2, 2}, {4, 4}}, {{1, 1}, {1, 1}, {4, 2}}};
  for (const auto& p : collinear) {
    m_output.Clear();
    m_dc.DrawArcThrough3(p[0], p[1], p[2]);
    const auto lines = m_output.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, m_dc.WorldToDevice(p[0]));
    EXPECT_EQ(lines[0].to, m_dc.WorldToDevice(p[2]));
    std::vector<CFPoint> points;
    m_dc.ArcPolylineThrough3(points, p[0], p[1], p[2], 8);
    CWorldDC::ArcPointsThrough3(points, p[0], p[1], p[2], 8);
    EXPECT_TRUE(points.empty());
    CFPoint centre;
    double radius = 0.0;
    EXPECT_EQ(CircleFrom3Points(p[0], p[1], p[2], centre, radius), 1);
  }
  // Nothing left over from an earlier collection leaks into the next polyline.
  m_dc.m_collectedPoints = {{7, 7}};
  std::vector<CFPoint> points;
  m_dc.ArcPolylineThrough3(points, collinear[0][0], collinear[0][1], collinear[0][2], 8);
  EXPECT_TRUE(points.empty());
}

TEST_F(CurveTessellationTest, ArcPointListsAppendOneStartPoint) {
  std::vector<CFPoint> points;
  CWorldDC::ArcPointsThrough3(points, {1, 0}, {0, 1}, {-1, 0}, 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), CFPoint(1, 0));
  EXPECT_NEAR(points[2].x, 0.0, 1e-15);
  EXPECT_NEAR(points[2].y, 1.0, 1e-15);
  EXPECT_EQ(points.back(), CFPoint(-1, 0));
  // Continuing a polyline adds no second start point; the ArcPolylineThrough3
  // form always gives its count + 1 vertices.
  CWorldDC::ArcPointsThrough3(points, {-1, 0}, {0, -1}, {1, 0}, 4);
  EXPECT_EQ(points.size(), 9u);
  EXPECT_EQ(points.back(), CFPoint(1, 0));
  m_dc.ArcPolylineThrough3(points, {1, 0}, {0, 1}, {-1, 0}, 8);
  EXPECT_EQ(points.size(), 18u);
  points.clear();
  CWorldDC::ArcPoints(points, {0, 0}, 1, 0, kPi, 0);
  EXPECT_TRUE(points.empty());
  // Collect mode of the angle form empties the collection and uses the collect count.
  m_dc.m_drawMode = 0;
  m_dc.m_collectCount = 3;
  m_dc.m_collectedPoints = {{9, 9}};
  m_dc.DrawArc({0, 0}, 2, 0, kPi);
  m_dc.m_drawMode = 1;
  EXPECT_EQ(m_dc.m_collectedPoints.size(), 4u);
  EXPECT_TRUE(m_output.Lines().empty());
}

TEST_F(CurveTessellationTest, CubicsAndQuadraticsStepByParameter) {
  // P(t) = (t^3, t^2) + (1, 1) and Q(t) = (3 t^2 - 2 t, t) + (1, 2).
  const CFPoint cubic[] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}};
  const CFPoint quadratic[] = {{3, 0}, {-2, 1}, {1, 2}};
  std::vector<CFPoint> points;
  SampleCubic(cubic, 10, points);
  ASSERT_EQ(points.size(), 11u);
  std::vector<CFPoint> quadraticPoints;
  CWorldDC::QuadraticPoints(quadratic, 10, quadraticPoints);
  ASSERT_EQ(quadraticPoints.size(), 11u);
  for (size_t i = 0; i < points.size(); ++i) {
    const double t = i / 10.0;
    EXPECT_NEAR(points[i].x, t * t * t + 1, 1e-12);
    EXPECT_NEAR(points[i].y, t * t + 1, 1e-12);
    EXPECT_NEAR(quadraticPoints[i].x, 3 * t * t - 2 * t + 1, 1e-12);
    EXPECT_NEAR(quadraticPoints[i].y, t + 2, 1e-12);
  }

  m_dc.DrawCubic(cubic, 10);
  auto lines = m_output.Lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front().from, m_dc.WorldToDevice({1, 1}));
  EXPECT_EQ(lines[4].to, m_dc.WorldToDevice(points[5]));
  // A quadratic above 3 chords takes half of them on the screen, all of them on a plotter.
  const struct {
    Output output;
    int count;
    int chords;
  } cases[] = {
      {kScreen, 10, 5}, {kScreen, 3, 3}, {kHighResolution, 11, 5}, {kPlotting, 10, 10}, {kPrinting, 9, 9}};
  for (const auto& c : cases) {
    SetOutput(c.output, 1);
    m_output.Clear();
    m_dc.DrawQuadratic(quadratic, c.count);
    EXPECT_EQ(Chords(), c.chords) << c.output << " " << c.count;
  }
  EXPECT_THROW(m_dc.DrawCubic(std::span(cubic, 3), 4), std::invalid_argument);
  EXPECT_THROW(m_dc.DrawQuadratic(std::span(quadratic, 2), 4), std::invalid_argument);
}

TEST_F(CurveTessellationTest, StepCountsOfOtherCurves) {
  struct Case {
    Output output;
    double stepFactor;
    int twoStep;
    double size;  // world units, 96 pixels each
    double factor;
    int typeCode;
    int steps;
  };
  const Case cases[] = {
      {kScreen, 1, 0, 0.2, 20, 13, 10},  // 19 pixels: 0.198 in x 20, the ellipse least
      {kScreen, 1, 0, 0.2, 20, 5, 12},   // the circle least
      {kScreen, 1, 0, 0.2, 20, 16, 6},   // any other least
      {kScreen, 1, 0, 1, 32, 13, 32},    // an inch
      {kScreen, 1, 0, 0, 32, 13, 32},    // no size
      {kScreen, 1, 1, 1, 32, 13, 2},     // two-step curves
      {kPrinting, 2, 0, 1, 32, 13, 64},       {kPlotting, 3, 0, 0, 32, 13, 96},
      {kHighResolution, 2, 0, 1, 32, 13, 32},  // the factor is the printers' only
      {kScreen, 1, 0, 1e7, 32, 13, 100000},    // far too close a zoom is capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " factor " << c.factor << " type " << c.typeCode);
    SetOutput(c.output, c.stepFactor);
    m_dc.m_twoStepCurves = c.twoStep;
    EXPECT_EQ(m_dc.CurveSegmentCount(c.size, c.factor, c.typeCode), c.steps);
  }
  // Zooming in twice as far doubles the count.
  SetOutput(kScreen, 1);
  m_dc.m_twoStepCurves = 0;
  m_view.SetWorldRect(CFRect(0, 0, 5, 2.5));
  EXPECT_EQ(m_dc.CurveSegmentCount(1, 32, 13), 64);
}

}  // namespace
