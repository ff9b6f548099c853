// Thumbnails of native files and their cache.
#include "components/ui/browser/Thumbnails.h"

#include "components/ui/browser/FileDocument.h"

#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "platform/CompressedFile.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr char kCacheFolder[] = "Thumbnails";

void AdoptObjects(const CDrawObjectArray& objects, DrawObjectDocument& document) {
  for (const auto& object : objects)
    object->SetDocument(&document);
}

CFRect ObjectsExtents(const CDrawObjectArray& objects) {
  CFRect extents;
  bool any = false;
  for (const auto& object : objects) {
    if (object->IsErased())
      continue;
    CFRect box;
    object->GetExtentsXf(box, CFTransform());
    box.NormalizeRect();
    if (!any) {
      extents = box;
      any = true;
    } else {
      extents.UnionRect(box);
    }
  }
  if (any && extents.IsEmpty() && objects.GetSize() == 1)
    extents.UnionRect(CFRect(0, 0, 0, 0));
  if (!any || extents.IsEmpty())
    extents = CFRect(-24, 0, 24, 36);
  return extents;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

QImage Blank(COLORREF background) {
  QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
  image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  return image;
}

void DrawObjects(QImage& image, const CDrawObjectArray& objects) {
  CViewWorld world;
  world.SetDeviceRect({0, 0, kThumbnailWidth, kThumbnailHeight});
  world.SetWorldRect(ObjectsExtents(objects));
  PainterDeviceContext output(image);
  CWorldDC dc(output, world);
  Settings& settings = *GetSettingValues();
  for (const auto& object : objects) {
    // Palette colour 13 would vanish on the small picture.
    if (object->GetColorIndex() == 13)
      object->SetColorIndex(50);
    CTemp::Saver<int> boundary(&settings.HatchBoundary);
    if (object->GetTypeCode() == EntityType::kHatch)
      settings.HatchBoundary = 1;
    object->DrawUnclipped(&dc, CFTransform(), 0, 0);
  }
}

enum class FileKind { kNone, kDrawing, kComponent, kHatch };

FileKind KindOf(const QString& path) {
  const QString tail = path.right(4);
  if (tail.compare(QLatin1String(".zqd"), Qt::CaseInsensitive) == 0)
    return FileKind::kDrawing;
  if (tail.compare(QLatin1String(".zqc"), Qt::CaseInsensitive) == 0)
    return FileKind::kComponent;
  if (tail.compare(QLatin1String(".zqh"), Qt::CaseInsensitive) == 0)
    return FileKind::kHatch;
  return FileKind::kNone;
}

// A 1.5 by 1 rectangle hatched with the pattern of the file's name, at a
// scale that shows a few repeats of the pattern's longest dash run.
std::unique_ptr<CHatch> HatchSample(const CHatchPattern& pattern, COLORREF background) {
  double length = 0.0;
  for (const CHatchLineDef& line : pattern.GetLines()) {
    double run = 0.0;
    for (const double dash : line.dashes)
      if (dash > 0.0)
        run += dash;
    // Solid lines are stored as one very long dash: they say nothing of the repeat.
    if (run < 1000.0)
      length = std::max(length, run);
  }
  double repeat = 5.0 * length;
  if (repeat < 1.0)
    repeat = 2.0;
  else if (repeat > 10.0)
    repeat = 10.0;
  const double scale = 1.0 / repeat;
  // The menu text colour, unless it would vanish on the picture's background.
  const CConfiguration* configuration = GetConfiguration();
  COLORREF colour = configuration ? configuration->GetMenuTextColor() : RGB(255, 255, 255);
  if (colour == background)
    colour = GetRValue(background) + GetGValue(background) + GetBValue(background) > 3 * 127 ? RGB(0, 0, 0)
                                                                                              : RGB(255, 255, 255);
  auto hatch = std::make_unique<CHatch>();
  hatch->SetName(pattern.GetName());
  hatch->SetAngle(0.0);
  hatch->SetColor(colour);
  hatch->SetScaleX(scale);
  hatch->SetScaleY(scale);
  const CFPoint corners[] = {{0, 0}, {1.5, 0}, {1.5, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    hatch->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, colour, 0, 0));
  hatch->AssembleLoops();
  hatch->Regenerate();
  hatch->SetColor(colour);
  return hatch;
}

QString ReadFailure(const QString& path) {
  return QStringLiteral("This dialog encountered an error while trying to display the file: \n") +
         QDir::toNativeSeparators(path);
}

}  // namespace

QString ThumbnailCachePath(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0 || name.size() - dot < 2)
    return {};
  return info.path() + QLatin1Char('/') + QLatin1String(kCacheFolder) + QLatin1Char('/') + name.left(dot) +
         QLatin1Char('_') + name.right(3) + QStringLiteral(".mtn");
}

ThumbnailOutcome DrawThumbnail(const QString& path, COLORREF background) {
  ThumbnailOutcome outcome;
  const FileKind kind = KindOf(path);
  if (kind == FileKind::kNone || !QFileInfo(path).isFile())
    return outcome;
  const bool component = kind == FileKind::kComponent;
  BrowserFileDocument document;
  BrowserFileContext context(GetDrawObjectContext(), document);
  ScopedDrawObjectContext scope(context);
  if (kind == FileKind::kHatch) {
    // The picture comes from the program's pattern of that name, not from the file.
    const CHatchPattern* pattern = FindHatchPattern(QFileInfo(path).completeBaseName());
    if (!pattern || pattern->GetLines().empty()) {
      outcome.message = QStringLiteral("Error reading: ") + QDir::toNativeSeparators(path) + QLatin1Char('\n');
      return outcome;
    }
    CDrawObjectArray sample;
    sample.Add(HatchSample(*pattern, background));
    AdoptObjects(sample, document);
    outcome.image = Blank(background);
    // The picture of a pattern shows its lines even while hatches are hidden.
    CTemp::Saver<int> display(&GetSettingValues()->HatchDisplay);
    GetSettingValues()->HatchDisplay = 1;
    DrawObjects(outcome.image, sample);
    outcome.valid = true;
    return outcome;
  }
  NativeFileContent content;
  NativeReadOptions options;
  options.withObjects = !component;
  options.host = &document;
  const FileResult read = ReadNativeFile(path, content, options);
  if (!read) {
    if (!component)
      outcome.message = ReadFailure(path);
    return outcome;
  }
  document.definitions.TakeAll(content.definitions);
  for (const auto& definition : document.definitions)
    AdoptObjects(definition->Members(), document);
  CDrawObjectArray placed;
  const CDrawObjectArray* objects = &content.objects;
  if (component) {
    const QString name = QFileInfo(path).completeBaseName().toUpper();
    if (!document.definitions.Find(name))
      return outcome;
    placed.Add(std::make_unique<CComponentPlace>(name, 0, CFSize(1, 1), 0.0, CFPoint(0, 0)));
    objects = &placed;
  }
  AdoptObjects(*objects, document);
  outcome.image = Blank(background);
  DrawObjects(outcome.image, *objects);
  outcome.valid = true;
  return outcome;
}

namespace {

// The cache holds a byte count N and N bytes (in one gzip member). N is 64,000
// for the pixels themselves (RGB32, rows top to bottom); a picture of at
// most 256 colours is kept as a palette instead, which inflates and reads
// several times faster: a 16-bit colour count c, c RGB32 values, then each
// row's palette indices packed at 1, 2, 4 or 8 bits (the fewest that hold c),
// first pixel in the highest bits. Any other N is a cache of another form,
// drawn again and rewritten.
constexpr qsizetype kPixels = qsizetype(kThumbnailWidth) * kThumbnailHeight;
constexpr qsizetype kDirectBytes = kPixels * 4;
constexpr int kMaxPaletteColours = 256;
constexpr qsizetype kMaxPayload = 4 + kDirectBytes;

constexpr int IndexBits(int colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}
constexpr qsizetype RowBytes(int colours) {
  return qsizetype(kThumbnailWidth) * IndexBits(colours) / 8;
}
constexpr qsizetype PaletteBytes(int colours) {
  return 2 + qsizetype(colours) * 4 + RowBytes(colours) * kThumbnailHeight;
}

// The whole file in one read: open, size and time from one fstat, read.
bool ReadWhole(const QString& path, std::vector<char>& bytes, qint64* modified) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            status.st_size <= 4 * kMaxPayload;
  if (ok) {
    bytes.resize(size_t(status.st_size));
    size_t got = 0;
    while (ok && got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR)
        continue;
      ok = n > 0;
      if (ok)
        got += size_t(n);
    }
    if (modified)
      *modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
  }
  ::close(fd);
  return ok;
}

// Rows of indices packed at Bits per pixel into the 8-bit picture: each
// packed byte stands for 8 / Bits pixels, looked up once.
template <int Bits, class Check>
void UnpackRows(QImage& image, const uchar* packedRow, const Check& checked) {
  constexpr int kPerByte = 8 / Bits;
  constexpr unsigned kMask = (1u << Bits) - 1u;
  constexpr qsizetype kRowBytes = qsizetype(kThumbnailWidth) * Bits / 8;
  std::array<std::array<uchar, kPerByte>, 256> spans{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (int k = 0; k < kPerByte; ++k)
      spans[byte][size_t(k)] = checked((byte >> (8 - Bits * (k + 1))) & kMask);
  for (int y = 0; y < kThumbnailHeight; ++y, packedRow += kRowBytes) {
    uchar* row = image.scanLine(y);
    for (qsizetype i = 0; i < kRowBytes; ++i, row += kPerByte)
      std::memcpy(row, spans[packedRow[i]].data(), kPerByte);
  }
}

QImage DecodeCache(const std::vector<char>& packed) {
  thread_local std::vector<uchar> unpacked(static_cast<size_t>(kMaxPayload));
  thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> kDecompressor(
      libdeflate_alloc_decompressor());
  size_t got = 0;
  if (!kDecompressor ||
      libdeflate_gzip_decompress(kDecompressor.get(), packed.data(), packed.size(), unpacked.data(),
                                 unpacked.size(), &got) != LIBDEFLATE_SUCCESS ||
      got < 4 || qFromLittleEndian<quint32>(unpacked.data()) != got - 4)
    return {};
  const uchar* payload = unpacked.data() + 4;
  const qsizetype count = qsizetype(got) - 4;
  if (count == kDirectBytes) {
    QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    if (image.isNull())
      return {};
    std::memcpy(image.bits(), payload, size_t(kDirectBytes));
    return image;
  }
  if (count < 2)
    return {};
  const int colours = qFromLittleEndian<quint16>(payload);
  if (colours < 1 || colours > kMaxPaletteColours || count != PaletteBytes(colours))
    return {};
  // The palette form stays an indexed picture: a quarter of the memory to
  // fill, and the screen's pixels are made when it is shown.
  QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_Indexed8);
  if (image.isNull())
    return {};
  QList<QRgb> table(colours);
  for (int i = 0; i < colours; ++i)
    table[i] = qFromLittleEndian<quint32>(payload + 2 + 4 * i) | 0xFF000000u;
  // Indices past the colours (only a faulty writer makes them) show the first.
  const auto checked = [colours](unsigned index) { return uchar(index < unsigned(colours) ? index : 0); };
  const int bits = IndexBits(colours);
  const uchar* packedRow = payload + 2 + 4 * colours;
  const qsizetype rowBytes = RowBytes(colours);
  if (bits == 8) {
    for (int y = 0; y < kThumbnailHeight; ++y, packedRow += rowBytes) {
      uchar* row = image.scanLine(y);
      for (int x = 0; x < kThumbnailWidth; ++x)
        row[x] = checked(packedRow[x]);
    }
  } else {
    switch (bits) {
      case 1:
        UnpackRows<1>(image, packedRow, checked);
        break;
      case 2:
        UnpackRows<2>(image, packedRow, checked);
        break;
      default:
        UnpackRows<4>(image, packedRow, checked);
        break;
    }
  }
  image.setColorTable(table);
  return image;
}

// The palette form when the picture has few enough colours, else the pixels.
QByteArray EncodePayload(const QImage& bits) {
  std::vector<quint32> palette;
  QByteArray indices(kPixels, Qt::Uninitialized);
  quint32 last = 0;
  int lastIndex = -1;
  bool fits = true;
  for (int y = 0; y < kThumbnailHeight && fits; ++y) {
    const auto* row = reinterpret_cast<const quint32*>(bits.constScanLine(y));
    for (int x = 0; x < kThumbnailWidth; ++x) {
      const quint32 pixel = row[x] | 0xFF000000u;
      if (lastIndex < 0 || pixel != last) {
        const auto found = std::find(palette.begin(), palette.end(), pixel);
        if (found == palette.end()) {
          if (int(palette.size()) == kMaxPaletteColours) {
            fits = false;
            break;
          }
          palette.push_back(pixel);
          lastIndex = int(palette.size()) - 1;
        } else {
          lastIndex = int(found - palette.begin());
        }
        last = pixel;
      }
      indices[qsizetype(y) * kThumbnailWidth + x] = char(lastIndex);
    }
  }
  QByteArray payload;
  if (!fits) {
    payload.resize(4 + kDirectBytes);
    qToLittleEndian<quint32>(quint32(kDirectBytes), payload.data());
    for (int y = 0; y < kThumbnailHeight; ++y)
      std::memcpy(payload.data() + 4 + qsizetype(y) * kThumbnailWidth * 4, bits.constScanLine(y),
                  size_t(kThumbnailWidth) * 4);
    return payload;
  }
  const int colours = int(palette.size());
  payload.resize(4 + PaletteBytes(colours));
  payload.fill(0);
  char* out = payload.data();
  qToLittleEndian<quint32>(quint32(PaletteBytes(colours)), out);
  qToLittleEndian<quint16>(quint16(colours), out + 4);
  for (int i = 0; i < colours; ++i)
    qToLittleEndian<quint32>(palette[size_t(i)], out + 6 + 4 * i);
  const int bitsPer = IndexBits(colours);
  auto* packed = reinterpret_cast<uchar*>(out + 6 + 4 * colours);
  for (qsizetype i = 0; i < kPixels; ++i) {
    const qsizetype bit = i * bitsPer;
    packed[bit / 8] |= uchar(uchar(indices[i]) << (8 - bitsPer - bit % 8));
  }
  return payload;
}

}  // namespace

QImage ReadThumbnailCache(const QString& cachePath) {
  thread_local std::vector<char> packed;
  if (!ReadWhole(cachePath, packed, nullptr))
    return {};
  return DecodeCache(packed);
}

bool WriteThumbnailCache(const QString& cachePath, const QImage& image, const QDateTime& fileTime) {
  const QImage bits = image.convertToFormat(QImage::Format_RGB32);
  if (bits.width() != kThumbnailWidth || bits.height() != kThumbnailHeight)
    return false;
  QSaveFile file(cachePath);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  CCompressedFile stream;
  if (!stream.OpenForWrite(&file)) {
    file.cancelWriting();
    return false;
  }
  stream.SetCompressed(true);
  const QByteArray payload = EncodePayload(bits);
  const bool written = stream.write(payload.constData(), payload.size()) == payload.size() && stream.Finish();
  stream.close();
  if (!written) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    return false;
  // The cache is as new as the file it shows, so a later change of the file
  // makes it stale.
  QFile stamped(cachePath);
  if (!stamped.open(QIODevice::ReadWrite) || !stamped.setFileTime(fileTime, QFileDevice::FileModificationTime)) {
    stamped.close();
    QFile::remove(cachePath);
    return false;
  }
  return true;
}

std::vector<std::optional<ThumbnailOutcome>> ReadCachedThumbnails(const QStringList& paths) {
  const auto read = [](const QString& path) -> std::optional<ThumbnailOutcome> {
    const QFileInfo info(path);
    if (KindOf(path) == FileKind::kNone || !info.isFile())
      return std::nullopt;
    thread_local std::vector<char> packed;
    qint64 cacheTime = 0;
    if (!ReadWhole(ThumbnailCachePath(path), packed, &cacheTime) ||
        cacheTime < info.lastModified().toMSecsSinceEpoch())
      return std::nullopt;
    ThumbnailOutcome cached;
    cached.image = DecodeCache(packed);
    if (cached.image.isNull())
      return std::nullopt;
    cached.valid = cached.fromCache = true;
    return cached;
  };
  std::vector<std::optional<ThumbnailOutcome>> found(size_t(paths.size()));
  // One run of neighbouring files per thread, this one taking the first.
  const qsizetype threads =
      std::clamp<qsizetype>(QThreadPool::globalInstance()->maxThreadCount(), 1, paths.size());
  const auto readRun = [&](qsizetype run) {
    for (qsizetype i = paths.size() * run / threads; i < paths.size() * (run + 1) / threads; ++i)
      found[size_t(i)] = read(paths[i]);
  };
  std::vector<QFuture<void>> others;
  for (qsizetype run = 1; run < threads; ++run)
    others.push_back(QtConcurrent::run(readRun, run));
  if (threads > 0)
    readRun(0);
  for (QFuture<void>& other : others)
    other.waitForFinished();
  return found;
}

std::vector<ThumbnailOutcome> MakeThumbnails(const QStringList& paths, COLORREF background) {
  std::vector<std::optional<ThumbnailOutcome>> cached = ReadCachedThumbnails(paths);
  std::vector<ThumbnailOutcome> outcomes(size_t(paths.size()));
  for (qsizetype i = 0; i < paths.size(); ++i)
    outcomes[size_t(i)] =
        cached[size_t(i)] ? std::move(*cached[size_t(i)]) : MakeThumbnail(paths[i], background);
  return outcomes;
}

ThumbnailOutcome MakeThumbnail(const QString& path, COLORREF background) {
  const QFileInfo info(path);
  if (KindOf(path) == FileKind::kNone || !info.isFile())
    return {};
  const QString cachePath = ThumbnailCachePath(path);
  const QDateTime fileTime = info.lastModified();
  // A cache that opens lies in a folder that is there: the one open, fstat
  // and read of a warm browse.
  thread_local std::vector<char> packed;
  qint64 cacheTime = 0;
  bool canCache = false;
  if (ReadWhole(cachePath, packed, &cacheTime)) {
    canCache = true;
    if (cacheTime >= fileTime.toMSecsSinceEpoch()) {
      ThumbnailOutcome cached;
      cached.image = DecodeCache(packed);
      if (!cached.image.isNull()) {
        cached.valid = cached.fromCache = true;
        return cached;
      }
    }
    QFile::remove(cachePath);
  } else {
    const QFileInfo folder(info.path() + QLatin1Char('/') + QLatin1String(kCacheFolder));
    // A file of the folder's name is the user's: it stays, and nothing is cached.
    canCache = folder.isDir() || (!folder.exists() && QDir().mkpath(folder.filePath()));
    // Anything at the cache's name that is no readable cache file goes.
    if (canCache && QFileInfo::exists(cachePath) && !QFileInfo(cachePath).isDir())
      QFile::remove(cachePath);
  }
  ThumbnailOutcome outcome = DrawThumbnail(path, background);
  // A file that could not be drawn is never cached as good.
  if (outcome.valid && canCache)
    outcome.cached = WriteThumbnailCache(cachePath, outcome.image, fileTime);
  return outcome;
}
