// The angular dimension: members, texts, stored record and the drawing-object
// operations, all answered by its generated pieces.
#include "entities/CAngDim.h"

#include "config/Palette.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "entities/DrawPartsOptions.h"
#include "geometry/CFSize.h"
#include "geometry/LinesArcs.h"
#include "platform/Archive.h"
#include "platform/DeviceContext.h"
#include "platform/Exceptions.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CAngDim, CDrawObject, 1, ClassCategory::entity);

namespace {

constexpr double kAngMinScale = 0.00001;
constexpr double kAngTextHitDistance = 0.00001;
constexpr int kAngVertexCount = 4;
constexpr int kAngArcPointIndex = 4;

// The batch reader splits on these; a "/" before one keeps it in the text.
QString EscapeAngDimBatchText(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char(';'))
      escaped += QLatin1Char('/');
    escaped += c;
  }
  return escaped;
}

}  // namespace

CAngDim::CAngDim() {
  // Angular texts always stand in line with the arc and level.
  m_settings.TextPlacement = DimTextPlacement::kInLine;
  m_settings.TextDirection = 0;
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

void CAngDim::SetDimSettings(const DimSettings& settings) {
  m_settings = settings;
  m_settings.TextPlacement = DimTextPlacement::kInLine;
  m_settings.TextDirection = 0;
  SetColorIndex(m_settings.DimColor);
  InvalidateExtents();
}

void CAngDim::GetDimTexts(QString& override, QString& prefix, QString& suffix) const {
  override = m_override;
  prefix = m_prefix;
  suffix = m_suffix;
}

void CAngDim::SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) {
  m_override = override == QLatin1String("#") ? QString() : override;
  m_prefix = prefix;
  m_suffix = suffix;
  InvalidateExtents();
}

void CAngDim::SetDimTextFromEntry(const QString& entry) {
  if (ApplyDimTextEntry(entry, m_override, m_prefix, m_suffix))
    InvalidateExtents();
}

void CAngDim::ClearPieces() const {
  m_pieces.DeleteAll();
}

void CAngDim::EnsurePieces() const {
  if (m_pieces.IsEmpty())
    GeneratePieces(m_pieces);
}

const CDrawObjectArray& CAngDim::GetPieceList() const {
  EnsurePieces();
  return m_pieces;
}

void CAngDim::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  ClearPieces();
}

QString CAngDim::GetMeasurementText() const {
  const DimArcPoints arc = ComputeArcPoints();
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, Vertex(0), arc.start, arc.middle, arc.end);
  return AngularDimValueText(sweep, m_settings, false, PointDistance(Vertex(0), Vertex(1)));
}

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
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_prefix << m_suffix << m_override;
    const QByteArray raw = m_settings.ToRaw();
    ar << qint32(raw.size());
    ar.Write(raw.constData(), raw.size());
    return;
  }
  ar >> m_prefix >> m_suffix >> m_override;
  qint32 size = 0;
  ar >> size;
  if (size < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(size));
  QByteArray raw(size, '\0');
  ar.Read(raw.data(), size);
  m_settings.FromRaw(raw);
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

void CAngDim::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  m_drag = 0;
  if (dc->GetOutput().GetROP2() == R2_NOTXORPEN && !dc->IsPrinting()) {
    m_drag = 1;
    ClearPieces();
  }
  EnsurePieces();
  if (m_settings.DimBlotOut != 0 && m_drag == 0 && GetDrawErase() == 0) {
    std::vector<CDrawObject*> parts;
    for (const auto& piece : m_pieces)
      parts.push_back(piece.get());
    DrawPartsOptions options;
    const int mask = m_settings.DimAuxiliary;
    options.useBackground = mask >= 0 && mask < 256 ? 0 : 1;
    DrawPartsInColour(parts, dc, t, options, mask);
  }
  const bool highlight = GetDrawErase() == 0 && (IsHighlighted() || IsDrawHighlightB());
  const int erase = GetDrawErase() != 0 && IsEraseDithered() ? 2 : GetDrawErase();
  for (const auto& piece : m_pieces) {
    piece->SetHighlighted(highlight);
    piece->SetDrawErase(erase);
    piece->DrawUnclipped(dc, t, drawOption, 0);
  }
  if (markOption != 0 && t.IsIdentity()) {
    for (int i = 0; i < GetEditPointCount(); ++i)
      dc->DrawCrossMark(GetEditPoint(i), GetDrawErase());
  }
  if (m_drag != 0 || GetDrawErase() != 0)
    ClearPieces();
}

void CAngDim::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                              int& count) const {
  CDrawObjectArray pieces;
  GeneratePieces(pieces);
  for (const auto& piece : pieces)
    piece->GetDevicePoints(dc, t, points, count);
}

void CAngDim::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (m_drag == 0 && GetCachedExtents(r, t))
    return;
  r = CFRect();
  for (int i = 1; i <= 2; ++i) {
    CFPoint p;
    TransformPoint(p, Vertex(i), t);
    r.AddPoint(p);
  }
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    CFRect box;
    piece->GetExtentsXf(box, t);
    r.UnionRect(box);
  }
  if (m_drag != 0)
    ClearPieces();
  else if (t.IsIdentity())
    ExtentsCache() = r;
}

bool CAngDim::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  const CFPoint corners[4] = {CFPoint(r.left, r.bottom), CFPoint(r.right, r.bottom), CFPoint(r.right, r.top),
                              CFPoint(r.left, r.top)};
  return std::any_of(std::begin(corners), std::end(corners), [&](const CFPoint& c) {
    return c.x > std::min(extents.left, extents.right) && c.x < std::max(extents.left, extents.right) &&
           c.y > std::min(extents.bottom, extents.top) && c.y < std::max(extents.bottom, extents.top);
  });
}

bool CAngDim::AnyVertexInRect(const CFRect& r) const {
  for (int i = 0; i < 3 && i < GetVertexCount(); ++i) {
    if (!r.PtInRect(Vertex(i)))
      return false;
  }
  return true;
}

double CAngDim::HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const {
  onText = false;
  double best = kNoDistance;
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine) {
      CFPoint corners[4];
      DimTextBox(*static_cast<const CTextLine*>(piece.get()), corners);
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

int CAngDim::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  EnsurePieces();
  for (const auto& piece : m_pieces)
    piece->GetPolylineXf(points, t, segments);
  return points.empty() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Vertices, edit points and transforms
// ---------------------------------------------------------------------------

void CAngDim::SetVertex(int index, const CFPoint& p) {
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
  if (m_settings.ArcLengthMode == 0) {
    SetVertex(index, p);
    return true;
  }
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
    default:
      CDrawObject::SetVertex(index, p);
      break;
  }
  InvalidateExtents();
  return true;
}

void CAngDim::StretchInRect(const CFTransform& t, const CFRect& r) {
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  for (CFPoint& v : m_vertices) {
    if (everything || r.PtInRect(v))
      TransformPoint(v, CFPoint(v), t);
  }
  if (m_settings.ArcLengthMode != 0 && m_settings.ArcPointSet != 0) {
    const CFPoint arcPoint(m_settings.ArcPointX, m_settings.ArcPointY);
    if (everything || r.PtInRect(arcPoint)) {
      CFPoint moved;
      TransformPoint(moved, arcPoint, t);
      m_settings.ArcPointX = moved.x;
      m_settings.ArcPointY = moved.y;
    }
  }
  const CFPoint scale = t.GetScale();
  if (scale.x > kAngMinScale)
    m_settings.Scale(CFSize(scale.x, scale.y));
  InvalidateExtents();
}

void CAngDim::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                        const CFTransform& t) {
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    copy->SetLayer(m_settings.DimLayer);
    if (!t.IsIdentity())
      copy->Transform(t);
    result.Add(std::move(copy));
  }
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void CAngDim::CollectFontNames(QStringList& names) const {
  if (IsErased())
    return;
  const QString font = m_settings.GetFontName();
  if (!font.isEmpty() && !names.contains(font, Qt::CaseInsensitive))
    names.append(font);
}

void CAngDim::SetColor(COLORREF rgb) {
  CDrawObject::SetColor(rgb);
  m_settings.DimColor = GetColorIndex();
  InvalidateExtents();
}

void CAngDim::SetColorIndex(int index) {
  CDrawObject::SetColorIndex(index);
  if (GetColorIndex() == index)
    m_settings.DimColor = index;
  InvalidateExtents();
}

void CAngDim::SetLayer(int layer) {
  CDrawObject::SetLayer(layer);
  m_settings.DimLayer = layer;
  InvalidateExtents();
}

void CAngDim::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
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
  writer.WriteDimensionSettings(m_settings);
  writer.WriteWidth(GetWidth());
  writer.WriteCommand(CommandIds::kAX);
  for (int i = 0; i < kAngVertexCount; ++i)
    writer.WritePoint(Vertex(i));
  // "%" stands for the measured value between prefix and suffix.
  if (m_override.isEmpty() && m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(QStringLiteral("!;\n"));
  else if (m_prefix.isEmpty() && m_suffix.isEmpty())
    writer.WriteText(EscapeAngDimBatchText(m_override) + QStringLiteral(";\n"));
  else
    writer.WriteText(EscapeAngDimBatchText(m_prefix) + QLatin1Char('%') + EscapeAngDimBatchText(m_suffix) +
                     QStringLiteral(";\n"));
  return 1;
}
