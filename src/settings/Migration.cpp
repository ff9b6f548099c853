// The copy of an older installation into this version's folders.
#include "settings/Migration.h"

#include "config/CConfiguration.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

// ReadTree takes at most this many values from one key and passes over the rest. Keys below it are
// not counted, and each of them has its own allowance.
constexpr int kMaxValuesPerKey = 1000;

// Folder settings whose paths move from the older folder into the target.
constexpr const char* kFolderSettings[] = {
    "CFGPath",       "PlotPath",  "EPSPath",      "CMPPath",     "ImportPath",  "BatchPath",
    "FontPath",      "KSDPath",   "DWGPath",      "DXFPath",     "MNUPath",     "ShellPath",
    "ImagePath",     "MiscPath",  "AutoSavePath", "IncSavePath", "ATBPath",     "MVDPath",
    "ComponentPath", "HatchPath", "DrawingPath",  "ASCIIPath",   "LinetypeFile"};

// The child of the folder of that name, whatever the case of the older
// installation's folders; the name as given when there is none.
QString ChildPath(const QString& folder, const QString& name) {
  // The folder must already end in a slash, because the parts are simply joined. With "/old/" and
  // "cfg", a folder on disk called "CFG" gives "/old/CFG".
  if (name.isEmpty())
    return folder;
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0)
      return folder + entry;
  }
  return folder + name;
}

QString AsFolder(QString path) {
  // An empty path becomes "/", the root of the file system. Callers therefore have to test for an
  // empty folder before they use the result.
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

// A path relative to a folder that climbs out of it ("..", "../x") or is no
// relative path at all; "..notes.zqd" stays inside.
bool LeavesFolder(const QString& relative) {
  // The absolute case arises on Windows, where QDir cannot express a file on another drive as a
  // relative path and returns its full path.
  return relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
         QDir::isAbsolutePath(relative);
}

// Drawings use kNothing when backups are wanted. The configuration files use the last level, and
// the other pattern copies use kBackups.
enum class Leave { kNothing, kBackups, kBackupsAndTabs };

bool IsLeftOut(const QString& relative, Leave leave) {
  if (leave == Leave::kNothing)
    return false;
  // The added slash lets a folder at the top match too: "Backup/a.zqd" becomes "/Backup/a.zqd" and
  // is left out. "MyBackup/a.zqd" and a plain file "Backup.zqd" do not match.
  const QString path = QLatin1Char('/') + relative;
  const auto holds = [&path](const char* part) {
    return path.contains(QLatin1String(part), Qt::CaseInsensitive);
  };
  if (holds("/Backup/") || holds("/Version Control/"))
    return true;
  return leave == Leave::kBackupsAndTabs && holds("/Tabs/");
}

// Does the copying for RunMigration and gathers failures, the total and the cancel state in the
// caller's outcome. It holds only references, so the options, the progress and the outcome must
// outlive it.
class Copier {
public:
  Copier(const MigrationOptions& options, MigrationProgress& progress, MigrationOutcome& outcome)
      : m_options(options), m_progress(progress), m_outcome(outcome) {}

  bool Cancelled() {
    // Once set, the state stays set and the window is no longer asked, so every later step of the
    // run sees the same answer.
    if (!m_outcome.cancelled && m_progress.IsCancelled())
      m_outcome.cancelled = true;
    return m_outcome.cancelled;
  }

  // Every file under the source folder whose name holds the pattern's text,
  // into the target folder at the same place below it.
  void CopyPattern(const QString& category, const QString& sourceFolder, const QString& targetFolder,
                   const QString& pattern, Leave leave) {
    const QString root = AsFolder(sourceFolder);
    // An older installation need not have every folder, so a missing one is no failure.
    if (!QFileInfo(root).isDir())
      return;
    const QDir rootDir(root);
    // Where the folder really is, its own links resolved, for the files' links.
    const QDir resolvedRoot(QFileInfo(root).canonicalFilePath());
    // The text may stand anywhere in the name: ".zqd" becomes "*.zqd*", which also takes
    // "plan.zqd.bak".
    const QString filter = pattern == QLatin1String("*") ? QStringLiteral("*") : u'*' + pattern + u'*';
    QDirIterator it(root, {filter}, QDir::Files | QDir::Hidden | QDir::System,
                    m_options.subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    // The whole list is gathered before the first copy, which gives the progress its total.
    // Sorting makes the order the same on every run, whatever the file system returns.
    QStringList files;
    while (it.hasNext()) {
      const QString file = it.next();
      if (!IsLeftOut(rootDir.relativeFilePath(file), leave))
        files.append(file);
    }
    files.sort();
    QDir().mkpath(targetFolder);
    // Counts files now present in the target, including those that were already identical. Kept
    // and failed files are left out, so the display can end at "9 of 12". The total in the outcome
    // counts only real copies.
    int copied = 0;
    for (const QString& file : files) {
      if (Cancelled())
        return;
      const QString relative = rootDir.relativeFilePath(file);
      // The target stays inside this version's folder whatever the names hold,
      // and a link is copied only when the file it names lies inside the
      // folder copied (a broken one fails at its copy).
      const QString resolved = QFileInfo(file).canonicalFilePath();
      // If "/old/zqd" is copied and a link in it points to "/etc/x", the resolved relative path is
      // "../../etc/x" and the file is reported as a failure. Comparing with the resolved root
      // matters when the source folder is itself reached through a link, since its ordinary files
      // would otherwise seem to lie outside.
      if (LeavesFolder(relative) ||
          (!resolved.isEmpty() && LeavesFolder(resolvedRoot.relativeFilePath(resolved)))) {
        m_outcome.failures.append(QStringLiteral("%1: outside the folder migrated from").arg(file));
        continue;
      }
      if (CopyFile(file, AsFolder(targetFolder) + relative))
        ++copied;
      m_progress.ShowCopied(category, copied, int(files.size()));
    }
  }

  // One file of the source folder; a missing one is passed over.
  void CopySingle(const QString& sourceFolder, const QString& name, const QString& targetFolder) {
    const QString file = ChildPath(AsFolder(sourceFolder), name);
    if (!QFileInfo(file).isFile() || Cancelled())
      return;
    QDir().mkpath(targetFolder);
    // The target takes the name as given, not as found, so "LINETYPES.LST" arrives as
    // "Linetypes.lst", the spelling that is asked for elsewhere.
    CopyFile(file, AsFolder(targetFolder) + name);
  }

private:
  // True means that the target now matches the source, either freshly copied or found unchanged.
  // False means that it was kept or that the copy failed, and only a failure is added to the
  // outcome, so keeping existing files does not spoil a run.
  bool CopyFile(const QString& from, const QString& to) {
    const QFileInfo source(from);
    const QFileInfo target(to);
    // A folder with the target's name is not treated as an existing file. It goes on to the
    // replacement below, where removing it as a file fails and is reported.
    if (target.exists() && !target.isDir()) {
      if (!m_options.overwrite)
        return false;  // kept, as asked
      // Already there from an earlier run: nothing to copy.
      if (target.size() == source.size() && target.lastModified() == source.lastModified())
        return true;
    }
    QDir().mkpath(target.absolutePath());
    // Copied beside the target first, so a failed copy leaves the old file whole.
    const QString temporary = to + QStringLiteral(".migrating");
    // QFile::copy refuses to write over an existing file, so a leftover from an interrupted run
    // would block this one.
    QFile::remove(temporary);
    QFile input(from);
    if (!input.copy(temporary)) {
      m_outcome.failures.append(QStringLiteral("%1: %2").arg(from, input.errorString()));
      QFile::remove(temporary);
      return false;
    }
    // QFile::rename does not replace an existing file either, so the old target has to be removed
    // first.
    if ((target.exists() && !QFile::remove(to)) || !QFile::rename(temporary, to)) {
      m_outcome.failures.append(QStringLiteral("%1: cannot replace %2").arg(from, to));
      QFile::remove(temporary);
      return false;
    }
    // The source's time is what lets a later run recognise the file as unchanged. Append opens it
    // for writing without emptying it, and setFileTime needs an open file. If the opening fails,
    // the file still counts as copied and merely keeps another time.
    QFile written(to);
    if (written.open(QIODevice::Append))
      written.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    ++m_outcome.copied;
    return true;
  }

  const MigrationOptions& m_options;
  MigrationProgress& m_progress;
  MigrationOutcome& m_outcome;
};

// The setting's path with the older folder replaced by the target folder.
QString MovedPath(const QString& path, const QString& source, const QString& target) {
  // Only the first occurrence is replaced, ignoring case: with "/old/" and "/new/", "/OLD/zqd/"
  // becomes "/new/zqd/". A path that does not contain the older folder is returned unchanged.
  const qsizetype at = path.indexOf(source, 0, Qt::CaseInsensitive);
  if (at < 0)
    return path;
  QString moved = path;
  moved.replace(at, source.size(), target);
  return moved;
}

// Loads the older settings into the running configuration, points their paths at the target and
// saves the result. The folders in the options and cfgFolder must end in a slash, because names
// are joined straight onto them.
void UpdateConfiguration(CConfiguration& configuration, const MigrationOptions& options,
                         const QString& cfgFolder, MigrationOutcome& outcome) {
  configuration.CFGPath = cfgFolder;
  const QString older = ChildPath(AsFolder(ChildPath(options.sourceFolder, QStringLiteral("cfg"))),
                                  QStringLiteral("Trelvar.cfg"));
  // A failed read is recorded but does not stop the update: the paths held by the configuration at
  // that point are still moved and saved.
  if (QFileInfo(older).isFile() && !configuration.OnOpenDocument(older))
    outcome.failures.append(QStringLiteral("%1: %2").arg(older, configuration.LastReadError));
  for (const char* name : kFolderSettings) {
    const QString key = QString::fromLatin1(name);
    const QString value = configuration.GetSettingText(key);
    const QString moved = MovedPath(value, options.sourceFolder, options.targetFolder);
    if (moved != value)
      configuration.SetSettingFromText(key, moved, 0);
  }
  // Set again because both the loaded file and the loop above can change CFGPath, which is one of
  // the settings in the list.
  configuration.CFGPath = cfgFolder;
  // Only the file name survives and is placed directly in the target, so "/old/main.mnu" becomes
  // "/new/main.mnu". An empty name stays empty and does not turn into the folder itself.
  if (!configuration.MenuName.isEmpty())
    configuration.MenuName = options.targetFolder + QFileInfo(configuration.MenuName).fileName();
  const QString saved = cfgFolder + QStringLiteral("Trelvar.cfg");
  if (!configuration.OnSaveDocument(saved))
    outcome.failures.append(QStringLiteral("%1: the configuration could not be written").arg(saved));
}

// Every key below the root (relative paths, the root itself first) with its values.
struct KeyValues {
  QString path;
  std::vector<std::pair<QString, QString>> values;
};

void ReadTree(const tv::Registry& registry, const QString& root, const QString& relative,
              std::vector<KeyValues>& keys) {
  // A root "R" with a child "B" that holds "C" gives the relative paths "", "B" and "B\C". Keeping
  // them relative lets the same list be written below another root.
  const QString path = relative.isEmpty() ? root : root + QLatin1Char('\\') + relative;
  KeyValues key{relative, {}};
  const QStringList names = registry.ValueNames(path);
  // A value that cannot be read is kept under its name with empty text.
  for (qsizetype i = 0; i < names.size() && i < kMaxValuesPerKey; ++i)
    key.values.emplace_back(names[i], registry.ReadValue(path, names[i]).value_or(QString()));
  // Added before its children are visited, so a parent always comes ahead of them when the list is
  // written out.
  keys.push_back(std::move(key));
  for (const QString& child : registry.SubKeyNames(path))
    ReadTree(registry, root, relative.isEmpty() ? child : relative + QLatin1Char('\\') + child, keys);
}

}  // namespace

QStringList OlderVersionFolders(int version) {
  QStringList folders;
  // Two places with two spellings each, in order of preference: FindOlderVersionFolder takes the
  // first that fits, and the dialog's picker starts at the first of all. Nothing is checked on
  // disk here, and a path is listed once even when both places are the same folder.
  for (const QString& base :
       {AsFolder(QFileInfo(tv::DataFolder()).absolutePath()), AsFolder(QDir::homePath())}) {
    for (const QString& name :
         {QStringLiteral("Trelvar %1").arg(version), QStringLiteral("trelvar-%1").arg(version)}) {
      const QString folder = base + name + QLatin1Char('/');
      if (!folders.contains(folder))
        folders.append(folder);
    }
  }
  return folders;
}

bool IsOlderVersionInstalled(const QString& folder, int version) {
  const QString root = AsFolder(folder);
  // Either the program file or a cfg folder is enough, so a folder holding only the older settings
  // still counts. The version matters for the program's name alone.
  return QFileInfo(ChildPath(root, QStringLiteral("ZNW%1.exe").arg(version))).isFile() ||
         QFileInfo(ChildPath(root, QStringLiteral("cfg"))).isDir();
}

QString FindOlderVersionFolder(int version) {
  for (const QString& folder : OlderVersionFolders(version)) {
    if (IsOlderVersionInstalled(folder, version))
      return folder;
  }
  return {};
}

QString VersionRegistryKey(int version) {
  // Used for the older version's tree as well as for this version's own, so both keep the same
  // shape and differ only in the number.
  return QStringLiteral("Software\\Trelvar Application\\ZNW%1").arg(version);
}

bool CopyOlderRegistryTree(const tv::Registry& older, int olderVersion, tv::Registry& current) {
  const QString olderKey = VersionRegistryKey(olderVersion);
  // Without an older tree this version's own is left untouched, and the caller records that no
  // registry was copied.
  if (!older.KeyExists(olderKey))
    return false;
  // Read whole before anything of this version's tree goes.
  std::vector<KeyValues> keys;
  ReadTree(older, olderKey, QString(), keys);
  const QString ownKey = VersionRegistryKey(kMigrationTargetVersion);
  // Stays in scope until the function returns, so it spans the delete and every write below.
  tv::Registry::DeferSave oneSave(current);
  // The older tree replaces this version's tree and is not merged into it; values that exist only
  // in the present tree are gone afterwards.
  current.DeleteKey(ownKey);
  for (const KeyValues& key : keys) {
    const QString path = key.path.isEmpty() ? ownKey : ownKey + QLatin1Char('\\') + key.path;
    // Created even when it has no values, so that empty keys are carried over too.
    current.CreateKey(path);
    for (const auto& [name, value] : key.values)
      current.WriteValue(path, name, value);
  }
  return true;
}

// Checks the folders, then works through the chosen categories in a fixed order, with Copier
// moving the files and polling for Cancel. A refusal returns before anything is written. After
// that, a failure is only noted in the outcome and the run goes on, whereas a cancel makes every
// later step fall through. The configuration may be null, in which case the steps that read or
// save it are skipped.
MigrationOutcome RunMigration(const MigrationOptions& options, MigrationProgress& progress,
                              tv::Registry& registry, CConfiguration* configuration) {
  MigrationOutcome outcome;
  const QString source = AsFolder(options.sourceFolder);
  const QString target = AsFolder(options.targetFolder);
  // Tests the folder as given, because AsFolder has turned an empty one into "/", which does
  // exist.
  if (options.sourceFolder.isEmpty() || !QFileInfo(source).isDir()) {
    outcome.refusal = QStringLiteral("Migrating from folder does not exist.\n\n") + options.sourceFolder;
    return outcome;
  }
  if (options.targetFolder.isEmpty() || !QFileInfo(target).isDir()) {
    outcome.refusal = QStringLiteral("Migrate to folder does not exist.\n\n") + options.targetFolder;
    return outcome;
  }
  // Links are resolved first, so two spellings of one folder are recognised. The ending slash
  // keeps "/data/App 1/" from counting as a parent of "/data/App 10/", and equal folders are
  // refused as well. A nested pair could otherwise make a copy run into its own source.
  const QString sourceCanonical = AsFolder(QFileInfo(source).canonicalFilePath());
  const QString targetCanonical = AsFolder(QFileInfo(target).canonicalFilePath());
  if (targetCanonical.startsWith(sourceCanonical) || sourceCanonical.startsWith(targetCanonical)) {
    outcome.refusal = QStringLiteral("The folders to migrate from and to lie inside each other.\n\n%1\n%2")
                          .arg(options.sourceFolder, options.targetFolder);
    return outcome;
  }
  const QString cfgFolder =
      options.targetCfgFolder.isEmpty() ? target + QStringLiteral("cfg/") : AsFolder(options.targetCfgFolder);
  Copier copier(options, progress, outcome);
  // The source is looked up whatever its case, while the target is written with the spelling given
  // here.
  const auto from = [&source](const char* name) { return ChildPath(source, QString::fromLatin1(name)); };
  const auto to = [&target](const char* name) {
    return target + QString::fromLatin1(name) + QLatin1Char('/');
  };
  const auto chosen = [&options](MigrationCategory category) {
    return options.categories[std::size_t(category)];
  };
  // One category: its name on the window, unless Cancel was pressed.
  const auto begin = [&](MigrationCategory category, const char* name) {
    // A category that is not chosen gives no step on the progress window. Since Cancel is asked
    // about here too, a cancelled run starts no further category.
    if (copier.Cancelled() || !chosen(category))
      return false;
    progress.BeginCategory(QString::fromLatin1(name));
    return true;
  };
  // Only the drawings follow this option; the other categories leave backup folders out in any
  // case.
  const Leave backups = options.backups ? Leave::kNothing : Leave::kBackups;

  if (begin(MigrationCategory::kDrawings, "Drawings"))
    copier.CopyPattern(QStringLiteral("Drawings"), from("zqd"), to("ZQD"), QStringLiteral(".zqd"), backups);
  if (begin(MigrationCategory::kComponents, "Components"))
    copier.CopyPattern(QStringLiteral("Components"), from("zqc"), to("ZQC"), QStringLiteral(".zqc"),
                       Leave::kBackups);
  if (begin(MigrationCategory::kFonts, "Fonts"))
    copier.CopyPattern(QStringLiteral("Fonts"), from("fonts"), to("Fonts"), QStringLiteral(".zqf"),
                       Leave::kBackups);
  if (begin(MigrationCategory::kHatches, "Hatches"))
    copier.CopyPattern(QStringLiteral("Hatches"), from("Hatch"), to("Hatch"), QStringLiteral(".zqh"),
                       Leave::kBackups);
  if (begin(MigrationCategory::kLinetypes, "Linetypes")) {
    copier.CopySingle(source, QStringLiteral("Linetypes.lst"), target);
    copier.CopySingle(source, QStringLiteral("KS6LineTypes.lst"), target);
    copier.CopyPattern(QStringLiteral("Linetypes"), from("linetypes"), to("Linetypes"), QStringLiteral("*"),
                       Leave::kBackups);
  }
  if (begin(MigrationCategory::kVideoMenus, "Video Menus")) {
    // Searches the whole older folder, not one of its sub-folders, and keeps each file's place:
    // "menus/a.zqv" lands in "menus" below the target.
    copier.CopyPattern(QStringLiteral("Video Menus"), source, target, QStringLiteral(".zqv"),
                       Leave::kBackups);
    copier.CopyPattern(QStringLiteral("Video Menus"), source, target, QStringLiteral(".mnu"),
                       Leave::kBackups);
  }
  if (begin(MigrationCategory::kMacros, "Batch Files")) {
    copier.CopyPattern(QStringLiteral("Batch Files"), from("batch"), to("Batch"), QStringLiteral("*"),
                       Leave::kBackups);
    copier.CopySingle(source, QStringLiteral("Macros.fil"), target);
    // Read from the target after the copy, so the running program uses the file that is really in
    // place. That is the present one if overwriting was switched off.
    if (configuration && !copier.Cancelled())
      configuration->ReadMacrosFile(ChildPath(target, QStringLiteral("Macros.fil")));
  }
  if (begin(MigrationCategory::kPlugIns, "PlugIns"))
    copier.CopyPattern(QStringLiteral("PlugIns"), from("plugins"), to("PlugIns"), QStringLiteral("*"),
                       Leave::kBackups);
  if (begin(MigrationCategory::kConfigurations, "Configurations (*.cfg)")) {
    copier.CopyPattern(QStringLiteral("Configurations (*.cfg)"), from("cfg"), cfgFolder,
                       QStringLiteral(".cfg"), Leave::kBackupsAndTabs);
    // Must follow the copy of the cfg files. It saves the adjusted Trelvar.cfg into the same
    // folder, and a later copy would put the older paths back over it.
    if (configuration && !copier.Cancelled())
      UpdateConfiguration(*configuration, options, cfgFolder, outcome);
    for (const char* name : {"PrintPlot.fil", "Plotters.cfg", "InsertChar.txt", "InsertChar.dat"})
      copier.CopySingle(source, QString::fromLatin1(name), target);
    copier.CopyPattern(QStringLiteral("Configurations (*.cfg)"), from("FieldToFinish"), to("FieldToFinish"),
                       QStringLiteral("*"), Leave::kBackups);
  }
  if (begin(MigrationCategory::kPrinterSettings, "Printer Settings"))
    copier.CopyPattern(QStringLiteral("Printer Settings"), from("Settings"), to("Settings"),
                       QStringLiteral("*"), Leave::kBackups);
  if (begin(MigrationCategory::kSpelling, "Spelling Dictionary")) {
    copier.CopyPattern(QStringLiteral("Spelling Dictionary"), source, target, QStringLiteral(".dic"),
                       Leave::kBackups);
    copier.CopyPattern(QStringLiteral("Spelling Dictionary"), source, target, QStringLiteral(".usr"),
                       Leave::kBackups);
  }
  // The colour pops and palettes go whatever is chosen.
  if (!copier.Cancelled()) {
    copier.CopyPattern(QStringLiteral("Palettes"), source, target, QStringLiteral(".pop"), Leave::kBackups);
    copier.CopyPattern(QStringLiteral("Palettes"), source, target, QStringLiteral(".pal"), Leave::kBackups);
  }
  if (begin(MigrationCategory::kToolbarsAndRegistry, "Toolbars and Registry settings")) {
    // Also copied with the macros, but needed here when only the toolbars are chosen. If both are,
    // this second copy normally finds the same size and time and does nothing.
    copier.CopySingle(source, QStringLiteral("Macros.fil"), target);
    copier.CopyPattern(QStringLiteral("Toolbars and Registry settings"), from("Toolbars"), to("Toolbars"),
                       QStringLiteral("*"), Leave::kBackups);
    const QString olderStore = ChildPath(source, tv::Registry::ProgramFileName());
    // The last chance to cancel before the registry tree is replaced, as that step does not ask
    // again.
    if (!copier.Cancelled()) {
      if (QFileInfo(olderStore).isFile()) {
        tv::Registry older(olderStore);
        // A store that cannot be read is reported, and this version's tree stays as it is.
        if (!older.Load())
          outcome.failures.append(QStringLiteral("%1: %2").arg(olderStore, older.ErrorText()));
        else
          outcome.registryCopied = CopyOlderRegistryTree(older, options.sourceVersion, registry);
      } else {
        // Without a store file in the older folder, its tree is looked for in this program's own
        // registry. Source and target are then the same object, which works because the tree is
        // read completely before anything is deleted.
        outcome.registryCopied = CopyOlderRegistryTree(registry, options.sourceVersion, registry);
      }
    }
  }
  if (begin(MigrationCategory::kLists, "Quick Lists")) {
    // Version 7 and older have no quick lists to copy. Version 8 kept them in "FileLists" and
    // later ones in "QuickLists"; both end up in "QuickLists".
    if (options.sourceVersion > 7)
      copier.CopyPattern(QStringLiteral("Quick Lists"),
                         from(options.sourceVersion == 8 ? "FileLists" : "QuickLists"), to("QuickLists"),
                         QStringLiteral("*"), Leave::kBackups);
    // The layer lists belong to the same category but show a name of their own, so Cancel is
    // checked here and not through begin().
    if (!copier.Cancelled()) {
      progress.BeginCategory(QStringLiteral("Layer Lists"));
      copier.CopyPattern(QStringLiteral("Layer Lists"), from("Layers"), to("Layers"), QStringLiteral("*"),
                         Leave::kBackups);
    }
  }
  // Called for its effect on the outcome: a Cancel pressed during the last file is still recorded,
  // and the dialog then does not report success.
  copier.Cancelled();
  return outcome;
}
