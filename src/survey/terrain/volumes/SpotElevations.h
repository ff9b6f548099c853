// Spot elevations: the terrain point under a plan point (the topmost surface face
// there, else the nearest line, arc or complex curve carrying elevations) and the
// label, survey point and marker placed at it.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

class CDrawObject;
class CDrawObjectArray;
class CLayerTable;
struct FieldToFinishSettings;

// What a click places.
struct SpotElevationChoices {
  bool point = true;
  bool label = true;
  bool marker = true;
};

// The last live, displayed surface face of the objects on whose plane the plan
// point lies, with the point there; null when none.
CDrawObject* FindSurfaceFaceAt(const CDrawObjectArray& objects, const CLayerTable& layers, const CFPoint& p,
                               Point3D& out);

// The point of a line, arc or complex curve at the foot of the perpendicular from
// p, its elevation interpolated along the object; an arc's defining ends (within
// 0.000001) give their own points exactly. False when there is no foot or the
// object gives no 3D point.
bool ElevationOnCurveAt(const CDrawObject& curve, const CFPoint& p, Point3D& out);

// The objects a click places at x, in this order: the survey point, the label, the
// marker (only with a marker name). The label sits one text height from the point,
// 45 degrees up, or turned -45 degrees and placed down-right with the elevation
// label's rotate flag; its text is the elevation.
void MakeSpotElevationObjects(const Point3D& x, const SpotElevationChoices& choices,
                              const FieldToFinishSettings& settings, bool showUnits, CDrawObjectArray& out);
