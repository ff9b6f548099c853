// The TABLES section at the head of a native drawing's compressed part:
// sixteen tagged sub-tables, each preceded by its byte size, written and read
// in a fixed order, plus the partial readers and the skipper other callers use.
#pragma once

#include "config/CHatchPattern.h"
#include "entities/LinetypeFileLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CArchive;
class CDrawObjectArray;
class CLayerTable;
class CLinetypeMgr;
class ComponentDefList;
struct DrawingTables;
struct ViewTab;

inline constexpr int kTablesCount = 16;
inline constexpr int kTableTagSize = 12;

// A font file carried inside a drawing.
struct FontVaultEntry {
  QString name;
  QByteArray bytes;
  friend bool operator==(const FontVaultEntry&, const FontVaultEntry&) = default;
};

// What the writer takes beside the document's tables.
struct TablesWriteInput {
  const CDrawObjectArray* objects = nullptr;          // the current layout: linetypes used
  const ComponentDefList* definitions = nullptr;      // their members: linetypes used
  const CLinetypeMgr* linetypes = nullptr;            // where used linetypes are looked up
  QStringList tabNames;
  QStringList tabConfigs;
  const std::vector<ViewTab>* viewTabs = nullptr;     // when set, written in place of the tables' own
  QByteArray settingsText;                            // the drawing half of the configuration
  std::vector<FontVaultEntry> fonts;
  std::vector<CHatchPattern> hatchPatterns;  // the vault: the patterns the hatches use
  bool clipboardCopy = false;  // writes an empty reference manager
};

// What the reader hands back for the caller to apply once the whole file was
// read without error.
struct TablesReadResult {
  int storedCount = 0;
  QStringList tabNames;
  QStringList tabConfigs;
  bool hasSettings = false;
  QByteArray settingsText;
  std::vector<std::pair<int, LinetypeFileLine>> linetypes;  // stored index, record
  std::vector<LinetypeFileLine> symbolicLinetypes;
  std::vector<FontVaultEntry> fonts;
  // The vault's patterns, for the library to merge.
  std::vector<CHatchPattern> hatchPatterns;
};

struct TablesReadOptions {
  // A layer load from another drawing is in progress: layer names stay.
  bool layerLoad = false;
  // An external reference, a layer load or another import is in progress:
  // by-layer values and coordinate-geometry records stay.
  bool importing = false;
};

void WriteTableTag(CArchive& ar, const char* name);
// The 12 stored bytes up to the first zero.
QByteArray ReadTableTag(CArchive& ar);

// Raises CArchiveException for a damaged section; tables is then half read, so
// callers read into a copy.
void WriteTablesSection(CArchive& ar, const DrawingTables& tables, const TablesWriteInput& input);
void ReadTablesSection(CArchive& ar, DrawingTables& tables, TablesReadResult& result,
                       const TablesReadOptions& options = {});
void SkipTablesSection(CArchive& ar);
void ReadTablesLayersAndConfig(CArchive& ar, CLayerTable& layers, QByteArray& settingsText);
void ReadViewTabsTable(CArchive& ar, std::vector<ViewTab>& viewTabs);

// Adds the loaded linetypes the table lacks: plain ones only above the device
// linetypes, symbolic ones only with both lines.
void AddLoadedLinetypes(CLinetypeMgr& manager, const TablesReadResult& result);

// One plain file name: no folder part, not "." or "..", not absolute.
bool IsPlainFileName(const QString& name);
// The whole file; empty when missing, empty or unreadable.
QByteArray ReadWholeFile(const QString& path);
// Writes the bytes unless they are empty or a file of that name (in any case)
// exists in the folder; true when it wrote the file.
bool WriteFileIfMissing(const QString& path, const QByteArray& bytes);
// Writes each font with a plain name and bytes as "<name>.ZQF" into the folder
// unless present; answers the number of files written.
int WriteFontVault(const QString& fontFolder, const std::vector<FontVaultEntry>& fonts);
