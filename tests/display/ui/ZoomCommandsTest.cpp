// The zoom, pan, redraw and named-view commands driven through the program
// harness: typed codes and clicks change the view's window, the previous
// window is the one-deep history ("ZP" swaps), wheel steps after a zoom count
// as one change, and named views travel with the drawing file.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "display/ui/ZoomCommands.h"
#include "drawing/NamedViews.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>

namespace {

constexpr double kTight = 1e-9;

class ZoomCommandsTest : public testing::Test {
protected:
  ZoomCommandsTest() {
    // Two lines: extents (2, 1) to (12, 7).
    DocumentTestAccess::Objects(m_harness.Document())
        .Add(std::make_unique<CLine>(CFPoint(2, 1), CFPoint(12, 7), 0, 0, 0, 0));
    DocumentTestAccess::Objects(m_harness.Document())
        .Add(std::make_unique<CLine>(CFPoint(2, 7), CFPoint(12, 1), 0, 0, 0, 0));
    m_harness.Document().InvalidateExtents();
  }

  CFRect Window() { return m_harness.View().GetVisibleWorldRect(); }
  void Run(const QString& code) {
    m_harness.TypeCommand(code);
    m_harness.ProcessEvents();
  }
  bool Idle() { return m_harness.Processor().GetCurrentCommand() == nullptr; }

  static void ExpectRect(const CFRect& actual, const CFRect& expected, double tolerance) {
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
  }
  static void ExpectCentreAndWidth(const CFRect& r, const CFPoint& centre, double width, double tolerance) {
    EXPECT_NEAR(r.CenterPoint().x, centre.x, tolerance);
    EXPECT_NEAR(r.CenterPoint().y, centre.y, tolerance);
    EXPECT_NEAR(r.Width(), width, tolerance);
  }

  ProgramHarness m_harness;
};

TEST_F(ZoomCommandsTest, ZoomAllShowsTheExtentsWithAMarginAndTheirSize) {
  Run(QStringLiteral("ZA"));
  EXPECT_TRUE(Idle());
  const CFRect w = Window();
  // The extents (10 by 6) fill the 4:3 view with the margin on; the centre stays.
  ExpectCentreAndWidth(w, CFPoint(7, 4), w.Width(), kTight);
  EXPECT_GT(w.Width(), 10.0);
  EXPECT_LE(w.left, 2.0);
  EXPECT_GE(w.top, 7.0);
  ASSERT_FALSE(m_harness.Prompts().isEmpty());
  EXPECT_TRUE(m_harness.Prompts().last().startsWith(QStringLiteral("Drawing Extents: ")))
      << m_harness.Prompts().last().toStdString();
}

TEST_F(ZoomCommandsTest, ZoomWindowShowsThePickedCornersAndZoomPreviousSwaps) {
  const CFRect start = Window();
  Run(QStringLiteral("ZW"));
  m_harness.Click(CFPoint(8, 6));
  EXPECT_FALSE(Idle());
  m_harness.Click(CFPoint(4, 3));  // corners in any order
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  const CFRect zoomed = Window();
  // (4, 3) to (8, 6) has the view's shape: it is shown exactly (to the click pixel).
  ExpectRect(zoomed, CFRect(4, 3, 8, 6), 0.03);

  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), start, kTight);
  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), zoomed, kTight);
}

// A press, a drag and a release make the window as two clicks do.
TEST_F(ZoomCommandsTest, ZoomWindowByDraggingFromCornerToCorner) {
  Run(QStringLiteral("ZW"));
  m_harness.Drag(CFPoint(4, 3), CFPoint(8, 6));
  EXPECT_TRUE(Idle());
  ExpectRect(Window(), CFRect(4, 3, 8, 6), 0.03);
}

TEST_F(ZoomCommandsTest, ZoomFactorsAboutTheCentreAndAboutAPick) {
  const CFRect start = Window();  // (0, 0) to (20, 15)
  struct Case {
    const char* codes;
    CFPoint pick;  // for the commands that ask for a centre
    CFPoint centre;
    double width;
  };
  const Case cases[] = {
      {"ZI", {}, {10, 7.5}, 20 * 2 * double(0.2f)},
      {"ZO", {}, {10, 7.5}, 20 * 2.5},
      {"ZB", {6, 4}, {6, 4}, 20 * 2.5},
      {"ZU", {6, 4}, {6, 4}, 20 * 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    m_harness.ShowWorld(start);
    Run(QString::fromLatin1(c.codes));
    if (!Idle())
      m_harness.Click(c.pick);
    m_harness.ProcessEvents();
    EXPECT_TRUE(Idle());
    ExpectCentreAndWidth(Window(), c.centre, c.width, 0.02);
  }
  // In and out again come back to the same window, up to the single-precision factor.
  m_harness.ShowWorld(start);
  Run(QStringLiteral("ZI"));
  Run(QStringLiteral("ZO"));
  ExpectRect(Window(), start, 1e-5);
}

TEST_F(ZoomCommandsTest, WheelStepsAfterAZoomCountAsOneChange) {
  const CFRect start = Window();
  CVantroView& view = m_harness.View();
  // ZB sets no zoom-changed flag: after wheel steps ZP goes to the window from before ZB.
  Run(QStringLiteral("ZB"));
  m_harness.Click(CFPoint(6, 4));
  m_harness.ProcessEvents();
  const CFRect afterBack = Window();
  for (int i = 0; i < 3; ++i)
    view.OnMouseWheel(0, -120, {500, 375});
  EXPECT_GT(Window().Width(), afterBack.Width());
  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), start, kTight);

  // After ZU the wheel run is one change: ZP comes back to the window right after ZU.
  Run(QStringLiteral("ZU"));
  m_harness.Click(CFPoint(6, 4));
  m_harness.ProcessEvents();
  const CFRect afterUp = Window();
  for (int i = 0; i < 3; ++i)
    view.OnMouseWheel(0, 120, {300 + 40 * i, 200});
  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), afterUp, kTight);
}

TEST_F(ZoomCommandsTest, ZoomValueAndLimits) {
  m_harness.Set(&CConfiguration::WidthLimit, 48.0);
  m_harness.Set(&CConfiguration::HeightLimit, 36.0);
  Run(QStringLiteral("ZL"));
  const CFRect limits = Window();
  ExpectCentreAndWidth(limits, CFPoint(24, 18), limits.Width(), kTight);
  EXPECT_GT(limits.Width(), 48.0);  // margin on

  // "ZM" 10: ten drawing units per inch of screen about the pick.
  Run(QStringLiteral("ZM"));
  m_harness.Type(QStringLiteral("10\r"));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(20, 10));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  const double dpi = GetConfiguration()->ScreenDPI;
  EXPECT_NEAR(Window().Width(), 10.0 * m_harness.View().width() / dpi, 1e-6);
  EXPECT_NEAR(Window().CenterPoint().x, m_harness.PixelPoint(CFPoint(20, 10)).x, 0.2);
}

TEST_F(ZoomCommandsTest, PanCommandsMoveTheWindowWithoutResizingIt) {
  const CFRect start = Window();
  // Picks away from the lines, so no snap moves them.
  Run(QStringLiteral("PA"));
  m_harness.Click(CFPoint(16, 12));
  m_harness.ProcessEvents();
  const CFPoint p = m_harness.PixelPoint(CFPoint(16, 12));
  ExpectCentreAndWidth(Window(), p, start.Width(), kTight);
  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), start, kTight);

  // From (14, 10) to (18, 10): the drawing moves 4 units right, the window 4 left.
  Run(QStringLiteral("PN"));
  m_harness.Click(CFPoint(14, 10));
  m_harness.Click(CFPoint(18, 10));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  const double dx = m_harness.PixelPoint(CFPoint(18, 10)).x - m_harness.PixelPoint(CFPoint(14, 10)).x;
  ExpectRect(Window(), CFRect(start.left - dx, start.bottom, start.right - dx, start.top), kTight);
}

TEST_F(ZoomCommandsTest, NamedViewsAreNamedFoundRemovedAndSavedWithTheDrawing) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  m_harness.ShowWorld(CFRect(4, 3, 8, 6));
  const CFRect plan = Window();
  Run(QStringLiteral("NV"));
  m_harness.Type(QStringLiteral("Plan\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  // The same name in other case: asked, and a No keeps the old window.
  m_harness.ShowWorld(CFRect(0, 0, 40, 30));
  boxes.QueueAnswer(IDNO);
  Run(QStringLiteral("NV"));
  m_harness.Type(QStringLiteral("PLAN\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("View name already exists. Overwrite?"));
  Run(QStringLiteral("NV"));
  m_harness.Type(QStringLiteral("Second view with a name longer than thirty-two\r"));
  m_harness.ProcessEvents();

  const auto& views = m_harness.Document().GetNamedViews(true);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].name, QStringLiteral("Plan"));
  EXPECT_EQ(views[1].name.size(), 32);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("views.zqd"));
  ASSERT_TRUE(m_harness.Document().SaveNativeDrawing(path, false, 11).ok);
  CVantroDoc reread;
  ASSERT_TRUE(reread.LoadNativeDrawing(path).ok);
  ASSERT_EQ(reread.GetNamedViews(true).size(), 2u);
  EXPECT_EQ(reread.GetNamedViews(true)[0], views[0]);
  EXPECT_EQ(reread.GetNamedViews(true)[1], views[1]);

  // "ZV" by the name in any case, and by its first 32 characters.
  Run(QStringLiteral("ZV"));
  m_harness.Type(QStringLiteral("plan\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  ExpectRect(Window(), plan, kTight);
  Run(QStringLiteral("ZP"));
  ExpectRect(Window(), CFRect(0, 0, 40, 30), 1e-6);

  // "NX" removes one name and stays; the remove-all text asks first.
  Run(QStringLiteral("NX"));
  m_harness.Type(QStringLiteral("PLAN\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(views.size(), 1u);
  EXPECT_FALSE(Idle());
  boxes.QueueAnswer(IDNO);
  m_harness.Type(QStringLiteral("*REMOVEALLVIEWS*\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(views.size(), 1u);
  boxes.QueueAnswer(IDYES);
  m_harness.Type(QStringLiteral("*REMOVEALLVIEWS*\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(views.empty());
  EXPECT_TRUE(Idle());
}

TEST_F(ZoomCommandsTest, RedrawCommandsRepaintWithoutChangingTheWindow) {
  const CFRect start = Window();
  Run(QStringLiteral("RD"));
  EXPECT_TRUE(Idle());
  Run(QStringLiteral("WD"));
  m_harness.Click(CFPoint(1, 1));
  EXPECT_FALSE(Idle());
  m_harness.Click(CFPoint(5, 5));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  ExpectRect(Window(), start, kTight);
  const RECT area = m_harness.View().GetLastRedrawArea();
  EXPECT_GT(area.Width(), 4 * 50);  // the window grown by a tenth, in pixels
}

TEST_F(ZoomCommandsTest, TextViewRedrawsWhatTouchesTheWindowAndPutsFastTextBack) {
  m_harness.Set(&CConfiguration::FastText, 1);
  Run(QStringLiteral("TV"));
  m_harness.Click(CFPoint(15, 10));
  m_harness.Click(CFPoint(18, 12));  // touches nothing
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(GetConfiguration()->FastText, 1);
  // A window over the crossing of the two lines: both are erased and drawn
  // again whole, inside the window and out of it.
  Run(QStringLiteral("TV"));
  m_harness.Click(CFPoint(6, 3));
  m_harness.Click(CFPoint(8, 5));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(GetConfiguration()->FastText, 1);
  const auto inked = [&](const CFPoint& p) {
    const QImage& image = m_harness.View().GetBackingImage();
    const POINT d = m_harness.View().WorldToClient(p);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.pixel(d.x + dx, d.y + dy) != qRgb(255, 255, 255))
          return true;
    return false;
  };
  EXPECT_TRUE(inked(CFPoint(6.5, 3.7)));   // on the first line, inside the window
  EXPECT_TRUE(inked(CFPoint(3.0, 1.6)));   // on the first line, outside it
  EXPECT_TRUE(inked(CFPoint(11.0, 1.6)));  // on the second line, outside it
}

TEST_F(ZoomCommandsTest, NamingATakenViewAsksAndAYesGivesTheOldNameTheNewWindow) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  m_harness.ShowWorld(CFRect(4, 3, 8, 6));
  Run(QStringLiteral("NV"));
  m_harness.Type(QStringLiteral("Plan\r"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(boxes.Shown().empty());
  m_harness.ShowWorld(CFRect(0, 0, 40, 30));
  const CFRect wide = Window();
  boxes.QueueAnswer(IDYES);
  Run(QStringLiteral("NV"));
  m_harness.Type(QStringLiteral("PLAN\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("View name already exists. Overwrite?"));
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNO);
  const auto& views = m_harness.Document().GetNamedViews(true);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].name, QStringLiteral("Plan"));
  ExpectRect(views[0].rect, wide, kTight);
}

// "ZA" over a drawing large enough to be counted in slices: Escape typed as
// the count begins stops it, the window stays as it was and the prompt says
// so; run again, the count goes to its end and the window shows the drawing.
TEST_F(ZoomCommandsTest, EscapeDuringTheSlicedCountOfZoomAllLeavesTheWindowAsItWas) {
  // Lines answer their extents by their own rules: the count walks them a
  // slice at a time instead of uniting them on several threads.
  for (int i = 0; i < int(CZoomAllCommand::kSlicedCountFrom); ++i)
    DocumentTestAccess::Objects(m_harness.Document())
        .Add(std::make_unique<CLine>(CFPoint(100 + i % 100, 50), CFPoint(100 + i % 100, 80 + i / 100), 0, 0, 0, 0));
  m_harness.Document().InvalidateExtents();
  const CFRect start = Window();
  // The user's Escape, typed as the progress line first shows.
  class EscapeAtTheCount : public PromptBarSink {
  public:
    explicit EscapeAtTheCount(CVantroView& view) : m_view(view) {}
    void SetPromptBarText(int kind, const QString& text) override {
      if (kind != CCommand::kPromptBar || !text.startsWith(QStringLiteral("[Calculating extents")) || !m_armed)
        return;
      m_armed = false;
      QMetaObject::invokeMethod(
          &m_view,
          [this] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
            QSpontaneKeyEvent::setSpontaneous(&press);
            QCoreApplication::instance()->notify(&m_view, &press);
          },
          Qt::QueuedConnection);
    }
    bool m_armed = true;

  private:
    CVantroView& m_view;
  } escape(m_harness.View());
  PromptBarSink* const before = m_harness.Processor().GetPromptBarSink();
  m_harness.Processor().SetPromptBarSink(&escape);
  Run(QStringLiteral("ZA"));
  m_harness.Processor().SetPromptBarSink(before);
  EXPECT_FALSE(escape.m_armed) << "no progress line was shown";
  EXPECT_TRUE(Idle());
  ExpectRect(Window(), start, kTight);
  ASSERT_FALSE(m_harness.Prompts().isEmpty());
  EXPECT_EQ(m_harness.Prompts().last(), QStringLiteral("Zoom All cancelled"));
  EXPECT_FALSE(m_harness.Document().IsModified());

  Run(QStringLiteral("ZA"));
  const CFRect all = Window();
  EXPECT_LE(all.left, 2.0);
  EXPECT_GE(all.right, 199.0);
  EXPECT_GE(all.top, 279.0);
  EXPECT_TRUE(m_harness.Prompts().last().startsWith(QStringLiteral("Drawing Extents: ")))
      << m_harness.Prompts().last().toStdString();
}

TEST(NamedViewList, StoreFindReplaceAndRemove) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  NamedViewList views;
  EXPECT_EQ(StoreNamedView(views, QStringLiteral("A"), CFRect(0, 0, 1, 1), false), 0);
  EXPECT_EQ(StoreNamedView(views, QStringLiteral("b"), CFRect(0, 0, 2, 2), false), 1);
  // A taken name without overwrite: refused, the list untouched, nothing asked.
  EXPECT_EQ(StoreNamedView(views, QStringLiteral("B"), CFRect(0, 0, 3, 3), false), -1);
  EXPECT_EQ(views[1].rect, CFRect(0, 0, 2, 2));
  // With overwrite: replaced, the first name kept.
  EXPECT_EQ(StoreNamedView(views, QStringLiteral("B"), CFRect(0, 0, 3, 3), true), 1);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(views[1].name, QStringLiteral("b"));
  EXPECT_EQ(views[1].rect, CFRect(0, 0, 3, 3));
  // Replace moves the name to the end.
  ReplaceNamedView(views, NamedView{QStringLiteral("a"), CFRect(0, 0, 4, 4), 0});
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1].name, QStringLiteral("a"));
  NamedView found;
  EXPECT_FALSE(GetNamedViewAt(views, 2, found));
  EXPECT_TRUE(GetNamedViewByName(views, QStringLiteral("A"), found));
  EXPECT_EQ(found.rect, CFRect(0, 0, 4, 4));
  EXPECT_FALSE(DeleteNamedView(views, QStringLiteral("none")));
  EXPECT_TRUE(DeleteNamedView(views, QStringLiteral("B")));
  EXPECT_EQ(FindNamedView(views, QStringLiteral("a")), 0);
}

}  // namespace
