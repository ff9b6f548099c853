// Timing an outside program (a test-only peer) on files we wrote: one start
// per iteration, its start-up included, on the offscreen platform; and the
// peak memory of one run.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <string>

// False, with the benchmark skipped under failure, when a run fails.
inline bool RunPeerProgram(benchmark::State& state, const QString& program, const QStringList& arguments,
                           const std::string& failure) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (auto _ : state) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
      state.SkipWithError(failure.c_str());
      return false;
    }
  }
  return true;
}

// The peak resident memory in MiB of one run of a program, as /usr/bin/time
// measures it (a process started from a small one: a child of this process
// would count the memory it was started with), or -1 when it failed.
inline double PeakMemoryOfRun(const QString& program, const QStringList& arguments) {
  QTemporaryFile report;
  if (!report.open())
    return -1.0;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(QStringLiteral("/usr/bin/time"),
                QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report.fileName(), program} +
                    arguments);
  if (!process.waitForFinished(1800000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return -1.0;
  bool ok = false;
  const double kib = QString::fromLatin1(report.readAll()).trimmed().split(QLatin1Char('\n')).last().toDouble(&ok);
  return ok ? kib / 1024.0 : -1.0;
}
