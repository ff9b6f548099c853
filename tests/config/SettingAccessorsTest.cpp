// The accessors with rules: clamps, the view's cursor around a change, values
// handed to the macro processor, the modified mark, the layer limits, the
// selection filter's layer-name test and the layer-status text.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/LayerTableAccess.h"
#include "platform/MessageBoxService.h"
#include "util/InputState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {

// GoogleTest builds a new fixture for each test, so changed settings and recorded calls do not
// carry over. The maximum layer count lives outside the fixture, and tests here set it to values
// such as 5 and 5120, so it is put back to 1024 both on the way in and on the way out.
class SettingAccessorsTest : public ::testing::Test {
protected:
  SettingAccessorsTest() : m_scope(m_services) { tv::SetMaxLayerCount(1024); }
  ~SettingAccessorsTest() override { tv::SetMaxLayerCount(1024); }
  // Declaration order matters: the scope is built from m_services, and m_c comes last, so the
  // configuration is constructed after the fakes are in place and destroyed before they go.
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  CConfiguration m_c;
};

// One row per accessor: what it stores, whether it marks the store modified,
// hides the cursor around the change, and what the macro processor hears.
struct AccessorCase {
  const char* name;
  // May set fields first where the accessor depends on them, as the row that puts ApplyToNF to 1
  // before SetUnit does.
  std::function<void(CConfiguration&)> call;
  std::function<bool(const CConfiguration&)> stored;
  bool marks;
  bool cursor;
  // Compared exactly and in order; an empty list means the accessor must hand over no number at
  // all.
  std::vector<double> macroValues;
  QStringList macroStrings;
};

TEST_F(SettingAccessorsTest, ClampsAndSideEffects) {
  // Stored and macro values are checked apart because they can differ. SetTolerance with 0.0
  // stores 0.05 but hands over 0.0; a rotation of 7 radians is stored as 7 - 2 pi, about 0.7168,
  // but handed over unwrapped as about 401.07 degrees. SetUnit hands over how many of the unit
  // make an inch (feet 1/12, millimetres 25.4), while SetACADUnit hands over how many inches make
  // the unit (metres 39.37).
  const AccessorCase cases[] = {
      {"tolerance raised to 0.05, macro gets the value given", [](auto& x) { SetTolerance(x, 0.0); },
       [](const auto& x) { return x.Tolerance == 0.05; }, true, true, {0.0}, {}},
      {"tolerance above the minimum", [](auto& x) { SetTolerance(x, 1.0); },
       [](const auto& x) { return x.Tolerance == 1.0; }, true, true, {1.0}, {}},
      {"cursor size", [](auto& x) { SetCursorSize(x, 40); }, [](const auto& x) { return x.CursorSize == 40; },
       true, true, {40.0}, {}},
      {"ortho mode", [](auto& x) { SetOrthoMode(x, 1); }, [](const auto& x) { return x.OrthoMode == 1; }, true,
       true, {}, {}},
      {"ortho angle, macro in degrees", [](auto& x) { SetOrthoAngle(x, 1.5707963267948966); },
       [](const auto& x) { return x.OrthoAngle == 1.5707963267948966 && x.LastOrthoAngle == x.OrthoAngle; },
       true, true, {90.0}, {}},
      {"unit 9 is inches", [](auto& x) { SetUnit(x, 9); }, [](const auto& x) { return x.Unit == 1; }, true,
       false, {1.0}, {QStringLiteral("1")}},
      {"unit feet", [](auto& x) { SetUnit(x, 2); }, [](const auto& x) { return x.Unit == 2; }, true, false,
       {1.0 / 12.0}, {QStringLiteral("2")}},
      {"unit millimetres follows into the dimensions", [](auto& x) {
         // Has to be set before SetUnit runs, because the row expects that one call to change
         // DimUnit together with Unit.
         x.ApplyToNF = 1;
         SetUnit(x, 3);
       },
       [](const auto& x) { return x.Unit == 3 && x.DimSettingsRecord.DimUnit == 3; }, true, false, {25.4},
       {QStringLiteral("3")}},
      {"foreign unit 7 stored, no macro values", [](auto& x) { SetACADUnit(x, 7); },
       [](const auto& x) { return x.ACADUnit == 7; }, true, false, {}, {}},
      {"foreign unit metres", [](auto& x) { SetACADUnit(x, 5); }, [](const auto& x) { return x.ACADUnit == 5; },
       true, false, {39.37007874015748}, {QStringLiteral("5")}},
      {"dither index above 9", [](auto& x) { x.SetDitherLtypeIndex(12); },
       [](const auto& x) { return x.DitherLtypeIndex == 9; }, false, false, {}, {}},
      {"dither index 0", [](auto& x) { x.SetDitherLtypeIndex(0); },
       [](const auto& x) { return x.DitherLtypeIndex == 1; }, false, false, {}, {}},
      {"component rotation wrapped, not marked", [](auto& x) { SetComponentRotation(x, 7.0); },
       [](const auto& x) { return x.ComponentRotate == 7.0 - 2 * 3.141592653589793; }, false, false,
       {7.0 * 57.29577951308232}, {}},
      {"fillet radius", [](auto& x) { SetFilletRadius(x, 0.5); },
       [](const auto& x) { return x.FilletRadius == 0.5; }, true, false, {0.5}, {}},
      {"decimal places", [](auto& x) { SetDecimalValue(x, 3); }, [](const auto& x) { return x.DecimalValue == 3; },
       true, false, {3.0}, {}},
      {"all-layer edit is stored without marking", [](auto& x) { SetAllLayerEdit(x, 0); },
       [](const auto& x) { return x.AllLayerEdit == 0; }, false, false, {}, {}},
      {"image save mode only when switched on", [](auto& x) { SetImageSaveMode2(x, 0); },
       [](const auto& x) { return x.ImageSave == 0; }, false, false, {}, {}},
      {"image save mode 2", [](auto& x) { SetImageSaveMode2(x, 1); },
       [](const auto& x) { return x.ImageSave == 2 && x.IsImageSaveMode2(); }, true, false, {}, {}},
      {"printer settings name not found", [](auto& x) { x.SetPrinterSettingsName(QStringLiteral("A <Not Found>")); },
       [](const auto& x) { return x.PrinterSettingsName.isEmpty(); }, false, false, {}, {}},
      {"filter mode empties the failed layers", [](auto& x) {
         // Two layers are put in first so that the empty list found afterwards must be the work of
         // SetFilterMode and not just the starting state.
         x.FilterLayers = {3, 4};
         x.SetFilterMode(1);
       },
       [](const auto& x) { return x.FilterMode == 1 && x.FilterLayers.empty(); }, false, false, {}, {}},
  };
  for (const AccessorCase& item : cases) {
    // A fresh configuration per row, since the mark is checked for false as well as true: a mark
    // left by an earlier row would fail rows such as the fillet radius's unmarked neighbours.
    CConfiguration config;
    // The recorders belong to the fixture and outlive the row. They are cleared after the
    // configuration is built and before the accessor is called, so what they hold afterwards comes
    // from the accessor alone.
    m_services.lastValues.clear();
    m_services.lastStrings.clear();
    m_services.events.clear();
    item.call(config);
    EXPECT_TRUE(item.stored(config)) << item.name;
    EXPECT_EQ(config.IsModified(), item.marks) << item.name;
    // The whole event list is compared, so the cursor must go off before it comes on, once each.
    // An accessor that left it hidden, or touched it where the row says false, would fail.
    const QStringList cursor = {QStringLiteral("cursor off"), QStringLiteral("cursor on")};
    EXPECT_EQ(m_services.events, item.cursor ? cursor : QStringList()) << item.name;
    // Exact comparison of doubles, so the table spells out expected values as calculations, such
    // as 7.0 * 57.29577951308232, instead of rounded decimals.
    EXPECT_EQ(m_services.lastValues, item.macroValues) << item.name;
    EXPECT_EQ(m_services.lastStrings, item.macroStrings) << item.name;
  }
}

// The setters that mark work on the values alone: what each stores, the
// macros hear and the cursor shows, and the mark only while
// MarkModifiedOnChange is on (the cursor colour marks regardless).
TEST_F(SettingAccessorsTest, SettersThatMarkWorkOnTheValuesAlone) {
  struct MarkCase {
    const char* name;
    std::function<void(Settings&)> call;
    std::function<bool(const Settings&)> stored;
    bool cursor;
    std::vector<double> macroValues;
    QStringList macroStrings;
    // The defaults describe the common case, a setter that marks only while the switch is on, so
    // rows name these two fields only when they differ from it.
    bool marks = true;
    // Needed for the cursor colour row, which has to mark with MarkModifiedOnChange at 0 too.
    bool marksWhileOff = false;
  };
  const QString folder = QStringLiteral("/data/jobs/");
  // A row that refuses its input is expected to have no side effects either: the backup folder
  // leaves DrawingPath empty, hands over no string and sets no mark. The cursor colour row stores
  // the RGB value, but the macros hear 12.0 in its place.
  const MarkCase cases[] = {
      {"cursor free", [](auto& x) { SetCursorFree(x, 1); }, [](const auto& x) { return x.CursorFree == 1; },
       false, {}, {}},
      {"reference points", [](auto& x) { SetReferencePoints(x, 1); },
       [](const auto& x) { return x.ReferencePoints == 1; }, false, {}, {}},
      {"construction points", [](auto& x) { SetConstructionPoints(x, 1); },
       [](const auto& x) { return x.ConstructionPoints == 1; }, false, {}, {}},
      {"snap to grid", [](auto& x) { SetSnapToGrid(x, 1); }, [](const auto& x) { return x.SnapToGrid == 1; },
       false, {}, {}},
      {"component image", [](auto& x) { SetComponentImage(x, 1); },
       [](const auto& x) { return x.ComponentImage == 1; }, false, {}, {}},
      {"bezier arcs", [](auto& x) { SetBezierArcs(x, 40); }, [](const auto& x) { return x.BezierArcs == 40; },
       false, {}, {}},
      {"seed fill gap", [](auto& x) { SetSeedFillGapTol(x, 0.25); },
       [](const auto& x) { return x.SeedFillGapTol == 0.25; }, false, {}, {}},
      {"hatch boundary", [](auto& x) { SetHatchBoundary(x, 1); },
       [](const auto& x) { return x.HatchBoundary == 1; }, false, {}, {}},
      {"drag image", [](auto& x) { SetShowDragImage(x, 1); }, [](const auto& x) { return x.ShowDragImage == 1; },
       false, {}, {}},
      {"decimal mode", [](auto& x) { SetDecimalMode(x, 1); }, [](const auto& x) { return x.DecimalMode == 1; },
       false, {}, {}},
      {"video menu", [](auto& x) { SetVideoMenu(x, 1); }, [](const auto& x) { return x.VideoMenu == 1; }, false,
       {}, {}},
      {"image width", [](auto& x) { SetImageWidth(x, 640); }, [](const auto& x) { return x.ImageWidth == 640; },
       false, {}, {}},
      {"image height", [](auto& x) { SetImageHeight(x, 480); },
       [](const auto& x) { return x.ImageHeight == 480; }, false, {}, {}},
      {"image in colour", [](auto& x) { SetImageInColor(x, 1); },
       [](const auto& x) { return x.ImageInColor == 1; }, false, {}, {}},
      {"file security options", [](auto& x) { SetShowFileSecurityOptions(x, 1); },
       [](const auto& x) { return x.ShowFileSecurityOptions == 1; }, false, {}, {}},
      {"all-layer edit, never marked", [](auto& x) { SetAllLayerEdit(x, 1); },
       [](const auto& x) { return x.AllLayerEdit == 1; }, false, {}, {}, false},
      {"parallel offset", [](auto& x) { SetSnapParallelOffset(x, 2.5); },
       [](const auto& x) { return x.SnapParallelOffset == 2.5; }, false, {2.5}, {}},
      {"fraction", [](auto& x) { SetFractionalValue(x, 16); },
       [](const auto& x) { return x.FractionalValue == 16; }, false, {16.0}, {}},
      {"entry mode", [](auto& x) { SetManualEntryMode(x, 2); },
       [](const auto& x) { return x.ManualEntryMode == 2; }, false, {2.0}, {}},
      {"polygon sides", [](auto& x) { SetPolygonSides(x, 6); }, [](const auto& x) { return x.PolygonSides == 6; },
       false, {6.0}, {}},
      {"image save mode 1", [](auto& x) { SetImageSaveMode1(x, 1); },
       [](const auto& x) { return x.ImageSave == 1; }, false, {}, {}},
      {"image save mode 0", [](auto& x) {
         // Starting from 2 makes the 0 found afterwards something the setter must have written.
         x.ImageSave = 2;
         SetImageSaveMode0(x, 1);
       },
       [](const auto& x) { return x.ImageSave == 0; }, false, {}, {}},
      {"image save mode kept while off", [](auto& x) { SetImageSaveMode1(x, 0); },
       [](const auto& x) { return x.ImageSave == 0; }, false, {}, {}, false},
      {"tolerance", [](auto& x) { SetTolerance(x, 0.01); }, [](const auto& x) { return x.Tolerance == 0.05; },
       true, {0.01}, {}},
      {"cursor size", [](auto& x) { SetCursorSize(x, 24); }, [](const auto& x) { return x.CursorSize == 24; },
       true, {24.0}, {}},
      {"ortho mode", [](auto& x) { SetOrthoMode(x, 1); }, [](const auto& x) { return x.OrthoMode == 1; }, true,
       {}, {}},
      {"ortho angle", [](auto& x) { SetOrthoAngle(x, 0.5); },
       [](const auto& x) { return x.OrthoAngle == 0.5 && x.LastOrthoAngle == 0.5; }, true,
       {0.5 * 57.29577951308232}, {}},
      {"unit metres", [](auto& x) { SetUnit(x, 5); }, [](const auto& x) { return x.Unit == 5; }, false,
       {0.0254}, {QStringLiteral("5")}},
      {"foreign unit feet", [](auto& x) { EXPECT_EQ(SetACADUnit(x, 2), 12.0); },
       [](const auto& x) { return x.ACADUnit == 2; }, false, {12.0}, {QStringLiteral("2")}},
      {"cursor colour", [](auto& x) { SetCursorColor(x, RGB(255, 0, 0)); },
       [](const auto& x) { return x.CursorColor == RGB(255, 0, 0); }, false, {12.0}, {}, true, true},
      {"drawing folder", [](auto& x) { SetDrawingPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.DrawingPath == folder; }, false, {}, {folder}},
      {"a backup folder is no drawing folder", [](auto& x) { SetDrawingPath(x, QStringLiteral("/data/Backup/")); },
       [](const auto& x) { return x.DrawingPath.isEmpty(); }, false, {}, {}, false},
      {"component folder", [](auto& x) { SetComponentPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.ComponentPath == folder; }, false, {}, {folder}},
      {"import folder", [](auto& x) { SetImportPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.ImportPath == folder; }, false, {}, {folder}},
      {"component conversion folder", [](auto& x) { SetCMPPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.CMPPath == folder; }, false, {}, {folder}},
      {"EPS folder, no $STR", [](auto& x) { SetEPSPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.EPSPath == folder; }, false, {}, {}},
      {"font folder", [](auto& x) { SetFontPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.FontPath == folder; }, false, {}, {folder}},
      {"attribute folder", [](auto& x) { SetATBPath(x, QStringLiteral("/data/jobs")); },
       [folder](const auto& x) { return x.ATBPath == folder; }, false, {}, {folder}},
      {"menu", [](auto& x) { SetMenuName(x, QStringLiteral("Survey.mnu")); },
       [](const auto& x) { return x.MenuName == QStringLiteral("Survey.mnu"); }, false, {},
       {QStringLiteral("Survey.mnu")}},
  };
  const QStringList cursor = {QStringLiteral("cursor off"), QStringLiteral("cursor on")};
  for (const MarkCase& item : cases) {
    // Each row runs with the switch on and then off. Only the expected mark depends on the pass;
    // the stored value, the cursor events and the macro values must be the same in both.
    for (const int markOnChange : {1, 0}) {
      // New values for each pass, otherwise the mark set with the switch on would still be there
      // when the pass with the switch off is checked.
      Settings values;
      values.MarkModifiedOnChange = markOnChange;
      m_services.lastValues.clear();
      m_services.lastStrings.clear();
      m_services.events.clear();
      item.call(values);
      EXPECT_TRUE(item.stored(values)) << item.name;
      // With the switch at 0, the fraction row gives true && (false || false), so no mark, while
      // the cursor colour row gives true && (false || true), so a mark. Rows with marks false,
      // such as all-layer edit, expect none in either pass.
      EXPECT_EQ(values.IsModified(), item.marks && (markOnChange == 1 || item.marksWhileOff))
          << item.name << ", MarkModifiedOnChange " << markOnChange;
      EXPECT_EQ(m_services.events, item.cursor ? cursor : QStringList()) << item.name;
      EXPECT_EQ(m_services.lastValues, item.macroValues) << item.name;
      EXPECT_EQ(m_services.lastStrings, item.macroStrings) << item.name;
    }
  }
}

// The mark belongs to the values: putting back a copy of them (a command's or
// a batch's restore) puts back the mark they had.
TEST_F(SettingAccessorsTest, TheModifiedMarkComesBackWithTheValues) {
  // Copies just the Settings part of the configuration, which is what a restore works with.
  const Settings unmarked = m_c;
  SetOrthoMode(m_c, 1);
  ASSERT_TRUE(m_c.IsModified());
  // The cast assigns the base part only, so members that CConfiguration adds stay as they are. The
  // mark comes back because it is held in Settings; moved into CConfiguration it would survive
  // this assignment and the check below would fail.
  static_cast<Settings&>(m_c) = unmarked;
  EXPECT_EQ(m_c.OrthoMode, unmarked.OrthoMode);
  EXPECT_FALSE(m_c.IsModified());

  SetSnapToGrid(m_c, 1);
  const Settings marked = m_c;
  // Clears the mark after the copy was taken, so the copy and the configuration now disagree and
  // the assignment has something to put back.
  m_c.SetModifiedFlag(0);
  static_cast<Settings&>(m_c) = marked;
  EXPECT_TRUE(m_c.IsModified());
}

TEST_F(SettingAccessorsTest, GettersThatRepairOrConvert) {
  // Written straight to the field to get past the clamp in SetTolerance. GetTolerance must then do
  // two things: return 0.05 and also store it, so it is not a plain read and can change the
  // settings.
  m_c.Tolerance = 0.01;
  EXPECT_EQ(m_c.GetTolerance(), 0.05);
  EXPECT_EQ(m_c.Tolerance, 0.05);
  // A unit of 0 reads as 1. Only the returned value is checked here, not whether the field is
  // changed too.
  m_c.ACADUnit = 0;
  EXPECT_EQ(GetACADUnit(m_c), 1);

  // There are two wheel increments, and Unit decides which one is read and adjusted. Different
  // starting values show which of them was used.
  m_c.WheelIncSize = 2.0;
  m_c.WheelIncSizeMetric = 25.4;
  m_c.Unit = 1;
  EXPECT_EQ(m_c.GetWheelIncSize(), 2.0);
  // With 0x8000 the increment goes down, 2.0 to 1.75, and the call returns 0. With 0, further
  // down, it goes up and the call returns 1.
  EXPECT_EQ(AdjustWheelIncrement(m_c, 0x8000), 0);
  EXPECT_EQ(m_c.WheelIncSize, 1.75);
  m_c.Unit = 4;
  // The metric increment is returned divided by 25.4, so 25.4 reads as 1.0. The adjustment works
  // on the stored number instead, in steps of 1.0: 25.4 becomes 26.4.
  EXPECT_EQ(m_c.GetWheelIncSize(), 1.0);
  EXPECT_EQ(AdjustWheelIncrement(m_c, 0), 1);
  EXPECT_EQ(m_c.WheelIncSizeMetric, 26.4);
}

TEST_F(SettingAccessorsTest, GridAndComponentScaleGoToTheMacroPoint) {
  // Set before the grid size, because the conversion uses the unit in force at the time of the
  // call: 1.0 and 2.0 become 25.4 and 50.8.
  m_c.Unit = 3;
  m_c.SetGridSize(1.0, 2.0);
  SetComponentScale(m_c, CFSize(3.0, 4.0));
  // Points are collected in call order, grid first. This must stop the test on a wrong count,
  // since the lines below index the list without a check.
  ASSERT_EQ(m_services.lastPoints.size(), 2u);
  EXPECT_EQ(m_services.lastPoints[0], std::make_pair(25.4, 50.8));  // converted to the display unit
  EXPECT_EQ(m_services.lastPoints[1], std::make_pair(3.0, 4.0));    // handed over unchanged
  EXPECT_EQ(m_c.GetComponentScale().cx, 3.0);
}

// Values 1 to 5 count blocks of 1024 layers, so 3 gives 3072. Larger numbers are layer counts cut
// down to whole blocks: 3000 holds two blocks and gives 2048. Values that fit neither form, such
// as 7, -4 or 9000, keep the current maximum, and a current maximum that is itself too large,
// 9999, comes down to 5120.
TEST_F(SettingAccessorsTest, MaxLayersCodesAndCounts) {
  struct Case {
    int before;
    int value;
    int after;
  };
  const Case cases[] = {{1024, 0, 1024}, {1024, 1, 1024}, {1024, 3, 3072},  {1024, 5, 5120},
                        {1024, 3000, 2048}, {1024, 5120, 5120}, {2048, 9000, 2048}, {2048, 7, 2048},
                        {2048, -4, 2048}, {9999, 9000, 5120}};
  for (const Case& item : cases) {
    // Assigned directly, so that a row can start from a maximum such as 9999, which the setter
    // does not produce in these rows.
    m_c.MaxLayers = item.before;
    m_c.SetMaxLayers(item.value);
    EXPECT_EQ(m_c.MaxLayers, item.after) << item.value;
    // The shared layer count has to follow the field, even in rows where the given value is
    // refused; code that asks tv::MaxLayerCount would otherwise work with another limit than the
    // configuration.
    EXPECT_EQ(tv::MaxLayerCount(), item.after) << item.value;
  }
}

TEST_F(SettingAccessorsTest, EnsureLayerInRangeOffersTheNextBlock) {
  // Installed only to prove a negative: the last check expects that neither the question nor the
  // raise showed a box.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  m_c.SetMaxLayers(1);
  EXPECT_TRUE(m_c.LayerRangeQuestion(1000).isEmpty());
  // False here means that nothing had to be raised, since layer 1000 is below 1024. It does not
  // mean that the layer is out of range.
  EXPECT_FALSE(m_c.EnsureLayerInRange(1000));
  // The question is the caller's to ask; asking it changes nothing.
  EXPECT_EQ(m_c.LayerRangeQuestion(2500),
            QStringLiteral(
                "Layer 2500 is out of range.\n\nWould you like to increase the maximum layers to: 3072 ?"));
  EXPECT_EQ(m_c.MaxLayers, 1024);
  // The maximum goes up to the first whole block that holds the layer: 2500 is above 2048 and
  // below 3072.
  EXPECT_TRUE(m_c.EnsureLayerInRange(2500));
  EXPECT_EQ(m_c.MaxLayers, 3072);
  EXPECT_TRUE(m_c.LayerRangeQuestion(2500).isEmpty());
  // 5120 is the ceiling, so the call raises the maximum and returns true although 9000 is still
  // above it. A true result tells that the maximum changed, not that the layer fits.
  EXPECT_TRUE(m_c.EnsureLayerInRange(9000));
  EXPECT_EQ(m_c.MaxLayers, 5120);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SettingAccessorsTest, LayersOfNewObjectsFollowTheCurrentLayer) {
  // The three layers have different numbers, so each result shows where it came from: 7 from the
  // current layer, 2 from the dimension settings and 3 from the hatch layer. The two switches are
  // set to opposite values to show that they work independently.
  m_c.CurrentLayer = 7;
  m_c.DimSettingsRecord.DimLayer = 2;
  m_c.HatchLayer = 3;
  m_c.UseCurrentLayerForDims = 1;
  m_c.UseCurrentLayerForHatches = 0;
  EXPECT_EQ(m_c.GetLayerForNewDims(), 7);
  EXPECT_EQ(m_c.GetLayerForNewHatches(), 3);
  m_c.UseCurrentLayerForDims = 0;
  EXPECT_EQ(m_c.GetLayerForNewDims(), 2);
}

// Ctrl pressed and released as the window system delivers it.
void UserCtrl(QEvent::Type type) {
  QObject receiver;
  QKeyEvent event(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(&receiver, &event);
}

TEST_F(SettingAccessorsTest, CtrlInvertsOrthoButOnlySwitchesOrthoStopOff) {
  // Must come before the first key event, since a press made before the filter is installed would
  // not be noticed.
  InstallInputStateFilter();
  struct Case {
    int stored;
    int ortho;  // while Ctrl is held
    int stop;
  };
  // With a stored 0, Ctrl turns ortho on but leaves ortho stop off; with a stored 1 it turns both
  // off. The stored fields are not rewritten by the key, only the two answers change.
  for (const Case& item : {Case{0, 1, 0}, Case{1, 0, 0}}) {
    m_c.OrthoMode = item.stored;
    m_c.OrthoStop = item.stored;
    EXPECT_EQ(m_c.IsOrthoActive(), item.stored);
    EXPECT_EQ(m_c.IsOrthoStopActive(), item.stored);
    UserCtrl(QEvent::KeyPress);
    EXPECT_EQ(m_c.IsOrthoActive(), item.ortho);
    EXPECT_EQ(m_c.IsOrthoStopActive(), item.stop);
    // Without the release the second row would start with Ctrl still held, and its first check
    // would get the inverted 0 instead of the stored 1.
    UserCtrl(QEvent::KeyRelease);
  }
}

// Filter mode 0 gives OFF whatever the entity number is. With the filter on, -1 means every
// entity, and a number without a label, such as 12, also reads OFF. FilterEntityLabel gives the
// same kind of text from the configuration's own two fields.
TEST_F(SettingAccessorsTest, EntityFilterLabels) {
  EXPECT_EQ(EntityFilterLabel(5, 0), QStringLiteral("OFF"));
  EXPECT_EQ(EntityFilterLabel(-1, 1), QStringLiteral("ALL"));
  EXPECT_EQ(EntityFilterLabel(12, 1), QStringLiteral("OFF"));
  EXPECT_EQ(EntityFilterLabel(57, 1), QStringLiteral("Text"));
  EXPECT_EQ(EntityFilterLabel(53, 1), QStringLiteral("3D Lines/PLines"));
  m_c.FilterEntity = 10;
  m_c.FilterMode = 1;
  EXPECT_EQ(m_c.FilterEntityLabel(), QStringLiteral("Radial Dim"));
}

TEST_F(SettingAccessorsTest, LayerNamePatternsRememberFailedLayers) {
  FakeLayerTable table;
  table.names = {{1, QStringLiteral("Walls")}, {2, QStringLiteral("Doors")}, {3, QStringLiteral("XWalls")}};
  // LayerNameMatches gets only a pattern and a layer number, so it finds the name through the
  // services. Layer 9 is not in the table and must not match.
  m_services.layers = &table;
  struct Case {
    const char* pattern;
    int layer;
    bool matches;
  };
  // Case counts differently by pattern form: "walls" and "*ALL*" match "Walls", but "wal*" does
  // not while "Wal*" does. An empty pattern matches nothing.
  const Case cases[] = {{"walls", 1, true},  {"*ALL*", 1, true}, {"*alls", 3, true},  {"Wal*", 1, true},
                        {"wal*", 1, false},  {"*", 2, true},     {"", 1, false},      {"walls", 9, false}};
  for (const Case& item : cases) {
    // Empties the remembered layers before each row. Otherwise the failed "wal*" on layer 1 would
    // decide the later row for that layer before its own pattern was looked at.
    m_c.SetFilterMode(1);
    EXPECT_EQ(m_c.LayerNameMatches(QString::fromLatin1(item.pattern), item.layer), item.matches)
        << item.pattern;
  }
  m_c.SetFilterMode(1);
  // The failure is remembered by layer number alone, not by pattern. Layer 1 fails against
  // "Doors", so it then fails against "Walls" too, although that is its name. After changing a
  // pattern, SetFilterMode must be called to forget such results. Layer 2 is not affected, and
  // layer 1 is listed once despite failing twice.
  EXPECT_FALSE(m_c.LayerNameMatches(QStringLiteral("Doors"), 1));
  EXPECT_FALSE(m_c.LayerNameMatches(QStringLiteral("Walls"), 1));  // failed once: fails at once
  EXPECT_TRUE(m_c.LayerNameMatches(QStringLiteral("Doors"), 2));
  EXPECT_EQ(m_c.FilterLayers, std::vector<unsigned>{1});
  m_c.SetFilterMode(1);
  EXPECT_TRUE(m_c.LayerNameMatches(QStringLiteral("Walls"), 1));
}

TEST_F(SettingAccessorsTest, LayerStatusTextBothWays) {
  FakeLayerTable table;
  m_c.RestoreHiddenLayerStatus = 1;
  m_c.RestoreProtectedLayerStatus = 1;
  m_c.RestoreNoPrintLayerStatus = 1;
  // Each character belongs to the layer at its position, starting with layer 0. The checks fit a
  // digit made by adding 1 for displayed, 2 for protected and 4 for locked: 3 is displayed and
  // protected, 2 is protected but hidden, 5 is displayed and locked.
  EXPECT_EQ(m_c.ApplyLayerFlagsText(QStringLiteral("1325"), table), 1);
  EXPECT_TRUE(table.IsDisplayed(0));
  EXPECT_TRUE(table.IsDisplayed(1) && table.IsProtected(1));
  EXPECT_TRUE(!table.IsDisplayed(2) && table.IsProtected(2));
  EXPECT_TRUE(table.IsDisplayed(3) && table.IsLocked(3) && !table.IsProtected(3));
  EXPECT_EQ(m_c.HiddenLayersSeen, 1);
  // Layers 1 and 2 are both protected, yet 1 is expected, so this records that such a layer was
  // seen and does not count them.
  EXPECT_EQ(m_c.ProtectedLayersSeen, 1);
  EXPECT_EQ(m_c.LockedLayersSeen, 1);

  // The written text has one digit per layer up to this count. Layer 4 had no digit in the text
  // that was read, so its final 1 comes from the table's starting state. The fixture's destructor
  // puts the count back.
  tv::SetMaxLayerCount(5);
  QString text;
  m_c.LayerFlagsText(text, table);
  EXPECT_EQ(text, QStringLiteral("13251"));

  // A new table, so flags applied above cannot hide what this call does. RestoreNoPrintLayerStatus
  // is still 1: the 9 sets no-print on layer 1, while the 0 may not hide layer 0 with its switch
  // off.
  FakeLayerTable untouched;
  m_c.RestoreHiddenLayerStatus = 0;
  m_c.RestoreProtectedLayerStatus = 0;
  EXPECT_EQ(m_c.ApplyLayerFlagsText(QStringLiteral("09"), untouched), 0);
  EXPECT_TRUE(untouched.IsDisplayed(0));
  EXPECT_FALSE(untouched.IsLocked(1));
  EXPECT_TRUE(untouched.IsNoPrint(1));
}

TEST_F(SettingAccessorsTest, PenWidthsAndLayerPropertyMaps) {
  m_c.PrintedLineWidth = 0.254;
  // The three widths stand for three cases: 0.02 is used as it is, a negative width falls back to
  // PrintedLineWidth, 0.254 / 25.4 = 0.01, and 0.0 makes the call return false. The index counts
  // from 0, and indexes outside the table, 3 and -1, return false as well.
  m_c.PenTable = {PenTableItem{1, 0.02, 3, -1}, PenTableItem{2, -1.0, 4, -1}, PenTableItem{3, 0.0, 5, -1}};
  double width = 0;
  int pen = 0;
  ASSERT_TRUE(GetPenWidth(m_c, 0, width, pen));
  EXPECT_EQ(width, 0.02);
  EXPECT_EQ(pen, 1);
  ASSERT_TRUE(GetPenWidth(m_c, 1, width, pen));
  EXPECT_DOUBLE_EQ(width, 0.01);
  EXPECT_FALSE(GetPenWidth(m_c, 2, width, pen));
  EXPECT_FALSE(GetPenWidth(m_c, 3, width, pen));
  EXPECT_FALSE(GetPenWidth(m_c, -1, width, pen));

  m_c.LayerPropertyMap = {CLayerPropertyMap{{1, 2, 3, 4, 5}}};
  int row[5];
  m_c.GetLayerPropertyMapEntry(0, row);
  EXPECT_EQ(row[4], 5);
  // The row still holds 1 to 5 from the call before, so the -1 proves that an index past the end
  // is answered by writing to the caller's array.
  m_c.GetLayerPropertyMapEntry(1, row);
  EXPECT_EQ(row[0], -1);
}

TEST_F(SettingAccessorsTest, ThumbnailSwitches) {
  m_c.ShowDrawingThumbnail = 0;
  m_c.EnableDrawingThumbnail();
  EXPECT_EQ(m_c.ShowDrawingThumbnail, 1);
  // With suppression on and no decision yet, the hatch call leaves its switch at 0 and only
  // records the decision. The component call that follows finds the decision at 1 and switches its
  // thumbnail on.
  m_c.ThumbnailSuppression = 1;
  m_c.ThumbnailDecision = 0;
  m_c.EnableHatchThumbnail();
  EXPECT_EQ(m_c.ShowHatchThumbnail, 0);
  EXPECT_EQ(m_c.ThumbnailDecision, 1);
  m_c.EnableComponentThumbnail();
  EXPECT_EQ(m_c.ShowComponentThumbnail, 1);
}

}  // namespace
