// Where the bearing label command lays its texts: the reading angle of a
// line, the side of the line the label takes, the label and bottom text
// points (floating with the cursor or sliding along the line), and the
// curve label text of an arc. Headless: the command feeds it the cursor.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

// One refresh of a label: the labelled line (read from p1 to p2), the cursor
// and its foot on the labelled object, and the command's state flags.
struct BearingLabelInput {
  CFPoint p1;
  CFPoint p2;
  CFPoint cursor;
  CFPoint foot;
  double cursorDistance = 0.0;  // cursor to the labelled object
  double height = 0.0;          // the text size h
  double offset = 0.0;          // "BearingLabelOffset"
  double rule = 0.0;            // "LabelAngleRule", radians
  double rotation = 0.0;        // the extra rotation R of the wheel
  bool flat = false;            // the wheel has turned it: R counts from level, not from the line
  bool ctrl = false;
  bool arc = false;
  bool curveLabel = false;
  bool split = false;
  bool embedded = false;
  bool placementStep = false;
  bool twoTextFormat = false;  // top 2 with bottom 3, or top 3 with bottom 2
  bool approached = true;      // the cursor has come within 3 h of the midpoint since the pick
};

struct BearingLabelPlacement {
  bool floating = false;
  bool sliding = false;
  bool flipped = false;        // the text is turned by pi to read upright
  double readingAngle = 0.0;   // the text angle, rotation included
  double side = 0.0;           // 0 or pi
  CFPoint labelPoint;          // where the first text goes
  CFPoint bottomPoint;         // where the bottom text goes
};

// The upright reading angle of the direction p1 to p2 (radians, [0, 2 pi)),
// turned by pi where the label angle rule says; flipped tells whether it was.
[[nodiscard]] double LabelReadingAngle(const CFPoint& p1, const CFPoint& p2, double rule, bool* flipped = nullptr);
// The placement of one refresh.
[[nodiscard]] BearingLabelPlacement LayoutBearingLabel(const BearingLabelInput& input);

// Whether label distances are multiplied by "BearingConversionFactor".
[[nodiscard]] bool LabelFactorApplies(bool embedded);

// The arc values of a curve label.
struct CurveLabelValues {
  CFPoint p1;  // the arc's ends in reading order
  CFPoint p2;
  double delta = 0.0;   // central angle, radians
  double radius = 0.0;
  double length = 0.0;  // arc length
  double tangent = 0.0; // used only while delta is below pi
};

// The curve label: one "caption delimiter value" line per shown item, by
// order then caption, each ended with CR LF; empty when nothing is shown.
[[nodiscard]] QString BuildCurveLabelText(const CurveLabelValues& arc, bool embedded);
