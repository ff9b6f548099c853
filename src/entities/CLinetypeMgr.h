// The program-wide linetype table: plain linetypes from the list file (record
// 0 is CONTINUOUS), then symbolic ones from the symbolic list and drawings.
// A linetype number is an index into this table; lookups by name go through
// a lazily built, case-blind name index.
#pragma once

#include "config/LinetypeTableAccess.h"
#include "entities/LinetypeFileLine.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class CComponentDefinition;
class CDrawObject;

using LinetypeTable = std::vector<LinetypeFileLine>;

// One entry of the name index: the normalised name and its record's index.
struct CIndex {
  QString Name;
  int Index = 0;
};
using CIndexArray = std::vector<CIndex>;

// Plain linetypes below this number are device linetypes, measured on the
// screen or sheet; a reload never renumbers them.
inline constexpr int kDeviceLinetypeCount = 20;

class CLinetypeMgr : public LinetypeTableAccess {
public:
  // Called by a plain-list reload with the table as it was, so that the
  // current drawing can bring its objects' numbers up to date
  // (RemapObjectLinetype on each).
  using ReloadListener = std::function<void(CLinetypeMgr& manager, const LinetypeTable& oldTable)>;

  // An empty table; the configuration's defaults load the list file.
  CLinetypeMgr() = default;
  // Loads the list (LoadLinetypeFiles) and then makes sure it exists (EnsureListFile).
  explicit CLinetypeMgr(const QString& listFile);

  // LoadLinetypeFiles then EnsureListFile; not ok when the list file is
  // unreadable even then. A plain list that could not be read is a warning
  // ("Error: %s Not Found") the caller shows.
  FileResult LoadFile(const QString& path) override;
  const QString& LoadedFile() const { return m_listFile; }
  const QString& GetListFile() const { return m_listFile; }
  const QString& GetSymbolicListFile() const { return m_symbolicListFile; }

  // --- Lists and files
  // A path whose base name starts with "Symbolic" loads the symbolic list only;
  // any other loads it as the plain list and reloads the symbolic list.
  // The plain list's read error is a warning of the result.
  FileResult LoadLinetypeFiles(const QString& path);
  // Copies a missing list from the data folder, else writes the built-in list.
  void EnsureListFile(const QString& path);
  // Fails with "Error: %s Not Found" when the file could not be read (only the
  // continuous linetype is left); shows nothing.
  FileResult LoadPlainList(const QString& path);
  void LoadSymbolicList(const QString& path);
  void SetReloadListener(ReloadListener listener) { m_reloadListener = std::move(listener); }

  // --- Records by number
  int GetCount() const { return int(m_linetypes.size()); }
  int RecordCount() const { return GetCount(); }
  bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
  // "NONE" out of range.
  QString GetLinetypeName(int index) const;
  // The description and a period; "NONE" out of range.
  QString GetLinetypeLabel(int index) const;
  // Symbolic flag; 0 out of range. The second form gives DeviceUnits too
  // (left untouched out of range).
  int GetLinetypeFlags(int index) const;
  int GetLinetypeFlags(int index, int& deviceUnits) const;
  int GetSpare(int index) const;
  int GetDashCount(int index) const;
  // 0 out of range or for an element number outside 0 to 31.
  double GetDashLength(int index, int element) const;
  // The element lengths (at most kMaxDashes) and their number; 0 out of range.
  int GetDashLengths(int index, std::array<double, kMaxDashes>& lengths) const;
  // Sum of the absolute element lengths; 0 out of range.
  double GetPatternLength(int index) const;
  // The record; the first one out of range (an empty record when the table is empty).
  const LinetypeFileLine* GetRecord(int index) const;
  bool IsDeviceLinetype(int index) const;
  // The record for the stroker's cached symbol geometry; null out of range.
  LinetypeFileLine* EditRecord(int index);
  const LinetypeTable& GetTable() const { return m_linetypes; }

  // The settings' 1-based list of linetypes: name of number index - 1
  // (empty when there is none), and the position of a name (0 when absent).
  QString GetName(int index) const override;
  int FindIndex(const QString& name) const override;

  // --- Lookups
  // True and the number when found; false and 0 when not. The hint (the
  // number an entity stores) is tried first.
  bool FindLinetype(const QString& name, int hint, int& index) const;
  // The first record whose name without blanks and hyphens equals name (any case).
  bool FindByCompactName(const QString& name, int& index) const;
  // The first plain record with these device units and exactly these lengths
  // (each within 0.00001); false and 0 when none.
  bool FindPlainByPattern(int& index, const double* lengths, int count, int deviceUnits) const;
  static bool HasContourLabel(const LinetypeFileLine& record);
  // Appends each element's length times scale; nothing for CONTINUOUS, "KS   9",
  // an unknown name or a symbolic linetype.
  void AppendScaledDashes(std::vector<double>& list, const QString& name, double scale) const;

  // --- Changes (each empties the name index)
  void AppendLinetype(LinetypeFileLine record);
  void AppendDrawingLinetype(LinetypeFileLine record);
  // In front of the first symbolic record.
  void InsertPlainLinetype(LinetypeFileLine record);
  void RemoveSymbolicLinetypes();
  void SetRecords(LinetypeTable records);
  // Resets the record and parses one symbolic definition (two raw list lines) into it.
  static void ParseLinetypeLine(LinetypeFileLine& record, const QString& definitionLine,
                                const QString& patternLine);
  // The number of the same linetype in this table after a reload from oldTable;
  // an old definition that is nowhere in the table is appended to it.
  int RemapLinetypeNumber(const LinetypeTable& oldTable, int number);
  // Brings one object's linetype number up to date after a reload.
  void RemapObjectLinetype(CDrawObject& object, const LinetypeTable& oldTable);
  // Frees every symbol's geometry so that it is rebuilt on next use.
  void ReleaseSymbolGeometry();
  // The definitions symbols are built from changed: the geometry is freed
  // before the next stroke starts (never under one that is running).
  void InvalidateSymbolGeometry() { m_symbolGeometryStale = true; }
  void ReleaseStaleSymbolGeometry() {
    if (m_symbolGeometryStale)
      ReleaseSymbolGeometry();
  }
  // Reads the component files of the symbols of a symbolic linetype that the
  // current drawing lacks (LoadSymbolComponent on each).
  void LoadSymbolComponents(int index) const;

private:
  void ClearNameIndex();
  void BuildNameIndex() const;
  bool LookUpLinetype(const QString& name, int hint, int& index) const;

  // Recent answers of FindLinetype, so a load that names the same linetype a
  // million times compares names instead of normalising them each time;
  // emptied with the name index.
  struct CRecentLookup {
    QString Name;
    int Hint = 0;
    int Index = 0;
    bool Found = false;
    bool Valid = false;
  };
  static constexpr size_t kRecentLookups = 8;

  QString m_listFile;
  QString m_symbolicListFile;
  mutable CIndexArray m_nameIndex;  // empty: not built
  mutable std::array<CRecentLookup, kRecentLookups> m_recentLookups;
  LinetypeTable m_linetypes;
  ReloadListener m_reloadListener;
  bool m_symbolGeometryStale = false;
};

// The current drawing's definition of a linetype symbol; a missing one is read
// from the component file of that bare name in the linetype folder, else in
// the component folder. A name that is not a bare file name is never looked
// up on disk. Null when there is none.
CComponentDefinition* LoadSymbolComponent(const QString& name);
