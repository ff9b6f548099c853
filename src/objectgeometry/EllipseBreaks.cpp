// Breaking ellipses and elliptical arcs between two picks into new elliptical arcs.
#include "objectgeometry/EllipseBreaks.h"

#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "geometry/EllipseGeometry.h"
#include "objectgeometry/BreakPrimitives.h"
#include "entities/ObjectProjection.h"

namespace {

// Measured between the picks as given, before they are projected onto the curve.
constexpr double kSinglePickTolerance = 0.0001;

// The ellipse of an ellipse or an elliptical arc; false for any other object.
bool EllipseOf(CDrawObject& object, CFPoint& centre, double& a, double& b, double& rotation) {
  if (auto* ellipse = dynamic_cast<CEllipse*>(&object)) {
    ellipse->GetEllipseData(centre, a, b, rotation);
    return true;
  }
  if (auto* arc = dynamic_cast<CEllArc*>(&object)) {
    arc->GetEllipseData(centre, a, b, rotation);
    return true;
  }
  return false;
}

}  // namespace

// Breaks the arc as a circular one with BreakArc, then turns the resulting points back into
// ellipse parameters. The given arc is not altered, and a return of 0 leaves both pieces empty.
int BreakEllipticalArc(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                       CDrawObject& arc, CFPoint pick1, CFPoint pick2) {
  first.reset();
  second.reset();
  auto* ellArc = dynamic_cast<CEllArc*>(&arc);
  if (ellArc == nullptr)
    return 0;
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double rotation = 0.0;
  ellArc->GetEllipseData(centre, a, b, rotation);

  // The arc's points moved radially onto the circle of radius a, broken as a circular arc.
  CFPoint onCircle[3];
  for (int i = 0; i < 3; ++i) {
    // Vertices 4 to 6 are the arc's three points. Keeping their angle about the centre keeps their
    // order: with a = 10, b = 5 and no rotation, (0,5) about the origin becomes (0,10).
    CFPoint v = arc.Vertex(4 + i);
    PolarPoint(onCircle[i], centre, a, PointAngle(centre, v));
  }
  CFPoint pieces[6];
  const int count = BreakArc(&pieces[0], &pieces[1], &pieces[2], &pieces[3], &pieces[4], &pieces[5], centre,
                             onCircle[0], onCircle[1], onCircle[2], &pick1, &pick2);

  for (int piece = 0; piece < count; ++piece) {
    double start = 0.0;
    double sweep = 0.0;
    // Piece n occupies entries 3n to 3n + 2 as start, middle and end. If the second piece fails,
    // the first is dropped too, so the caller never gets half a result.
    if (!EllArcParamsFrom3Points(start, sweep, centre, a, b, rotation, pieces[3 * piece], pieces[3 * piece + 1],
                                 pieces[3 * piece + 2])) {
      first.reset();
      second.reset();
      return 0;
    }
    // The clone keeps the axes in vertices 0 to 3 and the other properties. Start 0.5 and sweep 2
    // put the three points at parameters 0.5, 1.5 and 2.5.
    std::unique_ptr<CDrawObject> made = arc.Clone();
    made->SetVertex(4, EllipsePoint(centre, a, b, rotation, start));
    made->SetVertex(5, EllipsePoint(centre, a, b, rotation, start + sweep / 2.0));
    made->SetVertex(6, EllipsePoint(centre, a, b, rotation, start + sweep));
    (piece == 0 ? first : second) = std::move(made);
  }
  return count;
}

bool BreakEllipse(std::unique_ptr<CDrawObject>& piece, CDrawObject& object, CFPoint pick1, CFPoint pick2,
                  CFPoint side) {
  piece.reset();
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double rotation = 0.0;
  if (!EllipseOf(object, centre, a, b, rotation))
    return false;

  if (PointDistance(pick1, pick2) < kSinglePickTolerance) {
    // One break point: the object opened there.
    double t = 0.0;
    if (!object.GetParameterAtPoint(t, pick1))
      return false;
    std::unique_ptr<CDrawObject> second;
    return object.SplitAtParameter(piece, second, t);
  }

  CFPoint f1;
  CFPoint f2;
  double t = 0.0;
  if (!ProjectPointOnObject(f1, t, pick1, object) || !ProjectPointOnObject(f2, t, pick2, object))
    return false;
  // The two candidates lie opposite each other, one on each way round from f1 to f2. With f1 at 0
  // and f2 at 90 degrees they are at 45 and 225, and a side point at lower left selects 225, the
  // long way.
  const double h = AngleDifference(centre, f1, f2) / 2.0;
  CFPoint m1;
  RelativePolarPoint(m1, centre, f1, a, h);
  const CFPoint m2(2.0 * centre.x - m1.x, 2.0 * centre.y - m1.y);
  CFPoint middle;
  NearerPoint(middle, side, m1, m2);

  double start = 0.0;
  double sweep = 0.0;
  // The middle point lies on the circle of radius a, not on the ellipse; it serves to choose the
  // direction, and the final points are computed from start and sweep.
  if (!EllArcParamsFrom3Points(start, sweep, centre, a, b, rotation, f1, middle, f2))
    return false;
  CFPoint axes[4];
  for (int i = 0; i < 4; ++i)
    axes[i] = object.Vertex(i);
  piece = std::make_unique<CEllArc>(axes[0], axes[1], axes[2], axes[3], EllipsePoint(centre, a, b, rotation, start),
                                    EllipsePoint(centre, a, b, rotation, start + sweep / 2.0),
                                    EllipsePoint(centre, a, b, rotation, start + sweep), object.GetLayer(),
                                    object.GetColor(), object.GetWidth(), object.GetDrawLineType());
  return true;
}
