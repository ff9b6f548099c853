// The ellipse entity: exact images under random affine maps, the transform and
// measure edge cases, parameters of points, splitting into elliptical arcs,
// the stored record in file versions 3, 4 and 11, drawing and batch commands.
#include "entities/CEllipse.h"

#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "config/Settings.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/EllipseTestSupport.h"
#include "entities/GoldenImage.h"
#include "platform/RecordingDeviceContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The fixture holds the contexts that entities reach without being passed them, so every test of
// this file has to use TEST_F with it.
class CEllipseTest : public ::testing::Test {
protected:
  CEllipseTest() : m_scope(m_context), m_displayScope(m_display) {
    // The table gets two records, so linetype indexes 0 and 1 both exist. The vector is moved into
    // the table and is not used afterwards.
    std::vector<LinetypeFileLine> records(2);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords(std::move(records));
  }

  // Members are built in the order of declaration and destroyed in reverse, so each context must
  // stand before the scope object that is constructed from it.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

// The ellipse comes from the same EllipseShape that later serves as the reference, so a test can
// compare the entity with the formulas of the shape. Vertices 0 and 1 are the ends of the first
// axis, 2 and 3 those of the second.
CEllipse MakeEllipse(const EllipseShape& shape) {
  const std::array<CFPoint, 4> v = shape.Axes();
  return CEllipse(v[0], v[1], v[2], v[3], 0, RGB(255, 255, 255), 0, 0);
}

// Takes the four axis ends as they are, which allows inputs that an EllipseShape would not yield,
// such as a flat ellipse or a second axis that is off centre.
CEllipse Ellipse(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
  return CEllipse(p0, p1, p2, p3, 0, RGB(255, 255, 255), 0, 0);
}

// Takes the base class so that it works for the ellipse as well as for the pieces of a split. A
// failed evaluation is reported by a non-fatal check, and the point is returned all the same.
CFPoint EllipsePointAt(CDrawObject& curve, double u) {
  CFPoint p;
  EXPECT_TRUE(curve.PointAtParameter(p, u));
  return p;
}

// ---------------------------------------------------------------------------
// Exact affine images
// ---------------------------------------------------------------------------

TEST_F(CEllipseTest, RandomAffineMapsGiveTheExactImage) {
  // The fixed seed gives the same sequence in each run, so the round number from SCOPED_TRACE is
  // enough to find a failing case again.
  std::mt19937 random(1217);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const EllipseShape shape = RandomShape(random);
    const CFTransform t = RandomAffine(random);
    CEllipse ellipse = MakeEllipse(shape);
    ellipse.Transform(t);

    // Centre, half-axes and rotation are read back from the transformed entity into a shape of
    // their own, which makes Implicit available for the result.
    EllipseShape image;
    ellipse.GetEllipseData(image.centre, image.a, image.b, image.rotation);
    double major = 0.0;
    double minor = 0.0;
    // The expected half-axes are computed from the original shape and the map alone, without
    // asking the entity.
    ImageSemiAxes(shape, t, major, minor);
    // Lengths are compared relative to the major half-axis. Area and dot product are products of
    // two lengths and therefore use its square. The centre gets an extra 100 in its bound, because
    // its rounding depends on where the ellipse lies and not only on its size.
    const double tol = 1e-9 * major;
    ExpectNearPoint(image.centre, Mapped(shape.centre, t), 1e-9 * (major + 100));
    // The first axis becomes the major one, the second stays square to it.
    EXPECT_NEAR(image.a, major, tol);
    EXPECT_NEAR(image.b, minor, tol);
    EXPECT_NEAR(ellipse.GetArea(), kPi * major * minor, 1e-9 * major * major);
    const auto& v = ellipse.Vertices();
    // A zero dot product of the two axis vectors means they are perpendicular. An affine map in
    // general skews the original axes, so mapping the four vertices one by one would fail here.
    EXPECT_NEAR(DotProduct(v[1] - v[0], v[3] - v[2]), 0.0, 1e-9 * major * major);

    // Every sampled point's image lies on the entity, and every point of the
    // entity is the image of a point of the original.
    const CFTransform back = InverseTransform(t);
    for (int k = 0; k < 12; ++k) {
      // The shift of 0.01 keeps the samples, which run from 0.01 to about 0.927, off the seam
      // where parameters 0 and 1 name the same point and the search below could give either.
      const double u = k / 12.0 + 0.01;
      // Implicit is 1 on the curve. No matching of parameters is assumed in either direction,
      // because the image may start at another point than the mapped original.
      EXPECT_NEAR(image.Implicit(Mapped(shape.At(kTwoPi * u), t)), 1.0, 1e-9);
      EXPECT_NEAR(shape.Implicit(Mapped(EllipsePointAt(ellipse, u), back)), 1.0, 1e-9);
      double found = -1.0;
      EXPECT_TRUE(ellipse.GetParameterOfPoint(EllipsePointAt(ellipse, u), found));
      EXPECT_NEAR(found, u, 1e-9);
    }
    // The parameter runs counter-clockwise, mirrors included.
    EXPECT_GT(CrossProduct(EllipsePointAt(ellipse, 0.0) - image.centre,
                           EllipsePointAt(ellipse, 0.1) - image.centre),
              0.0);
  }
}

TEST_F(CEllipseTest, TransformEdgeCases) {
  // Non-uniform scale of an upright ellipse: the first axis becomes the major one.
  CEllipse upright = Ellipse({0, -1}, {0, 1}, {-3, 0}, {3, 0});
  // Before the map the half-axes are 1 (first, vertical) and 3 (second, horizontal). Doubling x
  // makes them 1 and 6, so the pairs of vertices must change places. The comparison is by index
  // and so fixes the direction of each axis too.
  CFTransform stretch;
  stretch.Scale(2, 1);
  upright.Transform(stretch);
  const std::vector<CFPoint> expected{{-6, 0}, {6, 0}, {0, -1}, {0, 1}};
  for (size_t i = 0; i < 4; ++i)
    ExpectNearPoint(upright.Vertices()[i], expected[i], 1e-12);

  // A flat ellipse (second axis of zero length) keeps its vertices as mapped
  // points and draws as the segment between vertices 0 and 1.
  CEllipse flat = Ellipse({-2, 0}, {2, 0}, {0, 0}, {0, 0});
  // The comparison is exact: a second axis of length zero has to give an area of exactly 0, not
  // just a small one.
  EXPECT_EQ(flat.GetArea(), 0.0);
  CFTransform move;
  // The order matters: the translation acts first and the scale then acts on the moved point. (-2,
  // 0) becomes (-1, 1) and then (-1, 3); with the scale first it would end at (-1, 1).
  move.TranslateXY(1, 1);
  move.Scale(1, 3);
  flat.Transform(move);
  const std::vector<CFPoint> moved{{-1, 3}, {3, 3}, {1, 3}, {1, 3}};
  for (size_t i = 0; i < 4; ++i)
    ExpectNearPoint(flat.Vertices()[i], moved[i], 1e-12);
  std::vector<CFPoint> polyline;
  // The mapped segment runs from x = -1 to x = 3 at y = 3, so each point may lie at most 2 away
  // from x = 1.
  flat.GetPolyline(polyline, 8);
  for (const CFPoint& p : polyline) {
    EXPECT_NEAR(p.y, 3.0, 1e-12);
    EXPECT_LE(std::fabs(p.x - 1.0), 2.0 + 1e-12);
  }
}

// ---------------------------------------------------------------------------
// Parameters and measures
// ---------------------------------------------------------------------------

TEST_F(CEllipseTest, ParametersAndMeasures) {
  CEllipse ellipse = Ellipse({-5, 0}, {5, 0}, {0, 2}, {0, -2});
  // Parameter 0 lies at vertex 1, not at vertex 0. A quarter turn on comes vertex 2, and vertex 0
  // follows at 0.5.
  ExpectNearPoint(EllipsePointAt(ellipse, 0.0), {5, 0}, 1e-12);
  ExpectNearPoint(EllipsePointAt(ellipse, 0.25), {0, 2}, 1e-12);
  ExpectNearPoint(EllipsePointAt(ellipse, 0.5), {-5, 0}, 1e-12);
  CFPoint start;
  CFPoint end;
  ellipse.GetStartPoint(start);
  ellipse.GetEndPoint(end);
  // Start and end point are the stored vertices 0 and 3. They are not the points at parameters 0
  // and 1, which both lie at (5, 0).
  EXPECT_EQ(start, CFPoint(-5, 0));
  EXPECT_EQ(end, CFPoint(0, -2));
  CFPoint direction;
  // With P(t) = (5 cos t, 2 sin t) the derivative at t = 0 is (0, 2).
  EXPECT_TRUE(ellipse.DirectionAtParameter(direction, 0.0));
  ExpectNearPoint(direction, {0, 2}, 1e-12);  // dP/dt, not scaled by 2 pi

  // The lower half lies at 0.5..1: the angle's sign is not dropped.
  struct Case {
    CFPoint p;
    bool found;
    double u;
  };
  // The point (0, -2) has the eccentric angle -90 degrees, which must be brought to 270 degrees:
  // 270 / 360 = 0.75. The point (0, 2.01) is only 0.01 off the curve and is still refused.
  const Case cases[] = {{{0, -2}, true, 0.75}, {{0, 2}, true, 0.25},  {{-5, 0}, true, 0.5},
                        {{5, 0}, true, 0.0},   {{0, 2.01}, false, 0}, {{9, 9}, false, 0}};
  for (const Case& c : cases) {
    // The start value -1 is no parameter of the ellipse, so the last branch shows that a refused
    // point leaves the output argument untouched.
    double u = -1.0;
    EXPECT_EQ(ellipse.GetParameterOfPoint(c.p, u), c.found) << c.p.x << "," << c.p.y;
    if (c.found)
      EXPECT_NEAR(u, c.u, 1e-9);
    else
      EXPECT_EQ(u, -1.0);
  }

  EXPECT_NEAR(ellipse.GetArea(), kPi * 10.0, 1e-12);
  EXPECT_EQ(ellipse.GetCharacteristicSize(), 2.0);
  // The extension range is just 0 to 1, as a closed curve has no free end to extend.
  EXPECT_EQ(ellipse.GetMinExtendParameter(CFRect()), 0.0);
  EXPECT_EQ(ellipse.GetMaxExtendParameter(CFRect()), 1.0);
  EXPECT_TRUE(ellipse.IsClosed());
  CFPoint centre;
  ellipse.GetCenter(centre);
  EXPECT_EQ(centre, CFPoint(0, 0));

  // Centre (0, 1) and radius 3, so the length is 2 * 3 * pi and the area 9 * pi.
  CEllipse circle = Ellipse({-3, 1}, {3, 1}, {0, 4}, {0, -2});
  EXPECT_NEAR(circle.GetLength(), 6.0 * kPi, 1e-6);
  EXPECT_NEAR(circle.GetArea(), 9.0 * kPi, 1e-12);

  // A size measure for the chord count, not a perimeter.
  EXPECT_NEAR(ellipse.GetLengthXf(CFTransform()), 0.85 * (10.0 + 4.0), 1e-12);
}

TEST_F(CEllipseTest, NormalizeSquaresTheSecondAxis) {
  // The second axis is centred at (7, 5.5), away from the midpoint (2, 0) of the first. Normalize
  // keeps the first axis exactly and the length of the second, and places the second square across
  // that midpoint: 3 / 2 = 1.5 to either side.
  CEllipse ellipse = Ellipse({0, 0}, {4, 0}, {7, 7}, {7, 4});  // second axis of length 3, askew
  ellipse.Normalize();
  ExpectNearPoint(ellipse.Vertices()[2], {2, 1.5}, 1e-12);
  ExpectNearPoint(ellipse.Vertices()[3], {2, -1.5}, 1e-12);
  EXPECT_EQ(ellipse.Vertices()[0], CFPoint(0, 0));
  EXPECT_EQ(ellipse.Vertices()[1], CFPoint(4, 0));
}

// ---------------------------------------------------------------------------
// Splitting
// ---------------------------------------------------------------------------

TEST_F(CEllipseTest, SplitPiecesKeepThePointsOfTheEllipse) {
  std::mt19937 random(2026);
  // The range stays clear of 0 and 1, because a split very close to an end is refused, as the case
  // with 0.00001 further down shows.
  std::uniform_real_distribution<double> inside(0.05, 0.95);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    CEllipse ellipse = MakeEllipse(RandomShape(random));
    const double u = inside(random);
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    // A fatal check is needed here, since the pieces are dereferenced right after it.
    ASSERT_TRUE(ellipse.SplitAtParameter(first, second, u));
    // Type code 20 is the elliptical arc; the ellipse itself has 13.
    ASSERT_EQ(first->GetTypeCode(), 20);
    ASSERT_EQ(second->GetTypeCode(), 20);
    for (const double s : {0.0, 0.25, 0.5, 0.9, 1.0}) {
      // Each piece has its own parameter from 0 to 1. The first covers 0 to u and the second u to
      // 1, both at a constant rate: with u = 0.4, the middle of the first piece is the ellipse's
      // 0.2 and that of the second is 0.7.
      ExpectNearPoint(EllipsePointAt(*first, s), EllipsePointAt(ellipse, s * u), 1e-8);
      ExpectNearPoint(EllipsePointAt(*second, s), EllipsePointAt(ellipse, u + s * (1.0 - u)), 1e-8);
    }
  }

  CEllipse ellipse = Ellipse({-5, 0}, {5, 0}, {0, 2}, {0, -2});
  // Both pointers are filled beforehand, so the null checks show that a refused split clears them
  // and does not merely leave them alone.
  std::unique_ptr<CDrawObject> first = ellipse.Clone();
  std::unique_ptr<CDrawObject> second = ellipse.Clone();
  EXPECT_FALSE(ellipse.SplitAtParameter(first, second, 0.00001));
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  ASSERT_TRUE(ellipse.SplitAtParameter(first, second, 0.5));
  // Vertex 5 of an elliptical arc is its middle point. Cutting at 0.5 puts the two middles at 0.25
  // and 0.75.
  ExpectNearPoint(first->Vertices()[5], EllipsePointAt(ellipse, 0.25), 1e-12);
  ExpectNearPoint(second->Vertices()[5], EllipsePointAt(ellipse, 0.75), 1e-12);
}

TEST_F(CEllipseTest, SplitAtSeveralParameters) {
  CEllipse ellipse = Ellipse({-5, 0}, {5, 0}, {0, 2}, {0, -2});
  // The three values are parameters of the whole ellipse. They are compared with vertices 4, 5 and
  // 6 of the arc, its start, middle and end.
  struct Piece {
    double from;
    double middle;
    double to;
  };
  struct Case {
    std::vector<double> parameters;
    std::vector<Piece> pieces;
  };
  // Two or more different parameters give as many pieces as parameters. For {0.7, 0.2} the second
  // piece ends at 0.2 + 1 = 1.2, which puts its middle at 0.95; without the added turn the middle
  // would fall at 0.45, on the wrong side.
  const Case cases[] = {
      {{}, {}},
      {{0.3}, {{0.0, 0.15, 0.3}}},
      // Sorted first; the wrap-around piece runs on past 1 to the first parameter.
      {{0.7, 0.2}, {{0.2, 0.45, 0.7}, {0.7, 0.95, 1.2}}},
      // A piece whose ends coincide is left out.
      {{0.2, 0.2, 0.6}, {{0.2, 0.4, 0.6}, {0.6, 0.9, 1.2}}},
  };
  for (const Case& c : cases) {
    CDrawObjectArray result;
    EXPECT_EQ(ellipse.SplitAtParameters(result, c.parameters), int(c.pieces.size()));
    // This check is fatal because the loop indexes the result by the expected number of pieces.
    ASSERT_EQ(result.GetSize(), qsizetype(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const auto& v = result[qsizetype(i)]->Vertices();
      ExpectNearPoint(v[4], EllipsePointAt(ellipse, c.pieces[i].from), 1e-12);
      ExpectNearPoint(v[5], EllipsePointAt(ellipse, c.pieces[i].middle), 1e-12);
      // The end may be a parameter above 1, such as 1.2, which must give the same point as 0.2.
      ExpectNearPoint(v[6], EllipsePointAt(ellipse, c.pieces[i].to), 1e-12);
    }
  }
}

// ---------------------------------------------------------------------------
// Stored record, drawing, hit tests and batch commands
// ---------------------------------------------------------------------------

TEST_F(CEllipseTest, RecordRoundTripThroughTheFactory) {
  CEllipse source({1, 2}, {7, 2}, {4, 4.5}, {4, -0.5}, 3, RGB(255, 0, 0), 2, 1);
  // Repeats x and y of vertex 1 and adds the height 1.5, the only height this test sets.
  source.Set3DVertex(1, 7, 2, 1.5);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(13);
    ASSERT_NE(dynamic_cast<CEllipse*>(read.get()), nullptr);
    // The version has to be set before Serialize, since the layout of the record depends on it.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 13);
    EXPECT_EQ(read->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(read->GetWidth(), 2);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    // Writing the loaded entity again must give the same bytes, which also covers stored fields
    // that have no check of their own here.
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D p;
    read->Get3DVertex(p, 1);
    // Records before version 4 carry no height, so it comes back as 0.
    EXPECT_EQ(p.z, version < 4 ? 0.0 : 1.5);
    EXPECT_STREQ(read->GetRuntimeClass()->m_className, "CEllipse");
  }
}

TEST_F(CEllipseTest, HitTestsAndExtents) {
  CEllipse ellipse = Ellipse({-5, 0}, {5, 0}, {0, 2}, {0, -2});
  CFRect box;
  ellipse.GetExtents(box);
  EXPECT_NEAR(box.left, -5.0, 1e-12);
  EXPECT_NEAR(box.right, 5.0, 1e-12);
  // Top is the larger y value here, as y points upwards in world coordinates.
  EXPECT_NEAR(box.top, 2.0, 1e-12);
  EXPECT_NEAR(box.bottom, -2.0, 1e-12);

  CFPoint nearest;
  EXPECT_NEAR(ellipse.DistanceToPoint({0, 5}, nearest), 3.0, 1e-9);
  ExpectNearPoint(nearest, {0, 2}, 1e-9);
  EXPECT_NEAR(ellipse.DistanceToPoint({-5, 0}, nearest), 0.0, 1e-12);

  EXPECT_TRUE(ellipse.CrossesRect(CFTransform(), CFRect(4, -1, 6, 1), 0));
  // The rectangle lies wholly within the ellipse and touches no part of its outline. Only the
  // curve counts, not the area it encloses.
  EXPECT_FALSE(ellipse.CrossesRect(CFTransform(), CFRect(-1, -1, 1, 1), 0));  // inside
  EXPECT_FALSE(ellipse.CrossesRect(CFTransform(), CFRect(10, 10, 12, 12), 0));
  CFTransform far;
  far.TranslateXY(100, 0);
  // The map is applied to the ellipse before the test: its right end (5, 0) moves to (105, 0),
  // inside the rectangle.
  EXPECT_TRUE(ellipse.CrossesRect(far, CFRect(104, -1, 106, 1), 0));
}

TEST_F(CEllipseTest, DrawsClosedChordsAndVertexMarks) {
  RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
  // Device and world rectangle have the same size and there is no margin, so one world unit is one
  // pixel and the recorded line ends can be compared with world values.
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 1000, 1000});
  view.SetWorldRect(CFRect(0, 0, 1000, 1000));
  CWorldDC dc{output, view};

  CEllipse ellipse = Ellipse({300, 500}, {700, 500}, {500, 600}, {500, 400});
  ellipse.DrawIt(&dc, CFTransform(), 0, 0);
  const std::vector<RecordingDeviceContext::Event> lines = output.Lines();
  ASSERT_GE(lines.size(), 10u);
  // Closed: the chords start and end at an end of the major axis.
  EXPECT_EQ(lines.front().from, lines.back().to);
  // The major axis lies at y = 500, so this shows that the chords begin on it.
  EXPECT_EQ(lines.front().from.y, 500);
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].from, lines[i - 1].to);

  // A tiny ellipse still gets the minimum of 10 chords.
  output.Clear();
  // The ellipse measures 0.01 by 0.004 units, far less than a pixel, so its size alone would not
  // call for this many chords.
  CEllipse tiny = Ellipse({500, 500}, {500.01, 500}, {500.005, 500.002}, {500.005, 499.998});
  tiny.DrawIt(&dc, CFTransform(), 0, 0);
  EXPECT_EQ(output.Lines().size(), 10u);

  output.Clear();
  ellipse.DrawIt(&dc, CFTransform(), 0, 1);
  EXPECT_GT(output.Lines().size(), lines.size());  // four marks added
}

TEST_F(CEllipseTest, ExplodesIntoJoinedArcsAndOffsetsInwards) {
  const EllipseShape shape{{10, 5}, 6.0, 2.0, 0.3};
  // The entity reads this setting itself when it is exploded. The test therefore changes the
  // shared settings object and writes the saved value back after the loop.
  Settings& configuration = *GetSettingValues();
  const int saved = configuration.ExplodeEllipseToArcs;
  for (const int n : {4, 16}) {
    SCOPED_TRACE(n);
    configuration.ExplodeEllipseToArcs = n;
    CEllipse ellipse = MakeEllipse(shape);
    CDrawObjectArray pieces;
    CFTransform move;
    move.TranslateXY(1, 0);
    ellipse.ExplodeXf(nullptr, pieces, move);
    ASSERT_EQ(pieces.GetSize(), n);
    double length = 0.0;
    for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
      ASSERT_EQ(pieces[i]->GetTypeCode(), 3);
      CFPoint end;
      CFPoint next;
      pieces[i]->GetEndPoint(end);
      // The modulo pairs the last piece with piece 0, so the closing joint is checked like the
      // others.
      pieces[(i + 1) % pieces.GetSize()]->GetStartPoint(next);
      ExpectNearPoint(end, next, 1e-9);  // the arcs join into a closed loop
      length += pieces[i]->GetLength();
    }
    // Circular arcs only approximate the ellipse, so the total length is allowed to differ by 2
    // percent.
    EXPECT_NEAR(length, ellipse.GetLength(), 0.02 * length);
    // Moved after exploding; the four-centre arcs touch the ellipse at the axis ends only.
    CFPoint first;
    pieces[0]->GetStartPoint(first);
    if (n == 4)
      first = pieces[0]->Vertices()[1];  // the end of the second axis
    // The pieces were moved by (1, 0) but the shape was not, so the shift is taken off before the
    // point is tested.
    EXPECT_NEAR(shape.Implicit(first - CFPoint(1, 0)), 1.0, 1e-9);
  }
  configuration.ExplodeEllipseToArcs = saved;

  // A positive distance offsets towards the inside: the parameter runs counter-clockwise.
  CEllipse circle = MakeEllipse({{0, 0}, 5.0, 5.0, 0.0});
  // The result is a separate object of type 6. Each of its 101 vertices must lie at 5 - 1 = 4 from
  // the centre.
  const std::unique_ptr<CDrawObject> offset = circle.Offset(1.0, 0.0);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->GetTypeCode(), 6);
  EXPECT_EQ(offset->GetVertexCount(), 101);
  for (const CFPoint& v : offset->Vertices())
    EXPECT_NEAR(VectorLength(v), 4.0, 1e-9);
}

// A 32 x 32 image of a rotated ellipse and, inside it, a clockwise elliptical
// arc, compared with the reviewed reference image.
TEST_F(CEllipseTest, GoldenImage) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 32, 32});
  // World y from 0 to 32 fills the 32 pixel rows, so one world unit is one pixel here as well.
  view.SetWorldRect(CFRect(0, 32, 32, 0));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(0, 255, 255));
  dc.SelectPen(&pen);
  const EllipseShape outer{{16, 16}, 14.0, 7.0, 0.5};
  MakeEllipse(outer).DrawIt(&dc, GetIdentityMatrix(), 0, 0);
  const EllipseShape inner{{16, 16}, 8.0, 4.0, -0.4};
  // The angles 0, -1.5 and -3 of the arc decrease, with the middle point half way. This is what
  // makes the arc clockwise.
  const std::array<CFPoint, 4> v = inner.Axes();
  CEllArc arc(v[0], v[1], v[2], v[3], inner.At(0.0), inner.At(-1.5), inner.At(-3.0), 0, RGB(255, 255, 255), 0,
              0);
  arc.DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("ellipse.png"));
}

TEST_F(CEllipseTest, BatchCommands) {
  RecordingBatchWriter writer;
  // The second axis is centred at (4, 4.5) and the first at (4, 2). Writing must not square the
  // axes first, so all four vertices have to come out unchanged.
  CEllipse ellipse({1, 2}, {7, 2}, {4, 9}, {4, 0}, 0, RGB(255, 0, 0), 2, 0);  // stored as they are
  EXPECT_EQ(ellipse.WriteBatchCommands(writer), 1);
  // The first four recorded calls are skipped. After them exactly the command and vertices 0 to 3,
  // in this order, may follow.
  EXPECT_EQ(writer.calls.mid(4), (QStringList{QStringLiteral("command 34006"), QStringLiteral("point 1,2"),
                                              QStringLiteral("point 7,2"), QStringLiteral("point 4,9"),
                                              QStringLiteral("point 4,0")}));
}

}  // namespace
