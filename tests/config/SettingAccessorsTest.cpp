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

class SettingAccessorsTest : public ::testing::Test {
protected:
  SettingAccessorsTest() : m_scope(m_services) { tv::SetMaxLayerCount(1024); }
  ~SettingAccessorsTest() override { tv::SetMaxLayerCount(1024); }
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  CConfiguration m_c;
};

// One row per accessor: what it stores, whether it marks the store modified,
// hides the cursor around the change, and what the macro processor hears.
struct AccessorCase {
  const char* name;
  std::function<void(CConfiguration&)> call;
  std::function<bool(const CConfiguration&)> stored;
  bool marks;
  bool cursor;
  std::vector<double> macroValues;
  QStringList macroStrings;
};

TEST_F(SettingAccessorsTest, ClampsAndSideEffects) {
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
         x.FilterLayers = {3, 4};
         x.SetFilterMode(1);
       },
       [](const auto& x) { return x.FilterMode == 1 && x.FilterLayers.empty(); }, false, false, {}, {}},
  };
  for (const AccessorCase& item : cases) {
    CConfiguration config;
    m_services.lastValues.clear();
    m_services.lastStrings.clear();
    m_services.events.clear();
    item.call(config);
    EXPECT_TRUE(item.stored(config)) << item.name;
    EXPECT_EQ(config.IsModified(), item.marks) << item.name;
    const QStringList cursor = {QStringLiteral("cursor off"), QStringLiteral("cursor on")};
    EXPECT_EQ(m_services.events, item.cursor ? cursor : QStringList()) << item.name;
    EXPECT_EQ(m_services.lastValues, item.macroValues) << item.name;
    EXPECT_EQ(m_services.lastStrings, item.macroStrings) << item.name;
  }
}

TEST_F(SettingAccessorsTest, GettersThatRepairOrConvert) {
  m_c.Tolerance = 0.01;
  EXPECT_EQ(m_c.GetTolerance(), 0.05);
  EXPECT_EQ(m_c.Tolerance, 0.05);
  m_c.ACADUnit = 0;
  EXPECT_EQ(GetACADUnit(m_c), 1);

  m_c.WheelIncSize = 2.0;
  m_c.WheelIncSizeMetric = 25.4;
  m_c.Unit = 1;
  EXPECT_EQ(m_c.GetWheelIncSize(), 2.0);
  EXPECT_EQ(AdjustWheelIncrement(m_c, 0x8000), 0);
  EXPECT_EQ(m_c.WheelIncSize, 1.75);
  m_c.Unit = 4;
  EXPECT_EQ(m_c.GetWheelIncSize(), 1.0);
  EXPECT_EQ(AdjustWheelIncrement(m_c, 0), 1);
  EXPECT_EQ(m_c.WheelIncSizeMetric, 26.4);
}

TEST_F(SettingAccessorsTest, GridAndComponentScaleGoToTheMacroPoint) {
  m_c.Unit = 3;
  m_c.SetGridSize(1.0, 2.0);
  SetComponentScale(m_c, CFSize(3.0, 4.0));
  ASSERT_EQ(m_services.lastPoints.size(), 2u);
  EXPECT_EQ(m_services.lastPoints[0], std::make_pair(25.4, 50.8));  // converted to the display unit
  EXPECT_EQ(m_services.lastPoints[1], std::make_pair(3.0, 4.0));    // handed over unchanged
  EXPECT_EQ(m_c.GetComponentScale().cx, 3.0);
}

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
    m_c.MaxLayers = item.before;
    m_c.SetMaxLayers(item.value);
    EXPECT_EQ(m_c.MaxLayers, item.after) << item.value;
    EXPECT_EQ(tv::MaxLayerCount(), item.after) << item.value;
  }
}

TEST_F(SettingAccessorsTest, EnsureLayerInRangeOffersTheNextBlock) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  m_c.SetMaxLayers(1);
  EXPECT_TRUE(m_c.LayerRangeQuestion(1000).isEmpty());
  EXPECT_FALSE(m_c.EnsureLayerInRange(1000));
  // The question is the caller's to ask; asking it changes nothing.
  EXPECT_EQ(m_c.LayerRangeQuestion(2500),
            QStringLiteral(
                "Layer 2500 is out of range.\n\nWould you like to increase the maximum layers to: 3072 ?"));
  EXPECT_EQ(m_c.MaxLayers, 1024);
  EXPECT_TRUE(m_c.EnsureLayerInRange(2500));
  EXPECT_EQ(m_c.MaxLayers, 3072);
  EXPECT_TRUE(m_c.LayerRangeQuestion(2500).isEmpty());
  EXPECT_TRUE(m_c.EnsureLayerInRange(9000));
  EXPECT_EQ(m_c.MaxLayers, 5120);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SettingAccessorsTest, LayersOfNewObjectsFollowTheCurrentLayer) {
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
  InstallInputStateFilter();
  struct Case {
    int stored;
    int ortho;  // while Ctrl is held
    int stop;
  };
  for (const Case& item : {Case{0, 1, 0}, Case{1, 0, 0}}) {
    m_c.OrthoMode = item.stored;
    m_c.OrthoStop = item.stored;
    EXPECT_EQ(m_c.IsOrthoActive(), item.stored);
    EXPECT_EQ(m_c.IsOrthoStopActive(), item.stored);
    UserCtrl(QEvent::KeyPress);
    EXPECT_EQ(m_c.IsOrthoActive(), item.ortho);
    EXPECT_EQ(m_c.IsOrthoStopActive(), item.stop);
    UserCtrl(QEvent::KeyRelease);
  }
}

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
  m_services.layers = &table;
  struct Case {
    const char* pattern;
    int layer;
    bool matches;
  };
  const Case cases[] = {{"walls", 1, true},  {"*ALL*", 1, true}, {"*alls", 3, true},  {"Wal*", 1, true},
                        {"wal*", 1, false},  {"*", 2, true},     {"", 1, false},      {"walls", 9, false}};
  for (const Case& item : cases) {
    m_c.SetFilterMode(1);
    EXPECT_EQ(m_c.LayerNameMatches(QString::fromLatin1(item.pattern), item.layer), item.matches)
        << item.pattern;
  }
  m_c.SetFilterMode(1);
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
  EXPECT_EQ(m_c.ApplyLayerFlagsText(QStringLiteral("1325"), table), 1);
  EXPECT_TRUE(table.IsDisplayed(0));
  EXPECT_TRUE(table.IsDisplayed(1) && table.IsProtected(1));
  EXPECT_TRUE(!table.IsDisplayed(2) && table.IsProtected(2));
  EXPECT_TRUE(table.IsDisplayed(3) && table.IsLocked(3) && !table.IsProtected(3));
  EXPECT_EQ(m_c.HiddenLayersSeen, 1);
  EXPECT_EQ(m_c.ProtectedLayersSeen, 1);
  EXPECT_EQ(m_c.LockedLayersSeen, 1);

  tv::SetMaxLayerCount(5);
  QString text;
  m_c.LayerFlagsText(text, table);
  EXPECT_EQ(text, QStringLiteral("13251"));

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
  m_c.GetLayerPropertyMapEntry(1, row);
  EXPECT_EQ(row[0], -1);
}

TEST_F(SettingAccessorsTest, ThumbnailSwitches) {
  m_c.ShowDrawingThumbnail = 0;
  m_c.EnableDrawingThumbnail();
  EXPECT_EQ(m_c.ShowDrawingThumbnail, 1);
  m_c.ThumbnailSuppression = 1;
  m_c.ThumbnailDecision = 0;
  m_c.EnableHatchThumbnail();
  EXPECT_EQ(m_c.ShowHatchThumbnail, 0);
  EXPECT_EQ(m_c.ThumbnailDecision, 1);
  m_c.EnableComponentThumbnail();
  EXPECT_EQ(m_c.ShowComponentThumbnail, 1);
}

}  // namespace
