// Batch printing in the real program under Xvfb: three drawings opened from
// the command line, two of them named "Plan" in two folders; "DP", the batch
// print options, Enter, "Start Batch Print"
// answered with its default "Print All", and one PDF of three pages; and the
// layout print options panel of a drawing with layouts, over the tab bar,
// closed by Escape while the print command stays.
#include "support/ScreenShots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace batch_print_session {

bool TypeBatchLine(const XSession& session, const QString& text) {
  return session.Type(text) && session.Key({QStringLiteral("Return")});
}

TEST(EndToEndBatchPrint, ThreeDrawingsPrintIntoOnePdfOfThreePages) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (pdfinfo.isEmpty())
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  ASSERT_FALSE(data.isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QDir root(files.path());
  ASSERT_TRUE(root.mkpath(QStringLiteral("north")) && root.mkpath(QStringLiteral("south")));
  // The start waits for the title to name the first drawing; the last opened names it.
  const QStringList drawings{root.filePath(QStringLiteral("north/Plan.zqd")), root.filePath(QStringLiteral("Site.zqd")),
                             root.filePath(QStringLiteral("south/Plan.zqd"))};
  const char* const sources[] = {"survey-points-v3-resaved.zqd", "survey-points-v11-resaved.zqd",
                                 "survey-points-v11.zqd"};
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("/drawing/") + QLatin1String(sources[i]), drawings[i])) << i;
  const QString plots = root.filePath(QStringLiteral("plots/"));
  ASSERT_TRUE(QDir().mkpath(plots));

  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session,
      "PlotPath = " + plots.toUtf8() +
          ";\r\nPrintMessage = FALSE;\r\nViewPDFMessage = TRUE;\r\nPDFMultiPage = TRUE;\r\nStampEnable = FALSE;\r\n",
      {}, drawings);
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Plan.zqd"), 20 * kScreenSecond));

  // The print preview, then the batch print options, closed again.
  ASSERT_TRUE(TypeBatchLine(session, QStringLiteral("DP")));
  ASSERT_TRUE(session.Type(QStringLiteral("B")));
  const QString options = session.WaitForWindow(QStringLiteral("^Batch Print Options"), 20 * kScreenSecond);
  ASSERT_FALSE(options.isEmpty()) << "no batch print options";
  ASSERT_TRUE(session.Screenshot(options).save(ScreenshotFolder() + QStringLiteral("/trelvar-batch-options.png")));
  ASSERT_TRUE(session.Focus(options) && session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^Batch Print Options")).isEmpty(); },
                                  10 * kScreenSecond));

  // Enter asks which drawings; its default button prints them all into one PDF.
  ASSERT_TRUE(session.Focus(window) && session.Key({QStringLiteral("Return")}));
  const QString start = session.WaitForWindow(QStringLiteral("^Start Batch Print$"), 20 * kScreenSecond);
  ASSERT_FALSE(start.isEmpty()) << "no start question";
  ASSERT_TRUE(session.Screenshot(start).save(ScreenshotFolder() + QStringLiteral("/trelvar-batch-start.png")));
  ASSERT_TRUE(session.Focus(start) && session.Key({QStringLiteral("Return")}));
  const QString finished = session.WaitForWindow(QStringLiteral("^PDF Finished!$"), 60 * kScreenSecond);
  ASSERT_FALSE(finished.isEmpty()) << "no finished note";
  ASSERT_TRUE(session.Focus(finished) && session.Key({QStringLiteral("Return")}));

  // Named after the first drawing; a page each.
  const QString pdf = QDir(plots).filePath(QStringLiteral("Plan.pdf"));
  ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  QProcess info;
  info.start(pdfinfo, {pdf});
  ASSERT_TRUE(info.waitForFinished(60000));
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_EQ(QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(text).captured(1), QStringLiteral("3"))
      << text.toStdString();
  const QString kept = ScreenshotFolder() + QStringLiteral("/trelvar-batch-print.pdf");
  QFile::remove(kept);
  EXPECT_TRUE(QFile::copy(pdf, kept));
  ASSERT_TRUE(session.Focus(window) && session.Key({QStringLiteral("Escape")}));
}

TEST(EndToEndBatchPrint, BWithLayoutsOpensThePanelOverTheTabBarAndEscapeClosesIt) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  ASSERT_FALSE(data.isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = QDir(files.path()).filePath(QStringLiteral("Layouts.zqd"));
  ASSERT_TRUE(QFile::copy(data + QStringLiteral("/drawing/every-kind-v11.zqd"), drawing));
  XSession session;
  const BlackViewStart started =
      StartOnBlackView(session, "PrintMessage = FALSE;\r\nStampEnable = FALSE;\r\n", {}, {drawing});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;

  ASSERT_TRUE(TypeBatchLine(session, QStringLiteral("DP")));
  ASSERT_TRUE(session.Type(QStringLiteral("B")));
  const QString panel = session.WaitForWindow(QStringLiteral("^Layout Print Options$"), 20 * kScreenSecond);
  ASSERT_FALSE(panel.isEmpty()) << "no layout print options panel";
  // Over the drawing tab bar, as wide as the main window. Print preview hides
  // the menus and the toolbars, so the tab bar is at the window's top.
  // The preview hides the menus and toolbars while the panel comes up; the
  // panel follows the bar there.
  QRect frame;
  QRect placed;
  XSession::PollUntil(
      [&] {
        frame = session.WindowGeometry(window);
        placed = session.WindowGeometry(panel);
        return placed.top() - frame.top() < 60;
      },
      10 * kScreenSecond);
  const int panelTop = placed.top() - frame.top();
  EXPECT_LT(panelTop, started.view.top()) << "panel at " << panelTop << ", view at " << started.view.top();
  EXPECT_LT(panelTop, 60) << "panel at " << panelTop << ", view at " << started.view.top();
  EXPECT_GE(placed.width(), frame.width() * 9 / 10);
  ASSERT_TRUE(session.Screenshot(window).save(ScreenshotFolder() + QStringLiteral("/trelvar-layout-panel.png")));

  ASSERT_TRUE(session.Focus(window) && session.Key({QStringLiteral("Escape")}));
  EXPECT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^Layout Print Options$")).isEmpty(); },
                                  10 * kScreenSecond))
      << "Escape did not close the panel";
  // The print command is still there: "B" opens the panel again.
  ASSERT_TRUE(session.Type(QStringLiteral("B")));
  EXPECT_FALSE(session.WaitForWindow(QStringLiteral("^Layout Print Options$"), 20 * kScreenSecond).isEmpty());
  ASSERT_TRUE(session.Focus(window) && session.Key({QStringLiteral("Escape")}) &&
              session.Key({QStringLiteral("Escape")}));
}

}  // namespace batch_print_session
