// The radial and diameter dimension: members, texts, stored record and the
// drawing-object operations, all answered by its generated pieces.
#include "entities/CRadDiaDim.h"
#include "entities/EntityKinds.h"

#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "entities/TextSigns.h"
#include "geometry/LinesArcs.h"
#include "platform/Archive.h"
#include "util/CommandIds.h"

#include <cmath>

// Answers for a dimension defined by three vertices: the centre, a point on the circle and the
// placement point. Radius, value text and the outside test are computed from the vertices on each
// call, while the radial flag alone decides between radius and diameter and so also gives the type
// code. Drawing, hit tests and the next text position work on generated pieces, which are dropped
// after each drawing. Code that changes the flag, the texts or the arc data calls
// InvalidateExtents afterwards, so that extents are not answered from the earlier state.
IMPLEMENT_SERIAL(CRadDiaDim, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeRadialDimension() {
  return std::make_unique<CRadDiaDim>();
}

// Type 10 is the radial form, the default.
std::unique_ptr<CDrawObject> EntityMakers::MakeDiameterDimension() {
  return std::make_unique<CRadDiaDim>(false);
}

namespace {

// Points of a measured arc this close or closer count as the same point, in drawing units.
constexpr double kRadDiaDistinctPoints = 0.00001;
// The diameter sign of the Western code page.

const QString& ArcXName(int coordinate) {
  static const QString kNames[2] = {QStringLiteral("RADDIMPX"), QStringLiteral("RADDIMPY")};
  return kNames[coordinate];
}

}  // namespace

// The three vertices are added at once because the methods here read vertices 0 to 2 without
// checking the count.
CRadDiaDim::CRadDiaDim(bool radial) : m_radial(radial ? 1 : 0) {
  m_settings.SetFontNameString(QStringLiteral("Arial"));
  for (int i = 0; i < 3; ++i)
    AddVertex(CFPoint(0.0, 0.0));
}

CRadDiaDim::~CRadDiaDim() = default;

CRadDiaDim& CRadDiaDim::CopyFrom(const CRadDiaDim& other) {
  if (&other == this)
    return *this;
  SetDimSettings(other.m_settings);
  // The base last: a copy keeps the source's own colour even where it is
  // not exactly a palette colour.
  Assign(&other);
  // The flag is copied as well, so a radial target given a diameter source changes its type code
  // from 10 to 11.
  m_radial = other.m_radial;
  m_prefix = other.m_prefix;
  m_suffix = other.m_suffix;
  m_override = other.m_override;
  InvalidateExtents();
  return *this;
}

std::unique_ptr<CDrawObject> CRadDiaDim::Clone() const {
  auto copy = std::make_unique<CRadDiaDim>(IsRadial());
  copy->CopyFrom(*this);
  return copy;
}

int CRadDiaDim::GetTypeCode() const {
  return m_radial != 0 ? EntityType::kRadialDimension : EntityType::kDiameterDimension;
}

void CRadDiaDim::SetRadial(bool radial) {
  m_radial = radial ? 1 : 0;
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// The measured arc as extended data
// ---------------------------------------------------------------------------

void CRadDiaDim::SetArcXData(const CFPoint& start, const CFPoint& onArc, const CFPoint& end) {
  // Each point takes one index under both names: the end point's x is stored as RADDIMPX 2 and its
  // y as RADDIMPY 2.
  const CFPoint points[3] = {start, onArc, end};
  for (int i = 0; i < 3; ++i) {
    SetXDataDouble(ArcXName(0), i, points[i].x);
    SetXDataDouble(ArcXName(1), i, points[i].y);
  }
  InvalidateExtents();
}

bool CRadDiaDim::GetArcXData(CFPoint& start, CFPoint& onArc, CFPoint& end) const {
  CFPoint* points[3] = {&start, &onArc, &end};
  for (int i = 0; i < 3; ++i)
    *points[i] = CFPoint(GetXDataDouble(ArcXName(0), i), GetXDataDouble(ArcXName(1), i));
  // The outputs are overwritten even when the answer is false, so a caller must test the result
  // before using them. With nothing stored all three points read (0, 0), their distances are 0 and
  // the answer is false. An arc whose start and end coincide is refused too.
  return PointDistance(start, onArc) > kRadDiaDistinctPoints &&
         PointDistance(onArc, end) > kRadDiaDistinctPoints &&
         PointDistance(start, end) > kRadDiaDistinctPoints;
}

// ---------------------------------------------------------------------------
// Measurement
// ---------------------------------------------------------------------------

double CRadDiaDim::GetRadius() const {
  return PointDistance(Vertex(0), Vertex(1));
}

bool CRadDiaDim::IsPlacementOutside() const {
  // The comparison is strict: with centre (0, 0) and circle point (5, 0), a placement at (8, 0) is
  // outside, while one at (5, 0), on the circle itself, is not.
  return PointDistance(Vertex(0), Vertex(2)) > GetRadius();
}

CFPoint CRadDiaDim::GetNextLinePoint() const {
  // Pieces may have been cleared by the last drawing, so they must be ensured before the loop.
  // Later text lines overwrite earlier ones, which leaves the last one's answer.
  EnsurePieces();
  CFPoint next = Vertex(0);
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      next = static_cast<CTextLine*>(piece.get())->GetNextLinePoint();
  }
  return next;
}

IDimensionObject::LetteringText CRadDiaDim::GetLetteringText() const {
  return {PointAngle(Vertex(0), Vertex(1)), false, false};
}

QString CRadDiaDim::GetMeasurementText() const {
  // With centre (0, 0) and circle point (3, 4) the radius is 5, so a radial dimension formats 5
  // and a diameter one 10. The sign is put in front after formatting.
  const double value = IsRadial() ? GetRadius() : 2.0 * GetRadius();
  QString text = LinearDimValueText(value, m_settings, false);
  if (m_settings.RadDiaStringIncludeSymbology != 0)
    text.prepend(IsRadial() ? QChar(u'R') : QChar(kDiameterSign));
  return text;
}

// ---------------------------------------------------------------------------
// Stored record: the texts, the radial flag and the settings block
// ---------------------------------------------------------------------------

void CRadDiaDim::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The order and the 32-bit width of the flag form the stored layout; the reading branch below
    // must take the same fields in the same order, with the settings block last.
    ar << m_prefix << m_suffix << m_override << qint32(m_radial);
    StoreSettingsBlock(ar);
    return;
  }
  qint32 radial = 0;
  ar >> m_prefix >> m_suffix >> m_override >> radial;
  // The stored flag wins over the type code the record was made for.
  m_radial = radial != 0 ? 1 : 0;
  LoadSettingsBlock(ar);
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Drawing, hit tests, transforms and properties
// ---------------------------------------------------------------------------

void CRadDiaDim::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  CDimensionBase::DrawIt(dc, t, drawOption, markOption);
  // Clearing here makes the next user of the pieces generate them again, from the vertices and
  // settings as they are then.
  ClearPieces();
}

double CRadDiaDim::HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const {
  onText = false;
  return NearestPieceDistance(p, nearest, &onText);
}

void CRadDiaDim::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  // The cast below relies on this type code test. For other sources just the base class's matching
  // runs.
  if (source->GetTypeCode() == EntityType::kRadialDimension) {
    const auto* dim = static_cast<const CRadDiaDim*>(source);
    SetDimSettings(dim->m_settings);
    m_radial = dim->m_radial;
    m_prefix = dim->m_prefix;
    m_suffix = dim->m_suffix;
    m_override = dim->m_override;
    InvalidateExtents();
  }
  CDrawObject::MatchProperties(source);
}

int CRadDiaDim::WriteBatchCommands(BatchCommandWriter& writer) const {
  writer.WriteDimensionSettings(m_settings);
  writer.WriteWidth(GetWidth());
  writer.WriteCommand(IsRadial() ? CommandIds::kRY : CommandIds::kIY);
  writer.WritePoint(Vertex(0));
  writer.WritePoint(Vertex(1));
  writer.WriteText(QStringLiteral("!;\n"));
  writer.WritePoint(Vertex(2));
  return 1;
}
