// Hatches of a foreign drawing: a solid one becomes a fill, a pattern one a
// hatch of the library pattern of its name (taken from the lines the file
// carries when the library lacks it); their paths become our lines,
// arcs and circles, curved edges that we lack a chain of short lines.
#include "formats/DWGHatchConversion.h"

#include "config/CHatchPattern.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGImportTables.h"
#include "formats/database/DxfCurves.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "util/AngleHelpers.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double kHatchJoinTolerance = 0.0001;
constexpr int kMaxHatchSegments = 10000;
constexpr double kFullCircleTolerance = 0.001;
// Curved edges we have no object for follow their curve this closely (drawing file units).
constexpr double kCurveTolerance = 0.025;
constexpr int kMaxCurveDepth = 16;
// A hostile curve (a huge radius, wild control points) stops being halved here.
constexpr size_t kMaxCurvePoints = 65536;
constexpr double kBulgeThreshold = 1e-9;

using CurveFunction = std::function<Point3D(double)>;

// Points of a curve between two parameters, every chord within the tolerance
// of the curve at its middle: halved where it strays, a bounded number of times.
std::vector<Point3D> SampleCurve(const CurveFunction& at, double t0, double t1, int minSegments) {
  std::vector<Point3D> points{at(t0)};
  struct Piece {
    double a, b;
    Point3D pa, pb;
    int depth;
  };
  std::vector<Piece> stack;
  for (int i = minSegments; i >= 1; --i) {
    const double a = t0 + (t1 - t0) * (i - 1) / minSegments;
    const double b = t0 + (t1 - t0) * i / minSegments;
    stack.push_back({a, b, at(a), at(b), 0});
  }
  while (!stack.empty()) {
    const Piece piece = stack.back();
    stack.pop_back();
    const double m = (piece.a + piece.b) / 2.0;
    const Point3D pm = at(m);
    const double cx = (piece.pa.x + piece.pb.x) / 2.0 - pm.x;
    const double cy = (piece.pa.y + piece.pb.y) / 2.0 - pm.y;
    if (piece.depth < kMaxCurveDepth && points.size() + stack.size() < kMaxCurvePoints &&
        std::hypot(cx, cy) > kCurveTolerance) {
      stack.push_back({m, piece.b, pm, piece.pb, piece.depth + 1});
      stack.push_back({piece.a, m, piece.pa, pm, piece.depth + 1});
      continue;
    }
    points.push_back(piece.pb);
  }
  return points;
}

class LoopBuilder {
public:
  LoopBuilder(DWGImportContext& context, const dxf::Entity& hatch, CDrawObjectArray& objects)
      : m_context(context), m_frame(hatch.props.extrusion), m_elevation(hatch.p0.z), m_objects(objects) {}

  // Object coordinates of the hatch to the drawing's.
  CFPoint Map(double x, double y) const { return m_context.ToPoint(m_frame.ToWorld({x, y, m_elevation})); }

  void Line(const Point3D& a, const Point3D& b) { Add(std::make_unique<CLine>(Map(a.x, a.y), Map(b.x, b.y), 0, 0, 0, 0)); }

  void Arc(const CFPoint& start, const CFPoint& middle, const CFPoint& end) {
    CFPoint centre;
    if (CircleCenter3Points(centre, start, middle, end))
      Add(std::make_unique<CArc>(start, middle, end, 0, 0, 0, 0));
    else
      Add(std::make_unique<CLine>(start, end, 0, 0, 0, 0));
  }

  void Chain(const std::vector<Point3D>& points) {
    for (size_t i = 1; i < points.size(); ++i)
      Line(points[i - 1], points[i]);
  }

  // A polyline path, closed back to its first vertex.
  void Polyline(const dxf::HatchLoop& loop) {
    const size_t count = loop.vertices.size();
    const bool withBulges = loop.bulges.size() == count;
    for (size_t i = 0; i < count && count > 1; ++i) {
      const Point3D& a = loop.vertices[i];
      const Point3D& b = loop.vertices[(i + 1) % count];
      const double bulge = withBulges ? loop.bulges[i] : 0.0;
      if (std::fabs(bulge) <= kBulgeThreshold) {
        Line(a, b);
        continue;
      }
      // The arc's middle lies the sagitta off the chord's middle, right of
      // the chord for a positive (counter-clockwise) bulge.
      const double sagitta = bulge / 2.0;
      const double dx = b.x - a.x;
      const double dy = b.y - a.y;
      Arc(Map(a.x, a.y), Map((a.x + b.x) / 2.0 + sagitta * dy, (a.y + b.y) / 2.0 - sagitta * dx), Map(b.x, b.y));
    }
  }

  void Edge(const dxf::HatchEdge& edge) {
    switch (edge.type) {
    case dxf::HatchEdge::kLine: Line(edge.p0, edge.p1); break;
    case dxf::HatchEdge::kArc: CircularArc(edge); break;
    case dxf::HatchEdge::kEllipse: EllipticArc(edge); break;
    case dxf::HatchEdge::kSpline: Spline(edge); break;
    default: break;
    }
  }

  [[nodiscard]] int Count() const { return m_count; }
  void StartLoop() { m_count = 0; }

private:
  void Add(std::unique_ptr<CDrawObject> object) {
    m_objects.Add(std::move(object));
    ++m_count;
  }

  // Clockwise edges store their angles in a mirrored frame: negated they lie in ours.
  static void Interval(const dxf::HatchEdge& edge, double& p0, double& sweep) {
    p0 = ReducedDegToRad(edge.startAngle);
    sweep =
        ReducedDegToRad(WithoutManyTurns(edge.endAngle, 360.0) - WithoutManyTurns(edge.startAngle, 360.0));
    if (sweep > kTwoPi + 1e-12 || sweep < -1e-12)
      sweep = std::fmod(sweep, kTwoPi);
    if (sweep < -1e-12)
      sweep += kTwoPi;
    if (std::fabs(sweep) <= 1e-12)
      sweep = 0.0;
  }

  void CircularArc(const dxf::HatchEdge& edge) {
    if (!(edge.radius > 0.0))
      return;
    double p0 = 0.0;
    double sweep = 0.0;
    Interval(edge, p0, sweep);
    const double sign = edge.counterClockwise ? 1.0 : -1.0;
    const auto at = [&](double t) {
      return Map(edge.p0.x + edge.radius * std::cos(sign * t), edge.p0.y + edge.radius * std::sin(sign * t));
    };
    const CFPoint start = at(p0);
    const CFPoint end = at(p0 + sweep);
    if (PointDistance(start, end) < m_context.ToLength(kFullCircleTolerance)) {
      Add(std::make_unique<CCircle>(Map(edge.p0.x, edge.p0.y), start, 0, 0, 0, 0));
      return;
    }
    Arc(start, at(p0 + sweep / 2.0), end);
  }

  void EllipticArc(const dxf::HatchEdge& edge) {
    const double major = std::hypot(edge.p1.x, edge.p1.y);
    if (!(major > 0.0) || !(edge.radius > 0.0))
      return;
    double p0 = 0.0;
    double sweep = 0.0;
    Interval(edge, p0, sweep);
    if (sweep == 0.0)
      sweep = kTwoPi;
    const double sign = edge.counterClockwise ? 1.0 : -1.0;
    const Point3D minor{-edge.p1.y * edge.radius, edge.p1.x * edge.radius, 0.0};
    const CurveFunction at = [&](double t) {
      const double c = std::cos(sign * t);
      const double s = std::sin(sign * t);
      return Point3D{edge.p0.x + c * edge.p1.x + s * minor.x, edge.p0.y + c * edge.p1.y + s * minor.y, 0.0};
    };
    Chain(SampleCurve(at, p0, p0 + sweep, 8));
  }

  void Spline(const dxf::HatchEdge& edge) {
    dxf::Entity spline;
    spline.kind = dxf::EntityKind::kSpline;
    spline.degree = edge.degree;
    spline.knots = edge.knots;
    spline.weights = edge.weights;
    spline.controlPoints = edge.controlPoints;
    if (!dxf::IsValidSpline(spline)) {
      Chain(edge.fitPoints);
      return;
    }
    double t0 = 0.0;
    double t1 = 0.0;
    dxf::SplineRange(spline, t0, t1);
    const CurveFunction at = [&spline](double t) {
      Point3D p;
      dxf::SplinePoint(spline, t, p);
      return p;
    };
    Chain(SampleCurve(at, t0, t1, std::max(8, int(edge.controlPoints.size()) * 2)));
  }

  DWGImportContext& m_context;
  const dxf::ObjectFrame m_frame;
  const double m_elevation;
  CDrawObjectArray& m_objects;
  int m_count = 0;
};

// Whether a pattern the library lacks could be taken from the file.
enum class FilePattern { kTaken, kNone, kZeroSpacing };

// The line families the hatch carries, stored turned and scaled, as a
// pattern of the name at scale 1 and angle 0, in inches.
FilePattern ReadFilePattern(const DWGImportContext& context, const dxf::Entity& hatch, const QString& name,
                            CHatchPattern& pattern) {
  if (hatch.patternLines.empty() || name.isEmpty())
    return FilePattern::kNone;
  const double turn = -ReducedDegToRad(hatch.patternAngle);
  const double scale = context.unitFactor / hatch.patternScale;
  const auto rotated = [](const Point3D& p, double angle) {
    return CFPoint(p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle));
  };
  pattern = CHatchPattern(name);
  for (const dxf::HatchPatternLine& line : hatch.patternLines) {
    const double angle = ReducedDegToRad(line.angle);
    CHatchLineDef family;
    family.angle = NormalizedAngle(angle + turn);
    const CFPoint origin = rotated(line.base, turn);
    family.origin = CFPoint(origin.x * scale, origin.y * scale);
    // Along and across the family's own lines.
    const CFPoint offset = rotated(line.offset, -angle);
    family.offset = CFPoint(offset.x * scale, offset.y * scale);
    if (!std::isfinite(family.offset.x) || !std::isfinite(family.offset.y) || !std::isfinite(family.origin.x) ||
        !std::isfinite(family.origin.y) || !std::isfinite(family.angle) || std::fabs(family.offset.y) < 1e-12)
      return FilePattern::kZeroSpacing;
    for (const double dash : line.dashes) {
      if (!std::isfinite(dash * scale))
        return FilePattern::kZeroSpacing;
      family.dashes.push_back(dash * scale);
    }
    pattern.AddLine(family);
  }
  return FilePattern::kTaken;
}

// The file's families become a library pattern of the name.
FilePattern TakeFilePattern(DWGImportContext& context, const dxf::Entity& hatch, const QString& name) {
  CHatchPatternArray* library = GetHatchPatterns();
  CHatchPattern pattern;
  const FilePattern read = library ? ReadFilePattern(context, hatch, name, pattern) : FilePattern::kNone;
  if (read != FilePattern::kTaken)
    return read;
  library->Add(pattern);
  context.hatchPatternsFromFile.append(name);
  return FilePattern::kTaken;
}

// How many times larger the file's families are than the library's pattern
// of the name: a pattern of other units (a metric ANSI31 beside the
// library's inch one) is drawn at the file's size. 1 when the file carries
// no families or they are no scaled copy of the library's.
double FileToLibrarySize(const DWGImportContext& context, const dxf::Entity& hatch,
                         const CHatchPattern& library) {
  constexpr double kSameSize = 1e-6;
  CHatchPattern file;
  if (ReadFilePattern(context, hatch, library.GetName(), file) != FilePattern::kTaken ||
      file.GetLines().size() != library.GetLines().size() || library.GetLines().empty())
    return 1.0;
  const auto length = [](const CFPoint& p) { return std::hypot(p.x, p.y); };
  const double base = length(library.GetLines().front().offset);
  const double size = base > 0.0 ? length(file.GetLines().front().offset) / base : 0.0;
  if (!(size > 0.0) || !std::isfinite(size) || std::fabs(size - 1.0) < kSameSize)
    return 1.0;
  const auto near = [&](double a, double b) {
    return std::fabs(a - b) <= kSameSize * std::max(1.0, std::fabs(b));
  };
  for (size_t i = 0; i < file.GetLines().size(); ++i) {
    const CHatchLineDef& f = file.GetLines()[i];
    const CHatchLineDef& l = library.GetLines()[i];
    if (!near(std::remainder(f.angle - l.angle, kTwoPi), 0.0) || !near(f.offset.x, l.offset.x * size) ||
        !near(f.offset.y, l.offset.y * size) || f.dashes.size() != l.dashes.size())
      return 1.0;
    for (size_t d = 0; d < f.dashes.size(); ++d)
      if (!near(f.dashes[d], l.dashes[d] * size))
        return 1.0;
  }
  return size;
}

}  // namespace

int ConvertDWGHatchLoops(DWGImportContext& context, const dxf::Entity& hatch, CDrawObjectArray& objects,
                         std::vector<int>& loopSizes) {
  LoopBuilder builder(context, hatch, objects);
  for (const dxf::HatchLoop& loop : hatch.loops) {
    builder.StartLoop();
    if (loop.IsPolyline()) {
      builder.Polyline(loop);
    } else if (!loop.IsDerived()) {
      for (const dxf::HatchEdge& edge : loop.edges)
        builder.Edge(edge);
    }
    if (builder.Count() > 0)
      loopSizes.push_back(builder.Count());
  }
  return int(hatch.loops.size());
}

void ConvertDWGHatch(DWGImportContext& context, const dxf::Entity& hatch, CDrawObjectArray& output) {
  // A multi-polygon shows its paths as lines, and its fill or pattern when it has one.
  if (hatch.type == QLatin1String("MPOLYGON")) {
    CDrawObjectArray outline;
    std::vector<int> sizes;
    ConvertDWGHatchLoops(context, hatch, outline, sizes);
    while (!outline.IsEmpty()) {
      std::unique_ptr<CDrawObject> piece = outline.Detach(0);
      ApplyDWGCommonProperties(context, hatch, piece.get());
      output.Add(std::move(piece));
    }
    // One not solid-filled keeps "SOLID" as its pattern name: it has no fill.
    if (!hatch.solid &&
        (hatch.pattern.isEmpty() || hatch.pattern.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0))
      return;
  }
  CDrawObjectArray objects;
  std::vector<int> loopSizes;
  if (hatch.solid || hatch.gradient) {
    auto fill = std::make_unique<CFill>();
    ConvertDWGHatchLoops(context, hatch, objects, loopSizes);
    if (loopSizes.empty())
      return;
    fill->SetBoundary(std::move(objects), loopSizes);
    if (hatch.gradient) {
      // We have no gradient: the fill takes the gradient's first colour, and the report says so.
      dxf::Entity coloured = hatch;
      if (hatch.gradientColor >= 1 && hatch.gradientColor <= 255) {
        coloured.props.color = hatch.gradientColor;
        coloured.props.trueColor = hatch.gradientTrueColor;
      } else if (hatch.gradientTrueColor != dxf::kNoTrueColor) {
        coloured.props.trueColor = hatch.gradientTrueColor;
      }
      ApplyDWGCommonProperties(context, coloured, fill.get());
      context.gradientFills.Count(hatch.type);
    } else {
      ApplyDWGCommonProperties(context, hatch, fill.get());
    }
    output.Add(std::move(fill));
    return;
  }
  const QString name = hatch.pattern.section(QLatin1Char(','), 0, 0);
  double size = 1.0;
  if (const CHatchPattern* known = FindHatchPattern(name)) {
    size = FileToLibrarySize(context, hatch, *known);
  } else {
    const FilePattern taken = TakeFilePattern(context, hatch, name);
    if (taken == FilePattern::kZeroSpacing) {
      context.invalidObjects.Count(QStringLiteral("%1 (its pattern's line spacing is 0)").arg(hatch.type));
      return;
    }
    if (taken == FilePattern::kNone) {
      context.hatchPatternsNotFound.Count(context.hatchPatternsNotFound.Spelling(name));
      return;
    }
  }
  auto pattern = std::make_unique<CHatch>(kHatchJoinTolerance);
  pattern->SetScaleX(hatch.patternScale * size);
  pattern->SetScaleY(hatch.patternScale * size);
  pattern->SetAngle(ReducedDegToRad(hatch.patternAngle));
  pattern->SetName(name);
  ConvertDWGHatchLoops(context, hatch, objects, loopSizes);
  if (loopSizes.empty())
    return;
  pattern->SetBoundary(std::move(objects), loopSizes);
  ApplyDWGCommonProperties(context, hatch, pattern.get());
  if (pattern->EstimateSegments() > kMaxHatchSegments) {
    context.invalidObjects.Count(
        QStringLiteral("%1 (its pattern is too dense for its area)").arg(hatch.type));
    return;
  }
  output.Add(std::move(pattern));
}
