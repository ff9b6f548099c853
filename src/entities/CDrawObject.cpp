// The draw-object base: construction, copies, the property accessors, layer
// and linetype name reconciliation, extended-value accessors and the protocol
// entries whose base answer belongs to the members.
#include "entities/CDrawObject.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "drawing/CLayerTable.h"
#include "drawing/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityTypeCodes.h"
#include "entities/XDataMgr.h"

#include <cstring>

IMPLEMENT_SERIAL(CDrawObject, CObject, 1, ClassCategory::entity);

namespace {

constexpr int kPaletteSize = 256;

const QString kByLayerColor = QStringLiteral("XBLCOLOR");
const QString kByLayerWidth = QStringLiteral("XBLWIDTH");
const QString kByLayerType = QStringLiteral("XBLTYPE");

bool GlobalByLayer() {
  const CConfiguration* configuration = GetConfiguration();
  return configuration && configuration->GlobalByLayer != 0;
}

CLinetypeMgr& Linetypes() { return GetDrawObjectContext().GetLinetypeMgr(); }

}  // namespace

// ---- construction and copies

CDrawObject::CDrawObject() {
  SetLineType(0);
  SetLayer(0);
  CommonInit();
}

CDrawObject::CDrawObject(COLORREF color, int width, int layer, int lineType) : m_Color(color), m_Width(width) {
  SetLineType(lineType);
  SetLayer(layer);
  CommonInit();
}

CDrawObject::~CDrawObject() = default;

void CDrawObject::CommonInit() {
  const DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  m_FileVersion = document ? document->GetFileVersion() : 1;
  m_StoredValue = 0.0;
  m_RecordVersion = 0;
  m_StoredInt = 0;
  m_ObjectId = 0;
  m_CreateLevel = 0;
  m_EraseLevel = 0;
  m_DrawHighlightA = m_DrawHighlightB = m_DrawErase = m_EraseDithered = m_KeepColor = 0;
  m_PlainPen = 0;
  m_ColorIndex = -1;
  m_Vertices.clear();
  m_pXData.reset();
}

void CDrawObject::Assign(const CDrawObject* other) {
  if (!other || other == this)
    return;
  m_Color = other->m_Color;
  m_Width = other->m_Width;
  m_LineType = other->m_LineType;
  m_Layer = other->m_Layer;
  m_EraseState = other->m_EraseState;
  m_Highlighted = other->m_Highlighted;
  m_ObjectId = other->m_ObjectId;
  m_Vertices = other->m_Vertices;
  m_pDocument = other->m_pDocument;
  m_LayerName = other->m_LayerName;
  m_LineTypeName = other->m_LineTypeName;
  m_RecordVersion = other->m_RecordVersion;
  m_StoredInt = other->m_StoredInt;
  m_ColorIndex = -1;
  m_pXData = other->m_pXData ? other->m_pXData->Duplicate() : nullptr;
}

std::unique_ptr<CDrawObject> CDrawObject::Clone() const {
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
  copy->m_EraseState = 0;
  copy->m_Highlighted = 0;
  copy->m_DrawHighlightA = copy->m_DrawHighlightB = copy->m_DrawErase = copy->m_EraseDithered = 0;
  return copy;
}

std::unique_ptr<CDrawObject> CDrawObject::ExtendStart(double /*parameter*/) { return Clone(); }

std::unique_ptr<CDrawObject> CDrawObject::ExtendEnd(double /*parameter*/) { return Clone(); }

// ---- document

DrawObjectDocument* CDrawObject::GetDocument() const {
  if (!m_pDocument)
    m_pDocument = GetDrawObjectContext().GetCurrentDocument();
  return m_pDocument;
}

namespace {

// The owning document, else the current one, without keeping it: an object
// built in memory stays free of any document.
DrawObjectDocument* DocumentOf(DrawObjectDocument* own) {
  return own ? own : GetDrawObjectContext().GetCurrentDocument();
}

CLayerTable* LayersOf(DrawObjectDocument* own) {
  DrawObjectDocument* document = DocumentOf(own);
  return document ? &document->GetLayerTable() : nullptr;
}

}  // namespace

// ---- colour

void CDrawObject::SetColor(COLORREF rgb) {
  m_Color = rgb;
  m_ColorIndex = -1;
}

bool CDrawObject::HasOwnColor() const { return m_Color != kColorByLayer; }

int CDrawObject::GetColorIndex() const {
  if (m_ColorIndex == -1)
    m_ColorIndex = RGBToColorIndex(m_Color);
  return m_ColorIndex;
}

void CDrawObject::SetColorIndex(int index) {
  if (index < 0 || index >= kPaletteSize)
    return;
  m_ColorIndex = index;
  m_Color = ColorIndexToRGB(index);
}

COLORREF CDrawObject::GetEffectiveColor() {
  if (IsColorByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_pDocument)) {
      const int number = layers->GetLayerColor(GetLayer());
      if (number != -1)
        return ColorIndexToRGB(number);
    }
  }
  return m_Color;
}

int CDrawObject::GetEffectiveColorIndex() {
  if (IsColorByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_pDocument)) {
      const int number = layers->GetLayerColor(GetLayer());
      if (number != -1)
        return number;
    }
  }
  return GetColorIndex();
}

// ---- width

void CDrawObject::SetWidth(int width) { m_Width = width; }

int CDrawObject::GetEffectiveWidth() {
  if (IsWidthByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_pDocument)) {
      const int width = layers->GetLayerWidth(GetLayer());
      if (width != -1)
        return width;
    }
  }
  return m_Width;
}

// ---- layer

int CDrawObject::GetLayer() const {
  if (m_Layer == -1) {
    if (const CLayerTable* layers = LayersOf(m_pDocument))
      m_Layer = layers->FindLayer(m_LayerName);
  }
  return m_Layer;
}

int CDrawObject::GetPartLayer(int /*part*/) { return GetLayer(); }

void CDrawObject::SetLayer(int layer) {
  m_Layer = layer;
  m_LayerName.clear();
  if (const CLayerTable* layers = LayersOf(m_pDocument)) {
    if (layers->HasName(layer))
      layers->GetLayerName(layer, m_LayerName);
  }
}

void CDrawObject::SetLayerByText(const QString& text) {
  bool isNumber = false;
  const int number = text.trimmed().toInt(&isNumber);
  if (isNumber) {
    SetLayer(number);
    return;
  }
  const CLayerTable* layers = LayersOf(m_pDocument);
  SetLayer(layers ? layers->FindLayer(text) : -1);
}

void CDrawObject::ClearLayerNameIfSame(const QString& name) {
  if (name.isEmpty() || name == m_LayerName)
    m_LayerName.clear();
}

bool CDrawObject::IsOnLayer(int layer) { return GetLayer() == layer; }

void CDrawObject::MarkLayerUsed(CLayerTable& table) {
  if (!IsErased())
    table.SetLayerUsed(GetLayer(), true);
}

// ---- linetype

int CDrawObject::GetLineType() const {
  if (GetTypeCode() == EntityType::kComponentPlacement && m_Color == kColorByLayer && m_FileVersion < 4)
    return 99;
  return m_LineType;
}

void CDrawObject::SetLineType(int lineType) {
  m_LineType = lineType;
  const CLinetypeMgr& linetypes = Linetypes();
  const QString name = linetypes.GetLinetypeName(lineType);
  if (!name.isEmpty())
    m_LineTypeName = name;
  if (linetypes.GetLinetypeFlags(lineType) != 0)
    m_LineType = 0;
}

bool CDrawObject::LookupLineType(int& number) {
  number = 0;
  if (!UsesLineType())
    return false;
  int found = 0;
  const CLinetypeMgr& linetypes = Linetypes();
  if (!linetypes.FindLinetype(m_LineTypeName, m_LineType, found))
    return false;
  if (linetypes.GetLinetypeFlags(found) == 0)
    return false;
  number = found;
  return true;
}

int CDrawObject::ResolveLineTypeNumber() const {
  if (m_LineType != 0)
    return m_LineType;
  if (m_LineTypeName.isEmpty())
    return 0;
  int found = 0;
  return Linetypes().FindLinetype(m_LineTypeName, m_LineType, found) ? found : 0;
}

int CDrawObject::GetDrawLineType() {
  if (m_DrawHighlightB || !m_EraseDithered)
    return m_LineType;
  int number = 0;
  if (LookupLineType(number))
    return number;
  const CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->DitherLtypeIndex : 9;
}

int CDrawObject::GetEffectiveLineType() {
  if (IsLineTypeByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_pDocument)) {
      const int lineType = layers->GetLayerLineType(GetLayer());
      if (lineType != -1)
        return lineType;
    }
  }
  return GetDrawLineType();
}

void CDrawObject::GetEffectiveLineTypeName(QString& name) {
  if (IsLineTypeByLayer() || GlobalByLayer()) {
    if (const CLayerTable* layers = LayersOf(m_pDocument)) {
      const int lineType = layers->GetLayerLineType(GetLayer());
      if (lineType != -1) {
        name = Linetypes().GetLinetypeName(lineType);
        return;
      }
    }
  }
  name = m_LineTypeName;
}

const LinetypeFileLine* CDrawObject::GetLineTypeRecord() {
  const CLinetypeMgr& linetypes = Linetypes();
  int found = 0;
  return linetypes.FindLinetype(m_LineTypeName, m_LineType, found) ? linetypes.GetRecord(found) : nullptr;
}

bool CDrawObject::UsesLineType() { return !IsDegenerate(); }

bool CDrawObject::UsesLineTypeThrough() { return UsesLineType(); }

// ---- by-layer flags

bool CDrawObject::IsColorByLayer() const { return GetXDataInt(kByLayerColor, 0, false) == 1; }
bool CDrawObject::IsWidthByLayer() const { return GetXDataInt(kByLayerWidth, 0, false) == 1; }
bool CDrawObject::IsLineTypeByLayer() const { return GetXDataInt(kByLayerType, 0, false) == 1; }
void CDrawObject::SetColorByLayer(bool flag) { SetXDataInt(kByLayerColor, 0, flag ? 1 : 0); }
void CDrawObject::SetWidthByLayer(bool flag) { SetXDataInt(kByLayerWidth, 0, flag ? 1 : 0); }
void CDrawObject::SetLineTypeByLayer(bool flag) { SetXDataInt(kByLayerType, 0, flag ? 1 : 0); }

// ---- matching properties

void CDrawObject::MatchProperties(CDrawObject* source) {
  if (!source)
    return;
  if (source->HasOwnColor())
    SetColorIndex(source->GetColorIndex());
  SetLayer(source->GetLayer());
  ReconcileLayer(source->m_LayerName, false);
  SetLineType(source->GetDrawLineType());
  ReconcileLineType(source->m_LineTypeName);
  SetWidth(source->m_Width);
}

void CDrawObject::MatchPropertiesThrough(CDrawObject* source) { MatchProperties(source); }

// ---- marks

void CDrawObject::MarkErased(int level) {
  m_EraseState = level;
  m_DrawErase = 0;
  m_EraseDithered = 0;
}

// ---- extended values

XDataMgr& CDrawObject::GetXDataMgr() {
  if (!m_pXData)
    m_pXData = std::make_unique<XDataMgr>();
  return *m_pXData;
}

double CDrawObject::GetXDataDouble(const QString& name, int occurrence) const {
  return m_pXData ? m_pXData->GetDouble(name, occurrence) : 0.0;
}

void CDrawObject::SetXDataDouble(const QString& name, int occurrence, double value) {
  GetXDataMgr().SetDouble(name, occurrence, value);
}

void CDrawObject::AddXDataDouble(const QString& name, double value) { GetXDataMgr().AddDouble(name, value); }

int CDrawObject::CountXDataDoubles(const QString& name) const { return m_pXData ? m_pXData->CountDoubles(name) : 0; }

void CDrawObject::RemoveXDataDoubles(const QString& name) { GetXDataMgr().RemoveDoubles(name); }

QString CDrawObject::GetXDataString(const QString& name, int occurrence) const {
  return m_pXData ? m_pXData->GetString(name, occurrence) : QString();
}

void CDrawObject::SetXDataString(const QString& name, int occurrence, const QString& value) {
  GetXDataMgr().SetString(name, occurrence, value);
}

void CDrawObject::RemoveXDataString(const QString& name) { GetXDataMgr().RemoveStrings(name); }

int CDrawObject::GetXDataInt(const QString& name, int occurrence, bool missingIsMinusOne) const {
  if (!m_pXData)
    return missingIsMinusOne ? -1 : 0;
  return m_pXData->GetInt(name, occurrence, missingIsMinusOne);
}

void CDrawObject::SetXDataInt(const QString& name, int occurrence, int value) {
  GetXDataMgr().SetInt(name, occurrence, value);
}

void CDrawObject::RemoveXDataInt(const QString& name) { GetXDataMgr().RemoveInts(name); }

const char* CDrawObject::GetXDataBlob(const QString& name, int occurrence, int& length) const {
  length = 0;
  return m_pXData ? m_pXData->GetBlob(name, occurrence, length) : nullptr;
}

void CDrawObject::SetXDataBlob(const QString& name, int occurrence, const char* bytes, int length) {
  GetXDataMgr().SetBlob(name, occurrence, bytes, length);
}

void CDrawObject::RemoveXDataBlob(const QString& name) { GetXDataMgr().RemoveBlobs(name); }

// ---- reconciliation of names from another drawing

namespace {

QString NameOrUnnamed(const QString& name) { return name.isEmpty() ? QStringLiteral("<UN-NAMED>") : name; }

QString MovedMessage(int oldLayer, const QString& oldName, int newLayer, const QString& newName) {
  return QStringLiteral("Incoming data on Layer (%1  %2) now on Layer (%3  %4)")
      .arg(QString::number(oldLayer), oldName, QString::number(newLayer), newName);
}

}  // namespace

void CDrawObject::ReconcileLayer(const QString& name, bool reconcile) {
  DrawObjectContext& context = GetDrawObjectContext();
  DrawObjectDocument* document = DocumentOf(m_pDocument);
  if (!reconcile || !document || context.GetNestingCounter() > 0 || context.IsReconcileSuppressed()) {
    m_LayerName = name;
    return;
  }
  if (document->GetLoadLayer() >= 0)
    return;

  CLayerTable& layers = document->GetLayerTable();
  const CConfiguration* configuration = GetConfiguration();
  const int mode = configuration ? configuration->MergeConflictMode : 0;
  const int offset = configuration ? configuration->MergeLayerOffset : 0;
  const int oldLayer = m_Layer;
  const QString oldName = m_LayerName;
  const bool merging = document->IsMerging();
  const bool renumber = merging && mode == 2;
  const qint64 offsetLayer = qint64(oldLayer) + offset;
  const bool applyOffset = merging && mode == 3 && offsetLayer >= 0 && offsetLayer < tv::MaxLayerCount();

  if (name.isEmpty()) {
    if (applyOffset) {
      m_Layer = int(offsetLayer);
      document->AddIncomingMessage(QStringLiteral("Incoming data on Layer (%1) now on Layer (%2)")
                                       .arg(QString::number(oldLayer), QString::number(m_Layer)));
    }
    return;
  }
  m_LayerName = name;

  if (applyOffset) {
    int newLayer = int(offsetLayer);
    if (!oldName.isEmpty()) {
      m_LayerName = QStringLiteral("%1+%2").arg(oldName, QString::number(offset));
      const int known = layers.FindLayer(m_LayerName);
      if (known == -1)
        layers.SetLayerName(newLayer, m_LayerName);
      else
        newLayer = known;
    }
    m_Layer = newLayer;
    document->AddIncomingMessage(MovedMessage(oldLayer, NameOrUnnamed(oldName), newLayer, NameOrUnnamed(m_LayerName)));
    return;
  }

  const int known = layers.FindLayer(name);
  if (known == -1) {
    if (!layers.HasName(m_Layer)) {
      layers.SetLayerName(m_Layer, name);
    } else if (renumber) {
      const int freeLayer = layers.GetFirstFreeLayer();
      layers.SetLayerName(freeLayer, name);
      document->AddIncomingMessage(MovedMessage(oldLayer, name, freeLayer, name));
      m_Layer = freeLayer;
    } else {
      QString tableName;
      layers.GetLayerName(m_Layer, tableName);
      document->AddIncomingMessage(MovedMessage(m_Layer, name, m_Layer, tableName));
      m_LayerName = tableName;
    }
  } else if (known != m_Layer) {
    if (renumber) {
      document->AddIncomingMessage(
          QStringLiteral("Incoming data on Layer (%1) - layer index changed to %2").arg(name, QString::number(known)));
      m_Layer = known;
    } else {
      document->AddIncomingMessage(QStringLiteral("Incoming data on Layer (%1  %2) now on Layer (%3  <Un-named>)")
                                       .arg(QString::number(m_Layer), name, QString::number(m_Layer)));
      m_LayerName.clear();
    }
  }
}

bool CDrawObject::ReconcileLineType(const QString& name) {
  if (name.isEmpty())
    return false;
  m_LineTypeName = name;
  int found = 0;
  if (!Linetypes().FindLinetype(name, m_LineType, found))
    return false;
  m_LineType = found;
  return true;
}

void CDrawObject::ReresolveLayerName() {
  const DrawObjectDocument* document = m_pDocument;
  if (m_LayerName.isEmpty() || !document)
    return;
  const CLayerTable& layers = m_pDocument->GetLayerTable();
  if (layers.LayerFromText(m_LayerName) == m_Layer)
    return;
  m_LayerName = layers.HasName(m_Layer) ? layers.LayerName(m_Layer) : QString();
}

void CDrawObject::CopyStoredBlock(void* target, const void* source, int storedLength, int expectedLength) {
  const int length = std::min(storedLength, expectedLength);
  if (length > 0)
    std::memcpy(target, source, size_t(length));
}

// ---- protocol entries answered from the members

void CDrawObject::Explode(CDrawObjectArray& result) { ExplodeXf(nullptr, result, GetIdentityMatrix()); }

void CDrawObject::ExplodeThrough(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) {
  ExplodeXf(definitions, result, t);
}

int CDrawObject::GetBoundary(std::vector<CFPoint>& points) {
  points.clear();
  return 0;
}

int CDrawObject::GetDimTexts(QString& a, QString& b, QString& c) {
  a.clear();
  b.clear();
  c.clear();
  return 0;
}

int CDrawObject::GetStoredTypeCode(int /*fileVersion*/) const { return GetTypeCode(); }

double CDrawObject::GetCharacteristicSize() { return GetLengthXf(GetIdentityMatrix()); }

int CDrawObject::IsTextLike() {
  const int code = GetTypeCode();
  return code == EntityType::kTextLine || code == EntityType::kComponentPlacement ? 1 : 0;
}

void CDrawObject::GetDevicePointsForText(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                         int& count) {
  GetDevicePoints(dc, t, points, count);
}

void CDrawObject::GetDevicePoints(CWorldDC* /*dc*/, const CFTransform& /*t*/, std::vector<CFPoint>& /*points*/,
                                  int& /*count*/) {}
