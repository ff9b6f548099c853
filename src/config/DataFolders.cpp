// Where the settings store keeps its files: the data folder, its well-known
// sub-folders (created on demand), the folder settings with their guards, the
// folder variables of macros and menus, and the printer-settings tab colour.
// On Linux the configuration files live in the configuration folder, and the
// Windows "Program Files" relocation has no meaning.
#include "config/DataFolders.h"

#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/LinetypeTableAccess.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/FileResult.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder value as the store keeps it: a stored Windows name made native,
// then ending in exactly one '/'.
QString NativeFolder(const QString& value) {
  QString folder = NativePathFromStored(value);
  NormalizeFolder(folder);
  return folder;
}

// Hands the folder back with its '/' so that callers can append a file name; the slash is taken
// off only for the creation call. Whether creation worked is not reported.
QString CreatedFolder(const QString& folder) {
  CreateFolderPath(RemoveTrailingBackslash(folder));
  return folder;
}

QString PrinterSettingsFile(CConfiguration& configuration, const QString& name) {
  QString file = configuration.GetPrinterSettingsFolder() + name;
  // "Laser" becomes "Laser.pra", while "Laser.PRA" stays as it is. The lookup then ignores letter
  // case, which Linux file names do not.
  if (!file.right(4).endsWith(QStringLiteral(".pra"), Qt::CaseInsensitive))
    file += QStringLiteral(".pra");
  return FindFileNoCase(file);
}

}  // namespace

// --- The data folder and its sub-folders

QString CConfiguration::GetDataFolder() {
  // An empty member is filled on first use. The member itself is normalized, not a copy, because
  // other methods append sub-folder names straight to DataFolder and need its final '/'.
  if (DataFolder.isEmpty())
    DataFolder = ProgramDataFolder();
  NormalizeFolder(DataFolder);
  return DataFolder;
}

void CConfiguration::SetProgramFolder(const QString& path) {
  // The program folder is read-only on Linux: the data folder is the user's own.
  Q_UNUSED(path);
  // The tv:: prefix is needed: inside the class the plain name means the member. The closing
  // GetDataFolder call is made only for its side effect of normalizing that member.
  DataFolder = tv::DataFolder();
  SetProgramDataFolder(DataFolder);
  GetDataFolder();
}

QString CConfiguration::GetDefaultCfgFolder() const { return tv::ConfigFolder(); }

QString CConfiguration::GetCfgPath() {
  // Checked on every call, so a configured folder that has been deleted is replaced by the default
  // one. The replacement is stored, and the old setting does not return if its folder reappears.
  if (CFGPath.isEmpty() || !FolderExists(CFGPath))
    CFGPath = GetDefaultCfgFolder();
  return CFGPath;
}

// This folder and the data hatch folder are only named, not created, unlike most of those below.
QString CConfiguration::GetLinetypesFolder() { return GetDataFolder() + QStringLiteral("Linetypes/"); }
QString CConfiguration::GetDataHatchFolder() { return GetDataFolder() + QStringLiteral("Hatch/"); }
QString CConfiguration::GetClipboardFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("Clipboard/")); }
QString CConfiguration::GetQuickListsFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("QuickLists/")); }
QString CConfiguration::GetLogsFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("Logs/")); }
QString CConfiguration::GetSnapshotsFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("Snapshots/")); }
QString CConfiguration::GetToolbarsFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("Toolbars/")); }
QString CConfiguration::GetToolbarVaultFolder() {
  return CreatedFolder(GetDataFolder() + QStringLiteral("Toolbars/Vault/"));
}
QString CConfiguration::GetPlugInsFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("PlugIns/")); }
QString CConfiguration::GetSpellCheckerFolder() {
  return CreatedFolder(GetDataFolder() + QStringLiteral("SpellChecker/"));
}
QString CConfiguration::GetFieldToFinishFolder() {
  return CreatedFolder(GetDataFolder() + QStringLiteral("FieldToFinish/"));
}
// Tabs and the configuration's hatch folder hang on the default configuration folder, not on
// CFGPath, so changing that setting does not move them.
QString CConfiguration::GetTabsFolder() { return CreatedFolder(GetDefaultCfgFolder() + QStringLiteral("Tabs/")); }
QString CConfiguration::GetCfgHatchFolder() { return CreatedFolder(GetDefaultCfgFolder() + QStringLiteral("Hatch/")); }

QString CConfiguration::GetTextTableFolder() {
  // The default is stored on first use. From then on the path no longer follows a change of the
  // data folder.
  if (TextTablePath.isEmpty())
    TextTablePath = GetDataFolder() + QStringLiteral("Text Table Files/");
  return CreatedFolder(TextTablePath);
}

QString CConfiguration::GetPrinterSettingsFolder() {
  // Reads the DataFolder member directly, as the capture and colour map folders do, so
  // SetProgramFolder or GetDataFolder must have run before.
  CreatedFolder(DataFolder + QStringLiteral("Settings/"));
  return CreatedFolder(DataFolder + QStringLiteral("Settings/Printer/"));
}

QString CConfiguration::GetCaptureFolder() { return CreatedFolder(DataFolder + QStringLiteral("Utilities/Capture/")); }
QString CConfiguration::GetColorMapFolder() { return CreatedFolder(DataFolder + QStringLiteral("Settings/ColorMap/")); }
QString CConfiguration::GetLayersFolder() { return CreatedFolder(GetDataFolder() + QStringLiteral("Layers/")); }

// With no auto-save folder set, the copies go beside the drawing: "/jobs/Plan.zqd" gives
// "/jobs/Backup/". A network folder is returned without trying to create it, so the caller cannot
// count on its being there.
QString CConfiguration::GetAutoSaveFolder(const QString& drawingPath) {
  QString folder = AutoSavePath;
  if (folder.isEmpty())
    folder = GetFileFolder(drawingPath) + QStringLiteral("Backup/");
  if (!IsNetworkPath(folder))
    CreatedFolder(folder);
  return folder;
}

// Independent of AutoSavePath and of any drawing's folder: the place is always under the data
// folder.
QString CConfiguration::GetUntitledAutoSaveFolder() {
  return CreatedFolder(GetDataFolder() + QStringLiteral("Backup/"));
}

QString CConfiguration::GetAutoSaveSessionsFolder() {
  return CreatedFolder(GetDataFolder() + QStringLiteral("Backup/Sessions/"));
}

QString CConfiguration::GetIncSaveFolderFor(const QString& drawingPath) {
  const QString drawingFolder = GetFileFolder(drawingPath);
  // An incremental-save folder equal to the drawing's own would mix the copies with the drawings.
  // The setting is then emptied for good, not just for this call: "/Jobs/A/" with a drawing in
  // "/jobs/a/" leads to "/jobs/a/INCSAVE/".
  if (!IncSavePath.isEmpty() && IncSavePath.compare(drawingFolder, Qt::CaseInsensitive) == 0)
    IncSavePath.clear();
  QString folder = IncSavePath;
  if (folder.isEmpty())
    folder = drawingFolder + QStringLiteral("INCSAVE/");
  if (!IsNetworkPath(folder))
    CreatedFolder(folder);
  return folder;
}

// Works from the DrawingPath setting instead of a given drawing, and leaves IncSavePath as it is.
QString CConfiguration::GetIncSaveFolder() {
  QString folder = IncSavePath;
  if (folder.isEmpty())
    folder = DrawingPath + QStringLiteral("INCSAVE/");
  if (!IsNetworkPath(folder))
    CreatedFolder(folder);
  return folder;
}

// --- Folder setters

bool IsBackupFolderPath(const Settings& settings, const QString& path) {
  const QString native = NativePathFromStored(path);
  // The name needs a '/' on both sides, so "/jobs/Backup/old/" counts as a backup folder and
  // "/jobs/Backup2/" does not.
  if (native.contains(QStringLiteral("/INCSAVE/"), Qt::CaseInsensitive) ||
      native.contains(QStringLiteral("/Backup/"), Qt::CaseInsensitive))
    return true;
  // The empty test is essential: every string contains the empty string, so without it each path
  // would count as a backup folder whenever IncSavePath is unset.
  return !settings.IncSavePath.isEmpty() && native.contains(settings.IncSavePath, Qt::CaseInsensitive);
}

void SetDrawingPath(Settings& settings, const QString& folder) {
  // Opening a backup copy must not turn its folder into the drawing folder. Such a call is ignored
  // silently: neither the modified flag nor the macro string changes.
  if (IsBackupFolderPath(settings, folder))
    return;
  settings.DrawingPath = NativeFolder(folder);
  // MarkModifiedOnChange decides what a changed folder does to the modified flag, here and in the
  // setters below that pass it on.
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  // Macros receive the normalized folder, not the text the caller passed.
  SetMacroLastString(settings.DrawingPath);
}

void SetComponentPath(Settings& settings, const QString& folder) {
  // An empty folder keeps the present one. The import, CMP, EPS, font and ATB setters have no such
  // guard and take an empty value too.
  if (folder.isEmpty())
    return;
  settings.ComponentPath = NativeFolder(folder);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.ComponentPath);
}

void SetImportPath(Settings& settings, const QString& folder) {
  settings.ImportPath = NativeFolder(folder);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.ImportPath);
}

void SetCMPPath(Settings& settings, const QString& folder) {
  settings.CMPPath = NativeFolder(folder);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.CMPPath);
}

// Does not touch the macro string, unlike the setters around it.
void SetEPSPath(Settings& settings, const QString& folder) {
  settings.EPSPath = NativeFolder(folder);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}

void SetFontPath(Settings& settings, const QString& folder) {
  QString native = NativePathFromStored(folder);
  MakeAbsoluteWithDrive(native);
  // NativeFolder comes last, since the path must end in '/' after it has been made absolute;
  // FontFileExists appends the font name directly.
  settings.FontPath = NativeFolder(native);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.FontPath);
}

bool FontFileExists(const QString& fontName) {
  // Relies on FontPath ending in '/'. The lookup ignores letter case, so a font file named in
  // lower case is found as well.
  return FileExists(FindFileNoCase(GetSettingValues()->FontPath + fontName + QStringLiteral(".ZQF")));
}

void SetATBPath(Settings& settings, const QString& folder) {
  settings.ATBPath = NativeFolder(folder);
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.ATBPath);
}

// Leaves the modified flag alone. The folder is not created here but when GetTextTableFolder is
// next called.
void SetTextTablePath(Settings& settings, const QString& folder) {
  settings.TextTablePath = NativeFolder(folder);
  SetMacroLastString(settings.TextTablePath);
}

// Changes the path only: no modified flag and no macro string.
void SetJobPath(Settings& settings, const QString& folder) {
  if (folder.isEmpty())
    return;
  settings.JobPath = NativeFolder(folder);
}

void CConfiguration::SetPlotPath(const QString& folder) {
  // Any folder with this word in it, in any letter case, is swapped for PlotFiles/ under the data
  // folder. This early way out also skips the modified flag.
  if (folder.contains(QStringLiteral("filestocut"), Qt::CaseInsensitive)) {
    PlotPath = DataFolder + QStringLiteral("PlotFiles/");
    return;
  }
  PlotPath = NativeFolder(folder);
  SetModifiedFlag(MarkModifiedOnChange);
}

// Does not check that the folder exists; GetCfgPath does so on use and falls back to the default.
void CConfiguration::SetCfgPath(const QString& folder) {
  CFGPath = NativeFolder(folder);
  StripProgramFiles(CFGPath);
}

void CConfiguration::SetHatchPath(const QString& folder) {
  // Without a pattern library nothing changes, HatchPath included, so the path and the loaded
  // patterns stay in step.
  CHatchPatternArray* library = GetHatchPatterns();
  if (!library)
    return;
  // An empty folder selects the data folder's own hatch folder. That fallback has not been through
  // NativeFolder, so HatchPath is normalized once more after the choice.
  QString hatchFolder = NativeFolder(folder);
  if (hatchFolder.isEmpty())
    hatchFolder = GetDataHatchFolder();
  HatchPath = hatchFolder;
  NormalizeFolder(HatchPath);
  SetModifiedFlag(MarkModifiedOnChange);
  SetMacroLastString(HatchPath);
  // Comes last because it loads from the HatchPath just set.
  library->LoadFolder(HatchPath);
}

// Assigns directly, so neither the backup-folder test nor the modified flag of SetDrawingPath
// applies.
void CConfiguration::ResetDrawingPath() { DrawingPath = GetDataFolder() + QStringLiteral("ZQD/"); }

void SetMenuName(Settings& settings, const QString& name) {
  settings.MenuName = name;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastString(settings.MenuName);
}

FileResult CConfiguration::SetLinetypeFile(const QString& path) {
  FileResult result;
  // The hatch list is not a linetype file. This refusal and the one for a missing file both return
  // an empty result and keep the present LinetypeFile.
  if (path.contains(QStringLiteral("hatches.lst"), Qt::CaseInsensitive))
    return result;
  const QString native = NativePathFromStored(path);
  if (!FileExists(native))
    return result;
  // Load warnings are passed to the caller but do not stop the file from becoming the current one.
  // With no linetype table yet, the name is still recorded here and in the Startup values, and
  // ReloadLinetypes can load it later.
  if (LinetypeTableAccess* manager = GetLinetypeTable())
    result.WarnAll(manager->LoadFile(native));
  LinetypeFile = native;
  WriteRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), native, true);
  return result;
}

FileResult CConfiguration::ReloadLinetypes() {
  FileResult result;
  if (LinetypeTableAccess* manager = GetLinetypeTable())
    result.WarnAll(manager->LoadFile(LinetypeFile));
  return result;
}

// --- "Program Files": no meaning on Linux

void CConfiguration::RedirectProgramFilesPath(QString& path) const { Q_UNUSED(path); }

void CConfiguration::StripProgramFiles(QString& text) const { Q_UNUSED(text); }

// StripProgramFiles does nothing on this platform, so all four folders come out unchanged.
void CConfiguration::StripProgramFilesFromFolders() {
  StripProgramFiles(DrawingPath);
  StripProgramFiles(PlotPath);
  StripProgramFiles(AutoSavePath);
  StripProgramFiles(IncSavePath);
}

// --- Folder variables

bool CConfiguration::ExpandComponentPathVariable(QString& text) const {
  static const QString kVariable = QStringLiteral("$ZQCPATH");
  if (!text.contains(kVariable, Qt::CaseInsensitive))
    return false;
  // The text is replaced only once the expansion is complete. The result tells the caller whether
  // the variable was there, which ExpandProgramPathVariable uses to decide if it has work left.
  QString expanded = text;
  expanded.replace(kVariable, ComponentPath, Qt::CaseInsensitive);
  // ComponentPath ends in '/', so a separator written after the variable is doubled: with
  // "/parts/", the text "$ZQCPATH/Bolts" first becomes "/parts//Bolts".
  CollapseDoubleBackslashes(expanded);
  text = expanded;
  return true;
}

void CConfiguration::ExpandProgramPathVariable(QString& text) {
  // The component variable has priority: once it has been expanded, a $ZNWPATH in the same text is
  // left as it stands.
  if (ExpandComponentPathVariable(text))
    return;
  static const QString kVariable = QStringLiteral("$ZNWPATH");
  if (!text.contains(kVariable, Qt::CaseInsensitive))
    return;
  const QString dataFolder = GetDataFolder();
  QString expanded = text;
  expanded.replace(kVariable, dataFolder, Qt::CaseInsensitive);
  CollapseDoubleBackslashes(expanded);
  // A text that was just the variable gives the folder without its final '/': with "/data/" the
  // result is "/data". Longer paths are not touched by this.
  if (expanded == dataFolder)
    expanded = RemoveTrailingBackslash(expanded);
  text = expanded;
}

void CConfiguration::ExpandMenuVariable(QString& text) const {
  // This match is case-sensitive, unlike that of the two folder variables, and the menu name goes
  // in without any path clean-up.
  text.replace(QStringLiteral("$ZNWMENU"), MenuName);
}

QString CConfiguration::ExpandFolderTilde(const QString& text, const QString& defaultSubFolder) const {
  // A '~' anywhere replaces the whole text, not only that character: with data folder "/data/" and
  // sub-folder "Hatch/", "~old" becomes "/data/Hatch/". DataFolder is read directly and must
  // already be set.
  if (!text.contains(QLatin1Char('~')))
    return text;
  return NativeFolder(DataFolder + defaultSubFolder);
}

void CConfiguration::ExpandCfgFolder(QString& text, const QString& defaultSubFolder) const {
  text = ExpandFolderTilde(text, defaultSubFolder);
}

// --- Printer settings files, hatch files, outside programs

int CConfiguration::GetPrinterSettingsTabColor(const QString& name) {
  QStringList lines;
  // A result of 0 can mean an unreadable file, a file without the key, or a stored 0.
  if (!ReadTextLines(PrinterSettingsFile(*this, name), lines))
    return 0;
  int color = 0;
  for (const QString& line : lines) {
    QString key;
    QString value;
    // The loop does not stop at a match, so the last line with the key wins. The comparison counts
    // on SplitSettingLine giving the key in lower case, as the setter writes it as "TabColor".
    if (SplitSettingLine(line, key, value) && key == QStringLiteral("tabcolor"))
      color = LeadingInteger(value);
  }
  return color;
}

void CConfiguration::SetPrinterSettingsTabColor(const QString& name, int value) {
  const QString file = PrinterSettingsFile(*this, name);
  QStringList lines;
  // A missing settings file is not created just to hold a colour.
  if (!ReadTextLines(file, lines))
    return;
  const QString colorLine = QStringLiteral("TabColor = %1").arg(value);
  bool replaced = false;
  for (QString& line : lines) {
    QString key;
    QString ignored;
    if (SplitSettingLine(line, key, ignored) && key == QStringLiteral("tabcolor")) {
      // The whole line is replaced, including anything after the old value. All matching lines get
      // the new colour, so the getter, which takes the last one, cannot pick up an old value.
      line = colorLine;
      replaced = true;
    }
  }
  if (!replaced)
    lines << colorLine;
  WriteTextLines(file, lines);
}

void CConfiguration::ListHatchFiles(QStringList& names) const {
  const QDir folder(HatchPath);
  // QDir name filters ignore letter case by default, so "a.zqh" is listed too. The names are
  // appended in name order; what the caller's list already held stays.
  const QStringList files = folder.entryList({QStringLiteral("*.ZQH")}, QDir::Files, QDir::Name);
  for (const QString& file : files)
    names << GetFileBaseName(file);
}

QString CConfiguration::FindEverythingProgram() {
  const QString dataFolder = GetDataFolder();
  // The program's own sub-folder is tried before the data folder itself.
  for (const QString& candidate : {dataFolder + QStringLiteral("Everything/Everything.exe"),
                                   dataFolder + QStringLiteral("Everything.exe")}) {
    if (FileExists(candidate))
      return candidate;
  }
  return QString();
}

// --- Free functions on the run's configuration

QString GetDataFolder() { return GetConfiguration()->GetDataFolder(); }
// These forward to the members of the same name, with the same side effects: folders are created
// and empty settings filled in. GetConfiguration() must already return a configuration. Inside the
// class the unqualified names still mean the members, so the two sets do not call each other in a
// circle.
QString GetDefaultCfgFolder() { return GetConfiguration()->GetDefaultCfgFolder(); }
QString GetCfgPath() { return GetConfiguration()->GetCfgPath(); }
QString GetLinetypesFolder() { return GetConfiguration()->GetLinetypesFolder(); }
QString GetDataHatchFolder() { return GetConfiguration()->GetDataHatchFolder(); }
QString GetClipboardFolder() { return GetConfiguration()->GetClipboardFolder(); }
QString GetQuickListsFolder() { return GetConfiguration()->GetQuickListsFolder(); }
QString GetLogsFolder() { return GetConfiguration()->GetLogsFolder(); }
QString GetSnapshotsFolder() { return GetConfiguration()->GetSnapshotsFolder(); }
QString GetToolbarsFolder() { return GetConfiguration()->GetToolbarsFolder(); }
QString GetToolbarVaultFolder() { return GetConfiguration()->GetToolbarVaultFolder(); }
QString GetPlugInsFolder() { return GetConfiguration()->GetPlugInsFolder(); }
QString GetSpellCheckerFolder() { return GetConfiguration()->GetSpellCheckerFolder(); }
QString GetFieldToFinishFolder() { return GetConfiguration()->GetFieldToFinishFolder(); }
QString GetTabsFolder() { return GetConfiguration()->GetTabsFolder(); }
QString GetCfgHatchFolder() { return GetConfiguration()->GetCfgHatchFolder(); }
QString GetTextTableFolder() { return GetConfiguration()->GetTextTableFolder(); }
QString GetPrinterSettingsFolder() { return GetConfiguration()->GetPrinterSettingsFolder(); }
QString GetCaptureFolder() { return GetConfiguration()->GetCaptureFolder(); }
QString GetColorMapFolder() { return GetConfiguration()->GetColorMapFolder(); }
QString GetLayersFolder() { return GetConfiguration()->GetLayersFolder(); }
QString GetAutoSaveFolder(const QString& drawingPath) { return GetConfiguration()->GetAutoSaveFolder(drawingPath); }
QString GetIncSaveFolderFor(const QString& drawingPath) { return GetConfiguration()->GetIncSaveFolderFor(drawingPath); }
QString GetIncSaveFolder() { return GetConfiguration()->GetIncSaveFolder(); }
QString FindEverythingProgram() { return GetConfiguration()->FindEverythingProgram(); }
