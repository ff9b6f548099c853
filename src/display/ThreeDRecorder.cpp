// Line widths of the three-dimensional view.
#include "display/ThreeDRecorder.h"

#include <cmath>

// Converts an object's width to whole granules: a range of 1 to 11 with granularity 0.5 holds 20
// granules, so width 4 yields 0.5 * (floor(5) + 1) = 3.
float ThreeDLineWidth(int width, double minimum, double maximum, double granularity) {
  if (width == 0 || granularity <= 0.0)
    return static_cast<float>(minimum);
  const double granules = std::floor(std::abs(maximum - minimum) / granularity);
  return static_cast<float>(granularity * (std::floor(granules * width * 0.0625) + 1.0));
}
