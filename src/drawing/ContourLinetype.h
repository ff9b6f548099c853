// The private linetype of a labelled contour: its base linetype repeated
// along the curve, broken at every label by a gap, the "$CTR" elevation text
// and a gap, for the symbolic stroker to draw.
#pragma once

#include <vector>

class CDrawObject;
struct ContourAttributes;
struct DashStruct;
struct LinetypeFileLine;

// Appends the remainder of length after whole base patterns as a dash (a dot
// when 0), then the whole repetitions of the base pattern.
void AppendRepeatedPattern(std::vector<DashStruct>& elements, const std::vector<double>& base, double length);
// Appends pattern, gap, label and gap for a label at distance from where the
// last one ended; the length of curve it covers.
double AppendContourLabel(std::vector<DashStruct>& elements, const std::vector<double>& base, double distance,
                          double height, const ContourAttributes& labels, const CDrawObject& curve);
// The length of curve the elevation text of this height takes.
double MeasureContourLabel(const CDrawObject& curve, const ContourAttributes& labels, double height);
// Fills the record for the contour curve with its label settings; false (the
// record untouched) when the curve is no contour. Positions not laid out yet
// are laid out from the spacing and stored with the curve.
bool BuildContourLinetype(LinetypeFileLine& record, ContourAttributes& labels, CDrawObject& curve, double scale,
                          double symbolScale);
// The contour's own label linetype, built again when a linetype scale moved
// by more than 0.00001; null for a curve that is no contour or has no label
// settings. The curve keeps the record.
LinetypeFileLine* CurrentContourLinetype(CDrawObject& curve);
