// The rows a bearing or curve label carries in table mode ("BEARING_LABEL"):
// "LINE=L1,BEARING=...,DISTANCE=..." and "CURVE=C1,Arc=...,...", and the next
// free tag number among the labels already in the drawing.
#pragma once

#include <QString>

class CDrawObjectArray;

[[nodiscard]] QString LineTableRow(const QString& tag, const QString& bearing, const QString& distance);
// The curve label's lines joined by commas, its delimiter read as "=".
[[nodiscard]] QString CurveTableRow(const QString& tag, const QString& curveLabel, const QString& delimiter);
// One more than the highest "L%d" (or "C%d" for curves) tag of the live
// labels' rows; 1 when there is none.
[[nodiscard]] int NextLabelTableNumber(const CDrawObjectArray& objects, bool curve);
