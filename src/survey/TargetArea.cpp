/*
 * Searches for the cut line that leaves a target area around an inside point. Each trial shifts a
 * line along x from that point, adds it to the boundary objects, traces the loop around the point
 * and measures it. AreaByBoundaryPick brackets the target on the lower side, then if needed on the
 * upper, and halves the bracket until the area fits. Trials discard their geometry, so a last one
 * at the found offset hands out the ends and pieces.
 */
#include "survey/TargetArea.h"

#include "config/ValueText.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/EntityKinds.h"
#include "geometry/CFRect.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/LoopAreas.h"
#include "objectgeometry/SeedBoundary.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks the trial line through its extended data, so that its piece of a traced loop can be told
// from the boundary's own lines.
const QString kTrialLineTag = QStringLiteral("PDANEWLINE");
constexpr int kTrialLineColor = 4;
constexpr double kAreaTolerance = 0.0001;
// The search stops within 0.0001 square inch and within this share of the
// target, so a small area in a small unit is cut as closely as a large one.
constexpr double kRelativeAreaTolerance = 1e-10;
// Starting value for the minimum; it remains when there is no line or arc, and the step then falls
// back to 0.1.
constexpr double kNoShortestLength = 3.402823466e38;
constexpr int kBracketPasses = 1025;
constexpr int kBisectionPasses = 512;
constexpr int kEscapeKey = 27;

CFPoint TrialPolar(const CFPoint& from, double length, double angle) {
  return CFPoint(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
}

double TrialDirection(const CFPoint& from, const CFPoint& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// The side of the bracket: -1 below, +1 above.
bool BracketOffset(int side, double& low, double& high, const CDrawObjectPtrArray& objects,
                   const CFPoint& inside, const CDrawObject& base, double target, double halfLength) {
  low = high = 0.0;
  double shortest = kNoShortestLength;
  for (CDrawObject* object : objects) {
    const int type = object->GetTypeCode();
    if (type == EntityType::kLine || type == EntityType::kArc)
      shortest = std::min(shortest, object->ApproximateLength());
  }
  // At offset 0 the trial line would run through the inside point itself, so the search starts a
  // little to the side. A shortest piece of 5 gives a step of 0.05; from 10 upwards the step is
  // 0.1.
  const double step = std::min(shortest / 100.0, 0.1);
  if (!(TrialAreaAtOffset(objects, base, halfLength, inside, side * step) > 0.0))
    return false;
  low = side * step;
  high = low + side * halfLength;
  double area = TrialAreaAtOffset(objects, base, halfLength, inside, high);
  // Scales the distance from low to high. Area 0 means no loop was found, so the distance is
  // halved; an area below the target doubles it. With low 0.1 and high 100.1, an area of 0 brings
  // high to 50.1. It succeeds once the area at high reaches the target.
  for (int pass = 0; pass < kBracketPasses; ++pass) {
    double factor = 0.0;
    if (area == 0.0)
      factor = 0.5;
    else if (area < target)
      factor = 2.0;
    else
      return true;
    high = low + (high - low) * factor;
    area = TrialAreaAtOffset(objects, base, halfLength, inside, high);
  }
  return false;
}

// Measures both ends afresh, so it also judges the low and high that a failed BracketOffset leaves
// behind.
bool Brackets(double low, double high, const CDrawObjectPtrArray& objects, const CFPoint& inside,
              const CDrawObject& base, double target, double halfLength) {
  const double lowArea = TrialAreaAtOffset(objects, base, halfLength, inside, low);
  const double highArea = TrialAreaAtOffset(objects, base, halfLength, inside, high);
  return lowArea <= target && target <= highArea;
}

}  // namespace

// The line reaches halfLength to both sides of through. Its direction follows the base's ends or
// points from through to the base's centre; a base of the NoBase kind gives null, which
// AreaAtOffset turns into an area of 0.
std::unique_ptr<CLine> MakeTrialLine(const CFPoint& through, const CDrawObject& base, double halfLength) {
  double angle = 0.0;
  switch (EntityKindOf(base).cutLine) {
    case KindCutLine::Along:
      angle = TrialDirection(base.StartPoint(), base.EndPoint());
      break;
    case KindCutLine::Towards: {
      CFPoint centre;
      base.GetCenter(centre);
      angle = TrialDirection(through, centre);
      break;
    }
    case KindCutLine::NoBase:
      return nullptr;
  }
  auto line = std::make_unique<CLine>(TrialPolar(through, halfLength, angle),
                                      TrialPolar(through, halfLength, angle + kPi), 0, 0, 0, 0);
  line->SetColorIndex(kTrialLineColor);
  line->SetXDataInt(kTrialLineTag, 0, 1);
  return line;
}

double AreaAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                    const CFPoint& inside, double offset, bool keep, CFPoint& start, CFPoint& end,
                    CDrawObjectArray& pieces) {
  // Only x moves. A base line along x would make the trial line slide along itself without
  // changing the area, which is why the caller turns such a base upright first.
  const CFPoint through(inside.x + offset, inside.y);
  std::unique_ptr<CLine> trial = MakeTrialLine(through, base, halfLength);
  if (!trial)
    return 0.0;
  // The trial line goes into a local list, so the caller's list is unchanged. The list only points
  // to it; trial owns it and must outlive the trace.
  CDrawObjectPtrArray search = objects;
  search.Add(trial.get());
  CDrawObjectArray outer;
  std::vector<CDrawObjectArray> islands;
  SeedBoundaryReport report;
  if (!FindSeedBoundary(outer, islands, search, inside, report, 0))
    return 0.0;
  CDrawObjectPtrArray loop;
  for (const auto& piece : outer)
    loop.Add(piece.get());
  // The sign is dropped so that the loop's direction does not matter. The islands found are not
  // subtracted.
  const double area = std::fabs(LoopArea(loop));
  if (keep) {
    for (const auto& piece : outer) {
      // Relies on a traced piece still carrying the trial line's tag. Without such a piece, start
      // and end keep the caller's values.
      if (piece->GetTypeCode() == EntityType::kLine && piece->GetXDataInt(kTrialLineTag, 0, false) == 1) {
        start = piece->StartPoint();
        end = piece->EndPoint();
        break;
      }
    }
    // Moved last, because the loop above still reads the pieces in outer.
    pieces = std::move(outer);
  }
  return area;
}

double TrialAreaAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                         const CFPoint& inside, double offset) {
  CFPoint start;
  CFPoint end;
  CDrawObjectArray pieces;
  return AreaAtOffset(objects, base, halfLength, inside, offset, false, start, end, pieces);
}

bool CollectBoundaryAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                             const CFPoint& inside, double offset, CFPoint& start, CFPoint& end,
                             CDrawObjectArray& pieces) {
  // An area of 0 is reported as failure, so callers must not use the outputs then.
  return AreaAtOffset(objects, base, halfLength, inside, offset, true, start, end, pieces) > 0.0;
}

bool BracketOffsetBelow(double& low, double& high, const CDrawObjectPtrArray& objects, const CFPoint& inside,
                        const CDrawObject& base, double target, double halfLength) {
  return BracketOffset(-1, low, high, objects, inside, base, target, halfLength);
}

bool BracketOffsetAbove(double& low, double& high, const CDrawObjectPtrArray& objects, const CFPoint& inside,
                        const CDrawObject& base, double target, double halfLength) {
  return BracketOffset(1, low, high, objects, inside, base, target, halfLength);
}

bool AreaByBoundaryPick(const CDrawObjectPtrArray& objects, const CFRect& extents, const CFPoint& inside,
                        const CDrawObject& base, double target, CFPoint& start, CFPoint& end,
                        CDrawObjectArray& pieces, QString& message) {
  const double w = std::fabs(extents.Width());
  const double h = std::fabs(extents.Height());
  // Generous reach, so that the trial line crosses the whole region: extents of 100 by 50 give
  // 25000 against a diagonal of about 112. BracketOffset also uses it as the first distance
  // between low and high.
  const double halfLength = 2.0 * (w * w + h * h);
  double low = 0.0;
  double high = 0.0;
  // The returned flag is not needed, since Brackets checks the offsets themselves. The attempt
  // above overwrites low and high, so it runs only after the one below has failed.
  BracketOffsetBelow(low, high, objects, inside, base, target, halfLength);
  if (!Brackets(low, high, objects, inside, base, target, halfLength)) {
    BracketOffsetAbove(low, high, objects, inside, base, target, halfLength);
    if (!Brackets(low, high, objects, inside, base, target, halfLength)) {
      message = QStringLiteral("Boundary could not be computed with pick and specified area.");
      return false;
    }
  }
  // low is the end nearer the inside point, not always the smaller number. Below the point, low
  // -0.1 and high -8.1 give mid -4.1, and the same formula serves both sides.
  double mid = low + (high - low) * 0.5;
  double area = TrialAreaAtOffset(objects, base, halfLength, inside, mid);
  // A target of 14400 square inches gives a tolerance of 0.00000144; from 1000000 upwards the
  // fixed 0.0001 applies.
  const double tolerance = std::min(kAreaTolerance, std::fabs(target) * kRelativeAreaTolerance);
  for (int pass = 0; std::fabs(area - target) > tolerance;) {
    ++pass;
    // Too large an area pulls the far end in to mid, too small a one pushes the near end out, so
    // the target stays between the two.
    if (target < area)
      high = mid;
    else
      low = mid;
    mid = low + (high - low) * 0.5;
    area = TrialAreaAtOffset(objects, base, halfLength, inside, mid);
    // After this many halvings the offset can hardly get finer in a double. A result within 1e-7
    // of the target is then accepted, less than 0.1 off for a target of 1000000.
    if (pass > kBisectionPasses) {
      if (std::fabs(1.0 - area / target) < 1e-7)
        break;
      message = QStringLiteral("Boundary was not found.");
      return false;
    }
    // Tested once per pass, so a long search can be stopped; start, end and pieces have not been
    // written at this point.
    if (CheckKeyPressed(kEscapeKey)) {
      message = QStringLiteral("Boundary calculation canceled");
      return false;
    }
  }
  // The trials threw their pieces away, so the cut is traced once more at mid, this time keeping
  // them.
  if (!CollectBoundaryAtOffset(objects, base, halfLength, inside, mid, start, end, pieces)) {
    message = QStringLiteral("Boundary was not found.");
    return false;
  }
  return true;
}
