// A million lines written as an object list into memory and read back:
// entities per second and the process's peak memory.
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <sys/resource.h>

namespace {

constexpr int kListLines = 1000000;
// Writer and reader are given this same number, so the bytes are parsed under the version they
// were stored with.
constexpr int kFileVersion = 11;

double PeakMegabytes() {
  // The mark covers the process's whole life and never falls, so it also holds the peak of
  // whatever ran earlier in the same process.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Lines spread over a few named layers, every tenth with extended data.
CDrawObjectArray MakeLines(TestDrawObjectContext& context) {
  for (int layer = 1; layer <= 8; ++layer)
    context.Layers().SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
  CDrawObjectArray lines;
  lines.Reserve(kListLines);
  for (int i = 0; i < kListLines; ++i) {
    auto line = std::make_unique<CLine>();
    line->AddVertex(CFPoint(i * 0.5, i * 0.25));
    line->AddVertex(CFPoint(i * 0.5 + 10.0, i * 0.25 - 3.0));
    line->SetLayer(i % 9);
    // Adding 0 to 63 changes only the low byte, from 0x30 up to 0x6F, so nothing carries into the
    // next one and 64 colours result.
    line->SetColor(COLORREF(0x00102030 + i % 64));
    line->SetWidth(i % 4);
    if (i % 10 == 0)
      line->SetXDataInt(QStringLiteral("DRAW_ORDER"), 0, i % 5);
    lines.Add(std::move(line));
  }
  return lines;
}

QByteArray Store(CDrawObjectArray& lines) {
  QByteArray bytes;
  // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  lines.SerializeObjects(ar, kFileVersion);
  ar.Close();
  return bytes;
}

void Report(benchmark::State& state) {
  // kIsRate divides by the elapsed time, which is wall-clock time under UseRealTime: 4 iterations
  // in 2 seconds would show 2,000,000 entities per second.
  state.counters["entities/s"] =
      benchmark::Counter(double(state.iterations()) * kListLines, benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ObjectListWriteLines(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray lines = MakeLines(context);
  for (auto _ : state) {
    const QByteArray bytes = Store(lines);
    benchmark::DoNotOptimize(bytes.constData());
    state.counters["bytes"] = double(bytes.size());
  }
  Report(state);
}
BENCHMARK(BM_ObjectListWriteLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ObjectListReadLines(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  QByteArray bytes;
  {
    // The source lines die with this block, so the loop starts with just the bytes held; the
    // reported peak still includes both together.
    CDrawObjectArray lines = MakeLines(context);
    bytes = Store(lines);
  }
  for (auto _ : state) {
    // A new buffer starts at position 0, so each iteration reads the list from its beginning.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    CDrawObjectArray lines;
    lines.SerializeObjects(ar, kFileVersion);
    if (lines.GetSize() != kListLines)
      state.SkipWithError("not every line was read back");
    state.PauseTiming();
    lines.DeleteAll();  // deleting a million objects is not part of reading
    state.ResumeTiming();
  }
  Report(state);
}
BENCHMARK(BM_ObjectListReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
