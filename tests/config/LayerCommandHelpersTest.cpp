// Layer assignment that never targets a locked layer, layer property maps,
// the point-number mode and the bearing label layouts.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

class LayerCommandHelpersTest : public ::testing::Test {
protected:
  LayerCommandHelpersTest() : scope(services), boxScope(boxes) {
    table.locked = {2, 3, 0};
    GetConfiguration()->WarningLockLayerMakeCurrentAttempt = 1;
  }
  FakeConfigServices services;
  FakeServicesScope scope;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope;
  FakeLayerTable table;
  CConfiguration c;
};

TEST_F(LayerCommandHelpersTest, WithoutADrawingEveryLayerIsTaken) {
  int layer = 1;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 1);
  EXPECT_EQ(layer, 2);
}

TEST_F(LayerCommandHelpersTest, LockedLayersAreRefused) {
  services.layers = &table;
  int layer = 1;
  EXPECT_EQ(AssignUnlockedLayer(&layer, -1), 1);
  EXPECT_EQ(layer, -1);
  layer = 1;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  EXPECT_EQ(layer, 1);
  EXPECT_TRUE(services.settingsMessages.isEmpty());

  layer = 3;  // holds a locked layer itself: moves to the first unlocked one
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(services.settingsMessages, QStringList{QStringLiteral("This layer cannot be locked - layer changed to 1")});

  // Every layer locked: layer 0 is unlocked and taken, and both are told, in order.
  services.settingsMessages.clear();
  table.locked.clear();
  for (int locked = 0; locked < 1024; ++locked)
    table.locked.insert(locked);
  layer = 3;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  EXPECT_EQ(layer, 0);
  EXPECT_EQ(services.settingsMessages,
            (QStringList{QStringLiteral("You must have at least 1 unlocked layer - layer 0 has been unlocked."),
                         QStringLiteral("This layer cannot be locked - layer changed to 0")}));
  EXPECT_TRUE(boxes.Shown().empty()) << "the settings store shows no box";
  table.locked = {2, 3, 0};

  table.addToLocked = true;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 1);
  EXPECT_EQ(layer, 2);
}

TEST_F(LayerCommandHelpersTest, LayerPropertyMapsKeepOneSavedLevel) {
  const std::vector<CLayerPropertyMap> first = {CLayerPropertyMap{{1, 1, 1, 1, 1}}};
  const std::vector<CLayerPropertyMap> second = {CLayerPropertyMap{{2, 2, 2, 2, 2}}};
  c.PushLayerPropertyMap(first);
  EXPECT_EQ(c.LayerPropertyMapActive, 1);
  c.PushLayerPropertyMap(second);
  c.PopLayerPropertyMap();
  EXPECT_EQ(c.LayerPropertyMap, first);
  EXPECT_EQ(c.LayerPropertyMapActive, 1);

  c.SetXRefLayerPropertyMap(second);
  EXPECT_EQ(c.XRefLayerPropertyMapActive, 1);
  c.ClearXRefLayerPropertyMap();
  EXPECT_EQ(c.XRefLayerPropertyMapActive, 0);
  EXPECT_TRUE(c.XRefLayerPropertyMap.empty());
}

TEST_F(LayerCommandHelpersTest, PointNumberModeOnlyWithSurveyCommands) {
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  c.PtNumMode = 0;
  c.PushPointNumberModeOn();
  EXPECT_EQ(c.PtNumMode, 0);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
  c.PushPointNumberModeOn();
  EXPECT_EQ(c.PtNumMode, 1);
  c.PopPointNumberMode();
  EXPECT_EQ(c.PtNumMode, 0);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
}

TEST_F(LayerCommandHelpersTest, BearingLabelFormatByDigit) {
  const int expected[9][2] = {{1, 0}, {2, 0}, {3, 0}, {3, 2}, {2, 3}, {0, 1}, {0, 2}, {0, 3}, {4, 0}};
  for (int digit = 1; digit <= 9; ++digit) {
    c.SetBearingLabelFormatByDigit(QChar('0' + digit));
    EXPECT_EQ(c.BearingTopLabelFormat, expected[digit - 1][0]) << digit;
    EXPECT_EQ(c.BearingBottomLabelFormat, expected[digit - 1][1]) << digit;
  }
  c.SetBearingLabelFormatByDigit(QLatin1Char('0'));
  c.SetBearingLabelFormatByDigit(QLatin1Char('x'));
  EXPECT_EQ(c.BearingTopLabelFormat, 4);
}

}  // namespace
