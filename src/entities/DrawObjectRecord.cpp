// The stored base record of every entity: properties, names, vertices and,
// from file version 4, the extended-data list; names are reconciled with the
// target drawing after reading.
#include "entities/CDrawObject.h"

#include "entities/CompactXData.h"
#include "entities/DrawObjectContext.h"
#include "entities/ReadNameLookups.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kFirstVersionWithXData = 4;
constexpr quint64 kVertexSize = 2 * sizeof(double);
constexpr size_t kReserveLimit = 4096;

thread_local ReadNameLookups* t_readNameLookups = nullptr;

// The layer and linetype names of a million records are the same few: their
// stored bytes find the interned name before anything is decoded.
class RecentNames {
public:
  InternedString Find(QByteArrayView bytes) {
    if (bytes.size() > kMaxLength)
      return InternedString(Windows1252::DecodeEscaped(bytes));
    quint32 hash = 2166136261u;
    for (const char c : bytes)
      hash = (hash ^ uchar(c)) * 16777619u;
    Entry& entry = m_entries[hash % kEntries];
    if (entry.length != bytes.size() || std::memcmp(entry.bytes, bytes.data(), size_t(bytes.size())) != 0) {
      entry.name.Hold(InternedString(Windows1252::DecodeEscaped(bytes)));
      entry.length = bytes.size();
      std::memcpy(entry.bytes, bytes.data(), size_t(bytes.size()));
    }
    return entry.name.Next();
  }
  void Forget() {
    for (Entry& entry : m_entries) {
      entry.name.Reset();
      entry.length = -1;
    }
  }

private:
  static constexpr qsizetype kMaxLength = 48;
  static constexpr size_t kEntries = 32;
  // Each holds a stock of references to its name: helpers reading a million
  // records of one layer do not all count on one entry.
  struct Entry {
    qsizetype length = -1;
    char bytes[kMaxLength];
    InternedCredits name;
  };
  Entry m_entries[kEntries];
};

thread_local RecentNames t_recentNames;

InternedString ReadName(CArchive& ar) {
  QByteArrayView bytes;
  if (ar.ReadShortStringInPlace(bytes))
    return t_recentNames.Find(bytes);
  QString text;
  ar >> text;
  return InternedString(text);
}

// A scalar of a record's bytes, as the archive reads it.
template <class T>
T StoredScalar(const char* at) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, at, sizeof(T));
  if constexpr (std::endian::native == std::endian::big)
    std::reverse(bytes, bytes + sizeof(T));
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

// A one-byte length and that many bytes before end, as the archive's short
// string; false for the longer or wide forms.
bool TakeShortString(const char*& at, const char* end, QByteArrayView& bytes) {
  if (end - at < 1)
    return false;
  const qsizetype length = quint8(*at);
  if (length == 0xFF || end - at - 1 < length)
    return false;
  bytes = QByteArrayView(at + 1, length);
  at += 1 + length;
  return true;
}

}  // namespace

void SetThreadReadNameLookups(ReadNameLookups* lookups) { t_readNameLookups = lookups; }

void ForgetThreadRecentNames() {
  t_recentNames.Forget();
  InternTable::ForgetThreadRecentTexts();
}

void CDrawObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteBaseRecord(ar);
    return;
  }
  ReadBaseRecord(ar);
  FinishBaseRead();
}

void CDrawObject::FinishBaseRead() {
  if (!m_document)
    m_document = GetDrawObjectContext().GetCurrentDocument();
  if (ReadNameLookups* lookups = t_readNameLookups) {
    if (!ReconcilePlainly(*lookups))
      lookups->Defer();
    return;
  }
  ReconcileAfterRead();
}

bool CDrawObject::ReadPlainBaseRecord(QByteArrayView record) {
  // Layer, colour, width, linetype, the stored value, record version and int.
  constexpr qsizetype kFixedSize = 4 * 4 + 8 + 2 * 4;
  const char* const begin = record.data();
  const char* const end = begin + record.size();
  if (record.size() < kFixedSize)
    return false;
  const char* at = begin + kFixedSize;
  QByteArrayView layerName;
  QByteArrayView lineTypeName;
  if (!TakeShortString(at, end, layerName) || !TakeShortString(at, end, lineTypeName) || end - at < 4)
    return false;
  const qint32 count = StoredScalar<qint32>(at);
  at += 4;
  // The vertices, a reserved int32 and, from version 4, the extended-data flag.
  const bool withXDataFlag = m_fileVersion >= kFirstVersionWithXData;
  const qint64 tail = withXDataFlag ? 8 : 4;
  if (count < 0 || qint64(end - at) != qint64(count) * qint64(kVertexSize) + tail)
    return false;
  const char* const vertices = at;
  if (withXDataFlag && StoredScalar<qint32>(end - 4) != 0)
    return false;

  SetStoredValue(StoredScalar<double>(begin + 16));
  m_layer = StoredScalar<qint32>(begin);
  m_color = COLORREF(quint32(StoredScalar<qint32>(begin + 4)));
  m_colorIndex = -1;
  m_width = StoredScalar<qint32>(begin + 8);
  m_lineType = StoredScalar<qint32>(begin + 12);
  SetRecordVersion(StoredScalar<qint32>(begin + 24));
  SetStoredInt(StoredScalar<qint32>(begin + 28));
  m_layerName = t_recentNames.Find(layerName);
  m_lineTypeName = t_recentNames.Find(lineTypeName);
  m_vertices.clear();
  m_vertices.reserve(size_t(count));
  for (qint32 i = 0; i < count; ++i) {
    const char* vertex = vertices + qsizetype(i) * qsizetype(kVertexSize);
    m_vertices.push_back(CFPoint(StoredScalar<double>(vertex), StoredScalar<double>(vertex + 8)));
  }
  InvalidateExtents();
  FinishBaseRead();
  return true;
}

void CDrawObject::WriteBaseRecord(CArchive& ar) {
  ar << qint32(m_layer) << qint32(GetColor()) << qint32(m_width) << qint32(GetLineType()) << GetStoredValue()
     << qint32(GetRecordVersion()) << qint32(GetStoredInt()) << m_layerName.Text() << m_lineTypeName.Text();
  ar << qint32(m_vertices.size());
  for (const CFPoint& p : m_vertices)
    ar << p.x << p.y;
  ar << qint32(0);
  if (m_fileVersion < kFirstVersionWithXData)
    return;
  if (const CompactXDataForm* compact = CompactForm(); m_compactXData && compact) {
    // The entity's own form is written as the list it stands for.
    ar << qint32(1);
    compact->MakeCompactXDataList(*this)->Serialize(ar);
    return;
  }
  XDataMgr* xData = m_extras ? m_extras->xData.get() : nullptr;
  ar << qint32(xData ? 1 : 0);
  if (xData)
    xData->Serialize(ar);
}

void CDrawObject::ReadBaseRecord(CArchive& ar) {
  qint32 layer = 0;
  qint32 color = 0;
  qint32 width = 0;
  qint32 lineType = 0;
  qint32 recordVersion = 0;
  qint32 storedInt = 0;
  double storedValue = 0.0;
  ar >> layer >> color >> width >> lineType >> storedValue >> recordVersion >> storedInt;
  SetStoredValue(storedValue);
  m_layer = layer;
  m_color = COLORREF(quint32(color));
  m_colorIndex = -1;
  m_width = width;
  m_lineType = lineType;
  SetRecordVersion(recordVersion);
  SetStoredInt(storedInt);
  m_layerName = ReadName(ar);
  m_lineTypeName = ReadName(ar);

  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CInvalidArgException(QStringLiteral("negative vertex count"));
  ar.CheckAvailable(quint64(count) * kVertexSize);
  // An input of unknown size cannot vouch for the count: the array grows with
  // the vertices actually read.
  m_vertices.clear();
  m_vertices.reserve(std::min<size_t>(size_t(count), kReserveLimit));
  for (qint32 i = 0; i < count; ++i) {
    CFPoint p;
    ar >> p.x >> p.y;
    m_vertices.push_back(p);
  }
  ar.Skip(4);
  InvalidateExtents();

  if (m_fileVersion < kFirstVersionWithXData)
    return;
  qint32 hasXData = 0;
  ar >> hasXData;
  if (hasXData == 0)
    return;
  auto xdata = std::make_unique<XDataMgr>();
  xdata->Serialize(ar);
  if (const CompactXDataForm* compact = CompactForm(); m_compactXData && compact) {
    m_compactXData = 0;
    compact->DropCompactXData(*this);
  }
  Extras().xData = std::move(xdata);
}

void CDrawObject::ReconcileAfterRead() {
  if (GetTypeCode() == EntityType::kComponentPlacement) {
    if (m_fileVersion < kFirstVersionWithXData) {
      if (m_lineType == 99)
        m_lineType = 0;
      else
        SetColor(kColorByLayer);
    }
    ReconcileLayer(m_layerName.Text(), true);
    return;
  }
  if (m_fileVersion < kFirstVersionWithXData)
    ReresolveLayerName();
  ReconcileLayer(m_layerName.Text(), true);
  ReconcileLineType(m_lineTypeName.Text());
}

bool CDrawObject::ReconcilePlainly(ReadNameLookups& lookups) {
  if (GetTypeCode() == EntityType::kComponentPlacement || m_fileVersion < kFirstVersionWithXData)
    return false;
  // ReconcileLayer keeps the object as it is when its name is the table's
  // name of its layer; anything else may change the table or tell the user.
  const QString& layerName = m_layerName.Text();
  if (lookups.LayersTakePart() && !layerName.isEmpty() && lookups.FindLayer(layerName) != m_layer)
    return false;
  // As ReconcileLineType.
  const QString& lineTypeName = m_lineTypeName.Text();
  int found = 0;
  if (!lineTypeName.isEmpty() && lookups.FindLinetype(lineTypeName, m_lineType, found))
    m_lineType = found;
  return true;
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
