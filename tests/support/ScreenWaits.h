// Waiting on what the real program shows under Xvfb, for the tests that drive
// it like a user: each wait ends once the screen shows that the step before
// was taken, within a bound. Keys typed to one window need none of these:
// X delivers them in order, and the program keeps keys typed ahead of a
// command's start for it. Clicks and windows of their own do.
#pragma once

#include "support/ScreenShots.h"
#include "support/XSession.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// The left half of the rows from the prompt line down: the prompt line, the
// message line and the status row (the right half shows the pointer's place).
QImage RowsUnderView(const QImage& shot, const QRect& promptLine);

// The view and the rows under it, where the steps of a command show.
QImage ViewAndRows(const QImage& shot, const QRect& view, const QRect& promptLine);

// Waits for a screenshot whose part (cut from it by part) differs from the
// same part of before; true with that shot in after.
bool WaitForChange(const XSession& session, const QString& window, const QImage& before,
                   const std::function<QImage(const QImage&)>& part, int milliseconds, QImage* after = nullptr);

// Types the code on the prompt line letter by letter, each once the one
// before shows there (the rows under the view changed, the prompt line is
// not idle): the command line took it, not a key held for a command still
// starting nor another box. The screenshot then in shown.
::testing::AssertionResult TypeShown(const XSession& session, const BlackViewStart& screen, const QString& code,
                                     QImage* shown = nullptr);

// Types the code on the prompt line as TypeShown does, after a load that
// may tell its notes in a box of its own (captioned "Trelvar"): a box that
// shows is answered with Enter. The load shows it, modal, before it ends,
// and the main window drops or holds the keys typed to it meanwhile; so
// once a letter typed there shows on the prompt line no box can come any
// more, and the wait ends there rather than at a bound.
// The boxes answered are counted in answered.
::testing::AssertionResult TypeShownPastNotes(const XSession& session, const BlackViewStart& screen,
                                              const QString& code, QImage* shown = nullptr, int* answered = nullptr);

// Types the code and Enter, each once the screen shows the one before taken:
// the code on the prompt line, then its command's own prompt there. The
// screenshot with that prompt in begun. For a command that is clicked into
// next: a click before its start would be lost.
::testing::AssertionResult StartTypedCommand(const XSession& session, const BlackViewStart& screen,
                                             const QString& code, QImage* begun = nullptr);

// Runs the step (keys typed to the window) and waits until it is done: the
// view or the rows under it changed and the prompt line shows the idle
// prompt again. The screenshot then in done.
::testing::AssertionResult UntilIdle(const XSession& session, const BlackViewStart& screen,
                                     const std::function<bool()>& step, QImage* done = nullptr);

// Each text followed by Enter, then the same wait.
::testing::AssertionResult EnterUntilIdle(const XSession& session, const BlackViewStart& screen,
                                          const QStringList& texts);

// Whether a dialog's screenshot shows its contents: mostly light, with text.
bool ShowsContents(const QImage& shot);
