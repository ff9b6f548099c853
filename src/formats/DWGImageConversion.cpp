// Foreign raster images and OLE frames into image entities and OLE objects.
#include "formats/DWGImageConversion.h"

#include "config/CConfiguration.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGValueChecks.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "util/PathHelpers.h"
#include "util/SortArrays.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kUprightTolerance = 1e-5;
// Larger files are not read into the drawing.
constexpr qint64 kMaxForeignImageBytes = qint64(1) << 30;

QString ExistingFile(const QString& path) {
  if (path.isEmpty())
    return {};
  if (QFileInfo(path).isFile())
    return path;
  const QString found = FindFileNoCase(path);
  return found != path && QFileInfo(found).isFile() ? found : QString();
}

// The picture kind Qt knows the file by; a file of another kind is not
// read, so a drawing cannot pull any file into itself.
bool IsReadablePicture(const QString& path) {
  if (QFileInfo(path).size() > kMaxForeignImageBytes)
    return false;
  QImageReader reader(path);
  return reader.canRead();
}

}  // namespace

bool IsWebImageName(const QString& stored) {
  return stored.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
         stored.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString FindForeignImageFile(const QString& stored, const QString& drawingPath, const QString& imageFolder) {
  if (stored.isEmpty() || IsWebImageName(stored))
    return {};
  const QString native = NativePathFromStored(stored);
  const QDir drawingFolder = QFileInfo(drawingPath).dir();
  const QString asStored = QFileInfo(native).isAbsolute() ? native : drawingFolder.filePath(native);
  if (QString found = ExistingFile(asStored); !found.isEmpty())
    return found;
  const QString name = QFileInfo(native).fileName();
  if (name.isEmpty())
    return {};
  if (QString found = ExistingFile(drawingFolder.filePath(name)); !found.isEmpty())
    return found;
  if (!imageFolder.isEmpty())
    if (QString found = ExistingFile(QDir(imageFolder).filePath(name)); !found.isEmpty())
      return found;
  return {};
}

void ConvertDWGImage(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  // Only upright images: a turned, skewed or tilted one is skipped unreported.
  const Point3D& u = entity.p1;
  const Point3D& v = entity.majorAxis;
  if (std::fabs(u.y) >= kUprightTolerance || std::fabs(u.z) >= kUprightTolerance ||
      std::fabs(v.x) >= kUprightTolerance || std::fabs(v.z) >= kUprightTolerance)
    return;
  const QString& name = entity.text;
  if (name.isEmpty()) {
    context.invalidObjects.Count(QStringLiteral("%1 (its image definition is missing)").arg(entity.type));
    return;
  }
  // The vectors are those of one pixel.
  const double width = context.ToLength(u.x * entity.scale.x);
  const double height = context.ToLength(v.y * entity.scale.y);
  if (!(width > 0.0) || !(height > 0.0) || width > kMaxDWGCoordinate || height > kMaxDWGCoordinate) {
    context.invalidObjects.Count(QStringLiteral("%1 (its size is out of range)").arg(entity.type));
    return;
  }
  const CConfiguration* configuration = GetConfiguration();
  const QString found =
      FindForeignImageFile(name, context.path, configuration ? configuration->ImagePath : QString());
  const bool picture = !found.isEmpty() && IsReadablePicture(found);
  if (IsWebImageName(name))
    AddUniqueString(context.imagesNotFetched, name);
  else if (found.isEmpty())
    AddUniqueString(context.imagesNotFound, name);
  else if (!picture)
    AddUniqueString(context.imagesNotPictures, found);
  if ((entity.flags & dxf::kImageShown) == 0)
    return;
  const CFPoint corner = context.ToPoint(entity.p0);
  // A picture that cannot be read shows the not-found one and keeps its link.
  auto image = std::make_unique<CBitmapObject>(corner, CFPoint(width, height), 0, picture ? found : QString());
  if (!picture)
    image->SetFileName(IsWebImageName(name) ? name : NativePathFromStored(name));
  image->SetFrameRect(CFRect(corner, CFPoint(corner.x + width, corner.y + height)));
  image->SetFade(std::clamp(entity.ratio, 0.0, 100.0) / 100.0);
  ApplyDWGCommonProperties(context, entity, image.get());
  output.Add(std::move(image));
}

void ConvertDWGOle2Frame(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const CFPoint a = context.ToPoint(entity.p0);
  const CFPoint b = context.ToPoint(entity.p1);
  const CFRect frame(a, b);
  if (entity.binary.isEmpty() || !(frame.Width() > 0.0) || !(frame.Height() > 0.0)) {
    context.invalidObjects.Count(QStringLiteral("%1 (its frame or data is missing)").arg(entity.type));
    return;
  }
  auto object = std::make_unique<COLEObject>();
  object->SetVertex(0, frame.BottomLeft());
  object->SetVertex(1, frame.TopRight());
  // The data is kept as stored: it is another program's, never read here.
  object->SetForeignFrameData(entity.binary);
  ApplyDWGCommonProperties(context, entity, object.get());
  object->FitToItemExtent();
  output.Add(std::move(object));
}
