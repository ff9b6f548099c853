// The contour role of a complex curve: contour marks and label settings held
// as extended data, the label list operations of the contour label commands,
// label boxes, the cached polyline drawing and the contour's current settings.
// The complex curve's overrides forward here; every routine needs only the
// base protocol of the curve.
#pragma once

#include "entities/ContourAttributes.h"
#include "geometry/CFPoint.h"

#include <vector>

class CDrawObject;
class CFTransform;
class CWorldDC;

// Labels beyond this many are not read: the positions count as fixed.
inline constexpr int kMaxContourLabels = 128;

// The contour marks "CTRLEVEL", "MAJORCTR" (1 when major) and "CTRCREINT".
double GetContourLevel(const CDrawObject& curve);
void SetContourLevel(CDrawObject& curve, double level);
bool IsMajorContour(const CDrawObject& curve);
void SetMajorContour(CDrawObject& curve, bool major);
double GetContourInterval(const CDrawObject& curve);
void SetContourInterval(CDrawObject& curve, double interval);
// Level 0 unless the curve is a contour ("ISCTR" 1), then "CTRLEVEL".
bool GetContourInfo(const CDrawObject& curve, double& level);
// The contour's fit, level and labels: "TENSION", "ISCTR", "CTRLEVEL", every
// vertex at the level, then the labels when it is a contour. The caller sets
// the curve kind. Answers SetContourLabel's answer, else false.
bool StoreContourFit(CDrawObject& curve, int isContour, double level, double tension,
                     const ContourAttributes* labels);
// False (the record untouched beyond the two names) without a base linetype or a font.
bool GetContourLabel(const CDrawObject& curve, ContourAttributes& labels);
bool SetContourLabel(CDrawObject& curve, const ContourAttributes& labels, bool invalidate);
int GetContourLabelCount(const CDrawObject& curve);
// Appends (distance, -1); a curve without settings takes the defaults.
bool AddContourLabel(CDrawObject& curve, double distance);
// Removes the first label within 1e-5 of the distance.
bool RemoveContourLabelAt(CDrawObject& curve, double distance);

// The x and y linetype scales of contours.
CFPoint ContourLineTypeScales();
// s, 2s, ... up to the first value reaching the length; s = spacing x scale
// (at least 1e-5), or length / 128 when more labels would fit.
std::vector<double> AutomaticLabelDistances(double length, double betweenLength, double scale);
// Labels fixed and equal to the automatic sequence.
bool HasAutomaticLabels(CDrawObject& curve);

// The closed five-point box of width w along the curve and height h across,
// centred on the label's point.
bool GetContourLabelBox(CDrawObject& curve, double w, double h, const ContourLabelInt& label,
                        std::vector<CFPoint>& box);

// The length of curve a label's elevation text of this height takes.
double ContourLabelLength(const CDrawObject& curve, const ContourAttributes& labels, double height);
// The first label whose box holds the point: its distance. Labels without a
// parameter get theirs first, stored without invalidating the curve.
bool FindContourLabelAt(CDrawObject& curve, const CFPoint& point, double& distance);

// Strokes the contour's polyline with its linetype; the identity keeps the
// polyline in the cache, any other transform empties it (density -1).
bool DrawContour(CDrawObject& curve, CWorldDC* dc, const CFTransform& t, int& cachedDensity,
                 std::vector<CFPoint>& cachedPolyline);

// The contour part of MakeCurrent, after the base part.
void MakeContourCurrent(CDrawObject& curve);
