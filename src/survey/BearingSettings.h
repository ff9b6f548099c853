// The bearing settings' derived values: the label format pairs offered by a
// digit and their names, and the reference angle written as an azimuth.
#pragma once

#include <QString>

// Sets the top and bottom label formats from a digit "1" to "9"; any other
// character changes nothing.
void SetLabelFormatByKey(QChar key);
// The name of the current top and bottom pair ("Bear-Dist/" ...), empty for
// a pair no digit gives.
[[nodiscard]] QString GetBearingLabelFormatName();
// The reference angle seen from the base angle as an azimuth (radians, in
// [0, 2 pi)), turning the way "AngleDirectionCCW" says.
[[nodiscard]] double ReferenceAzimuth(double reference, double base, bool counterClockwise);
