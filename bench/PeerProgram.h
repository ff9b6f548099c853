// Timing an outside program (a test-only peer) on files we wrote: one start
// per iteration, its start-up included, on the offscreen platform.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
