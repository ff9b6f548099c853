// The world device context on a recording output: clip window and marker
// sizes from the output, pen selection, inherited properties, markers,
// apparent sizes and the colour filter.
#include "display/CWorldDC.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "geometry/CFTransform.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// World and pixels are easy to convert by hand here: 96 pixels per unit, y measured up from row
// 480. The output's clip box then covers x from 96 / 96 = 1 to 480 / 96 = 5 and y from (480 - 240)
// / 96 = 2.5 to (480 - 48) / 96 = 4.5.
class CWorldDCTest : public testing::Test {
protected:
  void SetUp() override {
    // The configuration outlives a single test, so the background colour is kept here and put back
    // in TearDown; otherwise later tests would run with white.
    m_savedBackground = GetConfiguration()->BackgroundColor;
    GetConfiguration()->BackgroundColor = RGB(255, 255, 255);
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 960, 480});
    m_view.SetWorldRect(CFRect(0, 0, 10, 5));  // 96 pixels per unit
  }
  void TearDown() override { GetConfiguration()->BackgroundColor = m_savedBackground; }

  CViewWorld m_view;
  RecordingDeviceContext m_output{RECT{96, 48, 480, 240}};

private:
  COLORREF m_savedBackground = 0;
};

// The longer of the two axis distances, which is the number of pixel steps of a line in any
// direction, diagonals included.
int LineLength(const RecordingDeviceContext::Event& line) {
  return std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
}

}  // namespace

// Constructing the context changes the view as well: its clip window is narrowed from the full fit
// to the output's clip box. The marker half size is 3 pixels expressed in world units at the scale
// of that moment.
TEST_F(CWorldDCTest, TakesClipWindowMarkerSizeAndBackgroundFromTheOutput) {
  CWorldDC dc(m_output, m_view);
  const CFRect clip = m_view.GetClipRect();
  EXPECT_DOUBLE_EQ(clip.left, 1.0);
  EXPECT_DOUBLE_EQ(clip.right, 5.0);
  EXPECT_DOUBLE_EQ(clip.bottom, 2.5);
  EXPECT_DOUBLE_EQ(clip.top, 4.5);
  EXPECT_DOUBLE_EQ(dc.m_markerHalfSizeA, 3.0 / 96.0);
  EXPECT_DOUBLE_EQ(dc.m_markerHalfSizeB, 3.0 / 96.0);
  EXPECT_EQ(m_output.GetBkColor(), RGB(255, 255, 255));
  // No pen has been selected yet, so the context reports the background colour and a width of 0.
  EXPECT_EQ(dc.GetPenColor(), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPenWidth(), 0);
  EXPECT_TRUE(dc.IsScreenOutput());
}

// SelectPen returns the pen that was selected before, null at first. On the screen a pen that is
// already current is not passed on again, which the output's count of 1 shows.
TEST_F(CWorldDCTest, SamePenReachesTheScreenOnceAndThePrinterEveryTime) {
  CWorldDC dc(m_output, m_view);
  const CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
  EXPECT_EQ(dc.SelectPen(&pen), nullptr);
  EXPECT_EQ(dc.SelectPen(&pen), &pen);
  EXPECT_EQ(m_output.PenSelections(), 1);
  EXPECT_EQ(dc.GetPenWidth(), 3);
  EXPECT_EQ(dc.GetPenColor(), RGB(0, 0, 255));

  // A marker selects its own pen into the output and puts the old one back;
  // a pen selected behind the context's back is noticed.
  const CPen other(PS_SOLID, 1, 0);
  m_output.SelectPen(&other);
  // The context still remembers this pen from its own last call. It has to look at the pen the
  // output really holds, or it would skip the selection and draw with the other one.
  dc.SelectPen(&pen);
  EXPECT_EQ(&m_output.GetCurrentPen(), &pen);

  // Clear also sets the count of pen selections back, so the 2 below comes from the two calls made
  // while printing.
  m_output.Clear();
  dc.SetPrinting(1);
  dc.SelectPen(&pen);
  dc.SelectPen(&pen);
  EXPECT_EQ(m_output.PenSelections(), 2);
  EXPECT_FALSE(dc.IsScreenOutput());
}

// Colour, width and linetype are resolved one by one: a value of -1, or kNoInheritedColor for the
// colour, keeps the entity's own. In the second row the colour and width are inherited while
// linetype 4 stays.
TEST_F(CWorldDCTest, InheritedPropertiesTable) {
  CWorldDC dc(m_output, m_view);
  struct Case {
    COLORREF inheritedColor;
    int inheritedWidth;
    int inheritedLinetype;
    int force;
    COLORREF color;
    int width;
    int linetype;
  };
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF blue = RGB(0, 0, 255);
  const Case cases[] = {
      {red, -1, -1, 0, red, 3, 4},
      {red, 1, -1, 0, red, 1, 4},
      {kNoInheritedColor, -1, 2, 0, blue, 3, 2},
      {kNoInheritedColor, -1, -1, 0, blue, 3, 4},
      {kNoInheritedColor, -1, -1, 1, kNoInheritedColor, -1, -1},  // force takes them as they are
  };
  for (const Case& c : cases) {
    dc.SetInheritedProperties(c.inheritedColor, c.inheritedWidth, c.inheritedLinetype);
    // ResolveProperties overwrites its arguments, so each row starts again from the same own
    // values.
    COLORREF color = blue;
    int width = 3;
    int linetype = 4;
    dc.ResolveProperties(color, width, linetype, c.force);
    EXPECT_EQ(color, c.color);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(linetype, c.linetype);
  }
  dc.SetLinetypeIndex(5);
  dc.SetLinetypeName("DASHED");
  dc.SetInheritedProperties(kNoInheritedColor, -1, -1);
  EXPECT_TRUE(dc.GetLinetypeName().isEmpty()) << "clearing the number clears the name";
}

TEST_F(CWorldDCTest, MarkersHaveAFixedDeviceSizeAndTheirOwnPen) {
  const CPen entityPen(PS_SOLID, 4, RGB(0, 128, 0));
  for (double zoom : {1.0, 37.5}) {
    // The window is set before the context is made, because the constructor takes the marker size
    // from the view's scale. At zoom 37.5 there are 3600 pixels per unit and the half size is 3 /
    // 3600, so the mark still spans 6 pixels.
    m_view.SetWorldRect(CFRect(0, 0, 10 / zoom, 5 / zoom));
    m_output.Clear();
    CWorldDC dc(m_output, m_view);
    dc.SelectPen(&entityPen);
    // Read after the context has narrowed the clip window, so the mark lies in the middle of what
    // the output shows.
    const CFPoint centre = m_view.GetClipRect().CenterPoint();
    dc.DrawPlusMark(centre, GetIdentityMatrix(), RGB(255, 0, 0));
    const auto lines = m_output.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
      EXPECT_EQ(LineLength(line), 7) << "6 pixels and the extended end, zoom " << zoom;
      EXPECT_EQ(line.pen.GetColor(), RGB(255, 0, 0));
      EXPECT_EQ(line.pen.GetWidth(), 0);
    }
    EXPECT_EQ(&m_output.GetCurrentPen(), &entityPen) << "the previous pen is put back";
  }
}

// The point lies 0.01 units, about one pixel, beyond the right border, so a mark reaching 3 pixels
// to each side would still show in part. The X, the square and the point cross are decided by
// their centre alone and left out whole.
TEST_F(CWorldDCTest, MarksOutsideTheClipWindow) {
  CWorldDC dc(m_output, m_view);
  const CFPoint justOutside(5.01, 3.0);  // the clip window ends at x = 5
  dc.DrawXMark(justOutside, GetIdentityMatrix(), RGB(255, 0, 0));
  dc.DrawSquareMark(justOutside, GetIdentityMatrix(), RGB(255, 0, 0));
  dc.DrawPointCross(justOutside);
  EXPECT_TRUE(m_output.Lines().empty());

  dc.DrawCrossMark(justOutside, 0);
  const auto lines = m_output.Lines();
  ASSERT_EQ(lines.size(), 2u) << "the cross is clipped, not skipped";
  for (const auto& line : lines) {
    // The clip border is at pixel 480; one more is allowed for the extended line end.
    EXPECT_LE(std::max(line.from.x, line.to.x), 481);
    EXPECT_EQ(line.pen.GetColor(), RGB(0, 0, 0)) << "black on a white background";
  }
  m_output.Clear();
  dc.DrawCrossMark({3, 3}, 1);
  EXPECT_EQ(m_output.Lines()[0].pen.GetColor(), RGB(255, 255, 255)) << "erasing draws in the background";

  // A transform moves the point before the clip test.
  CFTransform shift;
  // The shift takes x from 5.01 to 4.01, well inside, so all four sides of the square are drawn.
  shift.TranslateXY(-1.0, 0.0);
  m_output.Clear();
  dc.DrawSquareMark(justOutside, shift, RGB(255, 0, 0));
  EXPECT_EQ(m_output.Lines().size(), 4u);
}

// The arms are laid out in device pixels around the converted point, with no extended end: (3, 3)
// is pixel (288, 192), and the first line runs from 285 to 291, a length of 6 where the plus mark
// has 7.
TEST_F(CWorldDCTest, PointCrossUsesExactDeviceOffsets) {
  CWorldDC dc(m_output, m_view);
  dc.DrawPointCross({3, 3});
  const POINT d = m_view.WorldToDevice({3, 3});
  const auto lines = m_output.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (POINT{d.x - 3, d.y}));
  EXPECT_EQ(lines[0].to, (POINT{d.x + 3, d.y}));
  EXPECT_EQ(lines[1].from, (POINT{d.x, d.y - 3}));
  EXPECT_EQ(lines[1].to, (POINT{d.x, d.y + 3}));
}

TEST_F(CWorldDCTest, LinesRectanglesAndPolylines) {
  CWorldDC dc(m_output, m_view);
  const CFPoint square[] = {{2, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 3}};
  // The result is the number of segments, one less than the number of points. The outline closes
  // because its first point is repeated at the end; a single point gives 0 and draws nothing.
  EXPECT_EQ(dc.DrawPolyline(square), 4);
  EXPECT_EQ(dc.DrawPolyline(std::span<const CFPoint>(square, 1)), 0);
  EXPECT_EQ(m_output.Lines().size(), 4u);

  m_output.Clear();
  dc.DrawRect(CFRect(2, 3, 4, 3));  // zero height: one line along the top edge
  ASSERT_EQ(m_output.Lines().size(), 1u);
  EXPECT_EQ(m_output.Lines()[0].from, m_view.WorldToDevice({2, 3}));
  EXPECT_EQ(m_output.Lines()[0].to, m_view.WorldToDevice({4, 3}));
  m_output.Clear();
  dc.DrawRect(CFRect(2, 3, 2, 4));  // zero width: along the right edge
  ASSERT_EQ(m_output.Lines().size(), 1u);
  EXPECT_EQ(m_output.Lines()[0].from, m_view.WorldToDevice({2, 4}));
  m_output.Clear();
  dc.DrawRect(CFRect(2, 3, 4, 4));
  EXPECT_EQ(m_output.Lines().size(), 4u);

  // Scaled (2, 1), turned a quarter turn, moved by (3, 3): (0.5, 0)-(0.5, 0.5) -> (3, 4)-(2.5, 4).
  m_output.Clear();
  // The order matters: (0.5, 0) is scaled to (1, 0), turned to (0, 1) and moved to (3, 4). Turning
  // before scaling would end at (3, 3.5).
  dc.DrawScaledLine({0.5, 0}, {0.5, 0.5}, {2, 1}, 1.5707963267948966, {3, 3});
  ASSERT_EQ(m_output.Lines().size(), 1u);
  EXPECT_EQ(m_output.Lines()[0].from, m_view.WorldToDevice({3, 4}));
  EXPECT_EQ(m_output.Lines()[0].to, m_view.WorldToDevice({2.5, 4}));
}

TEST_F(CWorldDCTest, ApparentSizeInInches) {
  CWorldDC dc(m_output, m_view);
  EXPECT_DOUBLE_EQ(dc.ApparentSize(1.0), 1.0);
  EXPECT_DOUBLE_EQ(dc.ApparentSize(0.5), 0.5);
  EXPECT_DOUBLE_EQ(dc.ApparentSize(0.001), 0.01) << "less than a pixel";
  // The context reads the resolution from the view at each call, so the change counts although the
  // context already exists. 0.5 is treated as no resolution; dividing by it would give 384.
  m_view.resolution = 0.5;
  EXPECT_DOUBLE_EQ(dc.ApparentSize(2.0), 2.0) << "no resolution: the length itself";
}

TEST_F(CWorldDCTest, ColourFilterAndUsedColours) {
  CWorldDC dc(m_output, m_view);
  EXPECT_TRUE(dc.PassesColorFilter(5));
  dc.m_colorFilter = 3;
  EXPECT_TRUE(dc.PassesColorFilter(3));
  EXPECT_FALSE(dc.PassesColorFilter(5));
  // An inherited colour nearest to palette colour 3 lets every member through.
  const COLORREF nearThree = ColorIndexToRGB(3) ^ 1u;
  ASSERT_EQ(RGBToColorIndex(nearThree), 3);
  dc.SetInheritedProperties(nearThree, -1, -1);
  EXPECT_TRUE(dc.PassesColorFilter(5));

  // While a colour is inherited, its index is recorded in place of the member's own: this call
  // adds 3, not 5. The 5 in the result comes from the call after the inheritance is cleared.
  dc.RecordColor(5);
  dc.SetInheritedProperties(kNoInheritedColor, -1, -1);
  dc.RecordColor(5);
  dc.RecordColor(7);
  EXPECT_EQ(dc.GetUsedColors(), (std::vector<unsigned>{3, 5, 7}));
}

// The loops are cut in world units first. At 96 pixels per unit, 1e12 is far beyond an int, and
// limiting the pixels afterwards would bend the edges of a shape that is not a simple box.
TEST_F(CWorldDCTest, FilledLoopsAreClippedToTheWindowBeforeTheyBecomePixels) {
  CWorldDC dc(m_output, m_view);
  const std::vector<std::vector<CFPoint>> loops{
      {{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}},  // covers everything
      {{2, 3}, {3, 3}, {3, 4}, {2, 4}},                              // a hole inside the window
      {{20, 20}, {30, 20}, {25, 30}},                                // wholly outside
  };
  dc.FillPolygons(loops, RGB(0, 0, 255));
  ASSERT_EQ(m_output.Events().size(), 2u);  // the background colour, then the fill
  const auto& fill = m_output.Events().back();
  ASSERT_EQ(fill.kind, RecordingDeviceContext::Kind::Polygons);
  ASSERT_EQ(fill.counts.size(), 2u) << "the loop outside the window is left out";
  EXPECT_EQ(fill.fillColor, RGB(0, 0, 255));
  // With this rule a point inside two loops is not filled, so the inner square is a hole whichever
  // way round it is drawn.
  EXPECT_EQ(fill.fillRule, ALTERNATE);
  // The huge loop ends up a few pixels around the clip box, not at the limit
  // of device coordinates.
  const RECT clip = m_output.GetClipBox();
  for (int i = 0; i < fill.counts[0]; ++i) {
    const POINT p = fill.points[size_t(i)];
    EXPECT_TRUE(p.x >= clip.left - 3 && p.x <= clip.right + 3 && p.y >= clip.top - 3 &&
                p.y <= clip.bottom + 3)
        << p.x << "," << p.y;
  }
  // The points of all loops stand one after another, so the hole starts after the first loop's
  // count. It lies wholly inside the window and must keep its corners and their order: (2, 3)
  // becomes (192, 480 - 288) = (192, 192).
  const std::vector<POINT> hole(fill.points.begin() + fill.counts[0], fill.points.end());
  EXPECT_EQ(hole, (std::vector<POINT>{{192, 192}, {288, 192}, {288, 96}, {192, 96}}));
}
