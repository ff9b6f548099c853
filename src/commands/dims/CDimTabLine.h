// CDimTabLine, the page "Dimension" (in leader edit "Leader", with the
// leader's subset of controls): properties, text, tolerances, the dimension
// line direction, extension lines, arrows, the per-part pen overrides, the
// shoulder, blot-out, the arc-length symbol and the dimension mode.
#pragma once

#include "commands/dims/CDimTabPage.h"

class CColourPicker;
class QGroupBox;

// One page class serves two layouts, a full dimension page and a smaller leader page, and
// m_leaderEdit remembers which one is in use. The inherited page code moves values between its
// record copy and the edits, and this class overrides the points where the two layouts or the pen
// parts matter. A redraw goes through UpdatePreview, which in the base reads the controls first
// and then hands the resulting settings to the tab control. Colour and width edits follow the
// current part, so a change of part has to show and bind those edits again.
class CDimTabLine : public CDimTabPage {
  Q_OBJECT

public:
  static constexpr int kTemplate = 301;
  static constexpr int kLeaderTemplate = 2069;

  // The ids from here on are how the page code finds its controls: the Show and Read helpers of
  // the base look a control up with Item(id) and cast it to the expected type. An id given to
  // another kind of control makes them skip it or return the old value.
  static constexpr int kLayer = 1345;
  static constexpr int kColor = 1199;
  static constexpr int kColorPicker = 1232;
  static constexpr int kUseCurrentLayer = 1396;
  static constexpr int kFont = 1344;
  static constexpr int kTextSize = 1365;
  static constexpr int kSlant = 1409;
  static constexpr int kAspect = 1408;
  static constexpr int kTextDisplay = 1310;
  static constexpr int kCentered = 1410;
  static constexpr int kFilled = 1395;
  static constexpr int kBlotOut = 1400;
  static constexpr int kInlineOffset = 1278;
  static constexpr int kAboveOffset = 1279;
  static constexpr int kPlacementInline = 1367;
  static constexpr int kPlacementAbove = 1368;
  static constexpr int kTextHorizontal = 1369;
  static constexpr int kTextAligned = 1370;
  static constexpr int kTolerance = 1371;
  static constexpr int kTolFixed = 1382;
  static constexpr int kTolUpper = 1380;
  static constexpr int kTolLower = 1381;
  static constexpr int kTolMult = 1376;
  static constexpr int kTolDecimals = 1291;
  static constexpr int kTextLabel = 1330;
  static constexpr int kText = 1334;
  static constexpr int kDirHorizontal = 1352;
  static constexpr int kDirVertical = 1353;
  static constexpr int kDirAligned = 1354;
  static constexpr int kDirAtAngle = 1375;
  static constexpr int kLineAngle = 1333;
  static constexpr int kProximityFixed = 1355;
  static constexpr int kLineDisplay = 1356;
  static constexpr int kExtOffset = 1357;
  static constexpr int kExtAbove = 1358;
  static constexpr int kExtBelow = 1275;
  static constexpr int kExtDisplay1 = 1308;
  static constexpr int kExtDisplay2 = 1309;
  static constexpr int kExtStretch = 1307;
  static constexpr int kArcSymbol = 1292;
  static constexpr int kArrowType = 1361;
  static constexpr int kArrowAngle = 1359;
  static constexpr int kArrowLength = 1360;
  static constexpr int kArrowDisplay1 = 1362;
  static constexpr int kArrowDisplay2 = 1363;
  static constexpr int kArrowsOutside = 1364;
  static constexpr int kParts = 1453;
  static constexpr int kPartColorSet = 1452;
  static constexpr int kPartColor = 1200;
  static constexpr int kPartColorPicker = 1233;
  static constexpr int kPartWidthSet = 1456;
  static constexpr int kPartWidth = 1201;
  static constexpr int kPartWidthDialog = 1457;
  static constexpr int kUseShoulder = 1366;
  static constexpr int kShoulderLength = 1372;
  static constexpr int kMode = 1293;
  // The leader-edit layout.
  static constexpr int kLeaderShoulder = 1276;
  static constexpr int kCharSpace = 1335;
  static constexpr int kLineSpace = 1336;
  static constexpr int kProportional = 1337;
  static constexpr int kVerticalPosition = 1282;
  static constexpr int kLeft = 1392;
  static constexpr int kCenter = 1393;
  static constexpr int kRight = 1394;
  static constexpr int kInsertChar = 1006;

  CDimTabLine(int templateId, CDimSettingsTabCtrlEx& tabs);

  void FillControls() override;
  // The base UpdatePreview passes the returned record straight to the tab control's SetSettings,
  // so it has to hold the current state of the controls on return.
  const DimSettings& ReadControls() override;
  void UpdatePreview(int kind) override;
  // The base asks for this sample after a wheel step, when the preview timer fires and on a click
  // in the preview, so those redraws show a leader on the leader page and a linear dimension
  // otherwise.
  [[nodiscard]] int DefaultSample() const override { return m_leaderEdit ? kSampleLeader : kSampleLinear; }
  // The record becomes the page's controls read over it, with the page's own
  // pen overrides of parts 0 to 4.
  void MergeInto(DimSettings& record);
  void FillPartsList();
  void ApplyPartRules();
  [[nodiscard]] int CurrentPart() const { return m_part; }
  [[nodiscard]] int UseCurrentLayer() const { return m_useCurrentLayer; }
  [[nodiscard]] int Mode() const { return m_mode; }

private:
  void BuildNormalLayout();
  void BuildLeaderLayout();
  // What both layouts begin with: the layer and colour group, the font and text shape edits.
  void AddPropertiesGroup(QGridLayout& grid);
  void AddTextShapeEdits(QGridLayout& tg, const QString& aspectLabel);
  // The parts list with its colour and width controls.
  QGroupBox* MakePartsGroup(int listHeight);
  void ConnectHandlers();
  // The base version shows the bound values and then redraws. An override has to keep that order,
  // because a redraw that reads old text would undo the step.
  void OnWheelStepped(int id) override;
  void FillFontList();
  void FillLayerList();
  [[nodiscard]] int SelectedLayer(int old) const;
  void OnUseCurrentLayer();
  void OnPartWidthDialog();
  // A list row and a part number are different things: convert with this pair instead of using a
  // row as a part index.
  [[nodiscard]] int PartOfRow(int row) const;
  [[nodiscard]] int RowOfPart(int part) const;

  bool m_leaderEdit = false;
  // Starts at part 0. After it changes, the base has to bind the colour and width edits again, or
  // the wheel goes on stepping the field of the former part.
  int m_part = 0;
  int m_useCurrentLayer = 0;
  int m_mode = 0;
  bool m_arrowTouched = false;
  bool m_angleTyped = false;
  double m_angleCopy = 0.0;
  QString m_startText;
  // Both pickers are null until a layout creates them, so code that can run earlier has to test
  // them.
  CColourPicker* m_colorPicker = nullptr;
  CColourPicker* m_partPicker = nullptr;
};
