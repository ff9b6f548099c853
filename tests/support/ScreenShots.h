// Reading screenshots of the program drawn on a black background, and
// starting it that way on a virtual display, for the tests that drive the
// real program like a user.
#pragma once

#include "support/XSession.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <gtest/gtest.h>

// The unit of the bounds the screen tests wait within: three seconds, as the
// program under the sanitizers on two busy cores runs several times slower
// than alone. Each wait ends as soon as its condition holds.
inline constexpr int kScreenSecond = 3000;

// The drawing view in a screenshot: the rows and columns that are mostly background.
QRect BlackViewArea(const QImage& shot);
// The same for a view of another background colour.
QRect ViewAreaOfColour(const QImage& shot, QRgb background);

// A white line pixel (a light grey counts too).
bool IsWhiteLinePixel(QRgb p);

// Whether a pixel in the 3 by 3 square about the point is a line pixel.
bool LineNear(const QImage& shot, QPoint at, bool (*isLine)(QRgb) = IsWhiteLinePixel);

// The prompt line in a screenshot: the first rows under the view, after a
// row that is not, whose left half is mostly white, as far down as they stay
// so; empty when none.
QRect FindPromptLine(const QImage& shot, const QRect& view);

// The program started on the session's display with the settings (one
// "Key = value;" line each), its main window found and a first screenshot in
// which ready holds; the window stays empty with why in error when not.
struct ProgramOnScreen {
  QString window;
  QImage first;
  QString error;
};
// arguments go to the program (a drawing to open).
ProgramOnScreen StartProgramOnScreen(XSession& session, const QByteArray& settings,
                                     const std::function<bool(const QImage&)>& ready,
                                     const QByteArray& registry = {}, const QStringList& arguments = {});

// The program started on a black view without grid and origin mark, the
// further settings after those; the window has the keyboard, and a first press
// on the view (which only takes the keyboard, or starts the default command)
// was taken back with Escape: the prompt line shows the idle prompt it showed
// before the press. A drawing given at the start has been read whole, its
// notes box answered. Empty window and why in error when not.
struct BlackViewStart : ProgramOnScreen {
  QRect view;
  // The prompt line, and how it shows with no command running.
  QRect promptLine;
  QImage idlePrompt;
  // Boxes captioned "Trelvar" the read of a drawing given at the start
  // showed (its notes), each answered with Enter.
  int notesAnswered = 0;
};
BlackViewStart StartOnBlackView(XSession& session, const QByteArray& settings, const QByteArray& registry = {},
                                const QStringList& arguments = {});

// The folder next to the test program that screenshots are saved in, made when missing.
QString ScreenshotFolder();

// Saves through "DS" and its dialog under the path; the window's title then
// names the file, and the window has the keyboard again.
::testing::AssertionResult SaveDrawingAs(const XSession& session, const QString& window, const QString& path,
                                         const QString& title);
