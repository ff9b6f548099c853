// How arcs and circles reach a world device context: drawing (whole, clipped
// to the visible pieces, or linetyped along chords), device sample points,
// approximating polylines, extents and rectangle crossing.
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Device samples per object.
constexpr int kMaxDevicePoints = 50;
// Also the count used when the wanted number cannot be computed.
constexpr int kMinCircleDevicePoints = 3;
// Chords of linetyped drawing.
constexpr int kMinPrintArcChords = 12;
// At 24 chords a circle turns 15 degrees per chord, so even a tiny one stays round.
constexpr int kMinCircleChords = 24;
// Chords for extents and crossing tests.
constexpr int kTestChords = 12;
// Tied to the step of 18 degrees in CCircle::CrossesRect: 20 * 18 = 360. Change both together.
constexpr int kCircleCrossSamples = 20;
constexpr double kAngleTolerance = 1e-5;

// The chord count follows the radius in pixels, so it grows with the zoom. The sign of the pixel
// length is dropped.
int RadiusChords(CWorldDC& dc, double radius) {
  return int(dc.CurveSegments(std::fabs(double(dc.GetView().LengthToPixels(radius)))));
}

CFPoint PointOnCircle(const CFPoint& center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

// CArc::DrawIt discards the arc's cached circle before drawing on such a device.
bool IsPrintLike(const CWorldDC& dc) {
  return dc.m_printing != 0 || dc.m_highResolution != 0 || dc.m_plotting != 0;
}

// The caller provides room for count points. The object's own vertices stay unchanged.
void TransformedVertices(const CDrawObject& object, const CFTransform& t, CFPoint* out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] = object.Vertex(i);
    TransformPoint(out[i], out[i], t);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Arc
// ---------------------------------------------------------------------------

void CArc::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  // Unequal scales turn an arc into part of an ellipse, which three points on a circle cannot
  // describe. The elliptical copy does the whole job, highlight and marks included, hence the
  // return. If no copy can be made, drawing goes on with an arc.
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipticalArc()) {
      copy->DrawIt(dc, t, drawOption, markOption);
      return;
    }
  }
  if (GetDrawErase() != 0 || IsPrintLike(*dc))
    m_cacheValid = 0;
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  CFPoint center;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  const bool hasArc = GetArcData(center, radius, start, sweep);

  if (UsesLineTypePattern(dc) && GetSettingValues()->DisableLT == 0) {
    DrawLineTyped(dc, t);
  } else {
    const CFRect visible = dc->GetWorldRect();
    CFRect extents;
    GetExtentsXf(extents, t);
    // An arc whose extents lie wholly in view needs no clipping.
    const bool inside = visible.PtInside(extents.GetMin()) && visible.PtInside(extents.GetMax());
    bool drawn = false;
    // Clipping is tried for arcs of less than half a turn; the others are drawn whole.
    if (hasArc && !inside && std::fabs(sweep) < kPi) {
      CFPoint k;
      TransformPoint(k, center, t);
      const double r = PointDistance(k, p[0]);
      std::array<double, kMaxCircleClipRanges> starts{};
      std::array<double, kMaxCircleClipRanges> ends{};
      // Just one visible range of the full circle is handled. With several, the arc is drawn whole
      // further down.
      if (ClipCircleToRect(k, p[0], visible, starts, ends) == 1) {
        double a = start;
        double b = start + sweep;
        // A negative sweep runs clockwise, and swapping the ends makes a to b counter-clockwise.
        // Start 90 and sweep -60 degrees give 30 to 90. Both are then brought into one turn: start
        // 350 and sweep 40 give 350 to 30.
        if (sweep < 0.0)
          std::swap(a, b);
        a = std::fmod(a, kTwoPi);
        b = std::fmod(b, kTwoPi);
        if (a < 0.0)
          a += kTwoPi;
        if (b < 0.0)
          b += kTwoPi;
        // The middle is tested as well because both ends can lie on the arc while the range runs
        // the other way round. For an arc from 0 to 90 degrees and a range from 80 to 370, both
        // ends fit, but the middle at 225 does not.
        const double mid = (starts[0] + ends[0]) / 2.0;
        if (ends[0] - starts[0] < kTwoPi - kAngleTolerance && IsAngleInSweep(a, b, starts[0], kAngleTolerance) &&
            IsAngleInSweep(a, b, ends[0], kAngleTolerance) && IsAngleInSweep(a, b, mid, kAngleTolerance)) {
          dc->DrawArc(k, r, starts[0], ends[0]);
          drawn = true;
        }
      }
    }
    // Reached when clipping was not tried or the visible range is not wholly within the arc. The
    // three points alone define the arc here.
    if (!drawn)
      dc->DrawArcThrough3(p[0], p[1], p[2]);
  }

  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);
  // Marks belong to the object itself, so a copy drawn through a transform gets none.
  if (markOption != 0 && t.IsIdentity()) {
    for (const CFPoint& v : p)
      dc->DrawCrossMark(v, GetDrawErase());
  }
}

void CArc::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                           int& step) const {
  // A step of zero would divide by zero below.
  if (dc == nullptr || step == 0)
    return;
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipticalArc()) {
      copy->GetDevicePoints(dc, t, points, step);
      return;
    }
  }
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  CFPoint k;
  double r = 0.0;
  // Collinear vertices have no circle to sample.
  if (CircleFrom3Points(p[0], p[1], p[2], k, r) != 0)
    return;
  double lo = PointAngle(k, p[0]);
  double hi = PointAngle(k, p[2]);
  const double am = PointAngle(k, p[1]);
  // The arc must contain its middle vertex. Ends at 350 and 20 degrees with the middle at 5 give
  // lo 20 and hi 350, which misses 5, so the range becomes 350 to 380. Samples run
  // counter-clockwise from lo and may thus begin at vertex 2.
  if (hi < lo)
    std::swap(lo, hi);
  if (am > hi || am < lo) {
    std::swap(lo, hi);
    hi += kTwoPi;
  }
  const double span = hi - lo;
  // The arc length is measured as a horizontal distance on the device. Subtracting the origin's
  // position removes the view's offset.
  const int across = dc->WorldToDevice(CFPoint(span * r, 0.0)).x - dc->WorldToDevice(CFPoint(0.0, 0.0)).x;
  // A length of 120 with step 25 gives 120 / 25 + 1 = 5 pieces. The loop below adds both ends, so
  // that makes 6 points.
  const int count = std::min(across / step + 1, kMaxDevicePoints);
  if (count < 1)
    return;
  // Sine and cosine are computed once, and the radius vector is then turned by the same angle from
  // sample to sample.
  const double turn = span / count;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  CFPoint v(r * std::cos(lo), r * std::sin(lo));
  for (int i = 0; i <= count; ++i) {
    const POINT d = dc->WorldToDevice(k + v);
    points.emplace_back(double(d.x), double(d.y));
    v = CFPoint(v.x * c - v.y * s, v.x * s + v.y * c);
  }
}

int CArc::DrawLineTyped(CWorldDC* dc, const CFTransform& t) {
  QString name;
  GetEffectiveLineTypeName(name);
  return DrawWithLineType(dc, name, t);
}

int CArc::DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) {
  if (dc == nullptr)
    return 0;
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  CFPoint center;
  // The cached centre is in the object's own coordinates and has to be transformed. The other
  // branch works on vertices that already are. The centre serves to find the radius, and so the
  // chord count.
  if (m_cacheValid != 0)
    TransformPoint(center, m_center, t);
  else if (!CircleCenter3Points(center, p[0], p[1], p[2]))
    return 0;
  int n = RadiusChords(*dc, PointDistance(center, p[0]));
  if (dc->m_printing != 0 || dc->m_highResolution != 0)
    n = std::max(n, kMinPrintArcChords);
  QString name = lineTypeName;
  int number = GetDrawLineType();
  // A linetype set on the device replaces both the name and the number of the object's own.
  if (dc->GetLinetypeIndex() >= 0) {
    name = dc->GetLinetypeName();
    number = dc->GetLinetypeIndex();
  }
  std::vector<CFPoint> points;
  if (!GetPolylineXf(points, t, n))
    return 0;
  GetDisplayContext().DrawLinetypePolyline(*dc, points, name, number, *this);
  return 1;
}

// The option is passed on as the number of segments.
int CArc::GetPolyline(std::vector<CFPoint>& points, int option) const {
  return GetPolylineXf(points, GetIdentityMatrix(), option);
}

int CArc::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  CWorldDC::ArcPointsThrough3(points, p[0], p[1], p[2], segments);
  // When no arc can be made of the three points, the straight line between the ends takes its
  // place, so callers get at least two points.
  if (points.empty()) {
    points.push_back(p[0]);
    points.push_back(p[2]);
  }
  return 1;
}

// Tests the arc's chords against the rectangle's four edges. An arc lying wholly inside touches no
// edge and does not count as crossing.
bool CArc::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  std::vector<CFPoint> chords;
  CWorldDC::ArcPointsThrough3(chords, p[0], p[1], p[2], kTestChords);
  if (chords.empty())
    chords = {p[0], p[2]};
  CFPoint corners[4];
  r.GetCorners(corners);
  for (size_t i = 0; i + 1 < chords.size(); ++i) {
    for (int j = 0; j < 4; ++j) {
      CFPoint crossing;
      double ta = 0.0;
      double tb = 0.0;
      // The crossing must lie on both segments, so both parameters have to be within 0 to 1. A ta
      // of 1.2 is a point past the chord's end.
      if (IntersectLines(crossing, chords[i], chords[i + 1], corners[j], corners[(j + 1) % 4], ta, tb) &&
          ta >= 0.0 && ta <= 1.0 && tb >= 0.0 && tb <= 1.0)
        return true;
    }
  }
  return false;
}

void CArc::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  CFPoint p[3];
  TransformedVertices(*this, t, p, 3);
  CFRect box;
  box.AddPoint(p[0]);
  box.AddPoint(p[1]);
  // In print preview the three vertices have to do, and this rougher box is not cached.
  if (GetDisplayContext().GetViewPrintState().printPreview) {
    box.AddPoint(p[2]);
    r = box;
    return;
  }
  box.AddPoint(p[2]);
  std::vector<CFPoint> points;
  // The chord points add the bulge between the vertices, which can reach beyond all three.
  GetPolylineXf(points, t, kTestChords);
  for (const CFPoint& q : points)
    box.AddPoint(q);
  r = box;
  // The cache holds the box of the untransformed arc, so results for other transforms must not
  // enter it.
  if (t.IsIdentity())
    ExtentsCache() = box;
}

// ---------------------------------------------------------------------------
// Circle
// ---------------------------------------------------------------------------

void CCircle::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  // As with arcs, an unequal scale needs an ellipse, and the copy draws everything including
  // highlight and marks.
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipse()) {
      copy->DrawIt(dc, t, drawOption, markOption);
      return;
    }
  }
  const CFRect visible = GetDisplayContext().GetViewPrintState().printPreview ? dc->GetView().GetClipRect()
                                                                               : dc->GetWorldRect();
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const double r = PointDistance(p[0], p[1]);
  if (UsesLineTypePattern(dc) && GetSettingValues()->DisableLT == 0) {
    DrawLineTyped(dc, t);
  } else {
    std::array<double, kMaxCircleClipRanges> starts{};
    std::array<double, kMaxCircleClipRanges> ends{};
    const int n = ClipCircleToRect(p[0], p[1], visible, starts, ends);
    // No range means the circle is drawn whole. Otherwise each visible piece becomes an arc of its
    // own.
    if (n < 1) {
      dc->DrawCircle(p[0], r);
    } else {
      for (int i = 0; i < n; ++i)
        dc->DrawArc(p[0], r, starts[size_t(i)], ends[size_t(i)]);
    }
  }
  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);
  if (markOption != 0 && t.IsIdentity()) {
    for (const CFPoint& v : p)
      dc->DrawCrossMark(v, GetDrawErase());
  }
}

void CCircle::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                              int& step) const {
  if (dc == nullptr)
    return;
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipse()) {
      copy->GetDevicePoints(dc, t, points, step);
      return;
    }
  }
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const double r = PointDistance(p[0], p[1]);
  // The width of one step in world units, taken as a difference so that the view's origin cancels
  // out.
  const double w = dc->DeviceToWorld(POINT{step, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
  // A zero step or radius would give 0/0 or infinity: the bounds apply.
  const double wanted = std::fabs(std::trunc(r * kTwoPi / w));
  // The limits are applied before the conversion, since turning NaN or infinity into an int is
  // undefined. Radius 10 with a step 5 wide gives 62.8 / 5, cut to 12 points. A zero step with a
  // real radius gives infinity and so 50.
  const int count = std::isnan(wanted) ? kMinCircleDevicePoints
                                       : int(std::clamp(wanted, double(kMinCircleDevicePoints),
                                                        double(kMaxDevicePoints)));
  // The ring is left open: the last sample does not repeat the first.
  for (int i = 0; i < count; ++i) {
    const double angle = double(i) * (360.0 / count) * kPi / 180.0;
    const POINT d = dc->WorldToDevice(PointOnCircle(p[0], r, angle));
    points.emplace_back(double(d.x), double(d.y));
  }
}

int CCircle::DrawLineTyped(CWorldDC* dc, const CFTransform& t) {
  if (dc == nullptr)
    return 0;
  QString name;
  GetEffectiveLineTypeName(name);
  // An index other than -1 on the device overrides the circle's own linetype name.
  if (dc->GetLinetypeIndex() != -1)
    name = GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(dc->GetLinetypeIndex());
  return DrawWithLineType(dc, name, t);
}

int CCircle::DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) {
  if (dc == nullptr)
    return 0;
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const int n = std::max(RadiusChords(*dc, PointDistance(p[0], p[1])), kMinCircleChords);
  std::vector<CFPoint> points;
  if (!GetPolylineXf(points, t, n))
    return 0;
  GetDisplayContext().DrawLinetypePolyline(*dc, points, lineTypeName, GetDrawLineType(), *this);
  return 1;
}

int CCircle::GetPolyline(std::vector<CFPoint>& points, int option) const {
  return GetPolylineXf(points, GetIdentityMatrix(), option);
}

int CCircle::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  // Fewer than one segment yields a square, which also keeps the step finite.
  const int n = segments < 1 ? 4 : segments;
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const double r = PointDistance(p[0], p[1]);
  const double step = kTwoPi / n;
  // Counted, not accumulated: a sum that falls short of 2 pi by rounding
  // would add a zero-length chord at the end.
  for (int i = 0; i < n; ++i)
    points.push_back(PointOnCircle(p[0], r, step * i));
  // Closes the ring, so n segments give n + 1 points.
  points.push_back(PointOnCircle(p[0], r, kTwoPi));
  return 1;
}

// Takes points 18 degrees apart and asks whether one lies in the rectangle. A circle wholly inside
// therefore counts, unlike an arc.
bool CCircle::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const double radius = PointDistance(p[0], p[1]);
  for (int i = 0; i < kCircleCrossSamples; ++i) {
    if (r.PtInRect(PointOnCircle(p[0], radius, double(i) * 18.0 * kPi / 180.0)))
      return true;
  }
  return false;
}

void CCircle::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  CFPoint p[2];
  TransformedVertices(*this, t, p, 2);
  const double radius = PointDistance(p[0], p[1]);
  // Centre plus and minus the radius is the exact box, so no chords are needed.
  r = CFRect(p[0].x - radius, p[0].y - radius, p[0].x + radius, p[0].y + radius);
}
