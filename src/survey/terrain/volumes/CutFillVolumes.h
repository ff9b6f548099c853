// Cut and fill between a base and a proposed surface: both surfaces sampled on one
// square grid (cell centres at odd multiples of half the grid size), each cell's two
// prisms above a common datum compared. Lengths in inches; area in square feet and
// volumes in cubic yards.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDrawObject;

struct VGridCell {
  CDrawObject* proposedFace = nullptr;
  CDrawObject* baseFace = nullptr;
  Point3D baseSample;
  Point3D proposedSample;
  int32_t hasBase = 0;
  int32_t hasProposed = 0;
  double baseVolume = 0.0;  // cubic yards above the datum
  double proposedVolume = 0.0;
};

class VolumeGrid {
public:
  // Columns by x strip, each holding its cells by y strip; they grow as samples come.
  std::vector<std::vector<VGridCell>> columns;
  double cellWidth = 0.0;
  double cellHeight = 0.0;
  CFPoint origin;
  double datum = 0.0;

  // Samples the face at every cell centre inside it or on its outline.
  void AddFace(CDrawObject& face, bool base);
  // Samples on or left of, or on or below, the origin are dropped.
  void StoreSample(const CFPoint& sample, const Point3D& point, bool base, CDrawObject* face);
  [[nodiscard]] double CellPrismVolume(const Point3D& point) const;
};

// Told the faces done and the total after each face; false stops the calculation.
using VolumeProgress = std::function<bool(int done, int total)>;

// Cells a calculation may make at most; a finer grid over the extents is refused.
inline constexpr double kMaxVolumeCells = 2.0e8;

class VolumeCalculator {
public:
  std::unique_ptr<VolumeGrid> grid;
  double cellWidth = 0.0;
  double cellHeight = 0.0;
  COLORREF baseColor = 255;
  COLORREF proposedColor = 65280;

  // True when some cell has both surfaces; the outputs are 0 otherwise. A grid size
  // that is not above 0, or too fine for the extents, gives false and no grid.
  bool ComputeCutFillVolumes(double& area, double& cut, double& fill, const std::vector<CDrawObject*>& baseFaces,
                             const std::vector<CDrawObject*>& proposedFaces, double gridSize,
                             const VolumeProgress& progress = {});
};

// The face's layer name, or its layer number when the name is empty.
[[nodiscard]] QString GetSurfaceName(const CDrawObject& face);
// "12.50 Cubic Yds", or "9.56 Cubic M" with metric units; "DecimalValue" decimals, at least 2.
[[nodiscard]] QString FormatVolume(double cubicYards);
