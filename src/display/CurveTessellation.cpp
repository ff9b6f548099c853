// Curve tessellation of the world device context: chord counts by apparent
// size, arcs stepped by rotation, cubics and parabolas stepped by parameter,
// and the collect mode that gathers the vertices instead of drawing them.
#include "display/CurveTessellation.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "util/AngleHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

struct ChordRow {
  double below;  // apparent diameter in inches
  int chords;
};

constexpr ChordRow kScreenChords[] = {{0.065, 5}, {0.26, 7},   {0.51, 10},  {1.1, 24},   {2.1, 48},
                                      {10.1, 75}, {20.1, 100}, {30.1, 200}, {40.1, 300}, {50.1, 400}};
constexpr int kScreenChordsAbove = 500;
constexpr ChordRow kPrintChords[] = {{0.065, 12}, {0.126, 28}, {0.26, 40},  {0.51, 52},
                                     {1.1, 72},   {2.1, 120},  {10.1, 200}, {20.1, 300}};
constexpr int kPrintChordsAbove = 360;

// Circles far larger than the window on screen: chords by the radius in units
// of ten million pixels, each range taking its upper bound.
struct LargeCircleRow {
  double upTo;
  int chords;
};
constexpr LargeCircleRow kLargeCircleChords[] = {{0.1, 200},  {1.5, 250},  {3, 500},    {4.5, 2500},
                                                 {6, 5000},   {8, 7500},   {10, 8000},  {20, 9500},
                                                 {35, 11000}, {50, 12000}, {75, 15000}, {100, 17000}};
constexpr int kLargeCircleChordsAbove = 20000;
constexpr double kLargeCirclePixels = 100000.0;
constexpr double kLargeCircleUnit = 10000000.0;

constexpr int kMinArcChords = 64;
constexpr int kMaxArcChords = 425;
constexpr int kMinSweepChords = 6;
constexpr int kMaxSweepChords = 360;

constexpr double kTinyCurveSize = 1e-5;
constexpr double kTinyCurveSteps = 32.0;
// A huge zoom must not ask an ellipse for unbounded steps.
constexpr double kMaxCurveSteps = 100000.0;

// value held to lo..hi before it becomes an int; NaN gives lo.
int ClampedCount(double value, int lo, int hi) {
  if (!(value >= lo))
    return lo;
  return value > hi ? hi : int(value);
}

int ChordsFor(double apparent, const ChordRow* first, const ChordRow* last, int above) {
  const ChordRow* row =
      std::find_if(first, last, [apparent](const ChordRow& r) { return apparent < r.below; });
  return row != last ? row->chords : above;
}

int LargeCircleChords(double m) {
  for (const LargeCircleRow& row : kLargeCircleChords) {
    if (m <= row.upTo)
      return row.chords;
  }
  return kLargeCircleChordsAbove;
}

// Walks count chords of the arc by rotating the radius vector; visit(from, to,
// last) takes each chord. The end is where the rotation lands.
template <class Visit>
void StepArc(const CFPoint& centre, double radius, double start, double end, int count, Visit visit) {
  if (count <= 0)
    return;
  const double step = (end - start) / count;
  const double s = std::sin(step);
  const double c = std::cos(step);
  CFPoint v(radius * std::cos(start), radius * std::sin(start));
  for (int i = 0; i < count; ++i) {
    const CFPoint next(v.x * c - v.y * s, v.y * c + v.x * s);
    visit(centre + v, centre + next, i == count - 1);
    v = next;
  }
}

// Draws n chords, or in collect mode gathers the collect count's vertices.
void StrokeArc(CWorldDC& dc, const CFPoint& centre, double radius, double start, double end, int n) {
  if (dc.m_drawMode == 0) {
    dc.m_collectedPoints.clear();
    CWorldDC::ArcPoints(dc.m_collectedPoints, centre, radius, start, end, dc.m_collectCount);
    return;
  }
  dc.MoveTo(CFPoint(centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)));
  StepArc(centre, radius, start, end, n,
          [&dc](const CFPoint& from, const CFPoint& to, bool last) { dc.LineTo(from, to, last ? 1 : 0); });
}

CFPoint CubicAt(std::span<const CFPoint> a, double t) {
  return {((a[0].x * t + a[1].x) * t + a[2].x) * t + a[3].x,
          ((a[0].y * t + a[1].y) * t + a[2].y) * t + a[3].y};
}

// Forward differences of the quadratic: each point is the one before plus
// (2 a0 d) t - a0 d^2 + a1 d, t being the new parameter.
template <class Visit>
void StepQuadratic(std::span<const CFPoint> a, int count, Visit visit) {
  if (count < 1)
    return;
  const double delta = 1.0 / count;
  const CFPoint slope(2.0 * a[0].x * delta, 2.0 * a[0].y * delta);
  const CFPoint square(a[0].x * delta * delta, a[0].y * delta * delta);
  const CFPoint linear(a[1].x * delta, a[1].y * delta);
  CFPoint p = a[2];
  double t = 0.0;
  for (int i = 0; i < count; ++i) {
    t += delta;
    const CFPoint next(p.x + (slope.x * t - square.x + linear.x), p.y + (slope.y * t - square.y + linear.y));
    visit(p, next, i == count - 1);
    p = next;
  }
}

// Start and end angles of the arc from a through b to c about the centre; the
// end lies below the start when the arc runs clockwise.
void SweepThrough(const CFPoint& centre, const CFPoint& a, const CFPoint& b, const CFPoint& c, double& start,
                  double& end) {
  const double s = VectorAngle(a.x - centre.x, a.y - centre.y);
  const double m = VectorAngle(b.x - centre.x, b.y - centre.y);
  const double e = VectorAngle(c.x - centre.x, c.y - centre.y);
  start = s;
  end = e;
  if (e < s) {
    if (e >= m || m >= s)
      end = e + kTwoPi;
  } else if (e <= m || s > m) {
    start = s + kTwoPi;
  }
}

}  // namespace

int CircleFrom3Points(const CFPoint& a, const CFPoint& b, const CFPoint& c, CFPoint& centre, double& radius) {
  if (!CircleCenter3Points(centre, a, b, c))
    return 1;
  radius = PointDistance(centre, a);
  return 0;
}

void SampleCubic(std::span<const CFPoint> coefficients, int count, std::vector<CFPoint>& points) {
  if (count < 1 || coefficients.size() < 4)
    return;
  const double step = 1.0 / count;
  double t = 0.0;
  points.push_back(coefficients[3]);
  for (int i = 0; i < count; ++i) {
    t += step;
    points.push_back(CubicAt(coefficients, t));
  }
}

double CWorldDC::CurveSegments(double radius) {
  const double apparent = 2.0 * radius / m_view.resolution;
  if (!m_printing && !m_plotting && !m_highResolution)
    return ChordsFor(apparent, std::begin(kScreenChords), std::end(kScreenChords), kScreenChordsAbove);
  return ChordsFor(apparent, std::begin(kPrintChords), std::end(kPrintChords), kPrintChordsAbove) *
         m_curveStepFactor;
}

int CWorldDC::CurveSegmentCount(double size, double factor, int typeCode) {
  if (m_twoStepCurves)
    return 2;
  const double minimum = typeCode == 13 ? 10.0 : typeCode == 5 ? 12.0 : 6.0;
  double steps = size > kTinyCurveSize ? std::max(ApparentSize(size) * factor, minimum) : kTinyCurveSteps;
  if (m_printing || m_plotting)
    steps *= m_curveStepFactor;
  if (!(steps < kMaxCurveSteps))
    steps = std::isnan(steps) ? minimum : kMaxCurveSteps;
  // A curve step factor of 0 must still leave the callers a step to divide by.
  return std::max(1, int(steps));
}

void CWorldDC::HalveOnScreen(int& count) const {
  if (!m_printing && !m_plotting)
    count /= 2;
}

void CWorldDC::DrawArc(const CFPoint& centre, double radius, double start, double end) {
  const double pixels = std::fabs(double(m_view.LengthToPixels(radius)));
  int n = ClampedCount(CurveSegments(pixels), kMinArcChords, kMaxArcChords);
  if (m_highResolution)
    n += n / 2;
  StrokeArc(*this, centre, radius, start, end, n);
}

void CWorldDC::DrawArcSweep(const CFPoint& centre, double radius, double start, double end) {
  const double pixels = std::fabs(double(m_view.LengthToPixels(radius)));
  const double wanted = CurveSegments(pixels) * (std::fabs(end - start) / kTwoPi);
  int n = std::max(kMinSweepChords, ClampedCount(wanted, 0, kMaxSweepChords - 1) + 1);
  if (!m_plotting && !m_printing && pixels > kLargeCirclePixels)
    n = LargeCircleChords(pixels / kLargeCircleUnit);
  StrokeArc(*this, centre, radius, start, end, n);
}

void CWorldDC::DrawCircle(const CFPoint& centre, double radius) {
  DrawArcSweep(centre, radius, 0.0, kTwoPi);
}

void CWorldDC::DrawArcThrough3(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  CFPoint centre;
  double radius = 0.0;
  if (CircleFrom3Points(a, b, c, centre, radius) != 0) {
    if (m_drawMode != 0)
      DrawLine(a, c, 0);
    return;
  }
  double start = 0.0;
  double end = 0.0;
  SweepThrough(centre, a, b, c, start, end);
  DrawArcSweep(centre, radius, start, end);
}

void CWorldDC::ArcPolylineThrough3(std::vector<CFPoint>& out, const CFPoint& a, const CFPoint& b,
                                   const CFPoint& c, int count) {
  // Nothing left from an earlier collection may reach out when the points make no arc.
  m_collectedPoints.clear();
  m_collectCount = count;
  m_drawMode = 0;
  DrawArcThrough3(a, b, c);
  m_drawMode = 1;
  if (m_collectedPoints.empty())
    return;
  // The given ends, not their rounded images: chains of objects join on them.
  m_collectedPoints.front() = a;
  m_collectedPoints.back() = c;
  out.insert(out.end(), m_collectedPoints.begin(), m_collectedPoints.end());
  m_collectedPoints.clear();
}

void CWorldDC::ArcPoints(std::vector<CFPoint>& out, const CFPoint& centre, double radius, double start,
                         double end, int count) {
  StepArc(centre, radius, start, end, count, [&out](const CFPoint& from, const CFPoint& to, bool) {
    if (out.empty())
      out.push_back(from);
    out.push_back(to);
  });
}

void CWorldDC::ArcPointsThrough3(std::vector<CFPoint>& out, const CFPoint& a, const CFPoint& b,
                                 const CFPoint& c, int count) {
  CFPoint centre;
  double radius = 0.0;
  if (count <= 0 || CircleFrom3Points(a, b, c, centre, radius) != 0)
    return;
  double start = 0.0;
  double end = 0.0;
  SweepThrough(centre, a, b, c, start, end);
  const bool fromEmpty = out.empty();
  ArcPoints(out, centre, radius, start, end, count);
  if (fromEmpty)
    out.front() = a;
  out.back() = c;
}

void CWorldDC::DrawCubic(std::span<const CFPoint> coefficients, int count) {
  if (coefficients.size() < 4)
    throw std::invalid_argument("a cubic needs four coefficients");
  MoveTo(coefficients[3]);
  if (count < 1)
    return;
  const double step = 1.0 / count;
  double t = 0.0;
  CFPoint previous = coefficients[3];
  for (int i = 0; i < count; ++i) {
    t += step;
    const CFPoint next = CubicAt(coefficients, t);
    LineTo(previous, next, i == count - 1 ? 1 : 0);
    previous = next;
  }
}

void CWorldDC::DrawQuadratic(std::span<const CFPoint> coefficients, int count) {
  if (coefficients.size() < 3)
    throw std::invalid_argument("a quadratic needs three coefficients");
  if (count > 3)
    HalveOnScreen(count);
  MoveTo(coefficients[2]);
  StepQuadratic(coefficients, count, [this](const CFPoint& from, const CFPoint& to, bool last) {
    LineTo(from, to, last ? 1 : 0);
  });
}

void CWorldDC::QuadraticPoints(std::span<const CFPoint> coefficients, int count, std::vector<CFPoint>& out) {
  if (coefficients.size() < 3)
    throw std::invalid_argument("a quadratic needs three coefficients");
  if (count < 1)
    return;
  out.push_back(coefficients[2]);
  StepQuadratic(coefficients, count, [&out](const CFPoint&, const CFPoint& to, bool) { out.push_back(to); });
}

void CWorldDC::DrawVertexMark(const CFPoint& p, int erase) {
  const Settings& configuration = *GetSettingValues();
  DrawXMark(p, GetIdentityMatrix(),
            erase != 0 ? configuration.BackgroundColor : ColorIndexToRGB(0));
}
