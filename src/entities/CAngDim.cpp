// The angular dimension: members, texts, stored record and the drawing-object
// operations, all answered by its generated pieces.
#include "entities/CAngDim.h"
#include "entities/EntityKinds.h"

#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "geometry/LinesArcs.h"
#include "platform/Archive.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

// Keeps the vertices, texts and settings of an angular dimension and answers drawing and hit
// questions from pieces generated out of them. Readers of m_pieces call EnsurePieces first, and
// methods that change the data call InvalidateExtents afterwards. In arc length mode there is a
// fifth edit point, the arc point, which lives in the settings and not among the vertices. Moving,
// stretching and marking therefore treat it separately.
IMPLEMENT_SERIAL(CAngDim, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeAngularDimension() {
  return std::make_unique<CAngDim>();
}

namespace {

// Nearly zero, so a hit inside the text wins over almost any line close by.
constexpr double kAngTextHitDistance = 0.00001;
constexpr int kAngVertexCount = 4;
// The index just after the four real vertices. It must not be passed to Vertex or SetVertex.
constexpr int kAngArcPointIndex = 4;

}  // namespace

CAngDim::CAngDim() {
  // Angular texts always stand in line with the arc and level.
  m_settings.TextPlacement = DimTextPlacement::kInLine;
  m_settings.TextDirection = 0;
  // All four vertices exist from the start, because the layout reads vertices 0 to 3 without
  // checking the count.
  for (int i = 0; i < kAngVertexCount; ++i)
    AddVertex(CFPoint(0.0, 0.0));
}

CAngDim::~CAngDim() = default;

CAngDim& CAngDim::CopyFrom(const CAngDim& other) {
  if (&other == this)
    return *this;
  SetDimSettings(other.m_settings);
  // The base last: a copy keeps the source's own colour even where it is
  // not exactly a palette colour.
  Assign(&other);
  m_prefix = other.m_prefix;
  m_suffix = other.m_suffix;
  m_override = other.m_override;
  InvalidateExtents();
  return *this;
}

std::unique_ptr<CDrawObject> CAngDim::Clone() const {
  auto copy = std::make_unique<CAngDim>();
  copy->CopyFrom(*this);
  return copy;
}

// ---------------------------------------------------------------------------
// Settings and texts
// ---------------------------------------------------------------------------

void CAngDim::KeepSettingsRules() {
  // The same two values as in the constructor, put back in case settings from elsewhere carry
  // others.
  m_settings.TextPlacement = DimTextPlacement::kInLine;
  m_settings.TextDirection = 0;
}

CFPoint CAngDim::GetNextLinePoint() const {
  EnsurePieces();
  // The first text line answers. Without any text the vertex of the angle is returned.
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      return static_cast<CTextLine*>(piece.get())->GetNextLinePoint();
  }
  return Vertex(0);
}

QString CAngDim::GetMeasurementText() const {
  // The value comes from the same arc points as the drawing, so it follows the location from one
  // angle to the other.
  const DimArcPoints arc = ComputeArcPoints();
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, Vertex(0), arc.start, arc.middle, arc.end);
  return AngularDimValueText(sweep, m_settings, false, PointDistance(Vertex(0), Vertex(1)));
}

// The result depends on the location: rays 20 degrees apart give 20 or 340 degrees, in radians.
double CAngDim::GetAngle() const {
  const DimArcPoints arc = ComputeArcPoints();
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, Vertex(0), arc.start, arc.middle, arc.end);
  return sweep;
}

// ---------------------------------------------------------------------------
// Stored record: the texts and the settings block; pieces are never stored
// ---------------------------------------------------------------------------

void CAngDim::Serialize(CArchive& ar) {
  // Both directions keep one order: base data, three texts, settings block. A change on one side
  // needs the same on the other.
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_prefix << m_suffix << m_override;
    StoreSettingsBlock(ar);
    return;
  }
  ar >> m_prefix >> m_suffix >> m_override;
  LoadSettingsBlock(ar);
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

void CAngDim::DrawMarks(CWorldDC* dc) const {
  for (int i = 0; i < GetEditPointCount(); ++i)
    dc->DrawCrossMark(GetEditPoint(i), GetDrawErase());
}

// Finds the nearest piece. Without pieces, the result is kNoDistance and nearest is left alone.
double CAngDim::HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const {
  onText = false;
  double best = kNoDistance;
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine) {
      CFPoint corners[4];
      DimTextBox(*static_cast<const CTextLine*>(piece.get()), corners);
      // Text is hit anywhere inside its box, gaps between letters included. Outside the box it is
      // skipped and offers no distance.
      if (PointInPolygon({corners[0], corners[1], corners[2], corners[3]}, p)) {
        onText = true;
        nearest = corners[0];
        best = kAngTextHitDistance;
      }
      continue;
    }
    CFPoint near;
    const double distance = piece->DistanceToPoint(p, near);
    if (distance < best) {
      best = distance;
      nearest = near;
    }
  }
  return best;
}

double CAngDim::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  bool onText = false;
  return HitDistance(p, nearest, onText);
}

// ---------------------------------------------------------------------------
// Vertices, edit points and transforms
// ---------------------------------------------------------------------------

void CAngDim::SetVertex(int index, const CFPoint& p) {
  // The base class stores the point; everything derived from it is then out of date.
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

int CAngDim::GetEditPointCount() const {
  return m_settings.ArcLengthMode != 0 ? kAngVertexCount + 1 : GetVertexCount();
}

CFPoint CAngDim::GetEditPoint(int index) const {
  if (m_settings.ArcLengthMode != 0 && index == kAngArcPointIndex)
    return CFPoint(m_settings.ArcPointX, m_settings.ArcPointY);
  return Vertex(index);
}

bool CAngDim::MoveEditPoint(int index, const CFPoint& p) {
  // Without arc length mode the edit points are the vertices themselves.
  if (m_settings.ArcLengthMode == 0) {
    SetVertex(index, p);
    return true;
  }
  // The arc point is set when pieces are first generated. Until then there is no circle to hold on
  // to, and the move is refused.
  if (m_settings.ArcPointSet == 0)
    return false;
  const CFPoint arcPoint(m_settings.ArcPointX, m_settings.ArcPointY);
  CFPoint center;
  switch (index) {
    case kAngArcPointIndex: {
      // The location keeps its offset from the arc point.
      const double d = PointDistance(arcPoint, Vertex(3));
      const double a = PointAngle(arcPoint, Vertex(3));
      m_settings.ArcPointX = p.x;
      m_settings.ArcPointY = p.y;
      // The centre is recomputed so that vertex 1, the arc point and vertex 2 stay on one circle.
      // With the vertices at (10, 0) and (-10, 0), moving the arc point from (0, 10) to (0, 5)
      // shifts the centre from (0, 0) to (0, -7.5). If the three are in line, the old centre
      // stays.
      if (CircleCenter3Points(center, Vertex(1), p, Vertex(2)))
        CDrawObject::SetVertex(0, center);
      CFPoint location;
      PolarPoint(location, p, d, a);
      CDrawObject::SetVertex(3, location);
      break;
    }
    case 1:
      if (CircleCenter3Points(center, p, arcPoint, Vertex(2)))
        CDrawObject::SetVertex(0, center);
      CDrawObject::SetVertex(1, p);
      break;
    case 2:
      if (CircleCenter3Points(center, Vertex(1), arcPoint, p))
        CDrawObject::SetVertex(0, center);
      CDrawObject::SetVertex(2, p);
      break;
    // The centre and the location move alone; no circle is recomputed. The base class setter is
    // used in all branches so that invalidation happens once, at the end.
    default:
      CDrawObject::SetVertex(index, p);
      break;
  }
  InvalidateExtents();
  return true;
}

void CAngDim::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle without width and height means that everything moves.
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  // The arc point is no vertex, so it is moved here before the base class deals with the rest. One
  // not yet set is skipped, as it will be derived from the moved vertices.
  if (m_settings.ArcLengthMode != 0 && m_settings.ArcPointSet != 0) {
    const CFPoint arcPoint(m_settings.ArcPointX, m_settings.ArcPointY);
    if (everything || r.PtInRect(arcPoint)) {
      CFPoint moved;
      TransformPoint(moved, arcPoint, t);
      m_settings.ArcPointX = moved.x;
      m_settings.ArcPointY = moved.y;
    }
  }
  CDimensionBase::StretchInRect(t, r);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void CAngDim::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  // The type code makes the cast valid. Sources of other kinds hand over just the properties the
  // base class knows.
  if (source->GetTypeCode() == kTypeCode) {
    const auto* dim = static_cast<const CAngDim*>(source);
    SetDimSettings(dim->m_settings);
    m_prefix = dim->m_prefix;
    m_suffix = dim->m_suffix;
    m_override = dim->m_override;
  }
  InvalidateExtents();
  CDrawObject::MatchProperties(source);
}

int CAngDim::WriteBatchCommands(BatchCommandWriter& writer) const {
  // The settings and width go out first so that they are in force when the command is read; its
  // four points and the text line follow in that order.
  writer.WriteDimensionSettings(m_settings);
  writer.WriteWidth(GetWidth());
  writer.WriteCommand(CommandIds::kAX);
  for (int i = 0; i < kAngVertexCount; ++i)
    writer.WritePoint(Vertex(i));
  // "%" stands for the measured value between prefix and suffix.
  if (m_override.isEmpty() && m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(QStringLiteral("!;\n"));
  else if (m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(EscapeBatchText(m_override) + QStringLiteral(";\n"));
  else
    writer.WriteText(EscapeBatchText(m_prefix) + QLatin1Char('%') + EscapeBatchText(m_suffix) +
                     QStringLiteral(";\n"));
  return 1;
}
