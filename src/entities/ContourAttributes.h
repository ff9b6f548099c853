// The label settings of a contour curve: text look, spacing and the label
// positions along the curve, as the terrain commands and contours exchange them.
#pragma once

#include <QString>

#include <vector>

// One label position: distance along the curve and curve parameter; -1.0 for
// a parameter not found yet.
struct ContourLabelInt {
  double distance = -1.0;
  double parameter = -1.0;
};
using ContourLabelIntArray = std::vector<ContourLabelInt>;

struct ContourAttributes {
  // The configuration's current contour label settings, no positions.
  ContourAttributes();

  // True when no label has a negative parameter.
  bool AllLabelsHaveParameters() const;
  // Gives the parameter to the first label within 0.25 of the distance.
  void SetLabelParameter(double distance, double parameter);

  int showLabels = 0;
  QString baseLineTypeName;
  QString fontName;
  double textSize = 0.0;
  double textGapPercentage = 0.0;
  int decimals = 0;
  double betweenLength = 0.0;
  int labelsPlaced = 0;
  ContourLabelIntArray labelPositions;
  int textLineTypeIndex = 0;
  int boldText = 0;
  int boxText = 0;
};
