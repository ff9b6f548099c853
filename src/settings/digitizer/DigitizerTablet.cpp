/*
 * Finds and opens an evdev tablet, reads it on a thread of its own and posts the packets to this
 * object's thread. Open sets up the device, the wake descriptor and the extents before it starts
 * the thread, because ReadLoop uses them without a lock; Close wakes and joins the thread before
 * it frees them. Only the enabled and grabbed flags are atomic.
 */
#include "settings/digitizer/DigitizerTablet.h"

#include "settings/digitizer/TabletAlignment.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kDefaultCountsPerInch = 1000.0;

// Touchpads and joysticks report absolute x and y too, so a pen, puck or stylus code is also
// required. A device that passes has both axes, which ReadDeviceInfo relies on when it reads their
// info without a null test.
bool LooksLikeTablet(libevdev* device) {
  if (!libevdev_has_event_code(device, EV_ABS, ABS_X) || !libevdev_has_event_code(device, EV_ABS, ABS_Y))
    return false;
  for (unsigned tool : {BTN_TOOL_PEN, BTN_TOOL_MOUSE, BTN_TOOL_LENS, BTN_STYLUS, BTN_DIGI})
    if (libevdev_has_event_code(device, EV_KEY, tool))
      return true;
  return false;
}

// The device at path when it is a tablet; the caller frees it and closes fd.
libevdev* OpenTablet(const QString& path, int& fd) {
  // Non-blocking, so ReadLoop can drain the queue until -EAGAIN instead of hanging in a read.
  fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return nullptr;
  libevdev* device = nullptr;
  if (libevdev_new_from_fd(fd, &device) == 0 && LooksLikeTablet(device))
    return device;
  if (device)
    libevdev_free(device);
  ::close(fd);
  // libevdev_free leaves the descriptor open, hence the separate close; the reset to -1 keeps
  // Close from closing that number again.
  fd = -1;
  return nullptr;
}

}  // namespace

DigitizerTablet::DigitizerTablet(QObject* parent) : QObject(parent) {
  qRegisterMetaType<TabletPacket>();
}

DigitizerTablet::~DigitizerTablet() {
  Close();
}

QString DigitizerTablet::FindTabletDevice() {
  const QDir folder(QStringLiteral("/dev/input"));
  // Device nodes are listed only with QDir::System. The order is that of text, so event10 is tried
  // before event2.
  const QStringList names = folder.entryList({QStringLiteral("event*")}, QDir::System, QDir::Name);
  for (const QString& name : names) {
    int fd = -1;
    const QString path = folder.filePath(name);
    if (libevdev* device = OpenTablet(path, fd)) {
      libevdev_free(device);
      ::close(fd);
      return path;
    }
  }
  return {};
}

bool DigitizerTablet::Open(const QString& givenPath) {
  if (m_device)
    return true;
  const QString path = givenPath.isEmpty() ? FindTabletDevice() : givenPath;
  if (path.isEmpty())
    return false;
  m_device = OpenTablet(path, m_fd);
  if (!m_device)
    return false;
  // Close writes to this descriptor to end the reader's endless poll.
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_wakeFd < 0) {
    Close();
    return false;
  }
  ReadDeviceInfo();
  Enable();
  m_reader = std::thread([this] { ReadLoop(); });
  return true;
}

void DigitizerTablet::ReadDeviceInfo() {
  const input_absinfo* x = libevdev_get_abs_info(m_device, ABS_X);
  const input_absinfo* y = libevdev_get_abs_info(m_device, ABS_Y);
  m_minimumX = x->minimum;
  m_maximumY = y->maximum;
  m_extentX = x->maximum - x->minimum;
  m_extentY = y->maximum - y->minimum;
  // The kernel gives counts per millimetre.
  m_resolutionWarning.clear();
  if (x->resolution > 0) {
    // 100 counts per millimetre give 2540 per inch.
    m_countsPerInch = x->resolution * kMillimetresPerInch;
  } else {
    m_countsPerInch = kDefaultCountsPerInch;
    m_resolutionWarning = QString::fromLatin1(DigitizerTexts::kNoResolution);
  }
}

void DigitizerTablet::Close() {
  if (m_reader.joinable()) {
    const std::uint64_t one = 1;
    // A reader that has already returned on a device error is still joinable; the write then wakes
    // nobody and the join returns at once.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    m_reader.join();
  }
  if (m_device) {
    // The exchange clears the flag and tells whether the device was held, so it is released once
    // at most.
    if (m_grabbed.exchange(false))
      libevdev_grab(m_device, LIBEVDEV_UNGRAB);
    libevdev_free(m_device);
    m_device = nullptr;
  }
  for (int* fd : {&m_fd, &m_wakeFd})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  m_enabled = false;
}

void DigitizerTablet::Enable() {
  if (!m_device)
    return;
  m_enabled = true;
  // Delivery stays on even when the grab fails; the desktop then goes on receiving the tablet's
  // events as well.
  if (!m_grabbed.load() && libevdev_grab(m_device, LIBEVDEV_GRAB) == 0)
    m_grabbed = true;
}

void DigitizerTablet::Disable() {
  if (!m_device)
    return;
  m_enabled = false;
  if (m_grabbed.exchange(false))
    libevdev_grab(m_device, LIBEVDEV_UNGRAB);
}

CFRect DigitizerTablet::GetTabletRect() const {
  return CFRect(0.0, 0.0, m_extentX / m_countsPerInch, m_extentY / m_countsPerInch);
}

CFPoint DigitizerTablet::TabletPointInches(const TabletPacket& packet) const {
  return {packet.x / m_countsPerInch, packet.y / m_countsPerInch};
}

void DigitizerTablet::ReadLoop() {
  TabletPacketDecoder decoder(m_minimumX, m_maximumY);
  std::vector<TabletPacket> packets;
  pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
      return;
    unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
    input_event event{};
    for (;;) {
      const int rc = libevdev_next_event(m_device, flag, &event);
      if (rc == LIBEVDEV_READ_STATUS_SYNC) {
        // Events were dropped: the device's present state follows.
        flag = LIBEVDEV_READ_FLAG_SYNC;
      } else if (rc == -EAGAIN && flag == LIBEVDEV_READ_FLAG_SYNC) {
        // Here -EAGAIN means the present state has been handed over in full, not that the queue is
        // empty. Reading goes on in normal mode, since events libevdev already holds would not
        // wake the poll.
        flag = LIBEVDEV_READ_FLAG_NORMAL;
        continue;
      } else if (rc != LIBEVDEV_READ_STATUS_SUCCESS) {
        break;
      }
      // The SYN_DROPPED event itself also gets here, which makes the decoder forget its unfinished
      // report.
      decoder.Feed(event.type, event.code, event.value, packets);
    }
    if (packets.empty())
      continue;
    if (m_enabled.load())
      for (const TabletPacket& packet : packets)
        QMetaObject::invokeMethod(
            this, [this, packet] { emit PacketArrived(packet); }, Qt::QueuedConnection);
    // Cleared even with delivery off, so packets read in mouse mode are not sent later by Enable.
    packets.clear();
  }
}
