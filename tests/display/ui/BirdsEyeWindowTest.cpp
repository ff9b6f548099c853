// The birds-eye and magnify window through typed codes: the frame is the
// drawing view's window mapped through the picture's transform, a press or a
// drag in the picture pans the view by the mapped amount, "ZE" and "ZG"
// open, switch and close the one window, and its placement comes back.
// Timers are driven by calling their expiry directly.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/ui/CLayoutViewerWindow.h"
#include "app/ui/FrameRequests.h"
#include "commands/CommandView.h"
#include "display/ViewWindow.h"
#include "display/ui/CZoomBirdsEyeDialog.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

class BirdsEyeWindowTest : public testing::Test {
protected:
  BirdsEyeWindowTest() {
    // Extents (0, 0) to (40, 30).
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(40, 30), 0, 0, 0, 0));
    m_harness.Document().InvalidateExtents();
    m_harness.ShowWorld(CFRect(10, 5, 18, 11));
  }
  ~BirdsEyeWindowTest() override { CloseBirdsEye(); }

  void Run(const QString& code) {
    m_harness.TypeCommand(code);
    m_harness.ProcessEvents();
  }
  CFRect ViewWindowRect() { return m_harness.View().GetVisibleWorldRect(); }
  CZoomBirdsEyeDialog& OpenBirdsEye() {
    Run(QStringLiteral("ZE"));
    CZoomBirdsEyeDialog* window = GetBirdsEyeWindow();
    EXPECT_NE(window, nullptr);
    window->OnTimer(CZoomBirdsEyeDialog::kFrameTimer);
    return *window;
  }
  static void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  ProgramHarness m_harness;
};

// The expected device pixel of a world point: the shown rectangle fitted
// about its centre into the picture at the smaller of the two scales.
QPointF ExpectedPixel(const CFRect& shown, QSize picture, const CFPoint& p) {
  const double scale = std::min(picture.width() / shown.Width(), picture.height() / shown.Height());
  return {picture.width() / 2.0 + (p.x - shown.CenterPoint().x) * scale,
          picture.height() / 2.0 - (p.y - shown.CenterPoint().y) * scale};
}

TEST_F(BirdsEyeWindowTest, FrameIsTheViewWindowMappedThroughThePicture) {
  CZoomBirdsEyeDialog& window = OpenBirdsEye();
  EXPECT_FALSE(window.IsMagnify());
  const CFRect view = ViewWindowRect();
  EXPECT_TRUE(window.IsFrameDrawn());
  // The framed rectangle is the view's window itself, not an approximation.
  EXPECT_EQ(window.LastFrameRect().left, view.left);
  EXPECT_EQ(window.LastFrameRect().right, view.right);
  EXPECT_EQ(window.LastFrameRect().bottom, view.bottom);
  EXPECT_EQ(window.LastFrameRect().top, view.top);
  // The picture shows the whole drawing.
  const CFRect shown = window.PictureTransform().GetWorldRect();
  EXPECT_LE(shown.left, 0.0);
  EXPECT_GE(shown.right, 40.0);
  EXPECT_LE(shown.bottom, 0.0);
  EXPECT_GE(shown.top, 30.0);
  const QSize size = window.Picture()->size();
  const QPointF topLeft = ExpectedPixel(window.ShownRect(), size, CFPoint(view.left, view.top));
  const QPointF bottomRight = ExpectedPixel(window.ShownRect(), size, CFPoint(view.right, view.bottom));
  const QRect frame = window.FrameDeviceRect();
  EXPECT_NEAR(frame.left(), topLeft.x(), 1.0);
  EXPECT_NEAR(frame.top(), topLeft.y(), 1.0);
  EXPECT_NEAR(frame.right(), bottomRight.x(), 1.0);
  EXPECT_NEAR(frame.bottom(), bottomRight.y(), 1.0);
  // Each frame corner maps back to the view's corner within one picture pixel.
  const double pixel = 1.0 / window.PictureTransform().GetPixelsPerUnitX();
  const CFPoint back = window.PictureTransform().DeviceToWorld({frame.left(), frame.top()});
  EXPECT_NEAR(back.x, view.left, pixel);
  EXPECT_NEAR(back.y, view.top, pixel);
}

TEST_F(BirdsEyeWindowTest, AFrameLargerThanThePictureRunsAlongItsBorder) {
  CZoomBirdsEyeDialog& window = OpenBirdsEye();
  m_harness.ShowWorld(CFRect(-500, -400, 500, 400));
  window.IdleRefresh();
  const QRect frame = window.FrameDeviceRect();
  const QRect picture(QPoint(0, 0), window.Picture()->size());
  EXPECT_TRUE(picture.adjusted(-1, -1, 1, 1).contains(frame)) << frame.x() << "," << frame.y() << " "
                                                              << frame.width() << "x" << frame.height();
  // Clamped to what the picture shows, so it is as large as the picture in at least one direction.
  EXPECT_TRUE(std::abs(frame.width() - picture.width()) <= 1 || std::abs(frame.height() - picture.height()) <= 1);
  EXPECT_EQ(window.LastFrameRect().Width(), ViewWindowRect().Width());
}

TEST_F(BirdsEyeWindowTest, PressAndDragPanTheViewByTheMappedAmount) {
  CZoomBirdsEyeDialog& window = OpenBirdsEye();
  QWidget* picture = window.Picture();
  const CFRect before = ViewWindowRect();
  const QPoint press(60, 50);
  SendMouse(picture, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  const CFPoint target = window.PictureTransform().DeviceToWorld({press.x(), press.y()});
  CFRect after = ViewWindowRect();
  EXPECT_NEAR(after.CenterPoint().x, target.x, 1e-9);
  EXPECT_NEAR(after.CenterPoint().y, target.y, 1e-9);
  EXPECT_NEAR(after.Width(), before.Width(), 1e-9);
  EXPECT_NEAR(after.Height(), before.Height(), 1e-9);

  // A move of 2 pixels is below the threshold: nothing moves.
  SendMouse(picture, QEvent::MouseMove, press + QPoint(2, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_NEAR(ViewWindowRect().CenterPoint().x, target.x, 1e-9);

  // A drag of (10, -6) pixels pans by that many picture pixels in world units.
  const double unitsPerPixel = 1.0 / window.PictureTransform().GetPixelsPerUnitX();
  SendMouse(picture, QEvent::MouseMove, press + QPoint(10, -6), Qt::NoButton, Qt::LeftButton);
  after = ViewWindowRect();
  EXPECT_NEAR(after.CenterPoint().x - target.x, 10 * unitsPerPixel, 1e-9);
  EXPECT_NEAR(after.CenterPoint().y - target.y, 6 * unitsPerPixel, 1e-9);
  // The frame followed the view.
  EXPECT_EQ(window.LastFrameRect().left, after.left);
  // A move without the button held does not pan.
  SendMouse(picture, QEvent::MouseMove, press + QPoint(40, 40), Qt::NoButton, Qt::NoButton);
  EXPECT_NEAR(ViewWindowRect().CenterPoint().x, after.CenterPoint().x, 1e-12);
}

TEST_F(BirdsEyeWindowTest, TheCommandsOpenSwitchAndCloseTheOneWindow) {
  Run(QStringLiteral("ZE"));
  ASSERT_NE(GetBirdsEyeWindow(), nullptr);
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("ZoomBirdseye")), 1);
  CZoomBirdsEyeDialog* first = GetBirdsEyeWindow();
  Run(QStringLiteral("ZG"));  // switches, does not close
  ASSERT_EQ(GetBirdsEyeWindow(), first);
  EXPECT_TRUE(first->IsMagnify());
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("MagnifyBirdseye")), 1);
  Run(QStringLiteral("ZE"));  // back to the birds-eye
  ASSERT_EQ(GetBirdsEyeWindow(), first);
  EXPECT_FALSE(first->IsMagnify());
  Run(QStringLiteral("ZE"));  // closes
  EXPECT_EQ(GetBirdsEyeWindow(), nullptr);
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("ZoomBirdseye")), 0);
  // The close button closes it as "ZE" does.
  Run(QStringLiteral("ZG"));
  ASSERT_NE(GetBirdsEyeWindow(), nullptr);
  static_cast<QDialog*>(GetBirdsEyeWindow())->reject();
  m_harness.ProcessEvents();
  EXPECT_EQ(GetBirdsEyeWindow(), nullptr);
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("MagnifyBirdseye")), 0);
  // Z1 and Z2 without a magnify window change nothing.
  const CFRect view = ViewWindowRect();
  const int dynamic = GetSettingValues()->ZGDynamicZoom;
  Run(QStringLiteral("Z1"));
  Run(QStringLiteral("Z2"));
  EXPECT_EQ(ViewWindowRect().left, view.left);
  EXPECT_EQ(GetSettingValues()->ZGDynamicZoom, dynamic);
}

// The cross on the drawing view goes before each window command: the window
// takes the focus and the view would keep a cross nobody moves.
TEST_F(BirdsEyeWindowTest, TheWindowCommandsHideTheCursorMarksFirst) {
  // Open, switch, switch back, close, and open and close the magnify window.
  const char* codes[] = {"ZE", "ZG", "ZE", "ZE", "ZG", "ZG"};
  double x = 11.0;
  for (const char* code : codes) {
    // The first move after a hide only settles the cursor.
    m_harness.MoveTo(CFPoint(x, 8.0));
    m_harness.MoveTo(CFPoint(x + 0.5, 8.0));
    x += 1.0;
    ASSERT_TRUE(m_harness.View().GetMouseInfo().AreMarksShown()) << code;
    const QImage withCross = m_harness.View().GetBackingImage().copy();
    Run(QString::fromLatin1(code));
    EXPECT_FALSE(m_harness.View().GetMouseInfo().AreMarksShown()) << code;
    EXPECT_TRUE(m_harness.View().GetBackingImage() != withCross) << code << ": the cross is off the picture";
  }
  EXPECT_EQ(GetBirdsEyeWindow(), nullptr);
}

TEST_F(BirdsEyeWindowTest, PlacementComesBackOnReopening) {
  CZoomBirdsEyeDialog& window = OpenBirdsEye();
  window.setGeometry(137, 91, 300, 220);
  Run(QStringLiteral("ZE"));
  ASSERT_EQ(GetBirdsEyeWindow(), nullptr);
  Run(QStringLiteral("ZE"));
  CZoomBirdsEyeDialog* again = GetBirdsEyeWindow();
  ASSERT_NE(again, nullptr);
  m_harness.ProcessEvents();
  EXPECT_EQ(again->geometry().size(), QSize(300, 220));
  EXPECT_EQ(again->pos(), QPoint(137, 91));
}

TEST_F(BirdsEyeWindowTest, MagnifyFollowsTheCursorAndTransfersItsArea) {
  m_harness.Set(&Settings::ZGDynamicZoom, 1);
  m_harness.Set(&Settings::ZGFixedZoomScale, 1.0);
  Run(QStringLiteral("ZG"));
  CZoomBirdsEyeDialog* window = GetBirdsEyeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsMagnify());
  MagnifierFollowCursor(CFPoint(14, 8));
  const CFRect view = ViewWindowRect();
  const CFRect magnified = window->MagnifiedRect();
  // Without a view widget the ratio of view to picture is 1: a fifth of the window each side.
  EXPECT_NEAR(magnified.CenterPoint().x, 14.0, 1e-12);
  EXPECT_NEAR(magnified.CenterPoint().y, 8.0, 1e-12);
  EXPECT_NEAR(magnified.Width(), 2.0 * view.Width() / 5.0, 1e-12);
  MagnifierWheel(120);
  EXPECT_DOUBLE_EQ(window->MagnifyFactor(), 1.25);
  EXPECT_NEAR(window->MagnifiedRect().Width(), 2.0 * view.Width() / (5.0 * 1.25), 1e-12);
  MagnifierWheel(-120);
  EXPECT_DOUBLE_EQ(window->MagnifyFactor(), 1.0);

  const CFRect toShow = window->MagnifiedRect();
  Run(QStringLiteral("Z1"));
  EXPECT_NEAR(ViewWindowRect().CenterPoint().x, toShow.CenterPoint().x, 1e-9);
  EXPECT_NEAR(ViewWindowRect().CenterPoint().y, toShow.CenterPoint().y, 1e-9);
  EXPECT_LT(ViewWindowRect().Width(), view.Width());

  Run(QStringLiteral("Z2"));
  EXPECT_EQ(GetSettingValues()->ZGDynamicZoom, 0);
  EXPECT_EQ(window->PromptText(), QStringLiteral("Zoom Magnify: Zoom Fixed at 1 : 1.0000"));
  // Fixed steps: backward 1, 6, 12; forward 12, 6, then never below 1.
  const struct {
    int delta;
    double scale;
  } steps[] = {{-120, 6.0}, {-120, 12.0}, {120, 6.0}, {120, 1.0}, {120, 1.0}};
  for (const auto& step : steps) {
    MagnifierWheel(step.delta);
    EXPECT_DOUBLE_EQ(GetSettingValues()->ZGFixedZoomScale, step.scale) << step.delta;
  }
  Run(QStringLiteral("Z2"));
  EXPECT_EQ(window->PromptText(), QStringLiteral("Zoom Magnify: Dynamic Zoom is ON"));
}

// Pixels of the picture that are not the background.
int DrawnPixels(const QImage& image) {
  const COLORREF background = GetSettingValues()->BackgroundColor;
  const QRgb back = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += (image.pixel(x, y) | 0xFF000000u) != (back | 0xFF000000u) ? 1 : 0;
  }
  return count;
}

TEST_F(BirdsEyeWindowTest, ThePicturesDrawEachObjectWithItsOwnPenOnTheBackground) {
  // The program's black background, on which black objects show white: a
  // picture drawn with the output's default pen would show nothing.
  m_harness.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
  m_harness.Set(&Settings::DisplayXOR, 1);
  CZoomBirdsEyeDialog& window = OpenBirdsEye();
  EXPECT_GT(DrawnPixels(window.PictureImage()), 50) << "the whole line, small";
  Run(QStringLiteral("ZG"));
  ASSERT_TRUE(window.IsMagnify());
  MagnifierFollowCursor(CFPoint(20, 15));
  EXPECT_GT(DrawnPixels(window.PictureImage()), 50) << "the line through the cursor, enlarged";
}

TEST_F(BirdsEyeWindowTest, MagnifyShowsTheRunningCommandsPreview) {
  m_harness.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
  m_harness.Set(&Settings::DisplayXOR, 1);
  m_harness.Set(&Settings::ZGDynamicZoom, 1);
  Run(QStringLiteral("ZG"));
  CZoomBirdsEyeDialog* window = GetBirdsEyeWindow();
  ASSERT_NE(window, nullptr);
  // Round (16, 9) the drawing's line is out of sight: only a preview can show.
  MagnifierFollowCursor(CFPoint(16, 9));
  ASSERT_FALSE(window->PictureImage().isNull());
  EXPECT_EQ(DrawnPixels(window->PictureImage()), 0);

  Run(QStringLiteral("RE"));
  m_harness.Click(CFPoint(12, 7));
  m_harness.MoveTo(CFPoint(16.5, 9.5));
  MagnifierFollowCursor(CFPoint(16, 9));
  EXPECT_GT(DrawnPixels(window->PictureImage()), 20) << "the rectangle being dragged out";

  m_harness.PressEscape();
  m_harness.PressEscape();
  ASSERT_TRUE(m_harness.Processor().IsIdle());
  MagnifierFollowCursor(CFPoint(16, 9));
  EXPECT_EQ(DrawnPixels(window->PictureImage()), 0) << "the preview goes with its command";
}

TEST_F(BirdsEyeWindowTest, MagnifyHearsTheDrawingViewsMovesAndCtrlWheel) {
  // Built over the view widget itself, as the main window's command does.
  auto* view = dynamic_cast<ViewWindow*>(&m_harness.ViewForCommands());
  ASSERT_NE(view, nullptr);
  m_harness.Set(&Settings::ZGDynamicZoom, 1);
  CZoomBirdsEyeDialog window(*view, &m_harness.View(), &m_harness.Document(), true, nullptr);
  m_harness.MoveTo(CFPoint(13, 7));
  // The centre is the cursor's world point, to the pixel.
  EXPECT_NEAR(window.MagnifiedRect().CenterPoint().x, m_harness.PixelPoint(CFPoint(13, 7)).x, 0.02);
  EXPECT_NEAR(window.MagnifiedRect().CenterPoint().y, m_harness.PixelPoint(CFPoint(13, 7)).y, 0.02);
  const CFRect before = ViewWindowRect();
  QWheelEvent wheel(QPointF(10, 10), m_harness.View().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&m_harness.View(), &wheel);
  EXPECT_DOUBLE_EQ(window.MagnifyFactor(), 1.25);
  // Ctrl+wheel belongs to the magnifier: the view does not zoom.
  EXPECT_EQ(ViewWindowRect().Width(), before.Width());
}

TEST_F(BirdsEyeWindowTest, HintTimersAndStalePictureCatchUp) {
  Run(QStringLiteral("ZG"));
  CZoomBirdsEyeDialog* window = GetBirdsEyeWindow();
  ASSERT_NE(window, nullptr);
  const char* hints[] = {"Ctrl+Scroll changes magnify zoom", "[Z1] transfers magnify zoom to drawing",
                         "RClick here for menu"};
  for (int id = 1; id <= 3; ++id) {
    window->OnTimer(id);
    EXPECT_TRUE(window->IsHintShown());
    EXPECT_EQ(window->HintText(), QString::fromLatin1(hints[id - 1]));
    EXPECT_TRUE(window->IsTimerRunning(id + 1));
  }
  window->OnTimer(4);
  EXPECT_FALSE(window->IsHintShown());

  Run(QStringLiteral("ZE"));  // the birds-eye picture of the same window
  ASSERT_FALSE(window->IsMagnify());
  EXPECT_LE(window->ShownRect().right, 40.0 + 1e-9);
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 60), 0, 0, 0, 0));
  m_harness.Document().InvalidateExtents();
  window->IdleRefresh();
  EXPECT_NEAR(window->ShownRect().right, 100.0, 1e-9);
  EXPECT_FALSE(window->IsStale());
}

}  // namespace

namespace {

class LayoutViewerTest : public testing::Test {
protected:
  ~LayoutViewerTest() override { CloseAllLayoutViewers(); }
  void Run(const QString& code) {
    m_harness.TypeCommand(code);
    m_harness.ProcessEvents();
  }
  int AddLayout(const QString& name, const CFPoint& far) {
    CDrawObjectArray objects;
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), far, 0, 0, 0, 0));
    return m_harness.Document().AddStoredLayout(name, QString(), objects, false);
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(LayoutViewerTest, WithoutLayoutsOnlyTheMessageShows) {
  Run(QStringLiteral("VL"));
  EXPECT_TRUE(GetLayoutViewers().empty());
  ASSERT_EQ(m_boxes.Shown().size(), 1U);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("No Layouts exist - command aborted"));
}

// "VL" hides the cross before it opens a viewer; with no layout to show it
// only gives its message and the cross stays.
TEST_F(LayoutViewerTest, ACrossGoesOnlyWhenAViewerOpens) {
  m_harness.ShowWorld(CFRect(0, 0, 40, 30));
  m_harness.MoveTo(CFPoint(12, 9));
  ASSERT_TRUE(m_harness.View().GetMouseInfo().AreMarksShown());
  Run(QStringLiteral("VL"));
  EXPECT_TRUE(GetLayoutViewers().empty());
  EXPECT_TRUE(m_harness.View().GetMouseInfo().AreMarksShown());

  AddLayout(QStringLiteral("Sheet1"), CFPoint(10, 5));
  m_harness.MoveTo(CFPoint(14, 9));
  ASSERT_TRUE(m_harness.View().GetMouseInfo().AreMarksShown());
  Run(QStringLiteral("VL"));
  EXPECT_EQ(GetLayoutViewers().size(), 1U);
  EXPECT_FALSE(m_harness.View().GetMouseInfo().AreMarksShown());
}

TEST_F(LayoutViewerTest, ViewersStepThroughTheLayoutsAndCloseWithTheLast) {
  m_harness.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
  m_harness.Set(&Settings::DisplayXOR, 1);
  AddLayout(QStringLiteral("Sheet1"), CFPoint(10, 5));
  const int second = AddLayout(QStringLiteral("Sheet2"), CFPoint(30, 20));
  Run(QStringLiteral("VL"));
  Run(QStringLiteral("VL"));  // any number of viewers
  ASSERT_EQ(GetLayoutViewers().size(), 2U);
  EXPECT_TRUE(m_boxes.Shown().empty());
  CLayoutViewerWindow& viewer = *GetLayoutViewers().front();
  EXPECT_EQ(viewer.LayoutIndex(), 0);
  EXPECT_NEAR(viewer.ShownRect().right, 10.0, 1e-12);
  EXPECT_GT(DrawnPixels(viewer.PictureImage()), 50) << "the layout's line";
  EXPECT_EQ(viewer.HintText(), QStringLiteral(" <Sheet1> - Click here for Layout list"));
  viewer.Prev();  // stays at the first
  viewer.OnTimer(CLayoutViewerWindow::kLayoutTimer);
  EXPECT_EQ(viewer.LayoutIndex(), 0);
  viewer.Next();
  viewer.OnTimer(CLayoutViewerWindow::kLayoutTimer);
  EXPECT_EQ(viewer.LayoutIndex(), 1);
  EXPECT_NEAR(viewer.ShownRect().top, 20.0, 1e-12);
  viewer.Next();  // stays at the last
  EXPECT_EQ(viewer.LayoutIndex(), 1);
  viewer.OnMenuId(1);
  EXPECT_EQ(viewer.LayoutIndex(), 0);

  // One layout left: the viewer on the second comes back to it.
  GetLayoutViewers().back()->OnMenuId(2);
  m_harness.Document().GetDrawingTabs().RemoveTab(second);
  RefreshLayoutViewers();
  ASSERT_EQ(GetLayoutViewers().size(), 2U);
  EXPECT_EQ(GetLayoutViewers().back()->LayoutIndex(), 0);
  // None left: every viewer closes.
  m_harness.Document().GetDrawingTabs().RemoveTab(second - 1);
  RefreshLayoutViewers();
  EXPECT_TRUE(GetLayoutViewers().empty());
}

// The frame's two requests: 37111 leaves the viewers while every one still
// has a layout and closes them all once one has none; 37112 has each keep
// its index among the layouts and draw again.
TEST_F(LayoutViewerTest, TheFramesRequestsCloseOrRefreshTheViewers) {
  AddLayout(QStringLiteral("Sheet1"), CFPoint(10, 5));
  const int second = AddLayout(QStringLiteral("Sheet2"), CFPoint(30, 20));
  Run(QStringLiteral("VL"));
  Run(QStringLiteral("VL"));
  ASSERT_EQ(GetLayoutViewers().size(), 2U);
  FrameRequests requests(ProgramFrameRequestTargets());
  EXPECT_EQ(requests.Handle(37111, 0), 1);
  ASSERT_EQ(GetLayoutViewers().size(), 2U) << "every viewer stays";

  GetLayoutViewers().back()->OnMenuId(2);
  ASSERT_EQ(GetLayoutViewers().back()->LayoutIndex(), 1);
  m_harness.Document().GetDrawingTabs().RemoveTab(second);
  EXPECT_EQ(requests.Handle(37112, 0), 1);
  ASSERT_EQ(GetLayoutViewers().size(), 2U);
  CLayoutViewerWindow& viewer = *GetLayoutViewers().back();
  EXPECT_EQ(viewer.LayoutIndex(), 0);
  EXPECT_TRUE(viewer.IsTimerRunning(CLayoutViewerWindow::kLayoutTimer)) << "the redraw is armed";

  m_harness.Document().GetDrawingTabs().RemoveTab(second - 1);
  EXPECT_EQ(requests.Handle(37111, 0), 1);
  EXPECT_TRUE(GetLayoutViewers().empty());
  // None open: nothing to do, and nothing fails.
  EXPECT_EQ(requests.Handle(37111, 0), 1);
  EXPECT_EQ(requests.Handle(37112, 0), 1);
}

}  // namespace
