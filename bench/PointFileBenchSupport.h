// The point files of the load benchmarks and the process's resident memory
// they read, shared by the benchmarks of the bare load and of the dialog's road.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace point_file_bench {

// The survey bench's file form, written as it goes (ten million lines held
// as texts would cost the bench more than the load it measures).
inline QString LargePointFile(int count) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("points%1.txt").arg(count));
  if (!QFile::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return path;
    QByteArray chunk;
    for (int i = 1; i <= count; ++i) {
      chunk += QStringLiteral("%1,%2,%3,%4,SHOT %5\r\n")
                   .arg(i)
                   .arg(5000.0 + (i % 1000) * 1.5, 0, 'f', 3)
                   .arg(2000.0 + (i / 1000) * 1.5, 0, 'f', 3)
                   .arg(100.0 + (i % 37) * 0.25, 0, 'f', 2)
                   .arg(i % 50)
                   .toLatin1();
      if (chunk.size() > (1 << 20)) {
        file.write(chunk);
        chunk.clear();
      }
    }
    file.write(chunk);
  }
  return path;
}

// A field of the process's status in bytes: "VmHWM:" the peak resident
// bytes since the last reset, "VmRSS:" the resident ones now.
inline double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0)
      return std::stod(line.substr(field.size())) * 1024.0;
  }
  return 0.0;
}

// The peak starts again from what is resident now.
inline void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

}  // namespace point_file_bench
