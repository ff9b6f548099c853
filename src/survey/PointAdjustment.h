// Moving the rows of a point file before they are placed: each chosen row
// shifted or turned about a centre, its assigned elevation raised or lowered,
// and the row written again in its own layout.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The answer of the adjust dialog, lengths in inches: the shift, or when
// turning the centre, the angle counter-clockwise in radians, and the
// elevation change.
struct PointAdjustment {
  bool rotate = false;
  double angle = 0.0;
  double x = 0.0;
  double y = 0.0;
  double dz = 0.0;
};

// The x, y and z of a normalised row (fields split by ",") in the file's
// unit; false when x or y is not a number. hasElevation tells whether z is
// an assigned elevation.
bool PointRowCoordinates(const QString& row, int layout, double& x, double& y, double& z, bool& hasElevation);
// The row with new x and y (and z when its elevation is assigned), written
// with decimals places in the layout's columns; every other field stays.
[[nodiscard]] QString PointLineText(const QString& row, int layout, double x, double y, double z, int decimals);
// Adjusts the rows (every row when selected is empty) of a layout in an input
// unit. Rows whose coordinates cannot be read stay as they are.
void ApplyPointAdjustment(QStringList& rows, int layout, int unit, const PointAdjustment& adjustment,
                          const std::vector<int>& selected, int decimals);
