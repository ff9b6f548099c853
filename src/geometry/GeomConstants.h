// Angle constants and the fixed tolerance table of the geometry kernel.
// Tolerances are absolute (drawing units unless marked) and always compared strictly (<).
#pragma once

// Angle constants; these exact double values are relied on across the program.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kThreeHalfPi = 4.71238898038469;
inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kDegPerRad = 57.29577951308232;

// Near-zero directions (PointAngle), minimum length of UnitDirection / UnitNormal /
// UnitDirection3D, segment box of point projection, angle slack of arc tests,
// concentric circles, fillet tests, CFRect::InflateByFractionMin.
inline constexpr double kDirectionTolerance = 0.00001;

// Radius test of on-arc / on-line tests, default of IsPointNearSegment, segment box of
// segment-arc intersection, uniform-scale test of transforms, tangency band of circle
// intersection (on squared lengths), near-zero snap of AnglesParallel (radians).
inline constexpr double kOnCurveTolerance = 0.001;

// Arc ends of IsPointOnArcOrEnd, vertical test of TangentArcCenter, degenerate common
// tangents, smallest axis length of CFTransform::SetPlaneFrame.
inline constexpr double kEndPointTolerance = 0.0001;

// Cross product below which IntersectLines calls two lines parallel.
inline constexpr double kParallelCrossTolerance = 1e-12;

// Coincident points and collinearity in CircleCenter3Points.
inline constexpr double kThreePointCircleTolerance = 1e-10;

// Tangency of IntersectLineCircle (on squared lengths).
inline constexpr double kLineCircleTangencyTolerance = 1e-8;

// Zero distance in TangentPointFromPointChecked.
inline constexpr double kZeroDistanceTolerance = 1e-7;

// Singular determinant in InverseTransform.
inline constexpr double kSingularTolerance = 1e-15;

// Parameter slack of the tangent points in the fillet of two lines (negative on purpose).
inline constexpr double kFilletParameterSlack = -0.00001;

// Largest gap that still closes a chain of objects.
inline constexpr double kChainGapTolerance = 0.25;
