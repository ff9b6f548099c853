// Printing in the real program under Xvfb: a drawn rectangle, "DP" shows
// the sheet over it, Enter writes the PDF and its finished note, the PDF
// holds the stamp with the fitted scale, and the File menu draws after the
// print as it did before.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace print_session {

// The white pixels' box inside the area.
QRect WhiteBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsWhiteLinePixel(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

bool TypeLine(const XSession& session, const QString& text) {
  return session.Type(text) && session.Key({QStringLiteral("Return")});
}

TEST(EndToEndPrint, PreviewShowsTheSheetAndEnterWritesThePdf) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString plots = files.filePath(QStringLiteral("plots/"));
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "PlotPath = " + plots.toUtf8() +
                   ";\r\nPrintMessage = FALSE;\r\nViewPDFMessage = TRUE;\r\nPrintScale = -1;\r\n"
                   "StampEnable = TRUE;\r\nStampFilename = FALSE;\r\nStampDateMDY = FALSE;\r\n"
                   "StampTime = FALSE;\r\nStampScale = TRUE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;

  // A rectangle 100 by 50 with one diagonal, zoomed to.
  ASSERT_TRUE(TypeLine(session, QStringLiteral("LI")));
  for (const char* point : {"0,0", "100,0", "100,50", "0,50", "0,0"})
    ASSERT_TRUE(TypeLine(session, QString::fromLatin1(point)));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(TypeLine(session, QStringLiteral("LI")) && TypeLine(session, QStringLiteral("0,0")) &&
              TypeLine(session, QStringLiteral("100,50")) && session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(TypeLine(session, QStringLiteral("ZA")));
  const auto wide = [](const QImage& shot) {
    const QRect box = WhiteBox(shot, BlackViewArea(shot));
    return box.width() > 2 * box.height() - 10 && box.width() > 300;
  };
  ASSERT_TRUE(wide(session.WaitForScreenshot(window, wide, 20 * kScreenSecond))) << "the lines were not drawn";

  // The File menu as it draws before any print, once it is painted: a popup
  // is on the screen before its items are.
  const auto fileMenu = [&session, &window] {
    const QString popup = session.OpenMenu(window, QPoint(20, 8));
    const QImage shot = popup.isEmpty() ? QImage() : session.WaitForScreenshot(popup, ShowsContents, 10 * kScreenSecond);
    session.Key({QStringLiteral("Escape")});
    session.Focus(window);
    return shot;
  };
  const QImage menuBefore = fileMenu();
  ASSERT_FALSE(menuBefore.isNull()) << "the File menu did not open";

  // The portrait sheet over the drawing: the white box becomes taller than wide.
  ASSERT_TRUE(TypeLine(session, QStringLiteral("DP")));
  const auto sheet = [](const QImage& shot) {
    const QRect box = WhiteBox(shot, BlackViewArea(shot));
    return box.height() > box.width() && box.height() > 300;
  };
  const QImage preview = session.WaitForScreenshot(window, sheet, 20 * kScreenSecond);
  ASSERT_TRUE(preview.save(ScreenshotFolder() + QStringLiteral("/trelvar-print-preview.png")));
  ASSERT_TRUE(sheet(preview)) << "no sheet over the drawing";
  // The fitted sheet is 8.5 by 11 inches; the drawing spans its printable width.
  const QRect view = BlackViewArea(preview);
  const QRect box = WhiteBox(preview, view);
  EXPECT_NEAR(double(box.height()) / box.width(), 11.0 / 8.5, 0.03);
  const int middleY = box.top() + box.height() / 2;
  // The drawing's bottom edge runs across the sheet's middle half a drawing height below the centre.
  EXPECT_TRUE(LineNear(preview, QPoint(box.left() + box.width() / 2, middleY)))
      << "the diagonal does not cross the sheet's centre";

  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString finished = session.WaitForWindow(QStringLiteral("^PDF Finished!$"), 30 * kScreenSecond);
  ASSERT_FALSE(finished.isEmpty()) << "no finished note";
  const QImage note = session.Screenshot(finished);
  ASSERT_TRUE(note.save(ScreenshotFolder() + QStringLiteral("/trelvar-print-pdf-finished.png")));
  ASSERT_TRUE(session.Focus(finished) && session.Key({QStringLiteral("Return")}));

  const QString pdf = QDir(plots).filePath(QStringLiteral("Untitled.pdf"));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
  const QString kept = ScreenshotFolder() + QStringLiteral("/trelvar-print.pdf");
  QFile::remove(kept);
  EXPECT_TRUE(QFile::copy(pdf, kept));
  QProcess text;
  text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  EXPECT_TRUE(text.readAllStandardOutput().contains("Scale 1 : 12.5"));

  ASSERT_TRUE(session.Focus(window) && session.Key({QStringLiteral("Escape")}));

  // The printer's resolution stays out of the screen's fonts: the menu
  // draws exactly as before the print.
  const QImage menuAfter = fileMenu();
  ASSERT_TRUE(menuAfter.save(ScreenshotFolder() + QStringLiteral("/trelvar-file-menu-after-print.png")));
  EXPECT_EQ(menuAfter.size(), menuBefore.size());
  EXPECT_TRUE(menuAfter == menuBefore) << "the File menu draws differently after the print";
}

}  // namespace print_session
