// The ellipse and elliptical arc commands' table rows, and what their steps
// share: the axes taken as two major-axis ends and a point that sets the minor
// axis, and the refusal of points that give no ellipse or arc.
#pragma once

#include "geometry/CFPoint.h"
#include "util/CommandIds.h"

#include <QString>

// The four axis ends of an ellipse being given.
struct EllipseAxisPoints {
  CFPoint major1;
  CFPoint major2;
  CFPoint minor1;
  CFPoint minor2;

  // The midpoint of the major axis.
  [[nodiscard]] CFPoint Centre() const;
  // The minor axis through the centre, square to the major axis, as long on
  // each side as the point's distance from the major axis; minor1 lies on the
  // point's side.
  void ComputeMinorAxis(const CFPoint& point);
  // The point at the distance from the centre on the left of the major axis
  // (toward +90 degrees from major2): the minor pick of a typed radius.
  [[nodiscard]] CFPoint MinorPickAtRadius(double radius) const;
  // The minor semi-axis is long enough to make an ellipse, not a line.
  [[nodiscard]] bool HasMinorAxis() const;
};

// A minor semi-axis this short draws a line, not an ellipse.
inline constexpr double kMinEllipseMinorAxis = 1e-6;

inline const QString kFlatEllipseWarning = QStringLiteral("Minor axis cannot be zero - please try again");
inline const QString kNoEllipseWarning =
    QStringLiteral("No ellipse passes through these points - please try again");
inline const QString kNoEllipticalArcWarning =
    QStringLiteral("No arc between these points - please try again");
