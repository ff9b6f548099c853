// The plot's ports: the "Comm" setting read and written, and the port device
// opened, set up and written to.
#include "print/PlotPort.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns the "Comm" setting into a port code with a device or queue, and sends bytes to a serial or
// parallel device. ParsePlotPort and PlotPortSettingText convert between the setting's text and
// the address, both using DefaultPlotPortDevice for the plain port numbers. CPlotPort owns one
// file descriptor: an open call must succeed before Write can send anything, and Close or the
// destructor gives it up. Failures come back as false with a text in error.
constexpr char kSpoolerPrefix[] = "lp:";

QString DeviceError(const QString& device, int error) {
  return QStringLiteral("Error opening %1\n\n%2").arg(device, QString::fromLocal8Bit(std::strerror(error)));
}

speed_t SpeedOf(int baud) {
  // The rate is narrowed by PlotterBaudRate first, so the default case stands for 9600 alone;
  // 38400, for example, arrives here as 9600.
  switch (PlotterBaudRate(baud)) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    default:
      return B9600;
  }
}

// Matches by the end of the path: "/dev/usb/lp0" and "/dev/lp1" are parallel, "/dev/ttyUSB0" is
// not.
bool IsParallelDevicePath(const QString& path) {
  static const QRegularExpression kParallel(QStringLiteral("/(usb/)?lp\\d+$"));
  return kParallel.match(path).hasMatch();
}

}  // namespace

int PlotterBaudRate(int baud) {
  return baud == 1200 || baud == 2400 || baud == 4800 || baud == 19200 ? baud : 9600;
}

QString DefaultPlotPortDevice(int comm) {
  if (IsSerialPlotPort(comm))
    return QStringLiteral("/dev/ttyS%1").arg(comm - 1);
  if (IsParallelPlotPort(comm)) {
    const QString usb = QStringLiteral("/dev/usb/lp%1").arg(comm - 5);
    const QString old = QStringLiteral("/dev/lp%1").arg(comm - 5);
    // The older path is taken only when it exists and the USB one does not. With neither present
    // the USB path is returned, and opening it then reports the error.
    return !QFileInfo::exists(usb) && QFileInfo::exists(old) ? old : usb;
  }
  return {};
}

// Accepts three forms: "lp:" with a queue name, a device path, or a port number. A path carries no
// number, so it gets 5 when it looks parallel and 1 otherwise. "lp:" without a queue gives the
// default address, as does text that is no number.
PlotPortAddress ParsePlotPort(const QString& commSetting) {
  const QString text = commSetting.trimmed();
  if (text.startsWith(QLatin1String(kSpoolerPrefix), Qt::CaseInsensitive)) {
    const QString queue = text.mid(int(std::strlen(kSpoolerPrefix))).trimmed();
    return queue.isEmpty() ? PlotPortAddress{} : PlotPortAddress{kHPGLCommSpooler, queue};
  }
  if (text.startsWith(u'/'))
    return {IsParallelDevicePath(text) ? 5 : 1, text};
  bool ok = false;
  const int code = text.toInt(&ok);
  if (!ok)
    return {};
  if (IsSerialPlotPort(code) || IsParallelPlotPort(code))
    return {code, DefaultPlotPortDevice(code)};
  return {code == kHPGLCommFile ? kHPGLCommFile : 0, QString()};
}

QString PlotPortSettingText(const PlotPortAddress& address) {
  if (address.comm == kHPGLCommSpooler)
    return QLatin1String(kSpoolerPrefix) + address.device;
  // A device is written out only when it differs from the port's default, so code 2 on
  // "/dev/ttyS1" is saved as "2".
  if ((IsSerialPlotPort(address.comm) || IsParallelPlotPort(address.comm)) && !address.device.isEmpty() &&
      address.device != DefaultPlotPortDevice(address.comm))
    return address.device;
  return QString::number(address.comm);
}

CPlotPort::~CPlotPort() {
  Close();
}

void CPlotPort::Close() {
  if (m_fd >= 0)
    ::close(m_fd);
  // The -1 marks the port as closed, so a second Close does nothing and Write refuses to send.
  m_fd = -1;
}

// Any port still open is closed first, so the object never holds two descriptors. O_NOCTTY keeps a
// serial device from becoming the program's controlling terminal.
bool CPlotPort::OpenDevice(const QString& device, QString& error) {
  Close();
  // Non-blocking, so that neither the open nor a write hangs on a device
  // that never answers; writes wait in poll() with a time limit.
  m_fd = ::open(QFile::encodeName(device).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) {
    error = DeviceError(device, errno);
    return false;
  }
  return true;
}

void SetUpSerialLine(termios& tty, const SerialLine& line) {
  // Raw bytes out: no line feed turned into CR LF, no XON/XOFF.
  tty.c_oflag &= ~tcflag_t(OPOST);
  tty.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
  // The size, parity and stop bits are cleared before the new ones are set, because leftover bits
  // would combine with them. Odd parity needs both PARENB and PARODD.
  tty.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
  tty.c_cflag |= line.dataBits == 7 ? CS7 : CS8;
  if (line.parity == 'E')
    tty.c_cflag |= PARENB;
  else if (line.parity == 'O')
    tty.c_cflag |= PARENB | PARODD;
  if (line.stopBits == 2)
    tty.c_cflag |= CSTOPB;
  // The plotter holds the line with CTS while its buffer is full.
  tty.c_cflag |= CRTSCTS | CLOCAL | CREAD;
  ::cfsetospeed(&tty, SpeedOf(line.baud));
  ::cfsetispeed(&tty, SpeedOf(line.baud));
}

bool CPlotPort::OpenSerial(const QString& device, const SerialLine& line, QString& error) {
  if (!OpenDevice(device, error))
    return false;
  // The current settings are read first, since SetUpSerialLine changes only some of the flags. A
  // device that is no terminal already fails here.
  termios tty{};
  if (::tcgetattr(m_fd, &tty) != 0) {
    error = DeviceError(device, errno);
    Close();
    return false;
  }
  SetUpSerialLine(tty, line);
  if (::tcsetattr(m_fd, TCSANOW, &tty) != 0) {
    // The text is made before Close, which could overwrite errno.
    error = DeviceError(device, errno);
    Close();
    return false;
  }
  ::tcflush(m_fd, TCOFLUSH);
  return true;
}

bool CPlotPort::OpenParallel(const QString& device, QString& error) {
  return OpenDevice(device, error);
}

// Sends the bytes piece by piece as the device accepts them. If 600 of 1000 bytes go out and then
// nothing moves, the error names both numbers. True means that the system took every byte, not
// that the plotter has drawn them.
bool CPlotPort::Write(const QByteArray& bytes, QString& error) {
  using Clock = std::chrono::steady_clock;
  const auto shortWrite = [&](qsizetype written) {
    error = QStringLiteral("Number of bytes sent %1, number written to port %2").arg(bytes.size()).arg(written);
    return false;
  };
  if (m_fd < 0)
    return shortWrite(0);
  qsizetype written = 0;
  // The stall time runs from the last accepted byte, not from the start, so a slow plot may take
  // far longer in total.
  auto lastProgress = Clock::now();
  while (written < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n > 0) {
      written += n;
      lastProgress = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return shortWrite(written);
    // The device's queue is full: wait for room, as long as the stall time allows.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
    // Recomputed on each round, so a poll cut short by a signal waits only for the rest of the
    // time.
    const int left = m_stallMs - int(waited.count());
    if (left <= 0)
      return shortWrite(written);
    pollfd entry{m_fd, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, left);
    if (ready < 0 && errno != EINTR)
      return shortWrite(written);
    if (ready > 0 && (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
      return shortWrite(written);
  }
  return true;
}
