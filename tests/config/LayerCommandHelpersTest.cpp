// Layer assignment that never targets a locked layer, layer property maps,
// the point-number mode and the bearing label layouts.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

// Checks the layer, point number and bearing label helpers against fake services and a scripted
// message box. AssignUnlockedLayer is a free function that reaches the layer table through the
// installed services, so the layer tests steer it by connecting and changing m_table. The other
// tests call methods of the fixture's own CConfiguration and read its fields.
class LayerCommandHelpersTest : public ::testing::Test {
protected:
  LayerCommandHelpersTest() : m_scope(m_services), m_boxScope(m_boxes) {
    m_table.locked = {2, 3, 0};
    GetConfiguration()->WarningLockLayerMakeCurrentAttempt = 1;
  }
  FakeConfigServices m_services;
  // Each scope is built from the object declared just before it. Members are destroyed in reverse
  // order, so keep this order or a scope would outlive its service.
  FakeServicesScope m_scope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  FakeLayerTable m_table;
  CConfiguration m_c;
};

TEST_F(LayerCommandHelpersTest, WithoutADrawingEveryLayerIsTaken) {
  int layer = 1;
  // No layer table is connected yet, so layer 2 is accepted although m_table lists it as locked.
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 1);
  EXPECT_EQ(layer, 2);
}

TEST_F(LayerCommandHelpersTest, LockedLayersAreRefused) {
  m_services.layers = &m_table;
  int layer = 1;
  // A target of -1 is accepted even with the table connected.
  EXPECT_EQ(AssignUnlockedLayer(&layer, -1), 1);
  EXPECT_EQ(layer, -1);
  layer = 1;
  // The target is locked but the current layer 1 is not, so the value stays and no message is
  // sent.
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  EXPECT_EQ(layer, 1);
  EXPECT_TRUE(m_services.settingsMessages.isEmpty());

  layer = 3;  // holds a locked layer itself: moves to the first unlocked one
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  // Layer 0 is locked as well, which makes 1 the first unlocked layer.
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(m_services.settingsMessages,
            QStringList{QStringLiteral("This layer cannot be locked - layer changed to 1")});

  // Every layer locked: layer 0 is unlocked and taken, and both are told, in order.
  m_services.settingsMessages.clear();
  m_table.locked.clear();
  for (int locked = 0; locked < 1024; ++locked)
    m_table.locked.insert(locked);
  layer = 3;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 0);
  EXPECT_EQ(layer, 0);
  EXPECT_EQ(
      m_services.settingsMessages,
      (QStringList{QStringLiteral("You must have at least 1 unlocked layer - layer 0 has been unlocked."),
                   QStringLiteral("This layer cannot be locked - layer changed to 0")}));
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the settings store shows no box";
  m_table.locked = {2, 3, 0};

  // With this flag set, locked layer 2 is accepted as a target.
  m_table.addToLocked = true;
  EXPECT_EQ(AssignUnlockedLayer(&layer, 2), 1);
  EXPECT_EQ(layer, 2);
}

TEST_F(LayerCommandHelpersTest, LayerPropertyMapsKeepOneSavedLevel) {
  const std::vector<CLayerPropertyMap> first = {CLayerPropertyMap{{1, 1, 1, 1, 1}}};
  const std::vector<CLayerPropertyMap> second = {CLayerPropertyMap{{2, 2, 2, 2, 2}}};
  m_c.PushLayerPropertyMap(first);
  EXPECT_EQ(m_c.LayerPropertyMapActive, 1);
  m_c.PushLayerPropertyMap(second);
  // The pop brings back the first map together with its active flag, which was already 1 before
  // the second push.
  m_c.PopLayerPropertyMap();
  EXPECT_EQ(m_c.LayerPropertyMap, first);
  EXPECT_EQ(m_c.LayerPropertyMapActive, 1);

  m_c.SetXRefLayerPropertyMap(second);
  EXPECT_EQ(m_c.XRefLayerPropertyMapActive, 1);
  m_c.ClearXRefLayerPropertyMap();
  EXPECT_EQ(m_c.XRefLayerPropertyMapActive, 0);
  EXPECT_TRUE(m_c.XRefLayerPropertyMap.empty());
}

TEST_F(LayerCommandHelpersTest, PointNumberModeOnlyWithSurveyCommands) {
  // The push depends on this registry value: at 0 it leaves the mode alone, at 1 it switches the
  // mode on and the pop restores the earlier 0.
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  m_c.PtNumMode = 0;
  m_c.PushPointNumberModeOn();
  EXPECT_EQ(m_c.PtNumMode, 0);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
  m_c.PushPointNumberModeOn();
  EXPECT_EQ(m_c.PtNumMode, 1);
  m_c.PopPointNumberMode();
  EXPECT_EQ(m_c.PtNumMode, 0);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
}

TEST_F(LayerCommandHelpersTest, BearingLabelFormatByDigit) {
  // Row digit - 1 holds the top and bottom format, so digit 5 reads row 4 and expects top 2,
  // bottom 3.
  const int expected[9][2] = {{1, 0}, {2, 0}, {3, 0}, {3, 2}, {2, 3}, {0, 1}, {0, 2}, {0, 3}, {4, 0}};
  for (int digit = 1; digit <= 9; ++digit) {
    m_c.SetBearingLabelFormatByDigit(QChar('0' + digit));
    EXPECT_EQ(m_c.BearingTopLabelFormat, expected[digit - 1][0]) << digit;
    EXPECT_EQ(m_c.BearingBottomLabelFormat, expected[digit - 1][1]) << digit;
  }
  // Characters outside 1 to 9 change nothing, so the top format is still the 4 set by digit 9.
  m_c.SetBearingLabelFormatByDigit(QLatin1Char('0'));
  m_c.SetBearingLabelFormatByDigit(QLatin1Char('x'));
  EXPECT_EQ(m_c.BearingTopLabelFormat, 4);
}

}  // namespace
