// Layers in the real program under Xvfb: the layer list a layer command
// opens beside its prompt, one line on each of three layers,
// one layer hidden (its line no longer draws), one locked ("ER" cannot take
// its line, while an unlocked line still goes), then the layer manager
// opened beside the drawing, and a command typed while it has the keyboard.
// Screenshots in test-output.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

// Named: the unity build puts this file beside the other sessions.
namespace layers_session {

int WhitePixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += IsWhiteLinePixel(shot.pixel(x, y));
  }
  return count;
}

// How many different colours the image holds (an empty window has one or two).
int Colours(const QImage& shot) {
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 2) {
    for (int x = 0; x < shot.width(); x += 2)
      colours.insert(shot.pixel(x, y));
  }
  return int(colours.size());
}

TEST(EndToEndLayers, HiddenLayerDoesNotDrawLockedLayerCannotBeErasedManagerLists) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started =
      StartOnBlackView(session, "ShortLayerList = 0;\r\nLayerSearchMode = FALSE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = BlackViewArea(started.first);

  const auto at = [&](int xPercent, int yPercent) {
    return view.topLeft() + QPoint(view.width() * xPercent / 100, view.height() * yPercent / 100);
  };
  const auto enter = [&](const QString& text) {
    return session.Type(text) && session.Key({QStringLiteral("Return")});
  };
  // The layer commands wait for more entries (each toggles again); Escape ends them.
  const auto layerCommand = [&](const QString& code, int layer) {
    return enter(code) && enter(QString::number(layer)) && session.Key({QStringLiteral("Escape")});
  };
  // "YC" opens the layer list beside its prompt (the maker the start-up
  // installs); the command's end closes it.
  const QStringList before = session.ProgramWindows();
  ASSERT_TRUE(enter(QStringLiteral("YC")));
  QString list;
  XSession::PollUntil(
      [&] {
        for (const QString& shown : session.ProgramWindows())
          if (!before.contains(shown) && session.WindowGeometry(shown).height() > 100)
            list = shown;
        return !list.isEmpty();
      },
      10 * kScreenSecond);
  ASSERT_FALSE(list.isEmpty()) << "the layer command opened no layer list";
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  EXPECT_TRUE(XSession::PollUntil([&] { return !session.ProgramWindows().contains(list); }, 10 * kScreenSecond))
      << "the layer list stayed open after its command ended";

  // Layer 1 at 30 %, layer 2 at 50 %, layer 3 at 70 % of the view's height.
  const int rows[] = {30, 50, 70};
  const auto band = [&](int index) { return QRect(at(35, rows[index] - 5), at(65, rows[index] + 5)); };
  for (int index = 0; index < 3; ++index) {
    // The clicks once "LI" asks for points: a click before its start is lost.
    ASSERT_TRUE(layerCommand(QStringLiteral("YC"), index + 1));
    ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("LI")));
    ASSERT_TRUE(UntilIdle(session, started, [&] {
      return session.Click(window, at(30, rows[index])) && session.Click(window, at(70, rows[index])) &&
             session.Key({QStringLiteral("Escape")});
    }));
  }
  // Layer 0 current again, so that each of the three can be hidden or locked.
  ASSERT_TRUE(layerCommand(QStringLiteral("YC"), 0));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto allDrawn = [&](const QImage& shot) {
    return WhitePixels(shot, band(0)) > 40 && WhitePixels(shot, band(1)) > 40 && WhitePixels(shot, band(2)) > 40;
  };
  const QImage drawn = session.WaitForScreenshot(window, allDrawn, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-layers-drawn.png")));
  ASSERT_TRUE(allDrawn(drawn)) << "the three lines did not appear";

  // "YH" on layer 2: its line goes, the others stay.
  ASSERT_TRUE(layerCommand(QStringLiteral("YH"), 2));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto secondHidden = [&](const QImage& shot) {
    return WhitePixels(shot, band(1)) == 0 && WhitePixels(shot, band(0)) > 40 && WhitePixels(shot, band(2)) > 40;
  };
  const QImage hidden = session.WaitForScreenshot(window, secondHidden, 10 * kScreenSecond);
  ASSERT_TRUE(hidden.save(output + QStringLiteral("/trelvar-layers-hidden.png")));
  EXPECT_EQ(WhitePixels(hidden, band(1)), 0) << "the hidden layer still draws";
  EXPECT_GT(WhitePixels(hidden, band(0)), 40);
  EXPECT_GT(WhitePixels(hidden, band(2)), 40);

  // "YK" on layer 3, then "ER" picks on the lines of layers 3 and 1: the
  // locked line stays, the other one goes.
  ASSERT_TRUE(layerCommand(QStringLiteral("YK"), 3));
  for (const int index : {2, 0}) {
    ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("ER")));
    ASSERT_TRUE(session.Click(window, at(50, rows[index])));
    ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
    ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  }
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto lockedKept = [&](const QImage& shot) {
    return WhitePixels(shot, band(0)) == 0 && WhitePixels(shot, band(1)) == 0 && WhitePixels(shot, band(2)) > 40;
  };
  const QImage picked = session.WaitForScreenshot(window, lockedKept, 10 * kScreenSecond);
  ASSERT_TRUE(picked.save(output + QStringLiteral("/trelvar-layers-locked.png")));
  EXPECT_GT(WhitePixels(picked, band(2)), 40) << "the line on the locked layer was erased";
  EXPECT_EQ(WhitePixels(picked, band(0)), 0) << "the line on an unlocked layer was not erased";

  // "LM": the manager opens with its rows.
  ASSERT_TRUE(enter(QStringLiteral("LM")));
  const QString manager = session.WaitForWindow(QStringLiteral("^Layer Manager$"), 20 * kScreenSecond);
  ASSERT_FALSE(manager.isEmpty()) << "the layer manager did not open";
  const QImage rows0 = session.WaitForScreenshot(
      manager, [](const QImage& shot) { return Colours(shot) > 8; }, 10 * kScreenSecond);
  ASSERT_TRUE(rows0.save(output + QStringLiteral("/trelvar-layers-manager.png")));
  EXPECT_GT(Colours(rows0), 8) << "the manager shows no rows";

  // The manager has the keyboard; the pointer moved over the drawing takes it
  // back, and "YD" typed then brings layer 2 back. The manager moves to the
  // screen's lower right corner first, clear of the middle of the lines.
  const QRect managerPlace = session.WindowGeometry(manager);
  ASSERT_FALSE(managerPlace.isEmpty());
  ASSERT_TRUE(session.XDo({QStringLiteral("windowmove"), manager, QString::number(1280 - managerPlace.width()),
                           QString::number(800 - managerPlace.height())}));
  ASSERT_TRUE(XSession::PollUntil(
      [&] { return session.WindowGeometry(manager).left() >= 1280 - managerPlace.width() - 40; },
      5 * kScreenSecond));
  ASSERT_LT(session.WindowGeometry(window).left() + band(1).right(), session.WindowGeometry(manager).left())
      << "the manager still covers the line";
  ASSERT_TRUE(session.Focus(manager));
  ASSERT_TRUE(session.MoveMouse(window, at(50, 90)));
  // The pointer over the drawing takes the keyboard back; keys typed before
  // the switch has landed would go to the manager.
  ASSERT_TRUE(XSession::PollUntil([&] { return session.KeyboardWindow() == window; }, 5 * kScreenSecond))
      << "the pointer over the drawing did not take the keyboard (it is on "
      << session.WindowName(session.KeyboardWindow()).toStdString() << ")";
  ASSERT_TRUE(layerCommand(QStringLiteral("YD"), 2));
  const QImage shown = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return WhitePixels(shot, band(1)) > 40; }, 10 * kScreenSecond);
  ASSERT_TRUE(shown.save(output + QStringLiteral("/trelvar-layers-typed-in-manager.png")));
  EXPECT_GT(WhitePixels(shown, band(1)), 40) << "the command typed in the manager did not reach the drawing";
}

}  // namespace layers_session
