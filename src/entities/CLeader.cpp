// The leader: members, stored record and the drawing-object operations, all
// answered by its generated pieces.
#include "entities/CLeader.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawPartsOptions.h"
#include "geometry/CFSize.h"
#include "platform/Archive.h"
#include "platform/DeviceContext.h"
#include "platform/Exceptions.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CLeader, CDrawObject, 1, ClassCategory::entity);

namespace {

constexpr double kLeaderTolerance = 0.00001;
// Readers up to this version know the leader as type 12, and only straight ones.
constexpr int kLastOldLeaderVersion = 5;

// "#" ends a typed text and "," and ";" end a batch answer; "/" keeps each in the text.
QString EscapeLeaderText(const QString& text) {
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

CLeader::CLeader() = default;

CLeader::~CLeader() = default;

CLeader& CLeader::CopyFrom(const CLeader& other) {
  Assign(&other);
  m_text = other.m_text;
  m_settings = other.m_settings;
  ClearPieces();
  for (const auto& piece : other.m_pieces)
    m_pieces.Add(piece->Clone());
  ExtentsCache() = other.ExtentsCache();
  return *this;
}

std::unique_ptr<CDrawObject> CLeader::Clone() const {
  auto copy = std::make_unique<CLeader>();
  copy->CopyFrom(*this);
  return copy;
}

void CLeader::SetText(const QString& text) {
  m_text = text;
  InvalidateExtents();
}

bool CLeader::IsComplete() const {
  return GetVertexCount() >= 2 && !m_text.isEmpty();
}

void CLeader::SetDimSettings(const DimSettings& settings) {
  m_settings = settings;
  m_settings.TextTol = 0;
  SetColorIndex(m_settings.DimColor);
  CDrawObject::SetLayer(m_settings.DimLayer);
  InvalidateExtents();
}

void CLeader::GetDimTexts(QString& override, QString& prefix, QString& suffix) const {
  override = m_text;
  prefix.clear();
  suffix.clear();
}

void CLeader::SetDimTexts(const QString& override, const QString& /*prefix*/, const QString& /*suffix*/) {
  SetText(override);
}

void CLeader::EnsurePieces() const {
  if (m_pieces.IsEmpty())
    Layout(m_pieces);
}

void CLeader::DropTemporaryPieces() const {
  if (m_temporary != 0)
    ClearPieces();
}

const CDrawObjectArray& CLeader::GetPieceList() const {
  EnsurePieces();
  return m_pieces;
}

void CLeader::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  ClearPieces();
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

int CLeader::GetStoredTypeCode(int fileVersion) const {
  if (fileVersion > kLastOldLeaderVersion || m_settings.LeaderEntityOption != LeaderPath::kLine)
    return kTypeCode;
  return EntityType::kOldLeader;
}

void CLeader::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    const CFRect box = Extents();
    m_settings.TextBoxCorner1 = CFPoint(box.left, box.bottom);
    m_settings.TextBoxCorner2 = CFPoint(box.right, box.top);
    ar << m_text;
    const QByteArray raw = m_settings.ToRaw();
    ar << qint32(raw.size());
    ar.Write(raw.constData(), raw.size());
    return;
  }
  m_settings.TextBoxCorner1 = CFPoint(0.0, 0.0);
  m_settings.TextBoxCorner2 = CFPoint(0.0, 0.0);
  ar >> m_text;
  qint32 size = 0;
  ar >> size;
  if (size < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(size));
  QByteArray raw(size, '\0');
  ar.Read(raw.data(), size);
  // An older, shorter block keeps left-justified text for what it lacks.
  m_settings.LeaderTextJust = 'L';
  m_settings.FromRaw(raw);
  InvalidateExtents();
  const CFPoint& a = m_settings.TextBoxCorner1;
  const CFPoint& b = m_settings.TextBoxCorner2;
  if (PointDistance(a, b) > kLeaderTolerance)
    ExtentsCache() = CFRect(a, b);
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

void CLeader::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  if (dc->IsPrinting()) {
    m_temporary = 0;
  } else {
    m_temporary = dc->GetOutput().GetROP2() == R2_NOTXORPEN ? 1 : 0;
    if (m_temporary != 0)
      ClearPieces();
  }
  EnsurePieces();
  if (m_settings.DimBlotOut != 0 && m_temporary == 0 && GetDrawErase() == 0) {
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
  // The side point has no marker.
  if (markOption != 0 && t.IsIdentity()) {
    for (int i = 0; i + 1 < GetVertexCount(); ++i)
      dc->DrawCrossMark(Vertex(i), GetDrawErase());
  }
  if (m_temporary != 0 || GetDrawErase() != 0)
    ClearPieces();
}

void CLeader::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                              int& count) const {
  EnsurePieces();
  for (const auto& piece : m_pieces)
    piece->GetDevicePoints(dc, t, points, count);
  ClearPieces();
}

void CLeader::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (m_temporary == 0 && GetCachedExtents(r, t))
    return;
  r = CFRect();
  for (int i = 0; i < 2 && i < GetVertexCount(); ++i) {
    CFPoint p;
    TransformPoint(p, Vertex(i), t);
    r.AddPoint(p);
  }
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      piece->InvalidateExtents();
    CFRect box;
    piece->GetExtentsXf(box, t);
    r.UnionRect(box);
  }
  if (m_temporary == 0 && t.IsIdentity())
    ExtentsCache() = r;
  DropTemporaryPieces();
}

bool CLeader::IsInsideRect(const CFRect& r) const {
  return GetVertexCount() >= 2 && r.PtInRect(Vertex(0)) && r.PtInRect(Vertex(1));
}

bool CLeader::AnyVertexInRect(const CFRect& r) const {
  return GetVertexCount() >= 1 && (r.PtInRect(Vertex(0)) || (GetVertexCount() >= 2 && r.PtInRect(Vertex(1))));
}

bool CLeader::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect box;
  GetExtentsXf(box, t);
  return box.Intersects(r);
}

double CLeader::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  EnsurePieces();
  double best = kNoDistance;
  for (const auto& piece : m_pieces) {
    CFPoint near;
    const double distance = piece->DistanceToPoint(p, near);
    if (distance < best) {
      best = distance;
      nearest = near;
    }
  }
  DropTemporaryPieces();
  return best;
}

int CLeader::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  EnsurePieces();
  for (const auto& piece : m_pieces)
    piece->GetPolylineXf(points, t, segments);
  DropTemporaryPieces();
  return points.empty() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Transforms and explode
// ---------------------------------------------------------------------------

void CLeader::StretchInRect(const CFTransform& t, const CFRect& r) {
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  if (everything) {
    for (CFPoint& v : m_vertices)
      TransformPoint(v, CFPoint(v), t);
  } else {
    if (!m_vertices.empty() && r.PtInRect(m_vertices[0]))
      TransformPoint(m_vertices[0], CFPoint(m_vertices[0]), t);
    if (m_vertices.size() >= 2 && r.PtInRect(m_vertices[1])) {
      TransformPoint(m_vertices[1], CFPoint(m_vertices[1]), t);
      // The shoulder side moves with the shoulder start.
      if (m_vertices.size() >= 3)
        TransformPoint(m_vertices[2], CFPoint(m_vertices[2]), t);
    }
  }
  const CFPoint scale = t.GetScale();
  if (scale.x > kLeaderTolerance)
    m_settings.Scale(CFSize(scale.x, scale.y));
  InvalidateExtents();
}

void CLeader::Transform(const CFTransform& t) {
  StretchInRect(t, CFRect());
}

void CLeader::Mirror(const CFPoint& /*a*/, const CFPoint& /*b*/, const CFTransform& t) {
  Transform(t);
}

void CLeader::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                        const CFTransform& t) {
  CDrawObjectArray pieces;
  Layout(pieces);
  while (!pieces.IsEmpty()) {
    std::unique_ptr<CDrawObject> piece = pieces.Detach(0);
    piece->SetLayer(m_settings.DimLayer);
    if (!t.IsIdentity())
      piece->Transform(t);
    result.Add(std::move(piece));
  }
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void CLeader::CollectFontNames(QStringList& names) const {
  if (IsErased())
    return;
  const QString font = m_settings.GetFontName();
  if (!font.isEmpty() && !names.contains(font, Qt::CaseInsensitive))
    names.append(font);
}

void CLeader::SetColor(COLORREF rgb) {
  CDrawObject::SetColor(rgb);
  m_settings.DimColor = GetColorIndex();
  InvalidateExtents();
}

void CLeader::SetColorIndex(int index) {
  CDrawObject::SetColorIndex(index);
  m_settings.DimColor = GetColorIndex();
  InvalidateExtents();
}

void CLeader::SetLayer(int layer) {
  CDrawObject::SetLayer(layer);
  m_settings.DimLayer = layer;
  InvalidateExtents();
}

void CLeader::MakeCurrent() {
  Settings* configuration = GetSettingValues();
  configuration->DimSettingsRecord.CopyLeaderSettings(m_settings);
  if (DrawObjectDocument* document = GetDocument())
    document->SetCurrentWidth(GetWidth());
}

void CLeader::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  if (source->GetTypeCode() == kTypeCode)
    m_settings.FromRaw(static_cast<const CLeader*>(source)->m_settings.ToRaw());
  CDrawObject::MatchProperties(source);
  InvalidateExtents();
}

int CLeader::WriteBatchCommands(BatchCommandWriter& writer) const {
  writer.WriteDimensionSettings(m_settings);
  writer.WriteWidth(GetWidth());
  const QString text = EscapeLeaderText(m_text);
  if (!m_text.contains(QLatin1Char('\r'))) {
    writer.WriteCommand(CommandIds::kLE);
    writer.WriteText(text + QStringLiteral(";\n"));
    for (const CFPoint& v : m_vertices)
      writer.WritePoint(v);
  } else {
    writer.WriteCommand(CommandIds::kLD);
    for (const CFPoint& v : m_vertices)
      writer.WritePoint(v);
    writer.WriteText(text + QStringLiteral(",#;\n"));
  }
  return 1;
}
