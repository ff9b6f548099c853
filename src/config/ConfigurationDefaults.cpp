// The factory value of every setting and the objects the store creates once
// per run (linetype manager, hatch library); the last step writes the factory
// settings to "Reset-CFG.cfg".
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CLinetypeMgr.h"
#include "drawing/LayerTableAccess.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QFile>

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
// linetypes folder; a missing file is reported.
QString StartupLinetypeFile(const QString& linetypesFolder) {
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
    ShowMessageBox(QStringLiteral("Cannot find linetype file: %1").arg(path), MB_OK);
  return path;
}

}  // namespace

void CConfiguration::SetDefaults() {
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

  // 5. Every other setting, group by group.

  // Snaps and cursor information
  SnapBox = 1;
  TextSnap = 0;
  DimensionSnap = 0;
  ImageSnap = 0;
  HatchSnap = 0;
  ShowGridLines = 1;
  TextAppendDimJustification = 'C';
  ConvertZQDtoDWG_WhiteToBlack = 0;
  UseRegularExpression = 0;
  LayerStateLoadMethod = 1;
  EscTwiceCancelViewportModes = 1;
  MoveLayerNameWithData = 0;
  CursorInfo_Offset = 1;
  CursorInfo_Line = 0;
  CursorInfo_Tracking = 0;
  CursorInfo_Measure = 0;
  CursorInfo_AutoSnaps = 1;
  ObjectInfo = 1;

  // Components
  ComponentScaleX = 1.0;
  ComponentScaleY = 1.0;
  ComponentRotate = DegToRad(0.0);
  ComponentImage = 0;
  ComponentBlotout = 0;
  ComponentDefLayers = 0;

  // Folders and file options
  AutoSavePath = QString();
  IncSavePath = QString();
  SHXPath = QString();
  TextTablePath = QString();
  LockPath = 0;
  SaveToOriginalFolder = 1;
  FileLocking = 0;
  ReadKSDHeader = 1;
  NetworkOffline = 0;
  SkipZQDSettings = 0;
  LoadAdminCFG = 0;
  AdminCFGName = QStringLiteral("Admin.cfg");
  DrawingDialogDetailsMode = 1;
  ComponentDialogDetailsMode = 0;

  // Grid, ortho and trap line
  GridSizeX = 0.5;
  GridSizeY = 0.5;
  SnapToGrid = 0;
  OrthoMode = 0;
  TrapOrtho = 0;
  TrapThreshold = 12;
  TrapLineColor = RGB(255, 255, 255);
  TrapLineType = 0;
  TrapClick = 1;
  ShowTrapLine = 1;
  OrthoSettingsDlg = 0;
  OrthoStop = 0;
  OrthoStopAngle = DegToRad(0.0);

  // Angles and bearings
  AngleDirectionCCW = 1;
  BearingBaseAngle = DegToRad(90.0);
  BearingReferenceAngle = DegToRad(90.0);
  BearingAzReferenceAngle = DegToRad(90.0);
  BearingLabel = 0;
  BearingLabelSpaces = 1;
  BearingLabelOffset = 0.1;
  BearingConversionFactor = 1.0;
  UseConversionFactorForBL = 0;
  BearingLabelPickMethod = 1;
  BearingTopLabelFormat = 1;
  BearingBottomLabelFormat = 0;
  BearingAngleEntry = 0;
  BearingSideshotMode = 0;
  BearingPlacePoint = 0;
  BearingLabelMode = 0;
  UseRefAngle = 1;
  UseAzRefAngle = 0;
  BearingLabelDegMinSec = 1;
  LabelAngleRule = DegToRad(0.0);
  BearingLeadingZero = 1;
  AutoPlaceBearings = 1;
  ShowBearingTenths = 0;

  // Terrain
  _3DSurfaceColor = RGB(0, 255, 0);
  _3DSurfaceLayer = 10;
  _3DSurfaceLineType = 0;
  _3DSurfaceLineWidth = 0;
  LabelContours = 0;
  ContourFont = QStringLiteral("MAIN");
  ContourTextSize = 0.25;
  ContourTextSpacing = 1.0;
  ContourTextGapPercentage = 0.1;
  ContourTextDecimalValue = 0;
  ContourReplaceIdenticalExisting = 1;
  IndexContourLevel = 120.0;
  IndexContourIsCurve = 1;
  IndexContourColor = 2;
  IndexContourLayer = 1;
  IndexContourLineType = 0;
  IndexContourLineWidth = 0;
  MajorContours = 0;
  MajorContourLevel = 240.0;
  MajorContourColor = 4;
  MajorContourLineWidth = 1;
  ContourTension = 5.0;
  ContourTextControlLinetype = 0;
  ContourTextControlBold = 0;
  ContourTextControlBoxText = 0;
  Lighting = 50;
  View3DAdjustUnassignedZ = 0;
  OLE_ShowBorder = 1;
  OLECopy_FrameWidth = 3.2;
  OLECopy_FrameHeight = 2.4;

  // Spot elevations, profiles and volumes
  SpotElevPoint = 1;
  SpotElevLabel = 1;
  SpotElevMarker = 1;
  ProfileHorzDist = 600.0;
  ProfileVertDist = 120.0;
  ProfileMode = 1;
  VolumeGridDist = 240.0;
  VolumeSurfaceLabelTextSize = 12.0;
  VolumeSurfaceLabelLayer = 10;
  AddressMode = 1;

  // Images
  AerialPhoto = 1;
  ImageSizeWidth = 800.0;
  ImageSizeHeight = 800.0;
  UseGeoRefLoc = 1;
  SaveWorldFileWithExtractedImage = 1;

  // Survey points and coordinate geometry
  PtLabel = 1;
  DescLabel = 0;
  ElevLabel = 0;
  CoordLabel = 0;
  NoZ = 0;
  AskForZ = 0;
  AskForDesc = 0;
  AppendPoints = 0;
  PtNumMode = 0;
  ReverseNorthingEasting = 0;
  HideDesc = 0;
  HideElev = 0;
  COGO_AddLine = 1;
  COGO_AddArc = 1;
  COGO_AddBearingLabel = 0;
  DuplicatePtNumberOption = 2;
  DuplicatePtNumber_DontAsk = 0;
  MoveLabelsToPointLayer = 0;
  ExportPointDecimalValue = 2;
  AppendCommaToExportedPoints = 0;
  UseUnAssignedZValue = 0;
  ZeroZisUnAssigned = 0;
  UnAssignedZValue = QStringLiteral("0.0");
  COGO_AdjustPtNum = 0;
  RestrictCursor = 0;

  // Saving, warnings and messages
  IncSave = 1;
  WarningBeep = 1;
  WarningObjectNotFound = 3;
  WarningTrimToPoint = 3;
  WarningUnlockLayer = 3;
  WarningLockLayerAddAttempt = 3;
  WarningLockLayerMakeCurrentAttempt = 3;
  WarningDrawingLoadHiddenLayers = 3;
  WarningDisplayXORoff = 2;
  WarningDisplayXREFoff = 2;
  WarningDisplayXORAfterDL = 3;
  WarningFilletFailed = 2;
  WarningLoadReadOnly = 2;
  WarningHideCurrentLayer = 3;
  WarningBugReportCopiedToClipboard = 2;
  WarningDrawingLoadMergeOrTab = 1;
  WarningXRefsNotFound = 2;
  WarningShowDWGReport = 1;
  WarningXREFDeleted = 2;
  WarningNetworkOffline = 2;
  ShowClipboardListDialog = 1;
  ShowLayerMergeConflictReport = 1;
  ShowUnnamedLayerDialog = 1;
  HideCurrentLayerAllowed = 0;
  SpacebarToCycleComponents = 0;

  // Display, current properties and drawing aids
  Tolerance = 0.25;
  CursorSize = 32;
  CursorColor = RGB(0, 255, 0);
  CursorRotate = 0;
  ConstructionPoints = 0;
  ReferencePoints = 1;
  SnapParallelOffset = static_cast<double>(0.1f);
  LineColor = RGB(0, 0, 0);
  CurrentLayer = 0;
  LineType = 0;
  LineWidth = 0;
  ByLayerColor = 0;
  ByLayerLineType = 0;
  ByLayerLineWidth = 0;
  ComponentLayer = 0;
  HatchLayer = 0;
  FillLayer = 0;
  ImageLayer = 0;
  UseCurrentLayerForDims = 1;
  UseCurrentLayerForText = 1;
  TextExplode2 = 0;
  TextExplodeMethodMakePersistent = 0;
  TextIndexerMultiCopy = 0;
  BezierArcs = 10;
  ShowDrawingThumbnail = 0;
  ShowComponentThumbnail = 1;
  ShowHatchThumbnail = 1;
  ShowFillsInThumbnail = 1;
  ShowDetailsInThumbnail = 0;
  PolygonSides = 6;
  PolygonCenter = 'C';
  PolygonInscribe = 1;
  SeedFillGapTol = 0.01;
  SeedFillOffScreenObjects = 1;
  ShowDragImage = 1;
  LineWidthMultiplier = 1.0;
  PrintedLineWidth = 0.25;

  // Units, number formats, layers and drawing aids
  Unit = 1;
  UnitScale = 1.0;
  DecimalMode = 1;
  DecimalValue = 4;
  FractionalValue = 16;
  AngularDegree = 1;
  LeadingZeros = 1;
  ShowUnits = 1;
  ShowDash = 1;
  ApplyToNF = 1;
  KeepDialogValuesDecimal = 0;
  FloatEqualTol = 0.001;
  AllLayerEdit = 1;
  ShortLayerList = 1;
  ActivateProtectedLayers = 1;
  AddToLockedLayer = 0;
  LayerSearchMode = 0;
  MergeConflictMode = 1;
  MergeLayerOffset = 0;
  WidthLimit = 48.0;
  HeightLimit = 36.0;
  OrthoAngle = DegToRad(0.0);
  FilletRadius = 0.25;
  DivideDistance = 12.0;
  DivideEqualParts = 10;
  DivideMode = 1;
  R4Mode = 1;
  R4RoundedBulge = 8.0;
  R4FilletBulge = 5.0;
  R4UseFixedRadius = 0;
  R4Radius = FilletRadius;
  ImageSave = 0;
  ImageInColor = 1;
  ImageWidth = 640;
  ImageHeight = 480;
  ImageBackgroundColor = 0;

  // Colours, entry and menus
  BackgroundColor = RGB(0, 0, 0);
  HighlightColor = RGB(255, 255, 0);
  RubberbandColor = RGB(255, 255, 0);
  GridColor = RGB(255, 255, 0);
  PromptHighlightColor = RGB(255, 0, 0);
  DarkerPromptBackground = 0;
  ManualEntryMode = 1;
  DisplayCoordMode = 1;
  CursorFree = 0;
  VideoMenu = 1;
  BasepointX = 0.0;
  BasepointY = 0.0;
  OffsetUseCurrentProperties = 0;

  // Selection filter
  FilterLayer = -1;
  FilterColor = -1;
  FilterType = -1;
  FilterWidth = -1;
  FilterSize = -99999.0;
  FilterFont = QString();
  FilterName = QString();
  FilterEntity = 0;
  FilterMode = 0;

  // Hatch, fill, offsets and fast display
  HatchName = QStringLiteral("SHAKES1");
  HatchAngle = DegToRad(0.0);
  HatchScaleX = 1.0;
  HatchScaleY = 1.0;
  HatchColor = 1;
  HatchDisplay = 1;
  HatchBoundary = 1;
  FillDisplay = 1;
  FillColor = 0;
  LeftOffset = 3.0;
  RightOffset = 3.0;
  AutoFillet = 0;
  SolidFill = 0;
  Offset = 1.0;
  FastText = 0;
  FastTextThreshold = 4.0;
  FastCurve = 0;
  FastCurveThreshold = 12;
  DisableLT = 0;
  DisableLW = 0;
  DisableImage = 0;
  UpdateLayer = 1;
  FilledFontDisplay = 1;
  DisableXrefs = 0;


  // Dimensions and leaders (the leader fields, DimLineAngle, ShoulderLength, DimShowUnits,
  // DimShowDash and the radial and secondary-dimension fields keep the record constructor's values)
  DimSettingsRecord.DimColor = 12;
  DimSettingsRecord.DimLayer = 1;
  DimSettingsRecord.TextDisplay = 1;
  DimSettingsRecord.TextCentered = 1;
  DimSettingsRecord.DimTextSize = 0.5;
  DimSettingsRecord.DimTextSlant = DegToRad(0.0);
  DimSettingsRecord.DimTextAspect = 1.0;
  DimSettingsRecord.TextInlineOffset = 0.1;
  DimSettingsRecord.TextAboveOffset = 0.1;
  DimSettingsRecord.DimTextBtwnSpace = 0.2;
  DimSettingsRecord.DimTextProportional = 1;
  DimSettingsRecord.DimTextBold = 0;
  DimSettingsRecord.TextTolLower = 1.0;
  DimSettingsRecord.TextTolUpper = 1.0;
  DimSettingsRecord.TextTolFixed = 1.0;
  DimSettingsRecord.TextTolMult = 1.0;
  DimSettingsRecord.TextTolDecimalValue = 3;
  DimSettingsRecord.TextTolFractionalValue = 16;
  DimSettingsRecord.ExtOffset = 0.25;
  DimSettingsRecord.ExtBelow = 0.1;
  DimSettingsRecord.ExtAbove = 0.1;
  DimSettingsRecord.ExtStretch = 1;
  DimSettingsRecord.ExtDisplay1 = 1;
  DimSettingsRecord.ExtDisplay2 = 1;
  DimSettingsRecord.ArrowLength = 0.25;
  DimSettingsRecord.ArrowAngle = DegToRad(30.0);
  DimSettingsRecord.ArrowDisplay1 = 1;
  DimSettingsRecord.ArrowDisplay2 = 1;
  DimSettingsRecord.ProximityFixed = 0;
  DimSettingsRecord.DimLineDisplay = 1;
  DimSettingsRecord.DimTextLineSpacing = 1.5;
  DimSettingsRecord.DimUnit = 1;
  DimSettingsRecord.DimAngularDegree = 1;
  DimSettingsRecord.DimDecimalMode = 1;
  DimSettingsRecord.DimDecimalValue = 2;
  DimSettingsRecord.DimFractionalValue = 16;
  DimSettingsRecord.DimLeadingZeros = 1;
  DimSettingsRecord.DimTextFilled = 0;
  DimSettingsRecord.PartColorSet[0] = 0;
  DimSettingsRecord.PartColorSet[1] = 0;
  DimSettingsRecord.PartColorSet[2] = 0;
  DimSettingsRecord.PartColorSet[3] = 0;
  DimSettingsRecord.PartColorSet[4] = 0;
  DimSettingsRecord.PartColor[0] = 0;
  DimSettingsRecord.PartColor[1] = 0;
  DimSettingsRecord.PartColor[2] = 0;
  DimSettingsRecord.PartColor[3] = 0;
  DimSettingsRecord.PartColor[4] = 0;
  DimSettingsRecord.PartWidthSet[0] = 0;
  DimSettingsRecord.PartWidthSet[1] = 0;
  DimSettingsRecord.PartWidthSet[2] = 0;
  DimSettingsRecord.PartWidthSet[3] = 0;
  DimSettingsRecord.PartWidthSet[4] = 0;
  DimSettingsRecord.PartWidth[0] = 0;
  DimSettingsRecord.PartWidth[1] = 0;
  DimSettingsRecord.PartWidth[2] = 0;
  DimSettingsRecord.PartWidth[3] = 0;
  DimSettingsRecord.PartWidth[4] = 0;
  DimSettingsRecord.DimBlotOut = 0;

  // Text
  TextMirrorTrueMirror = 0;
  TextMirrorRetainJustification = 1;
  RotateHorVerDims = 0;
  BlotOutDimenTextOnly = 0;
  BlotOutTextRoundedCorners = 0;
  TabColumns = 1;
  TabWidth = 8;
  MinCharWidth = 0.25;
  ChamferDist1 = 0.5;
  ChamferDist2 = 0.5;

  // Dimension mode, line types, snaps, selection and previews
  DimMode = 0;
  DimAngleRule = DegToRad(5.0);
  ExplodeDestinationLayer = 2;
  LineTypeScale = 1.0;
  UseSymbolicLineTypeScale = 0;
  SymbolicLineTypeScale = 1.0;
  UseContourLineTypeScale = 0;
  ContourLineTypeScale = 1.0;
  SnapPercentage = 50.0;
  SnapDistanceValue = 12.0;
  SnapNonEditLayer = 0;
  GridDisplay = 0;
  GridOriginX = 0.0;
  GridOriginY = 0.0;
  DisplayCoordCartesian = 1;
  DisplayCoordNorthingEasting = 0;
  RubberBand = 1;
  Highlight = 1;
  Dither = 0;
  DitherLtypeIndex = 9;
  QuickSelectFilterOnly = 0;
  TandemCursor = 1;
  PromptCursor = 0;
  DeselectAfterMove = 0;
  AbortAfterMove = 0;
  DisableImplicitMove = 0;
  AllowCrossing = 1;
  AllowImplicitSelectionWindow = 0;
  DeselectOnMiss = 1;
  AddToSelection = 1;
  DisplayPoints = 1;
  PointSize = 8;
  MenuTips = 1;
  BackwardRedraw = 0;
  ShowComponentPreview = 1;
  ShowComponentPopupPreview = 0;
  ShowFontPreview = 1;
  ShowLTypePreview = 1;
  ShowVideoMenuPreview = 0;

  // Printing and plotting
  PrinterSettingsName = QStringLiteral("Default");
  UsePrinterSettings = 1;
  ZGDynamicZoom = 1;
  ZGFixedZoomScale = 1.0;
  ShowStatusPrompt = 1;
  PrintMessage = 1;
  ViewPDFMessage = 1;
  AllToBlack = 0;
  AlwaysCenter = 0;
  PrintPreview = 1;
  OverridePrintDevice = 0;
  PrinterDevice = QString();
  Landscape = 1;
  PrintToFile = 0;
  PrintDelay = 0;
  PenTableName = QStringLiteral("Default");
  PrintOriginX = 0.0;
  PrintOriginY = 0.0;
  PrintScale = -1.0;
  Rotate90 = 0;
  RotateAng = DegToRad(90.0);
  Fit = 0;
  StampFilename = 1;
  StampDateMDY = 1;
  StampDateDMY = 0;
  StampTime = 1;
  StampScale = 1;
  StampEnable = 1;
  StampLocation = 0;
  StampSize = 1;
  StampAdjustX = 0.0;
  StampAdjustY = 0.0;
  UsePenTable = 1;
  PreviewWhiteBackground = 0;
  LastPrintOriginX = 0.0;
  LastPrintOriginY = 0.0;
  LastPrintScale = -1.0;
  LastPrintRotate90 = 0;
  LastPrintRotateAngle = 90;
  ACADUnit = 1;
  OIShowBoldColors = 1;
  OIPartialData = 1;
  MeasureValueCopyToClipboard = 1;
  CurveStepFactor = 1.0;
  DragDensity = 6;
  HDDrag = 1;
  HDDragDensity = 6;
  HDDragTimeOutSeconds = 1.0;

  // Multiple lines
  MSAutoFillet = 0;
  MSRubberbanding = 1;
  MSMaxLines = 4;

  // Attributes
  AtbEditFields = 0;
  AtbAutoPlacement = 1;
  AtbGlobal = 0;

  // Saving, menus, prompt and foreign formats
  AutoSave = 1;
  AutoSaveMinutes = 3;
  AutoSaveIncremental = 1;
  AutoSaveIncrementalCount = 0;
  AutoSaveIncrementalRange = 5;
  UseMonoFont = 0;
  MacroAlertsEnabled = 1;
  MenuFont = QStringLiteral("Terminal");
  MenuFontSize = 5;
  MenuTextColor = RGB(0, 255, 0);
  MenuBackgroundColor = RGB(0, 0, 0);
  SubstituteFont = QStringLiteral("MAIN");
  PDF_SaveAsDialog = 0;
  AutoPanOnMiddleButton = 1;
  RClickToAccept = 0;
  ACADVersion = QStringLiteral("R2000");
  DWGLOAD_BindXRefs = 1;
  DWGLOAD_ExplodePolylines = 0;
  DWGLOAD_ExplodeRotatedAttributes = 1;
  DWGSAVE_ExplodeDimensions = 1;
  DWGLOAD_ConvertXRefsToZQD = 0;
  DWGSAVE_ToMTEXT = 0;
  DWGSaveStripZ = 0;
  DWGSAVE_ExplodeComponentHiddenLayers = 1;
  DWGBetweenSpace = 0.1;
  DWGSpaceCharWidth = 0.4;
  DWGLOAD_ConvertByLayerProperties = 0;
  ScreenDPI = 96.0;
  PromptFont = QStringLiteral("System Default");
  PromptFontSize = 5;
  PromptCursorOffset = 0;
  PromptFontYOffset = 0;
  PromptCellWidthFactor = 0;
  SaveAllNamedLayers = 0;

  // Layer states, sorting, ellipses, trace and digitizer
  RestoreHiddenLayerStatus = 1;
  RestoreProtectedLayerStatus = 1;
  RestoreNoPrintLayerStatus = 1;
  ReSortEntity1 = 18;
  ReSortEntity2 = 14;
  ReSortEntity3 = 15;
  ReSortEntity4 = 7;
  ReSortEntity5 = 17;
  ReSortEntity6 = 43;
  ReSortEntity7 = 0;
  ReSortEntity8 = 0;
  ReSortDefinitionEntities = 1;
  ReSortAllTabs = 0;
  ReSortLayerMethod = 1;
  ReSortByEntity = 1;
  ReSortByLayer = 0;
  ReSortByPrintOrder = 0;
  ReSortBRAllTabs = 2;
  ReSortColorMapName = QString();
  ExplodeEllipseToArcs = 16;
  ScaleCircleToEllipse = 1;
  ScaleArcToEllipticalArc = 1;
  TraceMode = 0;
  TraceScale = 1.0;
  DigMenuName = QString();
  UseRawDigPoint = 1;
  LoadAsciiBypass = 0;

  // Mouse wheel, display, layouts, paste and quick edit
  MouseScrollWheelEnabled = 1;
  WheelIncAngle = DegToRad(45.0);
  WheelIncSize = 1.0;
  WheelIncSizeMetric = 1.0;
  WheelIncComponentAngle = DegToRad(45.0);
  WheelIncComponentScale = 0.25;
  WheelIncTextAngle = DegToRad(45.0);
  WheelIncTextSize = 0.25;
  WheelIncTextSizeMetric = 1.0;
  DisplayXOR = 1;
  HideOriginPt = 0;
  MakeLayoutTabCopy = 0;
  OnLayoutTabShowAllLayers = 1;
  MaintainSeparateLayoutLayers = 0;
  ShowTINSurfaceAsFill = 0;
  KK_Cut = 1;
  KeepSourceBoundary = 1;
  KeepPasteBoundary = 1;
  ExecutePasteCommand = 1;
  QE_ESC_OK = 0;
  QE_TAB_OK = 0;
  QE_CtrlEnter_OK = 1;
  QE_DelayTextUpdate = 1;
  QE_DelayTextSeconds = 1.0;
  QE_StartTextIfNotFound = 1;
  QE_ShowIBeamCursor = 0;

  // Print order, geo images, external references and area labels
  Collate = 0;
  ReversePrintOrder = 0;
  PDFMultiPage = 0;
  GeoImageUnit = 1;
  XRefBaseX = 0.0;
  XRefBaseY = 0.0;
  XRefPlacementMode = 1;
  PlaceTextWithTextEditor = 1;
  AutoPlaceText = 0;
  IncludeAreaText = 1;
  IncludeAcreText = 0;
  IncludeHectareText = 0;
  IncludePerimeterText = 0;
  AreaPrefixText = QStringLiteral("Area:");
  AreaSuffixText = QStringLiteral("sq ft");
  AcrePrefixText = QString();
  AcreSuffixText = QStringLiteral("AC");
  HectarePrefixText = QString();
  HectareSuffixText = QStringLiteral("HA");
  PerimeterPrefixText = QStringLiteral("Perim: ");
  PerimeterSuffixText = QString();

  // Area decimals, viewports, auto snap and snap offset
  AreaDecimalValue = 1;
  AcreDecimalValue = 4;
  VPBorderType = 0;
  VPPlacement = 0;
  VPScaleBorder = 1;
  VPRotateBorder = 1;
  VPBorderColor = 15;
  VPDefaultLayers = 1;
  AutoSnapMode = 1;
  AutoSnapTabForStickySnaps = 1;
  AutoSnapTabForStickySnapsAllowNested = 0;
  AutoSnapEndPoint = 1;
  AutoSnapObject = 1;
  AutoSnapMidpoint = 1;
  AutoSnapIntersection = 1;
  AutoSnapPercentage = 0;
  AutoSnapDistance = 0;
  AutoSnapQuadrant = 1;
  AutoSnapTangent = 1;
  AutoSnapPerp = 1;
  AutoSnapCenter = 1;
  AutoSnapShowSnaps = 2;
  AutoSnapSkipShortObjects = 1;
  AutoSnapCtrlKeyToggle = 0;
  AutoSnapOptions = 1;
  AutoSnapTolerance = 0.25;
  AutoSnapPreviewDelay = 0.05;
  AutoSnapShortObjSize = 0.25;
  PreDefinedA = QString();
  PreDefinedB = QString();
  PreDefinedC = QString();
  PreDefinedD = QString();
  ButtonNameA = QStringLiteral("A");
  ButtonNameB = QStringLiteral("B");
  ButtonNameC = QStringLiteral("C");
  ButtonNameD = QStringLiteral("D");
  AutoSnapSetAndExit = 0;
  SnapOffsetAltB1 = 1;
  SnapOffsetAltB1CurrentPoint = 1;
  SnapOffsetAutoAlignAngleToObject = 0;
  SnapOffsetAltB3 = 1;
  SnapOffsetAltWheel = 1;
  SnapOffsetCtrlWheel = 1;
  SnapOffsetCtrlAltWheel = 1;
  SnapOffsetDist = 1.0;
  UseSnapOffsetTrapAngle = 1;
  ClearSnapOffsetNodesAfterClick = 1;

  // Curve tables, snaps, clouds and miscellany
  ArcLabel = QStringLiteral("Arc");
  DeltaAngleLabel = QStringLiteral("Delta Angle");
  ChordLabel = QStringLiteral("Chord");
  ChBearingLabel = QStringLiteral("Ch Bearing");
  RadiusLabel = QStringLiteral("Radius");
  TangentLabel = QStringLiteral("Tangent");
  ArcOrder = 1;
  DeltaAngleOrder = 2;
  ChordOrder = 3;
  ChBearingOrder = 4;
  RadiusOrder = 5;
  TangentOrder = 6;
  ShowArcLabel = 1;
  ShowDeltaAngle = 1;
  ShowChord = 1;
  ShowChBearing = 1;
  ShowRadius = 1;
  ShowTangent = 1;
  ExplodeArcLabels = 0;
  ArcLabelDelimiter = QStringLiteral("=");
  CurveTableMode = 0;
  ViewportSnap = 0;
  XRefSnap = 0;
  ComponentSnap = 1;
  DblClkEmptySpacePopup = 1;
  ObjectLengthPlaceText = 1;
  ArcLengthDimEndPointMode = 0;
  MultiTrimIncludeNonIntersectingLines = 0;
  AllowZeroLengthLines = 0;
  CloudMin = 3.0;
  CloudMax = 12.0;
  CloudBulgeFactor = 0.5;
  CloudDragMode = 1;
  CloudFixed = 1;
  CloudFixedSize = 36;
  StatusBarString = QString();
  CheckForUpdatesFrequency = 1;
  ShowXRefsLayersInViewportLayersMgr = 0;

  // Use of the current layer for new objects (no key of their own: the layer keys hold -1 while they are on)
  UseCurrentLayerForComponents = 1;
  UseCurrentLayerForHatches = 1;
  UseCurrentLayerForFills = 1;
  UseCurrentLayerForImages = 1;
  DimSettingsRecord.SetFontNameString(QStringLiteral("ARCHITEK"));

  // Settings without a factory value of their own.
  for (int line = 0; line < kMSLineCount; ++line) {
    MSLayer[line] = 0;
    MSColor[line] = 0;
    MSType[line] = 0;
    MSWidth[line] = 0;
    MSOffset[line] = 0.0;
  }
  OutlineOffset = static_cast<double>(0.1f);
  LogoFile = QStringLiteral("LOGO.PCX");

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
  if (!GetLinetypeMgr()) {
    LinetypeFile = StartupLinetypeFile(linetypesFolder);
    // The drawing half names the list in use; left at the fresh-installation
    // list it would make the first read ask to switch linetype files.
    DrawingLinetypeFile = LinetypeFile;
    CreateConfigurationGlobals();
    GetLinetypeMgr()->LoadFile(LinetypeFile);
  }
  CreateConfigurationGlobals();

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
}
