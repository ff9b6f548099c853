/*
 * Converts typed areas to square inches and cuts a region down to such an area. The cut works on
 * copies: it finds the closed loop around the inside point, turns loop, base and point into a
 * frame where a base line is vertical, and lets AreaByBoundaryPick search there. The result is
 * turned back into the drawing frame. Rotation keeps areas, so the target needs no conversion.
 */
#include "survey/PredeterminedArea.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/LoopAreas.h"
#include "objectgeometry/SeedBoundary.h"
#include "survey/TargetArea.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kInchesPerFoot = 12.0;

// Inches per unit of the number typed: a length suffix names its own unit,
// feet or inch marks theirs, else the drawing's unit.
double InchesPerTypedUnit(const QString& text) {
  // The foot mark is tested first, so a text with both marks, such as 5'6", counts in feet.
  if (text.contains(QLatin1Char('\'')))
    return kInchesPerFoot;
  if (text.contains(QLatin1Char('"')))
    return 1.0;
  QString copy = text;
  const double suffix = LengthSuffixFactor(copy);
  // A factor of 1.0 is taken as no suffix, and the drawing's unit decides.
  if (suffix != 1.0)
    return suffix;
  return UnitsToInches(1.0);
}

CDrawObjectArray TransformedCopies(const CDrawObjectPtrArray& objects, const CFTransform& transform) {
  CDrawObjectArray copies;
  for (CDrawObject* object : objects)
    copies.Add(object->CloneTransformed(transform));
  return copies;
}

}  // namespace

double TypedAreaToSquareInches(const QString& text, double inches, bool& acres) {
  acres = text.trimmed().toUpper().endsWith(QLatin1Char('A'));
  // An acre reads as 43560 × 12 inches: times 12 it is square inches.
  if (acres)
    return inches * kInchesPerFoot;
  // For 100 in a drawing in feet, inches is 1200, and times 12 gives 14400 square inches, which is
  // 100 square feet.
  return inches * InchesPerTypedUnit(text.trimmed());
}

QString RegionTooSmallText() {
  return QStringLiteral("Entered area must be less than existing enclosed boundary area.");
}

AreaCutOutcome CutPredeterminedArea(const CDrawObjectPtrArray& candidates, const CFPoint& inside,
                                    const CDrawObject& base, double area, AreaCut& cut) {
  cut = AreaCut();
  CDrawObjectArray region;
  std::vector<CDrawObjectArray> islands;
  SeedBoundaryReport report;
  if (FindSeedBoundary(region, islands, candidates, inside, report, 0)) {
    CDrawObjectPtrArray loop;
    for (const auto& piece : region)
      loop.Add(piece.get());
    // The negated test also turns away a region of exactly the target area and an area that is not
    // a number.
    if (!(std::fabs(LoopArea(loop)) > area)) {
      cut.message = RegionTooSmallText();
      return AreaCutOutcome::kRegionTooSmall;
    }
  } else {
    // Drops whatever the failed search left in region before the candidates are copied. No size
    // check is made on this path.
    region = CDrawObjectArray();
    for (CDrawObject* object : candidates)
      region.Add(object->Clone());
  }

  // A base line is turned to run along y: the search moves its trial line along x.
  CFTransform toFrame;
  if (base.GetTypeCode() == EntityType::kLine) {
    const CFPoint a = base.StartPoint();
    const CFPoint b = base.EndPoint();
    // A base line at 30 degrees is turned by 60 to stand at 90. Other bases add no rotation.
    toFrame.Rotate(kPi / 2.0 - std::atan2(b.y - a.y, b.x - a.x));
  }
  const CFTransform fromFrame = InverseTransform(toFrame);
  CDrawObjectPtrArray regionPointers;
  for (const auto& piece : region)
    regionPointers.Add(piece.get());
  const CDrawObjectArray framed = TransformedCopies(regionPointers, toFrame);
  CDrawObjectPtrArray framedPointers;
  CFRect extents;
  for (const auto& piece : framed) {
    framedPointers.Add(piece.get());
    extents.UnionRect(piece->Extents());
  }
  const std::unique_ptr<CDrawObject> framedBase = base.CloneTransformed(toFrame);
  CFPoint framedInside;
  // The inside point must go through the same transform as the region and the base, because the
  // search measures its offsets from it.
  TransformPoint(framedInside, inside, toFrame);

  CFPoint start;
  CFPoint end;
  CDrawObjectArray pieces;
  // On failure the search has set cut.message, while the ends and pieces of cut stay as reset
  // above.
  if (!AreaByBoundaryPick(framedPointers, extents, framedInside, *framedBase, area, start, end, pieces,
                          cut.message))
    return AreaCutOutcome::kNoSolution;
  TransformPoint(cut.start, start, fromFrame);
  TransformPoint(cut.end, end, fromFrame);
  CDrawObjectPtrArray piecePointers;
  for (const auto& piece : pieces)
    piecePointers.Add(piece.get());
  cut.pieces = TransformedCopies(piecePointers, fromFrame);
  return AreaCutOutcome::kCut;
}
