// DrawingDiskState: what a drawing's file looked like on disk when this copy
// last loaded or saved it (size, modification time, file identity), so a save
// can tell that someone else wrote the file since.
#pragma once

#include <QString>

#include <cstdint>

struct DrawingDiskState {
  QString path;  // empty: nothing remembered
  bool exists = false;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  // The file's state now; exists is false when it cannot be found.
  static DrawingDiskState Of(const QString& path);
  [[nodiscard]] bool IsSet() const { return !path.isEmpty(); }
  // The same file, unchanged: a replacing save (a new inode), a write in
  // place (size or time) and a removal all differ.
  [[nodiscard]] bool SameFileAs(const DrawingDiskState& other) const;
};
