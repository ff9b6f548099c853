// The points the midpoint, centre, perpendicular and percentage snaps take
// of each entity kind: one row per kind, keyed by type code, so the entities
// hold none of the snaps' rules. A kind without a row has none of them.
#pragma once

class CDrawObject;
class CFPoint;
struct Point3D;

// The point the midpoint snap takes, with its elevation; false for none.
bool KindSnapMidPoint(const CDrawObject& object, Point3D& point);
// The point the centre snap takes; false for kinds without a centre. A
// degenerate object of such a kind answers a non-finite centre.
bool KindSnapCenter(const CDrawObject& object, CFPoint& centre);
// The foot the perpendicular snap takes from `from`; false for none.
bool KindSnapPerpendicularFoot(const CDrawObject& object, CFPoint& foot, const CFPoint& from);
// The point at the fraction f (0 to 1) of the length from the end nearer
// `nearest` (a circle's from angle 0); false for none.
bool KindPercentPoint(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point);
