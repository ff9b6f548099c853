// How a tablet point in inches becomes a drawing point: the trace alignment
// (origin, scale, angle) or the stretch over the view, the active-area test,
// the alignment from two pairs of points and the device's resolution rules.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <cstdint>

// Trace mode maps T to drawingOrigin + R(angle) * (scale * (T + tabletOrigin)):
// moved by the (negated) first tablet point, scaled, turned, then moved.
struct TabletAlignment {
  CFPoint tabletOrigin;
  CFPoint drawingOrigin;
  double angle = 0.0;  // radians
};

struct TabletMapping {
  bool traceMode = false;
  double traceScale = 1.0;
  TabletAlignment alignment;
  CFRect activeArea;  // tablet inches; empty when not set
  CFRect tabletRect;  // the whole tablet in inches
  CFRect viewRect;    // the drawing rectangle the view shows
};

CFPoint TabletToWorld(const CFPoint& tablet, const TabletMapping& mapping);

// Where a tablet point goes: without an active area, or inside it (border
// included), it points; outside it is offered to the tablet menus only.
enum class TabletRoute { kPointing, kMenus };
TabletRoute RouteTabletPoint(const CFRect& activeArea, const CFPoint& tablet);

struct AlignmentResult {
  TabletAlignment alignment;
  double traceScale = 1.0;
  // False when the two tablet points fell together (the scale then maps the
  // drawing distance onto itself).
  bool registered = true;
};
AlignmentResult ComputeAlignment(const CFPoint& t1, const CFPoint& t2, const CFPoint& d1, const CFPoint& d2);

// A resolution in 16.16 fixed point: above 0x8000 the integer part, rounded
// up when the fraction is above one half; 1 to 0x8000 as it stands; 0 or
// less is unreadable (false, and 1000 counts per inch).
bool ResolutionFromFixed(std::int32_t fixed, std::int32_t& resolution);

// The tablet area in inches from its extents and counts per unit.
CFRect TabletRectInches(std::int32_t extentX, std::int32_t extentY, std::int32_t resolution,
                        bool centimetres);

// The texts the digitizer code shows.
namespace DigitizerTexts {
inline constexpr const char* kNoDigitizer = "No digitizer detected";
inline constexpr const char* kErrorTitle = "Digitizer Error";
inline constexpr const char* kNoResolution =
    "Unable to read digitizer resolution.  Using default value of 1000 DPI.";
inline constexpr const char* kNotRegistered =
    "Warning - digitized points did not register.\n\nYou may not be in digitizer mode. DM,W should be ON or "
    "Auto.\n\nPlease try again.";
}  // namespace DigitizerTexts
