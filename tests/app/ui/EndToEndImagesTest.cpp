// Images in the real program under Xvfb: a picture placed into a typed box
// through the "Load Image" dialog ("IG"), faded to 50 % from the image menu
// a right click opens, and a picture with a world file placed at its true
// position ("GF"). The drawing is saved, removed and loaded again: the file
// holds both images where they were put, the fade kept, and the picture
// after loading is the one before.
#include "support/ScreenShots.h"

#include "drawing/NativeDrawingFile.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace images_session {

using namespace image_test_files;

bool Entered(const XSession& session, const QString& text) {
  return (text.isEmpty() || session.Type(text)) && session.Key({QStringLiteral("Return")});
}

// Chooses the file in the "Load Image" dialog the command opened.
::testing::AssertionResult ChooseImageFile(const XSession& session, const QString& window, const QString& path) {
  const QString dialog = session.WaitForWindow(QStringLiteral("^Load Image$"), 10 * kScreenSecond);
  if (dialog.isEmpty())
    return ::testing::AssertionFailure() << "the Load Image dialog did not open";
  if (!session.Focus(dialog) || !Entered(session, path))
    return ::testing::AssertionFailure() << "the path was not typed";
  if (!XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^Load Image$")).isEmpty(); },
                           10 * kScreenSecond))
    return ::testing::AssertionFailure() << "the dialog stayed open";
  if (!session.Focus(window))
    return ::testing::AssertionFailure() << "the window did not take the keyboard back";
  return ::testing::AssertionSuccess();
}

// Pixels of the pattern's red quarter, full or faded (red well above green and blue).
int ReddishPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      count += qRed(p) > 100 && qRed(p) > qGreen(p) + 40 && qRed(p) > qBlue(p) + 40;
    }
  return count;
}

// The box of those pixels.
QRect ReddishBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) > 100 && qRed(p) > qGreen(p) + 40 && qRed(p) > qBlue(p) + 40)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

// The share of the area that is the black background.
double BlackShare(const QImage& shot, const QRect& area) {
  qint64 black = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      black += (shot.pixel(x, y) & 0xFFFFFFu) == 0;
  return area.isEmpty() ? 0.0 : double(black) / (double(area.width()) * area.height());
}

int DifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

struct StoredImage {
  QString file;
  CFPoint at;
  CFSize size;
  double fade = 0.0;
};

std::vector<StoredImage> ReadImages(const QString& path) {
  std::vector<StoredImage> images;
  NativeFileContent content;
  if (!ReadNativeFile(path, content))
    return images;
  for (const auto& object : content.objects) {
    if (object->GetTypeCode() != EntityType::kRasterImage || object->IsErased())
      continue;
    const auto& image = static_cast<const CBitmapObject&>(*object);
    images.push_back({image.GetFileName(), image.Vertex(0), image.GetSize(), image.GetFade()});
  }
  return images;
}

TEST(EndToEndImages, PlacedFadedAndGeoReferencedImagesSurviveSaveAndReload) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString plan = files.filePath(QStringLiteral("plan.png"));
  ASSERT_TRUE(WriteFile(plan, Encoded(Pattern(200, 100), "png")));
  // A 40 x 30 picture of half-foot pixels whose upper-left corner is (100, 201) feet.
  const QString site = files.filePath(QStringLiteral("site.png"));
  ASSERT_TRUE(WriteFile(site, Encoded(Pattern(40, 30, 90), "png")));
  ASSERT_TRUE(WriteFile(files.filePath(QStringLiteral("site.pgw")), "0.5\r\n0\r\n0\r\n-0.5\r\n100.25\r\n200.75\r\n"));
  const QString drawing = files.filePath(QStringLiteral("images.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started =
      StartOnBlackView(session, "AutoSnapMode = FALSE;\r\nGeoImageUnit = 1;\r\nImageLayer = -1;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = started.view;

  // "IG": a 20 by 20 box, the 200 x 100 picture fitted at its lower-left corner.
  ASSERT_TRUE(Entered(session, QStringLiteral("IG")));
  ASSERT_TRUE(Entered(session, QStringLiteral("0,0")));
  ASSERT_TRUE(Entered(session, QStringLiteral("20,20")));
  ASSERT_TRUE(ChooseImageFile(session, window, plan));
  ASSERT_TRUE(Entered(session, QStringLiteral("ZA")));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto shown = [&](const QImage& shot) {
    return session.FindWindows(QStringLiteral("^Load Image$")).isEmpty() &&
           ReddishPixels(shot, BlackViewArea(shot)) > 2000;
  };
  const QImage placed = session.WaitForScreenshot(window, shown, 10 * kScreenSecond);
  ASSERT_TRUE(placed.save(output + QStringLiteral("/trelvar-images-placed.png")));
  ASSERT_TRUE(shown(placed)) << "the placed picture is not on screen";
  const int fullRed = ReddishPixels(placed, view);

  // The image menu at the picture's red quarter: Fade Image, 50 %, by keys as a user would.
  // The menu is a window the click made; over the view, it is no fade.
  const QPoint onRed = ReddishBox(placed, view).center();
  const QStringList beforeMenu = session.ProgramWindows();
  ASSERT_FALSE(session.OpenContextMenu(window, onRed, 10 * kScreenSecond).isEmpty()) << "the image menu did not open";
  ASSERT_TRUE(session.Key({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right"),
                           QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                           QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto faded = [&](const QImage& shot) {
    const int red = ReddishPixels(shot, view);
    return session.ProgramWindows() == beforeMenu &&
           (red < fullRed / 2 || DifferentPixels(shot, placed, view) > 2000);
  };
  const QImage fadedShot = session.WaitForScreenshot(window, faded, 10 * kScreenSecond);
  ASSERT_TRUE(fadedShot.save(output + QStringLiteral("/trelvar-images-faded.png")));
  EXPECT_TRUE(faded(fadedShot)) << "the picture does not look faded";

  // "GF": the picture of the world file at its place in feet; the view zooms to both.
  ASSERT_TRUE(Entered(session, QStringLiteral("GF")));
  ASSERT_TRUE(ChooseImageFile(session, window, site));
  ASSERT_TRUE(session.MoveMouse(window, away));
  // Zoomed to both, the view is mostly background: the first picture is small.
  const auto zoomedToBoth = [&](const QImage& shot) {
    return session.FindWindows(QStringLiteral("^Load Image$")).isEmpty() && BlackShare(shot, view) > 0.8 &&
           DifferentPixels(shot, fadedShot, view) > 500;
  };
  const QImage both = session.WaitForScreenshot(window, zoomedToBoth, 10 * kScreenSecond);
  ASSERT_TRUE(both.save(output + QStringLiteral("/trelvar-images-geo.png")));
  ASSERT_TRUE(zoomedToBoth(both)) << "the view did not zoom to both pictures";

  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - images.zqd")));
  const std::vector<StoredImage> stored = ReadImages(drawing);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].file, plan);
  EXPECT_EQ(stored[0].at, CFPoint(0, 0));
  EXPECT_EQ(stored[0].size, CFSize(20, 10));
  EXPECT_DOUBLE_EQ(stored[0].fade, 0.5);
  EXPECT_EQ(stored[1].file, site);
  EXPECT_EQ(stored[1].at, CFPoint(1200, 2232));
  EXPECT_EQ(stored[1].size, CFSize(240, 180));

  // Removed with "DX", loaded again through "DL": the same picture.
  ASSERT_TRUE(Entered(session, QStringLiteral("DX")));
  ASSERT_TRUE(Entered(session, QStringLiteral("Y")));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond));
  ASSERT_TRUE(Entered(session, QStringLiteral("DL")));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(loadDialog));
  ASSERT_TRUE(Entered(session, drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - images.zqd"), 10 * kScreenSecond));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto same = [&](const QImage& shot) { return DifferentPixels(shot, both, view) == 0; };
  const QImage loaded = session.WaitForScreenshot(window, same, 10 * kScreenSecond);
  ASSERT_TRUE(loaded.save(output + QStringLiteral("/trelvar-images-reloaded.png")));
  const int differing = DifferentPixels(both, loaded, view);
  RecordProperty("differing_pixels", differing);
  EXPECT_EQ(differing, 0) << "the picture after loading differs from the one before";
}

}  // namespace images_session
