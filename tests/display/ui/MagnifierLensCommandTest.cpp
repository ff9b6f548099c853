// ".MAGNIFIER", the View menu's "Magnifier Lens", in the main window: the
// command arms the view's lens, a press shows the view's own pixels enlarged
// under it, the release gives the picture back and disarms it; Escape or the
// command again disarms it; run from the menu or a macro over a running line
// it leaves the line's steps.
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/MenuUpdate.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/FrameTimers.h"
#include "platform/Registry.h"
#include "support/DocumentTestAccess.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The lens of these tests: 100 pixels a side, four times enlarged, so the
// 25 pixels around the press fill it.
constexpr int kLensSize = 100;
constexpr int kMagnification = 4;

class MagnifierLensCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteRegKeyInt(QStringLiteral("MG_Size"), kLensSize);
    WriteRegKeyInt(QStringLiteral("MG_Magnification"), kMagnification);
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(800, 600);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    m_clock.Advance(250);
    ASSERT_TRUE(m_frame->IsReady());
    View().setFocus();
    // A few lines crossing the middle of the view.
    auto& objects = DocumentTestAccess::Objects(CVantroDoc::Whole(m_frame->Document()));
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(40, 30)));
    objects.Add(std::make_unique<CLine>(CFPoint(0, 15), CFPoint(40, 15)));
    objects.Add(std::make_unique<CLine>(CFPoint(20, 0), CFPoint(20, 30)));
    View().SetWorldWindow(CFRect(0, 0, 40, 30));
    View().PaintNow();
  }
  void TearDown() override {
    Processor().EndCommands();
    Processor().SetInputText(QString());
    m_frame.reset();
    GetConfiguration()->SetDefaults();
  }

  [[nodiscard]] CVantroView& View() const { return m_frame->View(); }
  static CCommandProcessor& Processor() { return GetCommandProcessor(); }
  static bool Until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

  // Keys to the view as the user types them; "\r" is Enter, "\x1b" Escape.
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c == QLatin1Char('\r'))
        QTest::keyClick(&View(), Qt::Key_Return);
      else if (c == QLatin1Char('\x1b'))
        QTest::keyClick(&View(), Qt::Key_Escape);
      else
        QTest::keyClick(&View(), c.toLatin1());
    }
  }
  // The View menu's "Magnifier Lens".
  void PickMenuItem() {
    QAction* item = ViewMenuItem(CommandIds::kDotMAGNIFIER);
    ASSERT_NE(item, nullptr);
    item->trigger();
  }
  [[nodiscard]] QPoint PixelOf(const CFPoint& world) const {
    const POINT p = View().WorldToClient(world);
    return {p.x, p.y};
  }
  [[nodiscard]] QAction* ViewMenuItem(quint32 id) const {
    for (QAction* bar : m_frame->menuBar()->actions()) {
      if (bar->menu() && bar->text() == QLatin1String("&View")) {
        for (QAction* item : bar->menu()->actions()) {
          if (CommandIdOf(*item) == id)
            return item;
        }
      }
    }
    return nullptr;
  }
  [[nodiscard]] bool ShowsLensCursor() const {
    return View().testAttribute(Qt::WA_SetCursor) && View().cursor().shape() == Qt::CrossCursor;
  }

  QTemporaryDir m_dir;
  tv::Registry m_store{m_dir.filePath(QStringLiteral("Registry.txt"))};
  tv::RegistryScope m_scope{m_store};
  ManualTimerClock m_clock;
  std::unique_ptr<CMainFrame> m_frame;
};

// Whether every pixel within two of the point has the colour of the point:
// the enlarged copy's smoothing then gives that colour exactly.
bool IsUniformAround(const QImage& image, QPoint at) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (!image.rect().contains(p) || image.pixel(p) != image.pixel(at))
        return false;
    }
  }
  return true;
}

TEST_F(MagnifierLensCommandTest, ThePressShowsTheEnlargedPictureAndTheReleaseGivesItBack) {
  // Beside the crossing, so the enlarged lines stand elsewhere than the lines.
  const QPoint centre = PixelOf(CFPoint(20, 15)) + QPoint(7, -5);
  QTest::mouseMove(&View(), centre);
  PickMenuItem();
  ASSERT_TRUE(View().IsMagnifierMode());
  EXPECT_TRUE(ShowsLensCursor());
  EXPECT_TRUE(Processor().IsIdle()) << "the command ends at once";
  const QImage before = View().CapturePicture();

  QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_TRUE(View().GetMagnifier().IsDragging());
  const QImage lensed = View().GetBackingImage().copy();
  // Each pixel of the 25 around the press fills four by four pixels of the
  // lens; the outline's rim (three pixels) is left out. Where the source
  // pixel's neighbours share its colour, the smoothing keeps it exactly; in
  // the middle of each block the lens shows a line where the source has one.
  const QPoint lensTopLeft = centre - QPoint(kLensSize / 2, kLensSize / 2);
  const QPoint sourceTopLeft = centre - QPoint(kLensSize / kMagnification / 2, kLensSize / kMagnification / 2);
  const auto isLine = [](QRgb pixel) { return qRed(pixel) > 128; };
  int exact = 0;
  int changed = 0;
  int lineBlocks = 0;
  for (int y = 3; y < kLensSize - 3; ++y) {
    for (int x = 3; x < kLensSize - 3; ++x) {
      const QPoint source = sourceTopLeft + QPoint(x / kMagnification, y / kMagnification);
      const QPoint shown = lensTopLeft + QPoint(x, y);
      const auto where = [&] {
        return QStringLiteral("lens pixel %1,%2 from %3,%4").arg(shown.x()).arg(shown.y()).arg(source.x()).arg(source.y());
      };
      const bool middle = x % kMagnification == 1 || x % kMagnification == 2;
      if (middle && (y % kMagnification == 1 || y % kMagnification == 2)) {
        ASSERT_EQ(isLine(lensed.pixel(shown)), isLine(before.pixel(source))) << where().toStdString();
        lineBlocks += isLine(before.pixel(source));
      }
      if (!IsUniformAround(before, source))
        continue;
      ASSERT_EQ(lensed.pixel(shown), before.pixel(source)) << where().toStdString();
      ++exact;
      changed += before.pixel(shown) != before.pixel(source);
    }
  }
  EXPECT_GT(exact, kLensSize * kLensSize / 4);
  EXPECT_GT(changed, 20) << "the lens covered line pixels of the picture";
  EXPECT_GT(lineBlocks, 3 * kLensSize / kMagnification) << "the lines under the lens";
  // Outside the lens the picture stays.
  const QPoint outside = lensTopLeft - QPoint(4, 4);
  EXPECT_EQ(lensed.pixel(outside), before.pixel(outside));

  // The command again while the lens is shown leaves the lens to its release.
  PickMenuItem();
  EXPECT_TRUE(View().GetMagnifier().IsDragging());
  EXPECT_TRUE(View().IsMagnifierMode());
  EXPECT_TRUE(View().GetBackingImage() == lensed) << "the lens went";

  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_FALSE(View().IsMagnifierMode());
  EXPECT_FALSE(ShowsLensCursor());
  EXPECT_TRUE(View().CapturePicture() == before) << "the picture differs after the release";
  EXPECT_TRUE(Processor().IsIdle()) << "the press or the release reached the command processor";
}

// Escape and the command again disarm the lens before a press; the next
// press is a point again (it starts the default line).
TEST_F(MagnifierLensCommandTest, EscapeOrTheCommandAgainDisarmsTheLens) {
  const struct {
    const char* name;
    std::function<void()> disarm;
  } cases[] = {
      {"Escape", [&] { Type(QStringLiteral("\x1b")); }},
      {"the command again", [&] { PickMenuItem(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PickMenuItem();
    ASSERT_TRUE(View().IsMagnifierMode());
    c.disarm();
    EXPECT_FALSE(View().IsMagnifierMode());
    EXPECT_FALSE(ShowsLensCursor());
    const QPoint at = PixelOf(CFPoint(10, 10));
    QTest::mouseMove(&View(), at);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(View().GetMagnifier().IsDragging());
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Processor().GetCurrentCommandId(), CommandIds::kDotL1);
    Processor().EndCommands();
  }
}

// Picked from the View menu or run by a macro while a line is drawn, the
// lens comes and goes without a point for the line, which goes on from its
// first point.
TEST_F(MagnifierLensCommandTest, OverARunningLineTheLensLeavesTheLineItsSteps) {
  QAction* item = ViewMenuItem(CommandIds::kDotMAGNIFIER);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Magnifier Lens"));
  const struct {
    const char* name;
    std::function<void()> arm;
  } cases[] = {
      {"the View menu", [&] { item->trigger(); }},
      {"a macro", [&] { TypeMacroText(Processor(), QStringLiteral(".MAGNIFIER")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int objects = m_frame->Document().GetObjectCount();
    Type(QStringLiteral("LI\r"));
    ASSERT_EQ(Processor().GetCurrentCommandId(), CommandIds::kLI);
    const QPoint start = PixelOf(CFPoint(5, 5));
    QTest::mouseMove(&View(), start);
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, start);
    ASSERT_EQ(Processor().GetCurrentCommand()->GetStep(), 1);

    c.arm();
    ASSERT_TRUE(Until([&] { return View().IsMagnifierMode() && !GetMacroProcessor().IsActive(); }));
    EXPECT_EQ(Processor().GetCurrentCommandId(), CommandIds::kLI);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetStep(), 1);
    const QPoint lensAt = PixelOf(CFPoint(25, 20));
    QTest::mouseMove(&View(), lensAt);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, lensAt);
    EXPECT_TRUE(View().GetMagnifier().IsDragging());
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, lensAt);
    EXPECT_FALSE(View().IsMagnifierMode());
    EXPECT_EQ(Processor().GetCurrentCommandId(), CommandIds::kLI);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetStep(), 1);
    EXPECT_EQ(m_frame->Document().GetObjectCount(), objects);

    const QPoint end = PixelOf(CFPoint(15, 5));
    QTest::mouseMove(&View(), end);
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, end);
    ASSERT_EQ(m_frame->Document().GetObjectCount(), objects + 1);
    std::vector<CFPoint> ends;
    m_frame->Document().GetObjects().GetAt(objects)->GetPolyline(ends, 0);
    ASSERT_EQ(ends.size(), 2u);
    ExpectNearPoint(ends[0], CFPoint(5, 5), 0.1);
    ExpectNearPoint(ends[1], CFPoint(15, 5), 0.1);
    EXPECT_EQ(Processor().GetCurrentCommandId(), CommandIds::kLI);
    Processor().EndCommands();
  }
}

}  // namespace
