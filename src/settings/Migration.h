// Migration from an older installation: its drawings, components, fonts,
// hatches, linetypes, menus, macros, plug-ins, configurations, printer
// settings, dictionaries, toolbars, lists and its registry tree copied into
// this version's folders.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

class CConfiguration;
namespace tv {
class Registry;
}

inline constexpr int kMigrationTargetVersion = 11;
inline constexpr int kNewestOlderVersion = 10;
inline constexpr int kOldestOlderVersion = 4;

// The categories in the order they run (the list files and colour pops run
// between the dictionaries and the toolbars whatever is chosen).
enum class MigrationCategory : std::size_t {
  kDrawings,
  kComponents,
  kFonts,
  kHatches,
  kLinetypes,
  kVideoMenus,
  kMacros,
  kPlugIns,
  kConfigurations,
  kPrinterSettings,
  kSpelling,
  kToolbarsAndRegistry,
  kLists,
  kCount
};
inline constexpr std::size_t kMigrationCategories = std::size_t(MigrationCategory::kCount);

struct MigrationOptions {
  int sourceVersion = kNewestOlderVersion;
  // Both end in '/'.
  QString sourceFolder;
  QString targetFolder;
  // Where this version keeps its configuration files; empty: the target's "cfg/".
  QString targetCfgFolder;
  bool overwrite = true;
  bool subfolders = true;
  bool backups = false;
  std::array<bool, kMigrationCategories> categories{true, true, true, true, true, true, true,
                                                    true, true, true, true, true, true};
};

// The progress window as the run sees it.
class MigrationProgress {
public:
  virtual ~MigrationProgress() = default;
  // A new category: its name, one step on.
  virtual void BeginCategory(const QString& name) = 0;
  // "name , n of m copied".
  virtual void ShowCopied(const QString& name, int copied, int total) = 0;
  // Lets the window's events run and answers whether Cancel was pressed.
  virtual bool IsCancelled() = 0;
};

struct MigrationOutcome {
  // What stopped the run before anything was copied (a missing folder), as the user reads it.
  QString refusal;
  bool cancelled = false;
  int copied = 0;
  // One line per file that could not be copied: its path and why.
  QStringList failures;
  // The older registry tree was found and replaced this version's.
  bool registryCopied = false;

  [[nodiscard]] bool Succeeded() const { return refusal.isEmpty() && !cancelled && failures.isEmpty(); }
};

// The folders where version n may be installed: under the user's data folder
// and the home folder, "Trelvar n" and "trelvar-n".
QStringList OlderVersionFolders(int version);
// The folder holds an installation of version n: its program file or its
// configuration folder is there.
bool IsOlderVersionInstalled(const QString& folder, int version);
// The first folder where version n is installed, else empty.
QString FindOlderVersionFolder(int version);

// The registry key of a version: "Software\Trelvar Application\ZNWn".
QString VersionRegistryKey(int version);

// Replaces this version's registry tree by a copy of the older version's key
// from the older store, read whole first. Nothing changes when the older key
// is missing; false then.
bool CopyOlderRegistryTree(const tv::Registry& older, int olderVersion, tv::Registry& current);

// Runs the chosen categories. The configuration, when given, reads the older
// configuration file, takes the folder settings over to the target and is
// saved there; the registry receives the older tree (its store is the older
// folder's "Registry.txt" when there is one, else the current store).
MigrationOutcome RunMigration(const MigrationOptions& options, MigrationProgress& progress,
                              tv::Registry& registry, CConfiguration* configuration);
