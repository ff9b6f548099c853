// A 10,000 x 10,000 picture as PNG and as JPEG: loaded into an image entity
// (its bytes read and decoded, reduced to the entity's pixel limit) and drawn
// zoomed to fit a 1920 x 1080 view, beside QImageReader reading the same
// file alone (the floor); then the redraw of the loaded picture zoomed to
// fit, which draws from the pyramid's level. Each pair runs twice, A B A B.
#include "BenchApplication.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectContext.h"
#include "images/CBitmapObject.h"
#include "platform/DeviceContext.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kImageSide = 10000;

// The two files, written once per run: a picture with detail everywhere, so
// neither format gets off lightly.
class LargePictures {
public:
  static LargePictures& Get() {
    static LargePictures pictures;
    return pictures;
  }
  QString png;
  QString jpeg;

private:
  LargePictures() {
    BenchApplication();
    QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
    for (int y = 0; y < kImageSide; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kImageSide; ++x) {
        const unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
        row[x] = qRgb((x / 7 + (h >> 29)) & 255, (y / 5 + (h >> 27)) & 255, ((x + y) / 11) & 255);
      }
    }
    png = m_folder.filePath(QStringLiteral("large.png"));
    jpeg = m_folder.filePath(QStringLiteral("large.jpg"));
    QImageWriter(png, "png").write(image);
    QImageWriter jpegWriter(jpeg, "jpeg");
    jpegWriter.setQuality(75);
    jpegWriter.write(image);
  }
  QTemporaryDir m_folder;
};

const QString& PathOf(int format) {
  return format == 0 ? LargePictures::Get().png : LargePictures::Get().jpeg;
}

// The floor: Qt's reader alone, with room for the whole picture.
void BM_LargeImageQImageReaderFloor(benchmark::State& state) {
  const QString& path = PathOf(int(state.range(0)));
  for (auto _ : state) {
    QImageReader reader(path);
    reader.setAllocationLimit(1024);
    QImage image = reader.read();
    if (image.isNull())
      state.SkipWithError("not read");
    benchmark::DoNotOptimize(image.constBits());
  }
}

// A 1920 x 1080 view zoomed to fit the picture placed 10,000 x 10,000 units.
struct FitView {
  FitView() : image(1920, 1080, QImage::Format_RGB32) {
    view.resolution = 96.0;
    view.SetMargin(0);
    view.SetDeviceRect({0, 0, 1920, 1080});
    view.SetWorldRect(CFRect(0, 0, kImageSide, kImageSide));
    image.fill(Qt::black);
  }
  void Draw(CBitmapObject& object) {
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    object.DrawIt(&dc, CFTransform(), 0, 0);
  }
  CViewWorld view;
  QImage image;
};

void BM_LargeImageLoadAndFirstDraw(benchmark::State& state) {
  const QString& path = PathOf(int(state.range(0)));
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  FitView fit;
  for (auto _ : state) {
    CBitmapObject object;
    object.SetSize(CFSize(kImageSide, kImageSide));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    object.SetFileData(file.readAll());
    if (!object.EnsureImage())
      state.SkipWithError("not decoded");
    fit.Draw(object);
    benchmark::DoNotOptimize(fit.image.constBits());
  }
}

void BM_LargeImageRedrawZoomedToFit(benchmark::State& state) {
  const QString& path = PathOf(int(state.range(0)));
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  FitView fit;
  CBitmapObject object;
  object.SetSize(CFSize(kImageSide, kImageSide));
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  object.SetFileData(file.readAll());
  fit.Draw(object);  // decoded, its level made
  for (auto _ : state) {
    fit.Draw(object);
    benchmark::DoNotOptimize(fit.image.constBits());
  }
}

// Arguments: 0 PNG, 1 JPEG; the second number only repeats the pair.
void LargeImagePairs(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(BM_LargeImageQImageReaderFloor)->Args({0, 1})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageLoadAndFirstDraw)->Args({0, 1})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageQImageReaderFloor)->Args({0, 2})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageLoadAndFirstDraw)->Args({0, 2})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageQImageReaderFloor)->Args({1, 1})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageLoadAndFirstDraw)->Args({1, 1})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageQImageReaderFloor)->Args({1, 2})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageLoadAndFirstDraw)->Args({1, 2})->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageRedrawZoomedToFit)->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeImageRedrawZoomedToFit)->Args({1, 1})->Unit(benchmark::kMillisecond);

namespace {

// The parts of the entity's load: the file's bytes, and their decoding by
// the picture store whole (second argument 0) and reduced to the entity's
// limit (1).
void BM_LargeImageReadBytes(benchmark::State& state) {
  const QString& path = PathOf(int(state.range(0)));
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    benchmark::DoNotOptimize(bytes.constData());
  }
}

void BM_LargeImageDecodeReduced(benchmark::State& state) {
  QFile file(PathOf(int(state.range(0))));
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    CISImageEx image;
    if (image.ReadImageMemory(bytes, ImageKind::kNone, 0, state.range(1) ? CBitmapObject::kMaxDecodedPixels : 0) != 0)
      state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.GetPixels());
  }
}

}  // namespace

BENCHMARK(BM_LargeImageReadBytes)->Arg(0)->Arg(1)->Apply(LargeImagePairs);
BENCHMARK(BM_LargeImageDecodeReduced)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Apply(LargeImagePairs);
