// The trim and extend core on its own: line, arc and curve objects against
// line, arc, circle and point boundaries, cut back or lengthened, and the
// cases that must give nothing.
#include "support/GeometryExpectations.h"

#include "objectgeometry/FilletGeometry.h"
#include "commands/edit/CTrimCommand.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace trim_extend_core_test {

using MakeTrimObject = std::function<std::unique_ptr<CDrawObject>()>;

// Angles run counter-clockwise from the positive x axis and may be negative or pass 180; radius 5
// at 53.13 degrees about the origin gives (3, 4).
CFPoint CoreOnCircle(const CFPoint& centre, double radius, double degrees) {
  const double a = degrees / kDegPerRad;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// The end points are captured by value, so the maker stays usable after this call returns and can
// serve several rows.
MakeTrimObject CoreLine(CFPoint a, CFPoint b) {
  return [a, b] { return std::make_unique<CLine>(a, b); };
}

// The arc of the circle about centre from one angle to the other, counter-clockwise.
MakeTrimObject CoreArc(CFPoint centre, double radius, double from, double to) {
  return [=] {
    // The three points go in as start, middle, end. The middle is the mean of the two angles, so
    // from must be smaller than to for a counter-clockwise arc: -45 to 45 passes through 0, while
    // 90 to 0 would run clockwise through 45.
    return std::make_unique<CArc>(CoreOnCircle(centre, radius, from),
                                  CoreOnCircle(centre, radius, (from + to) / 2.0),
                                  CoreOnCircle(centre, radius, to), 0, 0, 0, 0);
  };
}

MakeTrimObject CoreCircle(CFPoint centre, double radius) {
  return [=] { return std::make_unique<CCircle>(centre, CFPoint(centre.x + radius, centre.y), 0, 0, 0, 0); };
}

// A fitted curve through its points (it passes (3, 2) going right).
MakeTrimObject CoreCurve() {
  return [] {
    // The second fit point lies at x = 3, so a vertical boundary there must cut at (3, 2); the
    // expected point is known without solving the curve.
    return std::make_unique<CComplexCurve>(
        std::vector<CFPoint>{{0.0, 0.0}, {3.0, 2.0}, {6.0, 0.0}, {9.0, 2.0}}, 0, 0, 0, 0);
  };
}

// One row of the table. Objects are held as makers, not instances, so each row builds fresh ones
// and shared makers such as line cannot carry state from one row to the next.
struct TrimCoreCase {
  const char* what;
  MakeTrimObject object;
  MakeTrimObject boundary;  // null: none
  // Chooses the part that survives: with a crossing at x = 5 on the line from 0 to 10, a pick at x
  // = 1 keeps 0 to 5 and a pick at x = 9 keeps 5 to 10.
  CFPoint objectPick;
  // Chooses among several crossings. The circle about (5, 0) with radius 2 meets the line at x = 3
  // and x = 7, and the pick (7, 0.5) selects 7. With toPoint set it is the target itself, brought
  // onto the object first: (6, 3) becomes (6, 0) on the line, and a point at radius 8 and 45
  // degrees becomes the one at radius 5.
  CFPoint boundaryPick;
  bool toPoint;
  // Order matters, as vertices are compared index by index: two for a line, and start, middle, end
  // for an arc. An arc cut or lengthened at its start is listed from its old end.
  std::vector<CFPoint> expected;  // the result's vertices; empty: no result
  bool endsOnly = false;          // a numerical crossing: compare start and end only
};

const CFPoint kO(0.0, 0.0);

std::vector<TrimCoreCase> TrimCoreCases() {
  const MakeTrimObject line = CoreLine({0, 0}, {10, 0});
  // A radius of 5 meets x = 3 at (3, 4), which is at 53.130 degrees. The kept arc's middle is then
  // 53.130 / 2 = 26.565 degrees when picked near the start, or (180 + 53.130) / 2 = 116.565 when
  // picked near the end.
  const MakeTrimObject upperHalf = CoreArc(kO, 5.0, 0.0, 180.0);
  // Lengthening to x = -3 reaches (-3, 4) at 126.870 degrees past the end, middle 63.435, or (-3,
  // -4) at -126.870 before the start. That second arc runs from 90 down to -126.870, so its middle
  // is (90 - 126.870) / 2 = -18.435.
  const MakeTrimObject quarter = CoreArc(kO, 5.0, 0.0, 90.0);
  return {
      {"line-line, picked near the start: start to the crossing",
       line,
       CoreLine({5, -5}, {5, 5}),
       {1, 0},
       {5, 1},
       false,
       {{0, 0}, {5, 0}}},
      {"line-line, picked near the end: crossing to the end",
       line,
       CoreLine({5, -5}, {5, 5}),
       {9, 0},
       {5, 1},
       false,
       {{5, 0}, {10, 0}}},
      {"boundary beyond the end: lengthened there",
       line,
       CoreLine({15, -5}, {15, 5}),
       {2, 0},
       {15, 1},
       false,
       {{0, 0}, {15, 0}}},
      {"boundary before the start: lengthened there, own direction kept",
       line,
       CoreLine({-3, -5}, {-3, 5}),
       {8, 0},
       {-3, 1},
       false,
       {{-3, 0}, {10, 0}}},
      {"collinear boundary: to its end nearer the start",
       line,
       CoreLine({14, 0}, {12, 0}),
       {2, 0},
       {13, 0},
       false,
       {{0, 0}, {12, 0}}},
      {"parallel boundary apart: unchanged",
       line,
       CoreLine({0, 1}, {10, 1}),
       {2, 0},
       {5, 1},
       false,
       {{0, 0}, {10, 0}}},
      {"line-circle: the crossing nearer the boundary pick",
       line,
       CoreCircle({5, 0}, 2.0),
       {1, 0},
       {7, 0.5},
       false,
       {{0, 0}, {7, 0}}},
      {"line touching a circle: to the touching point",
       line,
       CoreCircle({5, 2}, 2.0),
       {1, 0},
       {5, 0.1},
       false,
       {{0, 0}, {5, 0}}},
      {"line-arc: extended to the far side the arc covers",
       CoreLine({0, 0}, {4, 0}),
       CoreArc({10, 0}, 2.0, -45.0, 45.0),
       {1, 0},
       {12, 0.3},
       false,
       {{0, 0}, {12, 0}}},
      {"line-arc: the arc's circle counts beyond the arc",
       CoreLine({0, 0}, {4, 0}),
       CoreArc({10, 0}, 2.0, 60.0, 120.0),
       {1, 0},
       {9, 1.8},
       false,
       {{0, 0}, {8, 0}}},
      {"line to a point: the foot of the perpendicular",
       line,
       nullptr,
       {1, 0},
       {6, 3},
       true,
       {{0, 0}, {6, 0}}},
      {"line to a point, picked beyond it", line, nullptr, {9, 0}, {6, 3}, true, {{6, 0}, {10, 0}}},
      {"arc-line, picked before the crossing",
       upperHalf,
       CoreLine({3, -5}, {3, 5}),
       CoreOnCircle(kO, 5, 10),
       {3, 3},
       false,
       {{5, 0}, CoreOnCircle(kO, 5, 26.565051177), {3, 4}}},
      {"arc-line, picked after the crossing: from the old end back",
       upperHalf,
       CoreLine({3, -5}, {3, 5}),
       CoreOnCircle(kO, 5, 150),
       {3, 3},
       false,
       {{-5, 0}, CoreOnCircle(kO, 5, 116.565051177), {3, 4}}},
      {"arc-arc",
       upperHalf,
       CoreArc({6, 0}, 5.0, 100.0, 260.0),
       CoreOnCircle(kO, 5, 150),
       {3.1, 3.9},
       false,
       {{-5, 0}, CoreOnCircle(kO, 5, 116.565051177), {3, 4}}},
      {"arc extended at its end",
       quarter,
       CoreLine({-3, -5}, {-3, 5}),
       CoreOnCircle(kO, 5, 80),
       {-3, 3},
       false,
       {{5, 0}, CoreOnCircle(kO, 5, 63.434948823), {-3, 4}}},
      {"arc extended at its start: from the old end back",
       quarter,
       CoreLine({-3, -5}, {-3, 5}),
       CoreOnCircle(kO, 5, 10),
       {-3, -3},
       false,
       {{0, 5}, CoreOnCircle(kO, 5, -18.434948823), {-3, -4}}},
      {"arc to a point",
       quarter,
       nullptr,
       CoreOnCircle(kO, 5, 10),
       CoreOnCircle(kO, 8, 45),
       true,
       {{5, 0}, CoreOnCircle(kO, 5, 22.5), CoreOnCircle(kO, 5, 45)}},
      {"arc only touching a boundary circle: nothing",
       upperHalf,
       CoreCircle({10, 0}, 5.0),
       CoreOnCircle(kO, 5, 10),
       {5, 0},
       false,
       {}},
      {"curve-line, picked before the crossing",
       CoreCurve(),
       CoreLine({3, -5}, {3, 5}),
       {0.5, 0.5},
       {3, 1},
       false,
       {{0, 0}, {3, 2}},
       true},
      {"curve-line, picked after the crossing",
       CoreCurve(),
       CoreLine({3, -5}, {3, 5}),
       {8, 1.5},
       {3, 1},
       false,
       {{3, 2}, {9, 2}},
       true},
      {"curve with no crossing: nothing",
       CoreCurve(),
       CoreCircle({4.5, 12}, 0.5),
       {1, 0.5},
       {4.5, 12.5},
       false,
       {}},
      {"curve to a point without a boundary object: nothing",
       CoreCurve(),
       nullptr,
       {1, 0.5},
       {3, 1},
       true,
       {}},
      {"line against an ellipse it misses: nothing",
       line,
       [] {
         // The four points lie between y = 19 and y = 21, far above the object on y = 0, so
         // lengthening the line cannot reach the ellipse either.
         return std::make_unique<CEllipse>(CFPoint(18, 20), CFPoint(22, 20), CFPoint(20, 21), CFPoint(20, 19),
                                           0, 0, 0, 0);
       },
       {1, 0},
       {20, 21},
       false,
       {}},
  };
}

TEST(TrimExtendCore, CutsOrLengthensThePickedPartToTheBoundary) {
  for (const TrimCoreCase& c : TrimCoreCases()) {
    // All rows share one test, so the row's text is attached to each failure inside the loop.
    SCOPED_TRACE(c.what);
    const std::unique_ptr<CDrawObject> object = c.object();
    // An empty std::function throws when called, so a row without a boundary must pass a null
    // pointer instead. The table's rows of this kind all set toPoint.
    const std::unique_ptr<CDrawObject> boundary = c.boundary ? c.boundary() : nullptr;
    // Copies, taken before the call, so a change made in place would show up. Each object type in
    // the table has at least these two vertices.
    const std::vector<CFPoint> before = {object->Vertex(0), object->Vertex(1)};
    // The call gets plain pointers and hands back a separate object owned by result; object and
    // boundary stay owned by this loop.
    const std::unique_ptr<CDrawObject> result =
        CTrimCommand::TrimToBoundary(object.get(), boundary.get(), c.objectPick, c.boundaryPick, c.toPoint);
    EXPECT_EQ(object->Vertex(0), before[0]) << "the object itself is never changed";
    EXPECT_EQ(object->Vertex(1), before[1]);
    if (c.expected.empty()) {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    // An ASSERT, since the lines below dereference result; a failure here ends the test and skips
    // the remaining rows.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetTypeCode(), object->GetTypeCode());
    // Only the ends are known for a cut curve, so its vertex count is left unchecked and the
    // tolerance is far wider than for the exact cases.
    if (c.endsOnly) {
      ExpectNearPoint(result->StartPoint(), c.expected.front(), 2e-3);
      ExpectNearPoint(result->EndPoint(), c.expected.back(), 2e-3);
      continue;
    }
    // The count must agree before the loop, which indexes expected by the result's own vertex
    // count.
    ASSERT_EQ(result->GetVertexCount(), int(c.expected.size()));
    // Middle angles are written to nine decimals of a degree. At radius 5 that rounding moves a
    // point by less than 1e-10, well inside the 1e-9 allowed.
    for (int i = 0; i < result->GetVertexCount(); ++i)
      ExpectNearPoint(result->Vertex(i), c.expected[size_t(i)], 1e-9);
  }
}

TEST(TrimExtendCore, NoObjectGivesNothing) {
  // The boundary is valid and would cross at the pick, so the null result can only be due to the
  // absent object.
  CLine boundary(CFPoint(5, -5), CFPoint(5, 5));
  EXPECT_EQ(CTrimCommand::TrimToBoundary(nullptr, &boundary, {1, 0}, {5, 0}, false), nullptr);
}

// The infinite lines' crossing and its parameters on both lines; parallel
// lines answer false with the first point.
TEST(TrimExtendCore, LineIntersectionGivesBothParameters) {
  // The first line runs s to e with parameter t, the second f to g with u; 0 is the line's first
  // point and 1 its second. Values outside 0 to 1 lie beyond the segment: in the second row x = 20
  // on 0 to 10 gives t = 2, and y = 0 on 1 to 3 gives u = -0.5.
  struct Case {
    CFPoint s, e, f, g;
    bool crosses;
    CFPoint x;
    double t, u;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}, 0.5, 0.5},
      {{0, 0}, {10, 0}, {20, 1}, {20, 3}, true, {20, 0}, 2.0, -0.5},
      {{1, 1}, {4, 1}, {0, 2}, {9, 2}, false, {1, 1}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    CFPoint x;
    // Starting at -1, a value no row expects, shows that the parallel case really writes 0 to both
    // parameters.
    double t = -1.0;
    double u = -1.0;
    EXPECT_EQ(CTrimCommand::LineIntersection(c.s, c.e, c.f, c.g, x, t, u), c.crosses);
    ExpectNearPoint(x, c.x, 1e-12);
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_DOUBLE_EQ(u, c.u);
  }
}

// A clockwise arc is made counter-clockwise before it is cut.
TEST(TrimExtendCore, ArcTrimToPointNormalisesAClockwiseArc) {
  // These three are changed in place by the call. They run from 90 through 45 to 0 degrees, which
  // is clockwise.
  CFPoint start = CoreOnCircle(kO, 5, 90);
  CFPoint middle = CoreOnCircle(kO, 5, 45);
  CFPoint end = CoreOnCircle(kO, 5, 0);
  const CFPoint t = CoreOnCircle(kO, 5, 30);
  // Once turned round, the arc starts at 0 degrees. The pick at 10 lies before the target at 30,
  // so 0 to 30 is kept with its middle at 15; the old start at 90 is cut away.
  TrimArcToPoint(kO, start, middle, end, CoreOnCircle(kO, 5, 10), t, t, t);
  ExpectNearPoint(start, CoreOnCircle(kO, 5, 0), 1e-9);
  ExpectNearPoint(middle, CoreOnCircle(kO, 5, 15), 1e-9);
  ExpectNearPoint(end, t, 1e-9);
}

}  // namespace trim_extend_core_test
