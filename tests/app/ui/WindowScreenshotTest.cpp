// The program on a real X display: the executable started on a virtual
// display (Xvfb) opens its main window, a screenshot of that window shows the
// menu bar, an empty drawing view with its grid and the prompt bars, and
// File, Quit ends it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <map>

namespace {

QString Tool(const char* name) {
  return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// An X server of our own on a display number it picks itself ("-displayfd"
// writes the number to standard output once the server listens), so servers
// of other runs and stale lock files never collide with it.
class VirtualDisplay {
public:
  ~VirtualDisplay() {
    // A terminated server removes its lock file and socket; a killed one
    // would leave them behind.
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
      m_server.kill();
      m_server.waitForFinished(5000);
    }
  }

  bool Start() {
    m_server.start(Tool("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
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
    m_name = QStringLiteral(":%1").arg(display);
    return true;
  }

  const QString& Name() const { return m_name; }

  // Runs an X client on the display; its standard output, empty on failure.
  QByteArray Run(const char* tool, const QStringList& arguments, int milliseconds = 30000) const {
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    client.setProcessEnvironment(env);
    client.start(Tool(tool), arguments);
    if (!client.waitForFinished(milliseconds) || client.exitCode() != 0) {
      client.kill();
      client.waitForFinished(1000);
      return {};
    }
    return client.readAllStandardOutput();
  }

private:
  QProcess m_server;
  QString m_name;
};

// A window dump of xwd: a true-colour image of 24 or 32 bits per pixel.
QImage ReadWindowDump(const QByteArray& data) {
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
  const auto channel = [](quint32 pixel, quint32 mask) {
    return mask ? int((pixel & mask) >> qCountTrailingZeroBits(mask)) : 0;
  };
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const uchar*>(data.constData() + start + qint64(y) * bytesPerLine);
    for (int x = 0; x < width; ++x) {
      const uchar* p = line + x * bytesPerPixel;
      quint32 pixel = 0;
      for (quint32 i = 0; i < bytesPerPixel; ++i)
        pixel |= quint32(p[i]) << (8 * (msbFirst ? bytesPerPixel - 1 - i : i));
      image.setPixel(x, y, qRgb(channel(pixel, red), channel(pixel, green), channel(pixel, blue)));
    }
  }
  return image;
}

bool IsLight(QRgb p) {
  return qGray(p) > 180;
}
bool IsDark(QRgb p) {
  return qGray(p) < 100;
}

// Dots of the grid colour on a row whose neighbours left and right are background.
std::vector<int> GridDotsOnRow(const QImage& shot, int y, QRgb grid, QRgb background) {
  std::vector<int> xs;
  for (int x = 1; x + 1 < shot.width(); ++x) {
    if (shot.pixel(x, y) == grid && shot.pixel(x - 1, y) == background && shot.pixel(x + 1, y) == background)
      xs.push_back(x);
  }
  return xs;
}

}  // namespace

TEST(WindowScreenshot, ProgramOpensItsFrameWithMenuPromptBarsAndTheGrid) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (Tool(tool).isEmpty())
      GTEST_SKIP() << tool << " is not installed; scripts/setup-deps installs the virtual X display tools";
  }
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";

  // The run's own folders and settings: the grid shown, and this version
  // already known, so that no first-run question covers the window.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString settings = home.filePath(QStringLiteral("config/trelvar/"));
  ASSERT_TRUE(QDir().mkpath(settings));
  const auto write = [](const QString& path, const char* text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(qstrlen(text));
  };
  // Colours are palette numbers: black and yellow.
  ASSERT_TRUE(write(settings + QStringLiteral("Trelvar.cfg"),
                    "GridDisplay = TRUE;\r\nGridSizeX = 2;\r\nGridSizeY = 2;\r\n"
                    "BackgroundColor = 0;\r\nGridColor = 14;\r\n"));
  ASSERT_TRUE(write(settings + QStringLiteral("Registry.txt"),
                    "[Software\\Trelvar Application\\ZNW11\\Environment\\Application]\n"
                    "\"CurVer\"=\"11.1.28\"\n\n"
                    "[Software\\Trelvar Application\\ZNW11\\Environment\\Migrated]\n@=\"1\"\n"));

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display.Name());
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(TRELVAR_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // The main window: the largest visible window named after the program.
  const QByteArray found = display.Run("xdotool", {QStringLiteral("search"), QStringLiteral("--sync"),
                                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                   QStringLiteral("^Trelvar")},
                                       60000);
  ASSERT_FALSE(found.isEmpty()) << "no Trelvar window appeared";

  const QString output = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
  QDir().mkpath(output);
  const QRgb background = qRgb(0, 0, 0);
  const QRgb grid = qRgb(255, 255, 0);
  QImage shot;
  std::vector<int> dots;
  int dotRow = -1;
  // The window paints its view soon after it is mapped; look until it has.
  const QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired()) {
    QImage largest;
    for (const QByteArray& id : found.split('\n')) {
      if (id.trimmed().isEmpty())
        continue;
      const QImage image = ReadWindowDump(display.Run(
          "xwd", {QStringLiteral("-id"), QString::fromLatin1(id.trimmed()), QStringLiteral("-silent")}));
      if (image.width() * image.height() > largest.width() * largest.height())
        largest = image;
    }
    shot = largest;
    dots.clear();
    for (int y = shot.height() / 3; y < shot.height() * 2 / 3 && dots.size() < 10; ++y) {
      dots = GridDotsOnRow(shot, y, grid, background);
      dotRow = y;
    }
    if (dots.size() >= 10)
      break;
    QThread::msleep(250);
  }
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(output + QStringLiteral("/trelvar-window.png")));

  // Quit from the File menu (its last item): the unmodified drawing closes
  // without a question, the program ends normally and leaves no tab settings behind.
  const QString window = QString::fromLatin1(found.split('\n').first().trimmed());
  display.Run("xdotool", {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  display.Run("xdotool", {QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("alt+f")});
  QThread::msleep(500);
  display.Run("xdotool", {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
  const bool ended = program.waitForFinished(30000);
  if (!ended) {
    program.kill();
    program.waitForFinished(10000);
  }
  EXPECT_TRUE(ended) << "File, Quit did not end the program";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QDir(settings + QStringLiteral("Tabs")).entryList(QDir::Files).isEmpty());

  const int w = shot.width();
  const int h = shot.height();
  ASSERT_GE(w, 600);
  ASSERT_GE(h, 400);

  // The grid: single dots at one spacing along a row of the view.
  ASSERT_GE(dots.size(), 10u) << "no grid row in the view";
  std::map<int, int> gaps;
  for (size_t i = 1; i < dots.size(); ++i)
    ++gaps[dots[i] - dots[i - 1]];
  int commonGap = 0;
  int commonCount = 0;
  for (auto [gap, count] : gaps) {
    if (count > commonCount) {
      commonGap = gap;
      commonCount = count;
    }
  }
  EXPECT_GE(commonGap, 5);
  EXPECT_GE(commonCount, int(dots.size()) * 2 / 3) << "the dots lie at one spacing";
  EXPECT_EQ(shot.pixel(dots[0], dotRow - 1), background);
  EXPECT_EQ(shot.pixel(dots[0], dotRow + 1), background);

  // The view fills the middle of the window: only background and grid there.
  int other = 0;
  for (int y = h / 3; y < h * 2 / 3; ++y) {
    for (int x = w / 8; x < w * 7 / 8; ++x) {
      const QRgb p = shot.pixel(x, y);
      other += p != background && p != grid;
    }
  }
  EXPECT_EQ(other, 0);

  // The menu bar across the top and the prompt bars across the bottom:
  // light bars with dark text on them.
  const auto band = [&](int top, int bottom, int& light, int& dark) {
    light = dark = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < w / 3; ++x) {
        light += IsLight(shot.pixel(x, y));
        dark += IsDark(shot.pixel(x, y));
      }
    }
  };
  int light = 0;
  int dark = 0;
  band(0, 16, light, dark);
  const int menuArea = 16 * (w / 3);
  EXPECT_GT(light, menuArea * 3 / 4) << "menu bar";
  EXPECT_GT(dark, 20) << "menu titles";
  band(h - 60, h, light, dark);
  const int promptArea = 60 * (w / 3);
  EXPECT_GT(light, promptArea * 3 / 4) << "prompt bars";
  EXPECT_GT(dark, 40) << "prompt texts";
}
