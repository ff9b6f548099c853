// Length and angle texts of the entities' property lists and information lines:
// the units subsystem's, with unit marks and the degree sign, as entities show them.
#pragma once

#include "config/AngleTexts.h"
#include "config/LengthUnits.h"

#include <QString>

inline QString DistanceToText(double length) { return DistanceToText(length, true); }

inline QString RadiansToAngleText(double radians) { return RadiansToAngleText(radians, true); }
