#include "support/ScreenShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

constexpr QRgb kBackground = qRgb(0, 0, 0);

// The view takes the keyboard with a press and Escape once a drawing given
// at the start is read. The program holds the user's input while it reads,
// so a menu that a click opens after them shows the read has ended; a box
// the read shows (its notes) is answered first. The menu is closed again.
bool InputTakenAfterLoad(const XSession& session, const QString& window, const QRect& view, int& boxesAnswered,
                         QString& error) {
  // Input that reaches the main window while a box shows is dropped: the
  // press and Escape are made again after an answer.
  for (int boxes = 0; boxes < 4; ++boxes) {
    const QStringList before = session.ProgramWindows();
    if (!session.Focus(window) || !session.Click(window, view.center()) || !session.Key({QStringLiteral("Escape")}) ||
        !session.Click(window, QPoint(20, 8))) {
      error = QStringLiteral("the view did not take the keyboard");
      return false;
    }
    // A box may have come before the clicks, or instead of the menu.
    QString shown;
    bool box = false;
    XSession::PollUntil(
        [&] {
          const QStringList boxes = session.MessageBoxes(window);
          shown = boxes.isEmpty() ? shown : boxes.last();
          box = !shown.isEmpty();
          for (const QString& candidate : session.ProgramWindows())
            shown = box || before.contains(candidate) ? shown : candidate;
          return !shown.isEmpty();
        },
        60 * kScreenSecond);
    if (shown.isEmpty()) {
      error = QStringLiteral("the program took no input after reading the drawing");
      return false;
    }
    // The menu has the keyboard by itself; a box is given it.
    if ((box && !session.Focus(shown)) || !session.Key({box ? QStringLiteral("Return") : QStringLiteral("Escape")}) ||
        !XSession::PollUntil([&] { return !session.ProgramWindows().contains(shown); }, 30 * kScreenSecond)) {
      error = box ? QStringLiteral("the notes box was not answered") : QStringLiteral("the menu did not close");
      return false;
    }
    if (!box)
      return session.Focus(window);
    ++boxesAnswered;
  }
  error = QStringLiteral("a box after every answer");
  return false;
}

}  // namespace

QRect BlackViewArea(const QImage& shot) {
  return ViewAreaOfColour(shot, kBackground);
}

QRect ViewAreaOfColour(const QImage& shot, QRgb background) {
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < shot.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < shot.width(); ++x)
      dark += shot.pixel(x, y) == background;
    if (dark > shot.width() / 2) {
      top = top < 0 ? y : top;
      bottom = y;
    }
  }
  if (top < 0)
    return {};
  int left = -1;
  int right = -1;
  for (int x = 0; x < shot.width(); ++x) {
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
      dark += shot.pixel(x, y) == background;
    if (dark > (bottom - top) / 2) {
      left = left < 0 ? x : left;
      right = x;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool IsWhiteLinePixel(QRgb p) {
  return qGray(p) > 200;
}

bool LineNear(const QImage& shot, QPoint at, bool (*isLine)(QRgb)) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (shot.rect().contains(at + QPoint(dx, dy)) && isLine(shot.pixel(at + QPoint(dx, dy))))
        return true;
    }
  }
  return false;
}

QRect FindPromptLine(const QImage& shot, const QRect& view) {
  const int half = shot.width() / 2;
  // The idle prompt's text takes a sixth of the half at most.
  const auto white = [&](int y) {
    int count = 0;
    for (int x = 0; x < half; ++x)
      count += shot.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    return count > half * 3 / 4;
  };
  // A white view's own rows come first when its bottom was guessed short.
  int y = std::max(view.bottom() + 1, 0);
  while (y < shot.height() && white(y))
    ++y;
  while (y < shot.height() && !white(y))
    ++y;
  const int top = y;
  while (y < shot.height() && white(y))
    ++y;
  return y > top ? QRect(0, top, half, y - top) : QRect();
}

ProgramOnScreen StartProgramOnScreen(XSession& session, const QByteArray& settings,
                                     const std::function<bool(const QImage&)>& ready, const QByteArray& registry,
                                     const QStringList& arguments) {
  ProgramOnScreen started;
  // On a busy machine the program now and then quits at once: another
  // server is tried.
  QString window;
  bool serverAnswered = false;
  for (int attempt = 0; attempt < 3 && window.isEmpty(); ++attempt) {
    if (attempt > 0)
      session.StopServer();
    if (!session.StartServer())
      continue;
    serverAnswered = true;
    if (!session.WriteProgramSettings(settings, registry) ||
        !session.StartProgram(QStringLiteral(TRELVAR_EXECUTABLE), arguments)) {
      started.error = QStringLiteral("the program did not start");
      return started;
    }
    window = session.WaitForWindow(QStringLiteral("^Trelvar"), 60 * kScreenSecond,
                                   [&session] { return session.IsProgramRunning(); });
  }
  if (!serverAnswered) {
    started.error = QStringLiteral("Xvfb did not start");
    return started;
  }
  if (window.isEmpty()) {
    started.error = QStringLiteral("no Trelvar window appeared");
    return started;
  }
  started.first = session.WaitForScreenshot(window, ready, 60 * kScreenSecond);
  if (!ready(started.first)) {
    started.error = QStringLiteral("the drawing view was never painted");
    return started;
  }
  // The first picture can come before the window is laid out whole: the
  // view's area counts once three pictures in a row agree on it. A drawing
  // given at the start paints the view over in its own colours, where ready
  // no longer holds and no three would agree: the first picture stays, as
  // when the wait ran out, and the caller measures the drawing's view itself.
  QRect area = BlackViewArea(started.first);
  int agreeing = 0;
  const QImage settled = session.WaitForScreenshot(
      window,
      [&](const QImage& shot) {
        const QRect now = BlackViewArea(shot);
        const bool stillReady = ready(shot);
        agreeing = now == area && stillReady ? agreeing + 1 : 0;
        area = now;
        return agreeing >= 2 || (!stillReady && !arguments.isEmpty());
      },
      10 * kScreenSecond);
  if (agreeing >= 2)
    started.first = settled;
  started.window = window;
  return started;
}

BlackViewStart StartOnBlackView(XSession& session, const QByteArray& settings, const QByteArray& registry,
                                const QStringList& arguments) {
  BlackViewStart started;
  static_cast<ProgramOnScreen&>(started) = StartProgramOnScreen(
      session, "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\n" + settings,
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; }, registry, arguments);
  if (!started.error.isEmpty())
    return started;
  started.view = BlackViewArea(started.first);
  if (!arguments.isEmpty()) {
    // A drawing opened at the start brings its tab, which moves the view
    // down, and its own background: the view is measured once its name is
    // in the title, in the colour most of the view's middle row has.
    const QString name = QFileInfo(arguments.first()).fileName();
    if (!XSession::PollUntil([&] { return session.WindowName(started.window).contains(name); },
                             60 * kScreenSecond)) {
      started.error = QStringLiteral("the drawing given at the start did not open");
      started.window.clear();
      return started;
    }
    QRect area;
    int agreeing = 0;
    const auto settledOn = [&](const QImage& shot) {
      QHash<QRgb, int> colours;
      const int row = started.view.center().y();
      for (int x = started.view.left(); x <= started.view.right(); ++x)
        ++colours[shot.pixel(x, row)];
      QRgb background = kBackground;
      for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        background = it.value() > colours.value(background) ? it.key() : background;
      const QRect now = ViewAreaOfColour(shot, background);
      agreeing = now == area && now.height() > 300 ? agreeing + 1 : 0;
      area = now;
      return agreeing >= 2;
    };
    started.first = session.WaitForScreenshot(started.window, settledOn, 30 * kScreenSecond);
    if (agreeing < 2) {
      started.error = QStringLiteral("the view of the drawing given at the start never settled");
      started.window.clear();
      return started;
    }
    started.view = area;
  }
  // Rows under the view not painted yet count as black view; a drawing opened
  // at the start may paint the view over before they are. The three rows
  // under the view (prompt, prompt and status) are kept out of it then.
  constexpr int kRowsUnderTheView = 71;
  if (started.view.bottom() > started.first.height() - 40)
    started.view.setBottom(started.first.height() - kRowsUnderTheView - 1);
  // A drawing given at the start is still being read when its name shows:
  // the prompt line is blank meanwhile. The press and Escape wait for the
  // read's end, and so does the idle prompt.
  const bool reading = !arguments.isEmpty();
  if (reading && !InputTakenAfterLoad(session, started.window, started.view, started.notesAnswered, started.error)) {
    started.window.clear();
    return started;
  }
  // The prompt line as it shows before any input, the idle prompt the steps
  // of a test come back to.
  const QImage painted = session.WaitForScreenshot(
      started.window, [&](const QImage& shot) { return FindPromptLine(shot, started.view).height() > 8; },
      30 * kScreenSecond);
  started.promptLine = FindPromptLine(painted, started.view);
  if (started.promptLine.height() <= 8) {
    started.error = QStringLiteral("the prompt line was never painted");
    started.window.clear();
    return started;
  }
  started.idlePrompt = painted.copy(started.promptLine);
  if (!reading && (!session.Focus(started.window) || !session.Click(started.window, started.view.center()) ||
                   !session.Key({QStringLiteral("Escape")}))) {
    started.error = QStringLiteral("the view did not take the keyboard");
    started.window.clear();
    return started;
  }
  const QImage idle = session.WaitForScreenshot(
      started.window, [&](const QImage& shot) { return shot.copy(started.promptLine) == started.idlePrompt; },
      10 * kScreenSecond);
  if (idle.copy(started.promptLine) != started.idlePrompt) {
    started.error = QStringLiteral("the prompt line did not come back to the idle prompt after Escape");
    started.window.clear();
  }
  return started;
}

QString ScreenshotFolder() {
  const QString output = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
  QDir().mkpath(output);
  return output;
}

::testing::AssertionResult SaveDrawingAs(const XSession& session, const QString& window, const QString& path,
                                         const QString& title) {
  if (!session.Type(QStringLiteral("DS")) || !session.Key({QStringLiteral("Return")}))
    return ::testing::AssertionFailure() << "DS was not typed";
  const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  if (dialog.isEmpty())
    return ::testing::AssertionFailure() << "the save dialog did not open";
  // Keys typed before the dialog has the keyboard would go elsewhere.
  if (!session.Focus(dialog) || !session.Type(path) || !session.Key({QStringLiteral("Return")}))
    return ::testing::AssertionFailure() << "the path was not typed";
  if (!session.WaitForWindowName(window, title, 10 * kScreenSecond))
    return ::testing::AssertionFailure()
           << "not saved; the title is " << qPrintable(session.WindowName(window));
  if (!session.Focus(window))
    return ::testing::AssertionFailure() << "the window did not take the keyboard back";
  return ::testing::AssertionSuccess();
}
