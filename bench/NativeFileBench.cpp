// Saving and loading a native drawing of a million lines, beside zlib alone
// deflating and inflating the same uncompressed stream: what the format costs
// beyond the compression it cannot avoid.
#include "app/CVantroDoc.h"
#include "drawing/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr int kFileLines = 1000000;

double PeakFileMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

class BenchDoc : public CVantroDoc {
protected:
  QByteArray GetDrawingSettingsText() override { return QByteArray(4000, 'x'); }
  void ApplyDrawingSettingsText(const QByteArray&) override {}
  QString GetFontPath() override { return {}; }
};

struct Fixture {
  Fixture() {
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    for (int layer = 1; layer <= 8; ++layer)
      doc.GetLayerTable().SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
    doc.GetObjects().Reserve(kFileLines);
    for (int i = 0; i < kFileLines; ++i) {
      auto line = std::make_unique<CLine>();
      line->AddVertex(CFPoint(i * 0.5, i * 0.25));
      line->AddVertex(CFPoint(i * 0.5 + 10.0, i * 0.25 - 3.0));
      line->SetLayer(i % 9);
      line->SetColor(COLORREF(0x00102030 + i % 64));
      doc.GetObjects().Add(std::move(line));
    }
    path = folder.filePath(QStringLiteral("lines.zqd"));
  }
  ~Fixture() {
    context.SetCurrentDocument(nullptr);
    SetDrawObjectContext(nullptr);
  }
  QTemporaryDir folder;
  TestDrawObjectContext context;
  BenchDoc doc;
  QString path;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The uncompressed stream of the saved file.
QByteArray Uncompressed(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  const qsizetype start = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);
  QByteArray out(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4), '\0');
  uLongf length = uLongf(out.size());
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + start));
  z.avail_in = uInt(bytes.size() - start - 8);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(length);
  inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return out;
}

void BM_NativeSave(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    f.doc.SaveDrawingFile(f.path, false, 11);
  state.counters["file_MB"] = double(QFileInfo(f.path).size()) / 1e6;
  state.counters["peak_MB"] = PeakFileMegabytes();
}

void BM_NativeLoad(benchmark::State& state) {
  Fixture& f = Shared();
  if (!QFile::exists(f.path))
    f.doc.SaveDrawingFile(f.path, false, 11);
  for (auto _ : state) {
    BenchDoc loaded;
    f.context.SetCurrentDocument(&loaded);
    benchmark::DoNotOptimize(loaded.LoadNativeDrawing(f.path));
    f.context.SetCurrentDocument(&f.doc);
  }
  state.counters["peak_MB"] = PeakFileMegabytes();
}

void BM_ZlibDeflate(benchmark::State& state) {
  Fixture& f = Shared();
  if (!QFile::exists(f.path))
    f.doc.SaveDrawingFile(f.path, false, 11);
  const QByteArray raw = Uncompressed(f.path);
  QByteArray out;
  for (auto _ : state) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    out.resize(qsizetype(deflateBound(&z, uLong(raw.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
  }
  state.counters["raw_MB"] = double(raw.size()) / 1e6;
  state.counters["deflated_MB"] = double(out.size()) / 1e6;
}

void BM_ZlibInflate(benchmark::State& state) {
  Fixture& f = Shared();
  if (!QFile::exists(f.path))
    f.doc.SaveDrawingFile(f.path, false, 11);
  for (auto _ : state)
    benchmark::DoNotOptimize(Uncompressed(f.path).size());
}

}  // namespace

BENCHMARK(BM_NativeSave)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NativeLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(2);
