// The linear dimension: members, texts, stored record and the drawing-object
// operations, all answered by its generated pieces.
#include "entities/CLinDim.h"
#include "entities/EntityKinds.h"

#include "config/Settings.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "entities/SnapCandidates.h"
#include "geometry/CFSize.h"
#include "geometry/LinesArcs.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

// Turns two definition points, a point on the dimension line and a settings copy into a list of
// ordinary pieces, and answers hit tests and text queries from that list. Those methods call
// EnsurePieces before walking it, while measuring and mirroring ask ComputeDimLinePoints for the
// line's ends directly. Changes to vertices or settings call InvalidateExtents so that old pieces
// are not reused. From version 4 on, the record carries the pieces as well, marked by tags in the
// places of the three texts.
IMPLEMENT_SERIAL(CLinDim, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeLinearDimension() {
  return std::make_unique<CLinDim>();
}

namespace {

// Written three times in place of the texts when the pieces follow.
const QString kPiecesTag = QStringLiteral("**V4ENHANCED**");
// Writer and reader both test this version, so they must keep using the same limit or the piece
// list would be read as something else.
constexpr int kFirstVersionWithPieces = 4;
constexpr double kLinDimTolerance = 0.00001;
constexpr int kDimLineEndSnapKind = 12;

// Always sets nearest. When the projection finds no foot on the segment, the closer end is taken,
// and a tie goes to a. For the segment (0,0) to (10,0) and p (13,4), nearest is (10,0) and the
// distance 5.
double PointToSegmentDistance(const CFPoint& p, const CFPoint& a, const CFPoint& b, CFPoint& nearest) {
  if (!ProjectPointOnSegment(nearest, a, b, p))
    nearest = PointDistance(p, a) <= PointDistance(p, b) ? a : b;
  return PointDistance(p, nearest);
}

}  // namespace

// Colour and layer changes leave DimColor and DimLayer as they are.
CLinDim::CLinDim() : CDimensionBase(false) {
  // All three vertices exist from the start because methods such as WriteBatchCommands read
  // Vertex(0) to Vertex(2) without asking for the count.
  for (int i = 0; i < 3; ++i)
    AddVertex(CFPoint(0.0, 0.0));
}

CLinDim::~CLinDim() = default;

CLinDim& CLinDim::CopyFrom(const CLinDim& other) {
  Assign(&other);
  CopyTextsAndSettings(other);
  // The pieces are dropped, not cloned; the copy has to build its own from the vertices, texts and
  // settings it received.
  ClearPieces();
  return *this;
}

std::unique_ptr<CDrawObject> CLinDim::Clone() const {
  auto copy = std::make_unique<CLinDim>();
  copy->CopyFrom(*this);
  return copy;
}

// ---------------------------------------------------------------------------
// Settings and texts
// ---------------------------------------------------------------------------

void CLinDim::KeepSettingsRules() {
  CDrawObject::SetLayer(m_settings.DimLayer);
}

QString CLinDim::GetMeasurementText(double value) const {
  if (std::abs(value) < kLinDimTolerance) {
    // A value near zero means "measure it yourself". The length is taken between the ends of the
    // dimension line, not between the definition points, which can lie farther apart.
    const DimLinePoints points = ComputeDimLinePoints();
    value = PointDistance(points.d1, points.d2);
  }
  return LinearDimValueText(value, m_settings, false);
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

void CLinDim::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  const int version = GetFileVersion();
  if (ar.IsStoring()) {
    if (version >= kFirstVersionWithPieces) {
      // The tags fill the three text slots that open every record. The real texts follow after the
      // pieces, so the reader can tell the two layouts apart from its first three strings.
      ar << kPiecesTag << kPiecesTag << kPiecesTag;
      EnsurePieces();
      ar << qint32(m_pieces.GetSize());
      for (const auto& piece : m_pieces) {
        // The version has to be set before the piece writes itself. The type code goes in front of
        // the piece's data because the reader needs it to create the object.
        piece->SetFileVersion(version);
        ar << qint32(piece->GetTypeCode());
        piece->Serialize(ar);
      }
    }
    ar << m_prefix << m_suffix << m_override;
    StoreSettingsBlock(ar);
  } else {
    QString first;
    QString second;
    QString third;
    ar >> first >> second >> third;
    // Taken as the texts for now, which is right for a record without pieces. If the tags are
    // found, the strings after the piece list replace them.
    m_prefix = first;
    m_suffix = second;
    m_override = third;
    // All three strings must be the tag, so a dimension with the tag in just one of its texts is
    // still read as a plain record.
    if (version >= kFirstVersionWithPieces && first == kPiecesTag && second == kPiecesTag &&
        third == kPiecesTag) {
      // Runs before pieces are added and the extents cache is set, since it would otherwise undo
      // both.
      InvalidateExtents();
      qint32 count = 0;
      ar >> count;
      // Checked before the cast below, where a negative count would turn into a huge unsigned
      // number.
      if (count < 0)
        throw CArchiveException(CArchiveException::generic);
      // Each piece holds at least its type code.
      ar.CheckAvailable(quint64(count) * sizeof(qint32));
      CFRect extents;
      for (qint32 i = 0; i < count; ++i) {
        qint32 type = 0;
        ar >> type;
        std::unique_ptr<CDrawObject> piece = IsKnownTypeCode(type) ? CreateDrawObject(type) : nullptr;
        // A piece that cannot be read leaves the rest of the record unreadable.
        if (!piece)
          throw CArchiveException(CArchiveException::generic);
        piece->SetFileVersion(version);
        piece->SerializeNested(ar, true);
        extents.UnionRect(piece->Extents());
        m_pieces.Add(std::move(piece));
      }
      ar >> m_prefix >> m_suffix >> m_override;
      // The definition points are added because the pieces need not reach them. With an empty list
      // the cache stays unset, and the extents are left to be worked out later.
      if (!m_pieces.IsEmpty()) {
        extents.AddPoint(Vertex(0));
        extents.AddPoint(Vertex(1));
        ExtentsCache() = extents;
      }
    }
    LoadSettingsBlock(ar);
  }
  // Runs after storing as well as loading, and keeps a tag that ended up in a text from being
  // shown as dimension text.
  for (QString* text : {&m_prefix, &m_suffix, &m_override}) {
    if (*text == kPiecesTag)
      text->clear();
  }
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

bool CLinDim::CrossesRect(const CFTransform& t, const CFRect& r, int option) const {
  EnsurePieces();
  // Each piece decides with its own geometry, so a rectangle in the open space between the pieces
  // does not count. An empty list gives false.
  return std::any_of(m_pieces.begin(), m_pieces.end(),
                     [&](const auto& piece) { return piece->CrossesRect(t, r, option); });
}

bool CLinDim::AnyVertexInRect(const CFRect& r) const {
  // True only when both definition points lie in r; the point on the dimension line is not looked
  // at.
  if (!r.PtInRect(Vertex(0)))
    return false;
  return GetVertexCount() < 2 || r.PtInRect(Vertex(1));
}

double CLinDim::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  EnsurePieces();
  // Without pieces the answer stays kNoDistance and nearest is left as the caller passed it.
  double best = kNoDistance;
  for (const auto& piece : m_pieces) {
    CFPoint near;
    double distance = kNoDistance;
    if (piece->GetTypeCode() == EntityType::kTextLine) {
      // Texts are measured to the outline of their boxes.
      CFPoint corners[4];
      DimTextBox(*static_cast<const CTextLine*>(piece.get()), corners);
      for (int i = 0; i < 4; ++i) {
        CFPoint foot;
        // The modulo closes the outline by joining corner 3 to corner 0. A point inside the box is
        // measured to the closest edge, so the centre of a 10 by 2 box is at distance 1, not 0.
        const double d = PointToSegmentDistance(p, corners[i], corners[(i + 1) % 4], foot);
        if (d < distance) {
          distance = d;
          near = foot;
        }
      }
    } else {
      distance = piece->DistanceToPoint(p, near);
    }
    // The strict comparison lets the earlier piece win when two are equally near.
    if (distance < best) {
      best = distance;
      nearest = near;
    }
  }
  return best;
}

int CLinDim::AddSnapCandidates(SnapTrackerServices& tracker) const {
  const DimLinePoints points = ComputeDimLinePoints();
  // The ends come from the geometry and need no pieces. Of the pieces, only texts offer points of
  // their own, so the other parts of the drawing give no snaps here.
  tracker.OfferSnapPoint(points.d1, kDimLineEndSnapKind);
  tracker.OfferSnapPoint(points.d2, kDimLineEndSnapKind);
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      piece->AddSnapCandidates(tracker);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Vertices and transforms
// ---------------------------------------------------------------------------

void CLinDim::SetVertex(int index, const CFPoint& p) {
  if ((index == 0 || index == 1) && m_vertices.size() >= 3) {
    // Both old positions are saved before the base class overwrites one, because
    // FollowDefinitionPoint re-places vertex 2 from the old and the new pair.
    const CFPoint oldA = Vertex(0);
    const CFPoint oldB = Vertex(1);
    CDrawObject::SetVertex(index, p);
    FollowDefinitionPoint(oldA, oldB);
  } else {
    CDrawObject::SetVertex(index, p);
  }
  InvalidateExtents();
}

void CLinDim::TransformTextOffset(const CFTransform& t) {
  CFPoint offset;
  CFPoint origin;
  // The offset is a direction, not a place, so the transformed origin is subtracted to cancel any
  // shift. With a quarter turn and a move by (5,5), the offset (2,0) goes to (5,7) and the origin
  // to (5,5), which leaves (0,2).
  TransformPoint(offset, CFPoint(m_settings.TextOffsetX, m_settings.TextOffsetY), t);
  TransformPoint(origin, CFPoint(0.0, 0.0), t);
  m_settings.TextOffsetX = offset.x - origin.x;
  m_settings.TextOffsetY = offset.y - origin.y;
}

void CLinDim::StretchInRect(const CFTransform& t, const CFRect& r) {
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  if (!everything) {
    // A window stretch: the definition points inside follow the transform.
    const bool allInside =
        std::all_of(m_vertices.begin(), m_vertices.end(), [&](const CFPoint& v) { return r.PtInRect(v); });
    for (int i = 0; i < 2 && i < int(m_vertices.size()); ++i) {
      if (!r.PtInRect(m_vertices[size_t(i)]))
        continue;
      CFPoint moved;
      TransformPoint(moved, m_vertices[size_t(i)], t);
      // With ProximityFixed set, SetVertex also re-places the dimension line point; otherwise the
      // vertex is written directly and that point stays put.
      if (m_settings.ProximityFixed != 0)
        SetVertex(i, moved);
      else
        m_vertices[size_t(i)] = moved;
    }
    if (allInside && m_vertices.size() >= 3)
      TransformPoint(m_vertices[2], CFPoint(m_vertices[2]), t);
    // A window stretch ends here, so text sizes, direction and line angle are never changed by it.
    InvalidateExtents();
    return;
  }
  for (CFPoint& v : m_vertices)
    TransformPoint(v, CFPoint(v), t);
  const CFPoint scale = t.GetScale();
  // Absolute values are used so that a mirroring scale of -1 leaves the sizes alone, while -2
  // doubles them.
  if (std::abs(scale.x) > kLinDimTolerance && std::abs(std::abs(scale.x) - 1.0) > kLinDimTolerance)
    m_settings.Scale(CFSize(std::abs(scale.x), std::abs(scale.y)));
  const double rotation = t.GetRotation();
  if (m_settings.DimDirection == LinearAlignment::kAtAnAngle && std::abs(rotation) > kLinDimTolerance) {
    // A single negative scale marks a reflection, which reverses the sense of the angle. With a
    // rotation of 90 degrees, a line at 30 degrees goes to 60 when reflected and to 120 when only
    // turned.
    if (scale.x * scale.y < 0.0)
      m_settings.DimLineAngle = rotation - m_settings.DimLineAngle;
    else
      m_settings.DimLineAngle += rotation;
  } else if (m_settings.DimDirection == LinearAlignment::kHorizontal ||
             m_settings.DimDirection == LinearAlignment::kVertical) {
    // A quarter turn keeps the dimension measuring.
    const DimLinePoints points = ComputeDimLinePoints();
    // Definition points (0,0) and (5,0) become (0,0) and (0,5) after a quarter turn, where a
    // horizontal dimension would measure 0. Swapping the direction makes it measure 5 again.
    if (PointDistance(points.d1, points.d2) < 0.0001)
      m_settings.DimDirection = m_settings.DimDirection == LinearAlignment::kHorizontal
                                    ? LinearAlignment::kVertical
                                    : LinearAlignment::kHorizontal;
  }
  InvalidateExtents();
}

void CLinDim::Mirror(const CFPoint& /*a*/, const CFPoint& /*b*/, const CFTransform& t) {
  // Taken before the vertices move, because the new line angle is computed from the images of the
  // old ends.
  const DimLinePoints before = ComputeDimLinePoints();
  for (CFPoint& v : m_vertices)
    TransformPoint(v, CFPoint(v), t);
  TransformTextOffset(t);
  if (m_settings.DimDirection == LinearAlignment::kAtAnAngle) {
    CFPoint d1;
    CFPoint d2;
    TransformPoint(d1, before.d1, t);
    TransformPoint(d2, before.d2, t);
    m_settings.DimLineAngle = PointAngle(d1, d2);
  }
  InvalidateExtents();
}

void CLinDim::Rotate(double angle) {
  if (angle == 0.0)
    return;
  CFTransform t;
  t.Rotate(angle);
  for (CFPoint& v : m_vertices)
    TransformPoint(v, CFPoint(v), t);
  TransformTextOffset(t);
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

bool CLinDim::IsDuplicateOf(CDrawObject* other) const {
  // The cast below relies on this check having turned down null and objects of another type.
  // Beyond it, two dimensions differ here only through their text offsets.
  if (!CDrawObject::IsDuplicateOf(other))
    return false;
  const DimSettings& o = static_cast<const CLinDim*>(other)->m_settings;
  return std::abs(o.TextOffsetX - m_settings.TextOffsetX) <= kLinDimTolerance &&
         std::abs(o.TextOffsetY - m_settings.TextOffsetY) <= kLinDimTolerance;
}

void CLinDim::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  if (source->GetTypeCode() == kTypeCode) {
    // Another linear dimension passes on its texts together with its settings, whereas a text line
    // passes on only its lettering style.
    CopyTextsAndSettings(*static_cast<const CLinDim*>(source));
  } else if (source->GetTypeCode() == EntityType::kTextLine) {
    const CTextSettings& text = static_cast<const CTextLine*>(source)->GetSettings();
    m_settings.SetFontNameString(text.GetFontName());
    m_settings.DimTextSize = text.CharSize.cy;
    m_settings.DimTextAspect = text.GetAspect();
    m_settings.DimTextSlant = text.Slant;
    m_settings.DimTextBtwnSpace = text.CharSpacing;
    m_settings.LeaderTextJust = text.Justification;
    m_settings.DimTextLineSpacing = text.LineSpacing;
    m_settings.DimTextBold = text.Bold;
    m_settings.DimTextFilled = text.Filled;
  }
  InvalidateExtents();
  CDrawObject::MatchProperties(source);
}

void CLinDim::MatchPropertiesKeepAlignment(CDrawObject* source) {
  // MatchProperties can replace the whole settings record, so the direction is saved and put back.
  // The second InvalidateExtents is needed because the direction changes after the first one.
  const int direction = m_settings.DimDirection;
  MatchProperties(source);
  m_settings.DimDirection = direction;
  InvalidateExtents();
}

int CLinDim::WriteBatchCommands(BatchCommandWriter& writer) const {
  // Settings, layer and colour go out before the command so that they apply to the dimension it
  // creates. The command's answers then follow in a fixed order: two definition points, text,
  // placement point.
  writer.WriteDimensionSettings(m_settings);
  writer.WriteLayer(GetLayer());
  writer.WriteColor(GetColor());
  writer.WriteCommand(CommandIds::kLX);
  writer.WritePoint(Vertex(0));
  writer.WritePoint(Vertex(1));
  // "/#" stands for the measured value between prefix and suffix.
  if (m_override.isEmpty() && m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(QStringLiteral("!;\n"));
  else if (m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(EscapeBatchText(m_override) + QStringLiteral(";\n"));
  else
    writer.WriteText(EscapeBatchText(m_prefix) + QStringLiteral("/#") + EscapeBatchText(m_suffix) +
                     QStringLiteral(";\n"));
  writer.WritePoint(Vertex(2));
  return 1;
}

IDimensionObject::LetteringText CLinDim::GetLetteringText() const {
  LetteringText lettering{0.0, true, false};
  for (const auto& piece : GetPieceList()) {
    if (piece->GetTypeCode() == EntityType::kTextLine) {
      lettering.angle = piece->GetAngle();
      // The first text piece decides the angle, while GetNextLinePoint goes through all text
      // pieces and keeps the last result.
      break;
    }
  }
  return lettering;
}

CFPoint CLinDim::GetNextLinePoint() const {
  EnsurePieces();
  const Settings& settings = *GetSettingValues();
  // Remains the answer when the dimension shows no text.
  CFPoint next = Vertex(0);
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() != EntityType::kTextLine)
      continue;
    // A copy: the spacing asked for must not show in the dimension's own text.
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    CTextLine& text = static_cast<CTextLine&>(*copy);
    CTextSettings spaced = text.GetSettings();
    spaced.LineSpacing = settings.TextSettingsRecord.LineSpacing;
    text.SetSettings(spaced);
    next = text.GetNextLinePoint();
    const double angle = text.GetAngle();
    const CFPoint along(std::cos(angle), std::sin(angle));
    // (along.y, -along.x) is the text direction turned a quarter clockwise. For angle 0 this is
    // (0,-1), so the point drops by TextAboveOffset.
    if (m_settings.TextPlacement == DimTextPlacement::kAboveLine)
      next = next + ScaledPoint(CFPoint(along.y, -along.x), m_settings.TextAboveOffset);
    double firstLine = 0.0;
    // Shifts from the centre of the first line to one of its ends. A line of length 4 at angle 0
    // moves the point by -2 in x for 'L' and +2 for 'R'; other values, or a failed length query,
    // leave it in place.
    if (text.GetLineLength(0, firstLine)) {
      if (settings.TextAppendDimJustification == 'L')
        next = next - ScaledPoint(along, firstLine / 2.0);
      else if (settings.TextAppendDimJustification == 'R')
        next = next + ScaledPoint(along, firstLine / 2.0);
    }
  }
  return next;
}
