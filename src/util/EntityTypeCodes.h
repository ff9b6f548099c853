// The stored type code of each entity kind: what CDrawObject::GetTypeCode
// answers and what a drawing's object records begin with.
#pragma once

namespace EntityType {
inline constexpr int kPoint = 1;
inline constexpr int kLine = 2;
inline constexpr int kArc = 3;
inline constexpr int kBezier = 4;
inline constexpr int kCircle = 5;
inline constexpr int kComplexCurve = 6;
inline constexpr int kComponentPlacement = 7;
inline constexpr int kLinearDimension = 8;
inline constexpr int kAngularDimension = 9;
inline constexpr int kRadialDimension = 10;
inline constexpr int kDiameterDimension = 11;
// Leaders of drawings up to version 5.
inline constexpr int kOldLeader = 12;
inline constexpr int kEllipse = 13;
inline constexpr int kFill = 14;
inline constexpr int kHatch = 15;
inline constexpr int kParabola = 16;
inline constexpr int kTextLine = 17;
inline constexpr int kRasterImage = 18;
inline constexpr int kViewport = 19;
inline constexpr int kEllipticalArc = 20;
inline constexpr int kOleObject = 21;
inline constexpr int kExternalReference = 22;
inline constexpr int kLeader = 23;
inline constexpr int kMultiLineText = 24;
inline constexpr int kTextTable = 25;
}  // namespace EntityType
