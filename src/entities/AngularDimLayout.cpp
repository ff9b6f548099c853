// The layout of an angular dimension: which of the two angles between the
// rays is measured, the dimension arc with its gap at the text, the
// arrowheads, the extension lines and the text.
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the four vertices and the settings of an angular dimension into drawable pieces.
// GeneratePieces drives it: ComputeArcPoints reduces the vertices to the start, middle and end of
// the arc, and arrowheads, extension lines, text and arc line are all placed from those three
// points. The text is built before the arc line because its box decides where the line is broken.
// These const methods also write to m_settings: GeneratePieces fills in a missing arc point, and
// GetDefaultTextCorner clears the text offsets for a moment.
constexpr double kAngLayoutTolerance = 0.00001;

CFPoint AngOnCircle(const CFPoint& centre, double radius, double angle) {
  CFPoint p;
  PolarPoint(p, centre, radius, angle);
  return p;
}

// p lies in the counter-clockwise sweep from a to b about the centre.
bool AngInSweep(const CFPoint& centre, const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  return IsAngleInSweep(PointAngle(centre, a), PointAngle(centre, b), PointAngle(centre, p),
                        kAngLayoutTolerance);
}

// The counter-clockwise arc from a to b about the centre as three points.
std::unique_ptr<CArc> AngCcwArc(const CFPoint& centre, const CFPoint& a, const CFPoint& b, int layer,
                                const DimPen& pen, int lineType) {
  const double radius = PointDistance(centre, a);
  const double from = PointAngle(centre, a);
  // The difference is negative when the arc passes the zero direction. From 350 to 20 degrees it
  // is -330, and a full turn added gives 30, which puts the middle point at 5 degrees.
  double sweep = PointAngle(centre, b) - from;
  if (sweep < 0.0)
    sweep += kTwoPi;
  return std::make_unique<CArc>(a, AngOnCircle(centre, radius, from + sweep / 2.0), b, layer, pen.color,
                                pen.width, lineType);
}

// The arc's tangent at `on` as a segment of length |on - centre| (Manhattan).
CFPoint AngTangentReference(const CFPoint& centre, const CFPoint& on, const CFPoint& middle) {
  CFPoint along;
  // The tangent is the direction from the point to the centre turned by a quarter. The length
  // merely has to be non-zero, since the segment serves as a base for the perpendicular.
  PolarPoint(along, on, ManhattanDistance(on, centre), PointAngle(on, centre) + kPi / 2.0);
  CFPoint foot;
  // The foot of the arc's middle lies on the tangent on the side where the arc runs, so it tells
  // an arrowhead which way the arc leaves its tip. With radius 10 and a sweep of 60 degrees the
  // foot is 10 * sin 30 = 5 from the tip. If no foot exists, the tip itself is returned.
  if (!PerpendicularFootOnLine(foot, on, along, middle))
    foot = on;
  return foot;
}

}  // namespace

// Vertex 0 is the centre, vertices 1 and 2 give the two rays, and vertex 3 is the location that
// sets the radius and picks the angle.
DimArcPoints CAngDim::ComputeArcPoints() const {
  const CFPoint p0 = Vertex(0);
  const CFPoint p1 = Vertex(1);
  const CFPoint p2 = Vertex(2);
  CFPoint p3 = Vertex(3);
  double radius = PointDistance(p0, p3);
  if (m_settings.ProximityFixed != 0) {
    // The location only picks the side; the radius is fixed.
    radius = m_settings.ExtOffset + m_settings.ExtBelow;
    RelativePolarPoint(p3, p0, p3, radius, 0.0);
  }
  // Half the difference leads to the bisector whatever its sign, and the opposite point bisects
  // the other angle. With rays at 10 and 350 degrees, m1 is at 180 and m2 at 0. A location near 0
  // therefore measures 20 degrees, one near 180 measures 340.
  const double a1 = PointAngle(p0, p1);
  const double half = (PointAngle(p0, p2) - a1) / 2.0;
  const CFPoint m1 = AngOnCircle(p0, radius, a1 + half);
  const CFPoint m2 = AngOnCircle(p0, radius, a1 + half + kPi);
  CFPoint middle;
  NearerPoint(middle, p3, m1, m2);
  const CFPoint end1 = AngOnCircle(p0, radius, a1);
  const CFPoint end2 = AngOnCircle(p0, radius, PointAngle(p0, p2));
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, p0, end1, middle, end2);
  // The points are rebuilt from start and sweep, so the start can lie on either ray. Callers that
  // need to know which ray it is must compare directions, as GeneratePieces does.
  return {AngOnCircle(p0, radius, start), AngOnCircle(p0, radius, start + sweep / 2.0),
          AngOnCircle(p0, radius, start + sweep)};
}

// Here o is the vertex, a the arc's end on this ray, p the definition point and m the arc's
// middle, which serves to give the arc's radius.
void CAngDim::AddExtensionLine(CDrawObjectArray& out, const CFPoint& o, const CFPoint& a, const CFPoint& p,
                               const CFPoint& m) const {
  const DimSettings& s = m_settings;
  CFPoint from;
  CFPoint to;
  if (s.ExtStretch != 0 && s.ArcLengthMode == 0 && PointDistance(o, m) < PointDistance(o, p)) {
    // The definition point lies beyond the arc: the line starts near the vertex.
    const double towardArc = PointAngle(o, a);
    // With radius 5, definition point at 8, ExtOffset 0.5 and ExtAbove 0.25, the line runs from
    // 0.5 to 5.25 from the vertex.
    PolarPoint(from, o, s.ExtOffset, towardArc);
    PolarPoint(to, o, PointDistance(o, a) + s.ExtAbove, towardArc);
  } else if (s.ExtStretch != 0) {
    // The direction goes from the definition point to the arc. With the point at 3 and the arc at
    // 5, the same settings give a line from 3.5 to 5.25. In arc length mode a point beyond the arc
    // also comes here, and its line then runs inward.
    const double towardArc = PointAngle(p, a);
    PolarPoint(from, p, s.ExtOffset, towardArc);
    PolarPoint(to, p, PointDistance(p, a) + s.ExtAbove, towardArc);
  } else {
    // Without stretching, the line is a short mark across the arc, ExtBelow inside and ExtAbove
    // outside. The definition point has no influence on its length.
    const double inward = PointAngle(a, o);
    PolarPoint(from, a, s.ExtBelow, inward);
    PolarPoint(to, a, s.ExtAbove, inward + kPi);
  }
  const DimPen pen = DimPartPen(*this, s, DimPart::kExtension);
  out.Add(std::make_unique<CLine>(from, to, GetLayer(), pen.color, pen.width, GetDrawLineType()));
}

void CAngDim::AddDimensionArc(CDrawObjectArray& out, const DimArcPoints& arc,
                              const std::array<CFPoint, 5>& box, bool hasBox) const {
  const DimSettings& s = m_settings;
  const CFPoint o = Vertex(0);
  const DimPen pen = DimPartPen(*this, s, DimPart::kLine);
  const int layer = GetLayer();
  const int lineType = GetDrawLineType();
  if (s.ArrowLocationType == 1) {
    // Arrows outside: two tails beyond the arrowheads, nothing between them.
    const double radius = PointDistance(o, arc.start);
    if (radius <= 0.0)
      return;
    // An arc length divided by the radius is an angle in radians, so a tail is two arrow lengths
    // long at any radius. ArrowLength 0.5 on radius 4 gives 0.25. The first tail runs back from
    // the start, the second runs on from the end.
    const double tail = 2.0 * s.ArrowLength / radius;
    const double a0 = PointAngle(o, arc.start);
    const double a1 = PointAngle(o, arc.end);
    out.Add(std::make_unique<CArc>(arc.start, AngOnCircle(o, radius, a0 - tail / 2.0),
                                   AngOnCircle(o, radius, a0 - tail), layer, pen.color, pen.width, lineType));
    out.Add(std::make_unique<CArc>(arc.end, AngOnCircle(o, radius, a1 + tail / 2.0),
                                   AngOnCircle(o, radius, a1 + tail), layer, pen.color, pen.width, lineType));
    return;
  }
  // Values other than 0 and 1 draw no dimension arc at all.
  if (s.ArrowLocationType != 0)
    return;
  // The arc leaves a gap where it passes through the text box.
  CFPoint cross[2];
  int found = 0;
  // The box has five points so that its four edges can be walked as i to i + 1. The search ends at
  // two crossings; with fewer, the arc stays whole.
  for (int i = 0; hasBox && i < 4 && found < 2; ++i) {
    CFPoint hits[2];
    const int n =
        IntersectSegmentArc(hits, box[size_t(i)], box[size_t(i) + 1], o, arc.start, arc.middle, arc.end);
    for (int k = 0; k < n && found < 2; ++k)
      cross[found++] = hits[k];
  }
  if (found == 2) {
    // Edges are tested in box order, not in arc order, so the crossings may come reversed. With
    // the start at 0 and crossings found at 50 and 40 degrees, 50 is not within 0 to 40 and they
    // are swapped. The gap is then 40 to 50.
    if (!AngInSweep(o, arc.start, cross[1], cross[0]))
      std::swap(cross[0], cross[1]);
    out.Add(AngCcwArc(o, arc.start, cross[0], layer, pen, lineType));
    out.Add(AngCcwArc(o, cross[1], arc.end, layer, pen, lineType));
    return;
  }
  out.Add(std::make_unique<CArc>(arc.start, arc.middle, arc.end, layer, pen.color, pen.width, lineType));
}

DimTextPieces CAngDim::BuildTextPieces(const DimArcPoints& arc, const CFPoint& v1, const CFPoint& v2) const {
  const CFPoint o = Vertex(0);
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, o, arc.start, arc.middle, arc.end);
  DimTextRequest request;
  request.dimension = this;
  // The settings go by pointer, so the offsets GetDefaultTextCorner has cleared are the ones in
  // force during its call.
  request.settings = &m_settings;
  request.typeCode = kTypeCode;
  request.prefix = m_prefix;
  request.suffix = m_suffix;
  request.override = m_override;
  // This is the distance of vertex 1 from the centre, which can differ from the radius of the
  // dimension arc.
  request.radius = PointDistance(o, Vertex(1));
  // The swept angle of the drawn arc is the measured value, so text and arc agree on which of the
  // two angles is meant.
  request.measuredValue = sweep;
  request.measuredText = AngularDimValueText(sweep, m_settings, false, request.radius);
  request.anchor = arc.middle;
  request.angle = 0.0;
  request.dimEnd1 = arc.start;
  request.dimEnd2 = arc.end;
  request.defPoint1 = v1;
  request.defPoint2 = v2;
  return BuildDimTextPieces(request);
}

void CAngDim::GeneratePieces(CDrawObjectArray& out) const {
  DimSettings& s = m_settings;
  // In arc length mode a missing arc point is derived once, on the circle through vertex 1 in the
  // direction of the location. The flag keeps later calls from overwriting a point that has been
  // moved since.
  if (s.ArcLengthMode != 0 && s.ArcPointSet == 0) {
    CFPoint arcPoint;
    PolarPoint(arcPoint, Vertex(0), PointDistance(Vertex(0), Vertex(1)), PointAngle(Vertex(0), Vertex(3)));
    s.ArcPointX = arcPoint.x;
    s.ArcPointY = arcPoint.y;
    s.ArcPointSet = 1;
  }
  const CFPoint o = Vertex(0);
  const DimArcPoints arc = ComputeArcPoints();

  // The definition points in the arc's counter-clockwise order.
  double r1 = PointDistance(o, Vertex(1));
  double r2 = PointDistance(o, Vertex(2));
  CFPoint u1 = UnitVector(Vertex(1) - o);
  CFPoint u2 = UnitVector(Vertex(2) - o);
  // Unit vectors are compared, so the distances of the definition points play no part. After the
  // swap, side 1 is the arc's start: ArrowDisplay1 and ExtDisplay1 belong to that end, which may
  // be the ray of vertex 2.
  if (PointsEqual(UnitVector(arc.start - o), u2, kAngLayoutTolerance)) {
    std::swap(u1, u2);
    std::swap(r1, r2);
  }
  const CFPoint v1 = o + ScaledPoint(u1, r1);
  const CFPoint v2 = o + ScaledPoint(u2, r2);

  const DimPen arrowPen = DimPartPen(*this, s, DimPart::kArrow);
  // For any location type but 0 the arrowheads are turned by half a turn.
  const double arrowAngle = s.ArrowAngle + (s.ArrowLocationType == 0 ? 0.0 : kPi);
  if (s.ArrowDisplay1 != 0)
    BuildArrowhead(out, arc.start, AngTangentReference(o, arc.start, arc.middle), s.ArrowType, s.ArrowLength,
                   arrowAngle, s.DimLayer, arrowPen, m_drag != 0);
  if (s.ArrowDisplay2 != 0)
    BuildArrowhead(out, arc.end, AngTangentReference(o, arc.end, arc.middle), s.ArrowType, s.ArrowLength,
                   arrowAngle, s.DimLayer, arrowPen, m_drag != 0);

  if (s.ExtDisplay1 != 0)
    AddExtensionLine(out, o, arc.start, v1, arc.middle);
  if (s.ExtDisplay2 != 0)
    AddExtensionLine(out, o, arc.end, v2, arc.middle);

  DimTextPieces text = BuildTextPieces(arc, v1, v2);
  // Taken while the text still holds its pieces, since they are moved out just below. Hidden text
  // leaves no gap in the arc.
  const bool hasBox = s.TextDisplay != 0 && text.HasText();
  if (s.TextDisplay != 0) {
    for (auto& piece : text.pieces) {
      if (piece)
        out.Add(std::move(piece));
    }
  }

  if (s.DimLineDisplay != 0)
    AddDimensionArc(out, arc, text.box, hasBox);
  // Pieces draw for the dimension's own document, not whichever is current;
  // one not yet placed keeps none, so it is not tied to the wrong one.
  if (m_document != nullptr) {
    for (const auto& piece : out)
      piece->SetDocument(m_document);
  }
}

// Lays the text out as if it had never been moved and returns the lower left of its bounds. The
// offsets are members, so they must be put back before anything else reads them; an early return
// between would lose them.
CFPoint CAngDim::GetDefaultTextCorner() const {
  const double x = m_settings.TextOffsetX;
  const double y = m_settings.TextOffsetY;
  m_settings.TextOffsetX = 0.0;
  m_settings.TextOffsetY = 0.0;
  const DimArcPoints arc = ComputeArcPoints();
  const DimTextPieces text = BuildTextPieces(arc, Vertex(1), Vertex(2));
  m_settings.TextOffsetX = x;
  m_settings.TextOffsetY = y;
  // Smallest x and smallest y are sought separately, so for a turned box the result need not be
  // one of its corners.
  CFPoint corner = text.box[0];
  for (const CFPoint& p : text.box) {
    corner.x = std::min(corner.x, p.x);
    corner.y = std::min(corner.y, p.y);
  }
  return corner;
}
