// The intersection snap's geometry: every pair of curve kinds built through one
// point with different directions meets there exactly; touches, misses, lines
// lengthened and arcs completed; the nearest of several crossings; and the
// tracker that keeps the nearest curve and the nearest one crossing it.
#include "objectgeometry/IntersectionSnap.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/ObjectArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace intersection_snap_test {

using ObjectPtr = std::unique_ptr<CDrawObject>;

// Checks where two curves meet near a pick, and how the two curves are chosen in the first place.
// Snap feeds a pair of freshly built objects to IntersectionSnapPoint and turns its yes or no into
// an optional point. The tracker tests offer objects to a SnapCandidatePair and look at which
// become first and second. The last test joins both halves: FindTwoObjectsNear searches a drawing
// and its two copies go on to the intersection.
class IntersectionSnapTest : public ::testing::Test {
protected:
  IntersectionSnapTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

ObjectPtr Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b);
}
// The curve is given by its centre and a point on it, here the one directly to the right.
ObjectPtr Circle(CFPoint c, double r) {
  return std::make_unique<CCircle>(c, c + CFPoint(r, 0), 0, 0, 0, 0);
}
CFPoint OnCircle(CFPoint c, double r, double a) {
  return c + CFPoint(r * std::cos(a), r * std::sin(a));
}
// The curve type is set after construction, as the constructor is given only the points and the
// plain properties.
ObjectPtr Polyline(const std::vector<CFPoint>& points) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  return curve;
}

// The values index the name and angle tables below, and kKinds lists them for the loops. A new
// kind needs an entry at the same position in both tables, a line in kKinds and a case in Through.
enum class Kind { kLine, kArc, kCircle, kEllipse, kEllipticalArc, kBezier, kParabola, kPolyline };
constexpr Kind kKinds[] = {Kind::kLine,          Kind::kArc,    Kind::kCircle,   Kind::kEllipse,
                           Kind::kEllipticalArc, Kind::kBezier, Kind::kParabola, Kind::kPolyline};

const char* Name(Kind kind) {
  static const char* const kNames[] = {"line",           "arc",    "circle",   "ellipse",
                                       "elliptical arc", "bezier", "parabola", "polyline"};
  return kNames[int(kind)];
}

// Each kind passes through p heading at its own angle, so any two kinds cross there.
double Heading(Kind kind) {
  // Radians, all below pi and at least 0.3 apart, so two different kinds cut each other at a clear
  // angle and never merely touch at p.
  static const double kAngles[] = {0.3, 1.1, 1.9, 2.5, 0.7, 1.5, 2.2, 2.8};
  return kAngles[int(kind)];
}

// An object of the kind through p with direction angle a at p (about 8 units across).
// p lies at no round parameter, so a search that samples the objects evenly does not
// land on it by chance.
ObjectPtr Through(Kind kind, CFPoint p, double a) {
  const CFPoint d(std::cos(a), std::sin(a));
  const CFPoint n(-d.y, d.x);
  // Local coordinates about p: s runs along the heading and t to its left. Each shape below is
  // laid out in them and so turns with the angle.
  auto along = [&](double s, double t) { return p + MultiplyPoint(d, s) + MultiplyPoint(n, t); };
  constexpr double kTau = 0.3719;
  // With kTau this gives the weights of the Bezier and parabola formulas below. Neither is zero,
  // so the divisions there are sound.
  const double s = 1.0 - kTau;
  switch (kind) {
    case Kind::kLine:
      // The unequal ends put p at 4 / 7.3, about 0.548 of the line, and not at its middle.
      return Line(along(-4, 0), along(3.3, 0));
    case Kind::kCircle:
      // A centre 3 to the left of p with radius 3 makes the circle pass through p along the
      // heading.
      return std::make_unique<CCircle>(along(0, 3), along(0, 3) + CFPoint(3, 0), 0, 0, 0, 0);
    case Kind::kArc: {
      const CFPoint c = along(0, 3);
      // Seen from the centre, p lies a quarter turn behind the heading. The arc then runs from 0.5
      // before p to 0.9 after it, so p is not its middle in angle.
      const double at = a - kHalfPi;
      return std::make_unique<CArc>(OnCircle(c, 3, at - 0.5), p, OnCircle(c, 3, at + 0.9), 0, 0, 0, 0);
    }
    case Kind::kEllipse:
    case Kind::kEllipticalArc: {
      // x = cx + 4 cos t, y = cy + 2 sin t, tangent (-4 sin t, 2 cos t) along d at p.
      const double A = 4.0;
      const double B = 2.0;
      // Solves for the parameter whose tangent is parallel to d. A heading straight up, d = (0,
      // 1), gives t = 0, where the tangent (0, 2) does point up.
      const double t = std::atan2(-B * d.x, A * d.y);
      // The axes stay level; the ellipse is shifted, not turned, until its point at t falls on p.
      const CFPoint c = p - CFPoint(A * std::cos(t), B * std::sin(t));
      auto at = [&](double u) { return c + CFPoint(A * std::cos(u), B * std::sin(u)); };
      if (kind == Kind::kEllipse)
        return std::make_unique<CEllipse>(at(kPi), at(0), at(kHalfPi), at(kThreeHalfPi), 0, 0, 0, 0);
      return std::make_unique<CEllArc>(at(kPi), at(0), at(kHalfPi), at(kThreeHalfPi), at(t - 0.5), p,
                                       at(t + 0.9), 0, 0, 0, 0);
    }
    case Kind::kBezier: {
      // The third control point solves B(tau) = p.
      const CFPoint p0 = along(-2, 1.5);
      const CFPoint p1 = along(-1, -0.5);
      const CFPoint p3 = along(4, 1.5);
      // What p leaves after the other three control points have taken their share. Dividing by the
      // third weight, 3 * s * kTau * kTau, gives the missing point.
      const CFPoint rest = p - MultiplyPoint(p0, s * s * s) - MultiplyPoint(p1, 3 * s * s * kTau) -
                           MultiplyPoint(p3, kTau * kTau * kTau);
      return std::make_unique<CBezier>(p0, p1, MultiplyPoint(rest, 1.0 / (3 * s * kTau * kTau)), p3, 0, 0, 0,
                                       0);
    }
    case Kind::kParabola: {
      // The control point solves B(tau) = p.
      const CFPoint p0 = along(-2, 1);
      const CFPoint p2 = along(4, 1);
      // The same solution with the quadratic weights, where the control point's share is 2 * s *
      // kTau.
      const CFPoint rest = p - MultiplyPoint(p0, s * s) - MultiplyPoint(p2, kTau * kTau);
      return std::make_unique<CParabola>(p0, MultiplyPoint(rest, 1.0 / (2 * s * kTau)), p2, 0, 0, 0, 0);
    }
    case Kind::kPolyline:
      // The middle segment carries the heading. It runs from -2 * kTau to 2 * s, a length of 2, so
      // p lies at the fraction kTau of it.
      return Polyline({along(-3, 2), along(-2 * kTau, 0), along(2 * s, 0), along(3, -2)});
  }
  return nullptr;
}

// Takes over both objects and destroys them on return, so a second try needs newly built ones. The
// intersection call receives the owning pointers themselves, not just the curves.
std::optional<CFPoint> Snap(ObjectPtr first, ObjectPtr second, CFPoint pick, double extendLength = 20.0) {
  CFPoint result;
  if (!IntersectionSnapPoint(result, first, second, pick, extendLength))
    return std::nullopt;
  return result;
}

TEST_F(IntersectionSnapTest, EveryPairOfCurveKindsMeetsExactlyWhereBothPass) {
  const CFPoint p(3.25, 1.75);
  // The pick is about 0.036 off p, far more than the tolerance below, so handing back the pick
  // itself would fail.
  const CFPoint pick = p + CFPoint(0.02, -0.03);
  const double drawingSize = 10.0;
  // Both loops run over all kinds, so each mixed pair is tried in both orders of the arguments.
  for (Kind k1 : kKinds) {
    for (Kind k2 : kKinds) {
      // The same kind twice: the second turned, so the two still cross.
      const double a2 = Heading(k2) + (k1 == k2 ? 1.0 : 0.0);
      const std::optional<CFPoint> hit = Snap(Through(k1, p, Heading(k1)), Through(k2, p, a2), pick);
      ASSERT_TRUE(hit.has_value()) << Name(k1) << " with " << Name(k2);
      EXPECT_LT(PointDistance(*hit, p), 1e-9 * drawingSize)
          << Name(k1) << " with " << Name(k2) << ": " << hit->x << ", " << hit->y;
    }
  }
}

struct PairCase {
  std::string name;
  // Functions, because each case builds its objects twice: once in the given order and once
  // swapped.
  std::function<ObjectPtr()> first;
  std::function<ObjectPtr()> second;
  CFPoint pick;
  std::optional<CFPoint> expected;  // none: "Intersection not found"
  // Standing last with a default, it can be left out by the rows that do not test the lengthening.
  double extendLength = 20.0;
};

TEST_F(IntersectionSnapTest, TouchesMissesLengthenedLinesAndCompletedArcs) {
  const double r3 = std::sqrt(3.0);
  const std::vector<PairCase> cases = {
      {"line touching a circle",
       [] {
         return Line({-5, 3}, {5, 3});
       },
       [] {
         return Circle({0, 0}, 3);
       },
       {0.5, 3.2},
       CFPoint(0, 3)},
      {"line passing a circle within the touch tolerance",
       [] {
         // The line passes the circle at a distance of 0.00005 and still counts as touching. The
         // expected point lies on the line, not on the circle.
         return Line({-5, 3.00005}, {5, 3.00005});
       },
       [] {
         return Circle({0, 0}, 3);
       },
       {0.5, 3.2},
       CFPoint(0, 3.00005)},
      {"line passing a circle outside the touch tolerance",
       [] {
         // A gap of 0.001 is a miss, so this row and the one before it hold the tolerance between
         // the two values.
         return Line({-5, 3.001}, {5, 3.001});
       },
       [] {
         return Circle({0, 0}, 3);
       },
       {0.5, 3.2},
       std::nullopt},
      {"circles touching from outside",
       [] {
         // The centres are 5 apart, which equals the sum of the radii 2 and 3.
         return Circle({0, 0}, 2);
       },
       [] {
         return Circle({5, 0}, 3);
       },
       {2.1, 0.1},
       CFPoint(2, 0)},
      {"circle touching another from inside",
       [] {
         // The centres are 2 apart, the difference of the radii, so the circles share (5, 0).
         // Unlike the touch from outside, this is expected to give no point.
         return Circle({0, 0}, 5);
       },
       [] {
         return Circle({2, 0}, 3);
       },
       {4.9, 0.1},
       std::nullopt},
      {"concentric circles",
       [] {
         return Circle({0, 0}, 5);
       },
       [] {
         return Circle({0, 0}, 3);
       },
       {4, 0},
       std::nullopt},
      {"parallel lines",
       [] {
         return Line({0, 0}, {4, 0});
       },
       [] {
         return Line({0, 1}, {4, 1});
       },
       {2, 0.5},
       std::nullopt},
      {"lines meeting beyond their ends",
       [] {
         // The crossing lies 4 past the end of the first line and 1 below the start of the second,
         // both within the default lengthening of 20.
         return Line({0, 0}, {1, 0});
       },
       [] {
         return Line({5, 1}, {5, 3});
       },
       {1, 0.5},
       CFPoint(5, 0)},
      {"lines meeting beyond the lengthening",
       [] {
         // The same two lines, but a lengthening of 0.5 falls short of the 4 that the first one
         // needs.
         return Line({0, 0}, {1, 0});
       },
       [] {
         return Line({5, 1}, {5, 3});
       },
       {1, 0.5},
       std::nullopt,
       0.5},
      {"arc missed by a line that crosses its circle",
       [] {
         // The arc is the upper half of its circle and the line runs below it. The circle is
         // crossed at plus and minus the root of 3, and the pick at x = 1.8 decides for plus.
         return Line({-3, -1}, {3, -1});
       },
       [] { return std::make_unique<CArc>(CFPoint(2, 0), CFPoint(0, 2), CFPoint(-2, 0), 0, 0, 0, 0); },
       {1.8, -1.1},
       CFPoint(r3, -1)},
      {"line that misses an ellipse",
       [] {
         // The ellipse reaches up only to y = 2, so a line at y = 3 passes above it.
         return Line({-6, 3}, {6, 3});
       },
       [] {
         return std::make_unique<CEllipse>(CFPoint(-4, 0), CFPoint(4, 0), CFPoint(0, 2), CFPoint(0, -2), 0, 0,
                                           0, 0);
       },
       {0, 2.5},
       std::nullopt},
      {"bezier apart from a circle",
       [] {
         return Circle({10, 10}, 1);
       },
       [] {
         return std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(1, 1), CFPoint(2, 1), CFPoint(3, 0), 0, 0, 0,
                                          0);
       },
       {2, 2},
       std::nullopt},
  };
  for (const PairCase& c : cases) {
    for (bool swapped : {false, true}) {
      const std::optional<CFPoint> hit = swapped ? Snap(c.second(), c.first(), c.pick, c.extendLength)
                                                 : Snap(c.first(), c.second(), c.pick, c.extendLength);
      // Must be fatal: the comparison below reads the expected point as soon as there is a hit,
      // which is valid only if the two agree.
      ASSERT_EQ(c.expected.has_value(), hit.has_value()) << c.name << (swapped ? " (swapped)" : "");
      if (hit) {
        EXPECT_LT(PointDistance(*hit, *c.expected), 1e-9) << c.name << ": " << hit->x << ", " << hit->y;
      }
    }
  }
}

TEST_F(IntersectionSnapTest, OfSeveralCrossingsTheOneNearestThePickIsTaken) {
  const double r3 = std::sqrt(3.0);
  struct Case {
    std::function<ObjectPtr()> first;
    std::function<ObjectPtr()> second;
    CFPoint pick;
    CFPoint expected;
  };
  // Crosses y = 0 at x = 0.5, 1.5, 2.5 and 3.5, so a pick at 2.6 must give 2.5. Each call builds a
  // new curve, as Snap uses up the one it gets.
  auto zigzag = [] { return Polyline({{0, -1}, {1, 1}, {2, -1}, {3, 1}, {4, -1}}); };
  const std::vector<Case> cases = {
      {[] {
         // At y = 1 a circle of radius 2 is crossed at x = plus and minus the root of 3. This row
         // and the next differ only in the pick.
         return Line({-3, 1}, {3, 1});
       },
       [] {
         return Circle({0, 0}, 2);
       },
       {-1.5, 1.2},
       {-r3, 1}},
      {[] {
         return Line({-3, 1}, {3, 1});
       },
       [] {
         return Circle({0, 0}, 2);
       },
       {1.5, 0.8},
       {r3, 1}},
      {[] {
         // Both circles have radius 2 and their centres are 2 apart, so they cross at x = 1, above
         // and below the axis; the pick lies below.
         return Circle({0, 0}, 2);
       },
       [] {
         return Circle({2, 0}, 2);
       },
       {1, -1.5},
       {1, -r3}},
      {[] {
         return Line({-1, 0}, {5, 0});
       },
       zigzag,
       {2.6, 0.1},
       {2.5, 0}},
      {zigzag,
       [] {
         return Line({-1, 0}, {5, 0});
       },
       {0.4, -0.1},
       {0.5, 0}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::optional<CFPoint> hit = Snap(cases[i].first(), cases[i].second(), cases[i].pick);
    ASSERT_TRUE(hit.has_value()) << "case " << i;
    EXPECT_LT(PointDistance(*hit, cases[i].expected), 1e-9)
        << "case " << i << ": " << hit->x << ", " << hit->y;
  }
}

TEST_F(IntersectionSnapTest, TheTrackerKeepsTheNearestCurveAndTheNearestOneCrossingIt) {
  // Seen from the cursor at (5, 0), the three lines are 0.1, 0.3 and 0.5 away, and only the last
  // one cuts the other two.
  CLine nearest(CFPoint(0, 0.1), CFPoint(10, 0.1));
  CLine parallel(CFPoint(0, 0.3), CFPoint(10, 0.3));
  CLine crossing(CFPoint(5.5, -5), CFPoint(5.5, 5));
  const CFPoint cursor(5, 0);
  // The order of the list is the order in which the objects are offered, and the cases below show
  // that the outcome depends on it.
  auto offerAll = [&](std::vector<CDrawObject*> order) {
    SnapCandidatePair pair;
    pair.m_referencePoint = cursor;
    CDrawObjectPtrArray objects;
    for (CDrawObject* object : order)
      objects.Add(object);
    OfferObjects(objects, false, nullptr, cursor, pair, false);
    return pair;
  };

  SnapCandidatePair pair = offerAll({&nearest, &crossing});
  EXPECT_EQ(&nearest, pair.m_firstObject);
  EXPECT_EQ(&crossing, pair.m_secondObject);
  EXPECT_NEAR(0.5, pair.m_secondDistance, 1e-12);

  pair = offerAll({&nearest, &parallel, &crossing});
  EXPECT_EQ(&nearest, pair.m_firstObject);
  EXPECT_EQ(&crossing, pair.m_secondObject);  // the parallel one does not cross

  // The parallel line comes first and holds first place until the nearer one pushes it to second.
  // The crossing line, at 0.5, is then farther than the 0.3 already held.
  pair = offerAll({&parallel, &nearest, &crossing});
  EXPECT_EQ(&nearest, pair.m_firstObject);
  EXPECT_EQ(&parallel, pair.m_secondObject);  // moved down untested; the farther crossing is ignored

  SnapCandidatePair merged;
  // A pair measures from its own reference point, so an empty one gets the cursor before another
  // is merged into it.
  merged.m_referencePoint = cursor;
  merged.Merge(offerAll({&nearest, &crossing}));
  EXPECT_EQ(&nearest, merged.m_firstObject);
  EXPECT_EQ(&crossing, merged.m_secondObject);

  // Texts and points are offered only when any object is taken.
  CPointObject point(CFPoint(5, 0.05), 0, 0, 0);
  CTextLine text;
  // Both are passed over in this mode, so the pair stays empty although the point is only 0.05
  // from the cursor.
  pair = offerAll({&point, &text});
  EXPECT_EQ(nullptr, pair.m_firstObject);
  SnapCandidatePair any;
  any.m_referencePoint = cursor;
  OfferObject(&point, false, nullptr, cursor, any, true);
  EXPECT_EQ(&point, any.m_firstObject);
}

TEST_F(IntersectionSnapTest, TheSearchCopiesTheTwoCurvesNearTheCursorThatLiveOnSnappableLayers) {
  CDrawObjectArray objects;
  objects.Add(Line({0, 0}, {10, 10}));
  objects.Add(Line({0, 10}, {10, 0}));
  objects.Add(Line({100, 0}, {101, 1}));  // far away: never offered
  // The two diagonals cross at (5, 5). Each is 0.1 / sqrt(2), about 0.07, from this cursor and so
  // within the search distance of 0.1.
  const CFPoint cursor(5.1, 5.0);
  auto everyLayer = [](int) { return true; };
  ObjectPtr first;
  ObjectPtr second;
  ASSERT_TRUE(FindTwoObjectsNear(objects, cursor, 0.1, everyLayer, first, second));
  ASSERT_TRUE(first && second);
  EXPECT_NE(objects[0], first.get());  // copies, not the drawing's objects
  CFPoint hit;
  ASSERT_TRUE(IntersectionSnapPoint(hit, first, second, cursor, 10.0));
  EXPECT_LT(PointDistance(hit, CFPoint(5, 5)), 1e-12);

  // With one diagonal erased a single curve is left near the cursor, and one is not enough.
  objects[1]->SetEraseLevel(1);
  EXPECT_FALSE(FindTwoObjectsNear(objects, cursor, 0.1, everyLayer, first, second));
  // The pointer held a copy from the successful search. The failed one must clear it, even though
  // one diagonal still qualifies.
  EXPECT_EQ(nullptr, first.get());
  objects[1]->SetEraseLevel(0);
  // The erasure is undone first, so this time it is the layer test alone that takes the second
  // diagonal out.
  objects[1]->SetLayer(3);
  EXPECT_FALSE(FindTwoObjectsNear(
      objects, cursor, 0.1, [](int layer) { return layer != 3; }, first, second));
}

}  // namespace intersection_snap_test
