// Writing and reading the object list in every file version: the framed form
// (type byte, record size, record) from version 2 and the archive's
// object-array form before it, with the checks that keep a damaged list from
// taking later records or the program down with it.
#include "entities/ObjectList.h"

#include "config/LayerTableAccess.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/ReadNameLookups.h"
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"
#include "util/EntityTypeCodes.h"
#include "util/ParallelParts.h"
#include "util/PrefaultPages.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
thread_local ObjectListInputDone* g_inputDone = nullptr;
thread_local ObjectListKinds* g_kinds = nullptr;

// The bit of a record's type code among those a list held; codes past 63
// are no kind this program knows.
quint64 KindBit(int type) {
  return type >= 0 && type < 64 ? quint64(1) << type : 0;
}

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

// ReadRecord for a record of a kind read alone: one in the common form is
// read straight from its bytes, any other through an archive of its own.
QString ReadAloneRecord(QByteArrayView record, CDrawObject& object) {
  try {
    if (object.ReadPlainBaseRecord(record))
      return {};
  } catch (const std::exception& e) {
    return ExceptionText(e);
  }
  CArchive bytes(record);
  return ReadRecord(bytes, qint32(record.size()), &object);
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

  // Whether Apply would move the object to layer 999.
  static bool Moves(const CDrawObject& object) { return object.GetLayer() >= kLayerTableSize; }

  // Takes what another rule of the same list saw.
  void Merge(const LayerLimitRule& other) {
    m_largest = std::max(m_largest, other.m_largest);
    m_moved += other.m_moved;
    m_grow = m_grow || other.m_grow;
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

// ---- A long list read on helper threads. The list is walked first as the
// plain reader walks it, passing over each record; the records of kinds whose
// reading touches nothing shared are then read on helper threads, each from
// its own bytes, and the rest, with every reconciliation that could change a
// table or tell the user something, follow on this thread in the list's
// order, so the drawing, the notes and the faults come out as the plain
// reader makes them.

constexpr size_t kParallelChunk = 2048;
constexpr qsizetype kMaxListThreads = 8;

// Kinds read by the base record alone.
bool IsReadAlone(int type) {
  switch (type) {
  case EntityType::kLine:
  case EntityType::kArc:
  case EntityType::kBezier:
  case EntityType::kCircle:
  case EntityType::kEllipse:
  case EntityType::kParabola:
  case EntityType::kEllipticalArc:
    return true;
  default:
    return false;
  }
}

// Whether the first records of a list in memory are mostly of kinds read
// alone: a list of other kinds is read faster as it stands. The sample looks
// no further than this ahead, where input still being inflated must be waited for.
constexpr qsizetype kSampleBytes = 64 * 1024;
bool MostlyReadAlone(QByteArrayView list) {
  constexpr int kSample = 256;
  qsizetype position = 0;
  int seen = 0;
  int alone = 0;
  while (seen < kSample && list.size() - position >= kRecordHeaderSize) {
    const int type = quint8(list[position]);
    const qint32 size = qFromLittleEndian<qint32>(list.data() + position + 1);
    if (size < 0 || size > list.size() - position - kRecordHeaderSize)
      break;
    alone += IsReadAlone(type) ? 1 : 0;
    ++seen;
    position += kRecordHeaderSize + size;
  }
  return seen > 0 && alone * 4 >= seen * 3;
}

// Sixteen bytes a record: a million of them are fresh memory, filled once.
struct ScannedRecord {
  quint64 place;  // the type byte's offset from the start of the list, above the type
  qint32 size;
  qint32 index;

  static ScannedRecord Of(qint64 offset, int type, qint32 size, qint32 index) {
    return {(quint64(offset) << 8) | quint8(type), size, index};
  }
  [[nodiscard]] qint64 Offset() const { return qint64(place >> 8); }
  [[nodiscard]] int Type() const { return int(place & 0xFF); }
  // The record's own bytes, after its header, in the list that starts at list.
  [[nodiscard]] const char* Bytes(const char* list) const { return list + Offset() + kRecordHeaderSize; }
};
static_assert(sizeof(ScannedRecord) == 16);
// On large pages: a million-line load took about a tenth less CPU with the
// records on them. The objects' slots become the drawing's array, on the
// usual pages as every object array.
using ScannedRecords = std::vector<ScannedRecord, LargeBlockAllocator<ScannedRecord>>;

// What became of a scanned record on a helper thread.
enum class ScannedState : quint8 { kept, reconcileLater, moveLater, readLater, fault, dropped };

// The drawing's look-ups shared by the helper threads: each keeps the answers
// it was given, and asks the tables (whose own caches are not for two
// threads) under one lock.
class SharedNameLookups {
public:
  SharedNameLookups(CLayerTable* layers, const CLinetypeMgr& linetypes) : m_layers(layers), m_linetypes(linetypes) {}

  [[nodiscard]] bool LayersTakePart() const { return m_layers != nullptr; }
  int FindLayer(const QString& name) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_layers->FindLayer(name);
  }
  bool FindLinetype(const QString& name, int hint, int& index) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_linetypes.FindLinetype(name, hint, index);
  }

private:
  CLayerTable* m_layers;
  const CLinetypeMgr& m_linetypes;
  std::mutex m_mutex;
};

class ThreadNameLookups : public ReadNameLookups {
public:
  explicit ThreadNameLookups(SharedNameLookups& shared) : m_shared(shared) {}

  [[nodiscard]] bool LayersTakePart() const override { return m_shared.LayersTakePart(); }
  // The names are interned, so a name's characters stay at one address: the
  // few a drawing uses are found among the last ones asked by that address,
  // without a lock. Each entry keeps its name alive, so an equal address is
  // the same text.
  int FindLayer(const QString& name) override {
    for (const Layer& entry : m_layers) {
      if (entry.name.constData() == name.constData() && entry.name.size() == name.size())
        return entry.layer;
    }
    const int layer = m_shared.FindLayer(name);
    Remember(m_layers, m_nextLayer, Layer{name, layer});
    return layer;
  }
  bool FindLinetype(const QString& name, int hint, int& index) override {
    for (const Linetype& entry : m_linetypes) {
      if (entry.hint == hint && entry.name.constData() == name.constData() && entry.name.size() == name.size()) {
        index = entry.index;
        return entry.found;
      }
    }
    int found = 0;
    const bool known = m_shared.FindLinetype(name, hint, found);
    Remember(m_linetypes, m_nextLinetype, Linetype{name, hint, found, known});
    index = found;
    return known;
  }

private:
  static constexpr size_t kEntries = 24;
  struct Layer {
    QString name;
    int layer = -1;
  };
  struct Linetype {
    QString name;
    int hint = 0;
    int index = 0;
    bool found = false;
  };
  // Up to kEntries, then each new one in the place of the oldest.
  template <class Entry>
  static void Remember(std::vector<Entry>& entries, size_t& next, Entry entry) {
    if (entries.size() < kEntries) {
      entries.push_back(std::move(entry));
      return;
    }
    entries[next] = std::move(entry);
    next = (next + 1) % kEntries;
  }
  SharedNameLookups& m_shared;
  std::vector<Layer> m_layers;
  std::vector<Linetype> m_linetypes;
  size_t m_nextLayer = 0;
  size_t m_nextLinetype = 0;
};

struct ScannedChunkResult {
  std::vector<std::pair<size_t, QString>> problems;
  LayerLimitRule layers;
};

// Reads the records of kinds read alone; the others are left for this thread.
// The helpers start while the list is still being walked, each chunk once
// the walk has published it; records holds room for capacity entries, so
// the walk's appends never move those published.
class ScannedListReader {
public:
  ScannedListReader(const char* list, const ScannedRecords& records, size_t capacity, int fileVersion,
                    const LayerLimitRule& layers, SharedNameLookups& lookups)
      : m_list(list),
        m_records(records),
        m_capacity(capacity),
        m_fileVersion(fileVersion),
        m_lookups(lookups),
        m_states(capacity, ScannedState::readLater),
        m_reasons(capacity, 0),
        m_chunks((capacity + kParallelChunk - 1) / kParallelChunk, ScannedChunkResult{{}, layers}),
        m_chunkRead(std::make_unique<std::atomic<bool>[]>(m_chunks.size())) {
    // Fresh room faulted in on several threads before one thread fills it.
    m_objects.reserve(capacity);
    PrefaultPages(m_objects.data(), capacity * sizeof(std::unique_ptr<CDrawObject>));
    m_objects.resize(capacity);
  }

  // Never leaves a helper waiting or running.
  ~ScannedListReader() {
    m_stop = true;
    EndWalk(m_records.size());
    JoinHelpers();
  }
  ScannedListReader(const ScannedListReader&) = delete;
  ScannedListReader& operator=(const ScannedListReader&) = delete;

  void StartHelpers() {
    // Threads beyond the processors the process may run on only take turns.
    const size_t cores = size_t(std::clamp<qsizetype>(UsableProcessors(), 1, kMaxListThreads));
    const size_t helpers = std::min<size_t>(cores - 1, m_chunks.size() - 1);
    m_threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
      try {
        m_threads.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // the threads there are do the work
      }
    }
  }
  // On the walking thread, before the record is published: the object a
  // record of a kind read alone is read into. Made here, it comes from the
  // heap of the walking thread, which grows in large steps on large pages;
  // each helper's own heap would grow a page at a time.
  void Prepare(size_t slot, int type) {
    if (!IsReadAlone(type)) {
      // Read on this thread after the walk, from its bytes where they lie.
      m_keepFrom = std::min(m_keepFrom, slot);
      return;
    }
    const MadeForReading forReading;
    m_objects[slot] = CreateDrawObject(type);
  }
  // The walk has appended this many records.
  void Publish(size_t walked) {
    m_walked.store(walked, std::memory_order_release);
    m_walked.notify_all();
    TellInputDone();
  }
  // The walk is over, with this many records.
  void EndWalk(size_t walked) {
    m_walked.store(walked | kWalkEnded, std::memory_order_release);
    m_walked.notify_all();
  }
  // After EndWalk, on this thread with the helpers; a fault outside the
  // records' own is raised here.
  void Finish() {
    Work();
    JoinHelpers();
    if (m_fault)
      std::rethrow_exception(m_fault);
  }

  [[nodiscard]] ScannedState State(size_t slot) const { return m_states[slot]; }
  [[nodiscard]] int DropReasonOf(size_t slot) const { return m_reasons[slot]; }
  std::unique_ptr<CDrawObject> Take(size_t slot) { return std::move(m_objects[slot]); }
  // Each record's object, null where there is none (yet); after Finish.
  std::vector<std::unique_ptr<CDrawObject>>& Slots() { return m_objects; }
  std::vector<ScannedChunkResult>& Chunks() { return m_chunks; }

private:
  static constexpr size_t kWalkEnded = size_t(1) << (sizeof(size_t) * 8 - 1);

  void JoinHelpers() {
    for (std::thread& thread : m_threads)
      thread.join();
    m_threads.clear();
  }

  // The bytes before the first chunk not read yet, or before the first
  // record read after the walk, are read no more.
  void TellInputDone() {
    const size_t before = m_doneChunks;
    while (m_doneChunks < m_chunks.size() && m_chunkRead[m_doneChunks].load(std::memory_order_acquire))
      ++m_doneChunks;
    if (m_doneChunks == before)
      return;
    const size_t slot = std::min(m_doneChunks * kParallelChunk, m_keepFrom);
    if (slot < m_records.size())
      ObjectListInputDone::Tell(m_records[slot].Bytes(m_list) - kRecordHeaderSize);
  }

  // The records walked once the chunk ending at end is, or the walk is over.
  size_t WaitForWalk(size_t end) {
    size_t walked = m_walked.load(std::memory_order_acquire);
    while ((walked & kWalkEnded) == 0 && walked < end) {
      m_walked.wait(walked, std::memory_order_acquire);
      walked = m_walked.load(std::memory_order_acquire);
    }
    return walked & ~kWalkEnded;
  }

  void Work() {
    // The names a chunk repeats are held once, as on the reading thread.
    const ArchiveStringPool names;
    ThreadNameLookups lookups(m_lookups);
    SetThreadReadNameLookups(&lookups);
    try {
      for (size_t chunk = m_next++; chunk < m_chunks.size() && !m_stop; chunk = m_next++) {
        const size_t begin = chunk * kParallelChunk;
        const size_t end = std::min(WaitForWalk(std::min(m_capacity, begin + kParallelChunk)), begin + kParallelChunk);
        if (begin >= end || m_stop)
          break;
        ReadChunk(chunk, end, lookups);
        if (end == begin + kParallelChunk)
          m_chunkRead[chunk].store(true, std::memory_order_release);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(m_faultMutex);
      if (!m_fault)
        m_fault = std::current_exception();
      m_stop = true;
    }
    SetThreadReadNameLookups(nullptr);
  }

  void ReadChunk(size_t chunk, size_t end, ThreadNameLookups& lookups) {
    ScannedChunkResult& result = m_chunks[chunk];
    for (size_t slot = chunk * kParallelChunk; slot < end; ++slot) {
      const ScannedRecord& record = m_records[slot];
      if (!IsReadAlone(record.Type()))
        continue;
      std::unique_ptr<CDrawObject> object = std::move(m_objects[slot]);
      if (!object)
        object = CreateDrawObject(record.Type());
      object->SetFileVersion(m_fileVersion);
      QString problem = ReadAloneRecord(QByteArrayView(record.Bytes(m_list), record.size), *object);
      const bool later = lookups.TakeDeferred();
      if (!problem.isEmpty()) {
        result.problems.emplace_back(slot, std::move(problem));
        m_states[slot] = ScannedState::fault;
        continue;
      }
      if (later) {
        m_objects[slot] = std::move(object);
        m_states[slot] = ScannedState::reconcileLater;
        continue;
      }
      if (const int reason = DropReason(record.Type(), *object); reason >= 0) {
        m_reasons[slot] = quint8(reason);
        m_states[slot] = ScannedState::dropped;
        continue;
      }
      m_objects[slot] = std::move(object);
      // A move to layer 999 takes that layer's name as the table has it by then.
      if (LayerLimitRule::Moves(*m_objects[slot])) {
        m_states[slot] = ScannedState::moveLater;
        continue;
      }
      result.layers.Apply(*m_objects[slot]);
      m_states[slot] = ScannedState::kept;
    }
  }

  const char* const m_list;
  const ScannedRecords& m_records;
  const size_t m_capacity;
  const int m_fileVersion;
  SharedNameLookups& m_lookups;
  // The array's own kind of list: the objects kept move down over the
  // slots of those left out, and an empty array then takes the list whole.
  std::vector<std::unique_ptr<CDrawObject>> m_objects;
  std::vector<ScannedState> m_states;
  std::vector<quint8> m_reasons;
  std::vector<ScannedChunkResult> m_chunks;
  // Chunks read whole; on the walking thread, how many from the front, and
  // the first record read after the walk.
  std::unique_ptr<std::atomic<bool>[]> m_chunkRead;
  size_t m_doneChunks = 0;
  size_t m_keepFrom = std::numeric_limits<size_t>::max();
  std::atomic<size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  std::atomic<size_t> m_walked{0};
  std::vector<std::thread> m_threads;
  std::mutex m_faultMutex;
  std::exception_ptr m_fault;
};

// The lookups the helper threads may use; none while the list is read into
// a merge, which renames and renumbers as it goes.
void StartListNameLookups(DrawObjectDocument* document, std::optional<SharedNameLookups>& lookups) {
  DrawObjectContext& context = GetDrawObjectContext();
  if (document && document->IsMerging())
    return;
  const bool layersTakePart =
      document && context.GetNestingCounter() == 0 && !context.IsReconcileSuppressed() && document->GetLoadLayer() < 0;
  lookups.emplace(layersTakePart ? &document->GetLayerTable() : nullptr, context.GetLinetypeMgr());
}

// One record of the list read on this thread: a fault, a dropped object or
// an object handed to keep. Answers whether an object was read.
template <class Keep>
bool TakeReadRecord(std::unique_ptr<CDrawObject> object, const QString& problem, qint64 index, int type,
                    qint64 recordOffset, FaultLog& faults, DroppedRecords& dropped, LayerLimitRule& layers,
                    Keep&& keep) {
  if (!object) {
    faults.Add(index, type, recordOffset, QStringLiteral("no object class for type %1").arg(type));
    return false;
  }
  if (!problem.isEmpty()) {
    faults.Add(index, type, recordOffset, problem);
    return false;
  }
  if (const int reason = DropReason(type, *object); reason >= 0) {
    dropped.Add(DroppedRecords::Reason(reason));
    return true;
  }
  layers.Apply(*object);
  keep(std::move(object));
  return true;
}

// The scanned records read: those of kinds read alone on helper threads,
// then every record taken in the list's order.
void ReadScannedRecords(ScannedListReader& reader, const char* list, const ScannedRecords& records, int fileVersion,
                        FaultLog& faults, DroppedRecords& dropped, LayerLimitRule& layers, CDrawObjectArray& target,
                        DrawObjectDocument* progress, qint32 count) {
  reader.EndWalk(records.size());
  reader.Finish();
  std::vector<ScannedChunkResult>& chunks = reader.Chunks();
  // The objects kept move down over the slots before them that hold none:
  // those before kept hold the objects taken, in the list's order, and the
  // rest up to the record taken are empty. They reach the array at once,
  // also when a record raises.
  std::vector<std::unique_ptr<CDrawObject>>& objects = reader.Slots();
  size_t kept = 0;
  const auto keep = [&objects, &kept](std::unique_ptr<CDrawObject> object) { objects[kept++] = std::move(object); };
  const auto handOver = [&objects, &kept, &target] {
    objects.resize(kept);
    target.TakeAll(objects);
  };
  constexpr int kProgressStep = 4096;
  int steps = 0;
  try {
  for (size_t chunk = 0; chunk < chunks.size(); ++chunk) {
    ScannedChunkResult& result = chunks[chunk];
    layers.Merge(result.layers);
    auto problem = result.problems.begin();
    const size_t end = std::min(records.size(), (chunk + 1) * kParallelChunk);
    for (size_t slot = chunk * kParallelChunk; slot < end; ++slot) {
      const ScannedRecord& record = records[slot];
      bool read = true;
      switch (reader.State(slot)) {
      case ScannedState::kept:
        keep(reader.Take(slot));
        break;
      case ScannedState::dropped:
        dropped.Add(DroppedRecords::Reason(reader.DropReasonOf(slot)));
        break;
      case ScannedState::fault:
        faults.Add(record.index, record.Type(), record.Offset(), problem->second);
        ++problem;
        read = false;
        break;
      case ScannedState::moveLater: {
        std::unique_ptr<CDrawObject> object = reader.Take(slot);
        layers.Apply(*object);
        keep(std::move(object));
        break;
      }
      case ScannedState::reconcileLater: {
        std::unique_ptr<CDrawObject> object = reader.Take(slot);
        object->ReconcileReadNames();
        TakeReadRecord(std::move(object), QString(), record.index, record.Type(), record.Offset(), faults, dropped,
                       layers, keep);
        break;
      }
      case ScannedState::readLater: {
        std::unique_ptr<CDrawObject> object = CreateDrawObject(record.Type());
        QString text;
        if (object) {
          object->SetFileVersion(fileVersion);
          CArchive bytes(QByteArrayView(record.Bytes(list), record.size));
          text = ReadRecord(bytes, record.size, object.get());
        }
        read = TakeReadRecord(std::move(object), text, record.index, record.Type(), record.Offset(), faults, dropped,
                              layers, keep);
        break;
      }
      }
      if (read && progress && ++steps == kProgressStep) {
        progress->StepLoadProgress(steps, count);
        steps = 0;
      }
    }
  }
  } catch (...) {
    handOver();
    throw;
  }
  handOver();
  if (progress && steps > 0)
    progress->StepLoadProgress(steps, count);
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
  // A long list in memory is walked first and its records read after.
  std::optional<SharedNameLookups> lookups;
  ScannedRecords scanned;
  std::optional<ScannedListReader> reader;
  std::optional<ObjectListFault> listFault;
  // Where the list starts in memory: a scanned record finds its bytes from it.
  const char* const listStart = ar.UnreadMemory().data();
  quint64 kinds = 0;
  const qsizetype before = target.GetSize();
  qint64 countEnd = -1;  // where the input stood after the count, outside a record
  try {
    ar >> count;
    offset += 4;
    if (ar.RemainingInRecord() < 0)
      countEnd = ar.InputRead();
    // A count the input cannot hold is damage, never a number of objects to tell.
    storedCount = CDrawObjectArray::kDamagedStoredCount;
    if (count < 0) {
      faults.Add(-1, 0, 0, QStringLiteral("negative object count %1").arg(count));
      stopped = true;
    } else {
      ar.CheckAvailable(quint64(count) * kRecordHeaderSize);
      storedCount = count;
    }
    if (!stopped && outermost && count >= kParallelListSize && MostlyReadAlone(ar.PeekMemory(kSampleBytes)))
      StartListNameLookups(document, lookups);
    if (lookups) {
      scanned.reserve(size_t(count));
      PrefaultPages(scanned.data(), size_t(count) * sizeof(ScannedRecord));
      reader.emplace(listStart, scanned, size_t(count), fileVersion, layers, *lookups);
      reader->StartHelpers();
    }
    for (; !stopped && i < count; ++i) {
      current = i;
      type = 0;
      const qint64 recordOffset = offset;
      quint8 typeByte;
      qint32 size;
      ar >> typeByte >> size;
      type = typeByte;
      kinds |= KindBit(type);
      offset += kRecordHeaderSize;
      if (!IsKnownTypeCode(type)) {
        if (size < 1) {
          // The load that fails with it tells the user how far it came.
          const QString text = QString::asprintf("Load aborted after %d of %d objects read", i, count);
          if (lookups)
            listFault = ObjectListFault{i, type, recordOffset, text};
          else
            faults.Add(i, type, recordOffset, text);
          stopped = true;
          break;
        }
        ar.Skip(size);  // a kind of object this program does not know
        offset += size;
        dropped.Add(DroppedRecords::unknownType);
        continue;
      }
      if (size < 0) {
        const QString text = QStringLiteral("negative record size %1").arg(size);
        if (lookups)
          listFault = ObjectListFault{i, type, recordOffset, text};
        else
          faults.Add(i, type, recordOffset, text);
        stopped = true;
        break;
      }
      if (lookups) {
        // Passed over as the plain reader passes over a record it reads.
        // Memory input is one run of bytes: the record lies at its offset.
        Q_ASSERT(ar.UnreadMemory().data() == listStart + recordOffset + kRecordHeaderSize);
        ar.CheckAvailable(quint64(size));
        ar.PassOverRecord(size);
        reader->Prepare(scanned.size(), type);
        scanned.push_back(ScannedRecord::Of(recordOffset, typeByte, size, i));
        if (scanned.size() % kParallelChunk == 0)
          reader->Publish(scanned.size());
        offset += size;
        continue;
      }
      std::unique_ptr<CDrawObject> object = CreateDrawObject(type);
      if (object)
        object->SetFileVersion(fileVersion);
      const QString problem = ReadRecord(ar, size, object.get());
      offset += size;
      const bool read = TakeReadRecord(std::move(object), problem, i, type, recordOffset, faults, dropped, layers,
                                       [&target](std::unique_ptr<CDrawObject> kept) { target.Add(std::move(kept)); });
      if (read && document && outermost)
        document->StepLoadProgress(1, count);
    }
  } catch (const std::exception& e) {
    // The list itself is cut or damaged: nothing after this point can be found.
    if (lookups)
      listFault = ObjectListFault{current, type, offset, ExceptionText(e)};
    else
      faults.Add(current, type, offset, ExceptionText(e));
    stopped = true;
    // A stream of unknown size let the count pass on what it might inflate
    // to; at its end the count is judged as in memory, and one the input
    // after it cannot hold is damage there too, with none of its objects.
    const qint64 held = ar.InputHeld();
    if (countEnd >= 0 && storedCount > 0 && held >= 0 &&
        held - countEnd < qint64(storedCount) * kRecordHeaderSize) {
      storedCount = CDrawObjectArray::kDamagedStoredCount;
      while (target.GetSize() > before)
        target.DeleteAt(target.GetSize() - 1);
    }
  }
  if (lookups) {
    try {
      if (reader)
        ReadScannedRecords(*reader, listStart, scanned, fileVersion, faults, dropped, layers, target, document, count);
    } catch (const std::exception& e) {
      faults.Add(-1, 0, offset, ExceptionText(e));
      stopped = true;
    }
    reader.reset();
    if (listFault)
      faults.Add(listFault->record, listFault->typeCode, listFault->offset, listFault->reason);
  }
  if (outermost)
    ObjectListKinds::Note(kinds, true);
  layers.Finish();
  dropped.Finish();
  if (!faults.IsEmpty())
    faults.Throw(stopped);
}

// Reads the object-array form: entities only, made by their class names.
void ReadOldFormList(CArchive& ar, CDrawObjectArray& target, int& storedCount) {
  if (g_listDepth == 1)
    ObjectListKinds::Note(0, false);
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

ObjectListKinds::ObjectListKinds() : m_outer(g_kinds) {
  g_kinds = this;
}

ObjectListKinds::~ObjectListKinds() {
  g_kinds = m_outer;
}

bool ObjectListKinds::MayHold(int typeCode) const {
  return m_unframed || (m_codes & KindBit(typeCode)) != 0 || KindBit(typeCode) == 0;
}

void ObjectListKinds::Note(quint64 codes, bool framed) {
  if (!g_kinds)
    return;
  g_kinds->m_codes |= codes;
  g_kinds->m_unframed = g_kinds->m_unframed || !framed;
}

ObjectListInputDone::ObjectListInputDone(std::function<void(const char* end)> done)
    : m_done(std::move(done)), m_outer(g_inputDone) {
  g_inputDone = this;
}

ObjectListInputDone::~ObjectListInputDone() {
  g_inputDone = m_outer;
}

void ObjectListInputDone::Tell(const char* end) {
  if (g_inputDone && g_inputDone->m_done)
    g_inputDone->m_done(end);
}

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
