// Reading a full configuration file ("Trelvar.cfg" as the writers make it from
// the factory settings): the whole open with the steps after the last line,
// and the line reading alone, in a private folder away from the user's files.
#include "config/CConfiguration.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

QString ReaderFolder() {
  static QTemporaryDir folder;
  static const bool kOnce = [] {
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toLocal8Bit());
    return true;
  }();
  (void)kOnce;
  return folder.path() + QLatin1Char('/');
}

std::unique_ptr<CConfiguration> FactorySettings() {
  ReaderFolder();
  auto configuration = std::make_unique<CConfiguration>();
  configuration->InitDefaultPalette();
  configuration->SetDefaults();
  return configuration;
}

// The full file, written once by the writers.
QString FullConfigurationFile() {
  static const QString kPath = [] {
    const QString file = ReaderFolder() + QStringLiteral("ReadBench.cfg");
    FactorySettings()->OnSaveDocument(file);
    return file;
  }();
  return kPath;
}

void BM_ConfigReadFullFile(benchmark::State& state) {
  const QString path = FullConfigurationFile();
  const std::unique_ptr<CConfiguration> configuration = FactorySettings();
  for (auto _ : state) {
    const bool read = configuration->OnOpenDocument(path);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ConfigReadFullFile)->Unit(benchmark::kMillisecond);

void BM_ConfigReadLinesOnly(benchmark::State& state) {
  QFile file(FullConfigurationFile());
  file.open(QIODevice::ReadOnly);
  const QByteArray text = file.readAll();
  const std::unique_ptr<CConfiguration> configuration = FactorySettings();
  for (auto _ : state) {
    configuration->ReadConfigurationText(text);
    benchmark::DoNotOptimize(configuration->Tolerance);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ConfigReadLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
