// Single values as short texts for reports, the entity examine command and
// macros, and typed texts read back through the macro language. Lengths are in
// inches and angles in radians on the way in; the texts follow the current
// unit, angle style and decimal places.
#pragma once

#include <QString>

[[nodiscard]] QString IntToCString(int value);
// Always six decimals ("%f").
[[nodiscard]] QString DoubleToCString(double value);
// The larger of DecimalValue and the macro decimal places; ShowUnits as set.
[[nodiscard]] QString DistanceToCString(double inches);
[[nodiscard]] QString AngleToCString(double radians);
// Square display units (feet and inches count as feet), always decimal.
[[nodiscard]] QString AreaToCString(double squareInches);
[[nodiscard]] QString BoolToCString(int flag);
[[nodiscard]] QString EmptyCString();

// An area in square display units written as a decimal number, whatever the
// fractional mode.
[[nodiscard]] QString AreaToDecimalText(double squareInches, bool showUnits);
// The same for a volume in cubic display units.
[[nodiscard]] QString VolumeToDecimalText(double cubicInches, bool showUnits);

// The text read as an expression of the macro language; 0 when the formula
// parser refuses it. Nothing else ever sees the text.
[[nodiscard]] double EvaluateExpression(const QString& text);
// A text starting with "$" becomes the value of that macro variable or
// $-function; any other text, and an empty one, stays as it is.
void ExpandMacroVariableText(QString& text);
