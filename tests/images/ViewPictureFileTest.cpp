// The export command's picture files: the extensions taken, the export
// background, the grey copy, the world file that maps the picture's corners
// on its window, and failed writes that leave nothing half written.
#include "images/ViewPictureFile.h"

#include "images/GeoReferencing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace view_picture_file_test {

// Exercises the picture export end to end, with real files in a temporary folder. A generated
// picture goes through MakeExportCopy into a CISImageEx, WriteViewPictureFile stores that copy
// with its world file, and the tests read both files back from disk. The returned ViewPictureWrite
// is compared with what the folder then holds, for writes that succeed and for writes that fail.
// The extension and background rules are plain functions and are checked without files.
class ViewPictureFileTest : public ::testing::Test {
protected:
  // The folder is checked here and not in a constructor because a fatal failure in SetUp keeps the
  // test body from running, so no test writes to an invalid path.
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
  [[nodiscard]] QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
  // A picture of the size in one colour, one red pixel at the upper left.
  static QImage Picture(int width, int height, QRgb fill) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    // Set after the fill, which would otherwise paint over it. This one coloured pixel is what
    // tells a colour copy from a grey one.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    return picture;
  }
  QTemporaryDir m_folder;
};

TEST_F(ViewPictureFileTest, TheFiveExtensionsAreTakenInAnyCaseAndNoOthers) {
  const struct {
    const char* path;
    bool taken;
  } cases[] = {
      {"/a/plan.jpg", true},  {"/a/plan.JPG", true},   {"/a/plan.gif", true},  {"/a/plan.Bmp", true},
      {"/a/plan.png", true},  {"/a/plan.PNG", true},   {"/a/plan.tif", true},  {"/a/plan.jpeg", false},
      {"/a/plan.tiff", false}, {"/a/plan.pcx", false}, {"/a/plan", false},     {"/a.png/plan", false},
  };
  // The last row, "/a.png/plan", has its dot in the folder name, so a search for the last dot in
  // the whole path would wrongly take it.
  for (const auto& c : cases)
    EXPECT_EQ(IsViewPictureExtension(QString::fromLatin1(c.path)), c.taken) << c.path;
}

TEST_F(ViewPictureFileTest, TheBackgroundFollowsTheSetting) {
  // Differs from both black and white, so a result taken from the wrong setting cannot pass by
  // chance.
  const COLORREF current = RGB(10, 20, 30);
  EXPECT_EQ(ExportBackgroundColor(0, current), RGB(0, 0, 0));
  EXPECT_EQ(ExportBackgroundColor(1, current), RGB(255, 255, 255));
  EXPECT_EQ(ExportBackgroundColor(2, current), current);
}

TEST_F(ViewPictureFileTest, TheWorldFileMapsThePicturesCornersOnItsWindow) {
  struct Case {
    const char* name;
    bool metric;
    double inchesPerUnit;
  };
  const Case cases[] = {{"feet", false, kGeoInchesPerFoot}, {"metres", true, kGeoInchesPerMetre}};
  // The window's top is its larger y, 270, and its bottom is -30. On 200 by 150 pixels this gives
  // 400 / 200 = 300 / 150 = 2 inches a pixel, the same both ways.
  const CFRect window(120.0, -30.0, 520.0, 270.0);  // 400 by 300 inches
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx copy;
    ASSERT_EQ(MakeExportCopy(Picture(200, 150, qRgb(0, 0, 0)), true, copy), ImageError::kNone);
    const QString path = PathOf("view.png");
    const ViewPictureWrite written = WriteViewPictureFile(copy, path, window, c.metric);
    ASSERT_EQ(written.imageError, ImageError::kNone);
    EXPECT_TRUE(written.worldFileWritten);
    EXPECT_EQ(written.worldFile, PathOf("view.PGW"));
    EXPECT_EQ(QImageReader(path).size(), QSize(200, 150));
    WorldFileValues values;
    ASSERT_TRUE(ReadWorldFileValues(written.worldFile, values));
    // The world file is in feet or metres while the window is in inches, so each value is
    // multiplied back to inches before it is compared.
    const double u = c.inchesPerUnit;
    // Pixel centres: half a pixel in from the window's corners.
    const double pixel = 2.0;  // inches
    EXPECT_NEAR(values.a * u, pixel, 1e-7);
    EXPECT_NEAR(values.e * u, -pixel, 1e-7);
    EXPECT_EQ(values.b, 0.0);
    EXPECT_EQ(values.d, 0.0);
    // The world file gives the centre of the upper left pixel, here x = 121 and y = 269 inches.
    // Half a pixel back is the corner 120, 270; 199.5 and 149.5 pixels onward are 121 + 399 = 520
    // and 269 - 299 = -30.
    EXPECT_NEAR((values.c - values.a / 2.0) * u, window.left, 1e-6);
    EXPECT_NEAR((values.f - values.e / 2.0) * u, window.top, 1e-6);
    EXPECT_NEAR((values.c + values.a * 199.5) * u, window.right, 1e-6);
    EXPECT_NEAR((values.f + values.e * 149.5) * u, window.bottom, 1e-6);
  }
}

TEST_F(ViewPictureFileTest, AGreyCopyIsWrittenAsAnEightBitGreyPicture) {
  for (const char* name : {"grey.png", "grey.bmp", "grey.tif", "grey.jpg"}) {
    SCOPED_TRACE(name);
    CISImageEx copy;
    ASSERT_EQ(MakeExportCopy(Picture(40, 30, qRgb(0, 0, 0)), false, copy), ImageError::kNone);
    EXPECT_EQ(copy.GetDepth(), 8);
    const QString path = PathOf(name);
    ASSERT_EQ(WriteViewPictureFile(copy, path, CFRect(0, 0, 4, 3), false).imageError, ImageError::kNone);
    const QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.depth(), 8);
    EXPECT_TRUE(read.allGray());
    // Read well away from the red pixel at 0,0, since JPEG is lossy and spreads a pixel's colour
    // over its block.
    EXPECT_EQ(qGray(read.pixel(20, 20)), 0);  // on black
  }
  // A colour copy stays in colour.
  CISImageEx colour;
  ASSERT_EQ(MakeExportCopy(Picture(40, 30, qRgb(0, 0, 0)), true, colour), ImageError::kNone);
  ASSERT_EQ(WriteViewPictureFile(colour, PathOf("colour.png"), CFRect(0, 0, 4, 3), false).imageError,
            ImageError::kNone);
  EXPECT_EQ(QImage(PathOf("colour.png")).pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(ViewPictureFileTest, AFailedPictureLeavesNoFileAndNoWorldFile) {
  // A folder that bears the picture's own name, so the path exists but no file can take its place.
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("taken.png")));
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"a missing folder", "missing/view.png"},
      {"a folder in the way", "taken.png"},
      {"no GIF encoder", "view.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx copy;
    ASSERT_EQ(MakeExportCopy(Picture(20, 10, qRgb(0, 0, 0)), true, copy), ImageError::kNone);
    const QString path = PathOf(c.path);
    const ViewPictureWrite written = WriteViewPictureFile(copy, path, CFRect(0, 0, 2, 1), false);
    EXPECT_NE(written.imageError, ImageError::kNone);
    EXPECT_FALSE(written.worldFileWritten);
    // Asks for a file and not for mere existence, because "taken.png" does exist, as a folder.
    EXPECT_FALSE(QFileInfo(path).isFile());
    EXPECT_FALSE(QFileInfo::exists(MakeWorldFileName(path)));
  }
  // Lists files only, so the folder "taken.png" does not count, while a temporary file left behind
  // under another name would show up.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ViewPictureFileTest, AWriteCutShortKeepsTheOldPicture) {
  // Noise does not compress: the encoder's many small writes run past the
  // limit, as a full disk would cut them.
  QImage noise(512, 512, QImage::Format_RGB32);
  // A fixed seed gives the same noise in every run; the unsigned product simply wraps at 32 bits.
  quint32 state = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state | 0xFF000000u);
    }
  }
  for (const char* name : {"view.png", "view.bmp"}) {
    SCOPED_TRACE(name);
    const QString path = PathOf(name);
    {
      // The inner block closes the old file, which flushes its 11 bytes to disk before the export
      // meets it.
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      ASSERT_EQ(old.write("old picture"), 11);
    }
    CISImageEx copy;
    ASSERT_EQ(MakeExportCopy(noise, true, copy), ImageError::kNone);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
    // afterwards.
    small.rlim_cur = 64 * 1024;
    // Going over the limit raises SIGXFSZ, which would end the process by default. Ignored, it
    // lets the write fail with an error the encoder can report, so it must be set before the limit
    // and restored after it.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const ViewPictureWrite written = WriteViewPictureFile(copy, path, CFRect(0, 0, 64, 48), false);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(written.imageError, ImageError::kNone);
    EXPECT_FALSE(written.worldFileWritten);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old picture"));
    EXPECT_FALSE(QFileInfo::exists(MakeWorldFileName(path)));
  }
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("view.bmp"), QStringLiteral("view.png")}));
}

}  // namespace view_picture_file_test
