// The bearing label a line carries itself ("BearingVars" with "BearingFont"):
// the record's fields, the values a new record takes, the side the label
// takes, and the label's text objects built from the record.
#pragma once

#include "entities/BearingLabels.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <cstdint>

class CDrawObject;
class CDrawObjectArray;
class CFTransform;

// The 72-byte record, little-endian, unpacked.
struct BearingVars {
  double scale = 1.0;
  double textSize = 0.0;
  double labelOffset = 0.0;
  std::int32_t azimuthMode = 0;
  std::int32_t layoutCode = 0;
  std::int32_t showUnits = 0;
  std::int32_t textColor = 0;
  std::int32_t textLayer = 0;
  double angleRule = 0.0;  // radians
  std::int32_t otherSide = 0;
  std::int32_t screenSize = 0;
  std::int32_t swap = 0;  // read the line from its end to its start
};

[[nodiscard]] BearingVars UnpackBearingVars(const BearingLabel& label);
void PackBearingVars(const BearingVars& vars, BearingLabel& label);
// A new record's values from the configuration.
void InitBearingVars(BearingVars& vars);
// 0 or pi: pi when the direction start to end less the rule lies strictly
// between 90 and 270 degrees; the flag turns the answer round.
[[nodiscard]] double BearingLabelFlipAngle(const CFPoint& start, const CFPoint& end, double rule, bool flag);
// Appends the label texts of the line start-end (already in view
// coordinates) tagged "BEARING_CODE" "TOP", "TOPRIGHT" and "BOTTOM", in that
// order; answers how many were appended (none for an empty first text).
int BuildBearingLabelObjects(CFPoint start, CFPoint end, const BearingVars& vars, const QString& font,
                             CDrawObjectArray& out);
// The label pieces of a line that carries a label record, its ends passed
// through the drawing transform; nothing for other objects. Answers how many.
int PlaceLineBearingLabel(const CFTransform& t, const CDrawObject& object, const BearingLabel& label,
                          CDrawObjectArray& pieces);
