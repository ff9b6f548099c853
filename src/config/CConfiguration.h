// The settings store of the run: the setting values (Settings, config/Settings.h)
// with the operations on them, loading and saving the configuration files,
// folders, palette, key macros and separate configurations. GetConfiguration()
// returns the run's instance, and separate instances read other settings texts
// without touching it. Code that only reads values includes config/Settings.h.
#pragma once

#include <span>

#include "config/CTextSettings.h"
#include "config/CVar.h"
#include "config/DimSettings.h"
#include "config/LayerPropertyMap.h"
#include "config/LinetypeTableAccess.h"
#include "config/PenTableItem.h"
#include "config/Settings.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "platform/ColorRef.h"
#include "platform/Folders.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class CArchive;
struct CDigitizerMenuList;
class CHatchPatternArray;
class LayerTableAccess;

// The ten values of the one-shot selection filter.
struct SelectionFilterValues {
  int Layer = -1;
  int Color = -1;
  int Type = -1;
  int Width = -1;
  double Size = -99999.0;
  QString Font;
  QString Name;
  QString Text3;
  int Mode = 0;
  int Entity = 0;
};

// What the selection filter compares of one object.
struct SelectionFilterProperties {
  int type = 0;
  int colorIndex = 0;
  int layer = 0;
  int lineType = 0;
  int width = 0;
  double size = -99999.0;  // -99999: the object has no size
  QString font;
  QString name;
};

class CConfiguration : public Settings {
public:
  CConfiguration();
  virtual ~CConfiguration();

  CConfiguration(const CConfiguration&) = delete;
  CConfiguration& operator=(const CConfiguration&) = delete;

  // ===================================================================
  // Life cycle, loading and saving as a whole
  // ===================================================================

  // Gives every member its factory value, creates the store's own objects once
  // per run and writes "Reset-CFG.cfg" in the configuration folder. What the
  // user is to be told (a linetype or hatch list not found) is in the
  // result's warnings; the start-up shows them.
  FileResult SetDefaults();

  // The framework record of the object (never the configuration file): a
  // version and an optional block of five values. Throws CArchiveException
  // (badSchema) for another version.
  void Serialize(CArchive& ar);

  // The reader of a configuration text (defined with the reader): false, with
  // the reason in LastReadError, when the file cannot be opened or read.
  bool OnOpenDocument(const QString& path);
  // Writes the whole configuration file (defined with the writer): false, and
  // the modified mark kept, when the file cannot be written.
  bool OnSaveDocument(const QString& path);

  int ReloadFromFile(const QString& path);
  // The all-settings read of a configuration text held in memory (Windows-1252,
  // CR LF or LF): as ReloadFromFile, with no file read or made.
  void ApplyConfigurationText(const QByteArray& bytes);
  // The text OnSaveDocument writes ("\n" line ends), kept in memory.
  QString ConfigurationFileText();
  void ReloadThroughTempFile();
  // Applies a drawing's stored settings text through a temporary file.
  void ReadConfigurationBlock(const QByteArray& bytes);
  void ReadFileAndDelete(const QString& path, int deleteFile);
  // The name comes back as the full path in the configuration folder.
  bool SaveAs(QString& name);
  // Saves "Trelvar.cfg" in the configuration folder; announces it on the
  // prompt line only after a real save.
  bool SaveEnvironment(int announce);
  // A drawing's stored settings applied to the run's configuration, unless the
  // drawing is merged into existing work; the workstation's DisplayXOR stays.
  void ApplyDrawingSettings(const QByteArray& bytes);

  // Settings by name (the entries themselves are registered by the writers).
  int SettingVariableIndex(const QString& key);
  bool FindSettingVariableCopy(const QString& name, CVar& out) const;
  // The position of a lower-cased key in SettingVariables, -1 when absent.
  int FindSettingVariableIndex(const QString& key) const;

  // ===================================================================
  // Data folders and file locations (all end in one '/'; config/DataFolders.h)
  // ===================================================================

  QString GetDataFolder();
  QString GetDefaultCfgFolder() const;
  QString GetCfgPath();
  QString GetLinetypesFolder();
  QString GetDataHatchFolder();
  QString GetClipboardFolder();
  QString GetQuickListsFolder();
  QString GetLogsFolder();
  QString GetSnapshotsFolder();
  QString GetToolbarsFolder();
  QString GetToolbarVaultFolder();
  QString GetPlugInsFolder();
  QString GetSpellCheckerFolder();
  QString GetFieldToFinishFolder();
  QString GetTabsFolder();
  QString GetCfgHatchFolder();
  QString GetTextTableFolder();
  QString GetPrinterSettingsFolder();
  QString GetCaptureFolder();
  QString GetColorMapFolder();
  QString GetLayersFolder();
  QString GetAutoSaveFolder(const QString& drawingPath);
  // Untitled drawings have no folder of their own: their auto-save copies go
  // to the data folder's "Backup/" (created), each run's in its own folder
  // under "Backup/Sessions/" (created), whatever folder was used last.
  QString GetUntitledAutoSaveFolder();
  QString GetAutoSaveSessionsFolder();
  QString GetIncSaveFolderFor(const QString& drawingPath);
  QString GetIncSaveFolder();

  void SetProgramFolder(const QString& path);
  // For the folder commands' table of member setters (config/Settings.h).
  void SetDrawingPath(const QString& folder) { ::SetDrawingPath(*this, folder); }
  void SetComponentPath(const QString& folder) { ::SetComponentPath(*this, folder); }
  void SetFontPath(const QString& folder) { ::SetFontPath(*this, folder); }
  void SetATBPath(const QString& folder) { ::SetATBPath(*this, folder); }
  void SetJobPath(const QString& folder) { ::SetJobPath(*this, folder); }
  void SetPlotPath(const QString& folder);
  void SetCfgPath(const QString& folder);
  void SetHatchPath(const QString& folder);
  void ResetDrawingPath();
  // Loads an existing linetype list (never "hatches.lst") and remembers it.
  // The list's read error is a warning of the result, for the caller to show.
  FileResult SetLinetypeFile(const QString& path);
  FileResult ReloadLinetypes();
  void SetLayerFilterText(const QString& text) { LayerFilterText = text; }
  QString GetLayerFilterText() const { return LayerFilterText; }

  // The "Program Files" relocation has no meaning on Linux: these keep their input.
  void RedirectProgramFilesPath(QString& path) const;
  void StripProgramFiles(QString& text) const;
  void StripProgramFilesFromFolders();
  bool ExpandComponentPathVariable(QString& text) const;
  void ExpandProgramPathVariable(QString& text);
  void ExpandMenuVariable(QString& text) const;
  // A folder value containing "~" becomes the data folder plus the default sub-folder.
  void ExpandCfgFolder(QString& text, const QString& defaultSubFolder) const;
  QString ExpandFolderTilde(const QString& text, const QString& defaultSubFolder) const;
  int GetPrinterSettingsTabColor(const QString& name);
  void SetPrinterSettingsTabColor(const QString& name, int value);
  void ListHatchFiles(QStringList& names) const;
  // The search program in the data folder; empty when there is none.
  QString FindEverythingProgram();

  QString GetDrawingPath() const { return DrawingPath; }
  QString GetComponentPath() const { return ComponentPath; }
  QString GetHatchPath() const { return HatchPath; }
  QString GetImportPath() const { return ImportPath; }
  QString GetPlotPath() const { return PlotPath; }
  QString GetBatchPath() const { return BatchPath; }
  QString GetFontPath() const { return FontPath; }
  QString GetMenuName() const { return MenuName; }

  // ===================================================================
  // Palette and contrast colours (the run's: config/Palette.h)
  // ===================================================================

  void InitDefaultPalette();
  COLORREF GetColorRGB(int number) const;
  int FindColorIndex(COLORREF rgb) const;
  int NearestColorIndex(COLORREF rgb) const;
  void SavePaletteFile(const QString& path) const;
  bool LoadPaletteFile(const QString& path);
  void LoadDefaultPalette();
  COLORREF GetBackgroundColor() const { return BackgroundColor; }
  COLORREF ContrastColor(COLORREF rgb, int print) const;
  COLORREF ContrastColorAlways(COLORREF rgb) const;
  COLORREF TrapLinePenColor(COLORREF rgb, int solid) const;
  int BackgroundStockBrush() const;
  int BackgroundStockPen() const;
  COLORREF GetMenuBackgroundColor() const { return MenuBackgroundColor; }
  COLORREF GetMenuTextColor() const;
  void SetBackgroundColor(COLORREF rgb);
  COLORREF SetRubberbandColorNumber(int number);

  // ===================================================================
  // Value parsers and unit texts that read settings
  // ===================================================================

  double ParseCfgAngle(const QString& value) const;
  COLORREF ParseCfgColor(const QString& value) const;
  CFPoint ParseCfgPoint(const QString& value) const;
  bool IsMetricUnit() const;
  QString UnitSuffix(int force) const;
  int UnitFromText(const QString& text) const;
  void SplitFraction(double value, int& whole, int& numerator, int& denominator, int& hasFraction) const;

  // ===================================================================
  // Accessors with clamps and side effects
  // ===================================================================

  CFSize GetGridSize() const { return ::GetGridSize(*this); }
  void SetGridSize(double x, double y);
  CFSize GetComponentScale() const { return ::GetComponentScale(*this); }
  double GetComponentRotation() const { return ComponentRotate; }
  double GetTolerance();
  bool IsImageSaveMode1() const { return ImageSave == 1; }
  bool IsImageSaveMode0() const { return ImageSave == 0; }
  bool IsImageSaveMode2() const { return ImageSave == 2; }
  bool IsOrthoActive() const;
  bool IsOrthoStopActive() const;
  double GetWheelIncSize() const;
  double GetWheelIncTextSize() const;
  int SetDitherLtypeIndex(int index);
  int GetLayerForNewDims() const;
  int GetTextLayer() const;
  int GetLayerForNewComponents() const;
  int GetLayerForNewHatches() const;
  int GetLayerForNewFills() const;
  int GetLayerForNewImages() const;
  void SetPrinterSettingsName(const QString& name);
  int SetWintabEnabled(int mode);
  void EnableDrawingThumbnail();
  void EnableComponentThumbnail();
  void EnableHatchThumbnail();
  void SetMaxLayers(int codeOrCount);
  // Objects beyond the layer range: the question the caller asks, once a run
  // (empty when the range holds them or it was asked before); a Yes is
  // answered by RaiseLayersFor.
  QString TakeLayerRangeQuestion(int highestLayer);
  void RaiseLayersFor(int highestLayer);
  // The question before EnsureLayerInRange raises the limit for the layer;
  // empty when the layer is in range.
  QString LayerRangeQuestion(int layer) const;
  // Raises the limit to the block that holds the layer; false when it was in range.
  bool EnsureLayerInRange(int layer);
  void GetSelectionFilter(SelectionFilterValues& out) const;
  void SetSelectionFilter(const SelectionFilterValues& values);
  void SetFilterMode(int on);
  QString FilterEntityLabel() const;
  // The selection filter is armed while FilterMode is on; it serves one
  // selection, which clears it.
  [[nodiscard]] bool IsSelectionFilterActive() const { return FilterMode != 0; }
  void ClearSelectionFilter() { SetFilterMode(0); }
  // Whether an object with these properties passes the armed filter; true
  // when none is armed. Not const: the layer-name test remembers refusals.
  bool MatchesSelectionFilter(const SelectionFilterProperties& object);
  bool LayerNameMatches(const QString& pattern, int layer);
  void GetLayerPropertyMapEntry(int index, int out[5]) const;
  void GetXRefLayerPropertyMapEntry(int index, int out[5]) const;
  // The layer-status text: one digit per layer, '0' + 1 shown + 2 protected +
  // 4 locked + 8 not printed.
  void LayerFlagsText(QString& out, const LayerTableAccess& table) const;
  int ApplyLayerFlagsText(const QString& text, LayerTableAccess& table);
  // Applies the text to a drawing tab's layer table (tab < 0: none).
  void ApplyLayerFlagsTextToTab(int tab, const QString& text);

  // ===================================================================
  // Key macros, WinKey macros and custom commands
  // ===================================================================

  void SetDefaultKeyMacros();
  void SetWinKeyMacro(int slot, const QString& text);
  void SetWinKeyMacroByChar(QChar key, const QString& text);
  // The macro of a virtual key (F1 to F12: 112 to 123; letters: 65 to 90)
  // with those modifier keys held; empty when none is assigned or the
  // combination has no table.
  [[nodiscard]] QString GetKeyMacroText(int virtualKey, bool shift, bool ctrl, bool alt) const;
  // The macro of a key (keyboard: a virtual key as above) or of a button
  // (1 left, 2 middle, 3 right, 4 and up side and tablet buttons) with those
  // modifier keys; F1 kept for help gives its built-in text, worded for a
  // dialog when display is set. Empty when none.
  [[nodiscard]] QString GetButtonMacro(bool shift, bool ctrl, bool alt, int number, bool keyboard,
                                       bool display = false) const;
  [[nodiscard]] QString GetButtonMacroForDisplay(int number, bool shift, bool ctrl, bool alt) const {
    return GetButtonMacro(shift, ctrl, alt, number, false, true);
  }
  // The macro number of mouse button 1, 2 or 3 (left, middle, right): middle
  // and right trade numbers with SwapB2B3.
  [[nodiscard]] int MouseButtonMacroNumber(int button) const;
  // The key-assignment file "Macros.fil" (layout in MacrosFile.cpp). Reading
  // takes the whole file or nothing: a damaged file is told of through the
  // settings messages, sets MacrosFileError and leaves the tables as they were.
  bool ReadMacrosFile(const QString& path);
  bool ReadMacroOptions(const QString& path);
  [[nodiscard]] QString MacrosFilePath() const;
  void LoadMacrosFile();
  void ReloadMacrosFile();
  // Name: a key as the file names it, blanks and "+" dropped, any case
  // ("Shift+F5", "ctrl b1", "altq", "wina", "custom3"). False for an unknown
  // name, a slot the desktop reserves and the grave-key names (stored all the same).
  bool AssignMacroKey(const QString& name, const QString& text);
  // Every key, button, Win-key and custom command slot by its file name, with its macro text.
  [[nodiscard]] std::vector<std::pair<QString, QString>> ListMacroKeys();
  bool WriteMacrosFile();
  bool ParseCustomCommandEntry(int index, const QString& entry, QString& macro, QString& name,
                               QString& description) const;
  QString FindCustomCommandMacro(const QString& name) const;
  bool IsCustomCommand(const QString& name) const;
  QString FindCustomCommand(const QString& name, int& index) const;
  void ListCustomCommands(QStringList& names, QStringList& macros, int first, int end) const;
  QString CustomCommandMacro(int index) const;
  QString CustomCommandName(int index) const;
  bool ParseCustomCommand(int index, QString& name, QString& macro, QString& description) const;
  void AddCustomCommand(const QString& entry);
  int CommandIdOfText(const QString& text) const;
  QString CommandTextOfId(int id) const;

  // ===================================================================
  // Layer and command helpers, small services
  // ===================================================================

  void PushLayerPropertyMap(const std::vector<CLayerPropertyMap>& map);
  void PopLayerPropertyMap();
  void SetXRefLayerPropertyMap(const std::vector<CLayerPropertyMap>& map);
  void ClearXRefLayerPropertyMap();
  void PushPointNumberModeOn();
  void PushPointNumberModeOff();
  void PopPointNumberMode();
  void SetBearingLabelFormatByDigit(QChar digit);
  void RestoreDigitizerMode(int flag);
  void LoadMacroOptions();
  void ApplyPromptCursorOffset();
  QString AngleToDialogText(QString& text, double angle, int decimals);

  // ===================================================================
  // Units and the layers of new objects
  // ===================================================================

  int GetUnit() const { return Unit; }
  double GetUnitScale() const;
  double InchesToUnits(double value) const;
  double UnitsToInches(double value) const;
  // Length texts and typed lengths (config/LengthUnits.cpp); the cursor's
  // coordinate read-out (drawing/CoordinateDisplay.cpp).
  QString FormatDistance(double inches, int places, bool trim, bool blank) const;
  // The same with the unit marks and the decimal form given instead of read:
  // nothing is changed for the call, so other threads may format meanwhile.
  QString FormatDistanceAs(double inches, int places, bool trim, bool blank, bool showUnits,
                           bool decimalMode) const;
  // FormatDistanceAs(inches, places, false, false, false, decimalMode) written
  // into out where it is a plain decimal number, its length answered; 0 where
  // that text takes more (fractions, feet and inches, leading zeros dropped,
  // a last place rounded from an exact half, a huge value or no room).
  int FormatDistanceChars(double inches, int places, bool decimalMode, std::span<char16_t> out) const;
  double ParseDistance(QString text) const;
  double ParseDistanceText(const QString& text) const;
  QString FormatCoordinateDisplay(const CFPoint& point);
  double GetSeedFillGapTolerance() const { return SeedFillGapTol; }

  // --- Key and button macros, custom commands
  static constexpr int kFunctionKeyCount = 31;
  static constexpr int kModifierTableCount = 7;
  static constexpr int kModifierKeyCount = 80;
  static constexpr int kWinKeyCount = 36;
  static constexpr int kCustomCommandCount = 200;
  static constexpr int kGraveKeyCount = 100;
  static constexpr int kFirstCustomCommandId = 35600;
  // Button n's macro is entry kFirstButtonEntry + n - 1 of the key tables.
  static constexpr int kFirstButtonEntry = 12;
  static constexpr int kButtonCount = kFunctionKeyCount - kFirstButtonEntry;
  QStringList FunctionKeyMacros;                                  // F1.. and buttons
  std::array<QStringList, kModifierTableCount> ModifierKeyMacros;  // 80 each
  QStringList WinKeyMacros;                                       // A..Z, 0..9
  QStringList CustomCommands;                                     // "<name>macro;description"
  QStringList GraveKeyList;
  QString GraveKeyMacro;
  QString GraveKeyMacroZZ;
  QString GraveKeyMacroAA;
  QString GraveKeyMacroQQ;
  // Options of the key-assignment file.
  bool ReserveF1Help = true;
  bool SwapB2B3 = false;
  bool SpaceBarRepeatsCustomCommands = false;
  // Reading or writing "Macros.fil" failed; toolbar files are not written meanwhile.
  bool MacrosFileError = false;
  // The file on disk could not be read, so it is not written over.
  bool MacrosFileUnread = false;

  // ===================================================================
  // Members that are not settings
  // ===================================================================

  QString DataFolder;  // the data folder, copied from the program-wide one
  std::vector<CVar> SettingVariables;
  // SettingVariables by key: every write of the settings registers each of
  // them again, and a search through the list made that quadratic. Entries
  // appended since the last lookup are taken in then; the first of a key wins.
  mutable QHash<QString, int> m_settingVariableIndex;
  mutable std::size_t m_settingVariablesIndexed = 0;

  // Read context.
  int SystemRead = 1;        // cleared while a drawing's stored settings are applied
  int TabRead = 0;           // a tab's settings file or a separate configuration is read
  const void* TabBeingRead = nullptr;  // the drawing tab whose settings are read
  int ReloadInProgress = 0;  // the all-settings dialog's file or "__TMPCFG__.cfg" is read back
  int m_noPenTable = 0;     // pen-table lines are neither read nor written
  unsigned char LinetypeTrace = 0;
  int HiddenLayersSeen = 0;
  int ProtectedLayersSeen = 0;
  int LockedLayersSeen = 0;
  QString LastReadPath;
  QString CustomerName;
  int BugNumber = 0;

  // Write context.
  int WriteDescriptions = 0;
  int IncludeFieldToFinishKeys = 0;
  int m_tabSettingsMode = 0;  // a tab settings file is written

  // Selection filter state.
  std::vector<unsigned> FilterLayers;  // layers known not to match the layer-name pattern
  QString FilterText3;                 // the third filter text (no key)

  // Layer property maps of viewports and external references.
  std::vector<CLayerPropertyMap> LayerPropertyMap;
  std::vector<CLayerPropertyMap> SavedLayerPropertyMap;
  std::vector<CLayerPropertyMap> XRefLayerPropertyMap;
  int SavedLayerPropertyMapActive = 0;

  // Palette.
  int DisplayColorCount = 256;
  std::array<COLORREF, 256> ColorTable{};

  // Serialised extras (nothing sets HasSerialisedExtras).
  int HasSerialisedExtras = 0;
  int SerialisedExtraInt1 = 1;
  double SerialisedExtraReal1 = 1.5;
  double SerialisedExtraReal2 = 0.1;
  double SerialisedExtraReal3 = 0.375;
  int SerialisedExtraInt2 = 0;

  // Run-state flags of other subsystems, cleared by the constructor.
  int ImagePlacementState = 0;
  int DrawingLoadState = 0;
  unsigned char KeyMacroOptionState = 0;

  // Printing.
  double PrintPaperWidth = 8.0;
  double PrintPaperHeight = 10.5;
  QString DefaultDataFile;     // "_DEFAULT.DAT"
  QString LeaderString;        // "Leader String"
  QString ImportExtensionList; // "ASC,TXT,CSV"
  int MacroAlertOption = 1;    // registry value "MacroAlert"

  // Accessor state.
  int SavedPtNumMode = 0;
  int ThumbnailSuppression = 0;
  int ThumbnailDecision = 1;
  int MacroEncodingSwitch = 0;
  int PreviousWintabMode = 0;

  // --- reader
  // The lines of a configuration text (Windows-1252, CR LF or LF), read one
  // after another without the steps that follow a whole file.
  void ReadConfigurationText(const QByteArray& bytes);
  // One line "Key = Value; description"; a line without a known key changes nothing.
  void ReadSettingLine(const QString& line);
  // One lower-case key and its value, in the current reading context.
  void ApplySettingPair(const QString& key, const QString& value);
  // What follows the last line of a file (also of a file that could not be opened).
  void FinishConfigurationRead(const QString& path);

  // --- writer
  // Setting line writers. Each appends one line "Key = value;" to out (the
  // description behind it while WriteDescriptions is set, "\n" at the end) and
  // makes the key known by name. out is the text of the file being written;
  // the caller stores it (Windows-1252, CR LF).
  void WriteIntSetting(QString& out, const QString& key, int* value, const QString& description);
  // Written as the palette number of the colour; by name the key reaches the
  // stored RGB value (type integer).
  void WriteColorSetting(QString& out, const QString& key, COLORREF* value, const QString& description);
  void WriteBoolSetting(QString& out, const QString& key, int* value, const QString& description);
  void WriteDoubleSetting(QString& out, const QString& key, double* value, const QString& description);
  void WritePreciseDoubleSetting(QString& out, const QString& key, double* value, const QString& description);
  // A length in internal units; the description gets "<Dist>" in front.
  void WriteDistSetting(QString& out, const QString& key, double* value, const QString& description);
  // An angle held in radians, written in degrees.
  void WriteAngleSetting(QString& out, const QString& key, double* value, const QString& description);
  void WriteStringSetting(QString& out, const QString& key, QString* value, const QString& description);
  // A fixed character array (font names): capacity counts the terminator.
  void WriteTextSetting(QString& out, const QString& key, char* value, int capacity, const QString& description);
  void WriteCharSetting(QString& out, const QString& key, char* value, const QString& description);
  // Value-only writers: the value is computed for the line; nothing is registered.
  void WriteIntValue(QString& out, const QString& key, int value, const QString& description);
  void WriteDoubleValue(QString& out, const QString& key, double value, const QString& description);
  void WriteStringValue(QString& out, const QString& key, const QString& value, const QString& description);
  // The common ending: trailing blanks cut, ';' unless there, five blanks and
  // the description while WriteDescriptions is set, "\n"; appended to out.
  void FinishSettingLine(QString& out, QString line, const QString& description) const;

  // Settings by name. Only storage inside this object is accepted (index -1
  // otherwise); the first registration of a key wins.
  int RegisterSettingVariable(const QString& key, void* address, int type, int capacity = 0);
  const CVar& FindSettingVariable(const QString& name) const;
  int GetSettingVariableType(const QString& name) const;
  // "__Unknown__" for a key not in the map. *refusal (when given) says what
  // the caller tells the user: "Variable name not found: ", or "Unknown type: "
  // for a kind that has no text; it is left alone when all went well.
  QString GetSettingText(const QString& name, QString* refusal = nullptr);
  // 0 for an unknown key or a kind the value cannot set; with report set,
  // *refusal (when given) then says "Unknown type: " for the kind.
  int SetSettingFromText(const QString& name, const QString& text, int report, QString* refusal = nullptr);
  int SetSettingFromNumber(const QString& name, double value, int report, QString* refusal = nullptr);

  // The halves and sections of the configuration text.
  int WriteSystemSettings(QString& out);
  int WriteDrawingSettings(QString& out);
  void WriteDimensionSettings(QString& out, int flag);
  void WriteTextSettings(QString& out, int flag);
  void WriteHatchSettings(QString& out, int flag);
  void WriteLayerStatus(QString& out);
  void WriteGlobalDoubles(QString& out);
  void WriteGlobalPoints(QString& out);
  void WriteGlobalStrings(QString& out);
  static bool SaveDimensionSettingsFile(const QString& path, CConfiguration& configuration);
  static bool SaveTextSettingsFile(const QString& path, CConfiguration& configuration);
  bool SaveHatchSettingsFile(const QString& path);

  // Saving: every file is written to a temporary file that replaces the
  // target only when complete; false (reason in LastSaveError) otherwise.
  bool WriteDrawingSettingsFile(const QString& path);
  bool WriteTabSettingsFile(const QString& path, int flag);
  // The drawing half without descriptions, as stored in a drawing (CR LF, Windows-1252).
  QByteArray GetDrawingSettingsText();
  int GetDrawingSettingsString(QString& out);
  bool SaveTemporaryConfiguration(int drawingOnly);
  QString LastSaveError;
  // Configuration files on disk, edited through separate configurations.
  // Writes a configuration made by OpenConfigurationFile back to the file it
  // was read from (when that still exists) and deletes it.
  static bool CloseConfigurationFile(std::unique_ptr<CConfiguration> configuration, int drawingOnly);
  static bool ReplaceDrawingSettingsInFile(const QString& path, const QString& text);
  // Changes the value of every line of the file whose key is key (matched at
  // the start of a line, without regard to case); everything else stays. 0
  // when the file cannot be read or written.
  static int SetSettingInConfigurationFile(const QString& path, const QString& key, const QString& value);
  static int GetDrawingSettingsOfFile(const QString& path, QString& out);

  // --- added by the reader
  // Set by the caller while a tab settings file that came with a drawing is
  // read: like a drawing's stored settings, only the drawing half's keys apply.
  int DrawingKeysOnly = 0;
  // Why the last OnOpenDocument read nothing; empty after a file was read.
  QString LastReadError;

  // --- added by the writer
};

// The run's instance, created (with the default palette) on the first call
// (its values alone: GetSettingValues() in config/Settings.h).
CConfiguration* GetConfiguration();

// A separate configuration holding the defaults and the text of the file; the
// run's settings stay untouched. Never null.
std::unique_ptr<CConfiguration> OpenConfigurationFile(const QString& path);

// The objects the store owns for the whole run (null before they are created):
// the defaults create the linetype manager, the hatch library and, only when a
// tablet is present, the digitizer menu list; the converter comes on first use.
// A hatch list not found is a warning of the result.
FileResult CreateConfigurationGlobals();
CHatchPatternArray* GetHatchPatterns();
CDigitizerMenuList* GetDigitizerMenuList();
// The coordinate converter's slot; images/CGeoConverter.h makes it on first use.
std::shared_ptr<void>& GeoConverterSlot();
void DeleteConfigurationGlobals();

// Spell-check glue: the checker is initialised once per run.
void InitSpellican();
void UninitSpellican();
bool IsSpellicanInitialised();

// Writes a DWG conversion log ("File: " and the drawing name, then the text)
// into the data folder, ".log" added when the name has no extension.
bool WriteConversionLog(const QString& fileName, const QString& drawingName, const QString& text);
// Starts the main frame's timer that loads the administrator's file, when LoadAdminCFG is on.
void ScheduleAdminConfigLoad();

// "OFF", "ALL" or the entity kind's name of a filter entity code.
QString EntityFilterLabel(int code, int enabled);

// The program-wide data folder text that new configurations copy.
QString ProgramDataFolder();
void SetProgramDataFolder(const QString& folder);
