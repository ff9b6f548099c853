// The leader's layout: path, arrowhead, shoulder and the text beyond the
// shoulder, always horizontal whatever the path's direction.
#include "entities/CComplexCurve.h"
#include "entities/CLeader.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "geometry/CFSize.h"
#include "geometry/LinesArcs.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// One tolerance for three uses: a shoulder too short to draw, a direction too short to normalize,
// and the smallest character size of the text.
constexpr double kLayoutTolerance = 0.00001;
// The stored marker of an aspect that was never set.
constexpr double kUnsetAspect = -88888.0;
// Where the tangent of a fitted path is taken, and how far its direction point lies.
constexpr double kTangentParameter = 0.05;
constexpr double kTangentReach = 3.0;
constexpr int kPolylineCurve = 2;

bool HasShoulder(const DimSettings& s) {
  // The absolute value lets a negative length count as a shoulder; GetLeaderPoints then runs it
  // against the computed direction.
  return std::abs(s.ShoulderLength) > kLayoutTolerance;
}

}  // namespace

// Derives the points that the other steps share. The shoulder starts at the last vertex but one,
// or at the second when there are fewer than three, and EndPoint() serves to tell the side it runs
// to.
LeaderPoints CLeader::GetLeaderPoints() const {
  LeaderPoints p;
  const int n = GetVertexCount();
  p.arrow = Vertex(0);
  p.second = Vertex(1);
  p.shoulderStart = n >= 3 ? Vertex(n - 2) : p.second;
  const CFPoint side = EndPoint();
  // At least 1, so the horizontal segment used for the projection has a length even when the first
  // two vertices coincide.
  const double reach = std::max(1.0, PointDistance(p.arrow, p.second));
  CFPoint foot;
  ProjectPointOnSegment(foot, p.shoulderStart, p.shoulderStart + CFPoint(reach, 0.0), side);
  // With the shoulder's start at (10, 5), a side point at (14, 9) and a reach of 10, the foot is
  // (14, 5) and the direction becomes (1, 0). A shoulder length of 2 then ends at (12, 5).
  p.direction = foot - p.shoulderStart;
  const double length = PointDistance(foot, p.shoulderStart);
  // With the side point straight above or below the start, the length is about zero. The direction
  // then stays as it is, since dividing would blow it up.
  if (length > kLayoutTolerance)
    p.direction = CFPoint(p.direction.x / length, p.direction.y / length);
  // Without a shoulder a length of 1 stands in, so that shoulderEnd still tells PlaceText on which
  // side the text goes. Layout draws no line for it.
  const double along =
      std::abs(m_settings.ShoulderLength) >= kLayoutTolerance ? m_settings.ShoulderLength : 1.0;
  p.shoulderEnd = p.shoulderStart + ScaledPoint(p.direction, along);
  return p;
}

// Appends the pieces to whatever out already holds. The path has to come first, because the
// arrowhead may take its direction from it.
void CLeader::Layout(CDrawObjectArray& out) const {
  if (GetVertexCount() < 1)
    return;
  const LeaderPoints points = GetLeaderPoints();
  const qsizetype first = out.GetSize();
  AddPath(out, points);
  // AddPath adds nothing for fewer than two vertices, hence the size check before taking the
  // piece. out owns the path; the pointer is borrowed for the next call.
  const CDrawObject* path = out.GetSize() > first ? out.GetAt(first) : nullptr;
  AddArrowhead(out, points, path);
  if (HasShoulder(m_settings)) {
    const DimPen pen = DimPartPen(*this, m_settings, DimPart::kLine);
    out.Add(std::make_unique<CLine>(points.shoulderStart, points.shoulderEnd, m_settings.DimLayer, pen.color,
                                    pen.width, GetDrawLineType()));
  }
  if (std::unique_ptr<CTextLine> text = CreateTextLine()) {
    PlaceText(*text, points);
    out.Add(std::move(text));
  }
}

void CLeader::AddPath(CDrawObjectArray& out, const LeaderPoints& points) const {
  const int n = GetVertexCount();
  if (n < 2)
    return;
  const DimPen pen = DimPartPen(*this, m_settings, DimPart::kLine);
  const int option = m_settings.LeaderEntityOption;
  const bool curved = option == LeaderPath::kPolyline || option == LeaderPath::kCurve;
  // Two vertices give a curve nothing to bend through, so they become a plain line whatever the
  // option says.
  if (!curved || n == 2) {
    out.Add(std::make_unique<CLine>(points.arrow, points.second, m_settings.DimLayer, pen.color, pen.width,
                                    GetDrawLineType()));
    return;
  }
  // Three vertices run through the side point; more leave it out.
  const int last = n == 3 ? 2 : n - 2;
  std::vector<CFPoint> vertices;
  for (int i = 0; i <= last; ++i)
    vertices.push_back(Vertex(i));
  auto curve =
      std::make_unique<CComplexCurve>(vertices, m_settings.DimLayer, pen.color, pen.width, GetDrawLineType());
  if (option == LeaderPath::kPolyline)
    curve->SetCurveType(kPolylineCurve);
  curve->InvalidateExtents();
  out.Add(std::move(curve));
}

void CLeader::AddArrowhead(CDrawObjectArray& out, const LeaderPoints& points, const CDrawObject* path) const {
  // The head points along the line from the arrow point to this reference. The second vertex is
  // right for a straight start; a fitted curve may leave the tip in another direction, so its
  // tangent near the start replaces it.
  CFPoint reference = points.second;
  if (path != nullptr && path->GetTypeCode() == EntityType::kComplexCurve &&
      static_cast<const CComplexCurve*>(path)->GetCurveType() != kPolylineCurve) {
    CFPoint tangent;
    // If the curve gives no tangent, or one of zero length, the second vertex stays the reference.
    if (path->DirectionAtParameter(tangent, kTangentParameter)) {
      const double length = std::hypot(tangent.x, tangent.y);
      if (length > 0.0)
        reference = points.arrow + ScaledPoint(tangent, kTangentReach / length);
    }
  }
  // Kind, length and angle switch together between the leader's own arrow settings and the general
  // ones; the pen is the leader arrow's in both cases.
  const bool own = m_settings.UseLeaderArrows != 0;
  const int kind = own ? m_settings.LeaderArrowType : m_settings.ArrowType;
  const double length = own ? m_settings.LeaderArrowLength : m_settings.ArrowLength;
  const double angle = own ? m_settings.LeaderArrowAngle : m_settings.ArrowAngle;
  const DimPen pen = DimPartPen(*this, m_settings, DimPart::kLeaderArrow);
  BuildArrowhead(out, points.arrow, reference, kind, length, angle, m_settings.DimLayer, pen, m_drag != 0);
}

std::unique_ptr<CTextLine> CLeader::CreateTextLine() const {
  // The test for empty must come first, as front() needs at least one character. Layout takes the
  // null result as no text to place.
  if (m_override.isEmpty() || m_override == QLatin1String("&") || m_override.front() == QChar(0x01))
    return nullptr;
  const double size = std::max(m_settings.DimTextSize, kLayoutTolerance);
  CTextSettings ts;
  ts.SetFontName(m_settings.GetFontName());
  ts.CharSize = CFSize(size, size);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char may hold.
  ts.Justification = char(std::toupper(static_cast<unsigned char>(m_settings.LeaderTextJust)));
  ts.Slant = m_settings.DimTextSlant;
  ts.Proportional = m_settings.DimTextProportional;
  ts.CharSpacing = m_settings.DimTextBtwnSpace;
  ts.LineSpacing = m_settings.DimTextLineSpacing;
  ts.Filled = m_settings.DimTextFilled;
  ts.Bold = m_settings.DimTextBold;
  ts.Layer = m_settings.DimLayer;
  auto text = std::make_unique<CTextLine>();
  text->SetDocument(GetDocument());
  text->SetSettings(ts);
  // The marker is compared exactly because it is a stored constant, not a computed value. It must
  // not reach the text as a real aspect.
  text->SetAspect(m_settings.DimTextAspect == kUnsetAspect ? 1.0 : m_settings.DimTextAspect);
  text->SetText(m_override);
  text->SetLayer(m_settings.DimLayer);
  // A provisional place; PlaceText measures the text here and then sets the final vertex.
  text->SetVertex(0, CFPoint(0.0, 0.0));
  const DimPen pen = DimPartPen(*this, m_settings, DimPart::kText);
  text->SetColor(pen.color);
  text->SetWidth(pen.width);
  return text;
}

void CLeader::PlaceText(CTextLine& text, const LeaderPoints& points) const {
  const double gap = m_settings.TextInlineOffset;
  const double h = m_settings.DimTextSize;
  const bool right = points.shoulderStart.x < points.shoulderEnd.x;
  // Without a shoulder, shoulderEnd is merely a hint for the side, so the base is taken from the
  // shoulder's start instead.
  CFPoint base = points.shoulderEnd;
  if (!HasShoulder(m_settings))
    base = CFPoint(points.shoulderStart.x + (right ? gap : -gap), points.shoulderStart.y);

  // Measured with left justification, whatever the setting, so that the x computed below starts as
  // the left edge. The real justification is put back at the end.
  text.SetJustification('L');
  const CFRect box = text.Extents();
  QStringList lines;
  std::vector<CFPoint> anchors;
  text.GetLinesInWorld(lines, anchors);
  double width = 0.0;
  text.GetLineLength(0, width);

  const char justification = char(std::toupper(static_cast<unsigned char>(m_settings.LeaderTextJust)));
  double x = right ? base.x + gap : base.x - (width + gap);
  if (justification == 'C')
    x += width / 2.0;
  else if (justification == 'R')
    x += width;

  const int position = m_settings.LeaderTextVerticalPosition;
  const bool needsLines = position == LeaderTextPosition::kMidBox ||
                          position == LeaderTextPosition::kMidBottom ||
                          position == LeaderTextPosition::kLowBottom;
  // These three positions use the first or last anchor below, which an empty list does not have.
  if (needsLines && anchors.empty())
    throw CInvalidArgException(QStringLiteral("leader text without lines"));
  const double y0 = base.y;
  // With y0 = 10 and h = 2 the default is 9, kLowTop gives 10 and kUpperTop 8. If the first and
  // last anchors are 3 apart, kMidBottom gives 12 and kLowBottom 13, so the last line ends where a
  // single line would stand.
  double y = y0 - h / 2.0;
  switch (position) {
    case LeaderTextPosition::kLowTop:
      y = y0;
      break;
    case LeaderTextPosition::kUpperTop:
      y = y0 - h;
      break;
    case LeaderTextPosition::kMidBox:
      y = y0 - h / 2.0 + std::abs(anchors.front().y - box.bottom) / 2.0;
      break;
    case LeaderTextPosition::kMidBottom:
      y = y0 - h / 2.0 + std::abs(anchors.front().y - anchors.back().y);
      break;
    case LeaderTextPosition::kLowBottom:
      y = y0 + std::abs(anchors.front().y - anchors.back().y);
      break;
    default:
      break;
  }
  text.SetJustification(justification);
  text.SetVertex(0, CFPoint(x, y));
  // The lines were laid out left-justified at the origin for measuring, so the layout is reset
  // once justification and vertex have their final values.
  text.ResetLayout();
}

// Runs the whole layout into a temporary list and joins the extents of its text pieces. Without
// text the result is a default CFRect.
CFRect CLeader::GetTextExtents() const {
  CDrawObjectArray pieces;
  Layout(pieces);
  CFRect r;
  for (const auto& piece : pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      r.UnionRect(piece->Extents());
  }
  return r;
}
