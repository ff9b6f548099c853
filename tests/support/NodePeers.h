// The folder scripts/setup-deps --test installs the test-only node peers into (or
// TRELVAR_NODE_PEERS): the tests and the benchmarks run them from there.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// Empty when libredwg-web is not installed there.
inline QString NodePeersFolder() {
  QString folder = qEnvironmentVariable("TRELVAR_NODE_PEERS");
  if (folder.isEmpty())
    folder = QDir::homePath() + QStringLiteral("/.cache/trelvar-peers");
  return QFileInfo::exists(folder + QStringLiteral("/node_modules/@mlightcad/libredwg-web/package.json")) ? folder
                                                                                                         : QString();
}
