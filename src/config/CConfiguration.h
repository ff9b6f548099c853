// The single settings object of the run. Every program and drawing setting is
// a public member named as its key in the configuration file; GetConfiguration()
// returns the run's instance, and separate instances read other settings texts
// without touching it.
#pragma once

#include "config/CVar.h"
#include "config/PenTableItem.h"
#include "entities/CTextSettings.h"
#include "entities/DimSettings.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "platform/ColorRef.h"
#include "platform/Folders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class CArchive;
struct CDigitizerMenuList;
class CGeoConverter;
class CHatchPatternArray;
class CLinetypeMgr;
class LayerTableAccess;

// One row of a layer property map (viewport and external-reference layer
// colours): five integers, stored as 20 raw bytes.
struct CLayerPropertyMap {
  int Values[5] = {-1, -1, -1, -1, -1};
  friend bool operator==(const CLayerPropertyMap&, const CLayerPropertyMap&) = default;
};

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

// The contour label settings as one record.
struct ContourLabelSettings {
  QString LineTypeName;
  QString Font;
  int DecimalValue = 0;
  double GapPercentage = 0.0;
  double Spacing = 0.0;
  double TextSize = 0.0;
  int LabelContours = 0;
  int TextControlLinetype = 0;
  int TextControlBold = 0;
  int TextControlBoxText = 0;
};

class CConfiguration {
public:
  CConfiguration();
  virtual ~CConfiguration();

  CConfiguration(const CConfiguration&) = delete;
  CConfiguration& operator=(const CConfiguration&) = delete;

  // ===================================================================
  // Life cycle, loading and saving as a whole
  // ===================================================================

  // Gives every member its factory value, creates the store's own objects once
  // per run and writes "Reset-CFG.cfg" in the configuration folder.
  void SetDefaults();

  // The framework record of the object (never the configuration file): a
  // version and an optional block of five values. Throws CArchiveException
  // (badSchema) for another version.
  void Serialize(CArchive& ar);

  // The document's modified mark.
  void SetModifiedFlag(int modified = 1) { m_bModified = modified != 0; }
  bool IsModified() const { return m_bModified; }

  // The reader of a configuration text (defined with the reader): false, with
  // the reason in LastReadError, when the file cannot be opened or read.
  bool OnOpenDocument(const QString& path);
  // Writes the whole configuration file (defined with the writer): false, and
  // the modified mark kept, when the file cannot be written.
  bool OnSaveDocument(const QString& path);

  int ReloadFromFile(const QString& path);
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

  // ===================================================================
  // Data folders and file locations (all folders end in one '/')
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
  QString GetIncSaveFolderFor(const QString& drawingPath);
  QString GetIncSaveFolder();

  void SetProgramFolder(const QString& path);
  void SetDrawingPath(const QString& folder);
  void SetComponentPath(const QString& folder);
  void SetImportPath(const QString& folder);
  void SetCMPPath(const QString& folder);
  void SetEPSPath(const QString& folder);
  void SetFontPath(const QString& folder);
  void SetATBPath(const QString& folder);
  void SetTextTablePath(const QString& folder);
  void SetJobPath(const QString& folder);
  void SetPlotPath(const QString& folder);
  void SetCfgPath(const QString& folder);
  void SetHatchPath(const QString& folder);
  void ResetDrawingPath();
  void SetMenuName(const QString& name);
  // Loads an existing linetype list (never "hatches.lst") and remembers it.
  void SetLinetypeFile(const QString& path);
  void ReloadLinetypes();
  void SetLayerFilterText(const QString& text) { LayerFilterText = text; }
  QString GetLayerFilterText() const { return LayerFilterText; }

  // Folders inside a backup or incremental-save folder are refused as drawing folder.
  bool IsBackupFolderPath(const QString& path) const;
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
  // Palette and contrast colours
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
  int IsMetricUnit() const;
  QString UnitSuffix(int force) const;
  int UnitFromText(const QString& text) const;
  void SplitFraction(double value, int& whole, int& numerator, int& denominator, int& hasFraction) const;

  // ===================================================================
  // Accessors with clamps and side effects
  // ===================================================================

  CFSize GetGridSize() const { return CFSize(GridSizeX, GridSizeY); }
  void SetGridSize(double x, double y);
  CFSize GetComponentScale() const { return CFSize(ComponentScaleX, ComponentScaleY); }
  void SetComponentScale(const CFSize& scale);
  double GetComponentRotation() const { return ComponentRotate; }
  void SetComponentRotation(double angle);
  double GetTolerance();
  void SetTolerance(double tolerance);
  void SetCursorSize(int size);
  void SetCursorFree(int on);
  void SetReferencePoints(int on);
  void SetConstructionPoints(int on);
  void SetSnapToGrid(int on);
  void SetComponentImage(int on);
  void SetBezierArcs(int count);
  void SetSeedFillGapTol(double tolerance);
  void SetHatchBoundary(int on);
  void SetShowDragImage(int on);
  void SetSnapParallelOffset(double offset);
  void SetFilletRadius(double radius);
  void SetDecimalMode(int on);
  void SetDecimalValue(int places);
  void SetFractionalValue(int denominator);
  void SetManualEntryMode(int mode);
  void SetPolygonSides(int sides);
  void SetVideoMenu(int on);
  void SetImageWidth(int width);
  void SetImageHeight(int height);
  void SetImageInColor(int on);
  void SetAllLayerEdit(int on) { AllLayerEdit = on; }
  void SetImageSaveMode1(int on);
  void SetImageSaveMode0(int on);
  void SetImageSaveMode2(int on);
  bool IsImageSaveMode1() const { return ImageSave == 1; }
  bool IsImageSaveMode0() const { return ImageSave == 0; }
  bool IsImageSaveMode2() const { return ImageSave == 2; }
  void SetOrthoMode(int on);
  int IsOrthoActive() const;
  int IsOrthoStopActive() const;
  void SetOrthoAngle(double angle);
  void SetUnit(int code);
  double SetACADUnit(int code);
  int GetACADUnit();
  double GetWheelIncSize() const;
  double GetWheelIncTextSize() const;
  int AdjustWheelIncrement(unsigned wheelFlags);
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
  void SetShowFileSecurityOptions(int on);
  void SetMaxLayers(int codeOrCount);
  void CheckLayerRange(int highestLayer);
  bool EnsureLayerInRange(int layer, bool ask);
  void GetSelectionFilter(SelectionFilterValues& out) const;
  void SetSelectionFilter(const SelectionFilterValues& values);
  void SetFilterMode(int on);
  QString FilterEntityLabel() const;
  bool LayerNameMatches(const QString& pattern, int layer);
  void GetContourLabelSettings(ContourLabelSettings& out) const;
  void SetContourLabelSettings(const ContourLabelSettings& in);
  bool GetPenWidth(int index, double& width, int& pen) const;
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
  // Length texts and typed lengths (drawing/LengthUnits.cpp); the cursor's
  // coordinate read-out (drawing/CoordinateDisplay.cpp).
  QString FormatDistance(double inches, int places, bool trim, bool blank) const;
  double ParseDistance(QString text) const;
  double ParseDistanceText(const QString& text) const;
  QString FormatCoordinateDisplay(const CFPoint& point);
  double GetSeedFillGapTolerance() const { return SeedFillGapTol; }
  void SetDimensionLayer(int layer);
  void SetTextLayer(int layer);
  void SetComponentLayer(int layer);
  void SetHatchLayer(int layer);
  void SetFillLayer(int layer);
  void SetImageLayer(int layer);

  // ===================================================================
  // Settings (factory values: SetDefaults; neutral until it runs)
  // ===================================================================

  // --- Snaps and cursor information
  int SnapBox = 0;
  int TextSnap = 0;
  int DimensionSnap = 0;
  int ImageSnap = 0;
  int HatchSnap = 0;
  int ShowGridLines = 0;
  char TextAppendDimJustification = '\0';
  int ConvertZQDtoDWG_WhiteToBlack = 0;
  int UseRegularExpression = 0;
  int LayerStateLoadMethod = 0;
  int EscTwiceCancelViewportModes = 0;
  int MoveLayerNameWithData = 0;
  int CursorInfo_Offset = 0;
  int CursorInfo_Line = 0;
  int CursorInfo_Tracking = 0;
  int CursorInfo_Measure = 0;
  int CursorInfo_AutoSnaps = 0;
  int ObjectInfo = 0;

  // --- Components
  double ComponentScaleX = 0.0;
  double ComponentScaleY = 0.0;
  double ComponentRotate = 0.0;
  int ComponentImage = 0;
  int ComponentBlotout = 0;
  int ComponentDefLayers = 0;

  // --- Folders and file options
  QString PlotPath;
  QString EPSPath;
  QString CMPPath;
  QString ImportPath;
  QString BatchPath;
  QString FontPath = tv::DataFolder() + QStringLiteral("Fonts/");  // read before the defaults run
  QString KSDPath;
  QString DWGPath;
  QString DXFPath;
  QString MNUPath;
  QString ShellPath;
  QString ImagePath;
  QString MiscPath;
  QString AutoSavePath;
  QString IncSavePath;
  QString ATBPath;
  QString MVDPath;
  QString ComponentPath;
  QString HatchPath;
  QString DrawingPath;
  QString CFGPath;
  QString JobPath;
  QString SHXPath;
  QString ASCIIPath;
  QString TextTablePath;
  int LockPath = 0;
  int SaveToOriginalFolder = 0;
  int FileLocking = 0;
  int ReadKSDHeader = 0;
  int NetworkOffline = 0;
  int SkipZQDSettings = 0;
  int LoadAdminCFG = 0;
  QString AdminCFGName;
  int DrawingDialogDetailsMode = 0;
  int ComponentDialogDetailsMode = 0;

  // --- Grid, ortho and trap line
  double GridSizeX = 0.0;
  double GridSizeY = 0.0;
  int SnapToGrid = 0;
  int OrthoMode = 0;
  int TrapOrtho = 0;
  int TrapThreshold = 0;
  COLORREF TrapLineColor = 0;
  int TrapLineType = 0;
  int TrapClick = 0;
  int ShowTrapLine = 0;
  int OrthoSettingsDlg = 0;
  int OrthoStop = 0;
  double OrthoStopAngle = 0.0;

  // --- Angles and bearings
  int AngleDirectionCCW = 0;
  double BearingBaseAngle = 0.0;
  double BearingReferenceAngle = 0.0;
  double BearingAzReferenceAngle = 0.0;
  int BearingLabel = 0;
  int BearingLabelSpaces = 0;
  double BearingLabelOffset = 0.0;
  double BearingConversionFactor = 0.0;
  int UseConversionFactorForBL = 0;
  int BearingLabelPickMethod = 0;
  int BearingTopLabelFormat = 0;
  int BearingBottomLabelFormat = 0;
  int BearingAngleEntry = 0;
  int BearingSideshotMode = 0;
  int BearingPlacePoint = 0;
  int BearingLabelMode = 0;
  int UseRefAngle = 0;
  int UseAzRefAngle = 0;
  int BearingLabelDegMinSec = 0;
  double LabelAngleRule = 0.0;
  int BearingLeadingZero = 0;
  int AutoPlaceBearings = 0;
  int ShowBearingTenths = 0;

  // --- Terrain
  COLORREF _3DSurfaceColor = 0;
  int _3DSurfaceLayer = 0;
  int _3DSurfaceLineType = 0;
  int _3DSurfaceLineWidth = 0;
  int LabelContours = 0;
  QString ContourFont;
  double ContourTextSize = 0.0;
  double ContourTextSpacing = 0.0;
  double ContourTextGapPercentage = 0.0;
  int ContourTextDecimalValue = 0;
  int ContourReplaceIdenticalExisting = 0;
  double IndexContourLevel = 0.0;
  int IndexContourIsCurve = 0;
  int IndexContourColor = 0;
  int IndexContourLayer = 0;
  int IndexContourLineType = 0;
  int IndexContourLineWidth = 0;
  int MajorContours = 0;
  double MajorContourLevel = 0.0;
  int MajorContourColor = 0;
  int MajorContourLineWidth = 0;
  double ContourTension = 0.0;
  int ContourTextControlLinetype = 0;
  int ContourTextControlBold = 0;
  int ContourTextControlBoxText = 0;
  int Lighting = 0;
  int View3DAdjustUnassignedZ = 0;
  int OLE_ShowBorder = 0;
  double OLECopy_FrameWidth = 0.0;
  double OLECopy_FrameHeight = 0.0;

  // --- Spot elevations, profiles and volumes
  int SpotElevPoint = 0;
  int SpotElevLabel = 0;
  int SpotElevMarker = 0;
  double ProfileHorzDist = 0.0;
  double ProfileVertDist = 0.0;
  int ProfileMode = 0;
  double VolumeGridDist = 0.0;
  double VolumeSurfaceLabelTextSize = 0.0;
  int VolumeSurfaceLabelLayer = 0;
  int AddressMode = 0;

  // --- Images
  int AerialPhoto = 0;
  double ImageSizeWidth = 0.0;
  double ImageSizeHeight = 0.0;
  int UseGeoRefLoc = 0;
  int SaveWorldFileWithExtractedImage = 0;

  // --- Survey points and coordinate geometry
  int PtLabel = 0;
  int DescLabel = 0;
  int ElevLabel = 0;
  int CoordLabel = 0;
  int NoZ = 0;
  int AskForZ = 0;
  int AskForDesc = 0;
  int AppendPoints = 0;
  int PtNumMode = 0;
  int ReverseNorthingEasting = 0;
  int HideDesc = 0;
  int HideElev = 0;
  int COGO_AddLine = 0;
  int COGO_AddArc = 0;
  int COGO_AddBearingLabel = 0;
  int DuplicatePtNumberOption = 0;
  int DuplicatePtNumber_DontAsk = 0;
  int MoveLabelsToPointLayer = 0;
  int ExportPointDecimalValue = 0;
  int AppendCommaToExportedPoints = 0;
  int UseUnAssignedZValue = 0;
  int ZeroZisUnAssigned = 0;
  QString UnAssignedZValue;
  int COGO_AdjustPtNum = 0;
  int RestrictCursor = 0;

  // --- Saving, warnings and messages
  int IncSave = 0;
  int WarningBeep = 0;
  int WarningObjectNotFound = 0;
  int WarningTrimToPoint = 0;
  int WarningUnlockLayer = 0;
  int WarningLockLayerAddAttempt = 0;
  int WarningLockLayerMakeCurrentAttempt = 0;
  int WarningDrawingLoadHiddenLayers = 0;
  int WarningDisplayXORoff = 0;
  int WarningDisplayXREFoff = 0;
  int WarningDisplayXORAfterDL = 0;
  int WarningFilletFailed = 0;
  int WarningLoadReadOnly = 0;
  int WarningHideCurrentLayer = 0;
  int WarningBugReportCopiedToClipboard = 0;
  int WarningDrawingLoadMergeOrTab = 0;
  int WarningXRefsNotFound = 0;
  int WarningShowDWGReport = 0;
  int WarningXREFDeleted = 0;
  int WarningNetworkOffline = 0;
  int ShowClipboardListDialog = 0;
  int ShowLayerMergeConflictReport = 0;
  int ShowUnnamedLayerDialog = 0;
  int HideCurrentLayerAllowed = 0;
  int SpacebarToCycleComponents = 0;

  // --- Display, current properties and drawing aids
  double Tolerance = 0.0;
  int CursorSize = 0;
  COLORREF CursorColor = 0;
  int CursorRotate = 0;
  int ConstructionPoints = 0;
  int ReferencePoints = 0;
  double SnapParallelOffset = 0.0;
  COLORREF LineColor = 0;
  int CurrentLayer = 0;
  int LineType = 0;
  int LineWidth = 0;
  int ByLayerColor = 0;
  int ByLayerLineType = 0;
  int ByLayerLineWidth = 0;
  int ComponentLayer = 0;
  int HatchLayer = 0;
  int FillLayer = 0;
  int ImageLayer = 0;
  int UseCurrentLayerForDims = 0;
  int UseCurrentLayerForText = 0;
  int TextExplode2 = 0;
  int TextExplodeMethodMakePersistent = 0;
  int TextIndexerMultiCopy = 0;
  int BezierArcs = 0;
  int ShowDrawingThumbnail = 0;
  int ShowComponentThumbnail = 0;
  int ShowHatchThumbnail = 0;
  int ShowFillsInThumbnail = 0;
  int ShowDetailsInThumbnail = 0;
  int PolygonSides = 0;
  char PolygonCenter = '\0';
  int PolygonInscribe = 0;
  double SeedFillGapTol = 0.0;
  int SeedFillOffScreenObjects = 0;
  int ShowDragImage = 0;
  double LineWidthMultiplier = 0.0;
  double PrintedLineWidth = 0.0;

  // --- Units, number formats, layers and drawing aids
  int Unit = 0;
  double UnitScale = 0.0;
  int DecimalMode = 0;
  int DecimalValue = 0;
  int FractionalValue = 0;
  int AngularDegree = 0;
  int LeadingZeros = 0;
  int ShowUnits = 0;
  int ShowDash = 0;
  int ApplyToNF = 0;
  // Run-time only, in no file: in Feet/Inch, lengths below this many inches
  // show as inches (0: off; set by FormatDistanceNoScale for one call), and
  // the decimal places a macro asked for (0 to 16).
  int FeetInchThreshold = 0;
  int MacroDecimalValue = 0;
  int KeepDialogValuesDecimal = 0;
  double FloatEqualTol = 0.0;
  int AllLayerEdit = 0;
  int ShortLayerList = 0;
  int ActivateProtectedLayers = 0;
  int AddToLockedLayer = 0;
  int LayerSearchMode = 0;
  int MergeConflictMode = 0;
  int MergeLayerOffset = 0;
  double WidthLimit = 0.0;
  double HeightLimit = 0.0;
  double OrthoAngle = 0.0;
  double FilletRadius = 0.0;
  double DivideDistance = 0.0;
  int DivideEqualParts = 0;
  int DivideMode = 0;
  int R4Mode = 0;
  double R4RoundedBulge = 0.0;
  double R4FilletBulge = 0.0;
  int R4UseFixedRadius = 0;
  double R4Radius = 0.0;
  int ImageSave = 0;
  int ImageInColor = 0;
  int ImageWidth = 0;
  int ImageHeight = 0;
  int ImageBackgroundColor = 0;

  // --- Colours, entry and menus
  COLORREF BackgroundColor = 0;
  COLORREF HighlightColor = 0;
  COLORREF RubberbandColor = 0;
  COLORREF GridColor = 0;
  COLORREF PromptHighlightColor = 0;
  int DarkerPromptBackground = 0;
  int ManualEntryMode = 0;
  int DisplayCoordMode = 0;
  int CursorFree = 0;
  int VideoMenu = 0;
  double BasepointX = 0.0;
  double BasepointY = 0.0;
  int OffsetUseCurrentProperties = 0;

  // --- Selection filter
  int FilterLayer = 0;
  int FilterColor = 0;
  int FilterType = 0;
  int FilterWidth = 0;
  double FilterSize = 0.0;
  QString FilterFont;
  QString FilterName;
  int FilterEntity = 0;
  int FilterMode = 0;

  // --- Hatch, fill, offsets and fast display
  QString HatchName;
  double HatchAngle = 0.0;
  double HatchScaleX = 0.0;
  double HatchScaleY = 0.0;
  int HatchColor = 0;
  int HatchDisplay = 0;
  int HatchBoundary = 0;
  int FillDisplay = 0;
  int FillColor = 0;
  double LeftOffset = 0.0;
  double RightOffset = 0.0;
  int AutoFillet = 0;
  int SolidFill = 0;
  double Offset = 0.0;
  int FastText = 0;
  double FastTextThreshold = 0.0;
  int FastCurve = 0;
  int FastCurveThreshold = 0;
  int DisableLT = 0;
  int DisableLW = 0;
  int DisableImage = 0;
  int UpdateLayer = 0;
  int FilledFontDisplay = 0;
  int DisableXrefs = 0;

  // --- Menu and linetype files
  QString MenuName;
  QString DrawingLinetypeFile;
  QString LinetypeFile;

  // --- Dimensions and leaders
  // The dimension keys name fields of this record (DimColor, DimLayer, ArrowLength,
  // DimFont, LeaderTextJust, ...). The per-part keys map to its arrays, by part
  // 0 text, 1 line, 2 arrows, 3 extensions, 4 leader arrows:
  //   UseDimTextColor = PartColorSet[0], DimTextColor = PartColor[0],
  //   UseDimTextWidth = PartWidthSet[0], DimTextWidth = PartWidth[0], and so on for
  //   DimLine (1), DimArrow (2), DimExtension (3), LeaderArrow (4).
  DimSettings DimSettingsRecord;

  // --- Text
  // The current text attributes. Keys of its fields: Font = FontName,
  // TextSize = CharSize.cy (and cx), TextAspect = CharSize.cx / CharSize.cy,
  // TextAngle = Angle, TextSlant = Slant, TextJust = Justification,
  // TextProportional = Proportional, TextBtwnSpace = CharSpacing,
  // TextLineSpace = LineSpacing, TextFilled = Filled, TextBold = Bold,
  // TextUnderline = Underline, TextColor = ColorIndex, TextLayer = Layer,
  // TextWordWrap = WordWrap, TextBlotOut = BlotOut, TextBlotOutColor = BlotOutColor.
  CTextSettings TextSettingsRecord;
  CTextSettings TextSettingsRecord2;  // a copy of the first, made by the defaults
  int TextMirrorTrueMirror = 0;
  int TextMirrorRetainJustification = 0;
  int RotateHorVerDims = 0;
  int BlotOutDimenTextOnly = 0;
  int BlotOutTextRoundedCorners = 0;
  int TabColumns = 0;
  int TabWidth = 0;
  double MinCharWidth = 0.0;
  double ChamferDist1 = 0.0;
  double ChamferDist2 = 0.0;

  // --- Dimension mode, line types, snaps, selection and previews
  int DimMode = 0;
  double DimAngleRule = 0.0;
  int ExplodeDestinationLayer = 0;
  double LineTypeScale = 0.0;
  int UseSymbolicLineTypeScale = 0;
  double SymbolicLineTypeScale = 0.0;
  int UseContourLineTypeScale = 0;
  double ContourLineTypeScale = 0.0;
  double SnapPercentage = 0.0;
  double SnapDistanceValue = 0.0;
  int SnapNonEditLayer = 0;
  int GridDisplay = 0;
  double GridOriginX = 0.0;
  double GridOriginY = 0.0;
  int DisplayCoordCartesian = 0;
  int DisplayCoordNorthingEasting = 0;
  int RubberBand = 0;
  int Highlight = 0;
  int Dither = 0;
  int DitherLtypeIndex = 0;
  int QuickSelectFilterOnly = 0;
  int TandemCursor = 0;
  int PromptCursor = 0;
  int DeselectAfterMove = 0;
  int AbortAfterMove = 0;
  int DisableImplicitMove = 0;
  int AllowCrossing = 0;
  int AllowImplicitSelectionWindow = 0;
  int DeselectOnMiss = 0;
  int AddToSelection = 0;
  int DisplayPoints = 0;
  int PointSize = 0;
  int MenuTips = 0;
  int BackwardRedraw = 0;
  int ShowComponentPreview = 0;
  int ShowComponentPopupPreview = 0;
  int ShowFontPreview = 0;
  int ShowLTypePreview = 0;
  int ShowVideoMenuPreview = 0;

  // --- Printing and plotting
  QString PrinterSettingsName;
  int UsePrinterSettings = 0;
  int ZGDynamicZoom = 0;
  double ZGFixedZoomScale = 0.0;
  int ShowStatusPrompt = 0;
  int PrintMessage = 0;
  int ViewPDFMessage = 0;
  int AllToBlack = 0;
  int AlwaysCenter = 0;
  int PrintPreview = 0;
  int OverridePrintDevice = 0;
  QString PrinterDevice;
  int Landscape = 0;
  int PrintToFile = 0;
  int PrintDelay = 0;
  QString PenTableName;
  double PrintOriginX = 0.0;
  double PrintOriginY = 0.0;
  double PrintScale = 0.0;
  int Rotate90 = 0;
  double RotateAng = 0.0;
  int Fit = 0;
  int StampFilename = 0;
  int StampDateMDY = 0;
  int StampDateDMY = 0;
  int StampTime = 0;
  int StampScale = 0;
  int StampEnable = 0;
  int StampLocation = 0;
  int StampSize = 0;
  double StampAdjustX = 0.0;
  double StampAdjustY = 0.0;
  int UsePenTable = 0;
  int PreviewWhiteBackground = 0;
  double LastPrintOriginX = 0.0;
  double LastPrintOriginY = 0.0;
  double LastPrintScale = 0.0;
  int LastPrintRotate90 = 0;
  int LastPrintRotateAngle = 0;
  int ACADUnit = 0;
  int OIShowBoldColors = 0;
  int OIPartialData = 0;
  int MeasureValueCopyToClipboard = 0;
  double CurveStepFactor = 0.0;
  int DragDensity = 0;
  int HDDrag = 0;
  int HDDragDensity = 0;
  double HDDragTimeOutSeconds = 0.0;

  // --- Multiple lines
  int MSAutoFillet = 0;
  int MSRubberbanding = 0;
  int MSMaxLines = 0;

  // --- Attributes
  QString AtbFont;
  double AtbSize = 0.0;
  int AtbColor = 0;
  int AtbEditFields = 0;
  int AtbAutoPlacement = 0;
  int AtbGlobal = 0;

  // --- Saving, menus, prompt and foreign formats
  int AutoSave = 0;
  int AutoSaveMinutes = 0;
  int AutoSaveIncremental = 0;
  int AutoSaveIncrementalCount = 0;
  int AutoSaveIncrementalRange = 0;
  int UseMonoFont = 0;
  int MacroAlertsEnabled = 0;
  QString MenuFont;
  int MenuFontSize = 0;
  COLORREF MenuTextColor = 0;
  COLORREF MenuBackgroundColor = 0;
  QString SubstituteFont;
  int PDF_SaveAsDialog = 0;
  int AutoPanOnMiddleButton = 0;
  int RClickToAccept = 0;
  QString ACADVersion;
  int DWGLOAD_BindXRefs = 0;
  int DWGLOAD_ExplodePolylines = 0;
  int DWGLOAD_ExplodeRotatedAttributes = 0;
  int DWGSAVE_ExplodeDimensions = 0;
  int DWGLOAD_ConvertXRefsToZQD = 0;
  int DWGSAVE_ToMTEXT = 0;
  int DWGSaveStripZ = 0;
  int DWGSAVE_ExplodeComponentHiddenLayers = 0;
  double DWGBetweenSpace = 0.0;
  double DWGSpaceCharWidth = 0.0;
  int DWGLOAD_ConvertByLayerProperties = 0;
  double ScreenDPI = 0.0;
  QString PromptFont;
  int PromptFontSize = 0;
  int PromptCursorOffset = 0;
  int PromptFontYOffset = 0;
  int PromptCellWidthFactor = 0;
  int SaveAllNamedLayers = 0;
  int MaxLayers = 0;

  // --- Layer states, sorting, ellipses, trace and digitizer
  int RestoreHiddenLayerStatus = 0;
  int RestoreProtectedLayerStatus = 0;
  int RestoreNoPrintLayerStatus = 0;
  int ReSortEntity1 = 0;
  int ReSortEntity2 = 0;
  int ReSortEntity3 = 0;
  int ReSortEntity4 = 0;
  int ReSortEntity5 = 0;
  int ReSortEntity6 = 0;
  int ReSortEntity7 = 0;
  int ReSortEntity8 = 0;
  int ReSortDefinitionEntities = 0;
  int ReSortAllTabs = 0;
  int ReSortLayerMethod = 0;
  int ReSortByEntity = 0;
  int ReSortByLayer = 0;
  int ReSortByPrintOrder = 0;
  int ReSortBRAllTabs = 0;
  QString ReSortColorMapName;
  int ExplodeEllipseToArcs = 0;
  int ScaleCircleToEllipse = 0;
  int ScaleArcToEllipticalArc = 0;
  int TraceMode = 0;
  double TraceScale = 0.0;
  QString DigMenuName;
  int UseRawDigPoint = 0;
  int LoadAsciiBypass = 0;

  // --- Mouse wheel, display, layouts, paste and quick edit
  int MouseScrollWheelEnabled = 0;
  double WheelIncAngle = 0.0;
  double WheelIncSize = 0.0;
  double WheelIncSizeMetric = 0.0;
  double WheelIncComponentAngle = 0.0;
  double WheelIncComponentScale = 0.0;
  double WheelIncTextAngle = 0.0;
  double WheelIncTextSize = 0.0;
  double WheelIncTextSizeMetric = 0.0;
  int DisplayXOR = 0;
  int HideOriginPt = 0;
  int MakeLayoutTabCopy = 0;
  int OnLayoutTabShowAllLayers = 0;
  int MaintainSeparateLayoutLayers = 0;
  int ShowTINSurfaceAsFill = 0;
  int KK_Cut = 0;
  int KeepSourceBoundary = 0;
  int KeepPasteBoundary = 0;
  int ExecutePasteCommand = 0;
  int QE_ESC_OK = 0;
  int QE_TAB_OK = 0;
  int QE_CtrlEnter_OK = 0;
  int QE_DelayTextUpdate = 0;
  double QE_DelayTextSeconds = 0.0;
  int QE_StartTextIfNotFound = 0;
  int QE_ShowIBeamCursor = 0;

  // --- Print order, geo images, external references and area labels
  int Collate = 0;
  int ReversePrintOrder = 0;
  int PDFMultiPage = 0;
  int GeoImageUnit = 0;
  double XRefBaseX = 0.0;
  double XRefBaseY = 0.0;
  int XRefPlacementMode = 0;
  int PlaceTextWithTextEditor = 0;
  int AutoPlaceText = 0;
  int IncludeAreaText = 0;
  int IncludeAcreText = 0;
  int IncludeHectareText = 0;
  int IncludePerimeterText = 0;
  QString AreaPrefixText;
  QString AreaSuffixText;
  QString AcrePrefixText;
  QString AcreSuffixText;
  QString HectarePrefixText;
  QString HectareSuffixText;
  QString PerimeterPrefixText;
  QString PerimeterSuffixText;

  // --- Area decimals, viewports, auto snap and snap offset
  int AreaDecimalValue = 0;
  int AcreDecimalValue = 0;
  int VPBorderType = 0;
  int VPPlacement = 0;
  int VPScaleBorder = 0;
  int VPRotateBorder = 0;
  int VPBorderColor = 0;
  int VPDefaultLayers = 0;
  int AutoSnapMode = 0;
  int AutoSnapTabForStickySnaps = 0;
  int AutoSnapTabForStickySnapsAllowNested = 0;
  int AutoSnapEndPoint = 0;
  int AutoSnapObject = 0;
  int AutoSnapMidpoint = 0;
  int AutoSnapIntersection = 0;
  int AutoSnapPercentage = 0;
  int AutoSnapDistance = 0;
  int AutoSnapQuadrant = 0;
  int AutoSnapTangent = 0;
  int AutoSnapPerp = 0;
  int AutoSnapCenter = 0;
  int AutoSnapShowSnaps = 0;
  int AutoSnapSkipShortObjects = 0;
  int AutoSnapCtrlKeyToggle = 0;
  int AutoSnapOptions = 0;
  double AutoSnapTolerance = 0.0;
  double AutoSnapPreviewDelay = 0.0;
  double AutoSnapShortObjSize = 0.0;
  QString PreDefinedA;
  QString PreDefinedB;
  QString PreDefinedC;
  QString PreDefinedD;
  QString ButtonNameA;
  QString ButtonNameB;
  QString ButtonNameC;
  QString ButtonNameD;
  int AutoSnapSetAndExit = 0;
  int SnapOffsetAltB1 = 0;
  int SnapOffsetAltB1CurrentPoint = 0;
  int SnapOffsetAutoAlignAngleToObject = 0;
  int SnapOffsetAltB3 = 0;
  int SnapOffsetAltWheel = 0;
  int SnapOffsetCtrlWheel = 0;
  int SnapOffsetCtrlAltWheel = 0;
  double SnapOffsetDist = 0.0;
  int UseSnapOffsetTrapAngle = 0;
  int ClearSnapOffsetNodesAfterClick = 0;

  // --- Curve tables, snaps, clouds and miscellany
  QString ArcLabel;
  QString DeltaAngleLabel;
  QString ChordLabel;
  QString ChBearingLabel;
  QString RadiusLabel;
  QString TangentLabel;
  int ArcOrder = 0;
  int DeltaAngleOrder = 0;
  int ChordOrder = 0;
  int ChBearingOrder = 0;
  int RadiusOrder = 0;
  int TangentOrder = 0;
  int ShowArcLabel = 0;
  int ShowDeltaAngle = 0;
  int ShowChord = 0;
  int ShowChBearing = 0;
  int ShowRadius = 0;
  int ShowTangent = 0;
  int ExplodeArcLabels = 0;
  QString ArcLabelDelimiter;
  int CurveTableMode = 0;
  int ViewportSnap = 0;
  int XRefSnap = 0;
  int ComponentSnap = 0;
  int DblClkEmptySpacePopup = 0;
  int ObjectLengthPlaceText = 0;
  int ArcLengthDimEndPointMode = 0;
  int MultiTrimIncludeNonIntersectingLines = 0;
  int AllowZeroLengthLines = 0;
  double CloudMin = 0.0;
  double CloudMax = 0.0;
  double CloudBulgeFactor = 0.0;
  int CloudDragMode = 0;
  int CloudFixed = 0;
  int CloudFixedSize = 0;
  QString StatusBarString;
  int CheckForUpdatesFrequency = 0;
  int ShowXRefsLayersInViewportLayersMgr = 0;

  // --- Use of the current layer for new objects (no key of their own: the layer keys hold -1 while they are on)
  int UseCurrentLayerForComponents = 0;
  int UseCurrentLayerForHatches = 0;
  int UseCurrentLayerForFills = 0;
  int UseCurrentLayerForImages = 0;
  // --- Multiple lines: the 16 line definitions, keys MSLayer1..MSLayer16 and so on
  static constexpr int kMSLineCount = 16;
  int MSLayer[kMSLineCount] = {};
  int MSColor[kMSLineCount] = {};
  int MSType[kMSLineCount] = {};
  int MSWidth[kMSLineCount] = {};
  double MSOffset[kMSLineCount] = {};
  char MSEntity = '\0';

  // --- Further settings of the file without a factory value of their own
  // Second names of keys set the same members: backuppath = AutoSavePath,
  // fileopendetailsmodedefault = DrawingDialogDetailsMode, color = LineColor,
  // layer = CurrentLayer, width = LineWidth, dimboldtext = DimSettingsRecord.DimTextBold,
  // resortlayouttabs = ReSortAllTabs, nptextboxcorners = TextSnap,
  // allowzerolengthedlines = AllowZeroLengthLines, versioncontrolpath = IncSavePath.
  int ShowFileSecurityOptions = 0;
  int LastImport = 0;
  int LastImportExtIndex = 0;
  QString LastImportExt;
  QString LogoFile;
  int AtbDisplay = 0;
  int AtbLabel = 0;
  int AtbTextDirection = 0;
  int DraftsmanDeltaToDegree = 0;
  int UseDOSMethod = 0;  // follows ShowDragImage
  int MaintainDrawingOrder = 0;
  double OutlineOffset = 0.0;
  int LoadToolbars = 0;
  int COGO_ReportInverse = 0;
  int COGO_ReportInverseShowNE = 0;
  int COGO_ReportShot = 0;
  int COGO_ReportSurveyPt = 0;
  int COGO_ReportTraverseAdj = 0;
  int COGO_ReportPredeterminedArea = 0;

  // --- Digitizer tablet (key WintabMode: 2 = DigitizerMode 1 with DigitizerAutoMode on)
  int DigitizerMode = 0;      // 0 off, 1 on
  int DigitizerAutoMode = 0;  // the tablet context is switched off around dialogs
  int SavedDigitizerMode = 0;
  CFRect ActiveArea;          // keys ActiveAreaLL and ActiveAreaUR

  // --- Key and button macros, custom commands
  static constexpr int kFunctionKeyCount = 31;
  static constexpr int kModifierTableCount = 7;
  static constexpr int kModifierKeyCount = 80;
  static constexpr int kWinKeyCount = 36;
  static constexpr int kCustomCommandCount = 200;
  static constexpr int kGraveKeyCount = 100;
  static constexpr int kFirstCustomCommandId = 35600;
  QStringList FunctionKeyMacros;                                  // F1.. and buttons
  std::array<QStringList, kModifierTableCount> ModifierKeyMacros;  // 80 each
  QStringList WinKeyMacros;                                       // A..Z, 0..9
  QStringList CustomCommands;                                     // "<name>macro;description"
  QStringList GraveKeyList;
  QString GraveKeyMacro;
  QString GraveKeyMacroZZ;
  QString GraveKeyMacroAA;
  QString GraveKeyMacroQQ;

  // ===================================================================
  // Members that are not settings
  // ===================================================================

  QString DataFolder;  // the data folder, copied from the program-wide one
  std::vector<CVar> SettingVariables;

  // Read context.
  int SystemRead = 1;        // cleared while a drawing's stored settings are applied
  int TabRead = 0;           // a tab's settings file or a separate configuration is read
  const void* TabBeingRead = nullptr;  // the drawing tab whose settings are read
  int ReloadInProgress = 0;  // the all-settings dialog's file or "__TMPCFG__.cfg" is read back
  int Printing = 0;          // a print job runs
  int m_bNoPenTable = 0;     // pen-table lines are neither read nor written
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
  int m_nTabSettingsMode = 0;  // a tab settings file is written

  // Selection filter state.
  std::vector<unsigned> FilterLayers;  // layers known not to match the layer-name pattern
  QString FilterText3;                 // the third filter text (no key)

  // Layer property maps of viewports and external references.
  std::vector<CLayerPropertyMap> LayerPropertyMap;
  std::vector<CLayerPropertyMap> SavedLayerPropertyMap;
  std::vector<CLayerPropertyMap> XRefLayerPropertyMap;
  int LayerPropertyMapActive = 0;
  int SavedLayerPropertyMapActive = 0;
  int XRefLayerPropertyMapActive = 0;

  // Palette.
  int DisplayColorCount = 256;
  std::array<COLORREF, 256> ColorTable{};

  int MarkModifiedOnChange = 1;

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

  // Warnings.
  int WarningsSuppressed = 0;

  // Printing.
  std::vector<PenTableItem> PenTable;
  double PrintPaperWidth = 8.0;
  double PrintPaperHeight = 10.5;
  QString JobFileName;         // "Default.zqj"
  QString DefaultDataFile;     // "_DEFAULT.DAT"
  QString LeaderString;        // "Leader String"
  QString ImportExtensionList; // "ASC,TXT,CSV"
  int MacroAlertOption = 1;    // registry value "MacroAlert"
  // Run-time print state while the printing subsystem draws.
  int PrintActive = 0;
  int PrintWidths = 0;
  int PrintDeviceScaleActive = 0;
  double PrintDeviceScale = 0.0;  // device units per inch
  int PenPlot = 0;
  int SuppressBackgroundSwap = 0;

  // Drawing state read by the entities.
  int ViewportEditActive = 0;
  int GlobalByLayer = 0;  // every object takes colour, width and linetype from its layer

  // Accessor state.
  QString LayerFilterText;
  double LastOrthoAngle = 0.0;
  int SavedPtNumMode = 0;
  int ThumbnailSuppression = 0;
  int ThumbnailDecision = 1;
  int MacroEncodingSwitch = 0;
  int ArcBezierConversionValue = 0;
  int PreviousWintabMode = 0;

  bool m_bModified = false;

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
  // "__Unknown__" (after "Variable name not found: ") for a key not in the map.
  QString GetSettingText(const QString& name);
  int SetSettingFromText(const QString& name, const QString& text, int report);
  int SetSettingFromNumber(const QString& name, double value, int report);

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
  // Applies one "key=value" text-settings line to a text-attribute record.
  void ReadTextSettingsLine(CTextSettings& record, const QString& line);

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

// The run's instance, created (with the default palette) on the first call.
CConfiguration* GetConfiguration();

// A separate configuration holding the defaults and the text of the file; the
// run's settings stay untouched. Never null.
std::unique_ptr<CConfiguration> OpenConfigurationFile(const QString& path);

// The objects the store owns for the whole run (null before they are created):
// the defaults create the linetype manager, the hatch library and, only when a
// tablet is present, the digitizer menu list; the converter comes on first use.
void CreateConfigurationGlobals();
CLinetypeMgr* GetLinetypeMgr();
CHatchPatternArray* GetHatchPatterns();
CDigitizerMenuList* GetDigitizerMenuList();
CGeoConverter* GetGeoConverter();
void DeleteConfigurationGlobals();

// A layer property map in an archive: the count, then 20 raw bytes per row.
void StoreLayerPropertyMap(CArchive& ar, const std::vector<CLayerPropertyMap>& map);
void LoadLayerPropertyMap(CArchive& ar, std::vector<CLayerPropertyMap>& map);

// Spell-check glue: the checker is initialised once per run.
void InitSpellican();
void UninitSpellican();
bool IsSpellicanInitialised();

// Stores the layer in the layer setting unless a drawing is open whose layer
// table refuses new data on it (-1 is always taken). A refusal warns, or moves
// a setting that holds a refused layer itself to the first unlocked layer, and
// answers 0; otherwise 1.
int AssignUnlockedLayer(int* setting, int layer);

// Writes a DWG conversion log ("File: " and the drawing name, then the text)
// into the data folder, ".log" added when the name has no extension.
bool WriteConversionLog(const QString& fileName, const QString& drawingName, const QString& text);
// Starts the main frame's timer that loads the administrator's file, when LoadAdminCFG is on.
void ScheduleAdminConfigLoad();

// "OFF", "ALL" or the entity kind's name of a filter entity code.
QString EntityFilterLabel(int code, int enabled);
// Whether the surveying commands are shown (registry "Tessaline\Show Commands").
int GetShowSurveyCommands();

// The program-wide data folder text that new configurations copy.
QString ProgramDataFolder();
void SetProgramDataFolder(const QString& folder);
