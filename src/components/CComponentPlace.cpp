// The component placement: definition lookup, placement transforms, the
// stored record, drawing, extents, hit tests, transforms and explode.
#include "components/CComponentPlace.h"

#include "components/CComponentDefinition.h"
#include "components/PlacementAnswers.h"
#include "display/PaintWarnings.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "entities/CFill.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/SnapCandidates.h"
#include "entities/TextBlotOut.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "config/ConfigServices.h"
#include "util/AngleHelpers.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <unordered_map>
#include <unordered_set>

// Puts a named definition into a drawing at an insertion point with a scale and an angle, without
// holding a copy of its members. Work on the members follows one path: look the definition up by
// name, compose the placement transform, and hand each member that transform. Attributes belong to
// the placement itself and go through a second transform that leaves the scale out. Nested
// placements come back into the same methods, so g_walk carries the depth, the member budget, the
// measured boxes and the visited definitions. Those methods test TooDeep first, then make a
// NestingGuard, and only then ask MayWalkMembers or FirstVisit. The measured box and the
// definition's fill are cached, and InvalidateExtents drops both after a change.
IMPLEMENT_SERIAL(CComponentPlace, CDrawObject, 1, ClassCategory::entity);

namespace {
std::unique_ptr<CDrawObject> MakePlacement() {
  return std::make_unique<CComponentPlace>();
}
}  // namespace

// The factory lies below the components; the placement gives it its maker.
const bool CComponentPlace::kRegistered =
    RegisterDrawObjectMaker(EntityType::kComponentPlacement, &MakePlacement);

namespace {

// A clip box cuts along the device axes, so DrawIt applies it only when the whole rotation, the
// caller's transform included, is this close to zero.
constexpr double kRotationTolerance = 0.00001;
// A stored box whose diagonal is no longer than this counts as not saved, and the extents are then
// measured when asked for.
constexpr double kSavedBoxTolerance = 0.00001;
// Bytes in the version 5 block after its length: two 4-byte numbers, a double, five doubles for
// the saved box and two more 4-byte numbers, so 8 + 8 + 40 + 8 = 64. The offsets in Serialize
// depend on this layout.
constexpr int kBlockLength = 64;
// The blot-out area reaches a little past the members.
constexpr double kBlotoutGrowth = 1.05;
constexpr int kBlotoutDrawOrder = 4;
// Placements nested deeper than this are not followed: a definition that
// reaches itself (refused when made and read, but a rename could still close
// a loop) must not recurse without bound.
constexpr int kMaxNesting = 32;
// The placement carries this mark in its extended data. It works only together with the
// ComponentDefLayers setting, see UsesDefinitionLayers.
const QString kDefinitionLayersKey = QStringLiteral("CMPDEFLAY");

// One walk through nested placements, from the outermost placement in: how
// deep it is, the members of nested definitions it walked, the boxes of
// definitions it measured and the definitions an idempotent walk visited.
// Without the bound a few kilobytes of nested placements (30 placements a
// level, seven levels) ask for 2.2e10 walks of their leaves.
struct MembersBox {
  // any and empty are not opposites: a definition whose members all give empty boxes has both
  // false, and only a definition with nothing to measure has empty true.
  bool any = false;    // a member gave a box
  bool empty = false;  // no member to measure
  CFRect box;
};

// The numbers are compared exactly, so two placements share a measure only when scale and rotation
// agree to the last bit. The definition's address serves for identity alone and is not followed.
struct MembersBoxKey {
  const CComponentDefinition* definition = nullptr;
  std::array<double, 9> linear{};
  bool byLayer = false;
  bool operator==(const MembersBoxKey&) const = default;
};

struct MembersBoxKeyHash {
  size_t operator()(const MembersBoxKey& key) const {
    size_t h = std::hash<const void*>()(key.definition) ^ size_t(key.byLayer);
    // The order of the nine numbers counts in the hash, so a matrix and its transpose normally
    // land in different buckets.
    for (double value : key.linear)
      h = h * 1000003u ^ std::hash<double>()(value);
    return h;
  }
};

// The first four fields last for one walk and are cleared when the next outermost guard is made.
// The two totals keep growing for the life of the thread.
struct PlacementWalk {
  int nesting = 0;
  qint64 nestedMembers = 0;
  std::unordered_map<MembersBoxKey, MembersBox, MembersBoxKeyHash> boxes;
  std::unordered_set<const CComponentDefinition*> visited;
  // Over every walk, for the counts the class answers.
  qint64 totalMembers = 0;
  qint64 totalCut = 0;
};

// Each thread has its own walk, so drawing on one thread and measuring on another do not spend
// each other's budget or share boxes.
thread_local PlacementWalk g_walk;

// Counts one level for as long as it lives. It is not copyable, because a copy would lower the
// count twice.
class NestingGuard {
public:
  NestingGuard() {
    // The state is cleared on entry to the outermost level, not on leaving it. Whatever the last
    // walk left behind is stale until a guard exists, so the walk's helpers must not be asked
    // before one is made.
    if (g_walk.nesting++ == 0) {
      g_walk.nestedMembers = 0;
      g_walk.boxes.clear();
      g_walk.visited.clear();
    }
  }
  ~NestingGuard() { --g_walk.nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  // Ask before making the guard: with 32 guards alive the next level is refused.
  [[nodiscard]] static bool TooDeep() { return g_walk.nesting >= kMaxNesting; }
};

// With this placement's guard made: whether its count members may be walked.
// The outermost placement's own members always are; a nested placement's are
// charged to the walk, and none once the walk has had its share.
bool MayWalkMembers(qsizetype count) {
  // The outermost placement has nesting 1 here, so its own members cost nothing and the charge
  // starts with the placements inside it.
  if (g_walk.nesting <= 1)
    return true;
  // The test comes before the charge, so the last grant may overshoot: with one member left in the
  // budget a definition of 500 is still walked whole, and the next request is refused.
  if (g_walk.nestedMembers >= CComponentPlace::kMaxNestedMembersWalked) {
    ++g_walk.totalCut;
    return false;
  }
  g_walk.nestedMembers += count;
  g_walk.totalMembers += count;
  return true;
}

// With the guard made: true the first time the walk reaches the definition
// (for walks whose second visit would change or add nothing).
bool FirstVisit(const CComponentDefinition& definition) {
  // Insert reports whether the address was new, so asking also marks the definition. A second call
  // for it in the same walk answers false.
  return g_walk.visited.insert(&definition).second;
}

// A box that starts empty and takes its first box exactly.
struct BoxSum {
  // Tells a sum without boxes from one at the origin. Joining into a default box instead would
  // draw the origin into the extents of things far away from it.
  bool any = false;
  CFRect box;
  void Add(const CFRect& r) {
    if (!any) {
      box = CFRect(r.left, r.bottom, r.right, r.top);
      any = true;
      return;
    }
    box.left = std::min(box.left, r.left);
    box.bottom = std::min(box.bottom, r.bottom);
    box.right = std::max(box.right, r.right);
    box.top = std::max(box.top, r.top);
  }
  void Add(const CFPoint& p) { Add(CFRect(p.x, p.y, p.x, p.y)); }
};

// Takes any two opposite corners in any order, since a negative scale or a rotation can swap left
// with right or bottom with top.
CFRect BoxOf(const CFPoint& a, const CFPoint& b) {
  return CFRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

CFPoint Mapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

// The placement transform for an insertion point, scale and angle, with t after it.
CFTransform Placement(const CFPoint& insertion, const CFSize& scale, double angle, const CFTransform& t) {
  // The placement goes in front of t: a member's point is scaled and turned, moved to the
  // insertion point, and then taken through t. Putting it after t would scale and turn the outer
  // transform's translation as well.
  CFTransform result = t;
  result.PreMultiplyPlacement(insertion, scale, angle, CFPoint());
  return result;
}

DrawObjectDocument* DocumentOf(const CDrawObject& object) {
  return object.GetDocument();
}

}  // namespace

// The insertion point is made at once because the other methods read Vertex(0) without asking
// whether it exists.
CComponentPlace::CComponentPlace() {
  m_color = kColorByLayer;
  AddVertex(CFPoint());
}

// The angle is kept as given; SetAngle, Transform and Serialize are the places that normalize it.
CComponentPlace::CComponentPlace(const QString& name, int layer, const CFSize& scale, double angle,
                                 const CFPoint& insertion)
    : CDrawObject(kColorByLayer, 0, layer, 0), m_angle(angle), m_name(name), m_scale(scale) {
  AddVertex(insertion);
}

CComponentPlace::~CComponentPlace() = default;

// The name selects the definition, so the box and the fill cached from the previous one have to
// go.
void CComponentPlace::SetName(const QString& name) {
  m_name = name;
  InvalidateExtents();
}

void CComponentPlace::SetAngle(double angle) {
  m_angle = NormalizedAngle(angle);
  InvalidateExtents();
}

// An index outside the list is moved to the nearer end: -3 inserts in front and 9 appends to a
// list of one. The box has an effect only while it holds exactly two points.
void CComponentPlace::InsertClipBoxPoint(int index, const CFPoint& p) {
  index = std::clamp(index, 0, int(m_clipBox.size()));
  m_clipBox.insert(m_clipBox.begin() + index, p);
}

// ---- Definition

CComponentDefinition* CComponentPlace::GetDefinition(bool load) const {
  // Without load only definitions the document already has are found, which keeps measuring and
  // hit tests from reading files. Drawing, blot-out and explode pass true. A placement outside a
  // document or without a name has no definition.
  DrawObjectDocument* document = DocumentOf(*this);
  if (!document || m_name.isEmpty())
    return nullptr;
  if (CComponentDefinition* found = document->FindComponentDefinition(m_name))
    return found;
  if (!load)
    return nullptr;
  // A failed load counts as a missing definition, so a paint goes on with its other objects and
  // callers need only test for null.
  try {
    return document->LoadComponentDefinition(m_name, m_sourceFolder);
  } catch (const std::exception&) {
    return nullptr;
  }
}

CDefinition* CComponentPlace::GetDefinition() const {
  return GetDefinition(false);
}

bool CComponentPlace::HasAttributeDefinitions() const {
  const CComponentDefinition* definition = GetDefinition(false);
  return definition && !definition->GetAttributeDefinitions().empty();
}

// Counts for the calling thread only, and over all its walks since it started.
qint64 CComponentPlace::NestedMembersWalked() {
  return g_walk.totalMembers;
}

// Counts refusals by MayWalkMembers. The coarser boxes that MembersBoxUnder takes past the budget
// are not added.
qint64 CComponentPlace::NestedPlacementsCut() {
  return g_walk.totalCut;
}

// A zero factor draws the members flat; readers name such placements in
// their reports, since a paint must raise no box.
CFTransform CComponentPlace::ComposePlacement(const CFTransform& t) const {
  return Placement(Vertex(0), m_scale, m_angle, t);
}

// Attribute texts turn and move with the placement but keep their own size, so the scale is 1 here
// whatever m_scale says.
CFTransform CComponentPlace::ComposeAttributePlacement(const CFTransform& t) const {
  return Placement(Vertex(0), CFSize(1.0, 1.0), m_angle, t);
}

namespace {

// The members drawn and measured: all, or those on displayed layers when the
// definition's layers count.
void VisibleMembersOf(const CComponentDefinition& definition, bool byLayer, DrawObjectDocument* document,
                      std::vector<CDrawObject*>& members) {
  // Without a document the layers cannot be looked up, and all members count as visible. The list
  // only borrows the pointers; the definition still owns the members.
  for (const auto& member : definition.Members()) {
    if (!member)
      continue;
    if (byLayer && document && !document->IsLayerDisplayed(member->GetLayer()))
      continue;
    members.push_back(member.get());
  }
}

// A point's box has no area and would be dropped as empty, so points are let through by type.
// Emptiness of the definition is judged by the member list, not by the boxes.
MembersBox MeasureMembers(const CComponentDefinition& definition, const CFTransform& d, bool byLayer,
                          DrawObjectDocument* document) {
  MembersBox result;
  BoxSum sum;
  std::vector<CDrawObject*> members;
  VisibleMembersOf(definition, byLayer, document, members);
  for (CDrawObject* member : members) {
    CFRect box;
    member->GetExtentsXf(box, d);
    if (!box.IsEmpty() || member->GetTypeCode() == EntityType::kPoint)
      sum.Add(box);
  }
  result.any = sum.any;
  result.box = sum.box;
  result.empty = members.empty();
  return result;
}

// The box of the members under d, measured once a walk for each linear part
// of d (the translation only moves the box): 30 placements of one definition
// cost one measure, not 30. Past the walk's share of nested members, an
// unmeasured linear part takes the box of the corners of the definition's
// own box under d: larger, never smaller.
MembersBox MembersBoxUnder(const CComponentDefinition& definition, const CFTransform& d, bool byLayer,
                           DrawObjectDocument* document) {
  MembersBoxKey key;
  key.definition = &definition;
  key.byLayer = byLayer;
  // Rows 0 to 2 hold scale and rotation, row 3 the translation. Leaving row 3 out of the key is
  // what lets placements at different spots share one measure.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      key.linear[size_t(row * 3 + column)] = d.Element(row, column);
  const double dx = d.Element(3, 0);
  const double dy = d.Element(3, 1);
  // Takes the box by value, so the stored one stays at the origin for the next placement. A result
  // without a box has nothing to move.
  const auto moved = [dx, dy](MembersBox box) {
    if (box.any) {
      box.box.left += dx;
      box.box.right += dx;
      box.box.bottom += dy;
      box.box.top += dy;
    }
    return box;
  };
  // A known box costs nothing from the budget. The iterator is not kept beyond this test, because
  // measuring below can insert into the same map.
  if (const auto known = g_walk.boxes.find(key); known != g_walk.boxes.end())
    return moved(known->second);
  CFTransform linear = d;
  // Measured with no x and y translation, so that the stored box fits any position and moved adds
  // the offset afterwards.
  linear.SetRow(3, 0.0, 0.0, d.Element(3, 2));
  static constexpr std::array<double, 9> kUnit{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  MembersBox box;
  // The unit matrix is excluded because the branch calls this function again with exactly that
  // matrix; letting it in would recurse without end. So past the budget each definition is still
  // measured once, unscaled, and further linear parts are derived from that box.
  if (key.linear != kUnit && g_walk.nesting > 1 &&
      g_walk.nestedMembers >= CComponentPlace::kMaxNestedMembersWalked) {
    CFTransform unit;
    unit.SetRow(3, 0.0, 0.0, 0.0);
    box = MembersBoxUnder(definition, unit, byLayer, document);
    if (box.any) {
      CFPoint corners[4];
      box.box.GetCorners(corners);
      BoxSum sum;
      // A circle of radius 1 shows the price: its box runs from -1 to 1, and turned by 45 degrees
      // the corners reach 1.414 although the circle still ends at 1.
      for (const CFPoint& corner : corners)
        sum.Add(Mapped(corner, linear));
      box.box = sum.box;
    }
  } else {
    // Charged by the definition's full object count, hidden members included, and only for nested
    // placements.
    if (g_walk.nesting > 1) {
      g_walk.nestedMembers += definition.GetObjectCount();
      g_walk.totalMembers += definition.GetObjectCount();
    }
    box = MeasureMembers(definition, linear, byLayer, document);
  }
  g_walk.boxes.emplace(key, box);
  return moved(box);
}

}  // namespace

void CComponentPlace::VisibleMembers(const CComponentDefinition& definition,
                                     std::vector<CDrawObject*>& members) const {
  VisibleMembersOf(definition, UsesDefinitionLayers(), DocumentOf(*this), members);
}

// ---- Attributes

CAttribute* CComponentPlace::GetAttributeAt(int index) {
  // The pointer leads into the vector, so adding or removing an attribute can leave it dangling.
  // An index out of range gives null.
  return index >= 0 && index < GetAttributeCount() ? &m_attributes[size_t(index)] : nullptr;
}

void CComponentPlace::AddAttribute(const CAttribute& attribute) {
  m_attributes.push_back(attribute);
  InvalidateExtents();
}

void CComponentPlace::RemoveAttribute(int index) {
  if (index >= 0 && index < GetAttributeCount())
    m_attributes.erase(m_attributes.begin() + index);
}

void CComponentPlace::SetAttributesColor(int color) {
  for (CAttribute& attribute : m_attributes)
    attribute.SetColorIndex(color);
}

// Replaces the present attributes with copies of the definition's, so values entered before are
// lost. Without settings, the copies keep the definition's size, colour and direction.
void CComponentPlace::AttachDefaultAttributes(const CComponentDefinition& definition) {
  m_attributes.clear();
  const Settings* settings = GetSettingValues();
  for (const CAttribute& attributeDefinition : definition.GetAttributeDefinitions()) {
    CAttribute attribute = attributeDefinition;
    if (settings) {
      attribute.SetSize(settings->AtbSize);
      attribute.SetColorIndex(settings->AtbColor);
      // The setting and the flag run opposite ways: text direction 0 means keep horizontal.
      attribute.SetKeepHorizontal(settings->AtbTextDirection == 0 ? 1 : 0);
    }
    attribute.SetDisplayFlag(1);
    // The definition's offset is relative to its origin, the placement's is a drawing position:
    // offset (2, 1) at insertion point (10, 5) becomes (12, 6). From here on Transform has to
    // carry each attribute along.
    attribute.SetOffset(attributeDefinition.GetOffset() + Vertex(0));
    m_attributes.push_back(std::move(attribute));
  }
  InvalidateExtents();
}

QString CComponentPlace::GetAttributeNamesText() const {
  QString text;
  for (const CAttribute& attribute : m_attributes)
    text += attribute.GetName() + QLatin1Char(',');
  // Removes more than the last separator: the names "A" and "" give "A,," and then "A". An empty
  // name between others keeps its comma.
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

void CComponentPlace::BuildAttributeTexts(CDrawObjectArray& out, int forceDisplay, int forceLabels) const {
  BuildAttributeTextsAt(out, m_angle, forceDisplay, forceLabels);
}

// The angle is a parameter so that MeasureExtents can build the texts as if the placement were not
// turned, without changing m_angle.
void CComponentPlace::BuildAttributeTextsAt(CDrawObjectArray& out, double angle, int forceDisplay,
                                            int forceLabels) const {
  const auto build = [&](const CAttribute& attribute) {
    if (forceDisplay || attribute.IsShown())
      attribute.BuildTextObjects(out, Vertex(0), angle, forceDisplay, forceLabels);
  };
  // In this mode one attribute stands for the whole placement, and an index out of range builds no
  // text at all. DistanceToPoint sets the index when a pick hits an attribute.
  if (m_attributeOnly) {
    if (m_attributeOnlyIndex >= 0 && m_attributeOnlyIndex < GetAttributeCount())
      build(m_attributes[size_t(m_attributeOnlyIndex)]);
    return;
  }
  for (const CAttribute& attribute : m_attributes)
    build(attribute);
}

int CComponentPlace::FindAttributeAt(const CFPoint& p) const {
  // The frame uses the same insertion point and angle as the drawn texts, so the boxes tested lie
  // where the texts appear.
  const CFTransform frame = ComposeAttributePlacement(GetIdentityMatrix());
  for (int i = 0; i < GetAttributeCount(); ++i) {
    CDrawObjectArray texts;
    // Display and labels are forced, so hidden attributes can be hit too. Where texts overlap, the
    // first in the list wins.
    m_attributes[size_t(i)].BuildTextObjects(texts, Vertex(0), m_angle, 1, 1);
    for (const auto& text : texts) {
      CFRect box;
      text->GetExtentsXf(box, frame);
      if (box.PtInRect(p))
        return i;
    }
  }
  return -1;
}

// ---- Layers of the definition

bool CComponentPlace::UsesDefinitionLayers() const {
  // Both the setting and the placement's own mark must be on. Without settings the answer is no,
  // and the placement then behaves as one object on one layer.
  const Settings* settings = GetSettingValues();
  return settings && settings->ComponentDefLayers && GetXDataInt(kDefinitionLayersKey, 0, false) == 1;
}

void CComponentPlace::SetUsesDefinitionLayers() {
  SetXDataInt(kDefinitionLayersKey, 0, 1);
}

namespace {

// The distinct layers of the members, in order of first appearance.
std::vector<int> MemberLayers(const CComponentDefinition& definition) {
  // The position in this list is the part number that GetPartCount and GetPartLayer share: members
  // on layers 3, 0, 3, 7 give 3, 0, 7, so there are three parts and part 2 lies on layer 7.
  std::vector<int> layers;
  for (const auto& member : definition.Members()) {
    if (member && std::find(layers.begin(), layers.end(), member->GetLayer()) == layers.end())
      layers.push_back(member->GetLayer());
  }
  return layers;
}

}  // namespace

// A missing definition has no parts in this mode, not one.
int CComponentPlace::GetPartCount() const {
  if (!UsesDefinitionLayers())
    return CDrawObject::GetPartCount();
  const CComponentDefinition* definition = GetDefinition(false);
  return definition ? int(MemberLayers(*definition).size()) : 0;
}

int CComponentPlace::GetPartLayer(int part) const {
  if (!UsesDefinitionLayers())
    return CDrawObject::GetPartLayer(part);
  const CComponentDefinition* definition = GetDefinition(false);
  if (!definition)
    return 0;
  const std::vector<int> layers = MemberLayers(*definition);
  // Layer 0 is also the answer for a part out of range, so check the part against GetPartCount to
  // tell the two apart.
  return part >= 0 && part < int(layers.size()) ? layers[size_t(part)] : 0;
}

// When the definition's layers count, the placement's own layer is not marked, only those of the
// members. Nested placements are reached through the same call on the member.
void CComponentPlace::MarkLayerUsed(CLayerTable& table) {
  if (!UsesDefinitionLayers()) {
    CDrawObject::MarkLayerUsed(table);
    return;
  }
  const CComponentDefinition* definition = GetDefinition(false);
  if (IsErased() || !definition || NestingGuard::TooDeep())
    return;
  const NestingGuard nesting;
  if (!FirstVisit(*definition))
    return;  // its layers are marked already
  // Each member marks its own layer.
  for (const auto& member : definition->Members())
    if (member)
      member->MarkLayerUsed(table);
}

bool CComponentPlace::IsOnLayer(int layer) const {
  if (!UsesDefinitionLayers())
    return CDrawObject::IsOnLayer(layer);
  const CComponentDefinition* definition = GetDefinition(false);
  if (!definition)
    return false;
  const std::vector<int> layers = MemberLayers(*definition);
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// Reads the last three characters of the name as a decimal number: "ABC065" gives 65 and passes,
// "ABC031" gives 31 and fails, and a name of two characters is never looked at.
bool CComponentPlace::IsCharacterCode() const {
  if (m_name.size() < 3)
    return false;
  bool ok = false;
  const int code = m_name.right(3).toInt(&ok);
  return ok && code >= 32 && code <= 255;
}

// ---- Copies

void CComponentPlace::Assign(const CComponentPlace& other) {
  // The base part goes first and the caches are dropped last, so the copy measures from its own
  // new values. The attribute-only state and the saved box are not taken over here.
  CDrawObject::Assign(&other);
  m_angle = other.m_angle;
  m_scale = other.m_scale;
  m_name = other.m_name;
  m_blotout = other.m_blotout;
  m_blotoutColor = other.m_blotoutColor;
  m_useOwnLineStyle = other.m_useOwnLineStyle;
  m_spareWord = other.m_spareWord;
  m_attributes = other.m_attributes;
  m_clipBox = other.m_clipBox;
  m_sourceFolder = other.m_sourceFolder;
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CComponentPlace::Clone() const {
  auto copy = std::make_unique<CComponentPlace>();
  copy->Assign(*this);
  return copy;
}

void CComponentPlace::MatchProperties(CDrawObject* source) {
  // A source of another kind passes on only what the base class matches. From a placement its
  // definition, size and angle are taken too, while attributes and clip box are emptied and not
  // copied.
  if (auto* other = dynamic_cast<CComponentPlace*>(source)) {
    m_angle = other->m_angle;
    m_scale = other->m_scale;
    m_name = other->m_name;
    m_blotout = other->m_blotout;
    m_blotoutColor = other->m_blotoutColor;
    m_useOwnLineStyle = other->m_useOwnLineStyle;
    m_spareWord = other->m_spareWord;
    m_attributes.clear();
    m_clipBox.clear();
    InvalidateExtents();
  }
  CDrawObject::MatchProperties(source);
}

void CComponentPlace::CollectNames(QStringList& names) const {
  if (IsErased() || NestingGuard::TooDeep())
    return;
  // The list itself remembers what was visited, which also ends a loop of definitions. A name the
  // caller put in beforehand therefore hides the names nested under it.
  if (names.contains(m_name, Qt::CaseInsensitive))
    return;  // its own names were collected with it
  // Added before the lookup, so a placement whose definition is missing is still named.
  names.append(m_name);
  const CComponentDefinition* definition = GetDefinition(false);
  if (!definition)
    return;
  const NestingGuard nesting;
  for (const auto& member : definition->Members()) {
    if (member)
      member->CollectLineTypeNames(names);
    if (const auto* placement = dynamic_cast<const CComponentPlace*>(member.get()))
      placement->CollectNames(names);
  }
}

void CComponentPlace::CollectFontNames(QStringList& names) const {
  if (IsErased() || NestingGuard::TooDeep())
    return;
  const CComponentDefinition* definition = GetDefinition(false);
  if (!definition)
    return;
  const NestingGuard nesting;
  if (!FirstVisit(*definition))
    return;  // its fonts are collected already
  for (const auto& member : definition->Members())
    if (member)
      member->CollectFontNames(names);
}

// ---- Geometry

void CComponentPlace::ClearLayerNameIfSame(const QString& name) {
  CDrawObject::ClearLayerNameIfSame(name);
  if (NestingGuard::TooDeep())
    return;
  // The members belong to the definition and not to this placement, so the change shows in its
  // other placements too.
  if (CComponentDefinition* definition = GetDefinition(false)) {
    const NestingGuard nesting;
    if (!FirstVisit(*definition))
      return;  // its members are cleared already
    for (const auto& member : definition->Members())
      member->ClearLayerNameIfSame(name);
  }
}

void CComponentPlace::SetVertex(int index, const CFPoint& p) {
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

// Adds without normalizing, so the sum can leave the normal range until the next Transform,
// SetAngle or Serialize. A zero angle returns early and keeps the caches.
void CComponentPlace::Rotate(double angle) {
  if (angle == 0.0)
    return;
  m_angle += angle;
  InvalidateExtents();
}

// Scales about the insertion point, which stays where it is.
void CComponentPlace::ScaleXY(const CFPoint& factors) {
  m_scale.cx *= factors.x;
  m_scale.cy *= factors.y;
  InvalidateExtents();
}

void CComponentPlace::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle with neither width nor height selects nothing in particular, so the transform then
  // applies to the placement as a whole.
  if (r.Width() == 0.0 && r.Height() == 0.0) {
    Transform(t);
    return;
  }
  // A stretch moves a placement whose insertion point it holds.
  if (r.PtInRect(Vertex(0)))
    Transform(t);
}

void CComponentPlace::Transform(const CFTransform& t) {
  CFPoint offset;
  // The plain move is only for placements without attributes: their offsets are drawing positions
  // and must each go through t below, or the texts would stay behind.
  if (m_attributes.empty() && t.GetTranslationOnly(offset)) {
    Move(t);
    return;
  }
  CDrawObject::SetVertex(0, Mapped(Vertex(0), t));
  const double rotation = t.GetRotation();
  const CFPoint factors = t.GetScale();
  m_scale.cx *= factors.x;
  m_scale.cy *= factors.y;
  // A mirroring transform, with one factor negative, reverses the sense of the angle. With
  // rotation 0 and factors 1 and -1, an angle of 30 degrees becomes -30 and the y scale changes
  // sign; without mirroring, a rotation of 45 would give 75.
  m_angle = NormalizedAngle(factors.x * factors.y < 0 ? rotation - m_angle : m_angle + rotation);
  for (CAttribute& attribute : m_attributes)
    attribute.Transform(t);
  InvalidateExtents();
}

// The fill is built from the definition that the name selects, so it is dropped along with the
// box. Code that changes the name, scale, angle or position has to come through here.
void CComponentPlace::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  SetEntityCache(nullptr);
}

void CComponentPlace::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  // Past the depth limit the placement is measured as if its definition were missing, which leaves
  // its attributes or its insertion point.
  const CComponentDefinition* definition = NestingGuard::TooDeep() ? nullptr : GetDefinition(false);
  r = MeasureExtents(t, m_angle, definition);
  // Stored only for the identity transform and only when the definition was found. Otherwise the
  // box of a lone insertion point would remain after the definition arrives.
  if (t.IsIdentity() && definition)
    ExtentsCache() = CFRect(r.left, r.bottom, r.right, r.top);
}

// The angle comes from the caller and may differ from m_angle: the blot-out area needs the box of
// the unturned placement.
CFRect CComponentPlace::MeasureExtents(const CFTransform& t, double angle,
                                       const CComponentDefinition* definition) const {
  BoxSum sum;
  const CFTransform d = Placement(Vertex(0), m_scale, angle, t);
  if (definition) {
    const NestingGuard nesting;
    const MembersBox members = MembersBoxUnder(*definition, d, UsesDefinitionLayers(), DocumentOf(*this));
    if (members.any)
      sum.Add(members.box);
    // Definitions with no visible member and one of these name endings still take up room, half a
    // unit wide and one unit high before scaling. With a scale of 4 and no rotation the box is 2
    // wide and 4 high.
    if (members.empty && (m_name.endsWith(QLatin1String("32")) || m_name.endsWith(QLatin1String("000")) ||
                          m_name.endsWith(QLatin1String("001")) || m_name.endsWith(QLatin1String("002")))) {
      sum.Add(Mapped(CFPoint(0.0, 0.0), d));
      sum.Add(Mapped(CFPoint(0.5, 1.0), d));
    }
  }
  CDrawObjectArray texts;
  BuildAttributeTextsAt(texts, angle, 0, 0);
  const CFTransform frame = Placement(Vertex(0), CFSize(1.0, 1.0), angle, t);
  for (const auto& text : texts) {
    CFRect box;
    text->GetExtentsXf(box, frame);
    sum.Add(box);
  }
  CFRect box = sum.any ? sum.box : CFRect();
  // Covers a placement with nothing to measure and one whose box has shrunk to a point: both
  // report the insertion point, so the extents never fall back to the origin.
  if (box.Width() == 0.0 && box.Height() == 0.0) {
    const CFPoint p = Mapped(Vertex(0), t);
    box = CFRect(p.x, p.y, p.x, p.y);
  }
  // The clip box replaces the whole result, attribute texts included. Its points are in the
  // definition's units, so they go through d and not through t.
  if (m_clipBox.size() == 2 && t.IsIdentity())
    box = BoxOf(Mapped(m_clipBox[0], d), Mapped(m_clipBox[1], d));
  return box;
}

// ---- Blot-out area

void CComponentPlace::BlotoutCorners(const CFRect& extentsAtZero, CFPoint corners[4]) const {
  // The box grows about its centre and is then turned about the insertion point. Extents from (0,
  // 0) to (10, 4) have half sizes 5 and 2, which grow to 5.25 and 2.1, so the area runs from
  // (-0.25, -0.1) to (10.25, 4.1). Turned 90 degrees about (0, 0), the corner (10.25, -0.1) lands
  // on (0.1, 10.25).
  const double cx = (extentsAtZero.left + extentsAtZero.right) / 2.0;
  const double cy = (extentsAtZero.bottom + extentsAtZero.top) / 2.0;
  const double hx = std::abs(extentsAtZero.right - extentsAtZero.left) / 2.0 * kBlotoutGrowth;
  const double hy = std::abs(extentsAtZero.top - extentsAtZero.bottom) / 2.0 * kBlotoutGrowth;
  const CFPoint box[4] = {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
  const CFPoint pivot = Vertex(0);
  const double c = std::cos(m_angle);
  const double s = std::sin(m_angle);
  for (int i = 0; i < 4; ++i) {
    const double x = box[i].x - pivot.x;
    const double y = box[i].y - pivot.y;
    corners[i] = CFPoint(pivot.x + x * c - y * s, pivot.y + x * s + y * c);
  }
}

CFRect CComponentPlace::GetBlotoutExtents(const CFRect& extents) const {
  // The caller's extents serve only an unturned placement. The box around a turned one is already
  // too wide, and turning that again would blot out more than the members cover.
  const CFRect atZero = m_angle == 0.0 && !extents.IsEmpty()
                            ? extents
                            : MeasureExtents(GetIdentityMatrix(), 0.0,
                                             NestingGuard::TooDeep() ? nullptr : GetDefinition(false));
  CFPoint corners[4];
  BlotoutCorners(atZero, corners);
  BoxSum sum;
  for (const CFPoint& corner : corners)
    sum.Add(corner);
  return sum.box;
}

void CComponentPlace::DrawBlotoutArea(CWorldDC* dc, const CFTransform& t) {
  const int rop = dc->GetOutput().GetROP2();
  // A drag image is drawn by exclusive-or; an opaque area would smear it.
  if (rop == R2_NOTXORPEN || rop == R2_XORPEN || rop == R2_NOT)
    return;
  const CFRect atZero =
      m_angle == 0.0 ? Extents() : MeasureExtents(GetIdentityMatrix(), 0.0, GetDefinition(false));
  CFPoint corners[4];
  BlotoutCorners(atZero, corners);
  std::vector<CFPoint> loop(5);
  // The fifth point repeats the first to close the loop. The corners are already turned and in
  // drawing units, so t alone maps them; the composed placement would apply angle and position
  // twice.
  for (int i = 0; i < 5; ++i)
    loop[size_t(i)] = Mapped(corners[i % 4], t);
  dc->FillPolygons(std::span(&loop, 1), TextBlotOutColour(m_blotoutColor, GetDrawErase() != 0));
}

namespace {

// A filled definition's area, kept with the placement that paints it.
class DefinitionFillCache : public DrawObjectCache {
public:
  explicit DefinitionFillCache(std::unique_ptr<CFill> area) : fill(std::move(area)) {}
  std::unique_ptr<CFill> fill;
};

}  // namespace

CFill* CComponentPlace::DefinitionFill(const CComponentDefinition& definition) const {
  if (definition.GetFilled() == 0)
    return nullptr;
  // The cast is unchecked, so nothing but a DefinitionFillCache may be stored in a placement's
  // entity cache.
  if (auto* cache = static_cast<DefinitionFillCache*>(GetEntityCache()))
    return cache->fill.get();
  // The boundary is in the definition's own units, which is why the fill is drawn with the
  // composed placement. The pointer returned belongs to the cache and ends with the next
  // InvalidateExtents.
  auto fill = std::make_unique<CFill>(GetLayer(), GetColor());
  fill->SetHighlighted(IsHighlighted());
  for (const auto& member : definition.Members())
    fill->AddBoundaryObject(*member);
  fill->SetCoarseCurves(true);
  CFill* area = fill.get();
  SetEntityCache(std::make_unique<DefinitionFillCache>(std::move(fill)));
  return area;
}

void CComponentPlace::DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool fill) {
  if (!dc || IsErased() || NestingGuard::TooDeep())
    return;
  const CFTransform d = ComposePlacement(t);
  if (CComponentDefinition* definition = GetDefinition(true)) {
    const NestingGuard nesting;
    std::vector<CDrawObject*> members;
    VisibleMembers(*definition, members);
    // Past the budget only the members are left out; the filled area, the cross mark and the
    // attribute texts are still drawn.
    if (!MayWalkMembers(qsizetype(members.size())))
      members.clear();
    for (CDrawObject* member : members)
      member->DrawBlotOut(dc, d, fill);
    if (fill) {
      if (CFill* area = DefinitionFill(*definition))
        area->DrawBlotOut(dc, d, fill);
    }
  }
  // Drawn whether or not the definition was found, so a placement without one still leaves a
  // trace.
  dc->DrawCrossMark(Mapped(Vertex(0), t), 1);
  CDrawObjectArray texts;
  BuildAttributeTexts(texts, 0, 0);
  const CFTransform frame = ComposeAttributePlacement(t);
  for (const auto& text : texts)
    text->DrawBlotOut(dc, frame, fill);
}

void CComponentPlace::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                      int& count) const {
  if (NestingGuard::TooDeep())
    return;
  if (const CComponentDefinition* definition = GetDefinition(false)) {
    const NestingGuard nesting;
    // A refused definition adds no points, and the attribute texts below are still sampled.
    if (MayWalkMembers(definition->GetObjectCount()))
      definition->SampleDevicePoints(points, dc, count, ComposePlacement(t));
  }
  CDrawObjectArray texts;
  BuildAttributeTexts(texts, 0, 0);
  const CFTransform frame = ComposeAttributePlacement(t);
  for (const auto& text : texts)
    text->GetDevicePoints(dc, frame, points, count);
}

int CComponentPlace::AddSnapCandidates(SnapTrackerServices& tracker) const {
  const CFRect box = Extents();
  if (box.IsEmpty())
    return 0;
  return OfferPlacementBoxSnaps(box, tracker);
}

int CComponentPlace::GetDrawOrder() const {
  // A blot-out placement needs a place of its own in the drawing order, since its area covers what
  // was drawn before it.
  return m_blotout ? kBlotoutDrawOrder : CDrawObject::GetDrawOrder();
}

bool CComponentPlace::IsPointInBox(const CFPoint& p) const {
  return Extents().PtInRect(p);
}

bool CComponentPlace::ContainsPoint(const CFPoint& p) const {
  return Extents().PtInside(p);
}

// The insertion point alone decides; members reaching outside the window do not matter.
bool CComponentPlace::IsInsideWindow(const CFRect& r) const {
  return !IsErased() && r.PtInRect(Vertex(0));
}

bool CComponentPlace::CrossesRect(const CFTransform& t, const CFRect& r, int option) const {
  const CComponentDefinition* definition = NestingGuard::TooDeep() ? nullptr : GetDefinition(false);
  if (!definition)
    return false;
  const NestingGuard nesting;
  const CFTransform d = ComposePlacement(t);
  // Past the budget the members' box stands in for them. This can report a crossing where no
  // member lies, but touching edges count, so a box ending at 10 meets a rectangle starting at 10.
  if (!MayWalkMembers(definition->GetObjectCount())) {
    const MembersBox box = MembersBoxUnder(*definition, d, UsesDefinitionLayers(), DocumentOf(*this));
    return box.any && box.box.left <= r.right && r.left <= box.box.right && box.box.bottom <= r.top &&
           r.bottom <= box.box.top;
  }
  return std::any_of(definition->Members().begin(), definition->Members().end(),
                     [&](const auto& member) { return member && member->IntersectsRect(d, r, option); });
}

bool CComponentPlace::IsNearerThan(const CFPoint& p, double& best) const {
  return IsInsertionNearerThan(*this, p, best);
}

double CComponentPlace::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  DrawObjectContext& context = GetDrawObjectContext();
  if (HasAttributes()) {
    const int hit = FindAttributeAt(p);
    if (hit >= 0) {
      // A const query that leaves a trace: the index of the hit attribute is remembered for the
      // attribute-only mode.
      const_cast<CComponentPlace*>(this)->m_attributeOnlyIndex = hit;
      nearest = m_attributes[size_t(hit)].GetOffset();
      // A quarter of the pick tolerance instead of the true distance: the attribute falls well
      // within reach, while an object nearer than that can still win.
      return context.GetPickTolerance() / 4.0;
    }
  }
  const CFPoint insertion = Vertex(0);
  nearest = insertion;
  // The insertion point sets the distance to beat, so there is an answer even without a
  // definition. A member must be strictly nearer to replace it.
  double best = std::hypot(p.x - insertion.x, p.y - insertion.y);
  const CComponentDefinition* definition = NestingGuard::TooDeep() ? nullptr : GetDefinition(false);
  if (!definition)
    return best;
  const NestingGuard nesting;
  if (!MayWalkMembers(definition->GetObjectCount()))
    return best;
  const CFTransform d = ComposePlacement(GetIdentityMatrix());
  for (const auto& member : definition->Members()) {
    if (!member)
      continue;
    CFPoint onMember;
    int part = 0;
    const double distance = member->DistanceToPointXf(d, p, onMember, part);
    if (distance < best) {
      best = distance;
      nearest = onMember;
    }
  }
  return best;
}

int CComponentPlace::GetPolyline(std::vector<CFPoint>& points, int /*option*/) const {
  return GetPolylineXf(points, GetIdentityMatrix(), 0);
}

int CComponentPlace::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t,
                                   int /*segments*/) const {
  // The outline is the rectangle of the untransformed extents with its four corners mapped
  // afterwards, so under a rotation it is a turned rectangle. The points are appended to the
  // caller's and the first is not repeated.
  const CFRect box = Extents();
  if (box.IsEmpty())
    return 0;
  CFPoint corners[4];
  box.GetCorners(corners);
  for (const CFPoint& corner : corners)
    points.push_back(Mapped(corner, t));
  return 4;
}

// ---- Properties

void CComponentPlace::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                                    double& height, QString& text1, QString& text2) const {
  type = quint8(EntityType::kComponentPlacement);
  // -1 reports that the placement sets no value of its own; for line type and width it is given
  // regardless.
  colorIndex = HasOwnColor() ? GetColorIndex() : -1;
  layer = GetLayer();
  lineType = -1;
  width = -1;
  text1.clear();
  height = kNoHeight;
  text2 = m_name;
}

void CComponentPlace::MakeCurrent() {
  MakePlacementCurrent(*this, m_angle, m_scale);
}

// ---- Drawing

void CComponentPlace::DrawMembers(CWorldDC* dc, const CComponentDefinition& definition, const CFTransform& t,
                                  int drawOption, int markOption) {
  // The transform passed in is already the composed placement, so it goes to the members
  // unchanged.
  std::vector<CDrawObject*> members;
  VisibleMembers(definition, members);
  const NestingGuard nesting;
  if (!MayWalkMembers(qsizetype(members.size()))) {
    // Past the walk's share the members' box stands for them.
    const MembersBox box = MembersBoxUnder(definition, t, UsesDefinitionLayers(), DocumentOf(*this));
    if (box.any)
      dc->DrawRect(box.box);
    return;
  }
  for (CDrawObject* member : members) {
    // The members are shared by all placements of the definition, so the erase and highlight flags
    // are lent for one draw and cleared right after. Left set, they would show in the next
    // placement.
    member->SetDrawErase(GetDrawErase());
    member->SetDrawHighlightB(IsHighlighted() || IsDrawHighlightB());
    member->Draw(dc, t, CFRect(), drawOption, markOption);
    member->SetDrawErase(0);
    member->SetDrawHighlightB(false);
  }
}

void CComponentPlace::DrawClippedMembers(CWorldDC* dc, const CComponentDefinition& definition,
                                         const CFTransform& d, int drawOption) {
  // Needs exactly two clip points and no rotation, which DrawIt checks before the call.
  const POINT a = dc->WorldToDevice(Mapped(m_clipBox[0], d));
  const POINT b = dc->WorldToDevice(Mapped(m_clipBox[1], d));
  // The box's far edges are drawn too.
  const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  DeviceContext& output = dc->GetOutput();
  const DeviceContext::ClipState previous = output.SaveClip();
  CViewWorld& view = dc->GetView();
  // Two clips are narrowed and put back: the output's in device units and the view's in drawing
  // units. Members see both only while DrawMembers runs.
  const CFRect worldClip = view.GetClipRect();
  output.IntersectClipRect(box);
  CFRect narrowed = BoxOf(Mapped(m_clipBox[0], d), Mapped(m_clipBox[1], d));
  if (!worldClip.IsDegenerate()) {
    narrowed = CFRect(std::max(narrowed.left, worldClip.left), std::max(narrowed.bottom, worldClip.bottom),
                      std::min(narrowed.right, worldClip.right), std::min(narrowed.top, worldClip.top));
    // Boxes that do not meet give crossed sides: a clip box from 0 to 10 against a view from 20 to
    // 30 has left 20 and right 10. Such a result is replaced by a default rectangle.
    if (narrowed.right < narrowed.left || narrowed.top < narrowed.bottom)
      narrowed = CFRect();
  }
  view.SetClipRect(narrowed);
  DrawMembers(dc, definition, d, drawOption, 0);
  view.SetClipRect(worldClip);
  output.RestoreClip(previous);
}

void CComponentPlace::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!dc || NestingGuard::TooDeep())
    return;
  Settings* settings = GetSettingValues();
  // DisplayXOR is set to 1 further down and no line here puts it back, so that is left to this
  // saver. It must stay alive until the texts are drawn.
  CTemp::Saver<int> displayXor(&settings->DisplayXOR);
  const CFTransform d = ComposePlacement(t);
  CComponentDefinition* definition = GetDefinition(true);
  if (!definition) {
    ReportPaintWarning(QStringLiteral("%1 : definition not found!").arg(m_name));
  } else {
    const COLORREF inheritedColor = dc->GetInheritedColor();
    const int inheritedWidth = dc->GetInheritedWidth();
    const int inheritedLinetype = dc->GetLinetypeIndex();
    // An outer placement with its own colour wins: in a red placement a nested blue one finds a
    // colour already inherited and passes nothing on. If the outer one has no colour of its own,
    // the nested one hands down its own and puts the old values back afterwards.
    const bool passOn = inheritedColor == kNoInheritedColor;
    if (!HasOwnColor())
      settings->DisplayXOR = 1;
    if (passOn) {
      const COLORREF color = HasOwnColor() ? GetEffectiveColor() : kNoInheritedColor;
      const int width = m_useOwnLineStyle && m_width != -1 ? m_width : -1;
      const int linetype = m_useOwnLineStyle ? m_lineType : -1;
      dc->SetInheritedProperties(color, width, linetype);
    }
    if (!m_attributeOnly) {
      // With any other rotation the clip box is ignored and the members are drawn whole.
      if (m_clipBox.size() == 2 && std::abs(d.GetRotation()) < kRotationTolerance) {
        DrawClippedMembers(dc, *definition, d, drawOption);
      } else {
        // The area must be painted before the members, or it would cover them.
        if (m_blotout)
          DrawBlotoutArea(dc, t);
        DrawMembers(dc, *definition, d, drawOption, 0);
      }
    }
    CDrawObjectArray texts;
    BuildAttributeTexts(texts, 0, 0);
    const CFTransform frame = ComposeAttributePlacement(t);
    // The texts are drawn before the inherited values are put back, so they take the placement's
    // colour and line style like the members.
    for (const auto& text : texts) {
      text->SetDrawErase(GetDrawErase());
      text->SetDrawHighlightB(IsHighlighted() || IsDrawHighlightB());
      text->Draw(dc, frame, CFRect(), drawOption, 0);
    }
    if (passOn)
      dc->SetInheritedProperties(inheritedColor, inheritedWidth, inheritedLinetype);
  }
  // Nested placements get no mark, since DrawMembers is called with a mark option of 0. The mark
  // is also drawn when the definition is missing, so the placement can still be seen.
  if (markOption != 0 && t.IsIdentity())
    dc->DrawCrossMark(Vertex(0), GetDrawErase());
}

// ---- Explode

void CComponentPlace::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                                const CFTransform& t) {
  if (NestingGuard::TooDeep())
    return;
  const CComponentDefinition* definition = GetDefinition(true);
  if (!definition)
    return;
  const NestingGuard nesting;
  const CFTransform d = ComposePlacement(t);
  const Settings* settings = GetSettingValues();
  const int destination = settings ? settings->ExplodeDestinationLayer : 0;
  DrawObjectDocument* document = GetDocument();
  const int currentLayer = document ? document->GetCurrentLayerNumber() : 0;
  // -1 lets each piece keep its member's layer. With the placement on layer 5 and layer 3 current,
  // a member on 7 stays on 7 for destination 0, goes to 3 for 1 and to 5 for 2.
  int pieceLayer = -1;
  if (destination == 1)
    pieceLayer = currentLayer;
  else if (destination == 2)
    pieceLayer = GetLayer();
  // Attribute texts have no member layer to keep, so for any destination other than 1 they go to
  // the placement's layer.
  const int textLayer = destination == 1 ? currentLayer : GetLayer();

  std::vector<CDrawObject*> members;
  // When the definition's layers count, members on layers not displayed yield no pieces.
  VisibleMembers(*definition, members);
  for (CDrawObject* member : members) {
    std::unique_ptr<CDrawObject> piece = member->CloneTransformed(d);
    if (!piece)
      continue;
    // A transform can turn coordinates into NaN; such a piece is logged and left out so that it
    // never enters the drawing.
    if (piece->HasNaNVertex()) {
      GetConfigServices().WriteRunLog(QStringLiteral("bogus"));
      continue;
    }
    if (pieceLayer >= 0)
      piece->SetLayer(pieceLayer);
    // Only what the placement sets itself is forced on the piece, so the pieces look as the
    // placement was drawn; the rest stays as the member had it.
    if (HasOwnColor())
      piece->SetColor(GetColor());
    if (m_useOwnLineStyle && m_width != -1)
      piece->SetWidth(m_width);
    if (m_useOwnLineStyle && m_lineType != -1)
      piece->SetLineType(m_lineType);
    piece->SetHighlighted(false);
    result.Add(std::move(piece));
  }
  CDrawObjectArray texts;
  BuildAttributeTexts(texts, 0, 0);
  const CFTransform frame = ComposeAttributePlacement(t);
  for (const auto& text : texts) {
    std::unique_ptr<CDrawObject> piece = text->Clone();
    piece->SetLayer(textLayer);
    piece->Transform(frame);
    result.Add(std::move(piece));
  }
}

// ---- Stored record

void CComponentPlace::WriteAttributes(CArchive& ar) const {
  // Each record is preceded by its size, and ReadAttributes expects one such number per attribute.
  ar << qint32(m_attributes.size());
  for (const CAttribute& attribute : m_attributes) {
    ar << qint32(attribute.GetStoredSize());
    attribute.Write(ar);
  }
}

void CComponentPlace::ReadAttributes(CArchive& ar, int version) {
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  // Each attribute takes at least the 4 bytes of its size, so a damaged count is caught before the
  // loop starts. The wider type keeps the product from overflowing.
  ar.CheckAvailable(quint64(count) * 4);
  m_attributes.clear();
  for (qint32 i = 0; i < count; ++i) {
    qint32 hint = 0;
    // Read to move past it; the attribute finds its own end.
    ar >> hint;
    CAttribute attribute;
    const bool absolute = attribute.Read(ar);
    // Older records kept the size relative to the placement's scale.
    if (!absolute && version >= 3)
      attribute.ScaleSize(m_scale);
    m_attributes.push_back(std::move(attribute));
  }
}

void CComponentPlace::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  const int version = GetFileVersion();
  if (ar.IsStoring()) {
    ar << m_angle << m_scale.cx << m_scale.cy;
    // The tag tells a reader what follows the name: version 3 writes *V3*, and versions above 5
    // still write *V5*. Version 1 has neither tag nor attributes.
    if (version >= 2)
      ar << QStringLiteral("*V%1*").arg(std::min(version, 5));
    ar << m_name;
    if (version >= 2)
      WriteAttributes(ar);
    if (version >= 4) {
      ar << qint32(1) << qint32(m_clipBox.size());
      for (const CFPoint& p : m_clipBox)
        ar << p.x << p.y;
    }
    if (version >= 5) {
      // The extents are stored so that a reader has a box before the definition can be found.
      const CFRect box = Extents();
      m_savedBoxMin = CFPoint(box.left, box.bottom);
      m_savedBoxMax = CFPoint(box.right, box.top);
      const double zero = 0.0;
      // The order and sizes here fix the offsets read below: 0 and 4 for the blot-out values, 16
      // and 24 for the box minimum, 40 and 48 for its maximum, 56 and 60 for the last two.
      ar << qint32(kBlockLength) << qint32(m_blotout) << qint32(m_blotoutColor) << zero;
      ar << m_savedBoxMin.x << m_savedBoxMin.y << zero << m_savedBoxMax.x << m_savedBoxMax.y;
      ar << qint32(m_useOwnLineStyle) << qint32(m_spareWord);
    }
  } else {
    ar >> m_angle >> m_scale.cx >> m_scale.cy;
    QString first;
    ar >> first;
    m_attributes.clear();
    m_clipBox.clear();
    // The first string is either a tag or already the name. From version 5 a tag is always
    // expected; before that only the listed tags count, so a version 3 record starting with "DOOR"
    // is a placement of that name with nothing after it.
    const bool tagged = version >= 5 || (version == 2 && first == QLatin1String("*V2*")) ||
                        (version >= 3 && (first == QLatin1String("*V2*") || first == QLatin1String("*V3*") ||
                                          first == QLatin1String("*V4*")));
    if (version < 2 || !tagged) {
      m_name = first;
    } else {
      ar >> m_name;
      ReadAttributes(ar, version);
      if (version >= 5 || first == QLatin1String("*V4*")) {
        qint32 ignored = 0;
        qint32 corners = 0;
        ar >> ignored >> corners;
        if (corners < 0)
          throw CArchiveException(CArchiveException::generic);
        // Each corner is two doubles, 16 bytes, so a count larger than the remaining data is
        // refused before any point is stored.
        ar.CheckAvailable(quint64(corners) * 16);
        for (qint32 i = 0; i < corners; ++i) {
          CFPoint p;
          ar >> p.x >> p.y;
          m_clipBox.push_back(p);
        }
      }
      if (version >= 5 && first == QLatin1String("*V5*")) {
        m_savedBoxMin = CFPoint();
        m_savedBoxMax = CFPoint();
        qint32 length = 0;
        ar >> length;
        if (length < 0)
          throw CArchiveException(CArchiveException::generic);
        ar.CheckAvailable(quint64(length));
        // Filled with zeros first, so a shorter block leaves its missing fields at 0: with a
        // length of 56 the last two values are 0.
        QByteArray block(kBlockLength, '\0');
        const qint32 taken = std::min(length, kBlockLength);
        if (ar.Read(block.data(), taken) != taken)
          throw CArchiveException(CArchiveException::endOfFile);
        // A longer block is skipped to its end, so the next object starts at the right byte: of 72
        // bytes, 64 are used and 8 passed over.
        ar.Skip(length - taken);
        const auto int32At = [&](int offset) {
          return qFromLittleEndian<qint32>(block.constData() + offset);
        };
        const auto doubleAt = [&](int offset) {
          return qFromLittleEndian<double>(block.constData() + offset);
        };
        m_blotout = int32At(0);
        m_blotoutColor = int32At(4);
        m_savedBoxMin = CFPoint(doubleAt(16), doubleAt(24));
        m_savedBoxMax = CFPoint(doubleAt(40), doubleAt(48));
        m_useOwnLineStyle = int32At(56);
        m_spareWord = int32At(60);
        // Primes the extents cache, so the box is known without measuring members. It lasts until
        // the next InvalidateExtents.
        if (std::hypot(m_savedBoxMax.x - m_savedBoxMin.x, m_savedBoxMax.y - m_savedBoxMin.y) >
            kSavedBoxTolerance)
          ExtentsCache() = BoxOf(m_savedBoxMin, m_savedBoxMax);
      }
    }
  }
  // Reached after storing as well: the record then holds the angle as it was, and the object in
  // memory goes on with the normalized one.
  m_angle = NormalizedAngle(m_angle);
}
