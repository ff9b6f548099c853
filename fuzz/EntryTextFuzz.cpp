// Fuzzes the readers of typed values and points: angles in every form (with
// and without ddd.mmss), quadrant codes, polar texts, coordinate lists and
// x,y,z texts. The first byte picks the units and angle settings; the rest is
// the typed text (UTF-8). Any refusal is fine; a crash, a sanitizer report or
// a non-finite value read as accepted is not.
#include "FuzzEnvironment.h"
#include "config/CConfiguration.h"
#include "drawing/EntryTexts.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

fuzz::PrivateHome* g_home = nullptr;

void RequireFinite(double value) {
  if (!std::isfinite(value))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Keep every folder the settings touch away from the user's own files.
  g_home = new fuzz::PrivateHome();
  GetConfiguration()->SetDefaults();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t settings = data[0];
  CConfiguration& configuration = *GetConfiguration();
  configuration.Unit = 1 + settings % 6;
  configuration.AngleDirectionCCW = (settings >> 3) & 1;
  configuration.BearingBaseAngle = ((settings >> 4) & 1) ? 1.5707963267948966 : 0.0;
  AngleEntryMode mode;
  mode.dddmmss = (settings >> 5) & 1;
  mode.dddmmssSetting = (settings >> 6) & 1;

  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  double degrees = 0.0;
  if (ParseDmsAngleText(text, degrees, mode) == DmsAnswer::read && std::isfinite(degrees))
    RequireFinite(ConvertQuadrantAngle(text.right(2), degrees));
  if (ReadAngleField(text, degrees, mode))
    RequireFinite(degrees);

  QString distance, angle;
  SplitPolarText(text, distance, angle);
  CFPoint polar;
  if (ParseDistanceAngleText(text, polar, mode) == 1) {
    RequireFinite(polar.x);
    RequireFinite(polar.y);
  }

  std::vector<CFPoint> points;
  if (ParseCoordinateListText(text, points) != CoordinateList::refused)
    for (const CFPoint& p : points) {
      RequireFinite(p.x);
      RequireFinite(p.y);
    }
  CFPoint offset;
  if (ParseRelativeCoordinatesText(text, offset)) {
    RequireFinite(offset.x);
    RequireFinite(offset.y);
  }
  Point3D point{};
  if (ParseXYZText(text, point)) {
    RequireFinite(point.x);
    RequireFinite(point.y);
    RequireFinite(point.z);
  }
  return 0;
}
