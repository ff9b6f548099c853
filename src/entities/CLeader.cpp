// The leader: members, stored record and the drawing-object operations, all
// answered by its generated pieces.
#include "entities/CLeader.h"
#include "entities/EntityKinds.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFSize.h"
#include "platform/Archive.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

// Keeps a leader's vertices, override text and settings copy as the source from which its visible
// pieces are generated. Setters, transforms and property matching change that source and then call
// InvalidateExtents, while code that walks the pieces calls EnsurePieces first. Serialize writes
// the text, the settings block and, inside the settings, the current box, so a loaded leader has
// extents before any piece exists. Pieces handed to other code for measuring are cloned, which
// leaves the leader's own list unchanged.
IMPLEMENT_SERIAL(CLeader, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeLeader() {
  return std::make_unique<CLeader>();
}

namespace {

constexpr double kLeaderTolerance = 0.00001;
// Readers up to this version know the leader as type 12, and only straight ones.
constexpr int kLastOldLeaderVersion = 5;

}  // namespace

CLeader::CLeader() = default;

CLeader::~CLeader() = default;

CLeader& CLeader::CopyFrom(const CLeader& other) {
  Assign(&other);
  CopyTextsAndSettings(other);
  ClearPieces();
  // Each piece is cloned because a leader owns its list. The extents cache is copied last, so that
  // it describes the cloned pieces and survives ClearPieces.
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
  m_override = text;
  InvalidateExtents();
}

bool CLeader::IsComplete() const {
  return GetVertexCount() >= 2 && !m_override.isEmpty();
}

void CLeader::KeepSettingsRules() {
  m_settings.TextTol = 0;
  CDrawObject::SetLayer(m_settings.DimLayer);
}

void CLeader::SetDimTexts(const QString& override, const QString& /*prefix*/, const QString& /*suffix*/) {
  SetText(override);
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

int CLeader::GetStoredTypeCode(int fileVersion) const {
  // Version 5 with a straight path gives the old code, version 5 with a polyline or curve gives
  // kTypeCode, and version 6 gives kTypeCode for every path.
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
    ar << m_override;
    StoreSettingsBlock(ar);
    return;
  }
  // Zeroed before loading, so a settings block that brings no corners leaves two equal points and
  // the distance test below skips the cache.
  m_settings.TextBoxCorner1 = CFPoint(0.0, 0.0);
  m_settings.TextBoxCorner2 = CFPoint(0.0, 0.0);
  ar >> m_override;
  // An older, shorter block keeps left-justified text for what it lacks.
  m_settings.LeaderTextJust = 'L';
  LoadSettingsBlock(ar);
  // Must run before the cache is filled below, or it would discard the box taken from the record.
  InvalidateExtents();
  const CFPoint& a = m_settings.TextBoxCorner1;
  const CFPoint& b = m_settings.TextBoxCorner2;
  if (PointDistance(a, b) > kLeaderTolerance)
    ExtentsCache() = CFRect(a, b);
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

// The side point has no marker.
void CLeader::DrawMarks(CWorldDC* dc) const {
  // The last vertex is left out: three vertices give marks at 0 and 1, and a single vertex gives
  // none.
  for (int i = 0; i + 1 < GetVertexCount(); ++i)
    dc->DrawCrossMark(Vertex(i), GetDrawErase());
}

bool CLeader::IsInsideRect(const CFRect& r) const {
  return GetVertexCount() >= 2 && r.PtInRect(Vertex(0)) && r.PtInRect(Vertex(1));
}

bool CLeader::AnyVertexInRect(const CFRect& r) const {
  return GetVertexCount() >= 1 && (r.PtInRect(Vertex(0)) || (GetVertexCount() >= 2 && r.PtInRect(Vertex(1))));
}

bool CLeader::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  // Tests the box around the transformed leader, not its pieces, so a rectangle in an empty corner
  // of that box also counts as crossed.
  CFRect box;
  GetExtentsXf(box, t);
  return box.Intersects(r);
}

// ---------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------

void CLeader::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle without width and height stands for the whole leader, which is how Transform uses
  // this method. With just one side zero it is still a window.
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  if (everything) {
    // The source point is passed as a copy because the result is written into the same vertex.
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
  // Text and arrow sizes follow positive scales only: 2 reaches the settings, while 0 or -1 moves
  // vertices and leaves the sizes alone.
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

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void CLeader::MakeCurrent() {
  Settings* configuration = GetSettingValues();
  configuration->DimSettingsRecord.CopyLeaderSettings(m_settings);
  if (DrawObjectDocument* document = GetDocument()) {
    document->SetCurrentWidth(GetWidth());
    if (configuration->UseCurrentLayerForDims != 0)
      document->SetCurrentLayerNumber(m_settings.DimLayer);
  }
}

CFPoint CLeader::GetNextLinePoint() const {
  if (m_vertices.empty())
    return CFPoint();
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    if (piece->GetTypeCode() != EntityType::kTextLine)
      continue;
    // Works on a clone, since the line spacing set here serves only the measurement and must not
    // alter the displayed text.
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    CTextLine& text = static_cast<CTextLine&>(*copy);
    // A one-line text steps by the program's line spacing, a longer one by its own.
    CTextSettings spaced = text.GetSettings();
    spaced.LineSpacing = text.GetLineCount() < 2 ? GetSettingValues()->TextSettingsRecord.LineSpacing
                                                 : m_settings.DimTextLineSpacing;
    text.SetSettings(spaced);
    return text.GetNextLinePoint();
  }
  return Vertex(0);
}

void CLeader::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  // The type check makes the cast valid. Only settings are taken over; text and vertices stay the
  // leader's own.
  if (source->GetTypeCode() == kTypeCode)
    m_settings.FromRaw(static_cast<const CLeader*>(source)->m_settings.ToRaw());
  CDrawObject::MatchProperties(source);
  InvalidateExtents();
}

int CLeader::WriteBatchCommands(BatchCommandWriter& writer) const {
  writer.WriteDimensionSettings(m_settings);
  writer.WriteWidth(GetWidth());
  const QString text = EscapeBatchText(m_override);
  // A carriage return in the raw text selects the form. The two commands take their answers in
  // opposite order: kLE wants text before points, kLD points before text.
  if (!m_override.contains(QLatin1Char('\r'))) {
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
