// The draw-object base: construction, copies, the property accessors, layer
// and linetype name reconciliation, extended-value accessors and the protocol
// entries whose base answer belongs to the members.
#include "entities/CDrawObject.h"

#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CompactXData.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityKinds.h"
#include "entities/XDataMgr.h"
#include "util/EntityTypeCodes.h"

#include <cstring>
#include <utility>

// Holds what entities have in common: colour, width, layer, linetype, marks, owning document and
// extended values. Layer and linetype are kept as a number plus a name, and the Reconcile methods
// settle the two against the tables when data comes from another drawing. The GetEffective
// accessors prefer the layer's value where by-layer applies. Extended values live either in a
// compact form kept by the entity's kind or in a list inside m_extras; m_compactXData tells which,
// and writing something the compact form can't take converts it to the list.
IMPLEMENT_SERIAL(CDrawObject, CObject, 1, ClassCategory::entity);

namespace {

constexpr int kPaletteSize = 256;

// The by-layer flags are integer extended values found by these spellings; a changed spelling
// would no longer find flags already set.
const QString kByLayerColor = QStringLiteral("XBLCOLOR");
const QString kByLayerWidth = QStringLiteral("XBLWIDTH");
const QString kByLayerType = QStringLiteral("XBLTYPE");

bool GlobalByLayer() {
  const Settings* configuration = GetSettingValues();
  return configuration && configuration->GlobalByLayer != 0;
}

CLinetypeMgr& Linetypes() { return GetDrawObjectContext().GetLinetypeMgr(); }

// The flag is kept per thread, so reading on one thread doesn't change how objects are constructed
// on another.
thread_local bool t_madeForReading = false;

}  // namespace

// ---- construction and copies

MadeForReading::MadeForReading() : m_outer(std::exchange(t_madeForReading, true)) {}
// Putting back the outer value instead of false lets scopes nest: when an inner one ends, the
// outer one is still in force.
MadeForReading::~MadeForReading() { t_madeForReading = m_outer; }

CDrawObject::CDrawObject() {
  // The names the tables give layer and linetype 0 would only be replaced.
  if (t_madeForReading) {
    m_lineType = 0;
    m_layer = 0;
  } else {
    SetLineType(0);
    SetLayer(0);
  }
  CommonInit();
}

CDrawObject::CDrawObject(COLORREF color, int width, int layer, int lineType)
    : m_color(color), m_width(width) {
  SetLineType(lineType);
  SetLayer(layer);
  CommonInit();
}

// The members the other constructors set through CommonInit keep their defaults.
CDrawObject::CDrawObject(LikeObject, const CDrawObject& like)
    : m_color(like.m_color), m_width(like.m_width), m_layer(like.m_layer), m_lineType(like.m_lineType),
      m_layerName(like.m_layerName), m_lineTypeName(like.m_lineTypeName), m_fileVersion(like.m_fileVersion) {}

CDrawObject::~CDrawObject() = default;

DrawObjectExtras::DrawObjectExtras() = default;
DrawObjectExtras::~DrawObjectExtras() = default;

DrawObjectExtras& CDrawObject::Extras() const {
  // The block is allocated on the first call, even for a const object. Code that only wants to
  // know whether it exists tests m_extras instead.
  if (!m_extras)
    m_extras = std::make_unique<DrawObjectExtras>();
  return *m_extras;
}

void CDrawObject::SetEntityCache(std::unique_ptr<DrawObjectCache> cache) const {
  // A default value is written only into a block that already exists, so storing null or zero
  // never allocates one. The three setters below follow the same rule.
  if (cache || m_extras)
    Extras().entityCache = std::move(cache);
}

void CDrawObject::SetStoredValue(double value) {
  if (value != 0.0 || m_extras)
    Extras().storedValue = value;
}

void CDrawObject::SetStoredInt(int value) {
  if (value != 0 || m_extras)
    Extras().storedInt = value;
}

void CDrawObject::SetRecordVersion(int version) {
  if (version != 0 || m_extras)
    Extras().recordVersion = version;
}

// Colour, width, layer, linetype and their names are left alone here, because the constructors set
// them before the call; resetting them would discard the constructor's arguments.
void CDrawObject::CommonInit() {
  const DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  m_fileVersion = document ? document->GetFileVersion() : 1;
  m_objectId = 0;
  m_createLevel = 0;
  m_eraseLevel = 0;
  m_drawHighlightA = m_drawHighlightB = m_drawErase = m_eraseDithered = m_keepColor = 0;
  m_plainPen = 0;
  m_compactXData = 0;
  m_colorIndex = -1;
  m_vertices.clear();
  m_extras.reset();
}

void CDrawObject::Assign(const CDrawObject* other) {
  if (!other || other == this)
    return;
  m_color = other->m_color;
  m_width = other->m_width;
  m_lineType = other->m_lineType;
  m_layer = other->m_layer;
  m_eraseState = other->m_eraseState;
  m_highlighted = other->m_highlighted;
  // The id goes along, so a copy carries the source's id until it is given another.
  m_objectId = other->m_objectId;
  m_vertices = other->m_vertices;
  m_document = other->m_document;
  m_layerName = other->m_layerName;
  m_lineTypeName = other->m_lineTypeName;
  // The setters overwrite an older value where the extras block exists, but don't create the block
  // for a zero.
  SetRecordVersion(other->GetRecordVersion());
  SetStoredInt(other->GetStoredInt());
  m_colorIndex = -1;
  const CompactXDataForm* compact = CompactForm();
  // The compact form is copied directly when this kind has one and accepts the source. Any list is
  // dropped then, so that one form alone holds the values.
  if (other->m_compactXData && compact && compact->CopyCompactXData(*this, *other)) {
    if (m_extras)
      m_extras->xData.reset();
    m_compactXData = 1;
    return;
  }
  // From here the target ends with a list or with nothing. Its own compact values go first,
  // because a flag left set would make the getters pass over the new list.
  if (m_compactXData && compact) {
    m_compactXData = 0;
    compact->DropCompactXData(*this);
  }
  // The source keeps its own form: a copy into another kind gets the list.
  std::unique_ptr<XDataMgr> list;
  if (const CompactXDataForm* source = other->CompactForm(); other->m_compactXData && source)
    list = source->MakeCompactXDataList(*other);
  else if (other->m_extras && other->m_extras->xData)
    list = other->m_extras->xData->Duplicate();
  if (list)
    Extras().xData = std::move(list);
  else if (m_extras)
    m_extras->xData.reset();
}

std::unique_ptr<CDrawObject> CDrawObject::Clone() const {
  // The copy is a plain CDrawObject, so a derived kind has to override this to keep its type.
  auto copy = std::make_unique<CDrawObject>();
  copy->Assign(this);
  return copy;
}

std::unique_ptr<CDrawObject> CDrawObject::CloneTransformed(const CFTransform& t) const {
  std::unique_ptr<CDrawObject> copy = Clone();
  copy->Transform(t);
  return copy;
}

std::unique_ptr<CDrawObject> CDrawObject::Duplicate() const {
  std::unique_ptr<CDrawObject> copy = Clone();
  // Unlike a clone, a duplicate of an erased or highlighted object starts unerased and without
  // marks.
  copy->m_eraseState = 0;
  copy->m_highlighted = 0;
  copy->m_drawHighlightA = copy->m_drawHighlightB = copy->m_drawErase = copy->m_eraseDithered = 0;
  return copy;
}

// The base has no end to move, so this and ExtendEnd answer with an unchanged copy rather than
// null.
std::unique_ptr<CDrawObject> CDrawObject::ExtendStart(double /*parameter*/) const {
  return Clone();
}

std::unique_ptr<CDrawObject> CDrawObject::ExtendEnd(double /*parameter*/) const {
  return Clone();
}

// ---- document

DrawObjectDocument* CDrawObject::GetDocument() const {
  // The current document is remembered on the first call and stays the owner even when another one
  // becomes current later.
  if (!m_document)
    m_document = GetDrawObjectContext().GetCurrentDocument();
  return m_document;
}

namespace {

// The owning document, else the current one, without keeping it: an object
// built in memory stays free of any document.
DrawObjectDocument* DocumentOf(DrawObjectDocument* own) {
  return own ? own : GetDrawObjectContext().GetCurrentDocument();
}

CLayerTable* LayersOf(DrawObjectDocument* own) {
  DrawObjectDocument* document = DocumentOf(own);
  // Null means there is neither an owner nor a current document, so callers have to test the
  // result.
  return document ? &document->GetLayerTable() : nullptr;
}

}  // namespace

// ---- colour

void CDrawObject::SetColor(COLORREF rgb) {
  m_color = rgb;
  // The cached index belongs to the old colour; -1 makes GetColorIndex look up the new one.
  m_colorIndex = -1;
}

bool CDrawObject::HasOwnColor() const {
  return m_color != kColorByLayer;
}

int CDrawObject::GetColorIndex() const {
  if (m_colorIndex == -1)
    m_colorIndex = RGBToColorIndex(m_color);
  return m_colorIndex;
}

void CDrawObject::SetColorIndex(int index) {
  // An index outside 0 to 255 changes nothing and reports nothing; a caller that needs to know
  // compares GetColorIndex afterwards.
  if (index < 0 || index >= kPaletteSize)
    return;
  m_colorIndex = index;
  m_color = ColorIndexToRGB(index);
}

COLORREF CDrawObject::GetEffectiveColor() const {
  if (IsColorByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_document)) {
      // A table answer of -1 means the layer gives no colour, and the entity's own is used. Width
      // and linetype follow the same pattern.
      const int number = layers->GetLayerColor(GetLayer());
      if (number != -1)
        return ColorIndexToRGB(number);
    }
  }
  return m_color;
}

int CDrawObject::GetEffectiveColorIndex() const {
  if (IsColorByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_document)) {
      const int number = layers->GetLayerColor(GetLayer());
      if (number != -1)
        return number;
    }
  }
  return GetColorIndex();
}

// ---- width

void CDrawObject::SetWidth(int width) {
  m_width = width;
}

int CDrawObject::GetEffectiveWidth() const {
  if (IsWidthByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_document)) {
      const int width = layers->GetLayerWidth(GetLayer());
      if (width != -1)
        return width;
    }
  }
  return m_width;
}

// ---- layer

int CDrawObject::GetLayer() const {
  // -1 marks a layer known by name only. A number found is kept; an unknown name gives -1 again,
  // so the next call repeats the search.
  if (m_layer == -1) {
    if (const CLayerTable* layers = LayersOf(m_document))
      m_layer = layers->FindLayer(m_layerName.Text());
  }
  return m_layer;
}

int CDrawObject::GetPartLayer(int /*part*/) const {
  return GetLayer();
}

void CDrawObject::SetLayer(int layer) {
  m_layer = layer;
  // The name is cleared first, so a number without a name in the table doesn't keep the previous
  // layer's name.
  m_layerName.Clear();
  if (const CLayerTable* layers = LayersOf(m_document)) {
    if (layers->HasName(layer)) {
      QString name;
      layers->GetLayerName(layer, name);
      m_layerName = name;
    }
  }
}

void CDrawObject::SetLayerByText(const QString& text) {
  bool isNumber = false;
  // A number wins over a name: " 12 " means layer 12 even if some layer is named "12". Other text
  // is looked up, and an unknown name or a missing table gives layer -1.
  const int number = text.trimmed().toInt(&isNumber);
  if (isNumber) {
    SetLayer(number);
    return;
  }
  const CLayerTable* layers = LayersOf(m_document);
  SetLayer(layers ? layers->FindLayer(text) : -1);
}

void CDrawObject::ClearLayerNameIfSame(const QString& name) {
  // An empty argument clears the name whatever it is.
  if (name.isEmpty() || name == m_layerName.Text())
    m_layerName.Clear();
}

bool CDrawObject::IsOnLayer(int layer) const {
  return GetLayer() == layer;
}

void CDrawObject::MarkLayerUsed(CLayerTable& table) {
  if (!IsErased())
    table.SetLayerUsed(GetLayer(), true);
}

// ---- linetype

int CDrawObject::GetLineType() const {
  // m_lineType isn't changed by this case, so code reading the member directly still sees the
  // stored number.
  if (GetTypeCode() == EntityType::kComponentPlacement && m_color == kColorByLayer && m_fileVersion < 4)
    return 99;
  return m_lineType;
}

void CDrawObject::SetLineType(int lineType) {
  m_lineType = lineType;
  const CLinetypeMgr& linetypes = Linetypes();
  const QString name = linetypes.GetLinetypeName(lineType);
  if (!name.isEmpty())
    m_lineTypeName = name;
  // A linetype with non-zero flags is held by name: its number becomes 0, and LookupLineType and
  // ResolveLineTypeNumber find it again through the name.
  if (linetypes.GetLinetypeFlags(lineType) != 0)
    m_lineType = 0;
}

bool CDrawObject::LookupLineType(int& number) const {
  // Set first, so that number is 0 on each false answer: no linetype used, name not found, or a
  // linetype without flags.
  number = 0;
  if (!UsesLineType())
    return false;
  int found = 0;
  const CLinetypeMgr& linetypes = Linetypes();
  if (!linetypes.FindLinetype(m_lineTypeName.Text(), m_lineType, found))
    return false;
  if (linetypes.GetLinetypeFlags(found) == 0)
    return false;
  number = found;
  return true;
}

int CDrawObject::ResolveLineTypeNumber() const {
  if (m_lineType != 0)
    return m_lineType;
  if (m_lineTypeName.IsEmpty())
    return 0;
  int found = 0;
  return Linetypes().FindLinetype(m_lineTypeName.Text(), m_lineType, found) ? found : 0;
}

int CDrawObject::GetDrawLineType() const {
  // The stored number serves except in a dithered erase without highlight B. There a flagged
  // linetype found by name comes first, then the configured index.
  if (m_drawHighlightB || !m_eraseDithered)
    return m_lineType;
  int number = 0;
  if (LookupLineType(number))
    return number;
  const Settings* configuration = GetSettingValues();
  return configuration ? configuration->DitherLtypeIndex : 9;
}

int CDrawObject::GetEffectiveLineType() const {
  if (IsLineTypeByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_document)) {
      const int lineType = layers->GetLayerLineType(GetLayer());
      if (lineType != -1)
        return lineType;
    }
  }
  return GetDrawLineType();
}

void CDrawObject::GetEffectiveLineTypeName(QString& name) const {
  if (IsLineTypeByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_document)) {
      const int lineType = layers->GetLayerLineType(GetLayer());
      if (lineType != -1) {
        name = Linetypes().GetLinetypeName(lineType);
        return;
      }
    }
  }
  name = m_lineTypeName.Text();
}

const LinetypeFileLine* CDrawObject::GetLineTypeRecord() const {
  const CLinetypeMgr& linetypes = Linetypes();
  int found = 0;
  return linetypes.FindLinetype(m_lineTypeName.Text(), m_lineType, found) ? linetypes.GetRecord(found)
                                                                          : nullptr;
}

bool CDrawObject::UsesLineType() const {
  return !IsDegenerate();
}

// ---- by-layer flags

bool CDrawObject::IsColorByLayer() const { return GetXDataInt(kByLayerColor, 0, false) == 1; }
// The compact form holds no integers, so an entity using it answers false to all three flag
// queries.
bool CDrawObject::IsWidthByLayer() const { return GetXDataInt(kByLayerWidth, 0, false) == 1; }
bool CDrawObject::IsLineTypeByLayer() const { return GetXDataInt(kByLayerType, 0, false) == 1; }
// Setting a flag, even to false, goes through GetXDataMgr and so turns compact values into a list.
void CDrawObject::SetColorByLayer(bool flag) { SetXDataInt(kByLayerColor, 0, flag ? 1 : 0); }
void CDrawObject::SetWidthByLayer(bool flag) { SetXDataInt(kByLayerWidth, 0, flag ? 1 : 0); }
void CDrawObject::SetLineTypeByLayer(bool flag) { SetXDataInt(kByLayerType, 0, flag ? 1 : 0); }

// ---- matching properties

void CDrawObject::MatchProperties(CDrawObject* source) {
  if (!source)
    return;
  // A source whose colour is by-layer passes none on, and this entity keeps its own.
  if (source->HasOwnColor())
    SetColorIndex(source->GetColorIndex());
  SetLayer(source->GetLayer());
  // SetLayer took the name from the table; with reconciling off this call replaces it with the
  // source's name, even an empty one.
  ReconcileLayer(source->m_layerName.Text(), false);
  SetLineType(source->GetDrawLineType());
  // An empty name is ignored; any other may replace the number just set with the one the table
  // finds for it.
  ReconcileLineType(source->m_lineTypeName.Text());
  SetWidth(source->m_width);
}

// ---- marks

void CDrawObject::MarkErased(int level) {
  m_eraseState = level;
  m_drawErase = 0;
  m_eraseDithered = 0;
}

// ---- extended values

void CDrawObject::ExpandCompactXData() const {
  const CompactXDataForm* compact = CompactForm();
  if (!m_compactXData || compact == nullptr)
    return;
  // The list is built before the flag and the compact values are dropped, since those values are
  // its source.
  std::unique_ptr<XDataMgr> list = compact->MakeCompactXDataList(*this);
  m_compactXData = 0;
  compact->DropCompactXData(*this);
  Extras().xData = std::move(list);
}

XDataMgr& CDrawObject::GetXDataMgr() {
  // Asking for the list ends the compact form, so this is meant for writing. The getters below
  // answer from the compact form directly and leave it in place.
  ExpandCompactXData();
  DrawObjectExtras& extras = Extras();
  if (!extras.xData)
    extras.xData = std::make_unique<XDataMgr>();
  return *extras.xData;
}

void CDrawObject::SetXData(std::unique_ptr<XDataMgr> xdata) {
  // The whole list replaced: an entity's own form goes with the old one.
  if (const CompactXDataForm* compact = CompactForm(); m_compactXData && compact) {
    m_compactXData = 0;
    compact->DropCompactXData(*this);
  }
  if (xdata || m_extras)
    Extras().xData = std::move(xdata);
}

double CDrawObject::GetXDataDouble(const QString& name, int occurrence) const {
  if (m_compactXData) {
    double value = 0.0;
    // The compact form has at most one value per name, so only occurrence 0 can be found. A
    // missing value reads as 0.0 like a stored zero; CountXDataDoubles tells them apart.
    return occurrence == 0 && CompactForm()->FindCompactDouble(*this, name, value) ? value : 0.0;
  }
  return FindXDataMgr() ? FindXDataMgr()->GetDouble(name, occurrence) : 0.0;
}

void CDrawObject::SetXDataDouble(const QString& name, int occurrence, double value) {
  const CompactXDataForm* compact = CompactForm();
  // The compact form is tried only while no list exists and for the first occurrence. If the kind
  // refuses the value, the call below converts what is there and stores it in the list.
  if (occurrence == 0 && !(m_extras && m_extras->xData) && compact &&
      compact->SetCompactDouble(*this, name, value))
    return;
  GetXDataMgr().SetDouble(name, occurrence, value);
}

// Adding can give a second value under one name, which the compact form can't hold, so this goes
// straight to the list.
void CDrawObject::AddXDataDouble(const QString& name, double value) { GetXDataMgr().AddDouble(name, value); }

int CDrawObject::CountXDataDoubles(const QString& name) const {
  if (m_compactXData) {
    double value = 0.0;
    return CompactForm()->FindCompactDouble(*this, name, value) ? 1 : 0;
  }
  return FindXDataMgr() ? FindXDataMgr()->CountDoubles(name) : 0;
}

void CDrawObject::RemoveXDataDoubles(const QString& name) {
  double value = 0.0;
  // The list holds none of them: nothing to take away.
  if (m_compactXData && !CompactForm()->FindCompactDouble(*this, name, value))
    return;
  // In compact form this is reached only when the name is present; the values are then converted
  // to a list and the name taken out of it.
  GetXDataMgr().RemoveDoubles(name);
}

QString CDrawObject::GetXDataString(const QString& name, int occurrence) const {
  if (m_compactXData) {
    QString value;
    return occurrence == 0 && CompactForm()->FindCompactString(*this, name, value) ? value : QString();
  }
  return FindXDataMgr() ? FindXDataMgr()->GetString(name, occurrence) : QString();
}

void CDrawObject::SetXDataString(const QString& name, int occurrence, const QString& value) {
  const CompactXDataForm* compact = CompactForm();
  if (occurrence == 0 && !(m_extras && m_extras->xData) && compact &&
      compact->SetCompactString(*this, name, value))
    return;
  GetXDataMgr().SetString(name, occurrence, value);
}

void CDrawObject::RemoveXDataString(const QString& name) {
  QString value;
  // Checking first keeps the compact form when there is nothing to remove.
  if (m_compactXData && !CompactForm()->FindCompactString(*this, name, value))
    return;
  GetXDataMgr().RemoveStrings(name);
}

int CDrawObject::GetXDataInt(const QString& name, int occurrence, bool missingIsMinusOne) const {
  // An entity's own form holds no integers.
  if (m_compactXData)
    return missingIsMinusOne ? -1 : 0;
  const XDataMgr* xData = FindXDataMgr();
  if (!xData)
    return missingIsMinusOne ? -1 : 0;
  // The caller chooses how an absent value reads, -1 or 0. The by-layer flags choose 0, so an
  // unset flag counts as off.
  return xData->GetInt(name, occurrence, missingIsMinusOne);
}

int CDrawObject::CountXDataInts(const QString& name) const {
  if (m_compactXData)
    return 0;
  const XDataMgr* xData = FindXDataMgr();
  return xData ? xData->Count(name, XData::kindInt) : 0;
}

void CDrawObject::SetXDataInt(const QString& name, int occurrence, int value) {
  GetXDataMgr().SetInt(name, occurrence, value);
}

void CDrawObject::RemoveXDataInt(const QString& name) {
  if (m_compactXData)
    return;
  GetXDataMgr().RemoveInts(name);
}

const char* CDrawObject::GetXDataBlob(const QString& name, int occurrence, int& length) const {
  // Set before the search, so a compact form without the blob answers null with length 0.
  length = 0;
  if (m_compactXData) {
    const QByteArray* bytes = occurrence == 0 ? CompactForm()->FindCompactBlob(*this, name) : nullptr;
    if (bytes == nullptr || bytes->isEmpty())
      return nullptr;
    length = int(bytes->size());
    // The bytes aren't copied, so the pointer is good only until the extended values change.
    return bytes->constData();
  }
  return FindXDataMgr() ? FindXDataMgr()->GetBlob(name, occurrence, length) : nullptr;
}

void CDrawObject::SetXDataBlob(const QString& name, int occurrence, const char* bytes, int length) {
  GetXDataMgr().SetBlob(name, occurrence, bytes, length);
}

void CDrawObject::RemoveXDataBlob(const QString& name) {
  if (m_compactXData && CompactForm()->FindCompactBlob(*this, name) == nullptr)
    return;
  GetXDataMgr().RemoveBlobs(name);
}

// ---- reconciliation of names from another drawing

namespace {

QString NameOrUnnamed(const QString& name) { return name.isEmpty() ? QStringLiteral("<UN-NAMED>") : name; }

QString MovedMessage(int oldLayer, const QString& oldName, int newLayer, const QString& newName) {
  // All four texts go in with one arg call, so a layer name that itself contains "%1" isn't
  // expanded.
  return QStringLiteral("Incoming data on Layer (%1  %2) now on Layer (%3  %4)")
      .arg(QString::number(oldLayer), oldName, QString::number(newLayer), newName);
}

}  // namespace

void CDrawObject::ReconcileLayer(const QString& name, bool reconcile) {
  DrawObjectContext& context = GetDrawObjectContext();
  DrawObjectDocument* document = DocumentOf(m_document);
  // Only the name is taken and no table is touched in these cases. The nesting counter is above 0
  // while a definition reads its members.
  if (!reconcile || !document || context.GetNestingCounter() > 0 || context.IsReconcileSuppressed()) {
    m_layerName = name;
    return;
  }
  if (document->GetLoadLayer() >= 0)
    return;

  CLayerTable& layers = document->GetLayerTable();
  const Settings* configuration = GetSettingValues();
  const int mode = configuration ? configuration->MergeConflictMode : 0;
  const int offset = configuration ? configuration->MergeLayerOffset : 0;
  const int oldLayer = m_layer;
  const QString oldName = m_layerName.Text();
  const bool merging = document->IsMerging();
  // While merging, mode 2 moves a conflicting layer to another number and mode 3 shifts the number
  // by the offset. Otherwise the number stays and the name gives way.
  const bool renumber = merging && mode == 2;
  // The sum is made in 64 bits so that it can't overflow. Layer 5 with offset 100 gives 105; a
  // result below 0 or not under the maximum count switches the shift off.
  const qint64 offsetLayer = qint64(oldLayer) + offset;
  const bool applyOffset = merging && mode == 3 && offsetLayer >= 0 && offsetLayer < tv::MaxLayerCount();

  if (name.isEmpty()) {
    // Without an incoming name there is no conflict to settle, so only the shift applies.
    if (applyOffset) {
      m_layer = int(offsetLayer);
      document->AddIncomingMessage(QStringLiteral("Incoming data on Layer (%1) now on Layer (%2)")
                                       .arg(QString::number(oldLayer), QString::number(m_layer)));
    }
    return;
  }
  m_layerName = name;

  if (applyOffset) {
    int newLayer = int(offsetLayer);
    if (!oldName.isEmpty()) {
      // The new name is built from the one held on entry: "WALLS" with offset 100 becomes
      // "WALLS+100".
      m_layerName = QStringLiteral("%1+%2").arg(oldName, QString::number(offset));
      const int known = layers.FindLayer(m_layerName.Text());
      // An existing layer of that name is used instead of the shifted number, which keeps objects
      // sharing the name on one layer.
      if (known == -1)
        layers.SetLayerName(newLayer, m_layerName.Text());
      else
        newLayer = known;
    }
    m_layer = newLayer;
    document->AddIncomingMessage(
        MovedMessage(oldLayer, NameOrUnnamed(oldName), newLayer, NameOrUnnamed(m_layerName.Text())));
    return;
  }

  const int known = layers.FindLayer(name);
  if (known == -1) {
    // An unnamed number simply takes the incoming name, so nothing moves and no message is needed.
    if (!layers.HasName(m_layer)) {
      layers.SetLayerName(m_layer, name);
    } else if (renumber) {
      const int freeLayer = layers.GetFirstFreeLayer();
      // Once the free layer has the name, later objects carrying it are found by FindLayer and
      // follow through the branch for known names.
      layers.SetLayerName(freeLayer, name);
      document->AddIncomingMessage(MovedMessage(oldLayer, name, freeLayer, name));
      m_layer = freeLayer;
    } else {
      QString tableName;
      layers.GetLayerName(m_layer, tableName);
      document->AddIncomingMessage(MovedMessage(m_layer, name, m_layer, tableName));
      m_layerName = tableName;
    }
  } else if (known != m_layer) {
    // The name exists under another number. Renumbering follows the table, so a name known as
    // layer 8 moves the object from 5 to 8; otherwise it stays on 5 and loses the name.
    if (renumber) {
      document->AddIncomingMessage(
          QStringLiteral("Incoming data on Layer (%1) - layer index changed to %2").arg(name, QString::number(known)));
      m_layer = known;
    } else {
      document->AddIncomingMessage(
          QStringLiteral("Incoming data on Layer (%1  %2) now on Layer (%3  <Un-named>)")
              .arg(QString::number(m_layer), name, QString::number(m_layer)));
      m_layerName.Clear();
    }
  }
}

bool CDrawObject::ReconcileLineType(const QString& name) {
  if (name.isEmpty())
    return false;
  // The name is kept even when the search fails, so a later lookup can still find the linetype;
  // the number is unchanged then.
  m_lineTypeName = name;
  int found = 0;
  if (!Linetypes().FindLinetype(name, m_lineType, found))
    return false;
  m_lineType = found;
  return true;
}

void CDrawObject::ReresolveLayerName() {
  // Only an owning document counts here, not the current one, so an object without an owner keeps
  // its name.
  const DrawObjectDocument* document = m_document;
  if (m_layerName.IsEmpty() || !document)
    return;
  const CLayerTable& layers = m_document->GetLayerTable();
  if (layers.LayerFromText(m_layerName.Text()) == m_layer)
    return;
  // On a mismatch the number wins: the name becomes the table's name for it, or empty if it has
  // none.
  m_layerName = layers.HasName(m_layer) ? layers.LayerName(m_layer) : QString();
}

void CDrawObject::CopyStoredBlock(void* target, const void* source, int storedLength, int expectedLength) {
  // The shorter length is copied. With 40 bytes stored and 48 expected, the last 8 bytes of the
  // target keep their values, so the caller has to set them beforehand.
  const int length = std::min(storedLength, expectedLength);
  if (length > 0)
    std::memcpy(target, source, size_t(length));
}

// ---- protocol entries answered from the members

void CDrawObject::Explode(CDrawObjectArray& result) { ExplodeXf(nullptr, result, GetIdentityMatrix()); }

int CDrawObject::GetStoredTypeCode(int /*fileVersion*/) const { return GetTypeCode(); }

int CDrawObject::GetPolylineSegments() const { return EntityKindOf(*this).polylineSegments; }

double CDrawObject::GetChordFactor() const { return EntityKindOf(*this).chordFactor; }

double CDrawObject::GetCharacteristicSize() const {
  return GetLengthXf(GetIdentityMatrix());
}

// By default nothing is added: points and count stay as they were passed in.
void CDrawObject::GetDevicePoints(CWorldDC* /*dc*/, const CFTransform& /*t*/,
                                  std::vector<CFPoint>& /*points*/, int& /*count*/) const {}
