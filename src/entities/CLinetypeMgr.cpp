// The linetype table: loading the list files, looking linetypes up by number
// and name, and keeping entity numbers meaningful across reloads.
#include "entities/CLinetypeMgr.h"

#include "config/CConfiguration.h"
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
const bool g_linetypeTableMakerSet = [] {
  SetLinetypeTableMaker([]() -> std::unique_ptr<LinetypeTableAccess> { return std::make_unique<CLinetypeMgr>(); });
  return true;
}();

}  // namespace

CLinetypeMgr* GetLinetypeMgr() { return static_cast<CLinetypeMgr*>(GetLinetypeTable()); }

namespace {

constexpr double kPatternTolerance = 0.00001;

QString LinetypesFolder() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetLinetypesFolder() : QString();
}

QString DataFolder() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetDataFolder() : QString();
}

LinetypeFileLine ContinuousRecord() {
  LinetypeFileLine record;
  record.Name = QStringLiteral("CONTINUOUS");
  record.Description = QStringLiteral("_______________");
  return record;
}

bool IsReadable(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly);
}

// Writes the built-in list to a path where no file is; an existing file,
// even one that cannot be read, is never replaced.
void WriteBuiltInList(const QString& path) {
  if (QFile::exists(path))
    return;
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
  result.ok = ListFile.isEmpty() || IsReadable(ListFile);
  return result;
}

// ---- Lists and files

FileResult CLinetypeMgr::LoadLinetypeFiles(const QString& path) {
  FileResult result;
  const QString folder = LinetypesFolder();
  if (GetFileBaseName(path).left(8).compare(QLatin1String("Symbolic"), Qt::CaseInsensitive) == 0) {
    SymbolicListFile = path;
  } else {
    QString full = path;
    MakeFullPath(folder, full);
    result.WarnAll(LoadPlainList(full));
  }
  if (SymbolicListFile.isEmpty())
    SymbolicListFile = QStringLiteral("SymbolicLinetypes.lst");
  QString symbolic = SymbolicListFile;
  MakeFullPath(folder, symbolic);
  LoadSymbolicList(symbolic);
  ClearNameIndex();
  return result;
}

void CLinetypeMgr::EnsureListFile(const QString& path) {
  CreateFolderPath(RemoveTrailingBackslash(LinetypesFolder()));
  if (path.isEmpty())
    return;
  if (!QFile::exists(path)) {
    const QString shipped = DataFolder() + GetFileName(path);
    if (QFile::exists(shipped))
      QFile::copy(shipped, path);  // never overwrites
  }
  if (!IsReadable(path))
    WriteBuiltInList(path);
}

FileResult CLinetypeMgr::LoadPlainList(const QString& path) {
  FileResult result;
  ListFile = path;
  const LinetypeTable oldTable = std::move(Linetypes);
  Linetypes.clear();
  ClearNameIndex();
  Linetypes.push_back(ContinuousRecord());

  if (!IsReadable(path))
    WriteBuiltInList(path);
  QStringList pieces;
  const bool read = ReadLinetypeListLines(path, kPlainListLineLimit, pieces);
  if (!read) {
    result.Fail(QStringLiteral("Error: %1 Not Found").arg(path));
  } else {
    for (LinetypeFileLine& record : ParsePlainLinetypeList(pieces))
      AppendLinetype(std::move(record));
  }
  if (!oldTable.empty() && m_reloadListener)
    m_reloadListener(*this, oldTable);
  ClearNameIndex();
  return result;
}

void CLinetypeMgr::LoadSymbolicList(const QString& path) {
  SymbolicListFile = path;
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
  return IsValidIndex(index) ? Linetypes[size_t(index)].Name : QStringLiteral("NONE");
}

QString CLinetypeMgr::GetLinetypeLabel(int index) const {
  return IsValidIndex(index) ? Linetypes[size_t(index)].Description + QLatin1Char('.') : QStringLiteral("NONE");
}

int CLinetypeMgr::GetLinetypeFlags(int index) const {
  return IsValidIndex(index) ? Linetypes[size_t(index)].Symbolic : 0;
}

int CLinetypeMgr::GetLinetypeFlags(int index, int& deviceUnits) const {
  if (!IsValidIndex(index))
    return 0;
  deviceUnits = Linetypes[size_t(index)].DeviceUnits;
  return Linetypes[size_t(index)].Symbolic;
}

int CLinetypeMgr::GetSpare(int index) const { return IsValidIndex(index) ? Linetypes[size_t(index)].Spare : 0; }

int CLinetypeMgr::GetDashCount(int index) const {
  return IsValidIndex(index) ? int(Linetypes[size_t(index)].Dashes.size()) : 0;
}

double CLinetypeMgr::GetDashLength(int index, int element) const {
  if (!IsValidIndex(index) || element < 0 || element >= kMaxDashes)
    return 0.0;
  const DashArray& dashes = Linetypes[size_t(index)].Dashes;
  return size_t(element) < dashes.size() ? dashes[size_t(element)].Length : 0.0;
}

int CLinetypeMgr::GetDashLengths(int index, std::array<double, kMaxDashes>& lengths) const {
  if (!IsValidIndex(index))
    return 0;
  const DashArray& dashes = Linetypes[size_t(index)].Dashes;
  const int count = std::min(int(dashes.size()), kMaxDashes);
  for (int i = 0; i < count; ++i)
    lengths[size_t(i)] = dashes[size_t(i)].Length;
  return count;
}

double CLinetypeMgr::GetPatternLength(int index) const {
  if (!IsValidIndex(index))
    return 0.0;
  double sum = 0.0;
  for (const DashStruct& dash : Linetypes[size_t(index)].Dashes)
    sum += std::fabs(dash.Length);
  return sum;
}

const LinetypeFileLine* CLinetypeMgr::GetRecord(int index) const {
  static const LinetypeFileLine empty;
  if (IsValidIndex(index))
    return &Linetypes[size_t(index)];
  return Linetypes.empty() ? &empty : &Linetypes.front();
}

bool CLinetypeMgr::IsDeviceLinetype(int index) const {
  if (IsValidIndex(index) && IsKSNumberedName(Linetypes[size_t(index)].Name))
    return GetKSNumber(Linetypes[size_t(index)].Name) < 10;
  return index >= 0 && index < kDeviceLinetypeCount;
}

QString CLinetypeMgr::GetName(int index) const {
  return index >= 1 && index <= GetCount() ? Linetypes[size_t(index - 1)].Name : QString();
}

int CLinetypeMgr::FindIndex(const QString& name) const {
  int index = 0;
  return FindLinetype(name, -1, index) ? index + 1 : 0;
}

// ---- Lookups

void CLinetypeMgr::BuildNameIndex() const {
  NameIndex.clear();
  NameIndex.reserve(Linetypes.size());
  for (size_t i = 0; i < Linetypes.size(); ++i)
    NameIndex.push_back({NormaliseLinetypeName(Linetypes[i].Name), int(i)});
  // Stable, so that equal names keep their table order.
  std::stable_sort(NameIndex.begin(), NameIndex.end(),
                   [](const CIndex& a, const CIndex& b) { return CompareNames(a.Name, b.Name) < 0; });
}

void CLinetypeMgr::ClearNameIndex() {
  NameIndex.clear();
  for (CRecentLookup& recent : m_recentLookups)
    recent.Valid = false;
}

bool CLinetypeMgr::FindLinetype(const QString& name, int hint, int& index) const {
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
  if (IsValidIndex(hint) && LinetypeNamesMatch(name, Linetypes[size_t(hint)].Name)) {
    index = hint;
    return true;
  }
  index = 0;
  const QString key = NormaliseLinetypeName(TrimString(name));
  if (NameIndex.empty())
    BuildNameIndex();
  qsizetype low = 0;
  qsizetype high = qsizetype(NameIndex.size()) - 1;
  while (low <= high) {
    const qsizetype middle = (low + high) / 2;
    const int order = CompareNames(key, NameIndex[size_t(middle)].Name);
    if (order > 0) {
      low = middle + 1;
    } else if (order < 0) {
      high = middle - 1;
    } else {
      const int found = NameIndex[size_t(middle)].Index;
      if (!LinetypeNamesMatch(name, Linetypes[size_t(found)].Name))
        return false;
      index = found;
      return true;
    }
  }
  return false;
}

bool CLinetypeMgr::FindByCompactName(const QString& name, int& index) const {
  for (size_t i = 0; i < Linetypes.size(); ++i) {
    QString compact = Linetypes[i].Name;
    compact.remove(QLatin1Char(' '));
    compact.remove(QLatin1Char('-'));
    if (CompareNames(compact, name) == 0) {
      index = int(i);
      return true;
    }
  }
  return false;
}

bool CLinetypeMgr::FindPlainByPattern(int& index, const double* lengths, int count, int deviceUnits) const {
  index = 0;
  for (size_t i = 0; i < Linetypes.size(); ++i) {
    const LinetypeFileLine& record = Linetypes[i];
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

void CLinetypeMgr::AppendScaledDashes(std::vector<double>& list, const QString& name, double scale) const {
  if (CompareNames(name, QStringLiteral("KS   9")) == 0 || CompareNames(name, QStringLiteral("CONTINUOUS")) == 0)
    return;
  int index = 0;
  if (!FindLinetype(name, -1, index) || Linetypes[size_t(index)].Symbolic != 0)
    return;
  for (const DashStruct& dash : Linetypes[size_t(index)].Dashes)
    list.push_back(dash.Length * scale);
}

// ---- Changes

void CLinetypeMgr::AppendLinetype(LinetypeFileLine record) {
  record.Description = TrimRightCopy(record.Description);
  Linetypes.push_back(std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::AppendDrawingLinetype(LinetypeFileLine record) {
  Linetypes.push_back(std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::InsertPlainLinetype(LinetypeFileLine record) {
  const auto firstSymbolic = std::find_if(Linetypes.begin(), Linetypes.end(),
                                          [](const LinetypeFileLine& r) { return r.Symbolic != 0; });
  Linetypes.insert(firstSymbolic, std::move(record));
  ClearNameIndex();
}

void CLinetypeMgr::RemoveSymbolicLinetypes() {
  std::erase_if(Linetypes, [](const LinetypeFileLine& record) { return record.Symbolic != 0; });
  ClearNameIndex();
}

void CLinetypeMgr::SetRecords(LinetypeTable records) {
  Linetypes = std::move(records);
  ClearNameIndex();
}

void CLinetypeMgr::ParseLinetypeLine(LinetypeFileLine& record, const QString& definitionLine,
                                     const QString& patternLine) {
  ParseSymbolicDefinition(record, definitionLine, patternLine);
}

int CLinetypeMgr::RemapLinetypeNumber(const LinetypeTable& oldTable, int number) {
  const int candidate = number < GetCount() ? number : 0;
  if (number < kDeviceLinetypeCount || number >= int(oldTable.size()))
    return candidate;
  const LinetypeFileLine& old = oldTable[size_t(number)];
  if (IsValidIndex(candidate) && Linetypes[size_t(candidate)].IsSameDefinition(old))
    return candidate;
  for (size_t i = 0; i < Linetypes.size(); ++i) {
    if (Linetypes[i].IsSameDefinition(old))
      return int(i);
  }
  // Nowhere in the new list: keep the pattern the drawing was drawn with.
  Linetypes.push_back(old);
  ClearNameIndex();
  return GetCount() - 1;
}

void CLinetypeMgr::RemapObjectLinetype(CDrawObject& object, const LinetypeTable& oldTable) {
  const QString name = object.GetLineTypeName();
  const bool symbolic = std::any_of(oldTable.begin(), oldTable.end(), [&name](const LinetypeFileLine& record) {
    return record.Symbolic != 0 && LinetypeNamesMatch(name, record.Name);
  });
  if (!symbolic)
    object.SetLineType(RemapLinetypeNumber(oldTable, object.GetDrawLineType()));
}

void CLinetypeMgr::ReleaseSymbolGeometry() {
  m_symbolGeometryStale = false;
  for (LinetypeFileLine& record : Linetypes) {
    // The lengths the symbols asked for go with them: the next build asks again.
    LinetypeFileLine parsed;
    if (record.Symbolic != 0 && !record.DefinitionLine.isEmpty() && !record.PatternLine.isEmpty())
      ParseLinetypeLine(parsed, record.DefinitionLine, record.PatternLine);
    const bool sameShape = parsed.Dashes.size() == record.Dashes.size();
    for (size_t i = 0; i < record.Dashes.size(); ++i) {
      DashStruct& dash = record.Dashes[i];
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

LinetypeFileLine* CLinetypeMgr::EditRecord(int index) {
  return IsValidIndex(index) ? &Linetypes[size_t(index)] : nullptr;
}

void CLinetypeMgr::LoadSymbolComponents(int index) const {
  if (!IsValidIndex(index) || Linetypes[size_t(index)].Symbolic == 0)
    return;
  for (const DashStruct& dash : Linetypes[size_t(index)].Dashes) {
    if (dash.IsText == 0 && !dash.Name.isEmpty())
      LoadSymbolComponent(dash.Name);
  }
}

CComponentDefinition* LoadSymbolComponent(const QString& name) {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  if (!document || name.isEmpty())
    return nullptr;
  if (CComponentDefinition* found = document->FindComponentDefinition(name))
    return found;
  // Names come from list files and drawings: one that leaves the folder is no file of ours.
  const bool bare = name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
                    !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
  if (!bare)
    return nullptr;
  return document->LoadComponentDefinition(name, LinetypesFolder());
}
