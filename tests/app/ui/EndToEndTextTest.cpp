// Text in the real program under Xvfb: a text line placed by typing ("TL" at
// a typed point), a multi-line text typed into a window of typed corners
// ("TM") with a misspelled word, opened again by a double click in the view,
// where the misspelled word is underlined in red; the drawing is saved,
// removed and loaded again, and both texts come back with their words.
#include "support/ScreenShots.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace text_session {

constexpr QRgb kTextWhite = qRgb(255, 255, 255);

bool IsRedMark(QRgb p) {
  return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}

int CountPixels(const QImage& shot, const QRect& area, bool (*kind)(QRgb)) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += kind(shot.pixel(x, y));
  }
  return count;
}

bool IsTextWhite(QRgb p) {
  return p == kTextWhite;
}

QRect TextBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsTextWhite(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// A white pixel of the lowest row that has one: the multi-line text's.
QPoint LowestTextPixel(const QImage& shot, const QRect& area) {
  for (int y = area.bottom(); y >= area.top(); --y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsTextWhite(shot.pixel(x, y)))
        return QPoint(x, y);
    }
  }
  return {};
}

bool Typed(const XSession& session, const QString& text, bool enter = true) {
  return session.Type(text) && (!enter || session.Key({QStringLiteral("Return")}));
}

struct StoredTexts {
  QStringList lines;
  QStringList multiLine;
};

StoredTexts ReadTexts(const QString& path) {
  StoredTexts texts;
  NativeFileContent content;
  if (!ReadNativeFile(path, content))
    return texts;
  for (const auto& object : content.objects) {
    if (object->GetTypeCode() == EntityType::kTextLine)
      texts.lines << static_cast<const CTextLine&>(*object).GetText();
    else if (object->GetTypeCode() == EntityType::kMultiLineText)
      texts.multiLine << static_cast<const CMText&>(*object).GetText();
  }
  return texts;
}

TEST(EndToEndText, TypedTextAndAnEditedMultiLineTextSurviveSaveAndReload) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("texts.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session,
      "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nFont = MAIN;\r\nTextSize = 1.00000000;\r\n"
      "TextAngle = 0.00000000;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  // A text line at a typed point, typed on the prompt line; Escape ends it.
  ASSERT_TRUE(Typed(session, QStringLiteral("TL")));
  ASSERT_TRUE(Typed(session, QStringLiteral("0,0")));
  ASSERT_TRUE(Typed(session, QStringLiteral("Hello line")));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  // A multi-line text in a window of typed corners, typed on the screen.
  ASSERT_TRUE(Typed(session, QStringLiteral("TM")));
  ASSERT_TRUE(Typed(session, QStringLiteral("0,-2")));
  ASSERT_TRUE(Typed(session, QStringLiteral("24,-6")));
  ASSERT_TRUE(Typed(session, QStringLiteral("A wrod on screen"), false));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(Typed(session, QStringLiteral("ZA")));
  // One wheel notch out (the picture shrinks away from the cursor), so that what is typed at the
  // end of the text stays on screen.
  ASSERT_TRUE(session.MoveMouse(window, view.bottomRight() - QPoint(10, 10)));
  ASSERT_TRUE(session.XDo({QStringLiteral("click"), QStringLiteral("5")}));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto spans = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect box = TextBox(shot, area);
    return box.width() > area.width() / 4 && box.right() < area.right() - area.width() / 5;
  };
  const QImage placed = session.WaitForScreenshot(window, spans, 10 * kScreenSecond);
  ASSERT_TRUE(placed.save(output + QStringLiteral("/trelvar-text-placed.png")));
  ASSERT_TRUE(spans(placed)) << "the texts were not zoomed to";
  EXPECT_EQ(CountPixels(placed, BlackViewArea(placed), IsRedMark), 0) << "marks outside the editor";

  // A double click on the multi-line text opens it for editing in place;
  // words typed at its end are checked as each one ends, and the misspelled
  // one is marked.
  const QPoint onText = LowestTextPixel(placed, BlackViewArea(placed));
  ASSERT_TRUE(session.MoveMouse(window, onText));
  ASSERT_TRUE(session.XDo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")}));
  const auto editingShown = [](const QImage& shot) {
    return CountPixels(shot, BlackViewArea(shot), [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; }) > 3;
  };
  const QImage opened = session.WaitForScreenshot(window, editingShown, 10 * kScreenSecond);
  ASSERT_TRUE(opened.save(output + QStringLiteral("/trelvar-text-opened.png")));
  ASSERT_TRUE(editingShown(opened)) << "the double click showed no caret";
  // The editor's toolbar opens where it was last, which may cover the line
  // under edit (the toolbars above the view move the text down): moved to
  // the foot of the view, as a user would, it leaves the marks in sight.
  const QRect frameOnScreen = session.WindowGeometry(window);
  const QRect shownView = BlackViewArea(opened);
  for (const QString& other : session.ProgramWindows()) {
    const QRect bar = session.WindowGeometry(other);
    if (other != window && bar.height() < 60 && bar.width() > shownView.width() / 2) {
      ASSERT_TRUE(session.XDo({QStringLiteral("windowmove"), other, QString::number(frameOnScreen.left()),
                               QString::number(frameOnScreen.top() + shownView.bottom() - bar.height() - 4)}));
    }
  }
  // Without a window manager the toolbar opened by the click may keep the keyboard.
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Key({QStringLiteral("End")}));
  ASSERT_TRUE(Typed(session, QStringLiteral(" teh end"), false));
  const auto marked = [](const QImage& shot) { return CountPixels(shot, BlackViewArea(shot), IsRedMark) > 3; };
  const QImage editing = session.WaitForScreenshot(window, marked, 10 * kScreenSecond);
  ASSERT_TRUE(editing.save(output + QStringLiteral("/trelvar-text-editing.png")));
  EXPECT_TRUE(marked(editing)) << "no red mark under the misspelled word";
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));

  // Saved through "DS", removed with "DX", loaded through "DL".
  ASSERT_TRUE(Typed(session, QStringLiteral("DS")));
  const QString saveDialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  ASSERT_FALSE(saveDialog.isEmpty()) << "the save dialog did not open";
  ASSERT_TRUE(session.Focus(saveDialog));
  ASSERT_TRUE(Typed(session, drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - texts.zqd"), 10 * kScreenSecond))
      << "not saved; the title is " << qPrintable(session.WindowName(window));
  const StoredTexts saved = ReadTexts(drawing);
  EXPECT_EQ(saved.lines, QStringList{QStringLiteral("Hello line")});
  ASSERT_EQ(saved.multiLine.size(), 1);
  EXPECT_EQ(saved.multiLine[0], QStringLiteral("A wrod on screen teh end"));

  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(Typed(session, QStringLiteral("DX")));
  ASSERT_TRUE(Typed(session, QStringLiteral("Y")));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond));
  ASSERT_TRUE(Typed(session, QStringLiteral("DL")));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(loadDialog));
  ASSERT_TRUE(Typed(session, drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - texts.zqd"), 10 * kScreenSecond));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto shown = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    return TextBox(shot, area).width() > area.width() / 4;
  };
  const QImage reloaded = session.WaitForScreenshot(window, shown, 10 * kScreenSecond);
  ASSERT_TRUE(reloaded.save(output + QStringLiteral("/trelvar-text-reloaded.png")));
  EXPECT_TRUE(shown(reloaded)) << "the loaded texts are not on screen";
  EXPECT_EQ(CountPixels(reloaded, BlackViewArea(reloaded), IsRedMark), 0) << "the marks are the editor's alone";
}

}  // namespace text_session
