// Objects drawn into a picture on white paper.
#include "images/ObjectsPicture.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"

#include <cmath>

namespace {

// All three bytes are full, so the value reads as white whichever way red and blue are ordered.
constexpr COLORREF kPaperWhite = 0xFFFFFF;
constexpr int kLargestPictureSide = 8192;

}  // namespace

// Each side is rounded to whole pixels on its own: 8.5 inches at 300 dots give 2550. A side below
// one pixel or above the limit becomes 0 rather than being clamped, so 30 inches at 300 dots
// (9000) give 0, and RenderObjectsPicture answers such a size with a null picture.
QSize PictureSizeForInches(double width, double height, double dotsPerInch) {
  const auto side = [dotsPerInch](double inches) {
    const double pixels = std::round(inches * dotsPerInch);
    return pixels >= 1.0 && pixels <= kLargestPictureSide ? int(pixels) : 0;
  };
  return {side(width), side(height)};
}

QImage RenderObjectsPicture(const CDrawObjectPtrArray& objects, QSize size, const CLayerTable* layers) {
  if (size.width() <= 0 || size.height() <= 0)
    return {};
  CFRect extents;
  for (CDrawObject* object : objects) {
    if (object->IsErased())
      continue;
    CFRect box;
    object->GetExtentsXf(box, CFTransform());
    extents.UnionRect(box);
  }
  if (extents.IsEmpty())
    return {};
  // Paper is white while the objects draw, whatever the screen's background.
  Settings& settings = *GetSettingValues();
  // The saver must be set up before the next line overwrites the colour, or the old value would
  // already be gone.
  CTemp::Saver<COLORREF> background(&settings.BackgroundColor);
  settings.BackgroundColor = kPaperWhite;
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  CViewWorld world;
  world.SetMargin(0);
  world.SetDeviceRect({0, 0, size.width(), size.height()});
  // A line or a point alone still gets a window to stand in.
  CFRect window = extents;
  // The margin follows the longer side: a 100 x 40 box gets a pad of about 2. The tiny constant
  // keeps the pad above zero for a single point, whose sides are both 0.
  const double pad = std::max(window.Width(), window.Height()) * 0.02 + 1e-6;
  window.InflateXY(pad, pad);
  world.SetWorldRect(window);
  PainterDeviceContext output(picture);
  CWorldDC dc(output, world);
  // Objects are drawn in array order, so later ones land on top of earlier ones.
  for (CDrawObject* object : objects) {
    if (object->IsErased() || (layers && !layers->IsObjectDisplayed(*object)))
      continue;
    object->DrawIt(&dc, CFTransform(), 0, 0);
  }
  return picture;
}
