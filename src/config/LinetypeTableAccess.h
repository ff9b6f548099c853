// What the settings store asks of the program's linetype table: loading a list
// file and the settings' 1-based names. The drawing model's table implements it
// and gives the store its maker, so the store owns a table it cannot name.
#pragma once

#include <QString>

#include <memory>

class LinetypeTableAccess {
public:
  virtual ~LinetypeTableAccess() = default;

  // Loads the list file; false when the plain list could not be read.
  virtual bool LoadFile(const QString& path) = 0;
  // The name of linetype number index - 1 (empty when there is none), and the
  // position of a name (0 when absent).
  [[nodiscard]] virtual QString GetName(int index) const = 0;
  [[nodiscard]] virtual int FindIndex(const QString& name) const = 0;

protected:
  LinetypeTableAccess() = default;
  LinetypeTableAccess(const LinetypeTableAccess&) = default;
  LinetypeTableAccess& operator=(const LinetypeTableAccess&) = default;
};

using LinetypeTableMaker = std::unique_ptr<LinetypeTableAccess> (*)();

// Set by the table's own file (drawing/CLinetypeMgr.cpp), which every caller of
// GetLinetypeMgr() links; without it the store makes no table.
void SetLinetypeTableMaker(LinetypeTableMaker maker);
// The store's table; null before the defaults made it and after
// DeleteConfigurationGlobals.
LinetypeTableAccess* GetLinetypeTable();
