// The disk state of a drawing's file, from stat(2): nanosecond modification
// times, so two saves within one second still differ.
#include "app/DrawingDiskState.h"

#include <QFile>

#include <sys/stat.h>

DrawingDiskState DrawingDiskState::Of(const QString& path) {
  DrawingDiskState state;
  state.path = path;
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
    return state;
  state.exists = true;
  state.size = std::int64_t(info.st_size);
  state.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + std::int64_t(info.st_mtim.tv_nsec);
  state.device = std::uint64_t(info.st_dev);
  state.inode = std::uint64_t(info.st_ino);
  return state;
}

bool DrawingDiskState::SameFileAs(const DrawingDiskState& other) const {
  if (exists != other.exists)
    return false;
  return !exists || (size == other.size && modifiedNs == other.modifiedNs && device == other.device &&
                     inode == other.inode);
}
