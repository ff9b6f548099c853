// Thumbnails of native files and their cache.
#include "components/ui/browser/Thumbnails.h"

#include "components/ui/browser/FileDocument.h"

#include "components/CComponentPlace.h"
#include "config/Palette.h"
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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
  const Settings* configuration = GetSettingValues();
  COLORREF colour = configuration ? GetMenuTextColor() : RGB(255, 255, 255);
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
// most 256 colours is kept as a palette instead: a 16-bit colour count c, c
// RGB32 values, then each row's palette indices packed at 1, 2, 4 or 8 bits,
// first pixel in the highest bits; N tells which. Any other N is a cache of
// another form, drawn again and rewritten.
//
// This build writes one stored (not deflated) block, one bit per pixel for
// two colours and eight for more, and pads the member's extra field so that
// the rows start on a 16-byte boundary of the file: read whole into a block
// of its own, the file is the picture's memory. Earlier builds deflated the
// payload and packed 2 and 4 bits too; those caches are still read.
constexpr qsizetype kPixels = qsizetype(kThumbnailWidth) * kThumbnailHeight;
constexpr qsizetype kDirectBytes = kPixels * 4;
constexpr int kMaxPaletteColours = 256;
constexpr qsizetype kMaxPayload = 4 + kDirectBytes;
constexpr int kDirectBits = 32;

constexpr qsizetype RowBytes(int bits) {
  return qsizetype(kThumbnailWidth) * bits / 8;
}
constexpr qsizetype PaletteBytes(int colours, int bits) {
  return 2 + qsizetype(colours) * 4 + RowBytes(bits) * kThumbnailHeight;
}

// gzip member header: deflate, only the extra field flagged, no time, OS byte
// as the native files have it.
constexpr uchar kStoredHeader[10] = {0x1F, 0x8B, 0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B};
// The extra field's one subfield, which holds the padding.
constexpr uchar kPadTag[2] = {'T', 'v'};
constexpr qsizetype kRowAlignment = 16;
// Header, XLEN, subfield tag and length, the stored block's five bytes.
constexpr qsizetype kStoredLead = 10 + 2 + 4 + 5;
constexpr qsizetype kTrailer = 8;

struct FreeDeleter {
  void operator()(uchar* block) const { std::free(block); }
};
using Block = std::unique_ptr<uchar, FreeDeleter>;

// The whole file in one read into a block of its own: open, size and time
// from one fstat, read.
bool ReadWhole(const QString& path, Block& bytes, size_t& size, qint64* modified) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            status.st_size <= 4 * kMaxPayload;
  if (ok) {
    size = size_t(status.st_size);
    bytes.reset(static_cast<uchar*>(std::malloc(size)));
    ok = bytes != nullptr;
    size_t got = 0;
    while (ok && got < size) {
      const ssize_t n = ::read(fd, bytes.get() + got, size - got);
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

// The modification time in milliseconds, as the cache's own is read, of a
// file that is there and is no folder.
bool FileTime(const QString& path, qint64& modified) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
  return true;
}

// Where a payload's pixels are and how they are kept.
struct PayloadForm {
  int bits = 0;  // per pixel; kDirectBits for the pixels themselves
  int colours = 0;
  qsizetype pixels = 0;  // offset of the first row in the payload
};

std::optional<PayloadForm> FormOf(const uchar* payload, qsizetype count) {
  if (count == kDirectBytes)
    return PayloadForm{kDirectBits, 0, 0};
  if (count < 2)
    return std::nullopt;
  const int colours = qFromLittleEndian<quint16>(payload);
  if (colours < 1 || colours > kMaxPaletteColours)
    return std::nullopt;
  for (const int bits : {1, 2, 4, 8}) {
    if ((1 << bits) >= colours && count == PaletteBytes(colours, bits))
      return PayloadForm{bits, colours, 2 + 4 * qsizetype(colours)};
  }
  return std::nullopt;
}

// Every index the rows can hold has a colour: those past the palette (only
// a faulty writer makes them) show the first.
QList<QRgb> ColourTable(const uchar* payload, const PayloadForm& form) {
  QList<QRgb> table(qsizetype(1) << std::min(form.bits, 8));
  QRgb* colour = table.data();
  for (int i = 0; i < form.colours; ++i)
    colour[i] = qFromLittleEndian<quint32>(payload + 2 + 4 * i) | 0xFF000000u;
  std::fill(colour + form.colours, colour + table.size(), colour[0]);
  return table;
}

QImage::Format ImageFormat(int bits) {
  return bits == kDirectBits ? QImage::Format_RGB32
         : bits == 1         ? QImage::Format_Mono
                             : QImage::Format_Indexed8;
}

// Rows of indices packed at Bits per pixel into the 8-bit picture: each
// packed byte stands for 8 / Bits pixels, looked up once.
template <int Bits>
void UnpackRows(QImage& image, const uchar* packedRow) {
  constexpr int kPerByte = 8 / Bits;
  constexpr unsigned kMask = (1u << Bits) - 1u;
  constexpr qsizetype kRowBytes = RowBytes(Bits);
  std::array<std::array<uchar, kPerByte>, 256> spans{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (int k = 0; k < kPerByte; ++k)
      spans[byte][size_t(k)] = uchar((byte >> (8 - Bits * (k + 1))) & kMask);
  for (int y = 0; y < kThumbnailHeight; ++y, packedRow += kRowBytes) {
    uchar* row = image.scanLine(y);
    for (qsizetype i = 0; i < kRowBytes; ++i, row += kPerByte)
      std::memcpy(row, spans[packedRow[i]].data(), kPerByte);
  }
}

// A picture of its own from a payload of any form (a cache of an earlier build).
QImage CopyPicture(const uchar* payload, qsizetype count) {
  const std::optional<PayloadForm> form = FormOf(payload, count);
  if (!form)
    return {};
  const bool unpacked = form->bits == 2 || form->bits == 4;
  QImage image(kThumbnailWidth, kThumbnailHeight,
               unpacked ? QImage::Format_Indexed8 : ImageFormat(form->bits));
  if (image.isNull())
    return {};
  const uchar* rows = payload + form->pixels;
  if (form->bits == 2) {
    UnpackRows<2>(image, rows);
  } else if (form->bits == 4) {
    UnpackRows<4>(image, rows);
  } else {
    const qsizetype rowBytes = RowBytes(form->bits);
    for (int y = 0; y < kThumbnailHeight; ++y)
      std::memcpy(image.scanLine(y), rows + y * rowBytes, size_t(rowBytes));
  }
  if (form->bits != kDirectBits)
    image.setColorTable(ColourTable(payload, *form));
  return image;
}

// The picture straight over the file's block when the file is this build's
// stored form with its rows aligned; a null image otherwise.
QImage WrapStored(Block& bytes, size_t size) {
  const uchar* file = bytes.get();
  if (size < size_t(kStoredLead + 4 + kTrailer) ||
      std::memcmp(file, kStoredHeader, sizeof kStoredHeader) != 0)
    return {};
  const qsizetype extra = qFromLittleEndian<quint16>(file + 10);
  if (extra < 4 || std::memcmp(file + 12, kPadTag, 2) != 0 ||
      qFromLittleEndian<quint16>(file + 14) != extra - 4)
    return {};
  const qsizetype block = 12 + extra;
  if (qsizetype(size) < block + 5 + kTrailer || file[block] != 0x01)
    return {};
  const quint16 length = qFromLittleEndian<quint16>(file + block + 1);
  if (quint16(~qFromLittleEndian<quint16>(file + block + 3)) != length ||
      qsizetype(size) != block + 5 + length + kTrailer)
    return {};
  const uchar* stored = file + block + 5;
  if (qFromLittleEndian<quint32>(stored + length + 4) != length ||
      qFromLittleEndian<quint32>(stored + length) != quint32(libdeflate_crc32(0, stored, length)) ||
      length < 4 || qFromLittleEndian<quint32>(stored) != quint32(length - 4))
    return {};
  const uchar* payload = stored + 4;
  const std::optional<PayloadForm> form = FormOf(payload, length - 4);
  if (!form || form->bits == 2 || form->bits == 4 ||
      reinterpret_cast<quintptr>(payload + form->pixels) % kRowAlignment != 0)
    return {};
  uchar* rows = bytes.get() + (payload + form->pixels - file);
  QImage image(
      rows, kThumbnailWidth, kThumbnailHeight, RowBytes(form->bits), ImageFormat(form->bits),
      [](void* block) { std::free(block); }, bytes.get());
  if (image.isNull())
    return {};
  // The picture owns the block now.
  bytes.release();
  if (form->bits != kDirectBits)
    image.setColorTable(ColourTable(payload, *form));
  return image;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

QImage DecodeCache(Block& bytes, size_t size) {
  if (QImage wrapped = WrapStored(bytes, size); !wrapped.isNull())
    return wrapped;
  thread_local std::vector<uchar> unpacked(static_cast<size_t>(kMaxPayload));
  thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> kDecompressor(
      libdeflate_alloc_decompressor());
  size_t got = 0;
  if (!kDecompressor ||
      libdeflate_gzip_decompress(kDecompressor.get(), bytes.get(), size, unpacked.data(), unpacked.size(),
                                 &got) != LIBDEFLATE_SUCCESS ||
      got < 4 || qFromLittleEndian<quint32>(unpacked.data()) != got - 4)
    return {};
  return CopyPicture(unpacked.data() + 4, qsizetype(got) - 4);
}

// The byte count and payload: a palette at one bit for two colours, at eight
// for up to 256, else the pixels. pixelsAt is where the rows start in it.
QByteArray EncodePayload(const QImage& bits, qsizetype& pixelsAt) {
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
    pixelsAt = 4;
    return payload;
  }
  const int colours = int(palette.size());
  const int bitsPer = colours <= 2 ? 1 : 8;
  payload.resize(4 + PaletteBytes(colours, bitsPer));
  payload.fill(0);
  char* out = payload.data();
  qToLittleEndian<quint32>(quint32(PaletteBytes(colours, bitsPer)), out);
  qToLittleEndian<quint16>(quint16(colours), out + 4);
  for (int i = 0; i < colours; ++i)
    qToLittleEndian<quint32>(palette[size_t(i)], out + 6 + 4 * i);
  pixelsAt = 6 + 4 * qsizetype(colours);
  auto* packed = reinterpret_cast<uchar*>(out + pixelsAt);
  if (bitsPer == 8) {
    std::memcpy(packed, indices.constData(), size_t(kPixels));
  } else {
    for (qsizetype i = 0; i < kPixels; ++i)
      packed[i / 8] |= uchar(uchar(indices[i]) << (7 - i % 8));
  }
  return payload;
}

// The payload as one gzip member of one stored block, its rows aligned.
QByteArray StoredMember(const QByteArray& payload, qsizetype pixelsAt) {
  const qsizetype pad = (kRowAlignment - (kStoredLead + pixelsAt) % kRowAlignment) % kRowAlignment;
  QByteArray file(kStoredLead + pad + payload.size() + kTrailer, '\0');
  auto* out = reinterpret_cast<uchar*>(file.data());
  std::memcpy(out, kStoredHeader, sizeof kStoredHeader);
  qToLittleEndian<quint16>(quint16(4 + pad), out + 10);
  std::memcpy(out + 12, kPadTag, 2);
  qToLittleEndian<quint16>(quint16(pad), out + 14);
  uchar* block = out + 16 + pad;
  const auto length = quint16(payload.size());
  block[0] = 0x01;  // the final block, stored
  qToLittleEndian<quint16>(length, block + 1);
  qToLittleEndian<quint16>(quint16(~length), block + 3);
  std::memcpy(block + 5, payload.constData(), size_t(payload.size()));
  qToLittleEndian<quint32>(quint32(libdeflate_crc32(0, payload.constData(), size_t(payload.size()))),
                           block + 5 + length);
  qToLittleEndian<quint32>(quint32(payload.size()), block + 5 + length + 4);
  return file;
}

}  // namespace

QImage ReadThumbnailCache(const QString& cachePath) {
  Block bytes;
  size_t size = 0;
  if (!ReadWhole(cachePath, bytes, size, nullptr))
    return {};
  return DecodeCache(bytes, size);
}

bool WriteThumbnailCache(const QString& cachePath, const QImage& image, const QDateTime& fileTime) {
  const QImage bits = image.convertToFormat(QImage::Format_RGB32);
  if (bits.width() != kThumbnailWidth || bits.height() != kThumbnailHeight)
    return false;
  qsizetype pixelsAt = 0;
  const QByteArray payload = EncodePayload(bits, pixelsAt);
  const QByteArray member = StoredMember(payload, pixelsAt);
  QSaveFile file(cachePath);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (file.write(member) != member.size()) {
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
    qint64 fileTime = 0;
    if (KindOf(path) == FileKind::kNone || !FileTime(path, fileTime))
      return std::nullopt;
    Block bytes;
    size_t size = 0;
    qint64 cacheTime = 0;
    if (!ReadWhole(ThumbnailCachePath(path), bytes, size, &cacheTime) || cacheTime < fileTime)
      return std::nullopt;
    ThumbnailOutcome cached;
    cached.image = DecodeCache(bytes, size);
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
  qint64 fileTime = 0;
  if (KindOf(path) == FileKind::kNone || !FileTime(path, fileTime))
    return {};
  const QString cachePath = ThumbnailCachePath(path);
  // A cache that opens lies in a folder that is there: the one open, fstat
  // and read of a warm browse.
  Block bytes;
  size_t size = 0;
  qint64 cacheTime = 0;
  bool canCache = false;
  if (ReadWhole(cachePath, bytes, size, &cacheTime)) {
    canCache = true;
    if (cacheTime >= fileTime) {
      ThumbnailOutcome cached;
      cached.image = DecodeCache(bytes, size);
      if (!cached.image.isNull()) {
        cached.valid = cached.fromCache = true;
        return cached;
      }
    }
    QFile::remove(cachePath);
  } else {
    const QFileInfo folder(QFileInfo(path).path() + QLatin1Char('/') + QLatin1String(kCacheFolder));
    // A file of the folder's name is the user's: it stays, and nothing is cached.
    canCache = folder.isDir() || (!folder.exists() && QDir().mkpath(folder.filePath()));
    // Anything at the cache's name that is no readable cache file goes.
    if (canCache && QFileInfo::exists(cachePath) && !QFileInfo(cachePath).isDir())
      QFile::remove(cachePath);
  }
  ThumbnailOutcome outcome = DrawThumbnail(path, background);
  // A file that could not be drawn is never cached as good.
  if (outcome.valid && canCache)
    outcome.cached = WriteThumbnailCache(cachePath, outcome.image, QDateTime::fromMSecsSinceEpoch(fileTime));
  return outcome;
}
