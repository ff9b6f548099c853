// The program on a real X display: the executable started on a virtual
// display (Xvfb) opens its main window, a screenshot of that window shows the
// menu bar, an empty drawing view with its grid and the prompt bars, and
// File, Quit ends it.
#include "support/ScreenShots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cstdlib>
#include <map>

namespace {

bool IsLight(QRgb p) {
  return qGray(p) > 180;
}
bool IsDark(QRgb p) {
  return qGray(p) < 100;
}

// Dots of the grid colour on a row whose neighbours left and right are background.
std::vector<int> GridDotsOnRow(const QImage& shot, int y, QRgb grid, QRgb background) {
  std::vector<int> xs;
  for (int x = 1; x + 1 < shot.width(); ++x) {
    if (shot.pixel(x, y) == grid && shot.pixel(x - 1, y) == background && shot.pixel(x + 1, y) == background)
      xs.push_back(x);
  }
  return xs;
}

}  // namespace

TEST(WindowScreenshot, ProgramOpensItsFrameWithMenuPromptBarsAndTheGrid) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  const QRgb background = qRgb(0, 0, 0);
  const QRgb grid = qRgb(255, 255, 0);
  std::vector<int> dots;
  int dotRow = -1;
  // A row of grid dots in the middle third of the picture; fills dots and dotRow.
  const auto gridShown = [&](const QImage& image) {
    dots.clear();
    for (int y = image.height() / 3; y < image.height() * 2 / 3 && dots.size() < 10; ++y) {
      dots = GridDotsOnRow(image, y, grid, background);
      dotRow = y;
    }
    return dots.size() >= 10;
  };
  // The run's own settings: the grid shown. Colours are palette numbers:
  // black and yellow. The window paints its view soon after it is mapped.
  XSession session;
  const ProgramOnScreen started =
      StartProgramOnScreen(session,
                           "GridDisplay = TRUE;\r\nGridSizeX = 2;\r\nGridSizeY = 2;\r\n"
                           "BackgroundColor = 0;\r\nGridColor = 14;\r\n",
                           gridShown);
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QImage& shot = started.first;
  // The dots of this picture, not of the last one looked at.
  ASSERT_TRUE(gridShown(shot));
  ASSERT_TRUE(shot.save(output + QStringLiteral("/trelvar-window.png")));

  // Quit from the File menu (its last item): the unmodified drawing closes
  // without a question, the program ends normally and leaves no tab settings behind.
  ASSERT_TRUE(session.Focus(window));
  EXPECT_FALSE(session.OpenMenu(window, QPoint(20, 8)).isEmpty()) << "the File menu did not open";
  session.Key({QStringLiteral("Up"), QStringLiteral("Return")});
  const bool ended = session.WaitForProgramEnd(30000);
  EXPECT_TRUE(ended) << "File, Quit did not end the program";
  EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.Program().exitCode(), 0);
  EXPECT_TRUE(QDir(session.HomePath(QStringLiteral("config/trelvar/Tabs"))).entryList(QDir::Files).isEmpty());

  const int w = shot.width();
  const int h = shot.height();
  ASSERT_GE(w, 600);
  ASSERT_GE(h, 400);

  // The grid: single dots at one spacing along a row of the view.
  ASSERT_GE(dots.size(), 10u) << "no grid row in the view";
  std::map<int, int> gaps;
  for (size_t i = 1; i < dots.size(); ++i)
    ++gaps[dots[i] - dots[i - 1]];
  int commonGap = 0;
  int commonCount = 0;
  for (auto [gap, count] : gaps) {
    if (count > commonCount) {
      commonGap = gap;
      commonCount = count;
    }
  }
  EXPECT_GE(commonGap, 5);
  // A spacing of a fractional number of pixels rounds to gaps one pixel apart.
  int nearCommon = 0;
  for (auto [gap, count] : gaps)
    nearCommon += std::abs(gap - commonGap) <= 1 ? count : 0;
  EXPECT_GE(nearCommon, int(dots.size()) * 2 / 3) << "the dots lie at one spacing";
  EXPECT_EQ(shot.pixel(dots[0], dotRow - 1), background);
  EXPECT_EQ(shot.pixel(dots[0], dotRow + 1), background);

  // The view fills the middle of the window: only background and grid there.
  int other = 0;
  for (int y = h / 3; y < h * 2 / 3; ++y) {
    for (int x = w / 8; x < w * 7 / 8; ++x) {
      const QRgb p = shot.pixel(x, y);
      other += p != background && p != grid;
    }
  }
  EXPECT_EQ(other, 0);

  // The menu bar across the top and the prompt bars across the bottom:
  // light bars with dark text on them.
  const auto band = [&](int top, int bottom, int& light, int& dark) {
    light = dark = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < w / 3; ++x) {
        light += IsLight(shot.pixel(x, y));
        dark += IsDark(shot.pixel(x, y));
      }
    }
  };
  int light = 0;
  int dark = 0;
  band(0, 16, light, dark);
  const int menuArea = 16 * (w / 3);
  EXPECT_GT(light, menuArea * 3 / 4) << "menu bar";
  EXPECT_GT(dark, 20) << "menu titles";
  band(h - 60, h, light, dark);
  const int promptArea = 60 * (w / 3);
  EXPECT_GT(light, promptArea * 3 / 4) << "prompt bars";
  EXPECT_GT(dark, 40) << "prompt texts";
}
