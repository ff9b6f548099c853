// The peer DXF library's scripts (tests/formats/ezdxf_*.py) run from the tests.
#include "support/PeerScripts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dxf_peer_test {

QString ScriptFolder() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (!data.isEmpty())
    return QDir(data).absoluteFilePath(QStringLiteral("../formats"));
  // The compiled path lies in tests/support, so one step up and into formats reaches
  // tests/formats; a relative __FILE__ is resolved against the current directory.
  return QDir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()).absoluteFilePath(QStringLiteral("../formats"));
}

const QString& PeerPython() {
  // Probed once per process, as each candidate may take up to a minute; an empty result is kept
  // too.
  static const QString kFound = [] {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
      if (candidate.isEmpty() || !QFileInfo(candidate).isExecutable())
        continue;
      QProcess probe;
      probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
      // A failed start or a timeout makes the wait false; the exit code means something only after
      // a normal exit.
      if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return candidate;
    }
    return QString();
  }();
  return kFound;
}

int RunScript(const QString& script, const QStringList& arguments, QString& out) {
  QProcess process;
  // Python's tracebacks go to stderr; merged, they reach out with the rest.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(PeerPython(), QStringList{QDir(ScriptFolder()).filePath(script)} + arguments);
  // No start, a timeout or a crash gives -1 and leaves out untouched.
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
    return -1;
  out = QString::fromUtf8(process.readAll());
  return process.exitCode();
}

}  // namespace dxf_peer_test
