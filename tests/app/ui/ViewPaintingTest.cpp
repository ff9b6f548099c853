// Painting of the drawing view: the empty view with its grid (a screenshot),
// the fit of the drawing's extents, the first paint after the initial update,
// draw-order buckets, interruption, and the grid's thinning and limits.
#include "ViewTestSupport.h"

#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/RecordingDeviceContext.h"
#include "support/DocumentTestAccess.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <cmath>

namespace {

// Notes the order in which the paint draws it.
class OrderProbe : public CDrawObject {
public:
  // The log is held by reference, so a test's log.clear() empties the very list that the next
  // paint writes to.
  OrderProbe(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
  int GetTypeCode() const override { return 1; }
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {
    m_log.push_back(m_id);
  }
  // The same unit square for every probe, so position can't explain a difference in the order.
  void GetExtents(CFRect& r) const override { r = CFRect(0.0, 0.0, 1.0, 1.0); }

private:
  std::vector<int>& m_log;
  int m_id;
};

}  // namespace

// Each visible grid node must be a dot, and the number of grid-coloured pixels must equal the
// number of nodes, so a stray dot fails as well.
TEST_F(ViewTest, EmptyViewShowsTheGridDotsOnTheBackground) {
  GetConfiguration()->GridDisplay = 1;
  GetConfiguration()->GridSizeX = 4.0;
  GetConfiguration()->GridSizeY = 4.0;
  ShowView(480, 360);
  const QImage shot = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(shot.save(OutputFolder() + QStringLiteral("/empty-view-with-grid.png")));

  // The empty drawing shows the default sheet, 48 by 36, with a margin.
  const CFRect visible = m_view->GetVisibleWorldRect();
  EXPECT_LT(visible.left, 0.0);
  EXPECT_GT(visible.right, 48.0);
  const QRgb grid = Rgb(GetConfiguration()->GridColor);
  int expectedDots = 0;
  // Nodes from -16 to 64 both ways reach past the visible window; those that map outside the image
  // are skipped.
  for (int i = -4; i <= 16; ++i) {
    for (int j = -4; j <= 16; ++j) {
      const CFPoint node(i * 4.0, j * 4.0);
      const POINT d = m_view->WorldToClient(node);
      if (d.x < 0 || d.y < 0 || d.x >= shot.width() || d.y >= shot.height())
        continue;
      ++expectedDots;
      EXPECT_EQ(shot.pixel(d.x, d.y), grid) << i << ' ' << j;
    }
  }
  int dots = 0;
  int background = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      dots += p == grid;
      background += p == qRgb(255, 255, 255);
    }
  }
  EXPECT_EQ(dots, expectedDots);
  // The sheet alone holds 13 by 10 nodes, 130 in all, so this fails if the loop above checked next
  // to nothing.
  EXPECT_GT(expectedDots, 100);
  EXPECT_EQ(dots + background, shot.width() * shot.height());
}

TEST_F(ViewTest, OriginMarkIsBlackOrWhiteOnBlack) {
  GetConfiguration()->HideOriginPt = 0;
  // This line runs through the origin in black. It is hidden below, so the black pixel there can
  // only come from the mark.
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(-5.0, -5.0), CFPoint(5.0, 5.0), 1, kBlack, 0, 0));
  m_doc.InvalidateExtents();  // added past the document's add road
  m_context.Layers().SetDisplayed(1, false);
  m_doc.GetLayerTable().SetDisplayed(1, false);
  ShowView();
  EXPECT_EQ(Pixel(CFPoint(0.0, 0.0)), qRgb(0, 0, 0));
  GetConfiguration()->BackgroundColor = kBlack;
  m_view->PaintNow();
  EXPECT_EQ(Pixel(CFPoint(0.0, 0.0)), qRgb(255, 255, 255));
}

TEST_F(ViewTest, InitialUpdateFitsTheExtentsAndItsFirstPaintDrawsNothing) {
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(10.0, 20.0), CFPoint(50.0, 40.0), 0, kBlack, 0, 0));
  m_doc.InvalidateExtents();  // added past the document's add road
  m_view = std::make_unique<CVantroView>(&m_doc);
  m_view->resize(400, 300);
  m_view->show();
  QSignalSpy painted(m_view.get(), &CVantroView::Painted);
  m_view->OnInitialUpdate();
  m_view->PaintNow();
  // The first paint after the initial update neither draws nor signals; the line is counted only
  // by the second. Code that wants an image right after the update has to paint twice.
  EXPECT_EQ(m_view->GetLastPaintCount(), 0);
  EXPECT_EQ(painted.count(), 0);
  m_view->PaintNow();
  EXPECT_EQ(m_view->GetLastPaintCount(), 1);
  EXPECT_EQ(painted.count(), 1);

  // 40 by 20 in a 4:3 window: the width rules, with the 4% margin.
  const CFRect visible = m_view->GetVisibleWorldRect();
  // 40 units over 400 pixels need a smaller scale than 20 over 300, so the width decides: 40 *
  // 1.04 = 41.6, centred on the line's midpoint (30, 30).
  EXPECT_NEAR(visible.Width(), 40.0 * 1.04, 1e-9);
  EXPECT_NEAR(visible.CenterPoint().x, 30.0, 1e-9);
  EXPECT_NEAR(visible.CenterPoint().y, 30.0, 1e-9);
  EXPECT_EQ(Pixel(CFPoint(10.0, 20.0)), qRgb(0, 0, 0));
  EXPECT_EQ(Pixel(CFPoint(30.0, 30.0)), qRgb(0, 0, 0));

  // Only the drawing's extents get the margin; the window before is kept
  // for zoom previous.
  const CFRect fitted = m_view->GetVisibleWorldRect();
  m_view->SetWorldWindow(CFRect(0.0, 0.0, 40.0, 20.0));
  EXPECT_NEAR(m_view->GetVisibleWorldRect().Width(), 40.0, 1e-9);
  EXPECT_EQ(m_view->GetPrevWorldRect(), fitted);
  // This rectangle equals the drawing's extents, so the margin comes back and the view is 41.6
  // wide again.
  m_view->SetWorldWindow(CFRect(10.0, 20.0, 50.0, 40.0));
  EXPECT_EQ(m_view->GetVisibleWorldRect(), fitted);

  // A size without area changes nothing.
  const RECT device = m_view->GetViewWorld().GetDeviceRect();
  m_view->resize(0, 100);
  EXPECT_EQ(m_view->GetViewWorld().GetDeviceRect(), device);

  // A resize refits the same window to the new shape.
  m_view->resize(300, 400);
  // The width still decides at 300 by 400, so 41.6 stays and only the visible height grows.
  m_view->PaintNow();
  const CFRect tall = m_view->GetVisibleWorldRect();
  EXPECT_NEAR(tall.Width(), 40.0 * 1.04, 1e-9);
  EXPECT_EQ(Pixel(CFPoint(10.0, 20.0)), qRgb(0, 0, 0));
  EXPECT_EQ(Pixel(CFPoint(30.0, 30.0)), qRgb(0, 0, 0));
}

TEST_F(ViewTest, ShownViewPaintsItselfThroughTheEventLoop) {
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(10.0, 20.0), CFPoint(50.0, 40.0), 0, kBlack, 0, 0));
  m_doc.InvalidateExtents();  // added past the document's add road
  m_view = std::make_unique<CVantroView>(&m_doc);
  m_view->resize(400, 300);
  m_view->OnInitialUpdate();
  m_view->show();
  // The test calls no paint itself. Since the first paint after the initial update draws nothing,
  // a count of 1 means that the event loop has delivered a later one that drew the line.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->GetLastPaintCount() == 1; }));
  const QImage shown = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const POINT d = m_view->WorldToClient({30.0, 30.0});
  EXPECT_EQ(shown.pixel(d.x, d.y), qRgb(0, 0, 0));
}

TEST_F(ViewTest, BucketsDrawLevelsOneToThreeBelowAndFourAndFiveAboveTheRest) {
  std::vector<int> log;
  // Indexed by probe id; -1 leaves the draw order unset.
  const int orders[] = {4, -1, 2, 5, 1, -1, 3};
  for (int i = 0; i < 7; ++i) {
    auto probe = std::make_unique<OrderProbe>(log, i);
    if (orders[i] > 0)
      probe->SetDrawOrder(orders[i]);
    DocumentTestAccess::Objects(m_doc).Add(std::move(probe));
  }
  auto erased = std::make_unique<OrderProbe>(log, 7);
  erased->SetEraseLevel(1);
  DocumentTestAccess::Objects(m_doc).Add(std::move(erased));
  auto hidden = std::make_unique<OrderProbe>(log, 8);
  hidden->SetLayer(3);
  DocumentTestAccess::Objects(m_doc).Add(std::move(hidden));
  m_doc.GetLayerTable().SetDisplayed(3, false);
  ShowView();
  // Showing the view may already have painted, and those entries would come before the ones under
  // test.
  log.clear();
  m_view->PaintNow();
  // These are ids, not levels: 4, 2 and 6 have levels 1, 2 and 3; 1 and 5 have none and keep their
  // order in the drawing; 0 and 3 have levels 4 and 5. The erased 7 and the hidden 8 are absent.
  EXPECT_EQ(log, (std::vector<int>{4, 2, 6, 1, 5, 0, 3}));
  // The hidden probe isn't drawn, yet its layer counts as used.
  EXPECT_EQ(m_view->GetHighestLayerUsed(), 3);
}

TEST_F(ViewTest, PendingKeyOrWheelStopsThePaintBeforeAnythingIsDrawn) {
  std::vector<int> log;
  for (int i = 0; i < 25; ++i)
    DocumentTestAccess::Objects(m_doc).Add(std::make_unique<OrderProbe>(log, i));
  ShowView();
  for (int pending : {1, 2}) {
    int asked = 0;
    // The first question gets 0, the second the pending input. By then the paint has gone past ten
    // probes, and the empty log shows that it draws none while still walking the list.
    m_view->SetPendingInputProbe([&] { return ++asked == 2 ? pending : 0; });
    log.clear();
    m_view->PaintNow();
    EXPECT_TRUE(m_view->WasPaintInterrupted());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(asked, 2);  // at entities 0 and 10
  }
  // Replaces the probe whose lambda refers to the loop's own variables, which no longer exist at
  // the next paint.
  m_view->SetPendingInputProbe([] { return 0; });
  m_view->PaintNow();
  EXPECT_FALSE(m_view->WasPaintInterrupted());
  EXPECT_EQ(log.size(), 25u);
}

TEST_F(ViewTest, GridThinsToAboutAHundredColumnsAndStopsBeyondTenThousand) {
  ShowView(400, 400);
  GetConfiguration()->GridDisplay = 1;
  // Window width over spacing gives the columns: 150 are thinned to every second one, about 75,
  // and 50 are left as they are. 10000 draw nothing and say so in the prompt, while a spacing of
  // 0.0005 draws nothing silently.
  struct Case {
    double spacing;
    double windowWidth;
    int expectColumns;  // -1: not counted
    const char* prompt;
  } cases[] = {
      {0.0005, 10.0, 0, ""},
      {1.0, 150.0, -1, "Every 2 X and 2 Y pixels shown"},
      {1.0, 50.0, -1, ""},
      {1.0, 10000.0, 0, "Zoom too large to show grid"},
  };
  for (const Case& c : cases) {
    GetConfiguration()->GridSizeX = c.spacing;
    GetConfiguration()->GridSizeY = c.spacing;
    m_view->SetWorldWindow(CFRect(0.0, 0.0, c.windowWidth, c.windowWidth));
    // Cleared so that a message from the case before can't pass for this one's.
    m_view->SetPrompt(QString());
    RecordingDeviceContext dc({0, 0, 400, 400});
    m_view->DrawGrid(dc, 1);
    const auto dots = dc.Lines();
    if (c.expectColumns == 0)
      EXPECT_TRUE(dots.empty()) << c.windowWidth;
    else
      EXPECT_FALSE(dots.empty()) << c.windowWidth;
    EXPECT_EQ(m_view->GetPromptText(), QString::fromLatin1(c.prompt)) << c.windowWidth;
    for (const auto& dot : dots)
      ASSERT_EQ(dot.to.x - dot.from.x, 1);  // single pixels
  }

  // The colour: the grid's own, black when it equals the background, the
  // background when erasing.
  GetConfiguration()->GridSizeX = GetConfiguration()->GridSizeY = 1.0;
  // Ten columns at this spacing, so dots are drawn for all three colour cases; the last case above
  // had left a window too wide for a grid.
  m_view->SetWorldWindow(CFRect(0.0, 0.0, 10.0, 10.0));
  for (auto [gridColor, draw, expected] :
       {std::tuple{RGB(0, 0, 255), 1, RGB(0, 0, 255)}, std::tuple{kWhite, 1, kBlack},
        std::tuple{RGB(0, 0, 255), 0, kWhite}}) {
    GetConfiguration()->GridColor = gridColor;
    RecordingDeviceContext dc({0, 0, 400, 400});
    m_view->DrawGrid(dc, draw);
    ASSERT_FALSE(dc.Lines().empty());
    EXPECT_EQ(dc.Lines().front().pen.GetColor(), expected);
  }
}

// The first paint of a million lines at the drawing's extents. Slow under
// the sanitizers; run it from an optimised build:
//   tv_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*MillionLines*'
TEST_F(ViewTest, DISABLED_MillionLinesFirstPaintAtExtents) {
  const int count = 1000000;
  DocumentTestAccess::Objects(m_doc).Reserve(count);
  for (int i = 0; i < count; ++i) {
    // Fills 1000 by 1000 cells: i = 123456 gives x = 456 and y = 123. The row relies on the
    // integer division being done before the multiplication.
    const double x = (i % 1000) * 1.0;
    const double y = (i / 1000) * 1.0;
    DocumentTestAccess::Objects(m_doc).Add(
        std::make_unique<CLine>(CFPoint(x, y), CFPoint(x + 0.8, y + 0.6), 0, kBlack, 0, 0));
  }
  m_view = std::make_unique<CVantroView>(&m_doc);
  m_view->resize(1200, 900);
  m_view->show();
  QElapsedTimer timer;
  timer.start();
  m_view->OnInitialUpdate();
  const qint64 fit = timer.elapsed();
  m_view->PaintNow();  // only clears the first-paint flag
  timer.restart();
  m_view->PaintNow();
  const qint64 paint = timer.elapsed();
  EXPECT_EQ(m_view->GetLastPaintCount(), count);

  // A key pressed while the paint is half-way through its entities.
  int asked = 0;
  // The paint asks once every ten entities, 100,000 times in a full walk. Question 50,001 is the
  // first above count / 20 and falls on entity 500,000.
  m_view->SetPendingInputProbe([&] { return ++asked > count / 20 ? 1 : 0; });
  timer.restart();
  m_view->PaintNow();
  const qint64 interrupted = timer.elapsed();
  EXPECT_TRUE(m_view->WasPaintInterrupted());
  // The times are only reported, not checked against a limit, so a slow run doesn't fail.
  std::printf("fit to extents %lld ms, first paint of %d lines %lld ms, paint stopped by a key %lld ms\n",
              static_cast<long long>(fit), count, static_cast<long long>(paint),
              static_cast<long long>(interrupted));
  RecordProperty("paint_ms", static_cast<int>(paint));
}
