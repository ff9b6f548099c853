// Hatch lines. Each family is generated in its own frame, where its lines are
// horizontal: line k is y = F.y + k d'.y with its dash phase starting at
// x = F.x + k d'.x. A line's crossings with the boundary come from the
// objects' own parameter form (sampled, then refined), counted by the
// half-open rule (a point on the line counts as below it: an object counts
// from its bottom up to, not including, its top), so a closed loop always
// gives an even number of crossings, also through its vertices.
#include "entities/HatchLines.h"

#include "config/CHatchPattern.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/InputPending.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kHatchUnsetBound = 3.4028234663852886e38;
constexpr double kMinHatchStep = 1e-5;
constexpr double kMinHatchSpan = 1e-5;
// A closed object's last sample this close to its first is the first, so the
// seam at its start point crosses a line as any other point does.
constexpr double kHatchSeamTolerance = 1e-9;
// Pairs of lines between two looks for Escape.
constexpr int kHatchEscapeEvery = 5;

// One boundary object in the family frame: sample points with their
// parameters, refined on the object where it crosses a line.
struct ProbeObject {
  const CDrawObject* object = nullptr;
  bool refine = false;  // false: the samples are the object (a line, a polyline)
  std::vector<double> params;
  std::vector<CFPoint> points;
  double minY = 0.0;
  double maxY = 0.0;
};

struct FamilyFrame {
  CFTransform toFrame;
  CFTransform toWorld;
  std::vector<ProbeObject> probes;
};

CFPoint Mapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

ProbeObject MakeProbe(const CDrawObject& object, const CFTransform& toFrame) {
  ProbeObject probe;
  probe.object = &object;
  if (object.GetTypeCode() == EntityType::kLine) {
    probe.points = {Mapped(object.Vertex(0), toFrame), Mapped(object.Vertex(1), toFrame)};
  } else {
    const int count = std::max(64, 2 * object.GetPolylineSegments());
    probe.refine = true;
    CFPoint first;
    for (int i = 0; i <= count; ++i) {
      const double t = double(i) / count;
      CFPoint p;
      if (!object.PointAtParameter(p, t)) {
        probe.refine = false;
        break;
      }
      if (i == 0)
        first = p;
      probe.params.push_back(t);
      const bool seam = i == count && PointDistance(p, first) <=
                                          kHatchSeamTolerance * (1.0 + std::abs(first.x) + std::abs(first.y));
      probe.points.push_back(seam ? probe.points.front() : Mapped(p, toFrame));
    }
    if (!probe.refine) {
      // No parameter form: the object's own polyline stands for it.
      probe.params.clear();
      std::vector<CFPoint> world;
      object.GetPolyline(world, 64);
      probe.points.clear();
      for (const CFPoint& p : world)
        probe.points.push_back(Mapped(p, toFrame));
    }
  }
  probe.minY = kHatchUnsetBound;
  probe.maxY = -kHatchUnsetBound;
  for (const CFPoint& p : probe.points) {
    probe.minY = std::min(probe.minY, p.y);
    probe.maxY = std::max(probe.maxY, p.y);
  }
  return probe;
}

// x of the crossing of chord i with the line y, refined on the object when it
// has a parameter form (Illinois false position on its frame y).
double ChordCrossing(const ProbeObject& probe, size_t i, double y, const CFTransform& toFrame) {
  const CFPoint& a = probe.points[i];
  const CFPoint& b = probe.points[i + 1];
  if (a.y == y)
    return a.x;
  if (b.y == y)
    return b.x;
  if (!probe.refine)
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
  double t0 = probe.params[i];
  double t1 = probe.params[i + 1];
  double f0 = a.y - y;
  double f1 = b.y - y;
  double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
  int side = 0;
  const double tolerance = 1e-13 * (1.0 + std::abs(y));
  for (int iteration = 0; iteration < 80 && t1 - t0 > 1e-16; ++iteration) {
    const double t = (t0 * f1 - t1 * f0) / (f1 - f0);
    CFPoint p;
    if (!(t > t0 && t < t1) || !probe.object->PointAtParameter(p, t))
      break;
    p = Mapped(p, toFrame);
    x = p.x;
    const double f = p.y - y;
    if (std::abs(f) <= tolerance)
      break;
    if ((f >= 0) == (f1 >= 0)) {
      t1 = t;
      f1 = f;
      if (side == -1)
        f0 *= 0.5;
      side = -1;
    } else {
      t0 = t;
      f0 = f;
      if (side == 1)
        f1 *= 0.5;
      side = 1;
    }
  }
  return x;
}

// IntersectProbeLine: the crossings of one object with the frame line y.
void IntersectProbeLine(std::vector<double>& crossings, const ProbeObject& probe, double y,
                        const CFTransform& toFrame) {
  if (!(probe.minY <= y && y < probe.maxY))
    return;
  for (size_t i = 0; i + 1 < probe.points.size(); ++i) {
    if ((probe.points[i].y > y) != (probe.points[i + 1].y > y))
      crossings.push_back(ChordCrossing(probe, i, y, toFrame));
  }
}

struct DashWalk {
  std::vector<double> lengths;  // scaled, signed
  double period = 1.0;
};

void AddSegment(std::vector<CLineSegment2D>& segments, double x0, double x1, double y,
                const CFTransform& toWorld) {
  segments.push_back({Mapped(CFPoint(x0, y), toWorld), Mapped(CFPoint(x1, y), toWorld)});
}

// ApplyDashes: the dashes over the inside spans [x(2i), x(2i+1)] of one line,
// with the phase starting at x0; the walk of one line is bounded.
void ApplyDashes(std::vector<CLineSegment2D>& segments, const std::vector<double>& crossings, double x0,
                 double y, const DashWalk& walk, const CFTransform& toWorld) {
  const std::vector<double>& dashes = walk.lengths;
  const size_t count = dashes.size();
  int steps = 0;
  for (size_t pair = 0; pair + 1 < crossings.size(); pair += 2) {
    const double S = crossings[pair];
    const double E = crossings[pair + 1];
    if (E - S < kMinHatchSpan)
      continue;
    double pos = x0 + std::floor((S - x0) / walk.period) * walk.period;
    if (pos > S)
      pos -= walk.period;
    size_t i = 0;
    // Up to the dash that holds S.
    while (pos + std::abs(dashes[i]) <= S) {
      pos += std::abs(dashes[i]);
      i = (i + 1) % count;
      if (++steps > kMaxDashStepsPerLine)
        return;
    }
    // Drawn dashes that follow each other make one segment, so a solid
    // family crosses the area in one piece.
    bool drawing = false;
    double drawnFrom = S;
    for (;;) {
      const double dash = dashes[i];
      const double end = pos + std::abs(dash);
      if (dash > 0) {
        if (!drawing)
          drawnFrom = std::max(pos, S);
        drawing = true;
        if (end >= E) {
          AddSegment(segments, drawnFrom, E, y, toWorld);
          break;
        }
      } else {
        if (drawing)
          AddSegment(segments, drawnFrom, pos, y, toWorld);
        drawing = false;
        if (dash == 0 && pos >= S)
          AddSegment(segments, pos, pos, y, toWorld);
        if (end >= E)
          break;
      }
      pos = end;
      i = (i + 1) % count;
      if (++steps > kMaxDashStepsPerLine)
        return;
    }
  }
}

// HatchSweepLine: one line of the family, phase origin (x0, y) in the frame.
void HatchSweepLine(std::vector<CLineSegment2D>& segments, double x0, double y,
                    std::vector<double>& crossings, const FamilyFrame& frame, const DashWalk& walk) {
  crossings.clear();
  for (const ProbeObject& probe : frame.probes)
    IntersectProbeLine(crossings, probe, y, frame.toFrame);
  if (crossings.size() < 2 || crossings.size() % 2 != 0)
    return;
  std::sort(crossings.begin(), crossings.end());
  ApplyDashes(segments, crossings, x0, y, walk, frame.toWorld);
}

struct BoundaryReach {
  CFRect extents;
  double reach = 0.0;
  bool valid = false;
};

BoundaryReach MeasureBoundary(const CDrawObjectArray& boundary, double ox, double oy) {
  BoundaryReach out;
  double minX = kHatchUnsetBound;
  double minY = kHatchUnsetBound;
  double maxX = -kHatchUnsetBound;
  double maxY = -kHatchUnsetBound;
  for (const auto& object : boundary) {
    const CFRect r = object->Extents();
    minX = std::min(minX, r.left);
    minY = std::min(minY, r.bottom);
    maxX = std::max(maxX, r.right);
    maxY = std::max(maxY, r.top);
  }
  out.extents = CFRect(minX, minY, maxX, maxY);
  out.valid =
      out.extents.IsValid() && std::isfinite(out.extents.Width()) && std::isfinite(out.extents.Height());
  const double w = out.extents.Width() + std::abs(ox);
  const double h = out.extents.Height() + std::abs(oy);
  out.reach = std::sqrt(w * w + h * h);
  return out;
}

// The step between neighbouring lines and how many lines lie on each side of
// line 0 within the reach; 0 lines when the family repeats nowhere.
qint64 FamilyLineCount(const CFPoint& scaledOffset, double reach) {
  if (std::abs(scaledOffset.x) < kMinHatchStep && std::abs(scaledOffset.y) < kMinHatchStep)
    return 0;
  if (!(reach > 0))
    return 0;
  const double step = std::abs(scaledOffset.y) > 0 ? std::abs(scaledOffset.y) : std::abs(scaledOffset.x);
  const double lines = std::ceil(reach / step);
  if (!(lines < double(kMaxHatchLinesPerFamily) * 4))
    return qint64(kMaxHatchLinesPerFamily) * 4;
  return std::max<qint64>(1, qint64(lines));
}

bool IsFamilyUsable(const CHatchLineDef& family) {
  if (!std::isfinite(family.angle) || !std::isfinite(family.origin.x) || !std::isfinite(family.origin.y) ||
      !std::isfinite(family.offset.x) || !std::isfinite(family.offset.y))
    return false;
  return std::all_of(family.dashes.begin(), family.dashes.end(), [](double d) { return std::isfinite(d); });
}

// The family's frame: the pattern turned by angle about R, the family's
// lines horizontal through its origin F.
FamilyFrame MakeFamilyFrame(const CDrawObjectArray& boundary, const CFPoint& R, double angle,
                            double familyAngle, const CFPoint& F) {
  FamilyFrame frame;
  frame.toFrame.TranslateXY(-R.x, -R.y);
  frame.toFrame.Rotate(-angle);
  frame.toFrame.TranslateXY(-F.x, -F.y);
  frame.toFrame.Rotate(-familyAngle);
  frame.toFrame.TranslateXY(F.x, F.y);
  frame.toWorld = InverseTransform(frame.toFrame);
  for (const auto& object : boundary)
    frame.probes.push_back(MakeProbe(*object, frame.toFrame));
  return frame;
}

// Lines of one family the estimate crosses with the boundary; past that it
// samples evenly and scales.
constexpr qint64 kEstimateLines = 4096;

// Roughly how many segments one family makes: each inside span of a line
// gives one segment for a family drawn all along, else a segment per run of
// drawn dashes (a dot is a run) in every period it holds.
double EstimateFamilySegments(const CDrawObjectArray& boundary, const BoundaryReach& measure,
                              const CHatchLineDef& family, double angle, double scaleX, double ox,
                              double oy) {
  if (!IsFamilyUsable(family) || family.dashes.empty())
    return 0.0;
  double period = 0.0;
  double runs = 0.0;
  bool gaps = false;
  const size_t count = family.dashes.size();
  for (size_t i = 0; i < count; ++i) {
    const double dash = family.dashes[i];
    period += std::abs(dash * scaleX);
    gaps = gaps || dash <= 0.0;
    const bool afterDrawn = family.dashes[(i + count - 1) % count] > 0.0;
    if (dash == 0.0 || (dash > 0.0 && !afterDrawn))
      runs += 1.0;
  }
  const bool marks =
      std::any_of(family.dashes.begin(), family.dashes.end(), [](double d) { return d >= 0.0; });
  if (!marks || !std::isfinite(period) || period == 0.0)
    return 0.0;
  const CFPoint F(family.origin.x * scaleX, family.origin.y * scaleX);
  const CFPoint d(family.offset.x * scaleX, family.offset.y * scaleX);
  const qint64 lines = FamilyLineCount(d, measure.reach);
  // The families generation leaves out make nothing.
  if (lines > kMaxHatchLinesPerFamily ||
      measure.reach / period * double(count) > double(kMaxDashStepsPerLine))
    return 0.0;
  const FamilyFrame frame =
      MakeFamilyFrame(boundary, measure.extents.CenterPoint() + CFPoint(ox, oy), angle, family.angle, F);
  const qint64 step = std::max<qint64>(1, (2 * lines + 1) / kEstimateLines);
  std::vector<double> crossings;
  double total = 0.0;
  for (qint64 k = -lines; k <= lines; k += step) {
    crossings.clear();
    const double y = F.y + double(k) * d.y;
    for (const ProbeObject& probe : frame.probes)
      IntersectProbeLine(crossings, probe, y, frame.toFrame);
    if (crossings.size() < 2 || crossings.size() % 2 != 0)
      continue;
    std::sort(crossings.begin(), crossings.end());
    for (size_t pair = 0; pair + 1 < crossings.size(); pair += 2) {
      const double span = crossings[pair + 1] - crossings[pair];
      if (span >= kMinHatchSpan)
        total += double(step) * (gaps ? runs * (std::floor(span / period) + 1.0) : 1.0);
    }
  }
  return total;
}

bool EscapePressed() {
  const InputPending& input = InputPending::Instance();
  if (!input.IsWatching())
    return false;
  const std::optional<PendingKeyPress> key = input.PeekKey();
  return key && key->key == Qt::Key_Escape;
}

// The bound over a boundary already measured (generation measures it once).
qint64 SegmentBoundOver(const BoundaryReach& measure, const CHatchPattern& pattern, double scaleX) {
  // Counted as doubles: the product of three large counts passes any integer.
  double total = 0.0;
  for (const CHatchLineDef& family : pattern.GetLines()) {
    if (!IsFamilyUsable(family))
      continue;
    double period = 0.0;
    qint64 drawn = 0;
    for (double dash : family.dashes) {
      period += std::abs(dash * scaleX);
      drawn += dash >= 0.0 ? 1 : 0;
    }
    if (drawn == 0 || !std::isfinite(period) || period == 0.0)
      continue;
    const qint64 lines = FamilyLineCount(CFPoint(family.offset.x * scaleX, family.offset.y * scaleX), measure.reach);
    // The families generation leaves out make nothing.
    if (lines > kMaxHatchLinesPerFamily ||
        measure.reach / period * double(family.dashes.size()) > double(kMaxDashStepsPerLine))
      continue;
    total += double(2 * lines + 1) * (std::ceil(measure.reach / period) + 1.0) * double(drawn);
  }
  return total < double(std::numeric_limits<qint64>::max()) ? qint64(total) : std::numeric_limits<qint64>::max();
}

}  // namespace

qint64 HatchSegmentBound(const CDrawObjectArray& boundary, const CHatchPattern& pattern, double scaleX, double ox,
                         double oy) {
  if (boundary.IsEmpty() || !std::isfinite(scaleX) || scaleX == 0.0 || !std::isfinite(ox) || !std::isfinite(oy))
    return 0;
  const BoundaryReach measure = MeasureBoundary(boundary, ox, oy);
  return measure.valid ? SegmentBoundOver(measure, pattern, scaleX) : 0;
}

int GenerateHatchLines(std::vector<CLineSegment2D>& segments, const CDrawObjectArray& boundary,
                       const CHatchPattern& pattern, double angle, double scaleX, double /*scaleY*/,
                       double ox, double oy, int& abort) {
  abort = 0;
  if (boundary.IsEmpty())
    return 0;
  segments.clear();
  if (!std::isfinite(scaleX) || scaleX == 0.0 || !std::isfinite(angle) || !std::isfinite(ox) ||
      !std::isfinite(oy))
    return 0;
  const BoundaryReach measure = MeasureBoundary(boundary, ox, oy);
  if (!measure.valid)
    return 0;
  // More segments than memory holds: refused before any is made.
  if (SegmentBoundOver(measure, pattern, scaleX) > kMaxHatchMemorySegments) {
    abort = 2;
    return 0;
  }
  const CFPoint R = measure.extents.CenterPoint() + CFPoint(ox, oy);
  std::vector<double> crossings;
  int pairs = 0;
  for (const CHatchLineDef& family : pattern.GetLines()) {
    if (!IsFamilyUsable(family))
      continue;
    DashWalk walk;
    walk.period = 0.0;
    bool marks = false;
    for (double dash : family.dashes) {
      walk.lengths.push_back(dash * scaleX);
      walk.period += std::abs(dash * scaleX);
      marks = marks || dash >= 0.0;
    }
    // No dash, only dots of no length or only gaps: nothing to draw.
    if (!marks || !std::isfinite(walk.period) || walk.period == 0.0)
      continue;
    const CFPoint F(family.origin.x * scaleX, family.origin.y * scaleX);
    const CFPoint d(family.offset.x * scaleX, family.offset.y * scaleX);
    const qint64 lines = FamilyLineCount(d, measure.reach);
    if (lines > kMaxHatchLinesPerFamily)
      continue;
    // Dashes so short that one line would walk past the bound draw nothing.
    if (measure.reach / walk.period * double(walk.lengths.size()) > double(kMaxDashStepsPerLine))
      continue;

    const FamilyFrame frame = MakeFamilyFrame(boundary, R, angle, family.angle, F);
    HatchSweepLine(segments, F.x, F.y, crossings, frame, walk);
    for (qint64 k = 1; k <= lines; ++k) {
      HatchSweepLine(segments, F.x + double(k) * d.x, F.y + double(k) * d.y, crossings, frame, walk);
      HatchSweepLine(segments, F.x - double(k) * d.x, F.y - double(k) * d.y, crossings, frame, walk);
      if (++pairs % kHatchEscapeEvery == 0 && EscapePressed()) {
        abort = 1;
        segments.clear();
        return 0;
      }
    }
  }
  return 0;
}

int EstimateHatchSegments(const CDrawObjectArray& boundary, const CHatchPattern& pattern, double angle,
                          double scaleX, double /*scaleY*/, double ox, double oy) {
  if (boundary.IsEmpty() || !std::isfinite(scaleX) || scaleX == 0.0 || !std::isfinite(angle) ||
      !std::isfinite(ox) || !std::isfinite(oy))
    return 0;
  const BoundaryReach measure = MeasureBoundary(boundary, ox, oy);
  if (!measure.valid)
    return 0;
  double total = 0.0;
  for (const CHatchLineDef& family : pattern.GetLines())
    total += EstimateFamilySegments(boundary, measure, family, angle, scaleX, ox, oy);
  return total < double(std::numeric_limits<int>::max()) ? int(std::lround(total))
                                                         : std::numeric_limits<int>::max();
}
