// Writing and reading the object list in every file version: the framed form
// (type byte, record size, record) from version 2 and the archive's
// object-array form before it, with the checks that keep a damaged list from
// taking later records or the program down with it.
#include "entities/ObjectList.h"

#include "config/LayerTableAccess.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"
#include "util/EntityTypeCodes.h"

#include <QBuffer>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kRecordHeaderSize = 1 + 4;  // type byte and record size

// The layer table holds layers 0 to 5119; objects beyond go to layer 999.
constexpr int kLayerTableSize = 5120;
constexpr int kOutOfRangeLayer = 999;
constexpr int kLayerLimitStep = 1024;

// Object lists nest (a record may hold a list of its own); only the outermost
// one reports load progress.
int g_listDepth = 0;
ObjectListNotes* g_notes = nullptr;

class ListDepthScope {
public:
  ListDepthScope() { ++g_listDepth; }
  ~ListDepthScope() { --g_listDepth; }
  ListDepthScope(const ListDepthScope&) = delete;
  ListDepthScope& operator=(const ListDepthScope&) = delete;
};

QString ExceptionText(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

// One record at a time in memory, written there to learn its size.
class RecordBuffer {
public:
  RecordBuffer() : m_device(&m_bytes) { m_device.open(QIODevice::WriteOnly); }

  // Writes the object's record; answers its length.
  qint64 Store(CDrawObject& object) {
    m_device.seek(0);
    CArchive ar(&m_device, CArchive::store, kArchiveBuffer);
    object.Serialize(ar);
    ar.Close();
    return m_device.pos();
  }

private:
  static constexpr int kArchiveBuffer = 4096;

  QByteArray m_bytes;
  QBuffer m_device;
};

// Reads the next size bytes of the list as the object's record: the record
// cannot take a byte of the next one. Answers why the record is refused, or
// an empty text when the object read exactly its bytes; without an object the
// record is passed over. A list too short for the record raises end of file.
QString ReadRecord(CArchive& list, qint32 size, CDrawObject* object) {
  list.CheckAvailable(quint64(size));
  QString problem;
  const qint64 read = list.ReadRecord(size, [&](CArchive& ar) {
    if (!object)
      return;
    try {
      object->Serialize(ar);
    } catch (const CArchiveException& e) {
      if (e.m_cause == CArchiveException::endOfFile)
        problem = QStringLiteral("the record reads past its %1 bytes").arg(size);
      else
        problem = ExceptionText(e);
    } catch (const std::exception& e) {
      problem = ExceptionText(e);
    }
  });
  if (object && problem.isEmpty() && read != size)
    problem = QStringLiteral("the record read %1 of its %2 bytes").arg(read).arg(size);
  return problem;
}

// The first faults in full, the rest counted.
class FaultLog {
public:
  void Add(qint64 record, int typeCode, qint64 offset, const QString& reason) {
    if (qsizetype(m_faults.size()) < CObjectListException::kMaxFaults)
      m_faults.push_back({record, typeCode, offset, reason});
    ++m_count;
  }
  bool IsEmpty() const { return m_count == 0; }
  [[noreturn]] void Throw(bool stopped) { throw CObjectListException(std::move(m_faults), m_count, stopped); }

private:
  std::vector<ObjectListFault> m_faults;
  qint64 m_count = 0;
};

// Objects on layers past the layer limit raise the limit; objects past the
// layer table go to layer 999. Both are noted once per list.
class LayerLimitRule {
public:
  void Apply(CDrawObject& object) {
    const int layer = object.GetLayer();
    if (layer < m_limit)
      return;
    if (layer >= kLayerTableSize) {
      object.SetLayer(kOutOfRangeLayer);
      ++m_moved;
    } else {
      m_grow = true;
      m_largest = std::max(m_largest, layer);
    }
  }

  void Finish() {
    if (m_grow) {
      const int limit = (m_largest / kLayerLimitStep + 1) * kLayerLimitStep;
      ObjectListNotes::Add(QString::asprintf("Maximum Layers increased to < %d >", limit));
      if (limit >= kLayerLimitStep && limit <= kLayerTableSize)
        tv::SetMaxLayerCount(limit);
    }
    if (m_moved > 0)
      ObjectListNotes::Add(
          QString::asprintf("%d Objects on out of range layers moved to layer 999", m_moved));
  }

private:
  int m_limit = tv::MaxLayerCount();
  int m_largest = 0;
  int m_moved = 0;
  bool m_grow = false;
};

// Records the list leaves out of a load that otherwise goes on: each kind is
// counted and noted once per list, so the user learns how many and why.
class DroppedRecords {
public:
  enum Reason { unknownType, invalidCoordinates, unnamedComponent, shortLeader, kReasons };

  void Add(Reason reason) { ++m_counts[reason]; }

  void Finish() const {
    static const char* const kTexts[kReasons] = {
        "%d Objects of unknown type skipped",
        "%d Objects with invalid coordinates dropped",
        "%d Components without a name dropped",
        "%d Leaders with fewer than two points dropped",
    };
    for (int reason = 0; reason < kReasons; ++reason) {
      if (m_counts[reason] > 0)
        ObjectListNotes::Add(QString::asprintf(kTexts[reason], m_counts[reason]));
    }
  }

private:
  int m_counts[kReasons] = {};
};

// Why a loaded object is not kept; -1 to keep it.
int DropReason(int storedTypeCode, const CDrawObject& object) {
  if (object.HasNaNVertex())
    return DroppedRecords::invalidCoordinates;
  if (storedTypeCode == EntityType::kComponentPlacement) {
    QString name;
    object.GetName(name);
    if (name.isEmpty())
      return DroppedRecords::unnamedComponent;
  }
  if ((storedTypeCode == EntityType::kLeader || storedTypeCode == EntityType::kOldLeader) &&
      object.GetVertexCount() < 2)
    return DroppedRecords::shortLeader;
  return -1;
}

// Objects the reader could not make again are left out: codes outside 1 to
// 24 (a text table's record is empty and would end the list).
bool IsWritable(CDrawObject* object, int fileVersion) {
  return object && IsKnownTypeCode(object->GetStoredTypeCode(fileVersion));
}

int WriteFramedList(CArchive& ar, std::span<CDrawObject* const> objects, int fileVersion) {
  qint64 count = 0;
  for (CDrawObject* object : objects) {
    if (!object)
      continue;
    object->SetFileVersion(fileVersion);
    if (IsWritable(object, fileVersion))
      ++count;
  }
  if (count > std::numeric_limits<qint32>::max())
    throw CInvalidArgException(QStringLiteral("too many objects for one list"));
  ar << qint32(count);
  for (CDrawObject* object : objects) {
    if (!IsWritable(object, fileVersion))
      continue;
    ar << quint8(object->GetStoredTypeCode(fileVersion));
    ar.WriteRecord([object](CArchive& record) { object->Serialize(record); });
  }
  return int(count);
}

int WriteOldFormList(CArchive& ar, std::span<CDrawObject* const> objects, int fileVersion) {
  // Raster images were not part of these files; an OLE object's item has no
  // stated size there, so it could not be read back.
  std::vector<CObject*> scratch;
  scratch.reserve(objects.size());
  for (CDrawObject* object : objects) {
    if (!object)
      continue;
    object->SetFileVersion(fileVersion);
    if (IsWritable(object, fileVersion) && object->GetTypeCode() != EntityType::kRasterImage &&
        object->GetTypeCode() != EntityType::kOleObject)
      scratch.push_back(object);
  }
  ar.WriteObjectArray(scratch);
  return int(scratch.size());
}

int WriteList(CArchive& ar, std::span<CDrawObject* const> objects, int fileVersion) {
  const ListDepthScope depth;
  if (fileVersion < kFirstFramedListVersion)
    return WriteOldFormList(ar, objects, fileVersion);
  return WriteFramedList(ar, objects, fileVersion);
}

// Reads the framed list and appends every object read whole. Each record is
// read from its own bytes only, so a bad record costs that record alone.
// Faults are collected and raised after the layer messages, with the good
// objects already in the array.
void ReadFramedList(CArchive& ar, int fileVersion, CDrawObjectArray& target, int& storedCount) {
  FaultLog faults;
  LayerLimitRule layers;
  DroppedRecords dropped;
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  const bool outermost = g_listDepth == 1;
  bool stopped = false;
  qint64 offset = 0;
  qint32 count = 0;
  qint32 i = 0;
  qint64 current = -1;  // the record being read; -1 for the count
  int type = 0;
  try {
    ar >> count;
    offset += 4;
    storedCount = count;
    if (count < 0) {
      faults.Add(-1, 0, 0, QStringLiteral("negative object count %1").arg(count));
      stopped = true;
    } else {
      ar.CheckAvailable(quint64(count) * kRecordHeaderSize);
    }
    for (; !stopped && i < count; ++i) {
      current = i;
      type = 0;
      const qint64 recordOffset = offset;
      quint8 typeByte;
      qint32 size;
      ar >> typeByte >> size;
      type = typeByte;
      offset += kRecordHeaderSize;
      if (!IsKnownTypeCode(type)) {
        if (size < 1) {
          // The load that fails with it tells the user how far it came.
          faults.Add(i, type, recordOffset,
                     QString::asprintf("Load aborted after %d of %d objects read", i, count));
          stopped = true;
          break;
        }
        ar.Skip(size);  // a kind of object this program does not know
        offset += size;
        dropped.Add(DroppedRecords::unknownType);
        continue;
      }
      if (size < 0) {
        faults.Add(i, type, recordOffset, QStringLiteral("negative record size %1").arg(size));
        stopped = true;
        break;
      }
      std::unique_ptr<CDrawObject> object = CreateDrawObject(type);
      if (object)
        object->SetFileVersion(fileVersion);
      const QString problem = ReadRecord(ar, size, object.get());
      offset += size;
      if (!object) {
        faults.Add(i, type, recordOffset, QStringLiteral("no object class for type %1").arg(type));
        continue;
      }
      if (!problem.isEmpty()) {
        faults.Add(i, type, recordOffset, problem);
        continue;
      }
      if (document && outermost)
        document->StepLoadProgress(1, count);
      if (const int reason = DropReason(type, *object); reason >= 0) {
        dropped.Add(DroppedRecords::Reason(reason));
        continue;
      }
      layers.Apply(*object);
      target.Add(std::move(object));
    }
  } catch (const std::exception& e) {
    // The list itself is cut or damaged: nothing after this point can be found.
    faults.Add(current, type, offset, ExceptionText(e));
    stopped = true;
  }
  layers.Finish();
  dropped.Finish();
  if (!faults.IsEmpty())
    faults.Throw(stopped);
}

// Reads the object-array form: entities only, made by their class names.
void ReadOldFormList(CArchive& ar, CDrawObjectArray& target, int& storedCount) {
  try {
    const qsizetype count = ar.ReadObjectArray(
        ClassCategory::entity, RUNTIME_CLASS(CDrawObject), [&target](std::unique_ptr<CObject> object) {
          // A null element holds nothing to keep; the array holds objects only.
          if (object)
            target.Add(std::unique_ptr<CDrawObject>(static_cast<CDrawObject*>(object.release())));
        });
    storedCount = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
  } catch (const std::exception& e) {
    std::vector<ObjectListFault> faults{{-1, 0, 0, ExceptionText(e)}};
    throw CObjectListException(std::move(faults), 1, true);
  }
}

}  // namespace

ObjectListNotes::ObjectListNotes() : m_outer(g_notes) {
  g_notes = this;
}

ObjectListNotes::~ObjectListNotes() {
  g_notes = m_outer;
}

void ObjectListNotes::Add(const QString& text) {
  if (g_notes)
    g_notes->m_notes.push_back({text});
}

CObjectListException::CObjectListException(std::vector<ObjectListFault> faults, qint64 faultCount, bool stopped)
    : CDrawObjectException(loadError), m_faults(std::move(faults)), m_faultCount(faultCount), m_stopped(stopped) {}

QString CObjectListException::GetDetails() const {
  QStringList lines;
  for (const ObjectListFault& fault : m_faults) {
    if (fault.record < 0)
      lines << QStringLiteral("object list at byte %1: %2").arg(fault.offset).arg(fault.reason);
    else
      lines << QStringLiteral("object %1 (type %2) at byte %3: %4")
                   .arg(fault.record)
                   .arg(fault.typeCode)
                   .arg(fault.offset)
                   .arg(fault.reason);
  }
  if (m_faultCount > qint64(m_faults.size()))
    lines << QStringLiteral("%1 more faults").arg(m_faultCount - qint64(m_faults.size()));
  if (m_stopped)
    lines << QStringLiteral("the rest of the list could not be read");
  return lines.join(QLatin1Char('\n'));
}

void CDrawObjectPtrArray::SerializeObjects(CArchive& ar, int fileVersion) {
  if (ar.IsLoading())
    throw CInvalidArgException(QStringLiteral("a borrowed object array cannot own the objects it would read"));
  m_storedCount = WriteList(ar, m_objects, fileVersion);
}

qint64 CDrawObjectPtrArray::MeasureRecord(CDrawObject& object, int fileVersion) {
  object.SetFileVersion(fileVersion);
  RecordBuffer record;
  return record.Store(object);
}

void CDrawObjectArray::SerializeObjects(CArchive& ar, int fileVersion) {
  if (ar.IsStoring()) {
    std::vector<CDrawObject*> objects;
    objects.reserve(m_objects.size());
    for (const std::unique_ptr<CDrawObject>& object : m_objects)
      objects.push_back(object.get());
    m_storedCount = WriteList(ar, objects, fileVersion);
    return;
  }
  const ListDepthScope depth;
  if (fileVersion < kFirstFramedListVersion)
    ReadOldFormList(ar, *this, m_storedCount);
  else
    ReadFramedList(ar, fileVersion, *this, m_storedCount);
}
