// The linetype table: loading the list files, looking linetypes up by number
// and name, and keeping entity numbers meaningful across reloads.
#include "entities/CLinetypeMgr.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "entities/BuiltInLinetypes.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeListFile.h"
#include "entities/LinetypeNames.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/TextHelpers.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The store sits below this class and gets its maker from here; every caller of
// GetLinetypeMgr() links this file.
const bool kLinetypeTableMakerSet = [] {
  // Runs during static initialisation, so the maker is set before main code asks for the table. It
  // only stores how to build the table; the manager itself is made when the store calls the maker.
  SetLinetypeTableMaker([]() -> std::unique_ptr<LinetypeTableAccess> { return std::make_unique<CLinetypeMgr>(); });
  return true;
}();

}  // namespace

// The downcast relies on the maker registered above, which builds a CLinetypeMgr.
CLinetypeMgr* GetLinetypeMgr() { return static_cast<CLinetypeMgr*>(GetLinetypeTable()); }

namespace {

// Absolute tolerance for each dash length, not for the pattern's total.
constexpr double kPatternTolerance = 0.00001;

QString LinetypesFolder() {
  Settings* configuration = GetSettingValues();
  return configuration ? GetLinetypesFolder() : QString();
}

QString DataFolder() {
  Settings* configuration = GetSettingValues();
  return configuration ? GetDataFolder() : QString();
}

// A record without dashes, which LoadPlainList puts at index 0, so number 0 stays usable even when
// no list can be read.
LinetypeFileLine ContinuousRecord() {
  LinetypeFileLine record;
  record.Name = QStringLiteral("CONTINUOUS");
  record.Description = QStringLiteral("_______________");
  return record;
}

// Really opens the file instead of asking whether it exists, so a file that is present but locked
// or forbidden counts as unreadable.
bool IsReadable(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly);
}

// Writes the built-in list to a path where no file is; an existing file,
// even one that cannot be read, is never replaced.
void WriteBuiltInList(const QString& path) {
  if (QFile::exists(path))
    return;
  // QSaveFile writes to a temporary file and renames it on commit. After a short write commit is
  // skipped and the temporary is dropped, so no truncated list appears at path.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return;
  const QByteArray list = BuiltInLinetypeList();
  if (file.write(list) == list.size())
    file.commit();
}

int CompareNames(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

}  // namespace

CLinetypeMgr::CLinetypeMgr(const QString& listFile) { LoadFile(listFile); }

FileResult CLinetypeMgr::LoadFile(const QString& path) {
  FileResult result = LoadLinetypeFiles(path);
  EnsureListFile(path);
  // Replaces the ok that came from loading, while the warnings stay. A symbolic path does not set
  // m_listFile, so an empty one means that no plain list was asked for and counts as success.
  result.ok = m_listFile.isEmpty() || IsReadable(m_listFile);
  return result;
}

// ---- Lists and files

FileResult CLinetypeMgr::LoadLinetypeFiles(const QString& path) {
  FileResult result;
  const QString folder = LinetypesFolder();
  // Only the first eight letters of the base name decide, in any case: "symbolic2.lst" replaces
  // the symbolic list and leaves the plain records alone, any other name replaces the plain list.
  if (GetFileBaseName(path).left(8).compare(QLatin1String("Symbolic"), Qt::CaseInsensitive) == 0) {
    m_symbolicListFile = path;
  } else {
    QString full = path;
    MakeFullPath(folder, full);
    result.WarnAll(LoadPlainList(full));
  }
  if (m_symbolicListFile.isEmpty())
    m_symbolicListFile = QStringLiteral("SymbolicLinetypes.lst");
  QString symbolic = m_symbolicListFile;
  MakeFullPath(folder, symbolic);
  // Must follow the plain list, because LoadPlainList empties the whole table, symbolic records
  // included. Loading it last also puts the symbolic records behind the plain ones.
  LoadSymbolicList(symbolic);
  ClearNameIndex();
  return result;
}

// Looks for a list in order: the file already at path, a copy of the one in the data folder, then
// the built-in list. An empty path only gets the folder created.
void CLinetypeMgr::EnsureListFile(const QString& path) {
  CreateFolderPath(RemoveTrailingBackslash(LinetypesFolder()));
  if (path.isEmpty())
    return;
  if (!QFile::exists(path)) {
    const QString shipped = DataFolder() + GetFileName(path);
    if (QFile::exists(shipped))
      QFile::copy(shipped, path);  // never overwrites
  }
  // Also reached when the copy failed. If path exists but cannot be read, WriteBuiltInList leaves
  // it as it is.
  if (!IsReadable(path))
    WriteBuiltInList(path);
}

FileResult CLinetypeMgr::LoadPlainList(const QString& path) {
  FileResult result;
  m_listFile = path;
  // The old records are kept until the end of the load, since the listener needs them to translate
  // old numbers into new ones.
  const LinetypeTable oldTable = std::move(m_linetypes);
  m_linetypes.clear();
  ClearNameIndex();
  m_linetypes.push_back(ContinuousRecord());

  if (!IsReadable(path))
    WriteBuiltInList(path);
  QStringList pieces;
  const bool read = ReadLinetypeListLines(path, kPlainListLineLimit, pieces);
  if (!read) {
    // A missing list does not stop the load: the table then holds only CONTINUOUS, and the
    // listener still runs.
    result.Fail(QStringLiteral("Error: %1 Not Found").arg(path));
  } else {
    for (LinetypeFileLine& record : ParsePlainLinetypeList(pieces))
      AppendLinetype(std::move(record));
  }
  // Called once the new plain records are in place, so old definitions can be searched for among
  // them. On the first load there are no old numbers to translate. The listener gets the manager
  // itself and may append records through RemapLinetypeNumber.
  if (!oldTable.empty() && m_reloadListener)
    m_reloadListener(*this, oldTable);
  ClearNameIndex();
  return result;
}

void CLinetypeMgr::LoadSymbolicList(const QString& path) {
  m_symbolicListFile = path;
  // Old symbolic records go first, so a reload does not double them. If the file cannot be read,
  // none are left.
  RemoveSymbolicLinetypes();
  QStringList pieces;
  if (ReadLinetypeListLines(path, kSymbolicListLineLimit, pieces)) {
    for (LinetypeFileLine& record : ParseSymbolicLinetypeList(pieces))
      AppendLinetype(std::move(record));
  }
  ClearNameIndex();
}

// ---- Records by number

QString CLinetypeMgr::GetLinetypeName(int index) const {
  return IsValidIndex(index) ? m_linetypes[size_t(index)].Name : QStringLiteral("NONE");
}

QString CLinetypeMgr::GetLinetypeLabel(int index) const {
  return IsValidIndex(index) ? m_linetypes[size_t(index)].Description + QLatin1Char('.') : QStringLiteral("NONE");
}

int CLinetypeMgr::GetLinetypeFlags(int index) const {
  return IsValidIndex(index) ? m_linetypes[size_t(index)].Symbolic : 0;
}

// For an invalid index deviceUnits is not written, so the caller should give it a value
// beforehand.
int CLinetypeMgr::GetLinetypeFlags(int index, int& deviceUnits) const {
  if (!IsValidIndex(index))
    return 0;
  deviceUnits = m_linetypes[size_t(index)].DeviceUnits;
  return m_linetypes[size_t(index)].Symbolic;
}

int CLinetypeMgr::GetSpare(int index) const { return IsValidIndex(index) ? m_linetypes[size_t(index)].Spare : 0; }

int CLinetypeMgr::GetDashCount(int index) const {
  return IsValidIndex(index) ? int(m_linetypes[size_t(index)].Dashes.size()) : 0;
}

double CLinetypeMgr::GetDashLength(int index, int element) const {
  if (!IsValidIndex(index) || element < 0 || element >= kMaxDashes)
    return 0.0;
  const DashArray& dashes = m_linetypes[size_t(index)].Dashes;
  return size_t(element) < dashes.size() ? dashes[size_t(element)].Length : 0.0;
}

int CLinetypeMgr::GetDashLengths(int index, std::array<double, kMaxDashes>& lengths) const {
  if (!IsValidIndex(index))
    return 0;
  const DashArray& dashes = m_linetypes[size_t(index)].Dashes;
  // Elements of lengths from count onwards keep whatever the caller had in them.
  const int count = std::min(int(dashes.size()), kMaxDashes);
  for (int i = 0; i < count; ++i)
    lengths[size_t(i)] = dashes[size_t(i)].Length;
  return count;
}

double CLinetypeMgr::GetPatternLength(int index) const {
  if (!IsValidIndex(index))
    return 0.0;
  double sum = 0.0;
  // Lengths can be negative, so magnitudes are summed: 0.5, -0.25, 0.5 give 1.25, not 0.75.
  for (const DashStruct& dash : m_linetypes[size_t(index)].Dashes)
    sum += std::fabs(dash.Length);
  return sum;
}

// Never null: an invalid index gives the first record, and an empty table gives a shared blank
// one. The pointer into the table holds only until records are added or removed.
const LinetypeFileLine* CLinetypeMgr::GetRecord(int index) const {
  static const LinetypeFileLine kEmpty;
  if (IsValidIndex(index))
    return &m_linetypes[size_t(index)];
  return m_linetypes.empty() ? &kEmpty : &m_linetypes.front();
}

// A KS number in the name outranks the position: number 12 is not a device linetype at any index.
// Other names, and indexes past the end of the table, are judged by position alone.
bool CLinetypeMgr::IsDeviceLinetype(int index) const {
  if (IsValidIndex(index) && IsKSNumberedName(m_linetypes[size_t(index)].Name))
    return GetKSNumber(m_linetypes[size_t(index)].Name) < 10;
  return index >= 0 && index < kDeviceLinetypeCount;
}

// Counts from 1, unlike the other getters: GetName(1) reads record 0. FindIndex answers in the
// same numbering, with 0 for not found.
QString CLinetypeMgr::GetName(int index) const {
  return index >= 1 && index <= GetCount() ? m_linetypes[size_t(index - 1)].Name : QString();
}

int CLinetypeMgr::FindIndex(const QString& name) const {
  int index = 0;
  return FindLinetype(name, -1, index) ? index + 1 : 0;
}

// ---- Lookups

void CLinetypeMgr::BuildNameIndex() const {
  m_nameIndex.clear();
  m_nameIndex.reserve(m_linetypes.size());
  // Names are stored normalised because LookUpLinetype normalises its key as well; the binary
  // search works only if both sides agree.
  for (size_t i = 0; i < m_linetypes.size(); ++i)
    m_nameIndex.push_back({NormaliseLinetypeName(m_linetypes[i].Name), int(i)});
  // Stable, so that equal names keep their table order.
  std::stable_sort(m_nameIndex.begin(), m_nameIndex.end(),
                   [](const CIndex& a, const CIndex& b) { return CompareNames(a.Name, b.Name) < 0; });
}

void CLinetypeMgr::ClearNameIndex() {
  m_nameIndex.clear();
  // Remembered lookups hold table indexes, and misses too, so they go stale with the index. Code
  // that adds, removes or reorders records has to end up here.
  for (CRecentLookup& recent : m_recentLookups)
    recent.Valid = false;
}

bool CLinetypeMgr::FindLinetype(const QString& name, int hint, int& index) const {
  // Name and hint choose a single slot, and a newer lookup simply overwrites it. Since different
  // lookups can share a slot, both name and hint are compared before the stored answer is used.
  CRecentLookup& recent = m_recentLookups[(qHash(name) ^ size_t(hint)) % kRecentLookups];
  if (recent.Valid && recent.Hint == hint && recent.Name == name) {
    index = recent.Index;
    return recent.Found;
  }
  const bool found = LookUpLinetype(name, hint, index);
  recent = {name, hint, index, found, true};
  return found;
}

bool CLinetypeMgr::LookUpLinetype(const QString& name, int hint, int& index) const {
  // The hint is tried first, so when several records share a name the caller keeps the number it
  // already had.
  if (IsValidIndex(hint) && LinetypeNamesMatch(name, m_linetypes[size_t(hint)].Name)) {
    index = hint;
    return true;
  }
  // A failed lookup leaves index at 0, so callers must check the return value to tell a miss from
  // a match on record 0.
  index = 0;
  const QString key = NormaliseLinetypeName(TrimString(name));
  if (m_nameIndex.empty())
    BuildNameIndex();
  // Signed on purpose: high becomes -1 when the table is empty or the key sorts before the first
  // name, where an unsigned value would wrap and keep the loop going.
  qsizetype low = 0;
  qsizetype high = qsizetype(m_nameIndex.size()) - 1;
  while (low <= high) {
    const qsizetype middle = (low + high) / 2;
    const int order = CompareNames(key, m_nameIndex[size_t(middle)].Name);
    if (order > 0) {
      low = middle + 1;
    } else if (order < 0) {
      high = middle - 1;
    } else {
      const int found = m_nameIndex[size_t(middle)].Index;
      // Equal normalised names are not enough; the original spellings must also pass
      // LinetypeNamesMatch.
      if (!LinetypeNamesMatch(name, m_linetypes[size_t(found)].Name))
        return false;
      index = found;
      return true;
    }
  }
  return false;
}

// Only the table's names are stripped, so name must come without blanks and hyphens: "dashdot"
// finds "DASH - DOT".
bool CLinetypeMgr::FindByCompactName(const QString& name, int& index) const {
  for (size_t i = 0; i < m_linetypes.size(); ++i) {
    QString compact = m_linetypes[i].Name;
    compact.remove(QLatin1Char(' '));
    compact.remove(QLatin1Char('-'));
    if (CompareNames(compact, name) == 0) {
      index = int(i);
      return true;
    }
  }
  return false;
}

// lengths must hold count values. With a count of 0 the first plain record without dashes and with
// the same deviceUnits matches. The lowest matching index wins.
bool CLinetypeMgr::FindPlainByPattern(int& index, const double* lengths, int count, int deviceUnits) const {
  index = 0;
  for (size_t i = 0; i < m_linetypes.size(); ++i) {
    const LinetypeFileLine& record = m_linetypes[i];
    if (record.Symbolic != 0 || record.DeviceUnits != deviceUnits || int(record.Dashes.size()) != count)
      continue;
    bool same = true;
    for (int e = 0; e < count && same; ++e)
      same = std::fabs(record.Dashes[size_t(e)].Length - lengths[e]) <= kPatternTolerance;
    if (same) {
      index = int(i);
      return true;
    }
  }
  return false;
}

bool CLinetypeMgr::HasContourLabel(const LinetypeFileLine& record) {
  return std::any_of(record.Dashes.begin(), record.Dashes.end(), [](const DashStruct& dash) {
    return dash.IsText == 1 && dash.Name.compare(QLatin1String("$CTR"), Qt::CaseInsensitive) == 0;
  });
}

// Adds to the end of list and keeps what is there: dashes 0.5 and -0.25 at scale 2 append 1.0 and
// -0.5. Continuous, unknown and symbolic linetypes append nothing.
void CLinetypeMgr::AppendScaledDashes(std::vector<double>& list, const QString& name, double scale) const {
  if (CompareNames(name, QStringLiteral("KS   9")) == 0 || CompareNames(name, QStringLiteral("CONTINUOUS")) == 0)
    return;
  int index = 0;
  if (!FindLinetype(name, -1, index) || m_linetypes[size_t(index)].Symbolic != 0)
    return;
  for (const DashStruct& dash : m_linetypes[size_t(index)].Dashes)
    list.push_back(dash.Length * scale);
}

// ---- Changes

void CLinetypeMgr::AppendLinetype(LinetypeFileLine record) {
  record.Description = TrimRightCopy(record.Description);
  m_linetypes.push_back(std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::AppendDrawingLinetype(LinetypeFileLine record) {
  // Unlike AppendLinetype, stores the description exactly as given.
  m_linetypes.push_back(std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::InsertPlainLinetype(LinetypeFileLine record) {
  const auto firstSymbolic = std::find_if(m_linetypes.begin(), m_linetypes.end(),
                                          [](const LinetypeFileLine& r) { return r.Symbolic != 0; });
  // Keeps plain records ahead of symbolic ones, which raises the number of each record behind the
  // insertion point by one. Without symbolic records this is an append.
  m_linetypes.insert(firstSymbolic, std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::RemoveSymbolicLinetypes() {
  std::erase_if(m_linetypes, [](const LinetypeFileLine& record) { return record.Symbolic != 0; });
  ClearNameIndex();
}

void CLinetypeMgr::SetRecords(LinetypeTable records) {
  m_linetypes = std::move(records);
  ClearNameIndex();
}

void CLinetypeMgr::ParseLinetypeLine(LinetypeFileLine& record, const QString& definitionLine,
                                     const QString& patternLine) {
  ParseSymbolicDefinition(record, definitionLine, patternLine);
}

int CLinetypeMgr::RemapLinetypeNumber(const LinetypeTable& oldTable, int number) {
  // A number past the end of the new table falls back to 0. With 30 old and 10 new records, a
  // non-device number 25 gets candidate 0; if no new record has its definition, the old one is
  // appended and the answer is 10.
  const int candidate = number < GetCount() ? number : 0;
  // Device numbers keep their position whatever the list says, and a number outside the old table
  // has no definition to compare.
  if (number < kDeviceLinetypeCount || number >= int(oldTable.size()))
    return candidate;
  const LinetypeFileLine& old = oldTable[size_t(number)];
  // The same position is tried before the search, so an unchanged linetype keeps its number even
  // if an identical record stands earlier.
  if (IsValidIndex(candidate) && m_linetypes[size_t(candidate)].IsSameDefinition(old))
    return candidate;
  for (size_t i = 0; i < m_linetypes.size(); ++i) {
    if (m_linetypes[i].IsSameDefinition(old))
      return int(i);
  }
  // Nowhere in the new list: keep the pattern the drawing was drawn with.
  m_linetypes.push_back(old);
  ClearNameIndex();
  return GetCount() - 1;
}

void CLinetypeMgr::RemapObjectLinetype(CDrawObject& object, const LinetypeTable& oldTable) {
  const QString name = object.GetLineTypeName();
  // Objects with a symbolic linetype keep their number. During a reload the listener runs before
  // the symbolic records are back, so a remap then would append a copy of the old one.
  const bool symbolic = std::any_of(oldTable.begin(), oldTable.end(), [&name](const LinetypeFileLine& record) {
    return record.Symbolic != 0 && LinetypeNamesMatch(name, record.Name);
  });
  if (!symbolic)
    object.SetLineType(RemapLinetypeNumber(oldTable, object.GetDrawLineType()));
}

void CLinetypeMgr::ReleaseSymbolGeometry() {
  m_symbolGeometryStale = false;
  for (LinetypeFileLine& record : m_linetypes) {
    // The lengths the symbols asked for go with them: the next build asks again.
    LinetypeFileLine parsed;
    // Parsing the stored lines again recovers the sizes from before any symbol was built. Other
    // records leave parsed without dashes, so their lengths stay as they are.
    if (record.Symbolic != 0 && !record.DefinitionLine.isEmpty() && !record.PatternLine.isEmpty())
      ParseLinetypeLine(parsed, record.DefinitionLine, record.PatternLine);
    // Guards the indexing of parsed.Dashes below: with differing counts the geometry is still
    // released, but lengths are not restored.
    const bool sameShape = parsed.Dashes.size() == record.Dashes.size();
    for (size_t i = 0; i < record.Dashes.size(); ++i) {
      DashStruct& dash = record.Dashes[i];
      // Dashes that never had geometry or label text built keep their current length.
      if (!dash.Geometry && !dash.LabelText)
        continue;
      dash.Geometry.reset();
      dash.LabelText.reset();
      dash.Extents = CFRect();
      if (sameShape) {
        dash.HasSize = parsed.Dashes[i].HasSize;
        dash.Length = parsed.Dashes[i].Length;
      }
    }
  }
}

// Null for an invalid index. Renaming a record through this pointer does not refresh the name
// index.
LinetypeFileLine* CLinetypeMgr::EditRecord(int index) {
  return IsValidIndex(index) ? &m_linetypes[size_t(index)] : nullptr;
}

// Const because the components are loaded into the current document, not into the record. Text
// elements and unnamed dashes are skipped.
void CLinetypeMgr::LoadSymbolComponents(int index) const {
  if (!IsValidIndex(index) || m_linetypes[size_t(index)].Symbolic == 0)
    return;
  for (const DashStruct& dash : m_linetypes[size_t(index)].Dashes) {
    if (dash.IsText == 0 && !dash.Name.isEmpty())
      LoadSymbolComponent(dash.Name);
  }
}

CComponentDefinition* LoadSymbolComponent(const QString& name) {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  if (!document || name.isEmpty())
    return nullptr;
  // A definition already in the document wins under any name; the check below applies only to
  // names about to be looked for in the linetypes folder.
  if (CComponentDefinition* found = document->FindComponentDefinition(name))
    return found;
  // Names come from list files and drawings: one that leaves the folder is no file of ours.
  const bool bare = name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
                    !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
  if (!bare)
    return nullptr;
  return document->LoadComponentDefinition(name, LinetypesFolder());
}
