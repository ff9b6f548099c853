// The digitizer tablet of the run: its event device read with libevdev in a
// reader thread that posts each packet to the user-interface thread, the
// device's extents and resolution, and packet delivery switched on and off.
#pragma once

#include "geometry/CFRect.h"
#include "settings/digitizer/TabletPackets.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

struct libevdev;

class DigitizerTablet : public QObject {
  Q_OBJECT

public:
  explicit DigitizerTablet(QObject* parent = nullptr);
  ~DigitizerTablet() override;

  // The first event device with absolute x and y and a pen, puck or
  // digitizer tool; empty when none can be opened.
  static QString FindTabletDevice();

  // Opens the device (the found one when path is empty) with delivery on;
  // true when open. Opening again returns at once.
  bool Open(const QString& path = QString());
  void Close();
  // Packet delivery on (the device is held for the program: the tablet no
  // longer moves the desktop pointer) or off (mouse mode).
  void Enable();
  void Disable();
  [[nodiscard]] bool IsOpen() const { return m_device != nullptr; }
  [[nodiscard]] bool IsEnabled() const { return m_enabled.load(); }
  // The message shown when the device gives no resolution (empty otherwise).
  [[nodiscard]] const QString& ResolutionWarning() const { return m_resolutionWarning; }

  [[nodiscard]] std::int32_t ExtentX() const { return m_extentX; }
  [[nodiscard]] std::int32_t ExtentY() const { return m_extentY; }
  // Counts per inch.
  [[nodiscard]] double Resolution() const { return m_countsPerInch; }
  [[nodiscard]] CFRect GetTabletRect() const;
  [[nodiscard]] CFPoint TabletPointInches(const TabletPacket& packet) const;

signals:
  // On the user-interface thread, in the order the device sent them.
  void PacketArrived(const TabletPacket& packet);

private:
  void ReadLoop();
  void ReadDeviceInfo();

  libevdev* m_device = nullptr;
  int m_fd = -1;
  int m_wakeFd = -1;
  std::thread m_reader;
  std::atomic<bool> m_enabled{false};
  std::atomic<bool> m_grabbed{false};
  std::int32_t m_extentX = 10000;
  std::int32_t m_extentY = 10000;
  std::int32_t m_minimumX = 0;
  std::int32_t m_maximumY = 10000;
  double m_countsPerInch = 1000.0;
  QString m_resolutionWarning;
};

Q_DECLARE_METATYPE(TabletPacket)
