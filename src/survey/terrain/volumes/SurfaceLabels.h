// Surface labels of a volume calculation: at every grid cell sampled on both
// surfaces, a three-row text of the proposed elevation, the base elevation and
// their difference, each row in its own colour.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

#include <functional>
#include <memory>

class CMText;
class VolumeCalculator;

// The label's 200-byte blob: an int32 kind, then zeros.
inline constexpr int kSurfaceLabelBlobSize = 200;
enum SurfaceLabelKind { kSurfaceLabelLevel = 0, kSurfaceLabelFill = 1, kSurfaceLabelCut = 2 };
// Elevations closer than this are equal.
inline constexpr double kSurfaceLabelEqual = 0.0001;

// Rows: proposed, base (2 decimals, no suffix), then the difference with "+" (base
// below, blue), "-" (red) or none (equal, green); the text is centred on the point
// with the surface label settings and the field-to-finish label font.
[[nodiscard]] std::unique_ptr<CMText> MakeSurfaceLabel(const Point3D& base, const Point3D& proposed,
                                                       const CFPoint& at, COLORREF baseColor,
                                                       COLORREF proposedColor);
// The kind a label of the two elevations carries.
[[nodiscard]] int SurfaceLabelKindOf(double baseZ, double proposedZ);

// Told the cells done and the total after each cell; false stops the run.
using SurfaceLabelProgress = std::function<bool(int done, int total)>;
// Appends a label, marked "SURFLABEL3D" and centred on the base sample, for every
// cell with both samples, column by column; true when some were made. A stopped
// run deletes the labels it appended and answers false, and so does a calculator
// without a grid.
bool PlaceSurfaceLabels(const VolumeCalculator& calculator, CDrawObjectArray& labels,
                        const SurfaceLabelProgress& progress = {});
