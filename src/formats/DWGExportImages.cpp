// Image entities and OLE objects of an export: an image goes out (DXF or
// DWG) linking a copy of its picture beside the output file, an OLE object
// that came from a foreign drawing goes back out as the OLE frame it was.
#include "formats/DWGExport.h"
#include "formats/DWGExportKinds.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "images/NotFoundPicture.h"
#include "util/ObjectTypeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The copy of the picture's bytes beside the output: the image's own file
// name, or a numbered one when a different file already has that name, so
// that no file of the user's is replaced. Empty when it cannot be written.
QString CopyBesideOutput(const CBitmapObject& image, const QString& outputPath) {
  const QByteArray& bytes = image.GetFileData();
  const QFileInfo linked(image.GetFileName());
  const QDir folder = QFileInfo(outputPath).dir();
  const QString base = linked.completeBaseName().isEmpty() ? QStringLiteral("image") : linked.completeBaseName();
  const QString suffix = linked.suffix().isEmpty() ? QString() : QLatin1Char('.') + linked.suffix();
  for (int n = 1; n < 1000; ++n) {
    const QString name = n == 1 ? base + suffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
    const QString target = folder.filePath(name);
    QFile file(target);
    if (file.exists()) {
      if (file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes)
        return target;
      continue;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
      file.close();
      file.remove();
      return {};
    }
    return target;
  }
  return {};
}

// x and y alike to well below a drawing's precision.
bool SameOlePlace(const Point3D& a, const Point3D& b) {
  const auto same = [](double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max({1.0, std::fabs(u), std::fabs(v)}); };
  return same(a.x, b.x) && same(a.y, b.y);
}

}  // namespace

namespace DWGExportKinds {

void ExportImage(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                 int /*depth*/) {
  const auto& image = static_cast<const CBitmapObject&>(object);
  // An R12 DXF has no image entity.
  const bool r12 = context.WritesR12();
  if (r12 || !image.EnsureImage() || image.GetPixelWidth() <= 0 || image.GetPixelHeight() <= 0) {
    context.NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  dxf::Entity entity;
  entity.type = QStringLiteral("IMAGE");
  // A picture whose file was missing keeps pointing where it was looked for.
  const bool placeholder = image.GetFileData() == NotFoundPictureBytes();
  entity.text = placeholder ? image.GetFileName() : CopyBesideOutput(image, context.path);
  if (entity.text.isEmpty()) {
    context.NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  CFPoint c0, c1, c2, c3;
  image.GetCorners(c0, c1, c2, c3);
  const double pixelsX = image.GetPixelWidth();
  const double pixelsY = image.GetPixelHeight();
  entity.p0 = context.ToDWGPointFlat(c0.x, c0.y);
  // The vectors of one pixel along the bottom and the left edge: a turned image stays turned.
  entity.p1 = {context.ToDWGLength((c1.x - c0.x) / pixelsX), context.ToDWGLength((c1.y - c0.y) / pixelsX), 0.0};
  entity.majorAxis = {context.ToDWGLength((c3.x - c0.x) / pixelsY), context.ToDWGLength((c3.y - c0.y) / pixelsY),
                      0.0};
  entity.scale = {pixelsX, pixelsY, 1.0};
  entity.flags = dxf::kImageShown | dxf::kImageShownUnaligned;
  entity.ratio = image.GetFade() * 100.0;
  entity.kind = dxf::EntityKind::kImage;
  context.SetEntityProperties(entity, object);
  output.push_back(std::move(entity));
}

void ExportOleFrame(DWGExportContext& context, const CDrawObject& object, std::vector<dxf::Entity>& output,
                    int /*depth*/) {
  const auto& ole = static_cast<const COLEObject&>(object);
  // An item of this program's own files is another program's framework's
  // record, not frame data: it cannot be written as a frame.
  if (!ole.HoldsForeignFrame() || ole.GetItemData().isEmpty() || context.WritesR12()) {
    context.NoteNotWritten(GetObjectTypeName(&object));
    return;
  }
  const CFRect r = ole.Extents();
  dxf::Entity entity;
  entity.type = QStringLiteral("OLE2FRAME");
  entity.kind = dxf::EntityKind::kOle;
  entity.p0 = context.ToDWGPointFlat(r.left, r.top);
  entity.p1 = context.ToDWGPointFlat(r.right, r.bottom);
  entity.flags = dxf::kOleEmbedded;
  entity.tag = QStringLiteral("OLE");
  entity.binary = ole.GetItemData();
  // The place inside the data follows a move or a new size; an unmoved
  // frame keeps its bytes exactly, unit rounding aside.
  Point3D upperLeft, lowerRight;
  if (dxf::ReadOleFrameCorners(entity.binary, upperLeft, lowerRight) &&
      !(SameOlePlace(upperLeft, entity.p0) && SameOlePlace(lowerRight, entity.p1)))
    (void)dxf::WriteOleFrameCorners(entity.binary, entity.p0, entity.p1);
  context.SetEntityProperties(entity, object);
  output.push_back(std::move(entity));
}

}  // namespace DWGExportKinds
