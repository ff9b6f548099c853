// Section properties of a region bounded by closed loops of drawing objects:
// area, centroid, second moments about the drawing's axes and about axes
// through the centroid, and the product of inertia. The region is triangulated
// with the odd winding rule, so a loop inside another makes a hole. All values
// are in inches (square inches, inches to the fourth power).
#pragma once

#include "entities/DrawObjectArray.h"

#include <QString>

#include <vector>

struct AreaProperties {
  double area = 0.0;
  double ix = 0.0;  // integral of y^2 dA, about the x axis
  double iy = 0.0;  // integral of x^2 dA, about the y axis
  double cx = 0.0;
  double cy = 0.0;
  double ixc = 0.0;  // about the horizontal axis through the centroid
  double iyc = 0.0;  // about the vertical axis through the centroid
  double ixy = 0.0;  // integral of x y dA, about the origin
};

// The loops' objects, each loop one contour. False, with the tessellator's
// error text, when the triangulation failed: the properties are then unset.
[[nodiscard]] bool ComputeAreaProperties(const std::vector<CDrawObjectPtrArray>& loops,
                                         AreaProperties& properties, QString& error);
// Ixc = Ix - A cy^2 and Iyc = Iy - A cx^2; the product of inertia stays at the origin.
void TransferMomentsToCentroid(AreaProperties& properties);
