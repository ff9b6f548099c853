// The bearing label of one straight segment as the bearing-distance command
// places it: the top and bottom texts by the label formats (or the azimuth
// form), laid along the segment at its midpoint so that they read upright.
#pragma once

#include <QString>

class CDrawObjectArray;
class CFPoint;

// The quadrant texts by "BearingTopLabelFormat" and "BearingBottomLabelFormat"
// (0 none, 1 bearing and distance, 2 distance, 3 bearing, 4 bearing TAB distance).
void QuadrantLabelTexts(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom);
// The azimuth and the distance in one text; bottom is left empty.
void AzimuthLabelText(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom);
// The texts "BearingLabelMode" selects.
void BuildBearingLabelTexts(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom);
// Appends the label's text lines (none for a zero-length segment or when both
// texts are empty): the top text "BearingLabelOffset" above the segment, the
// bottom text below it, in the configured text settings on the text layer.
// Answers how many were appended.
int MakeSegmentBearingLabel(const CFPoint& from, const CFPoint& to, CDrawObjectArray& out);
