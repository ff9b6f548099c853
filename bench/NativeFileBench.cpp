// A native drawing of random lines (a million; the save and load also at 100k
// and 10M, for the growth of the cost a line): save, load and the memory the
// lines take, each beside the yardstick it is judged by. Save is timed against
// libdeflate's level-6 deflate of the same uncompressed stream, load against
// reading the file and inflating it with libdeflate on one thread into fresh
// memory (beside it the same on large pages, the file's pieces inflated on
// every usable thread, and a memcpy of the inflated bytes as the floor), so
// one run prints the ratios the format is held to:
//   tv_bench --benchmark_filter='Native'
// The 10M rows hold several gigabytes: run them under the shared lock,
//   flock /tmp/trelvar-bigmem.lock tv_bench --benchmark_filter='Native.*/10000000'
// The memory benchmarks measure the process's resident size and the heap in
// use before and after, and a save's peak above what the process held before
// it; run them in a process of their own for clean figures:
//   tv_bench --benchmark_filter='NativeLinesHeld|NativeSavePeak'
#include "PeakResident.h"
#include "app/CVantroDoc.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "support/DocumentTestAccess.h"
#include "util/DeflateJoin.h"
#include "util/NativeContainer.h"
#include "util/ParallelParts.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <malloc.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <libdeflate.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int kFileLines = 1000000;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The middle of the figures of one run (the mean of the middle two for an even count).
double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each pair's ratio, ours over the yardstick's, as min, median and max:
// the spread says how far the machine's load moved the figures.
void ReportPairRatios(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& yard) {
  std::vector<double> ratios;
  for (size_t i = 0; i < std::min(ours.size(), yard.size()); ++i) {
    if (yard[i] > 0)
      ratios.push_back(ours[i] / yard[i]);
  }
  if (ratios.empty())
    return;
  state.counters["pair_ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["pair_ratio_median"] = Median(ratios);
  state.counters["pair_ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// The CPU time of the process, helper threads included: a steadier
// yardstick than the wall clock on a busy machine.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class BenchDoc : public CVantroDoc {
protected:
  QByteArray GetDrawingSettingsText() override { return QByteArray(4000, 'x'); }
  void ApplyDrawingSettingsText(const QByteArray&) override {}
  QString GetFontPath() override { return {}; }
};

// Random lines over a few named layers and colours: coordinates that do not
// compress away, as in a surveyed drawing.
void AddRandomLines(CVantroDoc& doc, int count) {
  for (int layer = 1; layer <= 8; ++layer)
    doc.GetLayerTable().SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> coordinate(-50000.0, 50000.0);
  std::uniform_real_distribution<double> step(-25.0, 25.0);
  DocumentTestAccess::Objects(doc).Reserve(count);
  for (int i = 0; i < count; ++i) {
    auto line = std::make_unique<CLine>();
    const CFPoint start(coordinate(random), coordinate(random));
    line->AddVertex(start);
    line->AddVertex(CFPoint(start.x + step(random), start.y + step(random)));
    line->SetLayer(int(random() % 9));
    line->SetColor(COLORREF(0x00102030 + random() % 64));
    DocumentTestAccess::Objects(doc).Add(std::move(line));
  }
}

struct Fixture {
  explicit Fixture(int count) : lines(count) {
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    AddRandomLines(doc, lines);
    path = folder.filePath(QStringLiteral("lines.zqd"));
    if (!doc.SaveNativeDrawing(path, false, 11))
      std::fprintf(stderr, "NativeFileBench: the drawing was not saved\n");
  }
  ~Fixture() {
    context.SetCurrentDocument(nullptr);
    SetDrawObjectContext(nullptr);
  }
  const int lines;
  QTemporaryDir folder;
  TestDrawObjectContext context;
  BenchDoc doc;
  QString path;
};

// One drawing at a time: the one of 10M lines alone holds gigabytes.
std::unique_ptr<Fixture>& SharedFixture() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}

Fixture& Shared(int lines = kFileLines) {
  std::unique_ptr<Fixture>& fixture = SharedFixture();
  if (!fixture || fixture->lines != lines) {
    fixture.reset();
    fixture = std::make_unique<Fixture>(lines);
    // Released before the statics its drawing made (the tab settings among
    // them) are destroyed: a handler registered after them runs first.
    static bool releaseRegistered = false;
    if (!releaseRegistered)
      releaseRegistered = std::atexit([] { SharedFixture().reset(); }) == 0;
  }
  return *fixture;
}

// A line count from the benchmark's argument, the million when it has none.
int LinesOf(const benchmark::State& state) { return state.range(0) > 0 ? int(state.range(0)) : kFileLines; }

// The cost a line of the median run, for the growth from one count to the next.
void ReportCostPerLine(benchmark::State& state, const char* name, const std::vector<double>& seconds, int lines) {
  state.counters[name] = 1e9 * Median(seconds) / double(lines);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

// The deflate stream's place in a native file: after the gzip member header,
// the 46-byte native header, and the writer text with its int32 length.
qsizetype DeflateStart(const QByteArray& bytes) { return 60 + qFromLittleEndian<qint32>(bytes.constData() + 56); }

// The yardstick of a load: the file read and its contents inflated by libdeflate.
QByteArray ReadAndInflate(const QString& path) {
  const QByteArray bytes = FileBytes(path);
  const qsizetype start = DeflateStart(bytes);
  QByteArray out(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4), Qt::Uninitialized);
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  size_t produced = 0;
  if (libdeflate_deflate_decompress(inflater.get(), bytes.constData() + start, size_t(bytes.size() - start - 8),
                                    out.data(), size_t(out.size()), &produced) != LIBDEFLATE_SUCCESS)
    std::fprintf(stderr, "NativeFileBench: the file did not inflate\n");
  // The trailer's check is part of any honest read.
  benchmark::DoNotOptimize(libdeflate_crc32(0, out.constData(), size_t(out.size())));
  return out;
}

// Fresh anonymous memory, as a process's first read of a file gets it: the
// yardstick must not run on pages a load before it freed (on large pages,
// those are faulted in a fraction of the time).
class FreshBuffer {
public:
  FreshBuffer(size_t size, bool hugePages) : m_size(std::max<size_t>(size, 1)) {
    void* data = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    m_data = data == MAP_FAILED ? nullptr : static_cast<char*>(data);
    if (m_data && hugePages)
      madvise(m_data, m_size, MADV_HUGEPAGE);
  }
  ~FreshBuffer() {
    if (m_data)
      munmap(m_data, m_size);
  }
  FreshBuffer(const FreshBuffer&) = delete;
  FreshBuffer& operator=(const FreshBuffer&) = delete;
  [[nodiscard]] char* data() const { return m_data; }

private:
  size_t m_size;
  char* m_data;
};

// The yardstick of a load on fresh memory: the file read and its contents
// inflated by libdeflate on one thread, with the trailer's check; on the
// system's usual pages, or on large pages as a load asks for them.
qsizetype ReadAndInflateFresh(const QString& path, bool hugePages) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const qint64 size = file.size();
  const FreshBuffer bytes(size_t(size), hugePages);
  if (!bytes.data() || file.read(bytes.data(), size) != size)
    return 0;
  const qsizetype start = DeflateStart(QByteArray::fromRawData(bytes.data(), qsizetype(size)));
  const quint32 length = qFromLittleEndian<quint32>(bytes.data() + size - 4);
  const FreshBuffer out(length, hugePages);
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  size_t produced = 0;
  if (!out.data() || libdeflate_deflate_decompress(inflater.get(), bytes.data() + start, size_t(size - start - 8),
                                                   out.data(), length, &produced) != LIBDEFLATE_SUCCESS) {
    std::fprintf(stderr, "NativeFileBench: the file did not inflate\n");
    return 0;
  }
  benchmark::DoNotOptimize(libdeflate_crc32(0, out.data(), length));
  return qsizetype(produced);
}

// The same read with the pieces the writer deflated apart inflated on as
// many threads as the process may run on: what a load could reach at best.
qsizetype ReadAndInflatePieces(const QString& path) {
  const QByteArray bytes = FileBytes(path);
  const std::optional<QByteArray> out =
      InflateNativePieces(QByteArrayView(bytes).sliced(DeflateStart(bytes)), qint64(1) << 31, UsableProcessors());
  if (!out)
    std::fprintf(stderr, "NativeFileBench: the file did not inflate in pieces\n");
  return out ? out->size() : 0;
}

// The yardstick of a save: libdeflate's level-6 raw deflate of the same stream.
qsizetype Deflate6(const QByteArray& raw) {
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
      libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
  QByteArray out(qsizetype(libdeflate_deflate_compress_bound(deflater.get(), size_t(raw.size()))),
                 Qt::Uninitialized);
  const size_t written =
      libdeflate_deflate_compress(deflater.get(), raw.constData(), size_t(raw.size()), out.data(), size_t(out.size()));
  benchmark::DoNotOptimize(libdeflate_crc32(0, raw.constData(), size_t(raw.size())));
  return qsizetype(written);
}

// Ours and the yardstick alternate (A B A B); the figures are medians.
void BM_NativeSaveVsDeflate6(benchmark::State& state) {
  Fixture& f = Shared(LinesOf(state));
  const QByteArray raw = ReadAndInflate(f.path);
  std::vector<double> ours, yard, oursCpu, yardCpu;
  qsizetype deflated = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    double cpu = CpuSeconds();
    benchmark::DoNotOptimize(f.doc.SaveNativeDrawing(f.path, false, 11).ok);
    const double saved = Seconds(start);
    oursCpu.push_back(CpuSeconds() - cpu);
    ours.push_back(saved);
    start = Clock::now();
    cpu = CpuSeconds();
    deflated = Deflate6(raw);
    yard.push_back(Seconds(start));
    yardCpu.push_back(CpuSeconds() - cpu);
    state.SetIterationTime(saved);
  }
  state.counters["ours_ms"] = 1e3 * Median(ours);
  state.counters["libdeflate6_ms"] = 1e3 * Median(yard);
  state.counters["ratio"] = Median(ours) / Median(yard);
  ReportPairRatios(state, ours, yard);
  state.counters["cpu_ratio"] = Median(oursCpu) / Median(yardCpu);
  state.counters["ours_cpu_ms"] = 1e3 * Median(oursCpu);
  state.counters["file_MB"] = double(QFileInfo(f.path).size()) / 1e6;
  state.counters["deflate6_MB"] = double(deflated) / 1e6;
  state.counters["raw_MB"] = double(raw.size()) / 1e6;
  ReportCostPerLine(state, "ours_ns_per_line", ours, f.lines);
  ReportCostPerLine(state, "libdeflate6_ns_per_line", yard, f.lines);
}

void BM_NativeLoadVsInflate(benchmark::State& state) {
  Fixture& f = Shared(LinesOf(state));
  std::vector<double> ours, yard, yardHuge, oursCpu, yardCpu, copy, pieces, closed;
  qsizetype objects = 0;
  for (auto _ : state) {
    {
      auto held = std::make_unique<BenchDoc>();
      BenchDoc& loaded = *held;
      f.context.SetCurrentDocument(&loaded);
      // Each side starts from a heap that holds no freed pages to reuse, as
      // a fresh process would: else the one after a large free runs faster.
      malloc_trim(0);
      const auto start = Clock::now();
      const double cpu = CpuSeconds();
      const FileResult result = loaded.LoadNativeDrawing(f.path);
      const double read = Seconds(start);
      oursCpu.push_back(CpuSeconds() - cpu);
      ours.push_back(read);
      state.SetIterationTime(read);
      objects = result.ok ? qsizetype(result.objects) : -1;
      if (!result.ok)
        state.SkipWithError(result.ErrorText().toUtf8().constData());
      f.context.SetCurrentDocument(&f.doc);
      // The drawing closed: every object and its names let go.
      const auto closing = Clock::now();
      held.reset();
      closed.push_back(Seconds(closing));
    }
    auto start = Clock::now();
    const double cpu = CpuSeconds();
    benchmark::DoNotOptimize(ReadAndInflateFresh(f.path, false));
    yard.push_back(Seconds(start));
    yardCpu.push_back(CpuSeconds() - cpu);
    start = Clock::now();
    benchmark::DoNotOptimize(ReadAndInflateFresh(f.path, true));
    yardHuge.push_back(Seconds(start));
    malloc_trim(0);
    start = Clock::now();
    benchmark::DoNotOptimize(ReadAndInflatePieces(f.path));
    pieces.push_back(Seconds(start));
    const QByteArray raw = ReadAndInflate(f.path);
    QByteArray target(raw.size(), Qt::Uninitialized);
    start = Clock::now();
    std::memcpy(target.data(), raw.constData(), size_t(raw.size()));
    benchmark::ClobberMemory();
    copy.push_back(Seconds(start));
  }
  state.counters["ours_ms"] = 1e3 * Median(ours);
  state.counters["libinflate_ms"] = 1e3 * Median(yard);
  state.counters["memcpy_ms"] = 1e3 * Median(copy);
  state.counters["close_ms"] = 1e3 * Median(closed);
  state.counters["ratio"] = Median(ours) / Median(yard);
  ReportPairRatios(state, ours, yard);
  state.counters["libinflate_huge_ms"] = 1e3 * Median(yardHuge);
  state.counters["ratio_to_huge"] = Median(ours) / Median(yardHuge);
  state.counters["pieces_inflate_ms"] = 1e3 * Median(pieces);
  state.counters["ratio_to_pieces"] = Median(ours) / Median(pieces);
  state.counters["threads"] = double(UsableProcessors());
  state.counters["cpu_ratio"] = Median(oursCpu) / Median(yardCpu);
  state.counters["ours_cpu_ms"] = 1e3 * Median(oursCpu);
  state.counters["objects"] = double(objects);
  ReportCostPerLine(state, "ours_ns_per_line", ours, f.lines);
  ReportCostPerLine(state, "libinflate_ns_per_line", yard, f.lines);
}

// The save's join walk over its pieces (each deflated apart at level 6, its
// ends found by walking its codes) against libdeflate inflating the same
// pieces: what finding a piece's ends costs beside reading it.
void BM_NativeJoinWalkVsInflate(benchmark::State& state) {
  Fixture& f = Shared();
  const QByteArray raw = ReadAndInflate(f.path);
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
      libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  std::vector<QByteArray> pieces;
  for (qsizetype at = 0; at < raw.size(); at += NativeContentsDeflater::kPieceSize) {
    const QByteArrayView piece = QByteArrayView(raw).sliced(at, std::min(NativeContentsDeflater::kPieceSize, raw.size() - at));
    QByteArray out(qsizetype(libdeflate_deflate_compress_bound(deflater.get(), size_t(piece.size()))), Qt::Uninitialized);
    out.truncate(qsizetype(libdeflate_deflate_compress(deflater.get(), piece.data(), size_t(piece.size()), out.data(),
                                                       size_t(out.size()))));
    pieces.push_back(out);
  }
  QByteArray target(NativeContentsDeflater::kPieceSize, Qt::Uninitialized);
  std::vector<double> ours, yard;
  for (auto _ : state) {
    auto start = Clock::now();
    for (const QByteArray& piece : pieces)
      benchmark::DoNotOptimize(FindDeflateStreamEnds(piece));
    const double walked = Seconds(start);
    ours.push_back(walked);
    start = Clock::now();
    for (const QByteArray& piece : pieces) {
      size_t produced = 0;
      benchmark::DoNotOptimize(libdeflate_deflate_decompress(inflater.get(), piece.constData(), size_t(piece.size()),
                                                             target.data(), size_t(target.size()), &produced));
    }
    yard.push_back(Seconds(start));
    state.SetIterationTime(walked);
  }
  state.counters["walk_ms"] = 1e3 * Median(ours);
  state.counters["inflate_ms"] = 1e3 * Median(yard);
  state.counters["ratio"] = Median(ours) / Median(yard);
  ReportPairRatios(state, ours, yard);
  state.counters["pieces"] = double(pieces.size());
}

// Resident bytes of the process and heap bytes in use.
struct Memory {
  double resident = 0;
  double heap = 0;
};

Memory MeasureMemory() {
  malloc_trim(0);
  Memory memory;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    long size = 0;
    long resident = 0;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2)
      memory.resident = double(resident) * double(sysconf(_SC_PAGESIZE));
    std::fclose(statm);
  }
  const struct mallinfo2 info = mallinfo2();
  memory.heap = double(info.uordblks + info.hblkhd);
  return memory;
}

void ReportPerLine(benchmark::State& state, const Memory& before, const Memory& after, qsizetype lines) {
  state.counters["rss_B_per_line"] = (after.resident - before.resident) / double(lines);
  state.counters["heap_B_per_line"] = (after.heap - before.heap) / double(lines);
}

void BM_NativeLinesHeldBuilt(benchmark::State& state) {
  TestDrawObjectContext context;
  SetDrawObjectContext(&context);
  for (auto _ : state) {
    const Memory before = MeasureMemory();
    auto doc = std::make_unique<BenchDoc>();
    context.SetCurrentDocument(doc.get());
    AddRandomLines(*doc, kFileLines);
    const Memory after = MeasureMemory();
    ReportPerLine(state, before, after, kFileLines);
    context.SetCurrentDocument(nullptr);
  }
  SetDrawObjectContext(nullptr);
}

void BM_NativeLinesHeldLoaded(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("lines.zqd"));
  TestDrawObjectContext context;
  SetDrawObjectContext(&context);
  {
    BenchDoc source;
    context.SetCurrentDocument(&source);
    AddRandomLines(source, kFileLines);
    benchmark::DoNotOptimize(source.SaveNativeDrawing(path, false, 11).ok);
    context.SetCurrentDocument(nullptr);
  }
  for (auto _ : state) {
    const Memory before = MeasureMemory();
    auto doc = std::make_unique<BenchDoc>();
    context.SetCurrentDocument(doc.get());
    bench_memory::ResetPeakResident();
    const qint64 objects = doc->LoadNativeDrawing(path).objects;
    // The load's high-water mark above the lines it leaves held.
    const double peak = bench_memory::PeakResident();
    const Memory after = MeasureMemory();
    ReportPerLine(state, before, after, kFileLines);
    state.counters["load_peak_MB"] = (peak - before.resident) / 1e6;
    state.counters["load_peak_over_held_MB"] = (peak - after.resident) / 1e6;
    state.counters["objects"] = double(objects);
    context.SetCurrentDocument(nullptr);
  }
  SetDrawObjectContext(nullptr);
}

// What a save of a million lines holds at its peak beyond the drawing itself.
void BM_NativeSavePeak(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    const Memory before = MeasureMemory();
    bench_memory::ResetPeakResident();
    const bool saved = f.doc.SaveNativeDrawing(f.path, false, 11).ok;
    const double peak = bench_memory::PeakResident();
    if (!saved)
      state.SkipWithError("the drawing was not saved");
    state.counters["peak_extra_B_per_line"] = (peak - before.resident) / double(kFileLines);
    state.counters["file_MB"] = double(QFileInfo(f.path).size()) / 1e6;
  }
}

// The growth rows: 100k, 1M and 10M lines, five A B pairs each.
void AtEachLineCount(benchmark::internal::Benchmark* bench) {
  bench->Arg(100000)->Arg(kFileLines)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}

}  // namespace

BENCHMARK(BM_NativeSavePeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NativeLinesHeldBuilt)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NativeLinesHeldLoaded)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NativeSaveVsDeflate6)->Apply(AtEachLineCount);
BENCHMARK(BM_NativeJoinWalkVsInflate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_NativeLoadVsInflate)->Apply(AtEachLineCount);
