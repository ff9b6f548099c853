// The elliptical arc entity: exact images under random affine maps, the
// parameter mapping of splits and extensions, reversing, the sense of the
// sweep, extension limits, validity, grips, the stored record in file
// versions 3, 4 and 11, and batch commands.
#include "entities/CEllipticalArc.h"

#include "display/DisplayContext.h"
#include "config/Settings.h"
#include "entities/BatchCommandWriter.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/EllipseTestSupport.h"
#include "geometry/ScalarMath.h"

#include <gtest/gtest.h>

namespace {

class CEllArcTest : public ::testing::Test {
protected:
  CEllArcTest() : m_scope(m_context), m_displayScope(m_display) {}

  // Each context is declared ahead of its scope object, so it already exists when the scope takes
  // it and still exists when the scope is destroyed.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

// The arc of the shape from eccentric angle start over start + sweep / 2 to start + sweep.
CEllArc MakeArc(const EllipseShape& shape, double start, double sweep) {
  // The middle point carries the sense of the sweep, which the two ends alone cannot tell. On
  // kShape from angle 0, a sweep of pi and one of -pi share the ends (4, 0) and (-4, 0), but their
  // middles are (0, 2) and (0, -2).
  const std::array<CFPoint, 4> v = shape.Axes();
  return CEllArc(v[0], v[1], v[2], v[3], shape.At(start), shape.At(start + sweep / 2.0),
                 shape.At(start + sweep), 0, RGB(255, 255, 255), 0, 0);
}

// Reports a failed evaluation without ending the test. It works through the base class, as clones
// and split pieces come as CDrawObject.
CFPoint ArcPointAt(CDrawObject& curve, double u) {
  CFPoint p;
  EXPECT_TRUE(curve.PointAtParameter(p, u));
  return p;
}

// The size stays between 0.2 and 6.0 radians, away from an empty sweep and from a full turn of
// about 6.283, both of which make an arc invalid. Half of the sweeps are negative, so the
// clockwise case is covered as well.
double RandomSweep(std::mt19937& random) {
  std::uniform_real_distribution<double> size(0.2, 6.0);
  std::bernoulli_distribution clockwise(0.5);
  const double s = size(random);
  return clockwise(random) ? -s : s;
}

// Centred at the origin and not rotated, so expected points can be read off directly: angle 0 is
// (4, 0) and a quarter turn is (0, 2).
const EllipseShape kShape{{0, 0}, 4.0, 2.0, 0.0};

// ---------------------------------------------------------------------------
// Exact affine images
// ---------------------------------------------------------------------------

TEST_F(CEllArcTest, RandomAffineMapsGiveTheExactImage) {
  std::mt19937 random(4643);
  std::uniform_real_distribution<double> angle(0.0, kTwoPi);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const EllipseShape shape = RandomShape(random);
    CEllArc arc = MakeArc(shape, angle(random), RandomSweep(random));
    // Transform changes the arc in place, so the untouched copy has to be made first.
    std::unique_ptr<CDrawObject> original = arc.Clone();
    const CFTransform t = RandomAffine(random);
    arc.Transform(t);

    EllipseShape image;
    arc.GetEllipseData(image.centre, image.a, image.b, image.rotation);
    double major = 0.0;
    double minor = 0.0;
    ImageSemiAxes(shape, t, major, minor);
    // Both half-axes are compared relative to the major one, so a very thin image is not held to a
    // bound based on its own small width.
    EXPECT_NEAR(image.a, major, 1e-9 * major);
    EXPECT_NEAR(image.b, minor, 1e-9 * major);
    // An affine map keeps the eccentric-angle parameter up to a shift: the
    // arc's point at u is the image of the original's point at u.
    for (const double u : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
      // The same u serves both arcs, even when the map is a mirror: the sense of the sweep then
      // flips, but the fractions along it stay the same.
      const CFPoint expected = Mapped(ArcPointAt(*original, u), t);
      ExpectNearPoint(ArcPointAt(arc, u), expected, 1e-8 * (major + 100));
      EXPECT_NEAR(image.Implicit(expected), 1.0, 1e-9);
    }
    std::vector<CFPoint> polyline;
    arc.GetPolyline(polyline, 16);
    // 16 chords need 17 points, as both ends of an open arc are included.
    ASSERT_EQ(polyline.size(), 17u);
    const CFTransform back = InverseTransform(t);
    for (const CFPoint& p : polyline) {
      double u = -1.0;
      // Mapped back, each point must lie within the sweep of the original and not merely on its
      // ellipse, since the search also fails for points outside the arc. The cast is valid because
      // the object is a clone of a CEllArc.
      EXPECT_TRUE(static_cast<CEllArc&>(*original).GetParameterOfPoint(Mapped(p, back), u));
    }
  }
}

TEST_F(CEllArcTest, QuarterCircleUnderANonUniformScale) {
  // A circle of radius 2 stretched to double height has half-axes 4 along y and 2 along x. The
  // major axis is thus vertical, which the rotation by a quarter turn in the reference shape
  // expresses.
  const EllipseShape circle{{0, 0}, 2.0, 2.0, 0.0};
  CEllArc arc = MakeArc(circle, 0.0, kHalfPi);
  CFTransform stretch;
  stretch.Scale(1, 2);
  arc.Transform(stretch);
  const EllipseShape image{{0, 0}, 4.0, 2.0, kHalfPi};
  const auto& v = arc.Vertices();
  // All seven vertices must lie on the new ellipse, the four axis ends as well as the three curve
  // points.
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(image.Implicit(v[i]), 1.0, 1e-12) << i;
  // The axis ends lie on the true axes: the x and y axes.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(v[i].x * v[i].y, 0.0, 1e-12) << i;
  // Start and end are the mapped old ones: (2, 0) stays where it is and (0, 2) goes to (0, 4).
  ExpectNearPoint(v[4], {2, 0}, 1e-12);
  ExpectNearPoint(v[6], {0, 4}, 1e-12);
}

// ---------------------------------------------------------------------------
// Parameter mappings
// ---------------------------------------------------------------------------

TEST_F(CEllArcTest, SplitExtendAndReverseKeepThePoints) {
  std::mt19937 random(20);
  std::uniform_real_distribution<double> angle(0.0, kTwoPi);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    CEllArc arc = MakeArc(RandomShape(random), angle(random), RandomSweep(random));
    // The limits are parameters of this arc, at or below 0 on the start side and at or above 1 on
    // the end side. Scaling the way to each limit by 0.2 to 0.9 gives cuts that lie outside the
    // arc but can still be reached.
    const double lowest = arc.GetMinExtendParameter(CFRect());
    const double highest = arc.GetMaxExtendParameter(CFRect());
    ASSERT_LE(lowest, 0.0);
    ASSERT_GE(highest, 1.0);
    // Inside, before the start and past the end, within the extension limits.
    const double cuts[] = {0.05 + 0.9 * fraction(random), lowest * (0.2 + 0.7 * fraction(random)),
                           1.0 + (highest - 1.0) * (0.2 + 0.7 * fraction(random))};
    for (const double u : cuts) {
      // A sweep near a full turn leaves little room for extension, so a cut can fall this close to
      // 0 or 1, where one of the pieces would be very short.
      if (std::fabs(u) < 0.01 || std::fabs(u - 1.0) < 0.01)
        continue;
      SCOPED_TRACE(u);
      std::unique_ptr<CDrawObject> first;
      std::unique_ptr<CDrawObject> second;
      ASSERT_TRUE(arc.SplitAtParameter(first, second, u));
      for (const double s : {0.0, 0.2, 0.5, 0.75, 1.0}) {
        // The mapping also holds for cuts outside the arc. With u = -0.5, the first piece runs
        // backwards from 0 to -0.5, and the second runs from -0.5 to 1, with its middle at -0.5 +
        // 0.5 * 1.5 = 0.25.
        ExpectNearPoint(ArcPointAt(*first, s), ArcPointAt(arc, s * u), 1e-7);
        ExpectNearPoint(ArcPointAt(*second, s), ArcPointAt(arc, u + s * (1.0 - u)), 1e-7);
      }
    }
    // Reversing works in place, so a clone is reversed and the arc remains as the reference. The
    // point at s must then be the old point at 1 - s.
    std::unique_ptr<CDrawObject> reversed = arc.Clone();
    reversed->Reverse();
    for (const double s : {0.0, 0.3, 0.5, 1.0})
      ExpectNearPoint(ArcPointAt(*reversed, s), ArcPointAt(arc, 1.0 - s), 1e-7);
    EXPECT_NEAR(reversed->GetLength(), arc.GetLength(), 1e-9 * arc.GetLength());
  }
}

TEST_F(CEllArcTest, ClockwiseArcsAndTheirReverse) {
  // From (4, 0) clockwise over the lower half to (-4, 0).
  CEllArc arc = MakeArc(kShape, 0.0, -kPi);
  ExpectNearPoint(ArcPointAt(arc, 0.0), {4, 0}, 1e-12);
  ExpectNearPoint(ArcPointAt(arc, 1.0), {-4, 0}, 1e-12);
  ExpectNearPoint(ArcPointAt(arc, 0.5), {0, -2}, 1e-12);
  CFPoint direction;
  // The direction at the start tells the sense: at (4, 0) a clockwise arc heads downwards.
  ASSERT_TRUE(arc.DirectionAtParameter(direction, 0.0));
  EXPECT_LT(direction.y, 0.0);  // towards the middle point
  EXPECT_NEAR(direction.x, 0.0, 1e-12);

  // Reversing swaps the ends but keeps the middle, so the arc still covers the lower half. It now
  // runs counter-clockwise, and from (-4, 0) it again sets out downwards.
  arc.Reverse();
  ExpectNearPoint(ArcPointAt(arc, 0.0), {-4, 0}, 1e-12);
  ExpectNearPoint(ArcPointAt(arc, 0.5), {0, -2}, 1e-12);
  ASSERT_TRUE(arc.DirectionAtParameter(direction, 0.0));
  EXPECT_LT(direction.y, 0.0);
  ExpectNearPoint(arc.Vertices()[5], {0, -2}, 1e-12);

  // From 350 to 20 degrees counter-clockwise: the point at 5 degrees lies half way.
  CEllArc across = MakeArc(kShape, DegToRad(350), DegToRad(30));
  double u = -1.0;
  EXPECT_TRUE(across.GetParameterOfPoint(kShape.At(DegToRad(5)), u));
  // The search must carry on across angle 0: 5 degrees counts as 365, which is 15 of the 30
  // degrees past 350.
  EXPECT_NEAR(u, 0.5, 1e-9);
  EXPECT_FALSE(across.GetParameterOfPoint(kShape.At(DegToRad(90)), u));  // outside the arc
  EXPECT_FALSE(across.GetParameterOfPoint({4.1, 0}, u));                 // off the ellipse
}

// ---------------------------------------------------------------------------
// Limits, validity and measures
// ---------------------------------------------------------------------------

TEST_F(CEllArcTest, LimitsValidityAndLengths) {
  struct Case {
    double sweep;
    double lowest;
    double highest;
    bool invalid;
  };
  // A quarter turn may grow by (pi - pi / 2) / (pi / 2) = 1 of its own length at either end, which
  // gives -1 and 2. In each row the two limits lie equally far from the arc, so highest is 1 -
  // lowest.
  const Case cases[] = {
      {kHalfPi, -1.0, 2.0, false},
      {-kHalfPi, -1.0, 2.0, false},  // the unsigned sweep counts
      {1.5 * kPi, -0.5 / 4.0, 1.0 + 0.5 / 4.0, false},
      {0.00005, -(kPi - 0.00005) / 0.00005, 1.0 + (kPi - 0.00005) / 0.00005, true},
      {0.0, 0.0, 1.0, true},               // no sweep: nothing to reach, no division by 0
      {kTwoPi - 0.00005, 0.0, 1.0, true},  // a sweep that rounds to a full turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    CEllArc arc = MakeArc(kShape, 0.3, c.sweep);
    // The limits are checked for the invalid arcs too: they have to answer with finite values and
    // may not rely on a prior call of IsInvalid.
    EXPECT_EQ(arc.IsInvalid(), c.invalid);
    // For the tiny sweep the upper limit is pi / 0.00005, about 62832. The tolerance grows with
    // it, as a fixed 1e-9 would be too strict for a number of that size.
    const double tol = 1e-9 * std::max(1.0, c.highest);
    EXPECT_NEAR(arc.GetMinExtendParameter(CFRect()), c.lowest, tol);
    EXPECT_NEAR(arc.GetMaxExtendParameter(CFRect()), c.highest, tol);
  }

  const EllipseShape circle{{1, 1}, 3.0, 3.0, 0.4};
  // Radius 3 times the angle pi / 2 gives 1.5 * pi. The clockwise arc must give the same positive
  // length.
  EXPECT_NEAR(MakeArc(circle, 0.2, kHalfPi).GetLength(), 1.5 * kPi, 1e-6);
  EXPECT_NEAR(MakeArc(circle, 0.2, -kHalfPi).GetLength(), 1.5 * kPi, 1e-6);
  // A very short arc, 3 * 0.002 = 0.006, is held to a tighter tolerance than the quarter circles.
  EXPECT_NEAR(MakeArc(circle, 0.2, 0.002).GetLength(), 0.006, 1e-9);
  EXPECT_EQ(MakeArc(kShape, 0.2, 1.0).GetCharacteristicSize(), 6.0);
}

TEST_F(CEllArcTest, ExplodesAtEqualParameterStepsAndOffsets) {
  Settings& configuration = *GetSettingValues();
  // Sets 16 and keeps the previous value in one step; it is written back once the loop is done.
  const int saved = std::exchange(configuration.ExplodeEllipseToArcs, 16);
  struct Case {
    double degrees;
    int pieces;
  };
  // The setting counts arcs for a full turn, so one step is 360 / 16 = 22.5 degrees. 100 / 22.5 =
  // 4.4 is rounded up to 5, in either sense. 10 degrees would need only one step but still gives
  // two pieces.
  for (const Case c : {Case{100, 5}, Case{10, 2}, Case{-100, 5}}) {
    SCOPED_TRACE(c.degrees);
    CEllArc arc = MakeArc(kShape, 0.4, DegToRad(c.degrees));
    CDrawObjectArray pieces;
    arc.ExplodeXf(nullptr, pieces, CFTransform());
    ASSERT_EQ(pieces.GetSize(), c.pieces);
    for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
      CFPoint start;
      CFPoint end;
      pieces[i]->GetStartPoint(start);
      pieces[i]->GetEndPoint(end);
      // Piece i runs from i / n to (i + 1) / n: of five pieces, the one with index 2 covers 0.4 to
      // 0.6. The conversion to double keeps the quotient from being cut to a whole number.
      ExpectNearPoint(start, ArcPointAt(arc, double(i) / c.pieces), 1e-9);
      ExpectNearPoint(end, ArcPointAt(arc, double(i + 1) / c.pieces), 1e-9);
    }
  }
  configuration.ExplodeEllipseToArcs = saved;

  const EllipseShape circle{{0, 0}, 5.0, 5.0, 0.0};
  // The arc is a temporary that is gone after this statement, while the offset curve is an object
  // of its own. A positive distance on this counter-clockwise half circle leads inwards, from
  // radius 5 to 4.
  const std::unique_ptr<CDrawObject> offset = MakeArc(circle, 0.0, kPi).Offset(1.0, 1.0);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->GetVertexCount(), 11);
  for (const CFPoint& v : offset->Vertices())
    EXPECT_NEAR(VectorLength(v), 4.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Grips
// ---------------------------------------------------------------------------

TEST_F(CEllArcTest, GripsRefitTheEllipse) {
  // Dragging the end along the same ellipse keeps the ellipse and re-centres the middle.
  CEllArc arc = MakeArc(kShape, 0.0, kHalfPi);
  // Grip numbers match the vertex numbers of the curve points: 4 is the start, 5 the middle and 6
  // the end. The end moves here from angle pi / 2 to 2.0.
  ASSERT_TRUE(arc.MoveGrip(6, kShape.At(2.0)));
  EllipseShape fitted;
  arc.GetEllipseData(fitted.centre, fitted.a, fitted.b, fitted.rotation);
  EXPECT_NEAR(fitted.a, 4.0, 1e-9);
  EXPECT_NEAR(fitted.b, 2.0, 1e-9);
  // The new middle lies half way between the angles 0 and 2.0.
  ExpectNearPoint(arc.Vertices()[5], kShape.At(1.0), 1e-9);

  // A curve point that no ellipse about the same centre passes through.
  CEllArc kept = MakeArc(kShape, 0.0, kHalfPi);
  // This is a copy and not a reference, as it has to hold the vertices from before the attempted
  // move.
  const std::vector<CFPoint> before(kept.Vertices());
  // The target is the arc's own start point, so start and middle would coincide. The move is
  // refused and must leave every vertex unchanged.
  EXPECT_FALSE(kept.MoveGrip(5, kShape.At(0.0)));
  EXPECT_EQ(kept.Vertices(), before);

  // An axis grip keeps the axes square and the curve points on the new ellipse.
  CEllArc widened = MakeArc(kShape, 0.2, 1.0);
  // Only the part of the drag along the axis counts. The half-length becomes 6 and not the
  // distance of about 6.08 to (6, 1), and the second half-axis stays 2.
  ASSERT_TRUE(widened.MoveGrip(1, {6, 1}));
  const EllipseShape wide{{0, 0}, 6.0, 2.0, 0.0};
  ExpectNearPoint(widened.Vertices()[0], {6, 0}, 1e-12);
  ExpectNearPoint(widened.Vertices()[1], {-6, 0}, 1e-12);
  // The start, middle and end have to follow the change of the axis. Left in place, they would
  // still lie on the old ellipse with half-axes 4 and 2.
  for (size_t i = 4; i < 7; ++i)
    EXPECT_NEAR(wide.Implicit(widened.Vertices()[i]), 1.0, 1e-9);
  // The seven vertices have the indexes 0 to 6, so 7 names no grip.
  EXPECT_FALSE(widened.MoveGrip(7, {0, 0}));
}

TEST_F(CEllArcTest, StretchingAndExtents) {
  CFTransform move;
  move.TranslateXY(10, 0);
  // All three curve points inside: the whole arc moves, axes included.
  CEllArc arc = MakeArc(kShape, 0.0, kHalfPi);
  // The rectangle holds (4, 0), the middle at about (2.83, 1.41) and (0, 2). The axis ends (-4, 0)
  // and (0, -2) lie outside it, yet they must move along or the ellipse would be torn apart.
  arc.StretchInRectDrag(move, CFRect(-1, -1, 5, 3));
  ExpectNearPoint(arc.Vertices()[1], {14, 0}, 1e-12);
  ExpectNearPoint(arc.Vertices()[6], {10, 2}, 1e-12);

  // Only the end inside: the ellipse is refitted about the same centre.
  CEllArc stretched = MakeArc(kShape, 0.0, kHalfPi);
  CFTransform down;
  down.TranslateXY(0, -0.5);
  // Of the curve points only the end (0, 2) lies in this rectangle. It drops by 0.5 to (0, 1.5),
  // while the start must stay exactly where it was.
  stretched.StretchInRectDrag(down, CFRect(-1, 1.5, 1, 2.5));
  EXPECT_EQ(stretched.Vertices()[4], CFPoint(4, 0));
  ExpectNearPoint(stretched.Vertices()[6], {0, 1.5}, 1e-9);
  CFPoint centre;
  stretched.GetCenter(centre);
  ExpectNearPoint(centre, {0, 0}, 1e-9);

  // The box of the quarter from (4, 0) to (0, 2) reaches no further.
  CFRect box;
  // The whole ellipse would span -4 to 4 and -2 to 2. The box may include an extreme point only if
  // the arc passes through it.
  MakeArc(kShape, 0.0, kHalfPi).GetExtents(box);
  EXPECT_NEAR(box.left, 0.0, 1e-12);
  EXPECT_NEAR(box.right, 4.0, 1e-12);
  EXPECT_NEAR(box.bottom, 0.0, 1e-12);
  EXPECT_NEAR(box.top, 2.0, 1e-12);
}

// ---------------------------------------------------------------------------
// Stored record and batch commands
// ---------------------------------------------------------------------------

TEST_F(CEllArcTest, RecordRoundTripThroughTheFactory) {
  const std::array<CFPoint, 4> v = kShape.Axes();
  CEllArc source(v[0], v[1], v[2], v[3], kShape.At(0.1), kShape.At(0.6), kShape.At(1.1), 3, RGB(0, 0, 255), 1,
                 1);
  // Gives the start point a height of 2 while keeping its own x and y.
  source.Set3DVertex(4, source.Vertices()[4].x, source.Vertices()[4].y, 2.0);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(20);
    ASSERT_NE(dynamic_cast<CEllArc*>(read.get()), nullptr);
    // The loaded entity must know the version before it reads, because versions from 4 on also
    // store heights.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 20);
    EXPECT_EQ(read->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(read->Vertices(), source.Vertices());
    // Comparing the bytes of a second write covers the fields that are not looked at one by one.
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D p;
    read->Get3DVertex(p, 4);
    EXPECT_EQ(p.z, version < 4 ? 0.0 : 2.0);
    // The parameters must work right after loading. The middle of the sweep from 0.1 to 1.1 is the
    // angle 0.6.
    ExpectNearPoint(ArcPointAt(*read, 0.5), kShape.At(0.6), 1e-12);
  }
}

TEST_F(CEllArcTest, BatchCommandsLeaveOutVertex3) {
  // The calls for layer, width, linetype and colour are swallowed, so the list starts with the
  // command itself and needs no entries skipped.
  struct Recorder : BatchCommandWriter {
    void WriteLayer(int) override {}
    void WriteWidth(int) override {}
    void WriteLinetype(int) override {}
    void WriteColor(COLORREF) override {}
    void WriteCommand(int id) override { calls << QStringLiteral("command %1").arg(id); }
    void WritePoint(const CFPoint& p) override { calls << QStringLiteral("%1,%2").arg(p.x).arg(p.y); }
    void WritePointPenUp(const CFPoint&) override {}
    QStringList calls;
  } writer;
  // Vertex 3, (0, -2), is the reflection of vertex 2 in the centre, so the other points already
  // determine it.
  CEllArc arc({-4, 0}, {4, 0}, {0, 2}, {0, -2}, {4, 0}, {0, 2}, {-4, 0}, 0, 0, 0, 0);
  EXPECT_EQ(arc.WriteBatchCommands(writer), 1);
  // Seven vertices give six points: 0, 1 and 2 for the axes, then 4, 5 and 6 for start, middle and
  // end. The order is part of the command, as the points carry no names.
  EXPECT_EQ(writer.calls, (QStringList{QStringLiteral("command 34643"), QStringLiteral("-4,0"),
                                       QStringLiteral("4,0"), QStringLiteral("0,2"), QStringLiteral("4,0"),
                                       QStringLiteral("0,2"), QStringLiteral("-4,0")}));
}

}  // namespace
