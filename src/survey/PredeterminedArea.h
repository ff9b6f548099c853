// The predetermined area cut: the typed area in square drawing units, and the
// cut of a region that leaves that area around an inside point, with the cut
// line parallel to a base line, radial through a base arc's centre or turning
// about a hinge point.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <QString>

class CDrawObject;

// Square inches of a typed area whose text read as the distance inches
// (the current unit's reading of the number, "a" counting as acres). The
// number is squared in its own unit: 5000 in a metre drawing is 5000 m².
// acres tells whether the text ended in "A".
[[nodiscard]] double TypedAreaToSquareInches(const QString& text, double inches, bool& acres);

enum class AreaCutOutcome {
  kCut,
  kRegionTooSmall,  // the closed region around the inside point holds no more than the area
  kNoSolution,      // the search found no cut line (message says why)
};

struct AreaCut {
  // The cut line's ends and the cut-off region's pieces, in the drawing frame.
  CFPoint start;
  CFPoint end;
  CDrawObjectArray pieces;
  QString message;
};

// Finds the region around inside among the candidates (all of them when no
// closed loop is there), turns the frame so a base line runs along y, and
// sweeps the cut until the part around inside has the area (square inches).
// The candidates and the base are left as they are.
AreaCutOutcome CutPredeterminedArea(const CDrawObjectPtrArray& candidates, const CFPoint& inside,
                                    const CDrawObject& base, double area, AreaCut& cut);

// "Entered area must be less than existing enclosed boundary area."
[[nodiscard]] QString RegionTooSmallText();
