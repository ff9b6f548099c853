// The external reference: its stored record, layer overrides, and drawing,
// measuring, hit-testing and exploding through the referenced drawing's
// objects under the placement transform.
#include "components/xref/CXRef.h"

#include "components/PlacementAnswers.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/SnapCandidates.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/AngleHelpers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

// Shows another drawing inside this one by reference: the object holds a path, an insertion
// vertex, scale, rotation, clip points and layer overrides, while the referenced objects stay in a
// record obtained from the document's reference manager. Measuring, picking, exploding and drawing
// share one path: FindXRefData finds or loads the record, XRefUseGuard marks it in use,
// VisibleMembersOf filters its objects by layer, and ComposePlacement gives the transform they are
// asked under. The guard has to be held while members work, because FindXRefData refuses a record
// in use and so ends a cycle of references. XRefWriteScope lends references another path text
// during a write, which Serialize prefers over the stored one.
IMPLEMENT_SERIAL(CXRef, CDrawObject, 1, ClassCategory::entity);

namespace {

std::unique_ptr<CDrawObject> MakeXRef() {
  return std::make_unique<CXRef>();
}

// Four doubles and two 32-bit integers, 4 * 8 + 2 * 4 = 40 bytes, as Serialize writes them after
// the length.
constexpr int kXRefBlockLength = 40;
// A composed rotation smaller than this counts as none, which lets DrawIt apply the clip
// rectangle.
constexpr double kXRefRotationTolerance = 0.00001;
// Stands for "no member measured"; callers compare with less-than, so a real distance wins over
// it.
constexpr double kXRefNoDistance = 3.4028234663852886e38;
// The layer, colour, line type and width lists run in parallel: index j in each describes the same
// override, and the count says how many there are.
const QString kMapCount = QStringLiteral("VPLAYERCOLORMAPCOUNT");
const QString kMapLayer = QStringLiteral("VPLAYERCOLORMAPLAYER");
const QString kMapColor = QStringLiteral("VPLAYERCOLORMAPCOLOR");
const QString kMapLineType = QStringLiteral("VPLAYERCOLORMAPLTYPE");
const QString kMapWidth = QStringLiteral("VPLAYERCOLORMAPWIDTH");
const QString kPlacementModeKey = QStringLiteral("XREFPLACEMENTMODE");
const QString kCollapseKey = QStringLiteral("XREFCOLLAPSELAYERS");

CFPoint XRefMapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

// The corners may come in any order, as a rotation or a negative scale can swap them: (5, 1) and
// (2, 7) give left 2, bottom 1, right 5, top 7.
CFRect XRefBoxOf(const CFPoint& a, const CFPoint& b) {
  return CFRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// An empty stamp means there is no file time to compare, and IsFileChanged then reports no change.
QString FileStampOf(const QString& path) {
  const QFileInfo info(path);
  // A relative path not yet placed by its drawing names no file here.
  if (IsXRefNetworkPath(path) || IsXRefRelativePath(path) || !info.exists())
    return QString();
  return info.lastModified().toString(QStringLiteral("yyyyMMddhhmmss"));
}

}  // namespace

const bool CXRef::kRegistered = RegisterDrawObjectMaker(EntityType::kExternalReference, &MakeXRef);

// -1 in a slot means "not overridden". Slot 0 is the colour, 1 the line type and 2 the width; one
// set slot is enough.
bool IsPropertyOverride(const CLayerPropertyMap& entry) {
  return entry.Values[0] != -1 || entry.Values[1] != -1 || entry.Values[2] != -1;
}

// The single vertex is the insertion point. It is added even here because the rest of the class
// reads Vertex(0) without checking that it exists.
CXRef::CXRef() {
  m_color = kColorByLayer;
  if (const Settings* settings = GetSettingValues())
    m_placementMode = settings->XRefPlacementMode;
  AddVertex(CFPoint());
}

CXRef::CXRef(const QString& path, int layer, const CFSize& scale, double rotation, const CFPoint& insertion)
    : CDrawObject(kColorByLayer, 0, layer, 0), m_rotation(rotation), m_scale(scale) {
  if (const Settings* settings = GetSettingValues())
    m_placementMode = settings->XRefPlacementMode;
  SetPath(path);
  AddVertex(insertion);
}

CXRef::~CXRef() = default;

// Forgets the holder, so a relative path stays unplaced until AnchorTo is called again. The stamp
// is taken from m_path and has to be refreshed after it.
void CXRef::SetPath(const QString& path) {
  m_storedPath = path;
  m_holderPath.clear();
  m_path = XRefFullPath(path);
  m_fileStamp = FileStampOf(m_path);
  InvalidateExtents();
}

// Places a relative stored path against the drawing that holds the reference. An absolute path
// needs no holder and keeps m_holderPath empty, which XRefWriteScope::Add takes as "nothing to
// re-base".
void CXRef::AnchorTo(const QString& holderPath) {
  if (holderPath.isEmpty() || !IsXRefRelativePath(m_storedPath))
    return;
  m_holderPath = holderPath;
  m_path = XRefFullPath(m_storedPath, holderPath);
  m_fileStamp = FileStampOf(m_path);
  InvalidateExtents();
}

// Chooses the path text for a drawing saved at targetPath, changing the stored text only when it
// would name another file from there.
QString CXRef::PathWrittenTo(const QString& targetPath) const {
  if (m_storedPath.isEmpty())
    return m_path;
  const QString target = XRefHostPath(targetPath);
  // With no holder there is nothing to re-base from. Otherwise the stored text is resolved from
  // the target and kept if it still reaches the same file.
  if (m_holderPath.isEmpty() || XRefFullPath(m_storedPath, target) == m_path)
    return m_storedPath;
  if (IsXRefRelativePath(m_storedPath) && !target.isEmpty())
    return RebasedXRefPath(m_storedPath, m_path, target);
  return m_path;
}

XRefWriteScope::XRefWriteScope(const QString& targetPath, Paths paths)
    : m_target(XRefHostPath(targetPath)), m_paths(paths) {}

// The references are held as plain pointers, so objects passed to Add must outlive the scope.
// Clearing the written path makes later writes use the stored text again.
XRefWriteScope::~XRefWriteScope() {
  for (CXRef* xref : m_changed)
    xref->SetWrittenPath(QString());
}

// To be called before the object is serialized, since the written path set here is what Serialize
// reads. Null objects, other object types and references without a holder are passed over.
void XRefWriteScope::Add(CDrawObject* object) {
  if (!object || object->GetTypeCode() != EntityType::kExternalReference)
    return;
  auto* xref = static_cast<CXRef*>(object);
  if (xref->GetHolderPath().isEmpty())
    return;
  QString written = xref->PathWrittenTo(m_target);
  // Absolute mode replaces only a text that would have to change; one that still works from the
  // target stays relative.
  if (m_paths == Paths::kAbsolute && written != xref->GetStoredPath())
    written = xref->GetPath();
  // Collects the full path of each reference that will be written as relative, once per file
  // however many references share it.
  if (IsXRefRelativePath(written) && !ContainsXRefPath(m_relative, xref->GetPath()))
    m_relative.append(xref->GetPath());
  // An unchanged text needs no temporary path, and the reference then needs no clean-up in the
  // destructor.
  if (written == xref->GetStoredPath())
    return;
  xref->SetWrittenPath(written);
  m_changed.push_back(xref);
}

void CXRef::SetScale(const CFSize& scale) {
  m_scale = scale;
  InvalidateExtents();
}

// Brings the angle through NormalizedAngle, whereas SetAngle stores it exactly as given.
void CXRef::SetRotation(double angle) {
  m_rotation = NormalizedAngle(angle);
  InvalidateExtents();
}

void CXRef::SetAngle(double angle) {
  m_rotation = angle;
  InvalidateExtents();
}

// Clip points are in the referenced drawing's coordinates and are mapped through the placement
// when used. Exactly two of them, opposite corners, form a clip; with another number they are
// stored but do not clip.
void CXRef::AddClipPoint(const CFPoint& p) {
  m_clipPoints.push_back(p);
  InvalidateExtents();
}

CFPoint CXRef::GetClipPoint(int index) const {
  return index >= 0 && index < GetClipPointCount() ? m_clipPoints[size_t(index)] : CFPoint();
}

void CXRef::ClearClipPoints() {
  m_clipPoints.clear();
  InvalidateExtents();
}

// ---- Layers

std::vector<XRefLayerState>& CXRef::LayerEntries() const {
  // The list grows to the layer limit on first use and is not shortened, so an index below the
  // limit can be used directly. It may be longer than the limit, which is why GetLayerStates cuts
  // its copy. Growing can move the entries, so a reference to one should not be kept across a
  // change of limit.
  const size_t limit = size_t(std::max(GetLayerLimit(), 0));
  if (m_layerStates.size() < limit)
    m_layerStates.resize(limit);
  return m_layerStates;
}

// Besides filling the caller's list this refreshes the object's own entries and the in-use flags
// of the record's layer table. Without a loaded record the entries are returned as last known.
void CXRef::GetLayerStates(std::vector<XRefLayerState>& states) const {
  std::vector<XRefLayerState>& entries = LayerEntries();
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (record && record->layers && status == XRefData::kLoaded) {
    CLayerTable& table = *record->layers;
    // The flags are rebuilt from the objects that are not erased; without clearing first, a layer
    // whose last object was erased would still count as used.
    table.ClearInUse();
    for (const auto& object : record->objects)
      if (object && !object->IsErased())
        table.SetInUse(object->GetLayer(), true);
    for (int layer = 0; layer < GetLayerLimit(); ++layer) {
      XRefLayerState& entry = entries[size_t(layer)];
      QString name;
      // A layer without a name is listed by its number, so layer 12 appears as "12".
      entry.name = table.GetLayerName(layer, name) && !name.isEmpty() ? name : QString::number(layer);
      entry.inUse = table.IsInUse(layer) ? 1 : 0;
      entry.sourceDisplay = table.IsDisplayed(layer) ? 1 : 0;
      // Only a layer without an override follows the source drawing; an overridden one keeps the
      // state chosen here.
      if (!entry.overridden)
        entry.displayed = entry.sourceDisplay;
    }
  }
  states.assign(entries.begin(), entries.begin() + GetLayerLimit());
}

void CXRef::SetLayerStates(const std::vector<XRefLayerState>& states) {
  std::vector<XRefLayerState>& entries = LayerEntries();
  // Copies what both lists have. A shorter list leaves the remaining layers as they were, and
  // surplus entries are ignored.
  const size_t count = std::min(states.size(), entries.size());
  std::copy(states.begin(), states.begin() + qsizetype(count), entries.begin());
}

// Sets an override even when the state equals the source's, so a later change in the source no
// longer affects this layer. The extents depend on which members are visible, hence the
// invalidation.
void CXRef::SetLayerDisplayed(int layer, bool displayed) {
  if (!CLayerTable::IsValidLayer(layer))
    return;
  XRefLayerState& entry = LayerEntries()[size_t(layer)];
  entry.displayed = displayed ? 1 : 0;
  entry.overridden = 1;
  InvalidateExtents();
}

// The displayed value is left alone here; the next GetLayerStates with a loaded record replaces it
// with the source's.
void CXRef::ClearLayerOverride(int layer) {
  if (!CLayerTable::IsValidLayer(layer))
    return;
  LayerEntries()[size_t(layer)].overridden = 0;
  InvalidateExtents();
}

bool CXRef::IsLayerOverridden(int layer) const {
  return CLayerTable::IsValidLayer(layer) && LayerEntries()[size_t(layer)].overridden != 0;
}

// Goes through GetLayerStates rather than the raw entry, because a layer without an override is
// only up to date after that refresh.
bool CXRef::IsLayerDisplayed(int layer) const {
  if (!CLayerTable::IsValidLayer(layer))
    return false;
  std::vector<XRefLayerState> states;
  GetLayerStates(states);
  return states[size_t(layer)].displayed != 0;
}

// ---- Property overrides

void CXRef::ResetPropertyMap() {
  m_propertyMap.assign(size_t(std::max(GetLayerLimit(), 0)), CLayerPropertyMap());
}

// The map is created on the first setter call; until then it is empty and means no overrides. An
// out-of-range layer gives null, and the setters then do nothing. The pointer holds only until the
// map is resized.
CLayerPropertyMap* CXRef::PropertyEntry(int layer) {
  if (m_propertyMap.empty())
    ResetPropertyMap();
  return layer >= 0 && layer < int(m_propertyMap.size()) ? &m_propertyMap[size_t(layer)] : nullptr;
}

void CXRef::SetLayerColor(int layer, int value) {
  if (CLayerPropertyMap* entry = PropertyEntry(layer))
    entry->Values[0] = value;
}

void CXRef::SetLayerLineType(int layer, int value) {
  if (CLayerPropertyMap* entry = PropertyEntry(layer))
    entry->Values[1] = value;
}

void CXRef::SetLayerWidth(int layer, int value) {
  if (CLayerPropertyMap* entry = PropertyEntry(layer))
    entry->Values[2] = value;
}

CLayerPropertyMap CXRef::GetLayerProperties(int layer) const {
  return layer >= 0 && layer < int(m_propertyMap.size()) ? m_propertyMap[size_t(layer)] : CLayerPropertyMap();
}

// Merges by whole layer, not by value: a viewport entry with any override replaces all three of
// the object's own. With own {3, -1, -1} and viewport {-1, 2, -1} the layer draws as {-1, 2, -1},
// without colour 3. The merge goes into a copy, so m_propertyMap, which is what gets stored, is
// untouched.
void CXRef::ApplyViewportPropertyMap(const std::vector<CLayerPropertyMap>& viewportMap) {
  m_viewportMapInUse = true;
  m_viewportPropertyMap = m_propertyMap;
  for (size_t layer = 0; layer < viewportMap.size(); ++layer) {
    if (!IsPropertyOverride(viewportMap[layer]))
      continue;
    // The object's own map may be empty or shorter than the viewport's.
    if (m_viewportPropertyMap.size() <= layer)
      m_viewportPropertyMap.resize(layer + 1);
    m_viewportPropertyMap[layer] = viewportMap[layer];
  }
}

void CXRef::ClearViewportPropertyMap() {
  m_viewportMapInUse = false;
  m_viewportPropertyMap.clear();
}

// A clipped reference draws with its own map even while a viewport map is in use.
const std::vector<CLayerPropertyMap>& CXRef::DrawingPropertyMap(bool clipped) const {
  return m_viewportMapInUse && !clipped ? m_viewportPropertyMap : m_propertyMap;
}

// ---- The referenced drawing

XRefData* CXRef::FindXRefData(int& status) const {
  // Set first so that the early returns below report a missing file.
  status = XRefData::kFileNotFound;
  // A reference that is not yet in a document falls back to the current one to reach a manager.
  DrawObjectDocument* document = GetDocument();
  if (!document)
    document = GetDrawObjectContext().GetCurrentDocument();
  XRefMgr* manager = document ? document->GetXRefMgr() : nullptr;
  if (!manager || m_path.isEmpty())
    return nullptr;
  int index = -1;
  // The first use of a path loads it, so even a const question such as the extents can read a
  // file.
  if (!manager->FindXRef(m_path, index, status)) {
    const XRefData* known = manager->FindXRefData(m_path);
    // Not found, or failed to read: tried again only on a reload.
    const bool tried = known && (known->status == XRefData::kFileNotFound || !known->error.isEmpty());
    // The tests run in order and stop at the first that holds, so a path that already failed or
    // was refused is not read again on each draw. After a successful load the second FindXRef
    // supplies the index and status.
    if (tried || ContainsXRefPath(manager->GetRefusedPaths(), m_path) ||
        !manager->LoadXRef(m_path, m_placementMode) || !manager->FindXRef(m_path, index, status)) {
      // A failed load may still have left a record; its status is passed on although the result is
      // null.
      if (const XRefData* record = manager->FindXRefData(m_path))
        status = record->status;
      return nullptr;
    }
  }
  // The refusal below returns null without resetting the status, so callers must test the pointer
  // as well as the status.
  XRefData* record = manager->GetXRefData(index);
  // A record already being drawn on the way here closes a cycle.
  if (record && XRefMgr::IsInUse(*record))
    return nullptr;
  return record;
}

// The pointers still belong to the record and are good only as long as it keeps its objects.
void CXRef::GetVisibleMembers(std::vector<CDrawObject*>& members) const {
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (record && status == XRefData::kLoaded)
    VisibleMembersOf(*record, members);
}

// An override decides alone, in both directions: it can show a layer the source hides. Without one
// the record's layer table decides, and a record without a table shows everything not erased. The
// record's order is kept, which is also the order of drawing.
void CXRef::VisibleMembersOf(const XRefData& loaded, std::vector<CDrawObject*>& members) const {
  const XRefData* record = &loaded;
  const std::vector<XRefLayerState>& entries = LayerEntries();
  for (const auto& object : record->objects) {
    if (!object || object->IsErased())
      continue;
    const int layer = object->GetLayer();
    if (layer >= 0 && layer < int(entries.size()) && entries[size_t(layer)].overridden) {
      if (entries[size_t(layer)].displayed)
        members.push_back(object.get());
    } else if (!record->layers || record->layers->IsObjectDisplayed(*object)) {
      members.push_back(object.get());
    }
  }
}

// The placement is applied before t, so with an identity t the result takes the referenced
// drawing's coordinates into this drawing's.
CFTransform CXRef::ComposePlacement(const CFTransform& t) const {
  CFTransform result = t;
  result.PreMultiplyPlacement(Vertex(0), m_scale, m_rotation, CFPoint());
  return result;
}

// Stands in at the insertion point when the record cannot be used. Callers give it t rather than
// the composed placement, so the reference's scale and rotation do not affect it. Without a colour
// of its own the reference lends it index 7.
std::unique_ptr<CTextLine> CXRef::MakeNotFoundText() const {
  auto text = std::make_unique<CTextLine>(QStringLiteral("XRef Not Found: ") + m_path, QStringLiteral("MAIN"),
                                          GetLayer(), HasOwnColor() ? GetColorIndex() : 7, CFSize(1.0, 1.0), 0.0,
                                          Vertex(0));
  return text;
}

// Returns true once per change of the file time. A file that has vanished gives an empty stamp and
// counts as unchanged, so what was loaded stays in use.
bool CXRef::IsFileChanged() {
  const QString stamp = FileStampOf(m_path);
  if (stamp.isEmpty() || stamp == m_fileStamp)
    return false;
  DrawObjectDocument* document = GetDocument();
  if (!document)
    document = GetDrawObjectContext().GetCurrentDocument();
  XRefMgr* manager = document ? document->GetXRefMgr() : nullptr;
  // Stored before the reload, so a reload that fails is not repeated at every draw.
  m_fileStamp = stamp;
  if (manager && manager->FindXRefData(m_path))
    manager->Reload(m_path);
  InvalidateExtents();
  return true;
}

void CXRef::GetStatusTexts(QString& path, QString& status, QString& foundIn) const {
  path.clear();
  foundIn.clear();
  status = QStringLiteral("Not Found");
  DrawObjectDocument* document = GetDocument();
  if (!document)
    document = GetDrawObjectContext().GetCurrentDocument();
  XRefMgr* manager = document ? document->GetXRefMgr() : nullptr;
  if (!manager)
    return;
  // Asked first so that a reference not used yet is loaded.
  int recordStatus = 0;
  // Called for its loading; the result is not used because it is null for a record in use, while
  // the status is wanted for that one too.
  [[maybe_unused]] const XRefData* record = FindXRefData(recordStatus);
  const XRefData* own = manager->FindXRefData(m_path);
  // GetStatusText takes an index, so the record is searched for by address. With no record the
  // "Not Found" set above remains.
  for (int i = 0; own && i < manager->GetCount(); ++i)
    if (manager->GetXRefData(i) == own)
      manager->GetStatusText(i, path, status, foundIn);
}

// The point p is in the space t leads to. When nothing can be measured, nearest stays at the
// insertion point, untransformed, and kXRefNoDistance is returned.
double CXRef::GetMemberDistance(const CFPoint& p, CFPoint& nearest, const CFTransform& t) const {
  nearest = Vertex(0);
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (!record || status != XRefData::kLoaded)
    return kXRefNoDistance;
  const XRefUseGuard use(*record);
  std::vector<CDrawObject*> members;
  VisibleMembersOf(*record, members);
  const CFTransform d = ComposePlacement(t);
  double best = kXRefNoDistance;
  for (CDrawObject* member : members) {
    CFPoint onMember;
    int part = 0;
    const double distance = member->DistanceToPointXf(d, p, onMember, part);
    // Strictly less, so of members equally near the first one is kept.
    if (distance < best) {
      best = distance;
      nearest = onMember;
    }
  }
  return best;
}

bool CXRef::IsNearerThan(const CFPoint& p, double& best) const {
  return IsInsertionNearerThan(*this, p, best);
}

// The viewport map and the written path are not copied: they are temporary states of one object.
// The record is not copied either, since the copy finds it again by its path.
void CXRef::CopyFrom(const CXRef& other) {
  CDrawObject::Assign(&other);
  m_rotation = other.m_rotation;
  m_scale = other.m_scale;
  m_path = other.m_path;
  m_storedPath = other.m_storedPath;
  m_holderPath = other.m_holderPath;
  m_fileStamp = other.m_fileStamp;
  m_clipPoints = other.m_clipPoints;
  m_layerStates = other.m_layerStates;
  m_propertyMap = other.m_propertyMap;
  m_collapseLayers = other.m_collapseLayers;
  m_placementMode = other.m_placementMode;
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CXRef::Clone() const {
  auto copy = std::make_unique<CXRef>();
  copy->CopyFrom(*this);
  return copy;
}

// ---- Geometry

CFRect CXRef::MeasureExtents(const CFTransform& t, const XRefData* record, int status) const {
  CFRect box;
  bool any = false;
  // The first rectangle replaces the empty box instead of being joined to it, as otherwise each
  // result would be stretched to reach the origin.
  const auto add = [&](const CFRect& r) {
    if (!any) {
      box = CFRect(r.left, r.bottom, r.right, r.top);
      any = true;
      return;
    }
    box = CFRect(std::min(box.left, r.left), std::min(box.bottom, r.bottom), std::max(box.right, r.right),
                 std::max(box.top, r.top));
  };
  if (record && status == XRefData::kLoaded) {
    const XRefUseGuard use(*record);
    const CFTransform d = ComposePlacement(t);
    std::vector<CDrawObject*> members;
    VisibleMembersOf(*record, members);
    for (CDrawObject* member : members) {
      CFRect r;
      member->GetExtentsXf(r, d);
      // A rectangle without width and height is taken as nothing to measure, except for a point
      // object, whose extent really is one position.
      if (r.Width() != 0.0 || r.Height() != 0.0 || member->GetTypeCode() == EntityType::kPoint)
        add(r);
    }
  } else {
    CFRect r;
    MakeNotFoundText()->GetExtentsXf(r, t);
    add(r);
  }
  // With nothing measurable, for example when all layers are hidden, the box shrinks to the
  // insertion point so that the reference still has a position.
  if (!any || (box.Width() == 0.0 && box.Height() == 0.0)) {
    const CFPoint p = XRefMapped(Vertex(0), t);
    box = CFRect(p.x, p.y, p.x, p.y);
  }
  // With an identity t the clip rectangle replaces the measured box, even where the members fill
  // less of it. Clip corners (0, 0) and (10, 5) at scale 2, unrotated and inserted at (100, 50),
  // give (100, 50) to (120, 60).
  if (m_clipPoints.size() == 2 && t.IsIdentity()) {
    const CFTransform d = ComposePlacement(t);
    box = XRefBoxOf(XRefMapped(m_clipPoints[0], d), XRefMapped(m_clipPoints[1], d));
  }
  return box;
}

void CXRef::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  int status = 0;
  const XRefData* record = FindXRefData(status);
  // An unloaded reference counts as its insertion point only. This comes before the cache is
  // consulted, so a box from when it was loaded is not returned.
  if (record && status == XRefData::kUnloaded) {
    const CFPoint p = XRefMapped(Vertex(0), t);
    r = CFRect(p.x, p.y, p.x, p.y);
    return;
  }
  if (record && GetCachedExtents(r, t))
    return;
  r = MeasureExtents(t, record, status);
  // Only the box under an identity transform is kept. Without a record nothing is cached, so the
  // box of the not-found text does not outlast a later successful load.
  if (t.IsIdentity() && record)
    ExtentsCache() = CFRect(r.left, r.bottom, r.right, r.top);
}

void CXRef::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                            int& count) const {
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (!record || status != XRefData::kLoaded)
    return;
  const XRefUseGuard use(*record);
  std::vector<CDrawObject*> members;
  VisibleMembersOf(*record, members);
  // Takes a sample of large drawings, at most 500 members: 400 members give step 1 and are all
  // asked, 1200 give step 1200 / 500 + 1 = 3 and 400 are asked.
  const size_t step = members.size() / 500 + 1;
  const CFTransform d = ComposePlacement(t);
  for (size_t i = 0; i < members.size(); i += step)
    members[i]->GetDevicePoints(dc, d, points, count);
}

int CXRef::AddSnapCandidates(SnapTrackerServices& tracker) const {
  return OfferPlacementBoxSnaps(Extents(), tracker);
}

// Starts from the insertion point, so a reference that is not loaded or has no visible members can
// still be picked there.
double CXRef::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  const CFPoint insertion = Vertex(0);
  nearest = insertion;
  double best = std::hypot(p.x - insertion.x, p.y - insertion.y);
  CFPoint onMember;
  const double members = GetMemberDistance(p, onMember, GetIdentityMatrix());
  if (members < best) {
    best = members;
    nearest = onMember;
  }
  return best;
}

// Tests the insertion point alone; where the members lie makes no difference.
bool CXRef::IsInsideWindow(const CFRect& r) const {
  return !IsErased() && r.PtInRect(Vertex(0));
}

// Members are tested under the composed placement, the not-found text under t alone, matching how
// each is drawn. A loaded reference with no visible members crosses nothing.
bool CXRef::CrossesRect(const CFTransform& t, const CFRect& r, int option) const {
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (!record || status != XRefData::kLoaded)
    return MakeNotFoundText()->CrossesRect(t, r, option);
  const XRefUseGuard use(*record);
  std::vector<CDrawObject*> members;
  VisibleMembersOf(*record, members);
  const CFTransform d = ComposePlacement(t);
  return std::any_of(members.begin(), members.end(),
                     [&](const CDrawObject* member) { return member->IntersectsRect(d, r, option); });
}

bool CXRef::ContainsPoint(const CFPoint& p) const {
  return Extents().PtInside(p);
}

// Turns the reference about its insertion point, which does not move; the sum is not normalized.
void CXRef::Rotate(double angle) {
  if (angle == 0.0)
    return;
  m_rotation += angle;
  InvalidateExtents();
}

// Splits t into the parts the object can hold: a moved insertion point, scale factors and an
// angle. SetRotation comes last and also drops the cached extents for the other two changes.
void CXRef::Transform(const CFTransform& t) {
  CDrawObject::SetVertex(0, XRefMapped(Vertex(0), t));
  const CFPoint factors = t.GetScale();
  m_scale.cx *= factors.x;
  m_scale.cy *= factors.y;
  const double r = t.GetRotation();
  // A negative product of the factors means t mirrors, which reverses the sense of the existing
  // rotation. With r = 0 and a rotation of 0.5 the new angle is -0.5 before normalizing; without a
  // mirror the angles add.
  SetRotation(factors.x * factors.y < 0 ? r - m_rotation : m_rotation + r);
}

// Changes the size only; the insertion point stays where it is.
void CXRef::ScaleXY(const CFPoint& factors) {
  m_scale.cx *= factors.x;
  m_scale.cy *= factors.y;
  InvalidateExtents();
}

void CXRef::SetVertex(int index, const CFPoint& p) {
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

// Adds transformed copies of the visible members to result and leaves both the record and this
// object as they are. Hidden members are not included, and a member that yields no copy is
// skipped.
void CXRef::ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) {
  int status = 0;
  const XRefData* record = FindXRefData(status);
  if (!record || status != XRefData::kLoaded)
    return;
  const XRefUseGuard use(*record);
  std::vector<CDrawObject*> members;
  VisibleMembersOf(*record, members);
  const CFTransform d = ComposePlacement(t);
  for (CDrawObject* member : members)
    if (std::unique_ptr<CDrawObject> piece = member->CloneTransformed(d))
      result.Add(std::move(piece));
  // The definitions are handed over as pointers, not copies; the record goes on holding them.
  if (definitions)
    for (const auto& definition : record->definitions)
      definitions->Add(definition.get());
}

// -1 marks a value the reference does not have: no colour of its own, and no line type or width at
// all. The path given is the resolved one, not the stored text.
void CXRef::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                          QString& text1, QString& text2) const {
  type = quint8(EntityType::kExternalReference);
  colorIndex = HasOwnColor() ? GetColorIndex() : -1;
  layer = GetLayer();
  lineType = -1;
  width = -1;
  height = kNoHeight;
  text1.clear();
  text2 = m_path;
}

void CXRef::MakeCurrent() {
  MakePlacementCurrent(*this, m_rotation, m_scale);
}

// ---- Drawing

void CXRef::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!dc)
    return;
  // A file changed on disk is read again before it is shown.
  IsFileChanged();
  int status = 0;
  XRefData* record = FindXRefData(status);
  if (!record || status != XRefData::kLoaded) {
    // Drawn under t with this object's erase state, so that erasing removes the same text.
    std::unique_ptr<CTextLine> text = MakeNotFoundText();
    text->SetDrawErase(GetDrawErase());
    text->Draw(dc, t, CFRect(), drawOption, 0);
    return;
  }
  const XRefUseGuard use(*record);
  const CFTransform d = ComposePlacement(t);
  std::vector<CDrawObject*> members;
  VisibleMembersOf(*record, members);
  DeviceContext& output = dc->GetOutput();
  // The output clips to an upright rectangle, so a rotated reference is drawn unclipped.
  const bool clipped = m_clipPoints.size() == 2 && std::abs(d.GetRotation()) < kXRefRotationTolerance;
  const DeviceContext::ClipState previous = output.SaveClip();
  if (clipped) {
    const POINT a = dc->WorldToDevice(XRefMapped(m_clipPoints[0], d));
    const POINT b = dc->WorldToDevice(XRefMapped(m_clipPoints[1], d));
    // Device y may run opposite to world y, so the corners are sorted again. The right and bottom
    // edges of a RECT are exclusive: corners at 10 and 20 need a right edge of 21 to keep pixel
    // 20.
    output.IntersectClipRect(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                                  std::max(a.y, b.y) + 1});
  }
  // In print, the colour map's print order holds inside the reference too.
  if (DrawObjectDocument* document = GetDocument()) {
    CDrawObjectPtrArray shown;
    for (CDrawObject* member : members)
      shown.Add(member);
    CDrawObjectPtrArray ordered;
    // When the document gives no print order, the members stay in the record's order.
    if (document->OrderObjectsForPrint(shown, ordered))
      members.assign(ordered.begin(), ordered.end());
  }
  // A map that overrides anything is the configuration's reference layer
  // map while the members draw; an enclosing reference's comes back after.
  // One without overrides is not copied there on every draw.
  const std::vector<CLayerPropertyMap>& map = DrawingPropertyMap(clipped);
  CConfiguration& configuration = *GetConfiguration();
  std::optional<CTemp::Saver<int>> mapActive;
  std::optional<CTemp::Saver<std::vector<CLayerPropertyMap>>> mapInstalled;
  if (std::any_of(map.begin(), map.end(), IsPropertyOverride)) {
    mapActive.emplace(&configuration.XRefLayerPropertyMapActive);
    mapInstalled.emplace(&configuration.XRefLayerPropertyMap);
    // Must follow the two savers, which have to hold the previous values before this call replaces
    // them.
    configuration.SetXRefLayerPropertyMap(map);
  }
  const bool highlighted = IsHighlighted() || IsDrawHighlightB();
  // A highlight or an erase keeps its own colour, as in the drawing loop.
  const bool mapped = !highlighted && GetDrawErase() == 0;
  // Read once before the loop: they fill the slots an override leaves at -1 and are put back after
  // each overridden member.
  const COLORREF inheritedColor = dc->GetInheritedColor();
  const int inheritedWidth = dc->GetInheritedWidth();
  const int inheritedLinetype = dc->GetLinetypeIndex();
  for (CDrawObject* member : members) {
    member->SetDrawErase(GetDrawErase());
    member->SetDrawHighlightB(highlighted);
    const int layer = member->GetLayer();
    // The map may be empty or shorter than the layer numbers in the record, hence the size check.
    const CLayerPropertyMap* entry =
        mapped && layer >= 0 && size_t(layer) < map.size() ? &map[size_t(layer)] : nullptr;
    if (entry && IsPropertyOverride(*entry)) {
      // Each slot falls back on its own: {3, -1, -1} draws in colour 3 with the inherited width
      // and line type.
      dc->SetInheritedProperties(entry->Values[0] != -1 ? ColorIndexToRGB(entry->Values[0]) : inheritedColor,
                                 entry->Values[2] != -1 ? entry->Values[2] : inheritedWidth,
                                 entry->Values[1] != -1 ? entry->Values[1] : inheritedLinetype);
      member->Draw(dc, d, CFRect(), drawOption, 0);
      // Without this the next member, possibly on a layer with no override, would draw with these
      // properties.
      dc->SetInheritedProperties(inheritedColor, inheritedWidth, inheritedLinetype);
    } else {
      member->Draw(dc, d, CFRect(), drawOption, 0);
    }
    // The members belong to the record, which other references to the same file also draw from, so
    // flags left set would show up there.
    member->SetDrawErase(0);
    member->SetDrawHighlightB(false);
  }
  output.RestoreClip(previous);
  // The mark is drawn after the clip is restored, so it shows even where the insertion point lies
  // outside the clip. Inside another reference t is normally not the identity, and no mark
  // appears.
  if (markOption != 0 && t.IsIdentity())
    dc->DrawCrossMark(Vertex(0), GetDrawErase());
}

// ---- Stored record

void CXRef::WriteXData() {
  // Old entries go first; otherwise writing two overrides where there had been five would leave
  // three stale ones behind.
  for (const QString& name : {kMapCount, kMapLayer, kMapColor, kMapLineType, kMapWidth, kPlacementModeKey,
                              kCollapseKey})
    RemoveXDataInt(name);
  int count = 0;
  // Only overridden layers are written, packed from index 0: overrides on layers 2 and 9 take
  // indexes 0 and 1 with a count of 2.
  for (int layer = 0; layer < int(m_propertyMap.size()); ++layer) {
    const CLayerPropertyMap& entry = m_propertyMap[size_t(layer)];
    if (!IsPropertyOverride(entry))
      continue;
    SetXDataInt(kMapLayer, count, layer);
    SetXDataInt(kMapColor, count, entry.Values[0]);
    SetXDataInt(kMapLineType, count, entry.Values[1]);
    SetXDataInt(kMapWidth, count, entry.Values[2]);
    ++count;
  }
  SetXDataInt(kMapCount, 0, count);
  SetXDataInt(kPlacementModeKey, 0, m_placementMode);
  SetXDataInt(kCollapseKey, 0, m_collapseLayers ? 1 : 0);
}

void CXRef::ReadXData() {
  // Overrides from before the read are dropped and the map gets its full length, which also bounds
  // the loop below whatever count was stored.
  ResetPropertyMap();
  const int count = GetXDataInt(kMapCount, 0, false);
  for (int j = 0; j < count && j < int(m_propertyMap.size()); ++j) {
    const int layer = GetXDataInt(kMapLayer, j, false);
    // A layer number outside this map is ignored, and the remaining entries are still read.
    if (CLayerPropertyMap* entry = PropertyEntry(layer)) {
      entry->Values[0] = GetXDataInt(kMapColor, j, false);
      entry->Values[1] = GetXDataInt(kMapLineType, j, false);
      entry->Values[2] = GetXDataInt(kMapWidth, j, false);
    }
  }
  // The mode is this object's own: the program's setting stays as it is.
  if (GetXDataInt(kPlacementModeKey, 0, true) != -1)
    m_placementMode = GetXDataInt(kPlacementModeKey, 0, false);
  m_collapseLayers = GetXDataInt(kCollapseKey, 0, false) != 0;
}

void CXRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The extra data must be up to date before the base class stores the object.
    WriteXData();
    CDrawObject::Serialize(ar);
    // The text the drawing came with goes back as it was, unless a write re-based it.
    const bool keepStored = !m_storedPath.isEmpty() && XRefFullPath(m_storedPath, m_holderPath) == m_path;
    // A path lent by XRefWriteScope comes first, then the stored text if it still resolves to
    // m_path, then the resolved path.
    ar << (!m_writtenPath.isEmpty() ? m_writtenPath : keepStored ? m_storedPath : m_path);
    ar << qint32(m_clipPoints.size());
    for (const CFPoint& p : m_clipPoints)
      ar << p.x << p.y;
    const int limit = GetLayerLimit();
    const std::vector<XRefLayerState>& entries = LayerEntries();
    ar << qint32(limit);
    for (int layer = 0; layer < limit; ++layer) {
      const XRefLayerState& entry = entries[size_t(layer)];
      // "D" follows the source drawing, "1" is forced visible and "0" forced hidden; the reader
      // looks at the first character only.
      ar << (!entry.overridden ? QStringLiteral("D") : entry.displayed ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const double zero = 0.0;
    // The length goes first, so a reader can cope with a shorter or longer block. The unused
    // fields are written as zeros to keep the scale at bytes 16 and 24.
    ar << qint32(kXRefBlockLength) << m_rotation << zero << m_scale.cx << m_scale.cy << qint32(0) << qint32(0);
    return;
  }
  CDrawObject::Serialize(ar);
  QString path;
  ar >> path;
  // Leaves the reference without a holder; a relative path is placed only when AnchorTo is called
  // after loading.
  SetPath(path);
  qint32 clipCount = 0;
  ar >> clipCount;
  if (clipCount < 0)
    throw CArchiveException(CArchiveException::generic);
  // Two doubles take 16 bytes a point. Checking the total first stops a damaged count before the
  // loop fills memory.
  ar.CheckAvailable(quint64(clipCount) * 16);
  m_clipPoints.clear();
  for (qint32 i = 0; i < clipCount; ++i) {
    CFPoint p;
    ar >> p.x >> p.y;
    m_clipPoints.push_back(p);
  }
  qint32 layerCount = 0;
  ar >> layerCount;
  if (layerCount < 0)
    throw CArchiveException(CArchiveException::generic);
  // Each text takes at least one byte, so this is a lower bound that rejects an impossible count
  // early.
  ar.CheckAvailable(quint64(layerCount));
  std::vector<XRefLayerState>& entries = LayerEntries();
  for (qint32 layer = 0; layer < layerCount; ++layer) {
    QString text;
    // Read before the layer is tested, because skipped entries must still be consumed to keep the
    // archive in step.
    ar >> text;
    // A list written under another layer limit keeps the layers that exist here.
    if (layer >= int(entries.size()) || text.isEmpty())
      continue;
    XRefLayerState& entry = entries[size_t(layer)];
    if (text.startsWith(QLatin1Char('1'))) {
      entry.displayed = 1;
      entry.overridden = 1;
    } else if (text.startsWith(QLatin1Char('0'))) {
      entry.displayed = 0;
      entry.overridden = 1;
    } else {
      entry.overridden = 0;
    }
  }
  // Takes nothing from the archive itself; it relies on the extra data the base class loaded
  // above.
  ReadXData();
  qint32 length = 0;
  ar >> length;
  if (length < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(length));
  QByteArray block(kXRefBlockLength, '\0');
  // Reads at most the 40 bytes known here and skips the rest: a length of 48 reads 40 and skips 8,
  // so the next object starts at the right place.
  const qint32 taken = std::min(length, kXRefBlockLength);
  if (ar.Read(block.data(), taken) != taken)
    throw CArchiveException(CArchiveException::endOfFile);
  ar.Skip(length - taken);
  // A short block fills only the fields it reaches.
  if (taken >= 8)
    m_rotation = qFromLittleEndian<double>(block.constData());
  // Bytes 8 to 15 hold the zero written after the rotation. A block of 24 bytes sets the rotation
  // and cx, while cy keeps the value it had.
  if (taken >= 24)
    m_scale.cx = qFromLittleEndian<double>(block.constData() + 16);
  if (taken >= 32)
    m_scale.cy = qFromLittleEndian<double>(block.constData() + 24);
  InvalidateExtents();
}
