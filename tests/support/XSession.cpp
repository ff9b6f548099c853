// The X session of the real-program tests: Xvfb, the program process and the
// xdotool and xwd clients that stand in for the user and the camera.
#include "support/XSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstdio>

namespace {

QString Tool(const char* name) {
  return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Ends a process: asked first, so that a server removes its lock file and
// socket, killed when it does not go.
void EndProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning)
    return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

QStringList Lines(const std::optional<QByteArray>& output) {
  QStringList lines;
  if (!output)
    return lines;
  for (const QByteArray& line : output->split('\n')) {
    if (!line.trimmed().isEmpty())
      lines.append(QString::fromLatin1(line.trimmed()));
  }
  return lines;
}

}  // namespace

XSession::XSession() = default;

XSession::~XSession() {
  if (IsProgramRunning()) {
    m_program.kill();
    m_program.waitForFinished(5000);
  } else if (!m_programClass.isEmpty() && !m_programEndAwaited) {
    // What a failed step beside it cannot tell: the program was gone.
    const bool crashed = m_program.exitStatus() == QProcess::CrashExit;
    std::fprintf(stderr, "The program ended before its test did (%s %d).\n",
                 crashed ? "killed by signal" : "exit code", m_program.exitCode());
  }
  EndSecondProgram();
  EndProcess(m_server);
}

QString XSession::MissingTool() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (Tool(tool).isEmpty())
      return QString::fromLatin1(tool);
  }
  return {};
}

bool XSession::StartServer() {
  // "-displayfd" writes the display number once the server listens, so
  // servers of other runs and stale lock files never collide with this one.
  // "-noreset": a server resets when its last client leaves, and a client
  // that connects during the reset (the program, right after the check
  // below) is hung up on; on a busy machine the reset takes long enough.
  m_server.start(Tool("Xvfb"), {QStringLiteral("-noreset"), QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!m_server.waitForStarted(10000))
    return false;
  QByteArray number;
  const QDeadlineTimer deadline(15000);
  while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
    m_server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    number += m_server.readAllStandardOutput();
  }
  bool ok = false;
  const int display = number.trimmed().toInt(&ok);
  if (!ok)
    return false;
  m_display = QStringLiteral(":%1").arg(display);
  // A server that took a number a dying one still holds may report it and
  // then refuse every client: the program is started only once a client
  // got through.
  const bool answers = PollUntil(
      [this] { return m_server.state() != QProcess::Running || XDo({QStringLiteral("getdisplaygeometry")}); },
      15000);
  return answers && m_server.state() == QProcess::Running;
}

void XSession::StopServer() {
  if (IsProgramRunning()) {
    m_program.kill();
    m_program.waitForFinished(5000);
  }
  EndSecondProgram();
  EndProcess(m_server);
  m_display.clear();
}

QString XSession::HomePath(const QString& relative) const {
  return m_home.filePath(relative);
}

bool XSession::WriteHomeFile(const QString& relative, const QByteArray& bytes) const {
  const QString path = HomePath(relative);
  if (!m_home.isValid() || !QDir().mkpath(QFileInfo(path).absolutePath()))
    return false;
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool XSession::WriteProgramSettings(const QByteArray& configuration, const QByteArray& registry) const {
  // The video menu panel would narrow the view the runs measure; a run that
  // wants it says so in its own lines, which come later and win.
  return WriteHomeFile(QStringLiteral("config/trelvar/Trelvar.cfg"),
                       "VideoMenu = FALSE;\r\n" + configuration) &&
         WriteHomeFile(QStringLiteral("config/trelvar/Registry.txt"),
                       "[Software\\Trelvar Application\\ZNW11\\Environment\\Application]\n"
                       "\"CurVer\"=\"11.1.28\"\n\n"
                       "[Software\\Trelvar Application\\ZNW11\\Environment\\Migrated]\n@=\"1\"\n" +
                           registry);
}

bool XSession::StartProgram(const QString& executable, const QStringList& arguments) {
  if (!m_home.isValid() || m_display.isEmpty())
    return false;
  m_program.setProcessEnvironment(ProgramEnvironment());
  m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_program.start(executable, arguments);
  // Qt names the window class after the executable.
  m_programClass = QFileInfo(executable).fileName();
  return m_program.waitForStarted(10000);
}

bool XSession::StartSecondProgram(const QString& executable, const QStringList& arguments) {
  if (!m_home.isValid() || m_display.isEmpty() || m_secondProgram.state() != QProcess::NotRunning)
    return false;
  m_secondProgram.setProcessEnvironment(ProgramEnvironment());
  m_secondProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_secondProgram.start(executable, arguments);
  return m_secondProgram.waitForStarted(10000);
}

bool XSession::WaitForSecondProgramEnd(int milliseconds) {
  return m_secondProgram.state() == QProcess::NotRunning || m_secondProgram.waitForFinished(milliseconds);
}

void XSession::EndSecondProgram() {
  if (m_secondProgram.state() == QProcess::NotRunning)
    return;
  m_secondProgram.kill();
  m_secondProgram.waitForFinished(5000);
}

QProcessEnvironment XSession::ProgramEnvironment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Leak reports are not what these runs check.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), HomePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), HomePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), HomePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
  // Its temporary files too, where a test can read them.
  if (QDir().mkpath(HomePath(QStringLiteral("tmp"))))
    env.insert(QStringLiteral("TMPDIR"), HomePath(QStringLiteral("tmp")));
  return env;
}

bool XSession::IsProgramRunning() {
  // Without an event loop the process state changes only inside a wait.
  if (m_program.state() != QProcess::NotRunning)
    m_program.waitForFinished(0);
  return m_program.state() != QProcess::NotRunning;
}

bool XSession::WaitForProgramEnd(int milliseconds) {
  m_programEndAwaited = true;
  if (m_program.waitForFinished(milliseconds) || m_program.state() == QProcess::NotRunning)
    return true;
  m_program.kill();
  m_program.waitForFinished(5000);
  return false;
}

std::optional<QByteArray> XSession::Run(const char* tool, const QStringList& arguments, int milliseconds,
                                        QByteArray* errors) const {
  QProcess client;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  client.setProcessEnvironment(env);
  client.start(Tool(tool), arguments);
  if (!client.waitForFinished(milliseconds) || client.exitStatus() != QProcess::NormalExit ||
      client.exitCode() != 0) {
    client.kill();
    client.waitForFinished(1000);
    if (errors)
      *errors = client.readAllStandardError();
    return std::nullopt;
  }
  return client.readAllStandardOutput();
}

QStringList XSession::Search(const QStringList& arguments) const {
  // A window that goes while xdotool walks the tree ends the search with an X
  // error and no answer: taken for "no such window", a wait for a window to
  // close would end early. The search is made again.
  for (int tries = 0;; ++tries) {
    QByteArray errors;
    const std::optional<QByteArray> found = Run("xdotool", QStringList{QStringLiteral("search")} + arguments,
                                                30000, &errors);
    if (found || tries == 4 || !errors.contains("X Error"))
      return Lines(found);
  }
}

QStringList XSession::FindWindows(const QString& namePattern) const {
  return Search({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern});
}

QStringList XSession::ProgramWindows() const {
  if (m_programClass.isEmpty())
    return {};
  return Search({QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), m_programClass});
}

QStringList XSession::MessageBoxes(const QString& mainWindow) const {
  QStringList boxes = FindWindows(QStringLiteral("^Trelvar$"));
  boxes.removeAll(mainWindow);
  return boxes;
}

QString XSession::WaitForWindow(const QString& namePattern, int milliseconds) const {
  return WaitForWindow(namePattern, milliseconds, [] { return true; });
}

QString XSession::WaitForWindow(const QString& namePattern, int milliseconds,
                                const std::function<bool()>& keepWaiting) const {
  QString found;
  PollUntil(
      [&] {
        int largest = 0;
        for (const QString& window : FindWindows(namePattern)) {
          const QRect geometry = WindowGeometry(window);
          if (geometry.width() * geometry.height() > largest) {
            largest = geometry.width() * geometry.height();
            found = window;
          }
        }
        return !found.isEmpty() || !keepWaiting();
      },
      milliseconds);
  return found;
}

QString XSession::WindowName(const QString& window) const {
  const std::optional<QByteArray> name = Run("xdotool", {QStringLiteral("getwindowname"), window});
  return name ? QString::fromUtf8(name->trimmed()) : QString();
}

bool XSession::WaitForWindowName(const QString& window, const QString& name, int milliseconds) const {
  return PollUntil([&] { return WindowName(window) == name; }, milliseconds);
}

QRect XSession::WindowGeometry(const QString& window) const {
  int values[4] = {0, 0, 0, 0};
  int seen = 0;
  for (const QString& line :
       Lines(Run("xdotool", {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}))) {
    const QStringList parts = line.split(QLatin1Char('='));
    if (parts.size() != 2)
      continue;
    const qsizetype index = QStringList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("WIDTH"),
                                        QStringLiteral("HEIGHT")}
                                .indexOf(parts[0]);
    bool ok = false;
    const int value = parts[1].toInt(&ok);
    if (index >= 0 && ok) {
      values[index] = value;
      seen |= 1 << index;
    }
  }
  return seen == 15 ? QRect(values[0], values[1], values[2], values[3]) : QRect();
}

bool XSession::Focus(const QString& window) const {
  return XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

QString XSession::KeyboardWindow() const {
  const std::optional<QByteArray> window = Run("xdotool", {QStringLiteral("getwindowfocus")});
  return window ? QString::fromLatin1(window->trimmed()) : QString();
}

bool XSession::Type(const QString& text) const {
  // "--": a text starting with a minus sign ("-1,22") is no option.
  return XDo(
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--"), text});
}

bool XSession::Key(const QStringList& keys) const {
  return XDo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

bool XSession::TypeCommand(const QString& code, const QStringList& answers) const {
  for (const QString& text : QStringList{code} + answers) {
    if (!Type(text) || !Key({QStringLiteral("Return")}))
      return false;
  }
  return Key({QStringLiteral("Escape")});
}

bool XSession::MoveMouse(const QString& window, QPoint pixel) const {
  return XDo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(pixel.x()),
              QString::number(pixel.y())});
}

bool XSession::Click(const QString& window, QPoint pixel) const {
  return MoveMouse(window, pixel) && XDo({QStringLiteral("click"), QStringLiteral("1")});
}

QString XSession::OpenMenu(const QString& window, QPoint title, int milliseconds) const {
  return ClickForPopup(window, title, 1, milliseconds);
}

QString XSession::OpenContextMenu(const QString& window, QPoint pixel, int milliseconds) const {
  return ClickForPopup(window, pixel, 3, milliseconds);
}

QString XSession::ClickForPopup(const QString& window, QPoint pixel, int button, int milliseconds) const {
  const QStringList before = ProgramWindows();
  if (!MoveMouse(window, pixel) || !XDo({QStringLiteral("click"), QString::number(button)}))
    return {};
  QString popup;
  PollUntil(
      [&] {
        for (const QString& shown : ProgramWindows()) {
          if (!before.contains(shown))
            popup = shown;
        }
        return !popup.isEmpty();
      },
      milliseconds);
  return popup;
}

QImage XSession::Screenshot(const QString& window) const {
  const std::optional<QByteArray> dump =
      Run("xwd", {QStringLiteral("-id"), window, QStringLiteral("-silent")});
  return dump ? ReadWindowDump(*dump) : QImage();
}

QImage XSession::WaitForScreenshot(const QString& window, const std::function<bool(const QImage&)>& done,
                                   int milliseconds) const {
  QImage shot;
  PollUntil(
      [&] {
        shot = Screenshot(window);
        return !shot.isNull() && done(shot);
      },
      milliseconds);
  return shot;
}

bool XSession::PollUntil(const std::function<bool()>& done, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (true) {
    if (done())
      return true;
    if (deadline.hasExpired())
      return false;
    QThread::msleep(50);
  }
}

QImage XSession::ReadWindowDump(const QByteArray& data) {
  if (data.size() < 100)
    return {};
  const auto field = [&](int n) { return qFromBigEndian<quint32>(data.constData() + 4 * n); };
  const quint32 headerSize = field(0);
  const quint32 format = field(2);
  const int width = int(field(4));
  const int height = int(field(5));
  const bool msbFirst = field(7) != 0;
  const quint32 bitsPerPixel = field(11);
  const quint32 bytesPerLine = field(12);
  const quint32 red = field(14);
  const quint32 green = field(15);
  const quint32 blue = field(16);
  const quint32 colours = field(19);
  const qint64 start = qint64(headerSize) + qint64(colours) * 12;
  const quint32 bytesPerPixel = bitsPerPixel / 8;
  if (format != 2 || (bytesPerPixel != 3 && bytesPerPixel != 4) || width <= 0 || height <= 0 ||
      start + qint64(bytesPerLine) * height > data.size() || bytesPerLine < quint32(width) * bytesPerPixel)
    return {};
  // A screenshot is a million pixels and the tests run at -O0: the shifts are
  // found once and each line is written in place, not pixel by pixel.
  const auto shiftOf = [](quint32 mask) { return mask ? qCountTrailingZeroBits(mask) : 0u; };
  const quint32 redShift = shiftOf(red);
  const quint32 greenShift = shiftOf(green);
  const quint32 blueShift = shiftOf(blue);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const uchar*>(data.constData() + start + qint64(y) * bytesPerLine);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uchar* p = line + x * bytesPerPixel;
      quint32 pixel = 0;
      if (msbFirst) {
        for (quint32 i = 0; i < bytesPerPixel; ++i)
          pixel = pixel << 8 | p[i];
      } else {
        for (quint32 i = bytesPerPixel; i-- > 0;)
          pixel = pixel << 8 | p[i];
      }
      out[x] = qRgb(int((pixel & red) >> redShift), int((pixel & green) >> greenShift),
                    int((pixel & blue) >> blueShift));
    }
  }
  return image;
}
