// example_2000.dwg in the real program under Xvfb: opened, saved as an R2000
// DWG through "DS" and opened again, its fills (the filled hexagon, a hatch,
// and the filled bow-tie, a SOLID) are drawn as they were.
#include "formats/dwg/DwgReader.h"
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace dwg_fills_session {

QString CorpusDrawing(const char* name) {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg/"),
                                   repository + QStringLiteral("/../shared/corpus/dwg/")}) {
    const QString path = QDir::cleanPath(candidate + QLatin1String(name));
    if (QFileInfo::exists(path))
      return path;
  }
  return {};
}

bool Lit(QRgb p) {
  return qRed(p) + qGreen(p) + qBlue(p) > 150;
}

// The lit (not black) pixels of the view.
int LitPixels(const QImage& shot, const QRect& view) {
  int lit = 0;
  for (int y = view.top() + 2; y <= view.bottom() - 2; ++y)
    for (int x = view.left() + 2; x <= view.right() - 2; ++x)
      lit += Lit(shot.pixel(x, y)) ? 1 : 0;
  return lit;
}

// The lit pixels of the first shot's view with no lit pixel within two
// pixels in the second's: what the second no longer draws.
int LitOnlyInFirst(const QImage& first, const QImage& second, const QRect& view) {
  int missing = 0;
  for (int y = view.top() + 2; y <= view.bottom() - 2; ++y)
    for (int x = view.left() + 2; x <= view.right() - 2; ++x) {
      if (!Lit(first.pixel(x, y)))
        continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx)
          near = second.valid(x + dx, y + dy) && Lit(second.pixel(x + dx, y + dy));
      missing += near ? 0 : 1;
    }
  return missing;
}

// Started with the drawing, the notes answered, zoomed to the window of its
// objects (its construction line and ray reach far beyond): the view's shot.
QImage OpenedAndZoomed(XSession& session, const QString& drawing, QString& window, QString& error) {
  const BlackViewStart started =
      StartOnBlackView(session, "WarningShowDWGReport = FALSE;\r\nACADVersion = R2000;\r\n", {}, {drawing});
  if (!started.error.isEmpty()) {
    error = started.error;
    return {};
  }
  window = started.window;
  // What the import did not convert is said in a box of its own.
  if (const ::testing::AssertionResult typed = TypeShownPastNotes(session, started, QStringLiteral("ZW")); !typed) {
    error = QString::fromStdString(typed.message());
    return {};
  }
  if (!session.Key({QStringLiteral("Return")})) {
    error = QStringLiteral("ZW was not typed");
    return {};
  }
  for (const char* typed : {"-3200,-3200", "11400,11900"})
    if (!session.Type(QLatin1String(typed)) || !session.Key({QStringLiteral("Return")})) {
      error = QStringLiteral("%1 was not typed").arg(QLatin1String(typed));
      return {};
    }
  // The pointer away from every object, so that no snap mark shows by it.
  session.MoveMouse(window, started.view.bottomLeft() + QPoint(12, -12));
  const auto drawn = [](const QImage& shot) {
    const QRect view = BlackViewArea(shot);
    return LitPixels(shot, view) > 5000;
  };
  return session.WaitForScreenshot(window, drawn, 20 * kScreenSecond);
}

TEST(EndToEndDwgFills, TheExamplesFillsAreDrawnAfterItsSavedAsR2000DwgAndOpenedAgain) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString corpus = CorpusDrawing("example_2000.dwg");
  if (corpus.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString original = files.filePath(QStringLiteral("example_2000.dwg"));
  ASSERT_TRUE(QFile::copy(corpus, original));
  const QString saved = files.filePath(QStringLiteral("saved-r2000.dwg"));

  QImage opened;
  {
    XSession session;
    QString window;
    QString error;
    opened = OpenedAndZoomed(session, original, window, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(opened.save(ScreenshotFolder() + QStringLiteral("/trelvar-fills-opened.png")));
    ASSERT_TRUE(SaveDrawingAs(session, window, saved, QStringLiteral("Trelvar - saved-r2000.dwg")));
  }
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.peek(6), QByteArray("AC1015")) << "an R2000 drawing";
  dxf::Database read;
  ASSERT_TRUE(dwg::ReadDwgFile(saved, read).ok);
  int hatches = 0;
  for (const dxf::Entity& e : read.entities)
    if (e.kind == dxf::EntityKind::kHatch) {
      ++hatches;
      EXPECT_FALSE(e.loops.empty()) << "every hatch has its boundary";
    }
  EXPECT_GE(hatches, 2);

  XSession second;
  QString window;
  QString error;
  const QImage reopened = OpenedAndZoomed(second, saved, window, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_TRUE(reopened.save(ScreenshotFolder() + QStringLiteral("/trelvar-fills-saved-reopened.png")));
  // What was drawn is drawn again: the fills' pixels with it.
  const QRect view = BlackViewArea(opened);
  const int lit = LitPixels(opened, view);
  ASSERT_GT(lit, 5000);
  EXPECT_LT(LitOnlyInFirst(opened, reopened, view), lit / 50)
      << "of " << lit << " lit pixels; see trelvar-fills-opened.png and trelvar-fills-saved-reopened.png";
}

}  // namespace dwg_fills_session
