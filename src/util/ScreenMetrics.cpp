// Screen measurements and transparent resource bitmaps.
#include "util/ScreenMetrics.h"

#include "util/UtilServices.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace {

constexpr double kNormalDotsPerInch = 96.0;
constexpr double kLargeFontPixels = 12.0;
constexpr int kNarrowestUsableWidth = 9;

QScreen* PrimaryScreen() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                      : nullptr;
}

}  // namespace

bool IsLargeFonts() {
  if (const QScreen* screen = PrimaryScreen())
    return screen->logicalDotsPerInchX() > kNormalDotsPerInch;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return false;
  const QFont font = QGuiApplication::font();
  const double pixels =
      font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kNormalDotsPerInch / 72.0;
  return pixels > kLargeFontPixels;
}

int ScaleForLargeFonts(int size) {
  return IsLargeFonts() ? size + size / 2 : size;
}

bool IsPlacementOffScreen(int x, int y, int width, int height) {
  const QScreen* screen = PrimaryScreen();
  return IsPlacementOffScreen(x, y, width, height, screen ? screen->virtualSize() : QSize());
}

bool IsPlacementOffScreen(int x, int y, int width, int height, QSize virtualScreen) {
  if (width < 0 || height < 0)
    return true;
  if (virtualScreen.isValid() && (x + width / 2 > virtualScreen.width() || y > virtualScreen.height()))
    return true;
  return width < kNarrowestUsableWidth;
}

void GetBitmapResourceSize(int resource, int& width, int& height) {
  const QImage bitmap = LoadBitmapResource(resource);
  width = bitmap.width();
  height = bitmap.height();
}

bool DrawTransparentBitmap(QPainter& painter, int x, int y, int resource, std::uint32_t transparentColor) {
  QImage bitmap = LoadBitmapResource(resource);
  if (bitmap.isNull())
    return false;
  bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent =
      qRgb(transparentColor & 0xFF, (transparentColor >> 8) & 0xFF, (transparentColor >> 16) & 0xFF);
  for (int row = 0; row < bitmap.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(row));
    for (int column = 0; column < bitmap.width(); ++column) {
      if ((line[column] & RGB_MASK) == (transparent & RGB_MASK))
        line[column] = 0;
    }
  }
  painter.drawImage(x, y, bitmap);
  return true;
}
