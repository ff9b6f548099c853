// Picks on line work: whether a location is a vertex of a visible object,
// the survey point there, and the lines and arcs connected end to end with a
// picked one, as copies ordered into one chain that starts at the picked end.
#pragma once

class CDrawObject;
class CDrawObjectArray;
class CFPoint;
class CLayerTable;
class CPointObject;

// A live object whose layer the near-point snap may use has a vertex closer
// than 0.0001 to the location.
bool IsAtVisibleVertex(const CDrawObjectArray& objects, const CLayerTable& layers, const CFPoint& location);
// The first live survey point with a vertex closer than 0.0001; false (point
// null) when there is none. The drawing keeps the point.
bool FindSurveyPointAt(const CDrawObjectArray& objects, const CFPoint& location, CPointObject*& point);
// Appends a copy of a line or an arc, or the pieces another object explodes into.
void AppendChainPieces(CDrawObjectArray& out, CDrawObject& object);
// The chain through the displayed line, arc or polyline hit at the pick
// (within pickTolerance): 1 with the copies in chain order in out, else 0.
int CollectConnectedChain(const CDrawObjectArray& objects, const CLayerTable& layers, CDrawObjectArray& out,
                          const CFPoint& pick, double pickTolerance);
