// The stored base record of every entity: properties, names, vertices and,
// from file version 4, the extended-data list; names are reconciled with the
// target drawing after reading.
#include "entities/CDrawObject.h"

#include "entities/DrawObjectContext.h"
#include "entities/EntityTypeCodes.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace {

constexpr int kFirstVersionWithXData = 4;
constexpr quint64 kVertexSize = 2 * sizeof(double);
constexpr size_t kReserveLimit = 4096;

}  // namespace

void CDrawObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteBaseRecord(ar);
    return;
  }
  ReadBaseRecord(ar);
  if (!m_pDocument)
    m_pDocument = GetDrawObjectContext().GetCurrentDocument();
  ReconcileAfterRead();
}

void CDrawObject::WriteBaseRecord(CArchive& ar) {
  ar << qint32(m_Layer) << qint32(GetColor()) << qint32(m_Width) << qint32(GetLineType()) << m_StoredValue
     << qint32(m_RecordVersion) << qint32(m_StoredInt) << m_LayerName << m_LineTypeName;
  ar << qint32(m_Vertices.size());
  for (const CFPoint& p : m_Vertices)
    ar << p.x << p.y;
  ar << qint32(0);
  if (m_FileVersion < kFirstVersionWithXData)
    return;
  ar << qint32(m_pXData ? 1 : 0);
  if (m_pXData)
    m_pXData->Serialize(ar);
}

void CDrawObject::ReadBaseRecord(CArchive& ar) {
  qint32 layer = 0;
  qint32 color = 0;
  qint32 width = 0;
  qint32 lineType = 0;
  qint32 recordVersion = 0;
  qint32 storedInt = 0;
  ar >> layer >> color >> width >> lineType >> m_StoredValue >> recordVersion >> storedInt;
  m_Layer = layer;
  m_Color = COLORREF(quint32(color));
  m_ColorIndex = -1;
  m_Width = width;
  m_LineType = lineType;
  m_RecordVersion = recordVersion;
  m_StoredInt = storedInt;
  ar >> m_LayerName >> m_LineTypeName;

  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CInvalidArgException(QStringLiteral("negative vertex count"));
  ar.CheckAvailable(quint64(count) * kVertexSize);
  // An input of unknown size cannot vouch for the count: the array grows with
  // the vertices actually read.
  m_Vertices.clear();
  m_Vertices.reserve(std::min<size_t>(size_t(count), kReserveLimit));
  for (qint32 i = 0; i < count; ++i) {
    CFPoint p;
    ar >> p.x >> p.y;
    m_Vertices.push_back(p);
  }
  ar.Skip(4);
  InvalidateExtents();

  if (m_FileVersion < kFirstVersionWithXData)
    return;
  qint32 hasXData = 0;
  ar >> hasXData;
  if (hasXData == 0)
    return;
  auto xdata = std::make_unique<XDataMgr>();
  xdata->Serialize(ar);
  m_pXData = std::move(xdata);
}

void CDrawObject::ReconcileAfterRead() {
  if (GetTypeCode() == EntityType::kComponentPlacement) {
    if (m_FileVersion < kFirstVersionWithXData) {
      if (m_LineType == 99)
        m_LineType = 0;
      else
        SetColor(kColorByLayer);
    }
    ReconcileLayer(m_LayerName, true);
    return;
  }
  if (m_FileVersion < kFirstVersionWithXData)
    ReresolveLayerName();
  ReconcileLayer(m_LayerName, true);
  ReconcileLineType(m_LineTypeName);
}

void CDrawObject::SerializeNested(CArchive& ar, bool nested) {
  // The counter is put back to what it was, also when the record fails, so an
  // embedded record never leaves reconciliation switched off or on for later ones.
  DrawObjectContext& context = GetDrawObjectContext();
  const int before = context.GetNestingCounter();
  context.SetNestingCounter(before + (nested ? 1 : -1));
  struct Restore {
    DrawObjectContext& context;
    int value;
    ~Restore() { context.SetNestingCounter(value); }
  } restore{context, before};
  Serialize(ar);
}
