// Lengths between the internal unit (the inch times the unit scale) and the six
// user units: 1 inches, 2 feet, 3 millimetres, 4 centimetres, 5 metres,
// 6 feet and inches. Any other unit code leaves the value as it is.
#pragma once

// A length given in the unit, in internal units.
double UnitToInches(int unit, double value);
// UnitScale when above 0, else 1.0 (what the unit setters use).
double GetEffectiveUnitScale();
