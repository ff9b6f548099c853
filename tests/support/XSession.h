// The real program on a private X display for tests: a virtual X server
// (Xvfb), the program started on it with folders of its own, and the user's
// keys, clicks and window dumps through xdotool and xwd. Every wait polls with
// a time limit, and the destructor ends the program and the server.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class XSession {
public:
  XSession();
  // Kills a program that is still running, then ends the server.
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // The first of the X tools the session needs that is not installed; empty
  // when all are there.
  static QString MissingTool();

  // Starts the server on a display number it picks itself; false when it did
  // not come up.
  bool StartServer();
  // Ends the program and the server, so that StartServer can start afresh.
  void StopServer();
  const QString& Display() const { return m_display; }

  // A file under the program's private home (config/, data/, cache/).
  QString HomePath(const QString& relative) const;
  bool WriteHomeFile(const QString& relative, const QByteArray& bytes) const;
  // The program's settings text (the video menu off unless it turns it on),
  // and this version recorded as already run so that no first-run question
  // covers the window; registry adds keys to the store in its text form.
  bool WriteProgramSettings(const QByteArray& configuration, const QByteArray& registry = {}) const;

  // Starts the executable on the display with the private home as its XDG
  // folders and its temporary folder ("tmp"); its error output goes to the test's.
  bool StartProgram(const QString& executable, const QStringList& arguments = {});
  // A second copy of the program on the same display and with the same
  // folders (two copies exchanging through the clipboard); killed with the session.
  bool StartSecondProgram(const QString& executable, const QStringList& arguments = {});
  void EndSecondProgram();
  // Waits for the second copy to end by itself; false when it still runs.
  bool WaitForSecondProgramEnd(int milliseconds);
  [[nodiscard]] const QProcess& SecondProgram() const { return m_secondProgram; }
  bool IsProgramRunning();
  // Waits for the program to end; false, with the program killed, when it did not.
  bool WaitForProgramEnd(int milliseconds);
  const QProcess& Program() const { return m_program; }

  // Runs an X client on the display: its standard output, nothing when it
  // failed or ran over the time.
  std::optional<QByteArray> Run(const char* tool, const QStringList& arguments, int milliseconds = 30000,
                                QByteArray* errors = nullptr) const;
  bool XDo(const QStringList& arguments) const { return Run("xdotool", arguments).has_value(); }

  // Visible windows whose name matches the pattern (a regular expression).
  QStringList FindWindows(const QString& namePattern) const;
  // The program's visible top-level windows, menus and dialogs included.
  QStringList ProgramWindows() const;
  // The program's message boxes shown (captioned "Trelvar"): the main window,
  // captioned so too while its drawing has no name, is left out.
  QStringList MessageBoxes(const QString& mainWindow) const;
  // Waits for a visible window whose name matches; the largest of them, or
  // empty after the time.
  QString WaitForWindow(const QString& namePattern, int milliseconds) const;
  // The same, giving up early once keepWaiting answers false.
  QString WaitForWindow(const QString& namePattern, int milliseconds,
                        const std::function<bool()>& keepWaiting) const;
  QString WindowName(const QString& window) const;
  // Waits until the window's name is exactly the text.
  bool WaitForWindowName(const QString& window, const QString& name, int milliseconds) const;
  // The window's place on the screen and its size; empty when unknown.
  QRect WindowGeometry(const QString& window) const;

  // ---- The user's input, to the window that has the keyboard.
  bool Focus(const QString& window) const;
  // The top-level window that has the keyboard; empty when none.
  QString KeyboardWindow() const;
  bool Type(const QString& text) const;
  // Key names as xdotool knows them ("Return", "Escape", "alt+f").
  bool Key(const QStringList& keys) const;
  // The code and each answer, every one followed by Enter, then Escape.
  [[nodiscard]] bool TypeCommand(const QString& code, const QStringList& answers) const;
  bool MoveMouse(const QString& window, QPoint pixel) const;
  // The left button pressed and released at a pixel of the window.
  bool Click(const QString& window, QPoint pixel) const;
  // Clicks a menu title of the window's menu bar and waits for its popup: the
  // popup's window, empty when none opened.
  QString OpenMenu(const QString& window, QPoint title, int milliseconds = 10000) const;
  // The same for a context menu: the right button at a pixel of the window.
  [[nodiscard]] QString OpenContextMenu(const QString& window, QPoint pixel, int milliseconds = 10000) const;

  // ---- What the window shows.
  QImage Screenshot(const QString& window) const;
  // Takes screenshots until one satisfies the test; the last one taken.
  QImage WaitForScreenshot(const QString& window, const std::function<bool(const QImage&)>& done,
                           int milliseconds) const;

  // Calls done every few milliseconds until it answers true; false after the time.
  static bool PollUntil(const std::function<bool()>& done, int milliseconds);
  // An xwd window dump as an image: true colour of 24 or 32 bits per pixel.
  static QImage ReadWindowDump(const QByteArray& data);

private:
  [[nodiscard]] QProcessEnvironment ProgramEnvironment() const;
  // Presses the button at the pixel and waits for a window of the program
  // that was not shown before.
  [[nodiscard]] QString ClickForPopup(const QString& window, QPoint pixel, int button, int milliseconds) const;
  // The windows an xdotool search finds.
  [[nodiscard]] QStringList Search(const QStringList& arguments) const;

  QTemporaryDir m_home;
  // The programs' private runtime folder (their local sockets), short as a
  // desktop's is: a socket's path holds at most 107 bytes.
  QTemporaryDir m_runtime{QStringLiteral("/tmp/tv-run-XXXXXX")};
  QProcess m_server;
  QProcess m_program;
  // The test waited for the program's end: it ended by no accident.
  bool m_programEndAwaited = false;
  QProcess m_secondProgram;
  QString m_display;
  QString m_programClass;
};
