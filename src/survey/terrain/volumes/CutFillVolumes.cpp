/*
 * Samples two sets of surface faces on one square grid and adds up the cut, the fill and the area
 * they share. The calculator sets the grid's cell size, origin and datum first, since sampling and
 * storing both depend on them. It then passes the base faces and after them the proposed faces
 * through the grid, which keeps one sample of each surface per cell. A last pass compares the two
 * samples of each cell, and volumes stay in cubic yards until they are formatted as text.
 */
#include "survey/terrain/volumes/CutFillVolumes.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/TerrainFaces.h"
#include "geometry/CFRect.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {
namespace cut_fill_detail {

constexpr double kSquareInchesPerSquareFoot = 144.0;
constexpr double kCubicInchesPerCubicYard = 46656.0;
constexpr double kCubicMetresPerCubicYard = 0.764554858;
constexpr double kSameElevation = 0.0001;

// Truncation goes towards zero, so half a cell less than the result is never past the first cell
// centre inside a face. With g = 10, a = 17 gives 20 and a start at 15, while a = -12 gives 0 and
// a start at -5, the first centre right of -12.
double RoundToGridMultiple(double a, double g) {
  return g * std::trunc((a + g / 2.0) / g);
}

}  // namespace cut_fill_detail
}  // namespace

void VolumeGrid::AddFace(CDrawObject& face, bool base) {
  if (!IsSurfaceFace(face) || cellWidth <= 0.0 || cellHeight <= 0.0)
    return;
  CFRect r;
  face.GetExtents(r);
  const double startX = cut_fill_detail::RoundToGridMultiple(r.left, cellWidth) - cellWidth / 2.0;
  const double startY = cut_fill_detail::RoundToGridMultiple(r.bottom, cellHeight) - cellHeight / 2.0;
  // Positions by index, so that they are the same multiples on every face.
  const double firstColumn = std::round((startX + cellWidth / 2.0) / cellWidth);
  const double firstRow = std::round((startY + cellHeight / 2.0) / cellHeight);
  // The extents only pick candidate centres, running up to one cell past the far edges;
  // ElevationOnFace decides which of them the face really covers.
  for (double row = firstRow;; row += 1.0) {
    const double y = (row - 0.5) * cellHeight;
    if (!(r.top + cellHeight > y))
      break;
    for (double column = firstColumn;; column += 1.0) {
      const double x = (column - 0.5) * cellWidth;
      if (!(r.right + cellWidth > x))
        break;
      Point3D point;
      if (ElevationOnFace(face, {x, y}, point))
        StoreSample({x, y}, point, base, &face);
    }
  }
}

void VolumeGrid::StoreSample(const CFPoint& sample, const Point3D& point, bool base, CDrawObject* face) {
  const double dx = sample.x - origin.x;
  const double dy = sample.y - origin.y;
  if (!(dx > 0.0 && dy > 0.0))
    return;
  // Strips are counted from the origin, not from the multiples of the grid size, yet neighbouring
  // centres still land in neighbouring strips. With origin 7 and cell width 10, centres 15 and 25
  // lie 8 and 18 away and go to columns 0 and 1.
  const size_t column = size_t(std::trunc(dx / cellWidth));
  const size_t row = size_t(std::trunc(dy / cellHeight));
  if (columns.size() <= column)
    columns.resize(column + 1);
  std::vector<VGridCell>& cells = columns[column];
  if (cells.size() <= row)
    cells.resize(row + 1);
  VGridCell& cell = cells[row];
  // A later face of the same surface covering this centre replaces the earlier sample, so where
  // faces overlap the order of the list decides.
  if (base) {
    cell.baseFace = face;
    cell.hasBase = 1;
    cell.baseSample = point;
    cell.baseVolume = CellPrismVolume(point);
  } else {
    cell.proposedFace = face;
    cell.hasProposed = 1;
    cell.proposedSample = point;
    cell.proposedVolume = CellPrismVolume(point);
  }
}

double VolumeGrid::CellPrismVolume(const Point3D& point) const {
  // The cell square at the sample's elevation: a flat prism over the datum.
  return cellWidth * cellHeight * (point.z - datum) / cut_fill_detail::kCubicInchesPerCubicYard;
}

bool VolumeCalculator::ComputeCutFillVolumes(double& area, double& cut, double& fill,
                                             const std::vector<CDrawObject*>& baseFaces,
                                             const std::vector<CDrawObject*>& proposedFaces, double gridSize,
                                             const VolumeProgress& progress) {
  area = cut = fill = 0.0;
  const auto extentsOf = [](const std::vector<CDrawObject*>& faces) {
    Box3D box;
    for (CDrawObject* face : faces) {
      Box3D own;
      face->Get3DVertices(own);
      if (own.IsValid())
        box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
    }
    return box;
  };
  Box3D box = extentsOf(baseFaces);
  const Box3D proposedBox = extentsOf(proposedFaces);
  box.AddBox(proposedBox.GetMin().x, proposedBox.GetMin().y, proposedBox.GetMin().z, proposedBox.GetMax().x,
             proposedBox.GetMax().y, proposedBox.GetMax().z);
  if (!box.IsValid() || !(gridSize > 0.0) || !std::isfinite(gridSize))
    return false;
  // Counted in double, so a tiny grid size cannot overflow an integer before the limit is tested.
  // Two spare cells per axis cover the partial ones at the ends: extents of 1000 by 500 at grid 10
  // count as 102 * 52 = 5304.
  const double cells = ((box.GetMax().x - box.GetMin().x) / gridSize + 2.0) *
                       ((box.GetMax().y - box.GetMin().y) / gridSize + 2.0);
  if (cells > kMaxVolumeCells)
    return false;

  cellWidth = cellHeight = gridSize;
  grid = std::make_unique<VolumeGrid>();
  grid->cellWidth = grid->cellHeight = gridSize;
  grid->origin = {box.GetMin().x, box.GetMin().y};
  grid->datum = box.GetMin().z;
  if (!baseFaces.empty())
    baseColor = baseFaces.front()->GetColor();
  if (!proposedFaces.empty())
    proposedColor = proposedFaces.front()->GetColor();
  const int total = int(baseFaces.size() + proposedFaces.size());
  int done = 0;
  for (const bool base : {true, false}) {
    for (CDrawObject* face : base ? baseFaces : proposedFaces) {
      grid->AddFace(*face, base);
      // Stopping here leaves the outputs at 0, as they are summed only after the last face, but
      // the partly filled grid stays in place.
      if (progress && !progress(++done, total))
        return false;
    }
  }

  bool result = false;
  for (const std::vector<VGridCell>& column : grid->columns) {
    for (const VGridCell& cell : column) {
      if (!cell.hasBase || !cell.hasProposed)
        continue;
      result = true;
      area += grid->cellWidth * grid->cellHeight / cut_fill_detail::kSquareInchesPerSquareFoot;
      // Cells with practically equal elevations still count towards the area and the result, so
      // two identical surfaces return true with zero cut and fill.
      if (std::fabs(cell.proposedSample.z - cell.baseSample.z) < cut_fill_detail::kSameElevation)
        continue;
      const double v = std::fabs(cell.baseVolume - cell.proposedVolume);
      if (cell.baseSample.z < cell.proposedSample.z)
        fill += v;
      else
        cut += v;
    }
  }
  return result;
}

QString GetSurfaceName(const CDrawObject& face) {
  const QString name = face.GetLayerName();
  return name.isEmpty() ? QString::number(face.GetLayer()) : name;
}

// Takes cubic yards whatever the unit setting; the conversion to metres happens only in the text.
QString FormatVolume(double cubicYards) {
  const Settings* config = GetSettingValues();
  const int decimals = std::max(2, config->DecimalValue);
  if (IsMetricUnit())
    return QStringLiteral("%1 Cubic M").arg(FormatFixed(cubicYards * cut_fill_detail::kCubicMetresPerCubicYard, decimals));
  return QStringLiteral("%1 Cubic Yds").arg(FormatFixed(cubicYards, decimals));
}
