// The layout of a linear dimension: where the dimension line runs, the
// extension lines, arrowheads, text, the line around or beside the text, the
// leader to a moved text and the ordinate form.
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CLeader.h"
#include "entities/CLine.h"
#include "entities/CLinDim.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDimLayoutTolerance = 0.00001;
// Used in IsTextMovedOff both as a distance in drawing units and as an angle in radians.
constexpr double kMovedOffTolerance = 0.001;
constexpr double kLeaderSnapDegrees = 2.0;

// p lies in the box spanned by a and b, widened by the tolerance.
bool LiesBetween(const CFPoint& p, const CFPoint& a, const CFPoint& b) {
  // A box test, not a test for lying on the line: for a slanting line it also accepts points
  // beside it. The layout passes feet on the dimension line, where the two agree.
  return p.x >= std::min(a.x, b.x) - kDimLayoutTolerance && p.x <= std::max(a.x, b.x) + kDimLayoutTolerance &&
         p.y >= std::min(a.y, b.y) - kDimLayoutTolerance && p.y <= std::max(a.y, b.y) + kDimLayoutTolerance;
}

// The foot of p on the infinite line through a and b (a itself when a = b).
CFPoint FootOnLine(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  CFPoint foot;
  if (!PerpendicularFootOnLine(foot, a, b, p))
    foot = a;
  return foot;
}

bool IsNearDirection(double angle, std::initializer_list<double> targets, double tolerance) {
  // Angles are not wrapped around, so a caller that means horizontal has to list 0 and 2 pi both;
  // 6.27 is near 2 pi but far from 0.
  return std::any_of(targets.begin(), targets.end(),
                     [&](double target) { return std::abs(angle - target) <= tolerance; });
}

CFRect BoxBounds(const std::array<CFPoint, 5>& box) {
  // The box may be turned, so the result is the upright rectangle around its corners. Starting
  // from a corner rather than an empty rectangle keeps the origin out of it.
  CFRect r(box[0], box[0]);
  for (const CFPoint& p : box)
    r.ExtendTo(p);
  return r;
}

// Moves every text piece of the list by the offset.
void MoveTexts(std::vector<std::unique_ptr<CDrawObject>>& texts, const CFPoint& offset) {
  // Null entries are skipped, and pieces that are not text lines stay where they are.
  for (auto& piece : texts) {
    if (piece && piece->GetTypeCode() == EntityType::kTextLine)
      static_cast<CTextLine*>(piece.get())->MoveBy(offset);
  }
}

}  // namespace

// Vertices 0 and 1 are the measured points and vertex 2 places the line. The results d1 and d2 are
// the feet of a and b on the dimension line, ordered from left to right or from bottom to top;
// text angle, arrows and shoulders build on that order.
DimLinePoints CLinDim::ComputeDimLinePoints() const {
  const DimSettings& s = m_settings;
  DimLinePoints r;
  r.a = Vertex(0);
  r.b = Vertex(1);
  const CFPoint placement = Vertex(2);
  double k = 0.0;
  switch (s.DimDirection) {
    case LinearAlignment::kVertical:
      k = kPi / 2.0;
      break;
    case LinearAlignment::kAligned:
      k = PointAngle(r.a, r.b);
      break;
    case LinearAlignment::kAtAnAngle:
      k = s.DimLineAngle;
      break;
    default:
      break;
  }
  const CFPoint dir = UnitAt(k);
  CFPoint lineA = placement;
  // With a fixed distance, vertex 2 merely chooses the side. For points (0, 0) and (10, 4),
  // horizontal and m = 3, the candidates run at y = -3 and y = 7; a placement at y = 6 takes the
  // one at 7.
  if (s.ProximityFixed != 0) {
    const double m = s.ExtBelow + s.ExtOffset;
    CFPoint first;
    CFPoint second;
    if (s.DimDirection == LinearAlignment::kAligned) {
      // An aligned line gets its two candidates square to the segment at its middle. The other
      // directions use opposite corners of the points' box, widened by m.
      const CFPoint mid = MidPoint(r.a, r.b);
      RelativePolarPoint(first, mid, r.b, m, kPi / 2.0);
      RelativePolarPoint(second, mid, r.b, m, -kPi / 2.0);
    } else {
      first = CFPoint(std::min(r.a.x, r.b.x) - m, std::min(r.a.y, r.b.y) - m);
      second = CFPoint(std::max(r.a.x, r.b.x) + m, std::max(r.a.y, r.b.y) + m);
    }
    // Both candidates run parallel to dir, so comparing the feet of the placement compares its
    // distances from the two lines.
    const CFPoint onFirst = FootOnLine(first, first + dir, placement);
    const CFPoint onSecond = FootOnLine(second, second + dir, placement);
    NearerPoint(lineA, placement, onFirst, onSecond);
  }
  const CFPoint lineB = lineA + dir;
  r.d1 = FootOnLine(lineA, lineB, r.a);
  r.d2 = FootOnLine(lineA, lineB, r.b);

  const double dx = r.d2.x - r.d1.x;
  const double dy = r.d2.y - r.d1.y;
  bool swap = false;
  switch (s.DimDirection) {
    case LinearAlignment::kHorizontal:
      // When both feet share the same x, left and right decide nothing, so the lower one comes
      // first.
      swap = r.d2.x < r.d1.x || (std::abs(dx) < kDimLayoutTolerance && r.d2.y < r.d1.y);
      break;
    case LinearAlignment::kVertical:
      swap = r.d2.y < r.d1.y;
      break;
    default: {
      // A slanting line close to an axis is ordered like one on the axis. With a rule of 0.1, d1 =
      // (0, 10) and d2 = (1, -10) have an angle of about 4.76, near 3 pi / 2, so they are swapped
      // to start at the bottom although d2 lies further right.
      const double rule = GetSettingValues()->DimAngleRule;
      const double angle = PointAngle(r.d1, r.d2);
      if (std::abs(dx) < 0.01 || IsNearDirection(angle, {kPi / 2.0, 3.0 * kPi / 2.0}, rule))
        swap = r.d2.y < r.d1.y;
      else if (std::abs(dy) < 0.01 || IsNearDirection(angle, {0.0, kPi, 2.0 * kPi}, rule))
        swap = r.d2.x < r.d1.x;
      else
        swap = r.d2.x < r.d1.x || (std::abs(dx) < kDimLayoutTolerance && r.d2.y < r.d1.y);
      break;
    }
  }
  if (swap) {
    std::swap(r.d1, r.d2);
    // The measured points change places along with their feet, so that a still belongs to d1; the
    // extension lines rely on this pairing.
    std::swap(r.a, r.b);
  }
  return r;
}

CFPoint CLinDim::DimLineMidpoint() const {
  const DimLinePoints points = ComputeDimLinePoints();
  return MidPoint(points.d1, points.d2);
}

double CLinDim::TextAngle(const DimLinePoints& points) const {
  const DimSettings& s = m_settings;
  // Text above or outside the line, or in the line with TextDirection set, is turned along it;
  // other text stays horizontal. The order of d1 and d2 decides which way up turned text reads.
  if (s.TextPlacement == DimTextPlacement::kAboveLine || s.TextPlacement == DimTextPlacement::kOutside ||
      (s.TextPlacement == DimTextPlacement::kInLine && s.TextDirection != 0))
    return PointAngle(points.d1, points.d2);
  return 0.0;
}

bool CLinDim::IsTextMovedOff() const {
  const DimLinePoints points = ComputeDimLinePoints();
  const CFPoint anchor = MidPoint(points.d1, points.d2);
  const CFPoint moved = anchor + CFPoint(m_settings.TextOffsetX, m_settings.TextOffsetY);
  // An offset of almost nothing has no meaningful direction, so it is settled before the angles
  // are taken.
  if (PointDistance(anchor, moved) < kMovedOffTolerance)
    return false;
  const double direction = PointAngle(anchor, moved);
  const double line = PointAngle(points.d1, points.d2);
  // Text slid along the line in either direction does not count as moved off, so the offset is
  // compared with the line's direction and its reverse.
  const double opposite = std::fmod(line + kPi, 2.0 * kPi);
  auto differs = [&](double a, double b) {
    double d = std::abs(a - b);
    // Takes the shorter way round the circle: 0.0005 and 6.2828 differ by 6.2823, but really by
    // about 0.0009, which is below the tolerance.
    d = std::min(d, 2.0 * kPi - d);
    return d >= kMovedOffTolerance;
  };
  return differs(direction, line) && differs(direction, opposite);
}

DimSettings CLinDim::RepairedSettings(bool aspect) const {
  // Works on a copy, so the stored settings keep their values, the marker of an unset aspect
  // included.
  DimSettings s = m_settings;
  s.DimDecimalValue = std::max(s.DimDecimalValue, 0);
  if (aspect && s.DimTextAspect == -88888.0)
    s.DimTextAspect = 1.0;
  return s;
}

DimTextPieces CLinDim::BuildTextPieces(const DimLinePoints& points) const {
  // The request keeps a pointer to these settings, so they have to live until BuildDimTextPieces
  // returns.
  const DimSettings settings = RepairedSettings(true);
  DimTextRequest request;
  request.dimension = this;
  request.settings = &settings;
  request.typeCode = kTypeCode;
  request.prefix = m_prefix;
  request.suffix = m_suffix;
  request.override = m_override;
  // The value is the length between the feet, not between the measured points: for (0, 0) and (3,
  // 4) a horizontal dimension measures 3 and an aligned one 5.
  request.measuredValue = PointDistance(points.d1, points.d2);
  request.measuredText = LinearDimValueText(request.measuredValue, settings, false);
  request.anchor = MidPoint(points.d1, points.d2);
  request.angle = TextAngle(points);
  request.dimEnd1 = points.d1;
  request.dimEnd2 = points.d2;
  request.defPoint1 = points.a;
  request.defPoint2 = points.b;
  return BuildDimTextPieces(request);
}

CFPoint CLinDim::DefaultTextPosition() const {
  // The offsets are cleared on a copy, which is laid out in full; that way this dimension stays
  // untouched and the result follows the same rules as the drawn text.
  CLinDim copy;
  copy.CopyFrom(*this);
  copy.m_settings.TextOffsetX = 0.0;
  copy.m_settings.TextOffsetY = 0.0;
  const DimTextPieces text = copy.BuildTextPieces(copy.ComputeDimLinePoints());
  // Corners 0 and 2 are opposite, so their midpoint is the centre of the box even when the text is
  // turned.
  return MidPoint(text.box[0], text.box[2]);
}

void CLinDim::FollowDefinitionPoint(const CFPoint& oldA, const CFPoint& oldB) {
  // Order the old and the new segment alike, then keep the placement's
  // fraction along it and its distance and side off it.
  auto ordered = [this](const CFPoint& a, const CFPoint& b) {
    // The probe runs the usual ordering on a pair of points, with the present settings and
    // placement, so that a and b are not exchanged between the old and the new segment by a
    // different rule.
    CLinDim probe;
    probe.m_settings = m_settings;
    probe.m_vertices[0] = a;
    probe.m_vertices[1] = b;
    probe.m_vertices[2] = Vertex(2);
    const DimLinePoints points = probe.ComputeDimLinePoints();
    return std::pair<CFPoint, CFPoint>(points.a, points.b);
  };
  const auto [a0, b0] = ordered(oldA, oldB);
  // Vertices 0 and 1 must already hold the new positions when this is called; the old ones come in
  // as parameters.
  const auto [a1, b1] = ordered(Vertex(0), Vertex(1));
  const double oldLength = PointDistance(a0, b0);
  const double newLength = PointDistance(a1, b1);
  const CFPoint placement = Vertex(2);
  // Both lengths are divisors below, so either one being near zero needs its own way.
  if (oldLength < kDimLayoutTolerance || newLength < kDimLayoutTolerance) {
    // No segment to measure against: the placement moves with the midpoint.
    m_vertices[2] = placement + (MidPoint(a1, b1) - MidPoint(a0, b0));
    return;
  }
  const CFPoint u0 = (b0 - a0) / oldLength;
  const CFPoint rel = placement - a0;
  // For a segment (0, 0) to (10, 0) with the placement at (5, 3), t is 0.5 and across is 3. If the
  // end moves to (20, 0), the placement becomes (10, 3).
  const double t = DotProduct(rel, u0) / oldLength;
  const double across = CrossProduct(u0, rel);
  const CFPoint u1 = (b1 - a1) / newLength;
  // The left-hand normal goes with the sign of the cross product, so the placement stays on its
  // side of the segment.
  const CFPoint n1(-u1.y, u1.x);
  m_vertices[2] = a1 + ScaledPoint(u1, t * newLength) + ScaledPoint(n1, across);
}

void CLinDim::GeneratePieces(CDrawObjectArray& out) const {
  if (m_settings.OrdinateType != 0) {
    GenerateOrdinate(out);
    return;
  }
  const DimSettings& s = m_settings;
  const DimLinePoints pts = ComputeDimLinePoints();
  const int layer = GetLayer();
  const int lineType = GetLineType();
  const DimPen arrowPen = DimPartPen(*this, s, DimPart::kArrow);
  const DimPen linePen = DimPartPen(*this, s, DimPart::kLine);
  const DimPen extensionPen = DimPartPen(*this, s, DimPart::kExtension);
  const bool outside = s.ArrowLocationType == 1;
  // Outside arrows keep their tips and reference points; the angle alone is turned by half a
  // circle.
  const double arrowAngle = s.ArrowAngle + (outside ? kPi : 0.0);
  if (s.ArrowDisplay1 != 0)
    BuildArrowhead(out, pts.d1, pts.d2, s.ArrowType, s.ArrowLength, arrowAngle, layer, arrowPen, m_drag != 0);
  if (s.ArrowDisplay2 != 0)
    BuildArrowhead(out, pts.d2, pts.d1, s.ArrowType, s.ArrowLength, arrowAngle, layer, arrowPen, m_drag != 0);

  auto addLine = [&](CDrawObjectArray& list, const CFPoint& a, const CFPoint& b, const DimPen& pen) {
    list.Add(std::make_unique<CLine>(a, b, layer, pen.color, pen.width, lineType));
  };
  auto extension = [&](const CFPoint& def, const CFPoint& end) {
    const double reach = PointDistance(def, end);
    CFPoint from;
    CFPoint to;
    // For a point at (0, 0) and a line end at (0, 10), with ExtOffset 1 and ExtAbove 2, the
    // stretched form runs from (0, 1) to (0, 12). The other form has a fixed length: with ExtBelow
    // 3 it runs from (0, 7) to (0, 12).
    if (s.ExtStretch != 0) {
      PolarPoint(from, def, s.ExtOffset, PointAngle(def, end));
      PolarPoint(to, def, reach + s.ExtAbove, PointAngle(def, end));
    } else {
      const double towardDef = PointAngle(end, def);
      PolarPoint(from, end, s.ExtBelow, towardDef);
      PolarPoint(to, end, s.ExtAbove, towardDef + kPi);
    }
    addLine(out, from, to, extensionPen);
  };
  if (s.ExtDisplay1 != 0)
    extension(pts.a, pts.d1);
  if (s.ExtDisplay2 != 0)
    extension(pts.b, pts.d2);

  // The text is built before the dimension line because the line is cut, extended or bent to suit
  // its box. It is added to the output later, since a shoulder may still move it.
  DimTextPieces text = BuildTextPieces(pts);
  // Lines and leader are collected apart: a shoulder drops the leader again, and whether there is
  // a leader decides how the line is drawn.
  CDrawObjectArray lines;
  CDrawObjectArray leader;
  if (s.DimLineDisplay != 0) {
    const CFPoint d1 = pts.d1;
    const CFPoint d2 = pts.d2;
    const CFRect bounds = BoxBounds(text.box);
    const CFPoint middle = MidPoint(d1, d2);
    const bool inLine = s.TextPlacement == DimTextPlacement::kInLine;
    const bool horizontalText = inLine && s.TextDirection == 0;
    const double shoulder = s.DimShoulderLength;
    // The box serves the line even while the text itself is not shown.
    const bool hasText = text.HasText();

    // The leader to a text moved off the line.
    if (hasText && s.UseDimShoulder != 0 && IsTextMovedOff()) {
      const CFPoint bottomMiddle(bounds.CenterPoint().x, bounds.bottom);
      const double toText = PointAngle(middle, bottomMiddle);
      // The side of the text facing the dimension line is where the leader ends, so a text on the
      // right is met at its left edge.
      const bool right = toText <= kPi / 2.0 || toText > 3.0 * kPi / 2.0;
      CFPoint tip = right ? CFPoint(bounds.left, bounds.CenterPoint().y)
                          : CFPoint(bounds.right, bounds.CenterPoint().y);
      // With the middle at (0, 0), a text box from (5, 3) to (9, 5) and a shoulder of 1, the tip
      // is (5, 4) and the bend (4, 4): a slanting line, then a level one into the text.
      CFPoint bend = tip + CFPoint(right ? -shoulder : shoulder, 0.0);
      const double toBend = PointAngle(middle, bend);
      const double snap = DegToRad(kLeaderSnapDegrees);
      // Within two degrees of an axis the first part is straightened. In the level case the bend
      // changes its height, so the tip is recomputed to keep the shoulder horizontal.
      if (IsNearDirection(toBend, {kPi / 2.0, 3.0 * kPi / 2.0}, snap)) {
        bend.x = middle.x;
      } else if (IsNearDirection(toBend, {0.0, kPi, 2.0 * kPi}, snap)) {
        bend.y = middle.y;
        tip = bend + CFPoint(right ? shoulder : -shoulder, 0.0);
      }
      addLine(leader, middle, bend, linePen);
      addLine(leader, bend, tip, linePen);
    }

    // A horizontal in-line text wholly beyond one end: the line reaches its
    // near side and a shoulder carries the text further out.
    const CFPoint leftMiddle(bounds.left, bounds.CenterPoint().y);
    const CFPoint rightMiddle(bounds.right, bounds.CenterPoint().y);
    const CFPoint rightFoot = FootOnLine(d1, d2, rightMiddle);
    const CFPoint leftFoot = FootOnLine(d1, d2, leftMiddle);
    // Tells that the text's near side is past d1. With d1 at x = 10, d2 at 20 and a text from 2 to
    // 6, the right foot is 6: d1 lies between d2 and it, and it is not on the line itself. A line
    // of zero length has no beyond.
    const bool beyondD1 =
        PointDistance(d1, d2) > 0.0 && LiesBetween(d1, d2, rightFoot) && !LiesBetween(rightFoot, d1, d2);
    const bool beyondD2 =
        PointDistance(d1, d2) > 0.0 && LiesBetween(d2, d1, leftFoot) && !LiesBetween(leftFoot, d1, d2);
    const bool shoulderCase = hasText && horizontalText && s.UseDimShoulder != 0 && (beyondD1 || beyondD2);
    // Draws from end to the foot of the text's near side, then a horizontal shoulder, and shifts
    // the text to the shoulder's end. bounds, leftMiddle and rightMiddle keep the old place, so
    // later steps must not take them for the moved text.
    auto shoulderLine = [&](const CFPoint& end, const CFPoint& foot, bool atD1) {
      const CFPoint outer = foot + CFPoint(atD1 ? -shoulder : shoulder, 0.0);
      addLine(lines, end, foot, linePen);
      addLine(lines, foot, outer, linePen);
      // The middle of the text's side facing the line goes to the shoulder's end.
      const CFPoint facing = atD1 ? rightMiddle : leftMiddle;
      MoveTexts(text.pieces, outer - facing);
      // The shoulder now ties the text to the line, so a leader made above would be a second
      // connection.
      leader.DeleteAll();
    };

    if (outside) {
      // Outside arrows leave the space between d1 and d2 without a line; each end gets a stub of
      // two arrow lengths instead.
      double stub1 = 2.0 * s.ArrowLength;
      double stub2 = stub1;
      CFRect span(d1, d2);
      span.Inflate(kDimLayoutTolerance);
      const CFPoint center = bounds.CenterPoint();
      // If the text stands beyond an end and has no leader, the stub on that side is changed to
      // reach it. With d2 at (10, 0) and a text from x = 14 to 18 level with it, the stub is 4
      // long and stops at the text's near edge.
      if (leader.IsEmpty() && hasText && !span.PtInRect(center)) {
        const bool nearD1 = PointDistance(center, d1) < PointDistance(center, d2);
        const CFPoint end = nearD1 ? d1 : d2;
        const bool vertical = IsDimLineNearVertical(s, d1, d2);
        const CFPoint sideA = vertical ? CFPoint(center.x, bounds.bottom) : leftMiddle;
        const CFPoint sideB = vertical ? CFPoint(center.x, bounds.top) : rightMiddle;
        const double reach = std::min(PointDistance(end, sideA), PointDistance(end, sideB));
        (nearD1 ? stub1 : stub2) = reach;
      }
      const bool replace1 = shoulderCase && beyondD1;
      // Leaves d2 out once d1 has the shoulder, so the text is moved once at most.
      const bool replace2 = shoulderCase && !beyondD1 && beyondD2;
      if (replace1) {
        shoulderLine(d1, rightFoot, true);
      } else {
        CFPoint e;
        // The angle from the far end to this one leads away from the dimension, so the stub runs
        // outward.
        PolarPoint(e, d1, stub1, PointAngle(d2, d1));
        addLine(lines, d1, e, linePen);
      }
      if (replace2) {
        shoulderLine(d2, leftFoot, false);
      } else {
        CFPoint e;
        PolarPoint(e, d2, stub2, PointAngle(d1, d2));
        addLine(lines, d2, e, linePen);
      }
    } else {
      // Crossings of the dimension line with the text box's edges.
      std::vector<CFPoint> crossings;
      if (hasText && inLine) {
        for (int i = 0; i < 4; ++i) {
          CFPoint x;
          if (!IntersectSegments(d1, d2, text.box[size_t(i)], text.box[size_t(i) + 1], x))
            continue;
          // A line through a corner of the box meets two edges at the same point. Counted twice,
          // it would look like a way in and a way out.
          const bool known = std::any_of(crossings.begin(), crossings.end(), [&](const CFPoint& c) {
            return PointDistance(c, x) < kDimLayoutTolerance;
          });
          if (!known)
            crossings.push_back(x);
        }
      }
      // Two different crossings mean that the line passes through the text, and the part between
      // them is left out: from 0 to 20 with a box from 8 to 12 it becomes 0 to 8 and 12 to 20.
      if (crossings.size() == 2) {
        // The crossings come in the order of the box's edges, so they are sorted by their distance
        // from d1 first.
        if (PointDistance(d1, crossings[1]) < PointDistance(d1, crossings[0]))
          std::swap(crossings[0], crossings[1]);
        addLine(lines, d1, crossings[0], linePen);
        addLine(lines, crossings[1], d2, linePen);
      } else if (shoulderCase) {
        // Unlike the outside case, the line starts at the far end, so that one segment covers the
        // whole dimension line and goes on to the text.
        if (beyondD1)
          shoulderLine(d2, rightFoot, true);
        else
          shoulderLine(d1, leftFoot, false);
      } else {
        const CFPoint start = FootOnLine(d1, d2, text.box[0]);
        const CFPoint end = FootOnLine(d1, d2, text.box[2]);
        const bool noText = !hasText;
        if (s.TextPlacement == DimTextPlacement::kAboveLine ||
            s.TextPlacement == DimTextPlacement::kOutside) {
          // Text above the line but past an end gets the line extended beneath it. With d1 at 0,
          // d2 at 10 and corners 0 and 2 projecting to -6 and -2, the line runs from -6 to 10.
          if (!noText && LiesBetween(d1, start, d2))
            addLine(lines, start, d2, linePen);
          else if (!noText && LiesBetween(d2, d1, end))
            addLine(lines, d1, end, linePen);
          else
            addLine(lines, d1, d2, linePen);
        } else if (inLine) {
          if (noText || !leader.IsEmpty())
            addLine(lines, d1, d2, linePen);
          else if (LiesBetween(d1, end, d2))
            addLine(lines, end, d2, linePen);
          else if (LiesBetween(d2, d1, start))
            addLine(lines, d1, start, linePen);
          else
            addLine(lines, d1, d2, linePen);
        }
      }
    }
  }

  // Has to follow the line's branches, as a shoulder there shifts these pieces. With the text
  // switched off, the line still keeps the gap made for it.
  if (s.TextDisplay != 0) {
    for (auto& piece : text.pieces) {
      if (piece)
        out.Add(std::move(piece));
    }
  }
  // Detach(0) hands over the first piece and shortens the list, so the loop ends and the order is
  // kept: text, dimension line, then leader.
  while (!lines.IsEmpty())
    out.Add(lines.Detach(0));
  while (!leader.IsEmpty())
    out.Add(leader.Detach(0));
}

void CLinDim::GenerateOrdinate(CDrawObjectArray& out) const {
  const DimSettings s = RepairedSettings(false);
  const CFPoint datum = Vertex(0);
  const CFPoint feature = Vertex(1);
  const bool xOrdinate = s.OrdinateType == 1;
  // The distance along one axis, without a sign: datum (2, 1) and feature (7, 4) give 5 for type 1
  // and 3 for the other types.
  const double value = xOrdinate ? std::abs(feature.x - datum.x) : std::abs(feature.y - datum.y);

  if (s.OrdinateShoulder != 0) {
    // With a shoulder the label is a leader from the feature through vertex
    // 2, its text the value; only its pieces stay.
    DimSettings leaderSettings = s;
    // CLeader::PlaceText takes its gap from TextInlineOffset, so the ordinate's text gap is handed
    // over in that field of the copied settings.
    leaderSettings.TextInlineOffset = s.TextAboveOffset;
    CLeader leader;
    leader.SetDocument(GetDocument());
    leader.SetLayer(GetLayer());
    leader.SetColor(GetColor());
    leader.SetWidth(GetWidth());
    leader.SetDimSettings(leaderSettings);
    leader.SetText(LinearDimValueText(value, s, false));
    const CFPoint bend = Vertex(2);
    const double along = PointDistance(feature, bend);
    const CFPoint start =
        along > 0.0 ? feature + ScaledPoint(bend - feature, s.ExtOffset / along) : feature;
    leader.AddVertex(start);
    leader.AddVertex(bend);
    // With three vertices CLeader starts its shoulder at the second, the bend, and uses the third
    // for the side: an angle of 0 sends shoulder and text to the right, pi to the left.
    leader.AddVertex(bend + CFPoint(std::cos(s.OrdinateShoulderAngle), std::sin(s.OrdinateShoulderAngle)));
    leader.Layout(out);
    return;
  }

  DimTextRequest request;
  request.dimension = this;
  request.settings = &s;
  request.typeCode = kTypeCode;
  request.prefix = m_prefix;
  request.suffix = m_suffix;
  request.override = m_override;
  request.measuredValue = value;
  request.measuredText = LinearDimValueText(value, s, false);
  request.anchor = feature + CFPoint(s.TextOffsetX, s.TextOffsetY);
  request.angle = 0.0;
  // Turned text reads upward when it stands above the feature and downward when it stands below.
  // The other ordinate keeps its text horizontal.
  if (xOrdinate && s.TextDirection != 0)
    request.angle = s.TextOffsetY < 0.0 ? 3.0 * kPi / 2.0 : kPi / 2.0;
  request.dimEnd1 = request.anchor;
  request.dimEnd2 = request.anchor;
  request.defPoint1 = datum;
  request.defPoint2 = feature;
  // The text stands at the offset point itself: the request's anchor holds it.
  DimSettings placed = s;
  // The anchor already includes the offset, so it is cleared here to keep it from counting twice.
  // placed then replaces s in the request and must live through the call.
  placed.TextOffsetX = 0.0;
  placed.TextOffsetY = 0.0;
  placed.TextPlacement = DimTextPlacement::kInLine;
  request.settings = &placed;
  DimTextPieces text = BuildDimTextPieces(request);
  const CFRect bounds = BoxBounds(text.box);

  const double offset = xOrdinate ? s.TextOffsetY : s.TextOffsetX;
  const double half = (xOrdinate ? bounds.Height() : bounds.Width()) / 2.0;
  // The line stops TextAboveOffset short of the text. With an offset of -10, a half height of 1
  // and a gap of 0.5 the reach is 8.5, and with an ExtOffset of 1 the line runs from 1 to 8.5
  // below the feature.
  const double reach = std::abs(offset) - (half + s.TextAboveOffset);
  const double sign = offset >= 0.0 ? 1.0 : -1.0;
  const CFPoint axis = xOrdinate ? CFPoint(0.0, sign) : CFPoint(sign, 0.0);
  const DimPen pen = DimPartPen(*this, s, DimPart::kLine);
  out.Add(std::make_unique<CLine>(feature + ScaledPoint(axis, s.ExtOffset),
                                  feature + ScaledPoint(axis, reach), GetLayer(), pen.color, pen.width,
                                  GetLineType()));
  // The box was needed for the line's length in either case; the setting decides just whether the
  // text pieces are handed to out.
  if (s.TextDisplay != 0) {
    for (auto& piece : text.pieces) {
      if (piece)
        out.Add(std::move(piece));
    }
  }
}
