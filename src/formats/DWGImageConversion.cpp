// Foreign raster images and OLE frames into image entities and OLE objects.
#include "formats/DWGImageConversion.h"

#include "config/Settings.h"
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
#include <QRectF>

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

// The part of the picture a clip boundary keeps, as fractions of the whole
// (x from the left, y from the top); false for none or the whole picture.
// Boundary vertices are pixel coordinates from the top-left pixel's centre.
bool ClipFractions(const dxf::Entity& entity, QRectF& part, bool& polygonal) {
  if ((entity.flags & dxf::kImageClipped) == 0 || entity.vertices.size() < 2)
    return false;
  const double w = entity.scale.x;
  const double h = entity.scale.y;
  double left = 1.0, top = 1.0, right = 0.0, bottom = 0.0;
  for (const dxf::PolylineVertex& vertex : entity.vertices) {
    const double fx = std::clamp((vertex.point.x + 0.5) / w, 0.0, 1.0);
    const double fy = std::clamp((vertex.point.y + 0.5) / h, 0.0, 1.0);
    if (!std::isfinite(fx) || !std::isfinite(fy))
      return false;
    left = std::min(left, fx);
    right = std::max(right, fx);
    top = std::min(top, fy);
    bottom = std::max(bottom, fy);
  }
  if (!(right > left) || !(bottom > top))
    return false;
  // A polygon that fills the rectangle around it is that rectangle.
  polygonal = false;
  if (entity.vertices.size() > 2) {
    double twiceArea = 0.0;
    for (size_t i = 0; i < entity.vertices.size(); ++i) {
      const Point3D& a = entity.vertices[i].point;
      const Point3D& b = entity.vertices[(i + 1) % entity.vertices.size()].point;
      twiceArea += (std::clamp(a.x + 0.5, 0.0, w) * std::clamp(b.y + 0.5, 0.0, h) -
                    std::clamp(b.x + 0.5, 0.0, w) * std::clamp(a.y + 0.5, 0.0, h));
    }
    const double box = (right - left) * w * (bottom - top) * h;
    polygonal = std::fabs(std::fabs(twiceArea) / 2.0 - box) > 1e-9 * std::max(1.0, box);
  }
  constexpr double kWhole = 1e-9;
  if (left < kWhole && top < kWhole && right > 1.0 - kWhole && bottom > 1.0 - kWhole)
    return false;
  part = QRectF(QPointF(left, top), QPointF(right, bottom));
  return true;
}

// Crops the image's picture to the part (whole pixels of the decoded
// picture): the image then holds the cropped picture as PNG bytes of its own,
// linked as the crop command names a crop, and covers only that part of its
// place. False, the image unchanged, when the picture cannot be cropped.
bool CropToPart(CBitmapObject& image, const QRectF& part, const CFPoint& corner, double width, double height) {
  if (!image.EnsureImage())
    return false;
  const QImage& whole = image.GetImageSource().Image();
  const int pw = whole.width();
  const int ph = whole.height();
  const int x0 = std::clamp(int(std::floor(part.left() * pw + 1e-6)), 0, pw - 1);
  const int y0 = std::clamp(int(std::floor(part.top() * ph + 1e-6)), 0, ph - 1);
  const int x1 = std::clamp(int(std::ceil(part.right() * pw - 1e-6)), x0 + 1, pw);
  const int y1 = std::clamp(int(std::ceil(part.bottom() * ph - 1e-6)), y0 + 1, ph);
  CISImageEx cropped;
  if (cropped.AttachImage(whole.copy(x0, y0, x1 - x0, y1 - y0)) != ImageError::kNone)
    return false;
  QByteArray png;
  if (cropped.WriteImageBytes(png, ImageKind::kPng) != ImageError::kNone)
    return false;
  QString name = image.GetFileName();
  const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > slash)
    name.truncate(dot);
  image.SetFileName(name + QStringLiteral("-Cropped.png"));
  image.SetFileData(png);
  const CFPoint partCorner(corner.x + width * x0 / pw, corner.y + height * (ph - y1) / ph);
  const CFSize partSize(width * (x1 - x0) / pw, height * (y1 - y0) / ph);
  image.SetVertex(0, partCorner);
  image.SetVertex(1, CFPoint(partSize.cx, partSize.cy));
  image.SetSize(partSize);
  image.SetFrameRect(CFRect(partCorner, CFPoint(partCorner.x + partSize.cx, partCorner.y + partSize.cy)));
  return true;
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
  // Only upright images: a turned, skewed or tilted one is named in the report.
  const Point3D& u = entity.p1;
  const Point3D& v = entity.majorAxis;
  if (std::fabs(u.y) >= kUprightTolerance || std::fabs(u.z) >= kUprightTolerance ||
      std::fabs(v.x) >= kUprightTolerance || std::fabs(v.z) >= kUprightTolerance) {
    context.notConverted.Count(QStringLiteral("%1 (turned, skewed or tilted)").arg(entity.type));
    return;
  }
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
  const Settings* configuration = GetSettingValues();
  const QString found =
      FindForeignImageFile(name, context.path, configuration ? configuration->ImagePath : QString());
  const bool picture = !found.isEmpty() && IsReadablePicture(found);
  if (IsWebImageName(name))
    AddUniqueString(context.imagesNotFetched, name);
  else if (found.isEmpty())
    AddUniqueString(context.imagesNotFound, name);
  else if (!picture)
    AddUniqueString(context.imagesNotPictures, found);
  if ((entity.flags & dxf::kImageShown) == 0) {
    context.notConverted.Count(QStringLiteral("%1 (not shown)").arg(entity.type));
    return;
  }
  const CFPoint corner = context.ToPoint(entity.p0);
  // A picture that cannot be read shows the not-found one and keeps its link.
  auto image = std::make_unique<CBitmapObject>(corner, CFPoint(width, height), 0, picture ? found : QString());
  if (!picture)
    image->SetFileName(IsWebImageName(name) ? name : NativePathFromStored(name));
  image->SetFrameRect(CFRect(corner, CFPoint(corner.x + width, corner.y + height)));
  // A placeholder keeps the whole place: its link still names the whole picture.
  QRectF part;
  bool polygonal = false;
  if (picture && ClipFractions(entity, part, polygonal) && CropToPart(*image, part, corner, width, height) &&
      polygonal)
    ++context.polygonalImageClips;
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
