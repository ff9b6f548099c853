// The path "SA" leaves for "XP".
#include "commands/ExportPathHandOver.h"

#include <utility>

namespace {

QString& PendingExportPath() {
  static QString path;
  return path;
}

}  // namespace

void SetPendingExportPath(const QString& path) {
  PendingExportPath() = path;
}

QString TakePendingExportPath() {
  return std::exchange(PendingExportPath(), QString());
}
