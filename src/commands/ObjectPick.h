// The drawing object under a pick for the picking edit commands.
#pragma once

#include "geometry/CFPoint.h"

#include <vector>

class CCommand;
class CDrawObject;

// The live object of the current drawing nearest the point within the pick tolerance
// (one unit without a view), of a listed type code (an empty list takes all); null when
// none lies there. With accepts given, only the objects it accepts compete.
CDrawObject* PickObjectAt(const CCommand& command, const CFPoint& point, const std::vector<int>& types,
                          bool (*accepts)(const CDrawObject&) = nullptr);

// The same pick of any type among the objects on layers the command may edit.
CDrawObject* PickEditObjectAt(const CCommand& command, const CFPoint& point);

// The pick distance in drawing units for an aperture in inches on the screen
// (never below the smallest aperture); one unit without a view.
double PickToleranceFor(double apertureInches);
