// The setting values of a configuration, as plain members named as their keys
// in the configuration file. Code that reads or sets values includes this header
// (folders, colours, lengths: config/DataFolders.h, Palette.h, LengthUnits.h);
// the store's operations (files, saving, key macros) are in CConfiguration.h.
// The members come from the rows of config/SettingsTable.def; the few declared
// here by hand are records, arrays and values read before the defaults run.
#pragma once

#include "config/CTextSettings.h"
#include "config/DimSettings.h"
#include "config/PenTableItem.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "platform/ColorRef.h"
#include "platform/Folders.h"

#include <QString>

#include <vector>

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

// Factory values come from SetDefaults; the members are neutral until it runs.
struct Settings {
#define TV_DECLARE_int(member) int member = 0;
#define TV_DECLARE_double(member) double member = 0.0;
#define TV_DECLARE_QString(member) QString member;
#define TV_DECLARE_COLORREF(member) COLORREF member = 0;
#define TV_DECLARE_char(member) char member = '\0';
#define TV_DECLARE_Field(member)
#define TV_SET(key, type, member, ...) TV_DECLARE_##type(member)
#include "config/SettingsTable.def"
#undef TV_DECLARE_int
#undef TV_DECLARE_double
#undef TV_DECLARE_QString
#undef TV_DECLARE_COLORREF
#undef TV_DECLARE_char
#undef TV_DECLARE_Field

  QString FontPath = tv::DataFolder() + QStringLiteral("Fonts/");  // read before the defaults run

  // Run-time only, in no file: in Feet/Inch, lengths below this many inches
  // show as inches (0: off; set by FormatDistanceNoScale for one call), and
  // the decimal places a macro asked for (0 to 16).
  int FeetInchThreshold = 0;
  int MacroDecimalValue = 0;
  // Set while the auto pan command runs: the left button drags the drawing.
  int DragPanActive = 0;
  // A text one command leaves for the next (the object length label's text),
  // and the point it was asked at.
  QString PendingText;
  CFPoint PendingPoint;
  double LastOrthoAngle = 0.0;  // the ortho angle SetOrthoAngle stored last

  // The configuration's modified mark: the setters below that mark set it while
  // MarkModifiedOnChange is on, and a save of the configuration file clears it.
  // It is kept with the values, so a copy put back puts back its mark too.
  int MarkModifiedOnChange = 1;
  void SetModifiedFlag(int modified = 1) { m_modified = modified != 0; }
  [[nodiscard]] bool IsModified() const { return m_modified; }

  // The dimension keys name fields of this record (DimColor, DimLayer, ArrowLength,
  // DimFont, LeaderTextJust, ...). The per-part keys map to its arrays, by part
  // 0 text, 1 line, 2 arrows, 3 extensions, 4 leader arrows:
  //   UseDimTextColor = PartColorSet[0], DimTextColor = PartColor[0],
  //   UseDimTextWidth = PartWidthSet[0], DimTextWidth = PartWidth[0], and so on for
  //   DimLine (1), DimArrow (2), DimExtension (3), LeaderArrow (4).
  DimSettings DimSettingsRecord;

  // The current text attributes. Keys of its fields: Font = FontName,
  // TextSize = CharSize.cy (and cx), TextAspect = CharSize.cx / CharSize.cy,
  // TextAngle = Angle, TextSlant = Slant, TextJust = Justification,
  // TextProportional = Proportional, TextBtwnSpace = CharSpacing,
  // TextLineSpace = LineSpacing, TextFilled = Filled, TextBold = Bold,
  // TextUnderline = Underline, TextColor = ColorIndex, TextLayer = Layer,
  // TextWordWrap = WordWrap, TextBlotOut = BlotOut, TextBlotOutColor = BlotOutColor.
  CTextSettings TextSettingsRecord;
  CTextSettings TextSettingsRecord2;  // a copy of the first, made by the defaults

  // Multiple lines: the 16 line definitions, keys MSLayer1..MSLayer16 and so on.
  static constexpr int kMSLineCount = 16;
  int MSLayer[kMSLineCount] = {};
  int MSColor[kMSLineCount] = {};
  int MSType[kMSLineCount] = {};
  int MSWidth[kMSLineCount] = {};
  double MSOffset[kMSLineCount] = {};

  // Digitizer tablet (key WintabMode: 2 = DigitizerMode 1 with DigitizerAutoMode on).
  int DigitizerAutoMode = 0;  // the tablet context is switched off around dialogs
  int SavedDigitizerMode = 0;
  CFRect ActiveArea;  // keys ActiveAreaLL and ActiveAreaUR

  // Run state, in no file, that entities read while they draw.
  int WarningsSuppressed = 0;
  int PrintActive = 0;
  int PrintWidths = 0;
  int PrintDeviceScaleActive = 0;
  double PrintDeviceScale = 0.0;  // device units per inch
  int PenPlot = 0;
  int SuppressBackgroundSwap = 0;
  int ViewportEditActive = 0;
  int GlobalByLayer = 0;  // every object takes colour, width and linetype from its layer
  // The print preview offers its printer settings on the prompt bars' panes
  // (set by the print command on the printer road while it runs).
  int PrintPreviewSettings = 0;
  // A viewport's or an external reference's layer property map is in force.
  int LayerPropertyMapActive = 0;
  int XRefLayerPropertyMapActive = 0;
  // The layer list's name filter.
  QString LayerFilterText;
  int Printing = 0;  // a print job runs
  std::vector<PenTableItem> PenTable;
  QString JobFileName;  // "Default.zqj"
  int ArcBezierConversionValue = 1;  // "AB": 1 bezier curves, 0 quadratic curves

private:
  bool m_modified = false;
};

// The values of the run's configuration (GetConfiguration() without the store).
Settings* GetSettingValues();

// The font file "<FontPath><name>.ZQF" exists (name matched without regard to case).
bool FontFileExists(const QString& fontName);
// Stores the layer in the layer setting unless a drawing is open whose layer
// table refuses new data on it (-1 is always taken). A refusal warns, or moves
// a setting that holds a refused layer itself to the first unlocked layer, and
// answers 0; otherwise 1.
int AssignUnlockedLayer(int* setting, int layer);
// Whether the surveying commands are shown (registry "Tessaline\Show Commands").
int GetShowSurveyCommands();

// Values that more than one setting decides. The layer a new object of the kind
// goes on: the current layer while the kind's "use current layer" switch is on.
int GetLayerForNewDims(const Settings& settings);
int GetTextLayer(const Settings& settings);
int GetLayerForNewComponents(const Settings& settings);
int GetLayerForNewHatches(const Settings& settings);
int GetLayerForNewFills(const Settings& settings);
int GetLayerForNewImages(const Settings& settings);
// The contour label settings; the linetype goes by name through the run's
// linetype table ("CONTINUOUS" when it names none).
void GetContourLabelSettings(const Settings& settings, ContourLabelSettings& out);
void SetContourLabelSettings(Settings& settings, const ContourLabelSettings& in);
// The text table folder as a command sets it: the macros' last string, no modified mark.
void SetTextTablePath(Settings& settings, const QString& folder);
// Sets the layer of new objects of the kind (on an unlocked layer only); -1
// makes them follow the current layer.
void SetDimensionLayer(Settings& settings, int layer);
void SetTextLayer(Settings& settings, int layer);
void SetComponentLayer(Settings& settings, int layer);
void SetHatchLayer(Settings& settings, int layer);
void SetFillLayer(Settings& settings, int layer);
void SetImageLayer(Settings& settings, int layer);
// Ctrl held turns the stored ortho flag over and holds the ortho stop off.
bool IsOrthoActive(const Settings& settings);
bool IsOrthoStopActive(const Settings& settings);
// The mouse wheel's steps in inches (the metric values are millimetres).
double GetWheelIncSize(const Settings& settings);
double GetWheelIncTextSize(const Settings& settings);
// The pick tolerance, raised to its minimum (and kept so) when below it.
double GetTolerance(Settings& settings);
inline CFSize GetGridSize(const Settings& settings) { return CFSize(settings.GridSizeX, settings.GridSizeY); }
// The component scale and rotation (wrapped to one turn) as a command sets
// them: the macros' last point or value, no modified mark.
void SetComponentScale(Settings& settings, const CFSize& scale);
void SetComponentRotation(Settings& settings, double angle);
// An empty folder keeps the job folder.
void SetJobPath(Settings& settings, const QString& folder);
// The DWG unit, 1 when none is set (and kept so).
int GetACADUnit(Settings& settings);
// One wheel step up (or down, flag 0x8000) of the wheel increment of the
// unit's system; answers whether the unit is metric.
int AdjustWheelIncrement(Settings& settings, unsigned wheelFlags);
// The printed width (inches) and pen of a pen table row; false when the row
// is missing or prints no width.
bool GetPenWidth(const Settings& settings, int index, double& width, int& pen);
// One "key=value" line of a text settings section applied to the record.
void ReadTextSettingsLine(const Settings& settings, CTextSettings& record, const QString& line);
inline CFSize GetComponentScale(const Settings& settings) {
  return CFSize(settings.ComponentScaleX, settings.ComponentScaleY);
}

// Setters that store a value and then mark the configuration modified (while
// MarkModifiedOnChange is on). Those that hand the value to the macros ($VAL,
// $STR) do it after the mark; the tolerance, cursor size and ortho setters
// hide the view's cursor around the change, before the mark.
void SetCursorFree(Settings& settings, int on);
void SetReferencePoints(Settings& settings, int on);
void SetConstructionPoints(Settings& settings, int on);
void SetSnapToGrid(Settings& settings, int on);
void SetComponentImage(Settings& settings, int on);
void SetBezierArcs(Settings& settings, int count);
void SetSeedFillGapTol(Settings& settings, double tolerance);
void SetHatchBoundary(Settings& settings, int on);
void SetShowDragImage(Settings& settings, int on);
void SetDecimalMode(Settings& settings, int on);
void SetVideoMenu(Settings& settings, int on);
void SetImageWidth(Settings& settings, int width);
void SetImageHeight(Settings& settings, int height);
void SetImageInColor(Settings& settings, int on);
void SetShowFileSecurityOptions(Settings& settings, int on);
void SetSnapParallelOffset(Settings& settings, double offset);
void SetFilletRadius(Settings& settings, double radius);
void SetDecimalValue(Settings& settings, int places);
void SetFractionalValue(Settings& settings, int denominator);
void SetManualEntryMode(Settings& settings, int mode);
void SetPolygonSides(Settings& settings, int sides);
// The image save mode becomes 1, 0 or 2 only when on is set.
void SetImageSaveMode1(Settings& settings, int on);
void SetImageSaveMode0(Settings& settings, int on);
void SetImageSaveMode2(Settings& settings, int on);
// Raised to the minimum tolerance; the macros get the value given.
void SetTolerance(Settings& settings, double tolerance);
void SetCursorSize(Settings& settings, int size);
void SetOrthoMode(Settings& settings, int on);
// The macros get the angle in degrees.
void SetOrthoAngle(Settings& settings, double angle);
// Marks first, then the unit code (an unknown one is inches) and its units
// per inch go to the macros; with ApplyToNF the dimensions take the unit too.
void SetUnit(Settings& settings, int code);
// The DWG unit; answers its inches per unit (1 for an unknown code, which
// the macros do not hear of).
double SetACADUnit(Settings& settings, int code);
// The cursor colour, marked even while MarkModifiedOnChange is off; $VAL gets
// its colour number.
void SetCursorColor(Settings& settings, COLORREF rgb);
// Stored without a mark.
inline void SetAllLayerEdit(Settings& settings, int on) { settings.AllLayerEdit = on; }
// Folder setters: the folder made native with one trailing '/', marked, and
// (but for EPSPath) $STR set to it. A backup folder is no drawing folder, and
// an empty one keeps the component folder.
void SetDrawingPath(Settings& settings, const QString& folder);
void SetComponentPath(Settings& settings, const QString& folder);
void SetImportPath(Settings& settings, const QString& folder);
void SetCMPPath(Settings& settings, const QString& folder);
void SetEPSPath(Settings& settings, const QString& folder);
// A relative folder is taken from the working folder.
void SetFontPath(Settings& settings, const QString& folder);
void SetATBPath(Settings& settings, const QString& folder);
// The menu file's name, marked, $STR set to it.
void SetMenuName(Settings& settings, const QString& name);
// Folders inside a backup or incremental-save folder are refused as drawing folder.
bool IsBackupFolderPath(const Settings& settings, const QString& path);
