// Drawing of arcs and circles: device samples, polylines, rectangle crossing,
// extents, clipped and linetyped drawing, vertex marks and golden pixels.
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/GoldenImage.h"
#include "entities/RecordingScreen.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDeviceContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Remembers the size of every polyline laid with a linetype.
class ChordCountingDisplay : public TestDisplayContext {
public:
  void DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                            CDrawObject& object) override {
    TestDisplayContext::DrawLinetypePolyline(dc, points, name, number, object);
    lastPointCount = int(points.size());
  }
  int lastPointCount = 0;
};

class ArcCircleDisplayTest : public ::testing::Test {
protected:
  ArcCircleDisplayTest() : m_scope(m_context), m_displayScope(m_display) {
    std::vector<LinetypeFileLine> records(2);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords(std::move(records));
  }
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  ChordCountingDisplay m_display;
  ScopedDisplayContext m_displayScope;
};

using Screen = RecordingScreen;

// The last chord of a chain runs one pixel past the curve's end, which a
// line leaves out, so that the end pixel itself is painted.
bool EndsChain(const std::vector<RecordingDeviceContext::Event>& lines, size_t i) {
  return i + 1 == lines.size() || lines[i + 1].from != lines[i].to;
}

CFPoint Polar(CFPoint c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

CArc Arc(CFPoint a, CFPoint m, CFPoint b) {
  return CArc(a, m, b, 0, RGB(255, 255, 255), 0, 0);
}

CCircle Circle(CFPoint c, double r) {
  return CCircle(c, c + CFPoint(0, r), 0, RGB(255, 255, 255), 0, 0);
}

TEST_F(ArcCircleDisplayTest, DeviceSampleCounts) {
  Screen s;
  const CFPoint c(500, 500);
  struct Case {
    double radius;
    int step;
    size_t expected;
  };
  // Circles: between 3 and 50 samples, the closing point not repeated.
  const Case circles[] = {{2, 5, 3}, {100, 1, 50}, {100, 20, 31}, {0, 5, 3}, {10, 0, 50}};
  for (const Case& k : circles) {
    SCOPED_TRACE(k.radius);
    std::vector<CFPoint> points;
    int step = k.step;
    Circle(c, k.radius).GetDevicePoints(&s.dc, GetIdentityMatrix(), points, step);
    EXPECT_EQ(points.size(), k.expected);
  }
  // Arcs: at most 50 chords, and a clockwise arc samples as its counterpart.
  CArc ccw = Arc(Polar(c, 200, 0), Polar(c, 200, 30), Polar(c, 200, 90));
  CArc cw = Arc(Polar(c, 200, 90), Polar(c, 200, 30), Polar(c, 200, 0));
  std::vector<CFPoint> a;
  std::vector<CFPoint> b;
  int step = 1;
  ccw.GetDevicePoints(&s.dc, GetIdentityMatrix(), a, step);
  cw.GetDevicePoints(&s.dc, GetIdentityMatrix(), b, step);
  EXPECT_EQ(a.size(), 51u);
  EXPECT_EQ(a, b);
  step = 100;
  a.clear();
  ccw.GetDevicePoints(&s.dc, GetIdentityMatrix(), a, step);
  EXPECT_EQ(a.size(), 5u);  // 314 pixels / 100 + 1 chords
  a.clear();
  Arc({1, 1}, {2, 2}, {3, 3}).GetDevicePoints(&s.dc, GetIdentityMatrix(), a, step);
  EXPECT_TRUE(a.empty());
}

TEST_F(ArcCircleDisplayTest, Polylines) {
  std::vector<CFPoint> points;
  CCircle circle = Circle({0, 0}, 2);
  circle.GetPolylineXf(points, GetIdentityMatrix(), 0);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), CFPoint(2, 0));
  EXPECT_NEAR(points[1].y, 2.0, 1e-12);
  EXPECT_NEAR(points.back().x, 2.0, 1e-12);

  CArc arc = Arc({1, 0}, {0, 1}, {-1, 0});
  points.clear();
  arc.GetPolylineXf(points, GetIdentityMatrix(), 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NEAR(points[2].x, 0.0, 1e-12);
  EXPECT_NEAR(points[2].y, 1.0, 1e-12);
  EXPECT_EQ(points.back(), CFPoint(-1, 0));
  // Appending to a polyline that has points adds no second start point.
  arc.GetPolylineXf(points, GetIdentityMatrix(), 4);
  EXPECT_EQ(points.size(), 9u);
  points.clear();
  Arc({0, 0}, {1, 0}, {2, 0}).GetPolylineXf(points, GetIdentityMatrix(), 4);
  EXPECT_EQ(points, (std::vector<CFPoint>{{0, 0}, {2, 0}}));
}

TEST_F(ArcCircleDisplayTest, CrossingRectangles) {
  CCircle circle = Circle({0, 0}, 10);
  const CFTransform& id = GetIdentityMatrix();
  EXPECT_TRUE(circle.CrossesRect(id, CFRect(9, -1, 11, 1), 0));
  // Wholly inside the circle, or across its line between two samples: no crossing.
  EXPECT_FALSE(circle.CrossesRect(id, CFRect(-2, -2, 2, 2), 0));
  const CFPoint between = Polar({0, 0}, 10, 9);
  EXPECT_FALSE(circle.CrossesRect(id, CFRect(between.x - 0.3, between.y - 0.3, between.x + 0.3, between.y + 0.3), 0));

  CArc arc = Arc({10, 0}, {0, 10}, {-10, 0});
  EXPECT_TRUE(arc.CrossesRect(id, CFRect(-1, 9, 1, 11), 0));
  EXPECT_FALSE(arc.CrossesRect(id, CFRect(-1, -11, 1, -9), 0));
  EXPECT_FALSE(arc.CrossesRect(id, CFRect(-20, -20, 20, 20), 0));
}

TEST_F(ArcCircleDisplayTest, Extents) {
  CArc arc = Arc({10, 0}, {0, 10}, {-10, 0});
  CFRect r;
  arc.GetExtentsXf(r, GetIdentityMatrix());
  EXPECT_NEAR(r.top, 10.0, 1e-9);
  EXPECT_NEAR(r.left, -10.0, 1e-9);
  EXPECT_NEAR(r.bottom, 0.0, 1e-9);
  // The print preview takes the box of the three vertices only.
  CArc bulging = Arc({10, 0}, Polar({0, 0}, 10, 170), {-10, 0});
  m_display.printState.printPreview = true;
  bulging.GetExtentsXf(r, GetIdentityMatrix());
  EXPECT_NEAR(r.top, 10 * std::sin(170 * kPi / 180), 1e-9);
  m_display.printState.printPreview = false;
  bulging.GetExtentsXf(r, GetIdentityMatrix());
  EXPECT_NEAR(r.top, 10.0, 1e-9);

  CCircle circle = Circle({1, 2}, 3);
  CFTransform t;
  t.TranslateXY(5, 0);
  circle.GetExtentsXf(r, t);
  EXPECT_EQ(r, CFRect(3, -1, 9, 5));
}

TEST_F(ArcCircleDisplayTest, DrawingWholeClippedAndMarked) {
  Screen s;
  // Inside the view: drawn whole, with the three vertex marks.
  CArc inside = Arc({600, 500}, {500, 600}, {400, 500});
  inside.DrawIt(&s.dc, GetIdentityMatrix(), 0, 1);
  const auto whole = s.output.Lines();
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(whole.front().from.x, 600);
  s.output.Clear();
  // Under a translation no marks are drawn.
  CFTransform shift;
  shift.TranslateXY(1, 0);
  inside.DrawIt(&s.dc, shift, 0, 1);
  EXPECT_LT(s.output.Lines().size(), whole.size());
  s.output.Clear();

  // An arc sticking out of the right side of the view: only its visible
  // piece is drawn, although the output itself would take the whole arc.
  RecordingDeviceContext wide{RECT{0, 0, 2000, 1000}};
  CWorldDC wideDc{wide, s.view};
  CArc out = Arc(Polar({1300, 500}, 400, 135), Polar({1300, 500}, 400, 180), Polar({1300, 500}, 400, 225));
  out.DrawIt(&wideDc, GetIdentityMatrix(), 0, 0);
  const auto piece = wide.Lines();
  ASSERT_FALSE(piece.empty());
  EXPECT_EQ(piece.front().from.x, 1000);
  for (size_t i = 0; i < piece.size(); ++i)
    EXPECT_LE(piece[i].to.x, EndsChain(piece, i) ? 1001 : 1000);
  // A half circle or more is drawn whole.
  wide.Clear();
  Arc(Polar({1300, 500}, 400, 90), Polar({1300, 500}, 400, 180), Polar({1300, 500}, 400, 270))
      .DrawIt(&wideDc, GetIdentityMatrix(), 0, 0);
  ASSERT_FALSE(wide.Lines().empty());
  EXPECT_EQ(wide.Lines().front().from.x, 1300);

  // A circle across the side draws only its visible pieces.
  wide.Clear();
  Circle({1000, 500}, 100).DrawIt(&wideDc, GetIdentityMatrix(), 0, 0);
  ASSERT_FALSE(wide.Lines().empty());
  const auto pieces = wide.Lines();
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i].from.x, 1000);
    EXPECT_LE(pieces[i].to.x, EndsChain(pieces, i) ? 1001 : 1000);
  }
  EXPECT_EQ(m_display.linetypeStrokes, 0);
}

TEST_F(ArcCircleDisplayTest, LinetypedChordCounts) {
  Screen s;
  CCircle small = Circle({500, 500}, 2);
  EXPECT_EQ(small.DrawWithLineType(&s.dc, QStringLiteral("DASHED"), GetIdentityMatrix()), 1);
  EXPECT_EQ(m_display.lastPointCount, 25);  // at least 24 chords
  CArc arc = Arc(Polar({500, 500}, 2, 0), Polar({500, 500}, 2, 30), Polar({500, 500}, 2, 90));
  EXPECT_EQ(arc.DrawWithLineType(&s.dc, QStringLiteral("DASHED"), GetIdentityMatrix()), 1);
  const int screenPoints = m_display.lastPointCount;
  EXPECT_LT(screenPoints, 13);
  s.dc.m_highResolution = 1;
  arc.DrawWithLineType(&s.dc, QStringLiteral("DASHED"), GetIdentityMatrix());
  EXPECT_EQ(m_display.lastPointCount, 13);
  EXPECT_EQ(Arc({0, 0}, {1, 0}, {2, 0}).DrawWithLineType(&s.dc, QStringLiteral("DASHED"), GetIdentityMatrix()),
            0);
}

TEST_F(ArcCircleDisplayTest, GoldenPixels) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 32, 32});
  view.SetWorldRect(CFRect(0, 32, 32, 0));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
  dc.SelectPen(&pen);
  Circle({16, 16}, 12).DrawIt(&dc, GetIdentityMatrix(), 0, 0);
  Arc({22, 16}, {16, 22}, {10, 16}).DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("arc_circle.png"));
}

}  // namespace
