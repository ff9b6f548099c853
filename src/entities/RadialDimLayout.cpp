// The layout of a radial or diameter dimension: where the dimension line and
// the arrowheads stand for a placement inside or outside the circle, the arc
// reached across the centre, the shoulder and the text beside it.
#include "entities/CLine.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kRadDiaLayoutTolerance = 0.00001;
// A text aspect stored as "not set".
constexpr double kRadDiaUnsetAspect = -88888.0;

// The point at distance r from the centre towards q.
CFPoint CirclePointToward(const CFPoint& centre, double r, const CFPoint& q) {
  CFPoint p;
  RelativePolarPoint(p, centre, q, r, 0.0);
  return p;
}

}  // namespace

// The follow point is where the dimension line, carried on through the centre, meets the measured
// arc on its far side. When there is none the result is false and out holds Vertex(1), so callers
// that need the far point must test the result.
bool CRadDiaDim::GetArcFollowPoint(CFPoint& out) const {
  out = Vertex(1);
  CFPoint start;
  CFPoint onArc;
  CFPoint end;
  if (!IsRadial() || !GetArcXData(start, onArc, end))
    return false;
  CFPoint centre;
  if (!CircleCenter3Points(centre, start, onArc, end))
    return false;
  CFPoint candidate;
  // Half a turn from the placement direction: a placement at 30 degrees looks for the arc at 210
  // degrees.
  PolarPoint(candidate, centre, GetRadius(), PointAngle(centre, Vertex(2)) + kPi);
  if (!IsPointOnArc(centre, start, onArc, end, candidate))
    return false;
  out = candidate;
  return true;
}

// Vertex(0) serves as the centre and Vertex(2) as the placement point. Outside the circle e2 is
// the placement point, and the text and shoulder are later set from it. A placement exactly on the
// circle counts as inside.
void CRadDiaDim::GetDimLineEnds(CFPoint& e1, CFPoint& e2, bool& outside) const {
  const CFPoint o = Vertex(0);
  const CFPoint l = Vertex(2);
  const double r = GetRadius();
  const double d = PointDistance(o, l);
  const bool suppress = m_settings.RadDiaSuppressLineToCenter != 0;
  outside = d > r;
  if (IsRadial()) {
    if (!outside) {
      e1 = o;
      e2 = CirclePointToward(o, r, l);
      return;
    }
    // The inner end is chosen in order: the arc point across the centre, then the near circle
    // point if the centre line is suppressed, else the centre.
    e2 = l;
    if (!GetArcFollowPoint(e1))
      e1 = suppress ? CirclePointToward(o, r, l) : o;
    return;
  }
  if (!outside) {
    e1 = CirclePointToward(o, r, l);
    e2 = CirclePointToward(o, -r, l);
    return;
  }
  // The distance runs from the placement point towards the centre. With r = 5 and d = 8 it is 3
  // when suppressed, reaching the near side, and otherwise 13, reaching the far side.
  e2 = l;
  // Suppressed: from the near circle point; else across the whole diameter.
  RelativePolarPoint(e1, l, o, suppress ? d - r : d + r, 0.0);
}

// In each case a1 and a2 end up a radius or a diameter apart, which GeneratePieces depends on: it
// measures between them for the text value as well as placing arrowheads there.
void CRadDiaDim::GetArrowEnds(CFPoint& a1, CFPoint& a2) const {
  const CFPoint o = Vertex(0);
  const CFPoint l = Vertex(2);
  const double r = GetRadius();
  if (!IsRadial()) {
    a1 = CirclePointToward(o, r, l);
    a2 = CirclePointToward(o, -r, l);
    return;
  }
  CFPoint follow;
  if (IsPlacementOutside() && GetArcFollowPoint(follow)) {
    a2 = follow;
    // a1 stands one radius beyond the follow point, away from the centre. With the centre at 0, r
    // = 5 and the follow point at x = -5, a1 is at x = -10, so the pair still measures 5.
    PolarPoint(a1, follow, r, PointAngle(o, follow));
    return;
  }
  a1 = o;
  a2 = CirclePointToward(o, r, l);
}

void CRadDiaDim::TextAngleForLine(double& angle, CFPoint a, CFPoint b) const {
  // For other text directions the angle stays as the caller set it, which is 0 in GeneratePieces.
  if (m_settings.TextDirection != 1)
    return;
  // Orders the ends left to right, or bottom to top on a vertical line, so the text reads upright:
  // a line from x = 5 to x = 0 gives angle 0, not half a turn.
  if (a.x > b.x || (std::abs(a.x - b.x) < kRadDiaLayoutTolerance && b.y < a.y))
    std::swap(a, b);
  angle = PointAngle(a, b);
}

void CRadDiaDim::GeneratePieces(CDrawObjectArray& out) const {
  // A working copy, because the aspect is replaced below and the stored settings must keep their
  // "not set" mark.
  DimSettings s = m_settings;
  if (s.DimTextAspect == kRadDiaUnsetAspect)
    s.DimTextAspect = 1.0;
  CFPoint e1;
  CFPoint e2;
  bool outside = false;
  GetDimLineEnds(e1, e2, outside);
  CFPoint a1;
  CFPoint a2;
  GetArrowEnds(a1, a2);

  double angle = 0.0;
  TextAngleForLine(angle, a1, a2);
  DimTextRequest request;
  request.dimension = this;
  request.settings = &s;
  request.typeCode = GetTypeCode();
  request.prefix = m_prefix;
  request.suffix = m_suffix;
  request.override = m_override;
  request.measuredText = GetMeasurementText();
  request.measuredValue = PointDistance(a1, a2);
  request.anchor = MidPoint(a1, a2);
  request.angle = angle;
  request.dimEnd1 = a1;
  request.dimEnd2 = a2;
  request.defPoint1 = a2;
  request.defPoint2 = a2;
  DimTextPieces text = BuildDimTextPieces(request);
  // The box takes the offset here, but the text pieces take it only when they are added at the
  // end. Both must get it, or the line would break beside the text.
  const CFPoint offset(s.TextOffsetX, s.TextOffsetY);
  for (CFPoint& p : text.box)
    p = p + offset;

  const int layer = GetLayer();
  const int lineType = GetDrawLineType();
  const DimPen linePen = DimPartPen(*this, s, DimPart::kLine);
  if (outside) {
    // The text leaves the line: beyond the placement point, or level beside a shoulder.
    const CFPoint m = request.anchor;
    const double width = PointDistance(text.box[0], text.box[1]);
    CFPoint shift;
    double shoulder = 0.0;
    // Aligned text is centred half its width beyond e2, so its near edge starts at the placement
    // point.
    if (s.TextDirection == 1) {
      CFPoint beyond;
      PolarPoint(beyond, e1, PointDistance(e1, e2) + width / 2.0, PointAngle(e1, e2));
      shift = beyond - m;
    } else {
      // The shoulder leads away from e1. With a shoulder of 2 and a text width of 6 the reach is
      // 5, so the near edge of the text stands 2 from e2, at the shoulder's end.
      shoulder = e2.x < e1.x ? -s.ShoulderLength : s.ShoulderLength;
      const double reach = width / 2.0 + s.ShoulderLength;
      shift = CFPoint(e2.x - m.x + (e2.x < e1.x ? -reach : reach), e2.y - m.y);
    }
    for (CFPoint& p : text.box)
      p = p + shift;
    for (auto& piece : text.pieces) {
      // The type check is what permits the cast; pieces of other types stay where they were built.
      if (piece && piece->GetTypeCode() == EntityType::kTextLine)
        static_cast<CTextLine*>(piece.get())->MoveBy(shift);
    }
    if (shoulder != 0.0 && s.DimLineDisplay != 0)
      out.Add(std::make_unique<CLine>(e2, e2 + CFPoint(shoulder, 0.0), layer, linePen.color, linePen.width,
                                      lineType));
  }

  const DimPen arrowPen = DimPartPen(*this, s, DimPart::kArrow);
  auto arrow = [&](const CFPoint& tip, const CFPoint& reference, double sideAngle) {
    BuildArrowhead(out, tip, reference, s.ArrowType, s.ArrowLength, sideAngle, s.DimLayer, arrowPen,
                   m_drag != 0);
  };
  if (IsRadial()) {
    // Half a turn added to the side angle turns the head round when the placement is outside.
    if (s.ArrowDisplay1 != 0)
      arrow(a2, a1, s.ArrowAngle + (outside ? kPi : 0.0));
  } else if (outside && s.RadDiaSuppressLineToCenter != 0) {
    // One head at the near circle point, pointing in from outside.
    arrow(a1, a2, s.ArrowAngle + kPi);
  } else {
    const double sideAngle = s.ArrowAngle + (s.ArrowLocationType == 0 ? 0.0 : kPi);
    if (s.ArrowDisplay1 != 0)
      arrow(a1, a2, sideAngle);
    if (s.ArrowDisplay2 != 0)
      arrow(a2, a1, sideAngle);
  }

  if (s.DimLineDisplay != 0) {
    auto line = [&](const CFPoint& from, const CFPoint& to) {
      out.Add(std::make_unique<CLine>(from, to, layer, linePen.color, linePen.width, lineType));
    };
    if (outside) {
      line(e1, e2);
    } else {
      // The line breaks where it passes through a shown text's box.
      CFPoint cross[2];
      int found = 0;
      // Walks the four sides as pairs of neighbouring points, reading box[0] to box[4], so the box
      // needs five points. Hidden text skips the loop and the line stays whole.
      for (int i = 0; s.TextDisplay != 0 && i < 4 && found < 2; ++i) {
        const CFPoint& b1 = text.box[size_t(i)];
        const CFPoint& b2 = text.box[size_t(i) + 1];
        CFPoint hit;
        if (IntersectLines(hit, a1, a2, b1, b2) && IsInSegmentBox(a1, a2, hit, kRadDiaLayoutTolerance) &&
            IsInSegmentBox(b1, b2, hit, kRadDiaLayoutTolerance))
          cross[found++] = hit;
      }
      // Each end is joined to its nearer crossing: a line from 0 to 10 through a box from 4 to 6
      // is drawn as 0 to 4 and 6 to 10. With fewer than two crossings the line is drawn unbroken.
      if (found == 2) {
        CFPoint n1;
        CFPoint n2;
        NearerPoint(n1, a1, cross[0], cross[1]);
        NearerPoint(n2, a2, cross[0], cross[1]);
        line(a1, n1);
        line(n2, a2);
      } else {
        line(a1, a2);
      }
    }
  }

  if (s.TextDisplay != 0) {
    for (size_t slot = 0; slot < 4 && slot < text.pieces.size(); ++slot) {
      auto& piece = text.pieces[slot];
      if (!piece)
        continue;
      // The move must precede the hand-over, since std::move leaves the slot null. The first four
      // slots are cast without a check and so must hold text lines.
      static_cast<CTextLine*>(piece.get())->MoveBy(offset);
      out.Add(std::move(piece));
    }
  }
  // Pieces draw for the dimension's own document.
  if (m_document != nullptr) {
    for (const auto& piece : out)
      piece->SetDocument(m_document);
  }
}
