// The viewport's data, copy, stored record, model mapping and view operations.
#include "layers/CViewport.h"

#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>

// Keeps a paper-space border and a view of the model, and maps points between the two. The view is
// a scale, an angle and a centre; the centre is held in model coordinates already turned by the
// angle, so the zoom and pan methods turn a model point before they store it. SetScale and
// SetViewCenter also remember the value they replace, which gives ZoomPrevious its one step back.
// Names, reference layer bits, polyline borders and layer overrides travel as extended data, so
// Serialize fills those keys before the base class writes and reads them after it has read. A
// separate table, shared under a mutex, leads from a replaced viewport's address to its copy.
IMPLEMENT_SERIAL(CViewport, CDrawObject, 1, ClassCategory::entity);

namespace {

std::unique_ptr<CDrawObject> MakeViewport() {
  return std::make_unique<CViewport>();
}

// The factory lies below the layouts; the viewport gives it its maker.
[[maybe_unused]] const bool kViewportMakerRegistered = RegisterDrawObjectMaker(EntityType::kViewport, &MakeViewport);

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kWindowTolerance = 0.00001;
// Records with this tag hold one more string and a list of layer names at the end.
const QString kRecordTag = QStringLiteral("*V5");

const QString kName = QStringLiteral("XVPNAME");
const QString kNote = QStringLiteral("VBNote");
const QString kBatchFile = QStringLiteral("EDBatchFile");
// One line per reference: its name, a tab, one "0" or "1" per layer.
const QString kXRefLayers = QStringLiteral("VPXREFLAYERS");
const QString kPointCount = QStringLiteral("XVPPLPOINTCOUNT");
const QString kPointX = QStringLiteral("XVPPLPOINTX");
const QString kPointY = QStringLiteral("XVPPLPOINTY");
const QString kBulge = QStringLiteral("XVPPLBULGE");
const QString kMapCount = QStringLiteral("VPLAYERCOLORMAPCOUNT");
const QString kMapLayer = QStringLiteral("VPLAYERCOLORMAPLAYER");
const QString kMapColor = QStringLiteral("VPLAYERCOLORMAPCOLOR");
const QString kMapLinetype = QStringLiteral("VPLAYERCOLORMAPLTYPE");
const QString kMapWidth = QStringLiteral("VPLAYERCOLORMAPWIDTH");

// Turns counterclockwise about the origin: (1, 0) by a quarter turn gives (0, 1).
CFPoint Rotated(const CFPoint& p, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return CFPoint(p.x * c - p.y * s, p.x * s + p.y * c);
}

CFPoint Mapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

}  // namespace

// The index is the layer number, so the map gets one default entry for each layer up to the limit.
void ResetLayerPropertyMap(LayerPropertyMap& map) {
  map.assign(size_t(GetLayerLimit()), CLayerPropertyMap{});
}

CViewport::CViewport() {
  Reset();
}

CViewport::CViewport(COLORREF color, int width, int layer, int lineType)
    : CDrawObject(color, width, layer, lineType) {
  Reset();
}

namespace {

// Viewports of lists read on helper threads may end there.
std::mutex g_replacementsMutex;
// Callers must hold g_replacementsMutex for as long as they use the returned map.
std::unordered_map<const void*, CViewport*>& Replacements() {
  static std::unordered_map<const void*, CViewport*> replacements;
  return replacements;
}

}  // namespace

// Removes the entry for this address and the entries that lead to it. Otherwise ReplacementOf
// could return a deleted viewport, or find a replacement for a new one that happens to get the
// same address.
CViewport::~CViewport() {
  const std::lock_guard lock(g_replacementsMutex);
  std::unordered_map<const void*, CViewport*>& replacements = Replacements();
  if (replacements.empty())
    return;
  replacements.erase(this);
  std::erase_if(replacements, [this](const auto& entry) { return entry.second == this; });
}

void CViewport::RecordReplacement(const CViewport* replaced, CViewport* copy) {
  const std::lock_guard lock(g_replacementsMutex);
  // Recording the same viewport again overwrites its earlier copy.
  Replacements()[replaced] = copy;
}

// Follows one step only: with A replaced by B and B by C, asking for A gives B. The pointer serves
// as a key and is not dereferenced, so the replaced viewport may be gone.
CViewport* CViewport::ReplacementOf(const void* replaced) {
  const std::lock_guard lock(g_replacementsMutex);
  const auto found = Replacements().find(replaced);
  return found == Replacements().end() ? nullptr : found->second;
}

size_t CViewport::ReplacementCount() {
  const std::lock_guard lock(g_replacementsMutex);
  return Replacements().size();
}

void CViewport::Reset() {
  m_scale = 1.0;
  m_viewCenter = CFPoint();
  m_layerList.clear();
  m_borderHidden = 0;
  m_borderHighlighted = 0;
  m_zoomLocked = 0;
  m_listShowsLayers = 0;
  m_viewAngle = 0.0;
  m_borderKind = kRectangleBorder;
  m_opaque = 0;
  m_referenceScale = 1.0;
  m_referenceAngle = 0.0;
  // Negative stands for no scale of its own; Serialize puts the same value for a stored scale of
  // 0.001 or less.
  m_linetypeScale = -1.0;
  m_polylineBorder.clear();
  m_previousScale = 1.0;
  m_previousCenter = CFPoint();
  m_includeErased = 0;
  m_mapColor = -1;
  m_layerPropertyMap.clear();
  m_fixedObjects.RemoveAll();
  InvalidateContents();
  // The two corners of the border's bounding rectangle.
  while (GetVertexCount() < 2)
    AddVertex(CFPoint());
  // Vertex 0 is the lower-left and vertex 1 the upper-right corner; the border methods rely on
  // both being there.
  SetVertex(0, CFPoint(0, 0));
  SetVertex(1, CFPoint(10, 10));
}

CViewport& CViewport::CopyFrom(const CViewport& other) {
  if (&other == this)
    return *this;
  Assign(&other);
  // The two setters move this viewport's old scale and centre into the previous values, and
  // SetScale overwrites the reference scale as well. The fields they touch must therefore be
  // copied after these calls.
  SetScale(other.m_scale);
  SetViewCenter(other.m_viewCenter);
  // A changed copy replaces the original in undo steps: its zoom history goes with it.
  m_previousScale = other.m_previousScale;
  m_previousCenter = other.m_previousCenter;
  m_includeErased = other.m_includeErased;
  m_borderHidden = other.m_borderHidden;
  m_borderHighlighted = other.m_borderHighlighted;
  m_zoomLocked = other.m_zoomLocked;
  SetViewAngle(other.m_viewAngle);
  m_borderKind = other.m_borderKind;
  m_opaque = other.m_opaque;
  // A reference scale of zero or less is not taken over, the same rule as in GetReferenceScale.
  m_referenceScale = other.m_referenceScale > 0.0 ? other.m_referenceScale : 1.0;
  m_referenceAngle = other.m_referenceAngle;
  m_linetypeScale = other.m_linetypeScale;
  m_layerList = other.m_layerList;
  m_listShowsLayers = other.m_listShowsLayers;
  m_polylineBorder = other.m_polylineBorder;
  if (!other.m_layerPropertyMap.empty())
    m_layerPropertyMap = other.m_layerPropertyMap;
  m_mapColor = other.m_mapColor;
  InvalidateContents();
  InvalidateExtents();
  return *this;
}

std::unique_ptr<CDrawObject> CViewport::Clone() const {
  auto copy = std::make_unique<CViewport>();
  copy->CopyFrom(*this);
  return copy;
}

void CViewport::MatchProperties(CDrawObject* source) {
  if (source && source->GetTypeCode() == EntityType::kViewport && source != this)
    CopyFrom(*static_cast<const CViewport*>(source));
  CDrawObject::MatchProperties(source);
}

// ---- Border

void CViewport::SetBorderRect(const CFPoint& a, const CFPoint& b) {
  const CFRect r(a, b);
  SetVertex(0, r.BottomLeft());
  SetVertex(1, r.TopRight());
  InvalidateExtents();
}

CFRect CViewport::GetBorderRect() const {
  return CFRect(Vertex(0), Vertex(1));
}

// Makes a border of straight edges (bulge 0) and sets the corners to the box around the points:
// (1, 1), (4, 0) and (3, 5) give (1, 0) to (4, 5). m_borderKind is not changed here. On false the
// old corners stay, but the old polyline is already gone.
bool CViewport::SetPolylineFromPoints(const std::vector<CFPoint>& points) {
  m_polylineBorder.clear();
  CFRect box;
  bool first = true;
  for (const CFPoint& p : points) {
    m_polylineBorder.push_back({p, 0.0});
    if (first) {
      box = CFRect(p.x, p.y, p.x, p.y);
      first = false;
    } else {
      box = CFRect(std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                   std::max(box.top, p.y));
    }
  }
  // `first` is still true only for an empty list.
  if (first || !box.IsValid())
    return false;
  SetBorderRect(box.BottomLeft(), box.TopRight());
  return true;
}

// ---- View

void CViewport::SetScale(double scale) {
  // The old scale becomes both the one to go back to and the reference, so each call uses up the
  // single step of history.
  m_previousScale = m_scale;
  m_referenceScale = m_scale;
  m_scale = scale;
}

void CViewport::SetViewCenter(const CFPoint& center) {
  m_previousCenter = m_viewCenter;
  m_viewCenter = center;
}

// Adds or takes off one full turn at most, so the angle ends in 0 to below 2 pi only when it comes
// in from -2 pi to below 4 pi. Minus a quarter turn becomes three quarters.
void CViewport::SetViewAngle(double angle) {
  if (angle < 0.0)
    angle += kTwoPi;
  else if (angle >= kTwoPi)
    angle -= kTwoPi;
  m_viewAngle = angle;
}

double CViewport::GetReferenceScale() {
  // Written as a negated test so that NaN is replaced too.
  if (!(m_referenceScale > 0.0))
    m_referenceScale = 1.0;
  return m_referenceScale;
}

// Turns the model, moves the view centre to the origin, scales, and moves the origin to the
// border's centre. At angle 0, scale 0.5, view centre (10, 20) and border centre (5, 5), the model
// point (14, 20) becomes (4, 0), then (2, 0), then (7, 5).
CFTransform CViewport::GetModelToPaperTransform() const {
  CFTransform t;
  t.Rotate(m_viewAngle);
  t.Translate(CFPoint(-m_viewCenter.x, -m_viewCenter.y));
  // A negative scale mirrors left and right only; the height keeps its direction.
  t.Scale(m_scale, std::fabs(m_scale));
  t.Translate(GetBorderRect().CenterPoint());
  return t;
}

// Undoes the steps of GetModelToPaperTransform in reverse order, so a change to one needs the
// matching change in the other. The scale must not be 0.
CFTransform CViewport::GetPaperToModelTransform() const {
  const CFPoint p = GetBorderRect().CenterPoint();
  CFTransform t;
  t.Translate(CFPoint(-p.x, -p.y));
  t.Scale(1.0 / m_scale, std::fabs(1.0 / m_scale));
  t.Translate(m_viewCenter);
  t.Rotate(-m_viewAngle);
  return t;
}

CFPoint CViewport::ModelToPaperPoint(const CFPoint& model) const {
  return Mapped(model, GetModelToPaperTransform());
}

CFPoint CViewport::PaperToModelPoint(const CFPoint& paper) const {
  return Mapped(paper, GetPaperToModelTransform());
}

// The stored centre is in turned coordinates; turning it back gives the true model point.
CFPoint CViewport::GetModelCenter() const {
  return Rotated(m_viewCenter, -m_viewAngle);
}

CFRect CViewport::GetModelWindow() const {
  return CFRect(PaperToModelPoint(Vertex(0)), PaperToModelPoint(Vertex(1)));
}

// Each axis is limited alone, so a point outside moves to the nearest point of the edge.
CFPoint CViewport::ClampToBorder(const CFPoint& paper) const {
  const CFRect e = Extents();
  return CFPoint(std::clamp(paper.x, e.left, e.right), std::clamp(paper.y, e.bottom, e.top));
}

// Swapping makes a second call return to the view just left. The setters are avoided because they
// would overwrite the previous values during the exchange.
void CViewport::ZoomPrevious() {
  std::swap(m_viewCenter, m_previousCenter);
  std::swap(m_scale, m_previousScale);
  // Keeps the rule of SetScale that the reference is the scale in use before.
  m_referenceScale = m_previousScale;
}

void CViewport::CenterOnPaperPoint(const CFPoint& p) {
  // The mapping yields a plain model point, so it is turned by the view angle before it is stored
  // as the centre.
  SetViewCenter(Rotated(PaperToModelPoint(p), m_viewAngle));
}

void CViewport::PanByPaperLine(const CFPoint& p1, const CFPoint& p2) {
  // The pan follows the paper line whatever the angle.
  const double angle = m_viewAngle;
  // With the angle at 0 the mapping stops at turned coordinates, the ones m_viewCenter is held in.
  // At scale 0.5 a line from (5, 5) to (7, 5) moves the centre by (-4, 0), so the picture moves 2
  // paper units to the right.
  m_viewAngle = 0.0;
  const CFPoint m1 = PaperToModelPoint(p1);
  const CFPoint m2 = PaperToModelPoint(p2);
  m_viewAngle = angle;
  SetViewCenter(m_viewCenter + m1 - m2);
}

// Computes the same shift as PanByPaperLine but leaves m_previousCenter alone, so ZoomPrevious
// still returns to the centre recorded before the pan.
void CViewport::PanInPlace(const CFPoint& p1, const CFPoint& p2) {
  const double angle = m_viewAngle;
  m_viewAngle = 0.0;
  const CFPoint m1 = PaperToModelPoint(p1);
  const CFPoint m2 = PaperToModelPoint(p2);
  m_viewAngle = angle;
  m_viewCenter = m_viewCenter + m1 - m2;
}

void CViewport::ZoomToPaperWindow(const CFPoint& p1, const CFPoint& p2) {
  const CFRect b = GetBorderRect();
  // Both corners are mapped before the centre or scale changes, since the mapping depends on them.
  const CFRect w(PaperToModelPoint(p1), PaperToModelPoint(p2));
  double scale = 1.0;
  if (w.Width() > kWindowTolerance && w.Height() > kWindowTolerance) {
    SetViewCenter(Rotated(w.CenterPoint(), m_viewAngle));
    // The smaller ratio makes the whole window fit: a 10 x 10 border and a 20 x 5 model window
    // give min(0.5, 2) = 0.5. A window too small to measure leaves the centre alone and sets the
    // scale to 1.
    scale = std::min(b.Width() / w.Width(), b.Height() / w.Height());
  }
  SetScale(scale);
}

void CViewport::ZoomToModelRect(const CFRect& model) {
  // Goes through paper coordinates with the current view, which ZoomToPaperWindow maps back the
  // same way.
  ZoomToPaperWindow(ModelToPaperPoint(model.BottomLeft()), ModelToPaperPoint(model.TopRight()));
}

void CViewport::ZoomAll() {
  const CFRect b = GetBorderRect();
  CFTransform turn;
  // Extents are measured in turned coordinates, so the centre of their box can be stored as the
  // view centre without turning it again.
  turn.Rotate(m_viewAngle);
  CFRect e;
  bool any = false;
  for (CDrawObject* object : GetShownObjects()) {
    if (object->IsErased())
      continue;
    CFRect r;
    object->GetExtentsXf(r, turn);
    if (!any) {
      e = r;
      any = true;
    } else {
      e = CFRect(std::min(e.left, r.left), std::min(e.bottom, r.bottom), std::max(e.right, r.right),
                 std::max(e.top, r.top));
    }
  }
  double scale = 1.0;
  if (any && e.Width() > kWindowTolerance && e.Height() != 0.0) {
    SetViewCenter(e.CenterPoint());
    // The factor leaves a margin around the objects: a 10 x 10 border and contents of 20 x 40 give
    // min(0.5, 0.25) * 0.95 = 0.2375.
    scale = std::min(b.Width() / e.Width(), b.Height() / e.Height()) * 0.95;
  }
  // With nothing to measure, the centre stays and the scale becomes 1.
  SetScale(scale);
}

void CViewport::WheelZoom(int delta, CFPoint& point) {
  // The steps are not exact opposites: one up and one down give 1.1 * 0.9 = 0.99 of the scale. A
  // delta of 0 keeps the scale but still centres the view.
  const double factor = delta > 0 ? 1.1 : (delta < 0 ? 0.9 : 1.0);
  SetScale(m_scale * factor);
  CenterOnPaperPoint(point);
  // The caller gets back the paper position where the new view centre is shown.
  point = GetBorderRect().CenterPoint();
}

void CViewport::SetViewAngleAtPaperPoint(const CFPoint& p, double angle) {
  // Must be mapped with the old angle. The model point seen at p then becomes the centre of the
  // turned view, using the angle as SetViewAngle has stored it.
  const CFPoint m = PaperToModelPoint(p);
  SetViewAngle(angle);
  SetViewCenter(Rotated(m, m_viewAngle));
}

// Carries the view along with a transformed model. Only the centre follows, scale and angle stay,
// and no previous centre is recorded.
void CViewport::TransformViewCenter(const CFTransform& modelTransform) {
  m_viewCenter = Rotated(Mapped(GetModelCenter(), modelTransform), m_viewAngle);
}

// ---- Names

void CViewport::SetName(const QString& name) {
  SetXDataString(kName, 0, name);
}

void CViewport::GetName(QString& name) const {
  name = GetXDataString(kName, 0);
}

void CViewport::SetNote(const QString& note) {
  SetXDataString(kNote, 0, note);
}

QString CViewport::GetNote() const {
  return GetXDataString(kNote, 0);
}

void CViewport::SetEditBatchFile(const QString& path) {
  SetXDataString(kBatchFile, 0, path);
}

QString CViewport::XRefLayerName(const QString& path) {
  // Backslashes are replaced because QFileInfo takes them as part of the name on some platforms.
  // Only the last suffix goes: "plans\site.v2.dwg" gives "site.v2".
  return QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
}

bool CViewport::GetXRefLayerBits(const QString& name, std::vector<bool>& bits) const {
  const QStringList lines = GetXDataString(kXRefLayers, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0 || line.left(tab).compare(name, Qt::CaseInsensitive) != 0)
      continue;
    // The stored line decides the length, which need not match the present number of layers:
    // "site", a tab and "101" give true, false, true. When no line fits, bits is left untouched.
    bits.assign(size_t(line.size() - tab - 1), false);
    for (qsizetype i = tab + 1; i < line.size(); ++i)
      bits[size_t(i - tab - 1)] = line[i] == QLatin1Char('1');
    return true;
  }
  return false;
}

void CViewport::SetXRefLayerBits(const QString& name, const std::vector<bool>& bits) {
  // A name that would break the lines is not kept.
  if (name.isEmpty() || name.contains(QLatin1Char('\t')) || name.contains(QLatin1Char('\n')))
    return;
  QStringList lines = GetXDataString(kXRefLayers, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The old line goes whatever its letter case, so a name has one line at most, and the new one is
  // added at the end.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const QString& line) {
                               return line.section(QLatin1Char('\t'), 0, 0).compare(name, Qt::CaseInsensitive) == 0;
                             }),
              lines.end());
  QString line = name + QLatin1Char('\t');
  line.reserve(line.size() + qsizetype(bits.size()));
  for (const bool on : bits)
    line += on ? QLatin1Char('1') : QLatin1Char('0');
  lines.append(line);
  SetXDataString(kXRefLayers, 0, lines.join(QLatin1Char('\n')));
  InvalidateContents();
}

// Bits already held for the name win; SetXRefLayerBits would replace them.
void CViewport::AddXRefLayerBits(const QString& name, const std::vector<bool>& bits) {
  std::vector<bool> held;
  if (!GetXRefLayerBits(name, held))
    SetXRefLayerBits(name, bits);
}

QString CViewport::GetEditBatchFile() const {
  return GetXDataString(kBatchFile, 0);
}

// ---- Stored record

void CViewport::ClearRecordKeys() {
  RemoveXDataInt(kPointCount);
  RemoveXDataDoubles(kPointX);
  RemoveXDataDoubles(kPointY);
  RemoveXDataDoubles(kBulge);
  RemoveXDataInt(kMapCount);
  RemoveXDataInt(kMapLayer);
  RemoveXDataInt(kMapColor);
  RemoveXDataInt(kMapLinetype);
  RemoveXDataInt(kMapWidth);
}

// Stores only the layers with an override, packed without gaps: overrides on layers 3 and 7 become
// entries 0 and 1 with a count of 2.
void CViewport::StoreLayerDataAsXData() {
  int k = 0;
  for (size_t layer = 0; layer < m_layerPropertyMap.size(); ++layer) {
    const CLayerPropertyMap& entry = m_layerPropertyMap[layer];
    if (!IsLayerOverride(entry))
      continue;
    SetXDataInt(kMapLayer, k, int(layer));
    SetXDataInt(kMapColor, k, entry.Values[0]);
    SetXDataInt(kMapLinetype, k, entry.Values[1]);
    SetXDataInt(kMapWidth, k, entry.Values[2]);
    ++k;
  }
  SetXDataInt(kMapCount, 0, k);
}

void CViewport::ReadLayerDataFromXData() {
  ResetLayerPropertyMap(m_layerPropertyMap);
  // A count beyond the stored entries is damage, not that many entries.
  const int count = std::min(GetXDataInt(kMapCount, 0, false), CountXDataInts(kMapLayer));
  for (int k = 0; k < count; ++k) {
    const int layer = GetXDataInt(kMapLayer, k, false);
    // A layer number outside the present limit is skipped, as it would index past the map.
    if (layer < 0 || size_t(layer) >= m_layerPropertyMap.size())
      continue;
    CLayerPropertyMap& entry = m_layerPropertyMap[size_t(layer)];
    entry.Values[0] = GetXDataInt(kMapColor, k, false);
    entry.Values[1] = GetXDataInt(kMapLinetype, k, false);
    entry.Values[2] = GetXDataInt(kMapWidth, k, false);
  }
}

void CViewport::Serialize(CArchive& ar) {
  ClearRecordKeys();
  if (ar.IsStoring()) {
    if (m_borderKind == kPolylineBorder) {
      SetXDataInt(kPointCount, 0, int(m_polylineBorder.size()));
      for (size_t i = 0; i < m_polylineBorder.size(); ++i) {
        SetXDataDouble(kPointX, int(i), m_polylineBorder[i].point.x);
        SetXDataDouble(kPointY, int(i), m_polylineBorder[i].point.y);
        SetXDataDouble(kBulge, int(i), m_polylineBorder[i].bulge);
      }
    }
    // Has to run before the base class writes, because the overrides travel in its extended data.
    StoreLayerDataAsXData();
    CDrawObject::Serialize(ar);
    ar << m_scale << m_viewCenter.x << m_viewCenter.y;
    ar << kRecordTag << QString() << QString();
    // A polyline border is written as kind 0; reading recognises it by a stored count of 3 or more
    // points.
    ar << qint32(m_borderHidden) << qint32(m_zoomLocked) << qint32(m_listShowsLayers)
       << qint32(m_borderKind == kPolylineBorder ? 0 : m_borderKind);
    ar << m_viewAngle << qint32(m_opaque) << qint32(0);
    ar << m_referenceScale << m_referenceAngle << m_linetypeScale;
    for (int i = 0; i < 5; ++i)
      ar << 0.0;
    ar << qint32(m_layerList.size());
    for (const QString& entry : m_layerList)
      ar << entry << qint32(0);
    return;
  }

  CDrawObject::Serialize(ar);
  ar >> m_scale >> m_viewCenter.x >> m_viewCenter.y;
  QString text;
  ar >> text;
  // Without the tag the string just read was the first of two, so only one more follows; with it,
  // two more do.
  const bool tagged = text == kRecordTag;
  ar >> text;
  if (tagged)
    ar >> text;
  qint32 borderHidden = 0;
  qint32 zoomLocked = 0;
  qint32 listShows = 0;
  qint32 borderKind = 0;
  qint32 opaque = 0;
  qint32 reserved = 0;
  ar >> borderHidden >> zoomLocked >> listShows >> borderKind;
  ar >> m_viewAngle >> opaque >> reserved;
  ar >> m_referenceScale >> m_referenceAngle >> m_linetypeScale;
  for (int i = 0; i < 5; ++i) {
    double spare = 0.0;
    ar >> spare;
  }
  m_borderHidden = borderHidden;
  m_zoomLocked = zoomLocked;
  m_listShowsLayers = listShows;
  m_borderKind = borderKind;
  m_opaque = opaque;
  // A zero scale would be divided by in GetPaperToModelTransform, and values that are not finite
  // would spread to each mapped point. The fields are already overwritten when this throws.
  if (!std::isfinite(m_scale) || m_scale == 0.0 || !std::isfinite(m_viewCenter.x) ||
      !std::isfinite(m_viewCenter.y) || !std::isfinite(m_viewAngle))
    throw CArchiveException(CArchiveException::generic);
  if (tagged) {
    m_layerList.clear();
    qint32 count = 0;
    ar >> count;
    // Each entry takes at least its length and its number.
    if (count < 0)
      throw CArchiveException(CArchiveException::generic);
    // An empty entry still takes 1 byte of length and 4 of number. Multiplying in 64 bits keeps a
    // large count from overflowing, and the check comes before the loop trusts it.
    ar.CheckAvailable(quint64(count) * 5);
    for (qint32 i = 0; i < count; ++i) {
      QString entry;
      qint32 ignored = 0;
      ar >> entry >> ignored;
      AddLayerName(entry);
    }
  }
  m_polylineBorder.clear();
  const int points = GetXDataInt(kPointCount, 0, false);
  if (points >= 3) {
    m_borderKind = kPolylineBorder;
    // A count beyond the stored vertices is damage, not a border.
    const int stored = std::min(points, CountXDataDoubles(kPointX));
    m_polylineBorder.reserve(size_t(stored));
    for (int i = 0; i < stored; ++i)
      m_polylineBorder.push_back(
          {CFPoint(GetXDataDouble(kPointX, i), GetXDataDouble(kPointY, i)), GetXDataDouble(kBulge, i)});
  }
  if (m_linetypeScale <= 0.001)
    m_linetypeScale = -1.0;
  // Needs the extended data the base class has read above.
  ReadLayerDataFromXData();
  InvalidateContents();
  InvalidateExtents();
}
