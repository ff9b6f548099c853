// What the settings store asks of the program's linetype table: loading a list
// file and the settings' 1-based names. The drawing model's table implements it
// and gives the store its maker, so the store owns a table it cannot name.
#pragma once

#include "util/FileResult.h"

#include <QString>

#include <memory>

class CLinetypeMgr;

class LinetypeTableAccess {
public:
  virtual ~LinetypeTableAccess() = default;

  // Loads the list file; a plain list that could not be read is a warning of
  // the result ("Error: %s Not Found"), which the caller shows.
  virtual FileResult LoadFile(const QString& path) = 0;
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
// The same table as the drawing model's class (defined with it, in
// drawing/CLinetypeMgr.cpp).
CLinetypeMgr* GetLinetypeMgr();
