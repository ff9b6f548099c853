// How a raster image entity is drawn: its picture under the view's transform
// from the level of its pyramid that matches the size it is shown at (so a
// redraw costs what the window shows, not what the picture holds), faded and
// highlighted by blends over it; and cropping it to a PNG file.
#include "images/CBitmapObject.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "platform/DeviceContext.h"

#include <QDir>
#include <QFileInfo>
#include <QTransform>

#include <cmath>

namespace {

CFPoint PolarFrom(const CFPoint& p, double length, double angle) {
  return {p.x + length * std::cos(angle), p.y + length * std::sin(angle)};
}

// World to device without rounding, as CViewWorld maps points.
struct DeviceMapping {
  double left = 0.0;
  double bottom = 0.0;
  double windowLeft = 0.0;
  double windowBottom = 0.0;
  double sx = 0.0;
  double sy = 0.0;

  explicit DeviceMapping(const CViewWorld& view) {
    const RECT device = view.GetDeviceRect();
    const CFRect window = view.GetWorldRect();
    left = device.left;
    bottom = device.bottom;
    windowLeft = window.left;
    windowBottom = window.bottom;
    sx = view.GetPixelsPerUnitX();
    sy = view.GetPixelsPerUnitY();
  }
  [[nodiscard]] QPointF Map(const CFPoint& p) const {
    return {left + (p.x - windowLeft) * sx, bottom - (p.y - windowBottom) * sy};
  }
};

std::vector<POINT> DevicePolygon(const DeviceMapping& mapping, std::initializer_list<CFPoint> points) {
  std::vector<POINT> out;
  for (const CFPoint& p : points) {
    const QPointF d = mapping.Map(p);
    out.push_back({int(std::lround(d.x())), int(std::lround(d.y()))});
  }
  return out;
}

}  // namespace

void CBitmapObject::DrawIt(CWorldDC* dc, const CFTransform& t, int /*drawOption*/, int /*markOption*/) {
  if (!dc)
    return;
  const Settings* configuration = GetSettingValues();
  if (configuration && configuration->DisableImage != 0)
    return;
  CFPoint c[4];
  GetCorners(c[0], c[1], c[2], c[3]);
  CFPoint q[4];
  for (int i = 0; i < 4; ++i)
    TransformPoint(q[i], c[i], t);
  DeviceContext& output = dc->GetOutput();
  if (output.GetROP2() == R2_NOTXORPEN) {
    // A drag image: the outline only.
    for (int i = 0; i < 4; ++i)
      dc->DrawLine(q[i], q[(i + 1) % 4], 0);
    return;
  }
  if (GetDrawErase() != 0) {
    const COLORREF background = configuration ? configuration->BackgroundColor : RGB(255, 255, 255);
    const std::vector<CFPoint> loop(q, q + 4);
    dc->FillPolygons(std::span(&loop, 1), background);
    return;
  }
  const CFPoint scale = t.GetScale();
  const double rotation = t.GetRotation();
  DrawImage(dc, q[0], CFSize(m_size.cx * std::abs(scale.x), m_size.cy * std::abs(scale.y)), m_rotation + rotation,
            IsDrawHighlightA() || IsDrawHighlightB());
}

void CBitmapObject::DrawImage(CWorldDC* dc, const CFPoint& insertion, const CFSize& size, double angle,
                              bool highlighted) {
  if (!EnsureImage())
    return;
  const CViewWorld& view = dc->GetView();
  const DeviceMapping mapping(view);
  const double deviceWidth = size.cx * mapping.sx;
  const double deviceHeight = size.cy * mapping.sy;
  if (!(deviceWidth > 1.0) || !(deviceHeight > 1.0) || !std::isfinite(deviceWidth) || !std::isfinite(deviceHeight))
    return;
  const CFPoint p0 = insertion;
  const CFPoint p1 = PolarFrom(p0, size.cx, angle);
  const CFPoint p2 = PolarFrom(p1, size.cy, angle + kPi / 2.0);
  const CFPoint p3 = PolarFrom(p0, size.cy, angle + kPi / 2.0);
  DeviceContext& output = dc->GetOutput();
  const std::vector<POINT> quad = DevicePolygon(mapping, {p0, p1, p2, p3});
  // Nothing to do for a picture outside the clip box.
  const RECT clip = output.GetClipBox();
  int minX = quad[0].x;
  int maxX = quad[0].x;
  int minY = quad[0].y;
  int maxY = quad[0].y;
  for (const POINT& p : quad) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (maxX < clip.left || minX >= clip.right || maxY < clip.top || minY >= clip.bottom)
    return;
  const Settings* configuration = GetSettingValues();
  const COLORREF background = configuration ? configuration->BackgroundColor : RGB(255, 255, 255);
  const double turn = std::remainder(angle, kPi / 2.0);
  if (std::abs(turn) > 1e-12) {
    // The corners a turned picture leaves in its box take the background
    // colour, as the picture's rotated copy always showed them.
    CFRect box(p0.x, p0.y, p0.x, p0.y);
    box.ExtendTo(p1);
    box.ExtendTo(p2);
    box.ExtendTo(p3);
    const std::vector<CFPoint> loop = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
    dc->FillPolygons(std::span(&loop, 1), background);
  }
  const QImage& level = m_pyramid.LevelFor(m_imageSource.Image(), deviceWidth, deviceHeight);
  const double perPixelX = size.cx / level.width();
  const double perPixelY = size.cy / level.height();
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // Pixel (u, v), v downwards from the picture's top-left corner p3.
  const QPointF origin = mapping.Map(p3);
  const QTransform toDevice(mapping.sx * perPixelX * cosine, -mapping.sy * perPixelX * sine,
                            mapping.sx * perPixelY * sine, mapping.sy * perPixelY * cosine, origin.x(), origin.y());
  output.DrawImage(level, toDevice);
  if (m_fade > 0.0)
    output.BlendPolygon(quad, background, std::min(m_fade, 1.0));
  if (highlighted)
    output.BlendPolygon(quad, configuration ? configuration->HighlightColor : RGB(255, 255, 0), 0.5);
}

QString CBitmapObject::SaveCroppedImage(const CFRect& world, int& error) {
  error = ImageError::kNone;
  const int pixelWidth = GetPixelWidth();
  const int pixelHeight = GetPixelHeight();
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    error = m_decodeError != ImageError::kNone ? m_decodeError : ImageError::kBadParam;
    return {};
  }
  const CFRect extents = Extents();
  if (!(extents.Width() > 0.0) || !(extents.Height() > 0.0)) {
    error = ImageError::kBadParam;
    return {};
  }
  const auto fractionX = [&](double x) { return std::abs(x - extents.left) / extents.Width() * pixelWidth; };
  const auto fractionY = [&](double y) { return std::abs(y - extents.top) / extents.Height() * pixelHeight; };
  // The far edges are the last pixels the rectangle reaches into, so half of
  // a 64-pixel picture is 32 pixels, not 33.
  const auto lastPixel = [](double edge, int first) {
    return std::max(first, int(std::ceil(edge - 1e-9)) - 1);
  };
  const int left = int(fractionX(world.left));
  const int top = int(fractionY(world.top));
  CISImageEx cropped;
  cropped.CopyFrom(m_imageSource);
  error = cropped.Crop(left, top, lastPixel(fractionX(world.right), left), lastPixel(fractionY(world.bottom), top));
  if (error != ImageError::kNone)
    return {};
  QString path = m_fileName;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot > slash)
    path.truncate(dot);
  path += QStringLiteral("-Cropped.png");
  error = cropped.WriteImageFile(path, ImageKind::kPng);
  if (error != ImageError::kNone) {
    // The picture's own folder cannot be written: the data folder's "Images/".
    const QString folder = GetDataFolder() + QStringLiteral("Images/");
    QDir().mkpath(folder);
    path = folder + QFileInfo(path).fileName();
    error = cropped.WriteImageFile(path);
  }
  InvalidateExtents();
  return error == ImageError::kNone ? path : QString();
}
