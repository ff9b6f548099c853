// The contour capability: what contour commands and the linetype stroker ask of
// an entity that can be a contour. An entity opts in by deriving from
// IContourObject and answering itself from CDrawObject::AsContour.
#pragma once

#include <memory>

struct ContourAttributes;
struct LinetypeFileLine;

class IContourObject {
public:
  // The curve carries the contour mark ("ISCTR" 1).
  [[nodiscard]] virtual bool IsContour() const = 0;
  // Level 0 and false unless the curve is a contour, then its level.
  [[nodiscard]] virtual bool GetContourInfo(double& level) const = 0;
  // Stores the contour mark, level, tension and labels and refits the curve,
  // tensioned or else as a polyline.
  virtual void SetCurveFit(int isContour, double level, bool tensioned, double tension,
                           const ContourAttributes* labels) = 0;
  [[nodiscard]] virtual bool GetContourLabel(ContourAttributes& labels) const = 0;
  virtual bool SetContourLabel(const ContourAttributes& labels, bool invalidate) = 0;
  // Labels fixed and equal to the automatic sequence.
  [[nodiscard]] virtual bool HasAutomaticLabels() = 0;
  // The label linetype the stroker built for the curve; emptied whenever the
  // curve's extents are invalidated.
  virtual std::unique_ptr<LinetypeFileLine>& ContourLinetype() = 0;

protected:
  ~IContourObject() = default;
};
