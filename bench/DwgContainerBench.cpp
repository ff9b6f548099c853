// The R2018 container of a drawing the size of a million lines (about 48 MB
// of objects): written (every page compressed) and read back (every page
// checked and decompressed), beside zlib's fastest deflate and inflate of the
// same bytes as the yardstick:
//   tv_bench --benchmark_filter='DwgContainer'
#include "formats/dwg/container/PagedContainer.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstring>
#include <random>

namespace {

// Objects shaped like lines: a few fixed bytes of kind, handle and layer,
// then six coordinates of random low bits.
QByteArray LineLikeObjects(int count) {
  QByteArray objects;
  objects.reserve(qsizetype(count) * 48);
  std::mt19937_64 random(59);
  for (int i = 0; i < count; ++i) {
    const char head[] = {0x30, 0x00, 0x13, 0x40, char(i & 0xFF), char((i >> 8) & 0xFF), 0x11, 0x22};
    objects.append(head, sizeof(head));
    for (int c = 0; c < 5; ++c) {
      const quint64 bits = (random() & 0xFFFFFFFFull) | 0x40C3880000000000ull;
      objects.append(reinterpret_cast<const char*>(&bits), 8);
    }
  }
  return objects;
}

const dwg::Sections& BenchSections() {
  static const dwg::Sections kSections = [] {
    dwg::Sections s;
    s.header = QByteArray(2000, 'h');
    s.classes = QByteArray(2400, 'c');
    s.handles = QByteArray(3000000, 'm');
    s.objects = LineLikeObjects(1000000);
    return s;
  }();
  return kSections;
}

void BM_DwgContainerWrite(benchmark::State& state) {
  const dwg::Sections& sections = BenchSections();
  QByteArray file;
  for (auto _ : state) {
    if (!dwg::WritePagedContainer(sections, file))
      state.SkipWithError("the write failed");
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file MB"] = double(file.size()) / 1e6;
  state.SetBytesProcessed(state.iterations() * (sections.objects.size() + sections.handles.size()));
}
BENCHMARK(BM_DwgContainerWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DwgContainerRead(benchmark::State& state) {
  const dwg::Sections& sections = BenchSections();
  QByteArray file;
  dwg::WritePagedContainer(sections, file);
  for (auto _ : state) {
    dwg::Sections read;
    if (!dwg::ReadPagedContainer(file, read))
      state.SkipWithError("the read failed");
    benchmark::DoNotOptimize(read.objects.data());
  }
  state.SetBytesProcessed(state.iterations() * (sections.objects.size() + sections.handles.size()));
}
BENCHMARK(BM_DwgContainerRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: zlib at level 1 over the same bytes, one way and back.
void BM_DwgContainerYardstickDeflate(benchmark::State& state) {
  const dwg::Sections& sections = BenchSections();
  const QByteArray bytes = sections.objects + sections.handles;
  std::vector<Bytef> out(compressBound(uLong(bytes.size())));
  uLongf size = 0;
  for (auto _ : state) {
    size = uLongf(out.size());
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file MB"] = double(size) / 1e6;
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DwgContainerYardstickDeflate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DwgContainerYardstickInflate(benchmark::State& state) {
  const dwg::Sections& sections = BenchSections();
  const QByteArray bytes = sections.objects + sections.handles;
  std::vector<Bytef> packed(compressBound(uLong(bytes.size())));
  uLongf packedSize = uLongf(packed.size());
  compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 1);
  std::vector<Bytef> out(size_t(bytes.size()));
  for (auto _ : state) {
    uLongf size = uLongf(out.size());
    uncompress(out.data(), &size, packed.data(), packedSize);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DwgContainerYardstickInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
