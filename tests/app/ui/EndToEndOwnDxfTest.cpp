// The README's first drawing in the real program under Xvfb: a line and
// texts typed in a new drawing's own text style, written as DXF through
// "DS", the drawing cleared and the DXF loaded through "DL". The load names
// no missing font, and the texts are drawn as wide as before.
#include "formats/database/DxfReader.h"
#include "support/ScreenShots.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace own_dxf_session {

bool Typed(const XSession& session, const QString& text) {
  return session.Type(text) && session.Key({QStringLiteral("Return")});
}

// The box of the lit pixels of the view, a row band at a time: the texts'
// rows lie below the line's end (the line runs from the lower left).
QRect LitBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) + qGreen(p) + qBlue(p) > 150)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

TEST(EndToEndOwnDxf, TheFirstDrawingWrittenAsDxfLoadsWithItsTextsAsWideAndNoMissingFont) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("first.dxf"));
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nWarningShowDWGReport = FALSE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;

  // A line along the top, so that the texts below it decide nothing of the zoom.
  ASSERT_TRUE(session.TypeCommand(QStringLiteral("LI"), {QStringLiteral("0,20"), QStringLiteral("40,20")}));
  ASSERT_TRUE(session.TypeCommand(QStringLiteral("TL"),
                                  {QStringLiteral("0,0"), QStringLiteral("Trelvar 25 first drawing")}));
  ASSERT_TRUE(
      session.TypeCommand(QStringLiteral("TL"), {QStringLiteral("0,4"), QStringLiteral("second line")}));
  ASSERT_TRUE(Typed(session, QStringLiteral("ZA")));
  const QPoint away(started.view.center().x(), started.view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto textsShown = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect texts = LitBox(shot, area.adjusted(0, area.height() / 3, 0, 0));
    return texts.width() > area.width() / 4;
  };
  const QImage drawn = session.WaitForScreenshot(window, textsShown, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(ScreenshotFolder() + QStringLiteral("/trelvar-own-dxf-drawn.png")));
  ASSERT_TRUE(textsShown(drawn)) << "the texts were not drawn";

  ASSERT_TRUE(Typed(session, QStringLiteral("DS")));
  const QString saveDialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  ASSERT_FALSE(saveDialog.isEmpty()) << "the save dialog did not open";
  ASSERT_TRUE(session.Focus(saveDialog) && Typed(session, drawing));
  ASSERT_TRUE(XSession::PollUntil([&] { return QFileInfo(drawing).size() > 0; }, 10 * kScreenSecond))
      << "nothing was written";
  // The texts name their own font's style and keep their spacing.
  dxf::Database written;
  ASSERT_TRUE(dxf::ReadDxfFile(drawing, written));
  int texts = 0;
  for (const dxf::Entity& entity : written.entities) {
    if (entity.kind != dxf::EntityKind::kText)
      continue;
    ++texts;
    EXPECT_EQ(entity.style, QStringLiteral("MAIN"));
    EXPECT_TRUE(entity.spacing.IsGiven());
  }
  EXPECT_EQ(texts, 2);

  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(Typed(session, QStringLiteral("DX")) && Typed(session, QStringLiteral("Y")));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond));
  const QString log = session.HomePath(QStringLiteral("data/trelvar/ACADRead.log"));
  QFile::remove(log);
  ASSERT_TRUE(Typed(session, QStringLiteral("DL")));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(loadDialog) && Typed(session, drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - first.dxf"), 10 * kScreenSecond))
      << "not loaded; the title is " << qPrintable(session.WindowName(window));
  ASSERT_TRUE(XSession::PollUntil([&] { return QFileInfo(log).size() > 0; }, 10 * kScreenSecond))
      << "no import log";
  QFile report(log);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray said = report.readAll();
  EXPECT_TRUE(said.contains("first.dxf")) << said.toStdString();
  EXPECT_FALSE(said.contains("not found") || said.contains("not installed")) << said.toStdString();

  ASSERT_TRUE(session.Focus(window) && Typed(session, QStringLiteral("ZA")));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const QImage loaded = session.WaitForScreenshot(window, textsShown, 10 * kScreenSecond);
  ASSERT_TRUE(loaded.save(ScreenshotFolder() + QStringLiteral("/trelvar-own-dxf-loaded.png")));
  // Zoomed to the same line, the texts stand where they stood, as wide.
  const QRect before = BlackViewArea(drawn);
  const QRect after = BlackViewArea(loaded);
  const QRect textsBefore = LitBox(drawn, before.adjusted(0, before.height() / 3, 0, 0));
  const QRect textsAfter = LitBox(loaded, after.adjusted(0, after.height() / 3, 0, 0));
  EXPECT_NEAR(textsAfter.left(), textsBefore.left(), 2);
  EXPECT_NEAR(textsAfter.right(), textsBefore.right(), 2);
  EXPECT_NEAR(textsAfter.width(), textsBefore.width(), 2);
}

}  // namespace own_dxf_session
