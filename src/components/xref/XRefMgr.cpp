// The reference manager: records per referenced file, finding and loading
// them once (nested references with them, cycles refused), the placement
// origin, status words and reports, and the stored "XREFMGR" section.
#include "components/xref/XRefMgr.h"

#include "components/xref/CXRef.h"
#include "components/xref/XRefPaths.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/InputPending.h"
#include "util/ParallelParts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A base point within this distance of (0,0) counts as not given, and PlaceAtOrigin then falls
// back to the extents.
constexpr double kBasePointTolerance = 1e-5;

// Each thread has its own stack, so a guard made on one thread is not seen by IsInUse on another.
// The pointers are borrowed: a record must outlive its guard.
std::vector<const XRefData*>& XRefUseStack() {
  thread_local std::vector<const XRefData*> stack;
  return stack;
}

// "XRefBaseX = 12.5;" in a drawing's settings text; false when absent or empty.
bool ReadBaseValue(const QString& settings, const QString& name, double& value) {
  const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral("\\s*=\\s*([^;\\r\\n]*)"));
  const QRegularExpressionMatch match = pattern.match(settings);
  if (!match.hasMatch())
    return false;
  bool ok = false;
  // Text that is empty or no number leaves ok false and value at 0, so the result has to be tested
  // before value is used.
  value = match.captured(1).trimmed().toDouble(&ok);
  return ok;
}

// Both coordinates have to be readable: with an X of 12.5 and no Y the answer is the default
// point, not (12.5, 0).
CFPoint ReadBasePoint(const QString& settings) {
  double x = 0.0;
  double y = 0.0;
  if (ReadBaseValue(settings, QStringLiteral("XRefBaseX"), x) && ReadBaseValue(settings, QStringLiteral("XRefBaseY"), y))
    return CFPoint(x, y);
  return CFPoint();
}

// A million objects are looked at on every processor, each part's finds kept
// apart so they come out in the array's order.
void CollectXRefObjects(std::vector<const CXRef*>& xrefs, const CDrawObjectArray& objects) {
  const std::size_t count = std::size_t(objects.GetSize());
  const qsizetype parts = PartsForCount(count);
  std::vector<std::vector<const CXRef*>> found(static_cast<std::size_t>(parts));
  ForEachPart(count, parts, [&](qsizetype part, std::size_t from, std::size_t to) {
    // Each part fills a vector of its own and stores it once in its own slot, so the parts need no
    // lock.
    std::vector<const CXRef*> own;
    for (std::size_t i = from; i < to; ++i) {
      const CDrawObject* object = objects.GetAt(qsizetype(i));
      // Erased references are passed over here, so an erased one alone does not get its drawing
      // loaded.
      if (object && !object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
        own.push_back(static_cast<const CXRef*>(object));
    }
    found[std::size_t(part)] = std::move(own);
  });
  for (const std::vector<const CXRef*>& part : found)
    xrefs.insert(xrefs.end(), part.begin(), part.end());
}

}  // namespace

XRefUseGuard::XRefUseGuard(const XRefData& record) {
  XRefUseStack().push_back(&record);
}

// Pops the top entry without looking at it, so guards must end in the reverse order of their
// making and on the thread that made them. Scoped locals do this by themselves.
XRefUseGuard::~XRefUseGuard() {
  XRefUseStack().pop_back();
}

// Records are told apart by address, not by path.
bool XRefMgr::IsInUse(const XRefData& record) {
  const auto& stack = XRefUseStack();
  return std::find(stack.begin(), stack.end(), &record) != stack.end();
}

namespace {
// A drawing read without a layer table shows every layer.
std::unique_ptr<CLayerTable> FreshXRefLayers() {
  auto layers = std::make_unique<CLayerTable>();
  layers->Init();
  return layers;
}
}  // namespace

XRefData::XRefData() : layers(FreshXRefLayers()) {}

// fixedOrigin, placementMode and foundPath are also left as they are. Reload relies on the kept
// placement mode, and LoadOne clears foundPath itself where it must not linger.
void XRefData::Reset(int overlayFlag) {
  overlay = overlayFlag;
  definitions = ComponentDefList();
  objects = CDrawObjectArray();
  layers = FreshXRefLayers();
  settingsText.clear();
  status = kNotLoaded;
  basePoint = CFPoint();
  error.clear();
}

XRefMgr::XRefMgr(FileReader reader) : m_reader(std::move(reader)) {}

XRefMgr::~XRefMgr() = default;

void XRefMgr::SetHostPath(const QString& path) {
  m_hostPath = XRefHostPath(path);
}

QString XRefMgr::FullPath(const QString& path) const {
  return XRefFullPath(path, m_hostPath);
}

// ---- Records

bool XRefMgr::FindXRef(const QString& path, int& index, int& status) const {
  // index and status are filled in for a matching record in whatever state, even when the answer
  // is false; without a match they stay untouched. A caller that needs the record itself uses
  // FindXRefData.
  const QString full = FullPath(path);
  for (int i = 0; i < GetCount(); ++i) {
    if (SameXRefPath(m_records[size_t(i)]->path, full)) {
      index = i;
      status = m_records[size_t(i)]->status;
      return status == XRefData::kLoaded || status == XRefData::kUnloaded;
    }
  }
  return false;
}

// The pointer stays good while other records are added, because the list holds owning pointers and
// not the records themselves. It ends when this record is removed or the list is cleared.
XRefData* XRefMgr::FindXRefData(const QString& path) const {
  const QString full = FullPath(path);
  for (const auto& record : m_records)
    if (SameXRefPath(record->path, full))
      return record.get();
  return nullptr;
}

XRefData* XRefMgr::GetXRefData(int index) const {
  return IsValidIndex(index) ? m_records[size_t(index)].get() : nullptr;
}

XRefData& XRefMgr::AddXRefData(const QString& path, int overlay) {
  // An existing record keeps its own overlay flag and the argument is ignored. LoadOne depends on
  // this when it passes 0 for a record that may have been read from storage as an overlay.
  if (XRefData* existing = FindXRefData(path))
    return *existing;
  auto record = std::make_unique<XRefData>();
  record->path = FullPath(path);
  record->overlay = overlay;
  m_records.push_back(std::move(record));
  return *m_records.back();
}

void XRefMgr::Clear() {
  m_records.clear();
  m_refused.clear();
}

// Adds to what the list already holds, so calls for several object lists can share one result
// without duplicates.
void XRefMgr::CollectXRefPaths(QStringList& paths, const CDrawObjectArray& objects) {
  std::vector<const CXRef*> xrefs;
  CollectXRefObjects(xrefs, objects);
  for (const CXRef* xref : xrefs)
    if (!ContainsXRefPath(paths, xref->GetPath()))
      paths.append(xref->GetPath());
}

void XRefMgr::AnchorXRefs(const std::vector<const CDrawObjectArray*>& lists, const ComponentDefList* definitions,
                          const QString& holderPath) {
  if (holderPath.isEmpty())
    return;
  const auto anchor = [&](const CDrawObjectArray& objects) {
    // Unlike in CollectXRefObjects, erased references are included, so their paths are anchored as
    // well.
    for (const auto& object : objects)
      if (object && object->GetTypeCode() == EntityType::kExternalReference)
        static_cast<CXRef&>(*object).AnchorTo(holderPath);
  };
  for (const CDrawObjectArray* list : lists)
    if (list)
      anchor(*list);
  if (definitions)
    for (const auto& definition : *definitions)
      if (definition)
        anchor(definition->Members());
}

// ---- Loading

void XRefMgr::AddMessage(const QString& text) {
  if (!m_messages.contains(text))
    m_messages.append(text);
}

QStringList XRefMgr::TakeMessages() {
  return std::exchange(m_messages, QStringList());
}

bool XRefMgr::LoadXRef(const QString& path, int placementMode) {
  const QString full = FullPath(path);
  int index = -1;
  int status = 0;
  // An unloaded record counts as present and answers true without a read; Reload is what brings it
  // back. A record that is not loaded or was not found goes on to another attempt.
  if (full.isEmpty() || FindXRef(full, index, status))
    return !full.isEmpty();
  // A refused path stays refused until Reload takes it off the list or Clear empties it.
  if (ContainsXRefPath(m_refused, full))
    return false;
  return LoadOne(full, placementMode);
}

// The flag holds once it is set: after one Escape every later check answers true, without asking
// again, until AllowLoading.
bool XRefMgr::CheckAbort() {
  if (!m_aborted && InputPending::Instance().IsEscapePending())
    m_aborted = true;
  return m_aborted;
}

bool XRefMgr::LoadOne(const QString& full, int placementMode) {
  // The fallback search for a moved file starts beside the drawing that holds the reference, which
  // is the innermost one being loaded, or the host at the top level.
  const QString holder = m_chain.isEmpty() ? m_hostPath : m_chain.back();
  QString found;
  const bool resolved = ResolveXRefPath(holder, full, m_searchFolder, found);
  // The host and every drawing being loaded on the way here close a cycle.
  QStringList chain = m_chain;
  if (!m_hostPath.isEmpty())
    chain.prepend(m_hostPath);
  // Both the wanted path and the place it was found are compared, since a moved file can turn out
  // to be a drawing already on the chain. If the host refers to A and A to B, a reference in B to
  // either A or the host is circular.
  const bool circular = std::any_of(chain.begin(), chain.end(), [&](const QString& on) {
    return SameXRefPath(on, full) || (resolved && SameXRefPath(on, found));
  });
  if (circular) {
    AddMessage(QStringLiteral("circular reference: %1").arg(full));
    // A path with a record is not put on the refused list. When A leads to B and B back to A, A
    // already has its record and is still loading; refusing it would turn away later attempts to
    // load A.
    if (!FindXRefData(full))
      m_refused.append(full);
    return false;
  }
  // The record is made before anything is read, so a reference that fails still has a status to
  // show.
  XRefData& record = AddXRefData(full, 0);
  record.foundPath.clear();
  if (CheckAbort()) {
    record.Reset(record.overlay);
    record.status = XRefData::kNotLoaded;
    return false;
  }
  if (!resolved) {
    record.status = XRefData::kFileNotFound;
    AddMessage(QStringLiteral("Not Found: %1").arg(full));
    return false;
  }
  // The reader has to start from an empty record, with nothing left from an earlier attempt.
  record.Reset(record.overlay);
  record.foundPath = found;
  FileResult result;
  if (m_reader)
    result = m_reader(found, record);
  else
    result.Fail(QStringLiteral("Error loading: %1").arg(found));
  // Escape during the read: what was read goes, the next reload reads it again.
  if (CheckAbort()) {
    record.Reset(record.overlay);
    record.foundPath.clear();
    record.status = XRefData::kNotLoaded;
    return false;
  }
  if (!result) {
    // Nothing of a damaged file is kept; a reload reads it again.
    const QString why = result.errors.empty() ? QString() : result.errors.front().text;
    // Reset also clears the error text, so the reason is set after it. The status is then
    // kNotLoaded, not kFileNotFound.
    record.Reset(record.overlay);
    record.error = why.isEmpty() ? QStringLiteral("Error loading: %1").arg(found) : why;
    AddMessage(QStringLiteral("XRef %1 not loaded: %2").arg(full, record.error));
    return false;
  }
  // An overlay does not bring in the references among its own objects. They go before the test for
  // emptiness, so an overlay that holds nothing else ends as not found.
  if (record.overlay)
    record.objects.DeleteWhere(
        [](const CDrawObject& object) { return object.GetTypeCode() == EntityType::kExternalReference; });
  if (record.objects.IsEmpty()) {
    record.status = XRefData::kFileNotFound;
    return false;
  }
  record.basePoint = ReadBasePoint(record.settingsText);
  record.placementMode = placementMode;
  PlaceAtOrigin(record, placementMode);
  // Its own relative references lead from its folder, not the host's.
  AnchorXRefs({&record.objects}, &record.definitions, found);
  m_chain.append(found);
  // Nested loads may add records and make the list grow; record stays valid because the list holds
  // pointers.
  LoadNested(record);
  m_chain.removeLast();
  // Set only after the nested loads. Until then FindXRef answers false for this path, so a
  // reference leading back here reaches the circular check in LoadOne instead of passing as
  // already loaded.
  record.status = XRefData::kLoaded;
  return true;
}

void XRefMgr::PlaceAtOrigin(XRefData& record, int placementMode) const {
  if (!placementMode)
    return;
  CFPoint origin;
  // A given base point wins over the extents. With (100, 50) every object moves by (-100, -50),
  // wherever the drawing's corner lies.
  if (std::hypot(record.basePoint.x, record.basePoint.y) > kBasePointTolerance) {
    origin = record.basePoint;
  } else if (record.fixedOrigin == 0) {
    // Gathers the lowest left and lowest bottom over all objects, which need not come from the
    // same one: corners (10, 40) and (30, 5) give (10, 5). The first box starts the search, so
    // (0,0) is not mixed in. A nonzero fixedOrigin without a base point leaves the drawing where
    // it is.
    bool any = false;
    for (const auto& object : record.objects) {
      if (!object)
        continue;
      const CFRect box = object->Extents();
      origin = any ? CFPoint(std::min(origin.x, box.left), std::min(origin.y, box.bottom))
                   : CFPoint(box.left, box.bottom);
      any = true;
    }
  }
  if (std::hypot(origin.x, origin.y) == 0.0)
    return;
  CFTransform move;
  move.Translate(CFPoint(-origin.x, -origin.y));
  // Only the drawing's own objects move; the members of its definitions are left alone.
  for (const auto& object : record.objects)
    if (object)
      object->Transform(move);
}

void XRefMgr::LoadNested(XRefData& record) {
  std::vector<const CXRef*> xrefs;
  CollectXRefObjects(xrefs, record.objects);
  for (const auto& definition : record.definitions)
    CollectXRefObjects(xrefs, definition->Members());
  // The results are dropped on purpose: a nested drawing that fails does not fail the one holding
  // it. A path loaded once is not read again, so the first reference to load it decides the
  // placement mode for all that share it.
  for (const CXRef* xref : xrefs)
    LoadXRef(xref->GetPath(), xref->GetPlacementMode());
}

void XRefMgr::LoadAllXRefs(const std::vector<const CDrawObjectArray*>& lists,
                           const ComponentDefList* definitions) {
  const InputPendingWatch watch;
  std::vector<const CXRef*> xrefs;
  for (const CDrawObjectArray* list : lists)
    if (list)
      CollectXRefObjects(xrefs, *list);
  if (definitions)
    for (const auto& definition : *definitions)
      CollectXRefObjects(xrefs, definition->Members());
  // After Escape the loop still runs on. Paths not yet loaded get their records, left as "Not
  // Loaded", but no further file is read.
  for (const CXRef* xref : xrefs)
    LoadXRef(xref->GetPath(), xref->GetPlacementMode());
}

bool XRefMgr::Reload(const QString& path) {
  XRefData* record = FindXRefData(path);
  int placementMode = 1;
  if (record) {
    placementMode = record->placementMode;
    // Without this LoadXRef would take a loaded or unloaded record as present and return at once.
    // Only this record is freed; nested drawings already loaded are kept and not read again.
    record->Reset(record->overlay);
  }
  m_refused.removeAll(FullPath(path));
  return LoadXRef(path, placementMode);
}

// ---- Queries

QString XRefMgr::GetStatusWord(int status) {
  switch (status) {
    case XRefData::kLoaded:
      return QStringLiteral("Loaded");
    case XRefData::kFileNotFound:
      return QStringLiteral("File Not Found");
    case XRefData::kUnloaded:
      return QStringLiteral("Unloaded");
    // Covers kNotLoaded and any value that is no known status.
    default:
      return QStringLiteral("Not Loaded");
  }
}

void XRefMgr::GetStatusText(int index, QString& path, QString& status, QString& foundIn) const {
  const XRefData* record = GetXRefData(index);
  if (!record)
    return;
  path = record->path;
  status = GetStatusWord(record->status);
  QString found;
  // The file is looked for again from the host, apart from the record's status, so a record marked
  // "File Not Found" can still show a place. The search uses the cache of found and missing paths,
  // which holds until ClearXRefSearchCache.
  foundIn = ResolveXRefPath(m_hostPath, record->path, m_searchFolder, found) ? found : QString();
}

bool XRefMgr::GetMissingReport(QString& text) const {
  text.clear();
  for (const auto& record : m_records) {
    if (record->status == XRefData::kFileNotFound)
      text += QStringLiteral("Not Found: %1\r\n").arg(record->path);
    else if (record->status == XRefData::kNotLoaded)
      text += QStringLiteral("Orphaned: %1\r\n").arg(record->path);
  }
  return !text.isEmpty();
}

CComponentDefinition* XRefMgr::FindDefinition(const QString& name, const QString& xrefPath) const {
  int index = -1;
  int status = 0;
  CComponentDefinition* found = nullptr;
  if (FindXRef(xrefPath, index, status) && status == XRefData::kLoaded)
    found = m_records[size_t(index)]->definitions.Find(name);
  // The fallback goes through the records in list order and does not ask for their status; the
  // first definition of that name wins.
  for (size_t i = 0; !found && i < m_records.size(); ++i)
    found = m_records[i]->definitions.Find(name);
  if (found)
    found->MarkUsed(1);
  return found;
}

// ---- Maintenance

void XRefMgr::Unload(const QString& path) {
  // Only the status changes. The drawing's data stays in the record until a Reset.
  if (XRefData* record = FindXRefData(path))
    record->status = XRefData::kUnloaded;
}

void XRefMgr::Relocate(XRefData& record, const QString& newPath, const std::vector<CDrawObjectArray*>& lists) {
  // Copied first, because record.path is overwritten before the references are compared with the
  // old path.
  const QString oldPath = record.path;
  record.Reset(record.overlay);
  record.path = FullPath(newPath);
  for (CDrawObjectArray* list : lists) {
    if (!list)
      continue;
    for (const auto& object : *list) {
      if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kExternalReference)
        continue;
      auto* xref = static_cast<CXRef*>(object.get());
      if (SameXRefPath(xref->GetPath(), oldPath)) {
        // The reference gets the new path as it was given, relative or not, and is then anchored
        // to the host so a relative one leads from the host's folder.
        xref->SetPath(newPath);
        xref->AnchorTo(m_hostPath);
      }
    }
  }
}

bool XRefMgr::RemoveXRefData(const QString& path, const QString& otherPath) {
  const QString full = FullPath(path);
  for (auto it = m_records.begin(); it != m_records.end(); ++it) {
    // Removes the first record matching either path, one at most. Only path is made absolute;
    // otherPath is compared as given, so it should already be in the form records keep.
    if (SameXRefPath((*it)->path, full) || (!otherPath.isEmpty() && SameXRefPath((*it)->path, otherPath))) {
      m_records.erase(it);
      return true;
    }
  }
  return false;
}

std::unique_ptr<XRefData> XRefMgr::TakeXRefData(const QString& path, int& index) {
  const QString full = FullPath(path);
  for (auto it = m_records.begin(); it != m_records.end(); ++it) {
    if (SameXRefPath((*it)->path, full)) {
      // The position is taken before the erase, so InsertXRefData can put the record back in the
      // same place.
      index = int(it - m_records.begin());
      std::unique_ptr<XRefData> record = std::move(*it);
      m_records.erase(it);
      return record;
    }
  }
  index = -1;
  return nullptr;
}

void XRefMgr::InsertXRefData(int index, std::unique_ptr<XRefData> record) {
  if (!record)
    return;
  // A negative index means the end, and one past the end is cut back to it: index 5 in a list of
  // three inserts at 3.
  const size_t at = index < 0 ? m_records.size() : std::min(size_t(index), m_records.size());
  m_records.insert(m_records.begin() + qsizetype(at), std::move(record));
}

std::vector<XRefOrphan> XRefMgr::GetOrphans() const {
  std::vector<XRefOrphan> orphans;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_records[size_t(i)]->status != XRefData::kNotLoaded)
      continue;
    XRefOrphan orphan;
    QString status;
    GetStatusText(i, orphan.path, status, orphan.foundIn);
    orphans.push_back(orphan);
  }
  return orphans;
}

QString XRefMgr::GetOrphansQuestion(const std::vector<XRefOrphan>& orphans) {
  QString text =
      QStringLiteral("Orphaned XRefs definitions (%1) were found.  Would you like them removed?\n\n").arg(orphans.size());
  int number = 1;
  // The number is filled in before the path, so a percent sign and digit within a path are not
  // taken for a placeholder.
  for (const XRefOrphan& orphan : orphans)
    text += QStringLiteral("%1) %2\n").arg(number++).arg(orphan.foundIn.isEmpty() ? orphan.path : orphan.foundIn);
  return text;
}

int XRefMgr::RemoveOrphans(const std::vector<XRefOrphan>& orphans) {
  // By the record's own path only: the file found elsewhere may be another
  // record's path, which is no orphan.
  int removed = 0;
  for (const XRefOrphan& orphan : orphans)
    removed += RemoveXRefData(orphan.path, QString()) ? 1 : 0;
  return removed;
}

void XRefMgr::Detach(const QString& path, const QString& otherPath, const std::vector<CDrawObjectArray*>& lists,
                     ComponentDefList* definitions) {
  const QString full = FullPath(path);
  // One test serves the object lists and the definitions' members alike. Erased references match
  // too.
  const auto names = [&](const CDrawObject& object) {
    if (object.GetTypeCode() != EntityType::kExternalReference)
      return false;
    const QString& held = static_cast<const CXRef&>(object).GetPath();
    return SameXRefPath(held, full) || (!otherPath.isEmpty() && SameXRefPath(held, otherPath));
  };
  for (CDrawObjectArray* list : lists)
    if (list)
      list->DeleteWhere(names);
  if (definitions)
    for (const auto& definition : *definitions)
      if (definition)
        definition->Members().DeleteWhere(names);
  RemoveXRefData(path, otherPath);
}

// ---- Storage

QByteArray XRefMgr::Serialize(const QString& targetPath, const QStringList& relativelyHeld) const {
  // No records give an empty section, which ReadSection accepts as a success that adds nothing.
  if (m_records.empty())
    return QByteArray();
  // A loaded record's own relative references are relative from the host too.
  QStringList relative = targetPath.isEmpty() ? QStringList() : relativelyHeld;
  // The list grows while it is walked, so it goes by index and reads the size anew each time. If
  // the host holds B relatively and B holds C relatively, C is appended and its own references are
  // looked at in turn. Paths already listed are not added again, which ends the walk on cycles.
  for (qsizetype i = 0; i < relative.size(); ++i) {
    const XRefData* record = FindXRefData(relative[i]);
    if (!record || record->status != XRefData::kLoaded)
      continue;
    std::vector<const CXRef*> xrefs;
    CollectXRefObjects(xrefs, record->objects);
    for (const auto& definition : record->definitions)
      CollectXRefObjects(xrefs, definition->Members());
    for (const CXRef* xref : xrefs)
      if (IsXRefRelativePath(xref->GetStoredPath()) && !ContainsXRefPath(relative, xref->GetPath()))
        relative.append(xref->GetPath());
  }
  const QDir folder = QFileInfo(XRefHostPath(targetPath)).absoluteDir();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  ar << QStringLiteral("V1") << qint32(m_records.size());
  for (const auto& record : m_records) {
    // For a target of /jobs/new/host, a record at /jobs/new/refs/b is written as refs/b when it is
    // held relatively, and in full otherwise.
    const QString path = ContainsXRefPath(relative, record->path) ? folder.relativeFilePath(record->path) : record->path;
    ar << QStringLiteral("V2") << path << qint32(record->overlay) << qint32(record->status)
       << qint32(record->fixedOrigin);
    // ReadSection reads these five values back after each "V2" record. The number and order of
    // fields must stay the same on both sides, or the next record is read from the wrong place.
    for (int i = 0; i < 5; ++i)
      ar << qint32(0);
  }
  ar.Close();
  return bytes;
}

FileResult XRefMgr::ReadSection(const QByteArray& payload) {
  FileResult result;
  if (payload.isEmpty())
    return result;
  // Records are gathered here first and join the manager only after the whole section has been
  // read, so an exception halfway leaves the manager as it was.
  std::vector<std::unique_ptr<XRefData>> read;
  try {
    CArchive ar{QByteArrayView(payload)};
    QString tag;
    qint32 count = 0;
    ar >> tag >> count;
    // Tested before the cast below, which would turn a negative count into a huge one.
    if (count < 0)
      throw CArchiveException(CArchiveException::generic);
    // Holds the count against the bytes present before any record is built: a count of 1000 asks
    // for 9000 bytes.
    ar.CheckAvailable(quint64(count) * 9);
    for (qint32 i = 0; i < count; ++i) {
      auto record = std::make_unique<XRefData>();
      QString recordTag;
      QString path;
      qint32 overlay = 0;
      ar >> recordTag >> path >> overlay;
      // A relative path is resolved from the host's folder, so SetHostPath has to be called before
      // the section is read.
      record->path = FullPath(path);
      record->overlay = overlay;
      // A record with another tag ends after the overlay flag and keeps the defaults for status
      // and origin.
      if (recordTag == QLatin1String("V2")) {
        qint32 status = 0;
        qint32 fixedOrigin = 0;
        ar >> status >> fixedOrigin;
        // Only "unloaded" is carried over. The section holds no drawing data, and a record marked
        // loaded would make LoadXRef skip the read it still needs.
        record->status = status == XRefData::kUnloaded ? XRefData::kUnloaded : XRefData::kNotLoaded;
        record->fixedOrigin = fixedOrigin;
        for (int j = 0; j < 5; ++j) {
          qint32 reserved = 0;
          ar >> reserved;
        }
      }
      // The first record of a path wins, whether the manager had it already or it came earlier in
      // the section. The test comes after all fields are read, so a dropped duplicate does not
      // shift the records behind it.
      const bool known = FindXRefData(record->path) ||
                         std::any_of(read.begin(), read.end(),
                                     [&](const auto& other) { return SameXRefPath(other->path, record->path); });
      if (!known)
        read.push_back(std::move(record));
    }
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
    return result;
  }
  for (auto& record : read)
    m_records.push_back(std::move(record));
  return result;
}
