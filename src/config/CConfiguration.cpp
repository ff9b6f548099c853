// The settings object's life cycle: construction, the run's instance, the
// framework record, reloading and saving as a whole, settings by name, and
// the objects the store owns for the whole run.
#include "config/CConfiguration.h"

#include "config/CHatchPattern.h"
#include "config/ConfigServices.h"
#include "config/LinetypeTableAccess.h"
#include "config/Warnings.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/FileResult.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/TextHelpers.h"
#include "util/UtilServices.h"

#include <QFile>
#include <QFileDevice>

#include <memory>

namespace {

QString& ProgramDataFolderText() {
  static QString folder;
  return folder;
}

// The objects the store owns for the whole run.
struct StoreObjects {
  std::unique_ptr<LinetypeTableAccess> linetypes;
  std::unique_ptr<CHatchPatternArray> hatchPatterns;
  std::unique_ptr<CDigitizerMenuList> digitizerMenus;
  // Made by the image code on first use (GetGeoConverter), freed here with the rest.
  std::shared_ptr<void> geoConverter;
};

StoreObjects& Objects() {
  static StoreObjects objects;
  return objects;
}

LinetypeTableMaker g_linetypeTableMaker = nullptr;

bool g_spellicanInitialised = false;

// Deletes a file when it goes out of scope.
class FileRemover {
public:
  explicit FileRemover(QString path) : m_path(std::move(path)) {}
  ~FileRemover() {
    if (!m_path.isEmpty())
      QFile::remove(m_path);
  }
  FileRemover(const FileRemover&) = delete;
  FileRemover& operator=(const FileRemover&) = delete;

private:
  QString m_path;
};

// Puts an int flag back to a value when it goes out of scope, also when a read throws.
class FlagRestorer {
public:
  FlagRestorer(int& flag, int value) : m_flag(flag), m_value(value) {}
  ~FlagRestorer() { m_flag = m_value; }
  FlagRestorer(const FlagRestorer&) = delete;
  FlagRestorer& operator=(const FlagRestorer&) = delete;

private:
  int& m_flag;
  int m_value;
};

}  // namespace

QString ProgramDataFolder() {
  if (ProgramDataFolderText().isEmpty())
    ProgramDataFolderText() = tv::DataFolder();
  return ProgramDataFolderText();
}

void SetProgramDataFolder(const QString& folder) { ProgramDataFolderText() = folder; }

// --- Construction and the run's instance

CConfiguration::CConfiguration() {
  FunctionKeyMacros = QStringList(kFunctionKeyCount);
  for (QStringList& table : ModifierKeyMacros)
    table = QStringList(kModifierKeyCount);
  WinKeyMacros = QStringList(kWinKeyCount);
  CustomCommands = QStringList(kCustomCommandCount);
  MarkModifiedOnChange = 1;
  ImagePlacementState = 0;
  DrawingLoadState = 0;
  KeyMacroOptionState = 0;
  DataFolder = ProgramDataFolder();
  // Every instance, separate ones and scratch copies included, starts with the
  // default palette, or its colours would be written as number 0.
  InitDefaultPalette();
}

CConfiguration::~CConfiguration() = default;

CConfiguration* GetConfiguration() {
  static const std::unique_ptr<CConfiguration> kConfiguration = [] {
    auto created = std::make_unique<CConfiguration>();
    // The path helpers ask the run's configuration for its folder variables
    // and backup folders.
    SetProgramPathExpander([](QString& path) { GetConfiguration()->ExpandProgramPathVariable(path); });
    SetBackupFolderTest([](const QString& path) { return IsBackupFolderPath(*GetConfiguration(), path); });
    return created;
  }();
  return kConfiguration.get();
}

Settings* GetSettingValues() {
  return GetConfiguration();
}

// --- The framework record

void CConfiguration::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<qint32>(1);
    if (HasSerialisedExtras) {
      ar << static_cast<qint32>(0);
      ar << static_cast<qint32>(SerialisedExtraInt1) << SerialisedExtraReal1 << SerialisedExtraReal2
         << SerialisedExtraReal3 << static_cast<qint32>(SerialisedExtraInt2);
    } else {
      ar << static_cast<qint32>(-1);
    }
    return;
  }
  qint32 version = 0;
  ar >> version;
  if (version != 1) {
    const auto* file = qobject_cast<const QFileDevice*>(ar.GetDevice());
    throw CArchiveException(CArchiveException::badSchema, file ? file->fileName() : QString());
  }
  qint32 marker = 0;
  ar >> marker;
  if (marker == -1)
    return;
  qint32 first = 0;
  qint32 last = 0;
  ar >> first >> SerialisedExtraReal1 >> SerialisedExtraReal2 >> SerialisedExtraReal3 >> last;
  SerialisedExtraInt1 = first;
  SerialisedExtraInt2 = last;
}

void StoreLayerPropertyMap(CArchive& ar, const std::vector<CLayerPropertyMap>& map) {
  ar.WriteCount(static_cast<qint64>(map.size()));
  for (const CLayerPropertyMap& entry : map) {
    for (int value : entry.Values)
      ar << static_cast<qint32>(value);
  }
}

void LoadLayerPropertyMap(CArchive& ar, std::vector<CLayerPropertyMap>& map) {
  const qsizetype count = ar.ReadCount(sizeof(CLayerPropertyMap::Values));
  std::vector<CLayerPropertyMap> loaded(static_cast<size_t>(count));
  for (CLayerPropertyMap& entry : loaded) {
    for (int& value : entry.Values) {
      qint32 stored = 0;
      ar >> stored;
      value = stored;
    }
  }
  map = std::move(loaded);
}

// --- Loading and saving as a whole

int CConfiguration::ReloadFromFile(const QString& path) {
  ReloadInProgress = 1;
  const FlagRestorer clear(ReloadInProgress, 0);
  return OnOpenDocument(path);
}

void CConfiguration::ApplyConfigurationText(const QByteArray& bytes) {
  ReloadInProgress = 1;
  const FlagRestorer clear(ReloadInProgress, 0);
  CustomerName = ReadRegString(QString(), QStringLiteral("CustomerName"), QString());
  BugNumber = ReadRegIntDefault(QString(), QStringLiteral("BugNumber"), 0);
  HiddenLayersSeen = 0;
  ProtectedLayersSeen = 0;
  LockedLayersSeen = 0;
  Fit = 0;
  LastReadError.clear();
  ReadConfigurationText(bytes);
  // No file: nothing is made when it is missing.
  FinishConfigurationRead(QString());
}

void CConfiguration::ReloadThroughTempFile() {
  ReloadInProgress = 1;
  const FlagRestorer clear(ReloadInProgress, 0);
  const QString path = GetCfgPath() + QStringLiteral("__TMPCFG__.cfg");
  const FileRemover remover(path);
  try {
    OnOpenDocument(path);
  } catch (const std::exception&) {
    // A damaged temporary file leaves the settings as far as they were read.
  }
}

void CConfiguration::ReadConfigurationBlock(const QByteArray& bytes) {
  const QString path = MakeTempFileName(QStringLiteral(".CFG"));
  const FileRemover remover(path);
  if (path.isEmpty())
    return;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
    return;
  file.close();
  // A read that stops with an error must not leave the store in the
  // drawing-settings mode.
  const FlagRestorer restore(SystemRead, 1);
  SystemRead = 0;
  OnOpenDocument(path);
}

void CConfiguration::ReadFileAndDelete(const QString& path, int deleteFile) {
  const FileRemover remover(deleteFile ? path : QString());
  OnOpenDocument(path);
}

bool CConfiguration::SaveAs(QString& name) {
  if (name.isEmpty())
    name = QStringLiteral("Trelvar.cfg");
  QString path = NativePathFromStored(name);
  MakeFullPath(GetCfgPath(), path);
  AddMissingExtension(path, QStringLiteral(".cfg"));
  name = path;
  return OnSaveDocument(path);
}

bool CConfiguration::SaveEnvironment(int announce) {
  if (!OnSaveDocument(GetDefaultCfgFolder() + QStringLiteral("Trelvar.cfg")))
    return false;
  if (announce)
    ShowOnPromptLine(QStringLiteral("Environment saved to Trelvar.cfg!"));
  return true;
}

// --- Settings by name

int CConfiguration::FindSettingVariableIndex(const QString& key) const {
  const auto catchUp = [this] {
    if (m_settingVariablesIndexed > SettingVariables.size()) {
      m_settingVariableIndex.clear();
      m_settingVariablesIndexed = 0;
    }
    for (; m_settingVariablesIndexed < SettingVariables.size(); ++m_settingVariablesIndexed) {
      const QString& name = SettingVariables[m_settingVariablesIndexed].Key;
      if (!m_settingVariableIndex.contains(name))
        m_settingVariableIndex.insert(name, static_cast<int>(m_settingVariablesIndexed));
    }
  };
  catchUp();
  auto found = m_settingVariableIndex.constFind(key);
  if (found == m_settingVariableIndex.cend())
    return -1;
  if (SettingVariables[std::size_t(*found)].Key != key) {
    // An entry was changed in place: index the list afresh.
    m_settingVariableIndex.clear();
    m_settingVariablesIndexed = 0;
    catchUp();
    found = m_settingVariableIndex.constFind(key);
    if (found == m_settingVariableIndex.cend())
      return -1;
  }
  return *found;
}

int CConfiguration::SettingVariableIndex(const QString& key) {
  const int found = FindSettingVariableIndex(key);
  if (found >= 0)
    return found;
  CVar entry;
  entry.Key = key;
  SettingVariables.push_back(entry);
  return static_cast<int>(SettingVariables.size() - 1);
}

bool CConfiguration::FindSettingVariableCopy(const QString& name, CVar& out) const {
  const int found = FindSettingVariableIndex(TrimLower(name));
  if (found < 0)
    return false;
  out = SettingVariables[std::size_t(found)];
  return true;
}

// --- The objects the store owns

namespace {

// The list file seeds the pattern files of the hatch folder: every listed
// pattern gets a file unless one of its name exists, and the library, emptied
// again, fills from the folder. A user edits a pattern by editing its file.
void SeedHatchPatternFiles(CHatchPatternArray& library, FileResult& result) {
  CConfiguration* configuration = GetConfiguration();
  const QString list = configuration->GetDataFolder() + QStringLiteral("HATCHES.LST");
  if (!library.LoadListFile(list, true))
    result.Warn(QStringLiteral("Error: Hatch File Not Found ") + list);
  library.WriteMissingFiles(configuration->GetDataHatchFolder());
  library.RemoveAll();
}

}  // namespace

FileResult CreateConfigurationGlobals() {
  FileResult result;
  StoreObjects& objects = Objects();
  if (!objects.linetypes && g_linetypeTableMaker)
    objects.linetypes = g_linetypeTableMaker();
  if (!objects.hatchPatterns) {
    objects.hatchPatterns = std::make_unique<CHatchPatternArray>();
    SeedHatchPatternFiles(*objects.hatchPatterns, result);
  }
  if (!objects.digitizerMenus && GetConfigServices().TabletPresent())
    objects.digitizerMenus = std::make_unique<CDigitizerMenuList>();
  return result;
}

void SetLinetypeTableMaker(LinetypeTableMaker maker) { g_linetypeTableMaker = maker; }
LinetypeTableAccess* GetLinetypeTable() { return Objects().linetypes.get(); }
CHatchPatternArray* GetHatchPatterns() { return Objects().hatchPatterns.get(); }
CDigitizerMenuList* GetDigitizerMenuList() { return Objects().digitizerMenus.get(); }

std::shared_ptr<void>& GeoConverterSlot() { return Objects().geoConverter; }

void DeleteConfigurationGlobals() {
  StoreObjects& objects = Objects();
  objects.linetypes.reset();
  objects.hatchPatterns.reset();
  objects.digitizerMenus.reset();
  objects.geoConverter.reset();
  UninitSpellican();
}

// --- Spell-check glue

void InitSpellican() { g_spellicanInitialised = true; }

void UninitSpellican() { g_spellicanInitialised = false; }

bool IsSpellicanInitialised() { return g_spellicanInitialised; }
