// Thumbnails of native files and their cache.
#include "components/ui/browser/Thumbnails.h"

#include "components/ui/browser/FileDocument.h"

#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "platform/CompressedFile.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <libdeflate.h>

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

bool IsNativeName(const QString& path, bool& component) {
  const QString tail = path.right(4);
  component = tail.compare(QLatin1String(".zqc"), Qt::CaseInsensitive) == 0;
  return component || tail.compare(QLatin1String(".zqd"), Qt::CaseInsensitive) == 0;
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
  bool component = false;
  if (!IsNativeName(path, component) || !QFileInfo(path).isFile())
    return outcome;
  BrowserFileDocument document;
  BrowserFileContext context(GetDrawObjectContext(), document);
  ScopedDrawObjectContext scope(context);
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

QImage ReadThumbnailCache(const QString& cachePath) {
  QFile file(cachePath);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // The cache is one whole gzip member: read at once and inflated in one
  // call, a warm browse costs little more than reading the files.
  const QByteArray packed = file.readAll();
  QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
  const qsizetype expected = image.sizeInBytes();
  thread_local std::vector<uchar> unpacked;
  unpacked.resize(size_t(expected) + 4);
  thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> kDecompressor(
      libdeflate_alloc_decompressor());
  size_t got = 0;
  if (!kDecompressor ||
      libdeflate_gzip_decompress(kDecompressor.get(), packed.constData(), size_t(packed.size()), unpacked.data(),
                                 unpacked.size(), &got) != LIBDEFLATE_SUCCESS ||
      got != unpacked.size() || qFromLittleEndian<quint32>(unpacked.data()) != quint32(expected))
    return {};
  std::memcpy(image.bits(), unpacked.data() + 4, size_t(expected));
  return image;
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
  uchar countBytes[4];
  qToLittleEndian<quint32>(quint32(bits.sizeInBytes()), countBytes);
  const bool written = stream.write(reinterpret_cast<const char*>(countBytes), 4) == 4 &&
                       stream.write(reinterpret_cast<const char*>(bits.constBits()), bits.sizeInBytes()) ==
                           bits.sizeInBytes() &&
                       stream.Finish();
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

ThumbnailOutcome MakeThumbnail(const QString& path, COLORREF background) {
  bool component = false;
  const QFileInfo info(path);
  if (!IsNativeName(path, component) || !info.isFile())
    return {};
  const QString cachePath = ThumbnailCachePath(path);
  const QFileInfo folder(info.path() + QLatin1Char('/') + QLatin1String(kCacheFolder));
  // A file of the folder's name is the user's: it stays, and nothing is cached.
  bool canCache = !folder.exists() || folder.isDir();
  bool folderIsNew = false;
  if (canCache && !folder.exists()) {
    folderIsNew = QDir().mkpath(folder.filePath());
    canCache = folderIsNew;
  }
  const QDateTime fileTime = info.lastModified();
  if (canCache && !folderIsNew) {
    const QFileInfo cache(cachePath);
    if (cache.isFile()) {
      if (cache.lastModified() >= fileTime) {
        ThumbnailOutcome cached;
        cached.image = ReadThumbnailCache(cachePath);
        if (!cached.image.isNull()) {
          cached.valid = cached.fromCache = true;
          return cached;
        }
      }
      QFile::remove(cachePath);
    }
  }
  ThumbnailOutcome outcome = DrawThumbnail(path, background);
  // A file that could not be drawn is never cached as good.
  if (outcome.valid && canCache)
    outcome.cached = WriteThumbnailCache(cachePath, outcome.image, fileTime);
  return outcome;
}
