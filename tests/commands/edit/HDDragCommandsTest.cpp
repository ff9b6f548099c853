// The high-definition drag image of the selection move and copy, the window
// move and copy and the object move on the program harness: the objects in
// their own colour at the cursor's offset, fainter at a higher density (which
// Ctrl+wheel steps in the moves), objects just off screen shown once dragged
// in, and the picture exactly as before after Escape. With "HDDrag" off the
// exclusive-or image stays.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

// Named: the unity build puts the files of this folder together.
namespace hd_drag_commands_test {

constexpr COLORREF kLineColor = RGB(255, 0, 0);
constexpr COLORREF kBackground = RGB(0, 0, 0);

// Where the selected line lies and where the drag leaves it.
const CFPoint kLineFrom(2.0, 2.0);
const CFPoint kLineTo(6.0, 2.0);
const CFPoint kBase(2.0, 2.0);
const CFPoint kCursor(10.0, 8.0);

struct DragCase {
  const char* what;
  // From an idle program to the drag at the base point, the mouse not yet moved.
  std::function<void(ProgramHarness&)> start;
};

const auto kSelectThen = [](const char* code) {
  return [code](ProgramHarness& h) {
    h.Objects().GetAt(0)->SetHighlighted(true);
    h.TypeCommand(QString::fromLatin1(code));
    h.Click(kBase);
  };
};

const auto kWindowThen = [](const char* code) {
  return [code](ProgramHarness& h) {
    h.TypeCommand(QString::fromLatin1(code));
    h.Click(CFPoint(1.0, 1.0));
    h.Click(CFPoint(7.0, 3.0));
    h.Click(kBase);
  };
};

void ObjectMoveStart(ProgramHarness& h) {
  h.TypeCommand(QStringLiteral("OM"));
  h.Click(CFPoint(4.0, 2.0));
  h.Click(kBase);
}

// The commands that move the objects: Ctrl+wheel steps the density there.
std::vector<DragCase> MoveCases() {
  return {
      {"selection move", kSelectThen("MV")},
      {"window move", kWindowThen("WM")},
      {"object move", ObjectMoveStart},
  };
}

std::vector<DragCase> DragCases() {
  std::vector<DragCase> cases = MoveCases();
  cases.push_back({"selection copy", kSelectThen("CO")});
  cases.push_back({"window copy", kWindowThen("WC")});
  return cases;
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

class HDDragCommandsTest : public testing::Test {
protected:
  void NewHarness(int hdDrag, int density, const CFPoint& from = kLineFrom, const CFPoint& to = kLineTo) {
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& h = *m_harness;
    h.Set(&CConfiguration::Unit, 1);
    h.Set(&CConfiguration::UnitScale, 1.0);
    h.Set(&CConfiguration::AllLayerEdit, 1);
    // Unhighlighted on Escape, the line is drawn as it was.
    h.Set(&CConfiguration::Highlight, 0);
    h.Set(&CConfiguration::ShowDragImage, 1);
    h.Set(&CConfiguration::HDDrag, hdDrag);
    h.Set(&CConfiguration::HDDragDensity, density);
    // Drawing one line never takes this long.
    h.Set(&CConfiguration::HDDragTimeOutSeconds, 60.0);
    h.Set(&CConfiguration::BackgroundColor, kBackground);
    h.View().SetBackgroundColor(kBackground);
    h.Objects().Add(std::make_unique<CLine>(from, to, 0, kLineColor, 0, 0));
    h.Document().InvalidateExtents();
    h.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }

  ProgramHarness& H() { return *m_harness; }

  // The pixel of the view's picture on the middle of the dragged line.
  QRgb DraggedLinePixel() {
    const CFPoint middle((kLineFrom.x + kLineTo.x) / 2 + kCursor.x - kBase.x,
                         kLineFrom.y + kCursor.y - kBase.y);
    const POINT p = H().View().WorldToClient(middle);
    return H().View().GetBackingImage().pixel(p.x, p.y);
  }

  // Of the picture's pixels, those that differ from the other's.
  static int ChangedPixels(const QImage& picture, const QImage& other) {
    int changed = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        changed += picture.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    return changed;
  }

  // How far the dragged line's pixel stands off the background.
  int DraggedLineContrast() {
    return Distance(DraggedLinePixel(),
                    qRgb(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground)));
  }

  std::unique_ptr<ProgramHarness> m_harness;
};

TEST_F(HDDragCommandsTest, TheImageFollowsTheCursorInTheObjectsColourAndEscapeLeavesNoTrace) {
  const QRgb line = qRgb(GetRValue(kLineColor), GetGValue(kLineColor), GetBValue(kLineColor));
  const QRgb ground = qRgb(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
  for (const DragCase& c : DragCases()) {
    SCOPED_TRACE(c.what);
    NewHarness(1, 1);
    const QImage before = H().View().GetBackingImage().copy();
    c.start(H());
    ASSERT_NE(H().Processor().GetCurrentCommand(), nullptr);
    // Two moves: the second image replaces the first, leaving nothing behind.
    H().MoveTo(CFPoint(15.0, 12.0));
    H().MoveTo(kCursor);
    EXPECT_EQ(DraggedLinePixel(), line) << "solid, in the line's own colour";
    const POINT first = H().View().WorldToClient(CFPoint(15.0 + 2.0, 12.0));
    EXPECT_NE(H().View().GetBackingImage().pixel(first.x, first.y), line) << "the earlier image is gone";
    H().PressEscape();
    EXPECT_EQ(H().Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(DraggedLinePixel(), ground);
    EXPECT_EQ(ChangedPixels(H().View().GetBackingImage(), before), 0) << "the picture is exactly as before";
  }
}

TEST_F(HDDragCommandsTest, AHigherDensityIsFainter) {
  const QRgb ground = qRgb(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
  for (const DragCase& c : DragCases()) {
    SCOPED_TRACE(c.what);
    int contrast[2] = {};
    const int densities[2] = {1, 10};
    for (int i = 0; i < 2; ++i) {
      NewHarness(1, densities[i]);
      c.start(H());
      H().MoveTo(kCursor);
      contrast[i] = Distance(DraggedLinePixel(), ground);
      H().PressEscape();
    }
    EXPECT_GT(contrast[1], 0) << "still seen at 10";
    EXPECT_LT(contrast[1] * 5, contrast[0]) << "10 is far fainter than 1";
  }
}

// With "HDDrag" off the move and the copy show the exclusive-or image: the
// black background inverted, not the line's colour.
TEST_F(HDDragCommandsTest, WithoutHDDragTheExclusiveOrImageStays) {
  const QRgb line = qRgb(GetRValue(kLineColor), GetGValue(kLineColor), GetBValue(kLineColor));
  const QRgb ground = qRgb(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
  for (const DragCase& c : DragCases()) {
    SCOPED_TRACE(c.what);
    NewHarness(0, 1);
    c.start(H());
    H().MoveTo(kCursor);
    // The image may be sparse dots: every pixel along the dragged line counts.
    const QImage& now = H().View().GetBackingImage();
    const POINT from = H().View().WorldToClient(CFPoint(kCursor.x, kCursor.y));
    const POINT to = H().View().WorldToClient(CFPoint(kCursor.x + kLineTo.x - kLineFrom.x, kCursor.y));
    int shown = 0;
    int inLineColour = 0;
    for (int x = from.x; x <= to.x; ++x) {
      shown += now.pixel(x, from.y) != ground ? 1 : 0;
      inLineColour += now.pixel(x, from.y) == line ? 1 : 0;
    }
    EXPECT_GT(shown, 0) << "an image is shown";
    EXPECT_EQ(inLineColour, 0);
    H().PressEscape();
  }
}

// Ctrl+wheel while the objects are dragged: a notch away from the user makes
// the image denser, toward the user fainter, the setting keeps the step for
// later commands, and the free cursor stays as it was.
TEST_F(HDDragCommandsTest, CtrlWheelWhileMovingStepsTheDensity) {
  for (const DragCase& c : MoveCases()) {
    SCOPED_TRACE(c.what);
    NewHarness(1, 5);
    const int cursorFree = GetConfiguration()->CursorFree;
    c.start(H());
    H().MoveTo(kCursor);
    const int atFive = DraggedLineContrast();
    H().Wheel(kCursor, 120, Qt::ControlModifier);
    EXPECT_EQ(GetConfiguration()->HDDragDensity, 4);
    EXPECT_GT(DraggedLineContrast(), atFive) << "denser at once";
    H().Wheel(kCursor, -120, Qt::ControlModifier);
    H().Wheel(kCursor, -120, Qt::ControlModifier);
    EXPECT_EQ(GetConfiguration()->HDDragDensity, 6);
    EXPECT_LT(DraggedLineContrast(), atFive) << "fainter at once";
    EXPECT_EQ(GetConfiguration()->CursorFree, cursorFree);
    EXPECT_NE(H().Processor().GetCurrentCommand(), nullptr) << "the drag goes on";
    H().PressEscape();
  }
}

// The image is rendered with a margin round the window: a line just left of
// the view when the drag starts shows once dragged into it.
TEST_F(HDDragCommandsTest, AnObjectJustOffScreenShowsWhenDraggedIn) {
  const QRgb line = qRgb(GetRValue(kLineColor), GetGValue(kLineColor), GetBValue(kLineColor));
  const DragCase cases[] = {{"selection move", kSelectThen("MV")}, {"selection copy", kSelectThen("CO")}};
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Left of the window by some 20 to 60 pixels.
    NewHarness(1, 1, CFPoint(-1.6, 2.0), CFPoint(-0.8, 2.0));
    ASSERT_LT(H().View().WorldToClient(CFPoint(-0.8, 2.0)).x, 0) << "the line starts off screen";
    c.start(H());
    H().MoveTo(kCursor);
    // Dragged by (8, 6): the line now runs from (6.4, 8) to (7.2, 8).
    const POINT p = H().View().WorldToClient(CFPoint(6.8, 8.0));
    EXPECT_EQ(H().View().GetBackingImage().pixel(p.x, p.y), line);
    H().PressEscape();
  }
}

// A selection half a window off screen is drawn whole into the image of its
// extents, so all of it shows when dragged in.
TEST_F(HDDragCommandsTest, ASelectionFarOffScreenShowsWholeWhenDraggedIn) {
  const QRgb line = qRgb(GetRValue(kLineColor), GetGValue(kLineColor), GetBValue(kLineColor));
  NewHarness(1, 1, CFPoint(-12.0, 2.0), CFPoint(-8.0, 2.0));
  ASSERT_LT(H().View().WorldToClient(CFPoint(-8.0, 2.0)).x, -100) << "the line starts far off screen";
  H().Objects().GetAt(0)->SetHighlighted(true);
  H().TypeCommand(QStringLiteral("MV"));
  H().Click(CFPoint(2.0, 2.0));
  H().MoveTo(CFPoint(18.0, 8.0));
  // Dragged by (16, 6): the line now runs from (4, 8) to (8, 8).
  for (const double x : {4.5, 6.0, 7.5}) {
    SCOPED_TRACE(x);
    const POINT p = H().View().WorldToClient(CFPoint(x, 8.0));
    EXPECT_EQ(H().View().GetBackingImage().pixel(p.x, p.y), line);
  }
  H().PressEscape();
}

// Drawing the objects into the image stops at "HDDragTimeOutSeconds"; with a
// limit of 0 the first object already reaches it, and a crossed box over the
// objects' extents in the rubber band colour stands for them: its diagonals
// cross on the middle of the dragged line, its sides lie above and below it.
TEST_F(HDDragCommandsTest, ACrossedBoxStandsForObjectsThatTookTheTimeLimit) {
  constexpr COLORREF kBand = RGB(0, 255, 255);
  const QRgb band = qRgb(GetRValue(kBand), GetGValue(kBand), GetBValue(kBand));
  const QRgb line = qRgb(GetRValue(kLineColor), GetGValue(kLineColor), GetBValue(kLineColor));
  struct Case {
    const char* what;
    double limit;
    QRgb middle;  // of the dragged line
    bool box;
  };
  const Case cases[] = {{"within the limit", 60.0, line, false}, {"limit 0", 0.0, band, true}};
  for (const DragCase& drag : DragCases()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << drag.what << ", " << c.what);
      NewHarness(1, 1);
      H().Set(&CConfiguration::RubberbandColor, kBand);
      H().Set(&CConfiguration::HDDragTimeOutSeconds, c.limit);
      drag.start(H());
      H().MoveTo(kCursor);
      EXPECT_EQ(DraggedLinePixel(), c.middle);
      // The box's sides: one column of the dragged line's end, a few pixels off it.
      const POINT end =
          H().View().WorldToClient(CFPoint(kCursor.x + kLineTo.x - kLineFrom.x - 0.1, kCursor.y));
      int bandAbove = 0;
      int bandBelow = 0;
      int lineColour = 0;
      const QImage& now = H().View().GetBackingImage();
      for (int dy = 1; dy <= 6; ++dy) {
        bandAbove += now.pixel(end.x, end.y - dy) == band ? 1 : 0;
        bandBelow += now.pixel(end.x, end.y + dy) == band ? 1 : 0;
      }
      for (int x = end.x - 20; x <= end.x; ++x)
        lineColour += now.pixel(x, end.y) == line ? 1 : 0;
      EXPECT_EQ(bandAbove > 0 && bandBelow > 0, c.box);
      EXPECT_EQ(lineColour > 0, !c.box) << "the objects are not drawn beside the box";
      H().PressEscape();
    }
  }
}

}  // namespace hd_drag_commands_test
