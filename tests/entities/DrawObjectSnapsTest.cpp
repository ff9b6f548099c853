// Auto-snap points, projections and the nearest end or middle of an entity.
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/EntityUnitText.h"
#include "entities/SnapCandidates.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pins where entities let the cursor snap, using small shapes whose answers can be worked out by
// hand. The first fixture asks an entity directly for a snap point, a nearest end or middle or a
// projection, and the answer comes back through reference arguments. Later tests pass a recording
// tracker or a mark list instead, then compare the collected marks by kind and position. The snap
// switches and steps live in one shared settings object, so both fixtures keep the earlier values,
// and a test sets the ones it needs before it calls the entity. Both fixtures also hold a drawing
// context and a scope object built on it.
class DrawObjectSnaps : public ::testing::Test {
protected:
  DrawObjectSnaps()
      : m_scope(m_context), m_endPoint(Config().AutoSnapEndPoint), m_object(Config().AutoSnapObject) {}
  // Puts the shared settings back, since the test writes through the pointer and a changed switch
  // would carry over into later tests.
  ~DrawObjectSnaps() override {
    Config().AutoSnapEndPoint = m_endPoint;
    Config().AutoSnapObject = m_object;
  }
  static Settings& Config() { return *GetSettingValues(); }

  TestDrawObjectContext m_context;
  // Declared after the context it refers to, so the context is built first and is still alive when
  // the scope is destroyed.
  ScopedDrawObjectContext m_scope;
  int m_endPoint;
  int m_object;
  CLine m_line{CFPoint(0, 0), CFPoint(10, 0)};
};

}  // namespace

TEST_F(DrawObjectSnaps, AutoSnapPoint) {
  struct Case {
    int endPoint;
    int object;
    CFPoint p;
    bool snaps;
    CFPoint result;
    const char* kind;
  };
  // The aperture is 1.0. From (10.5, 0.5) the end is about 0.71 away, and with both switches on it
  // wins over the object snap. From (4, 0.5) the ends are too far, so the point drops 0.5 onto the
  // line. A miss must leave the cursor point as it was.
  const Case cases[] = {
      {0, 1, {4, 0.5}, true, {4, 0}, "Object"},
      {1, 1, {4, 0.5}, true, {4, 0}, "Object"},
      {1, 1, {10.5, 0.5}, true, {10, 0}, "Point"},
      {1, 0, {9, 0}, false, {9, 0}, ""},   // end point exactly at the aperture
      {0, 0, {4, 0.1}, false, {4, 0.1}, ""},
      {1, 1, {4, 1.5}, false, {4, 1.5}, ""},
  };
  for (const Case& c : cases) {
    Config().AutoSnapEndPoint = c.endPoint;
    Config().AutoSnapObject = c.object;
    CFPoint p = c.p;
    // Preset so that the comparison fails if the call leaves the kind untouched, on a miss as well
    // as on a hit.
    QString kind = QStringLiteral("old");
    EXPECT_EQ(m_line.AutoSnapPoint(p, 1.0, kind), c.snaps) << c.p.x << "," << c.p.y;
    EXPECT_EQ(p, c.result);
    EXPECT_EQ(kind, QString::fromLatin1(c.kind));
  }
}

// The number returned is 1 for the start, 2 for the middle and 3 for the end. For (4.5, 1) the
// middle (5, 0) is about 1.12 away and both ends are more than 4 away, so the answer is 2.
TEST_F(DrawObjectSnaps, NearestEndOrMiddle) {
  CFPoint out;
  int which = 0;
  m_line.GetNearestEndOrMid({4.5, 1}, out, which);
  EXPECT_EQ(which, 2);
  EXPECT_EQ(out, CFPoint(5, 0));
  m_line.GetNearestEndOrMid({9, 1}, out, which);
  EXPECT_EQ(which, 3);
  m_line.GetNearestEndOrMid({1, 1}, out, which);
  EXPECT_EQ(which, 1);

  // A half circle of radius 2 round the origin. Its middle is the point (0, 2) on the curve, not
  // the midpoint of the chord, which would be (0, 0).
  CArc arc({2, 0}, {0, 2}, {-2, 0}, 0, 0, 0, 0);
  arc.GetNearestEndOrMid({0.1, 3}, out, which);
  EXPECT_EQ(which, 2);
  EXPECT_NEAR(out.x, 0, 1e-9);
  EXPECT_NEAR(out.y, 2, 1e-9);

  // Without a middle, a point halfway between the ends answers the start.
  TestComponent closed;
  closed.AddVertex({0, 0});
  closed.AddVertex({4, 0});
  closed.GetNearestEndOrMid({2, 5}, out, which);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(out, CFPoint(0, 0));

  CFPoint projected;
  ASSERT_TRUE(m_line.ProjectPoint({3, 7}, projected));
  EXPECT_EQ(projected, CFPoint(3, 0));
}

namespace {

// Records what an object offers; the hover can be told to have moved on.
class RecordingTracker : public SnapTrackerServices {
public:
  void OfferSnapPoint(const CFPoint& p, int kind) override { offers.emplace_back(p, kind, QString()); }
  // Keeps the height as the mark's value, so a test can read it beside the flat position.
  void Offer3DSnapPoint(const Point3D& p, int kind, const QString& label) override {
    offers.emplace_back(CFPoint(p.x, p.y), kind, label, p.z);
  }
  // Counts the calls as well as answering, which lets a test prove how often a long measurement
  // asks whether to go on.
  bool IsHoverCurrent() override {
    ++hoverChecks;
    return hoverCurrent;
  }
  // Appends even when a replacement is asked for, and just counts the request. The record
  // therefore shows each mark as it was offered, without merging.
  void OfferMark(const CSnapPoint& mark, bool replaceSame) override {
    offers.push_back(mark);
    replacing += replaceSame ? 1 : 0;
  }
  bool IsHoverInProgress() const override { return hovering; }
  CFPoint GetHoverPoint() const override { return hoverPoint; }

  std::vector<CSnapPoint> offers;
  int replacing = 0;
  bool hovering = false;
  bool hoverCurrent = true;
  int hoverChecks = 0;
  CFPoint hoverPoint;
};

// Lets code that takes no tracker argument, such as DistanceToPoint, reach the recorder through
// the current context.
class TrackerContext : public TestDrawObjectContext {
public:
  SnapTrackerServices* GetSnapPreviewTracker() override { return &tracker; }
  double GetPickTolerance() override { return 0.5; }
  RecordingTracker tracker;
};

class SnapCandidates : public ::testing::Test {
protected:
  // The savers below are members, so they are initialised before this body runs and see the
  // settings as they were before these assignments.
  SnapCandidates() : m_scope(m_context) {
    Config().AutoSnapEndPoint = 1;
    Config().AutoSnapQuadrant = 1;
    Config().AutoSnapMidpoint = 0;
  }
  static Settings& Config() { return *GetSettingValues(); }
  RecordingTracker& Tracker() { return m_context.tracker; }

  CTemp::Saver<int> m_endPoint{&Config().AutoSnapEndPoint};
  CTemp::Saver<int> m_quadrant{&Config().AutoSnapQuadrant};
  CTemp::Saver<int> m_midpoint{&Config().AutoSnapMidpoint};
  CTemp::Saver<double> m_percentage{&Config().SnapPercentage};
  CTemp::Saver<double> m_distance{&Config().SnapDistanceValue};
  TrackerContext m_context;
  ScopedDrawObjectContext m_scope;
};

// Filters by kind and keeps the order of the offers, dropping label and value. The order matters
// to tests that expect the nearest point first.
std::vector<CFPoint> Points(const std::vector<CSnapPoint>& marks, int kind) {
  std::vector<CFPoint> points;
  for (const CSnapPoint& mark : marks)
    if (mark.kind == kind)
      points.push_back(mark);
  return points;
}

}  // namespace

TEST(SnapPointLabels, ShortAndFullLabels) {
  // The bar splits the label: the short form is the text before it, the full form is the whole
  // text with the bar taken out.
  CSnapPoint mark({1, 2}, kSnapPercent, QStringLiteral("Percent: 25.0%| (25.0%)"));
  EXPECT_EQ(mark.GetShortLabel(), QStringLiteral("Percent: 25.0%"));
  EXPECT_EQ(mark.GetFullLabel(), QStringLiteral("Percent: 25.0% (25.0%)"));
  // Two positions count as the same within a small tolerance: a shift of 0.0009 still matches, one
  // of 0.002 does not.
  EXPECT_TRUE(mark.SamePoint({1.0009, 2}));
  EXPECT_FALSE(mark.SamePoint({1.002, 2}));
  EXPECT_FALSE(mark.HasValue());

  // A new mark replaces an old one when both kind and place agree. The second is 0.0005 from the
  // first and takes its slot, while the third lies on the same spot but has another kind, so two
  // marks remain.
  CSnapMarkList list;
  list.AddReplacing({0, 0}, kSnapMidPoint, QStringLiteral("old"));
  list.AddReplacing({0, 0.0005}, kSnapMidPoint, QStringLiteral("new"));
  list.AddReplacing({0, 0}, kSnapDistance, QStringLiteral("other kind"));
  ASSERT_EQ(list.Marks().size(), 2u);
  EXPECT_EQ(list.Marks()[0].label, QStringLiteral("new"));
}

TEST_F(SnapCandidates, EachKindOffersItsOwnPoints) {
  CLine line({0, 0}, {10, 0});
  CArc arc({2, 0}, {0, 2}, {-2, 0}, 0, 0, 0, 0);
  CCircle circle({1, 1}, {1, 3}, 0, 0, 0, 0);
  CBezier bezier({0, 0}, {1, 5}, {4, 5}, {5, 0}, 0, 0, 0, 0);
  CPointObject flat({3, 4}, 0, 0, 0);
  CPointObject raised(3, 4, 12.5, 0, 0, 0);
  raised.SetPointNumber(QStringLiteral("A17"));
  struct Case {
    const char* what;
    CDrawObject* object;
    int kind;
    std::vector<CFPoint> points;
  };
  const Case cases[] = {
      {"line", &line, kSnapEndPoint, {{0, 0}, {10, 0}}},
      {"arc ends, never its middle", &arc, kSnapEndPoint, {{2, 0}, {-2, 0}}},
      {"circle quadrants", &circle, kSnapQuadrant, {{3, 1}, {1, 3}, {-1, 1}, {1, -1}}},
      {"bezier ends, never its handles", &bezier, kSnapEndPoint, {{0, 0}, {5, 0}}},
      {"survey point", &flat, kSnapEndPoint, {{3, 4}}},
      {"survey point with elevation", &raised, kSnap3DPoint, {{3, 4}}},
  };
  for (const Case& c : cases) {
    // The tracker keeps collecting across calls, so it is emptied before each object.
    Tracker().offers.clear();
    EXPECT_EQ(c.object->AddSnapCandidates(Tracker()), 1) << c.what;
    ExpectNearPoints(Points(Tracker().offers, c.kind), c.points, 0.1, c.what);
    // The total must equal the expected count too, which catches extra marks of another kind that
    // the filter above would hide.
    EXPECT_EQ(Tracker().offers.size(), c.points.size()) << c.what;
  }
  // Reads what the last case left in the tracker, so the raised point has to stay at the end of
  // the table.
  EXPECT_EQ(Tracker().offers[0].label, QStringLiteral("A17"));
  EXPECT_DOUBLE_EQ(Tracker().offers[0].value, 12.5);

  // Switched off: nothing offered.
  Config().AutoSnapEndPoint = 0;
  Config().AutoSnapQuadrant = 0;
  Tracker().offers.clear();
  for (const Case& c : cases)
    c.object->AddSnapCandidates(Tracker());
  EXPECT_TRUE(Tracker().offers.empty());
  EXPECT_EQ(circle.AddSnapCandidates(Tracker()), 0);
}

TEST_F(SnapCandidates, PolylineOffersTheSpanUnderTheHover) {
  CComplexCurve curve(std::vector<CFPoint>{{0, 0}, {10, 0}, {10, 10}}, 0, 0, 0, 0);
  curve.SetCurveType(CComplexCurve::kBulgePolyline);
  // The hover is 0.2 from the second span and about 6 from the first, so the corner and the last
  // vertex are offered but not (0, 0).
  Tracker().hoverPoint = {10.2, 6};
  EXPECT_EQ(curve.AddSnapCandidates(Tracker()), 1);
  ExpectNearPoints(Points(Tracker().offers, kSnapEndPoint), {{10, 0}, {10, 10}}, 0.1, "second span");
}

TEST_F(SnapCandidates, LongCurveStopsMeasuringOnceTheCursorMoves) {
  // A zigzag of 199 spans between y = 0 and y = 1. The vertices nearest to (150, 3) are (149, 1)
  // and (151, 1), each 1 across and 2 down, which gives the square root of 5.
  std::vector<CFPoint> points;
  for (int i = 0; i < 200; ++i)
    points.emplace_back(i, i % 2);
  CComplexCurve curve(points, 0, 0, 0, 0);
  curve.SetCurveType(CComplexCurve::kBulgePolyline);
  CFPoint nearest;
  const double whole = curve.DistanceToPoint({150, 3}, nearest);
  EXPECT_NEAR(whole, std::sqrt(5.0), 1e-9);
  // Outside a hover the curve is measured to its end without asking the tracker.
  EXPECT_EQ(Tracker().hoverChecks, 0);

  Tracker().hovering = true;
  EXPECT_NEAR(curve.DistanceToPoint({150, 3}, nearest), whole, 1e-9);
  EXPECT_EQ(Tracker().hoverChecks, 8);  // spans 0, 25, ... 175

  // The first check now says that the cursor has moved on. Measuring stops there and returns a
  // huge distance, so a half-finished search cannot pass for a hit.
  Tracker().hoverCurrent = false;
  Tracker().hoverChecks = 0;
  EXPECT_GT(curve.DistanceToPoint({150, 3}, nearest), 1e30);
  EXPECT_EQ(Tracker().hoverChecks, 1);
}

TEST_F(SnapCandidates, EndPointTracking) {
  CLine a({0, 0}, {10, 0});
  CLine b({0, 5}, {10, 5});
  CDrawObjectPtrArray objects;
  objects.Add(&a);
  objects.Add(&b);
  // On an object: that object's own point only.
  EXPECT_EQ(a.AddEndPointTracking(objects, {3, 0.2}, Tracker()), 1);
  ASSERT_EQ(Tracker().offers.size(), 1u);
  EXPECT_EQ(Tracker().offers[0].kind, kSnapObject);
  // Away from both: the ends, nearest first.
  Tracker().offers.clear();
  // The ends of both lines are sorted together by distance from (9, 2): about 2.24, 3.16, 9.22 and
  // 9.49.
  a.AddEndPointTracking(objects, {9, 2}, Tracker());
  ExpectNearPoints(Points(Tracker().offers, kSnapTracking), {{10, 0}, {10, 5}, {0, 0}, {0, 5}}, 0.1,
                   "tracking");
}

TEST_F(SnapCandidates, PercentMarks) {
  CLine line({0, 0}, {10, 0});
  struct Case {
    double step;
    int midpointSnap;
    CFPoint near;
    std::vector<CFPoint> marks;
  };
  // On a length of 10, a step of 25 percent falls at 2.5, 5 and 7.5, and the ends get no mark.
  // Steps of 50, 100 and 0 give no marks, yet the call still returns 1.
  const Case cases[] = {
      {25, 0, {1, 1}, {{2.5, 0}, {5, 0}, {7.5, 0}}},
      {25, 1, {1, 1}, {{2.5, 0}, {7.5, 0}}},  // the midpoint snap offers the half
      {25, 0, {9, 1}, {{7.5, 0}, {5, 0}, {2.5, 0}}},  // counted from the nearer end
      {50, 0, {1, 1}, {}},
      {100, 0, {1, 1}, {}},
      {0, 0, {1, 1}, {}},
  };
  for (const Case& c : cases) {
    Config().SnapPercentage = c.step;
    Config().AutoSnapMidpoint = c.midpointSnap;
    CSnapMarkList marks;
    EXPECT_EQ(line.AddPercentMarks(c.near, marks), 1);
    ExpectNearPoints(Points(marks.Marks(), kSnapPercent), c.marks, 0.1, "percent");
  }
  Config().SnapPercentage = 25;
  Config().AutoSnapMidpoint = 0;
  CSnapMarkList marks;
  line.AddPercentMarks({1, 1}, marks);
  EXPECT_EQ(marks.Marks()[0].label, QStringLiteral("Percent: 25.0%| (25.0%)"));
}

TEST_F(SnapCandidates, DistanceMarks) {
  Config().SnapDistanceValue = 3;
  CLine line({0, 0}, {10, 0});
  struct Case {
    const char* what;
    CFPoint p;
    // When true, the given point itself is the start. Otherwise the nearest end or middle is
    // taken, so (5, 1) starts from (5, 0).
    bool fromPoint;
    CFPoint start;
    std::vector<CFPoint> marks;
  };
  const Case cases[] = {
      {"from the middle, both ways", {5, 1}, false, {5, 0}, {{8, 0}, {2, 0}}},
      {"from the start", {1, 1}, false, {0, 0}, {{3, 0}, {6, 0}, {9, 0}}},
      {"from the nearer end", {9.5, 1}, false, {10, 0}, {{7, 0}, {4, 0}, {1, 0}}},
      {"from a given point", {4, 0}, true, {4, 0}, {{7, 0}, {10, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    CSnapMarkList marks;
    EXPECT_EQ(line.AddDistanceMarks(0, c.p, marks, c.fromPoint), 1) << c.what;
    // The start carries the midpoint kind even when it is an end of the line, which keeps it apart
    // from the measured steps.
    ExpectNearPoints(Points(marks.Marks(), kSnapMidPoint), {c.start}, 0.1, c.what);
    ExpectNearPoints(Points(marks.Marks(), kSnapDistance), c.marks, 0.1, c.what);
  }

  // A closed object is measured one way only; no step marks the start alone.
  CCircle circle({0, 0}, {5, 0}, 0, 0, 0, 0);
  CSnapMarkList around;
  circle.AddDistanceMarks(0, {5, 0.1}, around, true);
  EXPECT_EQ(Points(around.Marks(), kSnapDistance).size(), 10u);  // 31.4 long, every 3, one turn
  Config().SnapDistanceValue = 0;
  CSnapMarkList none;
  line.AddDistanceMarks(0, {5, 1}, none, false);
  EXPECT_EQ(none.Marks().size(), 1u);
}

TEST_F(SnapCandidates, DistancePointsInClosedForm) {
  Config().SnapDistanceValue = 3;
  CLine line({0, 0}, {10, 0});
  // On a curve a step of 3 becomes an angle of 3 divided by the radius: 0.3 on this arc and 0.6 on
  // the circle of radius 5.
  CArc arc({10, 0}, {0, 10}, {-10, 0}, 0, 0, 0, 0);  // centre (0, 0), radius 10, angles 0..pi
  CCircle circle({0, 0}, {5, 0}, 0, 0, 0, 0);
  CComplexCurve corner(std::vector<CFPoint>{{0, 0}, {10, 0}, {10, 10}}, 0, 0, 0, 0);
  corner.SetCurveType(CComplexCurve::kBulgePolyline);
  CComplexCurve bulged(std::vector<CFPoint>{{0, 0}, {10, 0}, {20, 0}}, 0, 0, 0, 0);
  bulged.SetCurveType(CComplexCurve::kBulgePolyline);
  // A bulge is the tangent of a quarter of the swept angle, so 1.0 sweeps pi. This span is 5 * pi,
  // about 15.71, long: five steps fit on it, and the sixth, at 18, lands on the straight part at x
  // = 10 + 18 - 5 * pi = 28 - 5 * pi.
  bulged.SetBulge(0, 1.0);  // a half circle round (5, 0), radius 5, then straight on to (20, 0)
  const auto onArc = [](double a) { return CFPoint(10 * std::cos(a), 10 * std::sin(a)); };
  const auto onCircle = [](double a) { return CFPoint(5 * std::cos(a), 5 * std::sin(a)); };
  const auto onBulge = [](double a) { return CFPoint(5 + 5 * std::cos(a), 5 * std::sin(a)); };
  struct Case {
    const char* what;
    const CDrawObject* object;
    CFPoint from;
    // For the line and the arc, 1 starts at the foot of the given point and 0 at the nearest end
    // or middle. The corner polyline starts from its nearer end even with 1.
    int flag;
    CFPoint start;
    std::vector<CFPoint> points;  // forward from the start, then backward
  };
  const Case cases[] = {
      {"line from the foot", &line, {4, 0.2}, 1, {4, 0}, {{7, 0}, {10, 0}, {1, 0}}},
      {"line from the nearer end", &line, {9.5, 1}, 0, {10, 0}, {{7, 0}, {4, 0}, {1, 0}}},
      {"line from its middle", &line, {5, 1}, 0, {5, 0}, {{8, 0}, {2, 0}}},
      {"arc from the foot",
       &arc,
       CFPoint(10.2 * std::cos(0.5), 10.2 * std::sin(0.5)),
       1,
       onArc(0.5),
       {onArc(0.8), onArc(1.1), onArc(1.4), onArc(1.7), onArc(2.0), onArc(2.3), onArc(2.6), onArc(2.9),
        onArc(0.2)}},
      {"arc from its nearer end", &arc, {-10.5, 0.5}, 0, {-10, 0}, {}},  // filled below
      {"circle one way round",
       &circle,
       {6, 0},
       1,
       {5, 0},
       {onCircle(0.6), onCircle(1.2), onCircle(1.8), onCircle(2.4), onCircle(3.0), onCircle(3.6),
        onCircle(4.2), onCircle(4.8), onCircle(5.4), onCircle(6.0)}},
      {"polyline round its corner from the nearer end",
       &corner,
       {10.2, 6},
       1,
       {10, 10},
       {{10, 7}, {10, 4}, {10, 1}, {8, 0}, {5, 0}, {2, 0}}},
      {"bulge polyline",
       &bulged,
       {-1, 0},
       0,
       {0, 0},
       {onBulge(kPi - 0.6),
        onBulge(kPi - 1.2),
        onBulge(kPi - 1.8),
        onBulge(kPi - 2.4),
        onBulge(kPi - 3.0),
        {28 - 5 * kPi, 0},
        {31 - 5 * kPi, 0},
        {34 - 5 * kPi, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<CFPoint> expected = c.points;
    // The arc is about 31.4 long, so ten steps of 3 fit; an eleventh would pass angle 0.
    if (c.object == &arc && c.flag == 0)  // from angle pi backwards every 0.3
      for (int k = 1; k <= 10; ++k)
        expected.push_back(onArc(kPi - 0.3 * k));
    Tracker().offers.clear();
    Tracker().replacing = 0;
    EXPECT_EQ(c.object->OfferDistancePoints(c.from, Tracker(), c.flag), 1) << c.what;
    std::vector<CFPoint> starts = Points(Tracker().offers, kSnapMidPoint);
    std::vector<CFPoint> points = Points(Tracker().offers, kSnapDistance);
    // Which side a bulge bows to is the polyline's business: compare its mirror when below.
    if (c.object == &bulged && !points.empty() && points[0].y < 0)
      for (CFPoint& p : points)
        p.y = -p.y;
    ExpectNearPoints(starts, {c.start}, 1e-8, c.what);
    ExpectNearPoints(points, expected, 1e-8, c.what);
    // Exactly one mark per call asks to replace an equal one, however many steps follow.
    EXPECT_EQ(Tracker().replacing, 1) << c.what;
    ASSERT_FALSE(Tracker().offers.empty()) << c.what;
    EXPECT_EQ(Tracker().offers[0].label, QStringLiteral("Dist Start Pt")) << c.what;
  }
  // The label gives the distance from the start.
  Tracker().offers.clear();
  line.OfferDistancePoints({4, 0}, Tracker(), 1);
  // The start comes first, then (7, 0), (10, 0) and (1, 0). Index 2 is therefore the second
  // forward step, 6 from the start at x = 4.
  ASSERT_EQ(Tracker().offers.size(), 4u);
  EXPECT_EQ(Tracker().offers[2].label, QStringLiteral("Distance: %1").arg(DistanceToText(6.0)));

  // No step, or an unusable start: the start alone, or nothing.
  for (const double step : {0.0, -2.0, std::nan("")}) {
    // Zero, negative and not-a-number steps must not enter the stepping, where the distance would
    // never reach the end of the curve.
    Config().SnapDistanceValue = step;
    Tracker().offers.clear();
    EXPECT_EQ(circle.OfferDistancePoints({6, 0}, Tracker(), 1), 1);
    EXPECT_EQ(Tracker().offers.size(), 1u) << step;
  }
  Config().SnapDistanceValue = 3;
  Tracker().offers.clear();
  // A start that is not a number makes the call return 0 and offer nothing, not even the start
  // mark.
  EXPECT_EQ(line.OfferDistancePoints({std::nan(""), 0}, Tracker(), 1), 0);
  EXPECT_TRUE(Tracker().offers.empty());
}
