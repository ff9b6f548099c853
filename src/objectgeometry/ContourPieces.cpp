// Carrying a contour's role over to a piece of it.
#include "objectgeometry/ContourPieces.h"

#include "entities/CDrawObject.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/ObjectProjection.h"

#include <QString>

#include <cmath>

namespace {

// Lengths within this are the same curve: the labels stay as they are.
constexpr double kPieceLengthTolerance = 0.0001;
// How closely a label's parameter is found from its distance.
constexpr double kPieceParameterTolerance = 0.001;
// A label's point must lie this close to the piece to stay.
constexpr double kPieceOnCurveTolerance = 0.0001;

}  // namespace

void CopyContourToPiece(CDrawObject* piece, const CDrawObject* contour) {
  if (piece == nullptr || contour == nullptr)
    return;
  double level = 0.0;
  if (!GetContourInfo(*contour, level))
    return;
  IContourObject* target = piece->AsContour();
  if (target == nullptr)
    return;
  ContourAttributes labels;
  const bool hasLabels = GetContourLabel(*contour, labels);
  const bool polyline = contour->IsBulgePolyline();
  const double tension = contour->GetXDataDouble(QStringLiteral("TENSION"), 0);

  if (hasLabels && std::fabs(contour->GetLength() - piece->GetLength()) > kPieceLengthTolerance) {
    ContourLabelIntArray kept;
    for (ContourLabelInt label : labels.labelPositions) {
      if (label.parameter < 0.0 &&
          !contour->ParameterAtDistance(label.parameter, label.distance, kPieceParameterTolerance))
        continue;
      // A label at the very start has no place to move to.
      if (!(label.parameter > 0.0))
        continue;
      CFPoint at;
      if (!contour->PointAtParameter(at, label.parameter))
        continue;
      CFPoint foot;
      double q = 0.0;
      if (!ProjectPointOnObject(foot, q, at, *piece))
        continue;
      CFPoint onPiece;
      if (!piece->PointAtParameter(onPiece, q) || PointDistance(onPiece, at) > kPieceOnCurveTolerance)
        continue;
      double distance = 0.0;
      if (piece->DistanceAtParameter(q, distance))
        kept.push_back({distance, -1.0});
    }
    labels.labelPositions = kept;
  }
  target->SetCurveFit(1, level, !polyline, tension, hasLabels ? &labels : nullptr);
  SetMajorContour(*piece, IsMajorContour(*contour));
  SetContourInterval(*piece, GetContourInterval(*contour));
}
