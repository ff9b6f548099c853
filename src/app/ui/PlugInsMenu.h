// The PlugIns menu of the menu bar: the programs, links, web pages and macro
// files found in the plug-ins folder, grouped by folder, then the custom
// commands. A pick starts the file it names; the path is handed over as data
// and never becomes part of a command text.
#pragma once

#include "app/ui/PopupMenuFiles.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace PlugInIds {
inline constexpr quint32 kFirst = 36801;
inline constexpr quint32 kLast = 36899;
inline constexpr quint32 kReload = 34713;
inline constexpr quint32 kExploreFolder = 34714;
inline constexpr quint32 kMacroReport = 34629;
}  // namespace PlugInIds

struct PlugInEntry {
  enum class Kind : quint8 { kProgram = 1, kMacro = 2, kSubfolderFile = 3 };
  Kind kind = Kind::kProgram;
  QString path;     // absolute
  QString caption;  // what the menu shows
  quint32 id = 0;
};

// One folder's entries; a subfolder's family carries the subfolder's name.
struct PlugInFamily {
  QString name;
  std::vector<PlugInEntry> entries;
};

// The families of the plug-ins folder: its programs and links, its macro
// files (".zqm"), then one family per subfolder, each sorted by name. Ids
// run from 36801 in that order; files past 36899 are left out.
[[nodiscard]] std::vector<PlugInFamily> ScanPlugInsFolder(const QString& folder);
// The entry picked by the id, or null.
[[nodiscard]] const PlugInEntry* FindPlugIn(const std::vector<PlugInFamily>& families, quint32 id);

// The PlugIns menu: the families, "Custom Commands" with key sections, and
// the reload, folder and report items.
[[nodiscard]] PopupMenuModel BuildPlugInsMenuModel(const std::vector<PlugInFamily>& families,
                                                   const CustomCommandSource& source);

// How a pick runs; the program installs the real one, tests a recorder.
class PlugInRunner {
public:
  virtual ~PlugInRunner() = default;
  virtual void RunMacroFile(const QString& path) = 0;
  virtual void StartProgram(const QString& path) = 0;
  virtual void OpenDocument(const QString& path) = 0;
};

// Runs the entry with the runner: a macro file by the macro loader, an
// executable as a program, anything else with the desktop's program for it.
void RunPlugIn(const PlugInEntry& entry, PlugInRunner& runner);
