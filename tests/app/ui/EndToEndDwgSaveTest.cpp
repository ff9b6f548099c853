// A DWG drawing of the corpus in the real program under Xvfb: opened from the
// command line, saved as DWG through "DS", and the saved file opened by a
// second start shows the same drawing; our reader reads the saved file.
#include "formats/dwg/DwgReader.h"
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace dwg_save_session {

// Goes two folders up from TRELVAR_TEST_DATA to the repository, then tries the corpus beside the
// repository's parent folder before the one beside the repository itself: with
// /a/w/repo/tests/data, first /a/shared/corpus/dwg, then /a/w/shared/corpus/dwg. An unset variable
// or a file found in neither place gives an empty string, which the test turns into a skip.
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

// The box of the white and coloured (not black) pixels of the view.
QRect DrawnBox(const QImage& shot, const QRect& view) {
  // Starts null, and uniting a null rectangle with a pixel gives just that pixel; a view with
  // nothing lit returns it unchanged, with width 0.
  QRect box;
  // Two pixels are left out on each side, so that the view's edge does not count as drawing.
  for (int y = view.top() + 2; y <= view.bottom() - 2; ++y)
    for (int x = view.left() + 2; x <= view.right() - 2; ++x) {
      const QRgb p = shot.pixel(x, y);
      // The channels are summed so that one strong colour is enough: pure red (255) counts, a dark
      // grey of 50, 50, 50 (150) does not.
      if (qRed(p) + qGreen(p) + qBlue(p) > 150)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

// Started with the drawing, the notes answered, zoomed to all: the view's shot.
QImage OpenedAndZoomed(XSession& session, const QString& drawing, QString& window, QString& error) {
  const BlackViewStart started = StartOnBlackView(session, "WarningShowDWGReport = FALSE;\r\n", {}, {drawing});
  if (!started.error.isEmpty()) {
    error = started.error;
    return {};
  }
  // Handed out for the caller, which types the save command and takes its shots in this window.
  window = started.window;
  // What the import did not convert is said in a box of its own.
  if (const ::testing::AssertionResult typed = TypeShownPastNotes(session, started, QStringLiteral("ZA")); !typed) {
    error = QString::fromStdString(typed.message());
    return {};
  }
  if (!session.Key({QStringLiteral("Return")})) {
    error = QStringLiteral("ZA was not typed");
    return {};
  }
  // The view is found anew in each shot. A box wider than half of it tells the zoomed drawing from
  // an empty view or a few stray pixels.
  const auto drawn = [](const QImage& shot) {
    const QRect view = BlackViewArea(shot);
    return DrawnBox(shot, view).width() > view.width() / 2;
  };
  return session.WaitForScreenshot(window, drawn, 20 * kScreenSecond);
}

TEST(EndToEndDwgSave, ADrawingOpenedFromTheCommandLineIsSavedAsDwgAndOpensAlike) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString corpus = CorpusDrawing("example_2018.dwg");
  if (corpus.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString original = files.filePath(QStringLiteral("example_2018.dwg"));
  // The program works on a copy, so nothing it writes beside the drawing reaches the corpus.
  ASSERT_TRUE(QFile::copy(corpus, original));
  const QString saved = files.filePath(QStringLiteral("saved.dwg"));

  // Declared outside the block because the comparison at the end needs it after the first session
  // is gone.
  QImage opened;
  {
    XSession session;
    QString window;
    QString error;
    opened = OpenedAndZoomed(session, original, window, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(opened.save(ScreenshotFolder() + QStringLiteral("/trelvar-dwg-opened.png")));
    ASSERT_TRUE(session.Type(QStringLiteral("DS")) && session.Key({QStringLiteral("Return")}));
    const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
    ASSERT_FALSE(dialog.isEmpty()) << "the save dialog did not open";
    ASSERT_TRUE(session.Focus(dialog) && session.Type(saved) && session.Key({QStringLiteral("Return")}));
    // A missing file has size 0, so this waits for creation and first bytes alike; a new QFileInfo
    // each time avoids a cached size.
    if (!XSession::PollUntil([&] { return QFileInfo(saved).size() > 0; }, 30 * kScreenSecond)) {
      // FAIL leaves the test at once, so the window names and shots are gathered before it.
      QStringList names;
      for (const QString& open : session.ProgramWindows())
        names.append(session.WindowName(open));
      session.Screenshot(window).save(ScreenshotFolder() + QStringLiteral("/trelvar-dwg-not-saved.png"));
      for (const QString& box : session.FindWindows(QStringLiteral("^Trelvar$")))
        session.Screenshot(box).save(ScreenshotFolder() + QStringLiteral("/trelvar-dwg-not-saved-box.png"));
      FAIL() << "nothing was saved; the program's windows: " << names.join(QStringLiteral(", ")).toStdString();
    }
  }
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Any version tag from AC1000 to AC1099 passes, AC1015 or AC1032 for instance, since the start
  // settings name no version.
  EXPECT_TRUE(file.peek(6).startsWith("AC10"));
  dxf::Database read;
  const FileResult result = dwg::ReadDwgFile(saved, read);
  ASSERT_TRUE(result.ok) << result.ErrorText().toStdString();
  EXPECT_FALSE(read.entities.empty());

  XSession second;
  QString window;
  QString error;
  const QImage reopened = OpenedAndZoomed(second, saved, window, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_TRUE(reopened.save(ScreenshotFolder() + QStringLiteral("/trelvar-dwg-saved-reopened.png")));
  // Zoomed to all, the saved drawing fills the view as the original did.
  const QRect before = DrawnBox(opened, BlackViewArea(opened));
  const QRect after = DrawnBox(reopened, BlackViewArea(reopened));
  // Edges are compared in window pixels, with a difference of exactly 6 still accepted: 40 against
  // 46 passes, 47 fails.
  EXPECT_NEAR(after.left(), before.left(), 6);
  EXPECT_NEAR(after.right(), before.right(), 6);
  EXPECT_NEAR(after.top(), before.top(), 6);
  EXPECT_NEAR(after.bottom(), before.bottom(), 6);
}

}  // namespace dwg_save_session
