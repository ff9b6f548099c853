// The line entity: its stored record (golden bytes in file versions 3 and 4,
// round trips), geometry, hit tests, extents, transforms and vertex operations as
// tables, device sampling, drawing, the bearing label cache, the property list,
// the information text and the batch commands.
#include "entities/CLine.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "drawing/UnitSettingsScope.h"
#include "entities/BatchCommandWriter.h"
#include "entities/BearingLabels.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/XDataMgr.h"
#include "entities/RecordingScreen.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A context whose view zoom can be set and whose label placer puts one short
// line per label on a chosen layer, counting its calls.
class LabelContext : public TestDrawObjectContext {
public:
  // The tests set the zoom directly, without building a view.
  double GetViewZoomScale() override { return zoom; }
  // Stands in for the real label placement with one short line, from which the tests can tell how
  // often, with which text factor and under which transform a label was placed.
  void PlaceCurveLabels(const CFTransform& t, CDrawObjectArray& pieces, CDrawObject& object,
                        const BearingLabel& label) override {
    // Counts real placements. A label served from the line's cache does not reach this method, so
    // the count shows whether the cache was used.
    ++placements;
    // The label's values are one raw block whose first eight bytes hold the text factor as a
    // double. Copying the bytes avoids reading through a pointer that might not be aligned.
    std::memcpy(&lastTextFactor, label.vars.data(), sizeof lastTextFactor);
    CFPoint start = object.Vertex(0);
    TransformPoint(start, start, t);
    // The start is transformed before the piece is made, so the piece shows which transform was
    // used: under a shift by (5,5), a line from (0,0) gets a piece that starts at (5,5).
    pieces.Add(std::make_unique<CLine>(start, start + CFPoint(1, 1), pieceLayer, RGB(0, 0, 255), 0, 0));
  }

  double zoom = 1.0;
  int placements = 0;
  double lastTextFactor = 0.0;
  // Lets a test put the label on a layer other than the line's own, and then hide that layer.
  int pieceLayer = 0;
};

class CLineTest : public ::testing::Test {
protected:
  // Installs the two contexts, then fills the tables that the records refer to: linetype 1 is
  // "DASHED" and layer 3 is "WALLS". The golden bytes contain these names.
  CLineTest() : m_scope(m_context), m_displayScope(m_display) {
    std::vector<LinetypeFileLine> records(2);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords(std::move(records));
    m_context.Layers().SetLayerName(3, QStringLiteral("WALLS"));
  }

  // Builds an enabled label with the text factor 1.0. The parameter decides whether its text keeps
  // its size on screen when the view zooms.
  static BearingLabel Label(bool followsZoom) {
    BearingLabel label;
    label.enabled = true;
    label.font = QStringLiteral("Simplex");
    const double one = 1.0;
    std::memcpy(label.vars.data(), &one, sizeof one);
    const qint32 flag = followsZoom ? 1 : 0;
    // The flag is a 32-bit integer at byte 60 of the raw block. The offset and the width must
    // match what the line reads, or the label would silently not follow the zoom.
    std::memcpy(label.vars.data() + 60, &flag, sizeof flag);
    return label;
  }

  // The order of these members matters: each context is declared before the scope that refers to
  // it, so it is constructed earlier and destroyed later than its scope.
  LabelContext m_context;
  ScopedDrawObjectContext m_scope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

using Screen = RecordingScreen;

// A plain white line on layer 0 with width 0 and linetype 0, for the tests that are about
// geometry.
CLine Line(double x1, double y1, double x2, double y2) {
  return CLine(CFPoint(x1, y1), CFPoint(x2, y2), 0, RGB(255, 255, 255), 0, 0);
}

// Shaped like the result of Vertices(), so expected ends can be compared with a line directly.
std::vector<CFPoint> Ends(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y2}};
}

CFTransform Translation(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

// Layer 3 "WALLS", red, width 2, linetype 1 "DASHED", from (1, 2, 0) to (3.5, -4, 2.5).
const QByteArray kLineV3 = QByteArray::fromHex(
    "03000000"                          // layer
    "ff000000"                          // colour
    "02000000"                          // width
    "01000000"                          // linetype
    "0000000000000000"                  // stored value
    "00000000"                          // record version
    "00000000"                          // stored integer
    "0557414c4c53"                      // "WALLS"
    "06444153484544"                    // "DASHED"
    "02000000"                          // two vertices
    "000000000000f03f0000000000000040"  // (1, 2)
    "0000000000000c4000000000000010c0"  // (3.5, -4)
    "00000000");                        // reserved
// Version 4 appends the extended-data list.
const QByteArray kExtendedData = QByteArray::fromHex(
    "01000000"                            // extended data follows
    "02000000"                            // two items
    "01000000033344300000000000000000"    // double "3D0" = 0
    "01000000033344310000000000000440");  // double "3D1" = 2.5
// A version 4 record is the version 3 record with more bytes at its end. Both parts are defined
// earlier in this file, so they are ready when this constant is initialised.
const QByteArray kLineV4 = kLineV3 + kExtendedData;

// Fixes the stored layout byte by byte, because drawings already saved depend on it. Version 3
// stores x and y alone; the heights 0 and 2.5 appear in the list that version 4 adds.
TEST_F(CLineTest, GoldenBytesInVersions3And4) {
  CLine line(Point3D{1, 2, 0}, Point3D{3.5, -4, 2.5}, 3, RGB(255, 0, 0), 2, 1);
  EXPECT_EQ(RecordOf(line, 3).toHex(), kLineV3.toHex());
  EXPECT_EQ(RecordOf(line, 4).toHex(), kLineV4.toHex());
  // The measured size must equal the number of bytes really written.
  EXPECT_EQ(CDrawObjectPtrArray::MeasureRecord(line, 4), kLineV4.size());
}

// Writes a line that carries extended data, lets the factory create the object for the reading
// side, and checks what each version can and cannot keep.
TEST_F(CLineTest, RecordRoundTripThroughTheFactory) {
  CLine source(Point3D{1, 2, 0}, Point3D{3.5, -4, 2.5}, 3, RGB(255, 0, 0), 2, 1);
  // Width by layer, the bearing label and drawing on top are set here because, like the z values,
  // they are expected back from version 4 on.
  source.SetWidthByLayer(true);
  SetBearingLabel(source, Label(true));
  source.SetDrawnOnTop(true);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    // Type code 2 must produce a CLine; this is how an object is created when nothing but its
    // stored code is known.
    std::unique_ptr<CDrawObject> read = CreateDrawObject(2);
    ASSERT_NE(dynamic_cast<CLine*>(read.get()), nullptr);
    // Must come before Serialize, which gets no version of its own and has to know whether
    // extended data follows.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 2);
    EXPECT_EQ(read->GetLayer(), 3);
    EXPECT_EQ(read->GetLayerName(), QStringLiteral("WALLS"));
    EXPECT_EQ(read->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(read->GetWidth(), 2);
    EXPECT_EQ(read->GetLineType(), 1);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    // Writing the object that was read must give the same bytes again, which also covers fields
    // that have no check of their own here.
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D end;
    read->Get3DVertex(end, 1);
    BearingLabel label;
    // In version 3 the end's height of 2.5 comes back as 0 and the label is gone, so the checks
    // after this branch would not hold.
    if (version < 4) {
      // Files before version 4 carry no extended data.
      EXPECT_EQ(end.z, 0.0);
      EXPECT_FALSE(GetBearingLabel(*read, label));
      continue;
    }
    EXPECT_EQ(end.z, 2.5);
    EXPECT_TRUE(read->IsWidthByLayer());
    EXPECT_TRUE(read->IsDrawnOnTop());
    ASSERT_TRUE(GetBearingLabel(*read, label));
    // Compares the whole raw block of the label, including the zoom flag.
    EXPECT_EQ(label.vars, Label(true).vars);
  }
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

TEST_F(CLineTest, LengthAngleAndParameters) {
  struct Case {
    const char* name;
    std::vector<CFPoint> ends;
    double length;
    double angle;
    CFPoint probe;
    bool hasParameter;
    double parameter;
  };
  // The parameter comes from x alone unless the line is vertical: the probe (1.5, 99) lies far off
  // the line but gives 1.5 / 3 = 0.5. A vertical line uses y instead, 1 / 4 = 0.25. A line without
  // a usable length has no parameter and the angle 0, although a tiny one of 0.000005 each way
  // still reports its length.
  const Case cases[] = {
      {"3-4-5", Ends(0, 0, 3, 4), 5.0, std::atan2(4.0, 3.0), {1.5, 99}, true, 0.5},
      {"vertical up uses y", Ends(0, 0, 0, 4), 4.0, kHalfPi, {9, 1}, true, 0.25},
      {"vertical down", Ends(0, 0, 0, -4), 4.0, kThreeHalfPi, {0, -3}, true, 0.75},
      {"leftwards", Ends(0, 0, -10, 0), 10.0, kPi, {-2.5, 0}, true, 0.25},
      {"zero length", Ends(2, 2, 2, 2), 0.0, 0.0, {2, 2}, false, 0.0},
      {"below the tolerances",
       Ends(0, 0, 0.000005, 0.000005),
       std::hypot(0.000005, 0.000005),
       0.0,
       {0, 0},
       false,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    EXPECT_NEAR(line.GetLength(), c.length, 1e-12);
    EXPECT_NEAR(line.GetAngle(), c.angle, 1e-12);
    // The characteristic size is three times the length, for example 15 for the 3-4-5 line.
    EXPECT_NEAR(line.GetCharacteristicSize(), 3 * c.length, 1e-12);
    double t = -7.0;
    EXPECT_EQ(line.GetParameterAtPoint(t, c.probe), c.hasParameter);
    // The parameter is compared just where one was found; for a refused line its value is left
    // open.
    if (c.hasParameter) {
      EXPECT_NEAR(t, c.parameter, 1e-12);
    }
  }
}

TEST_F(CLineTest, ParameterAtDistance) {
  struct Case {
    std::vector<CFPoint> ends;
    double distance;
    bool found;
    double parameter;
  };
  // The parameter is the distance divided by the length, 1 / 4 = 0.25. Both ends belong to the
  // line, but 4.000001 and -0.1 are refused, even though the call passes 0.001 as its last
  // argument.
  const Case cases[] = {
      {Ends(0, 0, 4, 0), 4.0, true, 1.0},
      {Ends(0, 0, 4, 0), 1.0, true, 0.25},
      {Ends(0, 0, 4, 0), 0.0, true, 0.0},
      {Ends(0, 0, 4, 0), 4.000001, false, 0.0},
      {Ends(0, 0, 4, 0), -0.1, false, 0.0},
      // 0/0 of a zero-length line: the start, never NaN.
      {Ends(1, 1, 1, 1), 0.0, true, 0.0},
      {Ends(1, 1, 1, 1), 0.5, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    // Starts at a value that no case expects, so a call that reports success without setting it is
    // noticed.
    double t = -7.0;
    EXPECT_EQ(line.ParameterAtDistance(t, c.distance, 0.001), c.found);
    if (c.found) {
      // On a line without length, distance 0 would lead to 0 / 0. The check for NaN names that
      // failure, where the comparison below would merely report a difference.
      EXPECT_FALSE(std::isnan(t));
      EXPECT_EQ(t, c.parameter);
    }
  }
}

TEST_F(CLineTest, PointsAndDirectionsAtParameters) {
  // The line rises from z 0 to z 8 over a length of 10, so the 3D point at 0.25 is (2.5, 0, 2).
  CLine line(Point3D{0, 0, 0}, Point3D{10, 0, 8}, 0, 0, 0, 0);
  CFPoint p;
  EXPECT_TRUE(line.PointAtParameter(p, 2.0));  // not clamped
  EXPECT_EQ(p, CFPoint(20, 0));
  EXPECT_TRUE(line.PointAtParameter(p, -0.5));
  EXPECT_EQ(p, CFPoint(-5, 0));
  Point3D q;
  EXPECT_TRUE(line.Point3DAtParameter(q, 0.25));
  EXPECT_EQ(q, (Point3D{2.5, 0, 2}));
  CFPoint d;
  // The direction is the end minus the start, the same at each parameter and as long as the line
  // itself. A caller that needs a unit vector has to divide by the length.
  EXPECT_TRUE(line.DirectionAtParameter(d, 0.9));
  EXPECT_EQ(d, CFPoint(10, 0));  // not normalised

  // Both new ends are taken from the old line: -1 gives x -10 and 2 gives x 20. Had the second
  // been worked out after the start had moved, it would have landed at -10 + 2 x 30 = 50 or at
  // some other wrong place.
  EXPECT_TRUE(line.SetToParameters(-1.0, 2.0));
  ExpectNearPoints(line.Vertices(), Ends(-10, 0, 20, 0), 1e-9);
}

TEST_F(CLineTest, ExtendSplitAndOffset) {
  struct Extend {
    const char* name;
    bool atStart;
    double parameter;
    std::vector<CFPoint> result;
  };
  // The parameter, not the method, decides which end moves: above 1 it is the end, below 0 the
  // start, and in between neither. ExtendStart with 1.5 on a line from 0 to 10 therefore moves the
  // end to 15.
  const Extend extends[] = {
      {"end past 1 moves the end", false, 1.5, Ends(0, 0, 15, 0)},
      {"end below 0 moves the start", false, -0.5, Ends(-5, 0, 10, 0)},
      {"end inside: unchanged copy", false, 0.5, Ends(0, 0, 10, 0)},
      {"start below 0 moves the start", true, -0.5, Ends(-5, 0, 10, 0)},
      {"start past 1 moves the end", true, 1.5, Ends(0, 0, 15, 0)},
      {"start inside: unchanged copy", true, 0.5, Ends(0, 0, 10, 0)},
  };
  CLine line = Line(0, 0, 10, 0);
  for (const Extend& e : extends) {
    SCOPED_TRACE(e.name);
    const std::unique_ptr<CDrawObject> result =
        e.atStart ? line.ExtendStart(e.parameter) : line.ExtendEnd(e.parameter);
    // The result is a new object and must again be a line, not some more general curve.
    ASSERT_NE(dynamic_cast<CLine*>(result.get()), nullptr);
    ExpectNearPoints(result->Vertices(), e.result, 1e-9);
  }
  // The extensions returned copies, so the source must still have its first ends.
  ExpectNearPoints(line.Vertices(), Ends(0, 0, 10, 0), 1e-9);

  struct Offset {
    double distance;
    std::vector<CFPoint> result;
  };
  // A positive distance lies to the left of the direction from start to end: for a line running
  // right, 1.0 moves it up to y 1 and -1.0 down to y -1.
  for (const Offset& o : {Offset{1.0, Ends(0, 1, 10, 1)}, Offset{-1.0, Ends(0, -1, 10, -1)}}) {
    SCOPED_TRACE(o.distance);
    ExpectNearPoints(line.Offset(o.distance, 0.0)->Vertices(), o.result, 1e-9);
  }

  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  CLine flat = Line(0, 0, 4, 0);
  // A quarter of the length 4 puts the cut at x 1, the end of the first part and the start of the
  // second.
  ASSERT_TRUE(flat.SplitAtParameter(first, second, 0.25));
  ExpectNearPoints(first->Vertices(), Ends(0, 0, 1, 0), 1e-9);
  ExpectNearPoints(second->Vertices(), Ends(1, 0, 4, 0), 1e-9);
  // Splitting a flat line must not turn its parts into 3D lines.
  EXPECT_FALSE(first->HasAny3DPoint());

  CLine sloped(Point3D{0, 0, 0}, Point3D{4, 0, 8}, 0, 0, 0, 0);
  // Reuses the two pointers, so the parts from the split above are replaced by the new ones.
  ASSERT_TRUE(sloped.SplitAtParameter(first, second, 0.25));
  Point3D shared;
  first->Get3DVertex(shared, 1);
  // The height is interpolated like x: 0.25 x 8 = 2. Both parts must have the same point here, or
  // a gap would open in z.
  EXPECT_EQ(shared, (Point3D{1, 0, 2}));
  second->Get3DVertex(shared, 0);
  EXPECT_EQ(shared, (Point3D{1, 0, 2}));
  second->Get3DVertex(shared, 1);
  EXPECT_EQ(shared, (Point3D{4, 0, 8}));
}

TEST_F(CLineTest, ExtendLimits) {
  struct Case {
    const char* name;
    std::vector<CFPoint> ends;
    CFRect bounds;
    double minimum;
    double maximum;
  };
  // The range is at least -2.5 to 2.5 and grows when the bounds reach further. With bounds from x
  // -30 to 40 on a line from 0 to 10 it becomes -30 / 10 = -3 and 40 / 10 = 4. On the reversed
  // line x 40 lies before the start, (10 - 40) / 10 = -3, and x -30 gives 4. A line without length
  // keeps the minimum range, since it has nothing to divide by.
  const Case cases[] = {
      {"bounds inside the span", Ends(0, 0, 10, 0), CFRect(2, -1, 8, 1), -2.5, 2.5},
      {"bounds far beyond", Ends(0, 0, 10, 0), CFRect(-30, -1, 40, 1), -3.0, 4.0},
      {"reversed line", Ends(10, 0, 0, 0), CFRect(-30, -1, 40, 1), -3.0, 4.0},
      {"zero length", Ends(1, 1, 1, 1), CFRect(-30, -1, 40, 1), -2.5, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    EXPECT_NEAR(line.GetMinExtendParameter(c.bounds), c.minimum, 1e-12);
    EXPECT_NEAR(line.GetMaxExtendParameter(c.bounds), c.maximum, 1e-12);
  }
}

// ---------------------------------------------------------------------------
// Hit tests, extents, transforms and vertex operations
// ---------------------------------------------------------------------------

TEST_F(CLineTest, RectangleHits) {
  // Sets three questions side by side that are easy to confuse: whether the line crosses the
  // border, whether it shares anything with the rectangle, and whether it lies inside entirely.
  struct Case {
    const char* name;
    std::vector<CFPoint> ends;
    CFTransform t;
    bool crosses;
    bool intersects;
    bool inside;
  };
  const CFRect window(0, 0, 10, 10);
  // A line wholly inside intersects but does not cross. A line along an edge answers yes to all
  // three questions, so the border counts as part of the window. Touching an edge with one end is
  // enough for a crossing.
  const Case cases[] = {
      {"through two sides", Ends(-5, 5, 15, 5), CFTransform(), true, true, false},
      {"wholly inside", Ends(2, 2, 8, 8), CFTransform(), false, true, true},
      {"through the corners", Ends(-5, -5, 15, 15), CFTransform(), true, true, false},
      {"outside", Ends(-5, 12, 15, 12), CFTransform(), false, false, false},
      {"along an edge", Ends(0, 0, 10, 0), CFTransform(), true, true, true},
      {"crossing only once moved", Ends(20, 5, 30, 5), Translation(-15, 0), true, true, false},
      {"ending on an edge", Ends(-5, 5, 0, 5), CFTransform(), true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    EXPECT_EQ(line.CrossesRect(c.t, window, 0), c.crosses);
    EXPECT_EQ(line.IntersectsRect(c.t, window, 0), c.intersects);
    // This question takes no transform, so the moved case is judged by its own points, x 20 to 30,
    // and is not inside.
    EXPECT_EQ(line.IsInsideWindow(window), c.inside);
    // For a line the answer is false even here, where both ends lie well within the rectangle.
    EXPECT_FALSE(line.AnyVertexInRectStrict(CFRect(-100, -100, 100, 100)));
  }
  // With a single vertex there is no segment to test, so the answer is no, although the point
  // (5,5) lies inside the window.
  CLine lonely;
  lonely.AddVertex(CFPoint(5, 5));
  EXPECT_FALSE(lonely.CrossesRect(CFTransform(), window, 0));
}

TEST_F(CLineTest, PicksAndPolygons) {
  struct Case {
    const char* name;
    std::vector<CFPoint> ends;
    CFPoint point;
    double distance;
    CFPoint nearest;
  };
  // Beyond the end, the distance runs to the end point and not to the extended line: from (13,4)
  // to (10,0) it is 5. A line without length is treated as its single point.
  const Case cases[] = {
      {"beside the middle", Ends(0, 0, 10, 0), {4, 3}, 3.0, {4, 0}},
      {"past the end", Ends(0, 0, 10, 0), {13, 4}, 5.0, {10, 0}},
      {"zero length", Ends(3, 4, 3, 4), {0, 0}, 5.0, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    CFPoint nearest;
    int part = -1;
    const double d = line.DistanceToPointXf(CFTransform(), c.point, nearest, part);
    EXPECT_NEAR(d, c.distance, 1e-12);
    EXPECT_EQ(nearest, c.nearest);
  }

  const std::vector<CFPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  CLine inside = Line(2, 2, 8, 8);
  CLine across = Line(5, 5, 15, 5);
  EXPECT_TRUE(inside.IsInsidePolygon(CFTransform(), square, 0));
  EXPECT_FALSE(across.IsInsidePolygon(CFTransform(), square, 0));
  EXPECT_TRUE(across.CrossesPolygon(CFTransform(), square, false, 0));
  EXPECT_FALSE(inside.CrossesPolygon(CFTransform(), square, false, 0));
  // The flag decides whether a line that lies wholly inside counts as a hit; with false, as above,
  // just a line that meets the border does.
  EXPECT_TRUE(inside.CrossesPolygon(CFTransform(), square, true, 0));
  CLine reversed = Line(8, 8, 2, 2);
  // Two lines count as duplicates whichever way round their ends are stored.
  EXPECT_TRUE(inside.IsDuplicateOf(&reversed));
}

TEST_F(CLineTest, TransformsAndExtents) {
  CFTransform rotate;
  rotate.Rotate(kHalfPi);
  CFTransform mirrorX;  // reflection in the x axis
  mirrorX.Scale(1, -1);
  // Built in two steps: (1,2) is reflected to (1,-2), and the quarter turn then takes that to
  // (2,1), which is the point with x and y exchanged.
  CFTransform mirror45;  // reflection in the line y = x
  mirror45.Scale(1, -1);
  mirror45.Rotate(kHalfPi);
  CFTransform scale;
  scale.Scale(2, 3);

  struct Case {
    const char* name;
    // The changes have different signatures, so each case wraps its call in a function that takes
    // the line.
    std::function<void(CLine&)> apply;
    std::vector<CFPoint> result;
    CFRect extents;
  };
  const Case cases[] = {
      {"transform", [&](CLine& l) { l.Transform(rotate); }, Ends(-2, 1, -4, 3), CFRect(-4, 1, -2, 3)},
      {"mirror in the x axis", [&](CLine& l) { l.Mirror(CFPoint(0, 0), CFPoint(1, 0), mirrorX); },
       Ends(1, -2, 3, -4), CFRect(1, -4, 3, -2)},
      {"mirror in y = x", [&](CLine& l) { l.Mirror(CFPoint(0, 0), CFPoint(1, 1), mirror45); },
       Ends(2, 1, 4, 3), CFRect(2, 1, 4, 3)},
      {"rotate", [](CLine& l) { l.Rotate(kPi); }, Ends(-1, -2, -3, -4), CFRect(-3, -4, -1, -2)},
      {"scale x and y", [](CLine& l) { l.ScaleXY(CFPoint(2, -1)); }, Ends(2, -2, 6, -4),
       CFRect(2, -4, 6, -2)},
      {"move", [](CLine& l) { EXPECT_TRUE(l.Move(Translation(5, 0))); }, Ends(6, 2, 8, 4),
       CFRect(6, 2, 8, 4)},
      {"stretch the end", [](CLine& l) { l.StretchInRect(Translation(1, 1), CFRect(2, 3, 4, 5)); },
       Ends(1, 2, 4, 5), CFRect(1, 2, 4, 5)},
      {"stretch in a polygon",
       [](CLine& l) {
         // The polygon covers x 0 to 2 and y 0 to 3. The start (1,2) is inside and moves to (0,2);
         // the end (3,4) is outside and stays.
         l.StretchInPolygon(Translation(-1, 0), {{0, 0}, {2, 0}, {2, 3}, {0, 3}});
       },
       Ends(0, 2, 3, 4), CFRect(0, 2, 3, 4)},
      {"reverse", [](CLine& l) { l.Reverse(); }, Ends(3, 4, 1, 2), CFRect(1, 2, 3, 4)},
      {"move a grip", [](CLine& l) { l.MoveGrip(1, CFPoint(0, 9)); }, Ends(1, 2, 0, 9), CFRect(0, 2, 1, 9)},
      {"set the end point", [](CLine& l) { l.SetEndPoint(CFPoint(-1, -1)); }, Ends(1, 2, -1, -1),
       CFRect(-1, -1, 1, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new line for each case, so the changes do not build on one another.
    CLine line = Line(1, 2, 3, 4);
    CFRect before;
    line.GetExtents(before);  // a cache that every change must keep right
    c.apply(line);
    ExpectNearPoints(line.Vertices(), c.result, 1e-9);
    CFRect extents;
    // Asked a second time after the change; the old rectangle here would mean that the change did
    // not reach the stored extents.
    line.GetExtents(extents);
    EXPECT_NEAR(extents.left, c.extents.left, 1e-9);
    EXPECT_NEAR(extents.bottom, c.extents.bottom, 1e-9);
    EXPECT_NEAR(extents.right, c.extents.right, 1e-9);
    EXPECT_NEAR(extents.top, c.extents.top, 1e-9);
  }

  CLine line = Line(1, 2, 3, 4);
  CFRect r;
  line.GetExtentsXf(r, scale);
  // The corners (1,2) and (3,4) are scaled by 2 and 3, which gives (2,6) and (6,12). The line
  // itself is not changed by the question.
  EXPECT_EQ(r, CFRect(2, 6, 6, 12));
  const std::unique_ptr<CDrawObject> moved = line.CloneTransformed(Translation(1, 1));
  ASSERT_NE(dynamic_cast<CLine*>(moved.get()), nullptr);
  ExpectNearPoints(moved->Vertices(), Ends(2, 3, 4, 5), 1e-9);
  // Transforming a clone must leave the source where it was.
  ExpectNearPoints(line.Vertices(), Ends(1, 2, 3, 4), 1e-9);
}

TEST_F(CLineTest, VertexOperations) {
  CLine line = Line(1, 2, 3, 4);
  struct Case {
    const char* name;
    std::function<CFPoint()> ask;
    CFPoint expected;
  };
  // Each case asks one question of the same line from (1,2) to (3,4); none of the questions
  // changes it, so their order does not matter.
  const Case cases[] = {
      {"first",
       [&] {
         CFPoint p;
         line.GetFirstVertex(p);
         return p;
       },
       {1, 2}},
      {"last",
       [&] {
         CFPoint p;
         line.GetLastVertex(p);
         return p;
       },
       {3, 4}},
      {"start",
       [&] {
         CFPoint p;
         line.GetStartPoint(p);
         return p;
       },
       {1, 2}},
      {"end",
       [&] {
         CFPoint p;
         line.GetEndPoint(p);
         return p;
       },
       {3, 4}},
      {"centre",
       [&] {
         CFPoint p;
         // For a line this gives the first vertex, (1,2), and not the midpoint, which would be
         // (2,3).
         line.GetCenter(p);
         return p;
       },
       {1, 2}},
      {"grip 1",
       [&] {
         CFPoint p;
         line.GetGripPoint(p, 1);
         return p;
       },
       {3, 4}},
      {"far end from near the start",
       [&] {
         CFPoint p;
         // (0,0) is closer to the start, so the answer is the other end, (3,4).
         line.GetFarEnd(p, CFPoint(0, 0));
         return p;
       },
       {3, 4}},
      {"far end from near the end",
       [&] {
         CFPoint p;
         line.GetFarEnd(p, CFPoint(9, 9));
         return p;
       },
       {1, 2}},
      {"nearest end",
       [&] {
         CFPoint p;
         int i = 0;
         // (2.9, 4) is 0.1 away from the end and much further from the start. The last argument
         // also receives a value, which this case does not check.
         line.NearestEndPointPoint(p, CFPoint(2.9, 4), i);
         return p;
       },
       {3, 4}},
      {"vertex 2 does not exist",
       [&] {
         // Starts away from the origin, so that the expected (0,0) must come from the call. An
         // index past the last vertex gives the origin rather than failing.
         CFPoint p(5, 5);
         p = line.Vertex(2);
         return p;
       },
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ask(), c.expected);
  }
  EXPECT_EQ(line.GetGripCount(), 2);
  // The point is 0.05 away from the end, within the tolerance of 0.1.
  EXPECT_TRUE(line.IsEndPointNear(CFPoint(3, 4.05), 0.1));
}

// ---------------------------------------------------------------------------
// Device points and drawing
// ---------------------------------------------------------------------------

TEST_F(CLineTest, DevicePoints) {
  Screen screen;
  struct Case {
    const char* name;
    std::vector<CFPoint> ends;
    int step;
    size_t count;
  };
  // The count is the length in pixels divided by the step and held between 6 and 50. So 20 pixels
  // give 20 points, 300 / 10 gives 30, 3 pixels are raised to 6 and 1000 are cut to 50. A step of
  // 0 must end at one of the limits too: 50 for a line with a length, 6 for one without.
  const Case cases[] = {
      {"3 pixels", Ends(100, 100, 103, 100), 1, 6},
      {"20 pixels", Ends(100, 100, 120, 100), 1, 20},
      {"1000 pixels", Ends(0, 500, 1000, 500), 1, 50},
      {"vertical, downwards", Ends(100, 400, 100, 100), 10, 30},
      {"zero length", Ends(100, 100, 100, 100), 1, 6},
      {"no step", Ends(100, 100, 120, 100), 0, 50},
      {"zero length, no step: 0 / 0", Ends(100, 100, 100, 100), 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line = Line(c.ends[0].x, c.ends[0].y, c.ends[1].x, c.ends[1].y);
    std::vector<CFPoint> points;
    // The table is constant, so the step is handed over in a copy of its own.
    int step = c.step;
    line.GetDevicePoints(&screen.dc, CFTransform(), points, step);
    ASSERT_EQ(points.size(), c.count);
    const POINT first = screen.dc.WorldToDevice(c.ends[0]);
    const POINT last = screen.dc.WorldToDevice(c.ends[1]);
    // Whatever the count, the first and last samples must be the exact pixels of the ends, so that
    // neighbouring lines still meet.
    EXPECT_EQ(points.front(), CFPoint(first.x, first.y));
    EXPECT_EQ(points.back(), CFPoint(last.x, last.y));
  }
}

TEST_F(CLineTest, DrawsOneSegmentOrItsLinetype) {
  Screen screen;
  CLine plain = Line(100, 100, 200, 100);
  plain.DrawIt(&screen.dc, CFTransform(), 0, 0);
  std::vector<RecordingDeviceContext::Event> lines = screen.output.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].from, screen.dc.WorldToDevice(CFPoint(100, 100)));
  // Linetype 0 is continuous and goes straight to the device, without the linetype stroker.
  EXPECT_EQ(m_display.linetypeStrokes, 0);

  // A linetype draws through the linetype stroker with the line's number and name.
  CLine dashed(CFPoint(100, 100), CFPoint(200, 100), 0, RGB(255, 255, 255), 0, 1);
  dashed.DrawIt(&screen.dc, CFTransform(), 0, 0);
  EXPECT_EQ(m_display.linetypeStrokes, 1);
  EXPECT_EQ(m_display.lastLinetypeName, QStringLiteral("DASHED"));
  EXPECT_EQ(m_display.lastLinetypeNumber, 1);

  // "DisableLT" draws every line plain.
  Settings& configuration = *GetSettingValues();
  // The setting is shared by the whole program, so it is changed for one drawing and put back
  // before anything is checked.
  const int disableLT = std::exchange(configuration.DisableLT, 1);
  dashed.DrawIt(&screen.dc, CFTransform(), 0, 0);
  configuration.DisableLT = disableLT;
  // Still 1, the count from the drawing before: the third drawing did not reach the stroker.
  EXPECT_EQ(m_display.linetypeStrokes, 1);

  // End marks only without a transform; a line with one vertex draws nothing.
  screen.output.Clear();
  // The last argument asks for marks at the ends, which come on top of the one line.
  plain.DrawIt(&screen.dc, CFTransform(), 0, 1);
  const size_t withMarks = screen.output.Lines().size();
  EXPECT_GT(withMarks, 1u);
  screen.output.Clear();
  // Under a shift the same request draws the line alone.
  plain.DrawIt(&screen.dc, Translation(1, 0), 0, 1);
  EXPECT_EQ(screen.output.Lines().size(), 1u);
  screen.output.Clear();
  CLine lonely;
  lonely.AddVertex(CFPoint(5, 5));
  lonely.DrawIt(&screen.dc, CFTransform(), 0, 1);
  EXPECT_TRUE(screen.output.Lines().empty());
}

// ---------------------------------------------------------------------------
// Bearing label cache
// ---------------------------------------------------------------------------

TEST_F(CLineTest, BearingLabelIsBuiltOncePerZoomAndVertices) {
  // Without a label there is nothing to build: the call says so and the placer is not asked.
  CLine line = Line(0, 0, 10, 0);
  EXPECT_FALSE(line.BuildBearingLabel(CFTransform()));
  EXPECT_EQ(m_context.placements, 0);

  SetBearingLabel(line, Label(false));
  EXPECT_TRUE(line.BuildBearingLabel(CFTransform()));
  // The second call also answers true, but from the pieces already there, so the count stays at 1.
  EXPECT_TRUE(line.BuildBearingLabel(CFTransform()));
  EXPECT_EQ(m_context.placements, 1);
  // A scale of 0 belongs to a label that does not follow the zoom; one that does keeps the zoom it
  // was built for, as the next test shows.
  EXPECT_EQ(line.GetLabelScale(), 0.0);
  m_context.zoom = 3.0;  // a label that does not follow the zoom ignores it
  line.BuildBearingLabel(CFTransform());
  EXPECT_EQ(m_context.placements, 1);

  // Changing a vertex drops the cache; the next build places the label again.
  line.SetVertex(1, CFPoint(20, 0));
  EXPECT_TRUE(line.LabelPieces().IsEmpty());
  line.BuildBearingLabel(CFTransform());
  EXPECT_EQ(m_context.placements, 2);

  // Under another transform the pieces are rebuilt, and again for the identity.
  line.BuildBearingLabel(Translation(5, 5));
  EXPECT_EQ(line.LabelPieces()[0]->Vertices()[0], CFPoint(5, 5));
  line.BuildBearingLabel(CFTransform());
  EXPECT_EQ(m_context.placements, 4);
  EXPECT_EQ(line.LabelPieces()[0]->Vertices()[0], CFPoint(0, 0));

  // A clone starts without pieces.
  const std::unique_ptr<CDrawObject> clone = line.Clone();
  // The clone places its label itself when it is first needed, and so shares no pieces with its
  // source.
  EXPECT_TRUE(static_cast<CLine&>(*clone).LabelPieces().IsEmpty());
}

TEST_F(CLineTest, ZoomFollowingLabelScalesItsText) {
  CLine line = Line(0, 0, 10, 0);
  SetBearingLabel(line, Label(true));
  m_context.zoom = 2.0;
  line.BuildBearingLabel(CFTransform());
  // The text factor of 1.0 is divided by the zoom: 1 / 2 = 0.5, so the text keeps its size on
  // screen.
  EXPECT_EQ(m_context.lastTextFactor, 0.5);
  EXPECT_EQ(line.GetLabelScale(), 2.0);
  m_context.zoom = 2.000001;  // the same zoom within 0.00001
  line.BuildBearingLabel(CFTransform());
  // The zoom differs by 0.000001, which is within the tolerance, so small rounding in the view
  // does not place the label anew.
  EXPECT_EQ(m_context.placements, 1);
  m_context.zoom = 4.0;
  line.BuildBearingLabel(CFTransform());
  EXPECT_EQ(m_context.placements, 2);
  EXPECT_EQ(m_context.lastTextFactor, 0.25);
  m_context.zoom = 0.0;  // counts as 0.00001: no division by zero
  line.BuildBearingLabel(CFTransform());
  // 1.0 / 0.00001 is very large but finite, so the text factor can still be used.
  EXPECT_EQ(m_context.lastTextFactor, 1.0 / 0.00001);
}

TEST_F(CLineTest, LabelPiecesOnHiddenLayersAreLeftOut) {
  Screen screen;
  CLine line = Line(100, 100, 200, 100);
  SetBearingLabel(line, Label(false));
  m_context.pieceLayer = 4;
  // The line itself is on another layer, so it stays visible while its label does not.
  m_context.Layers().SetDisplayed(4, false);
  CDrawObjectPtrArray pieces;
  EXPECT_FALSE(line.GetBearingLabelPieces(CFTransform(), pieces));
  // The piece is built and kept; the hidden layer matters when the pieces are handed out or drawn.
  // Showing the layer again therefore needs no new placement.
  EXPECT_EQ(line.LabelPieces().GetSize(), 1);
  line.DrawIt(&screen.dc, CFTransform(), 0, 0);
  // This is the line itself; its label piece is skipped.
  EXPECT_EQ(screen.output.Lines().size(), 1u);

  m_context.Layers().SetDisplayed(4, true);
  EXPECT_TRUE(line.GetBearingLabelPieces(CFTransform(), pieces));
  screen.output.Clear();
  line.SetDrawErase(1);
  line.SetEraseDithered(true);
  line.DrawIt(&screen.dc, CFTransform(), 0, 0);
  EXPECT_EQ(screen.output.Lines().size(), 2u);  // the line and its piece
  // The line was set to erase mode 1 with dithering, and its piece gets mode 2. The line passes
  // its own way of erasing on to the label, which would otherwise stay behind on the screen.
  EXPECT_EQ(line.LabelPieces()[0]->GetDrawErase(), 2);
  EXPECT_EQ(screen.dc.m_drawingLoop, 1);  // held at 0 only while the pieces draw
}

// ---------------------------------------------------------------------------
// Property list, information text and batch commands
// ---------------------------------------------------------------------------

TEST_F(CLineTest, PropertyListAndInformationText) {
  // Lengths in decimal inches with their mark, angles in decimal degrees.
  const UnitSettingsScope units(4);
  CLine line(CFPoint(0, 0), CFPoint(3, 4), 3, RGB(255, 0, 0), 2, 1);
  // The old entry must be gone afterwards: the call replaces the list and does not add to it.
  QStringList lines{QStringLiteral("stale")};
  EXPECT_TRUE(line.GetPropertyList(lines));
  const QStringList expected{
      QStringLiteral(";Properties  < Line >"),
      QStringLiteral("Layer = 3;     <ListLayer>"),
      QStringLiteral("Color = %1;      <ListColor>").arg(line.GetColorIndex()),
      QStringLiteral("LineType = 1;     <ListLtype>"),
      QStringLiteral("Width = 2"),
      QStringLiteral(";Points"),
      QStringLiteral("x1 = 0.0000\";"),
      QStringLiteral("y1 = 0.0000\";"),
      QStringLiteral("x2 = 3.0000\";"),
      QStringLiteral("y2 = 4.0000\";"),
      QStringLiteral(";Length/Angle"),
      QStringLiteral("Length = 5.0000\";"),
      QStringLiteral("Angle = 53.1301") + QChar(176) + QLatin1Char(';'),
      QStringLiteral("Lock Pt = 1; <ListStart>1, 2<ListEnd>"),
  };
  EXPECT_EQ(lines, expected);

  QString info;
  line.GetInfoText(info);
  QString properties;
  line.GetPropertyText(properties);
  // The information text begins with length and angle and ends with the general property text,
  // which is fetched separately so that it need not be repeated here.
  EXPECT_EQ(info, QStringLiteral(" Line ** Len: 5.0000\"   Ang: 53.1301") + QChar(176) +
                      QStringLiteral("  ** ") + properties);

  // Coordinates first, then the length along the line, then the angle at that length.
  CLine edited;
  // The key "X2" is accepted as well as "x1", and the closing ";" may be left out, as after the
  // width.
  edited.SetPropertyList({QStringLiteral("Width = 5"), QStringLiteral("x1 = 1;"), QStringLiteral("y1 = 1;"),
                          QStringLiteral("X2 = 4;"), QStringLiteral("y2 = 5;"),
                          QStringLiteral("Lock Pt = 2;")});
  EXPECT_EQ(edited.GetWidth(), 5);
  ExpectNearPoints(edited.Vertices(), Ends(1, 1, 4, 5), 1e-9);
  // The start stays and the direction is kept: (4,5) - (1,1) = (3,4) has length 5, so length 10
  // gives (6,8) and the end (7,9).
  edited.SetPropertyList({QStringLiteral("Length = 10;")});
  ExpectNearPoints(edited.Vertices(), Ends(1, 1, 7, 9), 1e-9);
  // The length of 10 is kept while the line turns about its start, which puts the end at (1,11).
  // The degree sign after the number is accepted.
  edited.SetPropertyList({QStringLiteral("Angle = 90") + QChar(176) + QLatin1Char(';')});
  ExpectNearPoints(edited.Vertices(), Ends(1, 1, 1, 11), 1e-9);
  // The list the line wrote reads back to the same line.
  CLine copy;
  copy.SetPropertyList(lines);
  // The written numbers have four decimals, and length and angle are applied after the
  // coordinates, so the ends can differ by that rounding.
  ExpectNearPoints(copy.Vertices(), Ends(0, 0, 3, 4), 1e-4);
  EXPECT_EQ(copy.GetLayer(), 3);
  EXPECT_EQ(copy.GetLineType(), 1);
}

TEST_F(CLineTest, BatchCommands) {
  RecordingBatchWriter writer;
  CLine line(CFPoint(1, 2), CFPoint(3.5, -4), 3, RGB(255, 0, 0), 2, 1);
  EXPECT_EQ(line.WriteBatchCommands(writer), 1);
  // The attributes come before the command and the points after it, in the order start, end. The
  // colour is written as its number, and red is 255 because it occupies the lowest byte.
  EXPECT_EQ(writer.calls,
            (QStringList{QStringLiteral("layer 3"), QStringLiteral("width 2"), QStringLiteral("linetype 1"),
                         QStringLiteral("color 255"), QStringLiteral("command 34000"),
                         QStringLiteral("point 1,2"), QStringLiteral("point 3.5,-4")}));
}

TEST_F(CLineTest, ConstructorsAndCopies) {
  // The short constructor makes a thin red line on layer 0 with linetype 0.
  CLine temporary(CFPoint(1, 1), CFPoint(2, 2));
  EXPECT_EQ(temporary.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(temporary.GetWidth(), 0);
  EXPECT_EQ(temporary.GetLayer(), 0);
  EXPECT_EQ(temporary.GetLineType(), 0);

  CLine source(Point3D{0, 0, 1}, Point3D{5, 0, 2}, 3, RGB(0, 255, 0), 1, 1);
  SetBearingLabel(source, Label(false));
  // Gives the source built label pieces, so the check below can tell whether they were copied.
  source.BuildBearingLabel(CFTransform());
  CLine target = Line(9, 9, 9, 9);
  target.BuildBearingLabel(CFTransform());
  target.CopyFrom(source);
  EXPECT_EQ(target.Vertices(), source.Vertices());
  EXPECT_EQ(target.GetLayerName(), QStringLiteral("WALLS"));
  // The label pieces are left behind: they belong to the source, and the target builds its own
  // when it needs them.
  EXPECT_TRUE(target.LabelPieces().IsEmpty());
  Point3D z;
  target.Get3DVertex(z, 1);
  EXPECT_EQ(z.z, 2.0);
  // Copying a line onto itself must return it unchanged; emptying the target before reading the
  // source would lose the vertices here.
  EXPECT_EQ(&target.CopyFrom(target), &target);
  EXPECT_EQ(target.Vertices(), source.Vertices());
  EXPECT_STREQ(target.GetRuntimeClass()->m_className, "CLine");
}

}  // namespace
