// Writing a full configuration file ("Trelvar.cfg" with both halves and every
// description) and rendering a drawing's stored settings, from the factory
// settings, in a private folder so the user's files stay untouched.
#include "config/CConfiguration.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Points the data and configuration folders into a temporary folder once.
QString PrivateFolder() {
  static QTemporaryDir folder;
  static const bool kOnce = [] {
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toLocal8Bit());
    return true;
  }();
  (void)kOnce;
  return folder.path() + QLatin1Char('/');
}

std::unique_ptr<CConfiguration> Defaults() {
  PrivateFolder();
  auto configuration = std::make_unique<CConfiguration>();
  configuration->InitDefaultPalette();
  configuration->SetDefaults();
  return configuration;
}

void BM_ConfigWriteFullFile(benchmark::State& state) {
  const std::unique_ptr<CConfiguration> configuration = Defaults();
  const QString path = PrivateFolder() + QStringLiteral("Trelvar.cfg");
  for (auto _ : state) {
    const bool saved = configuration->OnSaveDocument(path);
    benchmark::DoNotOptimize(saved);
  }
}
BENCHMARK(BM_ConfigWriteFullFile)->Unit(benchmark::kMillisecond);

void BM_ConfigRenderDrawingSettings(benchmark::State& state) {
  const std::unique_ptr<CConfiguration> configuration = Defaults();
  for (auto _ : state) {
    const QByteArray stored = configuration->GetDrawingSettingsText();
    benchmark::DoNotOptimize(stored.constData());
  }
}
BENCHMARK(BM_ConfigRenderDrawingSettings)->Unit(benchmark::kMillisecond);

}  // namespace
