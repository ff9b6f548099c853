// A new user's first drawing on a real X display: the program started under
// Xvfb draws a chain of lines from clicks and a typed polar point, saves it
// through the file dialog, removes it, loads it again through the dialog and
// quits. Undo and redo take the typed line back and forth on the way. The file is read back here; screenshots
// show the lines on screen.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include "app/CVantroDoc.h"
#include "entities/CLine.h"
#include "geometry/CFPoint.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr QRgb kBackground = qRgb(0, 0, 0);
// The default colour of new objects on a black background.
constexpr QRgb kLineColour = qRgb(255, 255, 255);
constexpr int kDefaultLayer = 0;

// The drawing view in a screenshot: the rows and columns that are mostly background.
QRect ViewArea(const QImage& shot) {
  QRect area;
  for (int y = 0; y < shot.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < shot.width(); ++x)
      dark += shot.pixel(x, y) == kBackground;
    if (dark > shot.width() / 2)
      area |= QRect(0, y, 1, 1);
  }
  int left = shot.width();
  int right = -1;
  for (int x = 0; x < shot.width(); ++x) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      dark += shot.pixel(x, y) == kBackground;
    if (dark > area.height() / 2) {
      left = std::min(left, x);
      right = x;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, area.top()), QPoint(right, area.bottom()));
}

// The line-coloured pixels of the view.
std::vector<QPoint> LinePixels(const QImage& shot) {
  std::vector<QPoint> pixels;
  const QRect view = ViewArea(shot);
  for (int y = view.top(); y <= view.bottom(); ++y) {
    for (int x = view.left(); x <= view.right(); ++x) {
      if (shot.pixel(x, y) == kLineColour)
        pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// A line pixel, plainly or magenta under the green cursor mark drawn exclusive-or.
bool IsLinePixel(QRgb pixel) {
  return pixel == kLineColour || pixel == qRgb(255, 0, 255);
}

bool LineColourNear(const QImage& shot, QPointF at) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
      if (shot.rect().contains(p) && IsLinePixel(shot.pixel(p)))
        return true;
    }
  }
  return false;
}

// World to window pixels: a scale and the pixel of one world point, y up.
struct Mapping {
  CFPoint world;
  QPointF pixel;
  double scale = 0.0;

  QPointF operator()(const CFPoint& p) const {
    return {pixel.x() + (p.x - world.x) * scale, pixel.y() - (p.y - world.y) * scale};
  }
};

// Points along every segment of the chain that show no line colour.
std::vector<CFPoint> MissingAlongChain(const QImage& shot, const std::vector<CFPoint>& chain,
                                       const Mapping& map) {
  std::vector<CFPoint> missing;
  for (size_t i = 1; i < chain.size(); ++i) {
    for (int step = 1; step < 10; ++step) {
      const double t = step / 10.0;
      const CFPoint p(chain[i - 1].x + (chain[i].x - chain[i - 1].x) * t,
                      chain[i - 1].y + (chain[i].y - chain[i - 1].y) * t);
      if (!LineColourNear(shot, map(p)))
        missing.push_back(p);
    }
  }
  return missing;
}

// The drawing's lines as stored: their ends, or a failure message.
struct StoredLines {
  std::vector<CFPoint> starts;
  std::vector<CFPoint> ends;
  std::vector<int> layers;
  QString failure;
};

StoredLines ReadLines(const QString& path) {
  StoredLines lines;
  NativeFileContent content;
  if (!ReadNativeFile(path, content)) {
    lines.failure = QStringLiteral("the saved file does not read back");
    return lines;
  }
  for (const auto& object : content.objects) {
    auto* line = dynamic_cast<CLine*>(object.get());
    if (!line) {
      lines.failure = QStringLiteral("an object of type %1 that is not a line").arg(object->GetTypeCode());
      return lines;
    }
    CFPoint a = line->Vertex(0);
    CFPoint b = line->Vertex(1);
    lines.starts.push_back(a);
    lines.ends.push_back(b);
    lines.layers.push_back(line->GetLayer());
  }
  return lines;
}

}  // namespace

TEST(EndToEndLine, ClickedAndPolarLinesSurviveSaveRemoveAndLoad) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("lines.zqd"));
  const QString output = ScreenshotFolder();

  XSession session;
  // Palette colours: a black background and a yellow grid; no origin mark in the way.
  // The grid's lines come after the black view's and win.
  const BlackViewStart started = StartOnBlackView(
      session, "GridDisplay = TRUE;\r\nGridSizeX = 2;\r\nGridSizeY = 2;\r\nGridColor = 14;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = ViewArea(started.first);
  ASSERT_GT(view.height(), 300) << "the drawing view did not settle";

  // "LI", three clicks once it asks for points (a click before its start is
  // lost), then 10 units at 45 degrees from the last point.
  const std::vector<QPoint> clicks = {view.topLeft() + QPoint(view.width() * 3 / 10, view.height() * 6 / 10),
                                      view.topLeft() + QPoint(view.width() * 6 / 10, view.height() * 6 / 10),
                                      view.topLeft() + QPoint(view.width() * 6 / 10, view.height() * 3 / 10)};
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("LI")));
  for (const QPoint& click : clicks)
    ASSERT_TRUE(session.Click(window, click));
  ASSERT_TRUE(session.Type(QStringLiteral("@10<45")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return"), QStringLiteral("Escape")}));
  // The pointer off the view, so that no cursor mark covers a line.
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));

  // New lines show as they are made, without a repaint of the view.
  const auto clickedShown = [&](const QImage& shot) {
    return LineColourNear(shot, (clicks[0] + clicks[1]) / 2.0) &&
           LineColourNear(shot, (clicks[1] + clicks[2]) / 2.0);
  };
  const auto typedPixels = [&](const QImage& shot) {
    int polar = 0;
    for (const QPoint& p : LinePixels(shot))
      polar += p.x() > clicks[2].x() + 5 && p.y() < clicks[2].y() - 5;
    return polar;
  };
  const auto drawn = [&](const QImage& shot) { return clickedShown(shot) && typedPixels(shot) > 20; };
  const QImage drawnShot = session.WaitForScreenshot(window, drawn, 10 * kScreenSecond);
  ASSERT_TRUE(drawnShot.save(output + QStringLiteral("/trelvar-lines-drawn.png")));
  EXPECT_TRUE(drawn(drawnShot)) << "the lines did not appear in the view";

  // "OO" takes the typed line back and "UU" brings it again; the clicked
  // lines stay throughout.
  const auto undone = [&](const QImage& shot) { return clickedShown(shot) && typedPixels(shot) == 0; };
  ASSERT_TRUE(session.Type(QStringLiteral("OO")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QImage undoneShot = session.WaitForScreenshot(window, undone, 10 * kScreenSecond);
  ASSERT_TRUE(undoneShot.save(output + QStringLiteral("/trelvar-line-undone.png")));
  EXPECT_TRUE(undone(undoneShot)) << "undo did not take exactly the typed line off the screen";
  ASSERT_TRUE(session.Type(QStringLiteral("UU")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  EXPECT_TRUE(drawn(session.WaitForScreenshot(window, drawn, 10 * kScreenSecond)))
      << "redo did not bring the line back";

  // "DS" and the save dialog: the full path typed into its file name field.
  ASSERT_TRUE(session.Type(QStringLiteral("DS")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString saveDialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  ASSERT_FALSE(saveDialog.isEmpty()) << "the save dialog did not open";
  // Keys typed before the dialog has the keyboard would go elsewhere.
  ASSERT_TRUE(session.Focus(saveDialog));
  ASSERT_TRUE(session.Type(drawing));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - lines.zqd"), 10 * kScreenSecond))
      << "the drawing was not saved under its new name; the title is "
      << qPrintable(session.WindowName(window));
  ASSERT_TRUE(QFileInfo::exists(drawing));
  ASSERT_TRUE(session.Focus(window));

  // The file: a chain of three lines on the default layer, the last one the
  // typed 10 units at 45 degrees.
  const StoredLines stored = ReadLines(drawing);
  ASSERT_TRUE(stored.failure.isEmpty()) << qPrintable(stored.failure);
  ASSERT_EQ(stored.starts.size(), 3u);
  std::vector<CFPoint> chain = {stored.starts[0]};
  for (size_t i = 0; i < stored.starts.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_NEAR(stored.starts[i].x, stored.ends[i - 1].x, 1e-6);
      EXPECT_NEAR(stored.starts[i].y, stored.ends[i - 1].y, 1e-6);
    }
    EXPECT_EQ(stored.layers[i], kDefaultLayer);
    chain.push_back(stored.ends[i]);
  }
  const CFPoint polar(stored.ends[2].x - stored.starts[2].x, stored.ends[2].y - stored.starts[2].y);
  EXPECT_NEAR(std::hypot(polar.x, polar.y), 10.0, 1e-6);
  EXPECT_NEAR(std::atan2(polar.y, polar.x), std::numbers::pi / 4, 1e-6);

  // The first screenshot against the clicks: one scale for both clicked
  // lines (y up), and the typed line where that scale puts it.
  ASSERT_GT(chain[1].x - chain[0].x, 0.0);
  const Mapping clicked{chain[0], QPointF(clicks[0]),
                        (clicks[1].x() - clicks[0].x()) / (chain[1].x - chain[0].x)};
  EXPECT_NEAR(chain[1].y, chain[0].y, 1.0 / clicked.scale);
  EXPECT_NEAR((chain[2].y - chain[1].y) * clicked.scale, clicks[1].y() - clicks[2].y(), 1.0);
  EXPECT_TRUE(MissingAlongChain(drawnShot, chain, clicked).empty())
      << "the drawn lines are not all on screen";

  // Remove the drawing ("DX", answered yes): the view is empty again.
  ASSERT_TRUE(session.Type(QStringLiteral("DX")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("Y")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  EXPECT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond))
      << "the drawing was not removed; the title is " << qPrintable(session.WindowName(window));
  const QImage cleared = session.WaitForScreenshot(
      window, [](const QImage& shot) { return LinePixels(shot).empty(); }, 10 * kScreenSecond);
  EXPECT_EQ(LinePixels(cleared).size(), 0u) << "the removed lines stay on screen";

  // "DL" and the load dialog with the same path.
  ASSERT_TRUE(session.Type(QStringLiteral("DL")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  // Keys typed before the dialog has the keyboard would go elsewhere.
  ASSERT_TRUE(session.Focus(loadDialog));
  ASSERT_TRUE(session.Type(drawing));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - lines.zqd"), 10 * kScreenSecond))
      << "the drawing was not loaded; the title is " << qPrintable(session.WindowName(window));
  ASSERT_TRUE(session.Focus(window));

  // Loaded into the empty drawing, the lines fill the view at one scale: the
  // box of the line pixels has the drawing's proportions, and every line lies
  // where it belongs.
  double minX = chain[0].x, maxX = chain[0].x, minY = chain[0].y, maxY = chain[0].y;
  for (const CFPoint& p : chain) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const auto box = [](const QImage& shot) {
    QRect r;
    for (const QPoint& p : LinePixels(shot))
      r |= QRect(p, QSize(1, 1));
    return r;
  };
  const auto loaded = [&](const QImage& shot) {
    const QRect r = box(shot);
    if (r.width() < view.width() / 2 && r.height() < view.height() / 2)
      return false;
    const Mapping fitted{CFPoint(minX, minY), QPointF(r.left(), r.bottom()), (r.width() - 1) / (maxX - minX)};
    return MissingAlongChain(shot, chain, fitted).empty();
  };
  const QImage loadedShot = session.WaitForScreenshot(window, loaded, 10 * kScreenSecond);
  ASSERT_TRUE(loadedShot.save(output + QStringLiteral("/trelvar-lines-loaded.png")));
  const QRect fitted = box(loadedShot);
  EXPECT_TRUE(loaded(loadedShot)) << "the loaded lines are not all on screen at the zoom-all scale";
  EXPECT_NEAR(double(fitted.height() - 1) / (fitted.width() - 1), (maxY - minY) / (maxX - minX), 0.02);

  // File, Quit; a question to save is answered No.
  const QString quitMenu = session.OpenMenu(window, QPoint(20, 8));
  ASSERT_FALSE(quitMenu.isEmpty()) << "the File menu did not open";
  ASSERT_TRUE(session.Key({QStringLiteral("Up"), QStringLiteral("Return")}));
  QStringList answered = {window, quitMenu};
  XSession::PollUntil(
      [&] {
        if (!session.IsProgramRunning())
          return true;
        for (const QString& shown : session.ProgramWindows()) {
          if (!answered.contains(shown)) {
            answered.append(shown);
            session.Key({QStringLiteral("alt+n")});
          }
        }
        return false;
      },
      30 * kScreenSecond);
  EXPECT_TRUE(session.WaitForProgramEnd(1 * kScreenSecond)) << "File, Quit did not end the program";
  EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.Program().exitCode(), 0);
}
