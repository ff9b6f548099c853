// The tablet end to end: a virtual tablet made through /dev/uinput (with
// python3-evdev) with known axes and resolution sends points; the reader
// thread posts them; two of them align the tablet and a third lands on its
// drawing point; a point outside the active area moves nothing.
#include "config/Settings.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/DigitizerTablet.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// 20000 by 15000 counts at 100 counts per millimetre (2540 per inch); y grows downwards.
const char* const kVirtualTablet = R"PY(
import sys, evdev
from evdev import ecodes as e, AbsInfo
caps = {
    e.EV_KEY: [e.BTN_TOOL_PEN, e.BTN_TOUCH, e.BTN_STYLUS],
    e.EV_ABS: [(e.ABS_X, AbsInfo(0, 0, 20000, 0, 0, 100)), (e.ABS_Y, AbsInfo(0, 0, 15000, 0, 0, 100))],
}
ui = evdev.UInput(caps, name="trelvar test tablet")
print(ui.device.path, flush=True)
for line in sys.stdin:
    words = line.split()
    if not words or words[0] == "quit":
        break
    x, y = int(words[0]), int(words[1])
    ui.write(e.EV_KEY, e.BTN_TOOL_PEN, 1)
    ui.write(e.EV_ABS, e.ABS_X, x)
    ui.write(e.EV_ABS, e.ABS_Y, y)
    ui.syn()
    ui.write(e.EV_KEY, e.BTN_TOUCH, 1)
    ui.syn()
    ui.write(e.EV_KEY, e.BTN_TOUCH, 0)
    ui.syn()
ui.close()
)PY";

struct DeviceSink : TabletPointSink {
  std::vector<CFPoint> points;
  int moves = 0;
  CFRect VisibleWorld() override { return CFRect(0, 0, 20, 15); }
  void TabletButton(int button, const CFPoint& world) override {
    if (button == 0)
      points.push_back(world);
  }
  void MoveCursor(const CFPoint&) override { ++moves; }
  void RunMacro(const QString&) override {}
  void ShowPromptMessage(const QString&) override {}
};

// A Python that has evdev: Debian's python3-evdev belongs to the system's
// interpreter, which another python3 on the PATH may hide.
QString EvdevPython() {
  for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess probe;
    probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import evdev")});
    if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
      return candidate;
  }
  return {};
}

// Waits for the posted packets with a guard: never a fixed sleep.
bool WaitForPackets(const std::vector<TabletPacket>& packets, size_t count) {
  QDeadlineTimer guard(20000);
  while (packets.size() < count && !guard.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return packets.size() >= count;
}

}  // namespace

TEST(DigitizerDevice, AVirtualTabletAlignsAndRefusesPointsOutsideTheActiveArea) {
  const int probe = ::open("/dev/uinput", O_WRONLY | O_CLOEXEC);
  if (probe < 0)
    GTEST_SKIP() << "cannot open /dev/uinput (" << std::strerror(errno)
                 << "): the virtual tablet needs the uinput module and root or the input group";
  ::close(probe);
  const QString pythonPath = EvdevPython();
  if (pythonPath.isEmpty())
    GTEST_SKIP() << "no python3 with evdev (scripts/setup-deps --test installs python3-evdev)";
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("tablet.py"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kVirtualTablet);
  }
  QProcess python;
  python.start(pythonPath, {script});
  ASSERT_TRUE(python.waitForStarted(10000));
  if (!python.waitForReadyRead(20000)) {
    python.kill();
    python.waitForFinished();
    GTEST_SKIP() << "python3-evdev made no virtual tablet: " << python.readAllStandardError().toStdString();
  }
  const QString path = QString::fromLocal8Bit(python.readLine()).trimmed();
  ASSERT_TRUE(path.startsWith(QStringLiteral("/dev/input/event"))) << path.toStdString();

  DigitizerTablet tablet;
  ASSERT_TRUE(tablet.Open(path));
  EXPECT_TRUE(tablet.Open(path)) << "opening again returns at once";
  EXPECT_EQ(tablet.ExtentX(), 20000);
  EXPECT_EQ(tablet.ExtentY(), 15000);
  EXPECT_DOUBLE_EQ(tablet.Resolution(), 2540.0);
  EXPECT_TRUE(tablet.ResolutionWarning().isEmpty());
  EXPECT_EQ(tablet.GetTabletRect(), CFRect(0, 0, 20000 / 2540.0, 15000 / 2540.0));

  std::vector<TabletPacket> packets;
  QObject::connect(&tablet, &DigitizerTablet::PacketArrived,
                   [&](const TabletPacket& p) { packets.push_back(p); });
  // Three reference points in counts: (2540, 12460) is (1, 1) inches from the bottom left.
  python.write("2540 12460\n7620 12460\n5080 7380\n");
  ASSERT_TRUE(WaitForPackets(packets, 9)) << packets.size() << " packets";
  std::vector<CFPoint> pressed;
  for (const TabletPacket& p : packets)
    if (p.button == 0 && p.pressed)
      pressed.push_back(tablet.TabletPointInches(p));
  ASSERT_EQ(pressed.size(), 3u);
  EXPECT_NEAR(pressed[0].x, 1.0, 1e-12);
  EXPECT_NEAR(pressed[0].y, 1.0, 1e-12);

  // Aligned on the first two, each reference point lands on its drawing point.
  const CFPoint drawing[3] = {{100, 100}, {100, 300}, {-100, 200}};
  const AlignmentResult r = ComputeAlignment(pressed[0], pressed[1], drawing[0], drawing[1]);
  TabletMapping mapping;
  mapping.traceMode = true;
  mapping.traceScale = r.traceScale;
  mapping.alignment = r.alignment;
  for (int i = 0; i < 3; ++i) {
    const CFPoint w = TabletToWorld(pressed[size_t(i)], mapping);
    EXPECT_NEAR(w.x, drawing[i].x, 1e-9) << i;
    EXPECT_NEAR(w.y, drawing[i].y, 1e-9) << i;
  }

  // The device is held by one reader at a time.
  tablet.Close();
  // Through the program's route: an active area round the first two points
  // only; the third point lies outside it and gives no point and no move.
  Settings& s = *GetSettingValues();
  const int oldTrace = s.TraceMode;
  const double oldScale = s.TraceScale;
  const CFRect oldArea = s.ActiveArea;
  DigitizerState& state = GetDigitizerState();
  state.tablet.reset();
  DeviceSink sink;
  state.sink = &sink;
  s.TraceMode = 1;
  s.TraceScale = r.traceScale;
  state.alignment = r.alignment;
  s.ActiveArea = CFRect(0.5, 0.5, 3.5, 1.5);
  state.tablet = std::make_unique<DigitizerTablet>();
  ASSERT_TRUE(state.tablet->Open(path));
  QObject::connect(state.tablet.get(), &DigitizerTablet::PacketArrived, [&](const TabletPacket& p) {
    state.OnPacket(p);
    packets.push_back(p);
  });
  packets.clear();
  python.write("2540 12460\n7620 12460\n5080 7380\n");
  const bool arrived = WaitForPackets(packets, 9);
  state.sink = nullptr;
  state.tablet.reset();
  s.TraceMode = oldTrace;
  s.TraceScale = oldScale;
  s.ActiveArea = oldArea;
  ASSERT_TRUE(arrived);
  ASSERT_EQ(sink.points.size(), 2u) << "the point outside the active area was refused";
  EXPECT_NEAR(sink.points[0].x, 100.0, 1e-9);
  EXPECT_NEAR(sink.points[1].y, 300.0, 1e-9);
  EXPECT_EQ(sink.moves, 2);

  python.write("quit\n");
  python.closeWriteChannel();
  EXPECT_TRUE(python.waitForFinished(10000));
}
