// Throughput of the binary archive in memory: doubles and short strings,
// written and read back.
#include "platform/Archive.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QStringList>

namespace {

// The store helpers write a whole archive into a byte array. The write benchmarks time those
// helpers, while the read benchmarks call one once before their loop and time only the loading.
// The reading loops look for no end mark or count in the data: they run to the same constants as
// the writing loops, so both sides must change together.
constexpr int kDoubles = 1000000;
constexpr int kStrings = 100000;

// The texts run from "Layer 0" to "Layer 99999", 7 to 11 characters each.
QStringList ShortStrings() {
  QStringList texts;
  texts.reserve(kStrings);
  for (int i = 0; i < kStrings; ++i)
    texts << QStringLiteral("Layer %1").arg(i);
  return texts;
}

QByteArray StoreDoubles() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  for (int i = 0; i < kDoubles; ++i)
    ar << i * 0.5;
  // Closed by hand because the returned array is made before the local archive and buffer are
  // destroyed; bytes written by a destructor could come too late.
  ar.Close();
  return bytes;
}

QByteArray StoreStrings(const QStringList& texts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  for (const QString& text : texts)
    ar << text;
  ar.Close();
  return bytes;
}

void BM_ArchiveWriteDoubles(benchmark::State& state) {
  qint64 bytes = 0;
  for (auto _ : state) {
    const QByteArray data = StoreDoubles();
    bytes += data.size();
    benchmark::DoNotOptimize(data.constData());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ArchiveWriteDoubles)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadDoubles(benchmark::State& state) {
  const QByteArray data = StoreDoubles();
  for (auto _ : state) {
    // A new buffer and archive in each pass start reading at the first byte again. The bytes are
    // shared with data, not copied.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    double sum = 0;
    for (int i = 0; i < kDoubles; ++i) {
      double d;
      ar >> d;
      // The sum uses every value, so the compiler cannot drop the loads.
      sum += d;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(qint64(state.iterations()) * data.size());
}
BENCHMARK(BM_ArchiveReadDoubles)->Unit(benchmark::kMillisecond);

void BM_ArchiveWriteShortStrings(benchmark::State& state) {
  const QStringList texts = ShortStrings();
  qint64 bytes = 0;
  for (auto _ : state) {
    const QByteArray data = StoreStrings(texts);
    bytes += data.size();
    benchmark::DoNotOptimize(data.constData());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ArchiveWriteShortStrings)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadShortStrings(benchmark::State& state) {
  const QByteArray data = StoreStrings(ShortStrings());
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    qsizetype chars = 0;
    for (int i = 0; i < kStrings; ++i) {
      QString text;
      ar >> text;
      // Over a full pass this comes to 1,088,890 characters: 600,000 for "Layer " and 488,890
      // digits.
      chars += text.size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetBytesProcessed(qint64(state.iterations()) * data.size());
}
BENCHMARK(BM_ArchiveReadShortStrings)->Unit(benchmark::kMillisecond);

}  // namespace
