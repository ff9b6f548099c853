// Pen plots to ports: a serial line end to end through a socat pair of
// pseudo-terminals, the line set up from the settings, a plotter gone
// mid-plot, a parallel port, the spooler and the "Comm" setting's ports.
#include "print/HPGLPlotFixture.h"
#include "print/PlotPort.h"
#include "util/ShellPrograms.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace plot_port_test {

using namespace hpgl_plot_fixture;

// A pair of pseudo-terminals joined by socat: the plot writes to one end,
// the test reads the other.
class PtyPair {
public:
  static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("socat")); }
  bool Start() {
    const QString socat = Program();
    if (socat.isEmpty())
      return false;
    // socat names the terminals on its standard error.
    m_socat.setReadChannel(QProcess::StandardError);
    m_socat.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                          QStringLiteral("pty,raw,echo=0")});
    if (!m_socat.waitForStarted(30000))
      return false;
    // socat names both ends before it starts to carry bytes.
    static const QRegularExpression kPty(QStringLiteral("PTY is (\\S+)"));
    QByteArray said;
    while (true) {
      QStringList names;
      for (auto it = kPty.globalMatch(QString::fromLocal8Bit(said)); it.hasNext();)
        names << it.next().captured(1);
      if (names.size() == 2 && said.contains("starting data transfer loop")) {
        plotEnd = names[0];
        readEnd = names[1];
        return true;
      }
      if (!m_socat.waitForReadyRead(30000))
        return false;
      said += m_socat.readAllStandardError();
    }
  }
  void Stop() {
    if (m_socat.state() != QProcess::NotRunning) {
      m_socat.kill();
      m_socat.waitForFinished(30000);
    }
  }
  [[nodiscard]] qint64 Pid() const { return m_socat.processId(); }
  ~PtyPair() { Stop(); }

  QString plotEnd;
  QString readEnd;

private:
  QProcess m_socat;
};

// Reads the other end on a thread of its own until it has `until` bytes (or,
// with stopEarly, closes it and ends socat after the first block).
class PtyReader {
public:
  PtyReader(const QString& device, qsizetype until, bool stopEarly, qint64 socatPid)
      : m_until(until), m_stopEarly(stopEarly), m_socatPid(socatPid) {
    m_fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NOCTTY);
    if (m_fd >= 0)
      m_thread = std::thread([this] { Run(); });
  }
  ~PtyReader() { Join(); }
  [[nodiscard]] bool IsOpen() const { return m_fd >= 0 || m_thread.joinable(); }
  QByteArray Join() {
    if (m_thread.joinable())
      m_thread.join();
    return m_bytes;
  }

private:
  void Run() {
    char buffer[4096];
    while (m_bytes.size() < m_until) {
      pollfd entry{m_fd, POLLIN, 0};
      // Only a plot that stopped sending leaves this wait unanswered.
      if (::poll(&entry, 1, 60000) <= 0)
        break;
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n <= 0)
        break;
      m_bytes.append(buffer, n);
      if (m_stopEarly) {
        // The plotter goes away mid-plot.
        ::kill(pid_t(m_socatPid), SIGKILL);
        break;
      }
    }
    ::close(m_fd);
    m_fd = -1;
  }

  qsizetype m_until;
  bool m_stopEarly;
  qint64 m_socatPid;
  int m_fd = -1;
  QByteArray m_bytes;
  std::thread m_thread;
};

// Tests on a socat pair of terminals; skipped where socat is not installed.
class HPGLSerialPlot : public ::testing::Test {
protected:
  void SetUp() override {
    if (PtyPair::Program().isEmpty())
      GTEST_SKIP() << "socat is not installed (scripts/setup-deps --test installs it)";
    ASSERT_TRUE(m_pair.Start()) << "socat did not name its two terminals";
  }
  PtyPair m_pair;
};

struct SerialCase {
  SerialLine line;
  speed_t speed;
  tcflag_t size;
  bool stop2;
  bool parity;
  bool odd;
};
const SerialCase kSerialCases[] = {
    {{4800, 7, 2, 'E'}, B4800, CS7, true, true, false},
    {{3600, 8, 1, 'O'}, B9600, CS8, false, true, true},  // an unknown rate runs at 9600
    {{19200, 8, 1, 'N'}, B19200, CS8, false, false, false},
};

void ExpectRawOutput(const termios& tty) {
  EXPECT_EQ(tty.c_oflag & OPOST, 0u) << "line feeds must leave as they are";
  EXPECT_EQ(tty.c_iflag & (IXON | IXOFF), 0u);
}

TEST_F(HPGLSerialPlot, SerialPlotArrivesWithoutLineFeeds) {
  QTemporaryDir dir;
  Recorded recorded;
  const QByteArray plot = ReadAll(PlotFixedDrawing(dir.filePath(QStringLiteral("s.plt")), 1, recorded));
  QByteArray expected = plot;
  expected.replace('\n', QByteArray());
  PtyReader reader(m_pair.readEnd, expected.size(), false, m_pair.Pid());
  ASSERT_TRUE(reader.IsOpen());
  HPGLPlotterSettings settings = Dialect(1);
  settings.comm = 1;
  settings.device = m_pair.plotEnd;
  settings.baud = 19200;
  {
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, QString(), settings, recorded.Prompts());
    DrawFixedDrawing(dc);
    EXPECT_TRUE(dc.Finish()) << dc.ErrorText().toStdString();
  }
  const QByteArray received = reader.Join();
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the bytes on the line differ from the plot file";
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST(HPGLPlotPorts, SerialLineIsSetUpFromTheSettings) {
  for (const SerialCase& c : kSerialCases) {
    SCOPED_TRACE(c.line.baud);
    // From attributes that held the opposite of each choice.
    termios tty{};
    tty.c_oflag = OPOST | ONLCR;
    tty.c_iflag = IXON | IXOFF;
    tty.c_cflag = (c.size == CS7 ? CS8 : CS7) | (c.parity ? 0 : PARENB) | (c.odd ? 0 : PARODD) | (c.stop2 ? 0 : CSTOPB);
    SetUpSerialLine(tty, c.line);
    EXPECT_EQ(::cfgetospeed(&tty), c.speed);
    EXPECT_EQ(tty.c_cflag & CSIZE, c.size);
    EXPECT_EQ((tty.c_cflag & CSTOPB) != 0, c.stop2);
    EXPECT_EQ((tty.c_cflag & PARENB) != 0, c.parity);
    EXPECT_EQ((tty.c_cflag & PARODD) != 0, c.odd);
    EXPECT_NE(tty.c_cflag & CRTSCTS, 0u) << "the plotter holds the line with CTS";
    ExpectRawOutput(tty);
  }
}

TEST_F(HPGLSerialPlot, TheTerminalTakesTheRateStopBitsAndRawOutput) {
  for (const SerialCase& c : kSerialCases) {
    SCOPED_TRACE(c.line.baud);
    // A pseudo-terminal keeps the rate, the stop bits and the raw output
    // (its driver holds the character size and parity to 8 and none).
    CPlotPort port;
    QString error;
    ASSERT_TRUE(port.OpenSerial(m_pair.plotEnd, c.line, error)) << error.toStdString();
    const int fd = ::open(QFile::encodeName(m_pair.plotEnd).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios tty{};
    ASSERT_EQ(::tcgetattr(fd, &tty), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&tty), c.speed);
    EXPECT_EQ((tty.c_cflag & CSTOPB) != 0, c.stop2);
    ExpectRawOutput(tty);
  }
}

TEST_F(HPGLSerialPlot, ThePlotterGoneMidPlotIsAShortWriteNotASuccess) {
  QTemporaryDir dir;
  Recorded recorded;
  // The reading end closes, and socat with it, after the first block.
  PtyReader reader(m_pair.readEnd, 1, true, m_pair.Pid());
  ASSERT_TRUE(reader.IsOpen());
  HPGLPlotterSettings settings = Dialect(1);
  settings.comm = 2;
  settings.device = m_pair.plotEnd;
  CViewWorld view = PlotView(11.0, 8.5);
  CHPGLDC dc(view, QString(), settings, recorded.Prompts());
  // Far more than the buffers of both terminals and socat hold.
  for (int i = 0; i < 200000 && !dc.Failed(); ++i)
    dc.DrawLine({0.5 + (i % 1000) * 0.01, 0.5}, {0.5 + (i % 1000) * 0.01, 8.0}, 0);
  EXPECT_FALSE(dc.Finish());
  EXPECT_FALSE(reader.Join().isEmpty());
  ASSERT_EQ(recorded.errors.size(), 1);
  EXPECT_TRUE(recorded.errors.front().startsWith(QStringLiteral("Number of bytes sent ")))
      << recorded.errors.front().toStdString();
  EXPECT_TRUE(recorded.errors.front().contains(QStringLiteral(", number written to port ")));
}

TEST_F(HPGLSerialPlot, APlotterThatTakesNothingFailsAfterTheStallTime) {
  // Nobody reads the other end: once the buffers are full the line takes nothing.
  Recorded recorded;
  HPGLPlotterSettings settings = Dialect(1);
  settings.comm = 3;
  settings.device = m_pair.plotEnd;
  settings.portStallMs = 200;
  CViewWorld view = PlotView(11.0, 8.5);
  CHPGLDC dc(view, QString(), settings, recorded.Prompts());
  for (int i = 0; i < 200000 && !dc.Failed(); ++i)
    dc.DrawLine({0.5 + (i % 1000) * 0.01, 0.5}, {0.5 + (i % 1000) * 0.01, 8.0}, 0);
  EXPECT_FALSE(dc.Finish());
  ASSERT_EQ(recorded.errors.size(), 1);
  EXPECT_TRUE(recorded.errors.front().startsWith(QStringLiteral("Number of bytes sent ")))
      << recorded.errors.front().toStdString();
}

TEST(HPGLPlotPorts, ParallelPortIsWrittenAsAFile) {
  QTemporaryDir dir;
  Recorded recorded;
  QByteArray expected = ReadAll(PlotFixedDrawing(dir.filePath(QStringLiteral("p.plt")), 2, recorded));
  expected.replace('\n', QByteArray());
  const QString device = dir.filePath(QStringLiteral("lp0"));
  {
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  HPGLPlotterSettings settings = Dialect(2);
  settings.comm = 5;
  settings.device = device;
  {
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, QString(), settings, recorded.Prompts());
    DrawFixedDrawing(dc);
    EXPECT_TRUE(dc.Finish());
  }
  EXPECT_TRUE(ReadAll(device) == expected);
  EXPECT_TRUE(recorded.errors.isEmpty());
}

struct SpoolerLauncher : CShellLauncher {
  bool OpenUrl(const QUrl&) override { return false; }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    calls.append(QStringList{program} + arguments);
    if (starts)
      sent = ReadAll(arguments.back());
    return starts;
  }
  bool starts = true;
  QList<QStringList> calls;
  QByteArray sent;
};

TEST(HPGLPlotPorts, TheSpoolerGetsTheCompletePlotFileAsAnArgumentList) {
  QTemporaryDir dir;
  SpoolerLauncher launcher;
  const ShellLauncherScope scope(launcher);
  HPGLPlotterSettings settings = Dialect(1);
  settings.comm = kHPGLCommSpooler;
  settings.device = QStringLiteral("Pen Plotter; rm -rf ~");
  const QString path = dir.filePath(QStringLiteral("spool.plt"));
  Recorded recorded;
  {
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, path, settings, recorded.Prompts());
    DrawFixedDrawing(dc);
    EXPECT_TRUE(dc.Finish());
  }
  ASSERT_EQ(launcher.calls.size(), 1);
  // The queue's name is one argument, whatever it holds: no shell reads it.
  EXPECT_EQ(launcher.calls.front(), (QStringList{QStringLiteral("lp"), QStringLiteral("-d"), settings.device,
                                                 QStringLiteral("-o"), QStringLiteral("raw"), path}));
  EXPECT_TRUE(launcher.sent.endsWith("PU;SP;")) << "the spooler got a plot that was not complete";
  // lp that cannot start fails the plot.
  launcher.starts = false;
  CViewWorld view = PlotView(11.0, 8.5);
  CHPGLDC dc(view, dir.filePath(QStringLiteral("spool2.plt")), settings, recorded.Prompts());
  DrawFixedDrawing(dc);
  EXPECT_FALSE(dc.Finish());
  ASSERT_FALSE(recorded.errors.isEmpty());
  EXPECT_TRUE(recorded.errors.back().startsWith(QStringLiteral("Error opening the spooler")));
}

TEST(HPGLPlotPorts, CommSettingNamesThePort) {
  struct Case {
    const char* setting;
    int comm;
    const char* device;  // nullptr: the code's own
  };
  const Case cases[] = {
      {"3", 3, "/dev/ttyS2"},        {"1", 1, "/dev/ttyS0"},      {"7", 7, nullptr},
      {"10", kHPGLCommFile, ""},     {"9", 0, ""},                {"0", 0, ""},
      {"", 0, ""},                   {"COM1", 0, ""},             {"/dev/ttyUSB0", 1, "/dev/ttyUSB0"},
      {"/dev/usb/lp1", 5, "/dev/usb/lp1"}, {"/dev/lp0", 5, "/dev/lp0"}, {"lp:Office", kHPGLCommSpooler, "Office"},
      {"lp:", 0, ""},
  };
  for (const Case& c : cases) {
    const PlotPortAddress port = ParsePlotPort(QString::fromLatin1(c.setting));
    EXPECT_EQ(port.comm, c.comm) << c.setting;
    EXPECT_EQ(port.device, c.device ? QString::fromLatin1(c.device) : DefaultPlotPortDevice(c.comm)) << c.setting;
    if (port.comm != 0) {
      const PlotPortAddress again = ParsePlotPort(PlotPortSettingText(port));
      EXPECT_EQ(again.comm, port.comm) << c.setting;
      EXPECT_EQ(again.device, port.device) << c.setting;
    }
  }
  EXPECT_EQ(PlotPortSettingText({3, QStringLiteral("/dev/ttyS2")}), QStringLiteral("3"));
  EXPECT_TRUE(DefaultPlotPortDevice(7).endsWith(QStringLiteral("lp2")));
  for (const auto& [asked, used] : {std::pair{1200, 1200}, std::pair{2400, 2400}, std::pair{4800, 4800},
                                    std::pair{19200, 19200}, std::pair{3600, 9600}, std::pair{38400, 9600}})
    EXPECT_EQ(PlotterBaudRate(asked), used) << asked;
}

}  // namespace plot_port_test
