// Waits on the real program's screen: the prompt line and the rows under the
// view, where typed codes, prompts and answers show, and the view itself.
#include "support/ScreenWaits.h"

#include <QPainter>

QImage RowsUnderView(const QImage& shot, const QRect& promptLine) {
  return shot.copy(QRect(promptLine.left(), promptLine.top(), promptLine.width(), shot.height() - promptLine.top()));
}

QImage ViewAndRows(const QImage& shot, const QRect& view, const QRect& promptLine) {
  const QImage rows = RowsUnderView(shot, promptLine);
  QImage both(std::max(view.width(), rows.width()), view.height() + rows.height(), QImage::Format_RGB32);
  both.fill(Qt::black);
  QPainter painter(&both);
  painter.drawImage(QPoint(0, 0), shot, view);
  painter.drawImage(QPoint(0, view.height()), rows);
  return both;
}

bool WaitForChange(const XSession& session, const QString& window, const QImage& before,
                   const std::function<QImage(const QImage&)>& part, int milliseconds, QImage* after) {
  const QImage was = part(before);
  const QImage now =
      session.WaitForScreenshot(window, [&](const QImage& shot) { return part(shot) != was; }, milliseconds);
  if (after)
    *after = now;
  return !now.isNull() && part(now) != was;
}

::testing::AssertionResult TypeShown(const XSession& session, const BlackViewStart& screen, const QString& code,
                                     QImage* shown) {
  const auto rows = [&](const QImage& shot) { return RowsUnderView(shot, screen.promptLine); };
  // Letter by letter, each once the one before shows: the first change of
  // the prompt line may show only part of the code. The waits are long: on
  // two busy cores a sanitized build may still be busy with a large drawing.
  // A letter shown leaves the prompt line other than idle: a change to the
  // idle prompt is a step before the code (an Escape) still being taken.
  QImage last = session.Screenshot(screen.window);
  for (const QChar letter : code) {
    if (last.isNull() || !session.Type(QString(letter)))
      return ::testing::AssertionFailure() << code.toStdString() << ": code not typed";
    const QImage was = rows(last);
    last = session.WaitForScreenshot(
        screen.window,
        [&](const QImage& shot) { return rows(shot) != was && shot.copy(screen.promptLine) != screen.idlePrompt; },
        60 * kScreenSecond);
    if (last.isNull() || rows(last) == was || last.copy(screen.promptLine) == screen.idlePrompt)
      return ::testing::AssertionFailure() << code.toStdString() << ": code not shown";
  }
  if (shown)
    *shown = last;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TypeShownPastNotes(const XSession& session, const BlackViewStart& screen,
                                              const QString& code, QImage* shown, int* answered) {
  if (code.isEmpty())
    return ::testing::AssertionFailure() << "no code to type";
  const auto rows = [&](const QImage& shot) { return RowsUnderView(shot, screen.promptLine); };
  // A box holds the letter typed while it shows: typed again once it is answered.
  for (int boxes = 0; boxes < 4; ++boxes) {
    const QImage before = session.Screenshot(screen.window);
    if (before.isNull() || !session.Focus(screen.window) || !session.Type(code.left(1)))
      return ::testing::AssertionFailure() << code.toStdString() << ": code not typed";
    QString box;
    QImage now;
    // The letter shows on the prompt line, not only a passing message going.
    const auto typed = [&] {
      now = session.Screenshot(screen.window);
      return !now.isNull() && rows(now) != rows(before) && now.copy(screen.promptLine) != screen.idlePrompt;
    };
    XSession::PollUntil(
        [&] {
          const QStringList boxes = session.MessageBoxes(screen.window);
          box = boxes.isEmpty() ? QString() : boxes.last();
          return !box.isEmpty() || typed();
        },
        60 * kScreenSecond);
    if (box.isEmpty()) {
      if (now.isNull() || rows(now) == rows(before))
        return ::testing::AssertionFailure() << code.toStdString() << ": neither shown nor a box";
      if (code.size() == 1) {
        if (shown)
          *shown = now;
        return ::testing::AssertionSuccess();
      }
      return TypeShown(session, screen, code.mid(1), shown);
    }
    if (!session.Focus(box) || !session.Key({QStringLiteral("Return")}) ||
        !XSession::PollUntil([&] { return !session.MessageBoxes(screen.window).contains(box); },
                             60 * kScreenSecond))
      return ::testing::AssertionFailure() << code.toStdString() << ": the notes box was not answered";
    if (answered)
      ++*answered;
  }
  return ::testing::AssertionFailure() << code.toStdString() << ": a box after every answer";
}

::testing::AssertionResult StartTypedCommand(const XSession& session, const BlackViewStart& screen,
                                             const QString& code, QImage* begun) {
  const auto rows = [&](const QImage& shot) { return RowsUnderView(shot, screen.promptLine); };
  QImage shown;
  if (::testing::AssertionResult typed = TypeShown(session, screen, code, &shown); !typed)
    return typed;
  // The command's own prompt: the idle one may show between the code and
  // a start the program posts.
  const auto started = [&](const QImage& shot) {
    return rows(shot) != rows(shown) && shot.copy(screen.promptLine) != screen.idlePrompt;
  };
  const QImage now = session.Key({QStringLiteral("Return")})
                         ? session.WaitForScreenshot(screen.window, started, 60 * kScreenSecond)
                         : QImage();
  if (now.isNull() || !started(now))
    return ::testing::AssertionFailure() << code.toStdString() << ": command not started";
  if (begun)
    *begun = now;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult UntilIdle(const XSession& session, const BlackViewStart& screen,
                                     const std::function<bool()>& step, QImage* done) {
  const QImage before = session.Screenshot(screen.window);
  if (before.isNull() || !step())
    return ::testing::AssertionFailure() << "the step's keys were not typed";
  const QImage was = ViewAndRows(before, screen.view, screen.promptLine);
  const auto finished = [&](const QImage& shot) {
    return shot.copy(screen.promptLine) == screen.idlePrompt && ViewAndRows(shot, screen.view, screen.promptLine) != was;
  };
  const QImage now = session.WaitForScreenshot(screen.window, finished, 60 * kScreenSecond);
  if (done)
    *done = now;
  if (now.isNull() || !finished(now))
    return ::testing::AssertionFailure() << "the step did not end at the idle prompt with the screen changed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EnterUntilIdle(const XSession& session, const BlackViewStart& screen,
                                          const QStringList& texts) {
  return UntilIdle(session, screen, [&] {
    for (const QString& text : texts) {
      if (!session.Type(text) || !session.Key({QStringLiteral("Return")}))
        return false;
    }
    return true;
  });
}

bool ShowsContents(const QImage& shot) {
  qsizetype light = 0;
  qsizetype dark = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const int grey = qGray(shot.pixel(x, y));
      light += grey > 200 ? 1 : 0;
      dark += grey < 100 ? 1 : 0;
    }
  }
  return light > qsizetype(shot.width()) * shot.height() / 2 && dark > 50;
}
