// The blot-out box of the text entities.
#include "entities/TextBlotOut.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int kMaxBlotOutRounding = 5;
// Points on each quarter circle of a rounded corner.
constexpr int kBlotOutCornerSteps = 6;

}  // namespace

bool IsUprightTextAngle(double angle) {
  return angle == 0.0 || angle == kPi / 2.0;
}

COLORREF TextBlotOutColour(int colourNumber, bool erasing) {
  const Settings& configuration = *GetSettingValues();
  if (colourNumber >= 0 && colourNumber <= 255 && !erasing)
    return ColorIndexToRGB(colourNumber);
  return configuration.BackgroundColor;
}

std::vector<CFPoint> TextBlotOutOutline(const CFPoint corners[4], bool upright, int roundingSetting) {
  const int rounding = std::min(roundingSetting, kMaxBlotOutRounding);
  if (!upright || rounding <= 0)
    return {corners[0], corners[1], corners[2], corners[3]};
  double left = corners[0].x;
  double right = left;
  double bottom = corners[0].y;
  double top = bottom;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    bottom = std::min(bottom, corners[i].y);
    top = std::max(top, corners[i].y);
  }
  // The corners' ellipses are rounding / 10 of the smaller side across.
  const double radius = rounding / 10.0 * std::min(right - left, top - bottom) / 2.0;
  if (!(radius > 0.0))
    return {corners[0], corners[1], corners[2], corners[3]};
  const CFPoint centres[4] = {{right - radius, bottom + radius},
                              {right - radius, top - radius},
                              {left + radius, top - radius},
                              {left + radius, bottom + radius}};
  std::vector<CFPoint> outline;
  outline.reserve(4 * (kBlotOutCornerSteps + 1));
  // Counter-clockwise from the lower right corner's bottom end.
  for (int corner = 0; corner < 4; ++corner) {
    const double start = -kPi / 2.0 + corner * kPi / 2.0;
    for (int step = 0; step <= kBlotOutCornerSteps; ++step) {
      const double a = start + step * (kPi / 2.0) / kBlotOutCornerSteps;
      outline.emplace_back(centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a));
    }
  }
  return outline;
}

void FillTextBlotOut(CWorldDC* dc, const CFPoint corners[4], bool upright, COLORREF colour) {
  int& rounding = GetSettingValues()->BlotOutTextRoundedCorners;
  if (rounding > kMaxBlotOutRounding)
    rounding = kMaxBlotOutRounding;
  const std::vector<CFPoint> outline = TextBlotOutOutline(corners, upright, rounding);
  dc->FillPolygons(std::span(&outline, 1), colour);
}
