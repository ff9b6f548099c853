// Length and angle texts of the entities' property lists. The units subsystem
// will own these; until then they stand on the program-wide distance formatter
// and plain C-locale numbers, in this one place.
#pragma once

#include "config/ConfigServices.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <QString>

inline QString DistanceToText(double length) {
  return FormatDistanceText(length, 1, 0, 0);
}

inline double ParseDistance(const QString& text) {
  return ToDouble(text.trimmed());
}

inline QString RadiansToAngleText(double radians) {
  return GetConfigServices().AngleToText(radians, 1);
}
