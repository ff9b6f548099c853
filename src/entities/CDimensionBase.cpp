// The dimension base: settings kept with colour and layer, texts, the piece
// cache and the operations every dimension answers through its pieces.
#include "entities/CDimensionBase.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/DimensionPieces.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawPartsOptions.h"
#include "geometry/CFSize.h"
#include "platform/Archive.h"
#include "platform/DeviceContext.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

namespace {

// Keeps a dimension as a settings record, three texts and vertices, and answers drawing, extents,
// distance and explode requests through ordinary entities built by GeneratePieces. The pieces are
// a lazy cache: EnsurePieces fills an empty list, and InvalidateExtents empties it together with
// the box, so the setters for settings, texts, colour and layer end with that call. An
// exclusive-or drawing sets m_drag, and while it is set the queries drop the pieces after use and
// bypass the extents cache. Colour and layer are held twice, in the entity and in DimColor and
// DimLayer.
constexpr double kMinSettingsScale = 0.00001;

}  // namespace

CDimensionBase::CDimensionBase(bool followsProperties) : m_followsProperties(followsProperties) {}

CDimensionBase::~CDimensionBase() = default;

// ---------------------------------------------------------------------------
// Settings and texts
// ---------------------------------------------------------------------------

void CDimensionBase::SetDimSettings(const DimSettings& settings) {
  m_settings = settings;
  // The kind's rules run before the colour is taken, so a DimColor they change is the one that
  // reaches the entity.
  KeepSettingsRules();
  SetColorIndex(m_settings.DimColor);
  InvalidateExtents();
}

void CDimensionBase::GetDimTexts(QString& override, QString& prefix, QString& suffix) const {
  override = m_override;
  prefix = m_prefix;
  suffix = m_suffix;
}

void CDimensionBase::SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) {
  // Only an override that is exactly "#" is emptied; a longer text such as "# mm" stays as typed.
  m_override = override == QLatin1String("#") ? QString() : override;
  m_prefix = prefix;
  m_suffix = suffix;
  InvalidateExtents();
}

void CDimensionBase::SetDimTextFromEntry(const QString& entry) {
  if (ApplyDimTextEntry(entry, m_override, m_prefix, m_suffix))
    InvalidateExtents();
}

void CDimensionBase::MakeSettingsCurrent() {
  DrawObjectDocument* document = GetDocument();
  if (document)
    document->SetCurrentWidth(GetWidth());
  Settings* configuration = GetSettingValues();
  configuration->DimSettingsRecord = m_settings;
  if (document && configuration->UseCurrentLayerForDims != 0)
    document->SetCurrentLayerNumber(m_settings.DimLayer);
}

// The caches are left as they are, so a caller whose pieces are already built has to invalidate
// them itself.
void CDimensionBase::CopyTextsAndSettings(const CDimensionBase& other) {
  m_settings = other.m_settings;
  m_prefix = other.m_prefix;
  m_suffix = other.m_suffix;
  m_override = other.m_override;
}

// ---------------------------------------------------------------------------
// Pieces
// ---------------------------------------------------------------------------

void CDimensionBase::EnsurePieces() const {
  // An empty list means not generated yet.
  if (m_pieces.IsEmpty())
    GeneratePieces(m_pieces);
}

void CDimensionBase::DropDragPieces() const {
  // m_drag stays set after the drag drawing itself until a later drawing resets it; queries made
  // meanwhile build pieces and discard them here.
  if (m_drag != 0)
    ClearPieces();
}

const CDrawObjectArray& CDimensionBase::GetPieceList() const {
  EnsurePieces();
  return m_pieces;
}

void CDimensionBase::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  ClearPieces();
}

// ---------------------------------------------------------------------------
// Stored settings block
// ---------------------------------------------------------------------------

void CDimensionBase::StoreSettingsBlock(CArchive& ar) const {
  const QByteArray raw = m_settings.ToRaw();
  ar << qint32(raw.size());
  ar.Write(raw.constData(), raw.size());
}

void CDimensionBase::LoadSettingsBlock(CArchive& ar) {
  qint32 size = 0;
  ar >> size;
  // A negative count is refused before the cast to unsigned, where -1 would become a huge value.
  if (size < 0)
    throw CArchiveException(CArchiveException::generic);
  // This comes before the allocation, so the count is held against the bytes left before memory is
  // reserved for it.
  ar.CheckAvailable(quint64(size));
  QByteArray raw(size, '\0');
  ar.Read(raw.data(), size);
  m_settings.FromRaw(raw);
}

QString CDimensionBase::EscapeBatchText(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    // The slash goes in front and the character is kept: "A,B" becomes "A/,B".
    if (c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char(';'))
      escaped += QLatin1Char('/');
    escaped += c;
  }
  return escaped;
}

// ---------------------------------------------------------------------------
// Drawing, extents and hit tests
// ---------------------------------------------------------------------------

void CDimensionBase::StartDrawing(CWorldDC* dc) {
  if (dc->IsPrinting()) {
    m_drag = 0;
    return;
  }
  // With R2_NOTXORPEN a second drawing at the same place removes the first. Older pieces are
  // cleared so that each image is built from the current vertices.
  m_drag = dc->GetOutput().GetROP2() == R2_NOTXORPEN ? 1 : 0;
  if (m_drag != 0)
    ClearPieces();
}

void CDimensionBase::DrawPieces(CWorldDC* dc, const CFTransform& t, int drawOption) {
  EnsurePieces();
  if (m_settings.DimBlotOut != 0 && m_drag == 0 && GetDrawErase() == 0) {
    // The mask goes under the pieces: a palette colour below 256, else the background.
    std::vector<CDrawObject*> parts;
    for (const auto& piece : m_pieces)
      parts.push_back(piece.get());
    DrawPartsOptions options;
    const int mask = m_settings.DimAuxiliary;
    // A DimAuxiliary of 7 masks with palette colour 7; 256 or -1 masks with the background.
    options.useBackground = mask >= 0 && mask < 256 ? 0 : 1;
    DrawPartsInColour(parts, dc, t, options, mask);
  }
  const bool highlight = GetDrawErase() == 0 && (IsHighlighted() || IsDrawHighlightB());
  const int erase = GetDrawErase() != 0 && IsEraseDithered() ? 2 : GetDrawErase();
  for (const auto& piece : m_pieces) {
    // Cached pieces still carry the marks of the previous drawing, so the dimension's highlight
    // and erase state is copied to each one every time.
    piece->SetHighlighted(highlight);
    piece->SetDrawErase(erase);
    piece->DrawUnclipped(dc, t, drawOption, 0);
  }
}

void CDimensionBase::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  StartDrawing(dc);
  DrawPieces(dc, t, drawOption);
  // The marks sit at the untransformed vertices, so they fit only a drawing under the identity
  // transform.
  if (markOption != 0 && t.IsIdentity())
    DrawMarks(dc);
  if (m_drag != 0 || GetDrawErase() != 0)
    ClearPieces();
}

void CDimensionBase::DrawMarks(CWorldDC* dc) const {
  for (int i = 0; i < 2 && i < GetVertexCount(); ++i)
    dc->DrawCrossMark(Vertex(i), GetDrawErase());
}

void CDimensionBase::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                     int& count) const {
  // A local list leaves the cache alone, so this query needs no drag handling.
  CDrawObjectArray pieces;
  GeneratePieces(pieces);
  for (const auto& piece : pieces)
    piece->GetDevicePoints(dc, t, points, count);
}

void CDimensionBase::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  // During a drag the cached box may describe an earlier position, so it is neither read here nor
  // written below.
  if (m_drag == 0 && GetCachedExtents(r, t))
    return;
  r = CFRect();
  const int first = FirstExtentsVertex();
  for (int i = first; i < first + 2 && i < GetVertexCount(); ++i) {
    CFPoint p;
    TransformPoint(p, Vertex(i), t);
    r.AddPoint(p);
  }
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    // A text's box follows its lettering, which may have loaded since.
    if (piece->GetTypeCode() == EntityType::kTextLine)
      piece->InvalidateExtents();
    CFRect box;
    piece->GetExtentsXf(box, t);
    r.UnionRect(box);
  }
  // Only the box under the identity transform is stored, since a box for one transform would be
  // wrong under another.
  if (m_drag == 0 && t.IsIdentity())
    ExtentsCache() = r;
  DropDragPieces();
}

bool CDimensionBase::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  const CFPoint corners[4] = {CFPoint(r.left, r.bottom), CFPoint(r.right, r.bottom), CFPoint(r.right, r.top),
                              CFPoint(r.left, r.top)};
  return std::any_of(std::begin(corners), std::end(corners), [&](const CFPoint& c) {
    // Taking min and max makes the order of the edges irrelevant. With extents from 0 to 10 an x
    // of 9.9 passes and an x of 10 fails.
    return c.x > std::min(extents.left, extents.right) && c.x < std::max(extents.left, extents.right) &&
           c.y > std::min(extents.bottom, extents.top) && c.y < std::max(extents.bottom, extents.top);
  });
}

bool CDimensionBase::AnyVertexInRect(const CFRect& r) const {
  // All of the first three vertices must lie inside, not just one; without vertices the answer is
  // true.
  for (int i = 0; i < 3 && i < GetVertexCount(); ++i) {
    if (!r.PtInRect(Vertex(i)))
      return false;
  }
  return true;
}

double CDimensionBase::NearestPieceDistance(const CFPoint& p, CFPoint& nearest, bool* onText) const {
  EnsurePieces();
  // Without a piece nearer than kNoDistance, nearest and onText stay as the caller set them.
  double best = kNoDistance;
  for (const auto& piece : m_pieces) {
    CFPoint near;
    const double distance = piece->DistanceToPoint(p, near);
    // Of two pieces at the same distance the earlier one in the list wins.
    if (distance < best) {
      best = distance;
      nearest = near;
      if (onText != nullptr)
        *onText = piece->GetTypeCode() == EntityType::kTextLine;
    }
  }
  DropDragPieces();
  return best;
}

double CDimensionBase::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  return NearestPieceDistance(p, nearest, nullptr);
}

int CDimensionBase::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  EnsurePieces();
  for (const auto& piece : m_pieces)
    piece->GetPolylineXf(points, t, segments);
  DropDragPieces();
  return points.empty() ? 0 : 1;
}

void CDimensionBase::StretchInRect(const CFTransform& t, const CFRect& r) {
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  for (CFPoint& v : m_vertices) {
    // The old position is passed as a copy, because v is also the target of the call.
    if (everything || r.PtInRect(v))
      TransformPoint(v, CFPoint(v), t);
  }
  const CFPoint scale = t.GetScale();
  // Only the x scale decides; a nearly collapsed transform leaves the settings' lengths as they
  // are.
  if (scale.x > kMinSettingsScale)
    m_settings.Scale(CFSize(scale.x, scale.y));
  InvalidateExtents();
}

void CDimensionBase::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                               const CFTransform& t) {
  EnsurePieces();
  for (const auto& piece : m_pieces) {
    // Clones go out and the cache keeps its own pieces.
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    copy->SetLayer(m_settings.DimLayer);
    // A piece drawn highlighted with the dimension is a plain object now.
    copy->SetHighlighted(false);
    if (!t.IsIdentity())
      copy->Transform(t);
    result.Add(std::move(copy));
  }
}

// ---------------------------------------------------------------------------
// Properties kept with the settings
// ---------------------------------------------------------------------------

void CDimensionBase::CollectFontNames(QStringList& names) const {
  if (IsErased())
    return;
  const QString font = m_settings.GetFontName();
  if (!font.isEmpty() && !names.contains(font, Qt::CaseInsensitive))
    names.append(font);
}

void CDimensionBase::SetColor(COLORREF rgb) {
  CDrawObject::SetColor(rgb);
  m_settings.DimColor = GetColorIndex();
  InvalidateExtents();
}

void CDimensionBase::SetColorIndex(int index) {
  CDrawObject::SetColorIndex(index);
  // The base ignores an index outside the palette; comparing afterwards keeps such a value out of
  // DimColor.
  if (m_followsProperties && GetColorIndex() == index)
    m_settings.DimColor = index;
  InvalidateExtents();
}

void CDimensionBase::SetLayer(int layer) {
  CDrawObject::SetLayer(layer);
  if (m_followsProperties)
    m_settings.DimLayer = layer;
  InvalidateExtents();
}
