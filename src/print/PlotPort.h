// PlotPort: where a pen plot goes (a serial or parallel port, a plot file or
// the spooler), read from the "Comm" setting, and the port device a plot
// writes to, with the serial line set up by termios.
#pragma once

#include <QByteArray>
#include <QString>

struct termios;

// Port codes of the "Comm" setting: 1 to 4 serial, 5 to 8 parallel, 10 a plot
// file; the spooler is our own extra kind.
inline constexpr int kHPGLCommFile = 10;
inline constexpr int kHPGLCommSpooler = 11;

struct PlotPortAddress {
  int comm = 0;    // the kind as a port code; 0 names no port
  QString device;  // serial or parallel device path, or the spooler's queue
};

// "3" is COM3 on /dev/ttyS2, "7" LPT3, "10" the plot file, a device path
// ("/dev/ttyUSB0", "/dev/usb/lp0") that serial or parallel port, "lp:<queue>"
// the spooler; anything else names no port.
PlotPortAddress ParsePlotPort(const QString& commSetting);
// The setting text for a port: the old code while the device is the code's own.
QString PlotPortSettingText(const PlotPortAddress& address);
// The device of a port code: /dev/ttyS0-3 for 1-4, /dev/usb/lp0-3 (or
// /dev/lp0-3 where only those exist) for 5-8; empty for the others.
QString DefaultPlotPortDevice(int comm);
[[nodiscard]] inline bool IsSerialPlotPort(int comm) {
  return comm >= 1 && comm <= 4;
}
[[nodiscard]] inline bool IsParallelPlotPort(int comm) {
  return comm >= 5 && comm <= 8;
}

// The serial line of a plotter; parity is 'N', 'E' or 'O'.
struct SerialLine {
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  char parity = 'N';
};

// The line settings changed in a terminal's attributes: raw bytes out, no
// XON/XOFF, the rate, data bits, parity and stop bits, CTS flow control.
void SetUpSerialLine(termios& tty, const SerialLine& line);

// The baud rate a plotter line runs at: 1200, 2400, 4800 and 19200 as they
// are, anything else 9600.
int PlotterBaudRate(int baud);

// An open port device. Writes wait for the device with poll(); one that takes
// no byte for the stall time fails.
class CPlotPort {
public:
  static constexpr int kDefaultStallMs = 30000;

  CPlotPort() = default;
  ~CPlotPort();
  CPlotPort(const CPlotPort&) = delete;
  CPlotPort& operator=(const CPlotPort&) = delete;

  // False with "Error opening <device>" and the cause.
  bool OpenSerial(const QString& device, const SerialLine& line, QString& error);
  bool OpenParallel(const QString& device, QString& error);
  // Sends every byte, writing the rest again after each short write. False
  // with "Number of bytes sent %d, number written to port %d" when the device
  // failed or stalled.
  bool Write(const QByteArray& bytes, QString& error);
  void Close();
  [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
  void SetStallTimeout(int milliseconds) { m_stallMs = milliseconds; }

private:
  bool OpenDevice(const QString& device, QString& error);

  int m_fd = -1;
  int m_stallMs = kDefaultStallMs;
};
