// The factory value of every setting and the objects the store creates once
// per run (linetype manager, hatch library); the last step writes the factory
// settings to "Reset-CFG.cfg".
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "config/LinetypeTableAccess.h"
#include "config/Warnings.h"
#include "geometry/ScalarMath.h"
#include "util/FileResult.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QFile>

#include <type_traits>

namespace {

// Moves a linetype list left in the data folder by an older installation into
// the linetypes folder; a failed move changes nothing.
void MoveListIntoFolder(const QString& dataFolder, const QString& linetypesFolder, const QString& name) {
  if (FileExists(FindFileNoCase(linetypesFolder + name)))
    return;
  const QString old = FindFileNoCase(dataFolder + name);
  if (FileExists(old))
    QFile::rename(old, linetypesFolder + name);
}

// The linetype list remembered in the registry, as a full path in the
// linetypes folder; a missing file is a warning of the result.
QString StartupLinetypeFile(const QString& linetypesFolder, FileResult& result) {
  QString name = ReadRegIntText(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), 0);
  if (name.isEmpty() || name == QStringLiteral("0") ||
      name.contains(QStringLiteral("SymbolicLinetypes.lst"), Qt::CaseInsensitive))
    name = QStringLiteral("Linetypes.lst");
  QString path = NativePathFromStored(name);
  MakeFullPath(linetypesFolder, path);
  path = FindFileNoCase(path);
  if (!FileExists(path)) {
    ChangeFileFolder(path, linetypesFolder);
    path = FindFileNoCase(path);
  }
  if (!FileExists(path))
    result.Warn(QStringLiteral("Cannot find linetype file: %1").arg(path));
  return path;
}

}  // namespace

FileResult CConfiguration::SetDefaults() {
  FileResult result;
  // 1. The data folder.
  const QString dataFolder = GetDataFolder();

  // 2. Folders below the data folder. The configuration files live in the
  // configuration folder.
  ComponentPath = dataFolder + QStringLiteral("ZQC/");
  DrawingPath = dataFolder + QStringLiteral("ZQD/");
  JobPath = dataFolder + QStringLiteral("ZQD/");
  PlotPath = dataFolder + QStringLiteral("PlotFiles/");
  EPSPath = dataFolder;
  FontPath = dataFolder + QStringLiteral("Fonts/");
  ATBPath = dataFolder + QStringLiteral("Attributes/");
  HatchPath = dataFolder + QStringLiteral("Hatch/");
  CFGPath = GetDefaultCfgFolder();
  MenuName = dataFolder + QStringLiteral("Trelvar11.ZQV");

  // 3. The linetype lists: a fresh installation starts with the full list.
  const QString linetypesFolder = GetLinetypesFolder();
  CreateFolderPath(RemoveTrailingBackslash(linetypesFolder));
  MoveListIntoFolder(dataFolder, linetypesFolder, QStringLiteral("Linetypes.lst"));
  MoveListIntoFolder(dataFolder, linetypesFolder, QStringLiteral("ks6linetypes.lst"));
  if (!FileExists(GetCfgPath() + QStringLiteral("Trelvar.cfg")))
    LinetypeFile = FindFileNoCase(linetypesFolder + QStringLiteral("ks6linetypes.lst"));
  else
    LinetypeFile = FindFileNoCase(linetypesFolder + QStringLiteral("linetypes.lst"));
  DrawingLinetypeFile = LinetypeFile;

  // 4. Further folders.
  KSDPath = dataFolder;
  DWGPath = dataFolder;
  DXFPath = dataFolder;
  MNUPath = dataFolder;
  ShellPath = dataFolder;
  ImagePath = dataFolder;
  MiscPath = dataFolder;
  ASCIIPath = dataFolder;
  MVDPath = dataFolder;
  BatchPath = dataFolder + QStringLiteral("Batch/");
  SHXPath.clear();
  AutoSavePath.clear();
  IncSavePath.clear();
  ImportPath = QStringLiteral("DWG/");
  CMPPath = QStringLiteral("CMP/");

  // 5. Every setting with a factory value of its own, from the settings table.
  {
    struct ComputedDefault {};
    constexpr ComputedDefault Computed;  // NOLINT(readability-identifier-naming): a word of the settings table
    const auto assign = [](auto& member, const auto& value) {
      if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, ComputedDefault>)
        member = value;
    };
#define TV_SET(key, type, member, value, ...) assign(member, value);
#include "config/SettingsTable.def"
  }

  // Values that follow other settings, and the dimension record's fields the
  // table's rows do not name (the rest keep the record constructor's values).
  R4Radius = FilletRadius;
  DimSettingsRecord.SetFontNameString(QStringLiteral("ARCHITEK"));

  // 6. Key and button macros, WinKey macros, custom commands, grave key.
  SetDefaultKeyMacros();

  // 7. The text attributes; the second record and the attributes follow them.
  CTextSettings& text = TextSettingsRecord;
  text.SetFontName(QStringLiteral("MAIN"));
  text.Angle = 0.0;
  text.CharSize = CFSize(1.0, 1.0);
  text.Aspect = 1.0;
  text.Slant = 0.0;
  text.Justification = 'L';
  text.Proportional = 1;
  text.CharSpacing = static_cast<double>(0.2f);
  text.LineSpacing = 1.5;
  text.Filled = 0;
  text.Bold = 0;
  text.ColorIndex = 0;
  text.Layer = 0;
  text.WordWrap = 0;
  text.BlotOut = 0;
  text.Underline = 0;
  text.BlotOutColor = -1;
  text.SpaceWidth = 0.5;
  TextSettingsRecord2.CopyFrom(text);
  AtbFont = text.GetFontName();
  AtbSize = text.CharSize.cy;
  AtbColor = text.ColorIndex;

  // 8. The layer limit of the run.
  SetMaxLayers(tv::MaxLayerCount());

  // 9. The spell checker.
  InitSpellican();

  // 10.-12. The objects the store owns, created by the first run only.
  if (!GetLinetypeTable()) {
    LinetypeFile = StartupLinetypeFile(linetypesFolder, result);
    // The drawing half names the list in use; left at the fresh-installation
    // list it would make the first read ask to switch linetype files.
    DrawingLinetypeFile = LinetypeFile;
    result.WarnAll(CreateConfigurationGlobals());
    if (LinetypeTableAccess* linetypes = GetLinetypeTable())
      result.WarnAll(linetypes->LoadFile(LinetypeFile));
  }
  result.WarnAll(CreateConfigurationGlobals());

  // 13. The palette file of the data folder.
  LoadDefaultPalette();

  // 14. The configuration folder.
  CreateFolderPath(RemoveTrailingBackslash(GetCfgPath()));

  // 15. Members that are not settings.
  MacroAlertOption = ReadRegKeyIntDefault(QStringLiteral("MacroAlert"), 1);
  SystemRead = 1;
  TabRead = 0;
  ReloadInProgress = 0;
  LinetypeTrace = 0;
  HiddenLayersSeen = 0;
  ProtectedLayersSeen = 0;
  LockedLayersSeen = 0;
  PenTable.clear();
  PrintPaperWidth = 8.0;
  PrintPaperHeight = 10.5;
  JobFileName = QStringLiteral("Default.zqj");
  DefaultDataFile = QStringLiteral("_DEFAULT.DAT");
  LeaderString = QStringLiteral("Leader String");
  ImportExtensionList = QStringLiteral("ASC,TXT,CSV");

  // 16. The factory settings file.
  OnSaveDocument(GetDefaultCfgFolder() + QStringLiteral("Reset-CFG.cfg"));
  return result;
}
