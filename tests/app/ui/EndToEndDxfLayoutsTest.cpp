// A DXF drawing the peer library wrote, in the real program under Xvfb:
// "/DXFLOAD" opens its model (a square, a dimension, a hatch, a leader) and
// its two paper layouts as tabs; the first layout's tab shows its viewport.
#include "support/PeerScripts.h"
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace dxf_layouts_session {

// The white pixels' box inside the area.
QRect LineBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsWhiteLinePixel(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

// How many pixels of the area are mostly of one colour channel: 0 red, 1 green, 2 blue.
int Coloured(const QImage& shot, const QRect& area, int channel) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
      count += c[channel] > 150 && c[(channel + 1) % 3] < 80 && c[(channel + 2) % 3] < 80 ? 1 : 0;
    }
  return count;
}

// How many pixels of the area differ between two shots.
int Changed(const QImage& a, const QImage& b, const QRect& area) {
  int changed = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return changed;
}

TEST(EndToEndDxfLayouts, ThePeersLayoutsOpenAsTabs) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  SKIP_WITHOUT_PEER();
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString path = files.filePath(QStringLiteral("layouts.dxf"));
  QString output;
  ASSERT_EQ(dxf_peer_test::RunScript(QStringLiteral("ezdxf_layouts.py"),
                                     {QStringLiteral("write"), path, QStringLiteral("R2010"), QStringLiteral("ascii")},
                                     output),
            0)
      << output.toStdString();
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "WarningShowDWGReport = FALSE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Type(QStringLiteral("/DXFLOAD")) && session.Key({QStringLiteral("Return")}));
  const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(dialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(dialog) && session.Type(path) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - layouts.dxf"), 20 * kScreenSecond))
      << "not loaded; the title is " << qPrintable(session.WindowName(window));
  // The load's notes (kinds it does not convert yet) come in a box of their own.
  ASSERT_TRUE(TypeShownPastNotes(session, started, QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const auto drawn = [](const QImage& shot) {
    const QRect view = BlackViewArea(shot);
    return LineBox(shot, view).width() > view.width() / 3;
  };
  const QImage model = session.WaitForScreenshot(window, drawn, 20 * kScreenSecond);
  ASSERT_TRUE(model.save(ScreenshotFolder() + QStringLiteral("/trelvar-dxf-layouts-model.png")));
  if (!drawn(model)) {
    QStringList names;
    for (const QString& open : session.ProgramWindows())
      names.append(session.WindowName(open));
    FAIL() << "the model was not zoomed to; the program's windows: " << names.join(QStringLiteral(", ")).toStdString();
  }
  const QRect view = BlackViewArea(model);
  // The tab bar runs along the top of the view; the drawing's own tab comes
  // first. Clicking along the bar reaches the first layout's tab.
  QImage sheet;
  for (int x = view.left() + 120; x < view.left() + 500 && sheet.isNull(); x += 30) {
    ASSERT_TRUE(session.Click(window, QPoint(x, view.top() - 12)));
    const QImage shot = session.WaitForScreenshot(
        window, [&](const QImage& s) { return Changed(s, model, view) > 1000; }, 3 * kScreenSecond);
    if (Changed(shot, model, view) > 1000)
      sheet = shot;
  }
  ASSERT_FALSE(sheet.isNull()) << "no layout tab changed the view";
  ASSERT_TRUE(sheet.save(ScreenshotFolder() + QStringLiteral("/trelvar-dxf-layouts-sheet.png")));
  // The model shows the walls (red), the notes (green) and the hatch (blue);
  // the sheet's viewport shows the walls and the hatch, its frozen notes not.
  EXPECT_GT(Coloured(model, view, 1), 50) << "the notes line is drawn in the model";
  EXPECT_GT(Coloured(sheet, view, 0), 50) << "the viewport shows the walls";
  EXPECT_GT(Coloured(sheet, view, 2), 50) << "the viewport shows the hatch";
  EXPECT_EQ(Coloured(sheet, view, 1), 0) << "the notes layer is frozen in the viewport";
  // The walls, 20 units wide at a tenth, are smaller on the sheet than in the model.
  EXPECT_LT(Coloured(sheet, view, 0), Coloured(model, view, 0));
}

}  // namespace dxf_layouts_session
