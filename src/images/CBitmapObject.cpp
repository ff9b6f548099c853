// The raster image entity's data, stored record, link to its file, pages,
// decoding and geometry (hit tests, extents, transforms, snap points).
#include "images/CBitmapObject.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/SnapCandidates.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "images/NotFoundPicture.h"
#include "images/TiffImages.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstring>

// Each picture carries the whole bytes of its file, and those bytes are the source from which
// pixels are decoded on demand. EnsureImage fills the decoded picture, and InvalidateExtents
// throws it away with the pyramid whenever geometry, data or page change. The placement is one
// insertion corner, a size and an angle; GetCorners turns these into four points, on which the
// extents, picking, outline and snapping code builds. The linked file is read by the constructor
// that takes a file name, by ReadLinkedFile and by ReloadPage. Serialize reads and writes three
// layouts, told apart by the first string of the record.
IMPLEMENT_SERIAL(CBitmapObject, CDrawObject, 1, ClassCategory::entity);

namespace {

const QString kV4Tag = QStringLiteral("**V4ENHANCED**");
const QString kV5Tag = QStringLiteral("**V5ENHANCED**");
constexpr int kV5BlockBytes = 16;
// The snap kind of an image's corners, edge midpoints and centre.
constexpr int kImageSnapKind = 12;

// fmod keeps the sign of its input, so -pi/2 stays negative and becomes 3 pi/2 by adding a turn. A
// tiny negative such as -1e-20 rounds to exactly 2 pi in that addition; the last test brings it
// back to 0, so the result stays below 2 pi. An angle that is not finite becomes 0.
double NormalizedImageAngle(double angle) {
  if (!std::isfinite(angle))
    return 0.0;
  angle = std::fmod(angle, 2.0 * kPi);
  if (angle < 0.0)
    angle += 2.0 * kPi;
  if (angle >= 2.0 * kPi)
    angle = 0.0;
  return angle;
}

// Each cross product tells on which side of an edge p lies; p is outside only when the signs are
// mixed. For (0,0), (1,0), (0,1) the point (0.25,0.25) gives 0.25, 0.5, 0.25 and is inside, while
// (1,1) gives 1 and -1 and is outside. Either winding works, and a point on an edge gives 0 and
// counts as inside.
bool InTriangle(const CFPoint& p, const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const auto side = [](const CFPoint& u, const CFPoint& v, const CFPoint& w) {
    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
  };
  const double d1 = side(a, b, p);
  const double d2 = side(b, c, p);
  const double d3 = side(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

CFPoint Mapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

// The not-found picture, written to the CFG folder once.
QString NotFoundPicturePath() {
  const QString path = GetCfgPath() + QStringLiteral("ImageFileNotFound.JPG");
  if (!QFileInfo::exists(path)) {
    const QByteArray bytes = NotFoundPictureBytes();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(bytes);
  }
  // The path is returned even when the file could not be written; ReadLinkedFile finds that out
  // when its open fails.
  return path;
}

}  // namespace

CBitmapObject::CBitmapObject() {
  Reset();
  // Vertex 0 is the insertion corner and vertex 1 the size. Both must exist from the start,
  // because Serialize and Transform set them by index.
  AddVertex(CFPoint());
  AddVertex(CFPoint());
}

CBitmapObject::CBitmapObject(const CFPoint& insertion, const CFPoint& size, int layer, const QString& fileName)
    : CDrawObject(0, 0, layer, 0) {
  Reset();
  AddVertex(insertion);
  AddVertex(size);
  m_fileName = fileName;
  m_size = CFSize(size);
  ReadLinkedFile();
}

CBitmapObject::~CBitmapObject() = default;

// Used by the constructors and before loading. The vertices are left alone, so the constructors
// add theirs afterwards.
void CBitmapObject::Reset() {
  m_fileData.clear();
  m_fileName.clear();
  m_reserved = 0;
  m_reserved2 = 0;
  m_frameRect = CFRect();
  m_textureId = 0;
  m_rotation = 0.0;
  m_size = CFSize();
  m_fade = 0.0;
  m_page = 0;
  m_imageSource.Clear();
  m_pyramid.Clear();
}

int CBitmapObject::GetTypeCode() const {
  return EntityType::kRasterImage;
}

void CBitmapObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The base record carries the size as vertex 1 and the angle as the stored value, so both are
    // brought up to date before it is written. Elsewhere m_size and m_rotation are the working
    // values, and vertex 1 may lag behind them.
    SetVertex(1, CFPoint(m_size.cx, m_size.cy));
    SetStoredValue(m_rotation);
    CDrawObject::Serialize(ar);
    const int version = GetFileVersion();
    if (version < 4) {
      ar << m_fileName;
    } else {
      ar << (version == 4 ? kV4Tag : kV5Tag);
      ar << qint32(m_reserved) << m_fileName;
      m_frameRect.Serialize(ar);
      if (version >= 5) {
        ar << qint32(kV5BlockBytes) << m_fade << qint32(m_page) << qint32(m_reserved2);
      }
    }
    if (m_fileData.isEmpty()) {
      // An entity without data stores one byte.
      ar << qint32(1) << quint8(1);
    } else {
      ar << qint32(m_fileData.size());
      ar.Write(m_fileData.constData(), m_fileData.size());
    }
    return;
  }

  Reset();
  CDrawObject::Serialize(ar);
  QString text;
  ar >> text;
  // In the oldest layout this string is already the file name; in the newer ones it is a tag, and
  // the name follows after a reserved value.
  if (text == kV4Tag || text == kV5Tag) {
    qint32 reserved = 0;
    ar >> reserved >> m_fileName;
    m_reserved = reserved;
    m_frameRect.Serialize(ar);
    if (text == kV5Tag) {
      qint32 length = 0;
      // A negative length must be refused before the cast below, where -1 would turn into
      // 18446744073709551615.
      ar >> length;
      if (length < 0)
        throw CInvalidArgException(QStringLiteral("negative image block length"));
      ar.CheckAvailable(quint64(length));
      // The whole declared length is read, even beyond 16 bytes, so that the archive then stands
      // at the count of the picture data.
      QByteArray block(length, '\0');
      ar.Read(block.data(), block.size());
      // The first 16 bytes are the fade, the page and a reserved value; a
      // shorter block fills only the leading ones.
      unsigned char v5[kV5BlockBytes] = {};
      // The buffer starts with the values Reset left, so fields that a short block lacks keep
      // them: a block of 12 bytes sets the fade and the page and leaves the second reserved value
      // 0.
      std::memcpy(v5, &m_fade, sizeof(double));
      const qint32 page = m_page;
      const qint32 reserved2 = m_reserved2;
      std::memcpy(v5 + 8, &page, 4);
      std::memcpy(v5 + 12, &reserved2, 4);
      CopyStoredBlock(v5, block.constData(), length, kV5BlockBytes);
      std::memcpy(&m_fade, v5, sizeof(double));
      qint32 readPage = 0;
      qint32 readReserved = 0;
      std::memcpy(&readPage, v5 + 8, 4);
      std::memcpy(&readReserved, v5 + 12, 4);
      m_page = readPage;
      m_reserved2 = readReserved;
    }
  } else {
    m_fileName = text;
  }
  quint32 count = 0;
  ar >> count;
  if (count > 0) {
    // The count comes from the file, so it is checked before a buffer of that size is allocated.
    ar.CheckAvailable(count);
    m_fileData = QByteArray(qsizetype(count), Qt::Uninitialized);
    if (ar.Read(m_fileData.data(), m_fileData.size()) != m_fileData.size())
      throw CArchiveException(CArchiveException::endOfFile);
  }
  if (!std::isfinite(m_fade))
    m_fade = 0.0;
  // Undoes what storing did: the angle and the size come back out of the base record, which has
  // been read by now.
  m_rotation = NormalizedImageAngle(GetStoredValue());
  m_size = CFSize(Vertex(1));
  InvalidateExtents();
}

void CBitmapObject::SetFileData(const QByteArray& data) {
  m_fileData = data;
  InvalidateExtents();
}

// The old pixels are dropped before the new bytes arrive; otherwise EnsureImage would find them
// and decode nothing. When the link cannot be opened, m_fileName itself changes to the path of the
// not-found picture, so the former link is lost.
void CBitmapObject::ReadLinkedFile() {
  m_fileData.clear();
  InvalidateExtents();
  QFile file(m_fileName);
  if (m_fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    m_fileName = NotFoundPicturePath();
    file.setFileName(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
      // The CFG folder cannot be written: the picture comes from the program.
      m_fileData = NotFoundPictureBytes();
      return;
    }
  }
  m_fileData = file.readAll();
  EnsureImage();
}

bool CBitmapObject::UpdateImage(QString& message) {
  return ReloadPage(m_page, message);
}

// Shared by UpdateImage and SetPage. Page, data and pixels change together at the end, after the
// last point where it can fail.
bool CBitmapObject::ReloadPage(int page, QString& message) {
  message.clear();
  QFile file(m_fileName);
  if (!QFileInfo(m_fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
    message = QStringLiteral("Original filename not found: %1").arg(m_fileName);
    return false;
  }
  // The new bytes replace the picture only once they decode: a damaged file
  // leaves the image as it was.
  const QByteArray data = file.readAll();
  CISImageEx trial;
  const int result = trial.ReadImageMemory(data, ImageKind::kNone, page, kMaxDecodedPixels);
  if (result != ImageError::kNone) {
    message = QStringLiteral("The image %1 cannot be read: %2").arg(m_fileName, CISImageEx::GetErrorText(result));
    return false;
  }
  m_page = page;
  m_fileData = data;
  // This must come before TakeOver, since it clears m_imageSource and would discard the picture
  // just decoded.
  InvalidateExtents();
  m_imageSource.TakeOver(trial);
  return true;
}

CFRect CBitmapObject::GetFrameRect() const {
  if (m_frameRect.IsEmpty())
    return Extents();
  return m_frameRect;
}

void CBitmapObject::SetSize(const CFSize& size) {
  m_size = size;
  InvalidateExtents();
}

void CBitmapObject::SetAngle(double angle) {
  m_rotation = NormalizedImageAngle(angle);
  InvalidateExtents();
}

// The height runs a quarter turn anticlockwise from the width. With the insertion at (10,20), a
// size of 4 by 2 and an angle of pi/2, the corners are (10,20), (10,24), (8,24) and (8,20).
void CBitmapObject::GetCorners(CFPoint& c0, CFPoint& c1, CFPoint& c2, CFPoint& c3) const {
  const double a = m_rotation;
  const CFPoint along(std::cos(a), std::sin(a));
  const CFPoint up(std::cos(a + kPi / 2.0), std::sin(a + kPi / 2.0));
  c0 = Vertex(0);
  c1 = CFPoint(c0.x + m_size.cx * along.x, c0.y + m_size.cx * along.y);
  c2 = CFPoint(c1.x + m_size.cy * up.x, c1.y + m_size.cy * up.y);
  c3 = CFPoint(c0.x + m_size.cy * up.x, c0.y + m_size.cy * up.y);
}

int CBitmapObject::GetPageCount() const {
  return TiffPageCount(m_fileData);
}

bool CBitmapObject::SetPage(int page, QString& message) {
  message.clear();
  // The limit comes from the data held here, though the page is then read from the linked file.
  // Data that is no TIFF has 0 pages, so every page is ignored, with true and an empty message.
  if (page < 0 || page >= GetPageCount())
    return true;
  return ReloadPage(page, message);
}

// Const because it only fills mutable caches, which lets const queries trigger the decoding. The
// pyramid is emptied first, as its levels belong to the former pixels.
bool CBitmapObject::EnsureImage() const {
  if (m_imageSource.HasPixels())
    return true;
  m_pyramid.Clear();
  if (m_fileData.isEmpty()) {
    m_decodeError = ImageError::kBadParam;
    return false;
  }
  m_decodeError = m_imageSource.ReadImageMemory(m_fileData, ImageKind::kNone, m_page, kMaxDecodedPixels);
  if (m_decodeError != ImageError::kNone) {
    m_imageSource.Clear();
    return false;
  }
  return true;
}

// May decode the picture. The width is that of the decoded, possibly reduced picture, and 0 means
// there is none.
int CBitmapObject::GetPixelWidth() const {
  return EnsureImage() ? m_imageSource.GetWidth() : 0;
}

int CBitmapObject::GetPixelHeight() const {
  return EnsureImage() ? m_imageSource.GetHeight() : 0;
}

int CBitmapObject::ExtractImage(const QString& path, QString& writtenPath) const {
  writtenPath.clear();
  if (!EnsureImage())
    return m_decodeError;
  QString target = path;
  const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = target.lastIndexOf(QLatin1Char('.'));
  // A dot counts as the start of an extension only after the last slash. With the link
  // "maps/plan.tif", "out/v1.2/site.bmp" becomes "out/v1.2/site.tif", and "out/v1.2/site" gives
  // the same.
  if (dot > slash)
    target.truncate(dot);
  const qsizetype ownSlash = m_fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype ownDot = m_fileName.lastIndexOf(QLatin1Char('.'));
  if (ownDot > ownSlash)
    target += m_fileName.mid(ownDot);
  // The picture's own file, whole: its bytes as they are when the name keeps
  // its kind, else the picture decoded at full size (the shown one may be
  // reduced) and written in the kind it was decoded from.
  const int kind = m_imageSource.GetKind();
  if (CISImageEx::GetTypeFromExtension(target) == CISImageEx::GetTypeFromExtension(m_fileName) &&
      CISImageEx::GetTypeFromExtension(target) != ImageKind::kNone) {
    // QSaveFile puts the target in place only at commit, so a failed write leaves an existing file
    // there as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
      return ImageError::kFileOpen;
    if (file.write(m_fileData) != m_fileData.size() || !file.commit())
      return ImageError::kFileWrite;
    writtenPath = target;
    return ImageError::kNone;
  }
  CISImageEx whole;
  // No pixel limit is passed here, unlike in EnsureImage.
  const int read = whole.ReadImageMemory(m_fileData, ImageKind::kNone, m_page);
  if (read != ImageError::kNone)
    return read;
  const int result = whole.WriteImageFile(target, kind);
  if (result == ImageError::kNone)
    writtenPath = target;
  return result;
}

void CBitmapObject::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  CFPoint c[4];
  GetCorners(c[0], c[1], c[2], c[3]);
  r = CFRect();
  for (int i = 0; i < 4; ++i) {
    const CFPoint p = Mapped(c[i], t);
    // The box starts at the first corner; starting from the empty rectangle would draw the origin
    // into it.
    if (i == 0)
      r = CFRect(p.x, p.y, p.x, p.y);
    else
      r.ExtendTo(p);
  }
}

void CBitmapObject::GetExtents(CFRect& r) const {
  GetExtentsXf(r, CFTransform());
}

// The nearest point is the insertion corner in all cases. Inside the picture, split along its
// diagonal into two triangles, the distance is capped at 0.8 of the pick tolerance: with a
// tolerance of 5, a click 100 away from the corner gives 4 and one 1 away gives 1.
double CBitmapObject::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  CFPoint c[4];
  GetCorners(c[0], c[1], c[2], c[3]);
  nearest = c[0];
  const double distance = std::hypot(p.x - c[0].x, p.y - c[0].y);
  if (InTriangle(p, c[0], c[1], c[2]) || InTriangle(p, c[0], c[2], c[3])) {
    // A click anywhere on the picture picks it.
    return std::min(distance, 0.8 * GetDrawObjectContext().GetPickTolerance());
  }
  return distance;
}

bool CBitmapObject::IsInsideWindow(const CFRect& r) const {
  if (IsErased())
    return false;
  return r.PtInRect(Vertex(0));
}

// Works with the upright box around the transformed corners, so for a turned picture the empty
// corners of that box count too.
bool CBitmapObject::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect box;
  GetExtentsXf(box, t);
  const CFPoint rectCorners[] = {r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()};
  for (const CFPoint& p : rectCorners) {
    if (box.PtInside(p))
      return true;
  }
  const CFPoint boxCorners[] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  for (const CFPoint& p : boxCorners) {
    if (r.PtInside(p))
      return true;
  }
  return false;
}

void CBitmapObject::Transform(const CFTransform& t) {
  SetVertex(0, Mapped(Vertex(0), t));
  const double rotation = t.GetRotation();
  const CFPoint scale = t.GetScale();
  // The scale enters without its sign, so a width of 4 under a scale of -2 becomes 8 and the size
  // never turns negative here.
  SetSize(CFSize(m_size.cx * std::abs(scale.x), m_size.cy * std::abs(scale.y)));
  SetAngle(m_rotation + rotation);
}

// Tests the upright extents, whereas DistanceToPoint tests the turned rectangle itself.
bool CBitmapObject::IsPointInside(const CFPoint& p) const {
  return Extents().PtInRect(p);
}

bool CBitmapObject::IsPointInside(const CFPoint& p, int /*unused*/) const {
  return IsPointInside(p);
}

bool CBitmapObject::ContainsPoint(const CFPoint& p) const {
  return IsPointInside(p);
}

int CBitmapObject::GetPolyline(std::vector<CFPoint>& points, int /*option*/) const {
  return GetPolylineXf(points, CFTransform(), 0);
}

// Gives the upright box, not the turned outline. The points are appended to what the caller
// already has; the result is the number of loops added, 0 for an empty box.
int CBitmapObject::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const {
  CFRect box;
  GetExtentsXf(box, t);
  if (box.IsEmpty())
    return 0;
  points.push_back(box.BottomLeft());
  points.push_back(box.BottomRight());
  points.push_back(box.TopRight());
  points.push_back(box.TopLeft());
  return 1;
}

void CBitmapObject::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                    int& count) const {
  CFPoint c[4];
  GetCorners(c[0], c[1], c[2], c[3]);
  for (int i = 0; i < 4; ++i) {
    // A temporary line per edge does the conversion, and the points of all four gather in the same
    // list and count.
    const CLine edge(c[i], c[(i + 1) % 4], GetLayer(), GetColor(), 0, 0);
    edge.GetDevicePoints(dc, t, points, count);
  }
}

std::unique_ptr<CDrawObject> CBitmapObject::Clone() const {
  auto copy = std::make_unique<CBitmapObject>();
  copy->CopyFrom(*this);
  return copy;
}

void CBitmapObject::CopyFrom(const CBitmapObject& other) {
  if (&other == this)
    return;
  Assign(&other);
  m_fileData = other.m_fileData;  // shared until either changes
  m_fileName = other.m_fileName;
  m_reserved = other.m_reserved;
  m_frameRect = other.m_frameRect;
  m_rotation = other.m_rotation;
  m_size = other.m_size;
  m_fade = other.m_fade;
  m_page = other.m_page;
  m_reserved2 = other.m_reserved2;
  // Pixels are not copied; the copy decodes from the shared bytes when it first needs them.
  InvalidateExtents();
}

void CBitmapObject::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                                  double& height, QString& text1, QString& text2) const {
  type = quint8(EntityType::kRasterImage);
  colorIndex = -1;
  layer = GetLayer();
  lineType = -1;
  width = -1;
  height = kNoHeight;
  text1.clear();
  text2 = m_fileName;
}

// Extents and decoded pixels are dropped together, so even a new size or angle makes the next
// drawing decode again. Code that stores fresh pixels must call this first.
void CBitmapObject::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  m_imageSource.Clear();
  m_pyramid.Clear();
}

void CBitmapObject::MakeCurrent() {
  if (DrawObjectDocument* document = GetDocument())
    document->SetCurrentLayerNumber(GetLayer());
}

int CBitmapObject::AddSnapCandidates(SnapTrackerServices& tracker) const {
  CFPoint c[4];
  GetCorners(c[0], c[1], c[2], c[3]);
  for (const CFPoint& p : c)
    tracker.OfferSnapPoint(p, kImageSnapKind);
  for (int i = 0; i < 4; ++i) {
    const CFPoint& a = c[i];
    const CFPoint& b = c[(i + 1) % 4];
    tracker.OfferSnapPoint(CFPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), kImageSnapKind);
  }
  // The middle of the diagonal is the centre at any angle.
  tracker.OfferSnapPoint(CFPoint((c[0].x + c[2].x) / 2.0, (c[0].y + c[2].y) / 2.0), kImageSnapKind);
  return 1;
}
